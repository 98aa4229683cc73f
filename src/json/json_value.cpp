/*
 * Looks up, adds and replaces dictionary entries, with a hash index of their positions once there
 * are more than 16, and reads collection elements by position.
 */
#include "json/json_value.h"

#include "core/vb_error.h"

namespace JSON {

qsizetype Dictionary::find(const QString& key) const
{
    if (!index_.isEmpty())
        return index_.value(key, -1);
    for (qsizetype i = 0; i < qsizetype(entries_.size()); ++i) {
        if (entries_[i].first == key)
            return i;
    }
    return -1;
}

Value Dictionary::item(const QString& key) const
{
    const qsizetype at = find(key);
    return at < 0 ? Value() : entries_[at].second;
}

void Dictionary::add(const QString& key, Value value)
{
    if (find(key) >= 0)
        throw core::VbError(457, QStringLiteral("This key is already associated with an element of this collection"));
    entries_.emplace_back(key, std::move(value));
    const qsizetype count = entries_.size();
    // The 17th entry finds the index empty and indexes positions 0 to 16; later ones add just
    // their own. find relies on a non-empty index alone, so it must cover all entries.
    if (count > IndexFrom) {
        for (qsizetype i = index_.isEmpty() ? 0 : count - 1; i < count; ++i)
            index_.insert(entries_[i].first, i);
    }
}

void Dictionary::setItem(const QString& key, Value value)
{
    const qsizetype at = find(key);
    if (at < 0)
        add(key, std::move(value));
    else
        entries_[at].second = std::move(value);
}

const Value& Collection::item(int position) const
{
    if (position < 1 || position > count())
        throw core::VbError(9, QStringLiteral("Subscript out of range"));
    return elements_[position - 1];
}

} // namespace JSON
