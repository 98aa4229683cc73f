/*
 * Drives VerificaeMail through its decisions: whether a template applies, which account and
 * recipients are used, which format the attachment gets, and whether the mail is sent at once,
 * offered in the window or just shown on the screen. Each test sets the configuration, calls
 * send() and compares the recorded prints, the files left in the export folder and the calls made
 * on the window. When the window opens it is modal and blocks send(), so its checks are registered
 * with the prompter beforehand and run while it is open.
 */
#include "recorded_voucher_prints.h"
#include "send_window_fixture.h"

#include "support/file_bytes.h"

#include "output/email_aux.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>

using namespace Qt::Literals::StringLiterals;

namespace {

// The voucher mail on the demo database, its prints recorded and written into the dated export folder.
class VoucherMail : public SendWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because programFolder() belongs to the fixture it prepares. That is
        // also why prints is an optional filled here instead of a plain member.
        SendWindowTest::SetUp();
        prints.emplace(programFolder());
    }
    void TearDown() override
    {
        // The recorder goes before the base is taken down, in the reverse order of SetUp.
        prints.reset();
        SendWindowTest::TearDown();
    }

    // The arguments are taken by value because VerificaeMail receives them by reference and may
    // rewrite them. The changed account, type and screen flag are kept in the members for the
    // checks.
    void send(QString cuenta, QString tc, const QString& id, bool porPantalla = false, bool forzar = false,
              QString fijo = {})
    {
        cuentaAfter = cuenta;
        window->VerificaeMail(cuentaAfter, tc, core::Variant(id), porPantalla, forzar, fijo);
        tcAfter = tc;
        porPantallaAfter = porPantalla;
    }

    // A form the demo's report table does not name, put where the voucher printing looks for it.
    void putForm(const QString& name) { writeBytes(programFolder() + u'/' + name + u".rpt"_s, {}); }

    // The files the run left in the export folder, by name.
    QStringList exported() const
    {
        // Files lie two levels down, in a folder for the date and one for the time. A missing
        // export folder gives an empty list, and sorting by name keeps the expected order fixed.
        QStringList names;
        const QString root = tempFolder() + u"/E-MAILS/ENVIOS"_s;
        for (const QString& date : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& time : QDir(root + u'/' + date).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                names << QDir(root + u'/' + date + u'/' + time).entryList(QDir::Files, QDir::Name);
        return names;
    }

    std::optional<RecordedVoucherPrints> prints;
    QString cuentaAfter;
    QString tcAfter;
    bool porPantallaAfter = false;
};

TEST_F(VoucherMail, WithoutAnActiveTemplateNothingIsPrintedAndTheWindowGoes)
{
    // The window is unloaded by the first send and used again by the second, so the loop also
    // covers a send after an unload.
    for (const QString& tc : {u"OT"_s, u"REC"_s}) {
        send(u"1.3.01"_s, tc, u"000100000050X"_s);
        EXPECT_TRUE(prints->prints.isEmpty()) << tc.toStdString();
        EXPECT_FALSE(window->loaded()) << tc.toStdString();
    }
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_TRUE(window->calls.isEmpty());
}

TEST_F(VoucherMail, ThePaymentOrderTemplateServesAPaymentWhichIsSentWithoutTheWindow)
{
    putForm(u"LiqOPG"_s);
    send(u"2.1.01"_s, u"PG"_s, u"000100000320X"_s);

    // The identifier 000100000320X is cut into 0001, 00000320 and X, that is four digits, eight
    // digits and the letter.
    EXPECT_EQ(prints->receiptFills, QStringList{u"PG|0001|00000320|X|2.1.01|2|12"_s});
    EXPECT_TRUE(prints->voucherFills.isEmpty());
    EXPECT_EQ(prints->prints, (QStringList{u"2.1.01_PG.htm:22:2:LiqOPG"_s, u"2.1.01_PG1.RPT:7:2:LiqOPG"_s}));
    EXPECT_EQ(window->calls, QStringList{u"EnviarPyMail"_s});
    EXPECT_FALSE(window->loaded());
    EXPECT_EQ(eMailAux::gPara, u"tesoreria@molinoslitoral.com.ar;cobranzas@molinoslitoral.com.ar"_s);
    EXPECT_EQ(eMailAux::gAsunto, u"Orden de pago (PG 000100000320X) PROVEEDORES"_s);
    EXPECT_EQ(eMailAux::gMensaje, u"Adjuntamos la orden de pago y sus certificados."_s);
    // The type stays PG even though the form and the subject come from the payment order template.
    EXPECT_EQ(window->TC, u"PG"_s);
    EXPECT_EQ(QFileInfo(window->archAdjunto).fileName(), u"2.1.01_PG1.PDF"_s);
    EXPECT_EQ(exported(), (QStringList{u"2.1.01_PG1.PDF"_s, u"2.1.01_PG1.RPT"_s})) << "the body file goes";
}

