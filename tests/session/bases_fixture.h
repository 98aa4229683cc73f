#pragma once

#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

// Program and data folders in a temporary folder (the same one unless split), with installation settings
// that hold a cipher key, the registration program's name ("regodbc") and the supplier's name and address.
class BasesFolders {
public:
    BasesFolders();
    ~BasesFolders();

    // The data folder becomes a folder of its own.
    void useSeparateDataFolder();
    void writeProgramFile(const QByteArray& content, const QString& name = u"BASES.TXT"_s);
    QByteArray dataBytes() const;
    QByteArray programBytes() const;
    QString programFolder() const { return dir_.path(); }
    QString dataFolder() const;

private:
    QTemporaryDir dir_;
    bool separate_ = false;
    std::unique_ptr<sys::ScopedFolders> folders_;
    std::unique_ptr<suite::InstallSettings> settings_;
    std::unique_ptr<suite::ScopedInstallSettings> installed_;
};

class BasesTest : public testing::Test, protected BasesFolders {};
