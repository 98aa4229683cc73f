/*
 * Turns a control's properties into JSON and back. design hands the bytes of a resource to
 * fromJson, and loading, reading and writing all lower-case the name, so they meet in the same map
 * entry. Readers should pass the default the writer compared with, because a value left out as
 * equal to it is no longer there.
 */
#include "toolbar/property_store.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace toolbar {

namespace {

// Booleans equal Booleans; numbers (Booleans stored as -1 and 0) equal by value; text by text.
bool sameValue(const core::Variant& a, const core::Variant& b)
{
    using Type = core::Variant::Type;
    // Text never equals a number, so "1" written against a default of 1 is stored.
    if (a.isText() || b.isText())
        return a.isText() && b.isText() && a.toText() == b.toText();
    if (a.type() == Type::Boolean && b.type() == Type::Boolean)
        return a.toBool() == b.toBool();
    // A Boolean differs from a number whatever their values, so True is stored even against a
    // default of -1.
    if (a.type() == Type::Boolean || b.type() == Type::Boolean)
        return false;
    return a.toDouble() == b.toDouble();
}

core::Variant fromJson(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble();
    // Null, arrays and objects end here too and become an empty text.
    return value.toString();
}

QJsonValue toJson(const core::Variant& value)
{
    using Type = core::Variant::Type;
    switch (value.type()) {
    case Type::Boolean: return value.toBool();
    // The number types share one JSON number, so which of them a value had is lost in a save and
    // load.
    case Type::Integer:
    case Type::Double:
    case Type::Currency: return value.toDouble();
    default: return value.toText();
    }
}

} // namespace

PropertyStore PropertyStore::fromJson(const QByteArray& json)
{
    PropertyStore store;
    // Malformed JSON, or a root that is not an object, gives an empty object and so an empty
    // store.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        store.values_.insert_or_assign(it.key().toLower(), toolbar::fromJson(it.value()));
    return store;
}

QByteArray PropertyStore::toJson() const
{
    QJsonObject object;
    for (const auto& [name, value] : values_)
        object.insert(name, toolbar::toJson(value));
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<PropertyStore> PropertyStore::design(const QString& window, const QString& control)
{
    QFile file(QStringLiteral(":/designs/%1.%2.json").arg(window, control));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromJson(file.readAll());
}

core::Variant PropertyStore::ReadProperty(const QString& name, const core::Variant& defaultValue) const
{
    const auto it = values_.find(name.toLower());
    return it == values_.end() ? defaultValue : it->second;
}

void PropertyStore::WriteProperty(const QString& name, const core::Variant& value)
{
    values_.insert_or_assign(name.toLower(), value);
}

void PropertyStore::WriteProperty(const QString& name, const core::Variant& value, const core::Variant& defaultValue)
{
    // Erasing, and not just skipping the write, removes an earlier value that would otherwise hide
    // the default.
    if (sameValue(value, defaultValue))
        values_.erase(name.toLower());
    else
        WriteProperty(name, value);
}

bool PropertyStore::contains(const QString& name) const
{
    return values_.count(name.toLower()) > 0;
}

} // namespace toolbar
