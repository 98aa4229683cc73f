// The cash report with opening balances (CON SALDO INICIAL) of a cashier (unit 1, desk 1) over a generated year of
// entries, for the year or for March, to PDF: the program's ledger fill and its report engine on RP_CobrVdorSI,
// against an anchor that writes the same ledger rows with prepared statements and draws the same pages by hand
// with QPainter on QPdfWriter. Time: both in this process, rounds alternating which goes first, medians. Memory:
// each side once in a child process of its own, peak resident size compared. The two PDFs' texts must agree.
//
//     bench_opening_report [movements=100000] [year|month] [rounds=5]
#include "cashreport/frm_quillon.h"
#include "cashreport/selection.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/report/ado_provider.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"

#include "cashier_window.h"
#include "ledger_year.h"
#include "peak_memory.h"
#include "program_database.h"
#include "raw_ledger_fill.h"
#include "raw_opening_report.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString Empresa = QStringLiteral("DEMO COMERCIAL S.A.");
// Both sides print this title and company, and their PDFs must agree in text.
const QString Titulo = QStringLiteral("Reportes de Caja");
constexpr int OpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

// Shared by the report's formula and the anchor's heading, so a change here reaches both and the
// texts still agree.
QString parametros(const bench::Period& period)
{
    return QStringLiteral("Fecha: %1 - %2 Unidad de Negocio:    1  Caja:    1  Medios de Pago: Todos Comprobantes: ")
        .arg(period.from, period.to);
}

// Turns a date as typed into the stored form the raw fill compares with: 01/03/2026 gives
// 2026-03-01 00:00:00.
QByteArray iso(const QString& date)
{
    return QDate::fromString(date, u"dd/MM/yyyy").toString(u"yyyy-MM-dd 00:00:00").toUtf8();
}

// With the values main sets this is BENCH|USER|1. The report's selection and the anchor's fill
// both take the key from here, so main must set the two globals first.
QString sessionKey()
{
    return ModGlobal::gPcUsuario + u'|' + QString::number(ModGlobal::gIdControlAcceso);
}

// Keeps one window for all timed rounds, so creating it stays outside the clock. In the memory run
// it is created in the child and counts towards that side's peak.
struct Program {
    FrmQuillon window;
    Program() { bench::chooseCashier(window); }

    // Fills the ledger in the database at `path`, then runs the report over the same connection
    // and writes the pages to `out`, which must already be open. A failed fill ends the process,
    // as there would be nothing valid to measure.
    void run(const QString& path, const bench::Period& period, QIODevice& out)
    {
        bench::openProgramDatabase(path);
        // Own copies, so the shared period keeps its values whatever the call does with its
        // arguments.
        QString desde = period.from;
        QString hasta = period.to;
        if (!window.GeneraAuxiliarCuenta(desde, hasta)) {
            std::fprintf(stderr, "the fill did not complete\n");
            std::exit(1);
        }
        cashreport::ReportControls controls;
        controls.claveSesion = sessionKey();
        controls.unegocio = bench::CashierUnit;
        controls.caja = bench::CashierDesk;
        cashreport::RunSelection selection;
        // Derives the report's record selection from the key, unit and desk just set, so the
        // controls must be complete before this call.
        cashreport::ArmaSeleccionSaldos(controls, selection);
        report::Report r = report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_CobrVdorSI.rpt"));
        r.setSelection(selection.seleccion);
        r.setFormula(QStringLiteral("empresa = '") + Empresa + u'\'');
        r.setFormula(QStringLiteral("Parametros = '") + parametros(period) + u'\'');
        r.setFormula(QStringLiteral("Resumido='0'"));
        r.setFormula(QStringLiteral("TotalDiario=0"));
        r.setFormula(QStringLiteral("TITULO='") + Titulo + u'\'');
        report::AdoProvider data(*ModGlobal::gDB().gCnn);
        report::writePdf(r.run(data), out);
        // Closed only after the PDF is written, since the report reads through this connection;
        // and before the next round replaces the file.
        ModGlobal::gDB().gCnn->Close();
    }
};

void runAnchor(const QString& path, const bench::Period& period, QIODevice& out)
{
    sqlite3* db = bench::openRaw(path, OpenFlags);
    const QByteArray key = sessionKey().toUtf8();
    // The unit and desk codes are the first four characters of CashierUnit and CashierDesk,
    // padding included, so both sides fill for the same cashier.
    bench::rawLedgerFill(db, {key, iso(period.from), iso(period.to), "   1", "   1"});
    bench::writeRawOpeningReport(db, key, {Titulo, Empresa, parametros(period)}, out);
    sqlite3_close_v2(db);
}

