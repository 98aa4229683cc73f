/*
 * Gathers the legal data of the company or of one business unit for its caller. It first fills the
 * output arguments from the unit's row and settings, then gives those still empty a company-wide
 * value, and last publishes the VAT condition in two globals. The second stage recognises a
 * missing datum by empty text alone.
 */
#include "session/company_data.h"

#include "session/config_store.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "state/most_used_settings.h"

#include "core/numbers.h"
#include "core/text.h"

namespace ModGlobal {

namespace {

// Cfg answers a missing key with one blank; trimming makes that empty, so the isEmpty tests
// further down fall back on the company-wide setting.
QString trimmedCfg(const QString& clave)
{
    return core::trim(Cfg(clave));
}

} // namespace

// The outputs are also inputs: when no unit row is found, a non-empty value passed in stays and
// keeps its company-wide setting from being read, and PuntoVenta is left untouched.
void ObtieneDatosEmpresa(const QString& Unidad, QString& RazonSocial, QString& Cuit, QString& InicioActividades,
                         QString& IngresosBrutos, QString& CondicionIva, QString& PuntoVenta, QString& Domicilio)
{
    const KorvaVinto2::Utilidades& util = gUtil();
    ado::Recordset unidad;
    if (!Unidad.isEmpty()
        && gDB().ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), util.FormatoCodigo(Unidad, 4),
                               QStringLiteral("codigo"), &unidad, 8, {}, true)) {
        RazonSocial = util.ValorCampo(unidad(QStringLiteral("razon_social")).Value()).toText();
        Cuit = util.ValorCampo(unidad(QStringLiteral("Cuit")).Value()).toText();
        if (!Cuit.isEmpty()) {
            const QString codigo = core::trim(Unidad);
            InicioActividades = trimmedCfg(QStringLiteral("INICIO_ACTIVIDADES_UN_") + codigo);
            IngresosBrutos = trimmedCfg(QStringLiteral("INGRESOS_BRUTOS_UN_") + codigo);
            CondicionIva = trimmedCfg(QStringLiteral("CONDICIONIVA_UN_") + codigo);
            Domicilio = trimmedCfg(QStringLiteral("DOMICILIO_UN_") + codigo);
        } else {
            // Without a tax number of its own the unit's name is dropped too, so it does not end
            // up beside the company's number.
            for (QString* dato : {&RazonSocial, &InicioActividades, &IngresosBrutos, &CondicionIva, &Domicilio})
                dato->clear();
        }
        PuntoVenta = core::trim(util.ValorCampo(unidad(QStringLiteral("PDV")).Value()).toText());
    }

    // Each missing datum reads its company-wide setting only when needed, in this order.
    if (RazonSocial.isEmpty())
        RazonSocial = Cfg(QStringLiteral("NOMBRE"));
    if (Cuit.isEmpty())
        Cuit = Cfg(QStringLiteral("cuit"));
    if (CondicionIva.isEmpty())
        CondicionIva = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    if (InicioActividades.isEmpty())
        InicioActividades = trimmedCfg(QStringLiteral("INICIOACTIVIDADES"));
    if (IngresosBrutos.isEmpty())
        IngresosBrutos = trimmedCfg(QStringLiteral("NROINGRESOSBRUTOS"));
    if (Domicilio.isEmpty()) {
        // One read after the other: the operands of + have no order of their own.
        Domicilio = Cfg(QStringLiteral("CALLE")) + u' ';
        Domicilio += Cfg(QStringLiteral("NUMERO")) + QStringLiteral("  ");
        Domicilio += Cfg(QStringLiteral("PISO")) + u' ';
        Domicilio += Cfg(QStringLiteral("Departamento"));
    }

    gCondicionIvaTexto = CondicionIva;
    gCondicionIva = core::cInt(core::Variant(CondicionIva));
}

} // namespace ModGlobal
