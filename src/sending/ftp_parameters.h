#pragma once

#include <QString>
#include <QStringView>

namespace sending {

// The values of an FTP parameter string ("KEY=value;" pairs). Missing keys read as empty text, except
// PUERTO, which reads "21" when blank.
struct FtpParameters {
    QString DOWNLOAD;
    QString PUERTO;
    QString SERVER;
    QString USUARIO;
    QString PASSWORD;
    QString ARCHIVO;
    QString DIRWEB;
    QString DIRDESTINO;
    QString PROXY;
    QString PROXYPASS;
};

// One pair of a parameter string: "KEY=value;". A value holding ";" or starting with a double quote goes
// between double quotes with its own double quotes doubled, so that any value reads back as it was; every
// other value is written as it is.
QString ftpParameterPair(QStringView key, QStringView value);

// Splits the text at ";"; in each pair the key is the text before the first "=" (blanks around it and
// letter case ignored) and the value the rest, untrimmed. A value that starts with a double quote and whose
// closing quote is followed by ";" is read quoted (doubled quotes give one; ";" inside is part of it). The
// first pair of a key counts; unknown keys and pieces without "=" are passed over. Fills `values` from every
// pair ended by ";", then throws VbError 5 when text that is not blank follows the last ";" (a pair without
// its ";").
void readFtpParameters(QStringView text, FtpParameters& values);

// A remote folder the way the runner works in: blank gives "/", and one not starting with "/" gets it.
QString absoluteRemoteFolder(const QString& folder);

// True for a plain file name: not empty, not "." or "..", without "/", "\" or control characters.
// Names read from a command file or a server listing are used only when they pass.
bool isBareFileName(QStringView name);

} // namespace sending
