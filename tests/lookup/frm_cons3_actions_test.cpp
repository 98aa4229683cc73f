/*
 * Drives the list window Lib_FrmCons3 with real key and mouse events over small tables made for
 * each fixture. Searching covers the boxes that find or filter rows, Sorting the header clicks,
 * Quantities the keys that change an amount, and Accepting what the window hands back when it
 * closes. Most tests set the window's public fields, call load() and then read the list through
 * the fixture's helpers. The last ones go through Lib_ClsCons3 instead, with the real window
 * registered and driven while it is modal.
 */
#include "lookup/frm_cons3.h"

#include "lookup/lib_cls_cons3.h"

#include "forms/widget_colors.h"

#include "core/ole_color.h"

#include "list_window_fixture.h"

#include "support/list_ticks.h"
#include "support/qt_printers.h"
#include "support/recording_launcher.h"
#include "support/scoped_install_settings_file.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Both CAMBIO and Caja 1 start with "ca" when case is ignored, and ORDEN decides which comes
// first. O'Brien supplies the apostrophe for the filter test.
class Searching : public ListWindowOnDemo {
protected:
    void SetUp() override
    {
        ListWindowOnDemo::SetUp();
        execute(QStringLiteral("CREATE TABLE MA_CAJAS (ORDEN int, NOMBRE varchar(20), RESPONSABLE varchar(20))"));
        execute(QStringLiteral("INSERT INTO MA_CAJAS VALUES (1, 'Banco', 'Ana'), (2, 'CAMBIO', 'Luis'), "
                               "(3, 'Caja 1', 'O''Brien'), (4, 'Deposito', 'Marta')"));
    }
    // Gives the text of the current row, or a null string when no row is current, so a lost
    // selection shows up as a mismatch.
    static QString current(Lib_FrmCons3& window)
    {
        const int row = currentRow(window);
        return row >= 0 ? cell(window, row) : QString();
    }
    // Sends the event straight to the widget, so the handler runs without the window having to be
    // the active one on the desktop.
    static void focus(QWidget& box, QEvent::Type type)
    {
        QFocusEvent event(type, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &event);
    }
};

TEST_F(Searching, TypingSelectsTheFirstRowInTheListsOrderThatStartsWithTheText)
{
    // Ascending, the rows run Banco, CAMBIO, Caja 1, Deposito, so "ca" stops at CAMBIO.
    // Descending, Caja 1 comes before CAMBIO and wins.
    for (const auto& [order, expected] : {std::pair{u"ORDEN", u"CAMBIO"}, {u"ORDEN DESC", u"Caja 1"}}) {
        auto window =
            loaded(QStringLiteral("SELECT NOMBRE, RESPONSABLE FROM MA_CAJAS ORDER BY ") + QString::fromUtf16(order));
        QTest::keyClicks(boxes(*window)[0], QStringLiteral("ca"));
        EXPECT_EQ(current(*window), QString::fromUtf16(expected));
        // A text that no cell starts with leaves the selection where it was.
        QTest::keyClicks(boxes(*window)[0], QStringLiteral("x"));
        EXPECT_EQ(current(*window), QString::fromUtf16(expected));
        // An empty box selects the first row.
        boxes(*window)[0]->setEditText({});
        EXPECT_EQ(current(*window), column(*window)[0]);
    }
    // The box of column 2 searches that column.
    auto window = loaded(QStringLiteral("SELECT NOMBRE, RESPONSABLE FROM MA_CAJAS ORDER BY ORDEN"));
    // "mar" matches Marta in the second column; the check reads the first column of the same row,
    // Deposito.
    QTest::keyClicks(boxes(*window)[1], QStringLiteral("mar"));
    EXPECT_EQ(current(*window), QStringLiteral("Deposito"));
}

