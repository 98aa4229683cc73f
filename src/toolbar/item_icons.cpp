/*
 * Finds an item's icon files, reads their pictures and picks the one that suits the item's state.
 * The folder from ResolveImageFolder is joined to an item key by iconFilesFor, and assignItemIcons
 * stores the resulting paths and images on the item. IconPathForState and IconForState both go
 * through iconStateOf, so path and picture agree on the state. fitIcon then places a picture in
 * its canvas.
 */
#include "toolbar/item_icons.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/sys/folders.h"
#include "toolbar/mod_util_vinto_bar.h"
#include "toolbar/toolbar_model.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace toolbar {

namespace {

const QChar Backslash = QChar(u'\\');

// Folders and files are found without regard to case, backslashes accepted.
bool FolderExists(const QString& folder)
{
    const QString f = WithBackslash(folder);
    if (f.isEmpty())
        return false;
    const std::optional<QString> found = core::findPathNoCase(f);
    return found && QFileInfo(*found).isDir();
}

// The existing file of a path, as the file system names it, or "".
QString existingIcon(const QString& path)
{
    const std::optional<QString> found = core::findPathNoCase(path);
    return found && QFileInfo(*found).isFile() ? *found : QString();
}

enum class IconState { Normal, Over, Disabled };

// The state whose file the item shows: a state without a file of its own shows the normal one.
IconState iconStateOf(const ToolbarModel& model, int slot)
{
    const ToolbarItem& it = model.item(slot);
    const bool enabled = model.isEnabledForPaint(slot);
    // A disabled item without a file for that state falls through to the normal one, since the
    // over test asks for an enabled item.
    if (!it.IconDisFile.isEmpty() && !enabled)
        return IconState::Disabled;
    if (!it.IconOverFile.isEmpty() && enabled && (slot == model.HoverIndex() || slot == model.ActiveIndex()))
        return IconState::Over;
    return IconState::Normal;
}

} // namespace

QString WithBackslash(const QString& folder)
{
    QString f = core::trim(folder);
    if (!f.isEmpty() && !f.endsWith(Backslash))
        f += Backslash;
    return f;
}

QString ResolveImageFolder(const QString& imageFolder)
{
    const QString configured = WithBackslash(imageFolder);
    if (FolderExists(configured))
        return configured;
    // The controls live in the program itself, so the module's folder and the program's are one.
    const QString base = ModUtilVintoBar::AgregaBarraFinal(sys::programFolder());
    // The first folder that exists wins, so the order matters when a program folder holds more
    // than one of them.
    for (const QString& sub :
         {QStringLiteral("img_menu"), QStringLiteral("imagenes\\img_menu"), QStringLiteral("images\\img_menu")}) {
        if (FolderExists(base + sub))
            return base + sub + Backslash;
    }
    if (FolderExists(base))
        return base;
    return base + QStringLiteral("img_menu\\");
}

IconFiles iconFilesFor(const QString& folder, const QString& upperKey)
{
    if (folder.isEmpty() || upperKey.isEmpty())
        return {};
    // The folder must already end in its separator, since none is added here: "C:\x\" and "NUEVO"
    // give "C:\x\NUEVO_over.png".
    const QString stem = folder + upperKey;
    return {existingIcon(stem + QStringLiteral(".png")), existingIcon(stem + QStringLiteral("_over.png")),
            existingIcon(stem + QStringLiteral("_dis.png"))};
}

void ApplyItemIcon(ToolbarItem& item)
{
    const QString path = core::trim(item.IconFile);
    item.HasCustomPicture = false;
    // Cleared up front, so that each early return below leaves the item without a picture of its
    // own.
    item.CustomPicture = QImage();
    if (path.isEmpty() || existingIcon(path).isEmpty())
        return;
    // A .png only sets the flag and leaves CustomPicture null. Other formats are read here, and
    // one that cannot be read leaves the flag false.
    if (!path.toLower().endsWith(u".png")) {
        QImage picture = LoadPictureFile(path);
        if (picture.isNull())
            return;
        item.CustomPicture = std::move(picture);
    }
    item.HasCustomPicture = true;
}

void assignItemIcons(ToolbarItem& item, const IconFiles& files)
{
    item.IconFile = files.normal;
    item.IconOverFile = files.over;
    item.IconDisFile = files.disabled;
    item.Pictures = {LoadPictureFile(files.normal), LoadPictureFile(files.over), LoadPictureFile(files.disabled)};
    ApplyItemIcon(item);
}

QString IconPathForState(const ToolbarModel& model, int slot)
{
    if (slot < 0 || slot >= model.Count())
        return {};
    const ToolbarItem& it = model.item(slot);
    switch (iconStateOf(model, slot)) {
    case IconState::Disabled: return it.IconDisFile;
    case IconState::Over: return it.IconOverFile;
    case IconState::Normal: break;
    }
    return it.IconFile;
}

QImage IconForState(const ToolbarModel& model, int slot)
{
    if (slot < 0 || slot >= model.Count())
        return {};
    const ToolbarItem& it = model.item(slot);
    const IconPictures& p = it.Pictures;
    QImage picture;
    switch (iconStateOf(model, slot)) {
    case IconState::Disabled: picture = p.disabled; break;
    case IconState::Over: picture = p.over; break;
    case IconState::Normal: picture = p.normal; break;
    }
    // A file can exist and still fail to decode, so the state's picture may be null although its
    // path is set; the item's own picture stands in then.
    return picture.isNull() ? it.CustomPicture : picture;
}

QImage LoadPictureFile(const QString& path)
{
    const QString file = existingIcon(core::trim(path));
    if (file.isEmpty())
        return {};
    QImageReader reader(file);
    // The format is taken from the file's bytes, so an image with the wrong extension can still be
    // read.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QRect fitIcon(QSize image, QSize canvas, int iconPx)
{
    if (image.width() <= 0 || image.height() <= 0 || canvas.width() <= 0 || canvas.height() <= 0)
        return {};
    const int targetW = iconPx > 0 ? iconPx : canvas.width();
    const int targetH = iconPx > 0 ? iconPx : canvas.height();
    int w = image.width();
    int h = image.height();
    if (w > targetW || h > targetH) {
        // One factor for both sides keeps the proportions: from the width first, then from the
        // height if the result would still be too tall. A 64 x 32 image with iconPx 32 gets k =
        // 0.5 and becomes 32 x 16, placed at (8, 16) in a 48 x 48 canvas. The minimum of 1 keeps a
        // very thin image from vanishing.
        double k = static_cast<double>(targetW) / w;
        if (h * k > targetH)
            k = static_cast<double>(targetH) / h;
        w = std::max(1, static_cast<int>(std::lrint(w * k)));
        h = std::max(1, static_cast<int>(std::lrint(h * k)));
    }
    // With iconPx larger than the canvas the image can overhang it; it then starts at 0 and not at
    // a negative offset.
    const int left = std::max(0, (canvas.width() - w) / 2);
    const int top = std::max(0, (canvas.height() - h) / 2);
    return QRect(left, top, w, h);
}

} // namespace toolbar
