/*
 * Runs report files to the screen, a printer, a file or mail, using settings kept between runs.
 * ImprimeReporte finds the file, pairs the report with a source of data, applies the formulas and
 * then branches on the destination. A saved document brings its own recorded queries, while a
 * report definition needs the provider made by the setReportData callback. ArmaSeleccion is
 * separate: it only builds the selection text that a caller can pass to a run.
 */
#include "platform/suite/dll_print.h"

#include "platform/report/formula_literal.h"
#include "platform/report/preview_window.h"
#include "platform/report/printers.h"
#include "platform/report/report_error.h"
#include "platform/report/report_export.h"
#include "platform/report/saved_document.h"

#include "core/dates.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(reportLog, "brenvat.report")

namespace {

constexpr short TipoFecha = 7;
constexpr short TipoCodigo = 129;

// Writes the date in year, month, day order, such as Date(2024,3,5), so the formula does not
// depend on regional date settings.
QString dateCall(const QDate& d)
{
    return QStringLiteral("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

DLL_Print::DLL_Print() = default;

DLL_Print::~DLL_Print() = default;

void DLL_Print::AsignaPropiedad(const QString& nombre, const core::Variant& valor)
{
    // Names are unique without regard to case or outer blanks: setting " printfilename " replaces
    // the value of "PrintFileName".
    for (auto& [name, value] : propiedades_)
        if (core::equalsNoCase(name, nombre.trimmed())) {
            value = valor;
            return;
        }
    propiedades_.push_back({nombre.trimmed(), valor});
}

report::PreviewWindow* DLL_Print::Preview() const
{
    // The QPointer turns null by itself when the window is destroyed, so callers must check for
    // null.
    return preview_;
}

core::Variant DLL_Print::Propiedad(const QString& nombre) const
{
    for (const auto& [name, value] : propiedades_)
        if (core::equalsNoCase(name, nombre.trimmed()))
            return value;
    // An unknown name gives a default Variant rather than an error.
    return {};
}

void DLL_Print::AsignaFormulas(const QStringList& formulas, int)
{
    // Each call replaces the whole earlier list, so passing an empty list removes the stored
    // formulas.
    formulas_.clear();
    for (const QString& f : formulas)
        if (!f.trimmed().isEmpty())
            formulas_ << f;
}

QString DLL_Print::reportPath(const QString& reporte) const
{
    QString path = core::normalizeSeparators(reporte.trimmed());
    // Only bare names get the extension and the program folder: "ventas" becomes "ventas.rpt"
    // there, while a name with a folder is used as given.
    if (!path.contains(u'/')) {
        if (core::extensionOf(path).isEmpty())
            path += QStringLiteral(".rpt");
        path = core::joinPath(core::normalizeSeparators(pathSistema_), path);
    }
    const auto found = core::findPathNoCase(path);
    if (!found)
        throw core::VbError(53, QStringLiteral("No se encuentra el reporte %1").arg(reporte));
    return *found;
}

void DLL_Print::ImprimeReporte(const QString& reporte, const QStringList& camposOrden, const QString& seleccion,
                               const QString&, const std::optional<QString>& f1, const std::optional<QString>& f2,
                               const std::optional<QString>& f3, const std::optional<QString>& f4,
                               const std::optional<QString>& f5, const QString& subreporte1, const QString& subreporte2,
                               const QString& subreporte3)
{
    const QString path = reportPath(reporte);
    std::optional<report::SavedDocument> saved;
    std::unique_ptr<report::DataProvider> provider;
    // A saved document is replayed from its stored queries, so it needs no connection. The sort
    // fields, selection and sub-reports passed in are not applied to it; formulas still are.
    if (report::isSavedDocument(path)) {
        saved.emplace(report::readSavedDocument(path));
        provider = std::make_unique<report::ReplayProvider>(saved->queries);
    } else {
        if (!data_)
            throw report::reportError(
                report::DataError,
                QStringLiteral("No hay conexión a la base de datos para el reporte %1").arg(reporte));
        saved.emplace(report::SavedDocument{report::Report::load(path), {}});
        // Each run asks the callback for a new provider, which this run then owns.
        provider = data_();
        saved->report.setSortFields(camposOrden);
        saved->report.setSelection(seleccion);
        saved->report.setSubreports({subreporte1, subreporte2, subreporte3});
    }
    report::Report& rpt = saved->report;
    for (const QString& f : formulas_)
        rpt.setFormula(f);
    // These are set after the stored formulas. An omitted argument is skipped, but one given as an
    // empty text is still passed on.
    for (const auto* f : {&f1, &f2, &f3, &f4, &f5})
        if (*f)
            rpt.setFormula(**f);
    // An undefined formula name is only logged; the report still runs.
    for (const QString& name : rpt.undefinedFormulas())
        qCDebug(reportLog).noquote()
            << QStringLiteral("Reporte %1: la fórmula '%2' no está definida en el reporte").arg(path, name);

    // Mail first writes the same file as an export, so both destinations need PrintFileName.
    if (destino_ == DestinoArchivo() || destino_ == DestinoMail()) {
        const QString file = Propiedad(QStringLiteral("PrintFileName")).toText().trimmed();
        if (file.isEmpty())
            throw report::reportError(report::ExportError,
                                      QStringLiteral("Falta el archivo de salida (PrintFileName)"));
        report::exportReport(rpt, *provider, Propiedad(QStringLiteral("PrintFileType")).toInt64(), file);
        // Without a mail handler the run ends normally once the file is written.
        if (destino_ == DestinoMail() && mailHandler_)
            mailHandler_(file);
        return;
    }
    if (destino_ == DestinoImpresora()) {
        report::printOn(rpt.run(*provider), impresoraNombre_);
        return;
    }
    // Any other destination value ends in the preview. The window outlives this call, so the
    // report and provider are moved into its ReportRun; rpt and provider must not be used after
    // this line.
    auto* window = new report::PreviewWindow(std::make_unique<report::ReportRun>(std::move(rpt), std::move(provider)));
    preview_ = window;
    window->show();
}

void DLL_Print::ArmaSeleccion(const std::vector<FiltroReporte>& filtros, QString& seleccion, QString& error) const
{
    QStringList parts;
    error.clear();
    for (const FiltroReporte& f : filtros) {
        const QString campo = f.Campo.trimmed();
        if (campo.isEmpty())
            continue;
        if (f.Tipo == TipoFecha) {
            // Each bound is added on its own, so a range with just one readable date stays open on
            // the other side.
            if (const auto from = core::parseDate(f.Desde))
                parts << QStringLiteral("%1 >= %2").arg(campo, dateCall(*from));
            // Comparing with the start of the next day keeps times within the last day: a Hasta of
            // 31 January 2024 gives "< Date(2024,2,1)".
            if (const auto to = core::parseDate(f.Hasta))
                parts << QStringLiteral("%1 < %2").arg(campo, dateCall(to->addDays(1)));
        } else if (f.Tipo == TipoCodigo) {
            // With Flag set, the field is compared with the value exactly as given. Otherwise
            // blanks are trimmed on both sides, so a padded column still matches.
            if (f.Flag)
                parts << QStringLiteral("%1 = %2").arg(campo, report::formulaLiteral(f.Desde));
            else
                parts << QStringLiteral("TRIM(%1) = %2").arg(campo, report::formulaLiteral(core::trim(f.Desde)));
        } else {
            error = QStringLiteral("Tipo de filtro desconocido (%1) en %2").arg(f.Tipo).arg(campo);
            // Conditions already collected are dropped, so a caller never gets a selection that
            // covers only some of the records.
            seleccion.clear();
            return;
        }
    }
    // With no usable records this is an empty text, and error stays empty too.
    seleccion = parts.join(QStringLiteral(" AND "));
}
