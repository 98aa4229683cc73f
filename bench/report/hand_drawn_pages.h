#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <optional>

class QIODevice;

namespace bench {

// The pages of a cash report drawn by hand with QPainter on QPdfWriter, in twips on A4 with the shipped
// reports' margins and the program's report fonts: what the benchmarks' raw baselines share. Nothing is drawn
// until begin(), so a first walk over the rows can count the pages.
class HandDrawnPages {
public:
    static constexpr int Left = 567, Top = 567, PageWidth = 11906, PageHeight = 16838;
    // Where the page footer starts.
    static constexpr int FooterTop = PageHeight - 567 - 300;

    struct Font {
        QFont font;
        QFontMetricsF metrics;
    };

    HandDrawnPages(QIODevice& out, const QString& title);

    Font font(double size, bool bold, bool italic = false);
    void begin();
    void end();
    bool painting() const { return painting_; }
    void newPage();

    // Text whose box has its top left corner at (x, y) of the body, or whose box of `width` it ends.
    void text(const Font& f, int x, int y, const QString& s);
    void right(const Font& f, int x, int width, int y, const QString& s);
    void line(int x, int y, int width, int pen = 15);
    // The shipped reports' column headings, from "Fecha" to the last column's label, and their rule.
    void headings(int y, const QString& last);
    // An entry under the column headings: date, voucher type, voucher, detail, debit and credit.
    void entry(const Font& f, int y, const QString& fecha, const QString& tc, const QString& comprobante,
               const QString& detalle, const QString& debe, const QString& haber);
    // The shipped reports' page footer: its rule, "Página X de Y", "Impreso el" and today's date.
    void footer(int page, int pages);

private:
    void draw(const Font& f, qreal x, int y, const QString& s);

    QPdfWriter writer_;
    QPainter painter_;
    const Font* current_ = nullptr;
    bool painting_ = false;
    std::optional<Font> bold_, small_; // made once the writer has its resolution
    QString today_;
};

} // namespace bench
