#pragma once

#include "platform/ado/constants.h"
#include "platform/ado/error.h"
#include "platform/ado/fault_injector.h"
#include "platform/ado/session.h"
#include "platform/ado/statement_log.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace ado::detail {

inline const QString ConnectionSource = QStringLiteral("ADODB.Connection");
inline const QString RecordsetSource = QStringLiteral("ADODB.Recordset");

// What a Connection and the recordsets opened on it share.
struct ConnectionState {
    std::shared_ptr<Session> session;
    QString connectionString;
    QString provider;
    QString defaultDatabase;
    QStringList passwords; // of the last Open, kept out of error texts
    long connectionTimeout = 15;
    long commandTimeout = 30;
    long isolationLevel = adXactReadCommitted;
    long cursorLocation = adUseServer;
    ErrorCollection errors;
    StatementLog log;
    FaultInjector faults;

    bool isOpen() const { return session && session->isOpen(); }
    // The open session; raises 3709 when the connection is closed.
    Session& openSession();

    // Runs one back-end call: a planned fault or a provider error fills Errors and raises VbError.
    template <typename F>
    auto call(F&& f) -> decltype(f())
    {
        if (auto fault = faults.take())
            raise(std::move(*fault));
        try {
            return f();
        } catch (const ProviderError& e) {
            raise(e.records());
        }
    }

    [[noreturn]] void raise(std::vector<Error> records);

    // Run a command text on the open session through call(), logging it.
    std::optional<ResultSet> execute(const QString& text, long& affected);
    ResultSet query(const QString& text, const std::vector<core::Variant>& parameters);
    long executePrepared(const QString& text, const std::vector<core::Variant>& parameters);
    ResultSet callProcedure(const QString& name, const std::vector<core::Variant>& parameters);

private:
    template <typename F>
    auto logged(const QString& text, F&& f) -> decltype(f(std::declval<Session&>(), std::declval<QString&>()))
    {
        Session& s = openSession();
        QString sent;
        try {
            auto result = call([&] { return f(s, sent); });
            log.add(text, sent);
            return result;
        } catch (...) {
            log.add(text, sent);
            throw;
        }
    }
};

} // namespace ado::detail
