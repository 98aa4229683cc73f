#pragma once

#include <QStringView>

namespace session {

// Whether the running program is one of the executable names that brenvat.conf lists under
// [Programas] `key` (separated by commas, compared without regard to case).
bool runningProgramIsListed(QStringView key);

} // namespace session
