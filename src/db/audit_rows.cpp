/*
 * Writes the audit rows for failed batches and for voucher actions, without letting a database
 * error reach the caller. The two writers differ in how they fail: GrabaAuxErr fills a recordset
 * in separate steps and passes over those that fail, while RegistraAccionCpte builds one INSERT
 * and gives up the whole row at the first VbError.
 */
#include "db/audit_rows.h"

#include "db/date_formats.h"
#include "db/db_dll.h"
#include "db/server_time.h"
#include "db/statement_builder.h"

#include "platform/suite/entorno.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/clock.h"
#include "state/session_state.h"

#include "core/format.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <QCoreApplication>

namespace {

// Every failure is passed over and the next step runs.
int goOn(const core::VbError&)
{
    // Answering Ignore, not Retry, also means that a step that keeps failing cannot hold the
    // program in a loop.
    return core::AnswerIgnore;
}

QString runningProgram()
{
    return QCoreApplication::applicationName();
}

} // namespace

namespace ModGlobal {

void GrabaAuxErr(const QString& Lote, QString& Proceso, long NroError, const QString& Descripcion)
{
    // Done before any database work, so the caller gets the name even when the row cannot be
    // written.
    if (Proceso.isEmpty())
        Proceso = runningProgram();
    DB_Dll& db = gDB();
    const KorvaVinto2::Utilidades util;
    ado::Recordset row;
    const auto set = [&row](const char16_t* column, const core::Variant& value) {
        row(QString::fromUtf16(column)) = value;
    };
    // Each column is a step of its own, so a value that is refused costs that column alone and
    // Update still runs. The order matters: AddNew needs the open recordset, the columns need the
    // new row, and Update has to follow them all.
    core::runSteps(goOn,
                   {
                       [&] {
                           db.AbrirRecordset(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), row,
                                             nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
                       },
                       [&] { row.AddNew(); },
                       [&] { set(u"Proceso", runningProgram()); },
                       [&] { set(u"fecha", core::format(sys::clock().now(), FmtFechaHora())); },
                       [&] { set(u"Error", NroError); },
                       [&] { set(u"Descripcion", util.AlineaIzquierda(Descripcion, 250)); },
                       [&] { set(u"sql", Lote); },
                       [&] { set(u"PC", KorvaVinto2::Entorno().NombrePC()); },
                       [&] { set(u"Usuario", gUsuarioLogeado); },
                       [&] { row.Update(); },
                       [&] { db.CierraRecordset(row); },
                   });
}

void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Alta,
                        bool Modifica, [[maybe_unused]] bool Baja, const QString& TextoLibre, const QString& Cuenta,
                        bool Error)
{
    // Set outside the try block, so the caller sees "0" even when the insert fails.
    if (IdComplemento.isEmpty())
        IdComplemento = QStringLiteral("0");
    DB_Dll& db = gDB();
    const KorvaVinto2::Utilidades util;
    const auto quoted = [&db](const QString& text) { return db.SQLValue(text); };
    // The first flag that holds wins: with Alta and Modifica both true the action is "A", and with
    // Error it is "ER" whatever the others say.
    const QString accion = Error ? QStringLiteral("ER")
        : Alta                   ? QStringLiteral("A")
        : Modifica               ? QStringLiteral("M")
                                 : QStringLiteral("B");
    // Building the values is inside the try block too, because reading the server's time or the
    // session data can fail as well as the insert.
    try {
        // gCamposSql is shared, and each call replaces its whole content. The values are finished
        // SQL literals, so text must go through quoted; IdComplemento uses "@" and is written as a
        // number without quotes. Cuenta is trimmed again after the cut to 15, which can leave a
        // blank at the end, whereas TextoLibre is cut to 255 first, so its leading blanks count
        // toward the limit.
        gCamposSql = {
            {QStringLiteral("TC"), quoted(util.FormatoCodigo(core::trim(TC), 4))},
            {QStringLiteral("IdComprobante"), quoted(IdComprobante)},
            {QStringLiteral("IdComplemento"), db.SQLValue(IdComplemento, QStringLiteral("@"))},
            {QStringLiteral("Tipo_accion"), quoted(accion)},
            // Day first with fixed separators, as the server reads dates (DATEFORMAT dmy).
            {QStringLiteral("FECHAHORA"), quoted(db::serverTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))},
            {QStringLiteral("Usuario"), quoted(gUsuarioLogeado)},
            {QStringLiteral("PC"), quoted(KorvaVinto2::Entorno().NombrePC())},
            {QStringLiteral("SYSTEMUSER"), quoted(core::trim(core::left(TextoLibre, 255)))},
            {QStringLiteral("Proceso"),
             quoted(util.AlineaIzquierda(core::trim(runningProgram()) + u' ' + gParametroAdicional, 255))},
            {QStringLiteral("ProcesoLote"), quoted(QString())},
            {QStringLiteral("Cuenta"), quoted(core::trim(core::left(core::trim(Cuenta), 15)))},
        };
        QString sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
        ArmaValoresInsert(sentencia, gCamposSql, true);
        // The statement is a variable because EjecutaConsultaSQL rewrites its argument.
        db.EjecutaConsultaSQL(sentencia);
    } catch (const core::VbError&) {
        // A row that cannot be built is left out, as one the server refuses.
    }
}

} // namespace ModGlobal
