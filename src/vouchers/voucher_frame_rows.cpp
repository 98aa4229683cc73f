/*
 * Adds and updates print rows for the voucher held in CorridaComprobantes, whose Fila gives the
 * key, whose Escritor does the writing and whose FiltroComprobante selects the observations. The
 * Inserta functions add rows; the Actualiza functions set one column on the voucher's existing
 * rows, so they must run after the rows they are meant to reach. PorFila is the loop that lets a
 * caller insert something for each record.
 */
#include "vouchers/voucher_steps.h"

#include "db/db_dll.h"
#include "session/config_store.h"
#include "session/suite_objects.h"

#include "core/text.h"

#include <optional>

// The rows every voucher gets around its sections: header and footer, title blocks, and the values that end
// up the same on all of its rows.
namespace vouchers {

namespace {

// The first observation of the kind ("EN" header, "PP" footer); none when the voucher has none.
std::optional<QString> observacion(const CorridaComprobantes& c, const QString& tipo)
{
    ado::Recordset rs;
    // FiltroComprobante has to bring its own WHERE, since the kind is appended with AND.
    ModGlobal::gDB().AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTE_Observ ") + c.FiltroComprobante
                                        + QStringLiteral(" AND Tipo_Obs = ") + ModGlobal::gDB().SQLValue(tipo),
                                    rs);
    if (rs.State() != ado::adStateOpen || rs.Eof())
        return std::nullopt;
    return rs(QStringLiteral("Observacion")).Value().toText();
}

// Stands in for a missing header observation, so the header column gets a text anyway. A missing
// footer observation writes no row at all.
const QString SinEncabezado = QStringLiteral(".");

} // namespace

QString CorridaComprobantes::campo(const QString& nombre) const
{
    return (*Comprobante)(nombre).Value().toText();
}

bool CorridaComprobantes::conTarea() const
{
    return !IdTarea.isEmpty();
}

void InsertaEncabezado(CorridaComprobantes& c)
{
    if (c.conTarea())
        return;
    const std::optional<QString> texto = observacion(c, QStringLiteral("EN"));
    c.Escritor.InsertaFilaConTexto(c.Fila, Tipo::Encabezado, QStringLiteral("Encabezado"),
                                   texto.value_or(SinEncabezado));
}

void InsertaPieDePagina(CorridaComprobantes& c)
{
    if (c.conTarea())
        return;
    if (const std::optional<QString> texto = observacion(c, QStringLiteral("PP")))
        c.Escritor.InsertaFilaConTexto(c.Fila, Tipo::Encabezado, QStringLiteral("PieDePagina"), *texto);
}

void InsertaTituloSeccion(CorridaComprobantes& c)
{
    // Three rows give blank, title, blank; four give two blanks, the title and one blank.
    const int medio = c.FilasTitulo / 2;
    // The test for i == 0 forces one pass, so a FilasTitulo of 0 still prints the title, without
    // blanks.
    for (int i = 0; i == 0 || i < c.FilasTitulo; ++i) {
        if (i == medio)
            c.Escritor.InsertaFila(c.Fila, Tipo::Titulo, {{QStringLiteral("Seccion"), core::Variant(c.TituloSeccion)}});
        else
            InsertaLineaBlanco(c);
    }
}

void InsertaLineaBlanco(CorridaComprobantes& c)
{
    c.Escritor.InsertaFila(c.Fila, Tipo::Blanco);
}

void PorFila(CorridaComprobantes& c, ado::Recordset& rs,
             const std::function<void(CorridaComprobantes&, const ado::Recordset&)>& inserta)
{
    // MoveNext stands outside the try block: a record whose insertion throws is logged and passed
    // over, while an error in moving on reaches the caller.
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        try {
            inserta(c, rs);
        } catch (const core::VbError& error) {
            c.Escritor.Registra(error);
        }
    }
}

void ActualizaImporteEnLetras(CorridaComprobantes& c)
{
    c.Escritor.ActualizaFilas(c.Fila, QStringLiteral("IMPORTEENLETRAS"), core::Variant(u' ' + c.ImporteLetras));
}

void ActualizaEncabezado(CorridaComprobantes& c)
{
    if (c.conTarea())
        return;
    const std::optional<QString> texto = observacion(c, QStringLiteral("EN"));
    c.Escritor.ActualizaFilas(c.Fila, QStringLiteral("Encabezado"), core::Variant(texto.value_or(SinEncabezado)));
}

void ActualizaFormaDePagoUN(CorridaComprobantes& c)
{
    const QString unidad = core::trim(c.campo(QStringLiteral("UNegocio")));
    // Without a UNegocio the rows keep the FormaDePago they have; with "2" the setting read is
    // FormaDePago_UN_2.
    if (unidad.isEmpty())
        return;
    const QString texto = core::trim(ModGlobal::CfgAux(QStringLiteral("FormaDePago_UN_") + unidad));
    c.Escritor.ActualizaFilas(c.Fila, QStringLiteral("FormaDePago"),
                              core::Variant(ModGlobal::gUtil().AlineaIzquierda(texto, 250)));
}

} // namespace vouchers
