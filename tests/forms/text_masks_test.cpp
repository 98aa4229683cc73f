/*
 * Runs the text box masks for dates, hours and plates, and the number filter for boxes without a
 * limit, with no real widget. The mask is a function from a state (text, caret, key, selection) to
 * a new state, and a key it leaves in the result is for the box to apply. Box plays that second
 * part, so whole strings of keys can be typed through it. Tables hold the expected text and caret,
 * and the tests on selections and clicks call the mask functions directly.
 */
#include "forms/text_masks.h"

#include "core/format_locale.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

// The two locales differ only in their first two symbols, which are swapped; the first is what
// decimalSymbol() returns.
const core::FormatLocale CommaLocale{u',', u'.', u'/', u':', 2};
const core::FormatLocale PointLocale{u'.', u',', u'/', u':', 2};

// A box of the suite's kind: the mask runs in its key-press handler, and a key left over is applied by the
// box itself (typed at the caret within the limit, or Backspace).
struct Box {
    QString tag;
    // 0 means no limit, which is also what turns the number filter on for a tag that is not a
    // mask.
    int maxLength = 0;
    QString text;
    int caret = 0;
    // What the mask left of the last key; 0 means it used up or refused the key.
    int lastKey = 0;

    void press(int key)
    {
        MaskState s = applyTextMask(tag, {text, caret, key}, maxLength);
        // The mask's text and caret are taken over first, because a remaining key acts on the new
        // state and not on the one before the press.
        text = s.text;
        caret = s.caret;
        lastKey = s.key;
        if (s.key == KeyBackspace) {
            // At the start of the text there is nothing to the left, so Backspace does nothing.
            if (caret > 0)
                text.remove(--caret, 1);
        } else if (s.key != 0 && (maxLength == 0 || text.size() < maxLength)) {
            text.insert(caret++, QChar(s.key));
        }
    }
    void type(const QString& keys)
    {
        for (QChar c : keys)
            press(c.unicode());
    }
};

struct MaskRow {
    const char* name;
    const char16_t* tag;
    int maxLength;
    const char16_t* text; // before
    int caret;
    const char16_t* keys; // "\b" Backspace, "\r" Enter
    const char16_t* want;
    int wantCaret;
};

class TextMaskTable : public ::testing::TestWithParam<MaskRow> {};

TEST_P(TextMaskTable, TypesThroughTheMask)
{
    const MaskRow& row = GetParam();
    // The order follows Box's fields: tag, limit, text, caret. lastKey keeps its 0.
    Box box{QString::fromUtf16(row.tag), row.maxLength, QString::fromUtf16(row.text), row.caret};
    box.type(QString::fromUtf16(row.keys));
    EXPECT_EQ(box.text, QString::fromUtf16(row.want));
    EXPECT_EQ(box.caret, row.wantCaret);
}

