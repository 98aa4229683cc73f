#pragma once

#include <QString>

class QObject;

namespace KorvaVinto2 {

// The suite library's environment object: computer and user names, temporary folder, opening files.
class Entorno {
public:
    // The computer's name, as the system gives it.
    QString NombrePC() const;
    // The operating-system user's login name, as the system gives it.
    QString NombreUsuario() const;
    // The program's private temporary folder, without a trailing separator.
    QString CarpetaTemporal() const;

    // Opens a document or address with the program the desktop associates with it; with parameters,
    // starts the file as a program with them as its arguments (split like a command line, no shell).
    // A file named in double quotes, relative to `carpeta`, or in another letter case is found.
    // The window, the operation and the show mode are left to the desktop. False when nothing opened.
    bool EjecutaArchivo(QObject* ventana, const QString& operacion, const QString& archivo, const QString& parametros,
                        const QString& carpeta, int modo) const;
};

} // namespace KorvaVinto2
