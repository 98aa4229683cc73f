/*
 * Checks the pieces from which a voucher mail is put together: the recipients of an account, the
 * footer file, the decoding of file names and URLs, and the filling of the send window from a
 * ready document. The tests that need the demo database change its rows with execute() or
 * putConfig() and then read the result from the function, the disk or the window's boxes. The
 * decoding tests need no fixture, since they call static functions on plain strings.
 */
#include "send_window_fixture.h"

#include "support/file_bytes.h"

#include "sending/mail_footer.h"
#include "sending/voucher_recipients.h"

#include "session/config_store.h"

#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QFileInfo>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

using MailParts = SendWindowTest;

struct RecipientsCase {
    QString tc;
    QString cuenta;
    QString expected;
};

TEST_F(MailParts, TheRecipientsOfAVoucherFollowTheContactFlagsElseTheAccountAddress)
{
    const QString tesoreria = u"tesoreria@molinoslitoral.com.ar"_s;
    const QString cobranzas = u"cobranzas@molinoslitoral.com.ar"_s;
    // The voucher type picks which contact flag is looked at, in either letter case, as the cbct
    // row shows. The same account therefore gives two addresses for FC but one each for OT and OC.
    // The account with a quote in its code checks that the quote does not break the lookup.
    const RecipientsCase rows[] = {
        {u"OPG"_s, u"2.1.01"_s, tesoreria + u';' + cobranzas},
        {u"cbct"_s, u"2.1.01"_s, tesoreria + u';' + cobranzas},
        {u"FC"_s, u"2.1.01"_s, tesoreria + u';' + cobranzas},
        {u"OT"_s, u"2.1.01"_s, cobranzas},
        {u"OC"_s, u"2.1.01"_s, tesoreria},
        // The work-order contact lacks the payments flag: the account's own address instead.
        {u"OT"_s, u"1.3.01"_s, u"administracion@gomezhnos.com.ar"_s},
        {u"FC"_s, u"9.9.99"_s, QString()},
        {u"FC"_s, u"1.6.O'H"_s, QString()},
    };
    for (const RecipientsCase& row : rows)
        EXPECT_EQ(ModGlobal::ObtieneMailsCpte(row.tc, row.cuenta), row.expected)
            << row.tc.toStdString() << " " << row.cuenta.toStdString();

    // With the payments flag cleared on all contacts of the account, PG finds none and falls back
    // to the account's own address.
    execute(u"UPDATE MA_CONTACTOS SET mailPGCB = 0 WHERE CuentaRel = '2.1.01'"_s);
    EXPECT_EQ(ModGlobal::ObtieneMailsCpte(u"PG"_s, u"2.1.01"_s), u"pagos@molinoslitoral.com.ar"_s)
        << "the account address loses its last ';'";
}

TEST_F(MailParts, TheFooterHasItsTenLinesInTheSuitesCodePage)
{
    // Accents test the code page and the characters & < > test the HTML escaping. In UTF-8 the Ñ
    // would take two bytes, in Windows-1252 it takes one.
    putConfig(u"NOMBRE"_s, u"Ñandú & Cía <Sur>"_s);
    QString archivo = u"sin cambio"_s;
    ModGlobal::GeneraArchivoPie(archivo);
    EXPECT_EQ(archivo, tempFolder() + u"/PiePag.htm"_s);
    EXPECT_EQ(readBytes(archivo, "missing"),
              core::toWindows1252(u"<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n<BR>\r\n"
                                  "<B>Ñandú &amp; Cía &lt;Sur&gt;</B><BR>\r\n<BR>\r\n<BR>\r\n"
                                  "</BODY>\r\n</HTML>\r\n"_s));

    execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'"_s);
    // The configuration held in memory must go too, or the second footer could still show the
    // deleted name.
    ModGlobal::gCfgCache.reset();
    ModGlobal::gTablaConfiguracion.clear();
    QString again;
    ModGlobal::GeneraArchivoPie(again);
    EXPECT_EQ(again, archivo);
    const QList<QByteArray> lines = readBytes(archivo).split('\n');
    // Splitting after ten line ends leaves an empty eleventh piece. The \r stays on each line
    // because only \n is split on.
    ASSERT_EQ(lines.size(), 11) << "ten lines, each ended";
    EXPECT_EQ(lines[5], "<B> </B><BR>\r") << "a missing name reads as one blank";
    EXPECT_EQ(QFileInfo(archivo).dir().entryList(QDir::Files), QStringList{u"PiePag.htm"_s});
}

struct DecodeCase {
    QString value;
    bool force;
    QString decoded;
    QString result;
};

