/*
 * Drives the e-mail window through whole sends and compares what came out at each end: the message
 * a local SMTP server received, the calls made on the mail library, the rows added to the send log
 * and the boxes shown to the operator. A test first sets its configuration and the failures it
 * scripts, fills the window with fill(), and registers the box it expects. Only then does it start
 * the send, because the send and its boxes run to the end inside that one call. The window object,
 * server and prompter come from the fixture and are shared by the repeated sends within a test.
 */
#include "mail_send_fixture.h"

#include "support/parsed_mail.h"

#include "sending/busy_pointer.h"
#include "sending/frm_enviar_dialog.h"

#include "output/email_aux.h"

#include "session/config_store.h"

#include "core/program_name.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

using MailSend = MailSendTest;

TEST_F(MailSend, TheCashReportPdfArrivesAndTheSendIsLogged)
{
    // The bytes after the header run from 0 to 250 over and over, so the attachment holds zero
    // bytes, bare line breaks and values above 127. A path that treated the file as text would
    // change them, and the comparison of the third part with pdf would fail.
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 5000; ++i)
        pdf.append(static_cast<char>(i % 251));
    const QString attachment = tempFile(s(u"Caja del dia.pdf"), pdf);
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"PEDIDO urgente"), s(u"Índice añadido"), attachment);
    mail->MostrarAntes = true;
    expectSentNotice();
    mail->cmdSend_Click();

    const auto messages = server->messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].mailFrom, User);
    EXPECT_EQ(messages[0].recipients, QStringList{s(u"cliente@example.com")});
    const QJsonObject message = parsedMail(messages[0].content);
    // The subject is recased for sending only: "PEDIDO urgente" leaves as "Pedido urgente", while
    // the log row and gAsunto keep it as typed.
    EXPECT_EQ(message.value(u"subject").toString(), s(u"Pedido urgente"));
    EXPECT_EQ(message.value(u"reply_to").toString(), s(u"ventas@demo.example"));
    const QJsonArray parts = message.value(u"parts").toArray();
    // The parts come in a fixed order: plain text, HTML, then the attachment. The size is asserted
    // because the lines below index into the list.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(QString::fromUtf8(mailPartData(parts[0].toObject())), s(u"Índice añadido"));
    // The HTML part is not the typed text in tags: its first letter goes from "Í" to "i", so it
    // needs an expected string of its own.
    EXPECT_EQ(QString::fromUtf8(mailPartData(parts[1].toObject())), s(u"<HTML><BODY>indice añadido</BODY></HTML>"));
    EXPECT_EQ(parts[2].toObject().value(u"filename").toString(), s(u"Caja del dia.pdf"));
    EXPECT_EQ(mailPartData(parts[2].toObject()), pdf);

    // Comparing the whole list also fixes the order: connecting comes before the message is
    // created, the sender, recipient, subject and bodies follow, and the attachment is added last
    // before sending. An extra or a missing call fails too.
    EXPECT_EQ(mail->calls,
              (QStringList{QStringLiteral("Conectar(127.0.0.1,%1,%2)").arg(User).arg(server->port()), s(u"Crear"),
                           s(u"Remitente=") + User, s(u"ResponderA=ventas@demo.example"),
                           s(u"AgregarDestinatario(cliente@example.com)"), s(u"Motivo=Pedido urgente"),
                           s(u"MensajeTexto"), s(u"MensajeHTML"), s(u"Adjuntar(") + attachment + u')', s(u"Enviar")}));

    const auto rows = newLogRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(s(u"status")), s(u"OK"));
    EXPECT_EQ(rows[0].value(s(u"De")), s(u"ventas@demo.example"));
    EXPECT_EQ(rows[0].value(s(u"Para")), s(u"cliente@example.com"));
    EXPECT_EQ(rows[0].value(s(u"Asunto")), s(u"PEDIDO urgente"));
    EXPECT_EQ(rows[0].value(s(u"mensaje")), s(u"Índice añadido"));
    EXPECT_EQ(rows[0].value(s(u"Adjunto")), attachment);
    EXPECT_EQ(rows[0].value(s(u"CuentaEmail")), User);
    EXPECT_EQ(rows[0].value(s(u"Usuario")), s(u"ANA"));
    EXPECT_EQ(rows[0].value(s(u"Tipo")), s(u"E"));
    EXPECT_EQ(rows[0].value(s(u"CodigoActivador")), QString());

    // A completed send leaves the window unloaded, pSalir set and the busy pointer switched off.
    EXPECT_FALSE(mail->loaded());
    EXPECT_TRUE(mail->pSalir);
    EXPECT_FALSE(sending::busyPointer());
    EXPECT_EQ(eMailAux::gAsunto, s(u"PEDIDO urgente"));
    // The message became this user's template, and the address the account's reply-to.
    EXPECT_EQ(ModGlobal::CfgAux(s(u"UM_ANA") + core::programName()), s(u"Índice añadido"));
    EXPECT_EQ(ModGlobal::Cfg(s(u"email_de")), s(u"ventas@demo.example"));
}

