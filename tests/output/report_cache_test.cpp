/*
 * Pins down when a report's local copy is reused, refreshed, kept without its source or not made
 * at all. The tests write a form into the program folder, have NombreReporte choose it, change the
 * form or the age of its copy, then ask again and compare path, content or time. File times are
 * set by hand, as the refresh decision rests on them and on sizes.
 */
#include "report_files_fixture.h"

#include "output/report_files.h"
#include "state/session_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime Yesterday = QDateTime::currentDateTime().addDays(-1);

class ReportCache : public ReportFilesTest {
protected:
    // The file of the rowless cash report, as the cash report asks for it.
    QString cashReport()
    {
        // NombreReporte takes the name by reference and can rewrite it, so each call starts from a
        // new variable.
        QString name = u"RP_CobrVdor"_s;
        return ModGlobal::NombreReporte(name, ModGlobal::gPcUsuario);
    }
    static QDateTime modified(const QString& path) { return QFileInfo(path).lastModified(); }
    static void setModified(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        // ReadWrite keeps the content, where WriteOnly alone would truncate it; the time can be
        // set only on an open file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
};

TEST_F(ReportCache, UnchangedReportIsNotCopiedAgain)
{
    writeForm(u"RP_CobrVdor.rpt"_s, Yesterday);
    const QString copy = cashReport();
    ASSERT_EQ(where(copy), u"cache:RP_CobrVdor.rpt"_s);
    // An hour after the form's time and well before now: a second copying would leave some other
    // time on the file.
    const QDateTime copied = Yesterday.addSecs(3600);
    setModified(copy, copied);

    EXPECT_EQ(cashReport(), copy);
    EXPECT_EQ(modified(copy), copied);
}

struct ChangeCase {
    const char* label;
    QByteArray content;
    qint64 secondsAfterTheCopy; // when the report changes, against the copy's time
    QByteArray cached;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c)
{
    return out << c.label;
}

class ChangedReport : public ReportCache, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangedReport, IsCopiedWhenNewerOrOfAnotherSize)
{
    const ChangeCase& c = GetParam();
    const QString form = programFolder() + u"/RP_CobrVdor.rpt"_s;
    writeFile(form, "version 1", Yesterday);
    const QString copy = cashReport();
    setModified(copy, Yesterday.addSecs(60));

    // The form lands at 60 plus the offset: -30 gives Yesterday + 30 s, older than the copy at +
    // 60 s, and 1 gives + 61 s, newer.
    writeFile(form, c.content, Yesterday.addSecs(60 + c.secondsAfterTheCopy));

    EXPECT_EQ(cashReport(), copy);
    EXPECT_EQ(bytes(copy), c.cached);
}

// "version 1" and "version 2" both have 9 bytes, so only the time can tell them apart; "version
// 10" has 10 and is copied though older. An equal time counts as unchanged.
INSTANTIATE_TEST_SUITE_P(Changes, ChangedReport,
                         ::testing::Values(ChangeCase{"NewerOfTheSameSize", "version 2", 1, "version 2"},
                                           ChangeCase{"OlderOfAnotherSize", "version 10", -30, "version 10"},
                                           ChangeCase{"OlderOfTheSameSize", "version 2", -30, "version 1"},
                                           ChangeCase{"SameTimeAndSize", "version 2", 0, "version 1"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ReportCache, BlankTempGivesTheReportItselfAndMakesNoFolder)
{
    environment.set(u"TEMP"_s, u"  "_s);
    // TMP names a usable folder, so a fallback from the blank TEMP to it would show.
    environment.set(u"TMP"_s, tempFolder());
    writeForm(u"RP_CobrVdor.rpt"_s);

    EXPECT_EQ(cashReport(), programFolder() + u"/RP_CobrVdor.rpt"_s);
    EXPECT_FALSE(QFileInfo::exists(cacheFolder()));
}

TEST_F(ReportCache, CopyStaysInUseWhenTheReportIsGone)
{
    writeForm(u"RP_CobrVdor.rpt"_s);
    const QString copy = cashReport();
    ASSERT_TRUE(QFile::remove(programFolder() + u"/RP_CobrVdor.rpt"_s));
    // The choice still reports the missing form, so the message is queued before the second call.
    expectMissing(u"{prog}/.rpt"_s, u"RP_CobrVdor"_s);

    EXPECT_EQ(cashReport(), copy);
    EXPECT_EQ(where(copy), u"cache:RP_CobrVdor.rpt"_s);
}

TEST_F(ReportCache, ReportsOfOneNameInTwoFoldersKeepTheirOwnCopies)
{
    // Same name, size and time: if both shared one place in the cache, the second look-up would
    // take AAAA for a current copy of b.
    writeFile(programFolder() + u"/a/X.rpt"_s, "AAAA", Yesterday);
    writeFile(programFolder() + u"/b/X.rpt"_s, "BBBB", Yesterday);
    putReport(u"RP_A;{prog}/a/X.rpt"_s);
    putReport(u"RP_B;{prog}/b/X.rpt"_s);
    QString a = u"RP_A"_s;
    QString b = u"RP_B"_s;

    const QString first = ModGlobal::NombreReporte(a, ModGlobal::gPcUsuario);
    const QString second = ModGlobal::NombreReporte(b, ModGlobal::gPcUsuario);
    const QString firstAgain = ModGlobal::NombreReporte(a, ModGlobal::gPcUsuario);

    EXPECT_EQ(where(first), u"cache:AAAA"_s);
    EXPECT_EQ(where(second), u"cache:BBBB"_s);
    EXPECT_EQ(firstAgain, first);
    EXPECT_EQ(bytes(firstAgain), "AAAA");
}

TEST_F(ReportCache, CacheFolderIsPrivate)
{
    writeForm(u"RP_CobrVdor.rpt"_s);
    const QString copy = cashReport();

    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFileInfo(cacheFolder()).permissions() & others);
    EXPECT_FALSE(QFileInfo(QFileInfo(copy).absolutePath()).permissions() & others);
}

} // namespace
