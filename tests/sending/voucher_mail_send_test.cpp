/*
 * Sends a payment order with its VAT certificate through VerificaeMail and checks what arrives at
 * the test mail server. It follows one run from the recorded prints, through the attachment list
 * the form keeps, to the parsed message with its recipients, subject and PDF parts.
 */
#include "mail_send_fixture.h"
#include "recorded_voucher_prints.h"

#include "support/parsed_mail.h"

#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using VoucherMailSend = MailSendTest;

TEST_F(VoucherMailSend, APaymentOrderWithAVatCertificateArrivesWithBothPdfs)
{
    RecordedVoucherPrints prints(programFolder());
    putConfig(u"eMail_formatoadjunto"_s, u"PDF"_s);
    // Prepared before the call, because the notice comes up while VerificaeMail is still running.
    expectSentNotice();

    QString cuenta = u"2.1.01"_s, tc = u"OPG"_s, fijo;
    bool porPantalla = false, forzar = false;
    mail->VerificaeMail(cuenta, tc, core::Variant(u"000100011001X"_s), porPantalla, forzar, fijo);

    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(prints.receiptFills, QStringList{u"OPG|0001|00011001|X|2.1.01|2|12"_s});
    // Each document is printed twice, first as the HTML body and then as the report from which its
    // PDF comes.
    EXPECT_EQ(prints.prints,
              (QStringList{u"2.1.01_OPG.htm:22:2:LiqOPG"_s, u"2.1.01_OPG1.RPT:7:2:LiqOPG"_s,
                           u"2.1.01_IVA.htm:22:2:RETIVA"_s, u"2.1.01_IVA1.RPT:7:2:RETIVA"_s}));
    EXPECT_EQ(tc, u"OPG"_s);
    EXPECT_EQ(mail->TC, u"OPG"_s);
    const QStringList attached = mail->archAdjunto.split(u';');
    // An ASSERT, since both entries are read by index below.
    ASSERT_EQ(attached.size(), 2) << mail->archAdjunto.toStdString();
    EXPECT_EQ(QFileInfo(attached[0]).fileName(), u"2.1.01_OPG1.PDF"_s);
    EXPECT_EQ(QFileInfo(attached[1]).fileName(), u"2.1.01_IVA1.PDF"_s);
    EXPECT_EQ(QFileInfo(attached[0]).path(), QFileInfo(attached[1]).path());
    // The certificate's HTML file is deleted once used, while the PDFs stay for the mail.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(attached[1]).path() + u"/2.1.01_IVA.htm"_s));
    EXPECT_FALSE(mail->loaded());

    const auto messages = server->messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].recipients,
              (QStringList{u"tesoreria@molinoslitoral.com.ar"_s, u"cobranzas@molinoslitoral.com.ar"_s}));
    const QJsonObject message = parsedMail(messages[0].content);
    EXPECT_EQ(message.value(u"subject").toString(), u"Orden de pago (opg 000100011001x) proveedores"_s);
    QStringList pdfs;
    for (const QJsonValue& part : message.value(u"parts").toArray()) {
        const QString name = part.toObject().value(u"filename").toString();
        // Parts without a file name are the message text, not attachments.
        if (name.isEmpty())
            continue;
        pdfs << name;
        EXPECT_TRUE(mailPartData(part.toObject()).startsWith("%PDF")) << name.toStdString();
    }
    EXPECT_EQ(pdfs, (QStringList{u"2.1.01_OPG1.PDF"_s, u"2.1.01_IVA1.PDF"_s}));
}

} // namespace
