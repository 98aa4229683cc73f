/*
 * Runs the recordset and connection methods of DB_Dll against a demo database, with a scripted
 * prompter answering the message boxes. Most tests open the main connection, call AbrirRecordset
 * or CierraRecordset on a recordset they own, and check its state, the stored data and the prompts
 * shown. The others cover ReintentaConectar, which closes and reopens the session's connection and
 * reports failure through its result and gOpenFlag. Expected boxes must be queued before the call
 * that raises them.
 */
#include "db_fixture.h"

#include "platform/ado/provider_map.h"
#include "platform/sys/program_end.h"
#include "platform/ui/prompter.h"

namespace {

class Recordsets : public DbTest {
protected:
    // Opens the main connection on top of the base set-up; the tests that use DbTest directly do
    // without this step.
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
    }

    DB_Dll& db() { return ModGlobal::gDB(); }
};

TEST_F(Recordsets, ReopensTheCallersRecordsetInPlace)
{
    ado::Recordset rows;
    db().AbrirRecordset(QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO = '1.1.01'"), rows);
    ASSERT_EQ(rows.State(), ado::adStateOpen);

    // A named string, because the call rewrites it: @ADMIN_TA_CAJAS becomes TA_CAJAS in the
    // caller's variable too. The recordset is still open from the first query, and the caller need
    // not close it.
    QString sql = QStringLiteral("SELECT Descripcion FROM @ADMIN_TA_CAJAS WHERE IDCAJAS = '   2'");
    db().AbrirRecordset(sql, rows);

    EXPECT_EQ(sql, QStringLiteral("SELECT Descripcion FROM TA_CAJAS WHERE IDCAJAS = '   2'"));
    ASSERT_EQ(rows.State(), ado::adStateOpen);
    EXPECT_EQ(rows.CursorLocation(), ado::adUseClient);
    EXPECT_EQ(rows(QStringLiteral("Descripcion")).Value().toText(), QStringLiteral("CAJA NORTE"));
    EXPECT_EQ(rows.RecordCount(), 1);
}

TEST_F(Recordsets, OpensOnTheGivenConnectionWithTheGivenLocks)
{
    ado::Connection other;
    other.Open(QStringLiteral("Provider=SQLOLEDB;Database=demo.db"));
    ado::Recordset rows;
    // Optimistic locking makes the row editable, so the assignment and Update below can reach the
    // table.
    db().AbrirRecordset(QStringLiteral("SELECT * FROM TA_CAJAS WHERE IDCAJAS = '   3'"), rows, &other,
                        ado::adOpenDynamic, ado::adLockOptimistic);
    rows(QStringLiteral("Descripcion")) = QStringLiteral("Tarjetas");
    rows.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Descripcion FROM TA_CAJAS WHERE IDCAJAS = '   3'")).toText(),
              QStringLiteral("Tarjetas"));
}

TEST_F(Recordsets, LostConnectionIsReconnectedWithoutAWord)
{
    // One failure is injected, so the first try loses the connection and the repeat after
    // reconnecting succeeds.
    db().gCnn->faultInjector().failNext(1, ado::nativeLostConnection);
    ado::Recordset rows;
    db().AbrirRecordset(QStringLiteral("SELECT COUNT(*) AS N FROM TA_CAJAS"), rows);
    ASSERT_EQ(rows.State(), ado::adStateOpen);
    EXPECT_EQ(rows(0).Value().toInt64(), 3);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Recordsets, RefusedQueryShowsTheSuiteErrorBox)
{
    // Abort gives up the query: the call returns without an exception and the recordset stays
    // closed.
    prompter.expectMsgBox(QStringLiteral("SQLite - AbrirRecordset Aviso al operador!!!"), QStringLiteral("NO_EXISTE"))
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(ui::vbAbort);
    ado::Recordset rows;
    db().AbrirRecordset(QStringLiteral("SELECT * FROM NO_EXISTE"), rows);
    EXPECT_EQ(rows.State(), ado::adStateClosed);
}

TEST_F(Recordsets, WithoutConnectionRetryRaisesAgainAndIgnoreGoesOn)
{
    closeForGood();
    const QString noConnection =
        QStringLiteral("Ha ocurrido el Siguiente Error (-2147221503) No hay conexión con la base de datos.");
    // The expectations follow the order of the dialogue: the refused reopening, then Retry, which
    // brings the same error up again, then Ignore, which goes on to the open itself. The final No
    // ends the program, which the test sees as an exception.
    expectReopenRefused(ui::vbAbort);
    prompter.expectMsgBox(QStringLiteral(" - AbrirRecordset Aviso al operador!!!"), noConnection).answer(ui::vbRetry);
    prompter.expectMsgBox(QStringLiteral(" - AbrirRecordset Aviso al operador!!!"), noConnection).answer(ui::vbIgnore);
    // Going on meets the closed connection: the recordset's open is refused and reported in turn.
    prompter.expectMsgBox(QStringLiteral("Conexión a la base de datos"), QStringLiteral("SE PERDIÓ LA CONEXION"))
        .answer(ui::vbNo);

    ado::Recordset rows;
    EXPECT_THROW(db().AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS"), rows), sys::ProgramEnded);
}

TEST_F(Recordsets, ClosingIgnoresAClosedRecordset)
{
    ado::Recordset rows;
    // This recordset has not been opened yet; closing it must do nothing and show no box.
    db().CierraRecordset(rows);
    db().AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS"), rows);
    db().CierraRecordset(rows);
    EXPECT_EQ(rows.State(), ado::adStateClosed);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Recordsets, ClosingCancelsAPendingEdit)
{
    ado::Recordset rows;
    db().AbrirRecordset(QStringLiteral("SELECT * FROM TA_CAJAS WHERE IDCAJAS = '   1'"), rows, nullptr,
                        ado::adOpenDynamic, ado::adLockOptimistic);
    rows(QStringLiteral("Descripcion")) = QStringLiteral("Cambiada");
    ASSERT_EQ(rows.EditMode(), ado::adEditInProgress);

    // ADO refuses to close a recordset in the middle of an edit, so the edit has to be cancelled
    // first; the table therefore keeps CAJA PRINCIPAL.
    db().CierraRecordset(rows);

    EXPECT_EQ(rows.State(), ado::adStateClosed);
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Descripcion FROM TA_CAJAS WHERE IDCAJAS = '   1'")).toText(),
              QStringLiteral("CAJA PRINCIPAL"));
}

