/*
 * Drives Lib_FrmCons3 the way its caller and its user do, with real queries, and checks what the
 * window shows, asks, saves and starts. A test sets the public fields such as sql, MuestraStock or
 * ValoresDefault, then calls load, and after that presses keys or buttons. The fields have to be
 * set before load, because colours, marks and widths are already there when it returns. Message
 * boxes are announced to prompter before the step that raises them, and the clock, the launcher
 * and the install settings are replaced where a test depends on them.
 */
#include "lookup/frm_cons3.h"

#include "lookup/lib_cls_cons3.h"

#include "platform/ado/statement_log.h"

#include "core/ole_color.h"
#include "core/text.h"

#include "list_window_fixture.h"

#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/recording_launcher.h"
#include "support/scoped_install_settings_file.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

const QString Articles =
    QStringLiteral("SELECT IDARTICULO, DESCRIPCION, PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 "
                   "ORDER BY IDARTICULO");
const QString Customers =
    QStringLiteral("SELECT CODIGO, RAZON_SOCIAL, CONTACTO, TELEFONO FROM VT_CLIENTES ORDER BY CODIGO");

class ListWindow : public ListWindowOnDemo {
protected:
    // Gives the expected width of a column of so many letters: that many X measured in the
    // window's own font, in twips. Measuring it keeps the expectations independent of the fonts
    // installed on the machine.
    static double lettersWide(const Lib_FrmCons3& window, int letters)
    {
        return sys::pixelsToTwipsX(QFontMetrics(window.font()).horizontalAdvance(QString(letters, u'X')));
    }
    // The bytes are written as they are, so a test also decides the quotes and line ends. A line
    // holds a table name and its widths, with a bar after each width.
    static void writeWidths(const QString& folder, const QByteArray& bytes)
    {
        writeBytes(QDir(folder).filePath(QStringLiteral("CONSULTASLEN.TRV")), bytes);
    }
};

TEST_F(ListWindow, ABlankQueryLoadsNothingAndReadsNoDatabase)
{
    ModGlobal::gDB().gCnn->statementLog().setEnabled(true);
    // Emptied just before loading, so that statements run earlier do not count.
    ModGlobal::gDB().gCnn->statementLog().clear();
    auto window = loaded(QStringLiteral("   "));
    EXPECT_EQ(list(*window).model()->columnCount(), 0);
    EXPECT_EQ(rowCount(*window), 0);
    EXPECT_TRUE(ModGlobal::gDB().gCnn->statementLog().entries().empty());
    // Valores is set even after a blank query; it is only empty. The pointer is asserted first
    // because the next line goes through it.
    ASSERT_TRUE(window->Valores());
    EXPECT_TRUE(window->Valores()->isEmpty());
}

TEST_F(ListWindow, AQueryWithoutRowsShowsItsColumnsAndBindsABoxToEach)
{
    auto window = loaded(QStringLiteral("SELECT CODIGO, RAZON_SOCIAL FROM VT_CLIENTES WHERE CODIGO = 'NINGUNO'"));
    EXPECT_EQ(titles(*window), (QStringList{QStringLiteral("CODIGO"), QStringLiteral("RAZON_SOCIAL")}));
    EXPECT_EQ(rowCount(*window), 0);
    // The boxes come from the fields of the result, so they exist without rows. A box carries its
    // field name in DataField and its position, counted from zero, in index.
    const QList<QComboBox*> shown = boxes(*window);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1]->property("DataField").toString(), QStringLiteral("RAZON_SOCIAL"));
    EXPECT_EQ(shown[1]->property("index").toInt(), 1);
    EXPECT_EQ(shown[1]->toolTip(), QStringLiteral("F5 realiza nueva busqueda"));
    EXPECT_EQ(window->tablaConsulta(), QStringLiteral("VT_CLIENTES"));
}

