#pragma once

#include "core/decimal.h"
#include "core/variant.h"

#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace JSON {

class Dictionary;
class Collection;

// A value read from JSON text: a scalar (Empty, Null, Boolean, text), a number, or a reference to a
// dictionary or a collection. Copies share the container, as object references do.
class Value {
public:
    Value() = default;
    Value(core::Variant scalar) : value_(std::move(scalar)) {}
    Value(core::Decimal number) : value_(number) {}
    Value(std::shared_ptr<Dictionary> dictionary) : value_(std::move(dictionary)) {}
    Value(std::shared_ptr<Collection> collection) : value_(std::move(collection)) {}

    static Value null() { return Value(core::Variant::null()); }

    const core::Variant* scalar() const { return std::get_if<core::Variant>(&value_); }
    const core::Decimal* number() const { return std::get_if<core::Decimal>(&value_); }
    Dictionary* dictionary() const;
    Collection* collection() const;
    bool isObject() const { return dictionary() || collection(); }
    bool isEmpty() const { return scalar() && scalar()->isEmpty(); }
    bool isNull() const { return scalar() && scalar()->isNull(); }

    // Scalars and numbers compare by value, containers by identity.
    bool operator==(const Value& o) const { return value_ == o.value_; }

private:
    std::variant<core::Variant, core::Decimal, std::shared_ptr<Dictionary>, std::shared_ptr<Collection>> value_;
};

// Text keys compared exactly, kept in the order added.
class Dictionary {
public:
    using Entry = std::pair<QString, Value>;

    int count() const { return static_cast<int>(entries_.size()); }
    bool contains(const QString& key) const { return find(key) >= 0; }
    // Empty for a key that is not there.
    Value item(const QString& key) const;
    // A key already there: VbError 457, and the first value stays.
    void add(const QString& key, Value value);
    // Adds the key, or replaces its value.
    void setItem(const QString& key, Value value);

    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    // Most objects hold a handful of members: those are searched in order; a hash index is kept
    // only beyond that, so reading many small objects stays cheap.
    static constexpr qsizetype IndexFrom = 16;

    qsizetype find(const QString& key) const; // -1 when missing

    std::vector<Entry> entries_;
    QHash<QString, qsizetype> index_;
};

// Elements in order, the first at position 1.
class Collection {
public:
    int count() const { return static_cast<int>(elements_.size()); }
    // 1 <= position <= count(), else VbError 9.
    const Value& item(int position) const;
    void add(Value value) { elements_.push_back(std::move(value)); }

    std::vector<Value>::const_iterator begin() const { return elements_.begin(); }
    std::vector<Value>::const_iterator end() const { return elements_.end(); }

private:
    std::vector<Value> elements_;
};

inline Dictionary* Value::dictionary() const
{
    const auto* p = std::get_if<std::shared_ptr<Dictionary>>(&value_);
    return p ? p->get() : nullptr;
}

inline Collection* Value::collection() const
{
    const auto* p = std::get_if<std::shared_ptr<Collection>>(&value_);
    return p ? p->get() : nullptr;
}

} // namespace JSON
