#pragma once

#include <QString>

namespace KorvaVinto2 {

// The suite library's INI reader.
class ArchivoIni {
public:
    // The value of the key, or `defaultValue` when the file, the section or the key is missing.
    // A file named without a folder is looked for, in any letter case, in the data folder (where
    // the program writes it) and then in the program folder. Sections and keys match in any case.
    // The file is read again on every call.
    QString LeeValor(const QString& archivo, const QString& seccion, const QString& clave,
                     const QString& defaultValue) const;
};

} // namespace KorvaVinto2
