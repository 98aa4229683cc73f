/*
 * Copies a chat picture into the data folder and writes a small BMP of it. GeneraThumbnail makes
 * the folders, copies the file, loads the copy and scales it to the size from thumbnailSize. That
 * size comes from AjustaProporcion, which shrinks one side at a time through ReduceProporcional
 * until both fit. The path and folder helpers accept either separator.
 */
#include "sending/rt_img_thumbs.h"

#include "sending/skip_failures.h"

#include "forms/formatting.h"
#include "session/file_copy.h"
#include "session/suite_objects.h"

#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/file_replacement.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace Rt_ImgThumbs {

namespace {

// Each pass brings one side to its limit; a few more absorb the rounding of single precision.
constexpr int MaximumFitPasses = 16;

std::int16_t rounded(float value)
{
    return core::cInt(core::Variant(double(value)));
}

} // namespace

bool GeneraThumbnail(const QString& carpeta, const QString& origen, const QString& id, std::int16_t numero,
                     QString& nombreArchivo, std::int16_t anchoMax, std::int16_t altoMax)
{
    QString folder, file, extension, rest;
    ModGlobal::gUtil().SeparaRuta(origen, folder, file, extension, rest);
    // With carpeta "chat\", id " 12 " and extension "jpg", numero 3 gives "chat\12_3.jpg" and
    // numero 0 gives "chat\12.jpg".
    nombreArchivo =
        carpeta + core::trim(id) + (numero != 0 ? u'_' + QString::number(numero) : QString()) + u'.' + extension;
    // Written files go to the data folder, where the program folder may be read-only.
    const QString base = ModGlobal::gUtil().AgregaBarra(sys::dataFolder());
    const QString copy = core::normalizeSeparators(base + nombreArchivo);
    // The source may already be the target, named relative to the data folder or in full; copying
    // it would put the file onto itself.
    const bool copyNeeded = origen != nombreArchivo && core::normalizeSeparators(origen) != copy;

    // The order matters: CreaCarpeta makes a single level, so the folder must exist before its
    // "thumbs5".
    sending::skipFailures({
        [&] {
            if (!ExisteCarpeta(base + carpeta))
                CreaCarpeta(base + carpeta);
        },
        [&] {
            if (!ExisteCarpeta(base + carpeta + QStringLiteral("thumbs5")))
                CreaCarpeta(base + carpeta + QStringLiteral("thumbs5"));
        },
    });
    if (copyNeeded && !ModGlobal::CopiaArchivo(origen, copy)) {
        ui::prompter().msgBox(QStringLiteral("No se pudo cargar la imagen ") + origen + QStringLiteral("\r\nen ")
                                  + nombreArchivo,
                              ui::vbOKOnly);
        return false;
    }

    const QImage picture(copy);
    // An unreadable picture loads as a null image of size 0 x 0. The copy made above stays on
    // disk.
    if (picture.width() < 1 || picture.height() < 1)
        return false;
    // thumbnailSize has already kept the proportions, so Qt is told to take the size exactly.
    const QImage thumbnail =
        picture
            .scaled(thumbnailSize(picture.size(), anchoMax, altoMax), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB888);
    // The file name uses `id` untrimmed, unlike the copy's name. The result of the save goes to
    // replaceFile and does not alter the value returned below.
    core::replaceFile(
        core::normalizeSeparators(base + carpeta + QStringLiteral("thumbs5\\") + id + QStringLiteral(".bmp")),
        [&](QIODevice& device) { return thumbnail.save(&device, "BMP"); });
    return true;
}

// A picture of 300 x 200 for limits 200 x 50 first becomes 200 x 133.3, then 75 x 50. Passes only
// reduce, so a later one does not push the other side back over its limit.
void AjustaProporcion(float ancho, float alto, float anchoMax, float altoMax, float& nuevoAncho, float& nuevoAlto)
{
    for (int pass = 0; pass < MaximumFitPasses; ++pass) {
        const bool wide = ancho > anchoMax;
        const bool high = alto > altoMax;
        if (!wide && !high)
            break;
        // When both sides are over, the larger goes first: 3000 x 4000 into 100 x 100 takes the
        // height and gives 75 x 100 in one pass.
        if (wide && (!high || !(ancho < alto)))
            ReduceProporcional(ancho, alto, ancho - anchoMax);
        else
            ReduceProporcional(alto, ancho, alto - altoMax);
    }
    nuevoAncho = ancho;
    nuevoAlto = alto;
}

QSize thumbnailSize(QSize picture, std::int16_t anchoMax, std::int16_t altoMax)
{
    float width = 0, height = 0;
    AjustaProporcion(float(picture.width()), float(picture.height()), anchoMax, altoMax, width, height);
    return {rounded(width), rounded(height)};
}

void ReduceProporcional(float& lado, float& otro, float delta)
{
    // Must be taken before `lado` changes, since it is the old proportion. The test avoids
    // dividing by zero.
    const float percent = lado > 0 ? otro * 100 / lado : 0.0f;
    lado = lado - delta;
    otro = lado * percent / 100;
}

QString RutaAbsoluta(const QString& ruta)
{
    // A leading "." makes a folder path whatever follows it.
    if (ruta.size() >= 3 && ruta.startsWith(u'.'))
        return ModGlobal::gUtil().AgregaBarra(ModGlobal::RutaAbsoluta(ruta));
    return ModGlobal::RutaAbsoluta(ruta);
}

bool ExisteCarpeta(const QString& ruta)
{
    // A plain file of that name counts as no folder; CreaCarpeta then raises 58 for it.
    return QFileInfo(core::normalizeSeparators(ruta)).isDir();
}

QString CreaCarpeta(const QString& ruta)
{
    const QString path = core::normalizeSeparators(ruta);
    // True for a file as well as a folder, so callers check ExisteCarpeta first.
    if (QFileInfo::exists(path))
        throw core::VbError(58, QStringLiteral("File already exists"));
    if (!QDir().mkdir(path))
        throw core::VbError(76, QStringLiteral("Path not found"));
    return path;
}

} // namespace Rt_ImgThumbs
