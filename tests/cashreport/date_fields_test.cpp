/*
 * Drives the form's two date boxes with simulated keys and clicks and checks the text, focus,
 * colours and lookup calls that result. The fixture stores two colour settings, loads and
 * activates the form, and offers helpers that send an input and then run the event loop, because
 * the form queues its moves between controls. A date picker opens modally in the middle of such an
 * input, so a test scripts the answer first and sends the key or click afterwards. The table
 * lookup tests put a recording engine in place of the real one for as long as the recorder object
 * lives.
 */
#include "quillon_fixture.h"

#include "cashreport/lookup_service.h"

#include "toolbar/tbar_rep.h"

#include "forms/control_array.h"
#include "forms/widget_colors.h"

#include "platform/sys/program_end.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The picker's answer: a day chosen and Aceptar pressed, or Cancelar.
auto choose(QDate day)
{
    // The day is captured by value because the lambda runs later, when the picker is open and this
    // call has long returned.
    return [day](QDialog& picker) {
        picker.findChild<QCalendarWidget*>()->setSelectedDate(day);
        QTest::mouseClick(picker.findChild<QPushButton*>(u"Aceptar"_s), Qt::LeftButton);
    };
}

void cancelPicker(QDialog& picker)
{
    QTest::mouseClick(picker.findChild<QPushButton*>(u"Cancelar"_s), Qt::LeftButton);
}