TEST_F(MailSend, AWrongPasswordStopsBeforeTheMessageWithTheWindowOpen)
{
    // Replaces the stored password before the send, so that the server turns the login down.
    putConfig(s(u"email_password"), s(u"otra"));
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    prompter
        .expectMsgBox(u"Aviso al operador",
                      u"No se ha podido autenticar en el server SMTP con los parametros indicados\r\n"
                      u"Verifique los puertos habituales son: 587 465 25 verifique tambien usuario y contraseña\r\n"
                      u"y vuelva a intentarlo")
        .buttons(ui::vbCritical);
    mail->EnviarPyMail();
    expectNotSent();
    // The one recorded call is the connection; no message was created after the login failed.
    EXPECT_EQ(mail->calls.size(), 1);
}

TEST_F(MailSend, EveryPartOfAListOfRecipientsIsAddedAndTheRefusedOnesDoNotStopTheSend)
{
    fill(s(u"ventas@demo.example"), s(u" a@x.example;b@y.example; "), s(u"Caja"), s(u"Hola"));
    expectSentNotice();
    mail->EnviarPyMail();
    EXPECT_EQ(mail->calls.filter(s(u"AgregarDestinatario")),
              (QStringList{s(u"AgregarDestinatario(a@x.example)"), s(u"AgregarDestinatario(b@y.example)"),
                           s(u"AgregarDestinatario()")}));
    ASSERT_EQ(server->messages().size(), 1u);
    EXPECT_EQ(server->messages()[0].recipients, (QStringList{s(u"a@x.example"), s(u"b@y.example")}));
    ASSERT_EQ(newLogRows().size(), 1u);
    // The log keeps the list exactly as typed, with its blanks and its last semicolon.
    EXPECT_EQ(newLogRows()[0].value(s(u"Para")), s(u" a@x.example;b@y.example; "));
}

TEST_F(MailSend, ARefusedSingleRecipientLeavesTheWindowReadyForAnotherTry)
{
    // A text without an address as the only recipient leaves nobody to send to, so here the
    // refusal stops the send, unlike in a list where other parts were accepted.
    fill(s(u"ventas@demo.example"), s(u"Juan Perez"), s(u"Caja"), s(u"Hola"));
    prompter
        .expectMsgBox(u"Aviso al operador",
                      u"No se ha podido agregar los destinatarios el correo con los parametros "
                      u"indicados, verifiquelo y vuelva a intentarlo")
        .buttons(ui::vbCritical);
    mail->EnviarPyMail();
    expectNotSent();
    // The button has to be usable again, or the operator could not correct the address and retry
    // in the same window.
    EXPECT_TRUE(mail->ventana().cmdSend->isEnabled());
}

