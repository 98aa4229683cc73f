/*
 * Drives the tree lookup window through its widgets and checks what the user would see and what
 * the caller would get back. The usual path is: the fixture opens the demo database, load() hands
 * a query to a new window and shows it, key or mouse events act on the tree or the search box, and
 * the test then reads the tree, the rewritten sql, ValorDevuelto and Valores. Node keys are the
 * letter A followed by the code, with plain A for the root, so code 11 is found as A11. Message
 * boxes and modal runs are scripted on the prompter before the action that raises them.
 */
#include "db_fixture.h"

#include "lookup/frm_cons3_tree.h"
#include "lookup/lib_cls_cons3.h"
#include "lookup/lookup_window.h"

#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"
#include "support/fake_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

// Leaves out the codes that contain a dot, which keeps the tree small: on the demo data it is
// A[A1[A11[A111] A12] A2], and several tests below rely on exactly that shape.
const QString AccountsGroups =
    u"SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE CODIGO NOT LIKE '%.%' ORDER BY CODIGO"_s;
const QString CostCentres = u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO"_s;
// This view takes another route through the window than the plain code queries: its errors name
// ArmarTreeVFamilias instead of ArmarTreeVAutomatico, and the window replaces the query with one
// that also reads each family's parent.
const QString Families = u"SELECT * FROM V_TA_FAMILIAS"_s;

// The tree as "key[children...]", children in their order.
QString shape(const QTreeWidgetItem& node)
{
    // The key is read from the user role and not from the caption, so an expected shape does not
    // depend on descriptions. Root A with children A1 and A2, where A1 holds A11, gives "A[A1[A11]
    // A2]"; a leaf has no brackets.
    QString text = node.data(0, Qt::UserRole).toString();
    if (node.childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < node.childCount(); ++i)
        children.append(shape(*node.child(i)));
    return text + u'[' + children.join(u' ') + u']';
}

// Searches depth first, the node itself before its children, and compares keys with their case.
// The first match in tree order wins, and nullptr means that the key is nowhere below or at the
// node.
QTreeWidgetItem* findKey(QTreeWidgetItem& node, const QString& key)
{
    if (node.data(0, Qt::UserRole).toString() == key)
        return &node;
    for (int i = 0; i < node.childCount(); ++i) {
        if (QTreeWidgetItem* found = findKey(*node.child(i), key))
            return found;
    }
    return nullptr;
}

