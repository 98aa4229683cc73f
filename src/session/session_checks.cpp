#include "session/session_checks.h"

#include "db/db_dll.h"

#include "core/format_locale.h"
#include "core/text.h"
#include "core/variant.h"

namespace ModGlobal {

bool EsAdminCentral(const QString& Usuario)
{
    const QString valor = core::trim(gDB()
                                         .DatosTabla(QStringLiteral("TA_USUARIOS"), Usuario,
                                                     QStringLiteral("ADMINCENTRAL"), QStringLiteral("NOMBRE"))
                                         .toText());
    if (valor.isEmpty())
        return false;
    // The business-unit and cash-desk lists ask while they fill: a stray value must not break them.
    try {
        return core::Variant(valor).toBool();
    } catch (const core::VbError&) {
        return false;
    }
}

QString SeparadorDecimal()
{
    return core::formatLocale().decimal == u',' ? QStringLiteral(",") : QStringLiteral(".");
}

} // namespace ModGlobal
