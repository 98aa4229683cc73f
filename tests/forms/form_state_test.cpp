/*
 * Checks how a window's controls are written as rows of TA_CONFIG_FORM and read back, both as
 * named templates shared under an empty user and as plain state kept for the logged-in user.
 * Quillon provides a window with a mix of control kinds, and the fixture empties the table, sets
 * the user and discards the logged statements before each test. A typical test saves, changes the
 * controls or the stored rows, restores, and compares. Several tests also read the logged SQL to
 * check batching and transactions.
 */
#include "config_fixture.h"

#include "forms/form_state.h"

#include "state/session_state.h"

#include "platform/sys/screen_metrics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The suite's data grid as the state code sees it: PageSize, CamposSel and an inner table.
QWidget* makeGrid(QWidget* parent, int columns)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(u"grdDatos"_s);
    // The widget is a plain QWidget, so its class does not tell what it stands in the window for;
    // this property supplies the type name that its rows carry in TIPOOBJETO.
    grid->setProperty("TypeName", u"ZRDBGrid"_s);
    grid->setProperty("PageSize", 20);
    grid->setProperty("CamposSel", u"A,B"_s);
    auto* table = new QTableView(grid);
    // A view does not take ownership of its model, so the table is made the model's parent to have
    // it deleted along.
    table->setModel(new QStandardItemModel(2, columns, table));
    return grid;
}

// Adding or removing a control here changes the row totals stated in the tests: 14 for one save
// without list items, 28 for two templates, and 1,201 in the batch test.
class Quillon : public QWidget {
public:
    Quillon()
    {
        // The object name is the first part of the FORMULARIO key under which the rows are stored.
        setObjectName(u"FrmQuillon"_s);
        plantilla = new QComboBox(this);
        plantilla->setObjectName(u"CboPlantilla"_s);
        plantilla->setEditable(true);
        fecha = new QLineEdit(this);
        fecha->setObjectName(u"txtFecha"_s);
        fecha->setProperty("DataField", u"Fecha"_s);
        resumido = new QCheckBox(this);
        resumido->setObjectName(u"chkResumido"_s);
        resumido->setTristate(true);
        opcion = new QRadioButton(this);
        opcion->setObjectName(u"optTodos"_s);
        caja = new QComboBox(this);
        caja->setObjectName(u"cboCaja"_s);
        caja->addItems({u"uno"_s, u"dos"_s, u"tres"_s});
        lista = new QListWidget(this);
        lista->setObjectName(u"lstMonedas"_s);
        lista->addItems({u"ARS"_s, u"USD"_s});
        vista = new QTreeWidget(this);
        vista->setObjectName(u"lvwCajas"_s);
        vista->setHeaderLabels({u"Caja"_s, u"Total"_s});
        grid = makeGrid(this, 3);
    }

    QComboBox* plantilla;
    QLineEdit* fecha;
    QCheckBox* resumido;
    QRadioButton* opcion;
    QComboBox* caja;
    QListWidget* lista;
    QTreeWidget* vista;
    QWidget* grid;
};

