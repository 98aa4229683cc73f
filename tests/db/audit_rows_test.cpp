/*
 * Exercises the two writers of log rows, one for actions on vouchers and one for statement errors,
 * and reads the rows back through the main connection. The fixture pins what would otherwise vary
 * in a row: the program name, the additional parameter, the server time and the machine. Those
 * pinned values are then compared column by column, including the padding and cutting to the width
 * of a column. Some arguments are passed by reference and may be filled in by the writer, so the
 * tests check them after the call as well.
 */
#include "db_fixture.h"

#include "db/audit_rows.h"
#include "db/server_time.h"
#include "db/statement_builder.h"

#include "state/session_state.h"

#include "support/fake_environment.h"
#include "support/qt_printers.h"

#include <QCoreApplication>

namespace {

class AuditRows : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        QCoreApplication::setApplicationName(QStringLiteral("Brenvat"));
        // The additional parameter is joined to the program name with a blank in the Proceso
        // column, as the expected "Brenvat CFG_CAJA" shows.
        ModGlobal::gParametroAdicional = QStringLiteral("CFG_CAJA");
        // With the reader fixed to 17 May 2024, the FECHAHORA column can be compared as exact
        // text, day first: "17/05/2024 10:22:05".
        db::setServerTimeReader([] { return QDateTime(QDate(2024, 5, 17), QTime(10, 22, 5)); });
    }
    void TearDown() override
    {
        // The reader, the parameter and the application name are process-wide, so they are put
        // back here or they would leak into the tests that run next.
        db::setServerTimeReader({});
        ModGlobal::gParametroAdicional.clear();
        QCoreApplication::setApplicationName(previousName);
        DbTest::TearDown();
    }

    // The action rows in the order they were written.
    ado::Recordset actions()
    {
        // Ordering by ID lets a test walk the rows in step with the calls that wrote them.
        return ModGlobal::gDB().gCnn->Execute(QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES ORDER BY ID"));
    }

    static QString text(const ado::Recordset& row, const char16_t* column)
    {
        return row(QString::fromUtf16(column)).Value().toText();
    }

    // Initialised when the fixture is constructed, which is before SetUp() replaces the name, so
    // it holds the value to restore.
    const QString previousName = QCoreApplication::applicationName();
    FakeEnvironment env{QStringLiteral("CAJA01"), QStringLiteral("operador")};
};

TEST_F(AuditRows, TheFailedLoginRecordOfTheStartUp)
{
    QString complement;
    ModGlobal::RegistraAccionCpte(QString(), QString(), complement, true, false, false,
                                  QStringLiteral("Intento de inicio de sesion fallido"), QString(), false);

    // An empty complement is turned into "0" in the caller's own variable, and the row stores the
    // number 0.
    EXPECT_EQ(complement, QStringLiteral("0"));
    EXPECT_TRUE(ModGlobal::gCamposSql.empty());
    ado::Recordset row = actions();
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(text(row, u"TC"), QString());
    EXPECT_EQ(text(row, u"IdComprobante"), QString());
    EXPECT_EQ(row(QStringLiteral("IdComplemento")).Value().toInt64(), 0);
    EXPECT_EQ(text(row, u"Tipo_accion"), QStringLiteral("A"));
    EXPECT_EQ(text(row, u"FECHAHORA"), QStringLiteral("17/05/2024 10:22:05"));
    EXPECT_EQ(text(row, u"Usuario"), QStringLiteral("ADMIN"));
    EXPECT_EQ(text(row, u"PC"), QStringLiteral("CAJA01"));
    EXPECT_EQ(text(row, u"SYSTEMUSER"), QStringLiteral("Intento de inicio de sesion fallido"));
    // The text is filled with blanks up to 255 characters, so a comparison with the bare name
    // would fail.
    EXPECT_EQ(text(row, u"Proceso"), (QStringLiteral("Brenvat CFG_CAJA")).leftJustified(255, u' '));
    EXPECT_EQ(text(row, u"ProcesoLote"), QString());
    EXPECT_EQ(text(row, u"Cuenta"), QString());
}

