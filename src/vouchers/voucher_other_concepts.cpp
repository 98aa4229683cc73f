#include "vouchers/item_row.h"
#include "vouchers/voucher_steps.h"

#include "db/db_dll.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"
#include "platform/ado/recordset.h"

#include "core/currency.h"
#include "core/text.h"

// The voucher's other concepts, observations and comments: a title block and one row per observation of kind
// "OC", with its text, its amounts and the date and number of its trip.
namespace vouchers {

namespace {

// The amount as the rows print it; nothing for a zero amount when zeros are left blank.
QString importe(const core::Variant& valor, bool ignoraCeros)
{
    if (ignoraCeros && ModGlobal::gUtil().ValorMoneda(valor) == core::Currency())
        return {};
    return TextoImporte(valor);
}

core::Variant textoONulo(const core::Variant& valor)
{
    return valor.isNull() ? core::Variant::null() : core::Variant(valor.toText());
}

void insertaConcepto(CorridaComprobantes& c, const ado::Recordset& rs, bool ignoraCeros)
{
    const QString cero = QStringLiteral("0");
    FilaInsumo fila(c.Fila, Tipo::OtroConcepto);
    fila.texto(QStringLiteral("Columna1"), QString());
    fila.texto(QStringLiteral("Columna2"),
               ModGlobal::gUtil().QuitaCaracteres(core::trim(rs(QStringLiteral("Observacion")).Value().toText()),
                                                  QStringLiteral("'")));
    fila.texto(QStringLiteral("Columna3"), cero);
    fila.texto(QStringLiteral("Columna4"), cero);
    fila.texto(QStringLiteral("Columna5"), cero);
    // Letter A vouchers print their amounts without VAT.
    const core::Variant sinIva = rs(QStringLiteral("importe_s_iva")).Value();
    const bool letraA = core::equalsNoCase(core::right(rs(QStringLiteral("idcomprobante")).Value().toText(), 1), u"A");
    fila.texto(QStringLiteral("Columna6"),
               importe(letraA ? sinIva : rs(QStringLiteral("Importe")).Value(), ignoraCeros));
    fila.texto(QStringLiteral("Columna7"), importe(sinIva, ignoraCeros));
    fila.texto(QStringLiteral("Columna8"), cero);
    fila.texto(QStringLiteral("Columna12"), textoONulo(rs(QStringLiteral("fechavj")).Value()));
    fila.texto(QStringLiteral("Columna13"), textoONulo(rs(QStringLiteral("NroViaje")).Value()));
    fila.escribe(c.Escritor);
}

} // namespace

void InsertaOtrosConceptos(CorridaComprobantes& c)
{
    if (c.conTarea())
        return;
    const bool ignoraCeros = core::equalsNoCase(ModGlobal::Cfg(QStringLiteral("IgnoraImportesCeroEnOC")), u"SI");
    ado::Recordset rs;
    ModGlobal::gDB().AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + c.FiltroComprobante
                                        + QStringLiteral(" AND Tipo_Obs = 'OC'  ORDER BY ID"),
                                    rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return;
    c.TituloSeccion = QStringLiteral("Otros Conceptos - Observaciones - Comentarios");
    InsertaTituloSeccion(c);
    PorFila(c, rs, [&](CorridaComprobantes& corrida, const ado::Recordset& fila) {
        insertaConcepto(corrida, fila, ignoraCeros);
    });
}

} // namespace vouchers
