#pragma once

#include <QString>

namespace core {

// The running executable's file name without folder and extension ("brenvat").
QString programName();

} // namespace core
