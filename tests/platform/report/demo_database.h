/*
 * Gives report tests a throwaway SQLite database filled with the demo data, a one-value query
 * helper and the path of the sample report.
 */
#pragma once

#include "platform/ado/connection.h"
#include "platform/ado/demo_database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report_test {

// A fresh copy of the demo database on the embedded SQLite back end.
class DemoDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        cnn.Open(
            QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(QStringLiteral("demo.db"))));
        ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
    }

    // Returns the first column of the first row as text. No rows gives a null string, so a test
    // cannot tell that from an empty value by isEmpty alone.
    QString scalar(const QString& sql)
    {
        ado::Recordset rs = cnn.Execute(sql);
        return rs.Eof() ? QString() : rs.Fields(0L).Value().toText();
    }

    // Declared before the connection so that it is destroyed after it; the folder is removed once
    // the connection object is gone.
    QTemporaryDir dir;
    ado::Connection cnn;
};

inline QString sampleReport()
{
    return QStringLiteral(BRENVAT_SOURCE_DIR "/reports/RP_MuestraCaja.rpt");
}

} // namespace report_test
