/*
 * Prepares the surroundings the theme tests start from and writes the settings files they read.
 * SetUp points the program and data folders at temporary ones, writes the configuration, names the
 * database and resets the style. The two writers can be called again during a test to change those
 * files.
 */
#include "theme_fixture.h"

#include "db/db_dll.h"
#include "forms/form_services.h"
#include "forms/form_theme.h"

#include <QDir>
#include <QFile>
#include <QWidget>

namespace forms::testing {

core::OleColor shown(const QWidget& widget, QPalette::ColorRole role)
{
    // Reads the active group, whatever window has the focus during the run.
    const QColor colour = widget.palette().color(QPalette::Active, role);
    return core::rgb(colour.red(), colour.green(), colour.blue());
}

void ThemeTest::SetUp()
{
    folders = std::make_unique<sys::ScopedFolders>(sys::FolderOverrides{programDir.path(), dataDir.path(), {}});
    useConfigurationProgram(QStringLiteral("zrconfig"));
    ModGlobal::gDB().gDBName = QStringLiteral("demo");
    ModGlobal::gEstiloActual = 0;
    forms::installFormServices();
}

void ThemeTest::TearDown()
{
    ModGlobal::gDB().gDBName.clear();
}

void ThemeTest::writeSettings(const char16_t* font, const char16_t* size, const char16_t* styles) const
{
    QString text;
    const auto section = [&](const char16_t* key, const char16_t* value) {
        // The key appears twice: "Font" with "Arial" gives the section [OPERADOR_DEMOFont] holding
        // the line Font=Arial.
        if (value)
            text += QStringLiteral("[OPERADOR_DEMO%1]\r\n%1=%2\r\n")
                        .arg(QString::fromUtf16(key), QString::fromUtf16(value));
    };
    section(u"Font", font);
    section(u"FontSize", size);
    section(u"Styles", styles);
    QFile file(QDir(dataDir.path()).filePath(QStringLiteral("Osmirel.INI")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
}

void ThemeTest::useConfigurationProgram(const QString& name)
{
    const QString path = QDir(programDir.path()).filePath(QStringLiteral("brenvat.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[Programas]\r\nConfiguracion=%1\r\n").arg(name).toLatin1());
    file.close();
    // The scoped object was built on the old settings, so it has to go before the next line
    // destroys them.
    scopedInstallSettings.reset();
    installSettings = std::make_unique<suite::InstallSettings>(path);
    scopedInstallSettings = std::make_unique<suite::ScopedInstallSettings>(*installSettings);
}

} // namespace forms::testing
