#include "json/json_value.h"

#include "core/vb_error.h"

namespace JSON {

Value Dictionary::item(const QString& key) const
{
    const auto it = index_.constFind(key);
    return it == index_.cend() ? Value() : entries_[*it].second;
}

void Dictionary::add(const QString& key, Value value)
{
    if (index_.contains(key))
        throw core::VbError(457, QStringLiteral("This key is already associated with an element of this collection"));
    index_.insert(key, static_cast<qsizetype>(entries_.size()));
    entries_.emplace_back(key, std::move(value));
}

void Dictionary::setItem(const QString& key, Value value)
{
    const auto it = index_.constFind(key);
    if (it == index_.cend())
        add(key, std::move(value));
    else
        entries_[*it].second = std::move(value);
}

const Value& Collection::item(int position) const
{
    if (position < 1 || position > count())
        throw core::VbError(9, QStringLiteral("Subscript out of range"));
    return elements_[position - 1];
}

} // namespace JSON
