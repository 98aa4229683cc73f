#pragma once

#include <QString>

// The account services of receipts and payment orders: which accounts hold withholdings, discounts and
// cash, read from the account master (ma_cuentas, its restricted view for users who are not
// administrators) and the withholding-account table.
namespace ast {

// The withholding accounts (VAT, gross income, income tax) and the discount account of collections
// (`Cobranzas`) or payments, from the first TA_CUENTASIVA row: a blank collection or payment column takes
// the CFI_ column of its kind, a blank discount the setting "CuentaDesCuentosOtorgados" (collections) or
// "CuentaDesCuentosObtenidos" (payments). Without a row the three withholding accounts are empty and the
// discount account is "CuentaDesCuentosObtenidos" for both. Errors go to DB_Dll::TratamientoErrores;
// leaving keeps the accounts set so far.
void CuentaIVADF(QString& CuentaRetIVA, QString& CuentaRetIB, QString& CuentaRetGan, QString& CuentaDescuento,
                 bool Cobranzas);

// Whether the account is cash or a withholding (kind EF, RI, RG, RB or RO). `Descripcion` receives the
// account's trimmed description, empty when it is not found. An empty `CodigoCuenta` looks the trimmed
// `CodigoAlternativo` up, by its alternative code first.
bool EsCuentaEfectivoORetencion(const QString& CodigoAlternativo, QString& Descripcion, const QString& CodigoCuenta);

// The payment kinds of cheque, card and debit lines. Each looks the account up in ma_cuentas, both sides
// trimmed; a found account gives its trimmed description (and, for the first three, its trimmed code), whether
// the test holds or not; nothing is written when it is not found.
//
// These three look the alternative code up when it is not empty, else the code (a blank code gives false, but for
// EsCuentaMedioDC, which looks the empty code up). `Texto` is not read.
// A bank account that takes cheques: view type "BC" and kind "CH".
bool EsCuentaBancoConCheques(const QString& CodigoAlternativo, QString& CodigoCuenta, const QString& Texto,
                             QString& Descripcion);
// Kind "DB" (debits), "DC": trimmed when found by code, as stored when found by the alternative code.
bool EsCuentaMedioDB(const QString& CodigoAlternativo, QString& CodigoCuenta, const QString& Texto,
                     QString& Descripcion);
bool EsCuentaMedioDC(const QString& CodigoAlternativo, QString& CodigoCuenta, const QString& Texto,
                     QString& Descripcion);
// These two look the code up when it is not empty, else the alternative code (blank: false): kind "CH"
// (cheques) and "TJ" (cards).
bool EsCuentaMedioCH(const QString& CodigoAlternativo, QString& Descripcion, const QString& CodigoCuenta);
bool EsCuentaMedioTJ(const QString& CodigoAlternativo, QString& Descripcion, const QString& CodigoCuenta);

} // namespace ast

namespace IMP_Recibos {

// The code itself when the account master holds it with the kind RI (VAT withholding), RG (income tax),
// RB (gross income) or RO (other withholding); otherwise "" (also for an empty code). Errors reach the
// caller.
QString CuentaRetIVA(const QString& Codigo);
QString CuentaRetGanancias(const QString& Codigo);
QString CuentaRetIBrutos(const QString& Codigo);
QString CuentaRetOtra(const QString& Codigo);

} // namespace IMP_Recibos
