/*
 * Reads and changes INI text as a list of lines, so lines that are not touched go back out with
 * their own content. Loading decodes the bytes and splits them; a lookup finds the section's range
 * of lines first and then the key inside it; text() joins the list again for saving. Lines are
 * parsed afresh on each lookup, so there is no index to keep in step with the list. Changes stay
 * in memory until save is called.
 */
#include "core/ini_file.h"

#include "core/file_replacement.h"
#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace core {

namespace {

// The view points into `line`, so it lasts only as long as that text. What follows the first "]"
// is ignored: " [ Main ] x" gives "Main".
std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

std::optional<QStringView> keyName(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    // A line starting with ";" is a comment even when it holds "=", as in ";port=1".
    if (equals < 0 || line.trimmed().startsWith(u';'))
        return std::nullopt;
    return line.left(equals).trimmed();
}

QString unquoted(QStringView value)
{
    const QStringView v = value.trimmed();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    // Blanks inside the quotes stay.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2).toString();
    return v.toString();
}

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

[[noreturn]] void refuse(const QString& what, const QString& text)
{
    throw VbError(
        5, QStringLiteral("No se puede escribir en el archivo INI %1 \"%2\": partiría la línea.").arg(what, text));
}

[[noreturn]] void saveFailed(const QString& path, const QString& reason)
{
    throw VbError(75, QStringLiteral("No se pudo guardar %1: %2").arg(path, reason));
}

} // namespace

IniFile::IniFile(const QString& text)
{
    // One CRLF anywhere keeps the CRLF default for the whole file, as does text with no line
    // break.
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(u'\n'))
        lineEnd_ = QStringLiteral("\n");
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines_ = normal.split(u'\n');
    // A final line end leaves an empty piece that is not a line.
    if (!lines_.isEmpty() && lines_.back().isEmpty())
        lines_.removeLast();
}

IniFile IniFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniFile(fromWindows1252(file.readAll()));
}

void IniFile::save(const QString& path) const
{
    const QFileInfo target(path);
    // The owner's, group's and others' bits; the current user's would say yes to root.
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (target.exists() && (!target.isWritable() || !(target.permissions() & anyWrite)))
        saveFailed(path, QStringLiteral("el archivo es de solo lectura"));

    // A short write (disk full, size limit) must not replace a good file.
    QString error;
    if (!replaceFile(path, toWindows1252(text()), &error))
        throw VbError(75, QStringLiteral("No se pudo guardar ") + error);
}

QString IniFile::text() const
{
    QString out;
    // The last line gets a line end too, even if the loaded text had none.
    for (const QString& line : lines_)
        out += line + lineEnd_;
    return out;
}

std::optional<IniFile::Range> IniFile::findSection(QStringView section) const
{
    const QStringView wanted = section.trimmed();
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i]);
        if (!name || name->compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // `end` is exclusive: "[a]", "x=1", "[b]" gives header 0 and end 2 for "a".
        Range range{i, i + 1};
        while (range.end < lines_.size() && !sectionName(lines_[range.end]))
            ++range.end;
        return range;
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::findKey(const Range& range, QStringView key) const
{
    const QStringView wanted = key.trimmed();
    // The result is an index into lines_, not an offset within the range.
    for (qsizetype i = range.header + 1; i < range.end; ++i)
        if (const auto name = keyName(lines_[i]); name && name->compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

std::optional<QString> IniFile::find(QStringView section, QStringView key) const
{
    const auto range = findSection(section);
    if (!range)
        return std::nullopt;
    const auto line = findKey(*range, key);
    if (!line)
        return std::nullopt;
    const QString& text = lines_[*line];
    // findKey matched this line, so the "=" is there. Cutting at the first one keeps later ones in
    // the value: "a=b=c" gives "b=c".
    return unquoted(QStringView(text).mid(text.indexOf(u'=') + 1));
}

QString IniFile::value(QStringView section, QStringView key, const QString& defaultValue) const
{
    const auto found = find(section, key);
    return found && !found->isEmpty() ? *found : defaultValue;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // The three checks come before lines_ is touched, so a refusal leaves the object as it was.
    if (hasLineBreak(section) || section.contains(u']'))
        refuse(QStringLiteral("la sección"), section);
    if (hasLineBreak(key) || key.contains(u'=') || key.contains(u'['))
        refuse(QStringLiteral("la clave"), key);
    if (hasLineBreak(value))
        refuse(QStringLiteral("el valor de"), key);
    const QString entry = key.trimmed() + u'=' + value;
    const auto range = findSection(section);
    if (!range) {
        lines_ << u'[' + section.trimmed() + u']' << entry;
        return;
    }
    if (const auto line = findKey(*range, key)) {
        // The whole line is replaced, so the key takes the caller's spelling.
        lines_[*line] = entry;
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays there.
    qsizetype at = range->end;
    // With "[a]", "x=1", "", "[b]", `at` goes from 3 to 2. In a section of blank lines only, it
    // stops just below the header.
    while (at > range->header + 1 && lines_[at - 1].trimmed().isEmpty())
        --at;
    lines_.insert(at, entry);
}

QString readIniValue(const QString& path, QStringView section, QStringView key, const QString& defaultValue)
{
    return IniFile::load(path).value(section, key, defaultValue);
}

void writeIniValue(const QString& path, const QString& section, const QString& key, const QString& value)
{
    IniFile file = IniFile::load(path);
    // A refused value throws here, before save has touched the file.
    file.setValue(section, key, value);
    file.save(path);
}

} // namespace core
