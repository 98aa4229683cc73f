#pragma once

#include "core/variant.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

namespace toolbar {

// The persisted properties of one hosted control: values by name (any letter case; kept in lower case).
// A write whose value equals its default stores nothing; a read of a missing name gives its default.
// Kept as a small JSON object of name: Boolean, number or text.
class PropertyStore {
public:
    static PropertyStore fromJson(const QByteArray& json);
    QByteArray toJson() const;

    // The stored design of a control on a window ("FrmQuillon", "TBarRep1"), nullopt when it has none.
    static std::optional<PropertyStore> design(const QString& window, const QString& control);

    core::Variant ReadProperty(const QString& name, const core::Variant& defaultValue) const;
    void WriteProperty(const QString& name, const core::Variant& value);
    void WriteProperty(const QString& name, const core::Variant& value, const core::Variant& defaultValue);

    bool contains(const QString& name) const;
    int size() const { return static_cast<int>(values_.size()); }

private:
    std::map<QString, core::Variant> values_;
};

} // namespace toolbar