TEST_F(ListWindow, ColumnsAreAsWideAsTheirLettersInTheWindowsFont)
{
    // One column for each width rule: varchar(200) stops at 60 letters, money takes 12 whatever
    // its size, and varchar(8) keeps its 8.
    execute(QStringLiteral("CREATE TABLE MA_NOTAS (NOTA varchar(200), IMPORTE money, CODIGO varchar(8))"));
    execute(QStringLiteral("INSERT INTO MA_NOTAS VALUES ('primera', 12.5, '1')"));
    auto window = loaded(QStringLiteral("SELECT NOTA, IMPORTE, CODIGO FROM MA_NOTAS"));
    EXPECT_EQ(window->columnWidths(),
              (std::vector<double>{lettersWide(*window, 60), lettersWide(*window, 12), lettersWide(*window, 8)}));
    // columnWidths answers in twips and the view in pixels; both have to describe the same 60
    // letters.
    EXPECT_EQ(list(*window).columnWidth(0), QFontMetrics(window->font()).horizontalAdvance(QString(60, u'X')));
    // Cells after the first take the code form: a number right-aligned in four places.
    EXPECT_EQ(cell(*window, 0, 0), QStringLiteral("primera"));
    EXPECT_EQ(cell(*window, 0, 2), QStringLiteral("   1"));
}

TEST_F(ListWindow, DefaultsOfAtTenWidenACustomerLookupButNotAnArticleOne)
{
    const auto customers = loaded(QStringLiteral("SELECT CODIGO FROM VT_CLIENTES"), QStringLiteral("@10"));
    // The field itself takes 15 letters, and the default adds ten.
    EXPECT_EQ(customers->columnWidths()[0], lettersWide(*customers, 25));

    const QString articles = QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM V_MA_ARTICULOS");
    EXPECT_EQ(loaded(articles, QStringLiteral("@10"))->columnWidths(), loaded(articles)->columnWidths());
}

TEST_F(ListWindow, PriceColumnsOfArticleViewsTakeTheConfiguredTitles)
{
    execute(QStringLiteral("CREATE VIEW STK_MA_ARTICULOS AS SELECT * FROM VT_MA_ARTICULOS"));
    // PRECIO4 takes its title from this key. Without the key the title becomes a single blank, not
    // the field name.
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOM_PCLASE4'"));
    auto window = loaded(QStringLiteral("SELECT IDARTICULO, PRECIO3, PRECIO4 FROM Stk_ma_articulos"));
    EXPECT_EQ(titles(*window),
              (QStringList{QStringLiteral("IDARTICULO"), QStringLiteral("DISTRIBUIDOR"), QStringLiteral(" ")}));
    // The engine's own article table is not one of the titled views.
    EXPECT_EQ(titles(*loaded(QStringLiteral("SELECT IDARTICULO, PRECIO3 FROM VT_MA_ARTICULOS")))[1],
              QStringLiteral("PRECIO3"));
}

// The foreground of a cell as a colour number; -1 when the cell has none of its own.
core::OleColor colourOf(const QModelIndex& cell)
{
    const QVariant brush = cell.data(Qt::ForegroundRole);
    // core::rgb gives no negative number for colour parts from 0 to 255, so -1 cannot be mistaken
    // for a colour.
    if (!brush.isValid())
        return -1;
    const QColor c = brush.value<QBrush>().color();
    return core::rgb(c.red(), c.green(), c.blue());
}

TEST_F(ListWindow, ArticleRowsTakeTheColourOfTheirStockLevel)
{
    // Adds a row with neither reorder point nor stock, a case that none of the other five rows
    // covers.
    execute(QStringLiteral("INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PUNTOPEDIDO, Stock) VALUES "
                           "('A005', 'SIN PUNTO NI STOCK', 0, 0)"));
    auto window = std::make_unique<Lib_FrmCons3>();
    window->sql = Articles;
    // The setting is accepted in lower case, and a level's colour may be a number or a text, even
    // one with blanks around it.
    window->MuestraStock = QStringLiteral("si");
    window->StkNivel1 = QStringLiteral("32768");
    window->StkNivel2 = 16711680;
    window->StkNivel3 = QStringLiteral(" 33023 ");
    window->StkNivel4 = QStringLiteral("255");
    window->load();
    // The pairs listed below are reorder point and stock. Stock above the point (A001, 42 over 10)
    // takes the colour of StkNivel2, below it (A002, 8 under 20) that of StkNivel3, and stock
    // without a point (A003) that of StkNivel1. Equal numbers (A004 and A005) take that of
    // StkNivel4.
    struct Expected {
        const char16_t* code;
        core::OleColor colour;
    };
    // A001 10/42, A002 20/8, A003 0/5, A004 10/10, A005 0/0, B001 30/120.
    const Expected expected[] = {{u"A001", 16711680}, {u"A002", 33023}, {u"A003", 32768},
                                 {u"A004", 255},      {u"A005", 255},   {u"B001", 16711680}};
    ASSERT_EQ(rowCount(*window), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(cell(*window, i), QString::fromUtf16(expected[i].code));
        // The whole row is coloured and set in bold, not just the stock cell.
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(colourOf(at(*window, i, column)), expected[i].colour) << i << "," << column;
            EXPECT_TRUE(at(*window, i, column).data(Qt::FontRole).value<QFont>().bold()) << i << "," << column;
        }
    }
}

