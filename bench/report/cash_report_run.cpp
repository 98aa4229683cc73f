/*
 * Fills a temporary cash database and runs the shipped cash report on it against the clock. A
 * period becomes a selection formula and a caption; cashReport loads the report file and sets
 * both, and runCashReport lays it out and writes the PDF to memory. The database object holds one
 * file open on two connections, so both sides of a benchmark read the same rows.
 */
#include "cash_report_run.h"

#include "cash_year.h"
#include "raw_sqlite.h"

#include "platform/report/ado_provider.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>

namespace bench {

namespace {

// The parts go in as plain numbers, so "2024-05-01" becomes Date(2024,5,1).
QString dateFormula(const char* iso)
{
    const QDate d = QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
    return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

CashYearDatabase::CashYearDatabase(int entries) : path(dir.filePath(QStringLiteral("caja.db")))
{
    // The file is created and filled before either connection opens it.
    createDemoFile(path);
    addCashYear(path, entries);
    cnn.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(path));
    raw = openRaw(path);
}

CashYearDatabase::~CashYearDatabase()
{
    sqlite3_close_v2(raw);
}

QString cashSelection(const CashPeriod& period)
{
    // The end is exclusive, so an entry at any hour of the last day is still selected.
    QString selection = QStringLiteral("{V_COBRANZASPORUSUARIO.fecha} >= %1 AND {V_COBRANZASPORUSUARIO.fecha} < %2")
                            .arg(dateFormula(period.from), dateFormula(period.to));
    if (period.oneDesk)
        selection += QStringLiteral(" AND {V_COBRANZASPORUSUARIO.UNegocio} = '   1' AND "
                                    "{V_COBRANZASPORUSUARIO.IdCajas} = '   1'");
    return selection;
}

QString cashParametros(const CashPeriod& period)
{
    return QStringLiteral("Fecha: %1 - %2 Unidad de Negocio: %3 Caja: %3 Medios de Pago: Todos Comprobantes: ")
        .arg(QString::fromLatin1(period.from), QString::fromLatin1(period.to),
             period.oneDesk ? QStringLiteral("1") : QString());
}

report::Report cashReport(const QString& selection, const QString& parametros, bool resumido)
{
    report::Report r = report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_CobrVdor.rpt"));
    r.setSelection(selection);
    r.setFormula(QStringLiteral("empresa = '") + CashEmpresa + u'\'');
    r.setFormula(QStringLiteral("Parametros = '") + parametros + u'\'');
    r.setFormula(resumido ? QStringLiteral("Resumido='-1'") : QStringLiteral("Resumido='0'"));
    r.setFormula(QStringLiteral("TotalDiario=0"));
    r.setFormula(QStringLiteral("TITULO='") + CashTitulo + u'\'');
    return r;
}

qint64 runCashReport(ado::Connection& cnn, const QString& selection, const QString& parametros, bool resumido)
{
    // Loading the report file is part of the measured time; opening the connection is not.
    QElapsedTimer clock;
    clock.start();
    report::Report r = cashReport(selection, parametros, resumido);
    report::AdoProvider data(cnn);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    report::writePdf(r.run(data), out);
    return clock.nsecsElapsed();
}

QString amountText(qint64 cents)
{
    const bool negative = cents < 0;
    // Padding to three digits keeps a zero before the point: 5 becomes "005" and then "0.05".
    QString digits = QString::number(negative ? -cents : cents).rightJustified(3, u'0');
    digits.insert(digits.size() - 2, u'.');
    // The first comma goes three digits left of the point: "1234567.89" has 10 characters, so
    // commas go in at 4 and 1, giving "1,234,567.89".
    for (qsizetype at = digits.size() - 6; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? u'-' + digits : digits;
}

} // namespace bench