TEST_F(Searching, NarrowingAndWideningTheTypedTextMovesTheChosenRowBackAndForth)
{
    // Caja 1, Caja 10 and Caja 12 share a beginning, so each character typed or removed can move
    // the choice. Ñandú checks that case is also ignored outside ASCII.
    execute(QStringLiteral("INSERT INTO MA_CAJAS VALUES (5, 'Caja 10', 'Ana'), (6, 'Caja 12', 'Luis'), "
                           "(7, 'Ñandú', 'Marta')"));
    auto window = loaded(QStringLiteral("SELECT NOMBRE, RESPONSABLE FROM MA_CAJAS ORDER BY ORDEN"));
    QComboBox& box = *boxes(*window)[0];
    struct Step {
        const char16_t* keys; // typed at the end of the box; '\b' is Backspace, '\x01' selects all of it
        const char16_t* chosen;
    };
    // The steps build on each other: "c", "ca" and "caj" lead to "caja 12", one Backspace leaves
    // "caja 1" and goes back to Caja 1, and "cx" matches nothing, so CAMBIO stays. Blanks around "
    // caja 10 " are ignored, and a box of blanks counts as empty and selects Banco. In a new step,
    // do not put a digit or a letter from a to f straight after \x01: the compiler would read it
    // as part of the escape.
    const Step steps[] = {
        {u"c", u"CAMBIO"},     {u"a", u"CAMBIO"},     {u"j", u"Caja 1"},        {u"a 12", u"Caja 12"},
        {u"\b", u"Caja 1"},    {u"\b\b", u"Caja 1"},  {u"\b\b\b", u"CAMBIO"},   {u"x", u"CAMBIO"},
        {u"\b", u"CAMBIO"},    {u"\x01ñ", u"Ñandú"},  {u"ANDÚ", u"Ñandú"},      {u"\x01 caja 10 ", u"Caja 10"},
        {u"\x01\b", u"Banco"}, {u"dep", u"Deposito"}, {u"\x01zz", u"Deposito"}, {u"\x01   ", u"Banco"},
    };
    // A model of what the box should contain, kept in step with the keys sent.
    QString text;
    for (const Step& step : steps) {
        for (const QChar key : QString::fromUtf16(step.keys)) {
            if (key == u'\b') {
                // Backspace removes a selection as a whole. The model clears everything, which
                // holds because Ctrl+A is the only selection the steps make.
                if (box.lineEdit()->hasSelectedText())
                    text.clear();
                else
                    text.chop(1);
                QTest::keyClick(&box, Qt::Key_Backspace);
            } else if (key == u'\x01') {
                QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
            } else {
                // Typed over whatever is selected.
                if (box.lineEdit()->hasSelectedText())
                    text.clear();
                // For these ASCII characters the Qt key code equals the upper-case character code.
                // Others, such as ñ, have no such mapping here, so the event's text carries the
                // character.
                QTest::sendKeyEvent(QTest::Click, &box,
                                    key.unicode() < 0x80 ? Qt::Key(key.toUpper().unicode()) : Qt::Key_unknown,
                                    QString(key), Qt::NoModifier);
                text += key;
            }
        }
        // Checked before the row and fatal, because a box with the wrong text would make the row
        // comparison meaningless. It would also reveal a completion added by the combo box.
        ASSERT_EQ(box.currentText(), text);
        EXPECT_EQ(current(*window), QString::fromUtf16(step.chosen)) << text.toStdString();
    }
}

