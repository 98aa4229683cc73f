#include "platform/report/spreadsheet_export.h"

#include "platform/report/report_error.h"
#include "platform/report/text_exports.h"

#include "core/vb_error.h"

#include <QDateTime>
#include <QFile>

#include <xlsxwriter.h>

#include <map>
#include <optional>
#include <set>

namespace report {

namespace {

using Type = core::Variant::Type;

// Dates, and date texts of the database shown with a date pattern.
std::optional<core::DateSerial> dateOf(const PageItem& item)
{
    const Type t = item.value.type();
    if (t != Type::Date && !(t == Type::String && item.format.contains(u'y', Qt::CaseInsensitive)))
        return std::nullopt;
    try {
        return item.value.toDate();
    } catch (const core::VbError&) {
        return std::nullopt;
    }
}

bool exported(const Document& doc, const PageItem& item, size_t page)
{
    const BandKind band = doc.lines[size_t(item.line)].band;
    return band != BandKind::PageFooter && (band != BandKind::PageHeader || page == 0);
}

class Workbook {
public:
    explicit Workbook(const QString& path) : book_(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!book_)
            throw reportError(ExportError, QStringLiteral("No se puede crear %1").arg(path));
        sheet_ = workbook_add_worksheet(book_, nullptr);
    }
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }

    void write(int row, int column, const PageItem& item)
    {
        const Type t = item.value.type();
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        if (t == Type::Integer || t == Type::Double || t == Type::Currency) {
            QString pattern = item.format;
            if (pattern.isEmpty())
                pattern = t == Type::Currency ? QStringLiteral("0.00##") : QStringLiteral("General");
            worksheet_write_number(sheet_, r, c, item.value.toDouble(), format(pattern, item.font.bold));
        } else if (const auto date = dateOf(item)) {
            const QDateTime when = core::fromDateSerial(*date);
            lxw_datetime dt{when.date().year(), when.date().month(), when.date().day(),
                            when.time().hour(), when.time().minute(), double(when.time().second())};
            QString pattern = item.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : item.format;
            pattern.replace(QStringLiteral("nn"), QStringLiteral("mm"));
            worksheet_write_datetime(sheet_, r, c, &dt, format(pattern, item.font.bold));
        } else {
            worksheet_write_string(sheet_, r, c, item.text.toUtf8().constData(), format(QString(), item.font.bold));
        }
    }

    void close(const QString& path)
    {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            throw reportError(ExportError, QStringLiteral("No se puede escribir %1: %2")
                                               .arg(path, QString::fromUtf8(lxw_strerror(error))));
    }

private:
    lxw_format* format(const QString& pattern, bool bold)
    {
        auto& slot = formats_[{pattern, bold}];
        if (!slot) {
            slot = workbook_add_format(book_);
            if (!pattern.isEmpty())
                format_set_num_format(slot, pattern.toUtf8().constData());
            if (bold)
                format_set_bold(slot);
        }
        return slot;
    }

    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    std::map<std::pair<QString, bool>, lxw_format*> formats_;
};

} // namespace

void writeSpreadsheet(const Document& doc, const QString& path)
{
    std::set<int> lefts;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const PageItem& item : doc.pages[p].items)
            if (item.kind == PageItem::Kind::Text && exported(doc, item, p))
                lefts.insert(item.rect.left());
    std::map<int, int> columnAt;
    for (int left : lefts)
        columnAt.emplace(left, int(columnAt.size()));

    Workbook book(path);
    int row = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const auto& line : pageLines(doc.pages[p])) {
            if (!exported(doc, *line.front(), p))
                continue;
            for (const PageItem* item : line)
                book.write(row, columnAt[item->rect.left()], *item);
            ++row;
        }
    book.close(path);
}

} // namespace report
