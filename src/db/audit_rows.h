#pragma once

#include <QString>

// Rows that record failures and actions for the suite's audit.
namespace ModGlobal {

// Adds one AUX_ERR row for a failed batch: program, "dd/mm/yy hh:mm" of the workstation, native error,
// description cut or blank-filled to 250 characters, the batch, computer and session user. An empty
// `Proceso` is set to the running program's name (the row always takes that name). Reports nothing: a
// row that cannot be written is left out.
void GrabaAuxErr(const QString& Lote, QString& Proceso, long NroError, const QString& Descripcion);

// Adds one row to V_MV_CPTEACCIONES for an action on a voucher: 'ER' for an error, else 'A' for an add,
// 'M' for a modification, 'B' otherwise (`Baja` is not read). An empty `IdComplemento` becomes "0" in the
// caller's variable too. Reports nothing: a row that cannot be written is left out.
void RegistraAccionCpte(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Alta,
                        bool Modifica, bool Baja, const QString& TextoLibre, const QString& Cuenta, bool Error);

} // namespace ModGlobal
