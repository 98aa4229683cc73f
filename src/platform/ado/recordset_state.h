#pragma once

#include "platform/ado/connection_state.h"
#include "platform/ado/session.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace ado::detail {

// Where the last AppendChunk or GetChunk left off: the next call on the same field of the same
// row goes on from there; anything else starts afresh.
struct ChunkCursor {
    int field = -1;
    long position = 0;
    bool appending = false;
    long offset = 0; // GetChunk: bytes or characters already handed out
};

struct RecordsetState {
    bool open = false;
    long cursorLocation = adUseServer;
    long cursorType = adOpenForwardOnly;
    long lockType = adLockReadOnly;
    QString source;
    std::shared_ptr<ConnectionState> connection;
    std::shared_ptr<Session> session;

    std::vector<Column> columns;
    RowTable rows;
    std::vector<bool> rowDeleted; // one a row
    long deleted = 0;             // rows marked deleted
    long position = 0;            // index into rows; -1 before the first, rows.size() after the last

    long editMode = adEditNone;
    Row buffer; // the row being changed or added
    std::vector<bool> changed;
    long positionBeforeAdd = 0;
    ChunkCursor chunk;

    QString table; // the one table of an updatable SELECT
    std::optional<QStringList> tableColumns;
    std::optional<QStringList> keys;
    std::optional<bool> view; // views with INSTEAD OF triggers report no changed rows

    bool isOpen() const { return open && (!session || session->isOpen()); }
    void requireOpen() const;               // 3704
    int indexOf(const QString& name) const; // -1 when absent
    // Names already looked up, as spelt by the caller: a row-by-row loop asks for the same few each row.
    mutable QHash<QString, int> knownNames;
    bool onDeletedRow() const;
    bool atEnd() const;
    bool atStart() const;
    long visibleCount() const;
    // The current row's values (the edit buffer while editing); 3021 without a current row.
    std::span<const core::Variant> current() const;
};

// An open recordset over the rows of a result, tied to the connection's current session.
std::unique_ptr<RecordsetState> openState(const std::shared_ptr<ConnectionState>& connection, ResultSet result,
                                          QString source, long cursorLocation, long cursorType, long lockType);

} // namespace ado::detail