struct FormatCase {
    const char* name;
    QString format;
    QStringList prints;
    QString attachment;
    QStringList files;
};

// VoucherMail is not a parameterised fixture, so the parameter support is added through
// WithParamInterface.
class AttachmentFormat : public VoucherMail, public testing::WithParamInterface<FormatCase> {};

TEST_P(AttachmentFormat, ABlankAccountTakesTheVoucherIdAndTheAttachmentFollowsTheFormat)
{
    const FormatCase& row = GetParam();
    putConfig(u"eMail_formatoadjunto"_s, row.format);
    // Must be registered before send(), which does not return until this dialog is closed. The
    // captured row and window are still alive then.
    prompter.expectModal(u"FrmEnviar").drive([&](QDialog& dialog) {
        EXPECT_EQ(controls().txtAttach->text(), window->archAdjunto);
        EXPECT_EQ(QFileInfo(window->archAdjunto).fileName(), row.attachment);
        EXPECT_EQ(window->campo(u"De"_s), u"ventas@demo.example"_s);
        EXPECT_EQ(window->campo(u"Asunto"_s), u"Comprobante (FC 000100000102A) "_s);
        EXPECT_EQ(window->Cuenta, u"000100000102A"_s);
        EXPECT_TRUE(window->MostrarAntes);
        EXPECT_FALSE(window->pSalir);
        EXPECT_TRUE(controls().WebBrowser1->isHidden());
        dialog.close();
    });

    // An account of blanks counts as missing, so the voucher identifier takes its place, also at
    // the start of the file names.
    send(u"   "_s, u"FC"_s, u"000100000102A"_s);

    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(cuentaAfter, u"000100000102A"_s);
    EXPECT_EQ(prints->voucherFills, QStringList{u"FC|0001|00000102|A|0|3||borra"_s});
    EXPECT_EQ(prints->prints, row.prints);
    EXPECT_EQ(exported(), row.files) << "the body file goes";
    EXPECT_FALSE(window->loaded());
    // Closing the dialog leaves the mail unsent, so no send call is recorded.
    EXPECT_TRUE(window->calls.isEmpty());
}

