/*
 * Checks where the temporary, data and program folders come from and how an override replaces
 * them. The temporary folder tests feed TEMP and TMP in through a fake environment and read the
 * permission bits back from disk. The other tests use ScopedFolders, whose effect must end with
 * its block.
 */
#include "platform/sys/folders.h"

#include "support/fake_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps only the permission bits, so a private folder gives 0700; -1 stands for a path that stat
// cannot examine. stat follows links and would report the target's mode, so the link test also
// asks isSymLink.
int mode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

TEST(TempFolder, IsAPrivateFolderUnderTempElseTmp)
{
    QTemporaryDir temp, tmp;
    FakeEnvironment env;
    env.set(QStringLiteral("TEMP"), temp.path()).set(QStringLiteral("TMP"), tmp.path());
    const QString folder = sys::tempFolder();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QDir(temp.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(mode(folder), 0700);
    // A second call must accept the folder the first one made and give the same path.
    EXPECT_EQ(sys::tempFolder(), folder);

    // A TEMP of blanks counts as not set, so TMP is next; once TMP is empty too, QDir::tempPath()
    // is the last resort.
    env.set(QStringLiteral("TEMP"), QStringLiteral("  "));
    EXPECT_EQ(QFileInfo(sys::tempFolder()).absolutePath(), QDir(tmp.path()).absolutePath());
    env.set(QStringLiteral("TMP"), {});
    EXPECT_EQ(QFileInfo(sys::tempFolder()).absolutePath(), QDir(QDir::tempPath()).absolutePath());
}

TEST(TempFolder, OpenFolderIsMadePrivateAndALinkIsNotFollowed)
{
    QTemporaryDir temp, elsewhere;
    FakeEnvironment env;
    env.set(QStringLiteral("TEMP"), temp.path());
    const QString named = temp.path() + QStringLiteral("/brenvat-") + QString::number(::geteuid());

    // The folder gets its open mode from a separate chmod, since the mode mkdir leaves depends on
    // the umask.
    ASSERT_TRUE(QDir().mkdir(named));
    ::chmod(QFile::encodeName(named).constData(), 0777);
    EXPECT_EQ(sys::tempFolder(), named);
    EXPECT_EQ(mode(named), 0700);

    ASSERT_TRUE(QDir(named).removeRecursively());
    // The usual name is now a link to another folder. The answer must be a real folder beside it,
    // with the same name plus a hyphen and an ending.
    ASSERT_TRUE(QFile::link(elsewhere.path(), named));
    const QString folder = sys::tempFolder();
    EXPECT_NE(folder, named);
    EXPECT_TRUE(folder.startsWith(named + u'-'));
    EXPECT_EQ(mode(folder), 0700);
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
}

TEST(Folders, DataFolderIsTheProgramFolderOnlyWhenWritable)
{
    QTemporaryDir program;
    {
        sys::ScopedFolders folders({.program = program.path()});
        EXPECT_EQ(sys::programFolder(), program.path());
        EXPECT_EQ(sys::dataFolder(), program.path());
    }
    // A folder nobody can write into (also when the tests run as root).
    QStandardPaths::setTestModeEnabled(true);
    sys::ScopedFolders folders({.program = program.filePath(QStringLiteral("missing"))});
    EXPECT_NE(sys::dataFolder(), sys::programFolder());
    EXPECT_TRUE(QFileInfo(sys::dataFolder()).isDir());
    EXPECT_TRUE(QFileInfo(sys::dataFolder()).isWritable());
}

TEST(Folders, OverridesLastForTheirScope)
{
    const QString real = sys::programFolder();
    {
        sys::ScopedFolders folders(
            {.program = QStringLiteral("/p"), .data = QStringLiteral("/d"), .temp = QStringLiteral("/t")});
        EXPECT_EQ(sys::programFolder(), QStringLiteral("/p"));
        EXPECT_EQ(sys::dataFolder(), QStringLiteral("/d"));
        EXPECT_EQ(sys::tempFolder(), QStringLiteral("/t"));
    }
    EXPECT_EQ(sys::programFolder(), real);
}

} // namespace
