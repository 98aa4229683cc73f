#pragma once

#include <QString>

#include <cstdint>

// The tax agency's codes that the fiscal QR carries.
namespace Stuff10 {

// The voucher type code of an invoice ("FC"), debit note ("ND") or credit note ("NC") of letter A, B or C:
// 1/2/3, 6/7/8, 11/12/13; as a credit invoice (`EsFCE`, or the type "FCE") 201/202/203, 206/207/208,
// 211/212/213. Any other type or letter gives 0.
std::int16_t TipoCpteQR(const QString& TC, const QString& Letra, bool EsFCE);

// The receiver's document type code: CUIT 80, CUIL 86, DNI 96 (given by code or by name), anything else 99.
std::int16_t TipoDocQR(const QString& DocumentoTipo);

} // namespace Stuff10
