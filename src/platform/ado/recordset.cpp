/*
 * Implements a cursor over a result held by the recordset, with edits written through to the
 * database. Open() runs the statement and swaps in a new state object; the other methods work on
 * that state, which holds the position, the edit mode with its buffer, and a deleted flag for each
 * row. Deleted rows keep their place and are stepped over, so positions do not shift. Update()
 * writes to the database first and to the rows second, and moving the cursor saves a pending edit
 * before it leaves the row.
 */
#include "platform/ado/recordset.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset_state.h"
#include "platform/ado/recordset_writer.h"

#include <algorithm>

namespace ado {

using detail::raiseAdo;
using detail::RecordsetSource;

Recordset::Recordset() : state_(std::make_unique<detail::RecordsetState>()) {}
Recordset::Recordset(std::unique_ptr<detail::RecordsetState> state) : state_(std::move(state)) {}
Recordset::~Recordset() = default;

// The source gets a fresh state instead of null, so it remains usable as a closed recordset and
// the methods can use state_ without a null test.
Recordset::Recordset(Recordset&& other) noexcept
    : state_(std::exchange(other.state_, std::make_unique<detail::RecordsetState>()))
{}

Recordset& Recordset::operator=(Recordset&& other) noexcept
{
    if (this != &other)
        state_ = std::exchange(other.state_, std::make_unique<detail::RecordsetState>());
    return *this;
}

void Recordset::Open(const QString& source, Connection& activeConnection, long cursorType, long lockType, long)
{
    if (state_->isOpen())
        raiseAdo(adErrObjectOpen, RecordsetSource);
    const std::shared_ptr<detail::ConnectionState> connection = activeConnection.state_;
    long affected = 0;
    // Runs before anything is stored, so a failing statement leaves the recordset as it was.
    std::optional<detail::ResultSet> result = connection->execute(source, affected);
    // A client-side cursor is static whatever was asked for: adUseClient with adOpenForwardOnly
    // gives adOpenStatic. The types are stored before the test for a result, so a recordset left
    // closed reports them too.
    state_->cursorType =
        state_->cursorLocation == adUseClient || cursorType == adOpenUnspecified ? adOpenStatic : cursorType;
    state_->lockType = lockType == adLockUnspecified ? adLockReadOnly : lockType;
    if (!result)
        return; // a statement without rows leaves the recordset closed, as ADO does
    auto st = detail::openState(connection, std::move(*result), source, state_->cursorLocation, state_->cursorType,
                                state_->lockType);
    // requireUpdatable() refuses an empty table name, so adding and deleting depend on the name
    // found here.
    if (st->lockType != adLockReadOnly)
        st->table = detail::singleTableOf(source);
    state_ = std::move(st);
}

void Recordset::Close()
{
    state_->requireOpen();
    if (state_->editMode != adEditNone)
        raiseAdo(adErrIllegalOperation, RecordsetSource);
    // Cursor location, cursor type and lock type survive for the next Open(); everything else
    // starts over.
    auto fresh = std::make_unique<detail::RecordsetState>();
    fresh->cursorLocation = state_->cursorLocation;
    fresh->cursorType = state_->cursorType;
    fresh->lockType = state_->lockType;
    state_ = std::move(fresh);
}

long Recordset::State() const
{
    return state_->isOpen() ? adStateOpen : adStateClosed;
}

long Recordset::CursorLocation() const
{
    return state_->cursorLocation;
}
void Recordset::setCursorLocation(long location)
{
    state_->cursorLocation = location;
}
long Recordset::CursorType() const
{
    return state_->cursorType;
}
void Recordset::setCursorType(long cursorType)
{
    if (state_->isOpen())
        raiseAdo(adErrObjectOpen, RecordsetSource);
    state_->cursorType = cursorType;
}
long Recordset::LockType() const
{
    return state_->lockType;
}
void Recordset::setLockType(long lockType)
{
    if (state_->isOpen())
        raiseAdo(adErrObjectOpen, RecordsetSource);
    state_->lockType = lockType;
}
const QString& Recordset::Source() const
{
    return state_->source;
}

bool Recordset::Eof() const
{
    state_->requireOpen();
    return state_->atEnd();
}

bool Recordset::Bof() const
{
    state_->requireOpen();
    return state_->atStart();
}

namespace {

// A pending edit is saved before the cursor moves, as ADO does.
void saveBeforeMove(Recordset& rs, const detail::RecordsetState& st)
{
    st.requireOpen();
    if (st.editMode != adEditNone)
        rs.Update();
}

// Walks from a row in the direction of step until it meets one that is not deleted. With rows 0 to
// 3 and 1 and 2 deleted, starting at 1 going up gives 3, and starting at 2 going down gives 0.
// When none is left the result is rows.size() going up or -1 going down; a start outside the rows
// is returned unchanged.
long firstVisible(const detail::RecordsetState& st, long from, long step)
{
    long i = from;
    while (i >= 0 && i < static_cast<long>(st.rows.size()) && st.rowDeleted[static_cast<std::size_t>(i)])
        i += step;
    return i;
}

} // namespace

void Recordset::MoveFirst()
{
    saveBeforeMove(*this, *state_);
    state_->position = firstVisible(*state_, 0, 1);
}

void Recordset::MoveLast()
{
    saveBeforeMove(*this, *state_);
    const long last = firstVisible(*state_, static_cast<long>(state_->rows.size()) - 1, -1);
    // With no visible row the position goes past the last row, just where MoveFirst() ends up in
    // that case.
    state_->position = last < 0 ? static_cast<long>(state_->rows.size()) : last;
}

void Recordset::MoveNext()
{
    saveBeforeMove(*this, *state_);
    if (state_->atEnd())
        raiseAdo(adErrNoCurrentRecord, RecordsetSource);
    state_->position = firstVisible(*state_, state_->position + 1, 1);
    // Stepping off the end passes a number beyond the rows: with 4 rows the position becomes 4 and
    // the argument 5, so prefetch() has to accept that.
    state_->rows.prefetch(static_cast<std::size_t>(state_->position) + 1);
}

void Recordset::MovePrevious()
{
    saveBeforeMove(*this, *state_);
    if (state_->atStart())
        raiseAdo(adErrNoCurrentRecord, RecordsetSource);
    // Stepping back from the first visible row gives -1, the position before the rows.
    state_->position = firstVisible(*state_, state_->position - 1, -1);
}

long Recordset::RecordCount() const
{
    state_->requireOpen();
    return state_->visibleCount();
}

long Recordset::EditMode() const
{
    state_->requireOpen();
    return state_->editMode;
}

FieldCollection Recordset::Fields() const
{
    return FieldCollection(state_.get());
}

namespace {

void requireUpdatable(const detail::RecordsetState& st)
{
    st.requireOpen();
    if (st.table.isEmpty() || st.lockType == adLockReadOnly)
        raiseAdo(adErrFeatureNotAvailable, RecordsetSource);
}

} // namespace

void Recordset::AddNew()
{
    requireUpdatable(*state_);
    // An edit still pending is saved, not dropped; if that fails, the exception leaves before a
    // new row is begun.
    if (state_->editMode != adEditNone)
        Update();
    detail::RecordsetState& st = *state_;
    st.positionBeforeAdd = st.position;
    st.chunk = {};
    // Every column starts as null and unchanged, so a column set to null on purpose can be told
    // from one never touched.
    st.buffer.assign(st.columns.size(), core::Variant::null());
    st.changed.assign(st.columns.size(), false);
    st.editMode = adEditAdd;
}

void Recordset::Update()
{
    detail::RecordsetState& st = *state_;
    st.requireOpen();
    if (st.editMode == adEditNone)
        return;
    if (st.editMode == adEditAdd) {
        // The database comes first: if the insert throws, the lines below do not run and the edit
        // stays pending for another Update() or a CancelUpdate(). The update branch follows the
        // same order.
        st.connection->call([&] { detail::insertRow(st); });
        st.rows.append(st.buffer);
        // rows and rowDeleted share one index and must grow together. With 4 rows before the
        // insert, the new one gets index 4 and becomes the current row.
        st.rowDeleted.push_back(false);
        st.position = static_cast<long>(st.rows.size()) - 1;
    } else {
        st.connection->call([&] { detail::updateRow(st); });
        std::copy(st.buffer.begin(), st.buffer.end(), st.rows[static_cast<std::size_t>(st.position)].begin());
    }
    st.editMode = adEditNone;
    st.chunk = {};
    st.buffer.clear();
}

void Recordset::CancelUpdate()
{
    detail::RecordsetState& st = *state_;
    st.requireOpen();
    // Only an added row needs its old position back. Without a pending edit the call changes
    // nothing that matters, which lets Delete() call it unconditionally.
    if (st.editMode == adEditAdd)
        st.position = st.positionBeforeAdd;
    st.editMode = adEditNone;
    st.chunk = {};
    st.buffer.clear();
}

void Recordset::Delete()
{
    requireUpdatable(*state_);
    detail::RecordsetState& st = *state_;
    // A new row that was not saved exists only in the buffer, so dropping the edit is enough and
    // the database is not asked.
    if (st.editMode == adEditAdd) {
        CancelUpdate();
        return;
    }
    CancelUpdate();
    // The two position tests come first, so that the flag is looked up only for a position on a
    // row. The flag itself catches a second Delete() before the cursor has moved.
    if (st.atEnd() || st.atStart() || st.rowDeleted[static_cast<std::size_t>(st.position)])
        raiseAdo(adErrNoCurrentRecord, RecordsetSource);
    st.connection->call([&] { detail::deleteRow(st); });
    // Marked only once the database has deleted the row. The cursor stays on it until the next
    // move, and the count in deleted must keep step with the flags.
    st.rowDeleted[static_cast<std::size_t>(st.position)] = true;
    ++st.deleted;
}

} // namespace ado