TEST_F(Searching, F5NarrowsTheQueryOnTheServerAndAnApostropheIsLookedFor)
{
    // Built by hand because CfgUsaConsultaLIKE has to be set before load().
    auto window = std::make_unique<Lib_FrmCons3>();
    window->sql = QStringLiteral("SELECT NOMBRE, RESPONSABLE FROM MA_CAJAS ORDER BY ORDEN");
    window->CfgUsaConsultaLIKE = true;
    window->load();
    QComboBox& responsable = *boxes(*window)[1];
    responsable.setEditText(QStringLiteral("o'bri"));
    QTest::keyClick(&responsable, Qt::Key_F5);
    // The condition goes in before ORDER BY, with the apostrophe doubled for SQL and a % on both
    // sides, so the text may stand anywhere in the column.
    EXPECT_TRUE(window->sql.contains(QStringLiteral(" where RESPONSABLE like '%o''bri%' ORDER BY ORDEN")))
        << window->sql.toStdString();
    EXPECT_EQ(column(*window), QStringList{QStringLiteral("Caja 1")});
    // The search empties its box, leaving it ready for the next condition.
    EXPECT_EQ(responsable.currentText(), QString());

    // A second search adds its condition to the first; "&Nueva Busqueda" goes back to the first query.
    QTest::keyClicks(boxes(*window)[0], QStringLiteral("x"));
    QTest::keyClick(boxes(*window)[0], Qt::Key_F5);
    EXPECT_TRUE(window->sql.contains(QStringLiteral("'%o''bri%'  and NOMBRE like '%x%' ORDER BY")));
    // The first condition left only Caja 1, which has no "x", so both together find nothing.
    EXPECT_TRUE(column(*window).isEmpty());
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CmdNueva")), Qt::LeftButton);
    EXPECT_EQ(column(*window).size(), 4);
}

TEST_F(Searching, ArrowKeysInABoxMoveToTheListAndTheBoxShowsItsFocus)
{
    auto window = loaded(QStringLiteral("SELECT NOMBRE, RESPONSABLE FROM MA_CAJAS ORDER BY ORDEN"));
    QComboBox& box = *boxes(*window)[1];
    focus(box, QEvent::FocusIn);
    // Cyan marks the box that has the focus; white returns when it leaves.
    EXPECT_EQ(forms::widgetColor(box, QPalette::Base), core::rgb(0, 255, 255));
    QTest::keyClick(&box, Qt::Key_Down);
    // The window's own record of its focus widget is compared, which works even when the window is
    // not shown.
    EXPECT_EQ(window->focusWidget(), &list(*window));
    EXPECT_EQ(current(*window), QStringLiteral("Banco"));
    focus(box, QEvent::FocusOut);
    EXPECT_EQ(forms::widgetColor(box, QPalette::Base), core::rgb(255, 255, 255));
}

// The list does not keep typed characters to itself: it passes them to the box that last had the
// focus, here the second, which then searches as usual.
TEST_F(Searching, KeysTypedInTheListGoToTheLastBoxThatHadTheFocus)
{
    auto window = loaded(QStringLiteral("SELECT NOMBRE, RESPONSABLE FROM MA_CAJAS ORDER BY ORDEN"));
    focus(*boxes(*window)[1], QEvent::FocusIn);
    focus(*boxes(*window)[1], QEvent::FocusOut);
    QTreeView& rows = list(*window);
    QTest::keyClick(&rows, Qt::Key_M);
    QTest::keyClick(&rows, Qt::Key_F5);
    QTest::keyClick(&rows, Qt::Key_Asterisk);
    QTest::keyClick(&rows, 'A', Qt::ShiftModifier);
    QTest::keyClick(&rows, Qt::Key_Space);
    // M gives "m", Shift+A gives "A" and the space bar a blank; F5 and the asterisk leave no
    // character behind.
    EXPECT_EQ(boxes(*window)[1]->currentText(), QStringLiteral("mA "));
    // An editable combo box hands its focus to its inner line edit, so either of the two is
    // accepted.
    EXPECT_TRUE(window->focusWidget() == boxes(*window)[1] || boxes(*window)[1]->isAncestorOf(window->focusWidget()));
    QTest::keyClick(&rows, Qt::Key_Backspace);
    EXPECT_EQ(boxes(*window)[1]->currentText(), QStringLiteral("mA"));
    // "mA" matches Marta whatever the case, and so the row of Deposito.
    EXPECT_EQ(current(*window), QStringLiteral("Deposito"));
    EXPECT_EQ(boxes(*window)[0]->currentText(), QString());
}

