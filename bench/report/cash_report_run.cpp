#include "cash_report_run.h"

#include "platform/report/ado_provider.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"

#include <QBuffer>
#include <QElapsedTimer>

namespace bench {

qint64 runCashReport(ado::Connection& cnn, const QString& selection, const QString& parametros, bool resumido)
{
    QElapsedTimer clock;
    clock.start();
    report::Report r = report::Report::load(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_CobrVdor.rpt"));
    r.setSelection(selection);
    r.setFormula(QStringLiteral("empresa = '") + CashEmpresa + u'\'');
    r.setFormula(QStringLiteral("Parametros = '") + parametros + u'\'');
    r.setFormula(resumido ? QStringLiteral("Resumido='-1'") : QStringLiteral("Resumido='0'"));
    r.setFormula(QStringLiteral("TotalDiario=0"));
    r.setFormula(QStringLiteral("TITULO='") + CashTitulo + u'\'');
    report::AdoProvider data(cnn);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    report::writePdf(r.run(data), out);
    return clock.nsecsElapsed();
}

QString amountText(qint64 cents)
{
    const bool negative = cents < 0;
    QString digits = QString::number(negative ? -cents : cents).rightJustified(3, u'0');
    digits.insert(digits.size() - 2, u'.');
    for (qsizetype at = digits.size() - 6; at > 0; at -= 3)
        digits.insert(at, u',');
    return negative ? u'-' + digits : digits;
}

} // namespace bench
