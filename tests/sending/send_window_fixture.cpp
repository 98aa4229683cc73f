/*
 * Builds the starting state shared by the send window tests and undoes it afterwards. SetUp opens
 * the database first, then puts folders, settings and services in place, and creates the window
 * last; TearDown starts with the window. The eMailAux and ModGlobal values are globals, so they
 * are reset here to keep one test from leaking into the next.
 */
#include "send_window_fixture.h"

#include "output/email_aux.h"

#include "forms/form_services.h"
#include "session/config_store.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include <QDir>

// The extra bytes land after the [Correo] section, so lines without a section header of their own
// become part of it.
QByteArray demoSettings(const QByteArray& extra)
{
    return QByteArrayLiteral("[Cifrado]\nClave=4WGl6LgbL2qwtpw2KxNo+qKmy+evfMAZMiNu4OOvetw=\n"
                             "[Correo]\nUsuario=envios@servicio.example\nServidor=mail.servicio.example\n"
                             "Clave=Kv7/EnvIos\nServidorCorreo=smtp.servicio.example\n")
        + extra;
}

void SendWindowTest::SetUp()
{
    DbTest::SetUp();
    openMain();
    ModGlobal::gUsuarioLogeado = QStringLiteral("ANA");
    ModGlobal::gTablaConfiguracion.clear();
    ModGlobal::gCfgCache.reset();
    // The folders must exist before the overrides below point the program at them.
    ASSERT_TRUE(QDir().mkpath(programFolder()));
    ASSERT_TRUE(QDir().mkpath(tempFolder()));
    folders.emplace(sys::FolderOverrides{programFolder(), programFolder(), tempFolder()});
    settings = std::make_unique<ScopedInstallSettingsFile>(demoSettings());
    forms::installFormServices();
    sending::setLookupService(&lookup);
    eMailAux::gModoEnvio = 0;
    eMailAux::gDestinatarios = QStringList{QString()};
    window = std::make_unique<RecordingFrmEnviar>();
}

void SendWindowTest::TearDown()
{
    window.reset();
    // The service was given the address of a member of this fixture, so it is withdrawn before
    // that member dies.
    sending::setLookupService(nullptr);
    eMailAux::gModoEnvio = 0;
    eMailAux::gPara.clear();
    eMailAux::gAsunto.clear();
    eMailAux::gMensaje.clear();
    eMailAux::gDestinatarios = QStringList{QString()};
    settings.reset();
    folders.reset();
    ModGlobal::gCfgCache.reset();
    DbTest::TearDown();
}

void SendWindowTest::putConfig(const QString& clave, const QString& valor, const QString& valorAux)
{
    DB_Dll& db = ModGlobal::gDB();
    // Deleting first leaves one row for the key whether or not the demo data already had it.
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = %1").arg(db.SQLValue(clave)));
    execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, POLITICANEGOCIO) "
                           "VALUES ('DATOS', %1, %2, %3, 0)")
                .arg(db.SQLValue(clave), db.SQLValue(valor), db.SQLValue(valorAux)));
}
