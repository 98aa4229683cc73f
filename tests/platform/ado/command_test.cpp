/*
 * Checks commands with parameters: the configuration procedure, plain text statements and prepared
 * inserts, on both back ends. The fixture adds two configuration rows and turns on the statement
 * log, which tests use to see what was sent and that a refused call sent nothing. Parameters are
 * bound by position, and values are read back with separate queries. The last test covers the ODBC
 * call text alone and needs no database.
 */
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
        // One row has a Null auxiliary value and the other an empty value with an auxiliary text,
        // so the tests can tell Null from empty.
        cnn.Execute(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
                    "('CODIGOS', 'DeshabilitaBusquedaCodigo', 'SI', NULL), "
                    "('MENSAJES', 'Mensaje_Bienvenida', '', 'Hola, bienvenido')"_s);
        // The log is enabled after the insert, which keeps the setup out of the entries.
        cnn.statementLog().setEnabled(true);
    }

    // Builds a new command for each call with one input parameter of size 50; the length test
    // relies on that size.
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
    // The key is stored with capitals, so this also shows that the lookup ignores case.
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
    // The log holds the bare procedure name on both back ends, not the call text or the query
    // behind it.
    EXPECT_EQ(cnn.statementLog().entries().back().text, u"sp1_getCfg"_s);
}

TEST_P(StoredProcedureTest, AKeyWithoutRowOrAQuotedTextGivesNoRow)
{
    EXPECT_TRUE(getCfg(Variant(u"NoExiste"_s)).Eof());
    // The quotes are part of the key that is looked for. Placed in the statement as SQL, the same
    // text would make the condition true for other rows.
    EXPECT_TRUE(getCfg(Variant(u"x' OR '1'='1"_s)).Eof());
    EXPECT_TRUE(getCfg(Variant::null()).Eof());
}

