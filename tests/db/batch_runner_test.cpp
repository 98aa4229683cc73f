/*
 * Checks how a list of statements is run as one batch in a single transaction: it commits as a
 * whole, or it rolls back and leaves a row in AUX_ERR. Each test builds a list, mostly with
 * cashDeskInserts(), passes it to run() and compares the returned Outcome with what the tables
 * then hold. Clock, date separators, machine and user are fixed by the fixture so that the error
 * row can be compared exactly. A message box has to be announced to the prompter before the run
 * that raises it.
 */
#include "db_fixture.h"

#include "db/audit_rows.h"
#include "db/batch_runner.h"
#include "db/statement_builder.h"

#include "platform/ado/constants.h"
#include "platform/ui/prompter.h"

#include "core/format_locale.h"

#include "support/fake_clock.h"
#include "support/fake_environment.h"
#include "support/qt_printers.h"

#include <QCoreApplication>

namespace {

class BatchRunner : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        QCoreApplication::setApplicationName(QStringLiteral("Brenvat"));
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(previousName);
        DbTest::TearDown();
    }

    // The outputs of one run, starting from values a run must not touch unless it says so.
    struct Outcome {
        // The starting values differ from those of a good run (false and 0), so a test can tell an
        // output that was written from one that was left alone.
        bool error = true;
        long native = -1;
        QString batch = QStringLiteral("untouched");
        QString errorText = QStringLiteral("untouched");
    };

    // The outputs go to the runner by reference inside a fresh Outcome, so nothing carries over
    // between two runs in one test.
    Outcome run(const QStringList& statements, bool ignoreDuplicates = false, bool ignoreReferences = false,
                bool showMessage = true)
    {
        Outcome o;
        ModGlobal::GActualizarDatoScript(statements, o.error, o.native, ignoreDuplicates, ignoreReferences, o.batch,
                                         o.errorText, showMessage);
        return o;
    }

    // A statement list as callers build it: an insert of a cash desk per code.
    static QStringList cashDeskInserts(std::initializer_list<const char16_t*> codes)
    {
        // The list begins with an empty element. The statements built for two codes are found at
        // positions 1 and 3, which is why the commit test picks those two.
        QStringList statements{QString()};
        QString condition;
        for (const char16_t* code : codes) {
            ModGlobal::AgregaCampoSql(QStringLiteral("IDCAJAS"), QString::fromUtf16(code), QStringLiteral("'"), true);
            ModGlobal::AgregaCampoSql(QStringLiteral("DESCRIPCION"), QStringLiteral("CAJA NUEVA"), QStringLiteral("'"),
                                      false);
            // The fields gathered by the two calls above are turned into one insert per round and
            // added to the same list.
            ModGlobal::ArmaSentenciaSql(ModGlobal::gCamposSql, statements, QStringLiteral("TA_CAJAS"), false,
                                        condition);
        }
        return statements;
    }

    long count(const QString& sql) { return static_cast<long>(scalar(sql).toInt64()); }

    const QString previousName = QCoreApplication::applicationName();
    // AUX_ERR stores this instant to the minute with a two-digit year, as "09/07/24 16:45"; the 30
    // seconds are dropped.
    FakeClock clock{QDateTime(QDate(2024, 7, 9), QTime(16, 45, 30))};
    const core::FormatLocale separators; // "/" and ":", as the users' regional settings have them
    // Built from the member above it. Members are initialised in the order they are declared, so
    // the two lines must not be swapped.
    core::ScopedFormatLocale locale{separators};
    FakeEnvironment env{QStringLiteral("CAJA01"), QStringLiteral("operador")};
};

TEST_F(BatchRunner, ABatchRunsInOneTransactionAndCommits)
{
    const QStringList statements = cashDeskInserts({u"  21", u"  22"});

    const Outcome o = run(statements);

    EXPECT_FALSE(o.error);
    EXPECT_EQ(o.native, 0);
    // The batch text is the opening of the transaction followed by each statement and a carriage
    // return. The blank elements of the list leave no trace in it.
    EXPECT_EQ(o.batch, QStringLiteral("BEGIN TRANSACTION \r\r\r") + statements[1] + u'\r' + statements[3] + u'\r');
    // A good run does not write the error text, so a caller must look at the error flag and not at
    // this string.
    EXPECT_EQ(o.errorText, QStringLiteral("untouched"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS WHERE IDCAJAS IN ('  21', '  22')")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS WHERE IDCAJAS = '  21'")), 1)
        << "the transaction is closed: the rows are visible on the same connection after it";
}

