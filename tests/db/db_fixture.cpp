/*
 * Gives every database test its own demo database in a temporary folder, together with fresh
 * global connections and a logged-in user. SetUp() builds the file through a separate connection,
 * openMain() then connects the way the program does, and TearDown() clears the shared state. The
 * remaining helpers run SQL on the main connection, so they need openMain() first.
 */
#include "db_fixture.h"

#include "platform/ado/demo_database.h"
#include "platform/ado/provider_map.h"
#include "state/session_state.h"

const QString DbTest::DatabaseName = QStringLiteral("demo.db");

void DbTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ado::Settings settings;
    // The program asks for SQLOLEDB; mapping that name to SQLite sends its connections to the
    // local file.
    settings.providers.set(QStringLiteral("SQLOLEDB"), QString::fromUtf16(ado::ProviderMap::SQLite));
    settings.dataFolder = dir.path();
    ado::setSettings(settings);

    ado::Connection creator;
    creator.Open(QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(DatabaseName)));
    ado::createDemoDatabase(creator, QStringLiteral(BRENVAT_SOURCE_DIR "/demo"));
    creator.Close();

    ModGlobal::gDB() = DB_Dll();
    ModGlobal::gDBSecundaria() = DB_Dll();
    ModGlobal::gUsuarioLogeado = QStringLiteral("ADMIN");
    ModGlobal::gPassword = QStringLiteral("clave");
}

void DbTest::TearDown()
{
    // Replacing the objects drops their connections before the settings are cleared and before the
    // fixture's folder is removed.
    ModGlobal::gDB() = DB_Dll();
    ModGlobal::gDBSecundaria() = DB_Dll();
    ModGlobal::gUsuarioLogeado.clear();
    ModGlobal::gPassword.clear();
    ado::setSettings({});
}

void DbTest::openMain(const char* backend)
{
    DB_Dll& db = ModGlobal::gDB();
    db.gServidor = QStringLiteral("SRV01");
    db.gDBName = DatabaseName;
    // A given backend replaces the mapping made in SetUp(), and the database is then named by its
    // full path.
    if (backend) {
        ado::Settings settings;
        settings.providers.set(QStringLiteral("SQLOLEDB"), QString::fromLatin1(backend));
        settings.dataFolder = dir.path();
        ado::setSettings(settings);
        db.gDBName = dir.filePath(DatabaseName);
    }
    db.gUsuario = DatabaseName;
    db.gUserPassWord = DatabaseName;
    db.OpenServerADODB(false, 3, {}, true, true);
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(db.gOpenFlag);
    ASSERT_EQ(db.gCnn->State(), ado::adStateOpen);
}

void DbTest::closeForGood()
{
    ModGlobal::gDB().gCnn->Close();
    // The provider named here does not exist, so every attempt to reopen fails, with the message
    // that expectReopenRefused() announces.
    ModGlobal::gDB().gConnString = QStringLiteral("Provider=Ninguno;Database=demo.db");
}

void DbTest::expectReopenRefused(int answer)
{
    prompter
        .expectMsgBox(QStringLiteral("ADODB.Connection - AsegurarConexion Aviso al operador!!!"),
                      QStringLiteral("Provider cannot be found"))
        .answer(answer);
}

void DbTest::execute(const QString& sql)
{
    ModGlobal::gDB().gCnn->Execute(sql);
}

core::Variant DbTest::scalar(const QString& sql)
{
    // Reads the first column of the first row, so the query must return at least one.
    ado::Recordset rows = ModGlobal::gDB().gCnn->Execute(sql);
    return rows(0).Value();
}
