/*
 * Gives the spreadsheet export its libxlsxwriter functions through pointers filled in at run time.
 * libxlsxwriter() keeps one loader for the whole process, and bind tells it which symbol belongs
 * in which field.
 */
#include "platform/report/xlsx_library.h"

#include "platform/report/report_error.h"
#include "platform/sys/library_on_demand.h"

namespace report {
namespace {

// A new function needs both a field in XlsxLibrary and a line here. The compiler cannot check the
// symbol name in the string, so it must match the exported name exactly.
void bind(sys::SymbolBinder& bind, XlsxLibrary& f)
{
    bind(f.workbook_new, "workbook_new");
    bind(f.workbook_add_worksheet, "workbook_add_worksheet");
    bind(f.workbook_add_format, "workbook_add_format");
    bind(f.workbook_close, "workbook_close");
    bind(f.worksheet_write_string, "worksheet_write_string");
    bind(f.worksheet_write_number, "worksheet_write_number");
    bind(f.worksheet_write_datetime, "worksheet_write_datetime");
    bind(f.worksheet_set_column, "worksheet_set_column");
    bind(f.worksheet_freeze_panes, "worksheet_freeze_panes");
    bind(f.format_set_num_format, "format_set_num_format");
    bind(f.format_set_bold, "format_set_bold");
    bind(f.lxw_strerror, "lxw_strerror");
}

} // namespace

const XlsxLibrary& libxlsxwriter(const QString& path)
{
    // Created once and never deleted, so the returned reference stays usable during program
    // shutdown.
    static auto* library = new sys::LibraryOnDemand<XlsxLibrary>(
#ifdef Q_OS_WIN
        {{QStringLiteral("xlsxwriter")}, {QStringLiteral("libxlsxwriter")}},
#else
        {{QStringLiteral("xlsxwriter"), 4}},
#endif
        bind);
    if (const XlsxLibrary* functions = library->load())
        return *functions;
    throw reportError(ExportError, QStringLiteral("No se puede crear %1: %2").arg(path, library->error()));
}

} // namespace report
