/*
 * Checks the calls meant for HTTPS addresses: net::head, which reduces every outcome to present or
 * absent, and the multipart upload, which raises an error when it may not send. Loopback servers
 * with and without TLS record what reached them, so a refusal can be told from an unwelcome
 * answer. The form body is checked byte by byte without a server.
 */
#include "platform/net/http_head.h"
#include "platform/net/multipart_upload.h"

#include "core/vb_error.h"

#include "support/loopback_http_server.h"
#include "support/scoped_install_settings_file.h"

#include <gtest/gtest.h>

namespace {

using Reply = LoopbackHttpServer::Reply;

QByteArray trustingTheTestAuthority()
{
    return "[TLS]\nArchivoCA=" + LoopbackHttpServer::authorityFile().toUtf8() + "\n";
}

TEST(Head, OnlyATwoHundredAnswerMeansPresent)
{
    ScopedInstallSettingsFile settings(trustingTheTestAuthority());
    // The replies pair up in order with the flags in the loop: 200, 204 and 299 count as present,
    // while 404, 500 and 301 do not.
    LoopbackHttpServer server(
        {{200}, {204}, {299}, {404}, {500}, {301, {}, {{QStringLiteral("Location"), QStringLiteral("/x")}}}}, true);
    ASSERT_TRUE(server.listening());
    for (const bool present : {true, true, true, false, false, false})
        EXPECT_EQ(net::head(server.base() + QStringLiteral("/Clientes/0001/202403/a.pdf")), present);
    const auto requests = server.requests();
    // Six calls made six requests, so the 301 was not followed to /x.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0].method, QStringLiteral("HEAD"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/Clientes/0001/202403/a.pdf"));
}

TEST(Head, FailuresOnTheWayMeanAbsent)
{
    // head must return false in all of these cases; an exception would fail the test.
    ScopedInstallSettingsFile untrusted("[TLS]\nArchivoCA=\n");
    LoopbackHttpServer secure(std::vector<Reply>{{200}}, true);
    LoopbackHttpServer plain(std::vector<Reply>{{200}});
    ASSERT_TRUE(secure.listening() && plain.listening());
    EXPECT_FALSE(net::head(secure.base() + QStringLiteral("/a.pdf")));
    EXPECT_FALSE(net::head(plain.base() + QStringLiteral("/a.pdf")));
    EXPECT_TRUE(secure.requests().empty());
    // The plain server would have answered 200, so the false comes from refusing the http address
    // before any request.
    EXPECT_TRUE(plain.requests().empty());

    LoopbackHttpServer silent(std::vector<Reply>{{.hang = true}}, true);
    ASSERT_TRUE(silent.listening());
    // The certificate is trusted this time, which leaves the missing answer as the reason for the
    // result.
    ScopedInstallSettingsFile trusted(trustingTheTestAuthority());
    EXPECT_FALSE(net::head(silent.base() + QStringLiteral("/a.pdf"), net::Timeouts{500, 500, 500, 500}));
}

TEST(MultipartFileBody, TheFileNameCannotBreakOutOfItsHeader)
{
    // The quote becomes %22, the line break is dropped and ñ becomes the single Latin-1 byte F1.
    // The boundary passed in is --B, and each delimiter line puts two more dashes before it, which
    // gives ----B and, at the end, ----B--.
    const QByteArray body =
        net::multipartFileBody(QStringLiteral("archivo"), QStringLiteral("a\"b\r\nñ.pdf"), "x", QStringLiteral("--B"));
    EXPECT_EQ(body,
              QByteArray("----B\r\nContent-Disposition: form-data; name=\"archivo\"; filename=\"a%22b\xf1.pdf\"\r\n"
                         "Content-Type: application/octet-stream\r\n\r\nx\r\n----B--\r\n"));
}

TEST(PostMultipart, OnlyHttpsIsUsed)
{
    LoopbackHttpServer plain(std::vector<Reply>{{200}});
    ASSERT_TRUE(plain.listening());
    // Unlike head, the upload reports a refused address by raising an error.
    EXPECT_THROW(net::postMultipart(plain.base() + QStringLiteral("/subir"), QStringLiteral("archivo"),
                                    QStringLiteral("a.pdf"), "x", QStringLiteral("--B")),
                 core::VbError);
    EXPECT_TRUE(plain.requests().empty());
}

} // namespace
