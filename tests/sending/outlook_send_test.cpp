/*
 * Sends mail through an external program instead of the SMTP library and checks both sides of the
 * hand-over. SetUp() turns the Outlook setting on and writes a small shell script as the
 * configured program; the send still starts at EnviarPyMail(). Afterwards a test reads the
 * arguments and body that the script saved beside itself, the text log in the temporary folder and
 * the rows of the send log. setMode() has to be called before the send, because the script reads
 * its mode while it runs.
 */
#include "mail_send_fixture.h"

#include "sending/frm_enviar_dialog.h"

#include "output/email_aux.h"

#include "forms/frm_msg_box.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A stand-in for the Outlook sending program: it keeps its arguments and a copy of the body file beside
// itself, then behaves as the file "mode" beside it says (nothing: sent; "fail": one line on each stream and
// exit code 3; "hang": never ends).
const QByteArray StandIn = "#!/bin/sh\n"
                           "dir=$(dirname \"$0\")\n"
                           "printf '%s\\0' \"$@\" > \"$dir/argv\"\n"
                           "while [ $# -gt 0 ]; do\n"
                           "  if [ \"$1\" = --body-file ]; then cp \"$2\" \"$dir/body\"; fi\n"
                           "  shift\n"
                           "done\n"
                           "case \"$(cat \"$dir/mode\" 2>/dev/null)\" in\n"
                           "  fail) echo 'intentando'; echo 'Outlook no responde' >&2; exit 3 ;;\n"
                           "  hang) exec sleep 30 ;;\n"
                           "esac\n"
                           "exit 0\n";

