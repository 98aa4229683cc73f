#pragma once

#include "vouchers/print_tables.h"

#include "db/statement_builder.h"

#include "core/step_runner.h"
#include "core/variant.h"
#include "core/vb_error.h"

#include <QString>

#include <utility>
#include <vector>

namespace vouchers {

// Writes one run's rows into the print tables on the main connection, in one transaction with a savepoint
// before every statement. A statement that fails is undone alone, its error goes to ZRERR.LOG as an ignored
// error of the run's routine, and the run goes on. A lost connection, or a transaction the server ended,
// undoes the whole run: the station then keeps the rows it had before, never half of a new set.
class PrintRowWriter {
public:
    // Starts the transaction; `rutina` names the run in the log lines.
    explicit PrintRowWriter(QString rutina);
    // The same for a run that answers for its failing statements itself: a statement that fails is undone
    // alone and `alFallar` decides (nothing is logged here): core::AnswerRetry runs it again,
    // core::AnswerIgnore goes on, any other answer undoes the whole run.
    PrintRowWriter(QString rutina, core::ErrorHandler alFallar);
    // Undoes what was not committed.
    ~PrintRowWriter();
    PrintRowWriter(const PrintRowWriter&) = delete;
    PrintRowWriter& operator=(const PrintRowWriter&) = delete;

    // False once the run cannot write any more (its transaction is gone); every write is then skipped.
    bool activo() const { return !roto_ && !terminado_; }

    // One statement, with ? parameters when given; false when it failed or was skipped.
    bool Ejecuta(const QString& sql, const std::vector<core::Variant>& parametros = {});

    // Removes every Aux_MV_Cpte row of the station.
    bool BorraFilasEstacion(const QString& clave);
    // A row with the key, identity and kind, and the given columns as SQL literals of their values.
    bool InsertaFila(const FilaComprobante& fila, const QString& tipo,
                     const std::vector<std::pair<QString, core::Variant>>& columnas = {});
    // The same with one text column whose value travels bound, so any text is stored whole.
    bool InsertaFilaConTexto(const FilaComprobante& fila, const QString& tipo, const QString& columna,
                             const QString& texto);
    // "INSERT INTO AUX_MV_CPTE " and the statement builder's column and value lists; the list is emptied.
    bool InsertaCampos(std::vector<RegistroCampoSql>& campos);
    // One column of every row of the voucher set to the SQL literal of the value.
    bool ActualizaFilas(const FilaComprobante& fila, const QString& columna, const core::Variant& valor);

    // Commits what the run wrote.
    void Termina();

    // A line in ZRERR.LOG for an error the run passes over.
    void Registra(const core::VbError& error) const;

private:
    // Ends the run: the transaction is rolled back, or was lost with the connection.
    void abandona();
    // Sets or goes back to the savepoint before a statement ("SAVE TRANSACTION ", "ROLLBACK TRANSACTION "); a
    // failure ends the run.
    bool puntoFila(const QString& orden);

    QString rutina_;
    core::ErrorHandler alFallar_;
    bool iniciado_ = false;
    bool roto_ = false;
    bool terminado_ = false;
};

} // namespace vouchers
