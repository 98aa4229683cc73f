#pragma once

#include "platform/report/page_model.h"

namespace report {

// HTML: one table per page, one row per printed line, one cell per text in reading order. Cells
// carry the definition's style class as an unquoted class=Name attribute; an empty cell and
// leading blanks are written as &nbsp;.
QByteArray htmlDocument(const Document& doc);

// RTF (Windows-1252 with \u escapes beyond it): a line with one text is a paragraph, a line with
// several is a table row whose cells end where the texts end; \page between pages.
QByteArray rtfDocument(const Document& doc);

// The printed lines of a page that hold text, in order, each with its texts left to right.
std::vector<std::vector<const PageItem*>> pageLines(const Page& page);

} // namespace report
