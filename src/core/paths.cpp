/*
 * Handles paths as text, mostly by turning "\" into "/" first so that later steps look for one
 * separator. Only findPathNoCase looks at the disk; the other helpers do not check that a path
 * exists.
 */
#include "core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace core {

QString normalizeSeparators(QStringView path)
{
    QString p = path.toString();
    p.replace(u'\\', u'/');
    return p;
}

QString withTrailingSeparator(QStringView folder)
{
    QString f = normalizeSeparators(folder);
    if (!f.isEmpty() && !f.endsWith(u'/'))
        f += u'/';
    return f;
}

QString joinPath(QStringView folder, QStringView name)
{
    QString n = normalizeSeparators(name);
    // Leading separators go only when there is a folder: "a" and "/b" give "a/b", while "" and
    // "/b" give "/b".
    while (n.startsWith(u'/') && !folder.isEmpty())
        n.remove(0, 1);
    return withTrailingSeparator(folder) + n;
}

bool isAbsolutePath(QStringView path)
{
    return path.startsWith(u'/') || path.startsWith(u'\\') || (path.size() >= 2 && path[1] == u':');
}

QString fileNameOf(QStringView path)
{
    const QString p = normalizeSeparators(path);
    return p.mid(p.lastIndexOf(u'/') + 1);
}

QString extensionOf(QStringView path)
{
    const QString name = fileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The dot is sought in the last part only: "v1.2/readme" has no extension, and ".profile" has
    // "profile".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

std::optional<QString> findPathNoCase(QStringView path)
{
    const QString p = normalizeSeparators(path);
    if (p.isEmpty())
        return std::nullopt;
    if (QFileInfo::exists(p))
        return p;
    // From here on `found` is either empty or ends in "/", so the next part can be appended
    // directly.
    QString found = p.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& part : p.split(u'/', Qt::SkipEmptyParts)) {
        const QString candidate = found + part;
        // A part that exists as written wins over entries that differ in case.
        if (part == u"." || part == u".." || QFileInfo::exists(candidate)) {
            found = candidate + u'/';
            continue;
        }
        const QDir dir(found.isEmpty() ? QStringLiteral(".") : found);
        QString match;
        for (const QString& entry :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                // With several spellings on disk, the first in name order wins.
                match = entry;
                break;
            }
        if (match.isEmpty())
            return std::nullopt;
        found += match + u'/';
    }
    // Removes the "/" added after the last part.
    found.chop(1);
    return found;
}

QString safeFileName(QStringView name)
{
    QString out;
    for (QChar c : name)
        out += (c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c)) ? u'_' : c;
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    while (out.endsWith(u'.') || out.endsWith(u' '))
        out.chop(1);
    // "../a" became ".._a" and then "_a"; "..." has nothing left and gives "_".
    return out.trimmed().isEmpty() ? QStringLiteral("_") : out;
}

} // namespace core
