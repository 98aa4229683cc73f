/*
 * Checks the budget link placed in an e-mail: how its address is built, how its markup replaces an
 * older link in the message, and how a full run prints the voucher, uploads the attachment and
 * records it. LinkPresupuesto masks the account and budgetLinkMarkup wraps the finished address.
 * ObtenerLink works on the fields of the send window through a PublishingRecorder, whose list of
 * uploads the full run inspects. The tests pass cambiar as true to change the link alone and as
 * false for the whole run.
 */
#include "recorded_publishing.h"
#include "recorded_voucher_prints.h"

#include "support/qt_printers.h"

#include "sending/budget_link.h"
#include "sending/mod_help_desk_web.h"

#include "state/random_generator.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBrowser>

using namespace Qt::Literals::StringLiterals;

namespace {

// The demo data knows this recipient as contact 7001, the value expected as idc in the links; a
// recipient it does not know gives 0.
const QString Address = u"rocampo@ocampohnos.com.ar"_s;

class BudgetLinkTest : public SendWindowTest {
protected:
    void SetUp() override
    {
        SendWindowTest::SetUp();
        // The old settings are released before the new ones are made. A plain assignment would
        // build the new object first and destroy the old one afterwards, so the old one's clean-up
        // would run with the new file already in place.
        settings.reset();
        settings = std::make_unique<ScopedInstallSettingsFile>(demoSettings("[Web]\nBackOffice=oficina.example\n"));
        link = std::make_unique<PublishingRecorder>();
    }
    void TearDown() override
    {
        // Released before the base class tears down what SetUp prepared ahead of it.
        link.reset();
        SendWindowTest::TearDown();
    }

    // The budget link markup the window should write for the account and contact: the masked account keeps each
    // character at its place in its group of three, between digits 1 to 9; nothing is escaped.
    static QRegularExpression expectedMarkup(const QString& cuenta, const QString& contacto)
    {
        QString masked;
        const QString digit = u"[1-9]"_s;
        // With d for any digit from 1 to 9, the account 1.3.01 is expected as 1dd d.d dd3 .dd d0d
        // dd1 without the blanks, which is 18 characters. Each character is escaped so that a dot
        // matches only a dot.
        for (qsizetype i = 0; i < cuenta.size(); ++i) {
            const QString own = QRegularExpression::escape(cuenta.mid(i, 1));
            masked += i % 3 == 0 ? own + digit + digit : i % 3 == 1 ? digit + own + digit : digit + digit + own;
        }
        return QRegularExpression(u"^<a href='https://oficina\\.example/kc/budget_file\\?id="_s + masked
                                  + u"&ib=106&idc="_s + QRegularExpression::escape(contacto)
                                  + u"'> 'LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI' </a>\\.$"_s);
    }

    void linkOnly()
    {
        QString suc, nro, letra, archivo, adjunto;
        bool cambiar = true;
        link->ObtenerLink(suc, nro, letra, cambiar, archivo, adjunto);
    }

