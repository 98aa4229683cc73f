/*
 * Checks the spelling of amounts and whole numbers in Spanish words, from tables whose rows hold
 * an input and the exact expected text. Inputs are written with a decimal comma, rewritten by
 * LocaleCase for the locale under test, and passed on while that locale is set, so both ways of
 * writing must give the same words. Separate tests cover the errors for oversized amounts and for
 * a negative length, with errorNumber turning the exception into a number to compare.
 */
#include "vouchers/importe_en_letras.h"
#include "vouchers/numero_en_letras.h"

#include "core/format_locale.h"
#include "core/vb_error.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The two ways callers write amounts: "1.234,5" and "1,234.5".
struct LocaleCase {
    const char* name;
    QChar decimal;
    QChar group;

    core::FormatLocale locale() const
    {
        core::FormatLocale f;
        f.decimal = decimal;
        f.group = group;
        return f;
    }
    // An amount written with a decimal comma and grouping points, as this locale writes it.
    QString written(const char16_t* commaForm) const
    {
        QString text = QString::fromUtf16(commaForm);
        if (decimal == u',')
            return text;
        // Both characters are swapped in one pass, so a comma turned into a point is not turned
        // back: "1.234,5" becomes "1,234.5".
        for (QChar& c : text)
            c = c == u',' ? u'.' : c == u'.' ? u',' : c;
        return text;
    }
};

void PrintTo(const LocaleCase& row, std::ostream* os)
{
    *os << row.name;
}

const LocaleCase Locales[] = {{"comma", u',', u'.'}, {"point", u'.', u','}};

// googletest accepts only letters, digits and underscores in these names, so the rows must be
// named that way too: the first amount row gives cents_comma and cents_point.
std::string caseName(const char* row, const LocaleCase& locale)
{
    return std::string(row) + "_" + locale.name;
}

// Returns 0 when nothing is thrown, so a call that wrongly succeeds also fails the comparison.
// Exceptions other than VbError pass through.
long errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::VbError& e) {
        return e.number();
    }
    return 0;
}

struct AmountRow {
    const char* name;
    const char16_t* amount; // with a decimal comma
    // No value and 0 both leave the length free; a positive one cuts or fills the words to that
    // many characters.
    std::optional<int> largo;
    // No value leaves out the currency together with its blank, while an empty text keeps the
    // blanks on both sides of it.
    std::optional<QString> moneda;
    const char16_t* words;
};

void PrintTo(const AmountRow& row, std::ostream* os)
{
    *os << row.name;
}

// Has to stay above AmountRows, which copies it during initialisation; such objects are
// initialised from top to bottom within a file.
const std::optional<QString> Pesos = u"Pesos"_s;

// The ending depends on the separator, not only on the value: "1234,00" stops at the currency, but
// "1234" gets "con 00/100". That ending is added after the length is applied, so with length 20
// the result is 31 characters long. The cents of "1234,5" belong to the text that is cut, so they
// are lost.
const AmountRow AmountRows[] = {
    {"cents", u"1234,5", {}, Pesos, u"un mil doscientos treinta y cuatro Pesos con 50/100"},
    {"no_separator_adds_zero_cents", u"1234", {}, Pesos, u"un mil doscientos treinta y cuatro Pesos con 00/100"},
    {"zero_cents_end_at_the_currency", u"1234,00", {}, Pesos, u"un mil doscientos treinta y cuatro Pesos"},
    {"separator_without_digits", u"12,", {}, Pesos, u"doce Pesos"},
    {"negative", u"-12,5", {}, Pesos, u"menos doce Pesos con 50/100"},
    {"negative_below_one_has_no_sign", u"-0,5", {}, Pesos, u"cero Pesos con 50/100"},
    {"cents_cut_never_rounded", u"12,999", {}, Pesos, u"doce Pesos con 99/100"},
    {"leading_zero_cents", u"12,05", {}, Pesos, u"doce Pesos con 05/100"},
    {"no_currency_word", u"12,5", {}, {}, u"doce con 50/100"},
    {"empty_currency_word_leaves_two_blanks", u"12,5", {}, u""_s, u"doce  con 50/100"},
    {"currency_word_trimmed", u"12,5", {}, u" Pesos "_s, u"doce Pesos con 50/100"},
    {"blanks_ignored", u"1 234,50", {}, Pesos, u"un mil doscientos treinta y cuatro Pesos con 50/100"},
    {"grouped",
     u"1.234.567,89",
     {},
     Pesos,
     u"un millon doscientos treinta y cuatro mil quinientos sesenta y siete Pesos con 89/100"},
    {"empty_amount", u"", {}, Pesos, u"cero Pesos con 00/100"},
    {"not_a_number", u"abc", {}, Pesos, u"cero Pesos con 00/100"},
    {"fixed_length_cuts", u"1234,5", 20, Pesos, u"un mil doscientos tr"},
    {"fixed_length_then_zero_cents", u"1234", 20, Pesos, u"un mil doscientos tr con 00/100"},
    {"fixed_length_fills", u"1,5", 20, Pesos, u"un Pesos con 50/100 "},
    {"zero_length_is_free", u"12,5", 0, Pesos, u"doce Pesos con 50/100"},
    {"thousand", u"1000,00", {}, Pesos, u"un mil Pesos"},
    {"twenty_one_thousand", u"21000,00", {}, Pesos, u"veintiun mil Pesos"},
    {"hundred_thousand", u"100000,00", {}, Pesos, u"cien mil Pesos"},
    {"million_and_a_half", u"1500000,00", {}, Pesos, u"un millon quinientos mil Pesos"},
    {"thousand_millions", u"1000000000,00", {}, Pesos, u"un mil millones Pesos"},
    {"largest",
     u"999999999999,99",
     {},
     Pesos,
     u"novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos noventa y nueve mil "
     u"novecientos noventa y nueve Pesos con 99/100"},
};

