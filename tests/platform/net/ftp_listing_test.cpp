/*
 * Checks how lines of an FTP directory listing are turned into entries, and how file names are
 * matched against wildcard patterns. Both parts are driven by tables: each row holds an input with
 * its expected result and runs as a test of its own. Listing lines come in the Unix and the DOS
 * style, along with lines that must be rejected, and are read against a fixed current date.
 */
#include "platform/net/ftp_listing.h"

#include <gtest/gtest.h>

namespace {

// Unix listings leave out the year for recent files, so the parser needs a current date. A fixed
// one keeps the expected years the same whenever the tests run.
const QDate Today(2024, 3, 15);

// When parsed is false, the fields after it are fillers and are not compared. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct ListRow {
    const char* name;
    const char16_t* line;
    bool parsed;
    const char16_t* entryName;
    qint64 size;
    bool directory;
    bool ownerCanWrite;
    QDateTime modified;
};

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

class ListLine : public testing::TestWithParam<ListRow> {};

TEST_P(ListLine, ReadsTheEntry)
{
    const ListRow& row = GetParam();
    const std::optional<net::FtpEntry> entry = net::parseListLine(QString::fromUtf16(row.line), Today);
    // This has to be an ASSERT: going on after a mismatch could dereference an empty optional
    // below.
    ASSERT_EQ(entry.has_value(), row.parsed);
    if (!row.parsed)
        return;
    EXPECT_EQ(entry->name, QString::fromUtf16(row.entryName));
    EXPECT_EQ(entry->size, row.size);
    EXPECT_EQ(entry->directory, row.directory);
    EXPECT_EQ(entry->ownerCanWrite, row.ownerCanWrite);
    EXPECT_EQ(entry->modified, row.modified);
}

// Without a year, Dec 17 would lie after 15 March 2024 and so becomes 2023, while Mar 16 is within
// the day's grace and stays 2024. The two big sizes pass the signed and the unsigned 32-bit
// limits; cut to 32 bits, 5368709121 would turn into 1073741825. In the DOS rows 09:05PM is 21:05,
// 12:00AM is 00:00, and the years 99 and 24 are 1999 and 2024. Only the owner's write flag counts,
// so r--rw-rw- is not writable.
INSTANTIATE_TEST_SUITE_P(
    Rows, ListLine,
    testing::Values(ListRow{"UnixFile", u"-rw-r--r--   1 owner    group        1234 Mar 10 09:05 report.pdf", true,
                            u"report.pdf", 1234, false, true, utc(2024, 3, 10, 9, 5)},
                    ListRow{"UnixDirectory", u"drwxr-xr-x   2 root     root         4096 Dec 17  2023 web", true,
                            u"web", 4096, true, true, utc(2023, 12, 17)},
                    ListRow{"UnixWithoutGroup", u"-rw-r--r-- 1 ftp 77 Jan  2  2020 a.txt", true, u"a.txt", 77, false,
                            true, utc(2020, 1, 2)},
                    ListRow{"UnixOwnerCannotWrite", u"-r--rw-rw-   1 a b 10 Mar 14 23:59 locked.txt", true,
                            u"locked.txt", 10, false, false, utc(2024, 3, 14, 23, 59)},
                    // Without a year a date after today (a day's grace) belongs to last year.
                    ListRow{"UnixTimeLastYear", u"-rw-r--r--   1 a b 10 Dec 17 20:37 old.txt", true, u"old.txt", 10,
                            false, true, utc(2023, 12, 17, 20, 37)},
                    ListRow{"UnixTimeTomorrowIsThisYear", u"-rw-r--r--   1 a b 10 Mar 16 01:00 tz.txt", true, u"tz.txt",
                            10, false, true, utc(2024, 3, 16, 1, 0)},
                    ListRow{"UnixNameWithBlanks", u"-rw-r--r--   1 a b 5 Mar 10 09:05 my  file .txt", true,
                            u"my  file .txt", 5, false, true, utc(2024, 3, 10, 9, 5)},
                    ListRow{"UnixLink", u"lrwxrwxrwx   1 a b 7 Mar 10 09:05 current -> web/2024", true, u"current", 7,
                            false, true, utc(2024, 3, 10, 9, 5)},
                    ListRow{"UnixOver2GiB", u"-rw-r--r--   1 a b 3221225472 Jan  5  2023 big.bin", true, u"big.bin",
                            3221225472LL, false, true, utc(2023, 1, 5)},
                    ListRow{"UnixOver4GiB", u"-rw-r--r--   1 a b 5368709121 Jan  5  2023 huge.bin", true, u"huge.bin",
                            5368709121LL, false, true, utc(2023, 1, 5)},
                    ListRow{"DosFile", u"03-10-24  09:05PM                 1234 report.pdf", true, u"report.pdf", 1234,
                            false, true, utc(2024, 3, 10, 21, 5)},
                    ListRow{"DosDirectoryAtMidnight", u"12-31-99  12:00AM       <DIR>          old web", true,
                            u"old web", 0, true, true, utc(1999, 12, 31)},
                    ListRow{"DosFourDigitYear24Hours", u"01-15-2024  17:45   3221225472 big.bin", true, u"big.bin",
                            3221225472LL, false, true, utc(2024, 1, 15, 17, 45)},
                    ListRow{"Total", u"total 12", false, u"", 0, false, false, {}},
                    ListRow{"Blank", u"   ", false, u"", 0, false, false, {}},
                    ListRow{"UnixWithoutName", u"-rw-r--r--   1 a b 5 Mar 10 09:05", false, u"", 0, false, false, {}},
                    ListRow{"DosBadSize", u"03-10-24  09:05PM  12x name", false, u"", 0, false, false, {}},
                    ListRow{"Prose", u"Welcome to the server, enjoy", false, u"", 0, false, false, {}}),
    [](const testing::TestParamInfo<ListRow>& row) { return std::string(row.param.name); });

