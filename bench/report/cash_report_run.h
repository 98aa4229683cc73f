#pragma once

#include "platform/ado/connection.h"

#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace report {
class Report;
}

// What the cash report benchmarks share: the program's run of the cash report and the texts both sides print.
namespace bench {

inline const QString CashEmpresa = QStringLiteral("DEMO COMERCIAL S.A.");
inline const QString CashTitulo = QStringLiteral("Reportes de Caja");

// The entries a run reads: a period of days and one cash desk or every desk.
struct CashPeriod {
    const char* from; // ISO day
    const char* to;   // ISO day after the last
    bool oneDesk;     // unit 1, desk 1; otherwise every desk
};

// A new demo database with `entries` generated cash entries in a temporary folder, open through the program's
// connection and through SQLite itself.
struct CashYearDatabase {
    explicit CashYearDatabase(int entries);
    ~CashYearDatabase();
    CashYearDatabase(const CashYearDatabase&) = delete;
    CashYearDatabase& operator=(const CashYearDatabase&) = delete;

    QTemporaryDir dir;
    QString path;
    ado::Connection cnn;
    sqlite3* raw = nullptr;
};

// The selection formula and the "Parametros" text the program gives the report for that period.
QString cashSelection(const CashPeriod& period);
QString cashParametros(const CashPeriod& period);

// The shipped cash report RP_CobrVdor with the program's formulas and the run's selection.
report::Report cashReport(const QString& selection, const QString& parametros, bool resumido);

// That report laid out and written as PDF to memory; the elapsed time in nanoseconds.
qint64 runCashReport(ado::Connection& cnn, const QString& selection, const QString& parametros, bool resumido);

// Cents with thousands separators, as "#,##0.00" prints them.
QString amountText(qint64 cents);

} // namespace bench
