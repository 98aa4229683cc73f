#include "brenvat_app.h"
#include "program_fixture.h"

#include "cashreport/frm_quillon.h"
#include "forms/frm_msg_box.h"
#include "sending/frm_enviar.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/sending_window_registration.h"
#include "session/suite_objects.h"
#include "state/session_state.h"
#include "toolbar/util_vinto.h"

#include "platform/suite/dll_print.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/program_end.h"
#include "platform/ui/prompter.h"

#include "list_window_fixture.h"
#include "manual_wait_timers.h"
#include "run_program.h"
#include "support/file_bytes.h"
#include "support/list_ticks.h"
#include "support/loopback_folder_server.h"
#include "support/loopback_ftp_server.h"
#include "support/loopback_smtp_server.h"
#include "support/parsed_mail.h"
#include "support/qr_reader.h"
#include "support/recording_url_opener.h"
#include "support/throwaway_authority.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString MailUser = u"caja@democomercial.com.ar"_s;
const QString MailPassword = u"Caja-Demo-2024"_s;
const QString FtpUser = u"ftpkorva"_s;
const QString FtpPassword = u"e2e-Ftp-51"_s;

// The program on a fresh copy of the demo database, its installation pointed at servers of this test on
// 127.0.0.1: a mail server with STARTTLS and a login, an FTP server with TLS whose folder an HTTPS server also
// shows, both with certificates of a throw-away authority the settings trust; web addresses are recorded
// instead of opened. The company's mail account of the demo is the one the cash desk sends with.
class EndToEnd : public InstalledProgram {
protected:
    void SetUp() override
    {
        InstalledProgram::SetUp();
        ASSERT_TRUE(authority.valid());
        smtp.emplace(LoopbackSmtpServer::Security::StartTls, MailUser, MailPassword, authority.certificateFile(),
                     authority.keyFile());
        ASSERT_TRUE(smtp->listening());
        LoopbackFtpServer::Options tls;
        tls.certificateFile = authority.certificateFile();
        tls.keyFile = authority.keyFile();
        ftp.emplace(LoopbackFtpServer::Security::Tls, FtpUser, FtpPassword, tls);
        ASSERT_TRUE(ftp->listening());
        web.emplace(ftp->home());
        ASSERT_TRUE(web->listening());

        // One authority file for all three: the throw-away authority and the one of the HTTPS folder server.
        const QString authorities = temp.filePath(u"authorities.pem"_s);
        writeBytes(authorities,
                   readBytes(authority.authorityFile()) + '\n' + readBytes(LoopbackFtpServer::authorityFile()));

        setSetting(u"TLS"_s, u"ArchivoCA"_s, authorities);
        setSetting(u"Correo"_s, u"Servidor"_s, u"127.0.0.1"_s);
        setSetting(u"Correo"_s, u"ServidorCorreo"_s, u"127.0.0.1"_s);
        setSetting(u"FTP"_s, u"Servidor"_s, u"127.0.0.1"_s);
        setSetting(u"FTP"_s, u"Puerto"_s, QString::number(ftp->port()));
        setSetting(u"FTP"_s, u"Usuario"_s, FtpUser);
        setSetting(u"FTP"_s, u"Clave"_s, FtpPassword);
        setSetting(u"FTP"_s, u"ServidorWeb"_s, web->host());
        setSetting(u"FTP"_s, u"ServidorAlternativo"_s, QString());
        setSetting(u"FTP"_s, u"ExigirTLS"_s, u"SI"_s);

        putConfig(u"email_usuario"_s, MailUser);
        putConfig(u"email_password"_s, ModGlobal::gUtil().Encripta(MailPassword));
        putConfig(u"eMail_OtroServer"_s, u"127.0.0.1"_s);
        putConfig(u"email_puerto"_s, QString::number(smtp->port()));
        // The electronic invoice forms are the program folder's.
        putConfig(u"RUTA_FORMULARIOS_EFACTURA"_s, program.path());
    }

    void TearDown() override
    {
        if (sending::frmEnviar().loaded())
            sending::frmEnviar().unload();
        InstalledProgram::TearDown();
    }

    void putConfig(const QString& clave, const QString& valor)
    {
        execute(u"DELETE FROM TA_CONFIGURACION WHERE GRUPO = 'DATOS' AND CLAVE = '%1'"_s.arg(clave));
        execute(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES ('DATOS', '%1', '%2', 0)"_s
                    .arg(clave, valor));
    }

    // Types a text into a box of the send window, replacing what it held.
    static void type(QLineEdit& box, const QString& text)
    {
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }

    // A key as the user presses it in the send window: to the control that has the focus.
    static void press(QDialog& window, Qt::Key key)
    {
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QTest::keyClick(target, key);
    }

