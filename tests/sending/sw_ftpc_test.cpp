/*
 * Checks the FTP transfer runner and the helpers it relies on. The first tests cover the parameter
 * string, from writing pairs to reading them back, and the rules for remote folders and file
 * names. The Runner tests then pass such strings to TransfiereFTP against a loopback server and
 * look at three things: the files on both sides, the notices written, and the Fallo flag. The
 * server has to be started before parameters() is called, since the string carries its port.
 */
#include "ftp_windows_fixture.h"

#include "sending/frm_main_ftp.h"
#include "sending/frm_notificacion_recepcioon.h"
#include "sending/ftp_parameters.h"
#include "sending/mod_notificacion.h"
#include "sending/sw_ftpc.h"

#include "core/vb_error.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using sending::FtpParameters;

// A string to read and the fields it must give. With unterminated set the reader must throw, and
// expected then lists what had been read up to that point.
struct ParameterRow {
    const char* name;
    const char16_t* text;
    FtpParameters expected;
    bool unterminated = false;
};

// googletest finds this by argument lookup and prints the row's name; otherwise a failure would
// show the struct as raw bytes.
void PrintTo(const ParameterRow& row, std::ostream* os)
{
    *os << row.name;
}

class ParameterString : public testing::TestWithParam<ParameterRow> {};

TEST_P(ParameterString, IsReadPairByPair)
{
    const ParameterRow& row = GetParam();
    FtpParameters read;
    if (row.unterminated) {
        // The result is still compared after the throw, because the pairs before the broken one
        // have to be kept.
        EXPECT_THROW(sending::readFtpParameters(QString::fromUtf16(row.text), read), core::VbError);
    } else {
        sending::readFtpParameters(QString::fromUtf16(row.text), read);
    }
    const FtpParameters& want = row.expected;
    EXPECT_EQ(read.DOWNLOAD, want.DOWNLOAD);
    EXPECT_EQ(read.PUERTO, want.PUERTO);
    EXPECT_EQ(read.SERVER, want.SERVER);
    EXPECT_EQ(read.USUARIO, want.USUARIO);
    EXPECT_EQ(read.PASSWORD, want.PASSWORD);
    EXPECT_EQ(read.ARCHIVO, want.ARCHIVO);
    EXPECT_EQ(read.DIRWEB, want.DIRWEB);
    EXPECT_EQ(read.DIRDESTINO, want.DIRDESTINO);
    EXPECT_EQ(read.PROXY, want.PROXY);
    EXPECT_EQ(read.PROXYPASS, want.PROXYPASS);
}

// Fills in the default port, so a row needs to name PUERTO only when it differs. The rows that
// throw use it as well: the default is there even if the reading fails.
FtpParameters port21(FtpParameters values)
{
    if (values.PUERTO.isEmpty())
        values.PUERTO = QStringLiteral("21");
    return values;
}

