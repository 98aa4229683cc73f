/*
 * Maps a port number to a device path and checks what kind of file that path is. The INI entry
 * takes precedence over the platform's default name.
 */
#include "platform/serial/port_devices.h"

#include "platform/suite/archivo_ini.h"

#include <QFile>

#include <sys/stat.h>

namespace serial {

QString devicePath(int portNumber)
{
    const QString key = QStringLiteral("COM%1").arg(portNumber);
    const QString device =
        KorvaVinto2::ArchivoIni().LeeValor(QStringLiteral("Osmirel.INI"), QStringLiteral("Puertos"), key, {});
    // An entry left empty counts as missing, so the default below applies.
    if (!device.isEmpty())
        return device;
#ifdef Q_OS_WIN
    return key;
#else
    // Linux counts these ports from zero: COM1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

bool isCharacterDevice(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    // stat follows symbolic links, so a link to a serial device passes; a missing path gives
    // false.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
#endif
}

} // namespace serial
