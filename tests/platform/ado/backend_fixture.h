#pragma once

#include "platform/ado/connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Each database test runs once per back end: the embedded SQLite one and, through ODBC, Debian's
// SQLite ODBC driver. A back end gives the connection string of a database file (created when
// missing).
struct Backend {
    const char* name;
    std::function<QString(const QString& file)> connectionString;
};

std::vector<Backend> allBackends();
inline void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    // Closes the connection and opens it on a new, empty database.
    void openFreshDatabase();

    QTemporaryDir dir;
    QString connectionString;
    ado::Connection cnn;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

#define BRENVAT_ALL_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(allBackends()), backendName)