    std::unique_ptr<PublishingRecorder> link;
};

TEST_F(BudgetLinkTest, TheLinkCarriesTheDatabaseNumberAndTheTrimmedContact)
{
    // With no stored number the link falls back to ib=106, which is also the value expectedMarkup
    // counts on.
    execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'DATABASE_ID_WEB'"_s);
    const QString missing = modHelpDeskWeb::LinkPresupuesto(u"1.3.01"_s, u" 12 "_s);
    EXPECT_TRUE(missing.startsWith(u"https://oficina.example/kc/budget_file?id="_s)) << missing.toStdString();
    EXPECT_TRUE(missing.endsWith(u"&ib=106&idc=12"_s)) << missing.toStdString();

    // The blanks around the stored number must go, just as those around the contact do.
    putConfig(u"DATABASE_ID_WEB"_s, u" 7 "_s);
    EXPECT_TRUE(modHelpDeskWeb::LinkPresupuesto(u"1.3.01"_s, u"0"_s).endsWith(u"&ib=7&idc=0"_s));
}

TEST_F(BudgetLinkTest, TheMaskedAccountAndTheValuesStandAsTheyAre)
{
    ModGlobal::gAleatorio.seed(3);
    const QString link = modHelpDeskWeb::LinkPresupuesto(u"A&B"_s, u" 1 2 "_s);
    // A, & and B take the first, second and third place of their groups, Add d&d ddB, so three
    // digits fall on either side of the ampersand. The contact loses its outer blanks but keeps
    // the inner one.
    const QRegularExpression form(
        uR"(^https://oficina\.example/kc/budget_file\?id=A[1-9]{3}&[1-9]{3}B&ib=106&idc=1 2$)"_s);
    EXPECT_TRUE(form.match(link).hasMatch()) << link.toStdString();
}

TEST(EnmascaraId, PutsTheCodeAtItsPlacesBetweenDigitsOneToNine)
{
    ModGlobal::gAleatorio.seed(11);
    const QString first = modHelpDeskWeb::EnmascaraId(u"C 9Z"_s);
    const QString second = modHelpDeskWeb::EnmascaraId(u"C 9Z"_s);
    for (const QString& masked : {first, second}) {
        ASSERT_EQ(masked.size(), 12);
        // The four characters sit at 0, 4, 8 and 9: the place moves on by one in each group of
        // three and starts over in the fourth.
        EXPECT_EQ(QString(masked[0]) + masked[4] + masked[8] + masked[9], u"C 9Z"_s) << masked.toStdString();
        for (int i : {1, 2, 3, 5, 6, 7, 10, 11})
            EXPECT_TRUE(masked[i] >= u'1' && masked[i] <= u'9') << masked.toStdString();
    }
    // The generator is seeded once, so the second call carries on with the sequence instead of
    // repeating it.
    EXPECT_NE(first, second) << "the digits are drawn anew";
    EXPECT_EQ(modHelpDeskWeb::EnmascaraId(QString()), QString());
}

struct LinkOnlyCase {
    const char* name;
    QString tc;
    QString usa;
    QString para;
    QString mensaje;
    QString before; // the message the new markup is appended to; null: the message is left unchanged
    QString contacto;
};

class LinkOnly : public BudgetLinkTest, public testing::WithParamInterface<LinkOnlyCase> {};

TEST_P(LinkOnly, ReplacesTheBudgetLinkInTheMessage)
{
    const LinkOnlyCase& row = GetParam();
    link->ventana();
    link->TC = row.tc;
    link->Cuenta = u"1.3.01"_s;
    link->UsaLinkPresupuesto = row.usa;
    link->setCampo(u"Para"_s, row.para);
    link->setCampo(u"Mensaje"_s, row.mensaje);

    linkOnly();

    const QString mensaje = link->campo(u"Mensaje"_s);
    // A null text, not merely an empty one, marks the rows where the message must stay as it was.
    if (row.before.isNull()) {
        EXPECT_EQ(mensaje, row.mensaje);
        return;
    }
    ASSERT_TRUE(mensaje.startsWith(row.before + u"\r\n"_s)) << mensaje.toStdString();
    const QString markup = mensaje.mid(row.before.size() + 2);
    EXPECT_TRUE(expectedMarkup(u"1.3.01"_s, row.contacto).match(markup).hasMatch()) << markup.toStdString();
}

// OldLinkCut expects a line break where the old link stood, with the text around it kept and the
// new link after it all. In ReversedMarkersKept the closing marker comes before the opening one,
// so nothing is cut and the link is simply appended.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkOnly,
    testing::Values(
        LinkOnlyCase{"NotABudget", u"FC"_s, u"SI"_s, Address, u"Hola"_s, QString(), u"7001"_s},
        LinkOnlyCase{"NotConfigured", u"PR"_s, u"NO"_s, Address, u"Hola"_s, QString(), u"7001"_s},
        LinkOnlyCase{"AnyCase", u"pr"_s, u"si"_s, Address, u"Hola"_s, u"Hola"_s, u"7001"_s},
        LinkOnlyCase{"UnknownContact", u"PR"_s, u"SI"_s, u"nadie@ejemplo.example"_s, u"Hola"_s, u"Hola"_s, u"0"_s},
        LinkOnlyCase{"OldLinkCut", u"PR"_s, u"SI"_s, Address,
                     u"Antes <a href='https://x/kc?id=1'> 'LINK' </a>. Despues"_s, u"Antes \r\n Despues"_s, u"7001"_s},
        LinkOnlyCase{"ReversedMarkersKept", u"PR"_s, u"SI"_s, Address, u"Fin' </a>. y <a href='x"_s,
                     u"Fin' </a>. y <a href='x"_s, u"7001"_s}),
    [](const testing::TestParamInfo<LinkOnlyCase>& info) { return std::string(info.param.name); });

