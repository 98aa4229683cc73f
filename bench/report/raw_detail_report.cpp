/*
 * Runs the detail query through sqlite3, keeps the rows in memory and draws them as PDF pages with
 * computed positions. The same walk over the rows runs twice: the first finds the number of pages,
 * the second draws with that number known for the footers. Both share the page number and the
 * vertical position, which the walk resets at its start, so the page breaks fall alike. Grouping
 * compares neighbouring rows only and so depends on the order the query gives.
 */
#include "raw_detail_report.h"

#include "cash_report_run.h"
#include "hand_drawn_pages.h"
#include "raw_sqlite.h"

#include <vector>

namespace bench {

namespace {

// One entry line as the query gives it.
struct Entry {
    // Cut from the ISO text in readEntries; a display text, not fit for sorting.
    QString fecha; // dd/mm/yyyy
    QString tc, comprobante, detalle, medio;
    // Whole cents, so the sums over many lines stay exact. A line fills one of the two and leaves
    // the other 0.
    qint64 debe = 0, haber = 0; // cents
};

// SQL NULL comes back as a null pointer and becomes an empty string. The text belongs to the
// statement and may go at the next step, so it is copied into the QString here.
QString columnText(sqlite3_stmt* st, int column)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, column));
    return text ? QString::fromUtf16(text) : QString();
}

// Returns the rows sorted by method without regard to case, then by day, entry number and line.
// walk() needs equal methods side by side; another order would split a method into several groups.
std::vector<Entry> readEntries(sqlite3* db, const CashPeriod& period)
{
    // The report's own joins: an entry line whose entry or account is gone is not printed.
    const QByteArray sql = QByteArray("SELECT V.FECHA, V.TC, V.NROCOMPROBANTE, V.DETALLE, V.MEDIODEPAGO, V.DEBEHABER, "
                                      "V.IMPORTE FROM V_COBRANZASPORUSUARIO V INNER JOIN MV_ASIENTOS A ON "
                                      "A.[NUMERO ASIENTO] = V.NUMEROASIENTO AND A.RENGLON = V.RENGLON INNER JOIN "
                                      "MA_CUENTAS C ON C.CODIGO = V.CUENTA WHERE V.FECHA >= ? AND V.FECHA < ? ")
        + (period.oneDesk ? "AND V.UNEGOCIO = '   1' AND V.IDCAJAS = '   1' " : "")
        + "ORDER BY V.MEDIODEPAGO COLLATE NOCASE, SUBSTR(V.FECHA, 1, 10), V.NUMEROASIENTO, V.RENGLON";
    sqlite3_stmt* st = prepare(db, sql.constData());
    const QByteArray from = QByteArray(period.from) + " 00:00:00", to = QByteArray(period.to) + " 00:00:00";
    // SQLITE_STATIC makes sqlite3 keep the pointers without copying, so `from` and `to` must live
    // until the statement is finalized. The range is half open: with 2024-05-01 and 2024-06-01, an
    // entry at 2024-05-31 23:59:59 is in and one at 2024-06-01 00:00:00 is out.
    sqlite3_bind_text(st, 1, from.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, to.constData(), -1, SQLITE_STATIC);
    std::vector<Entry> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Entry e;
        const QString iso = columnText(st, 0);
        // "2024-05-03 00:00:00" gives "03", "05" and "2024", so 03/05/2024.
        e.fecha = iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
        e.tc = columnText(st, 1);
        e.comprobante = columnText(st, 2);
        e.detalle = columnText(st, 3);
        e.medio = columnText(st, 4);
        // Rounded, not truncated: 1.15 * 100 is 114.99999999999999 in a double and must give 115.
        // A mark other than "D" puts the amount in `haber`.
        const qint64 cents = qRound64(sqlite3_column_double(st, 6) * 100);
        (columnText(st, 5) == u"D" ? e.debe : e.haber) = cents;
        rows.push_back(std::move(e));
    }
    sqlite3_finalize(st);
    return rows;
}

// The report groups payment methods without regard to case.
bool sameMethod(const Entry& a, const Entry& b)
{
    return a.medio.compare(b.medio, Qt::CaseInsensitive) == 0;
}

// The same bands, positions, fonts and page breaks as the definition.
class Drawing {
public:
    Drawing(QIODevice& out, const QString& parametros, int lastPage)
        : pages_(out, CashTitulo), parametros_(parametros), lastPage_(lastPage)
    {}