TEST_F(ListWindow, NoColoursWithoutTheSettingOrTheStockFields)
{
    // Three ways to stay uncoloured: the setting is NO, both stock fields are missing, or Stock
    // alone is missing.
    for (const auto& [muestra, query] : {std::pair{u"NO", Articles},
                                         {u"SI", QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS")},
                                         {u"SI", QStringLiteral("SELECT PUNTOPEDIDO FROM VT_MA_ARTICULOS")}}) {
        auto window = std::make_unique<Lib_FrmCons3>();
        window->sql = query;
        window->MuestraStock = QString::fromUtf16(muestra);
        // All four levels get a colour, so a row coloured by mistake is noticed whichever level it
        // falls into.
        window->StkNivel1 = window->StkNivel2 = window->StkNivel3 = window->StkNivel4 = 255;
        window->load();
        // Without rows the loop below would pass without having checked anything.
        ASSERT_GT(rowCount(*window), 0);
        for (int i = 0; i < rowCount(*window); ++i)
            EXPECT_EQ(colourOf(at(*window, i)), -1) << query.toStdString();
    }
}

TEST_F(ListWindow, AStockThatIsNoNumberIsReportedAndReadingGoesOn)
{
    execute(QStringLiteral("CREATE TABLE MA_STOCK (IDARTICULO varchar(4), PUNTOPEDIDO float, Stock float)"));
    execute(QStringLiteral("INSERT INTO MA_STOCK VALUES ('S1', 1, NULL), ('S2', 1, 5)"));
    // The NULL stock of S1 raises error 94, invalid use of Null, during the load. After Ignore the
    // reading goes on: S1 stays in the list, and S2 is still coloured, because its stock of 5 is
    // above its point of 1 and gives level 2.
    prompter.expectMsgBox(u" - FORM_LOAD Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (94)")
        .answer(ui::vbIgnore);
    auto window = std::make_unique<Lib_FrmCons3>();
    // The condition puts the word articulos into the query text, which makes this query on
    // MA_STOCK count as an article lookup.
    window->sql = QStringLiteral("SELECT IDARTICULO, PUNTOPEDIDO, Stock FROM MA_STOCK WHERE 'articulos' <> '' "
                                 "ORDER BY IDARTICULO");
    window->MuestraStock = QStringLiteral("SI");
    window->StkNivel2 = 255;
    window->load();
    ASSERT_EQ(rowCount(*window), 2);
    EXPECT_EQ(colourOf(at(*window, 1, 1)), 255);
}

TEST_F(ListWindow, DefaultValuesPreMarkTheRowsThatTheyContain)
{
    execute(QStringLiteral("CREATE TABLE MA_MARCAS (ORDEN int, CODIGO varchar(4))"));
    execute(
        QStringLiteral("INSERT INTO MA_MARCAS VALUES (1, '12'), (2, '15'), (3, '2'), (4, '3'), (5, ''), (6, NULL)"));
    auto window = std::make_unique<Lib_FrmCons3>();
    window->sql = QStringLiteral("SELECT ORDEN, CODIGO FROM MA_MARCAS ORDER BY ORDEN");
    window->CheckBoxes = true;
    // The field is found whatever the case; the query calls it CODIGO.
    window->CampoDevuelto = QStringLiteral("codigo");
    window->ValoresDefault = QStringLiteral("12;15");
    window->load();
    // In row order: 12 and 15 are listed, 2 is contained in 12, and 3 is contained nowhere. The
    // empty text counts as contained in the defaults, but NULL does not.
    const Qt::CheckState expected[] = {Qt::Checked,   Qt::Checked, Qt::Checked,
                                       Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    ASSERT_EQ(rowCount(*window), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tick(*window, i), expected[i]) << i;

    window->clearChecks();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tick(*window, i), Qt::Unchecked) << i;
}

TEST_F(ListWindow, ARowWithoutTheReturnedFieldIsNotMarked)
{
    auto window = std::make_unique<Lib_FrmCons3>();
    window->sql = Customers;
    window->CheckBoxes = true;
    // The query has no such field, so there is no value to compare and nothing is marked. C001
    // would have matched in CODIGO.
    window->CampoDevuelto = QStringLiteral("EMAIL");
    window->ValoresDefault = QStringLiteral("C001");
    window->load();
    ASSERT_GT(rowCount(*window), 0);
    for (int i = 0; i < rowCount(*window); ++i)
        EXPECT_EQ(tick(*window, i), Qt::Unchecked);
}

TEST_F(ListWindow, LaysOutTheBoxesOverTheColumnsAndSizesTheWindow)
{
    auto window = loaded(Customers);
    // Fixed widths replace the ones that depend on the font. CalcularAncho has to follow, as it is
    // the step that places the boxes and sizes the window from them.
    window->setColumnWidths({1000, 2000, 1500, 500});
    window->CalcularAncho();
    const int lefts[] = {0, 1000, 3000, 4500};
    const int widths[] = {950, 1950, 1450, 450};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes(*window)[i]->x(), sys::twipsToPixelsX(lefts[i])) << i;
        EXPECT_EQ(boxes(*window)[i]->width(), sys::twipsToPixelsX(widths[i])) << i;
    }
    // The scroll range keeps the calculated number, while positions and sizes are converted from
    // twips to pixels. The window is 5000 for the columns + 360 + 280 = 5640 twips wide.
    EXPECT_EQ(window->findChild<QScrollBar*>(QStringLiteral("HScroll1"))->maximum(), 3504);
    EXPECT_EQ(window->frameGeometry().width(), sys::twipsToPixelsX(5640));
}