TEST(BudgetLinkMarkup, KeepsTheAddressForTextAndEscapesItOnlyForAnHtmlBody)
{
    const QString markup = sending::budgetLinkMarkup(u"https://h/kc?id=1'<2&ib=2"_s, u"L"_s);
    EXPECT_EQ(markup, u"<a href='https://h/kc?id=1'<2&ib=2'> 'L' </a>."_s);
    // Only the address between the link's markers is escaped; the ampersand in the text ahead of
    // it stays as typed.
    EXPECT_EQ(sending::withHtmlBudgetLink(u"Hola & chau\r\n"_s + markup),
              u"Hola & chau\r\n<a href='https://h/kc?id=1&#39;&lt;2&amp;ib=2'> 'L' </a>."_s);
    // Text without a link, or with the markers in reverse order, has no address to escape and must
    // come back unchanged.
    for (const QString& other : {u"Sin link & nada"_s, u"Fin' </a>. y <a href='x&y"_s})
        EXPECT_EQ(sending::withHtmlBudgetLink(other), other);
}

TEST_F(BudgetLinkTest, TheFullRunPrintsPublishesRecordsOnceAndPutsTheLinkInTheMessage)
{
    // The setting decides the attachment's extension, seen below in 1.3.011.RTF. The upload and
    // the recorded row name the budget with PDF all the same.
    putConfig(u"eMail_formatoadjunto"_s, u"RTF"_s);
    RecordedVoucherPrints prints(programFolder());
    link->ventana();
    link->TC = u"PR"_s;
    link->idcomprobante = u"000100009001X"_s;
    link->Cuenta = u"1.3.01"_s;
    link->UsaLinkPresupuesto = u"SI"_s;
    link->setCampo(u"Para"_s, Address);

    QString suc = u"0001"_s, nro = u"00009001"_s, letra = u"X"_s, archivo, adjunto;
    bool cambiar = false;
    link->ObtenerLink(suc, nro, letra, cambiar, archivo, adjunto);

    EXPECT_EQ(prints.voucherFills, QStringList{u"PR|0001|00009001|X|0|3||borra"_s});
    // The order matters: the message body is printed first as the .htm file, then the attachment.
    EXPECT_EQ(prints.prints, (QStringList{u"1.3.01.htm:22:2:PR"_s, u"1.3.011.RTF:15:2:PR"_s}));
    EXPECT_EQ(QFileInfo(adjunto).fileName(), u"1.3.011.RTF"_s);
    EXPECT_TRUE(QFileInfo(adjunto).path().startsWith(tempFolder() + u"/E-MAILS/ENVIOS/"_s)) << adjunto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(archivo)) << "the body file goes";
    EXPECT_EQ(link->uploads, QStringList{adjunto + u"|000100009001X|PDF|101"_s});
    EXPECT_TRUE(expectedMarkup(u"1.3.01"_s, u"7001"_s).match(link->campo(u"Mensaje"_s)).hasMatch())
        << link->campo(u"Mensaje"_s).toStdString();
    EXPECT_EQ(link->ventana().txtAttach->text(), adjunto);
    EXPECT_TRUE(link->ventana().WebBrowser1->isHidden());
    EXPECT_TRUE(link->MostrarAntes);
    // Account, budget number, file name and remark must all match, so the same query serves after
    // the second run to show that the existing row was not duplicated.
    const QString rows = u"SELECT COUNT(*) FROM MA_CUENTAS_ARCHIVOS_RELACIONADOS WHERE CUENTA = '1.3.01' AND "
                         "NroPresupuesto = '000100009001X' AND RUTA_ARCHIVO = '000100009001X.PDF' AND "
                         "OBSERVACIONES = '000100009001X.PDF' AND EsPresupuesto = '1'"_s;
    EXPECT_EQ(scalar(rows).toInt64(), 1);

    archivo.clear();
    link->ObtenerLink(suc, nro, letra, cambiar, archivo, adjunto);
    EXPECT_EQ(scalar(rows).toInt64(), 1) << "a second run adds no row";
}

} // namespace
