#pragma once

#include <QDateTime>
#include <QString>

// The list lookup window's extra commands: the suite's maintenance program of the looked-up table
// ("N&uevo") and the report of an article missing from stock (F12).
namespace lookup {

// The maintenance program of a table: its key in brenvat.conf [Programas] (the programs' file names belong
// to the installation) and the additional parameter it is started with.
struct MaintenanceProgram {
    QString settingKey;
    QString parameter;
};
MaintenanceProgram maintenanceProgram(const QString& tablaConsulta);

// Starts the table's maintenance program with the session's command line; the program tells the user when
// it cannot.
void startMaintenanceProgram(const QString& tablaConsulta);

// The question F12 asks before reporting the article.
QString missingStockQuestion(const QString& code, const QString& description);

// Writes one V_MV_FALTANTES row for the article, with the code in the suite's 25-character form, the time
// `now` and the logged-in user (the database login when nobody logged in). Values travel as bound
// parameters. Throws core::VbError when the database refuses the row.
void insertMissingArticle(const QString& code, const QString& description, const QDateTime& now);

} // namespace lookup
