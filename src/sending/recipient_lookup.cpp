/*
 * Keeps the registered lookup engine as a non-owning pointer; a later registration replaces it.
 */
#include "sending/recipient_lookup.h"

namespace sending {

namespace {

LookupService* registered = nullptr;

} // namespace

void setLookupService(LookupService* service)
{
    registered = service;
}

LookupService* lookupService()
{
    return registered;
}

} // namespace sending
