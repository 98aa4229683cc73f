/*
 * Reads a voucher's items in ID order and turns them into print rows. InsertaInsumos drives the
 * work: it writes the title block once, then insertaInsumo builds and writes a FilaInsumo for the
 * current record and passes any lot text on to InsertaDespacho. Each item also appends its serials
 * or lots to one shared summary, which InsertaCierreSeccion writes after the loop. The writes go
 * through the run's Escritor and so belong to its transaction.
 */
#include "vouchers/voucher_items.h"

#include "vouchers/item_row.h"
#include "vouchers/voucher_steps.h"

#include "db/db_dll.h"
#include "output/series_lotes.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/most_used_settings.h"

#include "platform/ado/constants.h"
#include "platform/ado/recordset.h"
#include "platform/ui/prompter.h"

#include "core/currency.h"
#include "core/text.h"
#include "core/windows1252.h"

// The voucher's list of products and materials: a title block, one row per item, one row per import dispatch the
// items' lots come from, and a closing row with every item's serial numbers or lots.
namespace vouchers {

namespace {

constexpr int AnchoLote = 50;
// A value longer than its column: the statement runner clears it, so the row is missing without a message.
constexpr long NativoTruncado = 8152;

// Decoded once and kept static, so the reference handed out stays valid.
const QString& codigo255()
{
    static const QString texto = core::fromWindows1252(QByteArrayView("\xFF", 1));
    return texto;
}

// Compares whole texts without regard to case but does not trim, so a caller with padded values
// has to trim them first.
bool esUnoDe(const QString& valor, std::initializer_list<const char16_t*> tipos)
{
    for (const char16_t* tipo : tipos)
        if (core::equalsNoCase(valor, tipo))
            return true;
    return false;
}

// Writes the row; on a failure the statement's first error is shown, unless the value was too long.
void escribe(CorridaComprobantes& c, FilaInsumo& fila)
{
    ado::Connection& cnn = *ModGlobal::gDB().gCnn;
    // Emptied first so that the error read below belongs to this row. A row skipped because the
    // run had already ended then leaves the list empty and shows no message.
    cnn.Errors().Clear();
    if (fila.escribe(c.Escritor))
        return;
    const ado::ErrorCollection& errores = cnn.Errors();
    if (errores.Count() > 0 && errores(0).NativeError() != NativoTruncado)
        ui::prompter().msgBox(errores(0).Description(), ui::vbOKOnly);
}

// One row of V_MV_CPTEINSUMOS.
struct Insumo {
    // Refers to the live recordset: the values are those of its current record and change with
    // MoveNext, so an Insumo must not be kept beyond its pass of the loop.
    const ado::Recordset& rs;

