#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace toolbar {

class ToolbarModel;
struct ToolbarItem;

// A folder text trimmed and ending in a backslash; an empty text stays empty.
QString WithBackslash(const QString& folder);

// The folder that holds the icon files: the configured one when it exists, else "img_menu",
// "imagenes\img_menu" or "images\img_menu" under the program folder, else the program folder itself,
// else (untested) the program folder's "img_menu".
QString ResolveImageFolder(const QString& imageFolder);

// The existing icon files of an upper-case key in a folder ("" for each one that does not exist).
struct IconFiles {
    QString normal;   // KEY.png
    QString over;     // KEY_over.png
    QString disabled; // KEY_dis.png
};
IconFiles iconFilesFor(const QString& folder, const QString& upperKey);

// Takes the item's own icon from its icon file, or goes back to the base icon.
void ApplyItemIcon(ToolbarItem& item);

// Gives the item its icon files and reads their pictures, then takes its own icon (ApplyItemIcon).
void assignItemIcons(ToolbarItem& item, const IconFiles& files);

// The icon file for the item's current state (disabled, hovered or active, normal), or "".
QString IconPathForState(const ToolbarModel& model, int slot);

// The picture of that file, else the item's own picture; null when it has neither.
QImage IconForState(const ToolbarModel& model, int slot);

// The picture in a file, or a null image.
QImage LoadPictureFile(const QString& path);

// Where an image of `image` pixels is drawn in a canvas of `canvas` pixels: scaled down (never up) to fit
// a square of `iconPx`, centred. Empty when nothing can be drawn.
QRect fitIcon(QSize image, QSize canvas, int iconPx);

} // namespace toolbar