// Backspace blanks a place instead of removing it, so the length stays. From caret 3 in
// "15/06/2024" it passes the slash and blanks place 1, giving "1 /06/2024" with the caret at 1.
// Enter empties a date or hour that is incomplete or impossible, such as 31/02/2024 or 25:70, and
// keeps a good one. The caret may land beyond the next place: after "150" the last digit is at
// place 3 and the caret at 5. Without a limit the caret returns to 0 after each digit, so "1234"
// leaves just the 4.
INSTANTIATE_TEST_SUITE_P(
    Masks, TextMaskTable,
    ::testing::Values(MaskRow{"DateTyped", u"FECHA", 10, u"", 0, u"15062024", u"15/06/2024", 0},
                      MaskRow{"DatePartlyTyped", u"fecha", 10, u"", 0, u"150", u"15/0 /    ", 5},
                      MaskRow{"DateBackspaceAfterYear", u"FECHA", 10, u"15/06/2024", 10, u"\b", u"15/06/202 ", 9},
                      MaskRow{"DateBackspaceOverSlash", u"FECHA", 10, u"15/06/2024", 3, u"\b", u"1 /06/2024", 1},
                      MaskRow{"DateBackspaceAtStart", u"FECHA", 10, u"15/06/2024", 0, u"\b", u" 5/06/2024", 0},
                      MaskRow{"DateLetterChangesNothing", u"FECHA", 10, u"15/06/2024", 4, u"x", u"15/06/2024", 4},
                      MaskRow{"DateInvalidEmptied", u"FECHA", 10, u"31/02/2024", 0, u"\r", u"", 0},
                      MaskRow{"DateValidKept", u"FECHA", 10, u"15/06/2024", 0, u"\r", u"15/06/2024", 1},
                      MaskRow{"DatePartialEmptied", u"FECHA", 10, u"15/06/    ", 6, u"\r", u"", 0},
                      MaskRow{"DateWithoutLimit", u"FECHA", 0, u"", 0, u"1234", u"4 /  /    ", 0},
                      MaskRow{"DateLongTextKeepsInPlace", u"FECHA", 0, u"15/06/2024xx", 12, u"5", u"15/06/2025", 0},
                      MaskRow{"HourTyped", u"FMTHORA", 5, u"", 0, u"0930", u"09:30", 0},
                      MaskRow{"HourPartlyTyped", u"FMTHORA", 5, u"", 0, u"09", u"09:  ", 3},
                      MaskRow{"HourBackspaceOverColon", u"FMTHORA", 5, u"09:30", 3, u"\b", u"0 :30", 1},
                      MaskRow{"HourBackspaceOnce", u"FMTHORA", 5, u"12:34", 5, u"\b", u"12:3 ", 4},
                      MaskRow{"HourLetterRefused", u"FMTHORA", 5, u"09:30", 2, u"a", u"09:30", 2},
                      MaskRow{"HourInvalidEmptied", u"FMTHORA", 5, u"25:70", 0, u"\r", u"", 0},
                      MaskRow{"HourValidKept", u"FMTHORA", 5, u"23:59", 0, u"\r", u"23:59", 1},
                      MaskRow{"PlateTyped", u"FMTPATENTE", 7, u"", 0, u"abc123", u"ABC 123", 7},
                      MaskRow{"PlateDigitInLetters", u"FMTPATENTE", 7, u"", 0, u"a1", u"A      ", 3},
                      MaskRow{"PlateLetterInDigits", u"FMTPATENTE", 7, u"ABC 1  ", 6, u"x", u"ABC 1  ", 7},
                      MaskRow{"PlateBackspaceOverBlank", u"FMTPATENTE", 7, u"ABC 123", 4, u"\b", u"AB  123", 2},
                      MaskRow{"PlateEnterWithoutThirdLetter", u"FMTPATENTE", 7, u"AB  123", 0, u"\r", u"", 0},
                      MaskRow{"PlateEnterComplete", u"FMTPATENTE", 7, u"ABC 123", 7, u"\r", u"ABC 123", 7}),
    [](const auto& info) { return std::string(info.param.name); });

struct SelectionRow {
    const char* name;
    const char16_t* tag;
    const char16_t* text;
    // Given to the mask as the caret; the selection runs selLength places to the right of it.
    int selStart;
    int selLength;
    int key;
    const char16_t* want;
    int wantCaret;
};

class TypedOverASelection : public ::testing::TestWithParam<SelectionRow> {};

TEST_P(TypedOverASelection, BlanksTheSelectedPlacesFirst)
{
    const SelectionRow& row = GetParam();
    // Matches the exact tag "FECHA" only; any other tag in this table, lower case included, would
    // get the hour's limit of 5.
    const int maxLength = QString::fromUtf16(row.tag) == u"FECHA" ? 10 : 5;
    // Calls the mask directly because Box::press passes no selection.
    const MaskState out = applyTextMask(
        QString::fromUtf16(row.tag), {QString::fromUtf16(row.text), row.selStart, row.key, row.selLength}, maxLength);
    EXPECT_EQ(out.text, QString::fromUtf16(row.want));
    EXPECT_EQ(out.caret, row.wantCaret);
    EXPECT_EQ(out.selLength, 0);
}