    core::Variant valor(const QString& columna) const { return rs(columna).Value(); }
    // The null-safe text: Null reads as "", numbers in the invariant form.
    QString texto(const QString& columna) const { return valor(columna).toText(); }
};

// Whether the printed price and total carry the VAT the stored ones leave out: proformas of a taxpayer where the
// setting asks for it, and B invoices and credit notes.
bool sumaIva(const CorridaComprobantes& c, const Insumo& it)
{
    const core::Variant importe = it.valor(QStringLiteral("Importe"));
    const core::Variant sinIva = it.valor(QStringLiteral("importe_s_iva"));
    const core::Variant alicuota = it.valor(QStringLiteral("AlicIVA"));
    // With one of the three values missing there is no basis for the sum, and the stored amounts
    // print as they are.
    if (importe.isNull() || sinIva.isNull() || alicuota.isNull())
        return false;
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    // Equal amounts mean that Importe is stored without VAT. Where they differ it is already
    // included, and adding it again would count it twice.
    if (util.ValorMoneda(importe) != util.ValorMoneda(sinIva) || util.ValorMoneda(alicuota) <= core::Currency())
        return false;
    const QString tc = it.texto(QStringLiteral("TC"));
    const bool proforma = core::equalsNoCase(ModGlobal::Cfg(QStringLiteral("RobaIvaProforma")), u"SI")
        && esUnoDe(tc, {u"FP", u"NCFP", u"NDFP"}) && core::trim(c.campo(QStringLiteral("CondicionIva"))) == u"1";
    if (proforma)
        return true;
    // The letter is the last character of the voucher id, as in "000100001234B".
    return esUnoDe(tc, {u"FC", u"NC"})
        && core::equalsNoCase(core::right(it.texto(QStringLiteral("idcomprobante")), 1), u"B");
}

core::Currency conIva(const core::Variant& importe, const core::Variant& alicuota)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    const core::Currency monto = util.ValorMoneda(importe);
    // The rate is a percentage: 100 at a rate of 21 gives 100 + 2100 / 100 = 121.
    return monto + monto * util.ValorMoneda(alicuota) / 100;
}

// " select * from stk_despachos where ..." for the lot; the recordset is closed by the caller.
void abreDespacho(const QString& lote, ado::Recordset& rs)
{
    // Both sides are trimmed, so blanks around the lot in the table or in the item do not prevent
    // a match.
    DB_Dll& db = ModGlobal::gDB();
    db.AbrirRecordset(QStringLiteral(" select * from stk_despachos where ltrim(rtrim(NroLote)) = ")
                          + db.SQLValue(core::trim(lote)),
                      rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
}

// Fills the row's columns in order, writes it, then looks for a dispatch. `resumen` is extended
// before the row is written, so it does not depend on the INSERT succeeding.
void insertaInsumo(CorridaComprobantes& c, const Insumo& it, QString& resumen)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    DB_Dll& db = ModGlobal::gDB();
    FilaInsumo fila(c.Fila);
    const QString articulo = core::trim(it.texto(QStringLiteral("IdArticulo")));
    fila.texto(QStringLiteral("Columna1"), articulo);

    QString descripcion = core::trim(it.texto(QStringLiteral("Descripcion")));
    const core::Variant entregado = it.valor(QStringLiteral("EntregadoMOstrador"));
    // The delivered note needs both the run's EntregadoMostrador flag and a quantity above zero.
    if (c.EntregadoMostrador && util.ValorMoneda(entregado) > core::Currency())
        descripcion +=
            QStringLiteral(" *** ENTREGADO : ") + db.SQLValue(entregado, QStringLiteral("@")) + QStringLiteral(" ***");
    fila.texto(QStringLiteral("Columna2"), util.QuitaCaracteres(descripcion, QStringLiteral("'")));
    fila.texto(QStringLiteral("Columna3"), it.texto(QStringLiteral("IdUnidad")));
    fila.texto(QStringLiteral("Columna4"), it.texto(QStringLiteral("Cantidad")));

    // Price and total are raised together, so they stay consistent on the printed line. Columna7
    // below takes the amount without VAT in either case.
    if (sumaIva(c, it)) {
        const core::Variant alicuota = it.valor(QStringLiteral("AlicIVA"));
        fila.texto(QStringLiteral("Columna5"), TextoImporte(conIva(it.valor(QStringLiteral("Importe")), alicuota)));
        fila.texto(QStringLiteral("Columna6"), TextoImporte(conIva(it.valor(QStringLiteral("Total")), alicuota)));
    } else {
        fila.texto(QStringLiteral("Columna5"), TextoImporte(it.valor(QStringLiteral("Importe"))));
        fila.texto(QStringLiteral("Columna6"), TextoImporte(it.valor(QStringLiteral("Total"))));
    }
    fila.texto(QStringLiteral("Columna7"), TextoImporte(it.valor(QStringLiteral("importe_s_iva"))));

    const QString nroLote = it.texto(QStringLiteral("Nro_Lote"));
    const QString nroSerie = it.texto(QStringLiteral("Nro_Serie"));
    // A separate copy goes into the call, so nroLote keeps the stored text that is needed again
    // further down.
    QString lista = nroLote;
    QString serie = ModGlobal::Cuenta_Series_Lotes(lista, nroSerie);
    // From here the two texts part: `serie` feeds the closing summary, while `lote` goes to
    // Columna8 and the dispatch lookup. The credit note case and the cut to 50 characters
    // therefore touch the summary only.
    QString lote = serie;
    // A credit note lists its lots whole, as they were returned.
    if (core::equalsNoCase(c.Fila.TC, u"NC"))
        serie = util.QuitaCaracteres(nroLote, codigo255(), QStringLiteral("|"));
    if (core::trim(serie).size() > AnchoLote)
        serie = core::trim(serie).left(AnchoLote);
    // TextoLoteDespacho changes `lote` in place. When the count gave nothing, the stored Nro_Lote
    // is used without that addition.
    if (!core::trim(lote).isEmpty())
        TextoLoteDespacho(lote);
    else
        lote = nroLote;
    fila.texto(QStringLiteral("Columna8"), util.AlineaIzquierda(core::trim(lote), AnchoLote));
    resumen += u' ' + core::trim(serie);

    fila.texto(QStringLiteral("Columna9"), util.LimpiaTexto(util.QuitaCaracteres(nroSerie, QStringLiteral("|"))));
    fila.texto(QStringLiteral("Columna10"), it.texto(QStringLiteral("PorcDto")));
    fila.texto(QStringLiteral("Columna11"), it.texto(QStringLiteral("Impuestos")));
    fila.texto(QStringLiteral("Columna12"), util.ValorMoneda(it.valor(QStringLiteral("ControladoPor"))).toString());
    fila.texto(QStringLiteral("Columna13"), it.texto(QStringLiteral("CantidadUd")));
    fila.texto(QStringLiteral("Columna14"), it.texto(QStringLiteral("IdUnidadBase")));
    fila.texto(QStringLiteral("Columna15"), it.texto(QStringLiteral("Equiv_UDBase")));
    // Numbers go over as the values read, never as text: under a decimal comma "1.125" would read as 1125.
    fila.numero(QStringLiteral("CANTIDAD_ORIGEN"),
                db.SQLValue(it.valor(QStringLiteral("CANTIDAD_ORIGEN")), QStringLiteral("@")));
    // The same two columns hold different things by setting: Ud_Pr and Importe_Ud with gMaderera,
    // otherwise the start of the description and the VAT rate. A reader of these rows must know
    // which setting wrote them.
    if (ModGlobal::gMaderera) {
        fila.texto(QStringLiteral("COLUMNA16"), it.valor(QStringLiteral("Ud_Pr")));
        fila.numero(QStringLiteral("COLUMNA17"),
                    db.SQLValue(it.valor(QStringLiteral("Importe_Ud")), QStringLiteral("@")));
    } else {
        fila.numero(QStringLiteral("COLUMNA17"), db.SQLValue(it.valor(QStringLiteral("AlicIVA")), QStringLiteral("@")));
        fila.texto(QStringLiteral("Columna16"),
                   util.AlineaIzquierda(
                       util.QuitaCaracteres(core::trim(it.texto(QStringLiteral("Descripcion"))), QStringLiteral("'")),
                       AnchoLote));
        // On an item row PiedePagina carries the article's CodigoArtProveedor, not the voucher's
        // footer text.
        fila.texto(QStringLiteral("PiedePagina"),
                   core::trim(db.DatosTabla(QStringLiteral("V_MA_ARTICULOS"), articulo,
                                            QStringLiteral("CodigoArtProveedor"), QStringLiteral("idarticulo"))
                                  .toText()));
    }
    // Gives back no result, so the dispatch below is attempted even when the item row failed.
    escribe(c, fila);

    // A lone separator names no lot, so there is nothing to look up.
    if (core::trim(lote) == u"|")
        lote.clear();
    if (!core::trim(lote).isEmpty())
        InsertaDespacho(c, lote);
}

} // namespace

