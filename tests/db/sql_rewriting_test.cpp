/*
 * Runs DB_Dll's rewritten statements on a real copy of the demo database and checks the rows that
 * come back. Account 1.1.99 is the probe: it is in MA_CUENTAS but not in the view SS_MA_CUENTAS,
 * so seeing it tells which of the two was read. A test picks its connection with openAs or
 * openOracle, which both go through open and the global database object. The Oracle tests follow a
 * script as it is cut into statements, then the translation of SQL into Oracle's dialect.
 */
#include "db_fixture.h"

#include "platform/ado/provider_map.h"
#include "state/session_state.h"
#include "support/qt_printers.h"

namespace {

using namespace Qt::StringLiterals;

// DB_Dll on the fixture's copy of the demo database, opened the way the start-up opens it; the Oracle provider
// is served by the embedded back end too, so that scripts for Oracle run for real.
class SqlRewriting : public DbTest {
protected:
    static constexpr char16_t DemoName[] = u"demo.db";

    void SetUp() override
    {
        DbTest::SetUp();
        // The current settings are copied, extended and written back whole, so the other providers
        // keep their entries. This has to be done before openOracle, whose provider would
        // otherwise not lead to the embedded back end.
        ado::Settings settings = ado::settings();
        settings.providers.set(QStringLiteral("OraOLEDB.Oracle.1"), QString::fromUtf16(ado::ProviderMap::SQLite));
        ado::setSettings(settings);
    }

    // Opens the main connection as `user`, who is an administrator or not as TA_USUARIOS says.
    DB_Dll& openAs(const QString& user)
    {
        // The user is set before opening, because the administrator flag is looked up for that
        // user during the opening.
        ModGlobal::gUsuarioLogeado = user;
        return open(QStringLiteral("SRV01"), true);
    }

    // Opens the main connection to an Oracle server, without reading the administrator flag (its
    // look-up would be sent in Oracle's dialect, which the embedded back end does not speak).
    DB_Dll& openOracle() { return open(QStringLiteral("#ORA"), false); }

    DB_Dll& open(const QString& server, bool validaAdmin)
    {
        DB_Dll& db = ModGlobal::gDB();
        // The server's name settles the provider: "#ORA" leads to a connection string that begins
        // with Provider=OraOLEDB.Oracle.1.
        db.gServidor = server;
        db.gDBName = db.gUsuario = db.gUserPassWord = QString::fromUtf16(DemoName);
        db.OpenServerADODB(false, 3, {}, validaAdmin, true);
        EXPECT_EQ(db.gCnn->State(), ado::adStateOpen);
        return db;
    }

    // Takes the text by value because AbrirRecordset writes the rewritten statement back into its
    // argument; a shared constant such as AccountsQuery must not change. The state is tested
    // before Eof, so a recordset that did not open gives an empty list.
    static QStringList codes(DB_Dll& db, QString sql)
    {
        ado::Recordset rows;
        db.AbrirRecordset(sql, rows);
        QStringList result;
        for (; rows.State() == ado::adStateOpen && !rows.Eof(); rows.MoveNext())
            result << rows(0).Value().toText();
        return result;
    }

