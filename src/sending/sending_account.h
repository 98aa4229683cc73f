#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace sending {

// The account a send goes out through, rebuilt each time the send window loads. All fields are text.
struct SendingAccount {
    QString Servidor;
    QString Usuario;
    QString Password;
    QString Autenticacion;
    QString Nombre;
    QString OtroServidor;
    QString Puerto;
    QString De;
};

// The mail columns of the logged-in user's row, Null read as empty, untrimmed.
struct UserMailColumns {
    QString eMail_Server;
    QString email_usuario;
    QString email_Password;
    QString Email_Nombre;
    QString email_ServerOtro;
    QString email_de;
};

// The maker's sending service, taken when nothing else names an account. Its values come from the
// installation's settings file, section [Correo].
struct BuiltInAccount {
    QString Usuario;
    QString Servidor;
    QString Password;
    QString OtroServidor;
};
BuiltInAccount builtInAccount();

// The SMTP port a provider kind implies: "25" for "OTRO" (compared untrimmed) and Hotmail, "465" for
// Gmail, "" for any other kind.
QString providerPort(const QString& servidor);

// A stored password as the mail server needs it: deciphered when it is one the suite cipher wrote,
// otherwise as stored.
QString storedPassword(const QString& stored);

// Builds the account into `cuenta`, field by field: the user's row when there is one, then each field
// still blank from the configuration (`cfg` gives a key's value, " " when missing), then the built-in
// account when no login is known. A failing read ends the build with the account as far as it got.
void buildSendingAccount(SendingAccount& cuenta, const std::optional<UserMailColumns>& row,
                         const std::function<QString(const QString&)>& cfg, const BuiltInAccount& builtIn);

} // namespace sending