// A value ends at the first semicolon unless it is quoted, and it counts as quoted only if the
// closing quote stands right before a semicolon. So "a;b=""c""|"; reads as a;b="c"|, with doubled
// quotes made single, while "ab"c; keeps its quotes as plain text. In the last row the quote never
// closes: the value is cut at the first semicolon to "a, and the b left over is a pair without its
// end, which throws.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParameterString,
    testing::Values(
        ParameterRow{"TheCallersString",
                     u"DOWNLOAD=NO;PUERTO=21;SERVER=ftp.example;USUARIO=ftpkorva;PASSWORD=57390046;"
                     u"ARCHIVO=ComandosI.txt;DIRWEB=Clientes/0001/2024/05/;DIRDESTINO=/opt/brenvat/;",
                     {.DOWNLOAD = QStringLiteral("NO"),
                      .PUERTO = QStringLiteral("21"),
                      .SERVER = QStringLiteral("ftp.example"),
                      .USUARIO = QStringLiteral("ftpkorva"),
                      .PASSWORD = QStringLiteral("57390046"),
                      .ARCHIVO = QStringLiteral("ComandosI.txt"),
                      .DIRWEB = QStringLiteral("Clientes/0001/2024/05/"),
                      .DIRDESTINO = QStringLiteral("/opt/brenvat/")}},
        ParameterRow{"KeysInAnyCaseAndModeWordsKeptAsWritten", u"download=si; Archivo =todos;",
                     port21({.DOWNLOAD = QStringLiteral("si"), .ARCHIVO = QStringLiteral("todos")})},
        ParameterRow{"EmptyPort", u"PUERTO=;", port21({})}, ParameterRow{"BlankPort", u"PUERTO=   ;", port21({})},
        ParameterRow{"NoPort", u"SERVER=h;", port21({.SERVER = QStringLiteral("h")})},
        ParameterRow{"OtherPort", u"PUERTO=2121;", {.PUERTO = QStringLiteral("2121")}},
        ParameterRow{"BypassListWithoutProxy", u"PROXYPASS=*.local;", port21({.PROXYPASS = QStringLiteral("*.local")})},
        ParameterRow{"AKeyNameInsideAValueIsOnlyAValue", u"ARCHIVO=SERVER.txt;SERVER=h;",
                     port21({.SERVER = QStringLiteral("h"), .ARCHIVO = QStringLiteral("SERVER.txt")})},
        ParameterRow{"ValuesKeepBlanksAndEqualSigns", u"PASSWORD= a=b ;",
                     port21({.PASSWORD = QStringLiteral(" a=b ")})},
        ParameterRow{"TheFirstPairOfAKeyCounts", u"SERVER=uno;SERVER=dos;", port21({.SERVER = QStringLiteral("uno")})},
        ParameterRow{"APairWithoutItsSemicolonKeepsThePairsBefore", u"USUARIO=u;SERVER=h",
                     port21({.USUARIO = QStringLiteral("u")}), true},
        ParameterRow{"AQuotedValueHoldsSemicolonsAndDoubledQuotes", u"PASSWORD=\"a;b=\"\"c\"\"|\";DIRDESTINO=/datos/;",
                     port21({.PASSWORD = QStringLiteral("a;b=\"c\"|"), .DIRDESTINO = QStringLiteral("/datos/")})},
        ParameterRow{"AQuoteNotClosedBeforeASemicolonIsPlainText", u"PASSWORD=\"ab\"c;SERVER=\"h;",
                     port21({.SERVER = QStringLiteral("\"h"), .PASSWORD = QStringLiteral("\"ab\"c")})},
        ParameterRow{"AnUnclosedQuoteLeavesThePairOpen", u"SERVER=h;PASSWORD=\"a;b",
                     port21({.SERVER = QStringLiteral("h"), .PASSWORD = QStringLiteral("\"a")}), true}),
    [](const testing::TestParamInfo<ParameterRow>& row) { return std::string(row.param.name); });

TEST(ParameterPair, AnyValueReadsBackAsItWasWritten)
{
    // These values would break a plain key=value; string: semicolons, quotes at either end, a lone
    // quote, and text that looks like another pair. The empty value and the line break must
    // survive as well.
    const std::vector<QString> values{QString(),
                                      QStringLiteral("57390046"),
                                      QStringLiteral("p;a=s|s"),
                                      QStringLiteral("C1;DIRDESTINO=/etc/"),
                                      QStringLiteral("\"entre comillas\""),
                                      QStringLiteral("\""),
                                      QStringLiteral(";"),
                                      QStringLiteral(" a=b "),
                                      QStringLiteral("\";SERVER=otro;"),
                                      QStringLiteral("línea\r\nñ")};
    for (const QString& value : values) {
        // SERVER stands after the first copy of the value on purpose. The first pair of a key
        // counts, so if ";SERVER=otro; escaped from PASSWORD, it would win over the real SERVER=h.
        // The second copy, in DIRDESTINO, checks the value at the end of the string.
        const QString text = sending::ftpParameterPair(u"PASSWORD", value) + sending::ftpParameterPair(u"SERVER", u"h")
            + sending::ftpParameterPair(u"DIRDESTINO", value);
        FtpParameters read;
        sending::readFtpParameters(text, read);
        EXPECT_EQ(read.PASSWORD, value) << text.toStdString();
        EXPECT_EQ(read.SERVER, QStringLiteral("h")) << text.toStdString();
        EXPECT_EQ(read.DIRDESTINO, value) << text.toStdString();
    }
    EXPECT_EQ(sending::ftpParameterPair(u"PASSWORD", u"57390046"), QStringLiteral("PASSWORD=57390046;"))
        << "a plain value is written as it is";
}

TEST(RemoteFolder, IsMadeAbsolute)
{
    // An empty or blank folder means the root, and a missing leading slash is added but never
    // doubled. The trailing slash stays as given.
    const std::vector<std::pair<QString, QString>> rows{
        {QString(), QStringLiteral("/")},
        {QStringLiteral("   "), QStringLiteral("/")},
        {QStringLiteral("Clientes/0001/"), QStringLiteral("/Clientes/0001/")},
        {QStringLiteral("/ya/"), QStringLiteral("/ya/")},
    };
    for (const auto& [folder, absolute] : rows)
        EXPECT_EQ(sending::absoluteRemoteFolder(folder), absolute) << folder.toStdString();
}