TEST_F(BatchRunner, OnlyBlankElementsSendNothing)
{
    const long before = count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS"));
    const Outcome o = run({QString(), QStringLiteral("   "), QString()});
    EXPECT_FALSE(o.error);
    // The error flag is reset even though nothing is sent, but the native code, batch and text
    // keep what the caller put in them.
    EXPECT_EQ(o.native, -1);
    EXPECT_EQ(o.batch, QStringLiteral("untouched"));
    EXPECT_EQ(o.errorText, QStringLiteral("untouched"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS")), before);
}

// An audit row that failed before leaves its error behind; the next good batch still commits.
TEST_F(BatchRunner, AnEarlierFailureDoesNotRollBackAGoodBatch)
{
    // Without the view the audit row cannot be written, which leaves an entry in the connection's
    // error list for the batch to start with.
    ModGlobal::gDB().gCnn->Execute(QStringLiteral("DROP VIEW V_MV_CPTEACCIONES"));
    QString complement;
    ModGlobal::RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("0001"), complement, true, false, false,
                                  QStringLiteral("Alta"), QStringLiteral("1.1.01"), false);
    // If the audit row had gone through, the rest of the test would prove nothing, so it stops
    // here.
    ASSERT_GT(ModGlobal::gDB().gCnn->Errors().Count(), 0) << "the audit row was meant to fail";

    const Outcome o = run(cashDeskInserts({u"  23"}));

    EXPECT_FALSE(o.error);
    EXPECT_EQ(o.native, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS WHERE IDCAJAS = '  23'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")), 0);
}

// Text that is no number is refused by a numeric column, as the server refuses it, and the whole
// batch rolls back.
TEST_F(BatchRunner, TextIntoANumericColumnRollsTheBatchBack)
{
    // The list holds an insert, an update with '12' that the column accepts, and one with 'abc'
    // that it refuses with error 245. Both earlier statements must be undone by the last one.
    QStringList statements = cashDeskInserts({u"  24"});
    statements << QStringLiteral("UPDATE TA_CAJAS SET CONFIDENCIAL = '12' WHERE IDCAJAS = '   1'")
               << QStringLiteral("UPDATE TA_CAJAS SET CONFIDENCIAL = 'abc' WHERE IDCAJAS = '   1'");
    prompter.expectMsgBox(QStringLiteral("Aviso al Operador!"), QStringLiteral("245 : ")).answer(ui::vbOK);

    const Outcome o = run(statements);

    EXPECT_TRUE(o.error);
    EXPECT_EQ(o.native, 245);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS WHERE IDCAJAS = '  24'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT CONFIDENCIAL FROM TA_CAJAS WHERE IDCAJAS = '   1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE ERROR = 245")), 1);

    // Dropping the 'abc' update leaves a list that succeeds. The insert of '  24' can run again
    // because the first attempt was rolled back, and 12 + 1 read back as 13 shows that the update
    // was kept.
    statements.removeLast();
    EXPECT_FALSE(run(statements).error);
    EXPECT_EQ(count(QStringLiteral("SELECT CONFIDENCIAL + 1 FROM TA_CAJAS WHERE IDCAJAS = '   1'")), 13);
}

TEST_F(BatchRunner, AnIgnoredDuplicateRollsBackAndIsRecordedWithoutABox)
{
    // Desk '   1' is already in the demo data, so the second insert fails, and the rollback takes
    // the valid '  21' with it.
    const Outcome o = run(cashDeskInserts({u"  21", u"   1"}), true);

    // Ignoring a duplicate only silences the message box: the run still reports an error and its
    // native code 2627.
    EXPECT_TRUE(o.error);
    EXPECT_EQ(o.native, 2627);
    EXPECT_TRUE(o.errorText.contains(QStringLiteral("PRIMARY KEY"), Qt::CaseInsensitive)) << o.errorText.toStdString();
    // An ignored error yields the bare server text, without the "2627 : " that a reported one
    // starts with.
    EXPECT_FALSE(o.errorText.startsWith(QStringLiteral("2627 : ")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS WHERE IDCAJAS = '  21'")), 0);

    ado::Recordset row = ModGlobal::gDB().gCnn->Execute(QStringLiteral("SELECT * FROM AUX_ERR"));
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row(QStringLiteral("PROCESO")).Value().toText(), QStringLiteral("Brenvat"));
    EXPECT_EQ(row(QStringLiteral("FECHA")).Value().toText(), QStringLiteral("09/07/24 16:45"));
    EXPECT_EQ(row(QStringLiteral("ERROR")).Value().toInt64(), 2627);
    // For the ignored error the description is 250 blanks, so the row is recognised by its number
    // and its SQL text.
    EXPECT_EQ(row(QStringLiteral("DESCRIPCION")).Value().toText(), QString(250, u' '));
    EXPECT_EQ(row(QStringLiteral("SQL")).Value().toText(), o.batch);
    EXPECT_EQ(row(QStringLiteral("PC")).Value().toText(), QStringLiteral("CAJA01"));
    EXPECT_EQ(row(QStringLiteral("USUARIO")).Value().toText(), QStringLiteral("ADMIN"));
    row.MoveNext();
    EXPECT_TRUE(row.Eof());
}

TEST_F(BatchRunner, AReferenceConflictIsShownUnlessIgnored)
{
    // Deleting an account that other rows refer to gives error 547. The same list runs three
    // times: ignored, shown and quiet, and no run removes the account.
    const QStringList statements{QString(), QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '1.1.01'"),
                                 QString()};
    const Outcome ignored = run(statements, false, true);
    EXPECT_TRUE(ignored.error);
    EXPECT_EQ(ignored.native, 547);

    prompter.expectMsgBox(QStringLiteral("Aviso al Operador!"), QStringLiteral("547 : "))
        .buttons(ui::vbCritical + ui::vbOKOnly)
        .answer(ui::vbOK);
    // Here only duplicates are ignored, which does not cover a reference conflict, so the box
    // appears. Each switch acts on its own kind of error.
    const Outcome shown = run(statements, true, false);
    EXPECT_TRUE(shown.error);
    EXPECT_TRUE(shown.errorText.startsWith(QStringLiteral("547 : ")));
    EXPECT_TRUE(shown.errorText.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(prompter.messages().value(0), shown.errorText);

    // With showMessage off there is no box, yet the error is still reported to the caller and
    // recorded.
    const Outcome quiet = run(statements, false, false, false);
    EXPECT_TRUE(quiet.error);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO = '1.1.01'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE ERROR = 547")), 3);
    // All three runs are recorded, but only the shown and the quiet one carry the numbered text;
    // the ignored one has a blank description.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE DESCRIPCION LIKE '547 : %'")), 2);
}

TEST_F(BatchRunner, WithSeveralServerMessagesTheLastIsLeftOut)
{
    // SQL Server follows a refused row with "The statement has been terminated." The batch's own
    // BEGIN TRANSACTION is what the refusal leaves open for the rollback.
    ModGlobal::gDB().gCnn->Execute(QStringLiteral("BEGIN TRANSACTION"));
    // Makes the next statement fail with two messages in one go, in the order in which the server
    // would send them.
    ModGlobal::gDB().gCnn->faultInjector().failNext(
        1,
        std::vector<ado::Error>{
            ado::Error(ado::hrIntegrityViolation, QStringLiteral("Violation of PRIMARY KEY constraint 'PK_X'."),
                       QStringLiteral("23000"), 2627, QStringLiteral("SQLOLEDB")),
            ado::Error(ado::hrIntegrityViolation, QStringLiteral("The statement has been terminated."),
                       QStringLiteral("01000"), 3621, QStringLiteral("SQLOLEDB")),
        });
    prompter
        .expectMsgBox(QStringLiteral("Aviso al Operador!"),
                      QStringLiteral("2627 : Violation of PRIMARY KEY constraint 'PK_X'.\r\n"))
        .answer(ui::vbOK);

    const Outcome o = run(cashDeskInserts({u"  23"}));

    // Of the two messages only the first reaches the text and the box, and the native code is its
    // 2627 and not 3621.
    EXPECT_EQ(o.errorText, QStringLiteral("2627 : Violation of PRIMARY KEY constraint 'PK_X'.\r\n"));
    EXPECT_EQ(o.native, 2627);
    // The connection's error list is empty after the run, so these two messages cannot be taken
    // for errors of a later batch.
    EXPECT_EQ(ModGlobal::gDB().gCnn->Errors().Count(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TA_CAJAS WHERE IDCAJAS = '  23'")), 0);
}

} // namespace
