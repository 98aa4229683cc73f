/*
 * Runs SQL through DB_Dll on a demo database and checks what reaches the caller, the provider's
 * error list and the operator. EjecutaConsultaSQL reconnects and repeats a statement whose
 * connection was lost, and asks the operator once four reconnections have failed;
 * EjecutaConsultaRSQL reopens a closed connection before running. Injected faults are used up by
 * the connection's next operations, so row counts needed for comparison are taken before arming
 * them. Expected prompts must be registered before the statement that raises them.
 */
#include "db_fixture.h"

#include "platform/sys/program_end.h"
#include "platform/ui/prompter.h"

namespace {

const QString LostQuestion =
    QStringLiteral("\r\n\r\n\r\nSe perdio la conexion con la base de datos demo.db\r\n Servidor SRV01\r\n\r\n"
                   "Elija SI para reintentar conectarse\r\nElija NO para cerrar la aplicacion\r\n\r\n\r\n");

class Statements : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
    }

    DB_Dll& db() { return ModGlobal::gDB(); }
    long cashDesks() { return static_cast<long>(scalar(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS")).toInt64()); }
};

TEST_F(Statements, RunsAndCountsRowsAndGivesTheCallerTheTextItRan)
{
    // Kept in a variable because the call rewrites it: the @Admin_ prefix is dropped from the
    // table name.
    QString sql = QStringLiteral("UPDATE @Admin_TA_CAJAS SET CONFIDENCIAL = 0 WHERE UNIDADNEGOCIO <> ''");
    long affected = 0;
    db().EjecutaConsultaSQL(sql, &affected);
    EXPECT_EQ(sql, QStringLiteral("UPDATE TA_CAJAS SET CONFIDENCIAL = 0 WHERE UNIDADNEGOCIO <> ''"));
    EXPECT_EQ(affected, 2);
}

TEST_F(Statements, HandsTheRowsToTheCallersRecordset)
{
    ado::Recordset rows;
    db().EjecutaConsultaSQL(QStringLiteral("SELECT DESCRIPCION FROM TA_CAJAS WHERE IDCAJAS = '   1'"), nullptr, &rows);
    ASSERT_EQ(rows.State(), ado::adStateOpen);
    EXPECT_EQ(rows(0).Value().toText(), QStringLiteral("CAJA PRINCIPAL"));
}

TEST_F(Statements, ProviderErrorsStayReadableWithoutAMessage)
{
    db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CAJAS (IDCAJAS) VALUES ('   1')"));
    const ado::ErrorCollection& errors = db().gCnn->Errors();
    ASSERT_GE(errors.Count(), 1);
    EXPECT_EQ(errors(0).NativeError(), ado::nativeDuplicateKey);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Statements, TruncationIsClearedFromTheErrorList)
{
    db().EjecutaConsultaSQL(
        QStringLiteral("UPDATE TA_CAJAS SET DESCRIPCION = '%1' WHERE IDCAJAS = '   1'").arg(QString(51, u'x')));
    EXPECT_EQ(db().gCnn->Errors().Count(), 0);

    // The UPDATE above overruns the column with 51 letters; here the same error is injected to
    // cover the other execution method.
    db().gCnn->faultInjector().failNext(1, ado::nativeTruncation);
    db().EjecutaConsultaRSQL(QStringLiteral("UPDATE TA_CAJAS SET CONFIDENCIAL = 1"));
    EXPECT_EQ(db().gCnn->Errors().Count(), 0);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Statements, StatementNamingATransactionEndsQuietlyOnAnyError)
{
    db().gCnn->faultInjector().failNext(1, ado::nativeLostConnection);
    // The letters TRANS occur here just inside the table name, yet the statement ends as BEGIN
    // TRANSACTION does, with no question about the lost connection.
    db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO CAJAS_TRANSITORIAS (IDCAJAS) VALUES ('   9')"));
    EXPECT_EQ(db().gCnn->Errors()(0).NativeError(), ado::nativeLostConnection) << "not retried, not cleared";

    db().gCnn->faultInjector().failNext(1, ado::nativeTruncation);
    db().EjecutaConsultaSQL(QStringLiteral("BEGIN TRANSACTION"));
    // Truncation, which a plain UPDATE clears from the list, stays there for this statement.
    EXPECT_EQ(db().gCnn->Errors()(0).NativeError(), ado::nativeTruncation);
    EXPECT_TRUE(prompter.prompts().empty());
}

// losses is how many runs in a row fail, rowsAdded how many rows the INSERT must leave. Two losses
// still allow a third run, giving 1; a third loss uses up the last run, giving 0.
struct LossCase {
    const char* name;
    int losses;
    long rowsAdded;
};

void PrintTo(const LossCase& c, std::ostream* os)
{
    *os << c.name;
}

class LostStatement : public DbTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostStatement, RunsAgainAtMostTwiceAfterReconnecting)
{
    DB_Dll& db = ModGlobal::gDB();
    // The fixture derives from DbTest and not from Statements, so the connection is opened here.
    db.OpenServerADODB(false, 3, QStringLiteral("Provider=SQLOLEDB;Database=demo.db"), false, true);
    ASSERT_TRUE(db.gOpenFlag);
    const long before = scalar(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS")).toInt64();
    // Each run of the statement is lost; the reconnection after it succeeds.
    db.gCnn->faultInjector().failNext(GetParam().losses, ado::nativeLostConnection, {}, 1);

    db.EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CAJAS (IDCAJAS) VALUES ('   9')"));

    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS")).toInt64(), before + GetParam().rowsAdded);
    EXPECT_EQ(db.gCnn->State(), ado::adStateOpen);
    EXPECT_TRUE(prompter.prompts().empty());
}

INSTANTIATE_TEST_SUITE_P(Losses, LostStatement,
                         ::testing::Values(LossCase{"OneLoss", 1, 1}, LossCase{"TwoLosses", 2, 1},
                                           LossCase{"ThirdLossEndsQuietly", 3, 0}));

class ReconnectionFails : public Statements {
protected:
    // The statement and the next four reconnections fail.
    void loseTheServer() { db().gCnn->faultInjector().failNext(5, ado::nativeLostConnection); }
};

TEST_F(ReconnectionFails, AsksAfterTheFourthFailedAttemptAndYesKeepsTrying)
{
    const long before = cashDesks();
    loseTheServer();
    prompter.expectMsgBox(QStringLiteral("AVISO AL OPERADOR"), LostQuestion)
        .buttons(ui::vbYesNo + ui::vbCritical)
        .answer(ui::vbYes);

    // The first run and four reconnections use up the five faults; after Yes the next reconnection
    // succeeds and the INSERT runs again, adding one row.
    db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CAJAS (IDCAJAS) VALUES ('   9')"));

    EXPECT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(cashDesks(), before + 1);
}

TEST_F(ReconnectionFails, NoEndsTheProgram)
{
    loseTheServer();
    prompter.expectMsgBox(QStringLiteral("AVISO AL OPERADOR"), LostQuestion).answer(ui::vbNo);
    // The end of the program arrives as a C++ exception, which lets the test observe it and carry
    // on.
    EXPECT_THROW(db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_CAJAS (IDCAJAS) VALUES ('   9')")),
                 sys::ProgramEnded);
}

TEST_F(Statements, ReadyStatementWithoutConnectionSaysSo)
{
    closeForGood();
    expectReopenRefused(ui::vbIgnore);
    prompter
        .expectMsgBox(QString(), QStringLiteral("No hay conexión con el servidor. Intentá de nuevo en unos segundos."))
        .buttons(ui::vbExclamation + ui::vbOKOnly)
        .answer(ui::vbOK);

    db().EjecutaConsultaRSQL(QStringLiteral("DELETE FROM TA_CAJAS"));

    // Counting needs an open connection again; three cash desks show that the DELETE did not run.
    db().gCnn->Open(QStringLiteral("Provider=SQLOLEDB;Database=demo.db"));
    EXPECT_EQ(cashDesks(), 3);
}

TEST_F(Statements, ReadyStatementReportsNothingForCommonProviderErrors)
{
    // The three statements fail for different reasons: a key already present, a missing table and
    // a syntax error.
    db().EjecutaConsultaRSQL(QStringLiteral("INSERT INTO TA_CAJAS (IDCAJAS) VALUES ('   1')"));
    db().EjecutaConsultaRSQL(QStringLiteral("SELECT * FROM NO_EXISTE"));
    db().EjecutaConsultaRSQL(QStringLiteral("SELEC mal escrito"));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Statements, ReadyStatementRunsAndReopensAClosedConnection)
{
    // An extra row gives the DELETE exactly one match, so affected is 1 and the count returns to
    // 3.
    execute(QStringLiteral("INSERT INTO TA_CAJAS (IDCAJAS) VALUES ('   9')"));
    db().gCnn->Close();
    long affected = 0;
    db().EjecutaConsultaRSQL(QStringLiteral("DELETE @admin_TA_CAJAS WHERE IDCAJAS = '   9'"), &affected);
    EXPECT_EQ(affected, 1);
    EXPECT_TRUE(db().gOpenFlag);
    EXPECT_EQ(cashDesks(), 3);
}

} // namespace
