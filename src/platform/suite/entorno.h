#pragma once

#include <QString>

namespace KorvaVinto2 {

// The suite library's environment object: computer and user names, temporary folder.
class Entorno {
public:
    // The computer's name, as the system gives it.
    QString NombrePC() const;
    // The operating-system user's login name, as the system gives it.
    QString NombreUsuario() const;
    // The program's private temporary folder, without a trailing separator.
    QString CarpetaTemporal() const;
};

} // namespace KorvaVinto2
