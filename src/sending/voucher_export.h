#pragma once

#include <QString>

namespace sending {

// The dated export folder of a voucher mail: TEMP\E-MAILS\ENVIOS\<date>\<time> under the program's private
// temporary folder, each missing level created (owner only, and writable: the export writes into it).
QString exportFolder();

// The configured attachment format ("eMail_formatoadjunto"), trimmed; blank gives "PDF".
QString attachmentFormat();

// The printing object's export type of a format: HTML/HTM 22, RTF 15, XLS 25, PDF 31, RPT 7; 0 for any other.
int formatCode(const QString& format);

// The file extension of an export in the format: the spreadsheet export writes a workbook, ".xlsx".
QString formatExtension(const QString& format);

} // namespace sending
