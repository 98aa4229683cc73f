/*
 * Encodes text as a QR code with libqrencode, draws it as a grayscale picture and writes that to a
 * file as PNG. Empty text, an unavailable library or a failed encoding gives false before the file
 * is touched.
 */
#include "platform/qr/qr_picture.h"

#include "platform/qr/qrencode_library.h"

#include "core/file_replacement.h"

#include <QImage>

#include <memory>

namespace qr {

namespace {

constexpr int QuietZone = 4;
constexpr int PixelsPerModule = 4;

// unique_ptr calls this only for a non-null code, which can exist only if the library was loaded.
struct QrCodeFree {
    void operator()(QRcode* code) const { libqrencode()->QRcode_free(code); }
};

} // namespace

bool writeQrPng(const QString& content, const QString& path)
{
    if (content.isEmpty())
        return false;
    const QrencodeLibrary* library = libqrencode();
    if (!library)
        return false;
    const QByteArray data = content.toUtf8();
    // Version 0 lets the library choose the smallest symbol that fits.
    const std::unique_ptr<QRcode, QrCodeFree> code(
        library->QRcode_encodeString(data.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1));
    if (!code)
        return false;
    const int modules = code->width;
    // A code of 21 modules gives (21 + 8) * 4 = 116 pixels a side.
    const int side = (modules + 2 * QuietZone) * PixelsPerModule;
    QImage picture(side, side, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The lowest bit of each module byte says whether it is dark.
            if ((code->data[y * modules + x] & 1) == 0)
                continue;
            for (int dy = 0; dy < PixelsPerModule; ++dy) {
                uchar* line = picture.scanLine((y + QuietZone) * PixelsPerModule + dy);
                for (int dx = 0; dx < PixelsPerModule; ++dx)
                    line[(x + QuietZone) * PixelsPerModule + dx] = 0;
            }
        }
    }
    return core::replaceFile(path, [&](QIODevice& device) { return picture.save(&device, "PNG"); });
}

} // namespace qr
