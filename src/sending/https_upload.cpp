/*
 * Sends one local file to a web address as a multipart form, with the destination folder in the
 * query. SubirArchivoHTTPS reads the whole file into memory, joins the encoded destination to the
 * address and posts it with a boundary taken from the clock. Failures found here, refusals by the
 * server and VbError exceptions all end in an error box and a false result.
 */
#include "sending/https_upload.h"

#include "platform/net/multipart_upload.h"
#include "platform/sys/clock.h"
#include "platform/ui/prompter.h"

#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace sending {
namespace {

void showError(const QString& text)
{
    ui::prompter().msgBox(text, ui::vbCritical, QStringLiteral("Error"));
}

bool keptAsIs(char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '-'
        || byte == '_' || byte == '.' || byte == '!';
}

// What follows the path's last separator, "\" or "/".
QString bareFileName(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so a path with neither is returned whole
    // from position 0.
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(separator + 1);
}

} // namespace

QString URLEncode(const QString& text)
{
    QString encoded;
    for (const char byte : core::toWindows1252(text)) {
        // Works on Windows-1252 bytes, not UTF-8, so "ñ a" becomes "%F1+a". The cast to unsigned
        // char keeps ñ at 241; a signed char would give a negative number and the wrong digits.
        if (keptAsIs(byte))
            encoded += QLatin1Char(byte);
        else if (byte == ' ')
            encoded += QLatin1Char('+');
        else
            encoded += QStringLiteral("%%1").arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return encoded;
}

QString uploadBoundary()
{
    // At one in the morning this is 3600000, so the boundary ends in 36EE80.
    const int milliseconds = sys::clock().now().time().msecsSinceStartOfDay();
    return QString(27, QLatin1Char('-')) + QString::number(milliseconds, 16).toUpper();
}

bool SubirArchivoHTTPS(const QString& sURL, const QString& sRutaArchivo, const QString& sRutaDestino)
{
    if (!QFileInfo(sRutaArchivo).isFile()) {
        showError(QStringLiteral("Error: El archivo especificado no existe: ") + sRutaArchivo);
        return false;
    }
    try {
        QFile file(sRutaArchivo);
        if (!file.open(QIODevice::ReadOnly))
            throw core::VbError(75, file.errorString());
        const QByteArray content = file.readAll();
        // readAll returns whatever it got before a failure, so the error state is checked to avoid
        // uploading a cut file.
        if (file.error() != QFileDevice::NoError)
            throw core::VbError(75, file.errorString());
        file.close();

        const net::HttpResponse response =
            net::postMultipart(sURL + QStringLiteral("?ruta_destino=") + URLEncode(sRutaDestino),
                               QStringLiteral("archivo"), bareFileName(sRutaArchivo), content, uploadBoundary());
        if (response.status == 200)
            return true;
        showError(QStringLiteral("Error en la subida: ") + QString::number(response.status) + QStringLiteral(" - ")
                  + QString::fromUtf8(response.body));
    } catch (const core::VbError& error) {
        showError(QStringLiteral("Se produjo un error: ") + error.description());
    }
    return false;
}

} // namespace sending
