#include "lookup/lib_cls_cons3.h"

#include "stand_in_windows.h"

#include "session/lookup_masks.h"
#include "session/lookup_settings.h"

#include "db/db_dll.h"

#include "support/file_bytes.h"
#include "support/qt_printers.h"
#include "support/scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One mask record; `fill` pads the two fields that readers clean of other fill.
QByteArray record(const QByteArray& tabla, const QByteArray& campos, const QByteArray& condicion = {}, char fill = ' ')
{
    // Pads on the right up to the field's width. A longer text is not cut, so it would push the
    // fields after it out of place. A whole record is 100 + 100 + 500 + 500 bytes and two for the
    // line end, 1202 in all.
    const auto field = [](QByteArray text, int width, char with) {
        return text + QByteArray(width - text.size(), with);
    };
    return field("MASK", 100, ' ') + field(tabla, 100, fill) + field(campos, 500, ' ') + field(condicion, 500, fill)
        + "\r\n";
}

// An engine over a mask file of the test's own, with the list and tree windows stood in for. The main
// connection is closed, so configuration reads give empty text (1000 rows).
class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session::lookupSettings().gUsarMascarasConsultas = true;
        session::lookupSettings().gRutaMascaraConsultas = dir.filePath(QStringLiteral("consultas.trv"));
        // A new engine passes this string on to its window, as the cancelled lookup below shows;
        // an engine whose own string is emptied takes the main connection's instead.
        session::lookupSettings().gConnString = QStringLiteral("Provider=SQLite;Data Source=demo.db");
    }
    void TearDown() override { session::lookupSettings() = {}; }

    void writeMasks(const QByteArray& bytes) { writeBytes(session::lookupSettings().gRutaMascaraConsultas, bytes); }
    void writeDefaultMasks() { ModGlobal::CreaMascarasConsulta(); }

    // The query the list window was given for a lookup of `sql`.
    QString listQuery(const QString& sql, QString campoBusqueda = {}, QString where = {})
    {
        // The search column and the condition come in by value because ConsultaSearch writes to
        // both. The search column it leaves behind is kept in lastCampoBusqueda for the test to
        // check; the rewritten condition is dropped.
        Lib_ClsCons3 engine;
        prompter.expectModal(u"Lib_FrmCons3");
        lookup::ColumnNames none;
        engine.ConsultaSearch(sql, none, {}, campoBusqueda, where, {}, false, {});
        lastCampoBusqueda = campoBusqueda;
        return windows.list.settings.sql;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    StandInWindows windows;
    QString lastCampoBusqueda;
};

TEST_F(Engine, WorkedQueriesOfTheDefaultMasks)
{
    writeDefaultMasks();
    // With no search column given, the mask's first column sorts the rows and is also handed back
    // to the caller, which the next check confirms.
    EXPECT_EQ(listQuery(QStringLiteral("VT_CLIENTES")),
              QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE "
                             "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL"));
    EXPECT_EQ(lastCampoBusqueda, QStringLiteral("RAZON_SOCIAL"));
    // The table read need not be the one asked for: the mask found for V_MA_ARTICULOS selects from
    // VT_MA_ARTICULOS.
    EXPECT_EQ(listQuery(QStringLiteral("V_MA_ARTICULOS")),
              QStringLiteral("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
                             "SUSPENDIDO = 0 ORDER BY DESCRIPCION"));
    // The caller's search column wins over the mask's first column.
    EXPECT_EQ(listQuery(QStringLiteral("vt_proveedores"), QStringLiteral("CODIGO")),
              QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE "
                             "Dada_De_Baja = 0 ORDER BY CODIGO"));
}

TEST_F(Engine, ConditionsOfTheMaskAndOfTheCaller)
{
    // The first record carries its own condition. The second leaves that field blank, so there is
    // room for the caller's.
    writeMasks(record("VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|", "Dada_De_Baja = 1")
               + record("VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"));
    EXPECT_EQ(listQuery(QStringLiteral("VT_CLIENTES")),
              QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_CLIENTES  with(nolock)  WHERE "
                             "Dada_De_Baja = 1 ORDER BY RAZON_SOCIAL"));
    // The caller's condition stands in for a missing one of the mask's, wrapped.
    EXPECT_EQ(listQuery(QStringLiteral("VT_PROVEEDORES"), {}, QStringLiteral("CODIGO = '7'")),
              QStringLiteral("SELECT TOP 1000 RAZON_SOCIAL,CODIGO FROM VT_PROVEEDORES  with(nolock)  WHERE  "
                             "(CODIGO = '7')  ORDER BY RAZON_SOCIAL"));
}

