/*
 * Answers questions about the machine and its user by passing them to the sys services, and opens
 * files, programs and addresses. EjecutaArchivo strips quotes, tries the text as an address, then
 * looks for an existing file, and last lets the parameters choose between the desktop's opener and
 * a direct start.
 */
#include "platform/suite/entorno.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/sys/environment.h"
#include "platform/sys/folders.h"
#include "platform/sys/process_launcher.h"
#include "platform/sys/url_opener.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace KorvaVinto2 {

QString Entorno::NombrePC() const
{
    return sys::environment().computerName();
}

QString Entorno::NombreUsuario() const
{
    return sys::environment().userName();
}

QString Entorno::CarpetaTemporal() const
{
    return sys::tempFolder();
}

namespace {

// The scheme needs at least two characters before the colon, so "mailto:x" is an address while
// "C:nota.txt" stays a file with a drive letter.
bool isAddress(const QString& target)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return !core::isAbsolutePath(target) && scheme.match(target).hasMatch();
}

QString unquoted(const QString& text)
{
    const QString trimmed = core::trim(text);
    // Without the size check a lone quote would count as both the opening and the closing one.
    if (trimmed.size() >= 2 && trimmed.startsWith(u'"') && trimmed.endsWith(u'"'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

} // namespace

bool Entorno::EjecutaArchivo(QObject*, const QString&, const QString& archivo, const QString& parametros,
                             const QString& carpeta, int) const
{
    const QString target = unquoted(archivo);
    if (target.isEmpty())
        return false;
    if (isAddress(target))
        return sys::openUrl(target);
    const QString named = core::isAbsolutePath(target) || core::trim(carpeta).isEmpty()
        ? target
        : core::joinPath(core::trim(carpeta), target);
    const std::optional<QString> found = core::findPathNoCase(named);
    if (!found)
        return false;
    const QString path = QFileInfo(*found).absoluteFilePath();
    if (core::trim(parametros).isEmpty())
        return sys::openUrl(path);
    // The split keeps quoted parts together: -a "b c" gives the two arguments -a and b c.
    return sys::launcher()
        .startDetached(path, QProcess::splitCommand(parametros), core::normalizeSeparators(core::trim(carpeta)))
        .has_value();
}

} // namespace KorvaVinto2
