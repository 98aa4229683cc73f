/*
 * Runs one FTP job described by a parameter string. TransfiereFTP hands it to a TransferRun, which
 * reads the parameters, prepares the FTP object, connects and then picks one kind of transfer from
 * ARCHIVO and DOWNLOAD. Each stage is a step under the Abort/Retry/Ignore box, and Abort travels
 * out as RunAbandoned. The stages share the parameters and the connection flag, so their order
 * matters: parameters, connection, transfer. Upload loops that lose a file call the connecting
 * stage again before their second try.
 */
#include "sending/sw_ftpc.h"

#include "sending/c_ftp.h"
#include "sending/frm_main_ftp.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/ftp_parameters.h"
#include "sending/mod_notificacion.h"

#include "core/paths.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"
#include "core/windows1252.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <vector>

namespace sending {

namespace {

const QString Uploading = QStringLiteral("||FTP Subiendo||");
const QString Downloading = QStringLiteral("||FTP Descargando||");
// A command file of 32767 lines still runs; with 32768, commandLines raises error 6 before a
// single line is uploaded.
constexpr qsizetype MaxCommandLines = 32767;

// Thrown when the user leaves the run from the error box; the end step still runs.
struct RunAbandoned {};

void showNotice(qint32 closeFlag)
{
    ModNotificacion::MuestraNotificacion(FrmNotificacionRecepcioon::instance(), closeFlag, 220, 5, 6375, 2190);
}

// Handles the events waiting at this moment, clicks as well as painting, so other slots can run in
// the middle of a transfer.
void letEventsRun()
{
    QCoreApplication::processEvents();
}

// Closes the notice and unloads the FTP window however the run ends.
class EndStep {
public:
    EndStep() = default;
    // A copy would close the notice and unload the FTP window a second time from its own
    // destructor.
    EndStep(const EndStep&) = delete;
    EndStep& operator=(const EndStep&) = delete;
    ~EndStep()
    {
        // A run that ends before its first notice, for example without a connection, may find no
        // notice window loaded; then there is nothing to close.
        if (FrmNotificacionRecepcioon::isLoaded())
            showNotice(1);
        frmMainFTP::unload();
    }
};

// The lines of a command file: Windows-1252, lines ended by CR LF (a last line without it counts too).
QStringList commandLines(const QString& path)
{
    // The name may differ in case from the one on disk. With no match the path is tried as given,
    // and a failed open becomes error 53.
    QFile file(core::findPathNoCase(path).value_or(path));
    if (!file.open(QIODevice::ReadOnly))
        throw core::VbError(53, QStringLiteral("File not found"));
    QString text = core::fromWindows1252(file.readAll());
    // Without this, the last line end would add an empty entry: "a.pdf\r\nb.pdf\r\n" must give two
    // lines, not three. The "\r" left behind goes in the loop below.
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Splitting an empty text would give one empty line instead of none.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.size() > MaxCommandLines)
        throw core::VbError(6, QStringLiteral("Overflow"));
    return lines;
}

// The state and stages of a single run. It holds references to the runner and to the caller's
// flag, so it must not outlive the TransfiereFTP call that made it.
class TransferRun {
public:
    TransferRun(SWFTPc& owner, bool& fallo) : owner_(owner), fallo_(fallo) {}

    void run(const QString& parametros, const QString& rutaComandos)
    {
        rutaComandos_ = rutaComandos;
        // Ignore goes on to the next step. If the error came after the login, such as a local
        // folder that can't be created, connected_ is already true and the transfer still runs.
        steps({
            [&] { readFtpParameters(parametros, p_); },
            [&] {
                ftp_.pProxyName = p_.PROXY;
                ftp_.pProxyPass = p_.PROXYPASS;
                ftp_.OcultarMsg = true;
                ftp_.SetModePassive();
                ftp_.SetTransferBinary();
            },
            [&] { connect(); },
            [&] {
                if (connected_)
                    transfer();
            },
        });
    }

private:
    // Runs the steps under the error box; leaving the box with Abort leaves the whole run.
    void steps(std::initializer_list<core::Step> list)
    {
        steps(std::span<const core::Step>(list.begin(), list.size()));
    }
    void steps(std::span<const core::Step> list)
    {
        // RunAbandoned is not a VbError, so Abort in the nested steps of uploadCommandFile leaves
        // the outer list too, without a second question.
        if (!core::runSteps([this](const core::VbError& error) { return report(error); }, list))
            throw RunAbandoned{};
    }

