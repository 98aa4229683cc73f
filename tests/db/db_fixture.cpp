#include "db_fixture.h"

#include "platform/ado/provider_map.h"
#include "session/session_state.h"

const QString DbTest::DatabaseName = QStringLiteral("caja.db");

namespace {

const char16_t* const Schema = uR"sql(
CREATE TABLE TA_USUARIOS (NOMBRE varchar(30) NOT NULL PRIMARY KEY, Administrador int NULL, VERPROFORMA int NULL);
INSERT INTO TA_USUARIOS (NOMBRE, Administrador, VERPROFORMA) VALUES ('ADMIN', 1, 1);
INSERT INTO TA_USUARIOS (NOMBRE, Administrador, VERPROFORMA) VALUES ('ANA', 0, 1);
INSERT INTO TA_USUARIOS (NOMBRE, Administrador, VERPROFORMA) VALUES ('LUIS', NULL, 0);
CREATE TABLE MA_CUENTAS (Codigo varchar(10) NOT NULL PRIMARY KEY, Descripcion varchar(20) NULL, Saldo money NULL,
                         Alta datetime NULL);
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Saldo, Alta) VALUES ('1', 'Caja', 10.5, '01/02/2024');
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Saldo, Alta) VALUES ('   2', 'Banco', 20, '15/03/2024');
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Saldo, Alta) VALUES ('3', NULL, NULL, NULL);
CREATE VIEW V_TA_CAJAS AS SELECT Codigo AS IdCajas, Descripcion FROM MA_CUENTAS;
)sql";

} // namespace

void DbTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ado::Settings settings;
    settings.providers.set(QStringLiteral("SQLOLEDB"), QString::fromUtf16(ado::ProviderMap::SQLite));
    settings.dataFolder = dir.path();
    ado::setSettings(settings);

    ado::Connection creator;
    creator.Open(QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(DatabaseName)));
    creator.Execute(QString::fromUtf16(Schema));
    creator.Close();

    ModGlobal::gDB() = DB_Dll();
    ModGlobal::gDBSecundaria() = DB_Dll();
    ModGlobal::gUsuarioLogeado = QStringLiteral("ADMIN");
    ModGlobal::gPassword = QStringLiteral("clave");
}

void DbTest::TearDown()
{
    ModGlobal::gDB() = DB_Dll();
    ModGlobal::gDBSecundaria() = DB_Dll();
    ModGlobal::gUsuarioLogeado.clear();
    ModGlobal::gPassword.clear();
    ado::setSettings({});
}

void DbTest::openMain()
{
    DB_Dll& db = ModGlobal::gDB();
    db.gServidor = QStringLiteral("SRV01");
    db.gDBName = DatabaseName;
    db.gUsuario = DatabaseName;
    db.gUserPassWord = DatabaseName;
    db.OpenServerADODB(false, 3, {}, true, true);
    ASSERT_TRUE(db.gOpenFlag);
    ASSERT_EQ(db.gCnn->State(), ado::adStateOpen);
}

void DbTest::execute(const QString& sql)
{
    ModGlobal::gDB().gCnn->Execute(sql);
}

core::Variant DbTest::scalar(const QString& sql)
{
    ado::Recordset rows = ModGlobal::gDB().gCnn->Execute(sql);
    return rows(0).Value();
}
