/*
 * Turns column widths into quoted two-field text lines and back. Reading and saving both take the
 * file that fileToRead finds and split its lines through readRecords, but saving writes to the
 * data folder, so a first save there also carries over the other tables' records from the shipped
 * file. The text built in saveWidths and the parsing in applySavedWidths must stay in step: a bar
 * closes every width, the last one included.
 */
#include "lookup/frm_cons3_widths.h"

#include "platform/suite/archivo_ini.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/folders.h"

#include "core/file_replacement.h"
#include "core/format_locale.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QFile>
#include <QLockFile>

#include <cmath>
#include <optional>

namespace lookup {

namespace {

struct WidthRecord {
    QString table;
    QString widths;
};

// Where the widths are read: the copy this program (or another) wrote, else the shipped one.
std::optional<QString> fileToRead()
{
    return KorvaVinto2::locateSuiteFile(QString::fromUtf16(ColumnWidthFileName));
}

// One field of a sequential-file line: the text between its double quotes, or up to the next comma.
QString takeField(QStringView line, qsizetype& at)
{
    while (at < line.size() && line[at] == u' ')
        ++at;
    QString field;
    if (at < line.size() && line[at] == u'"') {
        // For "ART","900|1200|" with at = 0 the closing quote is at 4: the field is ART, at
        // becomes 5, and the comma search below moves it to 6, where the next field opens. Without
        // a closing quote the field runs to the end of the line.
        const qsizetype close = line.indexOf(u'"', at + 1);
        const qsizetype end = close < 0 ? line.size() : close;
        field = line.mid(at + 1, end - at - 1).toString();
        at = end + 1;
    } else {
        const qsizetype comma = line.indexOf(u',', at);
        const qsizetype end = comma < 0 ? line.size() : comma;
        field = core::trim(line.mid(at, end - at));
        at = end;
    }
    // With no comma left, at stops at the line's end and the next call returns an empty field.
    const qsizetype comma = line.indexOf(u',', at);
    at = comma < 0 ? line.size() : comma + 1;
    return field;
}

std::vector<WidthRecord> readRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + path);
    std::vector<WidthRecord> records;
    const QString text = core::fromWindows1252(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (core::trim(line).isEmpty())
            continue;
        qsizetype at = 0;
        QString table = takeField(line, at);
        QString widths = takeField(line, at);
        records.push_back({std::move(table), std::move(widths)});
    }
    return records;
}

// A width as a number: whole twips without decimals, a fraction with the user's decimal separator.
QString widthText(double width)
{
    if (width == std::trunc(width))
        return QString::number(static_cast<long long>(width));
    // 1200.5 becomes 1200.5000, then 1200.5, then 1200,5 where the decimal separator is a comma.
    QString text = QString::number(width, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    return text.replace(u'.', core::formatLocale().decimal);
}

QByteArray recordLine(const WidthRecord& record)
{
    return core::toWindows1252(u'"' + record.table + QStringLiteral("\",\"") + record.widths + u'"')
        + QByteArrayLiteral("\r\n");
}

} // namespace

bool columnWidthFileExists()
{
    return fileToRead().has_value();
}

void applySavedWidths(const QString& table, std::vector<double>& widths)
{
    const std::optional<QString> path = fileToRead();
    if (!path)
        return;
    const KorvaVinto2::Utilidades util;
    try {
        for (const WidthRecord& record : readRecords(*path)) {
            if (!core::equalsNoCase(record.table, table))
                continue;
            QString rest = record.widths;
            for (double& width : widths) {
                // Positions count from 1. In 900|1200| the first bar is at 4, so the column gets
                // 900 and rest becomes 1200|. Entries beyond the last column are not read.
                const qsizetype bar = core::inStr(rest, u"|");
                width = util.ValorMoneda(core::left(rest, bar - 1)).toDouble();
                rest = core::mid(rest, bar + 1);
            }
        }
    } catch (const core::VbError&) {
        // An unreadable file or a short record: the columns done so far keep their saved widths.
    }
}

void saveWidths(const QString& table, const std::vector<double>& widths)
{
    const QString target = core::joinPath(sys::dataFolder(), ColumnWidthFileName);
    // Taken before the current records are read and held until the function ends, so reading,
    // merging and replacing all run under it. After five seconds of waiting the save fails.
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        throw core::VbError(70, QStringLiteral("Permiso denegado: ") + target);

    core::FileReplacement file(target);
    if (!file.open())
        throw core::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + target);
    if (const std::optional<QString> current = fileToRead()) {
        // An unreadable file throws here, before the commit, instead of losing the other tables'
        // records. Duplicates of this table shrink to the one record written below.
        for (const WidthRecord& record : readRecords(*current)) {
            if (!core::equalsNoCase(record.table, table))
                file.write(recordLine(record));
        }
    }
    QString text;
    for (const double width : widths)
        text += widthText(width) + u'|';
    file.write(recordLine({table, text}));
    if (!file.commit())
        throw core::VbError(75, QStringLiteral("Error de acceso a la ruta o el archivo: ") + target);
}

} // namespace lookup
