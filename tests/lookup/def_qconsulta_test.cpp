#include "lookup/def_qconsulta.h"

#include "lookup/lib_cls_cons3.h"

#include "stand_in_windows.h"

#include "support/qt_printers.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

// One table name and the three texts expected back for it. An empty orden means that the call has
// to overwrite the caller's value with an empty text.
struct RuleCase {
    QString tabla;
    QString muestra;
    QString devuelto;
    QString orden;
};

// Google Test finds this overload by argument-dependent lookup and prints the table name, which
// identifies the failing case.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.tabla.toStdString();
}

class NamingRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NamingRule, GivesTheColumns)
{
    // Three different, non-empty markers tell an output left alone from one that was emptied or
    // swapped with another.
    QString muestra = QStringLiteral("m");
    QString devuelto = QStringLiteral("d");
    QString orden = QStringLiteral("o");
    Def_QConsulta::DefineConsultaTabla(GetParam().tabla, muestra, devuelto, orden, false, {});
    EXPECT_EQ(muestra, GetParam().muestra);
    EXPECT_EQ(devuelto, GetParam().devuelto);
    EXPECT_EQ(orden, GetParam().orden);
}

RuleCase rule(const char16_t* tabla, const char16_t* muestra, const char16_t* devuelto, const char16_t* orden = u"")
{
    return {QString::fromUtf16(tabla), QString::fromUtf16(muestra), QString::fromUtf16(devuelto),
            QString::fromUtf16(orden)};
}

// Similar names can follow different rules: TA_Cpte gives CODIGO and sorts by DESCRIPCION, while
// v_ta_cpte gives its own name as the key and no order. Plurals vary too: V_TA_Tareas gives
// IDTarea, but P_TA_Areas gives IDAreas.
INSTANTIATE_TEST_SUITE_P(
    Rules, NamingRule,
    ::testing::Values(
        rule(u"V_TA_RETENCIONES", u"Descripcion", u"IdRetencion"), rule(u"v_ta_cpte", u"Descripcion", u"v_ta_cpte"),
        // The key keeps the caller's letter case.
        rule(u"v_ta_bancos", u"DESCRIPCION", u"IDbanco"), rule(u"V_TA_Tareas", u"DESCRIPCION", u"IDTarea"),
        rule(u"V_TA_Unidad", u"DESCRIPCION", u"IDUnidad"), rule(u"V_TA_Tecnicos", u"NOMBRE", u"IDTecnico"),
        rule(u"V_TA_CPRA_VTA", u"DESCRIPCION", u"IDCOND_CPRA_VTA"),
        rule(u"V_TA_TipoArticulo", u"DESCRIPCION", u"IDTIPO"), rule(u"P_TA_IDIOMAS", u"Descripcion", u"IDIDIOMA"),
        rule(u"P_TA_Areas", u"Descripcion", u"IDAreas"), rule(u"P_TA_TITULOs", u"Descripcion", u"IDTITULO"),
        rule(u"P_MA_Empresas", u"NombreEmpresa", u"IDEmpresa"), rule(u"P_SINDICATOS", u"Descripcion", u"IdSindicato"),
        rule(u"P_TA_Funciones", u"DESCRIPCION", u"IDFunciones"), rule(u"TA_Rubros", u"DESCRIPCION", u"IDRubro"),
        rule(u"TA_TipoArticulo", u"DESCRIPCION", u"IDTIPO"), rule(u"P_MA_Clientes", u"RAZON_SOCIAL", u"IDCLIENTE"),
        rule(u"TA_Cpte", u"DESCRIPCION", u"CODIGO", u"DESCRIPCION"),
        rule(u"V_MA_ARTICULOS", u"DESCRIPCION", u"IDARTICULO", u"DESCRIPCION"),
        rule(u"MA_ARTICULOS", u"DESCRIPCION", u"IDARTICULO", u"DESCRIPCION"),
        rule(u"MA_MODELOS", u"NOMBRE", u"NOMBRE", u"NOMBRE"), rule(u"MA_CHOFERES", u"APELLIDO", u"CODIGO", u"NOMBRES"),
        rule(u"MA_VEHICULOS", u"PATENTE", u"PATENTE", u"MODELO"),
        rule(u"MV_EJERCICIOS", u"DESCRIPCION", u"PERIODO", u"DESCRIPCION"),
        rule(u"V_MV_REPARTO", u"IDCOMPLEMENTO", u"IDREPARTO", u"FECHA"), rule(u"TA_USUARIOS", u"NOMBRE", u"NOMBRE"),
        rule(u"V_MA_PRECIOSCAB", u"NOMBRE", u"IDLISTA"), rule(u"TA_CAJAS", u"DESCRIPCION", u"CODIGO", u"DESCRIPCION"),
        rule(u"MA_PROVEEDORES", u"Razon_Social", u"Codigo", u"Razon_Social"),
        rule(u"ma_vendedores", u"Razon_Social", u"Codigo", u"Razon_Social"),
        rule(u"MA_CLIENTES", u"Razon_Social", u"Codigo", u"Codigo_sucursal"),
        rule(u"MA_CUENTAS", u"Descripcion", u"Codigo", u"Descripcion"),
        rule(u"[MA_CAMIONES]", u"nombre", u"Codigo", u"nombre"), rule(u"MV_PROYECTOS", u"ASUNTO", u"ID", u"ASUNTO"),
        // Names no rule covers leave the caller's values.
        rule(u"MV_X", u"m", u"d", u"o"), rule(u"[MA_OTRA]", u"m", u"d", u"o"), rule(u"V_TA_CAJAS", u"m", u"d", u"o")));

