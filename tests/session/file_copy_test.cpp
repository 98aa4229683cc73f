/*
 * Exercises the path check and the file copy on real files in a temporary folder made anew for
 * each test. The fixture builds paths inside it; a test writes a source and often an old
 * destination, runs the copy, then reads the bytes back. The failing copies share one rule: what
 * stood at the destination before, a file or nothing, is still there unchanged. Some tests also
 * list the folder, where a leftover partial file would show.
 */
#include "session/file_copy.h"

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

using namespace ModGlobal;

class FileServices : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const char16_t* name) { return dir.filePath(QString::fromUtf16(name)); }

    // A socket in the file system: a file nobody, not even the superuser, can open for reading.
    QString socketFile()
    {
        const QString file = path(u"zona.sock");
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(file);
        // The address starts zeroed and one byte is held back, so the name stays terminated. A
        // path longer than sun_path would be cut and the socket bound under another name.
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        // Closing the descriptor does not remove the name made by bind, so the path still exists
        // for the caller.
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(FileServices, ExisteArchivoWantsAReadableFile)
{
    const QString file = path(u"foto 1.jpg");
    writeBytes(file, "jpg");
    const QString unreadable = socketFile();

    struct Case {
        const char* name;
        QString ruta;
        bool exists;
    };
    // Quotes are dropped wherever they stand: quotes_inside has three, and removing just the outer
    // pair would leave one before foto.
    for (const Case& c : {
             Case{"plain", file, true},
             Case{"quoted", u'"' + file + u'"', true},
             Case{"quotes_inside", u'"' + dir.path() + QStringLiteral("/\"foto 1.jpg\""), true},
             Case{"backslashes", QString(file).replace(u'/', u'\\'), true},
             Case{"missing", path(u"foto 2.jpg"), false},
             Case{"folder", dir.path(), false},
             Case{"quoted_folder", u'"' + dir.path() + u'"', false},
             Case{"empty", QString(), false},
             Case{"only_quotes", QStringLiteral("\"\""), false},
             Case{"unreadable", unreadable, false},
         })
        EXPECT_EQ(ExisteArchivo(c.ruta), c.exists) << c.name;
}

TEST_F(FileServices, CopiaArchivoCopiesEveryByte)
{
    struct Case {
        const char* name;
        qsizetype size;
    };
    for (const Case& c : {Case{"empty", 0}, Case{"one_block", 16384}, Case{"forty_thousand", 40000}}) {
        QByteArray bytes(c.size, Qt::Uninitialized);
        // The i / 251 term breaks the 256-byte period of i * 7, so a repeated or swapped block
        // shows: byte 0 is 0, byte 16384 is 65.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        const QString source = path(u"origen.bin");
        const QString target = path(u"destino.bin");
        writeBytes(source, bytes);
        // Longer than the largest source, 50000 against 40000, so a copy that failed to shorten
        // the old file would leave x bytes behind.
        writeBytes(target, QByteArray(50000, 'x'));

        EXPECT_TRUE(CopiaArchivo(source, target)) << c.name;
        EXPECT_EQ(readBytes(target), bytes) << c.name;
    }
}

TEST_F(FileServices, CopiaArchivoOfAMissingSourceWritesNothing)
{
    EXPECT_FALSE(CopiaArchivo(path(u"no_existe.bin"), path(u"destino.bin")));
    EXPECT_FALSE(QFile::exists(path(u"destino.bin")));
    EXPECT_FALSE(CopiaArchivo(dir.path(), path(u"destino.bin")));
    EXPECT_FALSE(QFile::exists(path(u"destino.bin")));
}

TEST_F(FileServices, CopyThatCannotBeReadKeepsTheOldDestination)
{
    // Our own memory opens for reading, but its first page cannot be read.
    const QString target = path(u"destino.bin");
    writeBytes(target, "contenido anterior");
    // The path passes the existence check, so the failure below comes from reading and not from
    // that check.
    ASSERT_TRUE(ExisteArchivo(QStringLiteral("/proc/self/mem")));

    EXPECT_FALSE(CopiaArchivo(QStringLiteral("/proc/self/mem"), target));
    EXPECT_EQ(readBytes(target), QByteArray("contenido anterior"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("destino.bin")});
}

TEST_F(FileServices, CopyOntoAFullDiskKeepsTheOldDestinationAndFails)
{
    const QString source = path(u"origen.bin");
    writeBytes(source, QByteArray(64 * 1024, 'n'));
    const QString target = path(u"destino.bin");
    writeBytes(target, "contenido anterior");
    // The lambda turns success into 1, so the expected 0 is a copy that reported failure, with
    // 65536 bytes to write against a limit of 1000.
    EXPECT_EQ(inChildWithFileSizeLimit(1000, [&] { return CopiaArchivo(source, target) ? 1 : 0; }), 0);
    EXPECT_EQ(readBytes(target), QByteArray("contenido anterior"));
    // Hidden entries are listed too, so a dot-named partial file would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("destino.bin"), QStringLiteral("origen.bin")}));
}

TEST_F(FileServices, CopyIntoAReadOnlyFolderKeepsTheOldDestination)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    const QString source = path(u"origen.bin");
    writeBytes(source, "nuevo");
    QDir(dir.path()).mkdir(QStringLiteral("salida"));
    const QString target = path(u"salida/destino.bin");
    writeBytes(target, "contenido anterior");
    // Without write permission on the folder no file can be created or renamed in it, although the
    // old destination itself stays writable.
    QFile::setPermissions(path(u"salida"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(CopiaArchivo(source, target));
    EXPECT_EQ(readBytes(target), QByteArray("contenido anterior"));
    // Write permission has to come back, or the temporary folder could not delete its contents.
    QFile::setPermissions(path(u"salida"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
