/*
 * Holds the one LookupSettings object shared by all callers, created at the first call.
 */
#include "session/lookup_settings.h"

namespace session {

LookupSettings& lookupSettings()
{
    static LookupSettings settings;
    return settings;
}

} // namespace session
