/*
 * Checks how numbers, dates, text and Null turn into text under a pattern. One parameterised body
 * passes each case's value, pattern and separators to core::format, and the two instantiations
 * supply the number and date tables. The later tests use the call without a locale, which reads a
 * process-wide one that a scoped object replaces, and check how a date separator is derived from a
 * short-date pattern.
 */
#include "core/format.h"

#include <QLocale>

#include <gtest/gtest.h>

using core::Variant;

namespace {

const core::FormatLocale English{};
// The members run decimal, thousands, date and time separator. Patterns keep their own signs, so
// 1234.5 under a comma-grouped pattern comes out as 1.234,50 here.
const core::FormatLocale Spanish{u',', u'.', u'/', u':', 2};

struct FormatCase {
    const char* name;
    Variant value;
    const char16_t* pattern;
    const char16_t* expected;
    // Only a pointer is kept, so the locale must outlive the test run; the ones used are namespace
    // constants.
    const core::FormatLocale* locale = &English;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
    // raw bytes.
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, GivesTheRuntimesText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(core::format(c.value, c.pattern, *c.locale), QString::fromUtf16(c.expected));
}

// The text must parse, since the result is dereferenced at once. Going through text keeps
// 922337203685477.5807 exact, which a double cannot.
core::Currency cur(const char16_t* text)
{
    return *core::Currency::parse(text);
}

// Halves round away from zero on the decimal text: 1.005 gives 1.01 although its double lies
// slightly below. A comma after the last digit divides by a thousand, so 1234567 prints as 1,235;
// a percent sign multiplies first, so 0.125 becomes 12.5 and prints as 13%. The minus goes before
// leading literals, disappears when the result rounds to zero, and is not added when the pattern
// has a negative section.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Format,
    ::testing::Values(
        FormatCase{"thousands", 1234.5, u"###,###,###,###0.00", u"1,234.50"},
        FormatCase{"thousandsSpanish", 1234.5, u"###,###,###,###0.00", u"1.234,50", &Spanish},
        FormatCase{"noThousands", 1234.5, u"############0.00", u"1234.50"},
        FormatCase{"pointWithoutDecimals", 1234.5, u"############0.", u"1235."},
        FormatCase{"noDigitBeforePoint", 0.5, u"###,###,###,###.#0", u".50"},
        FormatCase{"noDigitBeforePointSpanish", 0.5, u"###,###,###,###.#0", u",50", &Spanish},
        FormatCase{"megabytes", 1234567.891, u"###,###,###,###.#0", u"1,234,567.89"},
        FormatCase{"decimalHours", 0.25, u"#####.00", u".25"},
        FormatCase{"decimalHoursAboveOne", 1.5, u"#####.00", u"1.50"}, FormatCase{"twoDigits", 5, u"#####00", u"05"},
        FormatCase{"twoDigitsMore", 125, u"#####00", u"125"}, FormatCase{"zeros", 7, u"000", u"007"},
        FormatCase{"zerosOverflow", 1234, u"000", u"1234"}, FormatCase{"halfAwayFromZero", 2.345, u"0.00", u"2.35"},
        FormatCase{"negativeHalf", -2.345, u"0.00", u"-2.35"},
        FormatCase{"decimalTextNotBinary", 1.005, u"0.00", u"1.01"},
        FormatCase{"negativeRoundsToZero", -0.001, u"0.00", u"0.00"},
        FormatCase{"grouped", 1234.5, u"#,##0.00", u"1,234.50"}, FormatCase{"groupedZero", 0, u"#,##0.00", u"0.00"},
        FormatCase{"groupedMillions", 1e15, u"#,##0", u"1,000,000,000,000,000"},
        FormatCase{"optionalDecimals", 0, u"#.##", u"."}, FormatCase{"optionalSecondDecimal", 1.5, u"0.0#", u"1.5"},
        FormatCase{"bothDecimals", 1.25, u"0.0#", u"1.25"},
        FormatCase{"trailingBlanks", 3.456, u"###0.00  ", u"3.46  "},
        FormatCase{"oneDecimal", 2.25, u"########0.0", u"2.3"},
        FormatCase{"scaledByThousand", 1234567, u"#,##0,", u"1,235"}, FormatCase{"percent", 0.125, u"0%", u"13%"},
        FormatCase{"negativeSection", -5, u"0.00;(0.00)", u"(5.00)"},
        FormatCase{"zeroSection", 0, u"0.00;(0.00);\"cero\"", u"cero"},
        FormatCase{"quotedLiteral", 5, u"\"$ \"0.00", u"$ 5.00"}, FormatCase{"escapedDigit", 5, u"0\\0", u"50"},
        FormatCase{"signBeforeLiterals", -5, u"$0.00", u"-$5.00"},
        FormatCase{"currencyExact", cur(u"2.345"), u"0.00", u"2.35"},
        FormatCase{"currencyLarge", cur(u"922337203685477.5807"), u"#,##0.0000", u"922,337,203,685,477.5807"},
        FormatCase{"numberText", Variant(u"12.5"), u"0.00", u"12.50"},
        FormatCase{"otherText", Variant(u"abc"), u"0.00", u"abc"}, FormatCase{"null", Variant::null(), u"0.00", u""},
        FormatCase{"noPattern", 1.5, u"", u"1.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Month, day, hour, minute and second are different single digits, so missing padding or a swapped
// field shows in the text.
const Variant When = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9));
const core::FormatLocale Dashes{u'.', u',', u'-', u'.', 2};

// mm means minutes after an hour or before seconds, and the month elsewhere. The number 2.5 counts
// days from 30 December 1899: two days on is 01/01/1900 and the half is 12:00. Text that reads as
// a date is converted first; other text comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Dates, Format,
                         ::testing::Values(FormatCase{"dayFirst", When, u"dd/mm/yyyy", u"05/03/2024"},
                                           FormatCase{"short", When, u"d/m/yy", u"5/3/24"},
                                           FormatCase{"compact", When, u"yyyymmdd", u"20240305"},
                                           FormatCase{"hourMinutesN", When, u"hh:nn", u"07:08"},
                                           FormatCase{"hourMinutesM", When, u"hh:mm", u"07:08"},
                                           FormatCase{"stamp", When, u"dd/mm/yy hh:mm", u"05/03/24 07:08"},
                                           FormatCase{"logLine", When, u"yyyy-mm-dd hh:nn:ss", u"2024-03-05 07:08:09"},
                                           FormatCase{"upperCase", When, u"yyyy-MM-dd", u"2024-03-05"},
                                           FormatCase{"fileStamp", When, u"yyyymmdd_hhnnss", u"20240305_070809"},
                                           FormatCase{"minutesBeforeSeconds", When, u"mm:ss", u"08:09"},
                                           FormatCase{"allCaps", When, u"DD/MM/YYYY", u"05/03/2024"},
                                           FormatCase{"literalText", When, u"\"Fecha\" dd", u"Fecha 05"},
                                           FormatCase{"localeSeparators", When, u"dd/mm/yyyy hh:nn",
                                                      u"05-03-2024 07.08", &Dashes},
                                           FormatCase{"dateText", Variant(u"15/03/2024"), u"yyyymmdd", u"20240315"},
                                           FormatCase{"notADate", Variant(u"abc"), u"dd/mm/yyyy", u"abc"},
                                           FormatCase{"serialNumber", 2.5, u"dd/mm/yyyy hh:nn", u"01/01/1900 12:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatLocale, ProcessLocaleCanBeReplacedForAScope)
{
    {
        // Stays in force until the closing brace, so it has ended before the English one below
        // begins.
        core::ScopedFormatLocale spanish(Spanish);
        EXPECT_EQ(core::format(1234.5, u"#,##0.00"), QStringLiteral("1.234,50"));
    }
    core::ScopedFormatLocale english(English);
    EXPECT_EQ(core::format(1234.5, u"#,##0.00"), QStringLiteral("1,234.50"));
}

TEST(FormatLocale, DateSeparatorComesOnlyFromANumericShortDate)
{
    struct Row {
        const char16_t* shortDate;
        char16_t separator;
    };
    // A month written as MMM makes the pattern non-numeric, so its blank or comma is not taken and
    // the slash stands in, as it does for an empty pattern.
    const Row rows[] = {
        {u"dd/MM/yy", u'/'},   {u"yyyy-MM-dd", u'-'}, {u"dd.MM.yy", u'.'},
        {u"d MMM yyyy", u'/'}, {u"", u'/'},           {u"d, MMM", u'/'},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::dateSeparatorOf(QString::fromUtf16(r.shortDate)), QChar(r.separator))
            << QString::fromUtf16(r.shortDate).toStdString();
    EXPECT_EQ(core::dateSeparatorOf(QLocale::c().dateFormat(QLocale::ShortFormat)), QChar(u'/'));
}
} // namespace
