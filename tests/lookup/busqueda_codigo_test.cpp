/*
 * Drives the look-up control as an operator would, through its text box and its result list,
 * against a database that the tests fill with SQL. A test normally binds a table name, types into
 * the box, reads the rows listed and then picks one or presses a key, and checks the code the
 * control reports. The binding comes before the typing because it decides the columns and filters
 * of the search. Configuration switches are written before the connection is opened, and expected
 * message boxes are announced before the action that raises them. Statement counts show when a key
 * or a text change must not reach the database.
 */
#include "lookup/busqueda_codigo.h"

#include "platform/ado/constants.h"

#include "code_search_fixture.h"

#include "support/qt_printers.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

TEST_F(CodeSearch, ListsRowsWithTheWordsInOrder)
{
    // The second row holds both words in the opposite order, so it must stay out of the result.
    execute(u"INSERT INTO TA_CAJAS (IDCAJAS, DESCRIPCION) VALUES ('   4', 'CAJA CHICA AZUL'), ('   5', 'AZUL CAJA')"_s);
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    EXPECT_TRUE(control.Conectado());
    type(u"caja azul"_s);
    // A list line is the description, fifty blanks and the code as stored, with its padding.
    // Picking the line gives the code back trimmed.
    EXPECT_EQ(lines(), QStringList{u"CAJA CHICA AZUL"_s + QString(50, u' ') + u"   4"_s});
    EXPECT_TRUE(control.Buscar.isEmpty());
    EXPECT_EQ(control.CodigoNoConfirmado, u"caja azul"_s);
    EXPECT_EQ(pickFirst(), u"4"_s);
}

// The search reads under the session user's restricted views, as the program's other look-ups do.
TEST_F(CodeSearch, OnlyAnAdministratorFindsConfidentialCashDesks)
{
    execute(u"INSERT INTO TA_CAJAS (IDCAJAS, DESCRIPCION, CONFIDENCIAL) VALUES ('   9', 'CAJA FUERTE', 1)"_s);
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    for (const bool administrator : {true, false}) {
        SCOPED_TRACE(administrator);
        ModGlobal::gDB().gEsAdmin = administrator;
        // The box is emptied first because typing adds to what is there; otherwise the second
        // round would search "cajacaja".
        box->clear();
        type(u"caja"_s);
        EXPECT_EQ(descriptions().contains(u"CAJA FUERTE"_s), administrator) << lines().join(u',').toStdString();
        // This desk is not confidential and must show up in both rounds. Without it, a search that
        // returned nothing would pass the round for the ordinary user.
        EXPECT_TRUE(descriptions().contains(u"CAJA PRINCIPAL"_s)) << lines().join(u',').toStdString();
    }
}

TEST_F(CodeSearch, EmptyingTheTextClearsTheListAndRunsNothing)
{
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    type(u"ca"_s);
    EXPECT_EQ(list->count(), 3);
    QTest::keyClick(box, Qt::Key_Backspace);
    // The count is taken after the first Backspace, since the remaining "c" may still be searched.
    // The second one empties the box and must not run a statement.
    const std::size_t before = statements();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(statements(), before);
}

TEST_F(CodeSearch, MoreThanAHundredMatchesGiveTheFirstHundredByDescription)
{
    control.Conexion(); // the main connection writes the rows
    // Codes rise while descriptions fall: code 100 is LOTE 219 and code 219 is LOTE 100. A limit
    // applied in code order would therefore return LOTE 120 to LOTE 219 and fail the checks below.
    // The three-digit padding makes text order equal number order.
    for (int i = 0; i < 120; ++i)
        execute(u"INSERT INTO TA_CAJAS (IDCAJAS, DESCRIPCION) VALUES ('%1', 'LOTE %2')"_s.arg(100 + i).arg(
            219 - i, 3, 10, QChar(u'0')));
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    type(u"lote"_s);
    ASSERT_EQ(list->count(), 100);
    EXPECT_EQ(descriptions().front(), u"LOTE 100"_s);
    EXPECT_EQ(descriptions().back(), u"LOTE 199"_s);
}