// A blank format acts like PDF: a report is written and the PDF is made beside it, so two files
// remain. RTF and spreadsheet are exported directly and leave one. The extension keeps the
// spelling of the setting for rtf, while XLS turns into xlsx.
INSTANTIATE_TEST_SUITE_P(
    Table, AttachmentFormat,
    testing::Values(FormatCase{"Pdf",
                               u"PDF"_s,
                               {u"000100000102A_FC.htm:22:2:FC"_s, u"000100000102A_FC1.RPT:7:2:FC"_s},
                               u"000100000102A_FC1.PDF"_s,
                               {u"000100000102A_FC1.PDF"_s, u"000100000102A_FC1.RPT"_s}},
                    FormatCase{"Blank",
                               u" "_s,
                               {u"000100000102A_FC.htm:22:2:FC"_s, u"000100000102A_FC1.RPT:7:2:FC"_s},
                               u"000100000102A_FC1.PDF"_s,
                               {u"000100000102A_FC1.PDF"_s, u"000100000102A_FC1.RPT"_s}},
                    FormatCase{"Rtf",
                               u"rtf"_s,
                               {u"000100000102A_FC.htm:22:2:FC"_s, u"000100000102A_FC1.rtf:15:2:FC"_s},
                               u"000100000102A_FC1.rtf"_s,
                               {u"000100000102A_FC1.rtf"_s}},
                    FormatCase{"Spreadsheet",
                               u"XLS"_s,
                               {u"000100000102A_FC.htm:22:2:FC"_s, u"000100000102A_FC1.xlsx:25:2:FC"_s},
                               u"000100000102A_FC1.xlsx"_s,
                               {u"000100000102A_FC1.xlsx"_s}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(VoucherMail, OnTheScreenBothPrintsOfEachDocumentShowAndNothingIsSent)
{
    putConfig(u"eMail_formatoadjunto"_s, u"RTF"_s);
    send(u"1.3.01"_s, u"FC"_s, u"000100000102A"_s, true);

    // The third field is 0 for a print shown on the screen, where the exported prints of the other
    // tests have 2.
    EXPECT_EQ(prints->prints, (QStringList{u"1.3.01_FC.htm:22:0:FC"_s, u"1.3.01_FC1.RTF:15:0:FC"_s}));
    EXPECT_TRUE(exported().isEmpty());
    EXPECT_TRUE(window->calls.isEmpty());
    EXPECT_TRUE(porPantallaAfter);
    EXPECT_TRUE(window->archAdjunto.isEmpty()) << "the window is not filled";
}

TEST_F(VoucherMail, AnAccountWithoutAddressesTakesTheTemplateRecipientAndShowsItsWhatsAppNumber)
{
    putConfig(u"eMail_formatoadjunto"_s, u"RTF"_s);
    prompter.expectModal(u"FrmEnviar").drive([&](QDialog& dialog) {
        EXPECT_EQ(window->campo(u"Para"_s), u"clientes@demo.example"_s) << "blanks count as no fixed address";
        EXPECT_EQ(controls().LblMailWSapp->text(), u"5493414551234"_s);
        EXPECT_EQ(controls().txtParaWhatsapp->text(), u"5493414551234"_s);
        dialog.close();
    });
    // The fixed address is only blanks, so it does not win, and the account has no address of its
    // own. The template's recipient is the one left.
    send(u"C001"_s, u"FC"_s, u"000100000102A"_s, false, false, u"   "_s);
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(VoucherMail, AFixedAddressGoesBeforeTheContacts)
{
    putConfig(u"eMail_formatoadjunto"_s, u"RTF"_s);
    prompter.expectModal(u"FrmEnviar").drive([&](QDialog& dialog) {
        // The fixed address replaces the contacts and is not added to them: for the same account
        // and type the contacts alone would give two addresses.
        EXPECT_EQ(window->campo(u"Para"_s), u"fijo@demo.example"_s);
        dialog.close();
    });
    send(u"2.1.01"_s, u"FC"_s, u"000100000102A"_s, false, false, u"fijo@demo.example"_s);
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(VoucherMail, AForcedSendWithoutATypeMakesNoDocumentAndKeepsWhatTheWindowHolds)
{
    // The blanks around the address are there to show that the sender is trimmed.
    putConfig(u"email_de"_s, u" caja@demo.example "_s);
    window->setCampo(u"Para"_s, u"alguien@demo.example"_s);
    window->setCampo(u"Asunto"_s, u"Aviso"_s);
    prompter.expectModal(u"FrmEnviar").drive([&](QDialog& dialog) {
        EXPECT_EQ(window->campo(u"De"_s), u"caja@demo.example"_s);
        EXPECT_EQ(window->campo(u"Para"_s), u"alguien@demo.example"_s);
        EXPECT_EQ(window->campo(u"Asunto"_s), u"Aviso"_s);
        EXPECT_TRUE(controls().txtAttach->text().isEmpty());
        dialog.close();
    });
    // Both flags are passed as true to show that forcing wins: the screen flag comes back false.
    // With no type there is nothing to print, and here the empty account is not replaced by the
    // identifier.
    send(QString(), QString(), u"000100000102A"_s, true, true);

    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_FALSE(porPantallaAfter) << "a forced send is never on the screen";
    EXPECT_TRUE(prints->prints.isEmpty());
    EXPECT_TRUE(cuentaAfter.isEmpty());
}

TEST_F(VoucherMail, AForcedSendFillsOnlyTheEmptyBoxes)
{
    putConfig(u"eMail_formatoadjunto"_s, u"RTF"_s);
    prompter.expectModal(u"FrmEnviar").drive([&](QDialog& dialog) {
        EXPECT_EQ(window->campo(u"Para"_s), u"administracion@gomezhnos.com.ar"_s);
        // A forced send builds the subject from the type, the identifier and the account name, not
        // from the template, which would give "Comprobante (FC 000100000102A) ".
        EXPECT_EQ(window->campo(u"Asunto"_s), u"FC 000100000102A DEUDORES POR VENTAS"_s);
        dialog.close();
    });
    send(u"1.3.01"_s, u"FC"_s, u"000100000102A"_s, false, true);
    EXPECT_TRUE(prompter.allAnswered());
    // Forcing changes how the boxes are filled, but the body and the attachment are still both
    // printed.
    EXPECT_EQ(prints->prints.size(), 2);
}

TEST_F(VoucherMail, TheAutomaticBoxForcesTheSendAndTheLastSendModeDecidesWhetherItIsShown)
{
    putConfig(u"eMail_formatoadjunto"_s, u"RTF"_s);
    putForm(u"OT-X"_s);
    // The ticked box has the effect of the force argument, which send() leaves false here. In the
    // first test the same type and identifier without the tick print nothing.
    controls().ChkAutomatico->setChecked(true);
    // With this mode the forced mail goes out directly. No dialog is registered with the prompter,
    // unlike in the forced sends above, where the window opens.
    eMailAux::gModoEnvio = 1;
    send(u"1.3.01"_s, u"OT"_s, u"000100000050X"_s);

    EXPECT_EQ(window->calls, QStringList{u"EnviarPyMail"_s}) << "sent although the type has no active template";
    EXPECT_EQ(prints->prints.size(), 2);
    EXPECT_FALSE(window->loaded());
}

} // namespace
