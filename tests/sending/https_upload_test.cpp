/*
 * Checks the HTTPS upload against a loopback server: how the destination is encoded, the exact
 * bytes of the form, and the error boxes shown on failure. The fixture's temporary folder,
 * settings, clock and prompter surround each upload, so a test writes a file, sends it and then
 * compares the recorded requests with the prompts. The clock matters because the form's boundary
 * is computed from it. Failure tests announce their error box before the upload that raises it.
 */
#include "sending/https_upload.h"

#include "support/fake_clock.h"
#include "support/loopback_http_server.h"
#include "support/scoped_install_settings_file.h"
#include "support/scripted_prompter.h"
#include "support/throwaway_authority.h"

#include "platform/ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Reply = LoopbackHttpServer::Reply;

const QString Destination = QStringLiteral("Clientes/0001/año 2024/a b.pdf");
// Slashes become %2F, blanks become + and ñ becomes the single byte %F1, where UTF-8 would give
// %C3%B1.
const QString EncodedDestination = QStringLiteral("Clientes%2F0001%2Fa%F1o+2024%2Fa+b.pdf");

struct EncodingRow {
    const char* name;
    const char16_t* text;
    const char* encoded;
};

class UrlEncoding : public testing::TestWithParam<EncodingRow> {};

TEST_P(UrlEncoding, WritesTheCodePageBytes)
{
    EXPECT_EQ(sending::URLEncode(QString::fromUtf16(GetParam().text)), QString::fromLatin1(GetParam().encoded));
}

// The euro sign gives %80, its Windows-1252 byte, while a character the code page lacks turns into
// a question mark first and so ends as %3F. A line feed keeps its leading zero, as %0A. The tilde
// is escaped although the marks - _ . ! are kept.
INSTANTIATE_TEST_SUITE_P(Rows, UrlEncoding,
                         testing::Values(EncodingRow{"PathWithBlankSlashAndEnye", u"a b/ñ.pdf", "a+b%2F%F1.pdf"},
                                         EncodingRow{"AccentedVowel", u"á", "%E1"}, EncodingRow{"Euro", u"€", "%80"},
                                         EncodingRow{"KeptMarks", u"-_.!", "-_.!"},
                                         EncodingRow{"LettersAndDigits", u"AZaz09", "AZaz09"},
                                         EncodingRow{"LineFeedWithLeadingZero", u"\n", "%0A"},
                                         EncodingRow{"QueryMarks", u"?&=+%#~", "%3F%26%3D%2B%25%23%7E"},
                                         EncodingRow{"OutsideTheCodePage", u"日", "%3F"},
                                         EncodingRow{"Empty", u"", ""}),
                         [](const testing::TestParamInfo<EncodingRow>& row) { return std::string(row.param.name); });

// A file in a temporary folder, with the settings trusting the test authority and a clock at a known
// millisecond of the day.
class Upload : public testing::Test {
protected:
    QString write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = dir_.filePath(relative);
        // Missing parent folders are made first, because opening a file for writing does not
        // create them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // The file is closed when it goes out of scope here, so its bytes are flushed before the
        // upload reads it.
        return path;
    }

    QTemporaryDir dir_;
    ScopedInstallSettingsFile settings_{"[TLS]\nArchivoCA=" + LoopbackHttpServer::authorityFile().toUtf8() + "\n"};
    // 10:30:00.123 is 37,800,123 milliseconds after midnight, which is 240C8BB in hexadecimal, the
    // end of the boundary the body test expects.
    FakeClock clock_{QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0, 123))};
    ScriptedPrompter prompter_;
};

TEST_F(Upload, TheBodyIsExactlyTheFormWithTheFile)
{
    LoopbackHttpServer server({{200, QStringLiteral("ok")}}, true);
    ASSERT_TRUE(server.listening());
    // The length is passed because the content holds a zero byte; without it the array would stop
    // after the first 8 bytes. The line break and dashes inside imitate the start of a boundary
    // line, which must pass through unchanged.
    const QByteArray content("%PDF\r\n--"
                             "\0\xff\r\n",
                             11);
    const QString path = write(QStringLiteral("una carpeta larga/otra más/Informe de caja ñ.pdf"), content);

    EXPECT_TRUE(sending::SubirArchivoHTTPS(server.base() + QStringLiteral("/subir"), path, Destination));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/subir?ruta_destino=") + EncodedDestination);
    const QByteArray boundary = "---------------------------240C8BB";
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("Content-Type")).toString(),
              QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(boundary));
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("Cache-Control")).toString(), QStringLiteral("no-cache"));
    // A client that sends Expect: 100-continue may hold the body back until the server gives an
    // interim answer.
    EXPECT_FALSE(requests[0].headers.contains(QStringLiteral("Expect")));
    // The whole body is compared, so a stray line break would fail the test. Just the last part of
    // the path goes into the file name, with ñ as the one byte F1; the folders are left out.
    EXPECT_EQ(requests[0].raw,
              "--" + boundary
                  + "\r\n"
                    "Content-Disposition: form-data; name=\"archivo\"; filename=\"Informe de caja \xf1.pdf\"\r\n"
                    "Content-Type: application/octet-stream\r\n\r\n"
                  + content + "\r\n--" + boundary + "--\r\n");
    EXPECT_TRUE(prompter_.prompts().empty());
}

