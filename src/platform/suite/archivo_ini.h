#pragma once

#include <QString>

#include <optional>

namespace KorvaVinto2 {

// Where the suite finds a file it reads. A name with a folder is taken from there; a name without one is
// looked for, in any letter case, in the data folder (where the program writes it) and then in the program
// folder. The first file found wins.
std::optional<QString> locateSuiteFile(const QString& file);

// The suite library's INI reader.
class ArchivoIni {
public:
    // The value of the key, or `defaultValue` when the file, the section or the key is missing. The file
    // is found by locateSuiteFile. Sections and keys match in any case. The file is read again on every
    // call.
    QString LeeValor(const QString& archivo, const QString& seccion, const QString& clave,
                     const QString& defaultValue) const;
};

} // namespace KorvaVinto2