TEST_P(StoredProcedureTest, ATextLongerThanItsParameterIsRefusedUncut)
{
    // The count is taken before the call to show that the refusal comes before anything is logged.
    // Text of 51 characters is refused, and 50 is the longest that passes.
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
    // The error names the server's number for a missing procedure, whichever back end runs the
    // command.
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

TEST_P(StoredProcedureTest, APreparedStatementRunsAgainWithEachRowsBoundValues)
{
    ado::Command insert(cnn);
    insert.CommandText =
        u"INSERT INTO AUX_MAYORES (USUARIO, CUENTA, [IMPORTE-DEBE], FECHA, DETALLE) VALUES (?,?,?,?,?)"_s;
    insert.Prepared = true;
    // Creates five parameters without names or types; they match the five placeholders by
    // position, and the loop sets only their values.
    insert.Parameters.resize(5);
    struct Values {
        Variant cuenta, debe, fecha, detalle;
    };
    // The rows mix Null, empty text, quotes, SQL text, characters outside Latin-1 and a year of
    // three digits. Currency raw values count ten-thousandths, so 1234500 is 123.45 and 7 is
    // 0.0007.
    const std::vector<Values> rows{
        {Variant(u"1.1.01"_s), Variant(core::Currency::fromRaw(1234500)), Variant(QDate(2026, 3, 5)),
         Variant(u"D'Angelo"_s)},
        {Variant::null(), Variant(core::Currency::fromRaw(7)), Variant(QDate(2026, 3, 6)),
         Variant(u"x'); DELETE FROM AUX_MAYORES; --"_s)},
        {Variant(u"1.1.02"_s), Variant(core::Currency()), Variant::null(), Variant(QString())},
        {Variant(u"1.1.03"_s), Variant(core::Currency()),
         Variant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 400), Qt::UTC)), Variant(u"Año ñandú 😀"_s)},
        {Variant(u"1.1.04"_s), Variant(core::Currency()), Variant(QDate(100, 1, 2)), Variant(u"€"_s)},
    };
    for (const Values& row : rows) {
        // The order must follow the column list of the insert, because nothing else ties a value
        // to its column.
        const Variant values[] = {Variant(u"PREP|1"_s), row.cuenta, row.debe, row.fecha, row.detalle};
        for (std::size_t i = 0; i < 5; ++i)
            insert.Parameters[i].Value = values[i];
        long affected = 0;
        const ado::Recordset none = insert.Execute(&affected);
        EXPECT_EQ(affected, 1);
        // An insert returns no rows, so its recordset stays closed.
        EXPECT_EQ(none.State(), ado::adStateClosed);
    }

    // The statement text travels with its placeholders, never with the values.
    EXPECT_EQ(cnn.statementLog().entries().back().text, insert.CommandText);

    ado::Recordset rs = cnn.Execute(
        u"SELECT CUENTA, [IMPORTE-DEBE], FECHA, DETALLE FROM AUX_MAYORES WHERE USUARIO = 'PREP|1' ORDER BY ID"_s);
    QStringList found;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells;
        // Null is spelled out so that it differs from empty text: the third row ends in an empty
        // cell but shows NULL for its date.
        for (long i = 0; i < 4; ++i)
            cells << (rs(i).Value().isNull() ? u"NULL"_s : rs(i).Value().toText());
        found << cells.join(u'|');
    }
    // The fourth date was bound with 400 milliseconds and reads back as 23:59:58, without them.
    EXPECT_EQ(found,
              QStringList({u"1.1.01|123.45|05/03/2026|D'Angelo"_s,
                           u"NULL|0.0007|06/03/2026|x'); DELETE FROM AUX_MAYORES; --"_s, u"1.1.02|0|NULL|"_s,
                           u"1.1.03|0|31/12/2026 23:59:58|Año ñandú 😀"_s, u"1.1.04|0|02/01/0100|€"_s}));
    // Stored as the text a typed date is compared with.
    EXPECT_EQ(scalar(u"SELECT CUENTA FROM AUX_MAYORES WHERE FECHA = '31/12/2026 23:59:58'"_s), u"1.1.03"_s);
    // The year 100 must sort before 1900, and the row whose date is Null must not match.
    EXPECT_EQ(scalar(u"SELECT CUENTA FROM AUX_MAYORES WHERE USUARIO = 'PREP|1' AND FECHA < '01/01/1900'"_s),
              u"1.1.04"_s);
}

TEST_P(StoredProcedureTest, APreparedStatementThatFailsRaisesTheServersError)
{
    ado::Command insert(cnn);
    insert.CommandText = u"INSERT INTO NO_EXISTE (A) VALUES (?)"_s;
    insert.Prepared = true;
    insert.Parameters.push_back(
        ado::Command::CreateParameter(u"@A"_s, ado::adVariant, ado::adParamInput, 0, Variant(1)));
    EXPECT_NE(errorNumber([&] { insert.Execute(); }), 0);
    EXPECT_GE(cnn.Errors().Count(), 1);
}

TEST_P(StoredProcedureTest, TheServerKindIsSqliteOnBothBackEnds)
{
    EXPECT_EQ(cnn.DbmsName(), u"SQLite"_s);
    // The name is known only while the connection is open; after closing it is empty.
    cnn.Close();
    EXPECT_EQ(cnn.DbmsName(), QString());
}

BRENVAT_ALL_BACKENDS(StoredProcedureTest);

TEST(OdbcProcedureCall, MarksOneParameterEach)
{
    // Blanks around the name are dropped, and a procedure without parameters keeps its empty
    // parentheses.
    EXPECT_EQ(ado::detail::odbcProcedureCall(u" sp1_getCfg "_s, 1), u"{call sp1_getCfg(?)}"_s);
    EXPECT_EQ(ado::detail::odbcProcedureCall(u"sp_x"_s, 2), u"{call sp_x(?, ?)}"_s);
    EXPECT_EQ(ado::detail::odbcProcedureCall(u"sp_x"_s, 0), u"{call sp_x()}"_s);
}

} // namespace
