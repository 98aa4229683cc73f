/*
 * Decides where a message is sent and how its texts read. mailHosts takes the hosts and the
 * maker's addresses from the settings, and smtpTarget matches an account against them to pick
 * server and port. The remaining functions are independent of these: they shape the subject, strip
 * accents, recognise the multiple-choice text and turn an error number into a message box. Nothing
 * is kept between calls.
 */
#include "sending/mail_send_rules.h"

#include "platform/net/py_email.h"
#include "platform/suite/install_settings.h"

#include "core/text.h"

namespace sending {

namespace {

constexpr long AccountDataRefused = 3749;

} // namespace

MailHosts mailHosts()
{
    const suite::InstallSettings& settings = suite::installSettings();
    MailHosts hosts{settings.value(u"Correo", u"ServidorGmail"),
                    settings.value(u"Correo", u"ServidorHotmail"),
                    {},
                    settings.value(u"Correo", u"Servidor")};
    for (const char16_t* key : {u"Usuario", u"UsuarioAlternativo"}) {
        const QString address = core::trim(settings.value(u"Correo", QStringView(key)));
        // A blank entry must stay out: smtpTarget would match it against an account whose Usuario
        // is empty and send through the maker's server.
        if (!address.isEmpty())
            hosts.builtInAddresses << address;
    }
    return hosts;
}

SmtpTarget smtpTarget(const SendingAccount& cuenta, int puerto, const MailHosts& hosts)
{
    if (core::equalsNoCase(cuenta.Servidor, u"Hotmail"))
        return {hosts.hotmail, puerto == 0 ? 25 : puerto};
    if (core::equalsNoCase(cuenta.Servidor, u"Gmail"))
        return {hosts.gmail, puerto == 0 ? 465 : puerto};
    // Tested after both providers, so a maker's address with Servidor "Gmail" still goes to
    // Gmail's host. A match here ignores `puerto`: 587 passed in still gives 465.
    for (const QString& address : hosts.builtInAddresses) {
        if (core::equalsNoCase(cuenta.Usuario, address))
            return {hosts.builtInServer, 465};
    }
    return {cuenta.OtroServidor, puerto};
}

QString asuntoDeEnvio(const QString& asunto)
{
    QString text = asunto.toLower();
    // An empty subject has no first character to index.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString sinVocalesAcentuadas(const QString& texto)
{
    QString text = texto;
    const std::pair<QStringView, QStringView> vowels[] = {
        {u"á", u"a"}, {u"é", u"e"}, {u"í", u"i"}, {u"ó", u"o"}, {u"ú", u"u"}};
    // The search ignores case but the replacement is lower case, so "MÉXICO" becomes "MeXICO".
    for (const auto& [accented, plain] : vowels)
        text = core::replaceNoCase(std::move(text), accented, plain);
    return text;
}

bool esSeleccionMultiple(const QString& para)
{
    return core::equalsNoCase(core::trim(para), u"Seleccion Multiple");
}

MailErrorBox mailErrorBox(long number, const QString& description)
{
    switch (number) {
    case net::MailErrorNoConnection:
        return {QStringLiteral("Error al enviar correo"),
                QStringLiteral(" No hay conexión a internet. Proceso cancelado.")};
    case net::MailErrorMissingData:
        return {QStringLiteral("Error al enviar correo"), QStringLiteral("Faltan Datos. Verifique su Configuracion")};
    case net::MailErrorLoginRefused:
        return {QStringLiteral(" No se envió el correo "),
                QStringLiteral("La direccion de correo y/o la contraseña\r\nno son correctas.")};
    case AccountDataRefused:
        return {QStringLiteral("Aviso al Operador"),
                QStringLiteral("Los datos de cuenta no son correctos. Por favor verifique la configuracion de su "
                               "Cuenta")};
    // Numbers without their own text show the description that came with the error.
    default: return {QStringLiteral(" No se enviar el correo. "), description};
    }
}

} // namespace sending