TEST_F(CodeSearch, CodesComeBackTrimmedAndCutToFifteen)
{
    execute(u"CREATE TABLE TA_LARGOS (CODIGO varchar(20), DESCRIPCION varchar(40))"_s);
    // The letters A, B and C at the start of the descriptions fix the order of the lines, so the
    // row numbers used below are known.
    execute(u"INSERT INTO TA_LARGOS (CODIGO, DESCRIPCION) VALUES ('ABCDE12345FGHIJ67890', 'A LARGO'), "
            "('   1', 'B UNO'), (NULL, 'C SIN CODIGO DE ARTICULO')"_s);
    ASSERT_TRUE(bind(u"TA_LARGOS"_s));
    type(u"o"_s);
    ASSERT_EQ(list->count(), 3);
    struct Pick {
        int row;
        const char16_t* code;
    };
    // The code is read from the last fifteen characters of the line and trimmed. A code of twenty
    // characters loses its first five, and "1" loses the blanks before it. The row with a NULL
    // code has nothing after its description, so the end of the description comes back instead.
    for (const Pick& p : {Pick{0, u"12345FGHIJ67890"}, Pick{1, u"1"}, Pick{2, u"IGO DE ARTICULO"}}) {
        list->setCurrentRow(p.row);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(control.codigo, QString::fromUtf16(p.code)) << p.row;
    }
}

TEST_F(CodeSearch, ModelsReportTheirNameOnce)
{
    ASSERT_TRUE(bind(u"MA_MODELOS"_s));
    type(u"fiesta"_s);
    // For models the description also serves as the code, so the same name stands at both ends of
    // the line.
    EXPECT_EQ(lines(), QStringList{u"FIESTA"_s + QString(50, u' ') + u"FIESTA"_s});
    EXPECT_EQ(pickFirst(), u"FIESTA"_s);
    box->clear();
    type(u"corsa"_s);
    // The reported text has no "corsa" in it because the fifteen-character cut applies here too
    // and drops the start of a longer name.
    EXPECT_EQ(pickFirst(), u"IC 1.4 GL SEDAN"_s);
}

TEST_F(CodeSearch, APriceListSearchesItsArticles)
{
    control.idLista = u"1"_s;
    ASSERT_TRUE(bind(u"V_MA_ARTICULOS"_s));
    type(u"1 kg"_s);
    EXPECT_EQ(descriptions(), (QStringList{u"AZUCAR 1 KG"_s, u"YERBA MATE 1 KG"_s}));
    // The price list changes without a new binding, so the control has to read idLista at the time
    // of the search.
    control.idLista = u"2"_s;
    box->clear();
    type(u"1 kg"_s);
    EXPECT_EQ(descriptions(), QStringList{u"YERBA MATE 1 KG"_s});
}

