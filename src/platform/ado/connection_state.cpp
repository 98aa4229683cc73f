/*
 * Runs command texts on the shared session and turns provider failures into VbErrors. The four
 * statement methods each pass a lambda to logged(), which checks that the session is open, runs
 * the lambda through call() and logs the text on success and failure alike. Provider errors and
 * planned faults end in raise().
 */
#include "platform/ado/connection_state.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/connection_string.h"

#include "core/vb_error.h"

namespace ado::detail {

Session& ConnectionState::openSession()
{
    if (!isOpen())
        raiseAdo(adErrInvalidConnection, ConnectionSource);
    return *session;
}

std::optional<ResultSet> ConnectionState::execute(const QString& text, long& affected)
{
    // The session gets sent by reference, so whatever it wrote there before throwing can still be
    // logged.
    return logged(text, [&](Session& s, QString& sent) { return s.execute(text, affected, sent); });
}

ResultSet ConnectionState::query(const QString& text, const std::vector<core::Variant>& parameters)
{
    return logged(text, [&](Session& s, QString& sent) { return s.query(text, parameters, sent); });
}

long ConnectionState::executePrepared(const QString& text, const std::vector<core::Variant>& parameters)
{
    return logged(text, [&](Session& s, QString& sent) { return s.executePrepared(text, parameters, sent); });
}

ResultSet ConnectionState::callProcedure(const QString& name, const std::vector<core::Variant>& parameters)
{
    return logged(name, [&](Session& s, QString& sent) { return s.callProcedure(name, parameters, sent); });
}

void ConnectionState::raise(std::vector<Error> records)
{
    // Error has no setters, so each record is rebuilt around its redacted text.
    for (Error& e : records) {
        const QString text = redactPasswords(e.Description(), passwords);
        e = Error(e.Number(), text, e.SQLState(), e.NativeError(), e.Source());
    }
    // front() below needs at least one record.
    if (records.empty())
        records.push_back(providerError(0, {}, QStringLiteral("Unspecified error"), ConnectionSource));
    // Errors is filled before the throw so a handler can read every record; the VbError carries
    // just the first.
    errors.replace(records);
    const Error& first = records.front();
    throw core::VbError(first.Number(), first.Description(), first.Source());
}

} // namespace ado::detail