    // Shows what the run was working on, which is why the loops keep ARCHIVO and line_ up to date.
    // The button pressed goes back to the step runner as its answer.
    int report(const core::VbError& error) const
    {
        return ui::prompter().msgBox(QStringLiteral("Error ") + error.description() + QStringLiteral("\r\nArchivo:")
                                         + p_.ARCHIVO + QStringLiteral("\r\nDest: ") + p_.DIRDESTINO
                                         + QStringLiteral("\r\nimagen: ") + line_ + QStringLiteral("\r\nDirWeb ")
                                         + p_.DIRWEB,
                                     ui::vbAbortRetryIgnore, QStringLiteral("Atencion"));
    }

    // Tries the server, then once the fallback host, which stays the server for the rest of the run.
    void connect()
    {
        connected_ = ftp_.OpenConnection(p_.SERVER, p_.USUARIO, p_.PASSWORD, p_.PUERTO);
        if (!connected_) {
            const QString fallback = suite::installSettings().value(u"FTP", u"ServidorAlternativo");
            // The fallback host is tried with the same user, password and port; when none is
            // configured, the first failure stands.
            if (!fallback.isEmpty()) {
                p_.SERVER = fallback;
                connected_ = ftp_.OpenConnection(p_.SERVER, p_.USUARIO, p_.PASSWORD, p_.PUERTO);
            }
        }
        if (!connected_)
            return;
        p_.DIRWEB = absoluteRemoteFolder(p_.DIRWEB);
        // The folder must exist before it can be made current. Both calls are repeated on a
        // reconnect, because a new FTP session does not start in the folder the last one was in,
        // and the transfers name remote files without a path.
        ftp_.FtpCreaArbolDirectorios(p_.DIRWEB);
        ftp_.SetFTPDirectory(p_.DIRWEB);
        if (!p_.DIRDESTINO.isEmpty() && !QDir(localFolder()).exists())
            createLocalFolder();
    }