// The function gives two results: it rewrites its argument with the decoded text, and returns that
// text with blanks turned into underscores. So "a+b%20c" with force becomes "a b c" in place and
// "a_b_c" as the result. Without force a plus stays a plus. Decoding runs once, so "100%2525"
// stops at "100%25".
TEST(GetStringFile, DecodesCodesAndTurnsSeparatorsAndBlanks)
{
    const DecodeCase rows[] = {
        {u"a%2Bb%25c/d e"_s, false, u"a+b%c\\d e"_s, u"a+b%c\\d_e"_s},
        {u"a+b%20c"_s, true, u"a b c"_s, u"a_b_c"_s},
        {u"a+b"_s, false, u"a+b"_s, u"a+b"_s},
        {u"%e9t%E9%2f"_s, false, u"été\\"_s, u"été\\"_s},
        {u"100%2525"_s, false, u"100%25"_s, u"100%25"_s},
    };
    for (const DecodeCase& row : rows) {
        QString value = row.value;
        bool force = row.force;
        EXPECT_EQ(FrmEnviar::GetStringFile(value, force), row.result) << row.value.toStdString();
        EXPECT_EQ(value, row.decoded) << row.value.toStdString();
    }
    // A code cut short, one with letters outside hexadecimal and one with a sign must each raise
    // error 13, the type mismatch of Visual Basic.
    for (const QString& bad : {u"50%"_s, u"a%zz"_s, u"%-1"_s}) {
        QString value = bad;
        bool force = false;
        try {
            FrmEnviar::GetStringFile(value, force);
            ADD_FAILURE() << bad.toStdString();
        } catch (const core::VbError& e) {
            EXPECT_EQ(e.number(), 13) << bad.toStdString();
        }
    }
}

TEST(NombreArchivoDeURL, TakesASafeFileNameAfterTheLastSlash)
{
    // The name is cut again after decoding, so separators written as %2F do not survive:
    // "..%2F..%2Fetc%2Fpasswd" ends as "passwd". A name made only of dots becomes "_". The plus
    // counts as a blank here, hence "Factura_A.pdf".
    const std::pair<QString, QString> rows[] = {
        {u"x/y%20z.pdf"_s, u"y_z.pdf"_s}, {u"https://h.example/docs/Factura+A.pdf"_s, u"Factura_A.pdf"_s},
        {u"../../x"_s, u"x"_s},           {u"h/..%2F..%2Fetc%2Fpasswd"_s, u"passwd"_s},
        {u"h/%2E%2E"_s, u"_"_s},
    };
    for (const auto& [url, name] : rows) {
        QString text = url;
        EXPECT_EQ(FrmEnviar::NombreArchivoDeURL(text).toText(), name) << url.toStdString();
    }
    QString sinBarra = u"archivo.pdf"_s;
    EXPECT_TRUE(FrmEnviar::NombreArchivoDeURL(sinBarra).isEmpty());
}

TEST_F(MailParts, ADocumentForAnAccountBecomesTheMessageAndTheAttachment)
{
    execute(u"UPDATE TA_USUARIOS SET EMAIL_USUARIO = 'ana@demo.example' WHERE NOMBRE = 'ANA'"_s);
    const QString documento = tempFolder() + u"/aviso.htm"_s;
    writeBytes(documento, "a\r\nb\r\nc\r\n");

    QString cuenta = u"1.3.01"_s, arch = documento;
    window->EnviarMail_Especial(cuenta, arch);

    EXPECT_TRUE(controls().isVisible()) << "shown modeless";
    // The lines of the document are joined without their line ends.
    EXPECT_EQ(window->campo(u"Mensaje"_s), u"abc"_s);
    EXPECT_EQ(window->campo(u"De"_s), u"ana@demo.example"_s);
    EXPECT_EQ(window->campo(u"Para"_s), u"administracion@gomezhnos.com.ar"_s);
    EXPECT_EQ(controls().txtAttach->text(), documento + u';');
    EXPECT_EQ(window->ArchivoWeb, documento);
    EXPECT_TRUE(window->MostrarAntes);
    EXPECT_TRUE(QFileInfo::exists(tempFolder() + u"/Style_CtrlDIFF.css"_s));

    // An account without additional data empties the recipient the window held.
    QString otra = u"9.9.99"_s;
    window->EnviarMail_Especial(otra, arch);
    EXPECT_EQ(window->campo(u"Para"_s), QString());
}

TEST_F(MailParts, WithoutADocumentOnlyTheSenderIsSetAndTheWindowIsNotShown)
{
    execute(u"UPDATE TA_USUARIOS SET EMAIL_USUARIO = 'ana@demo.example' WHERE NOMBRE = 'ANA'"_s);
    QString cuenta = u"1.3.01"_s, arch;
    window->EnviarMail_Especial(cuenta, arch);
    EXPECT_FALSE(controls().isVisible());
    EXPECT_EQ(window->campo(u"De"_s), u"ana@demo.example"_s);
    // The account does have an address, as the test above shows, but without a document it is not
    // looked up into the box.
    EXPECT_TRUE(window->campo(u"Para"_s).isEmpty());
}

} // namespace
