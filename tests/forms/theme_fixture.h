#pragma once

#include "support/fake_environment.h"

#include "core/ole_color.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"

#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QWidget;

namespace forms::testing {

// The colour a widget shows for a role, as red + 256 × green + 65536 × blue.
core::OleColor shown(const QWidget& widget, QPalette::ColorRole role);

// The user "operador" on database "DEMO" with the settings file in a data folder of its own, the form
// services installed and the current style back at 0.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes osmirel.ini in the data folder: font, size and style sections of OPERADOR on DEMO. A null
    // value leaves its section out.
    void writeSettings(const char16_t* font, const char16_t* size, const char16_t* styles) const;
    // brenvat.conf with the configuration program's name.
    void useConfigurationProgram(const QString& name);

    QTemporaryDir dataDir;
    QTemporaryDir programDir;
    FakeEnvironment environment{QStringLiteral("caja01"), QStringLiteral("operador")};
    std::unique_ptr<sys::ScopedFolders> folders;
    std::unique_ptr<suite::InstallSettings> installSettings;
    std::unique_ptr<suite::ScopedInstallSettings> scopedInstallSettings;
};

} // namespace forms::testing