class ImporteEnLetrasTest : public ::testing::TestWithParam<std::tuple<AmountRow, LocaleCase>> {};

TEST_P(ImporteEnLetrasTest, WordsAsTheLocaleWritesTheAmount)
{
    const auto& [row, locale] = GetParam();
    const core::FormatLocale separators = locale.locale();
    const core::ScopedFormatLocale scoped(separators);
    EXPECT_EQ(ModGlobal::ImporteEnLetras(locale.written(row.amount), row.largo, row.moneda, u"Centavos"_s),
              QString::fromUtf16(row.words));
}

// Combine pairs every row with both locales, so a new row is tested with comma and point without
// further work.
INSTANTIATE_TEST_SUITE_P(Rows, ImporteEnLetrasTest,
                         ::testing::Combine(::testing::ValuesIn(AmountRows), ::testing::ValuesIn(Locales)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

TEST(ImporteEnLetras, AmountsBeyondTwelveDigitsOverflowInEitherLocale)
{
    for (const LocaleCase& locale : Locales) {
        const core::FormatLocale separators = locale.locale();
        const core::ScopedFormatLocale scoped(separators);
        // Twelve digits is the limit: 999999999999 is still spelled in the table above, while
        // 1000000000000 raises error 6. Sign, grouping and decimals do not change that, and
        // leading zeros are not counted.
        for (const char16_t* amount : {u"1000000000000", u"-1000000000000,5", u"1.000.000.000.000,00",
                                       u"123456789012345678901234567890", u"0000999999999999999999,1"})
            EXPECT_EQ(errorNumber([&] { ModGlobal::ImporteEnLetras(locale.written(amount), {}, Pesos); }), 6)
                << locale.name << " " << locale.written(amount).toStdString();
        EXPECT_EQ(ModGlobal::ImporteEnLetras(locale.written(u"000000000000001,5"), {}, Pesos), u"un Pesos con 50/100"_s)
            << "leading zeros are no digits of the amount";
    }
}

TEST(ImporteEnLetras, NegativeLengthIsAnInvalidCall)
{
    // A length below zero is refused with error 5; the row zero_length_is_free shows that 0 is
    // accepted.
    EXPECT_EQ(errorNumber([] { ModGlobal::ImporteEnLetras(u"12"_s, -1, Pesos); }), 5);
}

struct NumberRow {
    const char* name;
    const char16_t* number;
    const char16_t* words;
};

void PrintTo(const NumberRow& row, std::ostream* os)
{
    *os << row.name;
}

// The fraction is cut, so 0,9 is cero, and a number that becomes zero loses its sign. One is un,
// also at the end, as in "ciento un". Millions are spelled as a number of their own: 2500000000 is
// 2500 millions, hence "dos mil quinientos millones", and the singular millon is kept for exactly
// one.
const NumberRow NumberRows[] = {
    {"zero", u"0", u"cero"},
    {"below_one", u"0,9", u"cero"},
    {"whole_part_taken", u"1234,7", u"un mil doscientos treinta y cuatro"},
    {"one", u"1", u"un"},
    {"ten", u"10", u"diez"},
    {"eleven", u"11", u"once"},
    {"fifteen", u"15", u"quince"},
    {"sixteen", u"16", u"dieciseis"},
    {"twenty", u"20", u"veinte"},
    {"twenty_one", u"21", u"veintiun"},
    {"thirty_five", u"35", u"treinta y cinco"},
    {"ninety_nine", u"99", u"noventa y nueve"},
    {"hundred", u"100", u"cien"},
    {"hundred_and_one", u"101", u"ciento un"},
    {"hundred_and_fifteen", u"115", u"ciento quince"},
    {"seven_hundred_and_seven", u"707", u"setecientos siete"},
    {"thousand", u"1000", u"un mil"},
    {"thousand_and_one", u"1001", u"un mil un"},
    {"twenty_one_thousand", u"21000", u"veintiun mil"},
    {"hundred_thousand", u"100000", u"cien mil"},
    {"hundred_thousand_and_hundred", u"100100", u"cien mil cien"},
    {"million", u"1000000", u"un millon"},
    {"million_and_one", u"1000001", u"un millon un"},
    {"million_and_a_half", u"1500000", u"un millon quinientos mil"},
    {"two_million", u"2000000", u"dos millones"},
    {"twenty_one_million", u"21000000", u"veintiun millones"},
    {"thousand_millions", u"1000000000", u"un mil millones"},
    {"two_and_a_half_thousand_millions", u"2500000000", u"dos mil quinientos millones"},
    {"negative", u"-115", u"menos ciento quince"},
    {"negative_below_one", u"-0,5", u"cero"},
    {"grouped", u"2.000.015", u"dos millones quince"},
    {"blank", u"", u"cero"},
    {"not_a_number", u"doce", u"cero"},
};

class NumeroEnLetrasTest : public ::testing::TestWithParam<std::tuple<NumberRow, LocaleCase>> {};

TEST_P(NumeroEnLetrasTest, Words)
{
    const auto& [row, locale] = GetParam();
    const core::FormatLocale separators = locale.locale();
    const core::ScopedFormatLocale scoped(separators);
    EXPECT_EQ(ModGlobal::NumeroEnLetras(locale.written(row.number)), QString::fromUtf16(row.words));
}

INSTANTIATE_TEST_SUITE_P(Rows, NumeroEnLetrasTest,
                         ::testing::Combine(::testing::ValuesIn(NumberRows), ::testing::ValuesIn(Locales)),
                         [](const auto& info) {
                             return caseName(std::get<0>(info.param).name, std::get<1>(info.param));
                         });

} // namespace