TEST(BareFileName, RefusesPathsAndControlCharacters)
{
    // Two dots are refused only as the whole name or as part of a path, so a..b passes. Blanks and
    // a leading dot are allowed.
    for (const char16_t* name : {u"factura.pdf", u"a..b", u" con blancos ", u".oculto"})
        EXPECT_TRUE(sending::isBareFileName(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
    // Both kinds of slash are refused, whatever the platform's own separator is.
    for (const char16_t* name : {u"", u".", u"..", u"../x", u"a/b", u"a\\b", u"/etc/passwd", u"a\nb", u"a\tb"})
        EXPECT_FALSE(sending::isBareFileName(QString::fromUtf16(name))) << QString::fromUtf16(name).toStdString();
}

// A run against the loopback server; the notice texts written are recorded.
class Runner : public FtpWindowsTest {
protected:
    Runner()
    {
        QObject::connect(&runner, &sending::SWFTPc::NoticeWritten,
                         [this](const QString&, const QString& title, const QString& detail) {
                             titles << title;
                             details << detail;
                         });
    }

    // The caller's pairs for this server (port, host, login, local folder), then `rest`.
    QString parameters(const QString& rest, const QString& server = QStringLiteral("127.0.0.1")) const
    {
        // The argument hides the fixture's member of the same name, hence this->server for the
        // port. The last four values go in through one arg() call, so a percent sign in one of
        // them is not taken for a placeholder. The values are written without quoting, so this
        // suits only values free of separators.
        return QStringLiteral("PUERTO=%1;SERVER=%2;USUARIO=%3;PASSWORD=%4;DIRDESTINO=%5/;")
                   .arg(this->server->port())
                   .arg(server, User, Password, root.filePath(QStringLiteral("local")))
            + rest;
    }

    void run(QString parametros, QString rutaComandos = {})
    {
        // The flag starts as false for each run, so a true found afterwards was set by
        // TransfiereFTP. The command folder is passed as a local variable and copied to ruta
        // afterwards, which lets a test see what the run made of it.
        fallo = false;
        runner.TransfiereFTP(parametros, fallo, rutaComandos);
        ruta = rutaComandos;
    }

    void writeCommandFile(const QByteArray& lines)
    {
        // The command file belongs in the data folder, not in the local folder that holds the
        // files it lists.
        writeFile(dataFolder() + QStringLiteral("/ComandosI.txt"), lines);
    }

    sending::SWFTPc runner;
    bool fallo = false;
    QString ruta;
    QStringList titles;
    QStringList details;
};

TEST_F(Runner, ACommandFileUploadsItsLinesCountingEmptyOnes)
{
    startServer();
    writeFile(local(QStringLiteral("uno.pdf")), "primero");
    writeFile(local(QStringLiteral("tres.pdf")), "tercero");
    // The empty second line still counts: tres.pdf is number 3 of 3. The line break at the end
    // adds no fourth line.
    writeCommandFile("uno.pdf\r\n\r\ntres.pdf\r\n");

    // The name of the command file is recognised in any case; comandosi.TXT still opens
    // ComandosI.txt.
    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=comandosi.TXT;DIRWEB=Clientes/0001/2024/05/;")));

    // run() passed an empty folder, and the runner filled in the data folder with a slash at its
    // end.
    EXPECT_EQ(ruta, dataFolder() + QLatin1Char('/'));
    EXPECT_FALSE(fallo);
    EXPECT_EQ(titles, QStringList({QStringLiteral("Subiendo 1 de 3"), QStringLiteral("Subiendo 3 de 3")}));
    EXPECT_EQ(details, QStringList({QStringLiteral("Subiendo uno.pdf"), QStringLiteral("Subiendo tres.pdf")}));
    EXPECT_EQ(readFile(remote(QStringLiteral("Clientes/0001/2024/05/uno.pdf"))), "primero");
    EXPECT_EQ(readFile(remote(QStringLiteral("Clientes/0001/2024/05/tres.pdf"))), "tercero");
    EXPECT_EQ(FrmNotificacionRecepcioon::instance().LblInfo->text(), QStringLiteral("Subiendo tres.pdf"));
    EXPECT_TRUE(noticeClosesAndUnloads());
}

TEST_F(Runner, ALoginAndAFolderWithSeparatorsInTheirValuesTravelAsTheyAre)
{
    const QString password = QStringLiteral("p;a=s|s\"");
    // The server is built by hand here because it needs this test's password instead of the
    // fixture's.
    server.emplace(LoopbackFtpServer::Security::Plain, User, password);
    ASSERT_TRUE(server->listening());
    writeFile(local(QStringLiteral("uno.pdf")), "primero");
    writeCommandFile("uno.pdf\r\n");
    // If this value were split at its semicolon, the text after it would be read as a DIRDESTINO
    // pair ahead of the real one, and the local file would be looked for in /etc/.
    const QString remoteFolder = QStringLiteral("Clientes/C1;DIRDESTINO=/etc/");

    run(sending::ftpParameterPair(u"DOWNLOAD", u"NO")
        + sending::ftpParameterPair(u"PUERTO", QString::number(server->port()))
        + sending::ftpParameterPair(u"SERVER", u"127.0.0.1") + sending::ftpParameterPair(u"USUARIO", User)
        + sending::ftpParameterPair(u"PASSWORD", password) + sending::ftpParameterPair(u"ARCHIVO", u"ComandosI.txt")
        + sending::ftpParameterPair(u"DIRWEB", remoteFolder)
        + sending::ftpParameterPair(u"DIRDESTINO", local(QString())));

    EXPECT_FALSE(fallo);
    EXPECT_EQ(readFile(remote(remoteFolder + QStringLiteral("uno.pdf"))), "primero");
}

// The two ways of not reaching a host: an address where nobody listens any more, and a name that
// cannot be resolved.
struct UnreachableRow {
    const char* name;
    bool resolvable;
};

class Unreachable : public Runner, public testing::WithParamInterface<UnreachableRow> {};

TEST_P(Unreachable, WithoutAFallbackHostNothingIsTransferredAndNothingAsked)
{
    // The empty ServidorAlternativo takes away the fallback host, which would otherwise be a
    // second place to connect to.
    ScopedInstallSettingsFile noFallback("[FTP]\nServidorAlternativo=\nExigirTLS=NO\n");
    startServer();
    // The port is taken from a running server that is then stopped, which gives a number where the
    // connection should be refused.
    const int port = server->port();
    server.reset();
    writeFile(local(QStringLiteral("suelto.pdf")), "uno solo");
    // The .invalid domain is reserved and never resolves, so this row does not depend on the
    // network.
    const QString host = GetParam().resolvable ? QStringLiteral("127.0.0.1") : QStringLiteral("ftp.invalid");

    run(QStringLiteral("DOWNLOAD=NO;ARCHIVO=suelto.pdf;PUERTO=%1;SERVER=%2;USUARIO=u;PASSWORD=p;DIRDESTINO=%3/;")
            .arg(port)
            .arg(host, root.filePath(QStringLiteral("local"))));

    EXPECT_TRUE(fallo);
    EXPECT_TRUE(details.isEmpty());
    // The failure is reported through Fallo alone; an error box here would stop a run that nobody
    // is watching.
    EXPECT_TRUE(prompter.prompts().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, Unreachable,
                         testing::Values(UnreachableRow{"StoppedServer", true},
                                         UnreachableRow{"UnresolvableHost", false}),
                         [](const testing::TestParamInfo<UnreachableRow>& row) { return std::string(row.param.name); });

TEST_F(Runner, ARefusedUploadIsRetriedOnceAfterReconnecting)
{
    // The server refuses the first upload of this file and accepts the next, so the retry is what
    // succeeds.
    startServer({.failFirstStoreOf = QStringLiteral("uno.pdf")});
    writeFile(local(QStringLiteral("uno.pdf")), "primero");
    writeCommandFile("uno.pdf\r\n");

    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;DIRWEB=/pub;")));

    EXPECT_FALSE(fallo);
    // A retry that works is closed with an OK line, and Fallo ends as false just as in a run
    // without trouble.
    EXPECT_EQ(details,
              QStringList({QStringLiteral("Subiendo uno.pdf"), QStringLiteral("** FALLO  uno.pdf"),
                           QStringLiteral("** REINTENTANDO  uno.pdf"), QStringLiteral("** OK  uno.pdf")}));
    EXPECT_EQ(titles.back(), QStringLiteral("Subiendo 1 de 1"));
    EXPECT_EQ(readFile(remote(QStringLiteral("pub/uno.pdf"))), "primero");
}

TEST_F(Runner, ALineThatFailsTwiceLeavesFalloAsItWas)
{
    startServer();
    // The file is listed but was never created locally, so the first attempt and the retry both
    // fail. No OK line follows, and Fallo ends as true although run() had set it to false.
    writeCommandFile("falta.pdf\r\n");

    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;")));

    EXPECT_TRUE(fallo);
    EXPECT_EQ(details,
              QStringList({QStringLiteral("Subiendo falta.pdf"), QStringLiteral("** FALLO  falta.pdf"),
                           QStringLiteral("** REINTENTANDO  falta.pdf")}));
}

TEST_F(Runner, NamesThatAreNotBareFileNamesAreSkipped)
{
    startServer();
    // This file really exists one level above the local folder, so following ../ would find it and
    // send it.
    writeFile(root.filePath(QStringLiteral("secreto.txt")), "fuera de la carpeta");
    writeFile(local(QStringLiteral("bien.pdf")), "dentro");
    writeCommandFile("../secreto.txt\r\n/etc/hostname\r\nbien.pdf\r\n");

    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;")));

    // The two refused lines write no notice but still count, which is why the first title seen is
    // number 3 of 3.
    EXPECT_EQ(titles, QStringList({QStringLiteral("Subiendo 3 de 3")}));
    EXPECT_EQ(QDir(server->home()).entryList(QDir::Files), QStringList({QStringLiteral("bien.pdf")}));
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("local/secreto.txt"))));
}