TEST_F(CodeSearch, AQuoteInTheTextIsJustText)
{
    // The doubled quote is SQL's way of writing one apostrophe inside a literal; the stored name
    // is O'BRIEN HNOS.
    execute(u"INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, Dada_De_Baja) VALUES ('C005', 'O''BRIEN HNOS', 0)"_s);
    ASSERT_TRUE(bind(u"VT_CLIENTES"_s));
    type(u"O'Brien"_s);
    EXPECT_EQ(descriptions(), QStringList{u"O'BRIEN HNOS"_s});
    box->clear();
    // Pasted into the statement, this text would make the condition true for the whole table.
    // Taken as plain text it matches no client, hence the empty list.
    type(u"' OR '1'='1"_s);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(CodeSearch, AUserTiedToASalespersonSeesOnlyTheirClients)
{
    control.Usuario = core::Variant(u"LUIS"_s);
    ASSERT_TRUE(bind(u"VT_CLIENTES"_s));
    // The salesperson's condition is joined to the table's own filter, so closed clients stay
    // hidden as well.
    EXPECT_EQ(control.CondicionAdicional(), u"and Dada_De_Baja = 0 and IDVENDEDOR = 'V02'"_s);
    type(u"a"_s);
    EXPECT_EQ(descriptions(), QStringList{u"KIOSCO LA ESQUINA"_s});

    control.Usuario = core::Variant(u"ANA"_s);
    // The table is bound again after the user changes, which rebuilds the filter; ANA has no
    // salesperson and the IDVENDEDOR part disappears.
    ASSERT_TRUE(bind(u"VT_CLIENTES"_s));
    EXPECT_EQ(control.CondicionAdicional(), u"and Dada_De_Baja = 0"_s);
}

TEST_F(CodeSearch, TelephonesOfClientsAndOfTheAccountsVouchers)
{
    control.Cuenta = u" 1.3.01 "_s;
    QString table = u"VT_CLIENTES_TEL"_s;
    // The name is passed by reference and comes back replaced by a subselect, the same text that
    // Tabla then reports. A caller that still needs the short name has to keep its own copy.
    control.BusquedaDisponible(table);
    EXPECT_TRUE(table.startsWith(u"(SELECT CODIGO"_s));
    EXPECT_EQ(control.Tabla(), table);
    type(u"341"_s);
    // The lines are in description order, and a blank sorts before a hyphen, so "341 155" comes
    // ahead of "341-4".
    EXPECT_EQ(descriptions(),
              (QStringList{u"341 155-0101 - CONSUMIDOR FINAL"_s, u"341-4000000 - DISTRIBUIDORA CERRADA"_s,
                           u"341-4229876 - KIOSCO LA ESQUINA"_s, u"341-4551234 - ALMACEN DON PEDRO"_s,
                           u"341-4667788 - SUPERMERCADO EL SOL"_s}));
    EXPECT_EQ(pickFirst(), u"000200000201B"_s);
}

TEST_F(CodeSearch, EnterTakesTheTypedTextOrAsksForTheQuickInsert)
{
    control.Usuario = core::Variant(u"ANA"_s);
    EXPECT_TRUE(bind(u"V_TA_Bancos"_s));
    ASSERT_TRUE(imgMasShown());
    QSignalSpy chosen(&control, &BusquedaCodigo::CodigoSeleccionado);

    // Four characters fit the code width of this table, so Enter takes the text without a
    // question.
    type(u"ABCD"_s);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(control.codigo, u"ABCD"_s);

    box->clear();
    type(u"ABCDE"_s);
    // Five characters are more than the width of 4, so the control offers to create a record.
    // Answering No still reports the typed text, which is why two signals have arrived by the end.
    prompter.expectMsgBox(u"Aviso al operador"_s, u"Bancos\r\nDesea dar de alta un registro nuevo?"_s)
        .buttons(ui::vbYesNo)
        .answer(ui::vbNo);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(control.codigo, u"ABCDE"_s);
    EXPECT_EQ(chosen.count(), 2);

    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    box->clear();
    type(u"CAJA NORTE"_s);
    ASSERT_EQ(list->count(), 1);
    // Enter in the box reports the typed text even though one row matches; the row's code is taken
    // only when the list is used.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(control.codigo, u"CAJA NORTE"_s);
}

TEST_F(CodeSearch, EscapeReportsAnEmptyCodeTwiceFromTheBoxOnceFromTheList)
{
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    QSignalSpy chosen(&control, &BusquedaCodigo::CodigoSeleccionado);
    type(u"caja"_s);
    QTest::keyClick(box, Qt::Key_Escape);
    // One Escape in the box sends two signals, both counted here. Hosts connected to
    // CodigoSeleccionado have to cope with the repeated empty code.
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(control.codigo, QString());
    EXPECT_EQ(box->text(), QString());

    type(u"caja"_s);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    // The total goes from 2 to 3, so Escape pressed in the list adds a single signal.
    EXPECT_EQ(chosen.count(), 3);
}

TEST_F(CodeSearch, AListClickEqualToTheTextSuppressesTheNextSearch)
{
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    type(u"CAJA NORTE"_s);
    ASSERT_EQ(list->count(), 1);
    // Moving into the list copies the description to the box and marks the next text change as one
    // not to search. QLineEdit reports no change when the text is the same, so the mark is not
    // used up here.
    QTest::keyClick(box, Qt::Key_Down); // the line's description is already the text
    EXPECT_EQ(box->text(), u"CAJA NORTE"_s);
    const std::size_t before = statements();
    // This is the first real change since then, and it uses up the mark without running a
    // statement. The change after it searches again.
    box->setText(u"CAJA"_s);
    EXPECT_EQ(statements(), before);
    box->setText(u"CAJA N"_s);
    EXPECT_EQ(statements(), before + 1);
}

TEST_F(CodeSearch, BackspaceInTheListSearchesTheShorterText)
{
    ASSERT_TRUE(bind(u"V_TA_Cajas"_s));
    // The trailing blank does not count: the trimmed text has 11 characters, and one less leaves
    // the 10 of "CAJA NORTE".
    type(u"CAJA NORTEX "_s);
    EXPECT_EQ(list->count(), 0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), u"CAJA NORTE"_s);
    EXPECT_EQ(list->count(), 1);

    // The text keeps its leading blanks and is cut to the trimmed length less one.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, u"  CAJA NORTE"_s);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Backspace);
    // The trimmed text has 10 characters, so 9 are kept, counted from the start with the two
    // leading blanks included. The search still finds the desk with those blanks in front.
    EXPECT_EQ(box->text(), u"  CAJA NO"_s);
    EXPECT_EQ(list->count(), 1);
}

