#include "raw_opening_report.h"

#include "platform/report/report_fonts.h"

#include "raw_sqlite.h"

#include "core/currency.h"
#include "core/format.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>

namespace bench {

namespace {

using core::Currency;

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
        : db_(db), key_(std::move(key)), texts_(texts), writer_(&out)
    {
        writer_.setResolution(1440);
        writer_.setCreator(QStringLiteral("Brenvat"));
        writer_.setTitle(texts.titulo);
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer_.setPageSize(
            QPageSize(QSizeF(PageWidth / 20.0, PageHeight / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch));
        readOpenings();
    }

    void draw()
    {
        pages_ = walk(false);
        painter_.begin(&writer_);
        walk(true);
        painter_.end();
    }

private:
    static constexpr int Left = 567, Top = 567, PageWidth = 11906, PageHeight = 16838;
    static constexpr int BodyBottom = PageHeight - 567 - 300;

    // The opening balance of each account and currency, which its header shows before its rows.
    void readOpenings()
    {
        sqlite3_stmt* st =
            prepare(db_,
                    "SELECT CUENTA, MONEDA, SUM(SALDO_ANTERIOR) FROM AUX_MAYORES WHERE USUARIO = ? AND "
                    "TRIM(UNEGOCIO) = '1' AND IDCAJAS = '   1' AND CCOSTO = '0' GROUP BY CUENTA, MONEDA");
        sqlite3_bind_text(st, 1, key_.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            openings_.insert(columnText(st, 0) + u'|' + columnText(st, 1), money(st, 2));
        sqlite3_finalize(st);
    }

    struct Row {
        QString cuenta, descripcion, moneda, monedaNombre, fecha, tc, comprobante, detalle;
        bool apertura = false;
        Currency debe, haber, anterior;
    };

    void read(sqlite3_stmt* st, Row& r)
    {
        r.cuenta = columnText(st, 0);
        r.descripcion = columnText(st, 1);
        r.moneda = columnText(st, 2);
        r.monedaNombre = columnText(st, 3);
        r.apertura = columnText(st, 4) == u"0";
        const QString iso = columnText(st, 5);
        r.fecha = iso.isEmpty() ? QString() : iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
        r.tc = columnText(st, 6);
        r.comprobante = columnText(st, 7) + columnText(st, 8) + columnText(st, 9);
        r.detalle = columnText(st, 10);
        r.debe = r.apertura ? Currency() : money(st, 11);
        r.haber = r.apertura ? Currency() : money(st, 12);
        r.anterior = r.apertura ? money(st, 13) : Currency();
    }

    int walk(bool paint)
    {
        paint_ = paint;
        page_ = 1;
        y_ = Top;
        open_ = {false, false};
        startPage(true);
        sqlite3_stmt* st = prepare(db_,
                                   "SELECT M.CUENTA, C.DESCRIPCION, M.MONEDA, N.DESCRIPCION, M.CCOSTO, M.FECHA, M.TC, "
                                   "M.SUCURSAL, M.NUMERO, M.LETRA, M.DETALLE, M.[IMPORTE-DEBE], M.[IMPORTE-HABER], "
                                   "M.SALDO_ANTERIOR FROM AUX_MAYORES M LEFT JOIN MA_CUENTAS C ON M.CUENTA = C.CODIGO "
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
            const int detail = row.apertura ? 0 : 240;
            if (newAccount) {
                room(320 + detail);
                room(320);
                accountHeader(row);
                open_[0] = true;
            }
            if (newCurrency) {
                room(520 + detail);
                room(520);
                currencyHeader(row);
                open_[1] = true;
                debe = haber = saldo = Currency();
            }
            room(detail);
            const Currency movimiento = row.anterior + row.debe - row.haber;
            saldo += movimiento;
            local += row.apertura ? row.anterior : row.debe - row.haber;
            debe += row.debe;
            haber += row.haber;
            if (!row.apertura) {
                text(plain_, 0, 0, row.fecha);
                text(plain_, 1100, 0, row.tc);
                text(plain_, 1700, 0, row.comprobante);
                text(plain_, 3350, 0, row.detalle);
                right(plain_, 6400, 1450, 0, amount(row.debe));
                right(plain_, 7850, 1450, 0, amount(row.haber));
                right(plain_, 9300, 1472, 0, amount(saldo));
                y_ += 240;
                body_ = true;
            }
            more = sqlite3_step(st) == SQLITE_ROW;
            if (more)
                read(st, next);
            if (!more || next.cuenta != row.cuenta || next.moneda != row.moneda) {
                room(340);
                text(bold_, 3200, 40, QStringLiteral("Saldo Final"));
                right(bold_, 6400, 1450, 40, amount(debe));
                right(bold_, 7850, 1450, 40, amount(haber));
                right(bold_, 9300, 1472, 40, amount(saldo));
                y_ += 340;
                body_ = true;
                open_[1] = false;
            }
            if (!more || next.cuenta != row.cuenta)
                open_[0] = false;
        }
        sqlite3_finalize(st);
        room(400);
        if (paint_) {
            painter_.setPen(QPen(Qt::black, 30));
            painter_.drawLine(Left + 6400, y_ + 20, Left + 10772, y_ + 20);
            painter_.setPen(QPen(Qt::black, 15));
        }
        text(bold_, 3200, 80, QStringLiteral("SALDO TOTAL EN MONEDA LOCAL"));
        right(bold_, 9300, 1472, 80, amount(local));
        y_ += 400;
        pageFooter();
        return page_;
    }

    void accountHeader(const Row& r)
    {
        text(bold_, 0, 40, QStringLiteral("Cuenta: ") + r.cuenta + QStringLiteral(" - ") + r.descripcion);
        y_ += 320;
        body_ = true;
        shown_ = r;
    }

    void currencyHeader(const Row& r)
    {
        text(italic_, 0, 0, QStringLiteral("Moneda: ") + r.moneda.trimmed() + u' ' + r.monedaNombre);
        text(plain_, 3200, 260, QStringLiteral("Saldo Anterior"));
        right(plain_, 9300, 1472, 260, amount(openings_.value(r.cuenta + u'|' + r.moneda)));
        y_ += 520;
        body_ = true;
        shown_ = r;
    }

    // A new page when `height` does not fit above the footer; open groups repeat their headers on it.
    void room(int height)
    {
        if (!body_ || y_ + height <= BodyBottom)
            return;
        pageFooter();
        ++page_;
        if (paint_)
            writer_.newPage();
        y_ = Top;
        startPage(false);
    }

    void startPage(bool first)
    {
        if (first) {
            text(title_, 0, 0, texts_.titulo);
            text(plain_, 0, 400, texts_.empresa);
            text(small_, 0, 680, texts_.parametros);
            y_ += 960;
        }
        text(bold_, 0, 0, QStringLiteral("Fecha"));
        text(bold_, 1100, 0, QStringLiteral("Tipo"));
        text(bold_, 1700, 0, QStringLiteral("Comprobante"));
        text(bold_, 3350, 0, QStringLiteral("Detalle"));
        right(bold_, 6400, 1450, 0, QStringLiteral("Debe"));
        right(bold_, 7850, 1450, 0, QStringLiteral("Haber"));
        right(bold_, 9300, 1472, 0, QStringLiteral("Saldo"));
        if (paint_)
            painter_.drawLine(Left, y_ + 280, Left + 10772, y_ + 280);
        y_ += 340;
        const Row shown = shown_;
        if (open_[0])
            accountHeader(shown);
        if (open_[1])
            currencyHeader(shown);
        body_ = false;
    }

    void pageFooter()
    {
        const int saved = y_;
        y_ = BodyBottom;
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
        if (!paint_ || s.isEmpty())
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

    static Font font(double size, bool bold, bool italic, QPaintDevice* device)
    {
        const QFont f = report::reportFont({QString(), size, bold, italic});
        return {f, QFontMetricsF(f, device)};
    }

    sqlite3* db_;
    QByteArray key_;
    OpeningReportTexts texts_;
    QHash<QString, Currency> openings_;
    QPdfWriter writer_;
    QPainter painter_;
    Font plain_ = font(9, false, false, &writer_), bold_ = font(9, true, false, &writer_),
         italic_ = font(9, false, true, &writer_), small_ = font(8, false, false, &writer_),
         title_ = font(14, true, false, &writer_);
    const Font* current_ = nullptr;
    QString today_ = QDate::currentDate().toString(u"dd/MM/yyyy");
    Row shown_;
    std::array<bool, 2> open_{};
    bool paint_ = false;
    bool body_ = false;
    int page_ = 1, pages_ = 1, y_ = 0;
};

} // namespace

void writeRawOpeningReport(sqlite3* db, const QByteArray& key, const OpeningReportTexts& texts, QIODevice& out)
{
    Drawing(db, key, texts, out).draw();
}

} // namespace bench
