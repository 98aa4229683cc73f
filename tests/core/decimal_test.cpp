/*
 * Checks how decimal text is read, rounded, compared and printed. Accepted text goes through parse
 * and toString and must come out in one plain form, without exponent, plus sign or spare zeros.
 * Malformed text gives an empty optional, while well-formed text that is too large raises VbError
 * 6, so callers have two kinds of failure to handle.
 */
#include "core/decimal.h"
#include "core/vb_error.h"

#include <QLocale>

#include <gtest/gtest.h>

using core::Decimal;

namespace {

struct ParseRow {
    const char16_t* text;
    const char16_t* value;
};

// Empty on purpose: it only ties the row type to the parameterised test, which runs once for each
// ParseRow.
class DecimalReads : public ::testing::TestWithParam<ParseRow> {};

TEST_P(DecimalReads, InvariantText)
{
    const auto d = Decimal::parse(QString::fromUtf16(GetParam().text));
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->toString(), QString::fromUtf16(GetParam().value));
}

// In the 29-decimal rows a final 15 and a final 25 are both ties and end in 2, while 251 is just
// past the tie and ends in 3. 9.99999999999999999999999999995 carries all the way up to 10. With
// 29 integer digits no decimals are left, so a value ending in 334.5 goes to the even 334.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecimalReads,
    ::testing::Values(ParseRow{u"0", u"0"}, ParseRow{u"-0.000", u"0"}, ParseRow{u"1.5", u"1.5"},
                      ParseRow{u"1.50", u"1.5"}, ParseRow{u"+7", u"7"}, ParseRow{u"-12.25", u"-12.25"},
                      ParseRow{u".5", u"0.5"}, ParseRow{u"5.", u"5"}, ParseRow{u"007", u"7"}, ParseRow{u"1e3", u"1000"},
                      ParseRow{u"1.5E+2", u"150"}, ParseRow{u"25e-3", u"0.025"},
                      ParseRow{u"12345678901234567890", u"12345678901234567890"},
                      ParseRow{u"79228162514264337593543950335", u"79228162514264337593543950335"},
                      ParseRow{u"-79228162514264337593543950335", u"-79228162514264337593543950335"},
                      // 28 decimals at most, rounded half-to-even
                      ParseRow{u"0.00000000000000000000000000015", u"0.0000000000000000000000000002"},
                      ParseRow{u"0.00000000000000000000000000025", u"0.0000000000000000000000000002"},
                      ParseRow{u"0.000000000000000000000000000251", u"0.0000000000000000000000000003"},
                      ParseRow{u"1e-29", u"0"}, ParseRow{u"1e-400", u"0"},
                      // 29 significant digits at most: fewer decimals when the integer part is large
                      ParseRow{u"3.14159265358979323846264338327950288", u"3.1415926535897932384626433833"},
                      ParseRow{u"9.99999999999999999999999999995", u"10"},
                      ParseRow{u"79228162514264337593543950334.5", u"79228162514264337593543950334"},
                      ParseRow{u"0.96e0", u"0.96"},
                      ParseRow{u"100000000000000000000000000000e-1", u"10000000000000000000000000000"}));

TEST(Decimal, RefusesWhatIsNoNumber)
{
    // Spaces around the number are refused here, although Currency::parse accepts them.
    for (const char16_t* bad : {u"", u"+", u"-", u".", u"e5", u"1e", u"1e+", u"1.2.3", u"1-2", u"--1", u"1,5", u" 1",
                                u"1 ", u"0x10", u"1e5.5"})
        EXPECT_FALSE(Decimal::parse(QString::fromUtf16(bad)).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(Decimal, BeyondTheRangeIsAnOverflow)
{
    // The value ending in 335.5 is a tie whose even neighbour is 336, one past the largest value.
    // The last exponent does not fit in 64 bits itself, yet it must count as overflow and not as
    // bad text.
    for (const char16_t* big : {u"79228162514264337593543950336", u"79228162514264337593543950335.5", u"1e29", u"-1e29",
                                u"1e999999999999999999999"}) {
        try {
            Decimal::parse(QString::fromUtf16(big));
            // Reached both when a value comes back and when the optional is empty, so a quiet
            // refusal fails too.
            ADD_FAILURE() << "no overflow for " << QString::fromUtf16(big).toStdString();
        } catch (const core::VbError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
}

TEST(Decimal, EqualValuesCompareEqual)
{
    // Equality goes by value, not by how the number was written: 1.50 and 15e-1 are both 1.5, and
    // negative zero equals the default.
    EXPECT_EQ(*Decimal::parse(u"1.50"), *Decimal::parse(u"15e-1"));
    EXPECT_EQ(*Decimal::parse(u"-0"), Decimal());
    EXPECT_FALSE(*Decimal::parse(u"1.5") == *Decimal::parse(u"-1.5"));
}

TEST(Decimal, IgnoresTheMachineLocale)
{
    // A default-constructed QLocale takes the current default, so it has to be made before the
    // next line changes it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(Decimal::parse(u"1.5")->toString(), QStringLiteral("1.5"));
    EXPECT_EQ(Decimal::parse(u"1234.5")->toString(), QStringLiteral("1234.5"));
    // The default locale is shared by the whole process. The checks above are non-fatal, so a
    // mismatch still reaches this line and later tests do not run under the Argentine locale.
    QLocale::setDefault(previous);
}

} // namespace
