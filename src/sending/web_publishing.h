#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace sending {

// Where publishing puts a file: the built-in upload account of brenvat.conf [FTP] (Servidor, Puerto,
// Usuario, Clave) and the host of the published files' HTTPS addresses (ServidorWeb; blank: Servidor).
struct PublishingAccount {
    QString servidor;
    QString puerto;
    QString usuario;
    QString clave;
    QString servidorWeb;
};
PublishingAccount publishingAccount();

// A code or file name from data reduced to a safe name for a server folder, a path or the command file:
// trimmed, no separators, control characters or leading dots.
QString safeWebName(const QString& name);

// The name a file is published under. An empty base becomes "DOCUMENTO_TMP" and the extension loses its dots
// (both come back as used); unless `MantenerNombre` the base is stamped "_" + year, month, day, hour, minute
// and second of `serverTime` without leading zeros. A path holding ".html" or ".css" publishes the file under
// its own name and extension.
QString publishedName(const QString& archivoOriginal, QString& nombreArchivo, QString& Ext, bool MantenerNombre,
                      const QDateTime& serverTime);

// The server folder, relative to the FTP root, ending with "/": CONTRATOS, PRESUPUESTOS or the year and month.
QString serverFolder(const QString& code, bool EsContrato, bool EsPresupuesto, const QDate& today);
// The HTTPS address of a published file: the folder and name percent-encoded (UTF-8), "/" kept.
QString publishedAddress(const QString& host, const QString& code, const QString& name, bool EsContrato,
                         bool EsPresupuesto, const QDate& today);
// The FTP runner's parameter string of one upload through the command file "ComandosI.txt".
QString uploadParameters(const PublishingAccount& account, const QString& dirWeb, const QString& dirDestino);

// "** Error al subir el archivo " + name.
QString publishingError(const QString& name);

} // namespace sending
