#include "platform/ado/stored_procedures.h"

#include <QStringList>

#include <array>

namespace ado::detail {

namespace {

struct ProcedureSelect {
    const char16_t* name;
    const char16_t* select;
};

// The procedures of the suite's database that the program calls. On the server they may read more
// (other groups, defaults), but each gives at most one row with these columns.
constexpr std::array Procedures{
    // sp1_getCfg @Campo: the configuration value of a key.
    ProcedureSelect{u"sp1_getCfg",
                    u"SELECT TOP 1 VALOR AS Valor, VALORAUX AS ValorAux FROM TA_CONFIGURACION WHERE CLAVE = ? "
                    u"ORDER BY GRUPO"},
};

} // namespace

std::optional<QString> sqliteProcedureSelect(const QString& name)
{
    for (const ProcedureSelect& p : Procedures)
        if (name.trimmed().compare(QStringView(p.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(p.select);
    return std::nullopt;
}

QString odbcProcedureCall(const QString& name, std::size_t parameters)
{
    QStringList marks;
    for (std::size_t i = 0; i < parameters; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("{call %1(%2)}").arg(name.trimmed(), marks.join(QStringLiteral(", ")));
}

} // namespace ado::detail
