/*
 * Reads and edits a recordset's columns through the RecordsetState its fields share; a Field is
 * only a pointer to that state and a column index. The first setValue of an edit copies the
 * current row into a buffer, and changes go there while the fetched rows stay as they were.
 * AppendChunk and GetChunk share one cursor in the state, so one run of pieces is in progress at a
 * time for the whole recordset.
 */
#include "platform/ado/field.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/recordset_state.h"
#include "platform/ado/value_conversion.h"

#include <algorithm>

namespace ado {

using detail::RecordsetSource;

const QString& Field::Name() const
{
    return state_->columns[static_cast<std::size_t>(index_)].name;
}

namespace {

// Reading or setting another field ends a run of chunks.
void leaveChunks(detail::RecordsetState& st, int index)
{
    if (st.chunk.field >= 0 && st.chunk.field != index)
        st.chunk = {};
}

void requireLong(const detail::RecordsetState& st, int index)
{
    st.requireOpen();
    if (!detail::isLongType(st.columns[static_cast<std::size_t>(index)].type))
        detail::raiseAdo(adErrFeatureNotAvailable, RecordsetSource);
}

// A run goes on only for the same field, row and direction, so a GetChunk after an AppendChunk
// starts again at offset 0.
bool sameSpot(const detail::ChunkCursor& c, const detail::RecordsetState& st, int index, bool appending)
{
    return c.field == index && c.position == st.position && c.appending == appending;
}

} // namespace

core::Variant Field::Value() const
{
    leaveChunks(*state_, index_);
    return state_->current()[static_cast<std::size_t>(index_)];
}

void Field::setValue(const core::Variant& value)
{
    detail::RecordsetState& st = *state_;
    st.requireOpen();
    if (st.table.isEmpty() || st.lockType == adLockReadOnly)
        detail::raiseAdo(adErrFeatureNotAvailable, RecordsetSource);
    leaveChunks(st, index_);
    // The first change of an edit copies the whole row, so fields that are not set keep their
    // values, and clears the changed marks of an earlier edit.
    if (st.editMode == adEditNone) {
        const std::span<const core::Variant> row = st.current();
        st.buffer.assign(row.begin(), row.end());
        st.changed.assign(st.columns.size(), false);
        st.editMode = adEditInProgress;
    }
    st.buffer[static_cast<std::size_t>(index_)] =
        detail::toFieldType(st.columns[static_cast<std::size_t>(index_)], value);
    st.changed[static_cast<std::size_t>(index_)] = true;
}

core::Variant Field::OriginalValue() const
{
    detail::RecordsetState& st = *state_;
    st.requireOpen();
    // A row being added has no fetched row behind it, so there is nothing to read back.
    if (st.editMode == adEditAdd)
        return core::Variant::null();
    if (st.atEnd() || st.atStart())
        detail::raiseAdo(adErrNoCurrentRecord, RecordsetSource);
    return st.rows[static_cast<std::size_t>(st.position)][static_cast<std::size_t>(index_)];
}

void Field::AppendChunk(const core::Variant& data)
{
    detail::RecordsetState& st = *state_;
    requireLong(st, index_);
    // The cursor alone is not enough: without an edit in progress the buffer does not hold this
    // row's pieces, so the value starts afresh.
    const bool more = sameSpot(st.chunk, st, index_, true) && st.editMode != adEditNone;
    core::Variant value = data;
    if (more) {
        const core::Variant& sofar = st.buffer[static_cast<std::size_t>(index_)];
        if (detail::isBinaryType(st.columns[static_cast<std::size_t>(index_)].type))
            value = sofar.toBytes() + data.toBytes();
        else
            value = sofar.toText() + data.toText();
    }
    setValue(value);
    // Recorded after setValue, so the next call finds the joined value in the buffer and adds to
    // it.
    st.chunk = {index_, st.position, true, 0};
}

core::Variant Field::GetChunk(long size) const
{
    detail::RecordsetState& st = *state_;
    requireLong(st, index_);
    const core::Variant value = st.current()[static_cast<std::size_t>(index_)];
    if (!sameSpot(st.chunk, st, index_, false))
        st.chunk = {index_, st.position, false, 0};
    if (value.isNull() || size <= 0)
        return core::Variant::null();
    const long from = st.chunk.offset;
    if (value.isBytes()) {
        const QByteArray& bytes = *value.get<QByteArray>();
        if (from >= bytes.size())
            return core::Variant::null();
        // Moves on by what is handed out: 10 bytes read with size 4 come as 4, 4 and 2, then Null.
        // An empty value gives Null at once.
        st.chunk.offset += static_cast<long>(std::min<qsizetype>(size, bytes.size() - from));
        return bytes.mid(from, size);
    }
    const QString text = value.toText();
    if (from >= text.size())
        return core::Variant::null();
    st.chunk.offset += static_cast<long>(std::min<qsizetype>(size, text.size() - from));
    return text.mid(from, size);
}

long Field::ActualSize() const
{
    const detail::Column& column = state_->columns[static_cast<std::size_t>(index_)];
    const core::Variant value = state_->current()[static_cast<std::size_t>(index_)];
    if (value.isNull() || value.isEmpty())
        return 0;
    if (value.isBytes())
        return static_cast<long>(value.get<QByteArray>()->size());
    if (detail::isTextType(column.type) || value.isText()) {
        const long chars = static_cast<long>(value.toText().size());
        const bool wide = column.type == adWChar || column.type == adVarWChar || column.type == adLongVarWChar
            || column.type == adBSTR;
        // "abc" counts 6 in an adVarWChar column and 3 in an adVarChar one.
        return wide ? 2 * chars : chars;
    }
    return column.definedSize;
}

long Field::Type() const
{
    return state_->columns[static_cast<std::size_t>(index_)].type;
}
long Field::DefinedSize() const
{
    return state_->columns[static_cast<std::size_t>(index_)].definedSize;
}
long Field::Precision() const
{
    return state_->columns[static_cast<std::size_t>(index_)].precision;
}
long Field::NumericScale() const
{
    return state_->columns[static_cast<std::size_t>(index_)].scale;
}

long FieldCollection::Count() const
{
    return state_->isOpen() ? static_cast<long>(state_->columns.size()) : 0;
}

Field FieldCollection::Item(long index) const
{
    // Comes before the range check because Count() is 0 on a closed recordset, which would make
    // any index look unknown.
    state_->requireOpen();
    if (index < 0 || index >= Count())
        detail::raiseAdo(adErrItemNotFound, RecordsetSource);
    return Field(state_, static_cast<int>(index));
}

Field FieldCollection::Item(const QString& name) const
{
    return Field(state_, static_cast<int>(indexOf(name)));
}

long FieldCollection::indexOf(const QString& name) const
{
    state_->requireOpen();
    const int i = state_->indexOf(name);
    if (i < 0)
        detail::raiseAdo(adErrItemNotFound, RecordsetSource);
    return i;
}

} // namespace ado
