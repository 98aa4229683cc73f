// The shipped cash report RP_CobrVdor over 10,000 generated cash entries of one month in the demo database: the
// engine end to end (query, layout, PDF) against a raw baseline in the same process, which runs the same query
// through sqlite3 and draws the same lines, method totals, grand total and pages by hand with QPainter on
// QPdfWriter. Rounds alternate which side goes first; the figure is the ratio of the medians.
#include "platform/ado/connection.h"
#include "platform/report/ado_provider.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "platform/report/report_fonts.h"

#include "cash_report_run.h"
#include "raw_sqlite.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Entries = 10000;
constexpr int Rounds = 15;

const QString Parametros = QStringLiteral("Fecha: 01/05/2024 - 31/05/2024 Unidad de Negocio:  Caja:  Medios de Pago: "
                                          "Todos Comprobantes: ");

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
    return bench::runCashReport(cnn,
                                QStringLiteral("{V_COBRANZASPORUSUARIO.fecha} >= Date(2024,5,1) AND "
                                               "{V_COBRANZASPORUSUARIO.fecha} < Date(2024,6,1)"),
                                Parametros, false);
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
    explicit RawReport(QIODevice& out) : writer_(&out)
    {
        writer_.setResolution(1440);
        writer_.setCreator(QStringLiteral("Brenvat"));
        writer_.setTitle(bench::CashTitulo);
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_.setPageSize(
            QPageSize(QSizeF(PageWidth / 20.0, PageHeight / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    }

    void draw(const std::vector<Entry>& rows)
    {
        // First pass counts the pages for "Página X de Y"; the second draws.
        pages_ = walk(rows, false);
        painter_.begin(&writer_);
        walk(rows, true);
        painter_.end();
    }

private:
    static constexpr int Left = 567, Top = 567, PageWidth = 11906, PageHeight = 16838;
    static constexpr int FooterTop = PageHeight - 567 - 300;

    int walk(const std::vector<Entry>& rows, bool paint)
    {
        paint_ = paint;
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
            text(plain_, 0, 0, e.fecha);
            text(plain_, 1100, 0, e.tc);
            text(plain_, 1700, 0, e.comprobante);
            text(plain_, 3350, 0, e.detalle);
            right(plain_, 6400, 1450, 0, bench::amountText(e.debe));
            right(plain_, 7850, 1450, 0, bench::amountText(e.haber));
            y_ += 240;
            debeMedio += e.debe;
            haberMedio += e.haber;
            if (i + 1 == rows.size() || rows[i + 1].medio != e.medio) {
                room(340, &e.medio);
                text(bold_, 3200, 40, QStringLiteral("Total ") + e.medio);
                right(bold_, 6400, 1450, 40, bench::amountText(debeMedio));
                right(bold_, 7850, 1450, 40, bench::amountText(haberMedio));
                right(bold_, 9300, 1472, 40, bench::amountText(debeMedio - haberMedio));
                y_ += 340;
                debe += debeMedio;
                haber += haberMedio;
                debeMedio = haberMedio = 0;
            }
        }
        room(400, nullptr);
        if (paint_) {
            painter_.setPen(QPen(Qt::black, 30));
            painter_.drawLine(Left + 6400, y_ + 20, Left + 10772, y_ + 20);
            painter_.setPen(QPen(Qt::black, 15));
        }
        text(bold_, 3200, 80, QStringLiteral("TOTAL GENERAL"));
        right(bold_, 6400, 1450, 80, bench::amountText(debe));
        right(bold_, 7850, 1450, 80, bench::amountText(haber));
        right(bold_, 9300, 1472, 80, bench::amountText(debe - haber));
        pageFooter();
        return page_;
    }

    // A new page when `height` does not fit above the footer; the method header repeats on it.
    void room(int height, const QString* medio)
    {
        if (y_ + height <= FooterTop)
            return;
        pageFooter();
        ++page_;
        if (paint_)
            writer_.newPage();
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
            text(title_, 0, 0, bench::CashTitulo);
            text(plain_, 0, 400, bench::CashEmpresa);
            text(small_, 0, 680, Parametros);
            y_ += 960;
        }
        text(bold_, 0, 0, QStringLiteral("Fecha"));
        text(bold_, 1100, 0, QStringLiteral("Tipo"));
        text(bold_, 1700, 0, QStringLiteral("Comprobante"));
        text(bold_, 3350, 0, QStringLiteral("Detalle"));
        right(bold_, 6400, 1450, 0, QStringLiteral("Debe"));
        right(bold_, 7850, 1450, 0, QStringLiteral("Haber"));
        right(bold_, 9300, 1472, 0, QStringLiteral("Neto"));
        if (paint_)
            painter_.drawLine(Left, y_ + 280, Left + 10772, y_ + 280);
        y_ += 340;
    }

    void methodHeader(const QString& medio) { text(bold_, 0, 40, QStringLiteral("Medio de pago: ") + medio); }

    void pageFooter()
    {
        const int saved = y_;
        y_ = FooterTop;
        if (paint_)
            painter_.drawLine(Left, y_, Left + 10772, y_);
        text(small_, 0, 40, QStringLiteral("Página %1 de %2").arg(page_).arg(pages_));
        right(small_, 7850, 1450, 40, QStringLiteral("Impreso el"));
        right(small_, 9300, 1472, 40, today_);
        y_ = saved;
    }

    struct Font {
        QFont font;
        QFontMetricsF metrics;
    };

    void use(const Font& f)
    {
        if (current_ != &f) {
            painter_.setFont(f.font);
            current_ = &f;
        }
    }
    void text(const Font& f, int x, int dy, const QString& s)
    {
        if (!paint_)
            return;
        use(f);
        painter_.drawText(QPointF(Left + x, y_ + dy + f.metrics.ascent()), s);
    }
    void right(const Font& f, int x, int width, int dy, const QString& s)
    {
        if (!paint_)
            return;
        use(f);
        painter_.drawText(QPointF(Left + x + width - f.metrics.horizontalAdvance(s), y_ + dy + f.metrics.ascent()), s);
    }

    static Font font(double size, bool bold, QPaintDevice* device)
    {
        const QFont f = report::reportFont({QString(), size, bold, false});
        return {f, QFontMetricsF(f, device)};
    }

    QPdfWriter writer_;
    QPainter painter_;
    Font plain_ = font(9, false, &writer_), bold_ = font(9, true, &writer_), small_ = font(8, false, &writer_),
         title_ = font(14, true, &writer_);
    const Font* current_ = nullptr;
    QString today_ = QDate::currentDate().toString(u"dd/MM/yyyy");
    bool paint_ = false;
    int page_ = 1, pages_ = 1, y_ = 0;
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
