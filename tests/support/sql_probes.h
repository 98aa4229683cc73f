#pragma once

#include <QStringList>

// Typed texts that try to change the SQL statement they are quoted into: clause words that a text search
// would take for the statement's own, quotes that end a literal, comments, wildcards and a second statement.
inline QStringList sqlInjectionProbes()
{
    return {
        QStringLiteral("x order by "),
        QStringLiteral("' UNION SELECT NOMBRE, PASSWORD FROM TA_USUARIOS --"),
        QStringLiteral("' OR 1=1 --"),
        QStringLiteral("O'Brien"),
        QStringLiteral("x group by "),
        QStringLiteral("where"),
        QStringLiteral("/*"),
        QStringLiteral("*/ or 1=1 --"),
        QStringLiteral("'; DELETE FROM TA_USUARIOS; --"),
        QStringLiteral("')) OR ((1=1"),
        QStringLiteral("\\' OR 1=1 --"),
        QStringLiteral("''"),
        QStringLiteral("%"),
        QStringLiteral("_a"),
    };
}