// Gives exactly `width` characters: shorter text gets trailing blanks and longer text is cut,
// which the last argument allows.
QString pad(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

class FormStateTest : public ConfigTest {
protected:
    // The final sent() throws away the statements logged during set-up, so the first call in a
    // test returns only what that test caused.
    void SetUp() override
    {
        ConfigTest::SetUp();
        execute(u"DELETE FROM TA_CONFIG_FORM"_s);
        ModGlobal::gUsuarioLogeado = u"ANA"_s;
        sent();
    }
    // The user name is a global, so it is cleared to keep it from reaching the tests that run
    // next.
    void TearDown() override
    {
        ModGlobal::gUsuarioLogeado.clear();
        ConfigTest::TearDown();
    }

    long rows(const QString& where)
    {
        return scalar(u"SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE "_s + where).toDouble();
    }
    QString value(const QString& nombre, const QString& propiedad, const QString& formulario)
    {
        return scalar(u"SELECT VALOR FROM TA_CONFIG_FORM WHERE NOMBRE = '"_s + pad(nombre, 50)
                      + u"' AND PROPIEDAD = '"_s + pad(propiedad, 50) + u"' AND FORMULARIO = '"_s + formulario + u"'"_s)
            .toText();
    }
    QStringList items(const QComboBox& combo)
    {
        QStringList all;
        for (int i = 0; i < combo.count(); ++i)
            all.append(combo.itemText(i));
        return all;
    }
    // Counts the INSERT statements and, if asked, the rows in each one. Rows are counted by the
    // "),(" between them plus one, so three rows show two separators; a stored value holding that
    // sequence would be counted as well.
    long inserts(const std::vector<QString>& statements, std::vector<long>* sizes = nullptr)
    {
        long count = 0;
        for (const QString& s : statements) {
            if (s.startsWith(u"INSERT INTO TA_CONFIG_FORM"_s)) {
                ++count;
                if (sizes)
                    sizes->push_back(s.count(u"),("_s) + 1);
            }
        }
        return count;
    }

    Quillon w;
};

// The key is made of the window's object name, the form name passed to the call and the template
// name, joined by @.
const QString Mes = u"FrmQuillon@FrmQuillon@Mes"_s;

TEST_F(FormStateTest, SavingATemplateWritesEveryControlInOneTransactionAndListsIt)
{
    w.fecha->setText(u"01/02/2026"_s);
    w.resumido->setCheckState(Qt::PartiallyChecked);
    w.opcion->setChecked(true);
    w.caja->setCurrentIndex(1);
    w.plantilla->setEditText(u"Mes"_s);
    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);

    // The save sends BEGIN, DELETE, INSERT and COMMIT, followed by the query that refills the
    // template list outside the transaction.
    std::vector<QString> statements = sent();
    ASSERT_EQ(statements.size(), 5u);
    EXPECT_EQ(statements[0], u"BEGIN TRANSACTION"_s);
    EXPECT_EQ(statements[3], u"COMMIT TRANSACTION"_s);
    // COMMIT is erased before BEGIN, since erasing the first element would shift its position.
    // DELETE, INSERT and the list query remain at 0, 1 and 2.
    statements.erase(statements.begin() + 3);
    statements.erase(statements.begin());
    EXPECT_EQ(statements[0], u"DELETE TA_CONFIG_FORM WHERE FORMULARIO = 'FrmQuillon@FrmQuillon@Mes' AND USUARIO= ''"_s);
    EXPECT_EQ(inserts(statements), 1);
    EXPECT_EQ(
        statements[2],
        u"select formulario from ta_config_form where formulario like '%@FrmQuillon@%' ESCAPE '!' group by formulario"_s);
    EXPECT_EQ(rows(u"FORMULARIO = '"_s + Mes + u"' AND USUARIO = ''"_s), 1 + 1 + 1 + 2 + 4 + 2 + 3);
    // Joining the columns with bars makes the trailing blanks visible: the form key fills 100
    // characters, and the user, type and data field 50 each, even though the user is empty.
    EXPECT_EQ(
        scalar(u"SELECT FORMULARIO || '|' || USUARIO || '|' || TIPOOBJETO || '|' || DATAFIELD FROM TA_CONFIG_FORM "
               u"WHERE PROPIEDAD LIKE 'Text%'"_s)
            .toText(),
        pad(Mes, 100) + u'|' + pad({}, 50) + u'|' + pad(u"TextBox"_s, 50) + u'|' + pad(u"Fecha"_s, 50));
    EXPECT_EQ(value(u"txtFecha"_s, u"Text"_s, Mes), u"01/02/2026"_s);
    // A partially checked box is stored as 2, while Qt's own value for that state is 1, so the
    // enum cannot be written as it is.
    EXPECT_EQ(value(u"chkResumido"_s, u"Value"_s, Mes), u"2"_s);
    EXPECT_EQ(value(u"optTodos"_s, u"Value"_s, Mes), u"True"_s);
    EXPECT_EQ(value(u"cboCaja"_s, u"ListIndex"_s, Mes), u"1"_s);
    EXPECT_EQ(value(u"grdDatos"_s, u"CamposSel"_s, Mes), u"A,B"_s);
    EXPECT_EQ(rows(u"TIPOOBJETO LIKE 'ListBox%'"_s), 0) << "list items only when asked";
    EXPECT_EQ(items(*w.plantilla), QStringList{u"Mes"_s});
    EXPECT_EQ(w.plantilla->currentText(), u"Mes"_s) << "the typed name comes back";

    // Loading the list again shows General; only the save itself brings the typed name back.
    ModGlobal::CargaPlantillas(u"FrmQuillon"_s, w);
    EXPECT_EQ(w.plantilla->currentText(), u"General"_s);
}

