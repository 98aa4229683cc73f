#pragma once

#include "output_fixture.h"

#include "support/fake_environment.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The report file choice on the demo database: the program folder of OutputTest as the folder of the forms,
// TEMP set (so the local report cache is on, under the private temporary folder), this station's key set, an
// empty report table (unless keepsDemoReports), and a purchase voucher type "CPA" beside the sales types.
class ReportFilesTest : public OutputTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The demo's report rows stay; otherwise each case writes the rows it needs.
    virtual bool keepsDemoReports() const { return false; }

    // A file in the program folder (sub-folders made as needed); its content is its relative path, so a
    // copy tells where it came from.
    void writeForm(const QString& relative, const std::optional<QDateTime>& modified = std::nullopt);
    // Any file, with the content given.
    static void writeFile(const QString& path, const QByteArray& content,
                          const std::optional<QDateTime>& modified = std::nullopt);
    // A TA_REPORTES row written as "NOMBRE;Archivo;Archivo2;Archivo3;Archivo4" (missing parts are empty);
    // "{prog}" stands for the program folder.
    void putReport(const QString& row);
    // "{prog}" replaced by the program folder.
    QString inProgram(const QString& text) const;
    // What a chosen path is, for comparing: "cache:" + the content of a copy in the local report cache
    // (the relative path of the form it copies), "program:" + a path in the program folder, else the path.
    QString where(const QString& path) const;
    QString cacheFolder() const { return tempFolder() + QStringLiteral("/QTR_RPT_CACHE"); }
    // The message that a report file is missing, answered.
    void expectMissing(const QString& file, const QString& name);

    FakeEnvironment environment;
};
