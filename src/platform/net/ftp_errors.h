#pragma once

#include <QString>

namespace net {

// Numbers of the errors an FTP call fails with, in the range the suite's programs know from the system's
// internet library.
inline constexpr long FtpErrorTimeout = 12002;
inline constexpr long FtpErrorServerReply = 12003; // the server refused: its reply is the explanation
inline constexpr long FtpErrorNameNotResolved = 12007;
inline constexpr long FtpErrorLoginRefused = 12014;
inline constexpr long FtpErrorNotConnected = 12018;
inline constexpr long FtpErrorCannotConnect = 12029;
inline constexpr long FtpErrorConnectionAborted = 12030;
inline constexpr long FtpErrorInvalidCertificate = 12045;
inline constexpr long FtpErrorBusy = 12110;
inline constexpr long FtpErrorSecureChannel = 12157;
inline constexpr long FtpErrorInvalidName = 123;

// Our explanation of one of the numbers above; empty for any other number.
QString ftpErrorText(long code);

// The explanation of FtpErrorSecureChannel when TLS is required and the server did not offer it.
QString ftpTlsNotOfferedText();

} // namespace net
