/*
 * Checks how text and variants become exact currency amounts and whole numbers. The meaning of a
 * point or comma depends on the format locale, so tests put one in scope before converting.
 * Amounts are compared as raw counts of ten-thousandths, which avoids floating-point comparison.
 * Unreadable text and numbers out of range must raise errors with particular numbers.
 */
#include "platform/suite/utilidades.h"

#include "core/format_locale.h"

#include <gtest/gtest.h>

namespace {

const KorvaVinto2::Utilidades util;

// The two locales swap the same two marks, so one amount can be written both ways and must read
// alike.
const core::FormatLocale commaLocale{.decimal = u',', .group = u'.'};
const core::FormatLocale pointLocale{.decimal = u'.', .group = u','};

struct MoneyCase {
    const char* name;
    core::FormatLocale locale;
    QString text;
    // The amount times 10,000: 1234.5 is stored as 12345000.
    std::int64_t tenThousandths;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the
// object's raw bytes.
void PrintTo(const MoneyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValorMoneda : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(ValorMoneda, ReadsTheAmountExactly)
{
    core::ScopedFormatLocale locale(GetParam().locale);
    EXPECT_EQ(util.ValorMoneda(GetParam().text), core::Currency::fromRaw(GetParam().tenThousandths));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValorMoneda,
    ::testing::Values(MoneyCase{"CommaLocaleGrouped", commaLocale, QStringLiteral("1.234,5"), 12345000},
                      MoneyCase{"PointLocaleGrouped", pointLocale, QStringLiteral("1,234.5"), 12345000},
                      MoneyCase{"CommaLocaleUngrouped", commaLocale, QStringLiteral("1234,5"), 12345000},
                      MoneyCase{"CommaLocaleInvariantText", commaLocale, QStringLiteral("1234.5"), 12345000},
                      MoneyCase{"CommaLocaleShortDecimalWithPoint", commaLocale, QStringLiteral("10.5"), 105000},
                      MoneyCase{"CommaLocaleThousandsOnly", commaLocale, QStringLiteral("1.234"), 12340000},
                      MoneyCase{"NegativeMillions", commaLocale, QStringLiteral(" -1.234.567,891 "), -12345678910},
                      MoneyCase{"HalfToEvenAtFifthDecimal", pointLocale, QStringLiteral("0.00005"), 0},
                      MoneyCase{"AboveHalfRoundsUp", pointLocale, QStringLiteral("1.23456"), 12346},
                      MoneyCase{"LeadingDecimal", commaLocale, QStringLiteral(",5"), 5000},
                      MoneyCase{"Blank", commaLocale, QStringLiteral("   "), 0},
                      MoneyCase{"Empty", pointLocale, QString(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValorMonedaErrors, UnreadableTextIsATypeMismatch)
{
    core::ScopedFormatLocale locale(commaLocale);
    // Each text has a readable part, a misplaced mark or no digits at all; none may yield a
    // partial value such as 12 for 12abc.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("12abc"), QStringLiteral("1,234.5"),
                                QStringLiteral("1.23.4"), QStringLiteral("-"), QStringLiteral("1 2")}) {
        // A plain try block is used because the error number has to be checked, and the failure
        // line catches a call that returns normally.
        try {
            util.ValorMoneda(text);
            ADD_FAILURE() << "read " << text.toStdString();
        } catch (const core::VbError& error) {
            EXPECT_EQ(error.number(), 13) << text.toStdString();
        }
    }
}

TEST(ValorMonedaVariant, NumbersAreTakenWithoutATextRoundTrip)
{
    core::ScopedFormatLocale locale(commaLocale);
    EXPECT_EQ(util.ValorMoneda(core::Variant(1234.5)), core::Currency::fromRaw(12345000));
    // Raw 15 is 0.0015, which shows that all four decimals survive.
    EXPECT_EQ(util.ValorMoneda(core::Variant(core::Currency::fromRaw(15))), core::Currency::fromRaw(15));
    EXPECT_EQ(util.ValorMoneda(core::Variant(7)), core::Currency::fromInteger(7));
    // Null and an unset variant both count as zero, like blank text.
    EXPECT_EQ(util.ValorMoneda(core::Variant::null()), core::Currency());
    EXPECT_EQ(util.ValorMoneda(core::Variant()), core::Currency());
    EXPECT_EQ(util.ValorMoneda(core::Variant(QStringLiteral("1.234,5"))), core::Currency::fromRaw(12345000));
}

TEST(ValorEntero, RoundsHalfToEvenIntoThirtyTwoBits)
{
    core::ScopedFormatLocale locale(commaLocale);
    // A tie goes to the even neighbour, so 2,5 falls to 2 while 3,5 rises to 4, and the sign makes
    // no difference.
    EXPECT_EQ(util.ValorEntero(QStringLiteral("2,5")), 2);
    EXPECT_EQ(util.ValorEntero(QStringLiteral("3,5")), 4);
    EXPECT_EQ(util.ValorEntero(QStringLiteral("-2,5")), -2);
    EXPECT_EQ(util.ValorEntero(QStringLiteral(" 17 ")), 17);
    EXPECT_EQ(util.ValorEntero(QString()), 0);
    EXPECT_EQ(util.ValorEntero(QStringLiteral("2147483647")), 2147483647);
    try {
        // One above the largest 32-bit value, which must raise overflow, error 6, and not wrap to
        // a negative number.
        util.ValorEntero(QStringLiteral("2147483648"));
        ADD_FAILURE() << "no overflow";
    } catch (const core::VbError& error) {
        EXPECT_EQ(error.number(), 6);
    }
}

} // namespace
