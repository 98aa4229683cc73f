/*
 * Checks the rows that the send window writes to MA_EMAILMOV and the progress lines it shows. A
 * test fills the boxes and public fields, calls RegistrarEnvio or ActualizaContestado, and reads
 * the table back through SQL. The last argument of RegistrarEnvio chooses between an email row and
 * a WhatsApp row, which take their values from different boxes.
 */
#include "send_window_fixture.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

class SendLog : public SendWindowTest {
protected:
    // One column of the newest log row.
    QString last(const char16_t* column)
    {
        // The column name is pasted into the statement, so pass only fixed names. The highest ID
        // counts as the newest row.
        return scalar(QStringLiteral("SELECT %1 FROM MA_EMAILMOV ORDER BY ID DESC LIMIT 1")
                          .arg(QString::fromUtf16(column)))
            .toText();
    }
    long rows() { return scalar(s(u"SELECT COUNT(*) FROM MA_EMAILMOV")).toText().toLong(); }
};

TEST_F(SendLog, AnEmailRowTakesTheBoxesAndTheWindowsVoucher)
{
    window->setCampo(s(u"De"), s(u"ventas@demo.example"));
    window->setCampo(s(u"Para"), s(u"cliente@example.com"));
    window->setCampo(s(u"Asunto"), s(u"Factura"));
    window->setCampo(s(u"Mensaje"), s(u"Linea 1\r\nLinea 2"));
    controls().txtAttach->setText(s(u"/tmp/a.pdf;/tmp/b.pdf"));
    window->TC = s(u"FC");
    window->idcomprobante = s(u"000100000042A");
    window->Cuenta = s(u"7001");

    // With no activating code, an error's reason is put behind "ERROR AL ENVIAR: ". The voucher
    // columns come from the window's public fields, not from the boxes.
    window->RegistrarEnvio(true, s(u"sin conexion"), QString(), false);
    EXPECT_EQ(last(u"status"), s(u"ERROR AL ENVIAR: sin conexion"));
    EXPECT_EQ(last(u"mensaje"), s(u"Linea 1\r\nLinea 2"));
    EXPECT_EQ(last(u"Adjunto"), s(u"/tmp/a.pdf;/tmp/b.pdf"));
    EXPECT_EQ(last(u"TC"), s(u"FC"));
    EXPECT_EQ(last(u"idcomprobante"), s(u"000100000042A"));
    EXPECT_EQ(last(u"Cuenta"), s(u"7001"));
    EXPECT_EQ(last(u"CuentaEmail"), s(u"caja@democomercial.com.ar"));
    EXPECT_FALSE(last(u"FechaHora").isEmpty());

    // A reason given as the activating code is the status itself.
    window->RegistrarEnvio(true, QString(), s(u"EXE devolvió código 3"), false);
    EXPECT_EQ(last(u"status"), s(u"EXE devolvió código 3"));
    EXPECT_EQ(last(u"CodigoActivador"), s(u"EXE devolvió código 3"));
    window->RegistrarEnvio(false, QString(), QString(), false);
    EXPECT_EQ(last(u"status"), s(u"OK"));
    // Three calls above plus one row that was there before.
    EXPECT_EQ(rows(), 4);
}

TEST_F(SendLog, AWhatsappRowTakesTheNumberCleanedAndItsMessage)
{
    FrmEnviarDialog& c = controls();
    c.txtParaWhatsapp->setText(s(u"+54 9 341-555/0101'"));
    c.txtMensajeWhatsapp->setPlainText(s(u"Hola, le envio el resumen"));
    window->setCampo(s(u"Para"), s(u"cliente@example.com"));

    window->RegistrarEnvio(false, QString(), QString(), true);
    EXPECT_EQ(last(u"De"), s(u"ANA"));
    // Blanks, hyphen, slash and apostrophe go and the plus sign stays. The number comes from the
    // WhatsApp box; the address in Para is ignored.
    EXPECT_EQ(last(u"Para"), s(u"+5493415550101"));
    EXPECT_EQ(last(u"Asunto"), s(u"Enviado Via Whatsapp"));
    EXPECT_EQ(last(u"mensaje"), s(u"Hola, le envio el resumen"));
    EXPECT_EQ(last(u"Adjunto"), QString());
    EXPECT_EQ(last(u"CuentaEmail"), s(u"Whatsapp"));
    EXPECT_EQ(last(u"status"), s(u"OK"));

    // When both are given, the activating code wins and the reason is dropped.
    window->RegistrarEnvio(true, s(u"no se usa"), s(u"NO ABRIO WHATSAPP"), true);
    EXPECT_EQ(last(u"status"), s(u"NO ABRIO WHATSAPP"));
}

TEST_F(SendLog, AnsweredMailIsMarkedByItsId)
{
    // The name is stored without its outer blanks and with its apostrophe intact.
    window->ActualizaContestado(s(u" LUIS O'Hara "), s(u"demo-7001"), QString());
    EXPECT_EQ(scalar(s(u"SELECT status FROM MA_EMAILMOV WHERE ID = 7001")).toText(), s(u"HTML"));
    EXPECT_EQ(scalar(s(u"SELECT contestadopor FROM MA_EMAILMOV WHERE ID = 7001")).toText(), s(u"LUIS O'Hara"));

    // Back to OK, so that a wrong match in the next two calls would show as HTML. A blank id
    // matches nothing, and the quoted text has to be taken as a value: read as SQL, its condition
    // would be true for any row.
    execute(s(u"UPDATE MA_EMAILMOV SET status = 'OK' WHERE ID = 7001"));
    window->ActualizaContestado(s(u"LUIS"), s(u"   "), QString());
    window->ActualizaContestado(s(u"LUIS"), s(u"x' OR '1'='1"), QString());
    EXPECT_EQ(scalar(s(u"SELECT status FROM MA_EMAILMOV WHERE ID = 7001")).toText(), s(u"OK"));
}

TEST_F(SendLog, ProgressAndStatusLines)
{
    window->MuestraProgreso(40);
    EXPECT_EQ(controls().lblProgress->text(), s(u"40%"));
    window->AgregaEstado(s(u"Conectando"));
    window->AgregaEstado(s(u"Enviando"));
    EXPECT_EQ(controls().lstStatus->count(), 2);
    EXPECT_EQ(controls().lstStatus->item(1)->text(), s(u"Enviando"));
    EXPECT_TRUE(controls().lstStatus->selectedItems().isEmpty());
}

} // namespace
