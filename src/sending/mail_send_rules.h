#pragma once

#include "sending/sending_account.h"

#include <QString>
#include <QStringList>

namespace sending {

// The SMTP hosts and the maker's own sending addresses, from the installation's settings file, [Correo].
struct MailHosts {
    QString gmail;                // ServidorGmail
    QString hotmail;              // ServidorHotmail
    QStringList builtInAddresses; // Usuario and UsuarioAlternativo, the blank ones left out
    QString builtInServer;        // Servidor
};
MailHosts mailHosts();

struct SmtpTarget {
    QString servidor;
    int puerto = 0;
    bool operator==(const SmtpTarget&) const = default;
};

// Where a send connects, by the account's kind (compared without case), first match winning: Hotmail's
// host (port 25 when `puerto` is 0), Gmail's host (465 when 0), the maker's host on 465 for one of its own
// addresses, else the account's other server on `puerto` as it is.
SmtpTarget smtpTarget(const SendingAccount& cuenta, int puerto, const MailHosts& hosts);

// The subject as it is sent: lower case with its first character in upper case.
QString asuntoDeEnvio(const QString& asunto);

// The acute vowels of either case become the plain lower-case vowels; every other letter stays.
QString sinVocalesAcentuadas(const QString& texto);

// True when the Para box holds the text a look-up with several choices leaves there.
bool esSeleccionMultiple(const QString& para);

// The box a send shows for an error the mail library raised.
struct MailErrorBox {
    QString title;
    QString text;
};
MailErrorBox mailErrorBox(long number, const QString& description);

} // namespace sending