TEST_F(Searching, SpaceTogglesTheMarkWithCheckBoxesAndMarkAllInvertsEveryMark)
{
    auto window = std::make_unique<Lib_FrmCons3>();
    window->sql = QStringLiteral("SELECT NOMBRE FROM MA_CAJAS ORDER BY ORDEN");
    window->CheckBoxes = true;
    window->load();
    window->show();
    QTreeView& rows = list(*window);
    clickRow(*window, 1);
    // With check boxes the space bar marks the current row instead of reaching the search box,
    // which the empty box below confirms.
    QTest::keyClick(&rows, Qt::Key_Space);
    EXPECT_EQ(tick(*window, 1), Qt::Checked);
    EXPECT_EQ(boxes(*window)[0]->currentText(), QString());

    QPushButton& markAll = *window->findChild<QPushButton*>(QStringLiteral("CmdTodos"));
    QTest::mouseClick(&markAll, Qt::LeftButton);
    // Only row 1 was marked, so inverting marks rows 0, 2 and 3 and clears row 1. A second click
    // gives the first state back.
    const Qt::CheckState inverted[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tick(*window, i), inverted[i]) << i;
    QTest::mouseClick(&markAll, Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tick(*window, i), i == 1 ? Qt::Checked : Qt::Unchecked) << i;
    // Row 1 is still the current row after both inversions, so the space bar clears its mark.
    QTest::keyClick(&rows, Qt::Key_Space);
    EXPECT_EQ(tick(*window, 1), Qt::Unchecked);
}

// The tick is the row's mark: the space bar on the row a click chose and a click on the row's square both
// toggle it.
TEST_F(Searching, TheCheckSquareAndTheSpaceBarToggleTheOneMark)
{
    auto window = std::make_unique<Lib_FrmCons3>();
    window->sql = QStringLiteral("SELECT NOMBRE FROM MA_CAJAS ORDER BY ORDEN");
    window->CheckBoxes = true;
    window->load();
    window->show();
    QTreeView& rows = list(*window);
    const QModelIndex index = at(*window, 2);
    clickRow(*window, 2);
    EXPECT_EQ(currentRow(*window), 2);
    EXPECT_EQ(tick(*window, 2), Qt::Unchecked);
    QTest::keyClick(&rows, Qt::Key_Space);
    EXPECT_EQ(tick(*window, 2), Qt::Checked);
    // The click lands on the square itself and has to clear the mark the space bar set; a second,
    // separate mark would leave the row checked.
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, checkSquareCentre(rows, index));
    EXPECT_EQ(tick(*window, 2), Qt::Unchecked);
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, checkSquareCentre(rows, index));
    EXPECT_EQ(tick(*window, 2), Qt::Checked);
    for (int i : {0, 1, 3})
        EXPECT_EQ(tick(*window, i), Qt::Unchecked) << i;
}

// Sorted by date the codes run B, A, C, which differs from their alphabetical order, so the two
// kinds of sorting cannot be confused. Both date columns hold the same dates, and a different
// result can come only from which column was clicked.
class Sorting : public ListWindowOnDemo {
protected:
    void SetUp() override
    {
        ListWindowOnDemo::SetUp();
        execute(QStringLiteral("CREATE TABLE MA_VTOS (CODIGO varchar(4), VENCIMIENTO datetime, "
                               "FechaHoraFinRomaneo datetime)"));
        execute(QStringLiteral("INSERT INTO MA_VTOS VALUES ('A', '2026-01-05', '2026-01-05'), "
                               "('B', '2025-12-20', '2025-12-20'), ('C', '2026-03-10', '2026-03-10')"));
        window = std::make_unique<Lib_FrmCons3>();
        window->sql = Query;
        // Set before load(), like the query, so that the header clicks in these tests reorder the
        // list.
        window->OrdenarPorLwv = true;
        window->load();
        window->show();
    }
    // Clicks five pixels inside the section's left edge, at half the header's height. The viewport
    // position is used because it takes horizontal scrolling into account.
    void clickHeader(int section)
    {
        QHeaderView& header = *list(*window).header();
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(section) + 5, header.height() / 2));
    }
    QStringList codes() { return column(*window); }

    const QString Query = QStringLiteral("SELECT CODIGO, VENCIMIENTO, FechaHoraFinRomaneo FROM MA_VTOS");
    std::unique_ptr<Lib_FrmCons3> window;
};

