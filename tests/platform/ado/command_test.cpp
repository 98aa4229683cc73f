#include "platform/ado/command.h"
#include "platform/ado/stored_procedures.h"

#include "demo_fixture.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using core::Variant;

namespace {

// The configuration procedure on the demo database, through the embedded back end and the ODBC driver.
class StoredProcedureTest : public DemoTest {
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        cnn.Execute(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
                    "('CODIGOS', 'DeshabilitaBusquedaCodigo', 'SI', NULL), "
                    "('MENSAJES', 'Mensaje_Bienvenida', '', 'Hola, bienvenido')"_s);
        cnn.statementLog().setEnabled(true);
    }

    ado::Recordset getCfg(const Variant& campo)
    {
        ado::Command cmd(cnn);
        cmd.CommandText = u"sp1_getCfg"_s;
        cmd.CommandType = ado::adCmdStoredProc;
        cmd.Parameters.push_back(ado::Command::CreateParameter(u"@Campo"_s, ado::adChar, ado::adParamInput, 50, campo));
        return cmd.Execute();
    }
};

TEST_P(StoredProcedureTest, ReadsTheValueAndItsAuxiliaryOfAKey)
{
    ado::Recordset rs = getCfg(Variant(u"deshabilitabusquedacodigo"_s));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(u"Valor"_s).Value().toText(), u"SI"_s);
    EXPECT_TRUE(rs(u"ValorAux"_s).Value().isNull());
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    rs = getCfg(Variant(u"Mensaje_Bienvenida"_s));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(u"Valor"_s).Value().toText(), u""_s);
    EXPECT_EQ(rs(u"ValorAux"_s).Value().toText(), u"Hola, bienvenido"_s);
    ASSERT_FALSE(cnn.statementLog().entries().empty());
    EXPECT_EQ(cnn.statementLog().entries().back().text, u"sp1_getCfg"_s);
}

TEST_P(StoredProcedureTest, AKeyWithoutRowOrAQuotedTextGivesNoRow)
{
    EXPECT_TRUE(getCfg(Variant(u"NoExiste"_s)).Eof());
    EXPECT_TRUE(getCfg(Variant(u"x' OR '1'='1"_s)).Eof());
    EXPECT_TRUE(getCfg(Variant::null()).Eof());
}

TEST_P(StoredProcedureTest, ATextLongerThanItsParameterIsRefusedUncut)
{
    const qsizetype logged = cnn.statementLog().entries().size();
    EXPECT_EQ(errorNumber([&] { getCfg(Variant(QString(51, u'A'))); }), ado::hrDataOverflow);
    EXPECT_EQ(cnn.statementLog().entries().size(), logged);
    EXPECT_NO_THROW(getCfg(Variant(QString(50, u'A'))));
}

TEST_P(StoredProcedureTest, AnUnknownProcedureIsTheServersError)
{
    ado::Command cmd(cnn);
    cmd.CommandText = u"sp_NoExiste"_s;
    cmd.CommandType = ado::adCmdStoredProc;
    EXPECT_NE(errorNumber([&] { cmd.Execute(); }), 0);
    ASSERT_GE(cnn.Errors().Count(), 1);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), 2812);
    EXPECT_TRUE(cnn.Errors()(0).Description().contains(u"sp_NoExiste"_s));
}

TEST_P(StoredProcedureTest, ATextCommandBindsItsParameters)
{
    ado::Command cmd(cnn);
    cmd.CommandText = u"SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ?"_s;
    cmd.Parameters.push_back(
        ado::Command::CreateParameter(u"@Clave"_s, ado::adVarChar, ado::adParamInput, 60, Variant(u"THEME"_s)));
    ado::Recordset rs = cmd.Execute();
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs(0).Value().toText(), u"1"_s);
}

TEST_P(StoredProcedureTest, TheServerKindIsSqliteOnBothBackEnds)
{
    EXPECT_EQ(cnn.DbmsName(), u"SQLite"_s);
    cnn.Close();
    EXPECT_EQ(cnn.DbmsName(), QString());
}

BRENVAT_ALL_BACKENDS(StoredProcedureTest);

TEST(OdbcProcedureCall, MarksOneParameterEach)
{
    EXPECT_EQ(ado::detail::odbcProcedureCall(u" sp1_getCfg "_s, 1), u"{call sp1_getCfg(?)}"_s);
    EXPECT_EQ(ado::detail::odbcProcedureCall(u"sp_x"_s, 2), u"{call sp_x(?, ?)}"_s);
    EXPECT_EQ(ado::detail::odbcProcedureCall(u"sp_x"_s, 0), u"{call sp_x()}"_s);
}

} // namespace
