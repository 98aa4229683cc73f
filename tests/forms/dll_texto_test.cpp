/*
 * Exercises the helpers that work on arrays of text boxes: key handling, tab order, clearing,
 * length limits read from table columns, and filling from a record. EntryWindow builds the array,
 * TextBoxWindow shows it for the focus and typing tests, and TextBoxData supplies a database table
 * to read. A message box that a call should raise is registered on the prompter before that call.
 * Tests that depend on number format hold a scoped locale while they type or fill.
 */
#include "db_fixture.h"

#include "forms/control_array.h"
#include "forms/dll_texto.h"
#include "forms/text_box_keys.h"

#include "core/format_locale.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ui/prompter.h"
#include "support/scripted_prompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using ModGlobal::gDllTexto;
using namespace Qt::StringLiterals;

// Decimal comma, point for thousands and two decimals: 1234.5 is shown as 1.234,50.
const core::FormatLocale CommaLocale{u',', u'.', u'/', u':', 2};

// A data-entry window with a "txtFields" array; `indices` says which elements exist.
class EntryWindow : public QWidget {
public:
    // Fields pair with the indices by order, not by value, and may run out early: with {0, 2, 3}
    // the second field goes to index 2. A box left without one gets no DataField property.
    explicit EntryWindow(std::initializer_list<int> indices = {0, 1, 2},
                         std::initializer_list<const char16_t*> fields = {})
    {
        auto* layout = new QVBoxLayout(this);
        auto field = fields.begin();
        for (int index : indices) {
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("txtFields"));
            // The boxes share one object name, so this property is what tells the elements apart.
            box->setProperty("index", index);
            if (field != fields.end())
                box->setProperty("DataField", QString::fromUtf16(*field++));
            layout->addWidget(box);
            forms::useTextBoxKeys(*box);
        }
    }
    Dll_Texto::Textos boxes() const { return forms::textBoxArray(*this, QStringLiteral("txtFields")); }
    // The position counts the boxes that exist: with indices {0, 1, 3}, box(2) is the element
    // whose index is 3.
    QLineEdit* box(int position) const { return boxes().at(position); }
};

class TextBoxWindow : public ::testing::Test {
protected:
    // A widget has focus only while its window is active, so this waits for activation before a
    // test sends keys or checks focus.
    void show(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ScriptedPrompter prompter;
};

TEST_F(TextBoxWindow, EnterAndDownMoveForwardUpBackAfterTheKey)
{
    EntryWindow window;
    show(window);
    window.box(0)->setFocus();
    QTest::keyClick(window.box(0), Qt::Key_Return);
    EXPECT_TRUE(window.box(0)->hasFocus()); // not yet: the key event is still being handled
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.box(1)->hasFocus());
    QTest::keyClick(window.box(1), Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.box(2)->hasFocus());
    QTest::keyClick(window.box(2), Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.box(1)->hasFocus());
    // Left only moves the caret, so the focus stays where it was.
    QTest::keyClick(window.box(1), Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.box(1)->hasFocus());
}

TEST_F(TextBoxWindow, DateBoxTypesThroughItsMaskAndNeverGetsEnter)
{
    EntryWindow window({0});
    QLineEdit* fecha = window.box(0);
    // The tag is what makes this a date box; 10 is the length of a full date with its two
    // separators.
    forms::setTag(*fecha, QStringLiteral("FECHA"));
    forms::setMaxLength(*fecha, 10);
    QSignalSpy enter(fecha, &QLineEdit::returnPressed);
    show(window);
    fecha->setFocus();
    // Eight digits become ten characters, as the mask puts in the slashes, and the caret ends up
    // back at the start.
    QTest::keyClicks(fecha, QStringLiteral("15062024"));
    EXPECT_EQ(fecha->text(), QStringLiteral("15/06/2024"));
    EXPECT_EQ(fecha->cursorPosition(), 0);
    QTest::keyClick(fecha, Qt::Key_Return);
    EXPECT_EQ(fecha->text(), QStringLiteral("15/06/2024"));
    // 31 February does not exist, so Enter empties the box, whereas the valid date above survived
    // Return unchanged.
    fecha->setText(QStringLiteral("31/02/2024"));
    QTest::keyClick(fecha, Qt::Key_Enter);
    EXPECT_EQ(fecha->text(), QString());
    // Neither Return nor Enter reached the line edit, with a valid date or with an invalid one.
    EXPECT_EQ(enter.count(), 0);
}

