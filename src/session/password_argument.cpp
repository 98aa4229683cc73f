#include "session/password_argument.h"

#include "session/suite_objects.h"

namespace session {
namespace {

const QString Marker = QStringLiteral("ENC:");

} // namespace

// The command-line reader drops every "=" of a value, so the cipher text travels without its base64
// padding and gets it back before it is deciphered.
QString passwordArgument(const QString& password)
{
    QString cipher = ModGlobal::gUtil().Encripta(password);
    while (cipher.endsWith(u'='))
        cipher.chop(1);
    return Marker + cipher;
}

QString passwordFromArgument(const QString& value)
{
    if (!value.startsWith(Marker))
        return value;
    QString cipher = value.mid(Marker.size()).trimmed();
    while (cipher.size() % 4 != 0)
        cipher += u'=';
    return ModGlobal::gUtil().Desencripta(cipher);
}

} // namespace session
