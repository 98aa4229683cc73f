/*
 * Publishes small files from the send window to the fixture's loopback servers and checks what is
 * left: the bytes on the FTP side, the link or error text in LinkAdjuntoWeb, and the files in the
 * data folder. An upload goes through a copy in the data folder and the command file
 * ComandosI.txt, and the link is only given once the web server shows the file. The fixed clock
 * lets stamped names and month folders be written out in full. The later tests call the naming,
 * folder, address and parameter functions directly and need no server.
 */
#include "publishing_fixture.h"

#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/loopback_folder_server.h"
#include "support/loopback_ftp_server.h"
#include "support/qt_printers.h"

#include "sending/frm_main_ftp.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/ftp_parameters.h"
#include "sending/web_publishing.h"

#include "platform/ado/connection.h"
#include "state/session_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST_F(PublishingTest, StampedNameLandsInTheMonthFolderAndTheLinkIsItsAddress)
{
    const QString source = tempFolder() + QStringLiteral("/informe.pdf");
    writeBytes(source, "%PDF-1.4 informe");
    // Three old lines let the check below tell a rewritten command file from one that was appended
    // to or only partly overwritten.
    writeBytes(dataFile(QStringLiteral("ComandosI.txt")), "viejo1.pdf\r\nviejo2.pdf\r\nviejo3.pdf\r\n");
    window->LinkAdjuntoWeb = QStringLiteral("anterior");

    const Call call = publish(source, QString(), QStringLiteral(".pdf"));

    // An empty base becomes DOCUMENTO_TMP and the extension loses its dot. The stamp joins year,
    // month, day, hour, minute and second without leading zeros: 2024, 3, 5, 9, 7, 2 gives
    // 202435972. The month folder does pad, hence 202403.
    const QString name = QStringLiteral("DOCUMENTO_TMP_202435972.pdf");
    EXPECT_EQ(call.nombre, QStringLiteral("DOCUMENTO_TMP"));
    EXPECT_EQ(call.ext, QStringLiteral("pdf"));
    EXPECT_EQ(readBytes(ftp->home() + QStringLiteral("/Clientes/C77/202403/") + name), "%PDF-1.4 informe");
    EXPECT_EQ(window->LinkAdjuntoWeb,
              QStringLiteral("https://") + web->host() + QStringLiteral("/Clientes/C77/202403/") + name);
    EXPECT_EQ(readBytes(dataFile(QStringLiteral("ComandosI.txt"))), name.toUtf8() + "\r\n")
        << "the old command file ends with one line";
    EXPECT_FALSE(QFileInfo::exists(dataFile(name))) << "the copy goes once the file is on the server";
    EXPECT_TRUE(QFileInfo::exists(source));
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(PublishingTest, ANameWithBlanksAndAHashIsFoundUnderItsEncodedAddress)
{
    const QString source = tempFolder() + QStringLiteral("/informe.pdf");
    writeBytes(source, "%PDF-1.4 informe");

    // The keep flag leaves out the stamp. The FTP side stores the name as typed, but the link
    // needs it percent-encoded as UTF-8, with í as the two bytes %C3%AD. A bare # would start a
    // fragment and cut the address short.
    publish(source, QStringLiteral("Caja #3 del día"), QStringLiteral("pdf"), true);

    EXPECT_EQ(readBytes(ftp->home() + QStringLiteral("/Clientes/C77/202403/Caja #3 del día.pdf")), "%PDF-1.4 informe");
    EXPECT_EQ(window->LinkAdjuntoWeb,
              QStringLiteral("https://") + web->host()
                  + QStringLiteral("/Clientes/C77/202403/Caja%20%233%20del%20d%C3%ADa.pdf"));
}

TEST_F(PublishingTest, AFileTheWebServerDoesNotShowGivesTheErrorTextAndTheCopyGoes)
{
    // The web server now serves an empty folder while the FTP server keeps its own, so the upload
    // succeeds and only the lookup by address fails. The temporary folder has to outlive the call,
    // since its destructor deletes it.
    QTemporaryDir elsewhere;
    useWebFolder(elsewhere.path());
    const QString source = tempFolder() + QStringLiteral("/informe.pdf");
    writeBytes(source, "%PDF-1.4 informe");

    publish(source, QStringLiteral("Caja"), QStringLiteral("PDF"));

    const QString name = QStringLiteral("Caja_202435972.PDF");
    EXPECT_TRUE(QFileInfo::exists(ftp->home() + QStringLiteral("/Clientes/C77/202403/") + name));
    EXPECT_EQ(window->LinkAdjuntoWeb, QStringLiteral("** Error al subir el archivo ") + name);
    EXPECT_FALSE(QFileInfo::exists(dataFile(name)));
}

TEST_F(PublishingTest, KeepNameAndBudgetGoToThePresupuestosFolderUnstamped)
{
    const QString source = tempFolder() + QStringLiteral("/ACME1.RTF");
    writeBytes(source, "{\\rtf1 presupuesto}");

    const Call call = publish(source, QStringLiteral("000100009001X"), QStringLiteral("PDF"), true, false, true);

    EXPECT_EQ(readBytes(ftp->home() + QStringLiteral("/Clientes/C77/PRESUPUESTOS/000100009001X.PDF")),
              "{\\rtf1 presupuesto}");
    EXPECT_EQ(window->LinkAdjuntoWeb,
              QStringLiteral("https://") + web->host()
                  + QStringLiteral("/Clientes/C77/PRESUPUESTOS/000100009001X.PDF"));
    EXPECT_TRUE(call.mantener);
}

TEST_F(PublishingTest, AContractIsNeverStampedAndTheCallerLearnsIt)
{
    const QString source = tempFolder() + QStringLiteral("/contrato.pdf");
    writeBytes(source, "%PDF contrato");

    // The keep flag goes in as false and comes back true: it is passed by reference and the
    // contract case sets it.
    const Call call = publish(source, QStringLiteral("CONTRATO_7"), QStringLiteral("pdf"), false, true, false);

    EXPECT_TRUE(call.mantener);
    EXPECT_TRUE(QFileInfo::exists(ftp->home() + QStringLiteral("/Clientes/C77/CONTRATOS/CONTRATO_7.pdf")));
}

TEST_F(PublishingTest, AFileAlreadyInTheDataFolderUnderItsPublishedNameIsNotDeleted)
{
    // The source already sits where the working copy would go, under the same name. The clean-up
    // after the upload has to notice this, or it would delete the user's own file.
    const QString source = dataFile(QStringLiteral("000100009001X.PDF"));
    writeBytes(source, "%PDF propio");

    publish(source, QStringLiteral("000100009001X"), QStringLiteral("PDF"), true, false, true);

    EXPECT_TRUE(QFileInfo::exists(ftp->home() + QStringLiteral("/Clientes/C77/PRESUPUESTOS/000100009001X.PDF")));
    EXPECT_EQ(readBytes(source), "%PDF propio");
}

TEST_F(PublishingTest, MissingCustomerCodeShowsOneBoxUnlessSilentAndWritesNothing)
{
    ModGlobal::gDBSecundaria().gCnn->Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '  '"));
    const QString source = tempFolder() + QStringLiteral("/informe.pdf");
    writeBytes(source, "%PDF-1.4 informe");
    window->LinkAdjuntoWeb = QStringLiteral("anterior");

    // The round with the box runs first and the silent one second. The total of one message after
    // the loop therefore shows that the silent round added none.
    for (const bool silent : {false, true}) {
        window->pSilencioso = silent;
        if (!silent)
            prompter
                .expectMsgBox(u"Aviso", u"Debe configurar el codigo de cliente!\r\nComuniquese con Korva Vinto Plus.")
                .buttons(ui::vbInformation)
                .answer(ui::vbOK);
        publish(source, QString(), QStringLiteral("pdf"));
        EXPECT_EQ(window->LinkAdjuntoWeb, QStringLiteral("anterior"));
        EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList()) << "nothing written";
        EXPECT_EQ(QDir(ftp->home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
    EXPECT_EQ(prompter.messages().size(), 1);
}

TEST_F(PublishingTest, AConfiguredClientProgramThatIsMissingStopsTheUploadAfterTheCopy)
{
    useWebFolder(ftp->home(), "ProgramaCliente=zrftp.exe\n");
    const QString source = tempFolder() + QStringLiteral("/informe.pdf");
    writeBytes(source, "%PDF-1.4 informe");
    window->LinkAdjuntoWeb = QStringLiteral("anterior");
    prompter.expectMsgBox(u"Aviso", u"No se encuentra el cliente FTP ZrFTP, comuniquelo a su proveedor de sistemas.")
        .answer(ui::vbOK);

    publish(source, QStringLiteral("X"), QStringLiteral("pdf"));

    EXPECT_EQ(window->LinkAdjuntoWeb, QStringLiteral("anterior"));
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("X_202435972.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("ComandosI.txt"))));
    EXPECT_EQ(QDir(ftp->home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The file's presence is enough here: its content is plain text, yet the same call now
    // publishes and sets a link.
    writeBytes(programFolder() + QStringLiteral("/zrftp.exe"), "cliente");
    publish(source, QStringLiteral("X"), QStringLiteral("pdf"));
    EXPECT_TRUE(window->LinkAdjuntoWeb.startsWith(QStringLiteral("https://")));
}

TEST_F(PublishingTest, ACodeOrNameWithSeparatorsStaysInsideTheCustomerFolder)
{
    // Slashes become underscores and the leading dots go, so ../../etc turns into _.._etc and
    // ../fuera into _fuera. The dots left in the middle are part of one folder name and no longer
    // climb a level.
    ModGlobal::gDBSecundaria().gCnn->Execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '../../etc'"));
    const QString source = tempFolder() + QStringLiteral("/informe.pdf");
    writeBytes(source, "%PDF-1.4 informe");

    publish(source, QStringLiteral("../fuera"), QStringLiteral("pdf"), true);

    EXPECT_EQ(readBytes(ftp->home() + QStringLiteral("/Clientes/_.._etc/202403/_fuera.pdf")), "%PDF-1.4 informe");
    EXPECT_EQ(window->LinkAdjuntoWeb,
              QStringLiteral("https://") + web->host() + QStringLiteral("/Clientes/_.._etc/202403/_fuera.pdf"));
}

struct NameCase {
    const char* name;
    QString path;
    QString base;
    QString ext;
    bool keep;
    QString published;
    QString baseAfter;
    QString extAfter;
};

class PublishedNames : public testing::TestWithParam<NameCase> {};

TEST_P(PublishedNames, FollowTheRules)
{
    const NameCase& row = GetParam();
    QString base = row.base;
    QString ext = row.ext;
    // Base and extension go in as local copies because the call writes to both. The minute 0 adds
    // a single digit to the stamp, giving 2025112823059.
    EXPECT_EQ(sending::publishedName(row.path, base, ext, row.keep, QDateTime(QDate(2025, 11, 28), QTime(23, 0, 59))),
              row.published);
    EXPECT_EQ(base, row.baseAfter);
    EXPECT_EQ(ext, row.extAfter);
}

// The HTML and CSS rows keep the source's own file name, even without the keep flag in the HTML
// row, and take the extension from it, case included. An empty base still comes back as
// DOCUMENTO_TMP there. A control character becomes an underscore in the published name only; the
// caller's base keeps its tab.
INSTANTIATE_TEST_SUITE_P(Table, PublishedNames,
                         testing::Values(NameCase{"Stamped", u"/t/a.pdf"_s, u"A"_s, u"pdf"_s, false,
                                                  u"A_2025112823059.pdf"_s, u"A"_s, u"pdf"_s},
                                         NameCase{"DotsOut", u"/t/a.pdf"_s, u"A"_s, u"..p.d.f"_s, true, u"A.pdf"_s,
                                                  u"A"_s, u"pdf"_s},
                                         NameCase{"HtmlOwnName", uR"(C:\X\Informe.HTML)"_s, u"A"_s, u"PDF"_s, false,
                                                  u"Informe.HTML"_s, u"A"_s, u"HTML"_s},
                                         NameCase{"CssAnywhere", u"/t/estilo.css"_s, u""_s, u"PDF"_s, true,
                                                  u"estilo.css"_s, u"DOCUMENTO_TMP"_s, u"css"_s},
                                         NameCase{"ControlCharacters", u"/t/a.pdf"_s, u"a\tb"_s, u"pdf"_s, true,
                                                  u"a_b.pdf"_s, u"a\tb"_s, u"pdf"_s}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(UploadParameters, ASeparatorInALoginOrAFolderChangesNoOtherValue)
{
    // The parameter text ends pairs with ; and splits name from value with =, so both marks are
    // put inside values here. Writing and reading back has to return the same values; unescaped,
    // the login would bring in a second SERVER pair.
    const sending::PublishingAccount account{u"ftp.example"_s, u"21"_s, u"ftp;SERVER=otro"_s, u"p;a=s|s"_s, {}};
    const QString dirWeb = sending::serverFolder(u"C1;DIRDESTINO=/etc/"_s, false, true, QDate(2024, 3, 5));
    sending::FtpParameters read;
    sending::readFtpParameters(sending::uploadParameters(account, dirWeb, u"/datos/"_s), read);
    EXPECT_EQ(read.SERVER, u"ftp.example"_s);
    EXPECT_EQ(read.USUARIO, u"ftp;SERVER=otro"_s);
    EXPECT_EQ(read.PASSWORD, u"p;a=s|s"_s);
    EXPECT_EQ(read.DIRWEB, dirWeb);
    EXPECT_EQ(read.DIRDESTINO, u"/datos/"_s);
}

TEST(PublishedAddress, EncodesTheFolderAndNameButKeepsTheSlashes)
{
    // The blanks around the host are dropped. The code and the file name are encoded but the
    // slashes between them stay, so C 1 gives C%201 and ñ gives %C3%B1.
    EXPECT_EQ(
        sending::publishedAddress(u" web.example "_s, u"C 1"_s, u"Caja #3 año.pdf"_s, false, false, QDate(2024, 3, 5)),
        u"https://web.example/Clientes/C%201/202403/Caja%20%233%20a%C3%B1o.pdf"_s);
}

TEST(UploadParameters, AreTheRunnersPairsInOrder)
{
    const sending::PublishingAccount account{u"ftp.example"_s, u"21"_s, u"ftpkorva"_s, u"57390046"_s, {}};
    EXPECT_EQ(sending::uploadParameters(account, u"Clientes/C1/PRESUPUESTOS/"_s, u"/datos/"_s),
              u"DOWNLOAD=NO;PUERTO=21;SERVER=ftp.example;USUARIO=ftpkorva;PASSWORD=57390046;"
              "ARCHIVO=ComandosI.txt;DIRWEB=Clientes/C1/PRESUPUESTOS/;DIRDESTINO=/datos/;"_s);
}

} // namespace
