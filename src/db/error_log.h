#pragma once

#include <QDateTime>
#include <QString>

namespace db {

// The two error reports that write ZRERR.LOG; they differ in small points of wording.
enum class ErrorReporter {
    ReportaError,       // ModGlobal::ReportaError: title "... - 2 ", " Respondio : ", "Si"
    TratamientoErrores, // DB_Dll::TratamientoErrores: title "... - 5 ", " Respondió : ", "Sí"
};

// The name a log line gives to a message-box answer; empty for OK and anything unknown.
QString answerName(int answer, ErrorReporter reporter);

// One line of ZRERR.LOG, without its line end: "mm-dd-yyyy hh:mm:ss Rutina: <routine> Mensaje <message>
// Respondio : <answer>". `routinePart` is the part of the box's title that names the routine (" - name").
QString errorLogLine(const QDateTime& when, const QString& routinePart, const QString& message, int answer,
                     ErrorReporter reporter);

// ZRERR.LOG of ModGlobal::ReportaError: in the folder TMP names when TEMP is set, else (or when that is
// blank) in the suite library's temporary folder.
QString temporaryErrorLogFile();
// ZRERR.LOG of DB_Dll::TratamientoErrores: `gLogErr` when it is not blank, else beside the program
// (written to the data folder).
QString databaseErrorLogFile(const QString& gLogErr);

// Creates the file when missing; false when it cannot be opened.
bool touchErrorLog(const QString& path);
// Appends the line and a CR LF in Windows-1252, creating the file when missing; false when it cannot.
bool appendErrorLog(const QString& path, const QString& line);

} // namespace db