class DateFields : public QuillonTest {
protected:
    void SetUp() override
    {
        QuillonTest::SetUp();
        // Focus colours of their own: green ground, red text.
        change(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CFondo', '65280')"_s);
        // An OLE colour keeps red in its lowest byte, so 255 (0x0000FF) is pure red and 65280
        // (0x00FF00) is pure green. Both rows are stored before the form is loaded, so they are
        // there whenever it reads them.
        change(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'CLetra', '255')"_s);
        load(u"ANA"_s);
        window->show();
        // A widget reports the focus only while its window is the active one. Without this step
        // the focus checks of the tests would fail for a reason of their own, so the assertion
        // ends the test here.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QLineEdit& box(int index) { return *window->txtfields[index]; }
    // Focus changes arrive as events; so do the moves that Enter, Down and Up queue.
    void focus(QWidget& control)
    {
        control.setFocus();
        QCoreApplication::processEvents();
    }
    void key(Qt::Key key, QWidget* control = nullptr)
    {
        // With no control given, the key goes to whichever widget has the focus at that moment, so
        // one must have it.
        QTest::keyClick(control ? control : QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }
    // Ground first, text second: the expected pairs in the tests follow the same order.
    static std::pair<core::OleColor, core::OleColor> colours(const QLineEdit& box)
    {
        return {forms::widgetColor(box, QPalette::Base), forms::widgetColor(box, QPalette::Text)};
    }
    // The control that has the window's focus once the picker has closed (the offscreen platform does not
    // give the window back its activation by itself).
    QWidget* focusAfterPicker()
    {
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    bool consultaEnabled() { return window->TBarRep1->ItemStateProperty(u"ConsultaEnabled"_s).toBool(); }
};

TEST_F(DateFields, TheFocusedBoxTakesTheConfiguredColoursAndTurnsWhiteOnBlackWhenLeft)
{
    const std::pair<core::OleColor, core::OleColor> focused{65280, 255};
    // 16777215 is 0xFFFFFF, a white ground, and 0 is black text.
    const std::pair<core::OleColor, core::OleColor> left{16777215, 0};
    focus(box(0));
    EXPECT_EQ(colours(box(0)), focused);
    EXPECT_EQ(window->gIndiceCampo, 0);

    focus(box(1));
    EXPECT_EQ(colours(box(0)), left);
    EXPECT_EQ(colours(box(1)), focused);
    EXPECT_EQ(window->gIndiceCampo, 1);

    // The check box is not one of the date boxes: going to it gives the left box its plain colours
    // back, but the field index stays at 1, the last date box visited.
    focus(*window->chkresumido);
    EXPECT_EQ(colours(box(1)), left);
    EXPECT_EQ(window->gIndiceCampo, 1);
}

TEST_F(DateFields, TheLookupItemFollowsTheTagOfTheFocusedBox)
{
    // The item is switched off while the focus is elsewhere, so that finding it on afterwards can
    // only come from box 0 taking the focus.
    focus(*window->chkresumido);
    window->TBarRep1->LetItemStateProperty(u"ConsultaEnabled"_s, false);
    focus(box(0));
    EXPECT_TRUE(consultaEnabled());

    // A tag of blanks counts as no tag, so the item goes off again.
    forms::setTag(box(1), u"  "_s);
    focus(box(1));
    EXPECT_FALSE(consultaEnabled());
}

TEST_F(DateFields, EnterDownAndUpMoveBetweenTheBoxes)
{
    // The keys below name no control, so each press starts from the box that the press before it
    // reached.
    focus(box(0));
    key(Qt::Key_Return);
    EXPECT_TRUE(box(1).hasFocus());
    key(Qt::Key_Up);
    EXPECT_TRUE(box(0).hasFocus());
    key(Qt::Key_Down);
    EXPECT_TRUE(box(1).hasFocus());
}

TEST_F(DateFields, TypedDigitsKeepTheDateFormAndEnterOnANonDateEmptiesTheBoxAndMovesOn)
{
    focus(box(0));
    box(0).clear();
    // The letter is dropped and the slashes come from the box: 31, 02 and 2024 give 31/02/2024.
    // Typing accepts a day that does not exist; it is Enter that finds no date there and clears
    // the text.
    QTest::keyClicks(&box(0), u"31a022024"_s);
    EXPECT_EQ(box(0).text(), u"31/02/2024"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box(0).text(), QString());
    EXPECT_TRUE(box(1).hasFocus());
}

// One way a person types a date into a box: how the caret gets there, then the keys.
struct TypingCase {
    const char* name;
    QString before; // what the box holds when the person comes to it
    // Called with box 1 as the box under test and box 0 as the one before it; it must leave the
    // focus in the first.
    std::function<void(QLineEdit& box, QLineEdit& previous)> reach;
    QString keys;
    bool keypad = false;
    QString want;
};

void clickAt(QLineEdit& box, int x)
{
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(x, box.height() / 2));
    QCoreApplication::processEvents();
}
void clickInTheMiddle(QLineEdit& box, QLineEdit&)
{
    clickAt(box, box.width() / 2);
}
void tabFromThePrevious(QLineEdit&, QLineEdit& previous)
{
    // The click puts the focus in the previous box, which is where Tab has to start from to arrive
    // in the next one.
    clickAt(previous, 2);
    QTest::keyClick(&previous, Qt::Key_Tab);
    QCoreApplication::processEvents();
}
void selectAllWithCtrlA(QLineEdit& box, QLineEdit&)
{
    // The box is passed twice only to fill the second parameter, which the click helper ignores.
    clickInTheMiddle(box, box);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
}
void emptyWithBackspaceThenClickInTheMiddle(QLineEdit& box, QLineEdit&)
{
    clickAt(box, box.width() - 2);
    QTest::keyClick(&box, Qt::Key_End);
    // Twelve presses are more than the ten characters of a full date, so the last ones fall on an
    // already empty form. What remains is the two slashes with blanks around them.
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&box, Qt::Key_Backspace);
    ASSERT_EQ(box.text().trimmed(), u"/  /"_s);
    clickInTheMiddle(box, box);
}
void homeAfterAClick(QLineEdit& box, QLineEdit&)
{
    clickInTheMiddle(box, box);
    QTest::keyClick(&box, Qt::Key_Home);
}
void selectByDraggingOverTheText(QLineEdit& box, QLineEdit&)
{
    const int y = box.height() / 2;
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(1, y));
    // The move is built by hand so that it carries the left button as held down; a line edit
    // extends its selection only then. Dragging from the first pixel to the last has to take in
    // the whole text, which the assertion below confirms.
    QMouseEvent drag(QEvent::MouseMove, QPointF(box.width() - 1, y), box.mapToGlobal(QPointF(box.width() - 1, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &drag);
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(box.width() - 1, y));
    ASSERT_EQ(box.selectedText(), box.text());
}

class TypingADate : public DateFields, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingADate, GivesExactlyTheTypedDate)
{
    const TypingCase& c = GetParam();
    // The first box holds a date of its own, so the last check can tell whether any typed key
    // landed there instead.
    box(0).setText(u"15/04/2024"_s);
    box(1).setText(c.before);
    c.reach(box(1), box(0));
    ASSERT_TRUE(box(1).hasFocus());
    for (QChar typed : c.keys) {
        // A keypad digit is the ordinary digit key plus the keypad modifier: '8' has the value 8
        // and gives Qt::Key_8. Other characters are sent as plain typing even in a keypad case.
        if (c.keypad && typed.isDigit())
            QTest::keyClick(&box(1), Qt::Key(Qt::Key_0 + typed.digitValue()), Qt::KeypadModifier);
        else
            QTest::keyClicks(&box(1), QString(typed));
    }
    EXPECT_EQ(box(1).text(), c.want);
    EXPECT_EQ(box(0).text(), u"15/04/2024"_s);
}

// Dates are typed both with slashes and as bare digits: 01/05/2024 and 01052024 must end as the
// same text. The case name becomes part of the test name, so it has to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, TypingADate,
    ::testing::Values(
        TypingCase{"IntoAnEmptyBox", QString(), clickInTheMiddle, u"01052024"_s, false, u"01/05/2024"_s},
        TypingCase{"OverTheDateTabSelected", u"31/05/2024"_s, tabFromThePrevious, u"30/05/2024"_s, false,
                   u"30/05/2024"_s},
        TypingCase{"AfterCtrlA", u"31/05/2024"_s, selectAllWithCtrlA, u"01/05/2024"_s, false, u"01/05/2024"_s},
        TypingCase{"AfterCtrlAIntoAnEarlierYear", u"31/05/2024"_s, selectAllWithCtrlA, u"01012024"_s, false,
                   u"01/01/2024"_s},
        TypingCase{"OverADraggedSelection", u"31/05/2024"_s, selectByDraggingOverTheText, u"02052024"_s, false,
                   u"02/05/2024"_s},
        TypingCase{"AfterBackspacesAndAClickInTheMiddle", u"31/05/2024"_s, emptyWithBackspaceThenClickInTheMiddle,
                   u"01/05/2024"_s, false, u"01/05/2024"_s},
        TypingCase{"AfterHome", u"31/05/2024"_s, homeAfterAClick, u"01052024"_s, false, u"01/05/2024"_s},
        TypingCase{"WithTheNumberKeypad", u"31/05/2024"_s, tabFromThePrevious, u"28022024"_s, true, u"28/02/2024"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateFields, OneDigitTypedOverASelectedDateLeavesOnlyThatDigit)
{
    // The old date must vanish as a whole. The form keeps its ten places: the digit, one blank, a
    // slash, two blanks, a slash and four blanks.
    box(1).setText(u"31/05/2024"_s);
    tabFromThePrevious(box(1), box(0));
    QTest::keyClicks(&box(1), u"3"_s);
    EXPECT_EQ(box(1).text(), u"3 /  /    "_s);
}

TEST_F(DateFields, AClickAmongTheTypedDigitsKeepsItsPlace)
{
    box(1).setText(u"01/05/    "_s);
    // The first blank place is position 6, where the year begins. A click on the first digit must
    // leave the caret at 0 rather than send it there.
    clickAt(box(1), 1);
    EXPECT_EQ(box(1).cursorPosition(), 0);
    // Past the typed digits the caret goes back to the first blank place.
    clickAt(box(1), box(1).width() - 2);
    QTest::keyClicks(&box(1), u"2024"_s);
    EXPECT_EQ(box(1).text(), u"01/05/2024"_s);
}

TEST_F(DateFields, F5InADateBoxPutsThePickedDateInThatBoxAndMovesOn)
{
    prompter.expectModal(u"ElegirFecha").drive(choose(QDate(2024, 2, 29)));
    focus(box(0));
    key(Qt::Key_F5);
    EXPECT_EQ(box(0).text(), u"29/02/2024"_s);
    EXPECT_EQ(focusAfterPicker(), &box(1));
}

TEST_F(DateFields, RightClickOnTheSecondBoxWhileTheFirstHasTheFocusFillsTheSecond)
{
    focus(box(0));
    // The first box gets a text of its own, which would be lost if the picked date went to the box
    // that had the focus before the click.
    box(0).setText(u"01/03/2024"_s);
    prompter.expectModal(u"ElegirFecha").drive(choose(QDate(2024, 3, 31)));
    QTest::mouseClick(&box(1), Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(box(0).text(), u"01/03/2024"_s);
    EXPECT_EQ(box(1).text(), u"31/03/2024"_s);
    EXPECT_EQ(window->gIndiceCampo, 1);
    // The click gave the box the focus; the simulated Enter moved it on from there.
    QWidget* after = focusAfterPicker();
    EXPECT_NE(after, &box(0));
    EXPECT_NE(after, &box(1));
}

TEST_F(DateFields, ACancelledPickerEmptiesTheBox)
{
    focus(box(1));
    box(1).setText(u"01/03/2024"_s);
    prompter.expectModal(u"ElegirFecha").drive(cancelPicker);
    // The toolbar command has no box of its own to name, so it works on the one focused above.
    // Cancelling does not restore the old date: the box ends empty.
    window->TBarRep1_click(u"Consultar"_s);
    EXPECT_EQ(box(1).text(), QString());
}

TEST_F(DateFields, F5OnACheckBoxOpensNothing)
{
    focus(*window->chkresumido);
    key(Qt::Key_F5, window->chkresumido);
    // No prompt was announced for this test, and the empty list shows that none was asked for.
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(DateFields, EscInADateBoxReachesCerrar)
{
    focus(box(0));
    // The event is handed straight to the filter because the exception has to reach the check
    // below, and Qt does not support exceptions passing through its event dispatch.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_THROW(window->eventFilter(&box(0), &esc), sys::ProgramEnded);
}

// A lookup engine that answers with a set value and records what it was asked.
class RecordingLookup : public cashreport::LookupService {
public:
    // Registration lasts as long as the object, so a test that stops early at an assertion still
    // leaves no pointer to a destroyed engine behind.
    RecordingLookup() { cashreport::setLookupService(this); }
    ~RecordingLookup() override { cashreport::setLookupService(nullptr); }

    void setCampoDevuelto(const QString& campo) override { calls << u"CampoDevuelto="_s + campo; }
    void ConsultaSearch(const QString& sql) override { calls << u"ConsultaSearch "_s + sql; }
    core::Variant ValorDevuelto() const override { return answer; }
    // The three text references are left as they came, so a lookup through this call brings no
    // result back.
    void DefineConsultaTabla(const QString& Tabla, QString&, QString&, QString&, bool Ejecutar, const QString&) override
    {
        calls << u"DefineConsultaTabla "_s + Tabla + (Ejecutar ? u" run"_s : u" quiet"_s);
    }

    QStringList calls;
    core::Variant answer;
};

struct TagCase {
    const char* name;
    QString tag;
    bool registered;
    QStringList calls;
    QString text;
};

class TableLookup : public DateFields, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TableLookup, WritesTheTrimmedResultAndMovesOn)
{
    // The engine exists only in the cases that ask for one; the others run with none registered,
    // and their list of calls is not compared.
    std::optional<RecordingLookup> lookup;
    if (GetParam().registered) {
        lookup.emplace();
        lookup->answer = u"  3 "_s;
    }
    forms::setTag(box(0), GetParam().tag);
    focus(box(0));
    // The old text shows that the box is written even when the lookup yields nothing: it must then
    // be empty, not unchanged.
    box(0).setText(u"old"_s);
    window->ConsultaCampo();
    QCoreApplication::processEvents();
    EXPECT_EQ(box(0).text(), GetParam().text);
    EXPECT_TRUE(box(1).hasFocus());
    if (lookup) {
        EXPECT_EQ(lookup->calls, GetParam().calls);
    }
}

// A lower-case tag is searched in capitals, and the answer "  3 " is written as "3". The other
// table goes through DefineConsultaTabla with Ejecutar false, recorded as "quiet", and leaves the
// box empty.
INSTANTIATE_TEST_SUITE_P(
    Tags, TableLookup,
    ::testing::Values(
        TagCase{
            "CashDesks", u"v_ta_cajas"_s, true, {u"CampoDevuelto=IDCAJAS"_s, u"ConsultaSearch V_TA_CAJAS"_s}, u"3"_s},
        TagCase{"CashDesksWithoutEngine", u"V_TA_CAJAS"_s, false, {}, QString()},
        TagCase{"OtherTable", u"V_TA_BANCOS"_s, true, {u"DefineConsultaTabla V_TA_BANCOS quiet"_s}, QString()},
        TagCase{"OtherTableWithoutEngine", u"V_TA_BANCOS"_s, false, {}, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DateFields, ABlankTagLooksNothingUpAndKeepsTheBox)
{
    RecordingLookup lookup;
    forms::setTag(box(0), u" "_s);
    focus(box(0));
    box(0).setText(u"keep"_s);
    // Unlike a lookup without a result, a blank tag leaves both the text and the focus where they
    // were.
    window->ConsultaCampo();
    QCoreApplication::processEvents();
    EXPECT_EQ(box(0).text(), u"keep"_s);
    EXPECT_TRUE(box(0).hasFocus());
    EXPECT_TRUE(lookup.calls.isEmpty());
}

} // namespace
