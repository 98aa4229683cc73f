#include "platform/suite/entorno.h"

#include "platform/sys/environment.h"
#include "platform/sys/folders.h"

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

} // namespace KorvaVinto2
