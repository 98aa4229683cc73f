#pragma once

#include "platform/sys/folders.h"

#include "support/fake_clock.h"
#include "support/loopback_ftp_server.h"
#include "support/scoped_install_settings_file.h"
#include "support/scripted_prompter.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// The FTP runner's and FTP window's surroundings: program and data folders in a temporary folder, a
// brenvat.conf whose fallback FTP host is 127.0.0.1, a still clock, scripted prompts and a plain loopback
// server started by each test. The notice and the FTP window are unloaded after each test.
class FtpWindowsTest : public testing::Test {
protected:
    static inline const QString User = QStringLiteral("publicador");
    static inline const QString Password = QStringLiteral("clave-Ftp-913");

    FtpWindowsTest();
    void TearDown() override;

    void startServer(const LoopbackFtpServer::Options& options = {});
    QString dataFolder() const { return root.filePath(QStringLiteral("data")); }
    QString local(const QString& name) const { return root.filePath(QStringLiteral("local/") + name); }
    QString remote(const QString& name) const { return server->home() + QLatin1Char('/') + name; }
    // Lets the notice's closing animation run to its end; true when the notice was unloaded.
    bool noticeClosesAndUnloads();

    static void writeFile(const QString& path, const QByteArray& data);
    static QByteArray readFile(const QString& path);
    static void unloadWindows();

    QTemporaryDir root;
    std::optional<sys::ScopedFolders> folders;
    ScopedInstallSettingsFile settings;
    FakeClock clock;
    ScriptedPrompter prompter;
    std::optional<LoopbackFtpServer> server;
};