// The demo database open behind ModGlobal::gDB(), the temporary folder (ZRERR.LOG) in a folder of the test,
// and a scratch table CODIGOS whose rows come back in the order they were written.
class TreeWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Set before the database is opened, so that code reading TEMP or TMP from then on gets
        // the folder of the test.
        env.set(u"TEMP"_s, tmp.path()).set(u"TMP"_s, tmp.path());
        openMain();
        // ORDEN exists to sort by: the tree depends on the order in which rows arrive, and
        // codesQuery() needs a column that keeps the order of writing even when the codes
        // themselves would sort differently.
        execute(u"CREATE TABLE CODIGOS (ORDEN int NOT NULL, CODIGO varchar(10), DESCRIPCION varchar(50))"_s);
    }

    // Rows of CODIGOS, each "code|description" ("code|" for a Null description), in this order.
    void codes(const QStringList& rows)
    {
        // Numbering starts at 1 in each call, so a test should write its rows in a single call; a
        // second one would repeat ORDEN values and leave the order between the two sets open.
        int order = 0;
        for (const QString& row : rows) {
            const QString code = row.section(u'|', 0, 0);
            const QString description = row.section(u'|', 1);
            // A bar with nothing after it means Null, while a row with no bar at all gets an empty
            // string: "7|" stores NULL and "7" stores ''. The text goes into the statement as it
            // stands, so rows must hold no apostrophe.
            const QString value = row.contains(u'|') && description.isEmpty() ? u"NULL"_s : u'\'' + description + u'\'';
            // Code and value are filled in by one two-argument call, so a percent sign followed by
            // a digit inside the code is not taken for a placeholder.
            execute(u"INSERT INTO CODIGOS VALUES (%1, '%2', %3)"_s.arg(++order).arg(code, value));
        }
    }
    static QString codesQuery() { return u"SELECT CODIGO, DESCRIPCION FROM CODIGOS ORDER BY ORDEN"_s; }

    // Builds a fresh window, destroying the one from an earlier call, and sets the properties
    // before show() because showing is what reads the query and builds the tree. References
    // obtained from tree(), search() or item() are therefore valid only until the next load().
    Lib_FrmCons3Tree& load(const QString& sql, bool checkBoxes = false, const QString& campo = {})
    {
        window = std::make_unique<Lib_FrmCons3Tree>();
        window->sql = sql;
        window->CheckBoxes = checkBoxes;
        window->CampoDevuelto = campo;
        window->show();
        return *window;
    }
    // Finds the control by its object name and dereferences it at once, so load() must have run
    // before. The same holds for search().
    QTreeWidget& tree() const { return *window->findChild<QTreeWidget*>(u"TreeV"_s); }
    QComboBox& search() const { return *window->findChild<QComboBox*>(u"CmbSearch"_s); }
    // A healthy tree has exactly one root. Anything else gives "?", which matches no expected
    // shape and so fails the comparison instead of reading a root that is not there.
    QString shown() const { return tree().topLevelItemCount() == 1 ? shape(*tree().topLevelItem(0)) : u"?"_s; }
    QTreeWidgetItem& item(const QString& key) const
    {
        QTreeWidgetItem* found = tree().topLevelItemCount() ? findKey(*tree().topLevelItem(0), key) : nullptr;
        // Throwing ends the test with the missing key in the message, where returning a reference
        // to nothing would crash the whole run.
        if (!found)
            throw std::runtime_error("no node " + key.toStdString());
        return *found;
    }
    QString current() const
    {
        return tree().currentItem() ? tree().currentItem()->data(0, Qt::UserRole).toString() : u""_s;
    }
    void type(const QString& text)
    {
        // Clearing first makes the text replace what was there. The characters are then sent one
        // by one, so the search runs on each partial text and the final selection is the one left
        // by the last key.
        search().lineEdit()->clear();
        QTest::keyClicks(search().lineEdit(), text);
    }
    // Must be called before the action that raises the error. The result is returned so that the
    // caller can refine it, as the hidden parent test does with times(2).
    ScriptedPrompter::Expectation& expectError(const QString& routine, const QString& text, int answer)
    {
        return prompter.expectMsgBox(u" - "_s + routine + u" Aviso al operador!!! - 2 "_s, text).answer(answer);
    }

    // Declared before folders, whose initialiser uses its path. Members are destroyed in reverse
    // order, so the window goes first and the temporary folder is removed last.
    QTemporaryDir tmp;
    sys::ScopedFolders folders{{{}, {}, tmp.path()}};
    FakeEnvironment env;
    std::unique_ptr<Lib_FrmCons3Tree> window;
};

// The rows are in the notation of codes() and the tree in that of shape().
struct NestingCase {
    const char* name;
    QStringList rows;
    const char16_t* tree;
};

