#pragma once

#include "output/report_control.h"

#include "core/variant.h"

#include <QString>
#include <QStringList>

#include <optional>

// The report run: one report file to the screen, a printer or a file, or exported for a mail and handed to
// the sending window.
namespace RT_Crystal2 {

// True when the next run goes to a mail; the caller sets it before each run and passes it as pEnviaMail.
inline bool gEnviaMail = false;

// The process-wide report control, created on first use; it keeps what a run leaves untouched.
output::ReportControl& CrystalReport1();

// Runs pReporte (a bare name is the printing object's program folder, the name and ".rpt"; a name with a
// folder separator is used as given) with the selection, formula slots 0-4 (a missing one keeps what the
// slot holds), the indexed list, up to five sub-reports (the first and fourth may be "name|selection"), to
// the destination pDestino. pEnviaMail exports into a new folder under the temporary folder in the
// configured attachment format, hands the file to the sending window and saves the recipient, subject
// and message it hands back for the next run. On that path pSubreporte1 and pSubreporte2 (special
// reports) and an empty pTitulo are changed. Failures are asked about: Retry, Ignore, Abort.
void ImprimeCrystal(const QString& pReporte, const QStringList& pLista, const QString& pSeleccion,
                    const QString& pConexion, const std::optional<QString>& pFormula1,
                    const std::optional<QString>& pFormula2, const std::optional<QString>& pFormula3,
                    const std::optional<QString>& pFormula4, const std::optional<QString>& pFormula5,
                    QString& pSubreporte1, QString& pSubreporte2, const QString& pSubreporte3,
                    const QString& pSubreporte4, const core::Variant& pDestino, const bool& pOpcion,
                    const bool& pEnviaMail, QString& pTitulo, const QString& pSubreporte5);

// Sets the control's property of that name; a failure is shown in its own box and the run goes on.
void AsignaPropiedadCrystal(const QString& nombre, const core::Variant& valor);

} // namespace RT_Crystal2
