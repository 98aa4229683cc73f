#pragma once

#include "print_run_fixture.h"

#include <QString>

#include <utility>

// The print-run fixture with rows of the test's own added to the demo database and the settings the section
// lines read: two decimals for amounts.
class SectionRunTest : public PrintRunTest {
public:
    using PrintRunTest::execute;
    using PrintRunTest::Llamada;

    // A setting of group DATOS, added or replaced, read afresh by the next run.
    void setting(const QString& clave, const QString& valor);

protected:
    // `fixture`: statements separated by ";", run before each test.
    explicit SectionRunTest(QString fixture) : fixture_(std::move(fixture)) {}

    void SetUp() override;
    void TearDown() override;

private:
    QString fixture_;
};