TEST_F(Sorting, ColumnClicksFlipTheOrderWhateverColumnWasClickedBefore)
{
    // The list opens as A, B, C, so the first click already gives the descending order instead of
    // confirming the ascending one.
    clickHeader(0);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    clickHeader(0);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(Sorting, TheChosenRowStaysChosenWhenTheOrderChanges)
{
    clickRow(*window, 0);
    ASSERT_EQ(cell(*window, 0), QStringLiteral("A"));
    clickHeader(0);
    ASSERT_EQ(codes(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    // The choice follows the row and not its position: A moves from row 0 to row 2 when the order
    // becomes C, B, A.
    EXPECT_EQ(currentRow(*window), 2);
    // Enter takes that row.
    window->CampoDevuelto = QStringLiteral("CODIGO");
    // CampoDevuelto was set after load(), which is early enough because it is looked up when the
    // row is taken.
    QTest::keyClick(&list(*window), Qt::Key_Return);
    EXPECT_EQ(window->ValorDevuelto().toText(), QStringLiteral("A"));
}

TEST_F(Sorting, DateColumnsAreOrderedByTheServerAndTheQueryStays)
{
    const QStringList ascending{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    // Unlike the code column, this one does not flip: both clicks give the earliest date first.
    for (int click = 0; click < 2; ++click) {
        clickHeader(1);
        EXPECT_EQ(codes(), ascending) << click;
        // The sort must not be written into the window's query, or it would be carried along into
        // later searches.
        EXPECT_TRUE(window->sql.startsWith(Query)) << window->sql.toStdString();
        EXPECT_FALSE(window->sql.contains(QStringLiteral("order by"), Qt::CaseInsensitive));
    }
    // FechaHoraFinRomaneo goes the other way, latest first, and a second click does not turn it
    // round either.
    const QStringList descending{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
    for (int click = 0; click < 2; ++click) {
        clickHeader(2);
        EXPECT_EQ(codes(), descending) << click;
    }
}

// The alias [**Cantidad**] is what makes CANT the quantity column; without it the quantity keys
// report an error. CANT is text, so the tests compare the exact format each key writes.
class Quantities : public ListWindowOnDemo {
protected:
    void SetUp() override
    {
        ListWindowOnDemo::SetUp();
        execute(QStringLiteral("CREATE TABLE MA_PEDIDO (ORDEN int, CODIGO varchar(4), CANT varchar(10))"));
        execute(QStringLiteral("INSERT INTO MA_PEDIDO VALUES (1, 'A1', '5'), (2, 'A2', '1'), (3, 'A3', '0.00')"));
        window = std::make_unique<Lib_FrmCons3>();
        window->sql = QStringLiteral("SELECT CODIGO, CANT AS [**Cantidad**] FROM MA_PEDIDO ORDER BY ORDEN");
        window->CheckBoxes = true;
        window->UsaCantidades = true;
        window->load();
        window->show();
    }
    QString quantity(int row) { return cell(*window, row, 1); }
    // Chooses the row with a click and presses the key on it.
    void press(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        clickRow(*window, row);
        QTest::keyClick(&list(*window), key, modifiers);
    }
    // Ticks the row with a click on its check square.
    void tickRow(int row)
    {
        QTreeView& rows = list(*window);
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, checkSquareCentre(rows, at(*window, row)));
        ASSERT_EQ(tick(*window, row), Qt::Checked);
    }

    std::unique_ptr<Lib_FrmCons3> window;
};

TEST_F(Quantities, ShiftInsertAsksForTheQuantityAndMarksTheRow)
{
    // The answer has to be scripted before the key is pressed, since the prompt opens while the
    // key is being handled.
    prompter.expectInputBox(u"Carga de Datos", u"Ingrese la Cantidad del Articulo...").answer(u"12");
    press(0, Qt::Key_Insert, Qt::ShiftModifier);
    // The prompt offers the cell's text as it stands, padding included.
    EXPECT_EQ(prompter.prompts().back().defaultText, QStringLiteral("   5"));
    EXPECT_EQ(quantity(0), QStringLiteral("12.00"));
    EXPECT_EQ(tick(*window, 0), Qt::Checked);

    // A cancelled prompt counts as zero: the 1 in this row becomes 0.00, and the row is marked all
    // the same.
    prompter.expectInputBox(u"Carga de Datos").cancel();
    press(1, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(quantity(1), QStringLiteral("0.00"));
    EXPECT_EQ(tick(*window, 1), Qt::Checked);
}

TEST_F(Quantities, InsertAddsOneAndMarksDeleteTakesOneAndUnmarksAtZero)
{
    // Row 2 starts at 0.00, so adding one gives 1.0, with one decimal where the prompt writes two.
    press(2, Qt::Key_Insert);
    EXPECT_EQ(quantity(2), QStringLiteral("1.0"));
    EXPECT_EQ(tick(*window, 2), Qt::Checked);

    // Ticked first so that the unmarking can be seen: 1 less 1 is zero, which is written as 0.00
    // and clears the mark.
    tickRow(1);
    press(1, Qt::Key_Delete);
    EXPECT_EQ(quantity(1), QStringLiteral("0.00"));
    EXPECT_EQ(tick(*window, 1), Qt::Unchecked);

    // 5 less 1 leaves 4.0, which is above zero, so the mark stays.
    tickRow(0);
    press(0, Qt::Key_Delete);
    EXPECT_EQ(quantity(0), QStringLiteral("4.0"));
    EXPECT_EQ(tick(*window, 0), Qt::Checked);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Quantities, AQuantityKeyOnAListWithoutTheColumnIsReported)
{
    // Replaces the fixture's window with one whose query lacks the alias but still has
    // UsaCantidades on.
    window = std::make_unique<Lib_FrmCons3>();
    window->sql = QStringLiteral("SELECT CODIGO, CANT FROM MA_PEDIDO ORDER BY ORDEN");
    window->UsaCantidades = true;
    window->load();
    window->show();
    prompter.expectMsgBox(u" - ListView1_KeyDown Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (35600)")
        .answer(ui::vbAbort);
    press(0, Qt::Key_Insert);
    EXPECT_TRUE(prompter.allAnswered());
    // The cell keeps its loaded text, so the error came before any change.
    EXPECT_EQ(quantity(0), QStringLiteral("   5"));
}

class Accepting : public ListWindowOnDemo {
protected:
    void SetUp() override
    {
        ListWindowOnDemo::SetUp();
        execute(QStringLiteral("CREATE TABLE MA_AGENDA (CODIGO varchar(4), NOMBRE varchar(20), telefono varchar(20), "
                               "celular varchar(20))"));
        execute(QStringLiteral("INSERT INTO MA_AGENDA VALUES ('K1', 'Ana', '341-111', '15-111'), "
                               "('K2', 'Luis', '341-222', '15-222')"));
    }
    // Returns the window loaded but not shown. CampoDevuelto is "nombre" while the column is
    // NOMBRE, so the tests also rely on names being matched without regard to case.
    std::unique_ptr<Lib_FrmCons3> agenda(bool checkBoxes)
    {
        auto window = std::make_unique<Lib_FrmCons3>();
        window->sql = QStringLiteral("SELECT CODIGO, NOMBRE, TELEFONO, CELULAR FROM MA_AGENDA ORDER BY CODIGO");
        window->CheckBoxes = checkBoxes;
        window->CampoDevuelto = QStringLiteral("nombre");
        window->load();
        return window;
    }
    // Dereferences the collection, so it must not be null; a test that may get none checks that
    // first.
    static QStringList texts(const lookup::Values& values)
    {
        QStringList out;
        for (const core::Variant& v : *values)
            out << v.toText();
        return out;
    }
    static void clickAccept(Lib_FrmCons3& window)
    {
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
    }
};

TEST_F(Accepting, WithoutCheckBoxesTheSelectedRowGivesItsReturnedColumns)
{
    auto window = agenda(false);
    // The names are in another order than the columns, and the values have to follow the names.
    window->CmpsDevueltos = std::make_shared<QStringList>(
        QStringList{QStringLiteral("celular"), QStringLiteral("telefono"), QStringLiteral("fax")});
    window->show();
    clickRow(*window, 1);
    clickAccept(*window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // A column the list lacks gives an empty text.
    EXPECT_EQ(texts(window->Valores()), (QStringList{QStringLiteral("15-222"), QStringLiteral("341-222"), QString()}));
    // The single value is filled as well, from CampoDevuelto and not from the list of columns
    // above.
    EXPECT_EQ(window->ValorDevuelto().toText(), QStringLiteral("Luis"));
}

TEST_F(Accepting, WithCheckBoxesTheMarkedRowsGiveTheReturnedColumnInOrder)
{
    auto window = agenda(true);
    // Accepting with no row marked gives a collection that exists but is empty, even though no row
    // was chosen by hand.
    clickAccept(*window);
    ASSERT_TRUE(window->Valores());
    EXPECT_TRUE(window->Valores()->isEmpty());

    window = agenda(true);
    window->CampoDevuelto.clear();
    window->show();
    // Each row is clicked first because the space bar marks the current row only.
    for (int row : {0, 1}) {
        clickRow(*window, row);
        QTest::keyClick(&list(*window), Qt::Key_Space);
    }
    // Enter in the list accepts too; an empty returned column stands for the first.
    QTest::keyClick(&list(*window), Qt::Key_Return);
    EXPECT_EQ(texts(window->Valores()), (QStringList{QStringLiteral("K1"), QStringLiteral("K2")}));
}

// The control that has the keyboard focus in the window.
QWidget& focused(QDialog& dialog)
{
    // Falls back on the dialog itself, so that a key always has a receiver.
    return dialog.focusWidget() ? *dialog.focusWidget() : dialog;
}

TEST_F(Accepting, SpaceRightAfterTheWindowOpensTicksTheCurrentRowAndEnterTakesIt)
{
    // The makers are shared by the whole program. They are saved here and put back at the end,
    // because registerListWindow() makes the engine open the real window.
    const lookup::LookupWindowMakers saved = lookup::lookupWindowMakers();
    lookup::registerListWindow();
    Lib_ClsCons3 engine;
    engine.Checks = true;
    engine.CampoDevuelto = QStringLiteral("NOMBRE");
    // Read inside the driver, while the dialog is still there, and checked once the lookup has
    // returned. It shows that the space bar did not press a button that closes the window.
    bool stillOpen = false;
    prompter.expectModal(u"Lib_FrmCons3").drive(onceShown([&](QDialog& dialog) {
        // No row is clicked first: the key goes to whatever has the focus, so the list must have
        // it on opening, with a current row.
        QTest::keyClick(&focused(dialog), Qt::Key_Space);
        stillOpen = dialog.isVisible();
        QTest::keyClick(&focused(dialog), Qt::Key_Return);
    }));
    // Does not return until the modal window closes; the driver above runs in the meantime.
    engine.ConsultaSearch(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_AGENDA ORDER BY CODIGO"));
    EXPECT_TRUE(stillOpen);
    ASSERT_TRUE(engine.Valores);
    EXPECT_EQ(texts(engine.Valores), QStringList{QStringLiteral("Ana")});
    lookup::lookupWindowMakers() = saved;
}

// One button by its object name, with what Enter on it should do; name becomes the suffix of the
// test's name, so it has to be made of letters and digits.
struct ButtonRow {
    const char* name;
    const char16_t* button;
    bool staysOpen;
    bool startsProgram = false;
};

// Accepting is already a Google Test fixture, so only the parameter interface is added.
// TestWithParam would bring in the Test base a second time.
class EnterOnAButton : public Accepting, public testing::WithParamInterface<ButtonRow> {
protected:
    ScopedInstallSettingsFile settings{"[Cifrado]\nClave=4WGl6LgbL2qwtpw2KxNo+qKmy+evfMAZMiNu4OOvetw=\n"
                                       "[Programas]\nMantenimientoTablas=zrtablas\n"};
    RecordingLauncher launcher;
};

TEST_P(EnterOnAButton, PressesThatButtonAndTakesNoRow)
{
    auto window = agenda(true);
    window->show();
    QPushButton& button = *window->findChild<QPushButton*>(QString::fromUtf16(GetParam().button));
    // The button is reached as a user would reach it, with Tab. The limit of 40 ends the loop if
    // the button is not in the tab order, and the assertion below then fails.
    for (int tabs = 0; tabs < 40 && window->focusWidget() != &button; ++tabs)
        QTest::keyClick(&focused(*window), Qt::Key_Tab);
    ASSERT_EQ(window->focusWidget(), &button) << "reached with Tab";

    QTest::keyClick(&button, Qt::Key_Return);

    EXPECT_EQ(window->isVisible(), GetParam().staysOpen);
    EXPECT_EQ(launcher.started.size(), GetParam().startsProgram ? 1u : 0u);
    // Enter in the list accepts, so these two checks make sure that the key stayed with the button
    // and did not reach the list's handling as well.
    EXPECT_NE(window->result(), QDialog::Accepted);
    // A null collection and an empty one both pass, since what is left depends on the button.
    EXPECT_TRUE(!window->Valores() || window->Valores()->isEmpty());
}

// Of the four, only CmdCancelar closes the window and only CmdNuevo starts a program.
INSTANTIATE_TEST_SUITE_P(Buttons, EnterOnAButton,
                         testing::Values(ButtonRow{"Cancelar", u"CmdCancelar", false},
                                         ButtonRow{"NuevaBusqueda", u"CmdNueva", true},
                                         ButtonRow{"Marcar", u"CmdTodos", true},
                                         ButtonRow{"Nuevo", u"CmdNuevo", true, true}),
                         [](const testing::TestParamInfo<ButtonRow>& row) { return std::string(row.param.name); });

TEST_F(Accepting, CancelLeavesNothingAndClosingLeavesAnEmptyCollection)
{
    const lookup::LookupWindowMakers saved = lookup::lookupWindowMakers();
    lookup::registerListWindow();
    Lib_ClsCons3 engine;
    // Puts an old value into ValorDevuelto before each lookup, so the empty text found afterwards
    // must have been written by the lookup. The driver is queued first because ConsultaSearch
    // opens the window at once.
    const auto lookUp = [&](std::function<void(QDialog&)> driver) {
        prompter.expectModal(u"Lib_FrmCons3").drive(onceShown(std::move(driver)));
        engine.CampoDevuelto = QStringLiteral("CODIGO");
        engine.ValorDevuelto = QStringLiteral("antes");
        engine.ConsultaSearch(QStringLiteral("SELECT CODIGO, NOMBRE FROM MA_AGENDA"));
    };
    // Escape and closing the window both empty the value, but they differ in the collection:
    // Escape leaves it null, closing leaves an empty one.
    lookUp([](QDialog& dialog) { QTest::keyClick(&list(dialog), Qt::Key_Escape); });
    EXPECT_EQ(engine.ValorDevuelto.toText(), QString());
    EXPECT_FALSE(engine.Valores);

    lookUp([](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(engine.ValorDevuelto.toText(), QString());
    ASSERT_TRUE(engine.Valores);
    EXPECT_TRUE(engine.Valores->isEmpty());

    lookUp([](QDialog& dialog) {
        QTreeView& rows = list(dialog);
        const QPoint second = rows.visualRect(at(dialog, 1)).center();
        // A plain click chooses the second row before the double click takes it, in the order a
        // real mouse would send them.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {}, second);
    });
    EXPECT_EQ(engine.ValorDevuelto.toText(), QStringLiteral("K2"));
    lookup::lookupWindowMakers() = saved;
}

} // namespace
