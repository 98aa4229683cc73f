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
};
