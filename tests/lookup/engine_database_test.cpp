#include "lookup/lib_cls_cons3.h"

#include "stand_in_windows.h"

#include "session/lookup_settings.h"

#include "db_fixture.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// The engine on the demo database, masks off, the list window stood in for.
class EngineOnDatabase : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
    }
    // The lookup settings outlive a test, so they go back to their defaults before the base
    // fixture closes down.
    void TearDown() override
    {
        session::lookupSettings() = {};
        DbTest::TearDown();
    }

    // Deleting first leaves exactly one row for the key, whether or not the database had it. Both
    // texts go into the SQL unescaped, so they must not contain an apostrophe.
    void setConfig(const QString& key, const QString& value)
    {
        execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(key));
        execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', '%1', '%2')")
                    .arg(key, value));
    }

    // Takes a bare table name or a whole select. Each call expects one modal window, and no column
    // names are passed, so the engine has to find them.
    QString listQuery(Lib_ClsCons3& engine, const QString& sql)
    {
        prompter.expectModal(u"Lib_FrmCons3");
        lookup::ColumnNames none;
        QString campoBusqueda;
        QString where;
        engine.ConsultaSearch(sql, none, {}, campoBusqueda, where, {}, false, {});
        return windows.list.settings.sql;
    }

    StandInWindows windows;
};

TEST_F(EngineOnDatabase, FindsTheColumnsOfATableWithoutMask)
{
    execute(
        QStringLiteral("CREATE TABLE MA_PRECIOS (ID int, CODIGO varchar(4), DESCRIPCION varchar(40), PRECIO money)"));
    setConfig(QStringLiteral("TopConsArt"), QStringLiteral(" "));
    Lib_ClsCons3 engine;
    // The columns come out in the reverse of the table's order and without ID.
    EXPECT_EQ(listQuery(engine, QStringLiteral("MA_PRECIOS")),
              QStringLiteral("SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM MA_PRECIOS  ORDER BY DESCRIPCION"));
    EXPECT_EQ(windows.list.settings.CampoBusqueda, QStringLiteral("DESCRIPCION"));
}

TEST_F(EngineOnDatabase, ARefusedDiscoveryListsEveryColumn)
{
    Lib_ClsCons3 engine;
    // The refusal is the database layer's to report; going on leaves the engine without columns.
    prompter.expectMsgBox(u"SQLite - AbrirRecordset Aviso al operador!!!", u"no such table: NO_EXISTE")
        .answer(ui::vbIgnore);
    const QString query = listQuery(engine, QStringLiteral("NO_EXISTE"));
    EXPECT_EQ(query, QStringLiteral("SELECT TOP 500  *  FROM NO_EXISTE  ORDER BY "));
}

TEST_F(EngineOnDatabase, ReadsTheRowLimitAtEveryLookup)
{
    Lib_ClsCons3 engine;
    // One engine serves all four values: 250 is used as it stands, while an empty text, zero and a
    // non-number give 1000.
    for (const auto& [configured, limit] : {std::pair{u"250", 250}, {u"", 1000}, {u"0", 1000}, {u"abc", 1000}}) {
        setConfig(QStringLiteral("TopConsArt"), QString::fromUtf16(configured));
        EXPECT_EQ(listQuery(engine, QStringLiteral("V_TA_DEPOSITO")),
                  QStringLiteral("SELECT TOP %1 Descripcion,Unidad,IdDeposito FROM V_TA_DEPOSITO  ORDER BY IdDeposito")
                      .arg(limit));
    }
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TopConsArt'"));
    EXPECT_EQ(listQuery(engine, QStringLiteral("V_TA_DEPOSITO")).left(15), QStringLiteral("SELECT TOP 1000"));
}

TEST_F(EngineOnDatabase, KeepsWhatItReadAtCreation)
{
    setConfig(QStringLiteral("MostrarStockenConsultas"), QStringLiteral("SI"));
    setConfig(QStringLiteral("Stk_Nivel1"), QStringLiteral("255"));
    setConfig(QStringLiteral("UsaConsultaLike"), QStringLiteral("si"));
    // The row has to be gone before the engine is created, since that is when the levels are read.
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'Stk_Nivel2'"));
    Lib_ClsCons3 engine;
    setConfig(QStringLiteral("MostrarStockenConsultas"), QStringLiteral("NO"));
    setConfig(QStringLiteral("UsaConsultaLike"), QStringLiteral("NO"));

    listQuery(engine, QStringLiteral("select 1"));
    const lookup::ListWindowSettings& s = windows.list.settings;
    EXPECT_EQ(s.MuestraStock, QStringLiteral("SI"));
    EXPECT_EQ(s.StkNivel1, core::Variant(QStringLiteral("255")));
    EXPECT_EQ(s.StkNivel2, core::Variant(QStringLiteral(" "))); // a missing key reads as one blank
    // The configured value was a lower-case "si", so the comparison ignores case.
    EXPECT_TRUE(s.CfgUsaConsultaLIKE);
}

} // namespace
