/*
 * Checks a fixed-point amount by building it from text, doubles and raw integers and comparing the
 * text or raw value that comes back. One raw unit is a ten-thousandth, so 1234.5 is held as
 * 12345000. The cases cover ties that go to the even neighbour, sums without drift, and the error
 * raised at the ends of the 64-bit range.
 */
#include "core/currency.h"
#include "core/vb_error.h"
#include "support/raised_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using core::Currency;

namespace {

// The text must parse, because the optional is dereferenced without a check.
Currency cur(const char16_t* text)
{
    return *Currency::parse(QString::fromUtf16(text));
}

TEST(Currency, RoundsHalfToEven)
{
    struct Row {
        const char16_t* in;
        int decimals;
        const char16_t* out;
    };
    const Row rows[] = {
        {u"2.345", 2, u"2.34"}, {u"2.355", 2, u"2.36"}, {u"-2.345", 2, u"-2.34"}, {u"2.3451", 2, u"2.35"},
        {u"0.5", 0, u"0"},      {u"1.5", 0, u"2"},      {u"2.5", 0, u"2"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(cur(r.in).rounded(r.decimals).toString(), QString::fromUtf16(r.out))
            << QString::fromUtf16(r.in).toStdString();
}

TEST(Currency, ParsesAndPrintsInvariantText)
{
    EXPECT_EQ(cur(u" 1234.5 ").raw(), 12345000);
    EXPECT_EQ(cur(u"-0.01").toString(), QStringLiteral("-0.01"));
    EXPECT_EQ(cur(u"0.00005").raw(), 0); // half to even
    // 0.00015 is 1.5 raw units, a tie that goes to the even 2.
    EXPECT_EQ(cur(u"0.00015").raw(), 2);
    EXPECT_EQ(cur(u"7").toFixed(2), QStringLiteral("7.00"));
    for (const char16_t* bad : {u"", u"1,5", u"abc", u"1.2.3", u"-", u"."})
        EXPECT_FALSE(Currency::parse(QString::fromUtf16(bad)).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(Currency, FromDoubleKeepsTheDecimalMeaning)
{
    // A double cannot hold 2.345 exactly. Conversion settles it at 2.3450 first, so rounding to
    // two decimals sees a true tie and gives 2.34.
    EXPECT_EQ(Currency::fromDouble(2.345).rounded(2), cur(u"2.34"));
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), cur(u"0.3"));
}

TEST(Currency, ArithmeticIsExact)
{
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += cur(u"0.1");
    EXPECT_EQ(sum, Currency::fromInteger(1));
    EXPECT_EQ(cur(u"1.2345") * cur(u"2"), cur(u"2.469"));
    EXPECT_EQ(cur(u"0.0001") * cur(u"0.5"), cur(u"0")); // 0.00005 -> even
    EXPECT_EQ(cur(u"10") / cur(u"3"), cur(u"3.3333"));
    EXPECT_THROW(cur(u"1") / Currency(), core::VbError);
}

// Every way out of the 64-bit range is VbError 6; nothing wraps.
TEST(Currency, OverflowRaisesErrorSix)
{
    const Currency max = Currency::fromRaw(INT64_MAX);
    const Currency min = Currency::fromRaw(INT64_MIN);
    const Currency one = Currency::fromInteger(1);
    struct Row {
        const char* name;
        // Held as a callable so that the error is raised inside raisedErrorNumber and not while
        // the table is built.
        std::function<void()> step;
    };
    // 999999999999999999 fits in 64 bits until it is scaled by 10000. The largest amount ends in
    // .5807, so rounding it to 0 decimals would need 922337203685478, which is past the range.
    const Row rows[] = {
        {"add", [&] { (void)(max + one); }},
        {"subtract", [&] { (void)(min - one); }},
        {"negate_min", [&] { (void)(-min); }},
        {"times_integer", [&] { (void)(max * std::int64_t{2}); }},
        {"times_currency", [&] { (void)(max * Currency::fromInteger(2)); }},
        {"add_assign",
         [&] {
             // The compound operators change their left side, so they work on a copy of the const
             // limit.
             Currency c = max;
             c += one;
         }},
        {"subtract_assign",
         [&] {
             Currency c = min;
             c -= one;
         }},
        {"from_integer", [] { (void)Currency::fromInteger(999999999999999999); }},
        {"from_double", [] { (void)Currency::fromDouble(1e300); }},
        {"from_nan", [] { (void)Currency::fromDouble(std::nan("")); }},
        {"rounded_up_past_max", [&] { (void)max.rounded(0); }},
        {"divide_min_by_minus_one", [&] { (void)(min / std::int64_t{-1}); }},
    };
    for (const Row& r : rows)
        EXPECT_EQ(raisedErrorNumber(r.step), 6) << r.name;
    // The limit itself is usable: stepping down by one and back up stays in range throughout.
    EXPECT_EQ(max - one + one, max);
    EXPECT_EQ(Currency::fromInteger(922337203685477), *Currency::parse(u"922337203685477"));
}

} // namespace
