/*
 * Checks the look-ups that tell whether a key exists in a table and what a column of its row
 * holds, run against a private copy of the demo database. KeyLookups opens the main connection and
 * adds two rows of its own; LostLookUp opens it in another way and then makes server calls fail on
 * purpose. Boxes are queued on the prompter before the call that raises them, and the quiet cases
 * check that no prompt was made.
 */
#include "db_fixture.h"

#include "platform/sys/program_end.h"
#include "platform/ui/prompter.h"

namespace {

class KeyLookups : public DbTest {
protected:
    void SetUp() override
    {
        // The base class has to prepare the database copy before the connection is opened on it.
        DbTest::SetUp();
        openMain();
        // Codes the way another program may have stored them: unpadded, and with a quote.
        execute(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('7', NULL)"));
        // The doubled quote is SQL's escape, so the stored code is it's.
        execute(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('it''s', 'APOSTROFO')"));
    }

    DB_Dll& db() { return ModGlobal::gDB(); }
};

struct FindCase {
    const char* name;
    QString table;
    QString key;
    QString field;
    // Expected from ExisteEnTabla, which strips blanks from both the key and the column.
    bool trimmedFinds;
    // Expected from ExisteEnTablaST, which compares the key as it was given.
    bool untrimmedFinds;
};

void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << c.name;
}

class KeyFound : public KeyLookups, public ::testing::WithParamInterface<FindCase> {};

TEST_P(KeyFound, TrimmedLookUpIgnoresPaddingAndTheOtherDoesNot)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(db().ExisteEnTabla(c.table, c.key, c.field), c.trimmedFinds);
    EXPECT_EQ(db().ExisteEnTablaST(c.table, c.key, c.field), c.untrimmedFinds);
    // A key that is not found is an ordinary answer, not an error to show.
    EXPECT_TRUE(prompter.prompts().empty());
}

// The key "   7" meets the stored "7" only when both sides are trimmed; "1" meets the stored "
// 1" for the same reason. "ana  " is found both ways, because the comparison itself ignores
// trailing blanks and case. The quote in it's must be escaped by the look-up, or the statement
// would break.
INSTANTIATE_TEST_SUITE_P(Keys, KeyFound,
                         ::testing::Values(FindCase{"PaddedKeyStoredUnpadded", QStringLiteral("MA_CUENTAS"),
                                                    QStringLiteral("   7"), QStringLiteral("CODIGO"), true, false},
                                           FindCase{"UnpaddedKeyStoredPadded", QStringLiteral("TA_CAJAS"),
                                                    QStringLiteral("1"), QStringLiteral("IDCAJAS"), true, false},
                                           FindCase{"SameForm", QStringLiteral("TA_CAJAS"), QStringLiteral("   1"),
                                                    QStringLiteral("IDCAJAS"), true, true},
                                           FindCase{"TrailingBlanksAndCase", QStringLiteral("TA_USUARIOS"),
                                                    QStringLiteral("ana  "), QStringLiteral("NOMBRE"), true, true},
                                           FindCase{"KeyWithQuote", QStringLiteral("MA_CUENTAS"),
                                                    QStringLiteral("it's"), QStringLiteral("CODIGO"), true, true},
                                           FindCase{"Missing", QStringLiteral("TA_CAJAS"), QStringLiteral("9"),
                                                    QStringLiteral("IDCAJAS"), false, false}));

// Once a condition is given, the key plays no part: "nadie" succeeds through LUIS's row, and the
// existing key LUIS fails because no row meets the condition about ANA.
TEST_F(KeyLookups, ConditionReplacesTheKeyTest)
{
    const QString proformas = QStringLiteral("NOMBRE = 'LUIS' AND VERPROFORMA = 1");
    EXPECT_TRUE(db().ExisteEnTabla(QStringLiteral("TA_USUARIOS"), QStringLiteral("nadie"), QStringLiteral("NOMBRE"),
                                   nullptr, 8, proformas));
    EXPECT_FALSE(db().ExisteEnTabla(QStringLiteral("TA_USUARIOS"), QStringLiteral("LUIS"), QStringLiteral("NOMBRE"),
                                    nullptr, 8, QStringLiteral("NOMBRE = 'ANA' AND VERPROFORMA = 1")));
}

// With type 3 the key is compared as a number, so "1x" is read as 1 and finds an administrator,
// while no row holds 2.
TEST_F(KeyLookups, NumberKeyReadsItsLeadingNumber)
{
    EXPECT_TRUE(db().ExisteEnTabla(QStringLiteral("TA_USUARIOS"), QStringLiteral("1x"), QStringLiteral("ADMINISTRADOR"),
                                   nullptr, 3));
    EXPECT_FALSE(db().ExisteEnTabla(QStringLiteral("TA_USUARIOS"), QStringLiteral("2"), QStringLiteral("ADMINISTRADOR"),
                                    nullptr, 3));
}

TEST_F(KeyLookups, RecordsetIsLeftOpenOnTheFoundRowAndReopenedByTheNextCall)
{
    ado::Recordset rows;
    // The caller's recordset receives the row, so its other columns can be read without a second
    // query.
    ASSERT_TRUE(db().ExisteEnTabla(QStringLiteral("TA_CAJAS"), QStringLiteral("2"), QStringLiteral("IDCAJAS"), &rows));
    EXPECT_EQ(rows(QStringLiteral("DESCRIPCION")).Value().toText(), QStringLiteral("CAJA NORTE"));

    // Passed in while still open: the look-up has to deal with that itself, since the caller does
    // not close it between calls.
    ASSERT_TRUE(db().ExisteEnTabla(QStringLiteral("TA_CAJAS"), QStringLiteral("3"), QStringLiteral("IDCAJAS"), &rows));
    EXPECT_EQ(rows(QStringLiteral("DESCRIPCION")).Value().toText(), QStringLiteral("CAJA AUXILIAR"));

    // It stays open after a miss too, so callers must go by the returned value and not by the
    // state.
    EXPECT_FALSE(db().ExisteEnTabla(QStringLiteral("TA_CAJAS"), QStringLiteral("9"), QStringLiteral("IDCAJAS"), &rows));
    EXPECT_EQ(rows.State(), ado::adStateOpen);
}

TEST_F(KeyLookups, UpdatableRecordsetKeepsItsOwnCursorAndLock)
{
    ado::Recordset rows;
    // Set before the look-up, which must open with them. ADO's own defaults are forward-only and
    // read-only, and Update needs a lock type that allows writing.
    rows.setCursorType(ado::adOpenDynamic);
    rows.setLockType(ado::adLockOptimistic);
    ASSERT_TRUE(
        db().ExisteEnTablaST(QStringLiteral("TA_CAJAS"), QStringLiteral("   3"), QStringLiteral("IDCAJAS"), &rows));
    rows(QStringLiteral("DESCRIPCION")) = QStringLiteral("CAJA CHICA");
    rows.Update();
    // Read back with a separate query, to show that the change reached the table and not just the
    // recordset.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRIPCION FROM TA_CAJAS WHERE IDCAJAS = '   3'")).toText(),
              QStringLiteral("CAJA CHICA"));
}