struct MaskFileCase {
    const char* name;
    // The raw bytes of the mask file, written before the lookup runs.
    QByteArray file;
    QString sql;
    QString campoBusqueda;
    QString query;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name when a
// case fails, instead of the bytes of the struct.
void PrintTo(const MaskFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class MaskFile : public Engine, public ::testing::WithParamInterface<MaskFileCase> {};

TEST_P(MaskFile, GivesTheQuery)
{
    writeMasks(GetParam().file);
    EXPECT_EQ(listQuery(GetParam().sql, GetParam().campoBusqueda), GetParam().query);
}

// Names are compared trimmed and without case, but the query uses the spelling stored in the mask:
// asking for V_TA_Tareas reads from v_ta_tareas. Blanks, NUL and byte 255 all count as padding,
// and the first matching record wins. The short record is cut to 230 bytes, which leaves the two
// name fields of 100 and the first 30 bytes of the columns field, enough for |C|D|. An empty first
// column leaves nothing to sort by, hence no ORDER BY.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskFile,
    ::testing::Values(
        MaskFileCase{"stored in another case and padded with blanks", record("v_ta_tareas  ", "|Descripcion|IdTarea|"),
                     QStringLiteral("V_TA_Tareas"), QString(),
                     QStringLiteral("SELECT TOP 1000 Descripcion,IdTarea FROM v_ta_tareas  with(nolock)  ORDER BY "
                                    "Descripcion")},
        MaskFileCase{"padded with NUL", record("V_TA_X", "|A|B|", {}, '\0'), QStringLiteral(" v_ta_x "), QString(),
                     QStringLiteral("SELECT TOP 1000 A,B FROM V_TA_X  with(nolock)  ORDER BY A")},
        MaskFileCase{"padded with byte 255", record("V_TA_X", "|A|B|", "C = 1", '\xFF'), QStringLiteral("V_TA_X"),
                     QString(),
                     QStringLiteral("SELECT TOP 1000 A,B FROM V_TA_X  with(nolock)  WHERE C = 1 ORDER BY A")},
        MaskFileCase{"the first of two records", record("V_TA_X", "|A|B|") + record("V_TA_X", "|C|D|"),
                     QStringLiteral("V_TA_X"), QString(),
                     QStringLiteral("SELECT TOP 1000 A,B FROM V_TA_X  with(nolock)  ORDER BY A")},
        MaskFileCase{"no columns give every column", record("V_TA_X", "||"), QStringLiteral("V_TA_X"),
                     QStringLiteral("B"), QStringLiteral("SELECT TOP 1000 * FROM V_TA_X  with(nolock)  ORDER BY B")},
        MaskFileCase{"one column with the caller's search column", record("V_TA_X", "|A|"), QStringLiteral("V_TA_X"),
                     QStringLiteral("A"), QStringLiteral("SELECT TOP 1000 A FROM V_TA_X  with(nolock)  ORDER BY A")},
        MaskFileCase{"an empty first column leaves the query unsorted", record("V_TA_X", "||A|B|"),
                     QStringLiteral("V_TA_X"), QString(),
                     QStringLiteral("SELECT TOP 1000 ,A,B FROM V_TA_X with(nolock) ")},
        MaskFileCase{"an empty file falls back", QByteArray(), QStringLiteral("V_TA_DEPOSITO"), QString(),
                     QStringLiteral("SELECT TOP 1000 Descripcion,Unidad,IdDeposito FROM V_TA_DEPOSITO  ORDER BY "
                                    "IdDeposito")},
        MaskFileCase{"a short last record is read to its end",
                     record("V_TA_Y", "|A|B|") + record("V_TA_X", "|C|D|").left(230), QStringLiteral("V_TA_X"),
                     QString(), QStringLiteral("SELECT TOP 1000 C,D FROM V_TA_X  with(nolock)  ORDER BY C")}));

TEST_F(Engine, AOneColumnMaskWithoutSearchColumnAsksForConfigurationAndChangesNothing)
{
    // One column is enough only when the caller names a search column, as a case above does.
    // Without one the lookup stops at a message.
    writeMasks(record("V_TA_X", "|A|"));
    Lib_ClsCons3 engine;
    // Every field gets a value a finished lookup would reset or replace, so the checks below can
    // tell an early stop from a completed run.
    engine.Checks = true;
    engine.CampoDevuelto = QStringLiteral("A");
    engine.ValorDevuelto = QStringLiteral("antes");
    engine.Valores->append(QStringLiteral("v"));
    // A second owner of the list, which shows both whether the caller's pointer was replaced and
    // whether the list itself was emptied.
    auto columns = std::make_shared<QStringList>(QStringList{QStringLiteral("A")});
    lookup::ColumnNames given = columns;
    QString campoBusqueda;
    QString where = QStringLiteral("A > 1");
    prompter.expectMsgBox(u"Aviso al operador", u"Debe configurar la consulta para esta tabla")
        .buttons(ui::vbOKOnly + ui::vbInformation)
        .answer(ui::vbOK);

    engine.ConsultaSearch(QStringLiteral("V_TA_X"), given, {}, campoBusqueda, where, {}, false, {});

    EXPECT_EQ(windows.listsMade, 0);
    EXPECT_TRUE(engine.Checks);
    EXPECT_EQ(engine.CampoDevuelto, QStringLiteral("A"));
    EXPECT_EQ(engine.ValorDevuelto, core::Variant(QStringLiteral("antes")));
    ASSERT_TRUE(engine.Valores);
    EXPECT_EQ(engine.Valores->size(), 1);
    EXPECT_EQ(given, columns);
    EXPECT_EQ(*columns, QStringList{QStringLiteral("A")});
    EXPECT_EQ(campoBusqueda, QString());
    // The caller's condition is the exception: it is wrapped in place before the lookup stops, so
    // it comes back with brackets and blanks around it.
    EXPECT_EQ(where, QStringLiteral(" (A > 1) "));
}

TEST_F(Engine, ReadyQueriesSkipTheMasksAndKeepTheirOrder)
{
    // The file has a mask for the very table the query reads, so a query that picked up its
    // columns would show here.
    writeMasks(record("V_TA_X", "|A|B|"));
    QString where = QStringLiteral("A = 1");
    Lib_ClsCons3 engine;
    prompter.expectModal(u"Lib_FrmCons3");
    lookup::ColumnNames none;
    QString campoBusqueda;
    engine.ConsultaSearch(QStringLiteral("select A from V_TA_X order by A"), none, {}, campoBusqueda, where, {}, false,
                          {});
    EXPECT_EQ(windows.list.settings.sql, QStringLiteral("select A from V_TA_X order by A WHERE  (A = 1) "));
    EXPECT_FALSE(windows.list.settings.OrdenarPorLwv);
    // For a ready query the word WHERE is written into the caller's variable as well. In the
    // one-column mask test above only the brackets were added.
    EXPECT_EQ(where, QStringLiteral(" WHERE  (A = 1) "));

    // A name that only holds the six letters is a ready query too.
    EXPECT_EQ(listQuery(QStringLiteral("V_TA_SELECTOS")), QStringLiteral("V_TA_SELECTOS"));
    // This text has no order of its own, so the window is told to sort; the query above, which
    // ends in an order by, leaves the flag false.
    EXPECT_TRUE(windows.list.settings.OrdenarPorLwv);
}

TEST_F(Engine, WithMasksOffOrNoMaskTheOptionalQueryOrTheFixedColumnsServe)
{
    writeDefaultMasks();
    // The mask file is there but switched off, so the fixed columns for this table serve. They
    // sort by IdDeposito, the last of the three, and that name is returned as the search column.
    session::lookupSettings().gUsarMascarasConsultas = false;
    EXPECT_EQ(listQuery(QStringLiteral("V_TA_DEPOSITO")),
              QStringLiteral("SELECT TOP 1000 Descripcion,Unidad,IdDeposito FROM V_TA_DEPOSITO  ORDER BY IdDeposito"));
    EXPECT_EQ(lastCampoBusqueda, QStringLiteral("IdDeposito"));

    // Masks are on again, but this table has none. The optional query then goes to the window
    // untouched, with no row limit or locking hint added, and the caller's search column stays X.
    session::lookupSettings().gUsarMascarasConsultas = true;
    Lib_ClsCons3 engine;
    prompter.expectModal(u"Lib_FrmCons3");
    lookup::ColumnNames none;
    QString campoBusqueda = QStringLiteral("X");
    QString where;
    const QString optional = QStringLiteral("select CODIGO from TA_CAJAS");
    engine.ConsultaSearch(QStringLiteral("V_TA_SIN_MASCARA"), none, {}, campoBusqueda, where, optional, false, {});
    EXPECT_EQ(windows.list.settings.sql, optional);
    EXPECT_EQ(windows.list.settings.CampoBusqueda, QStringLiteral("X"));
}

TEST_F(Engine, HandsTheListWindowItsSettingsAndTakesBackItsChoice)
{
    writeDefaultMasks();
    Lib_ClsCons3 engine;
    engine.Checks = true;
    engine.UsaCantidades = true;
    engine.CampoDevuelto = QStringLiteral("CODIGO");
    // An empty string of its own makes the engine take the main connection's. The session's
    // demo.db is still set, so the check on main.db tells the two sources apart.
    engine.gConnString.clear();
    ModGlobal::gDB().gConnString = QStringLiteral("Provider=SQLite;Data Source=main.db");
    auto columns = std::make_shared<QStringList>(QStringList{QStringLiteral("CODIGO"), QStringLiteral("CONTACTO")});
    lookup::ColumnNames given = columns;
    windows.list.valorDevuelto = QStringLiteral("C01");
    windows.list.valores = std::make_shared<QList<core::Variant>>(QList<core::Variant>{QStringLiteral("C01")});
    windows.list.cantidades = std::make_shared<QList<core::Variant>>(QList<core::Variant>{2.0});
    prompter.expectModal(u"Lib_FrmCons3");
    QString campoBusqueda;
    QString where;

    // The third argument arrives as FiltroInicial and the last as ValoresDefault. The false before
    // it asks for the list window and not the tree.
    engine.ConsultaSearch(QStringLiteral("VT_CLIENTES"), given, QStringLiteral("ACME"), campoBusqueda, where, {}, false,
                          QStringLiteral("C01,C02"));

    const lookup::ListWindowSettings& s = windows.list.settings;
    EXPECT_EQ(s.FiltroInicial, QStringLiteral("ACME"));
    EXPECT_EQ(s.CampoBusqueda, QStringLiteral("RAZON_SOCIAL"));
    EXPECT_EQ(s.CampoDevuelto, QStringLiteral("CODIGO"));
    EXPECT_TRUE(s.CheckBoxes);
    EXPECT_TRUE(s.UsaCantidades);
    EXPECT_FALSE(s.OrdenarPorLwv);
    EXPECT_EQ(s.ValoresDefault, QStringLiteral("C01,C02"));
    EXPECT_EQ(s.gConnString, QStringLiteral("Provider=SQLite;Data Source=main.db"));
    // Compares pointers: the window works on the caller's own list, not on a copy.
    EXPECT_EQ(s.CmpsDevueltos, columns);
    EXPECT_EQ(s.StkNivel1, core::Variant(0));
    // With check boxes the window loads first so the pre-marked rows can be cleared before it shows.
    EXPECT_EQ(windows.list.calls,
              (QStringList{QStringLiteral("configure"), QStringLiteral("load"), QStringLiteral("clearChecks"),
                           QStringLiteral("dialog")}));

    EXPECT_EQ(engine.ValorDevuelto, core::Variant(QStringLiteral("C01")));
    EXPECT_EQ(engine.Valores, windows.list.valores);
    EXPECT_EQ(engine.Cantidades, windows.list.cantidades);
    EXPECT_EQ(engine.gConnString, QStringLiteral("Provider=SQLite;Data Source=main.db"));
    // Checks and CampoDevuelto serve one lookup and are reset after it, so a caller must set them
    // again each time. UsaCantidades lasts.
    EXPECT_FALSE(engine.Checks);
    EXPECT_TRUE(engine.UsaCantidades);
    EXPECT_EQ(engine.CampoDevuelto, QString());
    // The caller's pointer is dropped and the list behind it is emptied too, so any other holder
    // of that list sees its names gone.
    EXPECT_EQ(given, nullptr);
    EXPECT_TRUE(columns->isEmpty());
    // TearDown resets only the lookup settings, so this global has to be cleared here or later
    // tests would see main.db.
    ModGlobal::gDB().gConnString.clear();
}

TEST_F(Engine, ACancelledLookupLeavesNoValuesAndTheResetsStillRun)
{
    Lib_ClsCons3 engine;
    engine.CampoDevuelto = QStringLiteral("IDCAJAS");
    engine.ValorDevuelto = QStringLiteral("1");
    prompter.expectModal(u"Lib_FrmCons3");
    engine.ConsultaSearch(QStringLiteral("select IDCAJAS from V_TA_CAJAS"));
    // Without check boxes there are no marks to clear, so the window is not loaded ahead of being
    // shown.
    EXPECT_EQ(windows.list.calls, (QStringList{QStringLiteral("configure"), QStringLiteral("dialog")}));
    EXPECT_EQ(windows.list.settings.gConnString, QStringLiteral("Provider=SQLite;Data Source=demo.db"));
    EXPECT_EQ(engine.ValorDevuelto, core::Variant(QString()));
    // After a lookup with no choice Valores is null while Cantidades is a list with no entries, so
    // a caller has to test Valores before reading it.
    EXPECT_EQ(engine.Valores, nullptr);
    ASSERT_TRUE(engine.Cantidades);
    EXPECT_TRUE(engine.Cantidades->isEmpty());
    EXPECT_EQ(engine.CampoDevuelto, QString());
}

TEST_F(Engine, ItsOwnColumnListPassedInIsEmptiedButKept)
{
    Lib_ClsCons3 engine;
    engine.CmpsDevueltos->append({QStringLiteral("celular"), QStringLiteral("telefono")});
    // Keeps the list's identity, so the checks can tell an emptied list from a new one.
    const lookup::ColumnNames own = engine.CmpsDevueltos;
    prompter.expectModal(u"Lib_FrmCons3");
    QString campoBusqueda;
    QString where;
    engine.ConsultaSearch(QStringLiteral("select nombre_y_apellido,celular,telefono From vt_ma_cuentas_contactos"),
                          engine.CmpsDevueltos, {}, campoBusqueda, where, {}, false, {});
    EXPECT_EQ(windows.list.settings.CmpsDevueltos, own);
    // A caller's separate pointer is set to null after a lookup, as shown above. Here the argument
    // is the engine's own member, which has to go on pointing to the same list for the next
    // lookup.
    EXPECT_EQ(engine.CmpsDevueltos, own);
    EXPECT_TRUE(own->isEmpty());
}

TEST_F(Engine, TheTreeWindowGetsTheQueryAndHandsBackItsChoice)
{
    writeDefaultMasks();
    Lib_ClsCons3 engine;
    engine.Checks = true;
    engine.CampoDevuelto = QStringLiteral("IDVENDEDOR");
    engine.Cantidades = std::make_shared<QList<core::Variant>>(QList<core::Variant>{1.0});
    // The tree gives back a value and a list of values but no quantities, so the engine must still
    // hold this same list afterwards.
    const lookup::Values cantidades = engine.Cantidades;
    windows.tree.valorDevuelto = QStringLiteral("V01");
    windows.tree.valores = std::make_shared<QList<core::Variant>>(QList<core::Variant>{QStringLiteral("V01")});
    prompter.expectModal(u"Lib_FrmCons3Tree");
    lookup::ColumnNames none;
    QString campoBusqueda;
    QString where;

    // The true before the last argument picks the tree window. The query is built from the mask in
    // the same way as for the list.
    engine.ConsultaSearch(QStringLiteral("V_TA_VENDEDORES"), none, {}, campoBusqueda, where, {}, true, {});

    EXPECT_EQ(windows.listsMade, 0);
    EXPECT_EQ(windows.tree.settings.sql,
              QStringLiteral("SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES  with(nolock)  ORDER BY NOMBRE"));
    EXPECT_EQ(windows.tree.settings.CampoDevuelto, QStringLiteral("IDVENDEDOR"));
    // The window saw Checks before the reset that follows the lookup; the engine's own flag is
    // false again below.
    EXPECT_TRUE(windows.tree.settings.CheckBoxes);
    EXPECT_EQ(engine.ValorDevuelto, core::Variant(QStringLiteral("V01")));
    EXPECT_EQ(engine.Valores, windows.tree.valores);
    EXPECT_EQ(engine.Cantidades, cantidades);
    EXPECT_FALSE(engine.Checks);
    EXPECT_EQ(engine.CampoDevuelto, QString());
}

TEST_F(Engine, WithoutAWindowTheLookupEndsWithNothingChosen)
{
    // With no maker for either window nothing is shown, so the prompter is given nothing to
    // expect. The old value and the check flag are still cleared, just as after a cancelled
    // lookup.
    lookup::lookupWindowMakers() = {};
    Lib_ClsCons3 engine;
    engine.Checks = true;
    engine.ValorDevuelto = QStringLiteral("1");
    engine.ConsultaSearch(QStringLiteral("select 1"));
    EXPECT_EQ(engine.ValorDevuelto, core::Variant(QString()));
    EXPECT_EQ(engine.Valores, nullptr);
    EXPECT_FALSE(engine.Checks);
}

} // namespace
