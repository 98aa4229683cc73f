/*
 * Checks how DB_Dll writes a value into SQL text and how it sorts ADO type codes into dates, text,
 * numbers, currency and booleans. The literal cases run under a locale with a decimal comma, so a
 * number formatted by the locale would show up as a wrong literal. The type tests need no DB_Dll
 * object, as the classifying functions are static.
 */
#include "db/db_dll.h"

#include "core/format_locale.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using core::Variant;

// tipo selects the form: "@" writes a number, a single quote writes a quoted literal, and the
// other values tried here write the text as it is.
struct LiteralCase {
    const char* name;
    Variant value;
    QString tipo;
    QString expected;
};

// GoogleTest finds this function through the type's namespace and prints the case's name instead
// of the bytes of the struct.
void PrintTo(const LiteralCase& c, std::ostream* os)
{
    *os << c.name;
}

core::FormatLocale commaLocale()
{
    core::FormatLocale locale;
    locale.decimal = u',';
    locale.group = u'.';
    return locale;
}

// The order of the members matters: locale_ is built first because scoped_ is made from it, and
// scoped_ is destroyed first, so the locale outlives the scope that uses it.
class SqlLiteral : public ::testing::TestWithParam<LiteralCase> {
protected:
    const core::FormatLocale locale_ = commaLocale();
    core::ScopedFormatLocale scoped_{locale_};
};

TEST_P(SqlLiteral, IsWrittenSafelyWhateverTheLocale)
{
    DB_Dll db;
    // Both functions must give the same text for these cases, so a change to one has to be made in
    // the other.
    EXPECT_EQ(db.SQLValue(GetParam().value, GetParam().tipo), GetParam().expected);
    EXPECT_EQ(db.SQLValue2(GetParam().value, GetParam().tipo), GetParam().expected);
}

// Text is read by the locale and written with a point: "1.234,5" gives 1234.5. Numbers are rounded
// to four decimals, so 0.123456 gives 0.1235. Null becomes 0 as a number but a bare NULL as text,
// which differs from the empty literal ''. Inner quotes are doubled, so x' OR '1'='1 remains one
// literal. With another tipo nothing is quoted, which lets an expression like GETDATE() through.
INSTANTIATE_TEST_SUITE_P(
    Values, SqlLiteral,
    ::testing::Values(
        LiteralCase{"NumberKeepsPoint", 1234.5, QStringLiteral("@"), QStringLiteral("1234.5")},
        LiteralCase{"NumberFromLocaleText", QStringLiteral("1.234,5"), QStringLiteral("@"), QStringLiteral("1234.5")},
        LiteralCase{"NumberRoundedToFourDecimals", 0.123456, QStringLiteral("@"), QStringLiteral("0.1235")},
        LiteralCase{"NegativeNumber", -7, QStringLiteral("@"), QStringLiteral("-7")},
        LiteralCase{"NullNumberIsZero", Variant::null(), QStringLiteral("@"), QStringLiteral("0")},
        LiteralCase{"Text", QStringLiteral("abc"), QStringLiteral("'"), QStringLiteral("'abc'")},
        LiteralCase{"QuoteDoubled", QStringLiteral("it's"), QStringLiteral("'"), QStringLiteral("'it''s'")},
        LiteralCase{"InjectionStaysInsideTheLiteral", QStringLiteral("x' OR '1'='1"), QStringLiteral("'"),
                    QStringLiteral("'x'' OR ''1''=''1'")},
        LiteralCase{"EmptyText", QString(), QStringLiteral("'"), QStringLiteral("''")},
        LiteralCase{"NullText", Variant::null(), QStringLiteral("'"), QStringLiteral("NULL")},
        LiteralCase{"DateAsDayMonthYear", QDate(2024, 2, 1), QStringLiteral("'"), QStringLiteral("'01/02/2024'")},
        LiteralCase{"NumberQuoted", 2.5, QStringLiteral("'"), QStringLiteral("'2.5'")},
        LiteralCase{"OtherTipoWritesTheText", QStringLiteral("GETDATE()"), QString(), QStringLiteral("GETDATE()")},
        LiteralCase{"OtherTipoNull", Variant::null(), QStringLiteral("#"), QStringLiteral("NULL")}));

TEST(SqlLiteral, NumberThatIsNotANumberReachesTheCaller)
{
    DB_Dll db;
    // Text that is no number throws instead of being written as 0, which is what null gives.
    EXPECT_THROW(db.SQLValue(QStringLiteral("abc"), QStringLiteral("@")), core::VbError);
}

struct TypeCase {
    long code;
    bool date;
    bool text;
    bool numeric;
    bool currency;
    bool boolean;
};

TEST(AdoTypes, ClassifyEveryCode)
{
    // A code belongs to one kind at most. Currency, code 6, is not counted as numeric, so code
    // that wants both has to ask twice. The codes 0, 12 and 128 belong to none of the five.
    const TypeCase cases[] = {
        {7, true, false, false, false, false},   {64, true, false, false, false, false},
        {133, true, false, false, false, false}, {134, true, false, false, false, false},
        {135, true, false, false, false, false}, {137, true, false, false, false, false},
        {8, false, true, false, false, false},   {129, false, true, false, false, false},
        {130, false, true, false, false, false}, {200, false, true, false, false, false},
        {201, false, true, false, false, false}, {202, false, true, false, false, false},
        {203, false, true, false, false, false}, {2, false, false, true, false, false},
        {3, false, false, true, false, false},   {4, false, false, true, false, false},
        {5, false, false, true, false, false},   {14, false, false, true, false, false},
        {16, false, false, true, false, false},  {17, false, false, true, false, false},
        {18, false, false, true, false, false},  {19, false, false, true, false, false},
        {20, false, false, true, false, false},  {21, false, false, true, false, false},
        {131, false, false, true, false, false}, {6, false, false, false, true, false},
        {11, false, false, false, false, true},  {0, false, false, false, false, false},
        {12, false, false, false, false, false}, {128, false, false, false, false, false},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.code);
        const Variant code = static_cast<int>(c.code);
        EXPECT_EQ(DB_Dll::adodate(code), c.date);
        EXPECT_EQ(DB_Dll::ADOText(code), c.text);
        EXPECT_EQ(DB_Dll::ADONumeric(code), c.numeric);
        EXPECT_EQ(DB_Dll::ADOCurrency(code), c.currency);
        EXPECT_EQ(DB_Dll::ADOBoolean(code), c.boolean);
        // Gives the quote to put around a value of that type: dates and text need one, while
        // numbers, currency, booleans and unclassified codes get an empty string.
        EXPECT_EQ(DB_Dll::ADOComilla(code), c.date || c.text ? QStringLiteral("'") : QString());
    }
}

TEST(AdoTypes, CodeWrittenAsTextCounts)
{
    // A code may arrive as text: "200" counts as 200, a text type. A type's name such as "varchar"
    // is not a code and gives false without an error.
    EXPECT_EQ(DB_Dll::ADOComilla(QStringLiteral("200")), QStringLiteral("'"));
    EXPECT_FALSE(DB_Dll::ADOText(QStringLiteral("varchar")));
}

} // namespace
