/*
 * Takes a picture from the clipboard or from a chosen file, publishes it on the web and adds its
 * link to the WhatsApp message. Both buttons follow the same path: show the picture, save it as a
 * temporary JPEG, let GeneraThumb make and upload a bitmap from it, then append the link. One
 * stamp taken from the server date names the JPEG and the thumbnail, which ties the steps
 * together. The upload reports through LinkAdjuntoWeb, so the link has to be read after
 * GeneraThumb.
 */
#include "sending/frm_enviar.h"

#include "sending/fitted_picture.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/frm_img_new.h"
#include "sending/rt_img_thumbs.h"
#include "sending/whatsapp_send.h"

#include "db/file_probe.h"
#include "db/report_error.h"
#include "session/file_copy.h"
#include "session/server_date.h"
#include "session/suite_objects.h"

#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/file_replacement.h"
#include "core/paths.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Ends in a backslash and is handed to the thumbnail maker as it stands; picturesFolder normalizes
// it for the file calls made here.
const QString Carpeta = QStringLiteral("IMAGENES\\");
constexpr std::int16_t ThumbnailWidth = 1100;
constexpr std::int16_t ThumbnailHeight = 950;
// What the clipboard gives without a picture on it.
constexpr long InvalidPicture = 380;

// The pictures are written into the data folder.
QString picturesFolder()
{
    return core::normalizeSeparators(ModGlobal::gUtil().AgregaBarra(sys::dataFolder()) + Carpeta);
}

QString temporaryPicture(const QString& stamp)
{
    return picturesFolder() + QStringLiteral("TMP_") + stamp + QStringLiteral(".jpg");
}

// GeneraThumb tests for this very path after the thumbnail is made, so the subfolder, the stamp
// and the extension have to agree with what Rt_ImgThumbs::GeneraThumbnail writes.
QString thumbnailOf(const QString& stamp)
{
    return picturesFolder() + QStringLiteral("thumbs5/") + stamp + QStringLiteral(".bmp");
}

void showWaiting(FrmEnviarDialog& w, bool visible)
{
    // The panel is raised when shown because a visible panel may still lie under other controls.
    w.frmEspera->setVisible(visible);
    if (visible)
        w.frmEspera->raise();
}

// The link of the picture just published, on a line of its own at the end of the message.
void appendLink(FrmEnviarDialog& w, const QString& link)
{
    // No link means nothing was published, and the message stays as the user wrote it.
    if (link.isEmpty())
        return;
    w.txtMensajeWhatsapp->setPlainText(w.txtMensajeWhatsapp->toPlainText() + QStringLiteral("\nLink del documento : ")
                                       + link);
}

// Writes the picture shown as the stamp's temporary JPEG and shows it as read back from that file.
QString saveShownPicture(FrmEnviar& window, FrmEnviarDialog& w, const QString& stamp)
{
    // The folder may not exist on a first use; mkpath creates the missing levels and does nothing
    // harmful when they are there.
    QDir().mkpath(picturesFolder());
    const QString path = temporaryPicture(stamp);
    // The writer's answer decides: if the image cannot be encoded or the file cannot be replaced,
    // the error leaves this function before the window's picture is changed.
    if (!core::replaceFile(path, [&](QIODevice& device) { return w.imglogo->picture().save(&device, "JPG"); }))
        throw core::VbError(75, QStringLiteral("Path/File access error"));
    const QImage saved = sending::loadPicture(path);
    w.imglogo->setPicture(saved);
    window.Escalar_Imagen(saved, *w.PicLogo);
    return path;
}

} // namespace

void FrmEnviar::Escalar_Imagen(const QImage& Img1, sending::FittedPicture& Destino)
{
    Destino.setPicture(Img1);
}

// Shows the file in both picture controls and puts its path in the tooltip. When the file cannot
// be opened only the tooltip changes and the earlier picture stays; when loading throws a VbError
// the picture is cleared, with a message unless pSilencioso is set.
void FrmEnviar::AsignarFoto(QString& Imagen)
{
    FrmEnviarDialog& w = ventana();
    try {
        if (ModGlobal::PuedeAbrirArchivo(Imagen)) {
            const QImage picture = sending::loadPicture(Imagen);
            w.imglogo->setPicture(picture);
            w.imglogo->setToolTip(Imagen);
            Escalar_Imagen(picture, *w.PicLogo);
        } else {
            w.imglogo->setToolTip(QStringLiteral("No existe el archivo..."));
        }
        w.imglogo->update();
    } catch (const core::VbError& error) {
        if (!pSilencioso)
            ui::prompter().msgBox(error.description(), ui::vbCritical, QStringLiteral("Aviso al operador!!!"));
        w.imglogo->clear();
    }
}

