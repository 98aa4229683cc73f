// The shipped cash report RP_CobrVdor over 10,000 generated cash entries of one month in the demo database: the
// engine end to end (query, layout, PDF) against a raw baseline in the same process, which runs the same query
// through sqlite3 and draws the same lines, method totals, grand total and pages by hand with QPainter on
// QPdfWriter. Rounds alternate which side goes first; the figure is the ratio of the medians.
#include "platform/ado/connection.h"
#include "platform/report/ado_provider.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"

#include "hand_drawn_pages.h"
#include "raw_sqlite.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Entries = 10000;
constexpr int Rounds = 15;

const QString Empresa = QStringLiteral("DEMO COMERCIAL S.A.");
const QString Parametros = QStringLiteral("Fecha: 01/05/2024 - 31/05/2024 Unidad de Negocio:  Caja:  Medios de Pago: "
                                          "Todos Comprobantes: ");
const QString Titulo = QStringLiteral("Reportes de Caja");

// The demo database with the generated entries on the five payment-method accounts, all in May 2024.
QString generate(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("caja.db"));
    bench::createDemoFile(path);
    sqlite3* db = bench::openRaw(path);
    // One statement makes them all: accounts, types and sides turn over, days run through the month.
    char* error = nullptr;
    if (sqlite3_exec(
            db,
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
            "INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], RENGLON, CUENTA, FECHA, TC, SUCURSAL, NUMERO, LETRA, "
            "[DEBE-HABER], IMPORTE, DETALLE, IDCAJAS, UNEGOCIO) "
            "SELECT 100000 + i, 1, '1.1.0' || (1 + i % 5), printf('2024-05-%02d 00:00:00', 1 + i % 31), "
            "CASE i % 4 WHEN 0 THEN 'CB' WHEN 1 THEN 'CBCT' WHEN 2 THEN 'FC' ELSE 'NC' END, '0001', "
            "printf('%08d', i), 'X', CASE WHEN i % 3 = 0 THEN 'H' ELSE 'D' END, 10 + (i * 37 % 100000) / 100.0, "
            "'Cobranza ' || i, '   1', '   1' FROM n",
            nullptr, nullptr, &error)
        != SQLITE_OK) {
        std::fprintf(stderr, "entries: %s\n", error);
        std::exit(1);
    }
    sqlite3_close_v2(db);
    return path;
}

qint64 runEngine(ado::Connection& cnn)
{
    QElapsedTimer clock;
    clock.start();
    report::Report r = report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_CobrVdor.rpt"));
    r.setSelection(QStringLiteral("{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1) AND "
                                  "{V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)"));
    r.setFormula(QStringLiteral("empresa = '") + Empresa + u'\'');
    r.setFormula(QStringLiteral("Parametros = '") + Parametros + u'\'');
    r.setFormula(QStringLiteral("Resumido='0'"));
    r.setFormula(QStringLiteral("TotalDiario=0"));
    r.setFormula(QStringLiteral("TITULO='") + Titulo + u'\'');
    report::AdoProvider data(cnn);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    report::writePdf(r.run(data), out);
    return clock.nsecsElapsed();
}

