/*
 * Keeps one application's settings in an ini file. Reads and writes both work out the path and go
 * to the file on each call, so the object itself holds no values that could grow stale.
 */
#include "sending/user_settings.h"

#include "core/ini_file.h"
#include "core/paths.h"
#include "platform/sys/folders.h"

namespace sending {

UserSettings::UserSettings(QString application) : application_(std::move(application)) {}

QString UserSettings::filePath() const
{
    return core::joinPath(sys::dataFolder(), QString(application_ + QStringLiteral(".ini")));
}

QString UserSettings::GetSetting(const QString& section, const QString& key, const QString& defaultValue) const
{
    return core::IniFile::load(filePath()).find(section, key).value_or(defaultValue);
}

void UserSettings::SaveSetting(const QString& section, const QString& key, const QString& value) const
{
    core::writeIniValue(filePath(), section, key, value);
}

} // namespace sending