TEST_F(AuditRows, EachActionGetsItsCodeAndTheValuesTheirForm)
{
    struct Row {
        bool alta, modifica, baja, error;
        const char16_t* code;
    };
    // With no flag set the code is B, the same as for a deletion. With all four set the result is
    // ER, so the error flag wins over the others.
    const Row rows[] = {
        {true, false, false, false, u"A"},  {false, true, false, false, u"M"}, {false, false, true, false, u"B"},
        {false, false, false, false, u"B"}, {true, true, true, true, u"ER"},
    };
    for (const Row& r : rows) {
        // The complement is passed by reference, so each round starts from a new variable and then
        // proves that a numeric one is left alone.
        QString complement = QStringLiteral("7");
        ModGlobal::RegistraAccionCpte(QStringLiteral(" FC "), QStringLiteral("0001000001234A"), complement, r.alta,
                                      r.modifica, r.baja, QStringLiteral("  Anulado por O'Brien  "),
                                      QStringLiteral(" 1.1.01.0000000000099 "), r.error);
        EXPECT_EQ(complement, QStringLiteral("7"));
    }

    ado::Recordset row = actions();
    // The same table is walked again, one record per entry; the final Eof() check shows that no
    // call wrote a second row.
    for (const Row& r : rows) {
        ASSERT_FALSE(row.Eof());
        EXPECT_EQ(text(row, u"Tipo_accion"), QString::fromUtf16(r.code));
        EXPECT_EQ(text(row, u"TC"), QStringLiteral("FC"));
        EXPECT_EQ(text(row, u"IdComprobante"), QStringLiteral("0001000001234A"));
        EXPECT_EQ(row(QStringLiteral("IdComplemento")).Value().toInt64(), 7);
        EXPECT_EQ(text(row, u"SYSTEMUSER"), QStringLiteral("Anulado por O'Brien"));
        // The account is trimmed and then cut to 15 characters: "1.1.01.0000000000099" has 20, and
        // the last five, "00099", are dropped.
        EXPECT_EQ(text(row, u"Cuenta"), QStringLiteral("1.1.01.00000000"));
        row.MoveNext();
    }
    EXPECT_TRUE(row.Eof());
}

TEST_F(AuditRows, AComplementThatIsNotANumberWritesNoRow)
{
    // The complement is the one value here that must be a number. Text that is not one stops the
    // row from being written, and the count below shows that the DELETE inside it never ran.
    QString complement = QStringLiteral("1; DELETE FROM MA_CUENTAS");
    ModGlobal::RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("X"), complement, true, false, false, QString(),
                                  QString(), false);
    EXPECT_TRUE(actions().Eof());
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS")).toInt64(), 0);
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(AuditRows, AnErrorRowFillsTheProcessNameOfItsCaller)
{
    QString process;
    // An empty process name comes back filled with the program name, whereas "Otro" further down
    // comes back unchanged.
    ModGlobal::GrabaAuxErr(QStringLiteral("BEGIN TRANSACTION \r\r\rDELETE X\r"), process, 208,
                           QStringLiteral("208 : no such table: X\r\n"));
    QString other = QStringLiteral("Otro");
    ModGlobal::GrabaAuxErr(QStringLiteral("UPDATE Y"), other, 0, QString(2000, u'x'));

    EXPECT_EQ(process, QStringLiteral("Brenvat"));
    EXPECT_EQ(other, QStringLiteral("Otro"));
    ado::Recordset row = ModGlobal::gDB().gCnn->Execute(QStringLiteral("SELECT * FROM AUX_ERR ORDER BY ID"));
    EXPECT_EQ(text(row, u"Proceso"), QStringLiteral("Brenvat"));
    // Descriptions have a fixed width of 250: this short one is padded with blanks, and the one of
    // 2000 characters is cut.
    EXPECT_EQ(text(row, u"Descripcion"), QStringLiteral("208 : no such table: X\r\n").leftJustified(250, u' '));
    EXPECT_EQ(text(row, u"sql"), QStringLiteral("BEGIN TRANSACTION \r\r\rDELETE X\r"));
    row.MoveNext();
    // The row carries the program name even though the caller passed "Otro"; the argument does not
    // reach the column.
    EXPECT_EQ(text(row, u"Proceso"), QStringLiteral("Brenvat"));
    EXPECT_EQ(text(row, u"Descripcion"), QString(250, u'x'));
}

} // namespace
