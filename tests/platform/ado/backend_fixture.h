#pragma once

#include "platform/ado/connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Each database test runs once per back end: the embedded SQLite one and, through ODBC, Debian's
// SQLite ODBC driver. A back end hands out the connection string of a fresh, empty database.
struct Backend {
    const char* name;
    std::function<QString(const QTemporaryDir&)> connectionString;
};

std::vector<Backend> allBackends();
inline void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    // Opens a second connection on the same database.
    void reopen(ado::Connection& cnn) const;

    QTemporaryDir dir;
    QString connectionString;
    ado::Connection cnn;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

#define BRENVAT_ALL_BACKENDS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(allBackends()), backendName)
