#pragma once

#include "backend_fixture.h"

#include "platform/ado/demo_database.h"

// A back-end test on a fresh copy of the demo database.
class DemoTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        loadDemo();
    }

    void openFreshDemo()
    {
        openFreshDatabase();
        loadDemo();
    }

    void loadDemo() { ado::createDemoDatabase(cnn, QStringLiteral(BRENVAT_SOURCE_DIR "/demo")); }

    // The first column of the first row as text ("" without rows).
    QString scalar(const QString& sql)
    {
        ado::Recordset rs = cnn.Execute(sql);
        return rs.Eof() ? QString() : rs.Fields(0L).Value().toText();
    }

    long count(const QString& sql)
    {
        ado::Recordset rs;
        rs.Open(sql, cnn);
        return rs.State() == ado::adStateOpen ? rs.RecordCount() : -1;
    }
};
