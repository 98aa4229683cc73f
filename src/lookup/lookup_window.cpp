/*
 * Keeps the program's one set of window makers, created on first use.
 */
#include "lookup/lookup_window.h"

namespace lookup {

LookupWindowMakers& lookupWindowMakers()
{
    static LookupWindowMakers makers;
    return makers;
}

} // namespace lookup
