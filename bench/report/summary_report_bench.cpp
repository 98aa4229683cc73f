// The cash report as a summary (REPORTE RESUMIDO: one line per payment method) over a generated year of cash
// entries, for the whole business and for one cash desk, over May and over the year: the engine end to end
// (query, layout, PDF) against a raw baseline in the same process that runs the GROUP BY through sqlite3 and draws
// the same page by hand with QPainter on QPdfWriter. Rounds alternate which side goes first; the figures are
// medians. Peak memory is measured per side in a child process running that side alone.
//
//   bench_summary_report [entries]          (default 100000)
#include "platform/ado/connection.h"
#include "platform/report/report_fonts.h"

#include "cash_report_run.h"
#include "peak_memory.h"
#include "raw_sqlite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <cstdio>
#include <vector>

namespace {

// With five rounds the engine goes first in rounds 0, 2 and 4 and the raw side in 1 and 3. An odd
// count gives the median a true middle value.
constexpr int Rounds = 5;

struct Case {
    // Only a label for the printed line; the child process finds its case by index.
    const char* name;
    bench::CashPeriod period;
};

// The end date is the first day after the period, since the query tests FECHA < end: May runs from
// 2024-05-01 up to, but not including, 2024-06-01.
const Case Cases[] = {
    {"business_may", {"2024-05-01", "2024-06-01", false}},
    {"business_year", {"2024-01-01", "2025-01-01", false}},
    {"desk_may", {"2024-05-01", "2024-06-01", true}},
    {"desk_year", {"2024-01-01", "2025-01-01", true}},
};

// The result is in nanoseconds, like that of runRaw; main divides both by 1e6 for milliseconds.
qint64 runEngine(ado::Connection& cnn, const Case& c)
{
    return bench::runCashReport(cnn, bench::cashSelection(c.period), bench::cashParametros(c.period), true);
}

struct MethodTotal {
    QString medio;
    qint64 debe = 0, haber = 0; // cents
};

// The one page the summary prints: the same bands, positions and fonts as the definition.
void drawSummary(const std::vector<MethodTotal>& methods, const QString& params, QIODevice& device)
{
    // Positions are in units of 1/1440 inch, 20 to a point: the page is 11906 / 20 = 595.3 by
    // 16838 / 20 = 841.9 points, which is A4, and the margin of 567 is one centimetre.
    constexpr int Left = 567, Top = 567, PageWidth = 11906, PageHeight = 16838;
    QPdfWriter writer(&device);
    // Makes one painter unit equal one of the units above, so the positions need no scaling.
    writer.setResolution(1440);
    writer.setCreator(QStringLiteral("Brenvat"));
    writer.setTitle(bench::CashTitulo);
    // The margins are added by hand through Left and Top; margins of the writer would shift the
    // origin and count them twice.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(
        QPageSize(QSizeF(PageWidth / 20.0, PageHeight / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch));
    const auto font = [&](double size, bool bold) { return report::reportFont({QString(), size, bold, false}); };
    const QFont title = font(14, true), plain = font(9, false), bold = font(9, true), small = font(8, false);
    // Created after the page is set up, because a change of layout during painting would wait for
    // the next page. Being declared after the writer, it is destroyed first, which ends the
    // painting and completes the PDF by the time this function returns.
    QPainter p(&writer);
    int y = Top;
    // drawText takes the baseline, while the positions here give the top of the text, so the
    // ascent is added. The metrics are taken for the writer; those of the screen would be at
    // another resolution. `y` is captured by reference, so the calls below follow it down the
    // page.
    const auto text = [&](const QFont& f, int x, int dy, const QString& s) {
        p.setFont(f);
        p.drawText(QPointF(Left + x, y + dy + QFontMetricsF(f, &writer).ascent()), s);
    };
    // Ends the text at x + width: an amount 900 wide in the column at 6400 with width 1450 starts
    // at 6400 + 1450 - 900 = 6950, plus the margin.
    const auto right = [&](const QFont& f, int x, int width, int dy, const QString& s) {
        p.setFont(f);
        const QFontMetricsF m(f, &writer);
        p.drawText(QPointF(Left + x + width - m.horizontalAdvance(s), y + dy + m.ascent()), s);
    };
    text(title, 0, 0, bench::CashTitulo);
    text(plain, 0, 400, bench::CashEmpresa);
    text(small, 0, 680, params);
    y += 960;
    const std::pair<int, const char*> heads[] = {
        {0, "Fecha"}, {1100, "Tipo"}, {1700, "Comprobante"}, {3350, "Detalle"}};
    for (const auto& [x, caption] : heads)
        text(bold, x, 0, QString::fromLatin1(caption));
    right(bold, 6400, 1450, 0, QStringLiteral("Debe"));
    right(bold, 7850, 1450, 0, QStringLiteral("Haber"));
    right(bold, 9300, 1472, 0, QStringLiteral("Neto"));
    // 10772 is the width between the margins, 11906 - 2 * 567, and also the right edge of the last
    // column, 9300 + 1472.
    p.drawLine(Left, y + 280, Left + 10772, y + 280);
    y += 340;
    qint64 debe = 0, haber = 0;
    // There is no page break here, so the list has to fit. It starts at 567 + 960 + 340 = 1867 and
    // a method takes 320 + 340 = 660; 20 methods end at 15067 and leave room for the grand total
    // above the footer rule at 15971.
    for (const MethodTotal& m : methods) {
        text(bold, 0, 40, QStringLiteral("Medio de pago: ") + m.medio);
        y += 320;
        text(bold, 3200, 40, QStringLiteral("Total ") + m.medio);
        right(bold, 6400, 1450, 40, bench::amountText(m.debe));
        right(bold, 7850, 1450, 40, bench::amountText(m.haber));
        right(bold, 9300, 1472, 40, bench::amountText(m.debe - m.haber));
        y += 340;
        debe += m.debe;
        haber += m.haber;
    }
    // A rule of 30 units, 1.5 points, above the grand total; the pen then goes to 15 for the
    // footer rule.
    p.setPen(QPen(Qt::black, 30));
    p.drawLine(Left + 6400, y + 20, Left + 10772, y + 20);
    p.setPen(QPen(Qt::black, 15));
    text(bold, 3200, 80, QStringLiteral("TOTAL GENERAL"));
    right(bold, 6400, 1450, 80, bench::amountText(debe));
    right(bold, 7850, 1450, 80, bench::amountText(haber));
    right(bold, 9300, 1472, 80, bench::amountText(debe - haber));
    // From here `y` is the fixed place of the footer, 16838 - 567 - 300 = 15971, whatever the
    // number of methods.
    y = PageHeight - 567 - 300;
    p.drawLine(Left, y, Left + 10772, y);
    text(small, 0, 40, QStringLiteral("Página 1 de 1"));
    right(small, 7850, 1450, 40, QStringLiteral("Impreso el"));
    right(small, 9300, 1472, 40, QDate::currentDate().toString(u"dd/MM/yyyy"));
}

qint64 runRaw(sqlite3* db, const Case& c)
{
    // Started before the statement is prepared and read after the page is drawn, so query, drawing
    // and PDF all count.
    QElapsedTimer clock;
    clock.start();
    const char* sql = c.period.oneDesk ? "SELECT MEDIODEPAGO, SUM(DEBE), SUM(HABER) FROM V_COBRANZASPORUSUARIO "
                                         "WHERE FECHA >= ? AND FECHA < ? AND UNEGOCIO = '   1' AND IDCAJAS = '   1' "
                                         "GROUP BY MEDIODEPAGO ORDER BY MEDIODEPAGO"
                                       : "SELECT MEDIODEPAGO, SUM(DEBE), SUM(HABER) FROM V_COBRANZASPORUSUARIO "
                                         "WHERE FECHA >= ? AND FECHA < ? GROUP BY MEDIODEPAGO ORDER BY MEDIODEPAGO";
    sqlite3_stmt* st = bench::prepare(db, sql);
    const QByteArray from = QByteArray(c.period.from) + " 00:00:00", to = QByteArray(c.period.to) + " 00:00:00";
    // Bound without a copy, so the two byte arrays must outlive the last step of the statement.
    sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_STATIC);
    std::vector<MethodTotal> methods;
    // SQLite adds up doubles, so the sums are rounded to cents here: 0.1 + 0.2 comes out as
    // 0.30000000000000004 and gives 30. The text is copied into the QString before the next step
    // can release it.
    while (sqlite3_step(st) == SQLITE_ROW)
        methods.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                           qRound64(sqlite3_column_double(st, 1) * 100), qRound64(sqlite3_column_double(st, 2) * 100)});
    sqlite3_finalize(st);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    drawSummary(methods, bench::cashParametros(c.period), out);
    return clock.nsecsElapsed();
}