TEST_F(ListWindow, WhenTheColumnsOutgrowTheScreenTheyNarrowToTheirValues)
{
    auto window = loaded(QStringLiteral("Select * from vt_e_mail order by razonsocial"));
    window->show();
    QTreeView& rows = list(*window);
    const int last = static_cast<int>(titles(*window).size()) - 1;
    // The address is the last column, so it would be the first to leave the view if the columns
    // before it stayed too wide.
    ASSERT_EQ(titles(*window)[last], QStringLiteral("EMAIL"));
    // Their letters need several screens; their values fit an ordinary one, the addresses in view.
    EXPECT_LE(rows.header()->length(), 1024 - 64);
    // Narrowing must not cut a value: the text of every cell, measured in the list's font, has to
    // fit its column.
    const QFontMetrics metrics(rows.font());
    for (int i = 0; i < rowCount(*window); ++i)
        for (int column = 0; column <= last; ++column)
            EXPECT_LE(metrics.horizontalAdvance(cell(*window, i, column)), rows.columnWidth(column))
                << cell(*window, i, column).toStdString();
}

TEST_F(ListWindow, FindsAColumnByItsTitleWithoutCaseOrBlanks)
{
    auto window = loaded(Articles);
    // Positions count from one, so that 0 can say that there is no such column.
    EXPECT_EQ(window->IndiceColumna(QStringLiteral(" idArticulo ")), 1);
    EXPECT_EQ(window->IndiceColumna(QStringLiteral("stock")), 4);
    EXPECT_EQ(window->IndiceColumna(QStringLiteral("PRECIO1")), 0);
}

TEST_F(ListWindow, ASecondLoadWithFewerFieldsKeepsTheExtraBoxes)
{
    auto window = loaded(Customers);
    // The second load runs on the same window with one field instead of four. The list shrinks to
    // one column, but the boxes of the first load stay visible and bound to their former fields,
    // so there can be more boxes than columns.
    window->sql = QStringLiteral("SELECT CODIGO FROM VT_CLIENTES");
    window->Form_Load();
    EXPECT_EQ(list(*window).model()->columnCount(), 1);
    const QList<QComboBox*> all = boxes(*window);
    ASSERT_EQ(all.size(), 4);
    EXPECT_FALSE(all[3]->isHidden());
    EXPECT_EQ(all[3]->property("DataField").toString(), QStringLiteral("TELEFONO"));
}

