#include "backend_fixture.h"

#include "platform/ado/constants.h"

#include "core/vb_error.h"
#include "support/qt_printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ado::Recordset;
using core::Variant;

namespace {

class UpdatableRecordsetTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        cnn.Execute(
            u"CREATE TABLE TA_CONFIGURACION (GRUPO varchar(30) NOT NULL, CLAVE varchar(60) NOT NULL, VALOR text, "
            "ALTA datetime, PRIMARY KEY (GRUPO, CLAVE));\n"
            "CREATE TABLE AUX_ERR (ID INTEGER PRIMARY KEY AUTOINCREMENT, PROCESO varchar(255), ERROR int);\n"
            "CREATE TABLE NOTAS (TEXTO varchar(20), IMPORTE money);\n"
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'THEME', '1');\n"
            "INSERT INTO NOTAS VALUES ('a', 1.5); INSERT INTO NOTAS VALUES ('b', NULL)"_s);
    }
};

TEST_P(UpdatableRecordsetTest, AddsChangesAndDeletesARow)
{
    Recordset rs =
        openUpdatable(u"SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'NUEVA' AND GRUPO = 'DATOS'"_s);
    ASSERT_TRUE(rs.Eof());
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
    rs(u"GRUPO"_s) = u"DATOS"_s;
    rs(u"CLAVE"_s) = u"NUEVA"_s;
    rs(u"VALOR"_s) = 42;
    rs(u"ALTA"_s) = u"05/03/2024"_s;
    rs.Update();
    EXPECT_EQ(rs.EditMode(), ado::adEditNone);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs(u"VALOR"_s).Value(), Variant(u"42"_s));
    EXPECT_EQ(scalar(u"SELECT ALTA FROM TA_CONFIGURACION WHERE CLAVE = 'nueva'"_s), u"05/03/2024"_s);

    rs(u"VALOR"_s) = u"43"_s;
    EXPECT_EQ(rs.EditMode(), ado::adEditInProgress);
    EXPECT_EQ(rs(u"VALOR"_s).OriginalValue(), Variant(u"42"_s));
    rs.Update();
    EXPECT_EQ(scalar(u"SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'NUEVA'"_s), u"43"_s);

    rs.Delete();
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TA_CONFIGURACION"_s), u"1"_s);
    EXPECT_EQ(errorNumber([&] { (void)rs(u"VALOR"_s).Value(); }), ado::hrDeletedRow);
    rs.MoveFirst();
    EXPECT_TRUE(rs.Eof());
}

TEST_P(UpdatableRecordsetTest, NewRowGetsItsIdentity)
{
    Recordset rs = openUpdatable(u"select  top 1 * from AUX_ERR  with(nolock) "_s);
    for (int i = 1; i <= 2; ++i) {
        rs.AddNew();
        rs(u"Proceso"_s) = u"Brenvat"_s;
        rs(u"Error"_s) = 2627;
        rs.Update();
        EXPECT_EQ(rs(u"ID"_s).Value(), Variant(static_cast<long long>(i)));
    }
    EXPECT_EQ(cnn.LastIdentity(), Variant(2LL));
}

TEST_P(UpdatableRecordsetTest, RowWithoutKeyIsFoundByItsValues)
{
    Recordset rs = openUpdatable(u"SELECT * FROM NOTAS ORDER BY TEXTO"_s);
    rs.MoveNext();
    rs(u"IMPORTE"_s) = 2;
    rs.MoveFirst(); // moving saves the pending change
    EXPECT_EQ(scalar(u"SELECT IMPORTE FROM NOTAS WHERE TEXTO = 'b'"_s), u"2"_s);
    EXPECT_EQ(scalar(u"SELECT IMPORTE FROM NOTAS WHERE TEXTO = 'a'"_s), u"1.5"_s);

    cnn.Execute(u"UPDATE NOTAS SET IMPORTE = 9 WHERE TEXTO = 'a'"_s);
    rs(u"TEXTO"_s) = u"c"_s;
    EXPECT_EQ(errorNumber([&] { rs.Update(); }), ado::hrRowNotFound) << "the row changed since it was read";
    EXPECT_EQ(rs.EditMode(), ado::adEditInProgress);
    rs.CancelUpdate();
    EXPECT_EQ(rs(u"TEXTO"_s).Value(), Variant(u"a"_s));
}

TEST_P(UpdatableRecordsetTest, CancelledAdditionWritesNothing)
{
    Recordset rs = openUpdatable(u"SELECT * FROM NOTAS ORDER BY TEXTO"_s);
    rs.MoveLast();
    rs.AddNew();
    rs(u"TEXTO"_s) = u"z"_s;
    EXPECT_EQ(errorNumber([&] { rs.Close(); }), ado::adErrIllegalOperation) << "an edit is pending";
    rs.CancelUpdate();
    EXPECT_EQ(rs(u"TEXTO"_s).Value(), Variant(u"b"_s)) << "back on the row current before AddNew";
    rs.Close();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM NOTAS"_s), u"2"_s);
}

TEST_P(UpdatableRecordsetTest, OnlyOptimisticSingleTableRecordsetsChange)
{
    Recordset readOnly;
    readOnly.Open(u"SELECT * FROM NOTAS"_s, cnn);
    EXPECT_EQ(errorNumber([&] { readOnly(u"TEXTO"_s) = u"x"_s; }), ado::adErrFeatureNotAvailable);
    EXPECT_EQ(errorNumber([&] { readOnly.AddNew(); }), ado::adErrFeatureNotAvailable);
    Recordset joined = openUpdatable(u"SELECT N.TEXTO FROM NOTAS N INNER JOIN AUX_ERR A ON 1=1"_s);
    EXPECT_EQ(errorNumber([&] { joined.AddNew(); }), ado::adErrFeatureNotAvailable);
    Recordset executed = cnn.Execute(u"SELECT * FROM NOTAS"_s);
    EXPECT_EQ(errorNumber([&] { executed.Delete(); }), ado::adErrFeatureNotAvailable);
}

TEST_P(UpdatableRecordsetTest, RefusedWriteLeavesProviderErrors)
{
    Recordset rs = openUpdatable(u"SELECT * FROM TA_CONFIGURACION"_s);
    rs.AddNew();
    rs(u"GRUPO"_s) = u"datos"_s;
    rs(u"CLAVE"_s) = u"theme "_s;
    EXPECT_EQ(errorNumber([&] { rs.Update(); }), ado::hrIntegrityViolation);
    EXPECT_EQ(cnn.Errors()(0).NativeError(), ado::nativeDuplicateKey);
    EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
}

BRENVAT_ALL_BACKENDS(UpdatableRecordsetTest);

} // namespace