// Peak memory of one side of a case, run alone in a child process.
double childPeak(const QString& path, const QString& side, int caseIndex)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), path, side, QString::number(caseIndex)});
    // Waits without a time limit, so the two children of a case run one after the other.
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Five arguments: the program, --peak, the database path, the side and the index into Cases,
    // in the order childPeak passes them.
    if (args.size() == 5 && args[1] == QStringLiteral("--peak")) {
        const Case& c = Cases[args[4].toInt()];
        if (args[3] == QStringLiteral("engine")) {
            // Opens only the connection this side needs, so the other side's does not add to the
            // peak.
            ado::Connection cnn;
            cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(args[2]));
            runEngine(cnn, c);
        } else {
            sqlite3* db = bench::openRaw(args[2]);
            runRaw(db, c);
            sqlite3_close_v2(db);
        }
        // The only thing this mode may print to standard output, because the parent converts the
        // whole of it to a number.
        std::printf("%.1f\n", bench::peakResidentMegabytes());
        return 0;
    }
    // Text that is not a number makes toInt give 0 entries, not the default.
    const int entries = args.size() > 1 ? args[1].toInt() : 100000;
    // Lends its connection, raw handle and path to the loop below, so it must live until the last
    // child has finished.
    bench::CashYearDatabase year(entries);
    ado::Connection& cnn = year.cnn;
    sqlite3* db = year.raw;
    for (int i = 0; i < int(std::size(Cases)); ++i) {
        const Case& c = Cases[i];
        runEngine(cnn, c); // warm both up: fonts, statement caches, the file in the page cache
        runRaw(db, c);
        std::vector<double> engine, raw;
        for (int round = 0; round < Rounds; ++round) {
            // Taking turns spreads the effect of going second, such as caches the other side has
            // just filled, over both.
            if (round % 2 == 0) {
                engine.push_back(double(runEngine(cnn, c)) / 1e6);
                raw.push_back(double(runRaw(db, c)) / 1e6);
            } else {
                raw.push_back(double(runRaw(db, c)) / 1e6);
                engine.push_back(double(runEngine(cnn, c)) / 1e6);
            }
        }
        const double enginePeak = childPeak(year.path, QStringLiteral("engine"), i);
        const double rawPeak = childPeak(year.path, QStringLiteral("raw"), i);
        std::printf("summary %-14s %8d entries: engine %8.1f ms, raw GROUP BY + page %8.1f ms, ratio %.2f; "
                    "peak %.0f MB / %.0f MB\n",
                    c.name, entries, bench::median(engine), bench::median(raw),
                    bench::median(engine) / bench::median(raw), enginePeak, rawPeak);
    }
    return 0;
}