    // Sends the text on the connection itself, past DB_Dll's own methods. COUNT returns one row
    // even when nothing matches, so the field can be read without an Eof check.
    static long count(DB_Dll& db, const QString& sql)
    {
        ado::Recordset rows = db.gCnn->Execute(sql);
        return long(rows(0).Value().toInt64());
    }
};

const QString AccountsQuery = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE CODIGO LIKE '1.1.%' ORDER BY CODIGO");
// What the restricted view shows for AccountsQuery. The query is ordered, so whole lists can be
// compared.
const QStringList OpenAccounts = {u"1.1.01"_s, u"1.1.02"_s, u"1.1.03"_s, u"1.1.04"_s, u"1.1.05"_s, u"1.1.06"_s};

TEST_F(SqlRewriting, UserWhoIsNotAdministratorReadsTheRestrictedView)
{
    DB_Dll& db = openAs(QStringLiteral("ANA"));
    ASSERT_FALSE(db.gEsAdmin);
    QString sql = AccountsQuery;
    ado::Recordset rows;
    db.AbrirRecordset(sql, rows);
    // The caller's string now holds the statement as it was sent, with the view in place of the
    // table.
    EXPECT_EQ(sql, u"SELECT CODIGO FROM SS_MA_CUENTAS WHERE CODIGO LIKE '1.1.%' ORDER BY CODIGO"_s);
    EXPECT_EQ(codes(db, AccountsQuery), OpenAccounts);
    // The look-ups that build their own SQL go through the view as well, so the hidden account
    // does not exist for ANA and its description is empty.
    EXPECT_FALSE(db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.1.99"), QStringLiteral("CODIGO")));
    EXPECT_EQ(db.DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.1.99"), QStringLiteral("DESCRIPCION"),
                            QStringLiteral("CODIGO"))
                  .toText(),
              QString());
}

TEST_F(SqlRewriting, AdministratorAndMarkedTablesReadTheBaseRows)
{
    const QStringList allAccounts = OpenAccounts + QStringList{u"1.1.99"_s};
    DB_Dll& admin = openAs(QStringLiteral("ADMIN"));
    ASSERT_TRUE(admin.gEsAdmin);
    EXPECT_EQ(codes(admin, AccountsQuery), allAccounts);
    EXPECT_EQ(admin
                  .DatosTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1.1.99"), QStringLiteral("DESCRIPCION"),
                              QStringLiteral("CODIGO"))
                  .toText(),
              u"CAJA RESERVADA"_s);

    // A fresh object drops the administrator's connection and flag before ANA logs in on the same
    // global.
    ModGlobal::gDB() = DB_Dll();
    DB_Dll& user = openAs(QStringLiteral("ANA"));
    ASSERT_FALSE(user.gEsAdmin);
    EXPECT_EQ(codes(user, u"SELECT CODIGO FROM @Admin_MA_CUENTAS WHERE CODIGO LIKE '1.1.%' ORDER BY CODIGO"_s),
              allAccounts);
}

TEST_F(SqlRewriting, ScriptThatRebuildsAViewBuildsItOnTheRestrictedView)
{
    DB_Dll& db = openAs(QStringLiteral("ANA"));
    // The view is created first so that the script has something to drop, and this first version
    // stands on the base table. The script holds both DROP and CREATE, so its version is built on
    // SS_MA_CUENTAS and the count of 1.1.99 falls to 0.
    db.gCnn->Execute(u"CREATE VIEW V_CUENTAS_CAJA AS SELECT CODIGO FROM MA_CUENTAS"_s);
    db.EjecutaConsultaSQL(
        u"DROP VIEW V_CUENTAS_CAJA;\r\nCREATE VIEW V_CUENTAS_CAJA AS SELECT CODIGO FROM MA_CUENTAS"_s);
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM V_CUENTAS_CAJA WHERE CODIGO = '1.1.99'"_s), 0);

    // An ordinary statement runs on the base table, whoever sends it.
    long affected = 0;
    db.EjecutaConsultaSQL(u"UPDATE MA_CUENTAS SET DESCRIPCION = 'CAJA CERRADA' WHERE CODIGO = '1.1.99'"_s, &affected);
    // One affected row shows that the base table was updated, since the restricted view does not
    // contain 1.1.99.
    EXPECT_EQ(affected, 1);
}