// Every key that moves the list's selection writes the reached line's description into the box, as a click does.
TEST_F(CodeSearch, PageAndEndKeysInTheListCopyTheDescriptionLikeTheArrows)
{
    // The numbers have two digits so that text order matches number order; row r then shows PAIS r
    // + 1, which the check in the loop relies on.
    for (int i = 1; i <= 40; ++i)
        execute(u"INSERT INTO TA_PAISES (CODIGO, DESCRIPCION) VALUES ('%1', 'PAIS %2')"_s.arg(100 + i).arg(
            i, 2, 10, QChar(u'0')));
    ASSERT_TRUE(bind(u"TA_PAISES"_s));
    type(u"PAIS"_s);
    ASSERT_EQ(list->count(), 40);
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 0);
    // The count is taken after the search and the first Down, so the comparison at the end covers
    // just the keys pressed inside the list.
    const std::size_t searches = statements();
    struct Step {
        Qt::Key key;
        const char* name;
        int row; // the line reached; -1: a line a page away
    };
    // The steps run in sequence and each starts where the one before ended: End must reach row 39
    // before PageUp has room to move. How far a page goes depends on the height of the list, so
    // the page keys are checked for moving more than one line.
    for (const Step step :
         {Step{Qt::Key_End, "End", 39}, Step{Qt::Key_PageUp, "PageUp", -1}, Step{Qt::Key_Home, "Home", 0},
          Step{Qt::Key_PageDown, "PageDown", -1}, Step{Qt::Key_Down, "Down", -1}, Step{Qt::Key_Up, "Up", -1}}) {
        SCOPED_TRACE(step.name);
        const int before = list->currentRow();
        QTest::keyClick(list, step.key);
        if (step.row >= 0)
            EXPECT_EQ(list->currentRow(), step.row);
        else if (step.key == Qt::Key_Down || step.key == Qt::Key_Up)
            EXPECT_EQ(list->currentRow(), before + (step.key == Qt::Key_Down ? 1 : -1));
        else
            EXPECT_GT(std::abs(list->currentRow() - before), 1);
        EXPECT_EQ(box->text(), u"PAIS %1"_s.arg(list->currentRow() + 1, 2, 10, QChar(u'0')));
    }
    EXPECT_EQ(statements(), searches) << "a line reached from the list searches nothing";
    EXPECT_EQ(list->count(), 40);
}

TEST_F(CodeSearch, ANameWithBlanksAroundIsSearchedThroughTheSecondTable)
{
    // The blanks around the name are deliberate: the binding accepts them, and the search still
    // has to reach the real table.
    QString table = u" V_TA_FAMILIAS "_s;
    EXPECT_TRUE(control.BusquedaDisponible(table));
    type(u"infu"_s);
    EXPECT_EQ(descriptions(), QStringList{u"INFUSIONES"_s});
    EXPECT_EQ(pickFirst(), u"0101"_s);
}