// GoogleTest picks this up to print the parameter, so a failure shows the name of the case rather
// than the raw bytes of the struct. The other case types below do the same.
void PrintTo(const NestingCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutomaticTree : public TreeWindowTest, public testing::WithParamInterface<NestingCase> {};

TEST_P(AutomaticTree, HangsEachCodeUnderItsLongestPrefix)
{
    codes(GetParam().rows);
    load(codesQuery());
    EXPECT_EQ(shown(), QString::fromUtf16(GetParam().tree));
    EXPECT_TRUE(prompter.prompts().empty());
}

// A row can only hang from a node that already exists, and nodes are not moved later. In
// parent_listed_later, 111 arrives before 11 and so hangs from 1, next to 11; 0101 arrives before
// 01 and stays at the root. The prefix is compared without regard to case, so ABC hangs from ab,
// yet the keys keep the case of the data. A blank counts as an ordinary character: "1 2" and "12"
// are both children of 1.
INSTANTIATE_TEST_SUITE_P(
    Codes, AutomaticTree,
    testing::Values(
        NestingCase{"no_rows", {}, u"A"},
        NestingCase{"three_levels", {u"01|A"_s, u"0101|B"_s, u"010101|C"_s, u"02|D"_s}, u"A[A01[A0101[A010101]] A02]"},
        NestingCase{"prefix_in_another_case", {u"ab|A"_s, u"ABC|B"_s, u"aBcD|C"_s}, u"A[Aab[AABC[AaBcD]]]"},
        NestingCase{"parent_listed_later",
                    {u"1|A"_s, u"111|B"_s, u"11|C"_s, u"0101|D"_s, u"01|E"_s},
                    u"A[A1[A111 A11] A0101 A01]"},
        NestingCase{"blank_inside_a_code", {u"1|A"_s, u"1 2|B"_s, u"12|C"_s}, u"A[A1[A1 2 A12]]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeWindowTest, AccountGroupsOfTheDemoNest)
{
    load(AccountsGroups);
    EXPECT_EQ(shown(), u"A[A1[A11[A111] A12] A2]"_s);
    EXPECT_EQ(item(u"A11"_s).text(0), u"11 - ACTIVO CORRIENTE"_s);
    EXPECT_EQ(item(u"A"_s).text(0), u"Consulta..."_s);
    // The root opens so that the first level is in view; the nodes below it stay closed until the
    // user or a search opens them.
    EXPECT_TRUE(item(u"A"_s).isExpanded());
    EXPECT_FALSE(item(u"A1"_s).isExpanded());
}

TEST_F(TreeWindowTest, NullDescriptionLeavesTheDash)
{
    codes({u"7|"_s});
    load(codesQuery());
    EXPECT_EQ(item(u"A7"_s).text(0), u"7 - "_s);
}

struct RepeatCase {
    const char* name;
    int answer;
    const char16_t* tree;
};

void PrintTo(const RepeatCase& c, std::ostream* os)
{
    *os << c.name;
}

class RepeatedCode : public TreeWindowTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedCode, IsReportedAndTheFirstNodeStays)
{
    // The third row asks for key A1 again, and 11 comes after it on purpose: whether A11 appears
    // tells if loading went on past the error.
    codes({u"1|PRIMERO"_s, u"2|B"_s, u"1|SEGUNDO"_s, u"11|C"_s});
    expectError(u"ArmarTreeVAutomatico"_s, u"Ha ocurrido el Siguiente Error (35602) Key is not unique"_s,
                GetParam().answer);
    load(codesQuery());
    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(shown(), QString::fromUtf16(GetParam().tree));
    // The caption still belongs to the first row, so the repeated one neither replaces nor renames
    // the node.
    EXPECT_EQ(item(u"A1"_s).text(0), u"1 - PRIMERO"_s);
}

// Ignore drops the repeated row and goes on, so 11 is hung from the first node 1. Abort stops
// reading there but keeps what was already built, A1 and A2.
INSTANTIATE_TEST_SUITE_P(Answers, RepeatedCode,
                         testing::Values(RepeatCase{"ignore_goes_on", ui::vbIgnore, u"A[A1[A11] A2]"},
                                         RepeatCase{"abort_ends_the_tree", ui::vbAbort, u"A[A1 A2]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeWindowTest, FamiliesTreeShowsTheThreeLevelsOfTheDemo)
{
    load(Families);
    EXPECT_EQ(shown(), u"A[A01[A0101[A010101]] A02]"_s);
    EXPECT_EQ(item(u"A010101"_s).text(0), u"010101 - YERBAS"_s);
    // The window's sql property is input and output: after loading it holds the rewritten
    // statement with the parent column, not the text the test assigned.
    EXPECT_TRUE(window->sql.contains(u"AS [relative] FROM dbo.V_TA_FAMILIAS b"_s));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(TreeWindowTest, FamilyUnderAHiddenParentIsReported)
{
    // A user who is not an administrator reads the families through their restricted view, but the parent
    // comes from the whole view: the children of a confidential family find no parent node.
    execute(u"UPDATE TA_FAMILIAS SET CONFIDENCIAL = 1 WHERE IDFAMILIA = '01'"_s);
    ModGlobal::gDB().gEsAdmin = false;
    // Two errors come from one hidden family: 0101 does not find 01, and since 0101 was then never
    // added, 010101 does not find its parent either. Ignoring both leaves 02 alone under the root.
    expectError(u"ArmarTreeVFamilias"_s, u"(35601) Element not found"_s, ui::vbIgnore).times(2);
    load(Families);
    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(shown(), u"A[A02]"_s);
}

TEST_F(TreeWindowTest, FamiliesSearchRebuildsTheSameTree)
{
    load(Families);
    // YER would match just YERBAS if it were used as a filter. The whole tree coming back shows
    // that F5 does not narrow a families query; it still empties the search box.
    type(u"YER"_s);
    QTest::keyClick(search().lineEdit(), Qt::Key_F5);
    EXPECT_EQ(shown(), u"A[A01[A0101[A010101]] A02]"_s);
    EXPECT_EQ(search().currentText(), u""_s);
}

struct TypedCase {
    const char* name;
    const char16_t* typed;
    const char16_t* selected;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class IncrementalSearch : public TreeWindowTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(IncrementalSearch, SelectsTheFirstNodeThatBeginsWithTheText)
{
    load(AccountsGroups);
    type(QString::fromUtf16(GetParam().typed));
    EXPECT_EQ(current(), QString::fromUtf16(GetParam().selected));
    // With no match there is no current item, so the checks on it would dereference null.
    if (!current().isEmpty()) {
        EXPECT_TRUE(tree().currentItem()->isSelected());
        // A selected node is of no use inside a closed branch, so the search has to open each
        // ancestor up to the root.
        for (QTreeWidgetItem* up = tree().currentItem()->parent(); up; up = up->parent())
            EXPECT_TRUE(up->isExpanded());
    }
}

// The text may match the start of the caption, of the code or of the description, in any case, and
// the first node in tree order wins. So "activo" stops at A1 although "11 - ACTIVO CORRIENTE" fits
// too, and "ACTIVO N" is long enough to pass both and reach A12. The root counts as a node as
// well, through its caption "Consulta...".
INSTANTIATE_TEST_SUITE_P(Texts, IncrementalSearch,
                         testing::Values(TypedCase{"root_by_its_caption", u"Cons", u"A"},
                                         TypedCase{"earlier_node_matches_first", u"activo", u"A1"},
                                         TypedCase{"longer_text_reaches_the_later_node", u"ACTIVO N", u"A12"},
                                         TypedCase{"code_part", u"111", u"A111"},
                                         TypedCase{"description_deep_down", u"DISP", u"A111"},
                                         TypedCase{"no_match_leaves_no_choice", u"ZZZ", u""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeWindowTest, ArrowKeysInTheSearchBoxGoToTheTree)
{
    load(AccountsGroups);
    window->activateWindow();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        // The previous key moved the focus to the tree, so it is put back in the box before the
        // next one; otherwise the later checks would pass without the key doing anything.
        search().lineEdit()->setFocus();
        QTest::keyClick(search().lineEdit(), key);
        EXPECT_EQ(window->focusWidget(), &tree()) << key;
    }
}

TEST_F(TreeWindowTest, ServerSearchNarrowsTheQueryAndQuotesTheText)
{
    load(CostCentres);
    type(u"O'Hig"_s);
    QTest::keyClick(search().lineEdit(), Qt::Key_F5);
    // The condition goes in before ORDER BY and the apostrophe is doubled, so the text stays
    // inside its SQL literal. The comparison is exact, down to the two blanks in front of "where".
    EXPECT_EQ(window->sql,
              u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%O''Hig%' ORDER BY CODIGO"_s);
    EXPECT_EQ(shown(), u"A[A22]"_s);
    EXPECT_EQ(search().currentText(), u""_s);

    type(u"local"_s);
    QTest::keyClick(search().lineEdit(), Qt::Key_F5);
    // Searches add up because each one edits the sql left by the last: a second condition is
    // joined with "and". The word local alone fits 21 and 22, as the next test shows, so getting
    // just 22 proves that the first condition still applies.
    EXPECT_EQ(window->sql,
              u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO  where Descripcion like '%O''Hig%'  and "
              u"Descripcion like '%local%' ORDER BY CODIGO"_s);
    EXPECT_EQ(shown(), u"A[A22]"_s);

    type(u"Ca'ja"_s);
    QTest::keyClick(search().lineEdit(), Qt::Key_F5);
    // A search that finds nothing leaves the bare root and raises no message.
    EXPECT_EQ(shown(), u"A"_s);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(TreeWindowTest, NewSearchRebuildsWithTheFilterInForce)
{
    load(CostCentres, true, u"CODIGO"_s);
    type(u"LOCAL"_s);
    QTest::keyClick(search().lineEdit(), Qt::Key_F5);
    EXPECT_EQ(shown(), u"A[A21 A22]"_s);
    // Written after the tree was built, so A23 can only appear if the button reads the database
    // again. Its description holds LOCAL, so it passes the filter that is still in force.
    execute(u"INSERT INTO TA_CCOSTO VALUES ('23', 'LOCAL NORTE')"_s);
    QTest::mouseClick(window->findChild<QPushButton*>(u"CmdNueva"_s), Qt::LeftButton);
    EXPECT_EQ(shown(), u"A[A21 A22 A23]"_s);
    EXPECT_EQ(item(u"A23"_s).checkState(0), Qt::Unchecked);
    EXPECT_TRUE(prompter.prompts().empty());
}

// Loads a chain six levels deep, from 1 to 123456, with 13 as a side branch and 2 outside, so that
// a tick which stops too early or spreads too far shows up.
class Ticks : public TreeWindowTest {
protected:
    void SetUp() override
    {
        TreeWindowTest::SetUp();
        codes({u"1|A"_s, u"12|B"_s, u"123|C"_s, u"1234|D"_s, u"12345|E"_s, u"123456|F"_s, u"13|G"_s, u"2|H"_s});
        load(codesQuery(), true, u"CODIGO"_s);
    }
    QStringList ticked() const
    {
        QStringList keys;
        // The keys are listed in tree order, so the expected lists must follow that order too. A
        // node in a partly checked state would not be counted.
        for (const QString& key :
             {u"A"_s, u"A1"_s, u"A12"_s, u"A123"_s, u"A1234"_s, u"A12345"_s, u"A123456"_s, u"A13"_s, u"A2"_s}) {
            if (item(key).checkState(0) == Qt::Checked)
                keys.append(key);
        }
        return keys;
    }
    // Space on the node, as the user ticks it from the keyboard.
    void toggle(const QString& key)
    {
        // The key acts on the current item of the tree, so the node must be made current and the
        // tree focused before the space is sent.
        tree().setCurrentItem(&item(key));
        tree().setFocus();
        QTest::keyClick(tree().viewport(), Qt::Key_Space);
    }
};

TEST_F(Ticks, ReachEveryDescendantAndOnlyThem)
{
    // Ticking 1 reaches its six descendants but neither the root above it nor its sibling 2. A
    // second space clears them all again, and ticking 1234 leaves its ancestors 1, 12 and 123
    // unticked.
    toggle(u"A1"_s);
    EXPECT_EQ(ticked(), (QStringList{u"A1"_s, u"A12"_s, u"A123"_s, u"A1234"_s, u"A12345"_s, u"A123456"_s, u"A13"_s}));
    toggle(u"A1"_s);
    EXPECT_EQ(ticked(), QStringList());
    toggle(u"A1234"_s);
    EXPECT_EQ(ticked(), (QStringList{u"A1234"_s, u"A12345"_s, u"A123456"_s}));
}

struct TickedCase {
    const char* name;
    const char16_t* campo;
    const char16_t* sql;
    QStringList ticked;
    QStringList valores;
};

void PrintTo(const TickedCase& c, std::ostream* os)
{
    *os << c.name;
}

class TickedAcceptance : public TreeWindowTest, public testing::WithParamInterface<TickedCase> {};

TEST_P(TickedAcceptance, GathersTheTickedCodesInTreeOrder)
{
    load(QString::fromUtf16(GetParam().sql), true, QString::fromUtf16(GetParam().campo));
    // Ticking from code spreads to the descendants just as the keyboard does, so a case lists only
    // the nodes it ticks itself.
    for (const QString& key : GetParam().ticked)
        item(key).setCheckState(0, Qt::Checked);
    QTest::mouseClick(window->findChild<QPushButton*>(u"CmdAceptar"_s), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // An empty list and no list are different results, so the presence of a value is checked
    // before its content.
    ASSERT_TRUE(window->Valores.has_value());
    EXPECT_EQ(*window->Valores, GetParam().valores);
    EXPECT_TRUE(window->ValorDevuelto.isEmpty());
}

// These codes begin with a letter themselves, so code A01 has the key AA01, while plain A is still
// the root and not the position A.
const char16_t* const Positions = u"SELECT IDPOSICION, DESCRIPCION FROM MA_POSICIONES ORDER BY IDPOSICION";

// Values come in tree order, not in the order of ticking: A2 is ticked before A11, yet the result
// is 11, 111, 2. The root's key without its A is blank, which is returned for families but not for
// positions, where the table holds no such code. The column name is matched in any case, and an
// unknown one gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Columns, TickedAcceptance,
    testing::Values(TickedCase{"family_root_ticks_all_and_gives_blank",
                               u"IDFAMILIA",
                               u"SELECT * FROM V_TA_FAMILIAS",
                               {u"A"_s},
                               {u""_s, u"01"_s, u"0101"_s, u"010101"_s, u"02"_s}},
                    TickedCase{
                        "codes_untested_in_tree_order",
                        u"codigo",
                        u"SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE CODIGO NOT LIKE '%.%' ORDER BY CODIGO",
                        {u"A2"_s, u"A11"_s},
                        {u"11"_s, u"111"_s, u"2"_s}},
                    TickedCase{"positions_only_when_the_table_holds_them",
                               u"IDPOSICION",
                               Positions,
                               {u"A"_s},
                               {u"A"_s, u"A01"_s, u"A0101"_s, u"B"_s}},
                    TickedCase{"other_column_gives_nothing", u"NOMBRE", Positions, {u"AA"_s}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    const char16_t* campo;
    const char16_t* sql;
    const char16_t* key;
    const char16_t* before; // a statement run after loading, or nullptr
    const char16_t* valor;
};

void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class SingleChoice : public TreeWindowTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(SingleChoice, ReturnsTheCodeTheTableHolds)
{
    // Code 99 exists in this scratch table but in neither the cost centres nor the accounts, as
    // the last case needs.
    codes({u"99|SIN TABLA"_s});
    load(QString::fromUtf16(GetParam().sql), false, QString::fromUtf16(GetParam().campo));
    // Run between loading and choosing, so the tree still shows a node whose row is already gone.
    if (GetParam().before)
        execute(QString::fromUtf16(GetParam().before));
    tree().setCurrentItem(&item(QString::fromUtf16(GetParam().key)));
    tree().setFocus();
    QTest::keyClick(tree().viewport(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    // An empty text and an empty variant mean different things here: a choice whose code was not
    // found gives the text "", while a window that returned nothing leaves ValorDevuelto empty.
    EXPECT_TRUE(window->ValorDevuelto.isText());
    EXPECT_EQ(window->ValorDevuelto.toText(), QString::fromUtf16(GetParam().valor));
    // Equality with an optional requires a value to be present, so this asserts an empty list and
    // not a missing one.
    EXPECT_EQ(window->Valores, QStringList());
}

// The chosen code is looked up again on acceptance. For CODIGO the cost centres are tried and then
// the accounts: 21 is found as a cost centre, 111 as an account, and 99 in neither, which gives
// blank. The deleted family 0101 gives blank for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Columns, SingleChoice,
    testing::Values(ChoiceCase{"family", u"IdFamilia", u"SELECT * FROM V_TA_FAMILIAS", u"A0101", nullptr, u"0101"},
                    ChoiceCase{"family_gone_from_the_view", u"IDFAMILIA", u"SELECT * FROM V_TA_FAMILIAS", u"A0101",
                               u"DELETE FROM TA_FAMILIAS WHERE IDFAMILIA = '0101'", u""},
                    ChoiceCase{"position", u"IDPOSICION", Positions, u"AA01", nullptr, u"A01"},
                    ChoiceCase{"cost_centre", u"CODIGO", u"SELECT CODIGO, DESCRIPCION FROM TA_CCOSTO ORDER BY CODIGO",
                               u"A21", nullptr, u"21"},
                    ChoiceCase{"account_when_no_cost_centre", u"CODIGO",
                               u"SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO", u"A111", nullptr, u"111"},
                    ChoiceCase{"code_in_neither_table", u"CODIGO", u"SELECT CODIGO, DESCRIPCION FROM CODIGOS", u"A99",
                               nullptr, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeWindowTest, OtherColumnHidesAndReturnsNothing)
{
    load(AccountsGroups, false, u"NOMBRE"_s);
    // A1 hangs directly from the open root, so it has a place on screen. A node inside a closed
    // branch would give an empty rectangle and the clicks would miss it.
    const QPoint node = tree().visualItemRect(&item(u"A1"_s)).center();
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, node);
    QTest::mouseDClick(tree().viewport(), Qt::LeftButton, {}, node);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->ValorDevuelto.isEmpty());
    EXPECT_EQ(window->Valores, QStringList());
}

TEST_F(TreeWindowTest, AcceptingWithoutANodeIsReported)
{
    load(AccountsGroups, false, u"CODIGO"_s);
    // Loading leaves no node current, so accepting has nothing to read. Abort keeps the window
    // open and the result empty; Ignore, below, carries on, so the window hides and returns the
    // text "".
    expectError(u"CmdAceptar_Click"_s, u"(91) Object variable"_s, ui::vbAbort);
    QTest::mouseClick(window->findChild<QPushButton*>(u"CmdAceptar"_s), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->ValorDevuelto.isEmpty());

    expectError(u"CmdAceptar_Click"_s, u"(91) Object variable"_s, ui::vbIgnore);
    QTest::mouseClick(window->findChild<QPushButton*>(u"CmdAceptar"_s), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->ValorDevuelto.toText(), u""_s);
    EXPECT_TRUE(window->ValorDevuelto.isText());
}

// Loading reads its query, which lets pending events run: the window is shown (and loaded) before the
// scripted user acts on it, as a user only acts on a window already drawn.
TEST_F(TreeWindowTest, ModalChoiceFromTheSearchBox)
{
    Lib_FrmCons3Tree modal;
    modal.sql = Families;
    modal.CampoDevuelto = u"IDFAMILIA"_s;
    modal.show();
    // The script is only stored here and runs when runModal() opens the dialog. Typing "yerb"
    // makes the YERBAS node current, and Return in the box then accepts it without the focus ever
    // entering the tree.
    prompter.expectModal(u"Lib_FrmCons3Tree"_s).drive([](QDialog& dialog) {
        QLineEdit* box = dialog.findChild<QComboBox*>(u"CmbSearch"_s)->lineEdit();
        QTest::keyClicks(box, u"yerb"_s);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(ui::prompter().runModal(modal), QDialog::Accepted);
    EXPECT_EQ(modal.ValorDevuelto.toText(), u"010101"_s);
}

TEST_F(TreeWindowTest, EscapeCancels)
{
    Lib_FrmCons3Tree modal;
    modal.sql = AccountsGroups;
    modal.CampoDevuelto = u"CODIGO"_s;
    // Given a value beforehand so that the last check can show that cancelling clears it.
    modal.CmpsDevueltos = QStringList{u"CODIGO"_s};
    modal.show();
    prompter.expectModal(u"Lib_FrmCons3Tree"_s).drive([](QDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>(u"TreeV"_s);
        // A node is chosen first, to prove that Escape discards a choice already made.
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::prompter().runModal(modal), QDialog::Rejected);
    // Cancelling leaves its own mark: ValorDevuelto is the text "" and Valores has no value at
    // all. Closing by the title bar, in the next test, instead leaves ValorDevuelto empty and
    // Valores an empty list, so callers can tell the two apart.
    EXPECT_TRUE(modal.ValorDevuelto.isText());
    EXPECT_EQ(modal.ValorDevuelto.toText(), u""_s);
    EXPECT_FALSE(modal.Valores.has_value());
    EXPECT_FALSE(modal.CmpsDevueltos.has_value());
}

TEST_F(TreeWindowTest, TitleBarCloseUnloadsWithoutCancelling)
{
    load(AccountsGroups, true, u"CODIGO"_s);
    item(u"A1"_s).setCheckState(0, Qt::Checked);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Closing unloads the tree, and the tick set on A1 is lost with it instead of reaching
    // Valores.
    EXPECT_EQ(tree().topLevelItemCount(), 0);
    EXPECT_TRUE(window->ValorDevuelto.isEmpty());
    EXPECT_EQ(window->Valores, QStringList());
}

TEST(TreeWindowLayout, ControlsStandAtTheirPlaces)
{
    // Must be in force before the window is built, since the layout is converted from twips to
    // pixels at this scale. It also makes the result independent of the screen the test runs on.
    sys::ScopedTwipsPerPixel twips(15, 15);
    Lib_FrmCons3Tree window;
    EXPECT_EQ(window.windowTitle(), u"Consulta..."_s);
    EXPECT_EQ(window.size(), QSize(394, 317));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Positions are relative to each control's own parent, as geometry() reports them. All the
    // numbers are multiples of 15, so the division below is exact: CmdNueva at 3915 with width
    // 1695 and height 495 stands at pixel 261 and measures 113 by 33.
    const struct {
        const char16_t* name;
        QRect twips;
    } places[] = {
        {u"picFields", {0, 0, 5955, 4185}},   {u"CmbSearch", {0, 0, 5895, 315}},
        {u"TreeV", {0, 330, 5895, 3705}},     {u"Frame1", {0, 4095, 6180, 615}},
        {u"CmdAceptar", {120, 0, 1695, 495}}, {u"cmdCancelar", {2040, 0, 1695, 495}},
        {u"CmdNueva", {3915, 0, 1695, 495}},
    };
    for (const auto& place : places) {
        const auto* control = window.findChild<QWidget*>(QString::fromUtf16(place.name));
        ASSERT_NE(control, nullptr);
        const QRect& t = place.twips;
        EXPECT_EQ(control->geometry(), QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15))
            << QString::fromUtf16(place.name).toStdString();
    }
    const auto* accept = window.findChild<QPushButton*>(u"CmdAceptar"_s);
    EXPECT_TRUE(accept->isDefault());
    EXPECT_EQ(accept->text(), u"&Aceptar"_s);
    EXPECT_EQ(window.findChild<QComboBox*>(u"CmbSearch"_s)->toolTip(), u"F5 realiza nueva busqueda"_s);
}

} // namespace

namespace {

// Runs `act` on the dialog once its tree is built: loading reads the query, which lets pending events
// (the scripted user among them) run before the window appears.
void onceLoaded(QDialog& dialog, std::function<void(QDialog&)> act)
{
    auto* tree = dialog.findChild<QTreeWidget*>(u"TreeV"_s);
    // Both conditions are needed: the script may be called while the query is still being read,
    // when the window is not yet visible or its tree has no root.
    if (dialog.isVisible() && tree->topLevelItemCount() > 0) {
        act(dialog);
        return;
    }
    // Tries again on the next turn of the event loop, which lets the loading go on in between. The
    // dialog is the context of the timer, so a pending retry is dropped if the dialog is
    // destroyed.
    QTimer::singleShot(0, &dialog, [&dialog, act = std::move(act)] { onceLoaded(dialog, act); });
}

TEST_F(TreeWindowTest, EngineOpensItForTreeLookups)
{
    // Makes the tree window available to the lookup engine, which is what opens it in this test;
    // the test itself never creates one.
    lookup::registerTreeWindow();
    Lib_ClsCons3& engine = ModGlobal::gClsConsulta();
    engine.CampoDevuelto = u"CODIGO"_s;
    engine.Checks = true;
    // Has to be in place before ConsultaSearch(), which runs the dialog and returns only after it
    // has closed.
    prompter.expectModal(u"Lib_FrmCons3Tree"_s).drive([](QDialog& dialog) {
        onceLoaded(dialog, [](QDialog& loaded) {
            auto* tree = loaded.findChild<QTreeWidget*>(u"TreeV"_s);
            tree->topLevelItem(0)->child(0)->child(0)->setCheckState(0, Qt::Checked); // 11 and 111 below it
            QTest::mouseClick(loaded.findChild<QPushButton*>(u"CmdAceptar"_s), Qt::LeftButton);
        });
    });
    lookup::ColumnNames none;
    QString campo;
    QString where;
    engine.ConsultaSearch(AccountsGroups, none, {}, campo, where, {}, true, {});
    ASSERT_TRUE(engine.Valores);
    EXPECT_EQ(*engine.Valores, (QList<core::Variant>{u"11"_s, u"111"_s}));
    // The engine is a shared object, and the search switches Checks off again, so a later lookup
    // does not inherit the check boxes.
    EXPECT_FALSE(engine.Checks);
    // The makers are shared as well, so the entry is taken out to keep the tree window from
    // staying registered for tests that run later.
    lookup::lookupWindowMakers().tree = nullptr;
}

} // namespace
