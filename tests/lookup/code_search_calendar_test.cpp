/*
 * Checks the date side of the code-search control at two levels. The first tests call free
 * functions with plain values: month lengths and names, the grid of day buttons, the text a picked
 * day gives, the date a text stands for, and the mask that rewrites typed keys. The later ones
 * drive the real widgets through a fixture: binding the FECHA tag opens the calendar, then day
 * buttons, month and year boxes and the text box act on one another while a signal spy counts
 * reported choices. Those tests must bind before they click or type, and a fixed clock makes today
 * 20 May 2026.
 */
#include "lookup/code_search_calendar.h"

#include "code_search_fixture.h"

#include "support/fake_clock.h"
#include "support/qt_printers.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using lookup::DayColour;

// The two February rows cover the leap rule, 29 days in 2024 and 28 in 2025. The last two rows lie
// in 1930 and 2049, the first and last years the year box offers.
TEST(CalendarMonth, DaysInTheMonth)
{
    struct Row {
        int month, year, days;
    };
    for (const Row& r :
         {Row{2, 2024, 29}, Row{2, 2025, 28}, Row{4, 2026, 30}, Row{12, 2025, 31}, Row{12, 1930, 31}, Row{1, 2049, 31}})
        EXPECT_EQ(lookup::CantidadDeDiasDelmes(r.month, r.year), r.days) << r.month << "/" << r.year;
}

TEST(CalendarMonth, MonthNamesBothWays)
{
    EXPECT_EQ(lookup::NombreMes(1), u"Enero"_s);
    EXPECT_EQ(lookup::NombreMes(9), u"Septiembre"_s);
    EXPECT_EQ(lookup::NombreMes(12), u"Diciembre"_s);
    // Numbers just outside 1 to 12 give empty text rather than an error.
    EXPECT_EQ(lookup::NombreMes(0), QString());
    EXPECT_EQ(lookup::NombreMes(13), QString());
    // The search by name ignores case but does not trim: "Mayo " with its trailing blank gives 0,
    // the same answer as an empty name, so callers have to read 0 as no month.
    EXPECT_EQ(lookup::Nromes(u"mayo"_s), 5);
    EXPECT_EQ(lookup::Nromes(u"DICIEMBRE"_s), 12);
    EXPECT_EQ(lookup::Nromes(u"Mayo "_s), 0);
    EXPECT_EQ(lookup::Nromes(QString()), 0);
}

// Buttons count from 0 with Sunday in the first column. The last one is first plus the days of the
// month minus one: May 2026 starts on button 5 and has 31 days, so it ends on 5 + 31 - 1 = 35.
struct LayoutCase {
    const char* name;
    int month, year;
    int first; // button of day 1
    int last;  // button of the last day
};

class CalendarLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CalendarLayout, FirstDayInItsWeekdayAndTheRestDotted)
{
    const LayoutCase& c = GetParam();
    const auto buttons = lookup::monthButtons(c.month, c.year);
    // Stops here when no layout came back, since the loop below dereferences the result.
    ASSERT_TRUE(buttons);
    // Walks the whole grid, not just the month, so a stale number or an enabled button before day
    // 1 or after the last day would show up.
    for (int i = 0; i < lookup::CalendarButtons; ++i) {
        const lookup::DayButton& b = (*buttons)[static_cast<std::size_t>(i)];
        if (i < c.first || i > c.last) {
            EXPECT_EQ(b, (lookup::DayButton{u"."_s, false, DayColour::Black})) << i;
            continue;
        }
        // Seven buttons make a row, so remainder 0 is a Sunday and 6 a Saturday. In February 2024
        // day 1 is button 4; day 3 is button 6 and red, day 5 is button 8, remainder 1, and blue.
        const bool weekend = i % 7 == 0 || i % 7 == 6;
        EXPECT_EQ(
            b, (lookup::DayButton{QString::number(i - c.first + 1), true, weekend ? DayColour::Red : DayColour::Blue}))
            << i;
    }
}

