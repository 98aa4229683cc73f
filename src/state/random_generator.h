#pragma once

#include <random>

namespace ModGlobal {

// The program's pseudo-random generator, seeded once by the settings load; every subsystem draws from it.
inline std::mt19937 gAleatorio;

} // namespace ModGlobal