// On entry Tmp is the temporary JPEG and id its stamp. On success Tmp and the RutaImagen field
// both become the thumbnail's path and the JPEG is deleted; on failure both keep their values, the
// JPEG stays and the user is told.
void FrmEnviar::GeneraThumb(QString& Tmp, QString& id)
{
    FrmEnviarDialog& w = ventana();
    showWaiting(w, true);
    // Cleared first so that a failed thumbnail or upload cannot leave the link of an earlier
    // picture for appendLink to add.
    LinkAdjuntoWeb.clear();
    QString nombre;
    const bool made = Rt_ImgThumbs::GeneraThumbnail(Carpeta, Tmp, id, 0, nombre, ThumbnailWidth, ThumbnailHeight);
    const QString thumbnail = thumbnailOf(id);
    if (made && ModGlobal::ExisteArchivo(thumbnail)) {
        // uploadAdjuntoWeb takes its arguments by reference and may change them, hence the
        // separate variables and the copy of the thumbnail's path.
        QString path = thumbnail;
        QString base = QStringLiteral("DOCUMENTO_IMAGEN");
        QString extension = QStringLiteral("bmp");
        bool keep = false, contract = false, budget = false;
        uploadAdjuntoWeb(path, base, extension, keep, contract, budget);
        setCampo(QStringLiteral("RutaImagen"), thumbnail);
        Tmp = thumbnail;
        QFile::remove(temporaryPicture(id));
        showWaiting(w, false);
        return;
    }
    showWaiting(w, false);
    ui::prompter().msgBox(QStringLiteral("Error al subir la imagen. Intente nuevamente."),
                          ui::vbInformation | ui::vbOKOnly, QStringLiteral("Aviso"));
}

void FrmEnviar::cmdPegar_Click()
{
    FrmEnviarDialog& w = ventana();
    QString stamp;
    QString saved;
    core::runSteps(
        [&w](const core::VbError& error) {
            // Only the missing picture gets the short message; other errors go to ReportaError,
            // whose answer tells the runner how to go on. The waiting panel is hidden here because
            // the step that hides it comes last.
            if (error.number() != InvalidPicture)
                return ModGlobal::ReportaError(error, std::nullopt, QStringLiteral("Click"));
            showWaiting(w, false);
            ui::prompter().msgBox(QStringLiteral("Imagen no válida"), ui::vbCritical, QStringLiteral("Aviso"));
            return 0;
        },
        {
            [&] { showWaiting(w, true); },
            [&] { stamp = sending::pictureStamp(ModGlobal::FechaServidor()); },
            [&] {
                const QImage pasted = QGuiApplication::clipboard()->image();
                // An empty clipboard gives a null image, not an error, so one is thrown to reach
                // the handler above.
                if (pasted.isNull())
                    throw core::VbError(InvalidPicture, QStringLiteral("Invalid property value"));
                w.imglogo->setPicture(pasted);
            },
            [&] { saved = saveShownPicture(*this, w, stamp); },
            [&] { GeneraThumb(saved, stamp); },
            [&] { appendLink(w, LinkAdjuntoWeb); },
            [&] { showWaiting(w, false); },
        });
}

void FrmEnviar::CmdBuscar_Click()
{
    FrmEnviarDialog& w = ventana();
    QString chosen = ui::prompter().openFileName(QStringLiteral("Buscar Archivos"), QString(),
                                                 QStringLiteral("Archivos de Imagenes|*.Bmp;*.Wmf;*.Jpg;*.Gif;*.ico"));
    // An empty name means the dialog was cancelled, and nothing has been changed yet.
    if (chosen.isEmpty())
        return;
    QString stamp;
    QString saved;
    // Errors raised in these steps are dropped without a message.
    core::runSteps([](const core::VbError&) { return 0; },
                   {
                       [&] {
                           chosen = core::trim(chosen);
                           // The field holds the chosen path at first; GeneraThumb later replaces
                           // it with the thumbnail's path if the upload step is reached.
                           setCampo(QStringLiteral("RutaImagen"), chosen);
                           AsignarFoto(chosen);
                       },
                       [&] {
                           stamp = sending::pictureStamp(ModGlobal::FechaServidor());
                           saved = saveShownPicture(*this, w, stamp);
                       },
                       [&] {
                           GeneraThumb(saved, stamp);
                           appendLink(w, LinkAdjuntoWeb);
                       },
                       [&] { AsignarFoto(chosen); },
                   });
}

void FrmEnviar::imglogo_DblClick()
{
    const QString ruta = campo(QStringLiteral("RutaImagen"));
    if (ruta.isEmpty())
        return;
    FrmImgNew viewer(&ventana());
    // The path must be set before Form_Load is called, and both before the viewer runs modally.
    viewer.pImagen = ruta;
    viewer.Form_Load();
    ui::prompter().runModal(viewer);
}

void FrmEnviar::cmdAbrirImg_Click()
{
    imglogo_DblClick();
}
