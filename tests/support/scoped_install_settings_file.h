#pragma once

#include "platform/suite/install_settings.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A brenvat.conf made of the given lines, in place of the program's for the object's lifetime.
class ScopedInstallSettingsFile {
public:
    explicit ScopedInstallSettingsFile(const QByteArray& lines)
    {
        QFile file(dir_.filePath(suite::InstallSettings::fileName()));
        if (file.open(QIODevice::WriteOnly))
            file.write(lines);
        file.close();
        settings_ = std::make_unique<suite::InstallSettings>(file.fileName());
        installed_ = std::make_unique<suite::ScopedInstallSettings>(*settings_);
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<suite::InstallSettings> settings_;
    std::unique_ptr<suite::ScopedInstallSettings> installed_;
};
