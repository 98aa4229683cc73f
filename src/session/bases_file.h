#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace session {

// One registered connection: one line of BASES.TXT.
struct ConexionRegistrada {
    QString Nombre;
    QString Dbname;
    QString Usuario;
    QString Password; // enciphered
    QString Servidor;

    bool operator==(const ConexionRegistrada&) const = default;
};

inline constexpr QStringView BasesFileName = u"BASES.TXT";

// The BASES.TXT that is read: the copy written to the data folder, else the one in the program folder;
// nullopt when neither exists.
std::optional<QString> basesFileToRead();

// The records of a file's text. Items are separated by commas and line ends (CR LF or a lone CR); blanks
// before an item are skipped; an item in double quotes may hold commas and line ends ("" stands for one
// quote). A line with other than five items is skipped, so one damaged line does not shift the others.
std::vector<ConexionRegistrada> leerConexiones(QStringView text);

// The records of BASES.TXT (Windows-1252); none when there is no file. Throws VbError when it cannot be read.
std::vector<ConexionRegistrada> conexionesRegistradas();

// One line as the writer puts it, CR LF included: each of the first four fields followed by "," and
// blanks up to the next 14-column print zone; a field holding a comma, a quote or a line end is quoted.
QString lineaConexion(const ConexionRegistrada& conexion);

} // namespace session

namespace LBM_Common {

// Appends one registered connection to BASES.TXT (written to the data folder). The password is stored
// enciphered; an Oracle server gets "#" first; a non-empty address adds "/" + address + ":".
// A line left unterminated at the end of the file gets a lone CR first. Throws VbError on failure.
void RegistraConexionEnBases(const QString& Nombre, const QString& Dbname, const QString& Usuario,
                             const QString& Password, const QString& Servidor, const QString& Direccion, bool Oracle);

} // namespace LBM_Common
