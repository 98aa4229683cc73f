#pragma once

#include <QString>

// The date and time patterns the program writes into its records (for core::format).
namespace ModGlobal {

inline QString FmtFechaHora()
{
    return QStringLiteral("dd/mm/yy hh:mm");
}
inline QString FmtFecha()
{
    return QStringLiteral("dd/mm/yy");
}
inline QString FmtHora()
{
    return QStringLiteral("hh:mm");
}

} // namespace ModGlobal
