/*
 * Finds the target that serves a provider and holds the process-wide settings. An entry made with
 * set() wins over the INI file, and that wins over the built-in answer for SQLite.
 */
#include "platform/ado/provider_map.h"

namespace ado {

ProviderMap ProviderMap::fromIni(core::IniFile ini)
{
    ProviderMap map;
    map.ini_ = std::move(ini);
    return map;
}

void ProviderMap::set(const QString& provider, const QString& target)
{
    targets_.insert(provider.trimmed().toUpper(), target.trimmed());
}

QString ProviderMap::target(const QString& provider) const
{
    const QString key = provider.trimmed().toUpper();
    if (const auto it = targets_.constFind(key); it != targets_.constEnd())
        return *it;
    if (ini_) {
        // An empty INI value counts as no entry, and the search goes on.
        if (const auto value = ini_->find(u"ADO", provider.trimmed()); value && !value->isEmpty())
            return *value;
    }
    if (key.compare(QStringView(SQLite), Qt::CaseInsensitive) == 0)
        return QString::fromUtf16(SQLite);
    return {};
}

namespace {

Settings& current()
{
    static Settings s;
    return s;
}

} // namespace

const Settings& settings()
{
    return current();
}

void setSettings(Settings settings)
{
    // Replaces the contents in place, so references from settings() see the new values; call it
    // before other threads read them.
    current() = std::move(settings);
}

} // namespace ado
