#pragma once

#include "platform/ado/connection.h"

#include "core/vb_error.h"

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

// The VbError that f raises (number 0 when it raises none).
core::VbError caught(const std::function<void()>& f);
inline long errorNumber(const std::function<void()>& f)
{
    return caught(f).number();
}
inline void PrintTo(const Backend& b, std::ostream* os)
{
    *os << b.name;
}

// Loads bytes into a long field as the voucher print data loads a picture file: the length
// modulo 1024 first (nothing when it is a multiple of 1024), then whole pieces of 1024.
void appendInPieces(ado::Field field, const QByteArray& bytes);

class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    // Closes the connection and opens it on a new, empty database.
    void openFreshDatabase();
    // The first value of the first row as text; empty without rows.
    QString scalar(const QString& sql);
    // A client-side recordset that can add, change and delete rows.
    ado::Recordset openUpdatable(const QString& sql);

    QTemporaryDir dir;
    QString connectionString;
    ado::Connection cnn;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

#define BRENVAT_ALL_BACKENDS(Suite)                                                                                    \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::ValuesIn(allBackends()), backendName)
