/*
 * Builds the temporary folders and settings the FTP window tests run in, and clears up their
 * windows. The constructor makes the folders first, then points the program at them. A test calls
 * startServer before asking for a remote path, since that path is read from the server.
 */
#include "ftp_windows_fixture.h"

#include "sending/frm_main_ftp.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/mod_notificacion.h"

#include "support/file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

FtpWindowsTest::FtpWindowsTest()
    : settings("[Cifrado]\nClave=4WGl6LgbL2qwtpw2KxNo+qKmy+evfMAZMiNu4OOvetw=\n"
               "[FTP]\nServidorAlternativo=127.0.0.1\nExigirTLS=NO\n")
{
    QDir(root.path()).mkpath(QStringLiteral("program"));
    QDir(root.path()).mkpath(QStringLiteral("data"));
    folders.emplace(sys::FolderOverrides{root.filePath(QStringLiteral("program")), dataFolder(), {}});
}

void FtpWindowsTest::TearDown()
{
    unloadWindows();
}

void FtpWindowsTest::startServer(const LoopbackFtpServer::Options& options)
{
    server.emplace(LoopbackFtpServer::Security::Plain, User, Password, options);
    // A failed assertion here leaves just this helper, so the calling test still goes on.
    ASSERT_TRUE(server->listening());
}

bool FtpWindowsTest::noticeClosesAndUnloads()
{
    if (FrmNotificacionRecepcioon::isLoaded()) {
        ModNotificacion::NoticeAnimation* animation =
            ModNotificacion::NoticeAnimation::of(FrmNotificacionRecepcioon::instance());
        // Any other animation means the notice is not closing, so there is nothing to wait for.
        if (!animation || animation->kind() != ModNotificacion::NoticeAnimation::Kind::Shrink)
            return false;
        clock.advance(2000);
        animation->tick();
        // Objects given to deleteLater stay alive until their event is delivered, and no event
        // loop runs here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return !FrmNotificacionRecepcioon::isLoaded();
}

void FtpWindowsTest::writeFile(const QString& path, const QByteArray& data)
{
    writeBytes(path, data);
}

QByteArray FtpWindowsTest::readFile(const QString& path)
{
    return readBytes(path, "<missing>");
}

void FtpWindowsTest::unloadWindows()
{
    frmMainFTP::unload();
    if (FrmNotificacionRecepcioon::isLoaded())
        FrmNotificacionRecepcioon::instance().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
