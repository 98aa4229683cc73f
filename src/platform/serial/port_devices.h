#pragma once

#include <QString>

namespace serial {

// The device behind the port "COMn": `[Puertos] COMn=` of Osmirel.INI (beside the program, the copy in the
// data folder first), else /dev/ttyS<n-1>; on Windows the port's own name.
QString devicePath(int portNumber);

// True for a character device, the only kind of file a serial port may be opened on.
bool isCharacterDevice(const QString& path);

} // namespace serial
