#pragma once

#include <QString>

namespace session {

// A password handed to another program of the suite on its command line travels enciphered with the
// installation's cipher, marked "ENC:", never in clear.
QString passwordArgument(const QString& password);
// The password a command line carries: an "ENC:" value deciphered (VbError when it does not decipher
// with this installation's key), any other value as it is.
QString passwordFromArgument(const QString& value);

} // namespace session