TEST_F(SqlRewriting, OracleScriptRunsInItsOwnTransaction)
{
    DB_Dll& db = openOracle();
    ASSERT_TRUE(db.gConnString.startsWith(u"Provider=OraOLEDB.Oracle.1;"));
    db.gCnn->statementLog().setEnabled(true);

    // The statements are separated by spaces alone, so the script has to be cut where the next
    // INSERT or COMMIT begins. The log below shows the four pieces.
    QString script = u"BEGIN TRANSACTION INSERT INTO TA_CPTE (CODIGO, DESCRIPCION) VALUES ('X1', 'UNO') "
                     u"INSERT INTO TA_CPTE (CODIGO, DESCRIPCION) VALUES ('X2', 'DOS') COMMIT TRANSACTION"_s;
    long affected = 0;
    db.EjecutaConsultaSQL(script, &affected);

    EXPECT_EQ(db.gCnn->statementLog().texts(),
              (std::vector<QString>{
                  u"BEGIN TRANSACTION"_s, u"INSERT INTO TA_CPTE (CODIGO, DESCRIPCION) VALUES ('X1', 'UNO')"_s,
                  u"INSERT INTO TA_CPTE (CODIGO, DESCRIPCION) VALUES ('X2', 'DOS')"_s, u"COMMIT TRANSACTION"_s}));
    // The count is the sum over the script, one row from each INSERT, and the caller's string is
    // used up as its statements run.
    EXPECT_EQ(affected, 2);
    EXPECT_EQ(script, QString());
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM TA_CPTE WHERE CODIGO IN ('X1', 'X2')"_s), 2);

    // Begun and rolled back by the script: nothing stays.
    db.EjecutaConsultaSQL(u"BEGIN TRANSACTION\r\nINSERT INTO TA_CPTE (CODIGO, DESCRIPCION) VALUES ('X3', 'TRES')\r\n"
                          u"ROLLBACK TRANSACTION"_s);
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM TA_CPTE WHERE CODIGO = 'X3'"_s), 0);
}

TEST_F(SqlRewriting, FailingOracleStatementLeavesTheTransactionOpen)
{
    DB_Dll& db = openOracle();
    QString script = u"BEGIN TRANSACTION INSERT INTO TA_CPTE (CODIGO, DESCRIPCION) VALUES ('X1', 'UNO') "
                     u"INSERT INTO TA_MISSING (CODIGO) VALUES ('X2') COMMIT TRANSACTION"_s;
    db.EjecutaConsultaSQL(script);

    // What is left starts with the statement that failed, so the caller can see how far the script
    // got; its closing COMMIT has lost the word TRANSACTION. No exception is thrown, and the
    // failure shows in the connection's Errors.
    EXPECT_EQ(script, u"INSERT INTO TA_MISSING (CODIGO) VALUES ('X2') COMMIT"_s);
    EXPECT_GT(db.gCnn->Errors().Count(), 0);
    // X1 is visible because the count runs inside the transaction that is still open. The COMMIT
    // was not reached, so ending the transaction is left to the caller, and the rollback takes X1
    // away.
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM TA_CPTE WHERE CODIGO = 'X1'"_s), 1);
    db.gCnn->RollbackTrans();
    EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM TA_CPTE WHERE CODIGO = 'X1'"_s), 0);
}

TEST_F(SqlRewriting, OnlyAnOracleProviderGetsTheOracleDialect)
{
    DB_Dll db;
    const QString statement = u"SELECT TOP 1 * FROM T WHERE LEN(A) > 0 AND F = '01/02/2024'"_s;
    // ORACLE in the server's or database's name must not count; the provider decides.
    for (const QString& sqlServer :
         {u"PROVIDER=SQLOLEDB;Server=ORACLE01;Database =ORACLE_HIST;UId=a;Pwd=b;"_s, QString()}) {
        db.gConnString = ModGlobal::gDB().gConnString = sqlServer;
        EXPECT_EQ(db.ORACLE_Dicc(statement), statement);
        EXPECT_EQ(db.ORACLE_Dicc(u"len"_s), u"len"_s);
        EXPECT_EQ(ModGlobal::AdaptaSqlOracle(u"Select TOP 1 * from T"_s), u"Select TOP 1 * from T"_s);
    }
    db.gConnString = ModGlobal::gDB().gConnString = u"Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;"_s;
    // TOP 1 turns into a ROWNUM condition at the end, joined with AND here and started with WHERE
    // in the next check, where the statement has none. LEN becomes LENGTH and the quoted date is
    // wrapped in TO_DATE. The doubled spaces are part of the expected text.
    EXPECT_EQ(db.ORACLE_Dicc(statement),
              u"SELECT  * FROM T WHERE LENGTH(A) > 0 AND F = TO_DATE('01/02/2024','DD/MM/YYYY')  AND ROWNUM <= 1  "_s);
    EXPECT_EQ(ModGlobal::AdaptaSqlOracle(u"Select TOP 1 * from T"_s), u"Select  *  from T WHERE ROWNUM <=  1 "_s);
}

} // namespace
