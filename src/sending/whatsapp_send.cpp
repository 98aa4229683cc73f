/*
 * Builds the pieces of a chat send: the phone number in the service's form, the address that
 * carries number and text, and a time stamp for naming pictures.
 */
#include "sending/whatsapp_send.h"

#include "session/suite_objects.h"

#include "core/text.h"

#include <QUrl>

namespace sending {

QString whatsappNumber(const QString& typed)
{
    QString digits = typed;
    for (const QChar removed : {u' ', u'-', u'/', u'+'})
        digits.remove(removed);
    digits = ModGlobal::gUtil().LimpiaTexto(digits);
    // "11 2233-44" becomes "+54911223344", while "+549 11 2233" keeps its prefix and becomes
    // "+549112233".
    if (!core::equalsNoCase(core::left(digits, 3), u"549"))
        digits.prepend(QStringLiteral("549"));
    return u'+' + digits;
}

QString whatsappAddress(const QString& host, const QString& number, const QString& text)
{
    // A "+" in the text becomes %2B, since a bare one in a query can be read as a blank.
    return QStringLiteral("https://") + host + QStringLiteral("/send?phone=")
        + QString::fromLatin1(QUrl::toPercentEncoding(number, "+")) + QStringLiteral("&text=")
        + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString pictureStamp(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    QString stamp;
    for (const int part : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()})
        stamp += QString::number(part);
    return stamp;
}

} // namespace sending
