/*
 * Collects report settings through small setters and turns them into one run of the report engine
 * when PrintReport is called. A wrong file, sub-report name or destination is noticed only at that
 * run. `subreportToChange` works as a switch: while it holds a name, the selection and connection
 * setters write to that sub-report's entry, so it must be set before them and emptied to reach the
 * main report again.
 */
#include "output/report_control.h"

#include "db/db_dll.h"
#include "session/suite_objects.h"

#include "platform/ado/connection_string.h"
#include "platform/report/ado_provider.h"
#include "platform/report/preview_window.h"
#include "platform/report/printers.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_export.h"
#include "platform/suite/dll_print.h"

#include "core/numbers.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"

namespace output {

namespace {

// Finds the entry whose name matches in any letter case, or appends a default one. The reference
// points into the vector and a later append can invalidate it, so callers use it at once.
template <typename T>
T& entryOf(std::vector<std::pair<QString, T>>& entries, const QString& name)
{
    for (auto& [key, value] : entries)
        if (core::equalsNoCase(key, name))
            return value;
    return entries.emplace_back(name, T{}).second;
}

} // namespace

ReportConnection& ReportControl::target()
{
    if (settings_.subreportToChange.isEmpty())
        return settings_.connection;
    return entryOf(settings_.subreportConnections, settings_.subreportToChange);
}

void ReportControl::setReportFileName(const QString& path)
{
    settings_.reportFileName = path;
    // The names belong to the previous file and could make PrintReport fail on the new one.
    // Sub-report selections stay, and PrintReport skips those whose sub-report the new file lacks.
    settings_.subreports.clear();
}

void ReportControl::setSelectionFormula(const QString& formula)
{
    if (settings_.subreportToChange.isEmpty())
        settings_.selectionFormula = formula;
    else
        entryOf(settings_.subreportSelections, settings_.subreportToChange) = formula;
}

void ReportControl::setConnect(const QString& text)
{
    target().connect = ado::redactPasswords(text);
}

void ReportControl::setDataSource(const QString& dsn)
{
    target().dataSource = dsn;
}

void ReportControl::setUserName(const QString& uid)
{
    target().userName = uid;
}

void ReportControl::setPassword(const QString& pwd)
{
    target().passwordGiven = !pwd.isEmpty();
}

void ReportControl::setFormula(int slot, const QString& assignment)
{
    settings_.formulas[slot] = assignment;
}

void ReportControl::setListEntry(int index, const QString& text)
{
    settings_.list[index] = text;
}

void ReportControl::setSubreportToChange(const QString& name)
{
    settings_.subreportToChange = name;
    // A name is listed once however often it is selected, in any letter case; the empty name only
    // switches back to the main report.
    if (!name.isEmpty() && !settings_.subreports.contains(name, Qt::CaseInsensitive))
        settings_.subreports << name;
}

void ReportControl::setDestination(std::int32_t destination)
{
    settings_.destination = destination;
}

void ReportControl::setNumbered(int id, const core::Variant& value)
{
    settings_.numbered[id] = value;
}

void ReportControl::setProperty(const QString& name, const core::Variant& value)
{
    if (core::equalsNoCase(name, u"PrintFileName"))
        settings_.printFileName = value.toText();
    else if (core::equalsNoCase(name, u"PrintFileType"))
        settings_.printFileType = core::cLng(value);
    else
        throw core::VbError(438, QStringLiteral("Object doesn't support this property or method"));
}

report::PreviewWindow* ReportControl::preview() const
{
    return preview_;
}

void ReportControl::PrintReport()
{
    const auto found = core::findPathNoCase(core::normalizeSeparators(settings_.reportFileName));
    report::Report rpt = report::Report::load(found ? *found : settings_.reportFileName);
    rpt.setSelection(settings_.selectionFormula);
    // The map hands the assignments over in ascending slot order; the slot number itself does not
    // reach the engine.
    for (const auto& [slot, assignment] : settings_.formulas)
        rpt.setFormula(assignment);

    const report::Definition& definition = rpt.definition();
    QStringList named;
    for (const QString& name : settings_.subreports) {
        const report::SubreportDef* sub = definition.subreportNamed(name);
        if (!sub)
            throw report::reportError(report::DefinitionError,
                                      QStringLiteral("El subreporte '%1' no existe en el reporte").arg(name));
        // The name passed on is the definition's own, not the caller's text.
        named << sub->name;
    }
    rpt.setSubreports(named);
    for (const auto& [name, formula] : settings_.subreportSelections)
        if (definition.subreportNamed(name))
            rpt.setSubreportSelection(name, formula);

    report::AdoProvider data = ModGlobal::gDB().reportData();
    switch (settings_.destination) {
    case DLL_Print::DestinoPantalla(): {
        // The window outlives this call, so it takes over the report and gets its own copy of the
        // data provider. `rpt` and `definition` must not be used after the move.
        auto* window = new report::PreviewWindow(
            std::make_unique<report::ReportRun>(std::move(rpt), std::make_unique<report::AdoProvider>(data)));
        // The QPointer does not own the window; it turns null when the window is destroyed.
        preview_ = window;
        window->show();
        return;
    }
    case DLL_Print::DestinoImpresora(): {
        report::printOn(rpt.run(data), ModGlobal::gImpresion().ImpresoraNombre());
        return;
    }
    // Both codes only write the file; nothing is mailed here.
    case DLL_Print::DestinoArchivo():
    case DLL_Print::DestinoMail(): {
        const QString file = core::trim(settings_.printFileName);
        if (file.isEmpty())
            throw report::reportError(report::ExportError,
                                      QStringLiteral("Falta el archivo de salida (PrintFileName)"));
        report::exportReport(rpt, data, settings_.printFileType, file);
        return;
    }
    default: throw core::VbError(380, QStringLiteral("Destino %1 no válido").arg(settings_.destination));
    }
}

} // namespace output
