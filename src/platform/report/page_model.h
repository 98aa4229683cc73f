#pragma once

#include "platform/report/definition.h"

#include <QByteArray>
#include <QRect>

#include <memory>

#include <vector>

namespace report {

// How the items of one report object look: what they share instead of each keeping a copy.
struct ItemStyle {
    FontSpec font;
    Align align = Align::Left;
    QString format; // a field's number or date pattern
    QString styleClass;
    int lineWidth = 15;

    // The look of an item made without one: the bundled font, left aligned.
    static const std::shared_ptr<const ItemStyle>& plain();
};

// One thing printed on a page, positioned in twips from the page's top left corner. A report of many rows holds
// many of these: what items of one object share lives in their style.
struct PageItem {
    enum class Kind { Text, Line, Box, Image };
    QRect rect;          // a line runs from the top left corner by (width, height)
    QString text;        // Text: what is shown
    QStringList lines;   // Text that wraps: its printed lines, top to bottom (empty: the text on one line)
    core::Variant value; // Text of a field: the value before formatting (numbers, dates), for spreadsheets
    QByteArray image;    // Image: the encoded picture
    std::shared_ptr<const ItemStyle> style = ItemStyle::plain(); // never null
    int line = 0;                                                // index into Document::lines
    Kind kind = Kind::Text;
};

// One printed band: the lines of the document in reading order.
struct PrintedLine {
    BandKind band = BandKind::Detail;
    int group = 0;
    int page = 0;
    int top = 0;
    int height = 0;
};

struct Page {
    std::vector<PageItem> items;
    int height = 0; // the page's height (a roll's is as long as its contents)
};

// The laid-out report that every output walks.
struct Document {
    QString name;
    PageSetup setup;
    std::vector<Page> pages;
    std::vector<PrintedLine> lines;

    // The texts of one page, top to bottom then left to right (tests read pages this way).
    QStringList pageTexts(int page) const;
};

} // namespace report