// Cents with thousands separators, as "#,##0.00" prints them.
QString amountText(qint64 cents)
{
    const bool negative = cents < 0;
    QString digits = QString::number(negative ? -cents : cents).rightJustified(3, u'0');
    digits.insert(digits.size() - 2, u'.');
    for (qsizetype at = digits.size() - 6; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? u'-' + digits : digits;
}

// One entry line as the query gives it.
struct Entry {
    QString fecha; // dd/mm/yyyy
    QString tc, comprobante, detalle, medio;
    qint64 debe = 0, haber = 0; // cents
};

// The hand-drawn report: the same bands, positions, fonts and page breaks as the definition.
class RawReport {
public:
    explicit RawReport(QIODevice& out) : pages_(out, Titulo) {}

    void draw(const std::vector<Entry>& rows)
    {
        // First pass counts the pages for "Página X de Y"; the second draws.
        pageCount_ = walk(rows);
        pages_.begin();
        walk(rows);
        pages_.end();
    }

private:
    static constexpr int Top = bench::HandDrawnPages::Top;

    int walk(const std::vector<Entry>& rows)
    {
        page_ = 1;
        y_ = Top;
        startPage(true);
        qint64 debeMedio = 0, haberMedio = 0, debe = 0, haber = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Entry& e = rows[i];
            const bool first = i == 0 || rows[i - 1].medio != e.medio;
            if (first) {
                room(320 + 240, nullptr);
                methodHeader(e.medio);
                y_ += 320;
            }
            room(240, &e.medio);
            pages_.entry(plain_, y_, e.fecha, e.tc, e.comprobante, e.detalle, amountText(e.debe), amountText(e.haber));
            y_ += 240;
            debeMedio += e.debe;
            haberMedio += e.haber;
            if (i + 1 == rows.size() || rows[i + 1].medio != e.medio) {
                room(340, &e.medio);
                pages_.text(bold_, 3200, y_ + 40, QStringLiteral("Total ") + e.medio);
                pages_.right(bold_, 6400, 1450, y_ + 40, amountText(debeMedio));
                pages_.right(bold_, 7850, 1450, y_ + 40, amountText(haberMedio));
                pages_.right(bold_, 9300, 1472, y_ + 40, amountText(debeMedio - haberMedio));
                y_ += 340;
                debe += debeMedio;
                haber += haberMedio;
                debeMedio = haberMedio = 0;
            }
        }
        room(400, nullptr);
        pages_.line(6400, y_ + 20, 4372, 30);
        pages_.text(bold_, 3200, y_ + 80, QStringLiteral("TOTAL GENERAL"));
        pages_.right(bold_, 6400, 1450, y_ + 80, amountText(debe));
        pages_.right(bold_, 7850, 1450, y_ + 80, amountText(haber));
        pages_.right(bold_, 9300, 1472, y_ + 80, amountText(debe - haber));
        pages_.footer(page_, pageCount_);
        return page_;
    }

    // A new page when `height` does not fit above the footer; the method header repeats on it.
    void room(int height, const QString* medio)
    {
        if (y_ + height <= bench::HandDrawnPages::FooterTop)
            return;
        pages_.footer(page_, pageCount_);
        ++page_;
        pages_.newPage();
        y_ = Top;
        startPage(false);
        if (medio) {
            methodHeader(*medio);
            y_ += 320;
        }
    }

    void startPage(bool first)
    {
        if (first) {
            pages_.text(title_, 0, y_, Titulo);
            pages_.text(plain_, 0, y_ + 400, Empresa);
            pages_.text(small_, 0, y_ + 680, Parametros);
            y_ += 960;
        }
        pages_.headings(y_, QStringLiteral("Neto"));
        y_ += 340;
    }

    void methodHeader(const QString& medio)
    {
        pages_.text(bold_, 0, y_ + 40, QStringLiteral("Medio de pago: ") + medio);
    }

    bench::HandDrawnPages pages_;
    bench::HandDrawnPages::Font plain_ = pages_.font(9, false), bold_ = pages_.font(9, true),
                                small_ = pages_.font(8, false), title_ = pages_.font(14, true);
    int page_ = 1, pageCount_ = 1, y_ = 0;
};

QString columnText(sqlite3_stmt* st, int column)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, column));
    return text ? QString::fromUtf16(text) : QString();
}

qint64 runRaw(sqlite3* db)
{
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT FECHA, TC, NROCOMPROBANTE, DETALLE, MEDIODEPAGO, DEBEHABER, IMPORTE "
                       "FROM V_COBRANZASPORUSUARIO WHERE FECHA >= ? AND FECHA < ? "
                       "ORDER BY MEDIODEPAGO, SUBSTR(FECHA, 1, 10), NUMEROASIENTO, RENGLON",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "2024-05-01 00:00:00", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "2024-06-01 00:00:00", -1, SQLITE_STATIC);
    std::vector<Entry> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Entry e;
        const QString iso = columnText(st, 0);
        e.fecha = iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
        e.tc = columnText(st, 1);
        e.comprobante = columnText(st, 2);
        e.detalle = columnText(st, 3);
        e.medio = columnText(st, 4);
        const qint64 cents = qRound64(sqlite3_column_double(st, 6) * 100);
        (columnText(st, 5) == u"D" ? e.debe : e.haber) = cents;
        rows.push_back(std::move(e));
    }
    sqlite3_finalize(st);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    RawReport(out).draw(rows);
    return clock.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = generate(dir);
    ado::Connection cnn;
    cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(path));
    sqlite3* db = bench::openRaw(path);
    runEngine(cnn); // warm both up: fonts, statement caches
    runRaw(db);
    std::vector<double> engine, raw;
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            engine.push_back(double(runEngine(cnn)) / 1e6);
            raw.push_back(double(runRaw(db)) / 1e6);
        } else {
            raw.push_back(double(runRaw(db)) / 1e6);
            engine.push_back(double(runEngine(cnn)) / 1e6);
        }
    }
    sqlite3_close_v2(db);
    std::printf("RP_CobrVdor over %d entries (query, layout, PDF): engine %.1f ms, raw sqlite3 + QPainter %.1f ms, "
                "ratio %.2f\n",
                Entries, bench::median(engine), bench::median(raw), bench::median(engine) / bench::median(raw));
    return 0;
}