TEST_F(TextBoxWindow, NumberBoxUnderADecimalComma)
{
    core::ScopedFormatLocale locale(CommaLocale);
    EntryWindow window({0});
    QLineEdit* importe = window.box(0);
    show(window);
    importe->setFocus();
    // The first point turns into the locale's comma. The later comma and point are refused because
    // a separator is already there, the x is refused as no part of a number, and the minus is
    // accepted at the end.
    QTest::keyClicks(importe, QStringLiteral("12.5,.x-"));
    EXPECT_EQ(importe->text(), QStringLiteral("12,5-"));
    QTest::keyClick(importe, Qt::Key_Backspace);
    EXPECT_EQ(importe->text(), QStringLiteral("12,5"));
    EXPECT_EQ(gDllTexto().SimboloDec(), QStringLiteral(","));
}

TEST_F(TextBoxWindow, ClsIdFindsTheFieldOrTellsTheProgrammer)
{
    // The result is the element's index and not its position: Nombre belongs to the second box,
    // whose index is 2. Case is ignored in the search.
    EntryWindow window({0, 2, 3}, {u"Codigo", u"Nombre", u"Importe1"});
    EXPECT_EQ(gDllTexto().ClsID(QStringLiteral("NOMBRE"), window.boxes()), 2);
    prompter.expectMsgBox(u"AVISO AL PROGRAMADOR", u"ERROR NO CODIFICADO, Campo Buscado: Saldo")
        .buttons(ui::vbCritical);
    // A field that is not found gives 0, which is also a valid index, so the message is what tells
    // the two apart. Passing false as the last argument gives the same 0 with no message expected.
    EXPECT_EQ(gDllTexto().ClsID(QStringLiteral("Saldo"), window.boxes()), 0);
    EXPECT_EQ(gDllTexto().ClsID(QStringLiteral("Saldo"), window.boxes(), false), 0);
}

TEST_F(TextBoxWindow, ClsTabindexSkipsMissingElements)
{
    EntryWindow window({0, 1, 3});
    // Without bounds the whole array is numbered from 5. Numbers are given to the boxes that
    // exist, so index 3 gets 7 and the gap at 2 uses up none.
    gDllTexto().ClsTabindex(window.boxes(), std::nullopt, std::nullopt, 5);
    std::vector<int> tabs;
    for (QLineEdit* box : window.boxes())
        tabs.push_back(box->property("TabIndex").toInt());
    EXPECT_EQ(tabs, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(window.box(0)->nextInFocusChain(), window.box(1));
    EXPECT_EQ(window.box(1)->nextInFocusChain(), window.box(2));

    // With both bounds at 1 only that element is renumbered, and its neighbour keeps the 5 from
    // the first call.
    gDllTexto().ClsTabindex(window.boxes(), 1, 1, 20);
    EXPECT_EQ(window.box(0)->property("TabIndex").toInt(), 5);
    EXPECT_EQ(window.box(1)->property("TabIndex").toInt(), 20);
}

TEST_F(TextBoxWindow, ClsInicializaClearsDataBoxesAndDescriptions)
{
    EntryWindow window({0, 1, 2});
    for (QLineEdit* box : window.boxes())
        box->setText(QStringLiteral("x"));
    auto* total = new QLineEdit(QStringLiteral("9"), &window);
    total->setObjectName(QStringLiteral("TxtTotal"));
    auto* otro = new QLineEdit(QStringLiteral("queda"), &window);
    otro->setObjectName(QStringLiteral("txtOtro"));
    auto* desc = new QLabel(QStringLiteral("desc"), &window);
    desc->setObjectName(QStringLiteral("LBLDESC"));
    auto* mio = new QLabel(QStringLiteral("mio"), &window);
    mio->setObjectName(QStringLiteral("lblMio"));
    auto* opcion = new QRadioButton(&window);
    opcion->setObjectName(QStringLiteral("optTipo"));
    opcion->setChecked(true);
    auto* marca = new QCheckBox(&window);
    marca->setObjectName(QStringLiteral("chkMarca"));
    marca->setChecked(true);

    // Clearing starts at index 1, so box 0 keeps its text. TxtTotal and LBLDESC are emptied
    // without being named in the call, lblMio because it is named, and txtOtro is left alone. The
    // option button also keeps its state.
    gDllTexto().ClsInicializa(window, 1, QStringLiteral("lblMio"));
    EXPECT_EQ(window.box(0)->text(), QStringLiteral("x"));
    EXPECT_EQ(window.box(1)->text(), QString());
    EXPECT_EQ(window.box(2)->text(), QString());
    EXPECT_EQ(total->text(), QString());
    EXPECT_EQ(otro->text(), QStringLiteral("queda"));
    EXPECT_EQ(desc->text(), QString());
    EXPECT_EQ(mio->text(), QString());
    EXPECT_TRUE(opcion->isChecked());

    // Naming a control in the last argument clears that one, whatever the case of the name, and
    // leaves the text boxes as they are even though the start index is 0.
    gDllTexto().ClsInicializa(window, 0, QStringLiteral(".."), QStringLiteral("OPTTIPO"));
    EXPECT_FALSE(opcion->isChecked());
    EXPECT_EQ(window.box(0)->text(), QStringLiteral("x"));
    gDllTexto().ClsInicializa(window, 0, QStringLiteral(".."), QStringLiteral("chkMarca"));
    EXPECT_FALSE(marca->isChecked());
    // Naming the array itself clears its boxes, this time from index 0.
    gDllTexto().ClsInicializa(window, 0, QStringLiteral(".."), QStringLiteral("txtFields"));
    EXPECT_EQ(window.box(0)->text(), QString());
}

TEST_F(TextBoxWindow, ClsValidarAndClsEnfoque)
{
    EXPECT_TRUE(gDllTexto().ClsValidar(13));
    EXPECT_TRUE(gDllTexto().ClsValidar(38));
    EXPECT_TRUE(gDllTexto().ClsValidar(40));
    EXPECT_FALSE(gDllTexto().ClsValidar(9));
    QLineEdit box(QStringLiteral("abc  "));
    gDllTexto().ClsEnfoque(box);
    EXPECT_FALSE(box.hasSelectedText());
    // The selection stops before the trailing blanks: of the five characters, three are selected.
    gDllTexto().ClsEnfoque(box, true);
    EXPECT_EQ(box.selectedText(), QStringLiteral("abc"));
}

class TextBoxData : public DbTest {
protected:
    // The base set-up comes first and the database is opened before the table is created. The
    // columns differ in type because the length limits are derived from the type.
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        execute(QStringLiteral("CREATE TABLE PruebaLimites (Nombre varchar(40), Alta datetime, Saldo money, "
                               "Notas text, Codigo char(8000))"));
    }
    QString conexion() { return ModGlobal::gDB().gCnn->ConnectionString(); }
};

