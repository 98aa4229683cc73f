/*
 * Checks two text helpers: one that turns RTF escapes of accented vowels into plain vowels, run
 * over a table of rows, and one that finds an apostrophe.
 */
#include "output/voucher_text_helpers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct EscapeRow {
    const char* name;
    const char16_t* text;
    const char16_t* plain;
};

// GoogleTest calls this to show a row by its name in place of its raw bytes.
void PrintTo(const EscapeRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuitaEscapesRtfTest : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(QuitaEscapesRtfTest, AccentEscapesBecomeVowels)
{
    // The helper writes into its argument, so it needs a variable of its own and not the table's
    // text.
    QString text = QString::fromUtf16(GetParam().text);
    const QString returned = ModGlobal::QuitaEscapesRtf(text);
    EXPECT_EQ(returned, QString::fromUtf16(GetParam().plain));
    EXPECT_EQ(text, returned) << "the argument receives the result too";
}

// In the fifth row the escape \e9 becomes e, which leaves \ed, and that becomes i. This result
// needs the e escape to be replaced before the i escape.
INSTANTIATE_TEST_SUITE_P(Rows, QuitaEscapesRtfTest,
                         ::testing::Values(EscapeRow{"any_case", uR"(Cami\f3n de \E1rbol)", u"Camion de arbol"},
                                           EscapeRow{"all_five", uR"(\e1\E9\eD\F3\fA)", u"aeiou"},
                                           EscapeRow{"other_escapes_stay", uR"(\c1 y \f1)", uR"(\c1 y \f1)"},
                                           EscapeRow{"apostrophe_form_stays", uR"(Cami\'f3n)", uR"(Cami\'f3n)"},
                                           EscapeRow{"a_vowel_completes_a_later_escape", uR"(\\e9d)", u"i"},
                                           EscapeRow{"empty", u"", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TieneApostrofo, AnywhereInTheText)
{
    EXPECT_TRUE(ModGlobal::TieneApostrofo(u"O'Higgins"_s));
    EXPECT_TRUE(ModGlobal::TieneApostrofo(u"'"_s));
    // The acute accent U+00B4 looks like an apostrophe but does not count as one.
    EXPECT_FALSE(ModGlobal::TieneApostrofo(u"Entrega en el dep\u00F3sito \u00B4norte\u00B4"_s));
}

} // namespace
