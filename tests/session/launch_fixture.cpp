/*
 * Brackets each launch test with a fixed gCaja on top of ConfigTest's session, and makes the files
 * that stand in for programs in a temporary program folder.
 */
#include "launch_fixture.h"

#include "state/session_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void LaunchTest::SetUp()
{
    ConfigTest::SetUp();
    ASSERT_TRUE(programDir.isValid());
    ModGlobal::gCaja = QStringLiteral("3");
}

void LaunchTest::TearDown()
{
    ModGlobal::gCaja.clear();
    ConfigTest::TearDown();
}

QString LaunchTest::programFile(const QString& name)
{
    const QString path = QDir(programDir.path()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Opening for writing is enough to create the file; it stays empty, and an existing one is
    // truncated.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

QString LaunchTest::configureBrowser()
{
    const QString browser = programFile(QStringLiteral("navegador"));
    QFile ini(QDir(programDir.path()).filePath(QStringLiteral("Osmirel.INI")));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Navegador]\r\nComando=" + browser.toUtf8() + "\r\n");
    return browser;
}
