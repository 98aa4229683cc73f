// The cash report's detail (RP_CobrVdor, every entry) over a generated year of cash entries, for one cashier (unit
// 1, desk 1) and for the whole business, to PDF and to the first page on screen: the engine end to end against a
// raw anchor that runs the same query through sqlite3 and draws the same pages by hand with QPainter on
// QPdfWriter (for the screen: the anchor counts the pages and draws the first; the engine opens its preview window
// and paints it once its first page is laid out). Time: both in this process, rounds alternating which goes first,
// medians. Memory: each side once in a child process of its own, peak resident
// size compared. The PDFs' texts must agree.
//
//     bench_detail_report [entries=100000] [rounds=3] [case]
#include "platform/ado/connection.h"
#include "platform/report/ado_provider.h"
#include "platform/report/pdf_export.h"
#include "platform/report/preview_window.h"
#include "platform/report/report.h"

#include "cash_report_run.h"
#include "peak_memory.h"
#include "raw_detail_report.h"
#include "raw_sqlite.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Case {
    const char* name;
    bench::CashPeriod period;
    bool screen; // the first page shown; otherwise every page to PDF
};

const Case Cases[] = {
    {"desk_year_pdf", {"2024-01-01", "2025-01-01", true}, false},
    {"desk_year_screen", {"2024-01-01", "2025-01-01", true}, true},
    {"business_year_pdf", {"2024-01-01", "2025-01-01", false}, false},
    {"business_year_screen", {"2024-01-01", "2025-01-01", false}, true},
};

// The number of pages of the report; on screen, the pages laid out when the first shows.
int runEngine(ado::Connection& cnn, const Case& c, QIODevice& out)
{
    report::Report r = bench::cashReport(bench::cashSelection(c.period), bench::cashParametros(c.period), false);
    report::AdoProvider data(cnn);
    if (c.screen) {
        // The preview as the program opens it, its first page painted.
        report::PreviewWindow window(std::make_unique<report::ReportRun>(r, data));
        window.grab();
        return window.pagesLaidOut();
    }
    const report::Document doc = r.run(data);
    report::writePdf(doc, out);
    return int(doc.pages.size());
}

int runAnchor(sqlite3* db, const Case& c, QIODevice& out)
{
    return bench::writeRawDetailReport(db, c.period, bench::cashParametros(c.period), out, c.screen ? 1 : INT_MAX);
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One side of a case in a child process of its own; its peak resident size in MB.
double peakMegabytes(const char* side, const QString& path, int caseIndex)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--one"), QString::fromLatin1(side), path, QString::number(caseIndex)});
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "the %s side failed\n", side);
        std::exit(1);
    }
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    const bool one = argc == 5 && QByteArray(argv[1]) == "--one";
    // Widgets only where a window shows: the anchor's peak stays that of a program without them.
    const bool widgets = !one || (QByteArray(argv[2]) == "engine" && Cases[std::atoi(argv[4])].screen);
    const std::unique_ptr<QGuiApplication> app =
        widgets ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QGuiApplication>(argc, argv);
    if (one) {
        const Case& c = Cases[std::atoi(argv[4])];
        const QString path = QString::fromUtf8(argv[3]);
        // Each side's PDF stays beside the database, for the texts to be compared.
        QFile out(path + u'.' + QString::fromUtf8(argv[2]) + QStringLiteral(".pdf"));
        out.open(QIODevice::WriteOnly);
        if (QByteArray(argv[2]) == "engine") {
            ado::Connection cnn;
            cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(path));
            runEngine(cnn, c, out);
        } else {
            sqlite3* db = bench::openRaw(path);
            runAnchor(db, c, out);
            sqlite3_close_v2(db);
        }
        std::printf("%.1f\n", bench::peakResidentMegabytes());
        return 0;
    }
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const QByteArray only = argc > 3 ? QByteArray(argv[3]) : QByteArray();

    bench::CashYearDatabase year(entries);
    const QString& path = year.path;
    for (int i = 0; i < int(std::size(Cases)); ++i) {
        const Case& c = Cases[i];
        if (!only.isEmpty() && only != c.name)
            continue;
        const double enginePeak = peakMegabytes("engine", path, i);
        const double anchorPeak = peakMegabytes("anchor", path, i);
        if (!c.screen
            && pdfText(path + QStringLiteral(".engine.pdf")) != pdfText(path + QStringLiteral(".anchor.pdf"))) {
            std::fprintf(stderr, "%s: the PDFs' texts differ\n", c.name);
            year.dir.setAutoRemove(false);
            return 1;
        }
        std::vector<double> engine, anchor;
        int enginePages = 0, anchorPages = 0;
        QElapsedTimer clock;
        const auto timeEngine = [&] {
            clock.start();
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            enginePages = runEngine(year.cnn, c, out);
            engine.push_back(double(clock.nsecsElapsed()) / 1e6);
        };
        const auto timeAnchor = [&] {
            clock.start();
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            anchorPages = runAnchor(year.raw, c, out);
            anchor.push_back(double(clock.nsecsElapsed()) / 1e6);
        };
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                timeEngine();
                timeAnchor();
            } else {
                timeAnchor();
                timeEngine();
            }
        }
        std::printf("detail %-20s %8d entries (%d / %d pages): engine %9.1f ms, anchor %9.1f ms, ratio %.2f; "
                    "peak %.0f MB / %.0f MB = %.2fx\n",
                    c.name, entries, enginePages, anchorPages, bench::median(engine), bench::median(anchor),
                    bench::median(engine) / bench::median(anchor), enginePeak, anchorPeak, enginePeak / anchorPeak);
        std::fflush(stdout);
    }
    return 0;
}
