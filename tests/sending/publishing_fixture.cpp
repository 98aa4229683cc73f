/*
 * Prepares and clears the surroundings of the publishing tests: a second SQLite database with one
 * configuration row, a loopback FTP server, and a web server for the same folder, so that uploaded
 * files can be fetched over HTTP. The FTP server must exist before useWebFolder() runs, which
 * writes its port into the settings.
 */
#include "publishing_fixture.h"

#include "sending/frm_main_ftp.h"
#include "sending/frm_notificacion_recepcioon.h"

#include "platform/ado/connection.h"
#include "state/session_state.h"

#include <QCoreApplication>

namespace {

const QString FtpUser = QStringLiteral("ftpkorva");
const QString FtpPassword = QStringLiteral("57390046");

} // namespace

void PublishingTest::SetUp()
{
    SendWindowTest::SetUp();
    ado::Connection creator;
    creator.Open(
        QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(QStringLiteral("zr.db"))));
    creator.Execute(QStringLiteral("CREATE TABLE TA_CONFIGURACION (GRUPO varchar(30) NOT NULL, CLAVE varchar(60) "
                                   "NOT NULL, VALOR text, VALORAUX text, POLITICANEGOCIO bit NOT NULL DEFAULT 0, "
                                   "PRIMARY KEY (GRUPO, CLAVE))"));
    creator.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                   "('DATOS', 'FTP_CODIGOCTA', ' C77 ')"));
    // Closed before the program's own connection to the second database is opened.
    creator.Close();
    ModGlobal::gDBSecundaria().gConnString = QStringLiteral("Provider=SQLOLEDB;Database=zr.db");
    ASSERT_TRUE(ModGlobal::gDBSecundaria().AsegurarConexion());

    ftp.emplace(LoopbackFtpServer::Security::Plain, FtpUser, FtpPassword);
    ASSERT_TRUE(ftp->listening());
    useWebFolder(ftp->home());
}

void PublishingTest::TearDown()
{
    frmMainFTP::unload();
    if (FrmNotificacionRecepcioon::isLoaded())
        FrmNotificacionRecepcioon::instance().close();
    // Carries out pending deleteLater() calls now, while the servers still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    web.reset();
    ftp.reset();
    SendWindowTest::TearDown();
}

void PublishingTest::useWebFolder(const QString& folder, const QByteArray& extra)
{
    web.emplace(folder);
    ASSERT_TRUE(web->listening());
    // The old settings object goes before its replacement is built.
    settings.reset();
    // The extra lines stand before [TLS], so they belong to the [FTP] section unless they open one
    // themselves.
    settings = std::make_unique<ScopedInstallSettingsFile>(demoSettings(
        "[FTP]\nServidor=127.0.0.1\nPuerto=" + QByteArray::number(ftp->port()) + "\nUsuario=" + FtpUser.toUtf8()
        + "\nClave=" + FtpPassword.toUtf8() + "\nServidorWeb=" + web->host().toUtf8() + "\nExigirTLS=NO\n" + extra
        + "[TLS]\nArchivoCA=" + LoopbackFtpServer::authorityFile().toUtf8() + "\n"));
}
