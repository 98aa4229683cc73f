/*
 * Runs the statements of one print run inside a transaction that the constructor opens and Termina
 * commits. The row methods only build SQL text and pass it to Ejecuta, which sets a savepoint,
 * executes, and on failure goes back to that savepoint. The flags iniciado_, roto_ and terminado_
 * decide whether a write may still run and whether the destructor has something to roll back.
 * Without a call to Termina the destructor undoes the run.
 */
#include "vouchers/print_row_writer.h"

#include "db/db_dll.h"
#include "db/error_log.h"
#include "db/error_report.h"

#include "platform/ado/constants.h"
#include "platform/sys/clock.h"

#include <optional>

namespace vouchers {

namespace {

// One name serves for all statements, because SQL Server rolls back to the latest savepoint that
// bears it.
const QString PuntoFila = QStringLiteral("FilaImpresion");

ado::Connection& conexion()
{
    return *ModGlobal::gDB().gCnn;
}

bool conexionPerdida()
{
    const ado::ErrorCollection& errores = conexion().Errors();
    for (long i = 0; i < errores.Count(); ++i)
        if (errores(i).NativeError() == ado::nativeLostConnection)
            return true;
    return false;
}

QString literal(const core::Variant& valor)
{
    return ModGlobal::gDB().SQLValue(valor);
}

// The column list is left open so that callers can append columns before closing it. Its order
// must match valoresClave.
QString columnasClave()
{
    return QStringLiteral("INSERT INTO ") + TablaFilas
        + QStringLiteral(" (Usuario,TC,IdComprobante,IdComplemento,Tipo");
}

QString valoresClave(const FilaComprobante& fila, const QString& tipo)
{
    return literal(fila.Usuario) + u',' + literal(fila.TC) + u',' + literal(fila.IdComprobante) + u','
        + QString::number(fila.IdComplemento) + u',' + literal(tipo);
}

} // namespace

PrintRowWriter::PrintRowWriter(QString rutina) : PrintRowWriter(std::move(rutina), {}) {}

PrintRowWriter::PrintRowWriter(QString rutina, core::ErrorHandler alFallar)
    : rutina_(std::move(rutina)), alFallar_(std::move(alFallar))
{
    // A failed start does not reach the caller as a VbError: the object exists but is inactive,
    // its writes return false, and the destructor has no transaction to undo.
    try {
        conexion().BeginTrans();
        iniciado_ = true;
    } catch (const core::VbError& error) {
        Registra(error);
        roto_ = true;
    }
}

PrintRowWriter::~PrintRowWriter()
{
    if (iniciado_ && !terminado_ && !roto_)
        abandona();
}

bool PrintRowWriter::Ejecuta(const QString& sql, const std::vector<core::Variant>& parametros)
{
    ado::Connection& cnn = conexion();
    // Another pass happens only when the handler answers AnswerRetry. Each pass checks the run
    // again and sets a fresh savepoint, and the handler alone limits the number of attempts.
    for (;;) {
        if (!activo() || !puntoFila(QStringLiteral("SAVE TRANSACTION ")))
            return false;
        std::optional<core::VbError> falla;
        try {
            if (parametros.empty())
                cnn.Execute(sql);
            else
                cnn.Execute(sql, parametros);
            return true;
        } catch (const core::VbError& error) {
            // Looked up before the savepoint rollback, since that runs on the same connection and
            // could change its error list.
            const bool perdida = conexionPerdida();
            if (!alFallar_ || perdida)
                Registra(error);
            if (perdida) {
                abandona();
                return false;
            }
            falla = error;
        }
        // The rollback stands first in the condition so that the statement is undone with or
        // without a handler. If it fails, puntoFila has already ended the run and the handler is
        // not asked.
        if (!puntoFila(QStringLiteral("ROLLBACK TRANSACTION ")) || !alFallar_)
            return false;
        const int respuesta = alFallar_(*falla);
        if (respuesta == core::AnswerIgnore)
            return false;
        if (respuesta != core::AnswerRetry) {
            abandona();
            return false;
        }
    }
}

bool PrintRowWriter::puntoFila(const QString& orden)
{
    try {
        conexion().Execute(orden + PuntoFila);
        return true;
    } catch (const core::VbError& error) {
        Registra(error);
        abandona();
        return false;
    }
}

bool PrintRowWriter::BorraFilasEstacion(const QString& clave)
{
    return Ejecuta(QStringLiteral("DELETE ") + TablaFilas + QStringLiteral(" WHERE USUARIO = ") + literal(clave));
}

bool PrintRowWriter::InsertaFila(const FilaComprobante& fila, const QString& tipo,
                                 const std::vector<std::pair<QString, core::Variant>>& columnas)
{
    QString nombres = columnasClave();
    QString valores = valoresClave(fila, tipo);
    // Only the values pass through literal; the column names enter the statement as they stand.
    for (const auto& [columna, valor] : columnas) {
        nombres += u',' + columna;
        valores += u',' + literal(valor);
    }
    return Ejecuta(nombres + QStringLiteral(") VALUES (") + valores + u')');
}

bool PrintRowWriter::InsertaFilaConTexto(const FilaComprobante& fila, const QString& tipo, const QString& columna,
                                         const QString& texto)
{
    return Ejecuta(columnasClave() + u',' + columna + QStringLiteral(") VALUES (") + valoresClave(fila, tipo)
                       + QStringLiteral(",?)"),
                   {core::Variant(texto)});
}

bool PrintRowWriter::InsertaCampos(std::vector<RegistroCampoSql>& campos)
{
    QString sql = QStringLiteral("INSERT INTO ") + TablaFilas + u' ';
    // A list that cannot be built costs only this row: no savepoint has been set yet and the run
    // stays active.
    try {
        ModGlobal::ArmaValoresInsert(sql, campos, true);
    } catch (const core::VbError& error) {
        Registra(error);
        return false;
    }
    return Ejecuta(sql);
}

bool PrintRowWriter::ActualizaFilas(const FilaComprobante& fila, const QString& columna, const core::Variant& valor)
{
    return Ejecuta(QStringLiteral("UPDATE ") + TablaFilas + QStringLiteral(" SET ") + columna + u'=' + literal(valor)
                   + CondicionFilas(fila));
}

void PrintRowWriter::Termina()
{
    // A second call, or a call after the run was undone, does nothing.
    if (!activo())
        return;
    try {
        conexion().CommitTrans();
        terminado_ = true;
    } catch (const core::VbError& error) {
        Registra(error);
        abandona();
    }
}

void PrintRowWriter::Registra(const core::VbError& error) const
{
    db::appendErrorLog(db::temporaryErrorLogFile(),
                       db::errorLogLine(sys::clock().now(), QStringLiteral(" - ") + rutina_, db::errorMessage(error), 5,
                                        db::ErrorReporter::ReportaError));
}

void PrintRowWriter::abandona()
{
    // Set before the rollback, so the run stays closed even when the rollback throws, and the
    // destructor does not try again.
    roto_ = true;
    try {
        conexion().RollbackTrans();
    } catch (const core::VbError&) {
        // The connection took the transaction with it: nothing of the run was kept.
    }
}

} // namespace vouchers