TEST_F(FormStateTest, ApplyingATemplateRestoresTheControlsButNotTheTemplateCombo)
{
    // Surrounding blanks do not survive the round trip: this comes back as "abc".
    w.fecha->setText(u" abc "_s);
    w.resumido->setCheckState(Qt::Checked);
    w.caja->setCurrentIndex(2);
    w.plantilla->setEditText(u"Mes"_s);
    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);

    w.fecha->setText(u"otra"_s);
    w.resumido->setCheckState(Qt::Unchecked);
    w.caja->setCurrentIndex(0);
    w.plantilla->setEditText(u"Mes"_s);
    // The index is noted after the name is typed, to show that applying the template moves neither
    // the text nor the selection of this combo.
    const int selected = w.plantilla->currentIndex();
    ModGlobal::AplicaPlantilla(u"FrmQuillon"_s, w);

    EXPECT_EQ(w.fecha->text(), u"abc"_s);
    EXPECT_EQ(w.resumido->checkState(), Qt::Checked);
    EXPECT_EQ(w.caja->currentIndex(), 2);
    EXPECT_EQ(w.plantilla->currentText(), u"Mes"_s);
    EXPECT_EQ(w.plantilla->currentIndex(), selected);

    // A stored 0 leaves the selection as it is.
    execute(u"UPDATE TA_CONFIG_FORM SET VALOR = '0' WHERE PROPIEDAD = '"_s + pad(u"ListIndex"_s, 50) + u"'"_s);
    w.caja->setCurrentIndex(1);
    ModGlobal::AplicaPlantilla(u"FrmQuillon"_s, w);
    EXPECT_EQ(w.caja->currentIndex(), 1);
}

TEST_F(FormStateTest, LargeSavesGoOutInBatchesOf500AndASecondSaveReplacesTheFirst)
{
    // 1,201 savable rows: 1,187 text boxes and the test window's own 14 rows.
    for (int i = 0; i < 1187; ++i) {
        auto* box = new QLineEdit(&w);
        box->setObjectName(u"txt"_s + QString::number(i));
    }
    w.plantilla->setEditText(u"Mes"_s);
    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);
    std::vector<long> sizes;
    inserts(sent(), &sizes);
    // Two full batches of 500 carry 1,000 rows and the last one the remaining 201.
    EXPECT_EQ(sizes, (std::vector<long>{500, 500, 201}));

    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);
    // The second save deletes the first one's rows before inserting, so the total stays at 1,201
    // instead of doubling.
    EXPECT_EQ(rows(u"1 = 1"_s), 1201);
}

TEST_F(FormStateTest, ALongNameIsStoredCutAndReplacedByTheNextSave)
{
    // The two form names and their @ signs take 22 characters, so with 90 letters the key would be
    // 112 long. It is cut to 100, which leaves 78 letters of the name.
    const QString name(90, u'n');
    w.plantilla->setEditText(name);
    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);
    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);
    const QString cut = (u"FrmQuillon@FrmQuillon@"_s + name).left(100);
    EXPECT_EQ(rows(u"FORMULARIO = '"_s + cut + u"'"_s), rows(u"1 = 1"_s));
    // The delete has to use the cut key too; with the full one it would find nothing and the
    // second save would leave 28 rows.
    EXPECT_EQ(rows(u"1 = 1"_s), 14);
    ModGlobal::CargaPlantillas(u"FrmQuillon"_s, w);
    EXPECT_EQ(items(*w.plantilla), QStringList{cut.mid(22)});
}

TEST_F(FormStateTest, TemplateNamesAreDataAndDeletingRemovesOnlyTheirRows)
{
    // The quote and the comment sign would change a statement if pasted in unquoted, and the
    // percent sign is a LIKE wildcard. Each must be stored and listed as plain text.
    for (const QString& name : {u"Mes"_s, u"x' OR 1=1 --"_s, u"50%"_s}) {
        w.plantilla->setEditText(name);
        ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);
    }
    ModGlobal::CargaPlantillas(u"FrmQuillon"_s, w);
    EXPECT_EQ(items(*w.plantilla).size(), 3);
    EXPECT_TRUE(items(*w.plantilla).contains(u"x' OR 1=1 --"_s));

    // The name is typed with blanks around it and still finds its template, so it is trimmed
    // before the delete.
    w.plantilla->setEditText(u" x' OR 1=1 -- "_s);
    ModGlobal::EliminaPlantilla(u"FrmQuillon"_s, w);
    EXPECT_EQ(rows(u"FORMULARIO LIKE '%OR 1=1%'"_s), 0);
    // Three templates of 14 rows make 42; deleting one leaves 28.
    EXPECT_EQ(rows(u"1 = 1"_s), 28);
    EXPECT_EQ(items(*w.plantilla), (QStringList{u"50%"_s, u"Mes"_s}));

    w.plantilla->setEditText(u"Mes"_s);
    ModGlobal::EliminaPlantilla(u"FrmQuillon"_s, w);
    EXPECT_EQ(rows(u"FORMULARIO = '"_s + Mes + u"'"_s), 0);
}

