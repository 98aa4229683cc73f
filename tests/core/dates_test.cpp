/*
 * Checks the path from typed day-first text to Qt dates and times, and from there to day serials
 * and back to text. A serial counts days from 30/12/1899, with the time of day as its fraction.
 * Parsers answer bad text with an empty optional, while dates or serials out of range raise
 * VbError.
 */
#include "core/dates.h"

#include "core/variant.h"
#include "core/vb_error.h"
#include "support/raised_error.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

TEST(Dates, ParsesDayFirstDates)
{
    struct Row {
        const char16_t* text;
        QDate expected;
    };
    // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930. A three-digit year, a year
    // in first place or trailing text is refused, and so is 29/02 outside a leap year.
    const Row rows[] = {
        {u"15/03/2024", QDate(2024, 3, 15)},
        {u" 1/2/2024 ", QDate(2024, 2, 1)},
        {u"05-11-2023", QDate(2023, 11, 5)},
        {u"29/02/24", QDate(2024, 2, 29)},
        {u"01/01/29", QDate(2029, 1, 1)},
        {u"01/01/30", QDate(1930, 1, 1)},
        {u"31/12/99", QDate(1999, 12, 31)},
        {u"29/02/2023", QDate()},
        {u"32/01/2024", QDate()},
        {u"01/13/2024", QDate()},
        {u"2024/03/15", QDate()},
        {u"15/03/202", QDate()},
        {u"", QDate()},
        {u"15/03/2024x", QDate()},
    };
    for (const Row& r : rows) {
        const auto parsed = core::parseDate(r.text);
        // A refusal becomes a null QDate, so one table holds both the good and the refused rows.
        EXPECT_EQ(parsed.value_or(QDate()), r.expected) << QString::fromUtf16(r.text).toStdString();
    }
}

TEST(Dates, ParsesTimesAndDateTimes)
{
    EXPECT_EQ(core::parseTime(u"9:05"), QTime(9, 5));
    EXPECT_EQ(core::parseTime(u"23:59:58"), QTime(23, 59, 58));
    EXPECT_FALSE(core::parseTime(u"24:00"));
    EXPECT_FALSE(core::parseTime(u"12:60"));
    EXPECT_FALSE(core::parseTime(u"1205"));
    EXPECT_EQ(core::parseDateTime(u"15/03/2024 18:30"), QDateTime(QDate(2024, 3, 15), QTime(18, 30)));
    EXPECT_EQ(core::parseDateTime(u"2024-03-15T18:30:05"), QDateTime(QDate(2024, 3, 15), QTime(18, 30, 5)));
    // A date alone means midnight, but a bad time after a good date refuses the whole text.
    EXPECT_EQ(core::parseDateTime(u"15/03/2024"), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    EXPECT_FALSE(core::parseDateTime(u"15/03/2024 25:00"));
}

TEST(Dates, FormatsDayFirst)
{
    EXPECT_EQ(core::formatDate(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    // Seconds are cut off, not rounded: 07:05:59 stays 07:05.
    EXPECT_EQ(core::formatTime(QTime(7, 5, 59)), QStringLiteral("07:05"));
}

TEST(Dates, DateSerialCarriesMonthsAndDays)
{
    struct Row {
        int y, m, d;
        QDate expected;
    };
    // Months and days out of range carry over. Month 0 is December of the year before, so month
    // -11 of 2024 is January 2023, and day 0 of March is the last day of February. Years 24 and 99
    // are read as 2024 and 1999.
    const Row rows[] = {
        {2024, 3, 15, QDate(2024, 3, 15)},   {2024, 13, 1, QDate(2025, 1, 1)}, {2024, 0, 1, QDate(2023, 12, 1)},
        {2024, 3, 0, QDate(2024, 2, 29)},    {2024, 1, 32, QDate(2024, 2, 1)}, {2024, -11, 1, QDate(2023, 1, 1)},
        {2024, -12, 1, QDate(2022, 12, 1)},  {24, 1, 1, QDate(2024, 1, 1)},    {99, 1, 1, QDate(1999, 1, 1)},
        {1899, 12, 30, QDate(1899, 12, 30)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::dateOf(core::makeDateSerial(r.y, r.m, r.d)), r.expected) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(core::makeDateSerial(1899, 12, 30).value, 0);
    EXPECT_EQ(core::makeDateSerial(1900, 1, 1).value, 2);
    EXPECT_THROW(core::makeDateSerial(10000, 1, 1), core::VbError);
}

// Found by fuzzing the formula language: date arithmetic far out of range used to convert a huge
// day count to an integer (undefined behaviour); it is overflow now.
TEST(Dates, SerialsOutsideTheSuitesRangeOverflow)
{
    // -657435 and 2958466 lie one day outside the range at either end. NaN is in the list because
    // it compares false with both limits, so a plain range test could let it through.
    for (double serial : {-9.22337e154, 1e300, -657435.0, 2958466.0, std::nan("")})
        EXPECT_EQ(raisedErrorNumber([&] { (void)core::Variant(core::DateSerial{serial}).toText(); }), 6) << serial;
    EXPECT_EQ(core::fromDateSerial(core::DateSerial{-657434.0}).date(), QDate(100, 1, 1));
    // The half day is noon on the last valid date, so the upper limit has to allow a fraction.
    EXPECT_EQ(core::fromDateSerial(core::DateSerial{2958465.5}).date(), QDate(9999, 12, 31));
}

} // namespace
