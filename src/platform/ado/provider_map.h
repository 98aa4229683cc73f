#pragma once

#include "core/ini_file.h"

#include <QHash>
#include <QString>

#include <optional>

namespace ado {

// Which back end serves each provider of a connection string: the word "SQLite" (the embedded
// back end) or the name of an ODBC driver. Providers are found without regard to case.
class ProviderMap {
public:
    static constexpr char16_t SQLite[] = u"SQLite";

    // The map of the [ADO] section of an INI file (Osmirel.INI): "provider=target" lines,
    // e.g. SQLOLEDB=FreeTDS or SQLOLEDB=SQLite.
    static ProviderMap fromIni(core::IniFile ini);

    void set(const QString& provider, const QString& target);
    // The target of the provider; "SQLite" for the provider SQLite itself; empty when unmapped.
    QString target(const QString& provider) const;

private:
    QHash<QString, QString> targets_; // by upper-case provider
    std::optional<core::IniFile> ini_;
};

// Process-wide settings of the database layer, set once at start-up.
struct Settings {
    ProviderMap providers;
    // Where relative database file names resolve.
    QString dataFolder;
};

const Settings& settings();
void setSettings(Settings settings);

} // namespace ado
