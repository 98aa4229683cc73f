#pragma once

#include "core/variant.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace report {
class PreviewWindow;
}

namespace output {

// The connection a report or sub-report was given. The reports read through the main database
// connection whatever is set here, so the text is kept without its password and the password not at all.
struct ReportConnection {
    QString connect; // password values replaced by "***"
    QString dataSource;
    QString userName;
    bool passwordGiven = false;
};

// Everything set on the report control; what a run does not set stays from the runs before.
struct ReportControlSettings {
    QString reportFileName;
    QString selectionFormula;
    ReportConnection connection;
    std::map<int, QString> formulas; // slot -> "name = value"
    std::map<int, QString> list;     // the indexed list; kept, no effect on the engine
    // The sub-report being changed; "" is the main report.
    QString subreportToChange;
    // The sub-reports named since the report file was last set, in order.
    QStringList subreports;
    std::vector<std::pair<QString, QString>> subreportSelections; // name -> selection
    std::vector<std::pair<QString, ReportConnection>> subreportConnections;
    std::int32_t destination = 0;
    // Boolean and numeric settings the control takes by number; kept, no effect on the engine.
    std::map<int, core::Variant> numbered;
    QString printFileName;
    std::int32_t printFileType = 0;
};

// The report control: settings made one at a time, then PrintReport runs the report file through the
// report engine, with the main database connection, to the screen (0), the printer named on the printing
// object (1) or the export file (2 and 3, DLL_Print's destination codes). Failures are VbErrors.
class ReportControl {
public:
    void setReportFileName(const QString& path);
    // Of the main report, or of the sub-report being changed.
    void setSelectionFormula(const QString& formula);
    // The connection text and its parts, of the main report or of the sub-report being changed.
    void setConnect(const QString& text);
    void setDataSource(const QString& dsn);
    void setUserName(const QString& uid);
    void setPassword(const QString& pwd);
    // "name = value" for formula slot `slot`.
    void setFormula(int slot, const QString& assignment);
    void setListEntry(int index, const QString& text);
    void setSubreportToChange(const QString& name);
    void setDestination(std::int32_t destination);
    void setNumbered(int id, const core::Variant& value);
    // "PrintFileName" or "PrintFileType" (a number: VbError 13 otherwise); any other name raises VbError 438.
    void setProperty(const QString& name, const core::Variant& value);

    // Runs the report. A sub-report named since the report file was set must be in the report; stored
    // selections go to the sub-reports the report has.
    void PrintReport();

    const ReportControlSettings& settings() const { return settings_; }
    // The preview window of the last screen run while it is open.
    report::PreviewWindow* preview() const;

private:
    ReportConnection& target();

    ReportControlSettings settings_;
    QPointer<report::PreviewWindow> preview_;
};

} // namespace output