TEST_F(Upload, AnEmptyFileIsSentToo)
{
    LoopbackHttpServer server({{200}}, true);
    ASSERT_TRUE(server.listening());
    EXPECT_TRUE(sending::SubirArchivoHTTPS(server.base(), write(QStringLiteral("vacio.txt"), {}), QStringLiteral("x")));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // With no content, the blank line that ends the part's headers is followed directly by the
    // line break before the closing boundary, hence three line breaks in a row.
    EXPECT_TRUE(
        requests[0].raw.contains("filename=\"vacio.txt\"\r\nContent-Type: application/octet-stream\r\n\r\n\r\n--"));
}

TEST_F(Upload, AnyStatusButTwoHundredFailsWithTheAnswer)
{
    // The replies are used up in order, one per upload. 201 is there to show that another success
    // code in the 2xx range still counts as a failure.
    LoopbackHttpServer server({{201, QStringLiteral("creado")}, {500, QStringLiteral("sin espacio")}}, true);
    ASSERT_TRUE(server.listening());
    const QString path = write(QStringLiteral("a.pdf"), "x");
    prompter_.expectMsgBox(u"Error", u"Error en la subida: 201 - creado").buttons(ui::vbCritical);
    prompter_.expectMsgBox(u"Error", u"Error en la subida: 500 - sin espacio").buttons(ui::vbCritical);
    EXPECT_FALSE(sending::SubirArchivoHTTPS(server.base(), path, Destination));
    EXPECT_FALSE(sending::SubirArchivoHTTPS(server.base(), path, Destination));
    EXPECT_EQ(prompter_.messages(),
              (QStringList{QStringLiteral("Error en la subida: 201 - creado"),
                           QStringLiteral("Error en la subida: 500 - sin espacio")}));
}

TEST_F(Upload, AMissingFileIsNamedAndNothingIsSent)
{
    LoopbackHttpServer server({{200}}, true);
    ASSERT_TRUE(server.listening());
    const QString missing = dir_.filePath(QStringLiteral("no esta.pdf"));
    // The expected text stops before the path; the full message, path included, is compared below.
    // Two boxes are expected because a folder given as the file is refused in the same way as a
    // missing one.
    prompter_.expectMsgBox(u"Error", u"Error: El archivo especificado no existe: ").buttons(ui::vbCritical).times(2);
    EXPECT_FALSE(sending::SubirArchivoHTTPS(server.base(), missing, Destination));
    EXPECT_FALSE(sending::SubirArchivoHTTPS(server.base(), dir_.path(), Destination)) << "a folder is no file";
    EXPECT_EQ(prompter_.messages().value(0), QStringLiteral("Error: El archivo especificado no existe: ") + missing);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Upload, ACertificateForAnotherHostStopsTheUpload)
{
    // The certificate names another host, but its authority is trusted by the settings below. The
    // host name is therefore what is left to fail, and the upload must stop before a request
    // reaches the server.
    ThrowawayAuthority authority(QStringLiteral("DNS:files.elsewhere.test"));
    ASSERT_TRUE(authority.valid());
    ScopedInstallSettingsFile trusting("[TLS]\nArchivoCA=" + authority.authorityFile().toUtf8() + "\n");
    LoopbackHttpServer server(std::vector<Reply>{{200}}, authority.certificateFile(), authority.keyFile());
    ASSERT_TRUE(server.listening());
    prompter_.expectMsgBox(u"Error", u"Se produjo un error: ").buttons(ui::vbCritical);
    EXPECT_FALSE(sending::SubirArchivoHTTPS(server.base(), write(QStringLiteral("a.pdf"), "x"), Destination));
    EXPECT_TRUE(prompter_.messages().value(0).startsWith(QStringLiteral("Se produjo un error: ")));
    EXPECT_TRUE(server.requests().empty());
}

// The suffix is the time of day in milliseconds, in upper-case hexadecimal without padding.
// Midnight gives a single 0, and the last millisecond of the day, 86,399,999, gives 5265BFF. The
// date adds nothing, so the same time on another day repeats the boundary.
TEST_F(Upload, TheBoundaryFollowsTheClock)
{
    EXPECT_EQ(sending::uploadBoundary(), QStringLiteral("---------------------------240C8BB"));
    clock_.setNow(QDateTime(QDate(2024, 3, 16), QTime(0, 0, 0, 0)));
    EXPECT_EQ(sending::uploadBoundary(), QStringLiteral("---------------------------0"));
    clock_.setNow(QDateTime(QDate(2024, 3, 16), QTime(23, 59, 59, 999)));
    EXPECT_EQ(sending::uploadBoundary(), QStringLiteral("---------------------------5265BFF"));
}

} // namespace