    // A click on an item of the send window's toolbar.
    static void toolbarClick(FrmEnviarDialog& window, const QString& key)
    {
        window.UtilVinto1->ItemClick(window.UtilVinto1->FindItem(key));
    }

    // The cash report's May 2024 run to the send window ("MENSAJE"); `driver` acts in the window.
    void mailTheCashReport(const std::function<void(FrmEnviarDialog&)>& driver)
    {
        typeDate(0, u"01/05/2024"_s);
        typeDate(1, u"31/05/2024"_s);
        prompter.expectModal(u"FrmEnviar"_s).drive([driver](QDialog& window) {
            driver(dynamic_cast<FrmEnviarDialog&>(window));
        });
        click(u"COMPARTIR"_s);
    }

    // The send log's rows of this test (the demo has one of its own).
    QString sentRows(const QString& column = u"COUNT(*)"_s) const
    {
        return query(u"SELECT %1 FROM MA_EMAILMOV WHERE ID <> 7001"_s.arg(column));
    }

    void whatsappTextCarriesThePublishingError()
    {
        start(demoCommandLine());
        ASSERT_TRUE(window);
        mailTheCashReport([&](FrmEnviarDialog& window) {
            toolbarClick(window, u"Whatsapp"_s);
            const QString text = window.txtMensajeWhatsapp->toPlainText();
            EXPECT_TRUE(text.contains(u"** Error al subir el archivo"_s)) << text.toStdString();
            EXPECT_TRUE(text.contains(u".PDF"_s)) << text.toStdString();
            EXPECT_FALSE(text.contains(u"https://"_s)) << text.toStdString();
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(ModGlobal::gDB().gOpenFlag);
            window.reject();
        });
        EXPECT_TRUE(browser.opened.empty());
        EXPECT_TRUE(prompter.allAnswered()) << "no question about the database";
    }

    ThrowawayAuthority authority{u"DNS:localhost,IP:127.0.0.1"_s};
    std::optional<LoopbackSmtpServer> smtp;
    std::optional<LoopbackFtpServer> ftp;
    std::optional<LoopbackFolderServer> web;
    RecordingUrlOpener browser;
    forms::testing::ManualWaitTimers timers;
};

// The values of the fiscal QR's "p" (base64 of JSON).
QJsonObject fiscalValues(const QString& content)
{
    const qsizetype at = content.indexOf(u"?p="_s);
    if (at < 0)
        return {};
    const QByteArray json = QByteArray::fromBase64(content.mid(at + 3).toLatin1());
    return QJsonDocument::fromJson(json).object();
}