TEST_F(Recordsets, ClosingNoRecordsetReportsError91)
{
    prompter
        .expectMsgBox(
            QStringLiteral(" - CierraRecordset Aviso al operador!!! - 5 "),
            QStringLiteral("Ha ocurrido el Siguiente Error (91) Object variable or With block variable not set"))
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(ui::vbIgnore);
    // A null recordset is reported through the box, and after Ignore the call returns normally.
    db().CierraRecordset(nullptr);
}

TEST_F(Recordsets, MakingSureReopensAClosedConnection)
{
    db().gCnn->Close();
    EXPECT_TRUE(db().AsegurarConexion());
    EXPECT_TRUE(db().gOpenFlag);
    EXPECT_EQ(db().gCnn->State(), ado::adStateOpen);
    // The second call meets a connection that is already open and must give true as well.
    EXPECT_TRUE(db().AsegurarConexion());
}

struct RetryCase {
    const char* name;
    QString connString;
    QString reopenedWith;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const RetryCase& c, std::ostream* os)
{
    *os << c.name;
}

class Reconnecting : public DbTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(Reconnecting, ReopensWithATimeoutButKeepsTheString)
{
    ado::Settings settings = ado::settings();
    // Sends the Oracle provider to the SQLite back end, so that the Oracle string can open the
    // demo file.
    settings.providers.set(QStringLiteral("OraOLEDB.Oracle.1"), QStringLiteral("SQLite"));
    ado::setSettings(settings);
    DB_Dll& db = ModGlobal::gDB();
    db.gConnString = GetParam().connString;

    EXPECT_TRUE(db.ReintentaConectar());
    EXPECT_TRUE(db.ReintentaConectar()) << "an open connection is closed first";

    EXPECT_TRUE(db.gOpenFlag);
    // The added timeout is not written back to gConnString, so repeated reconnections do not pile
    // up timeouts in it.
    EXPECT_EQ(db.gConnString, GetParam().connString);
    EXPECT_EQ(db.gCnn->ConnectionString(), GetParam().reopenedWith);
    EXPECT_EQ(db.gCnn->CommandTimeout(), 10);
    EXPECT_EQ(db.gCnn->ConnectionTimeout(), 5);
}

// The keyword is recognised whatever its case, so connect timeout=9 stays as it is, although the
// ConnectionTimeout property reads 5 there too. The Oracle string already ends in a semicolon and
// the addition brings its own, hence two in a row.
INSTANTIATE_TEST_SUITE_P(
    Strings, Reconnecting,
    ::testing::Values(
        RetryCase{"TimeoutAdded", QStringLiteral("Provider=SQLOLEDB;Database=demo.db"),
                  QStringLiteral("Provider=SQLOLEDB;Database=demo.db;Connect Timeout=5")},
        RetryCase{"TimeoutKept", QStringLiteral("Provider=SQLOLEDB;Database=demo.db;connect timeout=9;"),
                  QStringLiteral("Provider=SQLOLEDB;Database=demo.db;connect timeout=9;")},
        RetryCase{
            "OracleString",
            QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=demo.db;User Id=demo.db;Password=x;"),
            QStringLiteral(
                "Provider=OraOLEDB.Oracle.1;Data Source=demo.db;User Id=demo.db;Password=x;;Connect Timeout=5")}));

TEST_F(DbTest, ReconnectingFallsBackToTheConnectionsOwnString)
{
    DB_Dll& db = ModGlobal::gDB();
    EXPECT_FALSE(db.ReintentaConectar()) << "no string at all";
    // gConnString is still empty, so the connection's own string is used, and it is not copied
    // into gConnString.
    db.gCnn->setConnectionString(QStringLiteral("Provider=SQLOLEDB;Database=demo.db"));
    EXPECT_TRUE(db.ReintentaConectar());
    EXPECT_TRUE(db.gConnString.isEmpty());
}

TEST_F(DbTest, FailedReconnectionGivesFalseQuietly)
{
    DB_Dll& db = ModGlobal::gDB();
    // Set beforehand, so that the false below proves that the failed attempt cleared it.
    db.gOpenFlag = true;
    db.gConnString = QStringLiteral("Provider=SQLOLEDB;Database=no_existe.db");
    EXPECT_FALSE(db.ReintentaConectar());
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST(DbDll, ErrorLogPropertyStoresTheValueAsText)
{
    DB_Dll db;
    // A number goes in, and both the property and the field give it back as text.
    db.setArchivoErrores(12);
    EXPECT_EQ(db.ArchivoErrores(), QStringLiteral("12"));
    EXPECT_EQ(db.gLogErr, QStringLiteral("12"));
}

} // namespace
