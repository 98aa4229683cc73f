/*
 * Sets up the temporary folders and installation settings that the connection tests run in, and
 * puts them in force through scoped objects for the fixture's lifetime. Program and data folder
 * are one until useSeparateDataFolder splits them, after which dataBytes reads from the new
 * folder.
 */
#include "bases_fixture.h"

#include "support/file_bytes.h"

#include <QDir>

BasesFolders::BasesFolders()
{
    EXPECT_TRUE(dir_.isValid());
    const QString conf = dir_.filePath(u"test.conf"_s);
    writeBytes(
        conf,
        "[Cifrado]\nClave=" + QByteArray(32, 'k').toBase64()
            + "\n[Programas]\nRegistroODBC=regodbc\n[Proveedor]\nNombre=Korva Suite\nWeb=https://korva.example/\n");
    settings_ = std::make_unique<suite::InstallSettings>(conf);
    installed_ = std::make_unique<suite::ScopedInstallSettings>(*settings_);
    folders_ = std::make_unique<sys::ScopedFolders>(sys::FolderOverrides{dir_.path(), dir_.path(), dir_.path()});
}

BasesFolders::~BasesFolders()
{
    // Undone in reverse order of set-up; installed_ was built on *settings_, so it goes while
    // settings_ still lives.
    folders_.reset();
    installed_.reset();
}

void BasesFolders::useSeparateDataFolder()
{
    separate_ = true;
    QDir(dir_.path()).mkdir(u"data"_s);
    // The old override ends before the new one begins, so its clean-up cannot run over the new
    // one.
    folders_.reset();
    folders_ = std::make_unique<sys::ScopedFolders>(sys::FolderOverrides{dir_.path(), dataFolder(), dir_.path()});
}

QString BasesFolders::dataFolder() const
{
    return separate_ ? dir_.filePath(u"data"_s) : dir_.path();
}

void BasesFolders::writeProgramFile(const QByteArray& content, const QString& name)
{
    writeBytes(dir_.filePath(name), content);
}

QByteArray BasesFolders::dataBytes() const
{
    return readBytes(QDir(dataFolder()).filePath(u"BASES.TXT"_s));
}

QByteArray BasesFolders::programBytes() const
{
    return readBytes(dir_.filePath(u"BASES.TXT"_s));
}