class RunLookup : public ::testing::Test {
protected:
    void SetUp() override { ModGlobal::gClsConsulta() = Lib_ClsCons3(); }
    void TearDown() override { ModGlobal::gClsConsulta() = Lib_ClsCons3(); }

    ScriptedPrompter prompter;
    StandInWindows windows;
};

TEST_F(RunLookup, ShowsTheTwoColumnsAndReturnsTheChosenKey)
{
    windows.list.valorDevuelto = QStringLiteral("  7");
    prompter.expectModal(u"Lib_FrmCons3");
    QString muestra, devuelto, orden;
    Def_QConsulta::DefineConsultaTabla(QStringLiteral("V_TA_Bancos"), muestra, devuelto, orden, true, {});
    // With an empty condition the query still ends in the blank that follows the table name.
    EXPECT_EQ(windows.list.settings.sql, QStringLiteral("select DESCRIPCION,IDBanco from V_TA_Bancos "));
    EXPECT_EQ(windows.list.settings.CampoDevuelto, QStringLiteral("IDBanco"));
    // The key comes back with its leading blanks, in the argument that otherwise carries the
    // column's name.
    EXPECT_EQ(devuelto, QStringLiteral("  7"));
    EXPECT_EQ(orden, QString());
}

TEST_F(RunLookup, ACancelledLookupGivesAnEmptyKey)
{
    prompter.expectModal(u"Lib_FrmCons3");
    QString muestra, devuelto, orden;
    Def_QConsulta::DefineConsultaTabla(QStringLiteral("MA_CUENTAS"), muestra, devuelto, orden, true,
                                       QStringLiteral("where MEDIODEPAGO <> ''"));
    EXPECT_EQ(windows.list.settings.sql,
              QStringLiteral("select Descripcion,Codigo from MA_CUENTAS where MEDIODEPAGO <> ''"));
    EXPECT_EQ(devuelto, QString());
    // These two still hold the rule's names after the run; the sort column is handed back but is
    // not part of the query above.
    EXPECT_EQ(muestra, QStringLiteral("Descripcion"));
    EXPECT_EQ(orden, QStringLiteral("Descripcion"));
}

} // namespace
