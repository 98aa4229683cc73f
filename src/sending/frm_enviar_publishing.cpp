/*
 * Publishes a local file on the web server and leaves the resulting address in LinkAdjuntoWeb.
 * uploadAdjuntoWeb copies the file into the data folder under its published name, writes that name
 * to a command file, runs the transfer and then asks the server whether the address answers. If it
 * does not, LinkAdjuntoWeb holds an error text in place of the address. The steps run under
 * skipFailures, with a last one that removes the working copy.
 */
#include "sending/frm_enviar.h"

#include "sending/skip_failures.h"
#include "sending/sw_ftpc.h"
#include "sending/web_publishing.h"

#include "session/config_store.h"
#include "session/file_copy.h"
#include "session/server_date.h"

#include "db/file_probe.h"

#include "platform/net/http_head.h"
#include "platform/suite/install_settings.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/file_replacement.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

using sending::skipFailures;

// Lives in the data folder and carries the name of the file to transfer; it is written anew before
// each transfer.
const QString CommandFile = QStringLiteral("ComandosI.txt");

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath resolves links and relative parts, and is empty for a file that does not
    // exist. The test for empty keeps two missing files from counting as the same one.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

// Our runner is in-process; a configured client program must still be there, as the suite's installations
// expect.
bool clientProgramPresent()
{
    const QString program = core::trim(suite::installSettings().value(u"FTP", u"ProgramaCliente"));
    // With no program configured there is nothing to look for and the answer is true.
    return program.isEmpty() || ModGlobal::PuedeAbrirArchivo(core::joinPath(sys::programFolder(), program));
}

void notice(const QString& text)
{
    ui::prompter().msgBox(text, ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso"));
}

} // namespace

// The returned string is empty on every path; the outcome is in LinkAdjuntoWeb. Without an account
// code or the client program that member is left untouched, so callers clear it beforehand.
QString FrmEnviar::uploadAdjuntoWeb(QString& archivoOriginal, QString& nombreArchivo, QString& Ext,
                                    bool& MantenerNombre, bool& EsContrato, bool& EsPresupuesto)
{
    QString code;
    skipFailures({
        [&] {
            QString aux;
            code = core::trim(ModGlobal::CfgZR(QStringLiteral("FTP_CODIGOCTA"), aux));
        },
        [&] {
            // A contract keeps its file name. The flag is a reference, so the caller sees the
            // change too.
            if (EsContrato)
                MantenerNombre = true;
        },
    });
    if (code.isEmpty()) {
        if (!pSilencioso)
            notice(QStringLiteral("Debe configurar el codigo de cliente!\r\nComuniquese con Korva Vinto Plus."));
        return {};
    }

    const QString folder = core::withTrailingSeparator(sys::dataFolder());
    const QString source = QString(archivoOriginal).remove(u'"');
    QString nombre;
    QString copy;
    // Publishing a file that already is the copy must not delete it afterwards.
    bool ownsCopy = false;
    skipFailures({
        [&] {
            nombre =
                sending::publishedName(archivoOriginal, nombreArchivo, Ext, MantenerNombre, ModGlobal::FechaServidor());
            copy = folder + nombre;
        },
        [&] {
            if (!ModGlobal::ExisteArchivo(archivoOriginal) || sameFile(core::normalizeSeparators(source), copy))
                return;
            // Set before the copy starts, so that a copy which breaks off halfway is still removed
            // at the end.
            ownsCopy = true;
            ModGlobal::CopiaArchivo(source, copy);
        },
        [&] {
            if (!clientProgramPresent()) {
                if (!pSilencioso)
                    notice(QStringLiteral("No se encuentra el cliente FTP ZrFTP, comuniquelo a su proveedor de "
                                          "sistemas."));
                return;
            }
            const sending::PublishingAccount account = sending::publishingAccount();
            // The date is read once and serves both the server folder and the address; two
            // readings around midnight could name different days.
            const QDate today = sys::clock().now().date();
            QString dirWeb = sending::serverFolder(code, EsContrato, EsPresupuesto, today);
            skipFailures({
                [&] { QCoreApplication::processEvents(); },
                [&] {
                    // crearArchivo appends here, so the old file is deleted first; otherwise names
                    // from earlier uploads would stay in the list.
                    QFile::remove(folder + CommandFile);
                    crearArchivo(folder + CommandFile, nombre, false);
                },
                [&] {
                    QString parametros = sending::uploadParameters(account, dirWeb, folder);
                    bool fallo = false;
                    QString ruta;
                    sending::SWFTPc().TransfiereFTP(parametros, fallo, ruta);
                },
                [&] {
                    LinkAdjuntoWeb =
                        sending::publishedAddress(account.servidorWeb, code, nombre, EsContrato, EsPresupuesto, today);
                },
                [&] {
                    const bool present = ExisteArchivoHTTPS(LinkAdjuntoWeb);
                    QCoreApplication::processEvents();
                    // The address was written to LinkAdjuntoWeb before the check, so a file that
                    // does not answer must have it replaced with the error text.
                    if (!present)
                        LinkAdjuntoWeb = sending::publishingError(nombre);
                    else if (ownsCopy)
                        QFile::remove(copy);
                },
                [&] { QCoreApplication::processEvents(); },
            });
        },
        [&] {
            // Catches the paths that did not delete the copy above: the client program is missing,
            // a step failed or the address did not answer.
            if (ownsCopy && QFileInfo::exists(copy))
                QFile::remove(copy);
        },
    });
    return {};
}

bool FrmEnviar::ExisteArchivoHTTPS(const QString& sURL)
{
    return net::head(sURL);
}

// Despite its name it adds a line by default of the flag: false appends, true replaces the whole
// file. The text is stored in Windows-1252 and ends in CR LF.
void FrmEnviar::crearArchivo(const QString& ruta, const QString& dato, bool NoAgrega)
{
    const QByteArray line = core::toWindows1252(dato + QStringLiteral("\r\n"));
    const QString path = core::normalizeSeparators(ruta);
    if (NoAgrega)
        core::replaceFile(path, line);
    else
        core::appendToFile(path, line);
    QCoreApplication::processEvents();
}