// The call is made on the secondary object, whose connection is not open, and still finds the row;
// the unchanged state afterwards shows that it was not opened for the purpose.
TEST_F(KeyLookups, UntrimmedLookUpAlwaysReadsTheMainConnection)
{
    DB_Dll& other = ModGlobal::gDBSecundaria();
    EXPECT_TRUE(other.ExisteEnTablaST(QStringLiteral("TA_CAJAS"), QStringLiteral("   2"), QStringLiteral("IDCAJAS")));
    EXPECT_NE(other.gCnn->State(), ado::adStateOpen);
}

struct ValueCase {
    const char* name;
    QString table;
    QString key;
    QString returned;
    QString field;
    // A Variant because callers pass either a numeric code or the quote character as text.
    core::Variant type;
    // Narrows the key test here, whereas in ExisteEnTabla it takes its place.
    QString condition;
    QString expected;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueFound : public KeyLookups, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueFound, GivesTheColumnAsText)
{
    const ValueCase& c = GetParam();
    const core::Variant value = db().DatosTabla(c.table, c.key, c.returned, c.field, c.type, c.condition);
    // Text even for a NULL column or a missing row, so callers cannot tell those two apart from an
    // empty value.
    EXPECT_TRUE(value.isText());
    EXPECT_EQ(value.toText(), c.expected);
}

