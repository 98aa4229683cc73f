#include "lookup/families_query.h"

#include "platform/ado/connection.h"
#include "platform/ado/provider_map.h"

#include "core/text.h"

namespace lookup {

namespace {

bool servedByEmbeddedBackEnd(const ado::Connection& connection)
{
    return core::equalsNoCase(ado::settings().providers.target(connection.Provider()), ado::ProviderMap::SQLite);
}

} // namespace

QString familiesQuery(const ado::Connection& connection)
{
    // The embedded back end would read "TOP 100 PERCENT" as a limit of 100 rows; everything else of the
    // text its rewrite takes as it stands (the inner TOP 1, Len, LTrim, RTrim, "dbo.").
    const QString select = servedByEmbeddedBackEnd(connection)
        ? QStringLiteral("SELECT     IdFamilia, Descripcion, ")
        : QStringLiteral("SELECT     TOP 100 PERCENT IdFamilia, Descripcion, ");
    return select + QStringLiteral("(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a  ")
        + QStringLiteral(
               " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) ")
        + QStringLiteral(
               " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia");
}

} // namespace lookup