class OutlookSend : public MailSendTest {
protected:
    void SetUp() override
    {
        MailSendTest::SetUp();
        // The old settings object is destroyed first. Assignment alone would build the new one
        // while the old one still existed, and the old one's destructor would run last.
        settings.reset();
        settings = std::make_unique<ScopedInstallSettingsFile>(demoSettings("[Outlook]\nPrograma=outlook_standin\n"));
        putConfig(s(u"eMail_Outlook"), s(u"si"));
        QFile program(beside(s(u"outlook_standin")));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write(StandIn);
        // Without the execute permission the script could not be started. The file is closed when
        // program goes out of scope, before a test runs it.
        program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString beside(const QString& name) const { return programFolder() + u'/' + name; }
    void setMode(const QByteArray& mode) { writeBytes(beside(s(u"mode")), mode); }
    QStringList argv() const
    {
        QFile file(beside(s(u"argv")));
        // Without this file the script never ran; the marker lets a test compare for that case.
        if (!file.open(QIODevice::ReadOnly))
            return {s(u"<not run>")};
        // The script ends its arguments with a zero byte, since they may hold blanks, quotes and
        // line breaks themselves. "--to", "x" is stored with two zero bytes and splits into three
        // pieces, the last one empty, which is dropped below.
        QStringList args = QString::fromUtf8(file.readAll()).split(QChar(0));
        args.removeLast();
        return args;
    }
    // The temporary files of the Outlook send left in the temporary folder.
    QStringList leftFiles(const QString& prefix) const
    {
        return QDir(tempFolder()).entryList({prefix + u'*'}, QDir::Files);
    }
    // The log file's entries without their time stamps.
    QStringList logEntries() const
    {
        const QStringList logs = leftFiles(s(u"korvavinto_outlook_send_"));
        // Any number of logs other than one gives an entry with the count, so a comparison fails
        // and shows why.
        if (logs.size() != 1)
            return {QStringLiteral("<%1 log files>").arg(logs.size())};
        QFile file(tempFolder() + u'/' + logs[0]);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList entries;
        // A stamp such as "2025-07-04 09:05:03" takes 19 characters and " | " the next three, so
        // the text starts at 22. A line without that separator continues the entry above it and is
        // marked with two blanks. Empty lines are skipped.
        for (const QString& line : QString::fromLatin1(file.readAll()).split(s(u"\r\n"), Qt::SkipEmptyParts))
            entries << (line.size() > 22 && line.mid(19, 3) == u" | " ? line.mid(22) : s(u"  ") + line);
        return entries;
    }
    // With no log present, value(0) gives an empty name and the result is just the folder with its
    // slash.
    QString logPath() const { return tempFolder() + u'/' + leftFiles(s(u"korvavinto_outlook_send_")).value(0); }
};

TEST_F(OutlookSend, TheProgramGetsTheTabledOptionsAndASentMessageIsLogged)
{
    const QString a = tempFile(s(u"a.pdf"), "%PDF a");
    const QString b = tempFile(s(u"b.pdf"), "%PDF b");
    // The blanks around the address, the quotes and blank in the subject and the line break in the
    // text each have to come out changed or protected in a different way below.
    fill(s(u"ventas@demo.example"), s(u" cliente@example.com "), s(u"PEDIDO \"urgente\" "), s(u"Linea 1\r\nLinea 2"),
         a + u';' + b);
    expectSentNotice();
    mail->EnviarPyMail();

    const QString log = logPath();
    const QStringList args = argv();
    // Asserted first because the next line takes the ninth argument.
    ASSERT_EQ(args.size(), 11) << args.join(u'|').toStdString();
    // The body file's name cannot be foretold, so it is taken from the arguments and checked by
    // its beginning and ending further down.
    const QString body = args[8];
    EXPECT_EQ(
        args,
        (QStringList{s(u"--to"), s(u"cliente@example.com"), s(u"--subject"), s(u"Pedido \"urgente\""), s(u"--log-file"),
                     log, s(u"--html"), s(u"--body-file"), body, s(u"--attach"), a + u';' + b}));
    EXPECT_TRUE(body.startsWith(tempFolder() + s(u"/korvavinto_mail_body_")));
    EXPECT_TRUE(body.endsWith(s(u".html")));
    QFile copy(beside(s(u"body")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The line break of the typed text becomes "<BR>" and a single line feed.
    EXPECT_EQ(copy.readAll(), QByteArray("<HTML><BODY>Linea 1<BR>\nLinea 2</BODY></HTML>"));
    // The body file is removed once the program has ended, which is why the script makes a copy of
    // it.
    EXPECT_FALSE(QFile::exists(body));

    const QString program = beside(s(u"outlook_standin"));
    // The logged command is written with quotes around its values and doubled quotes inside them,
    // whereas the script received the subject with plain quotes.
    EXPECT_EQ(
        logEntries(),
        (QStringList{s(u"INICIO - bodyFile=") + body,
                     s(u"CMD=\"") + program
                         + s(u"\"  --to \"cliente@example.com\" --subject \"Pedido \"\"urgente\"\"\" "
                             u"--log-file \"")
                         + log + s(u"\" --html --body-file \"") + body + s(u"\" --attach \"") + a + u';' + b + u'"',
                     s(u"ExitCode=0"), s(u"OK - enviado.")}));
    const auto rows = newLogRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(s(u"status")), s(u"OK"));
    // The log row keeps the blanks that were trimmed for the program.
    EXPECT_EQ(rows[0].value(s(u"Para")), s(u" cliente@example.com "));
    // The SMTP library must not be touched on this path.
    EXPECT_TRUE(mail->calls.isEmpty());
    EXPECT_FALSE(mail->loaded());
}

TEST_F(OutlookSend, AnHtmlReportWithItsStyleSheetGoesInTheBodyNotAsAttachments)
{
    const QString css = tempFile(s(u"Style_CtrlDIFF.css"), ".x { color: red; }");
    const QString html = tempFile(s(u"reporte.html"), "<html>");
    // The body comes from the message text, not from the content of the attached report, which
    // here is a lone tag.
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"),
         s(u"<html><body><table><tr class=TableRowOtrosNegativo><td>-5&nbsp</td></tr></table></body></html>"),
         html + u';' + css);
    expectSentNotice();
    mail->EnviarPyMail();
    // The report and its sheet were the only attachments, so the option is left out altogether.
    EXPECT_FALSE(argv().contains(s(u"--attach")));
    QFile copy(beside(s(u"body")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // Both treatments show in one body: the sheet is embedded in a new head and the row's class
    // becomes an inline style. The unfinished "&nbsp" is completed as well.
    EXPECT_EQ(QString::fromUtf8(copy.readAll()),
              s(u"<html><head><style type=\"text/css\">\r\n.x { color: red; }\r\n</style></head><body><table><tr "
                u"style=\"background:#CCCCFF;font-size:11px;font-family:Verdana;color:#FF0000;font-weight:bold;\">"
                u"<td>-5&nbsp;</td></tr></table></body></html>"));
}

TEST_F(OutlookSend, SeveralChosenAddressesGoAsOneList)
{
    // The look-up leaves its choice once the window is loaded.
    mail->ventana();
    // The empty first entry is left out and the other two are joined with a semicolon into a
    // single value for --to.
    eMailAux::gDestinatarios = QStringList{QString(), s(u"a@x.example"), s(u"b@y.example")};
    fill(s(u"ventas@demo.example"), s(u"Seleccion Multiple"), s(u"Caja"), s(u"Hola"));
    mail->EnviarPyMail();
    EXPECT_EQ(argv().mid(0, 2), (QStringList{s(u"--to"), s(u"a@x.example;b@y.example")}));
    ASSERT_EQ(newLogRows().size(), 1u);
    EXPECT_EQ(newLogRows()[0].value(s(u"Para")), s(u"Seleccion Multiple"));
}

TEST_F(OutlookSend, AProgramThatFailsLeavesItsErrorsInTheLogAndTheBox)
{
    setMode("fail");
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    // The text registered here stops at "Log: " because the path after it changes from run to run.
    // The rest is checked on the recorded prompt after the send.
    prompter
        .expectMsgBox(u" - EnviarDesdeOutLook Aviso al operador!!!",
                      u"Ha ocurrido el Siguiente Error (-2147221501) "
                      u"EXE devolvió código 3\r\nLog: ")
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(ui::vbIgnore);
    mail->EnviarPyMail();
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_TRUE(prompter.prompts()[0].text.endsWith(s(u"\r\nOutlook no responde")));
    EXPECT_TRUE(prompter.prompts()[0].text.contains(logPath()));

    const QStringList entries = logEntries();
    // Ten entries are the start, the command and the eight listed below; mid(2) skips the first
    // two, which the successful send already checks.
    ASSERT_EQ(entries.size(), 10) << entries.join(u'|').toStdString();
    EXPECT_EQ(
        entries.mid(2),
        (QStringList{s(u"ExitCode=3"), s(u"STDOUT:"), s(u"  intentando"), s(u"STDERR:"), s(u"  Outlook no responde"),
                     s(u"ERROR EnviarDesdeOutLook: -2147221501 - EXE devolvió código 3"), s(u"  Log: ") + logPath(),
                     s(u"  Outlook no responde")}));
    const auto rows = newLogRows();
    // This failure leaves two rows: the general message first, then the text of the program's
    // error without the log path.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value(s(u"status")),
              s(u"ERROR AL ENVIAR: No se pudo enviar el correo, verifique la configuracion de la cuenta"));
    EXPECT_EQ(rows[1].value(s(u"status")), s(u"EXE devolvió código 3"));
    // The body file is removed after a failure too.
    EXPECT_TRUE(leftFiles(s(u"korvavinto_mail_body_")).isEmpty());
    EXPECT_FALSE(mail->loaded());
}

TEST_F(OutlookSend, AProgramThatNeverEndsIsEndedAfterTheLimit)
{
    setMode("hang");
    // The script would sleep for 30 seconds, far beyond this limit of 300 milliseconds. It starts
    // sleep with exec, so the process that is ended is the sleeping one and no child stays behind.
    mail->outlookTimeLimitMs = 300;
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    prompter
        .expectMsgBox(u" No se enviar el correo. ",
                      u"Timeout esperando envío por Outlook. Revisá Outlook (alertas / modal). Log: ")
        .buttons(ui::vbCritical);
    mail->EnviarPyMail();
    EXPECT_TRUE(prompter.prompts().at(0).text.endsWith(logPath()));
    const QStringList entries = logEntries();
    // A run that is cut off logs neither an exit code nor output, so the time-out entry comes
    // straight after the command.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].startsWith(s(u"INICIO - bodyFile=")));
    EXPECT_TRUE(entries[1].startsWith(s(u"CMD=")));
    EXPECT_EQ(entries[2], s(u"TIMEOUT esperando EXE. Se intenta taskkill."));
    expectNotSent();
}

TEST_F(OutlookSend, BlankRecipientsStopBeforeAnyFileIsWritten)
{
    // Three blanks are the same as no recipient once trimmed.
    fill(s(u"ventas@demo.example"), s(u"   "), s(u"Caja"), s(u"Hola"));
    prompter
        .expectMsgBox(u" - EnviarDesdeOutLook Aviso al operador!!!",
                      u"Ha ocurrido el Siguiente Error (-2147221494) Destinatario vacío (--to).")
        .answer(ui::vbAbort);
    mail->EnviarPyMail();
    // Neither a log nor a body file may exist, and the script must not have run: the recipient is
    // checked before those steps.
    EXPECT_TRUE(QDir(tempFolder()).entryList({s(u"korvavinto*")}, QDir::Files).isEmpty());
    EXPECT_EQ(argv(), QStringList{s(u"<not run>")});
    EXPECT_TRUE(newLogRows().empty());
}

TEST_F(OutlookSend, AMissingProgramIsToldAndLogged)
{
    settings.reset();
    // Names a program that is not in the folder; the script written by SetUp() is still there but
    // no longer configured.
    settings = std::make_unique<ScopedInstallSettingsFile>(demoSettings("[Outlook]\nPrograma=falta\n"));
    fill(s(u"ventas@demo.example"), s(u"cliente@example.com"), s(u"Caja"), s(u"Hola"));
    const QString missing = beside(s(u"falta"));
    prompter.expectModal(u"FrmMsgBox").drive([&](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), s(u"AVISO AL OPERADOR"));
        EXPECT_EQ(dynamic_cast<FrmMsgBox&>(box).LblMensaje->text(),
                  s(u"NO SE ENCUENTRA EL ARCHIVO:\r\n") + missing
                      + s(u"\r\nNECESARIO PARA EL ENVIO DE EMAIL POR OUTLOOK"));
        // The callback presses no button; it only moves the test's timers on by five seconds
        // before giving control back.
        timers->advance(5000);
    });
    mail->EnviarPyMail();
    const auto rows = newLogRows();
    ASSERT_EQ(rows.size(), 1u);
    // The row leaves out the box's line breaks and its last line, so the path follows the colon
    // directly.
    EXPECT_EQ(rows[0].value(s(u"status")), s(u"ERROR AL ENVIAR: NO SE ENCUENTRA EL ARCHIVO:") + missing);
    EXPECT_TRUE(QDir(tempFolder()).entryList({s(u"korvavinto*")}, QDir::Files).isEmpty());
    EXPECT_FALSE(mail->loaded());
}

} // namespace