// Extends the lot in place with what stk_despachos knows of it; a lot not found there is left
// untouched. Lot "L7" with ControladoPor "123" and Descripcion "Brasil" is put together as "L7
// /123/Orig.Brasil", an empty part being left out with its label, and then goes through
// LimpiaTexto.
void TextoLoteDespacho(QString& lote)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    ado::Recordset rs;
    abreDespacho(lote, rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        lote = core::trim(lote);
        const QString controlado = core::trim(rs(QStringLiteral("ControladoPor")).Value().toText());
        if (!controlado.isEmpty())
            lote = core::trim(lote) + QStringLiteral(" /") + controlado;
        const QString origen = core::trim(rs(QStringLiteral("Descripcion")).Value().toText());
        if (!origen.isEmpty())
            lote = core::trim(lote) + QStringLiteral("/Orig.") + core::trim(util.AjustaTexto(origen));
        lote = util.LimpiaTexto(lote);
    }
    ModGlobal::gDB().CierraRecordset(rs);
}

// Writes a row only when the lot is found in stk_despachos. For lot "L7", "123" and "Brasil" the
// text is composed as "L7 - 123 Orig.Brasil". Unlike in TextoLoteDespacho, the labels stay even
// when a part is empty.
void InsertaDespacho(CorridaComprobantes& c, const QString& lote)
{
    KorvaVinto2::Utilidades& util = ModGlobal::gUtil();
    ado::Recordset rs;
    abreDespacho(lote, rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        const QString despacho = util.LimpiaTexto(
            lote + QStringLiteral(" - ")
            + core::trim(util.AjustaTexto(rs(QStringLiteral("ControladoPor")).Value().toText()))
            + QStringLiteral(" Orig.") + core::trim(rs(QStringLiteral("Descripcion")).Value().toText()));
        // One row per dispatch and voucher, however many items come from it.
        const QString complemento = QString::number(c.Fila.IdComplemento);
        const core::Variant usuario(c.Fila.Usuario), tc(c.Fila.TC), id(c.Fila.IdComprobante), texto(despacho);
        // The four values are bound twice, first for the new row and then for the NOT EXISTS test,
        // in the order of the marks. The 'XX' written here in both places has to stay equal to
        // Tipo::Despacho.
        c.Escritor.Ejecuta(
            QStringLiteral("INSERT INTO ") + TablaFilas
                + QStringLiteral("(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) SELECT ?,?,?,") + complemento
                + QStringLiteral(",'XX',? WHERE NOT EXISTS (SELECT 1 FROM ") + TablaFilas
                + QStringLiteral(" WHERE Usuario = ? AND TC = ? AND IdComprobante = ? AND IdComplemento = ")
                + complemento + QStringLiteral(" AND Tipo = 'XX' AND SECCION = ?)"),
            {usuario, tc, id, texto, usuario, tc, id, texto});
    }
    ModGlobal::gDB().CierraRecordset(rs);
}