TEST_F(FormStateTest, WildcardsInTheFormNameMatchOnlyThemselves)
{
    w.plantilla->setEditText(u"Mes"_s);
    ModGlobal::GrabaPlantilla(u"Frm_A"_s, w);
    ModGlobal::CargaPlantillas(u"FrmXA"_s, w);
    // With no template to list, the combo holds the single entry General.
    EXPECT_EQ(items(*w.plantilla), QStringList{u"General"_s});
    ModGlobal::CargaPlantillas(u"Frm_A"_s, w);
    EXPECT_EQ(items(*w.plantilla), QStringList{u"Mes"_s});
}

TEST_F(FormStateTest, TheFirstMemberOfTxtfieldsBoundToAnIdWritesNoRow)
{
    // Both boxes share the name and the field and differ only in index, so one row in the table
    // means that one of the two was skipped.
    for (int index : {0, 1}) {
        auto* box = new QLineEdit(&w);
        box->setObjectName(u"Txtfields"_s);
        box->setProperty("index", index);
        box->setProperty("DataField", u"IDCliente"_s);
    }
    ModGlobal::GrabaConfigForm(w, u"@x"_s, {}, false);
    EXPECT_EQ(rows(u"NOMBRE = '"_s + pad(u"Txtfields"_s, 50) + u"'"_s), 1);
}