TEST_F(TextBoxData, ClsLimitaTextosSizesBoxesByColumn)
{
    EntryWindow window({0, 1, 2, 3, 4, 5}, {u" nombre ", u"Alta", u"Saldo", u"Notas", u"Otro", u"NOMBRE"});
    // A starting limit of 3 shows which boxes the call left alone; without it, an untouched box
    // could not be told from one set to 0.
    for (QLineEdit* box : window.boxes())
        forms::setMaxLength(*box, 3);
    gDllTexto().ClsLimitaTextos(window.boxes(), QStringLiteral("PruebaLimites"), conexion());
    std::vector<int> limits;
    for (QLineEdit* box : window.boxes())
        limits.push_back(forms::maxLength(*box));
    // varchar(40) gives 40, the date 10, money 0 and text 50000. Otro is no column of the table,
    // so its box keeps 3. Names match without regard to case or surrounding blanks, so " nombre "
    // and NOMBRE both get 40.
    EXPECT_EQ(limits, (std::vector<int>{40, 10, 0, 50000, 3, 40}));
    EXPECT_EQ(forms::tagOf(*window.box(1)), QStringLiteral("FECHA"));
    EXPECT_EQ(forms::tagOf(*window.box(0)), QString());
}

TEST_F(TextBoxData, ClsLimitaTextosReportsAMissingElementAndPassesOverAMissingTable)
{
    EntryWindow gap({0, 2}, {u"Nombre", u"Alta"});
    prompter
        .expectMsgBox(u"Aviso al operador", u"Error en ClsLimitaTextos, falta un elemento de la matriz de controles")
        .buttons(ui::vbCritical);
    gDllTexto().ClsLimitaTextos(gap.boxes(), QStringLiteral("PruebaLimites"), conexion());
    // The hole at index 1 is reported and no limit is set: box 0 stays at 0, where its column
    // would have given 40.
    EXPECT_EQ(forms::maxLength(*gap.box(0)), 0);

    // A table nobody has sets nothing and says nothing.
    gDllTexto().ClsLimitaTextos(gap.boxes(), QStringLiteral("NoExiste"), conexion());
}

TEST_F(TextBoxData, ClsAsignarDatosFillsFromTheRecord)
{
    core::ScopedFormatLocale locale(CommaLocale);
    EntryWindow window({0, 1, 2, 3, 4}, {u"PeriodoDesde", u"importe2", u" Nombre ", u"Falta", u""});
    window.box(3)->setText(QStringLiteral("igual"));
    window.box(4)->setText(QStringLiteral("suelto"));
    execute(QStringLiteral("INSERT INTO PruebaLimites (Nombre, Alta, Saldo) VALUES ('  Ana  ', '15/06/2024', 1234.5)"));
    // The boxes are matched against the names in the result, so the aliases count here and not the
    // table's column names.
    ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("SELECT Alta AS PeriodoDesde, Saldo AS Importe2, Nombre FROM PruebaLimites"));
    gDllTexto().ClsAsignarDatos(window.boxes(), rs);
    EXPECT_EQ(window.box(0)->text(), QStringLiteral("15/06/2024"));
    EXPECT_EQ(window.box(1)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(window.box(2)->text(), QStringLiteral("Ana"));
    // Falta is not in the record and the last box has an empty field name, so both keep the text
    // they had.
    EXPECT_EQ(window.box(3)->text(), QStringLiteral("igual"));
    EXPECT_EQ(window.box(4)->text(), QStringLiteral("suelto"));
}

