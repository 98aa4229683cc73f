/*
 * Writes a laid-out document as one XLSX worksheet in which the pages run on as a single table.
 * Each kept line of a page becomes the next row, and a column grid computed from the whole
 * document decides the cells its texts fall in. Cell values go in as numbers or dates where they
 * can, so the sheet can calculate with them. The workbook is built at a temporary path and must be
 * closed before the replacement is committed.
 */
#include "platform/report/spreadsheet_export.h"

#include "platform/report/column_grid.h"
#include "platform/report/report_error.h"
#include "platform/report/text_exports.h"
#include "platform/report/xlsx_library.h"

#include "core/file_replacement.h"
#include "core/vb_error.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <map>
#include <optional>

namespace report {

namespace {

using Type = core::Variant::Type;

// Dates, and date texts of the database shown with a date pattern.
std::optional<core::DateSerial> dateOf(const PageItem& item)
{
    const Type t = item.value.type();
    // A text counts as a date only when its format has a "y": "dd/mm/yyyy" qualifies, "hh:nn" does
    // not.
    if (t != Type::Date && !(t == Type::String && item.style->format.contains(u'y', Qt::CaseInsensitive)))
        return std::nullopt;
    try {
        return item.value.toDate();
    } catch (const core::VbError&) {
        // A text that does not convert is no error here; the cell is then written as plain text.
        return std::nullopt;
    }
}

// Page footers are dropped and page headers kept from the first page only, so page breaks leave no
// trace between the rows.
bool exported(const Document& doc, const PageItem& item, size_t page)
{
    const BandKind band = doc.lines[size_t(item.line)].band;
    return band != BandKind::PageFooter && (band != BandKind::PageHeader || page == 0);
}

// A column width (in the spreadsheet's characters) that shows the texts whole.
double textWidth(const std::vector<const PageItem*>& items)
{
    // Starts with the blanks that join the texts: texts of 5 and 4 characters count 10. One bold
    // text widens the whole cell, here to 10 * 1.15 + 2 = 13.5.
    qsizetype length = items.size() - 1;
    bool bold = false;
    for (const PageItem* item : items) {
        length += item->text.size();
        bold = bold || item->style->font.bold;
    }
    return std::min(100.0, length * (bold ? 1.15 : 1.0) + 2);
}

// Owns the open workbook, its single sheet and the formats made for it. book_ is null once the
// workbook is closed, and nothing may be written after that.
class Workbook {
public:
    explicit Workbook(const QString& path)
        : f_(libxlsxwriter(path)), book_(f_.workbook_new(QFile::encodeName(path).constData()))
    {
        if (!book_)
            throw reportError(ExportError, QStringLiteral("No se puede crear %1").arg(path));
        sheet_ = f_.workbook_add_worksheet(book_, nullptr);
    }
    ~Workbook()
    {
        // Reached with an open workbook only when close() was not, as when an exception leaves the
        // export; the result is dropped because a destructor must not throw.
        if (book_)
            f_.workbook_close(book_);
    }

    // The texts of one cell: one text keeps its type; texts sharing the cell are written as one text.
    void write(int row, int column, const std::vector<const PageItem*>& items)
    {
        if (items.size() == 1)
            return write(row, column, *items.front());
        QStringList texts;
        for (const PageItem* item : items)
            texts << item->text;
        // The joined cell takes its weight from the first text alone.
        f_.worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), texts.join(u' ').toUtf8().constData(),
                                  format(QString(), items.front()->style->font.bold));
    }

    void setWidth(int column, double characters)
    {
        f_.worksheet_set_column(sheet_, lxw_col_t(column), lxw_col_t(column), characters, nullptr);
    }

    void freezeRowsAbove(int row) { f_.worksheet_freeze_panes(sheet_, lxw_row_t(row), 0); }