TEST_F(FormStateTest, ARefusedInsertRollsBackAndKeepsTheEarlierTemplate)
{
    w.fecha->setText(u"vieja"_s);
    w.plantilla->setEditText(u"Mes"_s);
    ModGlobal::GrabaPlantilla(u"FrmQuillon"_s, w);
    const long before = rows(u"1 = 1"_s);

    w.fecha->setText(u"nueva"_s);
    // The database refuses the insert after the delete went through.
    execute(u"CREATE TRIGGER refuse BEFORE INSERT ON TA_CONFIG_FORM WHEN NEW.VALOR = 'nueva' "
            u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    // Empties the log, so that the statements read below are those of the refused save alone.
    sent();
    ModGlobal::GrabaConfigForm(w, u"@FrmQuillon@Mes"_s, {}, false);
    const std::vector<QString> statements = sent();
    // BEGIN, DELETE, the refused INSERT and ROLLBACK: nothing is sent after the failure but the
    // rollback.
    ASSERT_EQ(statements.size(), 4u);
    EXPECT_EQ(statements.back(), u"ROLLBACK TRANSACTION"_s);
    EXPECT_EQ(inserts(statements), 1);
    EXPECT_EQ(rows(u"1 = 1"_s), before);
    // The delete had already gone through inside the transaction, so the old value is back only
    // because of the rollback.
    EXPECT_EQ(value(u"txtFecha"_s, u"Text"_s, Mes), u"vieja"_s);
}

TEST_F(FormStateTest, PlainStateKeepsTheWindowOnTheScreen)
{
    w.setGeometry(10, 10, 600, 400);
    // With an empty suffix the rows belong to the logged-in user and include the window's position
    // and size.
    ModGlobal::GrabaConfigForm(w, {}, {}, false);
    EXPECT_EQ(rows(u"USUARIO = 'ANA' AND PROPIEDAD IN ('Top', 'Left', 'Width', 'Height')"_s), 4);
    // A left edge far off the screen must come back as 0, and a width of 1000 twips must be raised
    // to the minimum of about 3500.
    execute(u"UPDATE TA_CONFIG_FORM SET VALOR = '-5000' WHERE PROPIEDAD = 'Left'"_s);
    execute(u"UPDATE TA_CONFIG_FORM SET VALOR = '1000' WHERE PROPIEDAD = 'Width'"_s);
    ModGlobal::RecuperaUltimosValoresDB(w, {}, {});
    EXPECT_EQ(w.x(), 0);
    // At 96 dpi a pixel is 15 twips, so the margin allows for one pixel lost in the conversion.
    EXPECT_GE(sys::pixelsToTwipsX(w.width()), 3500 - 15);

    // With no stored rows the window's current geometry is corrected in the same way: the left
    // edge goes from -50 to 0 and the height of 20 pixels is raised.
    execute(u"DELETE FROM TA_CONFIG_FORM"_s);
    w.setGeometry(-50, 10, 20, 20);
    ModGlobal::RecuperaUltimosValoresDB(w, {}, {});
    EXPECT_EQ(w.x(), 0);
    EXPECT_GE(sys::pixelsToTwipsY(w.height()), 3500 - 15);
}

TEST_F(FormStateTest, AControlFilterRestoresOnlyThatControl)
{
    w.fecha->setText(u"uno"_s);
    w.caja->setCurrentIndex(2);
    ModGlobal::GrabaConfigForm(w, {}, {}, false);
    w.fecha->setText(u"dos"_s);
    w.caja->setCurrentIndex(1);
    // The filter ignores case. The combo was saved at 2 and must stay at 1, as its row is passed
    // over.
    ModGlobal::RecuperaUltimosValoresDB(w, {}, u"TXTFECHA"_s);
    EXPECT_EQ(w.fecha->text(), u"uno"_s);
    EXPECT_EQ(w.caja->currentIndex(), 1);
}

TEST_F(FormStateTest, GridWidthsAllApplyAndTheLastColumnIsClosed)
{
    ModGlobal::GrabaConfigForm(w, u"@g"_s, {}, false);
    EXPECT_EQ(value(u"grdDatos"_s, u"PageSize"_s, u"FrmQuillon@g"_s), u"20"_s);
    // Replaces the saved widths with rows in another letter case, so the restore must match type
    // and name without regard to case. The rows carry no column number: their order decides which
    // column each width goes to.
    execute(u"DELETE FROM TA_CONFIG_FORM WHERE PROPIEDAD LIKE 'ColWidth%' AND TIPOOBJETO LIKE 'ZRDBGrid%'"_s);
    for (const char16_t* width : {u"1500", u"3000", u"750"})
        execute(u"INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES "
                u"('FrmQuillon@g','','zrdbgrid','GRDDATOS','ColWidth','','"_s
                + QString::fromUtf16(width) + u"')"_s);
    // Changed after the save so that the return to 20 can only come from the stored row.
    w.grid->setProperty("PageSize", 5);
    ModGlobal::RecuperaUltimosValoresDB(w, u"@g"_s, {});
    auto* table = w.grid->findChild<QTableView*>();
    EXPECT_EQ(w.grid->property("PageSize").toString(), u"20"_s);
    EXPECT_EQ(table->columnWidth(0), sys::twipsToPixelsX(1500));
    EXPECT_EQ(table->columnWidth(1), sys::twipsToPixelsX(3000));
    // The last column ends at 0 although a width of 750 was stored for it.
    EXPECT_EQ(table->columnWidth(2), 0);
}

TEST_F(FormStateTest, ListBoxItemsAndListViewColumnsAreWrittenWhenAsked)
{
    w.lista->item(1)->setSelected(true);
    ModGlobal::GrabaConfigForm(w, u"@l"_s, {}, true);
    // Two items at two rows each.
    EXPECT_EQ(rows(u"NOMBRE = '"_s + pad(u"lstMonedas"_s, 50) + u"'"_s), 4);
    // The highest ID is the row written last, which belongs to the second item, the one selected
    // above.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM TA_CONFIG_FORM WHERE PROPIEDAD = '"_s + pad(u"Selected"_s, 50)
                     + u"' ORDER BY ID DESC"_s)
                  .toText(),
              u"True"_s);
    // Column positions are stored counting from 1, and DATAFIELD holds the column's heading: Total
    // is the second column.
    EXPECT_EQ(scalar(u"SELECT VALOR FROM TA_CONFIG_FORM WHERE PROPIEDAD = '"_s + pad(u"ColPosition"_s, 50)
                     + u"' AND DATAFIELD = '"_s + pad(u"Total"_s, 50) + u"'"_s)
                  .toText(),
              u"2"_s);
}

} // namespace
