/*
 * Tests how OpenLocalADODB opens an Access file: the connection string it builds from the fields
 * of DB_Dll, and what it does when the opening is refused. The fixture maps the Jet provider to
 * SQLite, so a test database stands in for the .MDB file. Refusals are queued on the connection
 * and user answers on the prompter, both before the call, because the prompts appear while it
 * runs. The results are then read from the shared DB_Dll object.
 */
#include "db_fixture.h"

#include "platform/ado/connection_string.h"
#include "platform/ado/provider_map.h"
#include "platform/ui/prompter.h"

namespace {

const QString FileFilter = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");

// The error number and the native code -1 are the same for every error built here, so only the
// state and the description can tell a missing file from a refused password.
ado::Error jetError(const char16_t* state, const char16_t* description)
{
    return ado::Error(ado::hrUnspecified, QString::fromUtf16(description), QString::fromUtf16(state), -1,
                      QStringLiteral("Microsoft JET Database Engine"));
}

class LocalDatabase : public DbTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the provider map and fields set below are the last word
        // before each test.
        DbTest::SetUp();
        ado::Settings settings = ado::settings();
        settings.providers.set(DB_Dll::pJETOLEDB40(), QStringLiteral("SQLite"));
        ado::setSettings(settings);
        db().gProveedor = DB_Dll::pJETOLEDB40();
        db().gDBName = DatabaseName;
        db().gUsuario = QStringLiteral("Admin");
    }

    DB_Dll& db() { return ModGlobal::gDB(); }
    // Makes the next openings fail; once the count is used up the connection works again, so
    // refuse(1, ...) lets a second attempt succeed.
    void refuse(int times, ado::Error error) { db().gCnn->faultInjector().failNext(times, std::move(error)); }
    bool opened() { return db().gCnn->State() == ado::adStateOpen; }
};

TEST_F(LocalDatabase, OpensTheFileFromItsFields)
{
    // Extended text goes to the end as it is, so it has to bring its own closing semicolon.
    db().gExtended = QStringLiteral("Mode=Read;");
    db().OpenLocalADODB();
    EXPECT_TRUE(opened());
    EXPECT_EQ(
        db().gConnString,
        QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =demo.db;User Id=Admin;Password=;Mode=Read;"));
    EXPECT_FALSE(db().gOpenFlag) << "the flag is the caller's to set";
}

TEST_F(LocalDatabase, KeyNamesAndAGivenStringAreUsed)
{
    // The empty first argument asks for a string built from the fields; the other two replace the
    // key names "User Id" and "Password".
    db().OpenLocalADODB({}, QStringLiteral("UID"), QStringLiteral("PWD"));
    EXPECT_EQ(db().gConnString,
              QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =demo.db;UID=Admin;PWD=;"));

    // Without closing here, the last check would pass on the connection left open by the first
    // call.
    db().gCnn->Close();
    const QString given = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=demo.db");
    db().OpenLocalADODB(given);
    EXPECT_EQ(db().gConnString, given);
    EXPECT_TRUE(opened());
}

TEST_F(LocalDatabase, WithoutFileNameAsksForOneAndCancelOpensNothing)
{
    // A name made of blanks counts as no name at all.
    db().gDBName = QStringLiteral("  ");
    prompter.expectOpenFile(QStringLiteral("Buscar Base de Datos")).cancel();
    db().OpenLocalADODB();
    EXPECT_FALSE(opened());
    // Stops the test here on a wrong count, since reading prompts()[0] from an empty list would be
    // undefined.
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].filter, FileFilter);
}

TEST_F(LocalDatabase, MissingFileIsAskedForAndTheOpeningStartsOver)
{
    // The failure is simulated, as demo.db exists; the second attempt uses the full path from the
    // file dialog, which also replaces gDBName.
    refuse(1, jetError(u"3024", u"Could not find file 'viejo.mdb'."));
    prompter.expectOpenFile(QStringLiteral("Buscar Base de Datos")).answer(dir.filePath(DatabaseName));
    db().OpenLocalADODB();
    EXPECT_TRUE(opened());
    EXPECT_EQ(db().gDBName, dir.filePath(DatabaseName));
}