TEST_F(Runner, AnEmptyServerConnectsToTheFallbackHostInTheRootFolder)
{
    startServer();
    writeFile(local(QStringLiteral("suelto.pdf")), "uno solo");

    // SERVER is present but empty, and no DIRWEB is given. The file's arrival in the loopback
    // server's root shows both defaults at work.
    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=suelto.pdf;"), QString()));

    EXPECT_EQ(readFile(remote(QStringLiteral("suelto.pdf"))), "uno solo");
    EXPECT_EQ(details, QStringList({QStringLiteral("Subiendo suelto.pdf")}));
    EXPECT_TRUE(fallo) << "single-file actions leave Fallo alone";
}

TEST_F(Runner, EveryRemoteFileIsFetchedIntoANewLocalFolder)
{
    startServer();
    writeFile(remote(QStringLiteral("a.txt")), "A");
    writeFile(remote(QStringLiteral("b.txt")), "B");
    // A file in a subfolder must stay behind: the fetch covers only the remote folder itself.
    writeFile(remote(QStringLiteral("sub/c.txt")), "C");
    // The backslash is legal in a name on the server, but it fails the bare file name rule, so
    // this file is skipped.
    writeFile(remote(QStringLiteral("mal\\nombre.txt")), "X");
    // The folder must be missing at the start, because the test is about the runner creating it
    // and the permissions it gives it.
    ASSERT_FALSE(QDir(local(QString())).exists());

    run(parameters(QStringLiteral("DOWNLOAD=si;ARCHIVO=todos;")));

    QDir folder(local(QString()));
    EXPECT_TRUE(folder.exists());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The mask gathers the group and other bits; not one of them may be set on the new folder.
    EXPECT_FALSE(QFile::permissions(folder.path()) & others) << "hidden from everyone but its owner";
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(readFile(local(QStringLiteral("b.txt"))), "B");
}

