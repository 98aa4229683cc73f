/*
 * Drives the mail window through its keys, buttons, toolbar and the interface the report run uses,
 * and checks what it sends, stores and shows. The fixture's window records the names of the
 * commands it runs in calls, while prompter answers the dialogs and lookup answers the recipient
 * search; both are given their answers before the action that needs them. The state that outlives
 * one opening is in the eMailAux globals: gModoEnvio becomes 1 after a send with the automatic box
 * ticked, 0 after one without it and 2 after an exit, and the report run reads it to choose
 * between a modal and an automatic opening. Values that the window reads while loading are set
 * before the first call of controls().
 */
#include "send_window_fixture.h"

#include "support/recording_url_opener.h"

#include "sending/sending_window_registration.h"

#include "toolbar/util_vinto.h"

#include "output/email_aux.h"
#include "output/sending_window.h"

#include "forms/dll_texto.h"

#include "platform/ui/prompter.h"

#include "core/program_name.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The report run's side of the hand-off, as it opens the window for a mail run; tells how it showed it.
QString reportRun(output::SendingWindow& window)
{
    window.setMostrarAntes(true);
    window.setArchivoWeb(QString());
    window.setTC(QString());
    window.setIdcomprobante(QString());
    window.setCuenta(QString());
    // ClsID finds the position of the subject box by its name, so the report run needs no fixed
    // index.
    const auto asunto = ModGlobal::gDllTexto().ClsID(s(u"Asunto"), window.txtfields());
    window.setTxtfieldText(asunto, s(u"Caja del dia"));
    window.setTxtAttach(s(u"/tmp/caja.pdf"));
    window.setArchAdjunto(s(u"/tmp/caja.pdf"));
    // Taken before the window opens, because sending or leaving changes the global. In the first
    // run below it is not 1 here but is 1 at the end, and the run still has to report "modal".
    const bool automatic = eMailAux::gModoEnvio == 1;
    window.setChkAutomatico(automatic ? 1 : 0);
    window.setMostrarAntes(!automatic);
    if (automatic) {
        // An automatic run does not wait for the user: the window is shown without blocking and
        // the send is called directly.
        window.showModeless();
        window.cmdSend_Click();
    } else {
        window.showModal();
    }
    // Both ways end with an unload, so the next run starts from a freshly loaded window.
    window.unload();
    return automatic ? s(u"automatic") : s(u"modal");
}

using SendWindow = SendWindowTest;

