/*
 * Checks that replacing or appending to a file either takes full effect or leaves the old contents
 * as they were. Each test works in its own temporary directory: it writes a known file, runs the
 * operation, then compares the bytes and the directory listing. Failures are provoked by a file
 * size limit in a child process, a missing directory, a writer that returns false and a
 * replacement dropped halfway.
 */
#include "core/file_replacement.h"

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

class FileReplacementTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    const QByteArray old = QByteArray("linea 1\r\nlinea 2\r\nlinea 3\r\nlinea 4\r\n");
    // Built from old, so it has to be declared after it. It has 108 bytes against the 36 of old.
    const QByteArray longer = old + QByteArray("linea 5\r\n").repeated(8);
};

// Nothing on a full disk may cut a good file short or report a cut one as written.
TEST_F(FileReplacementTest, FullDiskKeepsTheOldFileAndReportsTheFailure)
{
    struct Case {
        const char* name;
        // One signature for the three ways of writing, so the same checks run on each of them.
        std::function<bool(const QString&, QByteArrayView, QString*)> write;
    };
    const Case cases[] = {
        {"replace", [](const QString& p, QByteArrayView b, QString* e) { return core::replaceFile(p, b, e); }},
        {"replace through the device",
         [](const QString& p, QByteArrayView b, QString* e) {
             // A short write makes the callback return false, which tells replaceFile that the
             // contents are incomplete.
             return core::replaceFile(
                 p, [b](QIODevice& d) { return d.write(b.data(), b.size()) == b.size(); }, e);
         }},
        {"append", [](const QString& p, QByteArrayView b, QString* e) { return core::appendToFile(p, b, e); }},
    };
    for (const Case& c : cases) {
        const QString target = path(u"BASES.TXT"_s);
        writeBytes(target, old);
        // The limit is 46 bytes: old fits, longer does not. An append could still fit its first 10
        // bytes, so the comparison with old below also catches a partly written tail. The child
        // limits itself, and this process can go on writing files.
        const int code = inChildWithFileSizeLimit(old.size() + 10, [&] {
            QString error;
            const bool written = c.write(target, longer, &error);
            // 1 means the write claimed success, 2 means the error does not name the file, and 0
            // is the wanted failure.
            return written ? 1 : error.contains(target) ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << c.name;
        EXPECT_EQ(readBytes(target), old) << c.name;
        EXPECT_EQ(files(), QStringList{u"BASES.TXT"_s}) << c.name;
    }
}

TEST_F(FileReplacementTest, ReplacesWholeAndKeepsPermissions)
{
    const QString kept = path(u"clave.conf"_s);
    writeBytes(kept, old);
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(core::replaceFile(kept, longer));
    // Qt reports the rights of the current user apart from those of the owner. The test owns the
    // file, so both pairs appear although only the owner flags were set.
    EXPECT_EQ(readBytes(kept), longer);
    EXPECT_EQ(QFile::permissions(kept),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    const QString fresh = path(u"nuevo.txt"_s);
    ASSERT_TRUE(core::replaceFile(fresh, "x"));
    EXPECT_TRUE(
        QFile::permissions(fresh).testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    EXPECT_FALSE(QFile::permissions(fresh).testFlag(QFileDevice::WriteOther));

    // A link keeps pointing at the file, which gets the new contents.
    const QString link = path(u"enlace.txt"_s);
    ASSERT_TRUE(QFile::link(fresh, link));
    ASSERT_TRUE(core::replaceFile(link, "y"));
    // Both checks are needed: replacing the link itself would leave a plain file here and the old
    // contents in fresh.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(fresh), QByteArray("y"));

    ASSERT_TRUE(core::appendToFile(fresh, "z"));
    EXPECT_EQ(readBytes(fresh), QByteArray("yz"));
}

TEST_F(FileReplacementTest, AbandonedOrRefusedReplacementLeavesNothingBehind)
{
    const QString target = path(u"anchos.trv"_s);
    writeBytes(target, old);
    {
        // The block ends without any call to finish the replacement, so the destructor has to
        // discard what was written.
        core::FileReplacement file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("a medias"));
    }
    EXPECT_EQ(readBytes(target), old);
    EXPECT_EQ(files(), QStringList{u"anchos.trv"_s});

    QString error;
    EXPECT_FALSE(core::replaceFile(path(u"no/existe/archivo.txt"_s), "x", &error));
    EXPECT_TRUE(error.contains(u"no/existe/archivo.txt"_s)) << error.toStdString();
    // Here the target can be written, but the callback refuses. That must count as a failure and
    // keep the old bytes.
    EXPECT_FALSE(core::replaceFile(
        target, [](QIODevice&) { return false; }, &error));
    EXPECT_EQ(readBytes(target), old);
    EXPECT_EQ(files(), QStringList{u"anchos.trv"_s});
}

} // namespace
