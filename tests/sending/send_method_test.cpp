/*
 * Drives the send window's switch between e-mail and WhatsApp and checks what gets published and
 * which text results. The window tests fill the mail fields, call Image1_Click on the recorder and
 * compare the recorded uploads, strings that join path, published name, kind and a last part with
 * bars. The links then show up in txtMensajeWhatsapp. A fixed clock keeps the date-based names
 * predictable. The table at the end calls sending::whatsappText directly, without a window, to pin
 * the text rules on their own.
 */
#include "recorded_publishing.h"

#include "support/fake_clock.h"
#include "support/qt_printers.h"

#include "sending/whatsapp_text.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

class SendMethodTest : public SendWindowTest {
protected:
    void SetUp() override
    {
        SendWindowTest::SetUp();
        recorder = std::make_unique<PublishingRecorder>();
        // Asking for the window loads it, so whatever the load writes into the fields is over
        // before fill() sets its own values.
        recorder->ventana();
    }
    void TearDown() override
    {
        // The recorder goes first, while the settings, folders and lookup that the base fixture
        // takes down are still in place.
        recorder.reset();
        SendWindowTest::TearDown();
    }

    void fill(const QString& mensaje, const QString& asunto, const QString& adjuntos)
    {
        recorder->setCampo(u"Mensaje"_s, mensaje);
        recorder->setCampo(u"Asunto"_s, asunto);
        recorder->archAdjunto = adjuntos;
    }
    QString whatsappText() const
    {
        // The text box reports line ends as a bare \n; they are widened to \r\n so the expected
        // strings can use the same line ends as sending::whatsappText.
        return recorder->ventana().txtMensajeWhatsapp->toPlainText().replace(u'\n', u"\r\n"_s);
    }

    // 14 March 2025 is the source of the 20250314 in the expected upload names.
    FakeClock clock{QDateTime(QDate(2025, 3, 14), QTime(18, 45))};
    std::unique_ptr<PublishingRecorder> recorder;
};

TEST_F(SendMethodTest, OnePdfOfAReportBecomesTheMessageSubjectAndLink)
{
    fill(u"Adjunto el informe"_s, u" Caja del dia "_s, u"/tmp/caja.pdf"_s);

    recorder->Image1_Click();

    EXPECT_EQ(recorder->uploads, QStringList{u"/tmp/caja.pdf|20250314|PDF|000"_s});
    EXPECT_EQ(whatsappText(),
              u"Adjunto el informe\r\n \r\n\r\nCaja del dia\r\n\r\nLink del documento : "
              "https://publicado.example/caja.pdf\r\n"_s);
    FrmEnviarDialog& w = recorder->ventana();
    EXPECT_EQ(w.windowTitle(), u"Formulario Envio de Whatsapp"_s);
    EXPECT_FALSE(w.frameWhatsapp->isHidden());
    EXPECT_TRUE(w.Frame5->isHidden() && w.Frame3->isHidden() && w.Frame4->isHidden());
    EXPECT_TRUE(w.frmEspera->isHidden());
    // At the fixture's 15 twips per pixel, 10635 / 15 = 709.
    EXPECT_EQ(w.height(), 709) << "10635 twips";
    EXPECT_TRUE(w.optMetodoEnvio[1]->isChecked());

    recorder->Image2_Click();
    EXPECT_EQ(w.windowTitle(), u"Formulario Envio de eMail"_s);
    EXPECT_TRUE(w.frameWhatsapp->isHidden());
    EXPECT_FALSE(w.Frame5->isHidden() || w.Frame3->isHidden() || w.Frame4->isHidden());
    EXPECT_EQ(recorder->LinkAdjuntoWeb, u"https://publicado.example/caja.pdf"_s) << "the e-mail send can use it";
    EXPECT_FALSE(whatsappText().isEmpty()) << "the WhatsApp text stays for a later switch";
}

TEST_F(SendMethodTest, AVoucherIsPublishedUnderItsTypeAndNumberAndAnHtmlReportAsHtml)
{
    recorder->TC = u"FC"_s;
    recorder->idcomprobante = u"000100000102A"_s;
    fill(u"Hola"_s, u"Factura"_s, u"/tmp/fc.pdf"_s);
    recorder->Image1_Click();

    // idcomprobante stays set, yet the second upload is named by the date. With archAdjunto empty
    // the path comes from the txtAttach box instead.
    recorder->TC.clear();
    recorder->archAdjunto.clear();
    recorder->ventana().txtAttach->setText(u"/tmp/caja.htm"_s);
    recorder->Image1_Click();

    EXPECT_EQ(recorder->uploads,
              (QStringList{u"/tmp/fc.pdf|FC000100000102A|PDF|000"_s, u"/tmp/caja.htm|20250314|HTML|000"_s}));
}

TEST_F(SendMethodTest, SeveralAttachmentsGiveTheirLinksInReverseOrderWithoutStyleSheets)
{
    // Semicolons separate the attachments, and each published name gets its zero-based position.
    // The style sheet uses up number 1, so c.pdf becomes 20250314_2.
    fill(u"Adjuntos"_s, u"Documentos"_s, u"/tmp/a.pdf;/tmp/estilo.css;/tmp/c.pdf"_s);

    recorder->Image1_Click();

    EXPECT_EQ(recorder->uploads,
              (QStringList{u"/tmp/a.pdf|20250314_0|PDF|000"_s, u"/tmp/estilo.css|20250314_1|PDF|000"_s,
                           u"/tmp/c.pdf|20250314_2|PDF|000"_s}));
    // The style sheet was uploaded like the others, but only the two PDF links reach the text.
    EXPECT_EQ(whatsappText(),
              u"Adjuntos\r\n \r\n\r\nDocumentos\r\n\r\nLink del documento : \r\n"
              "https://publicado.example/c.pdf\r\nhttps://publicado.example/a.pdf\r\n\r\n\r\n"_s);
}

// One set of inputs with the exact text expected. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct TextCase {
    const char* name;
    QString mensaje;
    QString asunto;
    QString links;
    QString text;
};

class WhatsappText : public testing::TestWithParam<TextCase> {};

TEST_P(WhatsappText, IsBuiltFromTheMailBoxes)
{
    const TextCase& row = GetParam();
    EXPECT_EQ(sending::whatsappText(row.mensaje, row.asunto, row.links), row.text);
}

// In the budget row the href comes first, with &amp; turned into &, followed by the link's words
// without their quotes, the tags or the final dot. The cash balance row loses its message but
// keeps its link.
INSTANTIATE_TEST_SUITE_P(
    Table, WhatsappText,
    testing::Values(
        TextCase{"NothingButTheSubject", u""_s, u"Caja"_s, u""_s, u"\r\nCaja\r\n"_s},
        TextCase{"BlankMessage", u"   "_s, u"Caja"_s, u""_s, u"\r\nCaja\r\n"_s},
        TextCase{"CashBalanceDropsTheMessage", u"Informe SALDO CONSOLIDADO DE CAJA al dia"_s, u"Caja"_s, u"L"_s,
                 u"\r\nCaja\r\n\r\nLink del documento : L\r\n"_s},
        TextCase{"BudgetMarkupBecomesTheBareAddress",
                 u"<a href='https://o/kc?id=1&amp;ib=106'> 'LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI' "
                 "</a>."_s,
                 u"Presupuesto"_s, u""_s,
                 u"https://o/kc?id=1&ib=106\r\nLINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI\r\n \r\n\r\n"
                 "Presupuesto\r\n"_s}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

} // namespace
