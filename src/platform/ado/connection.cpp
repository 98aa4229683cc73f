/*
 * Carries out connection calls over one shared ConnectionState, which the recordsets built here
 * also receive. Open parses the connection string, creates the back-end session and applies
 * settings made while closed; later statements, transactions and schema reads use that session.
 * They run inside the state's call(), which turns provider failures into a filled Errors
 * collection and a VbError. Checks for an open or closed connection come before call() and leave
 * Errors alone.
 */
#include "platform/ado/connection.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/backends.h"
#include "platform/ado/connection_state.h"
#include "platform/ado/connection_string.h"
#include "platform/ado/recordset_state.h"
#include "platform/ado/schema_rowsets.h"

namespace ado {

using detail::ConnectionSource;
using detail::raiseAdo;

Connection::Connection() : state_(std::make_shared<detail::ConnectionState>()) {}
// Recordsets may still hold the shared state, so dropping this pointer need not end the session;
// it is closed explicitly.
Connection::~Connection()
{
    if (state_ && state_->session)
        state_->session->close();
}

// The source gets a fresh, closed state instead of a null pointer, so its methods can still be
// called after the move.
Connection::Connection(Connection&& other) noexcept
    : state_(std::exchange(other.state_, std::make_shared<detail::ConnectionState>()))
{}

Connection& Connection::operator=(Connection&& other) noexcept
{
    // Without this test, assigning a connection to itself would close its own session.
    if (this != &other) {
        if (state_->session)
            state_->session->close();
        state_ = std::exchange(other.state_, std::make_shared<detail::ConnectionState>());
    }
    return *this;
}

void Connection::Open(const QString& connectionString, const QString& userId, const QString& password, long)
{
    detail::ConnectionState& st = *state_;
    if (st.isOpen())
        raiseAdo(adErrObjectOpen, ConnectionSource);
    // A string passed in is stored, so a later Open without one uses it again.
    if (!connectionString.isEmpty())
        st.connectionString = connectionString;
    const auto cs = ado::ConnectionString::parse(st.connectionString);
    st.provider = cs.value(u"Provider");
    // Filled before the first call(), because raise() blanks these passwords in provider messages
    // and a failed opening may quote them. The list is rebuilt here, so passwords of an earlier
    // opening are dropped.
    st.passwords = passwordsOf(cs);
    if (!password.isEmpty())
        st.passwords << password;
    detail::OpenRequest request{st.connectionString, userId, password, st.connectionTimeout, st.commandTimeout};
    st.session = st.call([&] { return std::shared_ptr<detail::Session>(detail::openBackend(request)); });
    // A database name set while closed takes effect now, as there was no session to receive it
    // before.
    if (!st.defaultDatabase.isEmpty())
        st.call([&] { st.session->setDefaultDatabase(st.defaultDatabase); });
    // Only read uncommitted needs a call; for another level the new session stays as the back end
    // opened it.
    if (st.isolationLevel == adXactReadUncommitted)
        st.call([&] { st.session->setReadUncommitted(true); });
}

void Connection::Close()
{
    if (!state_->isOpen())
        raiseAdo(adErrObjectClosed, ConnectionSource);
    // The session is closed before the pointer is dropped, since it is shared and reset() alone
    // might not end it. The other settings stay in the state for the next Open.
    state_->session->close();
    state_->session.reset();
}

long Connection::State() const
{
    return state_->isOpen() ? adStateOpen : adStateClosed;
}

QString Connection::ConnectionString() const
{
    return state_->connectionString;
}

void Connection::setConnectionString(const QString& connectionString)
{
    if (state_->isOpen())
        raiseAdo(adErrObjectOpen, ConnectionSource);
    state_->connectionString = connectionString;
}

long Connection::ConnectionTimeout() const
{
    return state_->connectionTimeout;
}

void Connection::setConnectionTimeout(long seconds)
{
    if (state_->isOpen())
        raiseAdo(adErrObjectOpen, ConnectionSource);
    state_->connectionTimeout = seconds;
}

long Connection::CommandTimeout() const
{
    return state_->commandTimeout;
}

void Connection::setCommandTimeout(long seconds)
{
    // Stored even when closed, since Open passes the value on in its request.
    state_->commandTimeout = seconds;
    if (state_->isOpen())
        state_->session->setCommandTimeout(seconds);
}

long Connection::IsolationLevel() const
{
    return state_->isolationLevel;
}

void Connection::setIsolationLevel(long level)
{
    // The session is changed first: if that fails, call() raises and the stored level keeps its
    // old value. Any level but adXactReadUncommitted sends false, so adXactReadCommitted switches
    // uncommitted reads off again.
    if (state_->isOpen())
        state_->call([&] { state_->session->setReadUncommitted(level == adXactReadUncommitted); });
    state_->isolationLevel = level;
}

long Connection::CursorLocation() const
{
    return state_->cursorLocation;
}
void Connection::setCursorLocation(long location)
{
    state_->cursorLocation = location;
}

QString Connection::DefaultDatabase() const
{
    // A name set explicitly wins; the session's own catalog answers only while none has been set.
    if (state_->isOpen() && state_->defaultDatabase.isEmpty())
        return state_->session->catalog();
    return state_->defaultDatabase;
}

void Connection::setDefaultDatabase(const QString& name)
{
    // As with the isolation level, a failed switch leaves the stored name unchanged.
    if (state_->isOpen())
        state_->call([&] { state_->session->setDefaultDatabase(name); });
    state_->defaultDatabase = name;
}

QString Connection::Provider() const
{
    return state_->provider;
}

QString Connection::DbmsName() const
{
    return state_->isOpen() ? state_->session->dbmsName() : QString();
}

namespace {

// A read-only recordset over a statement's rows; closed when it gave none.
std::unique_ptr<detail::RecordsetState> resultState(const std::shared_ptr<detail::ConnectionState>& connection,
                                                    const QString& source, std::optional<detail::ResultSet> result)
{
    // A statement without rows is no error: the caller gets a closed recordset that still carries
    // the connection's cursor location.
    if (!result) {
        auto closed = std::make_unique<detail::RecordsetState>();
        closed->cursorLocation = connection->cursorLocation;
        return closed;
    }
    return detail::openState(connection, std::move(*result), source, connection->cursorLocation, adOpenForwardOnly,
                             adLockReadOnly);
}

} // namespace

Recordset Connection::Execute(const QString& commandText, long* recordsAffected, long)
{
    long affected = 0;
    std::optional<detail::ResultSet> result = state_->execute(commandText, affected);
    // Reached only when the statement succeeded; after a raise the caller's variable keeps its
    // former value.
    if (recordsAffected)
        *recordsAffected = affected;
    return Recordset(resultState(state_, commandText, std::move(result)));
}

Recordset Connection::Execute(const QString& commandText, const std::vector<core::Variant>& parameters)
{
    // query() returns a plain ResultSet, which becomes a filled optional, so resultState takes its
    // open branch.
    return Recordset(resultState(state_, commandText, state_->query(commandText, parameters)));
}

detail::ResultSet Connection::readRows(const QString& commandText, const std::vector<core::Variant>& parameters)
{
    return state_->query(commandText, parameters);
}

Recordset Connection::executeProcedure(const QString& name, const std::vector<core::Variant>& parameters)
{
    return Recordset(resultState(state_, name, state_->callProcedure(name, parameters)));
}

long Connection::executePrepared(const QString& text, const std::vector<core::Variant>& parameters)
{
    return state_->executePrepared(text, parameters);
}

long Connection::BeginTrans()
{
    // On a closed connection openSession() raises 3709 before call() can take a planned fault.
    // Logging follows success, so a failed BEGIN leaves no entry.
    detail::Session& session = state_->openSession();
    const long level = state_->call([&] { return session.beginTransaction(); });
    logTransaction(u"BEGIN TRANSACTION");
    return level;
}

void Connection::CommitTrans()
{
    detail::Session& session = state_->openSession();
    state_->call([&] { session.commit(); });
    logTransaction(u"COMMIT TRANSACTION");
}

void Connection::RollbackTrans()
{
    detail::Session& session = state_->openSession();
    state_->call([&] { session.rollback(); });
    logTransaction(u"ROLLBACK TRANSACTION");
}

// Transactions show in the log among the statements they enclose.
void Connection::logTransaction(QStringView what)
{
    // There is no separate sent text for a transaction step, so the same words fill both parts of
    // the entry.
    state_->log.add(what.toString(), what.toString());
}

ErrorCollection& Connection::Errors()
{
    return state_->errors;
}
const ErrorCollection& Connection::Errors() const
{
    return state_->errors;
}

Recordset Connection::OpenSchema(long schema, const std::vector<core::Variant>& restrictions)
{
    detail::Session& session = state_->openSession();
    detail::ResultSet result = state_->call([&] { return detail::schemaRowset(session, schema, restrictions); });
    // Unlike statement results, this recordset is static rather than forward-only, and its source
    // is empty because no command text produced it.
    return Recordset(
        detail::openState(state_, std::move(result), {}, state_->cursorLocation, adOpenStatic, adLockReadOnly));
}

core::Variant Connection::LastIdentity()
{
    detail::Session& session = state_->openSession();
    return state_->call([&] { return session.lastIdentity(); });
}

StatementLog& Connection::statementLog()
{
    return state_->log;
}
FaultInjector& Connection::faultInjector()
{
    return state_->faults;
}

} // namespace ado