TEST_F(CodeSearch, ABlankConnectionLeavesTheControlUnconnectedAndQuiet)
{
    control.setgConnString(u"  "_s);
    // Binding still answers true without a connection, so a host cannot take that result as proof
    // that searching works; Conectado tells.
    EXPECT_TRUE(bind(u"V_TA_Cajas"_s));
    EXPECT_FALSE(control.Conectado());
    type(u"caja"_s);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(CodeSearch, TheDatabaseNameIsCutFromTheConnectionText)
{
    control.AbrirConexion();
    // The expected name is the database part alone, without the rest of the connection text.
    EXPECT_EQ(control.Conexion().DefaultDatabase(), u"demo.db"_s);
    EXPECT_EQ(control.Conexion().CommandTimeout(), 60);
}

TEST_F(CodeSearch, WithoutADatabasePartTheBoxComesAndIgnoreGoesOn)
{
    // A second control is used so that the fixture's own connection stays as it was.
    BusquedaCodigo other;
    other.setgConnString(u"Provider=SQLOLEDB;Data Source=demo.db;PWD=%1"_s.arg(Password));
    // The text has no Database part, which raises error 5 in a box with Abort, Retry and Ignore.
    // Ignore lets the opening go on, and the control ends up connected.
    prompter.expectMsgBox(u"BusquedaCodigo Aviso al operador!!! "_s, u"Ha ocurrido el Siguiente Error (5) "_s)
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(ui::vbIgnore);
    other.AbrirConexion();
    EXPECT_TRUE(other.Conectado());
    EXPECT_EQ(other.Conexion().DefaultDatabase(), u"SQLOLEDB"_s);
}

TEST_F(CodeSearch, AFailedOpenShowsNoPassword)
{
    BusquedaCodigo other;
    other.setgConnString(u"Provider=SQLOLEDB;Database=nada.db;PWD=%1"_s.arg(Password));
    prompter.expectMsgBox(u"SQLite Aviso al operador!!! "_s, u"Ha ocurrido el Siguiente Error"_s).answer(ui::vbAbort);
    other.AbrirConexion();
    // The count is asserted first, because reading element 0 of an empty list would be undefined.
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_FALSE(prompter.prompts()[0].text.contains(Password));
    EXPECT_FALSE(other.Conectado());
    // The title is built from the error's source S and the routine name R. In the message the
    // password is replaced by three asterisks, whatever routine the error came from.
    prompter.expectMsgBox(u"S - R Aviso al operador!!! "_s, u"Ha ocurrido el Siguiente Error (7) PWD=***"_s)
        .buttons(ui::vbOKOnly)
        .answer(ui::vbOK);
    EXPECT_EQ(other.TratamientoErrores(core::VbError(7, u" PWD=%1;x "_s.arg(Password), u"S"_s), ui::vbOKOnly, u"R"_s),
              ui::vbOK);
    EXPECT_FALSE(prompter.prompts().back().text.contains(Password));
    // Error number 0 means that nothing went wrong, so the handler answers 0 and no message box is
    // announced for it.
    EXPECT_EQ(other.TratamientoErrores(core::VbError(0, u"nada"_s)), 0);
}

// One combination of the two configuration switches, the table to bind under it and whether the
// binding should succeed. The name becomes part of the test's name, so it has to be unique within
// the suite.
struct SwitchCase {
    const char* name;
    const char16_t* todos;
    const char16_t* articulos;
    const char16_t* table;
    bool bound;
};

class SearchSwitches : public CodeSearch, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // Changes a setting that already has a row. UPDATE adds nothing, so a key missing from the
    // table would silently stay unset.
    void setConfig(const QString& key, const QString& value)
    {
        execute(u"UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = '%2'"_s.arg(value, key));
    }
};

TEST_P(SearchSwitches, DecideWhichTablesBind)
{
    const SwitchCase& c = GetParam();
    setConfig(u"DeshabilitaBusquedaCodigo"_s, QString::fromUtf16(c.todos));
    setConfig(u"DeshabilitaBusquedaCodigoArt"_s, QString::fromUtf16(c.articulos));
    // The switches are read while the connection opens, so they have to be stored before this
    // call.
    control.AbrirConexion();
    EXPECT_EQ(bind(QString::fromUtf16(c.table)), c.bound);
}