TEST_F(LocalDatabase, RefusedPasswordIsAskedFor)
{
    refuse(1, jetError(u"3031", u"Not a valid password."));
    prompter.expectInputBox(QStringLiteral("Password Access"), QStringLiteral("ingrese el password:"))
        .answer(u"clave1");
    db().OpenLocalADODB();
    EXPECT_TRUE(opened());
    EXPECT_TRUE(db().gConnString.endsWith(QStringLiteral("Password=; Jet OLEDB:Database Password=clave1;")));
}

TEST_F(LocalDatabase, TypedValuesCannotAddConnectionKeys)
{
    db().gUsuario = QStringLiteral("Admin;Mode=Share");
    db().gUserPassWord = QStringLiteral("p}w;d");
    refuse(1, jetError(u"3031", u"Not a valid password."));
    prompter.expectInputBox(QStringLiteral("Password Access"), QStringLiteral("ingrese el password:"))
        .answer(u"a;Mode=Share");
    db().OpenLocalADODB();
    EXPECT_TRUE(opened());
    // A value holding a semicolon is wrapped in braces and a closing brace inside it is doubled,
    // so "p}w;d" becomes "{p}}w;d}" and parses back as one value.
    EXPECT_EQ(db().gConnString,
              QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =demo.db;User Id={Admin;Mode=Share};"
                             "Password={p}}w;d}; Jet OLEDB:Database Password={a;Mode=Share};"));
    const auto cs = ado::ConnectionString::parse(db().gConnString);
    EXPECT_FALSE(cs.contains(u"Mode"));
    EXPECT_EQ(cs.value(u"Jet OLEDB:Database Password"), QStringLiteral("a;Mode=Share"));
}

TEST_F(LocalDatabase, StoredPasswordIsTriedWhenPasswordsAreNotAskedFor)
{
    // No input box is expected here: the stored password goes into the database password key for
    // the second attempt.
    db().gIgnoraPassWord = true;
    db().gUserPassWord = QStringLiteral("guardada");
    refuse(1, jetError(u"3031", u"Not a valid password."));
    db().OpenLocalADODB();
    EXPECT_TRUE(opened());
    EXPECT_TRUE(db().gConnString.endsWith(QStringLiteral(";Jet OLEDB:Database Password=guardada;")));
}

TEST_F(LocalDatabase, PasswordIsAskedForThreeTimesAtMost)
{
    // Four refusals cover the first attempt and one after each of the three answers; the fourth
    // ends in the message box.
    refuse(4, jetError(u"3031", u"Not a valid password."));
    prompter.expectInputBox(QStringLiteral("Password Access")).answer(u"mala").times(3);
    prompter.expectMsgBox(QString(), QStringLiteral("-2147467259  Not a valid password."))
        .buttons(ui::vbCritical + ui::vbOKOnly)
        .answer(ui::vbOK);
    db().OpenLocalADODB();
    EXPECT_FALSE(opened());
}

TEST_F(LocalDatabase, CancelledPasswordGivesUp)
{
    // Just one refusal is queued, so a further attempt would open the connection; finding it
    // closed proves that cancelling ends the call.
    refuse(1, jetError(u"3031", u"Not a valid password."));
    prompter.expectInputBox(QStringLiteral("Password Access")).cancel();
    db().OpenLocalADODB();
    EXPECT_FALSE(opened());
}

TEST_F(LocalDatabase, OtherErrorsAreShownWithTheirNumber)
{
    refuse(1, jetError(u"3343", u"Unrecognized database format."));
    // The message is the error number, two blanks and the description; the state 3343 is not part
    // of it.
    prompter.expectMsgBox(QString(), QStringLiteral("-2147467259  Unrecognized database format.")).answer(ui::vbOK);
    db().OpenLocalADODB();
    EXPECT_FALSE(opened());
}

} // namespace
