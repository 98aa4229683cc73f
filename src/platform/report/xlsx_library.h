#pragma once

#include <QString>

#include <xlsxwriter.h>

namespace report {

// The libxlsxwriter functions the spreadsheet export calls. The library, with the libraries it needs in turn, is
// loaded by the first spreadsheet written instead of with the program, so the start does not wait for it.
struct XlsxLibrary {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::lxw_strerror) lxw_strerror;
};

// Loads libxlsxwriter on the first call. Throws the export's error that `path` cannot be made when it cannot be
// loaded; a later call tries again.
const XlsxLibrary& libxlsxwriter(const QString& path);

} // namespace report
