#include "output/voucher_printer_settings.h"

#include "session/suite_objects.h"

#include "core/text.h"

namespace ModGlobal {

// TA_CONFIG_IMP_CPTE is read together with the printer check; until then every type and letter reads as
// having no configured row.
void ObtieneImpresoraComprobante(const QString&, const QString&, QString& Impresora, std::int16_t& Copias,
                                 std::int16_t&, QString&, QString& ClaveEstacion)
{
    if (core::trim(ClaveEstacion).isEmpty()) {
        const KorvaVinto2::Entorno& entorno = gEntorno();
        ClaveEstacion = entorno.NombrePC() + u'|' + entorno.NombreUsuario();
    }
    Impresora.clear();
    Copias = 0;
}

} // namespace ModGlobal