// August 2026 reaches furthest: 31 days from a Saturday end on button 36, so the grid needs at
// least 37 buttons.
INSTANTIATE_TEST_SUITE_P(Months, CalendarLayout,
                         ::testing::Values(LayoutCase{"starts_on_sunday", 2, 2026, 0, 27},
                                           LayoutCase{"starts_on_saturday", 8, 2026, 6, 36},
                                           LayoutCase{"thirty_one_days_from_friday_use_the_sixth_row", 5, 2026, 5, 35},
                                           LayoutCase{"thirty_days_from_saturday_use_the_sixth_row", 6, 2024, 6, 35},
                                           LayoutCase{"leap_february", 2, 2024, 4, 32}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(CalendarMonth, AMonthOrYearThatNamesNoneLaysOutNothing)
{
    EXPECT_FALSE(lookup::monthButtons(0, 2026));
    EXPECT_FALSE(lookup::monthButtons(13, 2026));
    EXPECT_FALSE(lookup::monthButtons(5, 0));
}

TEST(CalendarMonth, APickedDayWritesDayMonthYear)
{
    EXPECT_EQ(lookup::pickedDate(u"7"_s, u"Mayo"_s, u"2026"_s), u"07/05/2026"_s);
    // The month matches in any case, and blanks are dropped from the year even between its digits.
    EXPECT_EQ(lookup::pickedDate(u"31"_s, u"diciembre"_s, u" 2 025"_s), u"31/12/2025"_s);
    // An unknown month name is not refused but written as 00, so the result need not be a real
    // date.
    EXPECT_EQ(lookup::pickedDate(u"7"_s, u"Mayonesa"_s, u"2026"_s), u"07/00/2026"_s);
}

// Length alone does not decide. The second text has twelve characters and passes once its outer
// blanks are gone, while the last has exactly ten, with blanks in place of year digits, and is
// refused. A well-formed but impossible day such as 31 February gives no date either.
TEST(CalendarMonth, OnlyATenCharacterDateMovesTheCalendar)
{
    EXPECT_EQ(lookup::calendarDate(u"05/03/2026"_s), QDate(2026, 3, 5));
    EXPECT_EQ(lookup::calendarDate(u" 05/03/2026 "_s), QDate(2026, 3, 5));
    EXPECT_FALSE(lookup::calendarDate(u"5/3/2026"_s));
    EXPECT_FALSE(lookup::calendarDate(u"31/02/2026"_s));
    EXPECT_FALSE(lookup::calendarDate(u"12/05/2   "_s));
}

// Keys typed one after the other into a box, each starting where the previous one left the caret.
forms::MaskState typeInto(const QString& tag, forms::MaskState box, const QString& keys, int maxLength)
{
    for (QChar k : keys) {
        // Text and caret carry over from the previous round; the key left in the state is
        // overwritten, so the caller sees just what became of the last one.
        box.key = k.unicode();
        box = lookup::dateMask(tag, box, maxLength);
    }
    return box;
}

// A lastKey of 0 means the mask dealt with the key itself; another value is a key handed back for
// the box to apply, with text and caret untouched.
struct MaskCase {
    const char* name;
    const char16_t* tag;
    const char16_t* text;
    int caret;
    const char16_t* keys;
    int maxLength;
    const char16_t* expected;
    int expectedCaret;
    int lastKey; // what the box is still to apply of the last key
};

class DateMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DateMask, RewritesTheTextAndSwallowsTheKey)
{
    const MaskCase& c = GetParam();
    const forms::MaskState out = typeInto(QString::fromUtf16(c.tag), {QString::fromUtf16(c.text), c.caret, 0},
                                          QString::fromUtf16(c.keys), c.maxLength);
    EXPECT_EQ(out.text, QString::fromUtf16(c.expected));
    EXPECT_EQ(out.caret, c.expectedCaret);
    EXPECT_EQ(out.key, c.lastKey);
}

// Backspace blanks a place instead of shortening the text. With the caret at 6 in 12/05/2026 it
// steps over the slash at 5, blanks the 5 at place 4 and leaves the caret there. At caret 0 there
// is nothing before it, so the first place itself is blanked.
INSTANTIATE_TEST_SUITE_P(
    Keys, DateMask,
    ::testing::Values(
        // The digits skip the slashes; the tenth one sends the caret back to the start.
        MaskCase{"eight_digits", u"FECHA", u"", 0, u"12052026", 10, u"12/05/2026", 0, 0},
        MaskCase{"any_case_of_the_tag", u"Fecha", u"", 0, u"1205", 10, u"12/05/    ", 6, 0},
        MaskCase{"a_letter_is_swallowed_and_the_text_normalised", u"FECHA", u"12/0x", 4, u"a", 10, u"12/0 /    ", 4, 0},
        MaskCase{"a_longer_text_is_cut_to_ten", u"FECHA", u"12/05/20261", 3, u"a", 10, u"12/05/2026", 3, 0},
        MaskCase{"backspace_after_the_second_slash_blanks_the_month", u"FECHA", u"12/05/2026", 6, u"\b", 10,
                 u"12/0 /2026", 4, 0},
        MaskCase{"backspace_at_the_start_blanks_the_first_place", u"FECHA", u"12/05/2026", 0, u"\b", 10, u" 2/05/2026",
                 0, 0},
        MaskCase{"enter_is_any_other_key_here", u"FECHA", u"99/99", 5, u"\r", 10, u"99/99/    ", 5, 0},
        MaskCase{"another_tag_gets_every_key", u"TA_PAISES", u"ab", 2, u"x", 50, u"ab", 2, u'x'},
        MaskCase{"no_tag_gets_backspace", u"", u"ab", 2, u"\b", 50, u"ab", 2, 8}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// The control bound to a date field on 20 May 2026.
class CodeSearchCalendar : public CodeSearch {
protected:
    void SetUp() override
    {
        CodeSearch::SetUp();
        calendar = control.findChild<QFrame*>(u"Calendar"_s);
        months = control.findChild<QComboBox*>(u"CmbMes"_s);
        years = control.findChild<QComboBox*>(u"CmbAño"_s);
        // Buttons are placed by their index property, so the order in which findChildren returns
        // them does not matter. The subscript is not range checked: an index must stay below
        // CalendarButtons.
        for (QPushButton* b : control.findChildren<QPushButton*>(u"OptDia"_s))
            days[static_cast<std::size_t>(b->property("index").toInt())] = b;
    }

    // Returns the first button with the caption, or null when the month lacks that day. Numbers
    // are unique within a month, but "." would match whichever dotted button comes first.
    QPushButton* day(const QString& caption) const
    {
        for (QPushButton* b : days)
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    QStringList captions() const
    {
        QStringList out;
        for (QPushButton* b : days)
            out << b->text();
        return out;
    }

    // Gives 0 when no button is checked, a value no real day can have.
    int checkedDay() const
    {
        for (QPushButton* b : days)
            if (b->isChecked())
                return b->text().toInt();
        return 0;
    }

    // As a member of the derived fixture it is built after the control in the base class but
    // before SetUp runs, so it is in place by the time a test binds.
    FakeClock clock{QDateTime(QDate(2026, 5, 20), QTime(9, 15))};
    QFrame* calendar = nullptr;
    QComboBox* months = nullptr;
    QComboBox* years = nullptr;
    std::array<QPushButton*, lookup::CalendarButtons> days{};
};

TEST_F(CodeSearchCalendar, ADateBindingOpensOnTodaysMonth)
{
    ASSERT_TRUE(bind(u"FECHA"_s));
    EXPECT_FALSE(calendar->isHidden());
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(months->currentText(), u"Mayo"_s);
    EXPECT_EQ(years->currentText(), u"2026"_s);
    EXPECT_EQ(months->count(), 12);
    ASSERT_EQ(years->count(), 120);
    // The years run without a gap from 1930: 120 entries end at 1930 + 119 = 2049.
    EXPECT_EQ(years->itemText(0), u"1930"_s);
    EXPECT_EQ(years->itemText(119), u"2049"_s);
    EXPECT_EQ(checkedDay(), 20);
    // May 2026 begins on a Friday.
    EXPECT_EQ(captions().mid(0, 8), (QStringList{u"."_s, u"."_s, u"."_s, u"."_s, u"."_s, u"1"_s, u"2"_s, u"3"_s}));
    struct Paint {
        const char16_t* caption;
        QColor colour;
        bool enabled;
    };
    // Day 1 is on button 5, a Friday, hence blue. Days 2 and 3 fall on buttons 6 and 7, Saturday
    // and Sunday, and day 31 on 5 + 30 = 35, again a Sunday, hence red.
    for (const Paint& p : {Paint{u"1", Qt::blue, true}, Paint{u"2", Qt::red, true}, Paint{u"3", Qt::red, true},
                           Paint{u"31", Qt::red, true}}) {
        QPushButton* b = day(QString::fromUtf16(p.caption));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), p.colour) << b->text().toStdString();
        EXPECT_EQ(b->isEnabled(), p.enabled);
        EXPECT_TRUE(b->font().bold());
    }
    EXPECT_EQ(days[0]->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_FALSE(days[0]->isEnabled());
}

TEST_F(CodeSearchCalendar, ClickingADayWritesItWithoutReportingIt)
{
    ASSERT_TRUE(bind(u"FECHA"_s));
    QSignalSpy chosen(&control, &BusquedaCodigo::CodigoSeleccionado);
    QTest::mouseClick(day(u"7"_s), Qt::LeftButton);
    EXPECT_EQ(box->text(), u"07/05/2026"_s);
    EXPECT_EQ(checkedDay(), 7);
    // A single click is only a proposal: the date is written and the day checked, but the calendar
    // stays open and no choice is signalled.
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_FALSE(calendar->isHidden());
}

TEST_F(CodeSearchCalendar, ADoubleClickOrEnterOnADayReportsItOnceAndCloses)
{
    struct Way {
        const char* name;
        std::function<void(QPushButton*)> act;
    };
    const Way ways[] = {{"double click", [](QPushButton* b) { QTest::mouseDClick(b, Qt::LeftButton); }},
                        {"enter", [](QPushButton* b) {
                             QTest::mouseClick(b, Qt::LeftButton);
                             QTest::keyClick(b, Qt::Key_Return);
                         }}};
    for (const Way& way : ways) {
        // Binding again reopens the calendar that the previous way closed, and the fresh spy below
        // counts the signals of this way alone.
        ASSERT_TRUE(bind(u"FECHA"_s));
        ASSERT_FALSE(calendar->isHidden());
        QSignalSpy chosen(&control, &BusquedaCodigo::CodigoSeleccionado);
        way.act(day(u"7"_s));
        EXPECT_EQ(control.codigo, u"07/05/2026"_s) << way.name;
        EXPECT_EQ(chosen.count(), 1) << way.name;
        EXPECT_TRUE(calendar->isHidden()) << way.name;
    }
}

TEST_F(CodeSearchCalendar, ATenCharacterDateMovesTheCalendarAShorterOneDoesNot)
{
    ASSERT_TRUE(bind(u"FECHA"_s));
    // A valid date in eight characters, so it is the length that keeps the calendar on May with
    // day 20 checked.
    box->setText(u"5/3/2026"_s);
    EXPECT_EQ(months->currentText(), u"Mayo"_s);
    EXPECT_EQ(checkedDay(), 20);

    box->setText(u"05/03/2026"_s);
    EXPECT_EQ(months->currentText(), u"Marzo"_s);
    EXPECT_EQ(years->currentText(), u"2026"_s);
    EXPECT_EQ(checkedDay(), 5);
    EXPECT_EQ(days[0]->text(), u"1"_s); // March 2026 begins on a Sunday
    // Moving the calendar checks day 5 without writing the date back into the box.
    EXPECT_EQ(box->text(), u"05/03/2026"_s);
}

TEST_F(CodeSearchCalendar, TypedDigitsGoThroughTheMaskAndMoveTheCalendar)
{
    ASSERT_TRUE(bind(u"FECHA"_s));
    // The x and the a are swallowed, which leaves the digits 05032026; the mask supplies the
    // slashes.
    type(u"0x50320a26"_s);
    EXPECT_EQ(box->text(), u"05/03/2026"_s);
    EXPECT_EQ(months->currentText(), u"Marzo"_s);
    EXPECT_EQ(checkedDay(), 5);

    // The tenth place sends the caret back to the start, so it has to be put after the second
    // slash for this backspace to reach the month.
    box->setCursorPosition(6);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), u"05/0 /2026"_s);
    EXPECT_EQ(box->cursorPosition(), 4);
}

TEST_F(CodeSearchCalendar, ChoosingAMonthLaysItOutWithoutTouchingTheBox)
{
    ASSERT_TRUE(bind(u"FECHA"_s));
    QTest::mouseClick(day(u"7"_s), Qt::LeftButton);
    months->setFocus();
    QTest::keyClick(months, Qt::Key_Down); // Junio: 2026 June begins on a Monday
    EXPECT_EQ(months->currentText(), u"Junio"_s);
    EXPECT_EQ(days[1]->text(), u"1"_s);
    EXPECT_EQ(days[30]->text(), u"30"_s);
    EXPECT_EQ(days[31]->text(), u"."_s);
    // The 7 picked in May does not stay checked in June: a month chosen by hand shows no day until
    // one is clicked.
    EXPECT_EQ(checkedDay(), 0);
    EXPECT_EQ(box->text(), u"07/05/2026"_s);

    QTest::mouseClick(day(u"7"_s), Qt::LeftButton);
    EXPECT_EQ(box->text(), u"07/06/2026"_s);
}

// Escape in the month or year box empties the text and reports an empty code once, as from the list.
TEST_F(CodeSearchCalendar, EscapeInTheMonthOrYearBoxReportsAnEmptyCode)
{
    for (QComboBox* combo : {months, years}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        ASSERT_TRUE(bind(u"FECHA"_s));
        QTest::mouseClick(day(u"7"_s), Qt::LeftButton);
        ASSERT_EQ(box->text(), u"07/05/2026"_s);
        QSignalSpy chosen(&control, &BusquedaCodigo::CodigoSeleccionado);
        // The click puts the focus in the edit part of the combo, as a user would, before Escape
        // is sent.
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTest::keyClick(combo, Qt::Key_Escape);
        EXPECT_EQ(chosen.count(), 1);
        EXPECT_EQ(control.codigo, QString());
        EXPECT_EQ(box->text(), QString());
    }
}

TEST_F(CodeSearchCalendar, AnotherBindingHidesTheCalendarAndTakesEveryKey)
{
    ASSERT_TRUE(bind(u"FECHA"_s));
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    EXPECT_TRUE(calendar->isHidden());
    // The date mask would swallow these letters, so their arrival shows that the new binding has
    // switched it off.
    type(u"caja 1"_s);
    EXPECT_EQ(box->text(), u"caja 1"_s);
}

} // namespace
