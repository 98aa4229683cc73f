#pragma once

#include <QObject>
#include <QString>

namespace sending {

// The FTP command runner: one call connects, then uploads, downloads or deletes what a parameter string
// of "KEY=value;" pairs asks (DOWNLOAD, PUERTO, SERVER, USUARIO, PASSWORD, ARCHIVO, DIRWEB, DIRDESTINO,
// PROXY, PROXYPASS), or uploads the files a command file names. It works silently behind the transfer
// notice; only an unexpected error asks (Abort, Retry, Ignore).
class SWFTPc : public QObject {
    Q_OBJECT

public:
    // `Fallo` is set on entry and cleared when a line of the command file is uploaded. An empty
    // `RutaComandos` becomes the data folder with a trailing separator. A blank parameter string opens the
    // interactive FTP window and returns. Whatever way the call ends, the notice is closed and the FTP
    // window unloaded (except for that blank string).
    void TransfiereFTP(QString& Parametros, bool& Fallo, QString& RutaComandos);

signals:
    // The notice's caption, title line and detail line, each time the runner writes them.
    void NoticeWritten(const QString& caption, const QString& title, const QString& detail);
};

} // namespace sending
