/*
 * Tells where a recordset's cursor stands, which values it shows there, and builds an open state
 * from a query result. The position, the deletion marks, the edit mode and the edit buffer
 * together decide each answer. An edit under way overrides the position: current() then hands out
 * the buffer, and a row being added counts as neither start nor end.
 */
#include "platform/ado/recordset_state.h"

#include "platform/ado/ado_errors.h"

#include "core/vb_error.h"

namespace ado::detail {

void RecordsetState::requireOpen() const
{
    if (!isOpen())
        raiseAdo(adErrObjectClosed, RecordsetSource);
}

int RecordsetState::indexOf(const QString& name) const
{
    // Misses are kept too, as -1, so columns must not change once names have been looked up.
    if (const auto known = knownNames.constFind(name); known != knownNames.cend())
        return *known;
    int found = -1;
    for (std::size_t i = 0; i < columns.size() && found < 0; ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            found = static_cast<int>(i);
    // A copy of its own: the caller's text may be borrowed.
    knownNames.insert(QString(name.constData(), name.size()), found);
    return found;
}

long RecordsetState::visibleCount() const
{
    return static_cast<long>(rows.size()) - deleted;
}

// A deleted row stays current until the cursor moves.
bool RecordsetState::onDeletedRow() const
{
    return position >= 0 && position < static_cast<long>(rows.size()) && rowDeleted[static_cast<std::size_t>(position)];
}

bool RecordsetState::atEnd() const
{
    if (editMode == adEditAdd)
        return false;
    // An empty result opens at position 0 of 0 rows: the first test makes it the end, and the
    // visible count makes it the start as well.
    return position >= static_cast<long>(rows.size()) || (visibleCount() == 0 && !onDeletedRow());
}

bool RecordsetState::atStart() const
{
    if (editMode == adEditAdd)
        return false;
    return position < 0 || (visibleCount() == 0 && !onDeletedRow());
}

std::span<const core::Variant> RecordsetState::current() const
{
    requireOpen();
    if (editMode != adEditNone)
        return buffer;
    if (atEnd() || atStart())
        raiseAdo(adErrNoCurrentRecord, RecordsetSource);
    // The two tests above leave position within 0 to rows.size() - 1, so indexing needs no further
    // check.
    if (rowDeleted[static_cast<std::size_t>(position)])
        throw core::VbError(hrDeletedRow, QStringLiteral("The current row has been deleted."), RecordsetSource);
    return rows[static_cast<std::size_t>(position)];
}

std::unique_ptr<RecordsetState> openState(const std::shared_ptr<ConnectionState>& connection, ResultSet result,
                                          QString source, long cursorLocation, long cursorType, long lockType)
{
    auto st = std::make_unique<RecordsetState>();
    st->open = true;
    st->cursorLocation = cursorLocation;
    st->cursorType = cursorType;
    st->lockType = lockType;
    st->source = std::move(source);
    st->connection = connection;
    st->session = connection->session;
    st->columns = std::move(result.columns);
    st->rows = std::move(result.rows);
    // Sized from st->rows, because the move above emptied result.rows.
    st->rowDeleted.assign(st->rows.size(), false);
    return st;
}

} // namespace ado::detail
