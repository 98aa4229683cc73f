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
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

long RecordsetState::visibleCount() const
{
    long n = 0;
    for (const RecordRow& r : rows)
        n += r.deleted ? 0 : 1;
    return n;
}

bool RecordsetState::atEnd() const
{
    if (editMode == adEditAdd)
        return false;
    return position >= static_cast<long>(rows.size()) || visibleCount() == 0;
}

bool RecordsetState::atStart() const
{
    if (editMode == adEditAdd)
        return false;
    return position < 0 || visibleCount() == 0;
}

const Row& RecordsetState::current() const
{
    requireOpen();
    if (editMode != adEditNone)
        return buffer;
    if (atEnd() || atStart())
        raiseAdo(adErrNoCurrentRecord, RecordsetSource);
    const RecordRow& row = rows[static_cast<std::size_t>(position)];
    if (row.deleted)
        throw core::VbError(hrDeletedRow, QStringLiteral("The current row has been deleted."), RecordsetSource);
    return row.values;
}

} // namespace ado::detail
