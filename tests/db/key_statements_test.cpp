/*
 * Fixes, character by character and blanks included, the SQL text built for looking up a key; no
 * database is needed. The same inputs go to the two existence builders, which differ in whether
 * they trim, while the value builder has its own rows because it treats conditions, dates and the
 * quote type in its own way. A last test covers how a number key is read and written. Changing any
 * blank in the builders means changing the expected texts here.
 */
#include "db/key_statements.h"

#include "core/format_locale.h"

#include <gtest/gtest.h>

namespace {

using core::Variant;

// One set of inputs with the two texts it must give, so the trimmed and untrimmed forms can be
// compared side by side.
struct StatementCase {
    const char* name;
    QString key;
    // Either a number or text: 8 and "8" must give the same statement.
    Variant type;
    // When it is not empty the key is left out of the statement altogether.
    QString condition;
    // Limited to one row with TOP 1, and with the column wrapped in LTRIM(RTRIM()) for text keys.
    QString exists;
    // Has no TOP 1 and compares the bare column, so blanks in a text key count.
    QString existsUntrimmed;
};

void PrintTo(const StatementCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyStatement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(KeyStatement, WritesTheLookUpTexts)
{
    const StatementCase& c = GetParam();
    EXPECT_EQ(db::existsStatement(QStringLiteral("MA_CUENTAS"), c.key, QStringLiteral("Codigo"), c.type, c.condition),
              c.exists);
    EXPECT_EQ(db::existsUntrimmedStatement(QStringLiteral("MA_CUENTAS"), c.key, QStringLiteral("Codigo"), c.type,
                                           c.condition),
              c.existsUntrimmed);
}

// With type 8, "   1 " becomes '1' in the first text and stays '   1 ' in the second. A date that
// brings its own quotes ends with a single pair. Types 3 and 5 keep the leading number: "12abc"
// gives 12 and "abc" gives 0. With other codes the key is written as it stands, so Codigo2 would
// be compared as a column. The quote type belongs to those here, which means that its key must
// carry its own quotes. A condition of two blanks already replaces the key.
INSTANTIATE_TEST_SUITE_P(
    Forms, KeyStatement,
    ::testing::Values(
        StatementCase{"TextKey",
                      QStringLiteral("   1 "),
                      8,
                      {},
                      QStringLiteral("SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1'"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo ='   1 '")},
        StatementCase{"TextCodeAsText",
                      QStringLiteral("1"),
                      QStringLiteral("8"),
                      {},
                      QStringLiteral("SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='1'"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo ='1'")},
        StatementCase{
            "QuoteInKeyIsDoubled",
            QStringLiteral("it's"),
            8,
            {},
            QStringLiteral("SELECT TOP 1  * FROM MA_CUENTAS with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='it''s'"),
            QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo ='it''s'")},
        StatementCase{"DateKeyUnquoted",
                      QStringLiteral(" '01/02/2024' "),
                      7,
                      {},
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE Codigo = '01/02/2024' "),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo = '01/02/2024' ")},
        StatementCase{"NumberKeyLeadingDigits",
                      QStringLiteral("12abc"),
                      3,
                      {},
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE Codigo = 12"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo = 12")},
        StatementCase{"NumberKeyWithoutDigits",
                      QStringLiteral("abc"),
                      5,
                      {},
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE Codigo = 0"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo = 0")},
        StatementCase{"OtherCodeWritesKeyAsGiven",
                      QStringLiteral("Codigo2"),
                      200,
                      {},
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE Codigo = Codigo2"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo = Codigo2")},
        StatementCase{"QuoteTypeIsAnOtherCodeHere",
                      QStringLiteral("'1'"),
                      QStringLiteral("'"),
                      {},
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE Codigo = '1'"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Codigo = '1'")},
        StatementCase{
            "ConditionReplacesKey", QStringLiteral("ignored"), 8, QStringLiteral("Nombre = 'ANA' AND VERPROFORMA = 1"),
            QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE Nombre = 'ANA' AND VERPROFORMA = 1"),
            QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE Nombre = 'ANA' AND VERPROFORMA = 1")},
        StatementCase{"ConditionWithItsOwnWhere",
                      {},
                      8,
                      QStringLiteral("x where A = 1"),
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  x where A = 1"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   x where A = 1")},
        StatementCase{"ConditionStartingWithWhere",
                      {},
                      8,
                      QStringLiteral("WHERE A = 1"),
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE WHERE A = 1"),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE WHERE A = 1")},
        StatementCase{"BlankConditionStillReplacesKey", QStringLiteral("1"), 8, QStringLiteral("  "),
                      QStringLiteral("SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE   "),
                      QStringLiteral("SELECT * FROM MA_CUENTAS with(nolock)   WHERE   ")}));

// Inputs and expected text for the value builder, which joins its condition to the key test
// instead of putting it in the key's place.
struct ValueCase {
    const char* name;
    QString key;
    Variant type;
    // Follows the key test after AND; a blank one is appended without the AND.
    QString condition;
    // Applies to both sides: when false the key keeps its blanks and the column loses
    // LTRIM(RTRIM()).
    bool trimKey;
    // Chooses the delimiter of a date key: quotes for servers, hashes for Jet.
    db::DateDialect dates;
    QString expected;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueStatement : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueStatement, WritesTheLookUpText)
{
    const ValueCase& c = GetParam();
    EXPECT_EQ(db::valueStatement(QStringLiteral("ta_usuarios"), c.key, QStringLiteral("nombre"), c.type, c.condition,
                                 c.trimKey, c.dates),
              c.expected);
}

// The part shared by the expected texts below, which therefore show just what follows WHERE. The
// two blanks before WHERE belong to it.
const QString head = QStringLiteral("SELECT TOP 1 * FROM ta_usuarios with(nolock)  WHERE ");

// " ana " gives ='ana' on a trimmed column, or =' ana ' on the bare one when trimming is off.
// Unlike in the existence builders, the quote type counts as text, so o'neil is quoted and its
// quote doubled. The text form ends in a blank and the added part starts with another, hence two
// blanks before AND. A date loses its outer blanks before it gets its delimiters. Type 11 is none
// of the known kinds, so otro is written as given.
INSTANTIATE_TEST_SUITE_P(
    Forms, ValueStatement,
    ::testing::Values(ValueCase{"TrimmedText",
                                QStringLiteral(" ana "),
                                8,
                                {},
                                true,
                                db::DateDialect::Quoted,
                                head + QStringLiteral("LTRIM(RTRIM(nombre)) ='ana' ")},
                      ValueCase{"UntrimmedText",
                                QStringLiteral(" ana "),
                                8,
                                {},
                                false,
                                db::DateDialect::Quoted,
                                head + QStringLiteral("nombre =' ana ' ")},
                      ValueCase{"QuoteTypeCountsAsText",
                                QStringLiteral("o'neil"),
                                QStringLiteral("'"),
                                {},
                                true,
                                db::DateDialect::Quoted,
                                head + QStringLiteral("LTRIM(RTRIM(nombre)) ='o''neil' ")},
                      ValueCase{"ConditionAdded", QStringLiteral("ana"), 8, QStringLiteral("Activo = 1"), true,
                                db::DateDialect::Quoted,
                                head + QStringLiteral("LTRIM(RTRIM(nombre)) ='ana'  AND Activo = 1")},
                      ValueCase{"BlankConditionAppendedWithoutAnd", QStringLiteral("ana"), 8, QStringLiteral("  "),
                                true, db::DateDialect::Quoted, head + QStringLiteral("LTRIM(RTRIM(nombre)) ='ana'   ")},
                      ValueCase{"DateQuotedForServers",
                                QStringLiteral(" 01/02/2024 "),
                                7,
                                {},
                                true,
                                db::DateDialect::Quoted,
                                head + QStringLiteral("nombre = '01/02/2024' ")},
                      ValueCase{"DateBetweenHashesForJet",
                                QStringLiteral(" 01/02/2024 "),
                                7,
                                {},
                                true,
                                db::DateDialect::Jet,
                                head + QStringLiteral("nombre = #01/02/2024# ")},
                      ValueCase{"Number",
                                QStringLiteral("12abc"),
                                3,
                                {},
                                true,
                                db::DateDialect::Quoted,
                                head + QStringLiteral("nombre = 12")},
                      ValueCase{"AsGiven",
                                QStringLiteral("otro"),
                                11,
                                {},
                                true,
                                db::DateDialect::Quoted,
                                head + QStringLiteral("nombre = otro")}));

// The number goes into SQL text, where a decimal comma would separate two items, so the result
// must have a point even when the locale uses a comma.
TEST(NumberKey, KeepsThePointWhateverTheLocale)
{
    core::FormatLocale comma;
    comma.decimal = u',';
    comma.group = u'.';
    // Puts the earlier locale back when the test ends, so that later tests do not run with the
    // comma.
    const core::ScopedFormatLocale scoped(comma);
    // Blanks inside the number are skipped and reading stops at the first character that cannot
    // belong to it: " 1 2.5x" is read as 12.5.
    EXPECT_EQ(db::numberKey(QStringLiteral(" 1 2.5x")), QStringLiteral("12.5"));
    // A leading minus sign is kept as part of the number.
    EXPECT_EQ(db::numberKey(QStringLiteral("-7")), QStringLiteral("-7"));
}

} // namespace
