#pragma once

#include "db/db_dll.h"

#include "support/scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh copy of the demo database in a private folder for each test, reached the way the program reaches its
// server: the SQL Server provider is served by the embedded back end, and a relative database name
// names a file of that folder. The process-wide DB_Dll instances and the session user start afresh.
class DbTest : public ::testing::Test {
protected:
    static const QString DatabaseName;

    void SetUp() override;
    void TearDown() override;

    // Opens ModGlobal::gDB() from the connection string it builds for server "SRV01". With `backend`, the server
    // provider is served by that back end instead (an ODBC driver, say) and the database is named by its full path,
    // which the ODBC driver needs.
    void openMain(const char* backend = nullptr);
    // Closes the main connection and points it where it cannot be opened again.
    void closeForGood();
    // The suite's error box that reports the refused reopening, answered with `answer`.
    void expectReopenRefused(int answer);
    // Runs statements straight on the main connection, outside DB_Dll.
    void execute(const QString& sql);
    // One value of the first row of a query on the main connection.
    core::Variant scalar(const QString& sql);

    QTemporaryDir dir;
    ScriptedPrompter prompter;
};