// LUIS has VERPROFORMA = 1, so asking for 0 as well as his name leaves no row and gives empty
// text. His UNEGOCIO comes back as "   2", with its padding: the key is trimmed, the value is not.
// In the last row "1.0" is read as the number 1 and matches the administrator flag.
INSTANTIATE_TEST_SUITE_P(
    Columns, ValueFound,
    ::testing::Values(ValueCase{"PaddedCode",
                                QStringLiteral("@Admin_V_TA_Cajas"),
                                QStringLiteral("1"),
                                QStringLiteral("Descripcion"),
                                QStringLiteral("IdCajas"),
                                8,
                                {},
                                QStringLiteral("CAJA PRINCIPAL")},
                      ValueCase{"NullColumn",
                                QStringLiteral("MA_CUENTAS"),
                                QStringLiteral("7"),
                                QStringLiteral("DESCRIPCION"),
                                QStringLiteral("CODIGO"),
                                8,
                                {},
                                QString()},
                      ValueCase{"NoRow",
                                QStringLiteral("MA_CUENTAS"),
                                QStringLiteral("8"),
                                QStringLiteral("DESCRIPCION"),
                                QStringLiteral("CODIGO"),
                                8,
                                {},
                                QString()},
                      ValueCase{"QuoteTypeIsText",
                                QStringLiteral("MA_CUENTAS"),
                                QStringLiteral("it's"),
                                QStringLiteral("DESCRIPCION"),
                                QStringLiteral("CODIGO"),
                                QStringLiteral("'"),
                                {},
                                QStringLiteral("APOSTROFO")},
                      ValueCase{"ConditionAdded", QStringLiteral("TA_USUARIOS"), QStringLiteral("LUIS"),
                                QStringLiteral("UNEGOCIO"), QStringLiteral("NOMBRE"), 8,
                                QStringLiteral("VERPROFORMA = 0"), QString()},
                      ValueCase{"ConditionHolds", QStringLiteral("TA_USUARIOS"), QStringLiteral("LUIS"),
                                QStringLiteral("UNEGOCIO"), QStringLiteral("NOMBRE"), 8,
                                QStringLiteral("VERPROFORMA = 1"), QStringLiteral("   2")},
                      ValueCase{"NumberKey",
                                QStringLiteral("TA_USUARIOS"),
                                QStringLiteral("1.0"),
                                QStringLiteral("NOMBRE"),
                                QStringLiteral("ADMINISTRADOR"),
                                5,
                                {},
                                QStringLiteral("ADMIN")}));

// Type 7 marks a date key. The blanks around it must go, and day 25 can only be read with the day
// first, so a swapped day and month would not pass.
TEST_F(KeyLookups, DateKeyIsWrittenForTheServer)
{
    execute(QStringLiteral("CREATE TABLE FERIADOS (FECHA datetime NOT NULL, MOTIVO varchar(30))"));
    execute(QStringLiteral("INSERT INTO FERIADOS (FECHA, MOTIVO) VALUES ('25/05/2024', 'REVOLUCION')"));
    EXPECT_EQ(db().DatosTabla(QStringLiteral("FERIADOS"), QStringLiteral(" 25/05/2024 "), QStringLiteral("MOTIVO"),
                              QStringLiteral("FECHA"), 7)
                  .toText(),
              QStringLiteral("REVOLUCION"));
}

