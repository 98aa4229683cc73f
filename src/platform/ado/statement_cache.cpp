/*
 * Keeps statements in a list ordered by use, with a hash from key to list position, so a lookup,
 * move or eviction needs no walk through the list.
 */
#include "platform/ado/statement_cache.h"

namespace ado::detail {

CachedStatement* StatementCache::find(const QString& key)
{
    const auto it = index_.constFind(key);
    if (it == index_.constEnd())
        return nullptr;
    entries_.splice(entries_.begin(), entries_, *it);
    return &entries_.front().second;
}

CachedStatement& StatementCache::insert(const QString& key, CachedStatement statement)
{
    if (const auto it = index_.constFind(key); it != index_.constEnd()) {
        entries_.erase(*it);
        index_.erase(it);
    }
    entries_.emplace_front(key, std::move(statement));
    index_.insert(key, entries_.begin());
    while (entries_.size() > capacity_) {
        // The index entry goes first, because its key is read from the list entry that pop_back()
        // destroys.
        index_.remove(entries_.back().first);
        entries_.pop_back();
    }
    return entries_.front().second;
}

void StatementCache::clear()
{
    index_.clear();
    entries_.clear();
}

} // namespace ado::detail
