/*
 * Lays the ledger rows of one key out as pages, tracking the vertical position itself. The
 * constructor reads the opening balances; walk() then runs twice over the same query, first for
 * the page total that the footers print, then between begin() and end(). Both runs must take the
 * same breaks, so walk() resets the layout state at its start. room() makes each break and calls
 * startPage(), which repeats the headers of the groups still open from the row kept in shown_.
 */
#include "raw_opening_report.h"

#include "hand_drawn_pages.h"
#include "raw_sqlite.h"

#include "core/currency.h"
#include "core/format.h"

#include <QHash>

#include <array>

namespace bench {

namespace {

using core::Currency;

// Copies the text, as SQLite's buffer does not outlast the next step; null becomes an empty
// string.
QString columnText(sqlite3_stmt* st, int column)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(st, column));
    return text ? QString::fromUtf16(text) : QString();
}

Currency money(sqlite3_stmt* st, int column)
{
    return Currency::fromDouble(sqlite3_column_double(st, column));
}

QString amount(Currency value)
{
    return core::format(core::Variant(value), u"#,##0.00");
}

class Drawing {
public:
    Drawing(sqlite3* db, QByteArray key, const OpeningReportTexts& texts, QIODevice& out)
        : db_(db), key_(std::move(key)), texts_(texts), pages_(out, texts.titulo)
    {
        readOpenings();
    }

    void draw()
    {
        pageCount_ = walk();
        pages_.begin();
        walk();
        pages_.end();
    }

private:
    static constexpr int Top = HandDrawnPages::Top;

    // The opening balance of each account and currency, which its header shows before its rows.
    void readOpenings()
    {
        sqlite3_stmt* st =
            prepare(db_,
                    "SELECT CUENTA, MONEDA, SUM(SALDO_ANTERIOR) FROM AUX_MAYORES WHERE USUARIO = ? AND "
                    "TRIM(UNEGOCIO) = '1' AND IDCAJAS = '   1' AND CCOSTO = '0' GROUP BY CUENTA, MONEDA");
        sqlite3_bind_text(st, 1, key_.constData(), -1, SQLITE_STATIC);
        // The key joins account and currency as stored, padding included; currencyHeader() must
        // build the same one to find the balance.
        while (sqlite3_step(st) == SQLITE_ROW)
            openings_.insert(columnText(st, 0) + u'|' + columnText(st, 1), money(st, 2));
        sqlite3_finalize(st);
    }

    struct Row {
        QString cuenta, descripcion, moneda, monedaNombre, fecha, tc, comprobante, detalle;
        bool apertura = false;
        Currency debe, haber, anterior;
        Currency local; // of an opening row: a foreign currency's balance in local currency
    };

    // Column numbers follow the SELECT in walk(). Every field is assigned, since walk() reuses the
    // object of an older row.
    static void read(sqlite3_stmt* st, Row& r)
    {
        r.cuenta = columnText(st, 0);
        r.descripcion = columnText(st, 1);
        r.moneda = columnText(st, 2);
        r.monedaNombre = columnText(st, 3);
        r.apertura = columnText(st, 4) == u"0";
        const QString iso = columnText(st, 5);
        // "2026-03-01 00:00:00" becomes 01/03/2026.
        r.fecha = iso.isEmpty() ? QString() : iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
        r.tc = columnText(st, 6);
        r.comprobante = columnText(st, 7) + columnText(st, 8) + columnText(st, 9);
        r.detalle = columnText(st, 10);
        // An opening row has only a previous balance and a movement only debit and credit, so
        // walk() can add all three without asking which it is.
        r.debe = r.apertura ? Currency() : money(st, 11);
        r.haber = r.apertura ? Currency() : money(st, 12);
        r.anterior = r.apertura ? money(st, 13) : Currency();
        const QString moneda = r.moneda.trimmed();
        // A foreign opening row takes its local amount from ADICIONAL1: a balance of 2 with
        // ADICIONAL1 at 3000 counts as 3000 in the total.
        const bool extranjera = moneda != u"1" && !moneda.isEmpty() && sqlite3_column_double(st, 15) > 0;
        r.local = extranjera ? money(st, 14) : r.anterior;
    }