TEST_F(Runner, EveryLocalFileIsSentHiddenOnesIncludedAndARefusalRetried)
{
    startServer({.failFirstStoreOf = QStringLiteral("b.txt")});
    writeFile(local(QStringLiteral("a.txt")), "A");
    writeFile(local(QStringLiteral("b.txt")), "B");
    writeFile(local(QStringLiteral(".oculto")), "H");
    // The subfolder must not be sent, so it is missing from the listing expected below.
    QDir().mkpath(local(QStringLiteral("carpeta")));

    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=TODOS;DIRWEB=subida;")));

    // The remote folder did not exist before the run. b.txt is in it despite the refusal recorded
    // below, so the retry got through.
    EXPECT_EQ(QDir(remote(QStringLiteral("subida"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral(".oculto"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_TRUE(details.contains(QStringLiteral("** FALLO  b.txt")));
    // Unlike a command file, sending the whole folder leaves Fallo true even when every file has
    // arrived.
    EXPECT_TRUE(fallo);
}

TEST_F(Runner, DownloadUploadAndDeleteOfOneFile)
{
    startServer();
    writeFile(remote(QStringLiteral("doc.pdf")), "remoto");
    writeFile(local(QStringLiteral("nuevo.pdf")), "local");

    run(parameters(QStringLiteral("DOWNLOAD=Si;ARCHIVO=doc.pdf;")));
    EXPECT_EQ(readFile(local(QStringLiteral("doc.pdf"))), "remoto");
    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=nuevo.pdf;")));
    EXPECT_EQ(readFile(remote(QStringLiteral("nuevo.pdf"))), "local");
    // An unknown mode word does nothing. The same file is named here and in the deletion below, so
    // the check in between shows that QUIZAS is not taken for borrar.
    run(parameters(QStringLiteral("DOWNLOAD=QUIZAS;ARCHIVO=doc.pdf;")));
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("doc.pdf"))));
    run(parameters(QStringLiteral("DOWNLOAD=borrar;ARCHIVO=doc.pdf;")));
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("doc.pdf"))));

    // Four runs leave two notices: neither the unknown word nor the deletion writes one. Single
    // files also get a title without the "1 de 3" count.
    EXPECT_EQ(titles, QStringList({QStringLiteral("Descargando Información"), QStringLiteral("Subiendo Información")}));
    EXPECT_EQ(details, QStringList({QStringLiteral("Descargando doc.pdf"), QStringLiteral("Subiendo nuevo.pdf")}));
}

