#pragma once

#include <QString>

#include <map>

namespace report {

// Queue name → device URI of the CUPS queues of this computer; empty where CUPS is not present.
// The CUPS library is loaded at run time, so the program builds and runs without it.
std::map<QString, QString> cupsDeviceUris();

} // namespace report