    // Returns the number of the last page. It reads one row ahead: row is the one drawn, and next
    // tells whether its currency or account ends there.
    int walk()
    {
        page_ = 1;
        y_ = Top;
        open_ = {false, false};
        startPage(true);
        // Groups are told apart only by a change from the row before, so account and currency must
        // sort first. Openings written without a date have a null there, which SQLite sorts ahead
        // of the dated movements.
        sqlite3_stmt* st = prepare(
            db_,
            "SELECT M.CUENTA, C.DESCRIPCION, M.MONEDA, N.DESCRIPCION, M.CCOSTO, M.FECHA, M.TC, "
            "M.SUCURSAL, M.NUMERO, M.LETRA, M.DETALLE, M.[IMPORTE-DEBE], M.[IMPORTE-HABER], "
            "M.SALDO_ANTERIOR, M.ADICIONAL1, M.COTIZACION FROM AUX_MAYORES M LEFT JOIN MA_CUENTAS C ON M.CUENTA = C.CODIGO "
            "LEFT JOIN TA_MONEDAS N ON TRIM(N.CODIGO) = TRIM(M.MONEDA) WHERE M.USUARIO = ? AND "
            "TRIM(M.UNEGOCIO) = '1' AND M.IDCAJAS = '   1' "
            "ORDER BY M.CUENTA, M.MONEDA, substr(M.FECHA, 1, 10), M.CCOSTO, M.ID");
        sqlite3_bind_text(st, 1, key_.constData(), -1, SQLITE_STATIC);
        Row row, next;
        bool more = sqlite3_step(st) == SQLITE_ROW;
        if (more)
            read(st, next);
        bool first = true;
        Currency debe, haber, saldo, local;
        while (more) {
            const bool newAccount = first || next.cuenta != row.cuenta;
            const bool newCurrency = newAccount || next.moneda != row.moneda;
            std::swap(row, next);
            first = false;
            // A header never stays alone at the foot of a page: it takes its first line with it.
            const int detail = row.apertura ? 0 : 240;
            if (newAccount) {
                room(320 + detail);
                room(320);
                accountHeader(row);
                // Set after the header is drawn; earlier, a break in room() would repeat the
                // header of the account before.
                open_[0] = true;
            }
            if (newCurrency) {
                room(520 + detail);
                room(520);
                currencyHeader(row);
                open_[1] = true;
                // local is left out: it runs through all accounts to the grand total.
                debe = haber = saldo = Currency();
            }
            room(detail);
            // An opening of 100, a debit of 50 and a credit of 30 give 100, 150 and 120 in turn.
            saldo += row.anterior + row.debe - row.haber;
            local += row.apertura ? row.local : row.debe - row.haber;
            debe += row.debe;
            haber += row.haber;
            // An opening row prints no line, as its balance already stands in the currency header;
            // hence its detail height of 0.
            if (!row.apertura) {
                pages_.entry(plain_, y_, row.fecha, row.tc, row.comprobante, row.detalle, amount(row.debe),
                             amount(row.haber));
                pages_.right(plain_, 9300, 1472, y_, amount(saldo));
                y_ += 240;
                body_ = true;
            }
            more = sqlite3_step(st) == SQLITE_ROW;
            if (more)
                read(st, next);
            // The currency is still open while room() runs, so a total pushed to a new page gets
            // its headers there; closing it afterwards keeps them off later pages.
            if (!more || next.cuenta != row.cuenta || next.moneda != row.moneda) {
                room(340);
                pages_.text(bold_, 3200, y_ + 40, QStringLiteral("Saldo Final"));
                pages_.right(bold_, 6400, 1450, y_ + 40, amount(debe));
                pages_.right(bold_, 7850, 1450, y_ + 40, amount(haber));
                pages_.right(bold_, 9300, 1472, y_ + 40, amount(saldo));
                y_ += 340;
                body_ = true;
                open_[1] = false;
            }
            if (!more || next.cuenta != row.cuenta)
                open_[0] = false;
        }
        sqlite3_finalize(st);
        // No group is open by now, so a break here brings only the column headings. With no rows
        // at all, the report is one page with its total line.
        room(400);
        pages_.line(6400, y_ + 20, 4372, 30);
        pages_.text(bold_, 3200, y_ + 80, QStringLiteral("SALDO TOTAL EN MONEDA LOCAL"));
        pages_.right(bold_, 9300, 1472, y_ + 80, amount(local));
        pages_.footer(page_, pageCount_);
        return page_;
    }

    void accountHeader(const Row& r)
    {
        pages_.text(bold_, 0, y_ + 40, QStringLiteral("Cuenta: ") + r.cuenta + QStringLiteral(" - ") + r.descripcion);
        y_ += 320;
        body_ = true;
        shown_ = r;
    }

    void currencyHeader(const Row& r)
    {
        pages_.text(italic_, 0, y_, QStringLiteral("Moneda: ") + r.moneda.trimmed() + u' ' + r.monedaNombre);
        pages_.text(plain_, 3200, y_ + 260, QStringLiteral("Saldo Anterior"));
        pages_.right(plain_, 9300, 1472, y_ + 260, amount(openings_.value(r.cuenta + u'|' + r.moneda)));
        y_ += 520;
        body_ = true;
        shown_ = r;
    }

    // A new page when `height` does not fit above the footer; open groups repeat their headers on it.
    void room(int height)
    {
        // Just after a page start there is no content below the headers, so a block too tall for
        // the rest of the page is drawn anyway rather than leaving an empty page.
        if (!body_ || y_ + height <= HandDrawnPages::FooterTop)
            return;
        pages_.footer(page_, pageCount_);
        ++page_;
        pages_.newPage();
        y_ = Top;
        startPage(false);
    }

    void startPage(bool first)
    {
        if (first) {
            pages_.text(title_, 0, y_, texts_.titulo);
            pages_.text(plain_, 0, y_ + 400, texts_.empresa);
            pages_.text(small_, 0, y_ + 680, texts_.parametros);
            y_ += 960;
        }
        pages_.headings(y_, QStringLiteral("Saldo"));
        y_ += 340;
        const Row shown = shown_;
        if (open_[0])
            accountHeader(shown);
        if (open_[1])
            currencyHeader(shown);
        // Must come last, because the repeated headers set it to true.
        body_ = false;
    }

    sqlite3* db_;
    QByteArray key_;
    OpeningReportTexts texts_;
    QHash<QString, Currency> openings_;
    HandDrawnPages pages_;
    // Declared after pages_, because these initialisers call it and members are initialised in
    // declaration order.
    HandDrawnPages::Font plain_ = pages_.font(9, false), bold_ = pages_.font(9, true),
                         italic_ = pages_.font(9, false, true), small_ = pages_.font(8, false),
                         title_ = pages_.font(14, true);
    Row shown_;
    std::array<bool, 2> open_{};
    bool body_ = false;
    int page_ = 1, pageCount_ = 1, y_ = 0;
};

} // namespace

void writeRawOpeningReport(sqlite3* db, const QByteArray& key, const OpeningReportTexts& texts, QIODevice& out)
{
    Drawing(db, key, texts, out).draw();
}

} // namespace bench
