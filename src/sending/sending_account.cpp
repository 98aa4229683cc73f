/*
 * Assembles the account a message is sent from. buildSendingAccount starts with the user's own
 * row, fills blank fields from the configuration through `cfg`, and switches to the built-in
 * account if there is still no user name. Passwords from the row and the configuration pass
 * through storedPassword; the built-in one is used as read.
 */
#include "sending/sending_account.h"

#include "platform/suite/install_settings.h"
#include "platform/suite/utilidades.h"

#include "core/text.h"

namespace sending {

namespace {

bool blank(const QString& text)
{
    return core::trim(text).isEmpty();
}

} // namespace

BuiltInAccount builtInAccount()
{
    const suite::InstallSettings& settings = suite::installSettings();
    return {settings.value(u"Correo", u"Usuario"), settings.value(u"Correo", u"Servidor"),
            settings.value(u"Correo", u"Clave"), settings.value(u"Correo", u"ServidorCorreo")};
}

QString providerPort(const QString& servidor)
{
    if (core::equalsNoCase(servidor, u"OTRO"))
        return QStringLiteral("25");
    if (core::equalsNoCase(core::trim(servidor), u"Gmail"))
        return QStringLiteral("465");
    if (core::equalsNoCase(core::trim(servidor), u"Hotmail"))
        return QStringLiteral("25");
    // An empty result lets buildSendingAccount take the configured port instead.
    return {};
}

QString storedPassword(const QString& stored)
{
    if (blank(stored))
        return stored;
    try {
        return KorvaVinto2::Utilidades().Desencripta(stored);
    } catch (const core::VbError&) {
        // A value that cannot be decrypted is used as it is, so a password stored in plain text
        // still works.
        return stored;
    }
}

void buildSendingAccount(SendingAccount& cuenta, const std::optional<UserMailColumns>& row,
                         const std::function<QString(const QString&)>& cfg, const BuiltInAccount& builtIn)
{
    // Clears whatever the caller's object held, since the fallbacks below fill blank fields and
    // would keep old values.
    cuenta = {};
    if (row) {
        cuenta.Servidor = row->eMail_Server;
        cuenta.Usuario = row->email_usuario;
        cuenta.Password = storedPassword(row->email_Password);
        cuenta.Nombre = row->Email_Nombre;
        cuenta.OtroServidor = row->email_ServerOtro;
        cuenta.De = row->email_de;
        // Set from the row's server before the fallbacks, so for the three known kinds
        // "email_puerto" is not consulted. A server that comes from the configuration gets its
        // port from there too.
        cuenta.Puerto = providerPort(cuenta.Servidor);
    }
    const auto fallback = [&cfg](QString& field, const char16_t* key) {
        if (blank(field))
            field = core::trim(cfg(QString::fromUtf16(key)));
    };
    fallback(cuenta.Servidor, u"email_server");
    fallback(cuenta.Usuario, u"email_usuario");
    if (blank(cuenta.Password))
        cuenta.Password = storedPassword(core::trim(cfg(QStringLiteral("email_password"))));
    // The row has no column for this, so the value comes from the configuration.
    if (blank(cuenta.Autenticacion))
        cuenta.Autenticacion = cfg(QStringLiteral("email_autenticacion"));
    fallback(cuenta.Nombre, u"email_nombre");
    fallback(cuenta.OtroServidor, u"eMail_OtroServer");
    fallback(cuenta.Puerto, u"email_puerto");

    // User, servers, password and port are replaced together, so a configured server is not paired
    // with the built-in login. A name found earlier is kept.
    if (blank(cuenta.Usuario)) {
        cuenta.Usuario = builtIn.Usuario;
        cuenta.Servidor = builtIn.Servidor;
        cuenta.Password = builtIn.Password;
        cuenta.OtroServidor = builtIn.OtroServidor;
        cuenta.Puerto = QStringLiteral("465");
        cuenta.Autenticacion = QStringLiteral("True");
        if (blank(cuenta.Nombre))
            cuenta.Nombre = QStringLiteral("Envio Automatico");
    }
    // Runs last and so covers the built-in account too; the sender stays blank when the
    // configuration has none.
    if (blank(cuenta.De))
        cuenta.De = core::trim(cfg(QStringLiteral("eMail_De")));
}

} // namespace sending