    int draw(const std::vector<Entry>& rows)
    {
        // The first walk counts the pages for "Página X de Y"; the second draws.
        limit_ = INT_MAX;
        // During this walk `pageCount_` is still 1, so the footers it passes carry a provisional
        // total.
        pageCount_ = walk(rows);
        limit_ = lastPage_;
        pages_.begin();
        walk(rows);
        pages_.end();
        // The full count of the first walk, even when `lastPage_` ends the drawing earlier.
        return pageCount_;
    }

private:
    static constexpr int Top = HandDrawnPages::Top;

    // Rows may be empty: the title, the headings, a grand total of zero and the footer still make
    // one page.
    int walk(const std::vector<Entry>& rows)
    {
        page_ = 1;
        y_ = Top;
        startPage(true);
        qint64 debeMedio = 0, haberMedio = 0, debe = 0, haber = 0;
        QString medio; // as its group's first entry writes it
        for (size_t i = 0; i < rows.size() && page_ <= limit_; ++i) {
            const Entry& e = rows[i];
            if (i == 0 || !sameMethod(rows[i - 1], e)) {
                medio = e.medio;
                // Asks for the header (320) and one entry (240) together, so a header is not left
                // alone at the foot of a page. No method is passed, because the header follows
                // right here and would otherwise appear twice after a break.
                room(320 + 240, nullptr);
                methodHeader(e.medio);
            }
            room(240, &medio);
            pages_.entry(plain_, y_, e.fecha, e.tc, e.comprobante, e.detalle, amountText(e.debe), amountText(e.haber));
            y_ += 240;
            debeMedio += e.debe;
            haberMedio += e.haber;
            // The size test comes first and keeps `rows[i + 1]` inside the vector for the last
            // row, which also closes its group.
            if (i + 1 == rows.size() || !sameMethod(rows[i + 1], e)) {
                room(340, &medio);
                totalLine(QStringLiteral("Total ") + medio, debeMedio, haberMedio, 40);
                y_ += 340;
                debe += debeMedio;
                haber += haberMedio;
                // Cleared only after they are added to the grand totals, ready for the next
                // method.
                debeMedio = haberMedio = 0;
            }
        }
        if (page_ > limit_)
            return page_;
        room(400, nullptr);
        // The rule spans the three amount columns: 6400 + 4372 = 10772, the right edge of the last
        // one, 9300 + 1472.
        pages_.line(6400, y_ + 20, 4372, 30);
        totalLine(QStringLiteral("TOTAL GENERAL"), debe, haber, 80);
        pages_.footer(page_, pageCount_);
        return page_;
    }

    void totalLine(const QString& caption, qint64 debe, qint64 haber, int dy)
    {
        pages_.text(bold_, 3200, y_ + dy, caption);
        pages_.right(bold_, 6400, 1450, y_ + dy, amountText(debe));
        pages_.right(bold_, 7850, 1450, y_ + dy, amountText(haber));
        pages_.right(bold_, 9300, 1472, y_ + dy, amountText(debe - haber));
    }

    // A new page when `height` does not fit above the footer; the method header repeats on it.
    void room(int height, const QString* medio)
    {
        if (y_ + height <= HandDrawnPages::FooterTop)
            return;
        // The footer belongs to the page being left, so it is written before the page number goes
        // up.
        pages_.footer(page_, pageCount_);
        if (++page_ > limit_)
            return;
        pages_.newPage();
        y_ = Top;
        startPage(false);
        if (medio)
            methodHeader(*medio);
    }

    void startPage(bool first)
    {
        // The title block takes 960 on the first page only. Entries there start below Top + 960 +
        // 340 = Top + 1300, on later pages below Top + 340, plus 320 where the method header
        // repeats.
        if (first) {
            pages_.text(title_, 0, y_, CashTitulo);
            pages_.text(plain_, 0, y_ + 400, CashEmpresa);
            pages_.text(small_, 0, y_ + 680, parametros_);
            y_ += 960;
        }
        pages_.headings(y_, QStringLiteral("Neto"));
        y_ += 340;
    }

    void methodHeader(const QString& medio)
    {
        pages_.text(bold_, 0, y_ + 40, QStringLiteral("Medio de pago: ") + medio);
        y_ += 320;
    }

    // Must stay declared before the fonts: members are initialised in this order and the fonts are
    // asked of `pages_`.
    HandDrawnPages pages_;
    HandDrawnPages::Font plain_ = pages_.font(9, false), bold_ = pages_.font(9, true), small_ = pages_.font(8, false),
                         title_ = pages_.font(14, true);
    QString parametros_;
    int lastPage_, limit_ = INT_MAX;
    int page_ = 1, pageCount_ = 1, y_ = 0;
};

} // namespace

int writeRawDetailReport(sqlite3* db, const CashPeriod& period, const QString& parametros, QIODevice& out, int lastPage)
{
    return Drawing(out, parametros, lastPage).draw(readEntries(db, period));
}

} // namespace bench