// There is no name field: the tests are named by their position, so inserting a row renumbers
// those after it.
struct WildcardRow {
    const char16_t* name;
    const char16_t* pattern;
    bool matches;
};

class Wildcard : public testing::TestWithParam<WildcardRow> {};

TEST_P(Wildcard, MatchesLikeTheSystemsFileSearch)
{
    const WildcardRow& row = GetParam();
    EXPECT_EQ(net::matchesWildcard(QString::fromUtf16(row.name), QString::fromUtf16(row.pattern)), row.matches)
        << QString::fromUtf16(row.name).toStdString() << " ~ " << QString::fromUtf16(row.pattern).toStdString();
}

// A pattern ending in .* also matches names without a dot, as README and readme show. The pattern
// must cover the whole name, so *.pdf rejects report.pdf.bak, and ? needs exactly one character,
// so a?.txt rejects a.txt. Case is ignored, and an empty pattern does not match abc.
INSTANTIATE_TEST_SUITE_P(
    Rows, Wildcard,
    testing::Values(WildcardRow{u"report.pdf", u"*.*", true}, WildcardRow{u"README", u"*.*", true},
                    WildcardRow{u"Report.PDF", u"*.pdf", true}, WildcardRow{u"report.pdf.bak", u"*.pdf", false},
                    WildcardRow{u"a1.txt", u"a?.txt", true}, WildcardRow{u"a.txt", u"a?.txt", false},
                    WildcardRow{u"readme", u"read*.*", true}, WildcardRow{u"exact.txt", u"EXACT.TXT", true},
                    WildcardRow{u"other.txt", u"exact.txt", false}, WildcardRow{u"a.b.c", u"*.c", true},
                    WildcardRow{u"abc", u"*", true}, WildcardRow{u"abc", u"", false}),
    [](const testing::TestParamInfo<WildcardRow>& row) { return std::to_string(row.index); });

} // namespace
