#include "platform/ado/field.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/recordset_state.h"
#include "platform/ado/value_conversion.h"

namespace ado {

using detail::RecordsetSource;

const QString& Field::Name() const
{
    return state_->columns[static_cast<std::size_t>(index_)].name;
}

core::Variant Field::Value() const
{
    return state_->current()[static_cast<std::size_t>(index_)];
}

void Field::setValue(const core::Variant& value)
{
    detail::RecordsetState& st = *state_;
    st.requireOpen();
    if (st.table.isEmpty() || st.lockType == adLockReadOnly)
        detail::raiseAdo(adErrFeatureNotAvailable, RecordsetSource);
    if (st.editMode == adEditNone) {
        st.buffer = st.current();
        st.changed.assign(st.columns.size(), false);
        st.editMode = adEditInProgress;
    }
    st.buffer[static_cast<std::size_t>(index_)] = detail::toFieldType(st.columns[static_cast<std::size_t>(index_)], value);
    st.changed[static_cast<std::size_t>(index_)] = true;
}

core::Variant Field::OriginalValue() const
{
    detail::RecordsetState& st = *state_;
    st.requireOpen();
    if (st.editMode == adEditAdd)
        return core::Variant::null();
    if (st.atEnd() || st.atStart())
        detail::raiseAdo(adErrNoCurrentRecord, RecordsetSource);
    return st.rows[static_cast<std::size_t>(st.position)].values[static_cast<std::size_t>(index_)];
}

long Field::Type() const { return state_->columns[static_cast<std::size_t>(index_)].type; }
long Field::DefinedSize() const { return state_->columns[static_cast<std::size_t>(index_)].definedSize; }
long Field::Precision() const { return state_->columns[static_cast<std::size_t>(index_)].precision; }
long Field::NumericScale() const { return state_->columns[static_cast<std::size_t>(index_)].scale; }

long FieldCollection::Count() const
{
    return state_->isOpen() ? static_cast<long>(state_->columns.size()) : 0;
}

Field FieldCollection::Item(long index) const
{
    state_->requireOpen();
    if (index < 0 || index >= Count())
        detail::raiseAdo(adErrItemNotFound, RecordsetSource);
    return Field(state_, static_cast<int>(index));
}

Field FieldCollection::Item(const QString& name) const
{
    state_->requireOpen();
    const int i = state_->indexOf(name);
    if (i < 0)
        detail::raiseAdo(adErrItemNotFound, RecordsetSource);
    return Field(state_, i);
}

} // namespace ado