// Blanking spares the separators. For MonthAndYear, seven places from 3 turn "31/05/2024" into
// "31/  /    ", and the 1 then goes to place 3. A selection that begins on the slash at 2 gives
// the same layout, since the digit moves on to the next free place.
INSTANTIATE_TEST_SUITE_P(
    Masks, TypedOverASelection,
    ::testing::Values(SelectionRow{"WholeDate", u"FECHA", u"31/05/2024", 0, 10, u'3', u"3 /  /    ", 2},
                      SelectionRow{"MonthAndYear", u"FECHA", u"31/05/2024", 3, 7, u'1', u"31/1 /    ", 5},
                      SelectionRow{"FromTheSlash", u"FECHA", u"31/05/2024", 2, 8, u'0', u"31/0 /    ", 5},
                      SelectionRow{"YearOnly", u"FECHA", u"31/05/2024", 6, 4, u'1', u"31/05/1   ", 8},
                      SelectionRow{"BackspaceClearsIt", u"FECHA", u"31/05/2024", 3, 2, KeyBackspace, u"31/  /2024", 3},
                      SelectionRow{"WholeHour", u"FMTHORA", u"09:30", 0, 5, u'1', u"1 :  ", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// In "01/05/    " the first blank is place 6, so a click at 9 goes back to 6 while a click at 2
// stays. A full text has no blank and keeps the click, an empty one sends it to 0, and a box
// without a mask tag is left alone.
TEST(ClickedCaret, GoesBackToTheFirstBlankPlaceOnlyWhenPastIt)
{
    struct Row {
        const char16_t* tag;
        const char16_t* text;
        int clicked;
        int want;
    };
    for (const Row& row :
         {Row{u"FECHA", u"  /  /    ", 5, 0}, Row{u"FECHA", u"", 7, 0}, Row{u"fecha", u"01/05/    ", 9, 6},
          Row{u"FECHA", u"01/0 /    ", 10, 5}, Row{u"FECHA", u"01/05/    ", 2, 2}, Row{u"FECHA", u"01/05/2024", 4, 4},
          Row{u"FMTHORA", u"09:  ", 5, 3}, Row{u"", u"  /  /    ", 5, 5}}) {
        EXPECT_EQ(clickedCaret(QString::fromUtf16(row.tag), QString::fromUtf16(row.text), row.clicked), row.want)
            << QString::fromUtf16(row.text).toStdString() << " clicked at " << row.clicked;
    }
}

TEST(NumberFilter, CommaLocaleTypesCommaOnceAndRefusesLetters)
{
    core::ScopedFormatLocale locale(CommaLocale);
    EXPECT_EQ(decimalSymbol(), u',');
    Box box{QStringLiteral("importe"), 0, {}, 0};
    box.type(QStringLiteral("12.5"));
    EXPECT_EQ(box.text, QStringLiteral("12,5"));
    // The text already has its comma, so both the point (which would become a comma) and the comma
    // are refused, as is the letter.
    box.type(QStringLiteral(".,a"));
    EXPECT_EQ(box.text, QStringLiteral("12,5"));
    box.caret = 0;
    box.type(QStringLiteral("-"));
    EXPECT_EQ(box.text, QStringLiteral("-12,5"));
    // The caret stands at 1, after the minus, so Backspace removes just that sign. Enter is then
    // swallowed, which leaves lastKey at 0.
    box.type(QStringLiteral("\b\r"));
    EXPECT_EQ(box.text, QStringLiteral("12,5"));
    EXPECT_EQ(box.lastKey, 0);
}

TEST(NumberFilter, PointLocaleAndKeysItPasses)
{
    core::ScopedFormatLocale locale(PointLocale);
    struct Row {
        int key;
        QString text;
        int want;
    };
    // Each row looks only at the key that comes back: changed to the locale's symbol, passed on
    // unchanged, or 0 when refused.
    for (const Row& row : {Row{u',', {}, u'.'}, Row{u'.', QStringLiteral("1.5"), 0}, Row{u'7', {}, u'7'},
                           Row{KeyBackspace, QStringLiteral("1"), KeyBackspace}, Row{u'x', {}, 0}, Row{u'+', {}, 0},
                           Row{KeyEnter, {}, 0}})
        EXPECT_EQ(applyTextMask({}, {row.text, 0, row.key}, 0).key, row.want) << row.key;
}

TEST(NumberFilter, OnlyForBoxesWithoutLimit)
{
    // A limited box with any tag but the masks' keeps its keys: only Enter is taken.
    EXPECT_EQ(applyTextMask(QStringLiteral("X"), {{}, 0, u'x'}, 20).key, u'x');
    EXPECT_EQ(applyTextMask(QStringLiteral("X"), {{}, 0, KeyEnter}, 20).key, 0);
}

} // namespace
} // namespace forms
