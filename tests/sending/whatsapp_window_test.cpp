#include "publishing_fixture.h"

#include "support/recording_url_opener.h"

#include "sending/fitted_picture.h"
#include "sending/frm_img_new.h"

#include "db/db_dll.h"
#include "platform/ado/recordset.h"
#include "state/session_state.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A look-up that runs its statement on the demo database and picks the row of one contact, as a user would.
class DemoContactLookup : public sending::LookupService {
public:
    // Registers itself as the look-up service for its lifetime; destruction leaves none registered
    // rather than restoring an earlier one.
    DemoContactLookup() { sending::setLookupService(this); }
    ~DemoContactLookup() override { sending::setLookupService(nullptr); }

    void setChecks(bool value) override { checks = value; }
    void setCampoDevuelto(const QString& campo) override { campoDevuelto = campo; }
    void setCmpsDevueltos(const QStringList& campos) override { cmpsDevueltos = campos; }
    // Runs the window's own SQL, then picks by name, so the returned column and the column list
    // must have been set before. Every row is visited: if two contacts shared the chosen name,
    // valor would hold the last one's column and valores the columns of both.
    void ConsultaSearch(const QString& sql) override
    {
        queries << sql;
        // Cleared first, so a search that finds nobody answers empty instead of repeating the last
        // contact.
        valor = QString();
        valores.clear();
        ado::Recordset rows;
        ModGlobal::gDB().AbrirRecordset(sql, rows);
        for (; !rows.Eof(); rows.MoveNext()) {
            if (rows(s(u"nombre_y_apellido")).Value().toText() != chosen)
                continue;
            valor = rows(campoDevuelto).Value().toText();
            for (const QString& column : cmpsDevueltos)
                valores << core::Variant(rows(column).Value().toText());
        }
    }
    core::Variant ValorDevuelto() const override { return valor; }
    QList<core::Variant> Valores() const override { return valores; }

    QString chosen;
    // Starts true so that finding it false later proves the window switched it off.
    bool checks = true;
    QString campoDevuelto;
    QStringList cmpsDevueltos;
    QStringList queries;
    core::Variant valor;
    QList<core::Variant> valores;
};

// The send window in chat mode. The recording window stands in for the chat handlers, so they are called by
// their own class's name.
class ChatSending : public SendWindowTest {
protected:
    void SetUp() override
    {
        SendWindowTest::SetUp();
        // Assigning alone would build the new settings before destroying the old ones, so the old
        // object's clean-up would run last; the reset keeps the two from overlapping.
        settings.reset();
        settings = std::make_unique<ScopedInstallSettingsFile>(demoSettings("[Web]\nWhatsApp=chat.example\n"));
    }

    void send() { window->FrmEnviar::cmdEnviarWhatsapp_Click(); }
    void lookUp() { window->FrmEnviar::cmdConsultarContacto_Click(); }

    QString lastLog(const char16_t* column)
    {
        // The highest ID is taken as the newest row. The column name is spliced into the
        // statement, so pass only literal column names.
        return scalar(QStringLiteral("SELECT %1 FROM MA_EMAILMOV ORDER BY ID DESC LIMIT 1").arg(s(column))).toText();
    }
    long logRows() { return scalar(s(u"SELECT COUNT(*) FROM MA_EMAILMOV")).toText().toLong(); }

    RecordingUrlOpener opener;
};