    // A new local folder is hidden from everyone but its owner. It stays writable for the owner: files are
    // downloaded into it later, and a folder's read-only mark never stopped that where the mark exists.
    void createLocalFolder() const
    {
        // mkpath creates missing parent folders as well; its failure becomes error 76 and brings
        // up the error box.
        if (!QDir().mkpath(localFolder()))
            throw core::VbError(76, QStringLiteral("Path not found"));
        QFile::setPermissions(localFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString localFolder() const { return core::normalizeSeparators(p_.DIRDESTINO); }
    // The name is put straight after DIRDESTINO, which must therefore already end with a
    // separator: "/out/" and "a.pdf" give "/out/a.pdf", but "/out" would give "/outa.pdf".
    QString localPath(const QString& name) const { return core::normalizeSeparators(QString(p_.DIRDESTINO + name)); }

    void notice(const QString& caption, const QString& title, const QString& detail)
    {
        FrmNotificacionRecepcioon& window = FrmNotificacionRecepcioon::instance();
        window.setWindowTitle(caption);
        window.LblTitulo->setText(title);
        // repaint() draws a visible label at once instead of waiting for the event loop.
        window.LblTitulo->repaint();
        window.LblInfo->setText(detail);
        window.LblInfo->repaint();
        emit owner_.NoticeWritten(caption, title, detail);
    }

    void transfer()
    {
        const bool all = core::equalsNoCase(p_.ARCHIVO, u"TODOS");
        const bool yes = core::equalsNoCase(p_.DOWNLOAD, u"SI");
        if (all && yes)
            downloadAll();
        else if (all)
            uploadAll();
        else if (core::equalsNoCase(p_.ARCHIVO, u"ComandosI.txt"))
            uploadCommandFile();
        else if (yes)
            downloadOne();
        else if (core::equalsNoCase(p_.DOWNLOAD, u"NO"))
            uploadOne();
        else if (core::equalsNoCase(p_.DOWNLOAD, u"BORRAR"))
            ftp_.DeleteFTPFile(p_.ARCHIVO);
    }

    void downloadOne()
    {
        notice(Downloading, QStringLiteral("Descargando Información"), QStringLiteral("Descargando ") + p_.ARCHIVO);
        showNotice(0);
        // The remote name stands alone because connect() has made DIRWEB the current server
        // folder; only the local side needs a path.
        ftp_.FTPDownloadFile(localPath(p_.ARCHIVO), p_.ARCHIVO);
    }

    void uploadOne()
    {
        notice(Uploading, QStringLiteral("Subiendo Información"), QStringLiteral("Subiendo ") + p_.ARCHIVO);
        showNotice(0);
        ftp_.FTPUploadFile(localPath(p_.ARCHIVO), p_.ARCHIVO);
    }

    void downloadAll()
    {
        if (!ftp_.GetDirectoryListing(QStringLiteral("*.*")))
            return;
        const cDirList listing = ftp_.Directory();
        for (const cDirItem& item : listing) {
            const QString name = core::trim(item.Filename);
            // Names come from the server and are appended to the local folder, so one carrying a
            // path could put the file outside DIRDESTINO. Folders are not descended into.
            if (item.Directory || !isBareFileName(name))
                continue;
            // The error box shows ARCHIVO, so it has to follow the file in hand.
            p_.ARCHIVO = name;
            ftp_.FTPDownloadFile(localPath(name), name);
        }
    }

    void uploadAll()
    {
        // The list is taken once, so files added during the run are not sent. Hidden files are
        // included, subfolders are not.
        const QStringList names =
            QDir(localFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names) {
            p_.ARCHIVO = name;
            notice(Uploading, QStringLiteral("Subiendo Información"), QStringLiteral("Subiendo ") + name);
            showNotice(0);
            letEventsRun();
            // A failed upload gets a new connection and one more try; whatever that try returns,
            // the loop moves on to the next file.
            if (!ftp_.FTPUploadFile(localPath(name), name)) {
                notice(Uploading, QStringLiteral("Subiendo "), QStringLiteral("** FALLO  ") + name);
                connect();
                if (connected_)
                    ftp_.FTPUploadFile(localPath(name), name);
                showNotice(0);
            }
            letEventsRun();
        }
    }

    void uploadCommandFile()
    {
        QStringList lines;
        // Joining and reading are separate steps, so that Retry after a failed read does not put
        // the folder in front of ARCHIVO a second time.
        steps({[&] { p_.ARCHIVO = core::joinPath(rutaComandos_, p_.ARCHIVO); },
               [&] { lines = commandLines(p_.ARCHIVO); }});
        // With one step per line, an error in one file can be ignored and the rest still go. The
        // steps refer to the local list, so they must run before this method returns.
        std::vector<core::Step> perLine;
        for (qsizetype i = 0; i < lines.size(); ++i)
            perLine.emplace_back([this, &lines, i] { uploadLine(lines[i], i + 1, lines.size()); });
        steps(perLine);
    }

    void uploadLine(const QString& line, qsizetype i, qsizetype n)
    {
        // Skipped lines still count in the notice: with an empty second line out of three, it goes
        // from "Subiendo 1 de 3" to "Subiendo 3 de 3".
        if (line.isEmpty() || !isBareFileName(line))
            return;
        line_ = line;
        const QString title = QStringLiteral("Subiendo %1 de %2").arg(i).arg(n);
        notice(Uploading, title, QStringLiteral("Subiendo ") + line);
        showNotice(0);
        letEventsRun();
        if (ftp_.FTPUploadFile(localPath(line), line)) {
            // One uploaded line is enough to clear the flag that TransfiereFTP set on entry.
            fallo_ = false;
        } else {
            notice(Uploading, title, QStringLiteral("** FALLO  ") + line);
            // Opens a new session, possibly on the fallback host, and returns to DIRWEB; the
            // second try is made only if that works.
            connect();
            if (connected_) {
                notice(Uploading, title, QStringLiteral("** REINTENTANDO  ") + line);
                if (ftp_.FTPUploadFile(localPath(line), line)) {
                    fallo_ = false;
                    notice(Uploading, title, QStringLiteral("** OK  ") + line);
                }
            }
            showNotice(0);
        }
        letEventsRun();
    }

    SWFTPc& owner_;
    bool& fallo_;
    QString rutaComandos_;
    // Changes during the run: SERVER may become the fallback host, DIRWEB is made absolute and
    // ARCHIVO follows the file being handled.
    FtpParameters p_;
    cFTP ftp_;
    // The outcome of the latest OpenConnection; false until one succeeds.
    bool connected_ = false;
    // The last command file line tried, for the error box; empty in the other kinds of run.
    QString line_;
};

} // namespace

void SWFTPc::TransfiereFTP(QString& Parametros, bool& Fallo, QString& RutaComandos)
{
    if (RutaComandos.isEmpty())
        RutaComandos = core::withTrailingSeparator(sys::dataFolder());
    // Set before any work, so a run that never connects comes back as failed.
    Fallo = true;
    // Returns before the end step exists, since its destructor would unload the window just shown.
    if (core::trim(Parametros).isEmpty()) {
        frmMainFTP::instance().show();
        return;
    }
    // Declared before the run so that it is destroyed after it: the FTP object goes first, then
    // the notice and the window.
    const EndStep end;
    TransferRun run(*this, Fallo);
    try {
        run.run(Parametros, RutaComandos);
    } catch (const RunAbandoned&) {
    }
}

} // namespace sending