TEST_F(MailSend, SeveralChosenAddressesAllReceiveTheMessage)
{
    // Loads the window before the choice is stored in gDestinatarios.
    mail->ventana();
    eMailAux::gDestinatarios =
        QStringList{QString(), s(u"compras@almacenelsol.com.ar"), s(u"estudio@contablepaz.com.ar")};
    // With this text in the recipient box the addresses are taken from gDestinatarios. Its first
    // entry is empty and reaches no one, so three entries give two recipients.
    fill(s(u"ventas@demo.example"), s(u"Seleccion Multiple"), s(u"Caja"), s(u"Hola"));
    // The count is compared after the send: a multiple choice must not add contacts, neither the
    // addresses nor the text of the box.
    const long contactsBefore = scalar(s(u"SELECT COUNT(*) FROM MA_CONTACTOS")).toText().toLong();
    // Sent to several: no notice.
    mail->EnviarPyMail();
    ASSERT_EQ(server->messages().size(), 1u);
    EXPECT_EQ(server->messages()[0].recipients,
              (QStringList{s(u"compras@almacenelsol.com.ar"), s(u"estudio@contablepaz.com.ar")}));
    const auto rows = newLogRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(s(u"Para")), s(u"Seleccion Multiple"));
    EXPECT_EQ(rows[0].value(s(u"status")), s(u"OK"));
    EXPECT_EQ(scalar(s(u"SELECT COUNT(*) FROM MA_CONTACTOS")).toText().toLong(), contactsBefore);
    EXPECT_FALSE(mail->loaded());
}

