#pragma once

#include "core/variant.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace cashreport {

// What the cash report uses of the report output: the report file of a report name, the report run, the
// e-mail flag of the run, and the temporary file of a share run. The output sits above this window and
// registers itself; until it does, a quiet stand-in keeps the flag and the file and prints nothing.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;

    // The report file that prints `nombre` for the station `estacion`.
    virtual QString NombreReporte(QString& nombre, const QString& estacion) = 0;
    // One report run: file, indexed list, selection, connection, formulas 1 to 5, sub-reports 1 to 4,
    // destination, the control's Boolean setting, the e-mail flag, caption and fifth sub-report.
    virtual void ImprimeCrystal(const QString& pReporte, const QStringList& pLista, const QString& pSeleccion,
                                const QString& pConexion, const std::optional<QString>& pFormula1,
                                const std::optional<QString>& pFormula2, const std::optional<QString>& pFormula3,
                                const std::optional<QString>& pFormula4, const std::optional<QString>& pFormula5,
                                QString& pSubreporte1, QString& pSubreporte2, const QString& pSubreporte3,
                                const QString& pSubreporte4, const core::Variant& pDestino, const bool& pOpcion,
                                const bool& pEnviaMail, QString& pTitulo, const QString& pSubreporte5) = 0;
    // True when the next run exports for e-mail instead of printing.
    virtual bool EnviaMail() const = 0;
    virtual void setEnviaMail(bool envia) = 0;
    // A path in the temporary folder named `nombre` (or the time when empty) and `extension`; an old file
    // of that path is deleted.
    virtual QString ArchivoTemporal(const QString& nombre, QString& extension) = 0;
    // The temporary report file of the share run.
    virtual QString ArchivoReporte() const = 0;
    virtual void setArchivoReporte(const QString& archivo) = 0;
};

// Registers the output (null: the stand-in again). The registered object must outlive its registration.
void setReportOutput(ReportOutput* output);
ReportOutput& reportOutput();

} // namespace cashreport