void InsertaCierreSeccion(CorridaComprobantes& c, const QString& resumen)
{
    c.Escritor.InsertaFila(c.Fila, Tipo::Cierre, {{QStringLiteral("SECCION"), core::Variant(resumen)}});
}

void InsertaInsumos(CorridaComprobantes& c)
{
    if (c.conTarea())
        return;
    ado::Recordset rs;
    ModGlobal::gDB().AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS ") + c.FiltroComprobante
                                        + QStringLiteral(" ORDER BY ID"),
                                    rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (rs.State() != ado::adStateOpen)
        return;
    QString resumen;
    if (!rs.Eof()) {
        // Set before InsertaTituloSeccion, which reads the title from the run. Types PR and OT
        // speak of materials still to be used, the others of materials used.
        c.TituloSeccion = esUnoDe(core::trim(c.Fila.TC), {u"PR", u"OT"})
            ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
            : QStringLiteral("Insumos - Materiales Utilizados - Productos");
        InsertaTituloSeccion(c);
    }
    // Moving on in the loop header means that an item whose processing throws is passed over
    // instead of being read again.
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        // An item that cannot be read is left out; the others still print.
        try {
            insertaInsumo(c, Insumo{rs}, resumen);
        } catch (const core::VbError& error) {
            c.Escritor.Registra(error);
        }
    }
    // Each item adds at least a blank, so only after trimming does an empty text show that no item
    // had a serial or lot; the closing row is then left out.
    resumen = core::trim(resumen);
    if (!resumen.isEmpty())
        InsertaCierreSeccion(c, resumen);
}

} // namespace vouchers
