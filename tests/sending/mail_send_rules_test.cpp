/*
 * Checks the rules that prepare a mail and explain its failure, without a server or a window. A
 * table drives the choice of SMTP host and port from the account's kind, login and port; plain
 * tests cover the subject, the HTML text, the multiple-selection marker and the box chosen for an
 * error number. The made-up hosts let a result show which rule picked it.
 */
#include "sending/mail_send_rules.h"

#include "platform/net/py_email.h"

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

const sending::MailHosts Hosts{s(u"smtp.gmail.test"),
                               s(u"smtp.hotmail.test"),
                               {s(u"envios@servicio.example"), s(u"avisos@servicio.example")},
                               s(u"mail.servicio.example")};

// The kind, login and port go in; host and expectedPort are what must come out. A port of 0 stands
// for one left blank.
struct TargetRow {
    const char* name;
    const char16_t* servidor;
    const char16_t* usuario;
    int puerto;
    const char16_t* host;
    int expectedPort;
};

class SmtpTarget : public testing::TestWithParam<TargetRow> {};

TEST_P(SmtpTarget, FollowsTheAccountKind)
{
    const TargetRow& row = GetParam();
    sending::SendingAccount cuenta;
    cuenta.Servidor = s(row.servidor);
    cuenta.Usuario = s(row.usuario);
    // The same in each row, so this host in a result shows that the account's own server was
    // chosen.
    cuenta.OtroServidor = s(u"smtp.propio.example");
    // The type is qualified because the test class has the same name.
    EXPECT_EQ(sending::smtpTarget(cuenta, row.puerto, Hosts), (sending::SmtpTarget{s(row.host), row.expectedPort}));
}

// A blank port becomes 465 for Gmail and 25 for Hotmail, but stays 0 for an own server. A built-in
// address moves to its own host on 465 whatever port was given, 587 and 25 included, and its case
// is ignored. The Gmail kind is decided before the login is looked at. A host name typed as the
// kind is not used as the target: the own server is.
INSTANTIATE_TEST_SUITE_P(
    Rows, SmtpTarget,
    testing::Values(
        TargetRow{"gmail_blank_port", u"gmail", u"yo@gmail.com", 0, u"smtp.gmail.test", 465},
        TargetRow{"gmail_587", u"GMAIL", u"yo@gmail.com", 587, u"smtp.gmail.test", 587},
        TargetRow{"hotmail_blank_port", u"Hotmail", u"yo@hotmail.com", 0, u"smtp.hotmail.test", 25},
        TargetRow{"otro_blank_port", u"OTRO", u"caja@empresa.example", 0, u"smtp.propio.example", 0},
        TargetRow{"otro_587", u"otro", u"caja@empresa.example", 587, u"smtp.propio.example", 587},
        TargetRow{"builtin_address", u"mail.servicio.example", u"ENVIOS@servicio.example", 587,
                  u"mail.servicio.example", 465},
        TargetRow{"second_builtin_address", u"OTRO", u"avisos@servicio.example", 25, u"mail.servicio.example", 465},
        TargetRow{"gmail_kind_wins_over_builtin", u"Gmail", u"envios@servicio.example", 0, u"smtp.gmail.test", 465},
        TargetRow{"host_kind", u"smtp.cualquiera.example", u"x@y.example", 2525, u"smtp.propio.example", 2525}),
    [](const testing::TestParamInfo<TargetRow>& info) { return std::string(info.param.name); });

TEST(SmtpTarget, ABlankLoginIsNotTakenForAMissingBuiltInAddress)
{
    sending::SendingAccount cuenta;
    cuenta.Servidor = s(u"OTRO");
    cuenta.OtroServidor = s(u"smtp.propio.example");
    sending::MailHosts hosts = Hosts;
    // With one address in the list, a second one read as empty text would match the empty login
    // and send the mail to the built-in host on 465.
    hosts.builtInAddresses = {s(u"envios@servicio.example")};
    EXPECT_EQ(sending::smtpTarget(cuenta, 25, hosts), (sending::SmtpTarget{s(u"smtp.propio.example"), 25}));
}

TEST(MailSendRules, SubjectAndHtmlBodyText)
{
    EXPECT_EQ(sending::asuntoDeEnvio(s(u"PEDIDO urgente")), s(u"Pedido urgente"));
    EXPECT_EQ(sending::asuntoDeEnvio(s(u"FACTURA DE MARZO")), s(u"Factura de marzo"));
    EXPECT_EQ(sending::asuntoDeEnvio(s(u"ñandú")), s(u"Ñandú"));
    EXPECT_EQ(sending::asuntoDeEnvio(QString()), QString());
    // Accented vowels become plain lower-case ones even when they were capitals, so Índice turns
    // into indice. Tags, ñ and ü stay as they are.
    EXPECT_EQ(sending::sinVocalesAcentuadas(s(u"<HTML><BODY>Índice añadido ÁÉÍÓÚ áéíóú ü Ñ</BODY></HTML>")),
              s(u"<HTML><BODY>indice añadido aeiou aeiou ü Ñ</BODY></HTML>"));
    EXPECT_TRUE(sending::esSeleccionMultiple(s(u"  seleccion MULTIPLE ")));
    // The marker has to be the whole text, apart from case and outer blanks; a list that merely
    // begins with it is not a match.
    EXPECT_FALSE(sending::esSeleccionMultiple(s(u"Seleccion Multiple;a@b.com")));
}

TEST(MailErrorBox, ChosenByTheErrorNumber)
{
    struct Row {
        long number;
        const char16_t* title;
        const char16_t* text;
    };
    // The first four numbers have fixed texts and ignore the description passed in. The last two
    // have no text of their own, so the box shows that description. Blanks at the ends of titles
    // and texts are part of what is compared.
    const Row rows[] = {
        {net::MailErrorNoConnection, u"Error al enviar correo", u" No hay conexión a internet. Proceso cancelado."},
        {-2147220979, u"Error al enviar correo", u"Faltan Datos. Verifique su Configuracion"},
        {-2147220975, u" No se envió el correo ", u"La direccion de correo y/o la contraseña\r\nno son correctas."},
        {3749, u"Aviso al Operador",
         u"Los datos de cuenta no son correctos. Por favor verifique la configuracion de su Cuenta"},
        {-2147221405, u" No se enviar el correo. ", u"la descripcion propia"},
        {5, u" No se enviar el correo. ", u"la descripcion propia"},
    };
    for (const Row& row : rows) {
        const sending::MailErrorBox box = sending::mailErrorBox(row.number, s(u"la descripcion propia"));
        EXPECT_EQ(box.title, s(row.title)) << row.number;
        EXPECT_EQ(box.text, s(row.text)) << row.number;
    }
}

} // namespace