    void write(int row, int column, const PageItem& item)
    {
        const Type t = item.value.type();
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        if (t == Type::Integer || t == Type::Double || t == Type::Currency) {
            QString pattern = item.style->format;
            // Currency without a format shows two to four decimals: 12.5 as 12.50, 12.3456 in
            // full.
            if (pattern.isEmpty())
                pattern = t == Type::Currency ? QStringLiteral("0.00##") : QStringLiteral("General");
            f_.worksheet_write_number(sheet_, r, c, item.value.toDouble(), format(pattern, item.style->font.bold));
        } else if (const auto date = dateOf(item)) {
            const QDateTime when = core::fromDateSerial(*date);
            lxw_datetime dt{when.date().year(), when.date().month(),  when.date().day(),
                            when.time().hour(), when.time().minute(), double(when.time().second())};
            QString pattern = item.style->format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : item.style->format;
            // The report's formats write minutes as "nn", which spreadsheets don't know; they read
            // "mm" beside hours as minutes, so "hh:nn" becomes "hh:mm".
            pattern.replace(QStringLiteral("nn"), QStringLiteral("mm"));
            f_.worksheet_write_datetime(sheet_, r, c, &dt, format(pattern, item.style->font.bold));
        } else {
            f_.worksheet_write_string(sheet_, r, c, item.text.toUtf8().constData(),
                                      format(QString(), item.style->font.bold));
        }
    }

    // Writes the workbook out; `path` serves only the error text, as the file was named in the
    // constructor.
    void close(const QString& path)
    {
        const lxw_error error = f_.workbook_close(book_);
        // workbook_close frees the workbook even when it fails, so the pointer is cleared before
        // the throw to keep the destructor from closing it again.
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            throw reportError(
                ExportError,
                QStringLiteral("No se puede escribir %1: %2").arg(path, QString::fromUtf8(f_.lxw_strerror(error))));
    }

private:
    // Cells with the same pattern and weight share one format, made on first use. The workbook
    // owns the formats, so the map's pointers end with it.
    lxw_format* format(const QString& pattern, bool bold)
    {
        auto& slot = formats_[{pattern, bold}];
        if (!slot) {
            slot = f_.workbook_add_format(book_);
            if (!pattern.isEmpty())
                f_.format_set_num_format(slot, pattern.toUtf8().constData());
            if (bold)
                f_.format_set_bold(slot);
        }
        return slot;
    }

    const XlsxLibrary& f_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    std::map<std::pair<QString, bool>, lxw_format*> formats_;
};

} // namespace

void writeSpreadsheet(const Document& doc, const QString& path)
{
    const ColumnGrid grid = columnGrid(doc);
    std::vector<double> widths(size_t(grid.columnCount()), 0);
    int headerRows = 0;
    core::FileReplacement file(path);
    if (!file.open())
        throw reportError(ExportError, QStringLiteral("No se puede crear %1").arg(file.errorString()));
    Workbook book(file.temporaryPath());
    int row = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const Page page = doc.pages[p];
        for (const auto& line : pageLines(page)) {
            // The first item decides for the whole line, and a skipped line leaves no empty row.
            if (!exported(doc, *line.front(), p))
                continue;
            for (const GridCell& cell : placeOnGrid(grid, doc, line)) {
                book.write(row, cell.column, cell.items);
                // Texts that reach into the next columns (titles) leave the width to those columns.
                if (cell.span == 1)
                    widths[size_t(cell.column)] = std::max(widths[size_t(cell.column)], textWidth(cell.items));
            }
            ++row;
            // Taken after the row is counted, so it is the number of rows down to the last header
            // line: headers in rows 0 to 2 give 3, and row 3 is the first that scrolls. Rows of
            // other bands above the headers are frozen too.
            if (doc.lines[size_t(line.front()->line)].band == BandKind::PageHeader)
                headerRows = row;
        }
    }
    // A width still 0 means no text sat in that column alone; it keeps the spreadsheet's default
    // width.
    for (size_t c = 0; c < widths.size(); ++c)
        if (widths[c] > 0)
            book.setWidth(int(c), widths[c]);
    if (headerRows > 0)
        book.freezeRowsAbove(headerRows);
    book.close(path);
    if (!file.commit())
        throw reportError(ExportError, QStringLiteral("No se puede escribir %1").arg(file.errorString()));
}

} // namespace report