QString copyOf(const QString& source, const QString& path)
{
    // QFile::copy does not overwrite, so the old file has to go first. Each run thus starts from
    // the source data, without the ledger rows of the run before.
    QFile::remove(path);
    QFile::copy(source, path);
    return path;
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    // The dash sends the text to standard output, where it is read once the tool has ended.
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One side in a child process of its own; its peak resident size in MB.
double peakMegabytes(const char* side, const QString& path, const bench::Period& period)
{
    // Runs this same executable again. A process's peak does not fall, so two sides measured in
    // one process would hide the smaller one behind the larger. The arguments must keep the order
    // in which main's --one branch reads them.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--one"), QString::fromLatin1(side), path, QString::fromLatin1(period.name)});
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the %s side failed\n", side);
        std::exit(1);
    }
    // The child prints its peak and nothing else to standard output; further output there would
    // make this conversion give 0.
    return child.readAllStandardOutput().trimmed().toDouble();
}

const bench::Period& periodNamed(const char* name)
{
    // Any name other than "month" means the year.
    return QByteArray(name) == "month" ? bench::Month : bench::Year;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when it is made. A platform
    // already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ModGlobal::gPcUsuario = QStringLiteral("BENCH|USER");
    ModGlobal::gIdControlAcceso = 1;
    // The child's branch: runs one side once, leaves the PDF beside the database for the parent to
    // compare, prints the peak and ends.
    if (argc == 5 && QByteArray(argv[1]) == "--one") {
        QFile out(QString::fromUtf8(argv[3]) + QStringLiteral(".pdf"));
        out.open(QIODevice::WriteOnly);
        if (QByteArray(argv[2]) == "program")
            Program().run(QString::fromUtf8(argv[3]), periodNamed(argv[4]), out);
        else
            runAnchor(QString::fromUtf8(argv[3]), periodNamed(argv[4]), out);
        std::printf("%.1f\n", bench::peakResidentMegabytes());
        return 0;
    }
    const int movements = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bench::Period& period = periodNamed(argc > 2 ? argv[2] : "year");
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.db"));
    // Generated once and then copied for each run, so both sides start from identical data and the
    // generation is not timed.
    bench::createLedgerYear(source, movements);
    const QString programPath = dir.filePath(QStringLiteral("program.db"));
    const QString anchorPath = dir.filePath(QStringLiteral("anchor.db"));

    // Memory first, each side in a fresh process, which also leaves both PDFs to compare.
    const double programMb = peakMegabytes("program", copyOf(source, programPath), period);
    const double anchorMb = peakMegabytes("anchor", copyOf(source, anchorPath), period);
    const QString programText = pdfText(programPath + QStringLiteral(".pdf"));
    const QString anchorText = pdfText(anchorPath + QStringLiteral(".pdf"));
    // Checked before timing, so that no ratio is reported for two reports that say different
    // things.
    if (programText != anchorText) {
        std::fprintf(stderr, "the PDFs' texts differ: see %s.pdf and %s.pdf\n", qPrintable(programPath),
                     qPrintable(anchorPath));
        // Keeps the directory after exit so that the two PDFs named in the message can be opened.
        dir.setAutoRemove(false);
        return 1;
    }

    Program program;
    std::vector<double> programs, anchors, ratios;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        // Copying the database and opening the output happen before the clock starts, so the time
        // covers filling, reporting and writing.
        auto timeProgram = [&] {
            copyOf(source, programPath);
            QFile out(programPath + QStringLiteral(".pdf"));
            out.open(QIODevice::WriteOnly);
            clock.start();
            program.run(programPath, period, out);
            programs.push_back(clock.nsecsElapsed() / 1e6);
        };
        auto timeAnchor = [&] {
            copyOf(source, anchorPath);
            QFile out(anchorPath + QStringLiteral(".pdf"));
            out.open(QIODevice::WriteOnly);
            clock.start();
            runAnchor(anchorPath, period, out);
            anchors.push_back(clock.nsecsElapsed() / 1e6);
        };
        // The order changes from round to round, so neither side regularly profits from caches the
        // other has warmed.
        if (round % 2 == 0) {
            timeProgram();
            timeAnchor();
        } else {
            timeAnchor();
            timeProgram();
        }
        // Both lists have just grown by one entry, whichever side ran first, so back() pairs the
        // two times of this round.
        ratios.push_back(programs.back() / anchors.back());
        std::printf("round %d: program %.0f ms, anchor %.0f ms (%.2fx)\n", round + 1, programs.back(), anchors.back(),
                    ratios.back());
    }
    // The page count comes from the form feeds pdftotext writes at the end of each page.
    std::printf("%d movements, cashier's %s, opening-balance report to PDF (%lld pages of text identical): program "
                "%.0f ms, anchor (prepared fill + hand-drawn pages) %.0f ms, median ratio %.2fx (goal <= 2); peak "
                "memory %.0f MB / %.0f MB = %.2fx (goal <= 3)\n",
                movements, period.name, static_cast<long long>(programText.count(u'\f')), bench::median(programs),
                bench::median(anchors), bench::median(ratios), programMb, anchorMb, programMb / anchorMb);
    return 0;
}
