#include "vouchers/item_row.h"
#include "vouchers/voucher_steps.h"

#include "db/db_dll.h"
#include "forms/formatting.h"
#include "output/voucher_text_helpers.h"
#include "session/suite_objects.h"

#include "platform/ado/constants.h"
#include "platform/ado/recordset.h"

#include "core/text.h"

#include <cstdint>
#include <optional>

// The voucher's labour: a title block and one row per task line, with a second row for a task whose additional
// description is rich text. A run for one task the voucher has no line for prints that task's work log instead.
namespace vouchers {

namespace {

const QString HorasOcultas = QStringLiteral("      ");
const QString CabeceraRtf = QStringLiteral("{\\rtf1\\ansi ");

QString texto(const ado::Recordset& rs, const QString& columna)
{
    return rs(columna).Value().toText();
}

void titulo(CorridaComprobantes& c)
{
    const QString tc = core::trim(c.Fila.TC);
    c.TituloSeccion = core::equalsNoCase(tc, u"PR") || core::equalsNoCase(tc, u"OT")
        ? QStringLiteral("Detalles de Tareas a Realizar")
        : QStringLiteral("Detalles de Tareas Realizadas");
    InsertaTituloSeccion(c);
}

// The minutes as an hours text, or blanks where work orders hide them. A value that is not a number counts as
// no time at all.
QString horas(const CorridaComprobantes& c, const core::Variant& minutos)
{
    if (c.NoMostrarImportesEnOT && core::equalsNoCase(c.Fila.TC, u"OT"))
        return HorasOcultas;
    std::int32_t h = 0;
    std::int32_t resto = 0;
    const bool numero = !minutos.isNull() && minutos.isNumeric();
    return ModGlobal::FmtHoras(numero ? minutos : core::Variant(0), h, resto, false);
}

bool esRtf(const QString& texto)
{
    const QString limpio = core::trim(texto);
    return limpio.contains(QStringLiteral("{\\rtf1\\ansi"), Qt::CaseInsensitive)
        || limpio.contains(QStringLiteral("{\\rtf1\\fbidis"), Qt::CaseInsensitive);
}

// The key, kind and task every task and work-log row starts with.
FilaInsumo filaTarea(const CorridaComprobantes& c, const ado::Recordset& rs)
{
    FilaInsumo fila(c.Fila, Tipo::Tarea);
    fila.texto(QStringLiteral("Columna1"), core::trim(texto(rs, QStringLiteral("IDTAREA"))));
    return fila;
}

void insertaTarea(CorridaComprobantes& c, const ado::Recordset& rs)
{
    FilaInsumo fila = filaTarea(c, rs);
    fila.texto(QStringLiteral("Columna2"), core::trim(texto(rs, QStringLiteral("Descripcion"))));
    fila.texto(QStringLiteral("Columna3"), QStringLiteral(" "));
    fila.texto(QStringLiteral("Columna4"), horas(c, rs(QStringLiteral("Horas")).Value()));
    fila.texto(QStringLiteral("Columna5"), TextoImporte(rs(QStringLiteral("ValorHora")).Value()));
    fila.texto(QStringLiteral("Columna6"), TextoImporte(rs(QStringLiteral("Total")).Value()));
    fila.texto(QStringLiteral("Columna7"), TextoImporte(rs(QStringLiteral("valorHora_S_Iva")).Value()));

    QString adicional = texto(rs, QStringLiteral("descripcionadicional"));
    if (!esRtf(adicional)) {
        fila.escribe(c.Escritor);
        return;
    }
    const std::optional<qint64> id = fila.escribeConId(c.Escritor);
    if (!id)
        return;
    // The rich-text row takes its key from the very row just written, found by its own identity.
    c.Escritor.Ejecuta(QStringLiteral("INSERT INTO ") + TablaFilas
                           + QStringLiteral(" (Usuario,TC,IdComprobante,IdComplemento,Tipo,COLUMNA1,COLUMNA2,COLUMNA3,"
                                            "COLUMNA4,COLUMNA5,COLUMNA6,COLUMNA7) SELECT Usuario,TC,IdComprobante,"
                                            "IdComplemento,Tipo,COLUMNA1,?,'','0','0','0','0' FROM ")
                           + TablaFilas + QStringLiteral(" WHERE ID = ") + QString::number(*id),
                       {core::Variant(ModGlobal::QuitaEscapesRtf(adicional))});
}

// The entry's description, and below it the observation as rich text when there is one.
QString textoEntrada(const ado::Recordset& rs)
{
    const QString descripcion = core::trim(texto(rs, QStringLiteral("Descripcion")));
    const QString observacion = texto(rs, QStringLiteral("Observaciones"));
    if (core::trim(ModGlobal::gUtil().LimpiaTexto(core::trim(observacion))).isEmpty())
        return descripcion;
    return CabeceraRtf + descripcion + QStringLiteral("\r\n ") + observacion;
}

void insertaEntrada(CorridaComprobantes& c, const ado::Recordset& rs)
{
    FilaInsumo fila = filaTarea(c, rs);
    fila.texto(QStringLiteral("Columna2"), textoEntrada(rs));
    fila.texto(QStringLiteral("Columna3"), QStringLiteral(" "));
    fila.texto(QStringLiteral("Columna4"), horas(c, rs(QStringLiteral("Minutos")).Value()));
    for (const QString& columna : {QStringLiteral("Columna5"), QStringLiteral("Columna6"), QStringLiteral("Columna7")})
        fila.texto(columna, QStringLiteral("0"));
    fila.escribe(c.Escritor);
}

void insertaDiario(CorridaComprobantes& c)
{
    DB_Dll& db = ModGlobal::gDB();
    ado::Recordset rs;
    db.AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_DIARIOS ") + c.FiltroComprobante
                          + QStringLiteral(" and idtarea = ") + db.SQLValue(c.IdTarea)
                          + QStringLiteral(" ORDER BY ID "),
                      rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    titulo(c);
    PorFila(c, rs, insertaEntrada);
}

} // namespace

void InsertaTareas(CorridaComprobantes& c)
{
    DB_Dll& db = ModGlobal::gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTETAREAS  ") + c.FiltroComprobante;
    if (c.conTarea())
        sql += QStringLiteral(" and idtarea = ") + db.SQLValue(c.IdTarea);
    sql += QStringLiteral(" ORDER BY ID ");
    ado::Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (rs.State() != ado::adStateOpen)
        return;
    if (rs.Eof()) {
        if (c.conTarea())
            insertaDiario(c);
        return;
    }
    titulo(c);
    PorFila(c, rs, insertaTarea);
}

} // namespace vouchers
