/*
 * Finds the suite's files and reads single values from its INI files. LeeValor depends on
 * locateSuiteFile for the path and returns the default when no file is found.
 */
#include "platform/suite/archivo_ini.h"

#include "core/ini_file.h"
#include "core/paths.h"
#include "platform/sys/folders.h"

namespace KorvaVinto2 {

std::optional<QString> locateSuiteFile(const QString& file)
{
    // A name with either kind of separator skips the folder search, even when nothing is found
    // there.
    if (file.contains(u'\\') || file.contains(u'/'))
        return core::findPathNoCase(file);
    // The order matters: a copy in the data folder hides the one beside the program.
    for (const QString& folder : {sys::dataFolder(), sys::programFolder()}) {
        if (auto found = core::findPathNoCase(core::joinPath(folder, file)))
            return found;
    }
    return std::nullopt;
}

QString ArchivoIni::LeeValor(const QString& archivo, const QString& seccion, const QString& clave,
                             const QString& defaultValue) const
{
    const std::optional<QString> path = locateSuiteFile(archivo);
    if (!path)
        return defaultValue;
    return core::IniFile::load(*path).find(seccion, clave).value_or(defaultValue);
}

} // namespace KorvaVinto2
