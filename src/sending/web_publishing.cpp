/*
 * Works out where a document is published: the upload account, the file name, the server folder,
 * the public address and the parameter string for the FTP runner. The address is built on the same
 * folder rule as the upload, so link and file agree only if both get the same code, flags and day.
 */
#include "sending/web_publishing.h"

#include "sending/ftp_parameters.h"

#include "platform/suite/install_settings.h"

#include "core/paths.h"
#include "core/text.h"

#include <QUrl>

namespace sending {

PublishingAccount publishingAccount()
{
    const suite::InstallSettings& settings = suite::installSettings();
    // Usuario and Clave are not trimmed, because a blank can be part of a login or password.
    PublishingAccount account{core::trim(settings.value(u"FTP", u"Servidor")),
                              core::trim(settings.value(u"FTP", u"Puerto", QStringLiteral("21"))),
                              settings.value(u"FTP", u"Usuario"), settings.value(u"FTP", u"Clave"),
                              core::trim(settings.value(u"FTP", u"ServidorWeb"))};
    if (account.servidorWeb.isEmpty())
        account.servidorWeb = account.servidor;
    return account;
}

QString safeWebName(const QString& name)
{
    return core::safeFileName(core::trim(name));
}

QString publishedName(const QString& archivoOriginal, QString& nombreArchivo, QString& Ext, bool MantenerNombre,
                      const QDateTime& serverTime)
{
    if (nombreArchivo.isEmpty())
        nombreArchivo = QStringLiteral("DOCUMENTO_TMP");
    // The dot is added again below, so ".pdf" must not bring its own.
    Ext.remove(u'.');
    QString name;
    if (core::containsNoCase(archivoOriginal, u".html") || core::containsNoCase(archivoOriginal, u".css")) {
        name = core::fileNameOf(archivoOriginal);
        Ext = core::extensionOf(archivoOriginal);
    } else if (MantenerNombre) {
        name = nombreArchivo + u'.' + Ext;
    } else {
        const QDate day = serverTime.date();
        const QTime time = serverTime.time();
        QString stamp;
        // The base "A" with extension "pdf" on 5 March 2024 at 09:07:02 gives "A_202435972.pdf".
        for (int part : {day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()})
            stamp += QString::number(part);
        name = nombreArchivo + u'_' + stamp + u'.' + Ext;
    }
    // Cleaned last, so that the base and the extension are both covered; nombreArchivo and Ext go
    // back to the caller without this cleaning.
    return safeWebName(name);
}

QString serverFolder(const QString& code, bool EsContrato, bool EsPresupuesto, const QDate& today)
{
    const QString root = QStringLiteral("Clientes/") + safeWebName(code) + u'/';
    // Contract wins when both flags are set. With neither, code "00123" in March 2024 gives
    // "Clientes/00123/202403/".
    if (EsContrato)
        return root + QStringLiteral("CONTRATOS/");
    if (EsPresupuesto)
        return root + QStringLiteral("PRESUPUESTOS/");
    return root + today.toString(QStringLiteral("yyyyMM")) + u'/';
}

QString publishedAddress(const QString& host, const QString& code, const QString& name, bool EsContrato,
                         bool EsPresupuesto, const QDate& today)
{
    const QString path = serverFolder(code, EsContrato, EsPresupuesto, today) + name;
    // The "/" is left out of the encoding to keep the folder levels, while a name such as "a
    // b.pdf" becomes "a%20b.pdf".
    return QStringLiteral("https://") + core::trim(host) + u'/'
        + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

QString uploadParameters(const PublishingAccount& account, const QString& dirWeb, const QString& dirDestino)
{
    // ARCHIVO names the command file, so the runner uploads the files listed in it. For an upload,
    // DIRDESTINO is the local folder those files are read from.
    return ftpParameterPair(u"DOWNLOAD", u"NO") + ftpParameterPair(u"PUERTO", account.puerto)
        + ftpParameterPair(u"SERVER", account.servidor) + ftpParameterPair(u"USUARIO", account.usuario)
        + ftpParameterPair(u"PASSWORD", account.clave) + ftpParameterPair(u"ARCHIVO", u"ComandosI.txt")
        + ftpParameterPair(u"DIRWEB", dirWeb) + ftpParameterPair(u"DIRDESTINO", dirDestino);
}

QString publishingError(const QString& name)
{
    return QStringLiteral("** Error al subir el archivo ") + name;
}

} // namespace sending
