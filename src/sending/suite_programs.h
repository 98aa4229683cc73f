#pragma once

#include <QStringView>

namespace sending {

// True when the running program is the suite program that brenvat.conf names under [Envio] `key`
// (blank: none), compared without case.
bool runningProgramIs(QStringView key);

} // namespace sending