TEST_F(Runner, AMissingCommandFileAsksWithItsWholePath)
{
    startServer();
    // The box lists the command file's full path, the local folder, an empty image and the remote
    // folder, which is / because no DIRWEB was given.
    const QString box = QStringLiteral("\r\nArchivo:") + dataFolder() + QStringLiteral("/ComandosI.txt\r\nDest: ")
        + root.filePath(QStringLiteral("local")) + QStringLiteral("/\r\nimagen: \r\nDirWeb /");
    // Retry opens the file again, which is still missing, so the same box comes back. Ignore then
    // ends the run without any transfer.
    prompter.expectMsgBox(QStringLiteral("Atencion"), box).buttons(ui::vbAbortRetryIgnore).answer(ui::vbRetry);
    prompter.expectMsgBox(QStringLiteral("Atencion"), box).answer(ui::vbIgnore);

    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=ComandosI.txt;")));

    EXPECT_TRUE(fallo);
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_TRUE(prompter.messages().front().startsWith(QStringLiteral("Error File not found\r\n")));
    EXPECT_TRUE(noticeClosesAndUnloads());
}

TEST_F(Runner, LeavingFromTheErrorBoxStillClosesTheNoticeAndTheFtpWindow)
{
    startServer();
    // Both windows are opened by hand beforehand, so that the run has something to close when it
    // is left early.
    frmMainFTP::instance().show();
    ModNotificacion::MuestraNotificacion(FrmNotificacionRecepcioon::instance(), 0, 220, 5, 6375, 2190);
    prompter.expectMsgBox(u"Atencion", u"Error ").buttons(ui::vbAbortRetryIgnore).answer(ui::vbAbort);

    // The last pair has no semicolon, so reading the string throws. That brings up the error box,
    // which is answered with Abort.
    run(parameters(QStringLiteral("DOWNLOAD=NO;ARCHIVO=x.pdf")));

    EXPECT_TRUE(fallo);
    // No USER command in the server's log means the run stopped before any login.
    EXPECT_TRUE(server->log().filter(QStringLiteral("USER ")).isEmpty());
    EXPECT_FALSE(frmMainFTP::isLoaded());
    EXPECT_TRUE(noticeClosesAndUnloads());
}

TEST_F(Runner, ABlankStringOpensTheFtpWindowAndConnectsNowhere)
{
    // No server is started for this test. A blank string is taken as a request to show the FTP
    // window, so the command folder passed in comes back unchanged and the notice window is never
    // loaded.
    run(QStringLiteral("   "), QStringLiteral("/otra/carpeta"));

    EXPECT_TRUE(fallo);
    EXPECT_EQ(ruta, QStringLiteral("/otra/carpeta"));
    ASSERT_TRUE(frmMainFTP::isLoaded());
    EXPECT_TRUE(frmMainFTP::instance().isVisible());
    EXPECT_EQ(frmMainFTP::instance().windowTitle(), QStringLiteral("No Conectado."));
    EXPECT_FALSE(FrmNotificacionRecepcioon::isLoaded());
}

} // namespace