TEST_F(KeyLookups, RowWrittenWithASqlLiteralIsFoundByItsText)
{
    const QString name = QStringLiteral("O'Higgins");
    // SQLValue supplies the quotes around the text and doubles the one inside it, so only the
    // closing bracket is added here.
    db().EjecutaConsultaSQL(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE) VALUES (") + db().SQLValue(name) + u')');
    // Checked first, so that a failed INSERT is not mistaken for a failed look-up.
    EXPECT_EQ(db().gCnn->Errors().Count(), 0);
    EXPECT_TRUE(db().ExisteEnTabla(QStringLiteral("TA_USUARIOS"), name, QStringLiteral("NOMBRE")));
    EXPECT_EQ(db().DatosTabla(QStringLiteral("TA_USUARIOS"), name, QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"))
                  .toText(),
              name);
}

// One lost connection leads to three boxes in a fixed order: the refused reopening, the recordset
// that could not be opened, and the read of that closed recordset.
TEST_F(KeyLookups, NoValueWhenTheConnectionCannotBeReopened)
{
    closeForGood();
    expectReopenRefused(ui::vbAbort);
    prompter.expectMsgBox(QStringLiteral(" - AbrirRecordset Aviso al operador!!!"), QStringLiteral("No hay conexión"))
        .answer(ui::vbAbort);
    // The open flag still says open, so the closed recordset is read and that error is reported too.
    prompter.expectMsgBox(QStringLiteral("Aviso al Operador"), QStringLiteral("object is closed")).answer(ui::vbAbort);
    const core::Variant value = db().DatosTabla(QStringLiteral("TA_CAJAS"), QStringLiteral("1"),
                                                QStringLiteral("DESCRIPCION"), QStringLiteral("IDCAJAS"));
    // Empty, not empty text: this is how an aborted read differs from a row that was not found.
    EXPECT_TRUE(value.isEmpty());
}

// The column does not exist, so reading it fails; with both closing flags set the failure turns
// into empty text and nobody is asked.
TEST_F(KeyLookups, IgnoredErrorsGiveEmptyTextWithoutABox)
{
    const core::Variant value =
        db().DatosTabla(QStringLiteral("TA_CAJAS"), QStringLiteral("1"), QStringLiteral("NO_EXISTE"),
                        QStringLiteral("IDCAJAS"), 8, {}, true, true);
    EXPECT_TRUE(value.isText());
    EXPECT_EQ(value.toText(), QString());
    EXPECT_TRUE(prompter.prompts().empty());
}

class LostLookUp : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Opened without a default database, so each reconnection is a single call to the server.
        db().OpenServerADODB(false, 3, QStringLiteral("Provider=SQLOLEDB;Database=demo.db"), false, true);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise work on a closed connection.
        ASSERT_TRUE(db().gOpenFlag);
    }

    DB_Dll& db() { return ModGlobal::gDB(); }
    bool lookUp()
    {
        return db().ExisteEnTabla(QStringLiteral("TA_CAJAS"), QStringLiteral("1"), QStringLiteral("IDCAJAS"));
    }
};

TEST_F(LostLookUp, TwoLossesAreRunAgainQuietly)
{
    // Two losses are within what the look-up retries on its own, so the third attempt finds the
    // row.
    db().gCnn->faultInjector().failNext(2, ado::nativeLostConnection, {}, 1);
    EXPECT_TRUE(lookUp());
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(LostLookUp, ThirdLossShowsTheErrorBox)
{
    // One loss more than the quiet attempts can absorb, so the server's message reaches the user.
    db().gCnn->faultInjector().failNext(3, ado::nativeLostConnection, QStringLiteral("Se cortó el enlace."), 1);
    prompter.expectMsgBox(QStringLiteral("Aviso al Operador"), QStringLiteral("Se cortó el enlace."))
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(ui::vbRetry);
    EXPECT_TRUE(lookUp()) << "retry runs the failing step again";

    // The faults armed above are used up, so they are set again to reach the box once more. This
    // time Abort gives up and the look-up reports false.
    db().gCnn->faultInjector().failNext(3, ado::nativeLostConnection, QStringLiteral("Se cortó el enlace."), 1);
    prompter.expectMsgBox(QStringLiteral("Aviso al Operador"), QStringLiteral("Se cortó el enlace."))
        .answer(ui::vbAbort);
    EXPECT_FALSE(lookUp());
}

// A reconnection that fails brings up a different box from a repeated loss: it offers Yes and No,
// not Abort, Retry and Ignore.
TEST_F(LostLookUp, ReconnectionThatFailsAsksAndNoEndsTheProgram)
{
    // The look-up, the silent reconnection and the second attempt fail.
    db().gCnn->faultInjector().failNext(3, ado::nativeLostConnection);
    prompter.expectMsgBox(QStringLiteral("AVISO AL OPERADOR"), QStringLiteral("Elija NO para cerrar la aplicacion"))
        .buttons(ui::vbYesNo + ui::vbCritical)
        .answer(ui::vbNo);
    // Ending the program surfaces as an exception, so the test process itself carries on.
    EXPECT_THROW(lookUp(), sys::ProgramEnded);
}

} // namespace
