/*
 * Turns the error numbers of FTP calls into the English text that is shown with them, by a plain
 * switch without state. A number it does not know gives an empty string, not a general message.
 */
#include "platform/net/ftp_errors.h"

namespace net {

QString ftpErrorText(long code)
{
    switch (code) {
    case FtpErrorTimeout: return QStringLiteral("The operation timed out");
    // FtpSession::perform() throws this number with the server's own reply as its description, in
    // place of this text.
    case FtpErrorServerReply: return QStringLiteral("The server refused the request");
    case FtpErrorNameNotResolved: return QStringLiteral("The server name or address could not be resolved");
    case FtpErrorLoginRefused: return QStringLiteral("The server did not accept the user name or the password");
    case FtpErrorNotConnected: return QStringLiteral("There is no open connection to an FTP server");
    case FtpErrorCannotConnect: return QStringLiteral("The attempt to connect to the server failed");
    case FtpErrorConnectionAborted: return QStringLiteral("The connection with the server was terminated");
    case FtpErrorInvalidCertificate: return QStringLiteral("The server's certificate could not be verified");
    case FtpErrorBusy: return QStringLiteral("The connection is busy with another operation");
    case FtpErrorSecureChannel: return QStringLiteral("A secure connection with the server could not be established");
    case FtpErrorInvalidName: return QStringLiteral("The name is empty or holds a line break or a null character");
    default: return {};
    }
}

// Used when libcurl ends with CURLE_USE_SSL_FAILED; it is more exact than the text ftpErrorText()
// has for the same number.
QString ftpTlsNotOfferedText()
{
    return QStringLiteral("The server offered no TLS (it refused AUTH TLS) and [FTP] ExigirTLS requires it: "
                          "the login was not sent");
}

} // namespace net