TEST_F(EndToEnd, AVoucherPrintedThenTheCashReportMailedAndSentByWhatsappThenClosed)
{
    start(demoCommandLine());
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(ModGlobal::gUsuarioLogeado.toUpper(), u"ANA"_s);

    // The electronic invoice A 0001-00000106 through the voucher road: its print data filled through the
    // registered service, then printed to a PDF file.
    {
        SCOPED_TRACE("voucher printed to a PDF file");
        const QString pdf = data.filePath(u"FC-A-0001-00000106.pdf"_s);
        printVoucher(u"FC"_s, u"000100000106A"_s, pdf, std::int16_t(DLL_Print::DestinoArchivo()));
        ASSERT_TRUE(QFileInfo(pdf).size() > 0);
        EXPECT_TRUE(report_test::pdfText(pdf).contains(u"N. 0001-00000106"_s));

        report_test::runProgram(
            u"pdftoppm"_s,
            {u"-r"_s, u"300"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, temp.filePath(u"voucher"_s)});
        const QStringList pages = QDir(temp.path()).entryList({u"voucher*.png"_s});
        ASSERT_EQ(pages.size(), 1);
        const QString content = readQrCode(temp.filePath(pages[0]));
        EXPECT_TRUE(content.startsWith(u"https://www.afip.gob.ar/fe/qr/?p="_s)) << content.toStdString();
        const QJsonObject values = fiscalValues(content);
        QString cuit = query(u"SELECT CUIT FROM TA_UNIDADNEGOCIO WHERE PDV = '0001'"_s);
        cuit.remove(u'-');
        EXPECT_EQ(values.value(u"cuit"_s).toInteger(), cuit.toLongLong());
        EXPECT_EQ(values.value(u"ptoVta"_s).toInt(), 1);
        EXPECT_EQ(values.value(u"nroCmp"_s).toInt(), 106);
        EXPECT_DOUBLE_EQ(values.value(u"importe"_s).toDouble(),
                         query(u"SELECT TOTAL FROM MV_CPTE WHERE TC = 'FC' AND SUCURSAL = '0001' AND "
                               u"NUMERO = '00000106' AND LETRA = 'A'"_s)
                             .toDouble());
        EXPECT_EQ(values.value(u"codAut"_s).toVariant().toString(),
                  query(u"SELECT CAE FROM MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000100000106A'"_s));
    }

    // "MENSAJE": the cash report goes to the send window as a PDF; F5 looks up the addresses, two are ticked,
    // F2 sends.
    QString attached;
    QStringList chosen;
    {
        SCOPED_TRACE("cash report mailed");
        mailTheCashReport([&](FrmEnviarDialog& window) {
            attached = window.txtAttach->text();
            EXPECT_TRUE(attached.endsWith(u".PDF"_s, Qt::CaseInsensitive)) << attached.toStdString();
            EXPECT_TRUE(attached.startsWith(temp.path())) << attached.toStdString();

            prompter.expectModal(u"Lib_FrmCons3"_s).drive(onceShown([&](QDialog& lookup) {
                QTreeView& rows = *lookup.findChild<QTreeView*>(u"ListView1"_s);
                ASSERT_GE(rows.model()->rowCount(), 2);
                for (int row : {0, 1}) {
                    clickViewRow(rows, row);
                    QTest::keyClick(&rows, Qt::Key_Space);
                    for (int column = 0; column < rows.model()->columnCount(); ++column)
                        if (viewCell(rows, row, column).contains(u'@'))
                            chosen << viewCell(rows, row, column).trimmed();
                }
                QTest::keyClick(&rows, Qt::Key_Return);
            }));
            press(window, Qt::Key_F5);
            EXPECT_EQ(sending::frmEnviar().campo(u"Para"_s), u"Seleccion Multiple"_s);
            type(*window.txtfields[0], MailUser);
            type(*window.txtfields[2], u"Caja de mayo"_s);
            press(window, Qt::Key_F2);
            EXPECT_FALSE(window.isVisible()) << "the window closes after a sent message";
        });
    }
    ASSERT_EQ(chosen.size(), 2);
    const std::vector<LoopbackSmtpServer::Message> messages = smtp->messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients, chosen);
    const QJsonObject mail = parsedMail(messages[0].content);
    EXPECT_EQ(mail.value(u"subject"_s).toString(), u"Caja de mayo"_s);
    QByteArray pdfSent;
    for (const QJsonValue part : mail.value(u"parts"_s).toArray())
        if (part.toObject().value(u"filename"_s).toString() == QFileInfo(attached).fileName())
            pdfSent = mailPartData(part.toObject());
    EXPECT_FALSE(pdfSent.isEmpty());
    EXPECT_EQ(pdfSent, readBytes(attached));
    EXPECT_EQ(sentRows(), u"1"_s);
    EXPECT_EQ(sentRows(u"status"_s), u"OK"_s);

    // The invoice's voucher mail: its template sends without confirmation, so the window never shows and the
    // message arrives with the invoice as a PDF, at the account's address.
    {
        SCOPED_TRACE("voucher mailed without confirmation");
        execute(u"UPDATE V_MA_EMAIL SET SinConfirmacion = 1 WHERE CodigoActivador LIKE '%FC%' AND Baja = 0"_s);
        QString cuenta = query(u"SELECT CUENTA FROM MV_CPTE WHERE TC = 'FC' AND SUCURSAL = '0001' AND "
                               u"NUMERO = '00000106' AND LETRA = 'A'"_s);
        QString tc = u"FC"_s, fijo;
        bool porPantalla = false, forzar = false;
        // Sent to one address: the success notice, closed by its own wait.
        prompter.expectModal(u"FrmMsgBox"_s).drive([this](QDialog& box) {
            EXPECT_EQ(dynamic_cast<FrmMsgBox&>(box).LblMensaje->text(), u"Mensaje Enviado correctamente"_s);
            timers.advance(2000);
            EXPECT_FALSE(box.isVisible());
        });
        sending::frmEnviar().VerificaeMail(cuenta, tc, core::Variant(u"000100000106A"_s), porPantalla, forzar, fijo);
        const std::vector<LoopbackSmtpServer::Message> all = smtp->messages();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1].recipients,
                  QStringList{query(u"SELECT Mail FROM MA_CUENTASADIC WHERE CODIGO = '%1'"_s.arg(cuenta))});
        QStringList pdfs;
        for (const QJsonValue part : parsedMail(all[1].content).value(u"parts"_s).toArray()) {
            const QString name = part.toObject().value(u"filename"_s).toString();
            if (name.isEmpty())
                continue;
            pdfs << name;
            const QString copy = temp.filePath(u"received-"_s + name);
            writeBytes(copy, mailPartData(part.toObject()));
            EXPECT_TRUE(report_test::pdfText(copy).contains(u"N. 0001-00000106"_s)) << name.toStdString();
        }
        EXPECT_EQ(pdfs.size(), 1);
        EXPECT_FALSE(sending::frmEnviar().loaded());
    }

    // The "Whatsapp" item of the send window's toolbar publishes the attachment: the file lands in the
    // customer's month folder on the FTP server, the HTTPS server shows it, and the text holds its address;
    // F2 opens the chat.
    // This run's report is the one with opening balances, which fills the session's ledger rows.
    {
        SCOPED_TRACE("attachment published for WhatsApp");
        QTest::mouseClick(window->ChkSaldoInicial, Qt::LeftButton);
        mailTheCashReport([&](FrmEnviarDialog& window) {
            attached = window.txtAttach->text();
            toolbarClick(window, u"Whatsapp"_s);
            const QString month = QDate::currentDate().toString(u"yyyyMM"_s);
            const QDir folder(ftp->home() + u"/Clientes/C9001/"_s + month);
            const QStringList published = folder.entryList(QDir::Files);
            ASSERT_EQ(published.size(), 1) << folder.path().toStdString();
            EXPECT_EQ(readBytes(folder.filePath(published[0])), readBytes(attached));
            const QString link = u"https://"_s + web->host() + u"/Clientes/C9001/"_s + month + u'/' + published[0];
            const QString text = window.txtMensajeWhatsapp->toPlainText();
            EXPECT_TRUE(text.contains(link)) << text.toStdString();

            // F2 opens the chat service's page for the number with the whole text.
            type(*window.txtParaWhatsapp, u"341 555-0101"_s);
            press(window, Qt::Key_F2);
            ASSERT_EQ(browser.opened.size(), 1u);
            const QUrl chat = browser.opened[0];
            EXPECT_EQ(chat.scheme(), u"https"_s);
            EXPECT_EQ(chat.host(), u"web.whatsapp.com"_s);
            EXPECT_EQ(chat.path(), u"/send"_s);
            const QUrlQuery sent(chat);
            EXPECT_EQ(sent.queryItemValue(u"phone"_s, QUrl::FullyDecoded), u"+5493415550101"_s);
            EXPECT_EQ(sent.queryItemValue(u"text"_s, QUrl::FullyDecoded), QString(text).replace(u"\n"_s, u"\r\n"_s));
            EXPECT_EQ(
                query(u"SELECT CuentaEmail FROM MA_EMAILMOV WHERE ID <> 7001 AND Asunto = 'Enviado Via Whatsapp'"_s),
                u"Whatsapp"_s);
            toolbarClick(window, u"SALIR_50"_s);
        });
    }

    // "CERRAR": this session's ledger rows go and the exit is stamped.
    closeProgram();
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(EndToEnd, AMailServerThatRefusesThePasswordLeavesTheWindowOpenAndLogsNothing)
{
    smtp->setPassword(u"otra-clave"_s);
    start(demoCommandLine());
    ASSERT_TRUE(window);
    mailTheCashReport([&](FrmEnviarDialog& window) {
        type(*window.txtfields[0], MailUser);
        type(*window.txtfields[1], u"cliente@example.com"_s);
        type(*window.txtfields[2], u"Caja de mayo"_s);
        prompter
            .expectMsgBox(
                u"Aviso al operador"_s,
                u"No se ha podido autenticar en el server SMTP con los parametros indicados\r\n"_s
                u"Verifique los puertos habituales son: 587 465 25 verifique tambien usuario y contraseña\r\n"_s
                u"y vuelva a intentarlo"_s)
            .buttons(ui::vbCritical);
        press(window, Qt::Key_F2);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(sentRows(), u"0"_s);
        press(window, Qt::Key_Escape);
    });
    EXPECT_TRUE(smtp->messages().empty());
    EXPECT_EQ(sentRows(), u"0"_s);
    EXPECT_TRUE(prompter.allAnswered());
}

// The shipped statistics settings read the customer code from the demo database itself; a publishing server
// that cannot be reached leaves the upload's own error in the text, and the session and the window stay.
TEST_F(EndToEnd, WithTheFtpServerStoppedTheWhatsappTextCarriesThePublishingError)
{
    ftp.reset();
    whatsappTextCarriesThePublishingError();
}

TEST_F(EndToEnd, WithAnUnresolvableFtpHostTheWhatsappTextCarriesThePublishingError)
{
    setSetting(u"FTP"_s, u"Servidor"_s, u"archivos.invalid"_s);
    whatsappTextCarriesThePublishingError();
}

} // namespace
