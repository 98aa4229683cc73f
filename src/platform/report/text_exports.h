#pragma once

#include "platform/report/page_model.h"

namespace report {

// HTML: one table per page on the report's column grid (see column_grid.h), one row per printed row,
// each text in its column (spanning the columns it is wider than). Cells carry the definition's style
// class as an unquoted class=Name attribute; an empty text and leading blanks are written as &nbsp;.
QByteArray htmlDocument(const Document& doc);

// RTF (Windows-1252 with \u escapes beyond it): a line with one text is a paragraph, a line with
// several is a table row whose cells end where the texts end; \page between pages.
QByteArray rtfDocument(const Document& doc);

// The printed rows of a page that hold text, in order, each with its texts left to right. A band's
// texts that stand one under another are rows of their own.
std::vector<std::vector<const PageItem*>> pageLines(const Page& page);
std::vector<std::vector<const PageItem*>> pageLines(Page&& page) = delete; // its items would not outlive the call

} // namespace report
