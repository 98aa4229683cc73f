/*
 * Turns a mail's message, subject and links into the plain text of a chat message. The message
 * loses its link markup and comes first, followed by the trimmed subject and, if there are any,
 * the links.
 */
#include "sending/whatsapp_text.h"

#include "core/text.h"

namespace sending {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString whatsappText(const QString& mensaje, const QString& asunto, const QString& links)
{
    QString text = core::trim(mensaje).isEmpty() ? QString() : mensaje + CrLf;
    // A message holding this caption is dropped whole; the subject and links still go out.
    if (core::containsNoCase(text, u"SALDO CONSOLIDADO DE CAJA "))
        text.clear();
    const QString label = QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI");
    // The replacements run in this order, longer patterns before the shorter ones they contain. If
    // "'>" went before "'> '", a stray " '" would stay in the text.
    for (const auto& [find, with] : {std::pair<QString, QString>{QStringLiteral("<a href='"), {}},
                                     {QStringLiteral("'> '"), {}},
                                     {QStringLiteral("'>"), {}},
                                     {QStringLiteral("' </a>."), {}},
                                     {QStringLiteral("</a>."), {}},
                                     {label, CrLf + label},
                                     // The markup's address is HTML-escaped; the chat gets it bare.
                                     {QStringLiteral("&amp;"), QStringLiteral("&")}})
        text = core::replaceNoCase(text, find, with);
    // The message "Hi" with subject "S" gives "Hi", a line with one blank, an empty line and "S".
    // Without a message the text starts with a line break.
    if (!core::trim(text).isEmpty())
        text += u' ' + CrLf;
    text += CrLf + core::trim(asunto);
    if (!links.isEmpty())
        text += CrLf + CrLf + QStringLiteral("Link del documento : ") + core::trim(links);
    return text + CrLf;
}

} // namespace sending
