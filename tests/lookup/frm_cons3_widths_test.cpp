/*
 * Applies and saves column widths kept in CONSULTASLEN.TRV, a text file of quoted pairs: a table
 * name, then its widths with a bar after each. A temporary root holds a program folder and a data
 * folder, and a scoped object makes the lookup functions use them. Reading prefers the copy in the
 * data folder, and saving writes there too, so a test sets up either folder first and then checks
 * the widths or the bytes.
 */
#include "lookup/frm_cons3_widths.h"

#include "platform/sys/folders.h"

#include "core/windows1252.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder and a data folder of their own.
class ColumnWidthFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programDir()));
        ASSERT_TRUE(QDir().mkpath(dataDir()));
    }

    QString programDir() const { return root.filePath(QStringLiteral("program")); }
    QString dataDir() const { return root.filePath(QStringLiteral("data")); }

    static void write(const QString& folder, const QByteArray& bytes)
    {
        writeBytes(QDir(folder).filePath(QStringLiteral("CONSULTASLEN.TRV")), bytes);
    }
    static QByteArray read(const QString& folder)
    {
        return readBytes(QDir(folder).filePath(QStringLiteral("CONSULTASLEN.TRV")));
    }

    // Must stay declared before folders, whose initializer calls programDir() and dataDir() and so
    // reads root.
    QTemporaryDir root;
    sys::ScopedFolders folders{{programDir(), dataDir(), {}}};
};

TEST_F(ColumnWidthFile, WithoutAFileTheWidthsStay)
{
    std::vector<double> widths{1000, 2000};
    lookup::applySavedWidths(QStringLiteral("VT_CLIENTES"), widths);
    EXPECT_EQ(widths, (std::vector<double>{1000, 2000}));
    EXPECT_FALSE(QFile::exists(QDir(dataDir()).filePath(QStringLiteral("CONSULTASLEN.TRV"))));
}

TEST_F(ColumnWidthFile, ARecordSetsTheColumnsItHasEntriesFor)
{
    // Names match without regard to case. With four columns the fourth keeps its 1000; with two,
    // the third entry is dropped and the vector does not grow.
    write(programDir(), "\"V_TA_CAJAS\",\"900|\"\r\n\"vt_clientes\",\"2400|1200|1800|\"\r\n");
    std::vector<double> four{1000, 1000, 1000, 1000};
    lookup::applySavedWidths(QStringLiteral("VT_CLIENTES"), four);
    EXPECT_EQ(four, (std::vector<double>{2400, 1200, 1800, 1000}));

    std::vector<double> two{1000, 1000};
    lookup::applySavedWidths(QStringLiteral("VT_CLIENTES"), two);
    EXPECT_EQ(two, (std::vector<double>{2400, 1200}));
}

TEST_F(ColumnWidthFile, TheLastRecordOfATableCounts)
{
    write(programDir(), "\"VT_CLIENTES\",\"2400|1200|\"\r\n\"X\",\"1|\"\r\n\"VT_CLIENTES\",\"3000|500|\"\r\n");
    std::vector<double> widths{1000, 1000};
    lookup::applySavedWidths(QStringLiteral("VT_CLIENTES"), widths);
    EXPECT_EQ(widths, (std::vector<double>{3000, 500}));
}

TEST_F(ColumnWidthFile, AnEntryThatIsNoNumberEndsTheReading)
{
    // The bad entry ends the whole reading, not just its record: 2400 is already set and stays,
    // and the later record never gets to put 100 in every column.
    write(programDir(), "\"VT_CLIENTES\",\"2400|ancho|1800|\"\r\n\"VT_CLIENTES\",\"100|100|100|\"\r\n");
    std::vector<double> widths{1000, 1000, 1000};
    lookup::applySavedWidths(QStringLiteral("VT_CLIENTES"), widths);
    EXPECT_EQ(widths, (std::vector<double>{2400, 1000, 1000}));
}

TEST_F(ColumnWidthFile, TheCopyInTheDataFolderWins)
{
    write(programDir(), "\"VT_CLIENTES\",\"2400|\"\r\n");
    write(dataDir(), "\"VT_CLIENTES\",\"3100|\"\r\n");
    std::vector<double> widths{1000};
    lookup::applySavedWidths(QStringLiteral("VT_CLIENTES"), widths);
    EXPECT_EQ(widths, (std::vector<double>{3100}));
}

TEST_F(ColumnWidthFile, SavingKeepsOtherTablesInOrderAndPutsItsOwnLast)
{
    // The bytes are Windows-1252, so the Ñ of another table's record must come through the rewrite
    // unchanged.
    write(programDir(),
          core::toWindows1252(u"\"V_TA_CAJAS\",\"900|\"\r\n\"vt_clientes\",\"1|2|\"\r\n"
                              u"\"MA_AÑOS\",\"700|800|\"\r\n"));
    lookup::saveWidths(QStringLiteral("VT_CLIENTES"), {2400, 1200.5, 1800});
    EXPECT_EQ(read(dataDir()),
              core::toWindows1252(u"\"V_TA_CAJAS\",\"900|\"\r\n\"MA_AÑOS\",\"700|800|\"\r\n"
                                  u"\"VT_CLIENTES\",\"2400|1200.5|1800|\"\r\n"));
    // The shipped file stays as it was; the saved widths read back from the data folder.
    EXPECT_TRUE(read(programDir()).contains("vt_clientes"));
    // Starting from zeros shows that each value came from the file, the fraction of 1200.5
    // included.
    std::vector<double> widths{0, 0, 0};
    lookup::applySavedWidths(QStringLiteral("VT_CLIENTES"), widths);
    EXPECT_EQ(widths, (std::vector<double>{2400, 1200.5, 1800}));
    EXPECT_FALSE(QFile::exists(QDir(dataDir()).filePath(QStringLiteral("CONSULTASLEN.TRV.lock"))));
}

} // namespace
