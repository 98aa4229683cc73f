/*
 * Checks the reading of numbers from text and the conversions to whole numbers and to fixed
 * decimals. Reading takes the leading part that makes sense and gives zero when there is none,
 * while the conversions reject unreadable input with an error number. They round halves to the
 * even neighbour.
 */
#include "core/numbers.h"

#include "core/vb_error.h"

#include <gtest/gtest.h>

#include <cmath>

using core::Variant;

namespace {

TEST(Val, ReadsTheLeadingNumber)
{
    struct Row {
        const char16_t* text;
        double expected;
    };
    // Blanks, tabs and line feeds between digits are skipped, so "1 2 3" reads as 123. An exponent
    // without digits is ignored. Hex that fits 16 bits is signed: &HFFFF is -1, while &H10000
    // needs more bits and gives 65536; at 32 bits &HFFFFFFFF is -1 again.
    const Row rows[] = {
        {u"12abc", 12},  {u" 1.5e2x", 150},   {u"1.5D2", 150},     {u"-3.25", -3.25},   {u"+7", 7},
        {u"1 2 3", 123}, {u"\t4\n5", 45},     {u"1,5", 1},         {u".5", 0.5},        {u"5.", 5},
        {u"1e", 1},      {u"2e+", 2},         {u"1.2.3", 1.2},     {u"abc", 0},         {u"", 0},
        {u"-", 0},       {u".", 0},           {u"   0012", 12},    {u"&HFF", 255},      {u"&hff", 255},
        {u"&HFFFF", -1}, {u"&H8000", -32768}, {u"&H10000", 65536}, {u"&HFFFFFFFF", -1}, {u"&O17", 15},
        {u"&H", 0},      {u"&X1", 0},         {u"&HFFx", 255},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(core::val(QString::fromUtf16(r.text)), r.expected) << QString::fromUtf16(r.text).toStdString();
}

TEST(Val, HugeHexOverflows)
{
    EXPECT_THROW(core::val(u"&H123456789"), core::VbError);
}

TEST(Conversions, CIntAndCLngRoundHalfToEven)
{
    struct Row {
        double in;
        int expected;
    };
    // The range is checked after rounding: 32767.4 becomes 32767, and -32768.5 goes to the even
    // -32768, so both still fit.
    const Row rows[] = {
        {2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4},       {0.5, 0},           {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(core::cInt(r.in), r.expected) << r.in;
        EXPECT_EQ(core::cLng(r.in), r.expected) << r.in;
    }
    EXPECT_EQ(core::cInt(Variant(u" 2.5 ")), 2);
    // True counts as -1, not 1.
    EXPECT_EQ(core::cInt(Variant(true)), -1);
    EXPECT_EQ(core::cInt(Variant()), 0);
    EXPECT_EQ(core::cLng(Variant(*core::Currency::parse(u"2.5"))), 2);
    EXPECT_EQ(core::cLng(Variant(2147483647.4)), 2147483647);
}

TEST(Conversions, OutOfRangeOrUnreadableValuesRaiseRuntimeErrors)
{
    struct Row {
        const char* name;
        Variant value;
        bool isInt;
        long number;
    };
    // Halves at the edge overflow: 32767.5 rounds to 32768 and 2147483647.5 to 2147483648, each
    // one past its range. Overflow gives 6, text that is no number 13 and Null 94.
    const Row rows[] = {
        {"CInt above range", Variant(32767.5), true, 6},
        {"CInt below range", Variant(-32768.6), true, 6},
        {"CInt of a big integer", Variant(40000), true, 6},
        {"CLng above range", Variant(2147483647.5), false, 6},
        {"CLng of a big integer", Variant(5000000000LL), false, 6},
        {"CLng of infinity", Variant(HUGE_VAL), false, 6},
        {"text", Variant(u"abc"), true, 13},
        {"empty text", Variant(u""), false, 13},
        {"Null", Variant::null(), true, 94},
    };
    for (const Row& r : rows) {
        try {
            r.isInt ? core::cInt(r.value) : core::cLng(r.value);
            ADD_FAILURE() << r.name << ": no error";
        } catch (const core::VbError& e) {
            EXPECT_EQ(e.number(), r.number) << r.name;
        }
    }
}

TEST(Conversions, RoundIsHalfToEvenOnTheDecimalValue)
{
    struct Row {
        double in;
        int decimals;
        double expected;
    };
    // A half is judged on the decimal digits, not the stored double: 2.675 is stored slightly low
    // but still counts as a half and goes to the even 2.68. By the same rule 1.005 gives 1.0.
    const Row rows[] = {
        {2.5, 0, 2},         {3.5, 0, 4},        {2.125, 2, 2.12}, {2.375, 2, 2.38},  {2.675, 2, 2.68},
        {2.665, 2, 2.66},    {-2.125, 2, -2.12}, {1.005, 2, 1.0},  {1.0051, 2, 1.01}, {123456.785, 2, 123456.78},
        {0.0000005, 6, 0.0},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(core::roundHalfEven(r.in, r.decimals), r.expected) << r.in << " to " << r.decimals;
}

} // namespace
