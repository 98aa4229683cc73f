#pragma once

#include "config_fixture.h"

#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"
#include "support/fake_clock.h"
#include "support/fake_environment.h"
#include "support/recording_progress_display.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The program as it starts: the demo database in the data folder with an Osmirel.INI that maps the server
// provider to it, an empty program folder, the shipped installation settings, the process wired by
// prepareProcess() (with the plain login window), a recording progress window, a fixed clock and station,
// and the session's globals at their starting values.
class StartupTest : public ConfigTest {
protected:
    static const QString DemoLine;

    void SetUp() override;
    void TearDown() override;

    // Adds lines to Osmirel.INI (sections included).
    void addToIni(const QString& text);
    // Installation settings: `before` is read ahead of the shipped file, so its keys win.
    void installSettings(const QString& before);
    // The statistics database of the installation settings, with its configuration table.
    void createStatisticsDatabase();
    // The login window the start-up shows, answered by typing `user` and `password` and "Conectar"
    // (`database` too when given).
    void expectLogin(const QString& user, const QString& password, const QString& database = {});
    void expectLoginCancelled();
    void expectFirstLoginMessage();
    // The start-up, expected to end the program.
    void expectProgramEnd(const QString& line);
    QString errorLog() const;
    // The first value of a query on a database file of the data folder (Null without rows).
    core::Variant query(const QString& sql, const QString& database = DatabaseName);

    QTemporaryDir programDir;
    std::unique_ptr<sys::ScopedFolders> folders;
    FakeEnvironment environment;
    FakeClock clock;
    RecordingProgressDisplay display;

private:
    QString applicationName_;
    std::unique_ptr<suite::InstallSettings> settings_;
    std::unique_ptr<suite::ScopedInstallSettings> installed_;
};
