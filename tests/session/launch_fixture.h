#pragma once

#include "config_fixture.h"

#include "platform/sys/folders.h"

#include "support/fake_environment.h"
#include "support/recording_launcher.h"
#include "support/recording_url_opener.h"
#include "support/scoped_install_settings_file.h"

#include <QString>
#include <QTemporaryDir>

// The demo session of ConfigTest as another program would be started from it: a program folder of its
// own, an environment without the Windows folders, the cipher and back-office settings, and programs and
// addresses recorded instead of started.
class LaunchTest : public ConfigTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Names a browser program of the program folder in [Navegador] Comando of Osmirel.INI; its path.
    QString configureBrowser();
    // A file of the program folder (folders in `name` are created).
    QString programFile(const QString& name);

    QTemporaryDir programDir;
    sys::ScopedFolders folders{{programDir.path(), dir.path(), {}}};
    FakeEnvironment environment;
    RecordingLauncher launcher;
    RecordingUrlOpener opener;
    ScopedInstallSettingsFile settings{"[Cifrado]\nClave=YnJlbnZhdC10ZXN0cy1rZXktMDEyMzQ1Njc4OWFiY2Q=\n"
                                       "[KorvaCore]\nRutaTicket=/api/ticket\nPaginaTicket=/app/entrar\n"
                                       "Whatsapp=+00 11 2222-3333\n"};
};