// The values are compared without regard to case: "si", "Si" and "SI" all switch off. The general
// switch stops both tables tried with it, while the article switch stops V_MA_ARTICULOS and leaves
// MA_ARTICULOS and VT_MA_ARTICULOS bound.
INSTANTIATE_TEST_SUITE_P(Switches, SearchSwitches,
                         ::testing::Values(SwitchCase{"all_off", u"si", u"NO", u"V_TA_Cajas", false},
                                           SwitchCase{"all_off_articles", u"SI", u"NO", u"MA_ARTICULOS", false},
                                           SwitchCase{"articles_off", u"NO", u"Si", u"V_MA_ARTICULOS", false},
                                           SwitchCase{"articles_off_table_bound", u"NO", u"SI", u"MA_ARTICULOS", true},
                                           SwitchCase{"articles_off_full_view_bound", u"NO", u"SI", u"VT_MA_ARTICULOS",
                                                      true},
                                           SwitchCase{"both_on", u"NO", u"NO", u"V_MA_ARTICULOS", true}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(CodeSearch, EverythingSwitchedOffChangesOnlyTheTag)
{
    execute(u"UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'DeshabilitaBusquedaCodigo'"_s);
    control.AbrirConexion();
    ASSERT_TRUE(control.DeshabilitarBCTodos);
    QString table = u"TC"_s;
    EXPECT_FALSE(control.BusquedaDisponible(table));
    // With searching switched off the name is not rewritten to TA_COMPROBANTES, and Tabla stays
    // empty. The Tag property of the box is still set.
    EXPECT_EQ(table, u"TC"_s);
    EXPECT_EQ(box->property("Tag").toString(), u"TC"_s);
    EXPECT_EQ(control.Tabla(), QString());
}

TEST_F(CodeSearch, TheHostsNameIsRewritten)
{
    QString table = u"TC"_s;
    EXPECT_TRUE(control.BusquedaDisponible(table));
    // The caller's own variable is changed from the short name to the real table, so a host sees
    // the new name after the call.
    EXPECT_EQ(table, u"TA_COMPROBANTES"_s);
    type(u"rec"_s);
    EXPECT_EQ(pickFirst(), u"RC"_s);
}

// One user and table with the expected state of the plus image and the code width. An empty
// usuario stands for nobody logged in.
struct TaskCase {
    const char* name;
    const char16_t* usuario;
    const char16_t* table;
    bool shown;
    int largo;
};

class QuickInsertPermission : public CodeSearch, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(QuickInsertPermission, ShowsThePlusByTheUsersTask)
{
    const TaskCase& c = GetParam();
    control.Usuario = core::Variant(QString::fromUtf16(c.usuario));
    // The result of the binding is ignored on purpose: V_TA_STATUS is refused as a search table,
    // yet its plus image must still appear.
    bind(QString::fromUtf16(c.table));
    EXPECT_EQ(imgMasShown(), c.shown);
    EXPECT_EQ(control.LargoCodigo(), c.largo);
}

// The plus needs a table with a quick insert and a user who holds its task; with no user it is
// shown. The user name containing quotes counts as an unknown name and gets no plus. V_TA_Cajas
// has no quick insert, so even ADMIN sees none there, and the width stays at 4.
INSTANTIATE_TEST_SUITE_P(
    Tasks, QuickInsertPermission,
    ::testing::Values(TaskCase{"user_with_the_task", u"ANA", u"V_TA_Bancos", true, 4},
                      TaskCase{"user_without_it", u"LUIS", u"V_TA_Bancos", false, 4},
                      TaskCase{"no_user", u"", u"V_TA_Bancos", true, 4},
                      TaskCase{"states_the_binding_names_no_columns_of", u"", u"V_TA_STATUS", true, 4},
                      TaskCase{"oil_types_the_binding_names_no_columns_of", u"ANA", u"V_TA_TIPOACEITES", true, 4},
                      TaskCase{"maintenance", u"ADMIN", u"V_MA_MANTENIMIENTOS", true, 25},
                      TaskCase{"maintenance_without_it", u"ANA", u"V_MA_MANTENIMIENTOS", false, 25},
                      TaskCase{"quoted_user", u"ANA' OR '1'='1", u"V_TA_Bancos", false, 4},
                      TaskCase{"table_without_quick_insert", u"ADMIN", u"V_TA_Cajas", false, 4}),
    [](const ::testing::TestParamInfo<TaskCase>& info) { return std::string(info.param.name); });

TEST_F(CodeSearch, AFailingPermissionQueryShowsThePlus)
{
    // Without this table the permission query fails, and the control then shows the plus instead
    // of hiding it.
    execute(u"DROP TABLE TA_TAREAS"_s);
    control.Usuario = core::Variant(u"ANA"_s);
    bind(u"V_TA_Bancos"_s);
    EXPECT_TRUE(imgMasShown());
}

TEST_F(CodeSearch, TheConfigurationReadStopsOnAnyAnswerButIgnore)
{
    control.AbrirConexion();
    QString aux = u"x"_s;
    // Makes the next operation on the connection fail once. Retry does not repeat the read: the
    // result is empty, although a second attempt would have worked.
    control.Conexion().faultInjector().failNext(1, ado::adErrObjectClosed);
    prompter.expectMsgBox(u"FaultInjector - sp_Cfg Aviso al operador!!! "_s, u"Injected failure"_s).answer(ui::vbRetry);
    EXPECT_EQ(control.sp_Cfg(u"THEME"_s, aux), QString());

    control.Conexion().faultInjector().failNext(1, ado::adErrObjectClosed);
    prompter.expectMsgBox(u"FaultInjector - sp_Cfg Aviso al operador!!! "_s, u"Injected failure"_s)
        .answer(ui::vbIgnore);
    // Ignore carries on after the failure and gives a single blank, not an empty text, and aux
    // loses its "x". Callers can meet both results and should trim before comparing.
    EXPECT_EQ(control.sp_Cfg(u"THEME"_s, aux), u" "_s);
    EXPECT_EQ(aux, QString());

    // With no fault pending the same call gives the stored value, so the failures above left the
    // connection usable.
    EXPECT_EQ(control.sp_Cfg(u"THEME"_s, aux), u"1"_s);
}

} // namespace
