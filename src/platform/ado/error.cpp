/*
 * Gives checked, zero-based access to the collected errors: with two items, 0 and 1 work and 2
 * raises.
 */
#include "platform/ado/error.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/constants.h"

namespace ado {

const Error& ErrorCollection::Item(long index) const
{
    if (index < 0 || index >= Count())
        detail::raiseAdo(adErrItemNotFound, QStringLiteral("ADODB.Errors"));
    return items_[static_cast<std::size_t>(index)];
}

} // namespace ado
