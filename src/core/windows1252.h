#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace core {

// The Windows-1252 code page, which the suite's files and printers use. Bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control characters of the same number, as Windows
// does; characters the code page cannot hold encode as "?".
QString fromWindows1252(QByteArrayView bytes);
QByteArray toWindows1252(QStringView text);

} // namespace core
