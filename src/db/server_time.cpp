/*
 * Keeps one process-wide callback that setServerTimeReader replaces and serverTime calls afresh on
 * each request.
 */
#include "db/server_time.h"

#include "platform/sys/clock.h"

namespace db {

namespace {

ServerTimeReader& reader()
{
    // Created at first use, so a reader can be registered even during static initialisation.
    static ServerTimeReader registered;
    return registered;
}

} // namespace

void setServerTimeReader(ServerTimeReader reader_)
{
    reader() = std::move(reader_);
}

QDateTime serverTime()
{
    return reader() ? reader()() : sys::clock().now();
}

} // namespace db
