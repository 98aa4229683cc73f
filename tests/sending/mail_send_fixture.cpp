/*
 * Runs the send window against a loopback SMTP server while writing down what it asks of the mail
 * library. The window obtains its library through getPyMail, which wraps the real one in a
 * recorder that notes a call, applies the test's script and otherwise passes the call on. SetUp
 * puts the server's address and port into the configuration before it creates the window. The
 * remaining helpers fill the boxes, expect the success notice and read back what a send left in
 * the database.
 */
#include "mail_send_fixture.h"

#include "sending/busy_pointer.h"
#include "sending/frm_enviar_dialog.h"

#include "forms/frm_msg_box.h"

#include "core/vb_error.h"
#include "platform/ado/recordset.h"

#include "db/db_dll.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

// Keeps references to the window's call list and script, so it must not outlive the window. The
// script is read at the time of each call, so a test may still change it after the library was
// handed out.
class RecordingMail : public sending::MailLibrary {
public:
    RecordingMail(std::unique_ptr<sending::MailLibrary> real, QStringList& calls, const MailScript& script)
        : real_(std::move(real)), calls_(calls), script_(script)
    {}

    bool Conectar(const QString& servidor, const QString& usuario, const QString& clave, int puerto) override
    {
        // Noted before the script is consulted, so a refused connection appears in the list too.
        // The password is left out of the entry.
        calls_ << QStringLiteral("Conectar(%1,%2,%3)").arg(servidor, usuario).arg(puerto);
        return !script_.refuseConnect && real_->Conectar(servidor, usuario, clave, puerto);
    }
    bool Crear() override
    {
        calls_ << QStringLiteral("Crear");
        return real_->Crear();
    }
    void setRemitente(const QString& direccion) override
    {
        calls_ << QStringLiteral("Remitente=") + direccion;
        real_->setRemitente(direccion);
    }
    void setResponderA(const QString& direccion) override
    {
        calls_ << QStringLiteral("ResponderA=") + direccion;
        real_->setResponderA(direccion);
    }
    bool AgregarDestinatario(const QString& direccion) override
    {
        calls_ << QStringLiteral("AgregarDestinatario(%1)").arg(direccion);
        return real_->AgregarDestinatario(direccion);
    }
    void setMotivo(const QString& motivo) override
    {
        calls_ << QStringLiteral("Motivo=") + motivo;
        real_->setMotivo(motivo);
    }
    void setMensajeTexto(const QString& texto) override
    {
        calls_ << QStringLiteral("MensajeTexto");
        real_->setMensajeTexto(texto);
    }
    void setMensajeHTML(const QString& html) override
    {
        calls_ << QStringLiteral("MensajeHTML");
        real_->setMensajeHTML(html);
    }
    bool Adjuntar(const QString& ruta) override
    {
        calls_ << QStringLiteral("Adjuntar(%1)").arg(ruta);
        return real_->Adjuntar(ruta);
    }
    bool Enviar() override
    {
        calls_ << QStringLiteral("Enviar");
        // Tested before sendGivesFalse, so the error wins when both are set.
        if (script_.sendError)
            throw core::VbError(*script_.sendError, QStringLiteral("la biblioteca no pudo enviar"));
        return !script_.sendGivesFalse && real_->Enviar();
    }

private:
    std::unique_ptr<sending::MailLibrary> real_;
    QStringList& calls_;
    const MailScript& script_;
};

} // namespace

std::unique_ptr<sending::MailLibrary> MailWindow::getPyMail()
{
    if (libraryMissing)
        return nullptr;
    // Each request gets a new recorder around a new library, but they share one list, so the calls
    // of several sends add up.
    return std::make_unique<RecordingMail>(sending::pyEmailLibrary(implicitTlsPort), calls, script);
}

const QString MailSendTest::User = QStringLiteral("caja@demo.example");
const QString MailSendTest::Password = QStringLiteral("clave-Caja-31");

void MailSendTest::SetUp()
{
    SendWindowTest::SetUp();
    // Assigning directly would build the new settings file while the old one still stood and
    // destroy the old one afterwards; the reset ends the old one first.
    settings.reset();
    settings = std::make_unique<ScopedInstallSettingsFile>(
        demoSettings("[TLS]\nArchivoCA=" BRENVAT_FIXTURES "/test_authority.pem\n"));
    timers.emplace();
    server = std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Security::StartTls, User, Password);
    ASSERT_TRUE(server->listening());
    putConfig(QStringLiteral("email_usuario"), User);
    putConfig(QStringLiteral("email_password"), Password);
    putConfig(QStringLiteral("eMail_OtroServer"), QStringLiteral("127.0.0.1"));
    // The port is known once the server listens, so the account is written after it has started.
    putConfig(QStringLiteral("email_puerto"), QString::number(server->port()));
    mail = std::make_unique<MailWindow>();
}

void MailSendTest::TearDown()
{
    mail.reset();
    server.reset();
    timers.reset();
    SendWindowTest::TearDown();
}

void MailSendTest::fill(const QString& de, const QString& para, const QString& asunto, const QString& mensaje,
                        const QString& adjunto)
{
    mail->setCampo(QStringLiteral("De"), de);
    mail->setCampo(QStringLiteral("Para"), para);
    mail->setCampo(QStringLiteral("Asunto"), asunto);
    mail->setCampo(QStringLiteral("Mensaje"), mensaje);
    mail->ventana().txtAttach->setText(adjunto);
}

// Call it before the send, since it registers what to do when the box opens. The steps run while
// the box is up: advancing the timers by 2000 must close it without a click. A dialog of another
// type makes the reference cast throw.
void MailSendTest::expectSentNotice()
{
    prompter.expectModal(u"FrmMsgBox").drive([this](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Aviso del mail"));
        EXPECT_EQ(dynamic_cast<FrmMsgBox&>(box).LblMensaje->text(), QStringLiteral("Mensaje Enviado correctamente"));
        timers->advance(2000);
        EXPECT_FALSE(box.isVisible());
    });
}

std::vector<QHash<QString, QString>> MailSendTest::newLogRows()
{
    ado::Recordset rs;
    // Row 7001 is left out so that it is not counted as one a send has added.
    rs.Open(QStringLiteral("SELECT * FROM MA_EMAILMOV WHERE ID <> 7001 ORDER BY ID"), *ModGlobal::gDB().gCnn);
    std::vector<QHash<QString, QString>> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QHash<QString, QString> row;
        for (long i = 0; i < rs.Fields().Count(); ++i)
            row.insert(rs(i).Name(), rs(i).Value().toText());
        rows.push_back(row);
    }
    return rows;
}

// These are expectations, not assertions, so one failure does not hide the others. The window must
// already exist.
void MailSendTest::expectNotSent()
{
    EXPECT_TRUE(server->messages().empty());
    EXPECT_TRUE(newLogRows().empty());
    EXPECT_TRUE(mail->loaded());
    EXPECT_FALSE(sending::busyPointer());
}

long MailSendTest::contactsWith(const QString& email)
{
    // SQLValue turns the address into a literal for the query. The count travels as text, and text
    // that is not a number would give 0.
    return scalar(QStringLiteral("SELECT COUNT(*) FROM MA_CONTACTOS WHERE email = ") + ModGlobal::gDB().SQLValue(email))
        .toText()
        .toLong();
}

QString MailSendTest::tempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = tempFolder() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}
