#pragma once

#include <QString>

namespace ado {
class Connection;
}

// What the cash report benchmarks share: the program's run of the cash report and the texts both sides print.
namespace bench {

inline const QString CashEmpresa = QStringLiteral("DEMO COMERCIAL S.A.");
inline const QString CashTitulo = QStringLiteral("Reportes de Caja");

// The shipped cash report RP_CobrVdor with the program's formulas, laid out and written as PDF to memory;
// the elapsed time in nanoseconds.
qint64 runCashReport(ado::Connection& cnn, const QString& selection, const QString& parametros, bool resumido);

// Cents with thousands separators, as "#,##0.00" prints them.
QString amountText(qint64 cents);

} // namespace bench
