/*
 * Checks the text helpers: trimming, comparison and search without case, and one-based searching
 * and slicing. Most checks compare a call with a literal result. The prefix test also compares
 * each row with Qt's own answer, and the slicing test separates requests beyond the end, which
 * give less text, from invalid arguments, which raise an error.
 */
#include "core/text.h"

#include "core/vb_error.h"

#include <gtest/gtest.h>

namespace {

QString q(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Only the blank character is trimmed. A tab stays and also stops the trimming, so the blank in
// front of the final tab is kept.
TEST(Text, TrimsOnlyBlanks)
{
    EXPECT_EQ(core::trim(u"  a b \t "), q(u"a b \t"));
    EXPECT_EQ(core::trimLeft(u" \ta "), q(u"\ta "));
    EXPECT_EQ(core::trimRight(u" a  "), q(u" a"));
    EXPECT_EQ(core::trim(u"   "), QString());
    EXPECT_EQ(core::trimmedView(u"  a b \t "), QStringView(u"a b \t"));
    EXPECT_TRUE(core::trimmedView(u"   ").isEmpty());
}

TEST(Text, ComparesAndSearchesWithoutCase)
{
    EXPECT_TRUE(core::equalsNoCase(u"Año", u"AÑO"));
    // A trailing blank counts as a difference.
    EXPECT_FALSE(core::equalsNoCase(u"abc", u"abc "));
    EXPECT_EQ(core::compareNoCase(u"abc", u"ABD"), -1);
    EXPECT_EQ(core::compareNoCase(u"B", u"a"), 1);
    EXPECT_TRUE(core::containsNoCase(u"Select * FROM t", u"from"));
    EXPECT_TRUE(core::startsWithNoCase(u"SHELL:prog", u"shell:"));
    EXPECT_EQ(core::replaceNoCase(q(u"http://LocalHost:5055/x localhost"), u"localhost", u"SRV01"),
              q(u"http://SRV01:5055/x SRV01"));
    // An empty search text leaves the input alone, although it would match at every position.
    EXPECT_EQ(core::replaceNoCase(q(u"abc"), u"", u"x"), q(u"abc"));
}

TEST(Text, StartsWithNoCaseAgreesWithUnicodeCaseFolding)
{
    struct Row {
        QStringView text;
        QStringView part;
        bool starts;
    };
    // The Kelvin sign and the long s fold to plain k and s, so text outside ASCII can match an
    // ASCII prefix. Sharp s does not expand to ss. Letters stored as surrogate pairs must be
    // folded as a pair, since their case difference lies in the second half. A null text does not
    // start with an empty part that is not null, but a null part matches everything.
    const Row rows[] = {
        {u"ARTICULO 12", u"articulo 1", true},
        {u"articulo", u"ARTICULOS", false},
        // Pairs of ASCII signs that differ in the bit that tells letters' case apart.
        {u"@x", u"`x", false},
        {u"[x", u"{x", false},
        {u"^", u"~", false},
        {u"x1", u"X1", true},
        {u"\u00D1and\u00FA", u"\u00F1AND\u00DA", true},
        {u"\u212Aelvin", u"KEL", true},
        {u"\u017Ftock", u"STOCK", true},
        {u"stra\u00DFe", u"STRASSE", false},
        {u"\u03A3\u039F\u03A6\u0399\u0391", u"\u03C3\u03BF\u03C6", true},
        {u"\U00010400\U00010401x", u"\U00010428\U00010429X", true},
        {u"a\U00010400", u"A\U00010428", true},
        {u"a\U00010400", u"A\U00010401", false},
        {u"abc", u"", true},
        {u"", u"", true},
        {u"", u"a", false},
        {QStringView(), u"", false},
        {QStringView(), QStringView(), true},
        {u"", QStringView(), true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(core::startsWithNoCase(row.text, row.part), row.starts)
            << row.text.toString().toStdString() << " / " << row.part.toString().toStdString();
        // What Qt's own folding says.
        EXPECT_EQ(core::startsWithNoCase(row.text, row.part), row.text.startsWith(row.part, Qt::CaseInsensitive))
            << row.text.toString().toStdString() << " / " << row.part.toString().toStdString();
    }
}

TEST(Text, InStrFindsOneBasedPositions)
{
    struct Row {
        const char16_t* text;
        const char16_t* find;
        qsizetype start;
        Qt::CaseSensitivity cs;
        qsizetype expected;
    };
    // Positions count from the start of the text, not from where the search began: c from position
    // 4 of abcabc is 6. An empty search text is found at the start position, up to one past the
    // end, so 4 works for abc and 5 gives 0. In an empty text even that gives 0.
    const Row rows[] = {
        {u"abcabc", u"c", 1, Qt::CaseSensitive, 3}, {u"abcabc", u"c", 4, Qt::CaseSensitive, 6},
        {u"abcabc", u"C", 1, Qt::CaseSensitive, 0}, {u"abcabc", u"C", 1, Qt::CaseInsensitive, 3},
        {u"abc", u"", 2, Qt::CaseSensitive, 2},     {u"abc", u"", 4, Qt::CaseSensitive, 4},
        {u"abc", u"", 5, Qt::CaseSensitive, 0},     {u"abc", u"a", 9, Qt::CaseSensitive, 0},
        {u"", u"", 1, Qt::CaseSensitive, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::inStr(r.text, r.find, r.start, r.cs), r.expected)
            << q(r.text).toStdString() << " / " << q(r.find).toStdString() << " from " << r.start;
    // Positions start at 1, so zero is an error, not a miss.
    EXPECT_THROW(core::inStr(u"abc", u"a", 0), core::VbError);
}

TEST(Text, LeftRightMidGiveWhatThereIs)
{
    EXPECT_EQ(core::left(u"abc", 5), q(u"abc"));
    EXPECT_EQ(core::left(u"abc", 0), QString());
    EXPECT_EQ(core::right(u"abc", 2), q(u"bc"));
    EXPECT_EQ(core::right(u"abc", 9), q(u"abc"));
    EXPECT_EQ(core::mid(u"abcdef", 3), q(u"cdef"));
    EXPECT_EQ(core::mid(u"abcdef", 3, 2), q(u"cd"));
    EXPECT_EQ(core::mid(u"abcdef", 5, 10), q(u"ef"));
    // A start just past the end gives empty text, as does one far beyond it.
    EXPECT_EQ(core::mid(u"abc", 4), QString());
    EXPECT_EQ(core::mid(u"abc", 9, 1), QString());
    // The lambdas have different types, so std::function is what lets them share one list.
    for (const auto& call :
         std::initializer_list<std::function<void()>>{[] { core::left(u"abc", -1); }, [] { core::right(u"abc", -1); },
                                                      [] { core::mid(u"abc", 0); }, [] { core::mid(u"abc", 1, -1); }}) {
        try {
            call();
            // Reached only when the call returned normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const core::VbError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    }
}

} // namespace
