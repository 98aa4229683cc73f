#pragma once

#include <QString>

// The voucher print tables: one Aux_MV_Cpte row per printed line and one Aux_MV_CpteQR row per voucher,
// kept apart per station by the station key in USUARIO.
namespace vouchers {

inline const QString TablaFilas = QStringLiteral("AUX_MV_CPTE");
inline const QString TablaQR = QStringLiteral("AUX_MV_CPTEQR");

// Row kinds (TIPO) of Aux_MV_Cpte. Receipt and payment-order rows carry their copy number ("1", "2", ...).
namespace Tipo {
inline const QString Encabezado = QString();        // header row, and the footer row
inline const QString Titulo = QStringLiteral("M");  // section title inside a title block
inline const QString Blanco = QStringLiteral("3");  // blank separator of a title block
inline const QString Tarea = QStringLiteral("TA");  // task and work-log line
inline const QString Insumo = QStringLiteral("IN"); // item line, pending item of the origin order
inline const QString Despacho = QStringLiteral("XX");
inline const QString Cierre = QStringLiteral("ZZ");
inline const QString OtroConcepto = QStringLiteral("OC");
} // namespace Tipo

// The station whose rows these are and the voucher they belong to. Every row carries both; the
// statements that address one voucher's rows select by all four.
struct FilaComprobante {
    QString Usuario;       // station key, as ModGlobal::gPcUsuario holds it
    QString TC;            // type code of the run that writes the rows
    QString IdComprobante; // branch (4), number (8), letter (1)
    long IdComplemento = 0;
};

// The station key every writer and reader of the print tables uses: ModGlobal::gPcUsuario, trimmed.
QString ClaveEstacion();

// " WHERE USUARIO = '..' AND TC = '..' AND IDCOMPROBANTE = '..' AND IDCOMPLEMENTO = n", values as SQL literals.
QString CondicionFilas(const FilaComprobante& fila);

} // namespace vouchers
