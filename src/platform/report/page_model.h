#pragma once

#include "platform/report/definition.h"

#include <QByteArray>
#include <QRect>

#include <vector>

namespace report {

// One thing printed on a page, positioned in twips from the page's top left corner.
struct PageItem {
    enum class Kind { Text, Line, Box, Image };
    Kind kind = Kind::Text;
    QRect rect;          // a line runs from the top left corner by (width, height)
    QString text;        // Text: what is shown
    QStringList lines;   // Text that wraps: its printed lines, top to bottom (empty: the text on one line)
    core::Variant value; // Text of a field: the value before formatting (numbers, dates), for spreadsheets
    QString format;      // the field's number or date pattern
    FontSpec font;
    Align align = Align::Left;
    QString styleClass;
    int lineWidth = 15;
    QByteArray image; // Image: the encoded picture
    int line = 0;     // index into Document::lines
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