// A stored amount of any number of decimals, and of a thousand and more, shows its own value in either format.
TEST_F(TextBoxData, ClsAsignarDatosShowsAmountsInTheUsersFormat)
{
    struct Case {
        const char* name;
        core::FormatLocale locale;
        QStringList shown;
    };
    // Amounts are shown with two decimals: 12.3456 goes up to 12.35, while 1.125, exactly halfway,
    // is shown as 1.12. Thousands are grouped with the other sign of each locale.
    const Case cases[] = {
        {"decimal comma", CommaLocale, {u"1,50"_s, u"2,25"_s, u"1,12"_s, u"12,35"_s, u"1.234,57"_s}},
        {"decimal point", core::FormatLocale{}, {u"1.50"_s, u"2.25"_s, u"1.12"_s, u"12.35"_s, u"1,234.57"_s}},
    };
    execute(u"INSERT INTO PruebaLimites (Nombre, Saldo) VALUES ('a', 1.5), ('b', 2.25), ('c', 1.125), "
            u"('d', 12.3456), ('e', 1234.567)"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::ScopedFormatLocale locale(c.locale);
        EntryWindow window({0}, {u"Importe1"});
        // Ordering by name makes the rows arrive in the order of the expected list.
        ado::Recordset rs =
            ModGlobal::gDB().gCnn->Execute(u"SELECT Saldo AS Importe1 FROM PruebaLimites ORDER BY Nombre"_s);
        QStringList shown;
        for (; !rs.Eof(); rs.MoveNext()) {
            gDllTexto().ClsAsignarDatos(window.boxes(), rs);
            shown << window.box(0)->text();
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(TextBoxData, ClsAsignarDatosPastTheLastRecordEndsSilently)
{
    EntryWindow window({0}, {u"Nombre"});
    window.box(0)->setText(QStringLiteral("antes"));
    ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(QStringLiteral("SELECT 'Ana' AS Nombre"));
    // The result has a single row, so this step leaves the recordset at its end; filling from
    // there must keep the old text and raise no error.
    rs.MoveNext();
    gDllTexto().ClsAsignarDatos(window.boxes(), rs);
    EXPECT_EQ(window.box(0)->text(), QStringLiteral("antes"));
}

TEST_F(TextBoxData, ClsLimitaTextosOnAConnectionOfItsOwn)
{
    EntryWindow window({0}, {u"Nombre"});
    // Builds a connection string to the fixture's database file instead of passing the main
    // connection's own string.
    const QString propia = QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.filePath(DatabaseName));
    gDllTexto().ClsLimitaTextos(window.boxes(), QStringLiteral("PruebaLimites"), propia);
    EXPECT_EQ(forms::maxLength(*window.box(0)), 40);

    const QString rota =
        QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.filePath(QStringLiteral("no/hay.db")));
    QString description;
    // The text of the open error comes from the database layer, so a trial connection fetches it
    // first and the expected message is put together from it.
    try {
        ado::Connection probe;
        probe.Open(rota);
    } catch (const core::VbError& e) {
        description = e.description();
    }
    // Guards the expectation below: an empty description would mean that the trial connection had
    // opened or had given no reason.
    ASSERT_FALSE(description.isEmpty());
    prompter
        .expectMsgBox(QStringLiteral("Aviso al operador"), QStringLiteral("Error en ClsLimitaTextos\r\n") + description)
        .buttons(ui::vbCritical);
    gDllTexto().ClsLimitaTextos(window.boxes(), QStringLiteral("PruebaLimites"), rota);
}

TEST_F(TextBoxData, ClsAsignarDatosOnAClosedRecordsetTellsTheProgrammer)
{
    EntryWindow window({0}, {u"Nombre"});
    ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(QStringLiteral("SELECT 'Ana' AS Nombre"));
    // Unlike a recordset at its end, a closed one is reported with a message, and the box stays
    // empty.
    rs.Close();
    prompter.expectMsgBox(u"Aviso al programador", u"Error en AsignarDatos").buttons(ui::vbCritical);
    gDllTexto().ClsAsignarDatos(window.boxes(), rs);
    EXPECT_EQ(window.box(0)->text(), QString());
}

} // namespace
