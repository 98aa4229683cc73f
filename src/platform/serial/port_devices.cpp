#include "platform/serial/port_devices.h"

#include "platform/sys/folders.h"

#include "core/ini_file.h"
#include "core/paths.h"

#include <QFile>

#include <sys/stat.h>

namespace serial {

QString devicePath(int portNumber)
{
    const QString key = QStringLiteral("COM%1").arg(portNumber);
    for (const QString& folder : {sys::dataFolder(), sys::programFolder()}) {
        const auto ini = core::findPathNoCase(core::joinPath(folder, u"Osmirel.INI"));
        if (!ini)
            continue;
        if (const auto device = core::IniFile::load(*ini).find(u"Puertos", key); device && !device->isEmpty())
            return *device;
        break;
    }
#ifdef Q_OS_WIN
    return key;
#else
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

bool isCharacterDevice(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return true;
#else
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISCHR(info.st_mode);
#endif
}

} // namespace serial