TEST_F(ListWindow, SavedWidthsApplyToTheirTable)
{
    // Table names are matched whatever their case, as vt_clientes shows, and an entry may hold
    // fewer widths than the query has columns.
    writeWidths(programDir(), "\"vt_clientes\",\"2400|1200|1800|\"\r\n\"VT_MA_ARTICULOS\",\"3000|900|\"\r\n");
    auto customers = loaded(Customers);
    const std::vector<double> widths = customers->columnWidths();
    ASSERT_EQ(widths.size(), 4u);
    EXPECT_EQ((std::vector<double>{widths[0], widths[1], widths[2]}), (std::vector<double>{2400, 1200, 1800}));
    // The fourth keeps the load's width: at most its letters (narrowed to its values on this small screen).
    EXPECT_EQ(widths[3], sys::pixelsToTwipsX(list(*customers).columnWidth(3)));
    EXPECT_LE(widths[3], lettersWide(*customers, 30));

    execute(QStringLiteral("CREATE VIEW Stk_ma_articulos AS SELECT * FROM VT_MA_ARTICULOS"));
    // The view has no entry of its own. It takes the widths saved for VT_MA_ARTICULOS, and
    // tablaConsulta then answers with that name as well.
    auto articles = loaded(QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM Stk_ma_articulos"));
    EXPECT_EQ(articles->columnWidths(), (std::vector<double>{3000, 900}));
    EXPECT_EQ(articles->tablaConsulta(), QStringLiteral("VT_MA_ARTICULOS"));
}

TEST_F(ListWindow, UnloadingSavesTheWidthsOnlyWhenAsked)
{
    // Widths are read from the program folder but saved to the data folder. The entry for
    // VT_CLIENTES stands between two others, so the result also shows what becomes of its
    // neighbours.
    writeWidths(programDir(), "\"V_TA_CAJAS\",\"900|\"\r\n\"VT_CLIENTES\",\"1|2|3|4|\"\r\n\"MA_X\",\"5|\"\r\n");
    // Destroying the window unloads it, and that is the moment of saving. GrabarCfg is not set
    // here, so no file may appear.
    loaded(Customers).reset();
    EXPECT_FALSE(QFile::exists(QDir(dataDir()).filePath(QStringLiteral("CONSULTASLEN.TRV"))));

    auto window = loaded(Customers);
    window->GrabarCfg = true;
    window->setColumnWidths({2400, 1200, 1800, 600});
    window.reset();
    QFile saved(QDir(dataDir()).filePath(QStringLiteral("CONSULTASLEN.TRV")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The former line of the table is dropped and the new one goes to the end; the other tables
    // keep their lines and their order.
    EXPECT_EQ(saved.readAll(),
              QByteArray("\"V_TA_CAJAS\",\"900|\"\r\n\"MA_X\",\"5|\"\r\n"
                         "\"VT_CLIENTES\",\"2400|1200|1800|600|\"\r\n"));
}

// F12 on an article lookup offers to report the current article as missing, and the answer Yes
// adds a row to V_MV_FALTANTES. The helpers press the key on the list and count those rows.
class MissingStock : public ListWindow {
protected:
    long reported() { return scalar(QStringLiteral("SELECT COUNT(*) FROM V_MV_FALTANTES")).toInt64(); }
    void pressF12(Lib_FrmCons3& window) { QTest::keyClick(&list(window), Qt::Key_F12); }

    // The time stands still for the whole test, so the moment stored with a report can be compared
    // exactly.
    FakeClock clock{QDateTime(QDate(2026, 12, 17), QTime(19, 5, 30))};
};

TEST_F(MissingStock, AnsweredNoWritesNothing)
{
    auto window = loaded(QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM VT_MA_ARTICULOS ORDER BY IDARTICULO"));
    // The question gives the code before the description although the query selects them the other
    // way round: the fields are found by name, not by position.
    prompter
        .expectMsgBox(u"Atención!", u"Desea informar el articulo A001 YERBA MATE 1 KG\r\ncomo un faltante de stock?")
        .buttons(ui::vbYesNo + ui::vbQuestion)
        .answer(ui::vbNo);
    pressF12(*window);
    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(reported(), 0);
}

TEST_F(MissingStock, AnsweredYesWritesOneRowWithTheCodeInItsLongForm)
{
    // 123 sorts before A001, so the new article is the first row and the one that F12 asks about.
    // Its description holds an apostrophe, which has to survive being written to the report.
    execute(QStringLiteral("INSERT INTO VT_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('123', 'TE D''ORO')"));
    ModGlobal::gUsuarioLogeado = QStringLiteral("ANA");
    auto window = loaded(QStringLiteral("SELECT DESCRIPCION, IDARTICULO FROM VT_MA_ARTICULOS ORDER BY IDARTICULO"));
    prompter.expectMsgBox(u"Atención!", u"Desea informar el articulo 123 TE D'ORO").answer(ui::vbYes);
    pressF12(*window);
    ASSERT_EQ(reported(), 1);
    // The stored code is right-aligned in 25 places, 22 blanks and three digits, while the
    // question shows it without the blanks.
    EXPECT_EQ(scalar(QStringLiteral("SELECT IdArticulo FROM V_MV_FALTANTES")).toText(),
              QString(22, u' ') + QStringLiteral("123"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Descripcion FROM V_MV_FALTANTES")).toText(), QStringLiteral("TE D'ORO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Usuario FROM V_MV_FALTANTES")).toText(), QStringLiteral("ANA"));
    EXPECT_EQ(core::fromDateSerial(scalar(QStringLiteral("SELECT FechaHora FROM V_MV_FALTANTES")).toDate()),
              clock.now());
}

TEST_F(MissingStock, WithoutALoggedInUserTheDatabaseLoginIsWritten)
{
    ModGlobal::gUsuarioLogeado.clear();
    auto window = loaded(QStringLiteral("SELECT IDARTICULO, DESCRIPCION FROM VT_MA_ARTICULOS ORDER BY IDARTICULO"));
    prompter.expectMsgBox(u"Atención!", u"Desea informar el articulo A001 YERBA MATE 1 KG").answer(ui::vbYes);
    pressF12(*window);
    // If the login were empty, the comparison below could pass without showing that a user had
    // been written.
    ASSERT_FALSE(ModGlobal::gDB().gUsuario.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Usuario FROM V_MV_FALTANTES")).toText(), ModGlobal::gDB().gUsuario);
}

TEST_F(MissingStock, OtherLookupsAndEmptyListsAskNothing)
{
    // The customer query is no article lookup, and the next one is an article lookup without a row
    // to report.
    pressF12(*loaded(Customers));
    pressF12(*loaded(QStringLiteral("SELECT IDARTICULO FROM VT_MA_ARTICULOS WHERE IDARTICULO = 'NINGUNO'")));
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_EQ(reported(), 0);
}

TEST_F(ListWindow, NewSearchGoesBackToTheFirstQuery)
{
    auto window = loaded(Customers);
    const int all = rowCount(*window);
    // Loading another query on the same window changes the list, but the window still remembers
    // the query of its first load.
    window->sql =
        QStringLiteral("SELECT CODIGO, RAZON_SOCIAL, CONTACTO, TELEFONO FROM VT_CLIENTES WHERE CODIGO = 'NINGUNO'");
    window->Form_Load();
    EXPECT_EQ(rowCount(*window), 0);
    // CmdNueva repeats the first search. CmdNuevo, used further down, is a different button that
    // starts a maintenance program.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CmdNueva")), Qt::LeftButton);
    EXPECT_EQ(rowCount(*window), all);
    // Only the beginning is compared, so text that follows the query does not matter.
    EXPECT_TRUE(window->sql.startsWith(Customers));
}

class NewRecord : public ListWindow {
protected:
    // The program started by "N&uevo" on a lookup of `query`, and its additional parameter.
    std::pair<QString, QString> started(const QString& query)
    {
        // A test may call this several times with the same launcher, and the count below must
        // refer to this click alone.
        launcher.started.clear();
        auto window = loaded(query);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("CmdNuevo")), Qt::LeftButton);
        // No start, or more than one, gives an empty pair, which none of the tests expects.
        if (launcher.started.size() != 1)
            return {};
        const QString line = launcher.started[0].arguments.join(u' ');
        // 20 is the length of the marker, so the position is that of the value's first character.
        // The value runs up to the next semicolon.
        const qsizetype at = line.indexOf(QStringLiteral("@ParametroAdicional=")) + 20;
        return {QFileInfo(launcher.started[0].program).fileName(), line.mid(at, line.indexOf(u';', at) - at)};
    }

    // The five programs have different names, so the name of the started file tells which setting
    // the window chose.
    ScopedInstallSettingsFile settings{"[Cifrado]\nClave=4WGl6LgbL2qwtpw2KxNo+qKmy+evfMAZMiNu4OOvetw=\n"
                                       "[Programas]\nMantenimientoTablas=zrtablas\nMantenimientoCuentas=zrcuentas\n"
                                       "MantenimientoTecnicos=zrtecnicos\nMantenimientoVendedores=zrvendedores\n"
                                       "MantenimientoArticulos=zrarticulos\n"};
    RecordingLauncher launcher;
};

TEST_F(NewRecord, StartsTheMaintenanceProgramOfTheTable)
{
    using Started = std::pair<QString, QString>;
    // Suppliers and customers share one program and are told apart by the parameter, 0 or 1.
    // Technicians, sellers and articles have their own programs and an empty parameter. Another
    // table, such as V_TA_Tareas, goes to the general program with its name as the parameter.
    EXPECT_EQ(started(QStringLiteral("SELECT CODIGO, RAZON_SOCIAL FROM VT_PROVEEDORES")),
              (Started{QStringLiteral("zrcuentas"), QStringLiteral("0")}));
    EXPECT_EQ(started(Customers), (Started{QStringLiteral("zrcuentas"), QStringLiteral("1")}));
    EXPECT_EQ(started(QStringLiteral("select * from v_ta_tecnicos")), (Started{QStringLiteral("zrtecnicos"), {}}));
    EXPECT_EQ(started(QStringLiteral("SELECT * FROM V_TA_VENDEDORES")), (Started{QStringLiteral("zrvendedores"), {}}));
    EXPECT_EQ(started(Articles), (Started{QStringLiteral("zrarticulos"), {}}));
    EXPECT_EQ(started(QStringLiteral("SELECT * FROM V_TA_Tareas")),
              (Started{QStringLiteral("zrtablas"), QStringLiteral("V_TA_Tareas")}));
}

TEST_F(NewRecord, AnArticleStockViewWithSavedWidthsCountsAsTheArticleTable)
{
    execute(QStringLiteral("CREATE VIEW Stk_ma_articulos AS SELECT * FROM VT_MA_ARTICULOS"));
    const QString query = QStringLiteral("SELECT IDARTICULO FROM Stk_ma_articulos");
    EXPECT_EQ(started(query).first, QStringLiteral("zrtablas"));
    // The view's name is replaced by VT_MA_ARTICULOS once there is a widths file to read. Until
    // then the view counts as one of the other tables and gets the general program. The file need
    // not mention the view or the article table: an entry for OTRA is enough.
    writeWidths(programDir(), "\"OTRA\",\"1|\"\r\n");
    EXPECT_EQ(started(query).first, QStringLiteral("zrarticulos"));
}

TEST_F(ListWindow, TheEngineOpensItsListLookupsHere)
{
    // The makers are shared by the whole program. This copy is put back after the lookup, so the
    // registration does not reach tests that run later.
    const lookup::LookupWindowMakers saved = lookup::lookupWindowMakers();
    lookup::registerListWindow();
    Lib_ClsCons3 engine;
    // With check boxes the engine loads the window before showing it.
    engine.Checks = true;
    // Both variables start with values that fail the checks at the end, so the test cannot pass if
    // the dialog never opens.
    int rows = 0;
    bool checked = true;
    // The window is modal and its state can only be read while it is open, so the reading is
    // prepared here, before ConsultaSearch is called. reject then closes it without a choice,
    // which leaves ValorDevuelto empty.
    prompter.expectModal(u"Lib_FrmCons3").drive([&](QDialog& dialog) {
        rows = rowCount(dialog);
        checked = rows > 0 && tick(dialog, 0) == Qt::Checked;
        dialog.reject();
    });
    engine.CampoDevuelto = QStringLiteral("CODIGO");
    lookup::ColumnNames none;
    QString campoBusqueda;
    QString where;
    // C001 would be pre-marked; the engine clears every mark before showing.
    engine.ConsultaSearch(Customers, none, {}, campoBusqueda, where, {}, false, QStringLiteral("C001"));
    lookup::lookupWindowMakers() = saved;
    EXPECT_GT(rows, 0);
    EXPECT_FALSE(checked);
    EXPECT_EQ(engine.ValorDevuelto.toText(), QString());
}

} // namespace