TEST_F(MailSend, ASenderComesFromTheDeBoxOrTheConfiguredAddress)
{
    // The text has no address in it and no other sender is found, so the send stops. By then the
    // message object exists, as the last call, Crear, shows.
    fill(s(u"sin direccion"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    prompter.expectMsgBox(u"Aviso al operador", u"Por favor escriba el Email De, y vuelva a intentar")
        .buttons(ui::vbInformation);
    mail->EnviarPyMail();
    expectNotSent();
    EXPECT_EQ(mail->calls.last(), s(u"Crear"));
    EXPECT_TRUE(mail->ventana().cmdSend->isEnabled());

    // The box still holds the unusable text, so the second try falls back on this configured
    // address, which is used without its blanks.
    putConfig(s(u"email_de"), s(u" respuestas@demo.example "));
    // Emptying the list makes the positions below count from the second send: 0 is the connection,
    // 1 is Crear, 2 and 3 are the sender and the reply address.
    mail->calls.clear();
    expectSentNotice();
    mail->EnviarPyMail();
    EXPECT_EQ(mail->calls.mid(2, 2), (QStringList{s(u"Remitente=") + User, s(u"ResponderA=respuestas@demo.example")}));
    EXPECT_EQ(server->messages().size(), 1u);
}

// One library error and the box it must produce. The name becomes the suffix of the test's name,
// so it has to be unique and made of letters, digits and underscores.
struct RaisedRow {
    const char* name;
    long number;
    const char16_t* title;
    const char16_t* text;
};

class MailSendErrors : public MailSendTest, public testing::WithParamInterface<RaisedRow> {};

TEST_P(MailSendErrors, AnErrorOfTheLibraryShowsItsBoxWritesNoRowAndKeepsTheWindow)
{
    // Makes the library's send raise this number, after the steps before it have gone through.
    mail->script.sendError = GetParam().number;
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    prompter.expectMsgBox(s(GetParam().title), s(GetParam().text)).buttons(ui::vbCritical);
    mail->EnviarPyMail();
    expectNotSent();

    // The same failure of a silent send shows nothing.
    mail->pSilencioso = true;
    // The window survived the first failure, so the same object can send again. No box is
    // registered for this second run.
    mail->EnviarPyMail();
    EXPECT_TRUE(newLogRows().empty());
    EXPECT_TRUE(prompter.allAnswered());
}

// Four numbers have a title and text of their own; the row named "other" covers a number outside
// those four.
INSTANTIATE_TEST_SUITE_P(
    Rows, MailSendErrors,
    testing::Values(
        RaisedRow{"no_connection", -2147220973, u"Error al enviar correo",
                  u" No hay conexión a internet. Proceso cancelado."},
        RaisedRow{"missing_data", -2147220979, u"Error al enviar correo", u"Faltan Datos. Verifique su Configuracion"},
        RaisedRow{"login_refused", -2147220975, u" No se envió el correo ",
                  u"La direccion de correo y/o la contraseña\r\nno son correctas."},
        RaisedRow{"account_data", 3749, u"Aviso al Operador",
                  u"Los datos de cuenta no son correctos. Por favor verifique la configuracion de su Cuenta"},
        RaisedRow{"other", 440, u" No se enviar el correo. ", u"la biblioteca no pudo enviar"}),
    [](const testing::TestParamInfo<RaisedRow>& info) { return std::string(info.param.name); });

TEST_F(MailSend, ASendTheServerDidNotTakeIsLoggedAsAFailureAndClosesTheWindow)
{
    // Here the library's send gives false and raises nothing. That path differs from a raised
    // error: it writes a row with the reason after "ERROR AL ENVIAR: " and closes the window.
    mail->script.sendGivesFalse = true;
    mail->MostrarAntes = true;
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    prompter
        .expectMsgBox(QString(),
                      s(u"El envío del Email falló por las posibles razones:: \r\nNo se pudo enviar el "
                        u"correo, verifique la configuracion de la cuenta"))
        .buttons(ui::vbOKOnly);
    mail->EnviarPyMail();
    const auto rows = newLogRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(s(u"status")),
              s(u"ERROR AL ENVIAR: No se pudo enviar el correo, verifique la configuracion de la cuenta"));
    EXPECT_EQ(rows[0].value(s(u"CuentaEmail")), User);
    EXPECT_EQ(rows[0].value(s(u"CodigoActivador")), QString());
    EXPECT_FALSE(mail->loaded());
}

TEST_F(MailSend, WithoutTheLibraryTheTemplateAndContactAreStillSaved)
{
    // The send fails for want of the library, yet the template and the new contact are found
    // afterwards, so saving them must not come to depend on a successful send.
    mail->libraryMissing = true;
    fill(s(u"ventas@demo.example"), s(u"nuevo@cliente.example"), s(u"Caja"), s(u"Plantilla nueva"));
    prompter
        .expectMsgBox(u"Aviso al operador",
                      u"No se encuentra la biblioteca PyEmail.DLL o la misma no esta registrada "
                      u"correctamente, verifiquelo y vuelva a intentarlo")
        .buttons(ui::vbCritical);
    mail->EnviarPyMail();
    expectNotSent();
    EXPECT_EQ(ModGlobal::CfgAux(s(u"UM_ANA") + core::programName()), s(u"Plantilla nueva"));
    EXPECT_EQ(contactsWith(s(u"nuevo@cliente.example")), 1);
}

TEST_F(MailSend, TheMakersOwnAddressGoesToItsHostOnPort465)
{
    // A user name made of one blank counts as not configured, and the built-in account, host and
    // port 465 are used instead.
    putConfig(s(u"email_usuario"), s(u" "));
    // The scripted refusal ends the send at the connection, so the test can check the host and
    // port without a message going out.
    mail->script.refuseConnect = true;
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    // Only the beginning of the box's text is given here; the wrong-password test spells out the
    // rest.
    prompter.expectMsgBox(u"Aviso al operador", u"No se ha podido autenticar").buttons(ui::vbCritical);
    mail->EnviarPyMail();
    EXPECT_EQ(mail->calls, QStringList{s(u"Conectar(mail.servicio.example,envios@servicio.example,465)")});
}

TEST_F(MailSend, WithAnEventTheSentWindowHidesWithoutANotice)
{
    // With an event set, no notice is registered although the message is sent and logged.
    mail->IdEvento = s(u"EV-7001");
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    mail->showModeless();
    mail->EnviarPyMail();
    EXPECT_EQ(server->messages().size(), 1u);
    EXPECT_EQ(newLogRows().size(), 1u);
    EXPECT_FALSE(mail->loaded());

    // A silent send shows no notice either.
    mail->IdEvento.clear();
    mail->pSilencioso = true;
    // The first send closed the window, so the boxes are filled again. The counts below include
    // both sends.
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    mail->EnviarPyMail();
    EXPECT_EQ(server->messages().size(), 2u);
    EXPECT_EQ(newLogRows().size(), 2u);
    EXPECT_TRUE(prompter.allAnswered());
}

} // namespace