TEST_F(SendWindow, TheLastClosingChoosesHowTheNextRunOpens)
{
    // First run after the start: modal; the user ticks the automatic send and presses F2.
    prompter.expectModal(u"FrmEnviar").drive([this](QDialog&) {
        controls().ChkAutomatico->click();
        QTest::keyClick(controls().txtfields[2], Qt::Key_F2);
    });
    EXPECT_EQ(reportRun(*window), s(u"modal"));
    EXPECT_EQ(eMailAux::gModoEnvio, 1);
    EXPECT_EQ(eMailAux::gAsunto, s(u"Caja del dia"));

    // The next one sends without waiting for the user.
    EXPECT_EQ(reportRun(*window), s(u"automatic"));
    // One entry comes from F2 in the modal run, the other from cmdSend_Click in the automatic one.
    EXPECT_EQ(window->calls, (QStringList{s(u"EnviarPyMail"), s(u"EnviarPyMail")}));
    EXPECT_EQ(eMailAux::gModoEnvio, 1);

    // A manual opening (as the voucher mail makes) left with Esc: the next run asks again.
    prompter.expectModal(u"FrmEnviar").drive([this](QDialog&) {
        QTest::keyClick(controls().txtfields[1], Qt::Key_Escape);
    });
    window->showModal();
    // Esc leaves 2 behind, which is not 1, so the following report run opens modally again.
    EXPECT_EQ(eMailAux::gModoEnvio, 2);
    EXPECT_FALSE(window->loaded());

    prompter.expectModal(u"FrmEnviar").drive([](QDialog& dialog) { dialog.close(); });
    EXPECT_EQ(reportRun(*window), s(u"modal"));
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(SendWindow, BlankSubjectStopsTheSendAfterTheModeIsSet)
{
    FrmEnviarDialog& c = controls();
    c.ChkAutomatico->setChecked(true);
    // A subject of blanks counts as empty, so the check works on the trimmed text.
    window->setCampo(s(u"Asunto"), s(u"   "));
    window->showModeless();
    prompter.expectMsgBox(u"Aviso al operador!", u"Debe informar el asunto del mensaje").buttons(ui::vbInformation);
    QTest::keyClick(c.txtfields[0], Qt::Key_F2);
    // The ticked box is stored as mode 1 before the subject is checked, so the mode changes
    // although no mail goes out. The window stays loaded and moves the focus to txtfields[2].
    EXPECT_EQ(eMailAux::gModoEnvio, 1);
    EXPECT_TRUE(window->calls.isEmpty());
    EXPECT_EQ(c.focusWidget(), c.txtfields[2]);
    EXPECT_TRUE(window->loaded());
}

TEST_F(SendWindow, CloseBoxHandsBackTheTrimmedBoxesAndKeepsTheMode)
{
    // Starts at 1 so that a close box acting like Esc would be noticed, as that would turn it into
    // 2. EnvioManual is set for the same reason: its reset must be visible.
    eMailAux::gModoEnvio = 1;
    window->EnvioManual = true;
    FrmEnviarDialog& c = controls();
    window->setCampo(s(u"Para"), s(u"  gerencia@demo.example  "));
    window->setCampo(s(u"Asunto"), s(u" Cierre "));
    window->setCampo(s(u"Mensaje"), s(u"  Linea 1\r\nLinea 2\r\n  "));
    window->showModeless();
    c.close();
    EXPECT_FALSE(window->loaded());
    EXPECT_EQ(eMailAux::gPara, s(u"gerencia@demo.example"));
    EXPECT_EQ(eMailAux::gAsunto, s(u"Cierre"));
    // Trimming takes blanks only, as the suite's texts are trimmed.
    EXPECT_EQ(eMailAux::gMensaje, s(u"Linea 1\r\nLinea 2\r\n"));
    EXPECT_EQ(eMailAux::gModoEnvio, 1);
    EXPECT_TRUE(window->pSalir);
    EXPECT_FALSE(window->EnvioManual);
}

struct LookupRow {
    const char* name;
    QStringList chosen;
    const char16_t* para;
    // The first entry is an empty string and the addresses start at index 1, so one chosen address
    // gives a list of two.
    QStringList destinatarios;
};

class RecipientLookup : public SendWindowTest, public testing::WithParamInterface<LookupRow> {};

TEST_P(RecipientLookup, FillsParaAndTheRecipients)
{
    FrmEnviarDialog& c = controls();
    window->setCampo(s(u"Para"), s(u"previo@demo.example"));
    eMailAux::gDestinatarios = QStringList{QString(), s(u"anterior@demo.example")};
    // Must be set before F5, since the search takes its answer during the key press.
    lookup.answer = GetParam().chosen;
    QTest::keyClick(c.txtfields[1], Qt::Key_F5);
    EXPECT_EQ(window->campo(s(u"Para")), s(GetParam().para));
    EXPECT_EQ(eMailAux::gDestinatarios, GetParam().destinatarios);
    EXPECT_TRUE(lookup.checks);
    EXPECT_EQ(lookup.campoDevuelto, s(u"email"));
    EXPECT_TRUE(lookup.cmpsDevueltos.isEmpty());
    EXPECT_EQ(lookup.queries, QStringList{s(u"Select * from vt_e_mail order by razonsocial")});
    // Several addresses chosen are named in the box's tool tip until the user types another recipient.
    const QStringList& chosen = GetParam().chosen;
    // Para shows just "Seleccion Multiple" for several addresses, so the tool tip is where the
    // user can read them. With one address or none it stays empty.
    EXPECT_EQ(c.txtfields[1]->toolTip(), chosen.size() > 1 ? chosen.join(s(u"; ")) : QString());
    QTest::keyClicks(c.txtfields[1], s(u"x"));
    EXPECT_EQ(c.txtfields[1]->toolTip(), QString());
}

const QString A = QStringLiteral("compras@almacenelsol.com.ar");
const QString B = QStringLiteral("hbenitez@distnorte.com.ar");
const QString C = QStringLiteral("estudio@contablepaz.com.ar");

INSTANTIATE_TEST_SUITE_P(
    Rows, RecipientLookup,
    testing::Values(LookupRow{"ThreeChosen", {A, B, C}, u"Seleccion Multiple", {QString(), A, B, C}},
                    LookupRow{"OneChosen", {B}, u"hbenitez@distnorte.com.ar", {QString(), B}},
                    LookupRow{"Cancelled", {}, u"", {QString(), QStringLiteral("anterior@demo.example")}}),
    [](const testing::TestParamInfo<LookupRow>& info) { return std::string(info.param.name); });

TEST_F(SendWindow, AgregarAddsEveryFileChosenInOneDialog)
{
    FrmEnviarDialog& c = controls();
    prompter.expectOpenFile(s(u"Select File Attachment(s)")).answer(u"a.pdf");
    // One dialog can return several files, separated by line breaks. They are added after the
    // a.pdf of the first click, joined by semicolons in the box and by line breaks in the tool
    // tip.
    prompter.expectOpenFile(s(u"Select File Attachment(s)")).answer(u"/docs/x.txt\n/docs/y.txt");
    QTest::mouseClick(c.cmdBrowse, Qt::LeftButton);
    QTest::mouseClick(c.cmdBrowse, Qt::LeftButton);
    EXPECT_EQ(c.txtAttach->text(), s(u"a.pdf;/docs/x.txt;/docs/y.txt"));
    EXPECT_EQ(c.txtAttach->toolTip(), s(u"a.pdf\n/docs/x.txt\n/docs/y.txt"));
    EXPECT_EQ(c.txtAttach->cursorPosition(), c.txtAttach->text().size()) << "the last file name in view";
    EXPECT_EQ(prompter.prompts().front().filter,
              s(u"All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|"
                u"Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"));

    // A cancelled dialog is reported, unless the window is silent; the box keeps its text.
    prompter.expectOpenFile(s(u"Select File Attachment(s)")).cancel();
    prompter.expectMsgBox(u"Error", u"Cancelar").buttons(ui::vbCritical);
    c.cmdBrowse->click();
    // From here a cancelled dialog must pass without a message, so no message box is queued for
    // the second cancel.
    window->pSilencioso = true;
    prompter.expectOpenFile(s(u"Select File Attachment(s)")).cancel();
    c.cmdBrowse->click();
    EXPECT_EQ(c.txtAttach->text(), s(u"a.pdf;/docs/x.txt;/docs/y.txt"));
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(SendWindow, ReportAttachedAtLoadIsSentAsAPdf)
{
    const QString report = QDir(programFolder()).filePath(s(u"RP_MuestraCaja.rpt"));
    ASSERT_TRUE(QFile::copy(s(u"" BRENVAT_SOURCE_DIR "/reports/RP_MuestraCaja.rpt"), report));
    // Set before controls() loads the window, because the conversion takes place at load and
    // replaces this path with that of the PDF in the temporary folder.
    window->archAdjunto = report;
    FrmEnviarDialog& c = controls();
    EXPECT_TRUE(window->archAdjunto.startsWith(tempFolder())) << window->archAdjunto.toStdString();
    EXPECT_TRUE(window->archAdjunto.endsWith(s(u".PDF")));
    EXPECT_EQ(c.txtAttach->text(), window->archAdjunto);
    QFile pdf(window->archAdjunto);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so the report was really converted and not just
    // renamed.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(SendWindow, OpensOnlyTheExistingDocumentsOfTheAttachment)
{
    RecordingUrlOpener opener;
    const QString a = dir.filePath(s(u"a.pdf"));
    const QString bc = dir.filePath(s(u"b c.txt"));
    for (const QString& file : {a, bc}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(s(u"carpeta"))));
    // Five parts separated by semicolons: a file, a missing file, a folder, a file with a blank in
    // its name and a last part that names no file. Only the first and fourth are opened, and the
    // blank does not split the fourth.
    controls().txtAttach->setText(a + u';' + dir.filePath(s(u"falta.pdf")) + u';' + dir.filePath(s(u"carpeta")) + u';'
                                  + bc + s(u"; rm -rf x"));
    controls().CmdAbrir->click();
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[0].toLocalFile(), a);
    EXPECT_EQ(opener.opened[1].toLocalFile(), bc);
}

// Keys and toolbar items by mode. The subject is filled, so the e-mail send reaches the mail library.
struct DispatchRow {
    const char* name;
    bool whatsapp;
    int key;             // a Qt key, or 0 for a toolbar item
    const char16_t* tag; // the toolbar item's key
    // The commands the window is expected to record, in order; an empty list means that the key
    // does nothing.
    QStringList calls;
    int modo; // eMailAux::gModoEnvio afterwards (it starts at 1, the box unticked)
};

class Dispatch : public SendWindowTest, public testing::WithParamInterface<DispatchRow> {};

TEST_P(Dispatch, RunsTheModesCommand)
{
    const DispatchRow& row = GetParam();
    FrmEnviarDialog& c = controls();
    window->setCampo(s(u"Asunto"), s(u"Caja del dia"));
    // Starting at 1 makes every outcome visible: an unticked e-mail send turns it into 0, leaving
    // turns it into 2, and the other commands must keep it.
    eMailAux::gModoEnvio = 1;
    if (row.whatsapp) {
        // The WhatsApp mode is set directly on the controls, not through the toolbar item, so
        // Image1_Click does not appear among the recorded calls.
        c.frameWhatsapp->show();
        c.optMetodoEnvio[1]->setChecked(true);
    }
    if (row.key)
        QTest::keyClick(c.txtfields[1], Qt::Key(row.key));
    else
        c.UtilVinto1->ItemClick(c.UtilVinto1->FindItem(s(row.tag)));
    EXPECT_EQ(window->calls, row.calls);
    EXPECT_EQ(eMailAux::gModoEnvio, row.modo);
}

// The same key or item runs a different command in each mode: F2 gives EnviarPyMail for e-mail and
// cmdEnviarWhatsapp_Click for WhatsApp. Esc and the Cerrar item agree in e-mail mode but not in
// WhatsApp mode, where only the item closes.
INSTANTIATE_TEST_SUITE_P(
    Rows, Dispatch,
    testing::Values(DispatchRow{"EmailF2", false, Qt::Key_F2, nullptr, {s(u"EnviarPyMail")}, 0},
                    DispatchRow{"EmailF5", false, Qt::Key_F5, nullptr, {s(u"CmdConsultar_Click")}, 1},
                    DispatchRow{"EmailEsc", false, Qt::Key_Escape, nullptr, {s(u"cmdExit_Click")}, 2},
                    DispatchRow{"WhatsappF2", true, Qt::Key_F2, nullptr, {s(u"cmdEnviarWhatsapp_Click")}, 1},
                    DispatchRow{"WhatsappF5", true, Qt::Key_F5, nullptr, {s(u"cmdConsultarContacto_Click")}, 1},
                    DispatchRow{"WhatsappEscDoesNothing", true, Qt::Key_Escape, nullptr, {}, 1},
                    DispatchRow{"EmailEnviar", false, 0, u"ENVIAR", {s(u"EnviarPyMail")}, 0},
                    DispatchRow{"EmailConsultar", false, 0, u"CONSULTAR_50", {s(u"CmdConsultar_Click")}, 1},
                    DispatchRow{"EmailCerrar", false, 0, u"SALIR_50", {s(u"cmdExit_Click")}, 2},
                    DispatchRow{"WhatsappEnviar", true, 0, u"ENVIAR", {s(u"cmdEnviarWhatsapp_Click")}, 1},
                    DispatchRow{"WhatsappConsultar", true, 0, u"CONSULTAR_50", {s(u"cmdConsultarContacto_Click")}, 1},
                    DispatchRow{"WhatsappCerrar", true, 0, u"SALIR_50", {s(u"cmdSalir_Click")}, 1},
                    DispatchRow{"EmailItemInEmailMode", false, 0, u"Email", {s(u"Image2_Click")}, 1},
                    DispatchRow{"WhatsappItemInEmailMode", false, 0, u"Whatsapp", {s(u"Image1_Click")}, 1},
                    DispatchRow{"EmailItemInWhatsappMode", true, 0, u"Email", {s(u"Image2_Click")}, 1}),
    [](const testing::TestParamInfo<DispatchRow>& info) { return std::string(info.param.name); });

TEST_F(SendWindow, ModeItemsClearTheOtherMark)
{
    UtilVinto& bar = *controls().UtilVinto1;
    // Gives both marks as two characters, "E-" for e-mail alone and "--" for none, so each check
    // covers the clicked item and the other one together.
    const auto marks = [&bar] {
        return QString(bar.ItemChecked(s(u"Email")) ? u'E' : u'-') + (bar.ItemChecked(s(u"Whatsapp")) ? u'W' : u'-');
    };
    EXPECT_EQ(marks(), s(u"E-"));
    // The marked Email item clicked in e-mail mode: the toolbar clears it, the handler the other one.
    bar.ItemClick(bar.FindItem(s(u"Email")));
    // The option buttons do not follow this state, which is why the next clicks check the mark and
    // the option together.
    EXPECT_EQ(marks(), s(u"--"));
    bar.ItemClick(bar.FindItem(s(u"Whatsapp")));
    EXPECT_EQ(marks(), s(u"-W"));
    EXPECT_TRUE(controls().optMetodoEnvio[1]->isChecked());
    bar.ItemClick(bar.FindItem(s(u"Email")));
    EXPECT_EQ(marks(), s(u"E-"));
    EXPECT_TRUE(controls().optMetodoEnvio[0]->isChecked());
    // A key the window does not know does nothing.
    window->calls.clear();
    window->UtilVinto1_click(s(u"NUEVO"));
    EXPECT_TRUE(window->calls.isEmpty());
    EXPECT_TRUE(window->loaded());
}

TEST_F(SendWindow, LoadSetsUpTheToolbarAndTheLayout)
{
    // The setting must be stored before controls() loads the window, which reads it then.
    putConfig(s(u"eMail_Outlook"), s(u"si"));
    FrmEnviarDialog& c = controls();
    UtilVinto& bar = *c.UtilVinto1;
    QStringList items;
    // Hidden slots are skipped, so the list holds what the user sees; "/x" marks the items that
    // can carry a check mark.
    for (int slot = 0; slot < bar.Count(); ++slot)
        if (bar.item(slot).Visible)
            items << bar.item(slot).Key + u'/' + bar.item(slot).Caption
                    + (bar.item(slot).Checkable ? s(u"/x") : QString());
    EXPECT_EQ(items,
              (QStringList{s(u"ENVIAR/Enviar"), s(u"CONSULTAR_50/Consultar"), s(u"SALIR_50/Cerrar"),
                           s(u"Email/Email/x"), s(u"Whatsapp/Whatsapp/x")}));
    EXPECT_EQ(bar.TopOffset(), 90.0f);
    EXPECT_FALSE(c.lblinfo2->isHidden());
    EXPECT_EQ(window->UsaLinkPresupuesto, s(u"NO"));
    // The list of recipients starts with its empty first entry alone, the same layout the
    // recipient search fills from index 1.
    EXPECT_EQ(eMailAux::gDestinatarios, QStringList{QString()});
    EXPECT_TRUE(c.optMetodoEnvio[0]->isChecked());
    EXPECT_TRUE(c.frameWhatsapp->isHidden());
    // Positions are given in twips, 15 to a pixel: 120 / 15 = 8 and 1320 / 15 = 88.
    EXPECT_EQ(c.frameWhatsapp->pos(), QPoint(120 / 15, 1320 / 15));
    // No preview: the message box takes the whole frame.
    EXPECT_TRUE(c.WebBrowser1->isHidden());
    EXPECT_EQ(c.txtMensaje->height(), 5460 / 15);
    EXPECT_EQ(c.size(), QSize(12045 / 15, 10185 / 15));
    EXPECT_EQ(c.windowTitle(), s(u"Formulario Envio de eMail"));
}

TEST_F(SendWindow, PreviewShrinksTheMessageBox)
{
    const QString page = dir.filePath(s(u"vista.htm"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>Comprobante</body></html>");
    // Closed before the window loads the page, so that the text is written out and not still in
    // the buffer.
    file.close();
    window->ArchivoWeb = page;
    window->MostrarAntes = true;
    FrmEnviarDialog& c = controls();
    EXPECT_FALSE(c.WebBrowser1->isHidden());
    // With a preview the message box is 1260 / 15 = 84 pixels high, against 5460 / 15 = 364
    // without one.
    EXPECT_EQ(c.txtMensaje->height(), 1260 / 15);
    EXPECT_TRUE(c.WebBrowser1->toPlainText().contains(s(u"Comprobante")));
}

TEST_F(SendWindow, CrmProgramCannotSendByWhatsapp)
{
    // The old object has to go first. Assigning alone would build the new one and only then
    // destroy the old, whose destructor would run after the new settings are in place.
    settings.reset();
    // The program name is written in upper case, so the comparison with the running program must
    // ignore case.
    settings = std::make_unique<ScopedInstallSettingsFile>(
        demoSettings("[Envio]\nProgramaCRM=" + core::programName().toUpper().toUtf8() + "\n"));
    FrmEnviarDialog& c = controls();
    EXPECT_FALSE(c.optMetodoEnvio[1]->isEnabled());
    EXPECT_FALSE(c.Image1->isEnabled());
}

TEST(ColorARGB, ReadsTheNumberAsBlueGreenRed)
{
    struct Row {
        const char16_t* number;
        const char16_t* html;
    };
    // The lowest byte is red and the third one blue, the reverse of the HTML order. 1193046 is
    // 0x123456, so red is 56, green 34 and blue 12, giving #563412.
    for (const Row& row : {Row{u"255", u"#FF0000"}, Row{u"16711680", u"#0000FF"}, Row{u"65280", u"#00FF00"},
                           Row{u"1193046", u"#563412"}, Row{u"0", u"#000000"}})
        EXPECT_EQ(FrmEnviar::ColorARGB(s(row.number)), s(row.html)) << s(row.number).toStdString();
}

TEST(SendingWindowRegistration, TheReportRunGetsTheProcessWindow)
{
    sending::registerSendingWindow();
    ASSERT_TRUE(output::sendingWindowFactory());
    // The addresses are compared because the report run must get the one shared window, not a
    // copy; asking for it must not load it either.
    EXPECT_EQ(&output::sendingWindowFactory()(), &sending::frmEnviar());
    EXPECT_FALSE(sending::frmEnviar().loaded());
    // The factory is global, so it is emptied again for the tests that follow.
    output::setSendingWindowFactory({});
}

} // namespace