TEST_F(ChatSending, OpensTheSendAddressOnceAndLogsOneRow)
{
    FrmEnviarDialog& w = controls();
    w.txtParaWhatsapp->setText(s(u"11 4444-5555"));
    w.txtMensajeWhatsapp->setPlainText(s(u"Hola mundo\nChau"));
    window->Cuenta = s(u"7003");
    const long before = logRows();

    send();

    ASSERT_EQ(opener.opened.size(), 1u);
    // The single line feed of the text box goes out as a CR LF pair, %0D%0A.
    EXPECT_EQ(opener.opened[0].toEncoded(),
              QByteArray("https://chat.example/send?phone=+5491144445555&text=Hola%20mundo%0D%0AChau"));
    EXPECT_EQ(logRows(), before + 1);
    EXPECT_EQ(lastLog(u"Asunto"), s(u"Enviado Via Whatsapp"));
    EXPECT_EQ(lastLog(u"CuentaEmail"), s(u"Whatsapp"));
    // The log keeps the typed number without blank and hyphen but also without prefix or plus,
    // unlike the address.
    EXPECT_EQ(lastLog(u"Para"), s(u"1144445555"));
    EXPECT_EQ(lastLog(u"status"), s(u"OK"));
    EXPECT_EQ(lastLog(u"Cuenta"), s(u"7003"));
    EXPECT_TRUE(window->pSalir);
    EXPECT_TRUE(window->loaded()) << "the window stays open";
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(ChatSending, AMessageCannotChangeTheNumberTheAddressCarries)
{
    FrmEnviarDialog& w = controls();
    w.txtParaWhatsapp->setText(s(u"5491144445555"));
    w.txtMensajeWhatsapp->setPlainText(s(u"a&phone=1#x"));

    send();

    ASSERT_EQ(opener.opened.size(), 1u);
    const QUrlQuery query(opener.opened[0]);
    // The whole list is compared because queryItemValue returns only the first match and would
    // miss a second phone added by the message.
    EXPECT_EQ(query.allQueryItemValues(s(u"phone"), QUrl::FullyDecoded), QStringList{s(u"+5491144445555")});
    EXPECT_EQ(query.queryItemValue(s(u"text"), QUrl::FullyDecoded), s(u"a&phone=1#x"));
    EXPECT_FALSE(opener.opened[0].hasFragment());
}

TEST_F(ChatSending, WithoutNumberOrTextOnlyANoticeShows)
{
    struct Case {
        const char16_t* number;
        const char16_t* text;
        const char16_t* notice;
    };
    // Blanks alone count as missing: each row leaves one field blank and fills the other, so its
    // notice can only come from that field.
    const Case cases[] = {{u"  ", u"Hola", u"Debe informar el número de contacto"},
                          {u"11 4444-5555", u"   ", u"Debe informar el mensaje a enviar"}};
    FrmEnviarDialog& w = controls();
    const long before = logRows();
    for (const Case& c : cases) {
        w.txtParaWhatsapp->setText(s(c.number));
        w.txtMensajeWhatsapp->setPlainText(s(c.text));
        prompter.expectMsgBox(u"Aviso", c.notice).buttons(ui::vbInformation).answer(ui::vbOK);
        send();
    }
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(logRows(), before);
    EXPECT_FALSE(window->pSalir);
    EXPECT_TRUE(prompter.allAnswered());
}

TEST_F(ChatSending, TheContactLookUpFallsBackToTheFixedPhone)
{
    DemoContactLookup demo;
    window->Cuenta = s(u"7003");
    FrmEnviarDialog& w = controls();

    demo.chosen = s(u"Hugo Ocampo");
    lookUp();
    EXPECT_EQ(w.txtParaWhatsapp->text(), s(u"4444-5555"));
    EXPECT_EQ(demo.queries.value(0),
              s(u"select nombre_y_apellido,celular,telefono From vt_ma_cuentas_contactos "
                u"where cuenta='7003' order by nombre_y_apellido "));
    EXPECT_FALSE(demo.checks);
    EXPECT_EQ(demo.campoDevuelto, s(u"celular"));
    // Both phone columns are asked for, because the single returned field, celular, would leave
    // the window nothing to fall back on.
    EXPECT_EQ(demo.cmpsDevueltos, (QStringList{s(u"celular"), s(u"telefono")}));

    demo.chosen = s(u"Rita Ocampo");
    lookUp();
    EXPECT_EQ(w.txtParaWhatsapp->text(), s(u"341-5550303"));

    // Nothing chosen empties the box; a quote in the account stays inside the literal.
    window->Cuenta = s(u"70'03");
    // Rita Ocampo is still the chosen name, but the account 70'03 yields no row of hers, so the
    // look-up answers empty.
    lookUp();
    EXPECT_EQ(demo.queries.value(2),
              s(u"select nombre_y_apellido,celular,telefono From vt_ma_cuentas_contactos "
                u"where cuenta='70''03' order by nombre_y_apellido "));
    EXPECT_EQ(w.txtParaWhatsapp->text(), QString());
}

// Records whether the copy notice is up while the window waits.
class NoticeClock : public FakeClock {
public:
    void sleep(int milliseconds) override
    {
        // Noted before the base class handles the pause, while the notice should be up. isHidden
        // reports the label's own state, whereas isVisible would also be false when the window
        // itself is not shown.
        noticeShown << (label && !label->isHidden());
        FakeClock::sleep(milliseconds);
    }

    QLabel* label = nullptr;
    QList<bool> noticeShown;
};

TEST_F(ChatSending, CopyingPutsTheTextOnTheClipboardAndShowsTheNoticeForASecond)
{
    NoticeClock clock;
    FrmEnviarDialog& w = controls();
    clock.label = w.lblAviso;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // The empty text is tried as well: with old content on the clipboard first, it shows that
    // copying nothing still replaces what was there.
    for (const QString& text : {QString(), s(u"Linea 1\nLinea 2")}) {
        clipboard.setText(s(u"viejo"));
        w.txtMensajeWhatsapp->setPlainText(text);
        w.CmdCopiar->click();
        EXPECT_EQ(clipboard.text(), text);
        EXPECT_TRUE(w.lblAviso->isHidden());
    }
    // One pause per copy, each with the notice up, and 2 x 1000 ms in total.
    EXPECT_EQ(clock.noticeShown, (QList<bool>{true, true}));
    EXPECT_EQ(clock.slept(), 2000);
}

TEST_F(ChatSending, OpeningBeforeAnyPictureDoesNothing)
{
    FrmEnviarDialog& w = controls();
    w.cmdAbrirImg->click();
    window->imglogo_DblClick();
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(ChatSending, PastingWithoutAPictureSaysSoAndStops)
{
    FrmEnviarDialog& w = controls();
    QGuiApplication::clipboard()->setText(s(u"solo texto"));
    w.txtMensajeWhatsapp->setPlainText(s(u"Hola"));
    prompter.expectMsgBox(u"Aviso", u"Imagen no válida").buttons(ui::vbCritical).answer(ui::vbOK);

    w.cmdPegar->click();

    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_TRUE(w.frmEspera->isHidden());
    EXPECT_EQ(w.txtMensajeWhatsapp->toPlainText(), s(u"Hola"));
    EXPECT_TRUE(w.imglogo->picture().isNull());
    // An absent folder lists as empty too, so this holds whether or not IMAGENES was created.
    EXPECT_TRUE(QDir(programFolder() + s(u"/IMAGENES")).entryList(QDir::Files).isEmpty());
}

TEST_F(ChatSending, AThumbnailThatCannotBeMadeKeepsTheSavedPictureAndAddsNoLink)
{
    FrmEnviarDialog& w = controls();
    const QString saved = programFolder() + s(u"/IMAGENES/TMP_77.jpg");
    QDir().mkpath(QFileInfo(saved).path());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text under a .jpg name exists on disk but cannot be decoded, which makes the thumbnail
    // step fail.
    file.write("no es una imagen");
    file.close();
    // An earlier link is planted so that the empty check below shows it was dropped, not merely
    // never set.
    window->LinkAdjuntoWeb = s(u"https://anterior.example/x.bmp");
    prompter.expectMsgBox(u"Aviso", u"Error al subir la imagen. Intente nuevamente.")
        .buttons(ui::vbInformation)
        .answer(ui::vbOK);

    QString tmp = saved;
    QString id = s(u"77");
    window->GeneraThumb(tmp, id);

    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(tmp, saved);
    EXPECT_TRUE(window->LinkAdjuntoWeb.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_TRUE(w.frmEspera->isHidden());
    EXPECT_TRUE(window->campo(s(u"RutaImagen")).isEmpty());
}

// Pictures published to the loopback servers.
class ChatPictures : public PublishingTest {
protected:
    QString published(const QString& name) const { return ftp->home() + s(u"/Clientes/C77/202403/") + name; }
    QString link(const QString& name) const
    {
        return s(u"https://") + web->host() + s(u"/Clientes/C77/202403/") + name;
    }

    static QImage filled(QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

TEST_F(ChatPictures, APastedPictureIsPublishedAsAThumbnailAndItsLinkJoinsTheMessage)
{
    FrmEnviarDialog& w = controls();
    // 2200 x 950 is halved to 1100 x 475, keeping the proportions; the 400 x 300 picture of the
    // next test is published at its own size.
    QGuiApplication::clipboard()->setImage(filled({2200, 950}, Qt::blue));
    w.txtMensajeWhatsapp->setPlainText(s(u"Hola"));

    w.cmdPegar->click();

    // The stamp is 2024, 3, 5, 9, 7, 2 run together; the month folder, 202403, is zero-padded
    // instead.
    const QString name = s(u"DOCUMENTO_IMAGEN_202435972.bmp");
    const QImage thumbnail(published(name));
    EXPECT_EQ(thumbnail.size(), QSize(1100, 475));
    EXPECT_EQ(w.txtMensajeWhatsapp->toPlainText(), s(u"Hola\nLink del documento : ") + link(name));
    const QString local = dataFile(s(u"IMAGENES/thumbs5/202435972.bmp"));
    EXPECT_EQ(window->campo(s(u"RutaImagen")), local);
    EXPECT_TRUE(QFileInfo::exists(local));
    EXPECT_TRUE(QFileInfo::exists(dataFile(s(u"IMAGENES/202435972.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(dataFile(s(u"IMAGENES/TMP_202435972.jpg")))) << "the temporary picture goes";
    EXPECT_TRUE(w.frmEspera->isHidden());
    EXPECT_TRUE(prompter.prompts().empty());

    // The picture box (753 x 273) shows the picture fitted to its height and centred across.
    EXPECT_EQ(w.PicLogo->picture().size(), QSize(2200, 950));
    // At 273 high the width is 273 x 2200 / 950, about 632.2, which leaves about 60.4 free on each
    // side of 753.
    const QRectF shown = w.PicLogo->pictureRect();
    EXPECT_DOUBLE_EQ(shown.height(), w.PicLogo->height());
    EXPECT_NEAR(shown.width(), w.PicLogo->height() * 2200.0 / 950.0, 0.01);
    EXPECT_NEAR(shown.left(), (w.PicLogo->width() - shown.width()) / 2, 0.01);

    // "Abrir" shows the thumbnail in the viewer, captioned with its path.
    QString caption;
    QSize viewed;
    // Queued before the click because the dialog runs inside it. Caption and size are copied out
    // while the dialog is alive, and accept ends it so the click can return.
    prompter.expectModal(u"FrmImgNew").drive([&](QDialog& d) {
        caption = d.windowTitle();
        viewed = static_cast<FrmImgNew&>(d).Image1.size();
        d.accept();
    });
    w.cmdAbrirImg->click();
    EXPECT_EQ(caption, local);
    EXPECT_EQ(viewed, QSize(1100, 475));
}

TEST_F(ChatPictures, AChosenPictureIsPublishedAndStaysOnShow)
{
    FrmEnviarDialog& w = controls();
    const QString chosen = tempFolder() + s(u"/foto.png");
    ASSERT_TRUE(filled({400, 300}, Qt::red).save(chosen));
    // The answer carries blanks at both ends; the tooltip below shows that the path is trimmed
    // before use.
    prompter.expectOpenFile(s(u"Buscar Archivos")).answer(s(u" ") + chosen + s(u" "));

    w.CmdBuscar->click();

    const QString name = s(u"DOCUMENTO_IMAGEN_202435972.bmp");
    EXPECT_EQ(QImage(published(name)).size(), QSize(400, 300));
    // With no text typed, the link still starts on a new line, so the message begins with a line
    // break.
    EXPECT_EQ(w.txtMensajeWhatsapp->toPlainText(), s(u"\nLink del documento : ") + link(name));
    EXPECT_EQ(window->campo(s(u"RutaImagen")), dataFile(s(u"IMAGENES/thumbs5/202435972.bmp")));
    EXPECT_EQ(w.imglogo->toolTip(), chosen);
    EXPECT_EQ(w.PicLogo->picture().pixelColor(200, 150), QColor(Qt::red));

    // A cancelled choice changes nothing; a file that is not a picture is reported and publishes nothing.
    prompter.expectOpenFile(s(u"Buscar Archivos")).answer(QString());
    w.CmdBuscar->click();
    const QString text = tempFolder() + s(u"/nota.jpg");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("texto");
    file.close();
    // One second moves the stamp from 202435972 to 202435973. Without it a wrongly published file
    // would reuse the first picture's name, and the existence check below could not notice it.
    clock.advance(1000);
    prompter.expectOpenFile(s(u"Buscar Archivos")).answer(text);
    prompter.expectMsgBox(u"Aviso al operador!!!", u"Invalid picture").buttons(ui::vbCritical).answer(ui::vbOK);
    w.CmdBuscar->click();
    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_FALSE(QFileInfo::exists(published(s(u"DOCUMENTO_IMAGEN_202435973.bmp"))));
    EXPECT_EQ(w.imglogo->toolTip(), chosen);
}

} // namespace
