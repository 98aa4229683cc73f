/*
 * Checks net::postForm from both ends: the response or error number the caller gets, and the
 * requests a loopback HTTP server recorded. A server is built with a list of replies that it hands
 * out in order, one for each request, so the number of recorded requests tells whether a redirect
 * was followed or a call stopped early. The TLS cases also install a settings file first, because
 * the extra authority to trust is read from there.
 */
#include "platform/net/http_post.h"
#include "platform/net/net_errors.h"

#include "core/vb_error.h"

#include "support/loopback_http_server.h"
#include "support/qt_printers.h"
#include "support/scoped_install_settings_file.h"

#include <gtest/gtest.h>

namespace {

using Reply = LoopbackHttpServer::Reply;

// Shortened limits for the server that hangs, so that the test does not have to wait for the
// default ones.
const net::Timeouts Short{500, 500, 500, 500};

const std::vector<net::HttpHeader> FormHeaders{
    {QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded; charset=utf-8")},
    {QStringLiteral("Accept"), QStringLiteral("text/plain")}};

// Posts a small fixed form and gives back the number of the error it raises. The error text must
// not be empty. If nothing is raised, the failure is recorded here and the 0 is only a filler.
long failureOf(const QString& url, const net::Timeouts& timeouts = {})
{
    try {
        net::postForm(url, "a=1", FormHeaders, timeouts);
    } catch (const core::VbError& error) {
        EXPECT_FALSE(error.description().isEmpty());
        return error.number();
    }
    ADD_FAILURE() << "no error for " << url.toStdString();
    return 0;
}

// Compares the parts of a recorded request that a redirect could change.
void expectPost(const LoopbackHttpServer::Request& request, const QString& path, const QString& body)
{
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, path);
    EXPECT_EQ(request.body, body);
}

TEST(PostForm, SendsTheBodyAndHeadersAndGivesBackAnyStatus)
{
    LoopbackHttpServer server({{200, QStringLiteral("ticket ñ")}, {404, QStringLiteral("no such path")}});
    ASSERT_TRUE(server.listening());
    const net::HttpResponse ok = net::postForm(server.base() + QStringLiteral("/api/ticket"), "a=1&b=%20", FormHeaders);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(QString::fromUtf8(ok.body), QStringLiteral("ticket ñ"));
    // A 404 comes back as a normal response with its body; it is not raised as an error. The empty
    // form must still go out as a POST.
    const net::HttpResponse missing = net::postForm(server.base() + QStringLiteral("/other"), "", FormHeaders);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such path");

    const auto requests = server.requests();
    // An assertion and not an expectation, since the lines below index into the list.
    ASSERT_EQ(requests.size(), 2u);
    expectPost(requests[0], QStringLiteral("/api/ticket"), QStringLiteral("a=1&b=%20"));
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("Content-Type")).toString(),
              QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("text/plain"));
    expectPost(requests[1], QStringLiteral("/other"), QString());
}

TEST(PostForm, AServerThatNeverAnswersTimesOut)
{
    LoopbackHttpServer server(std::vector<Reply>{{.hang = true}});
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(failureOf(server.base() + QStringLiteral("/t"), Short), net::ErrorTimeout);
    // The request did arrive, so the time ran out while waiting for the answer and not while
    // connecting.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(PostForm, NobodyListeningIsRefused)
{
    // Declared outside the block so that the address outlives its server. Once the block ends
    // nothing listens on that port any more, and the connection is refused.
    QString base;
    {
        LoopbackHttpServer gone(std::vector<Reply>{{}});
        ASSERT_TRUE(gone.listening());
        base = gone.base();
    }
    EXPECT_EQ(failureOf(base + QStringLiteral("/t")), net::ErrorCannotConnect);
}

TEST(PostForm, OnlyWebAddressesAreSent)
{
    // Both schemes are ones a general transfer library could serve, so the refusal has to come
    // from the scheme check. They share one error number.
    EXPECT_EQ(failureOf(QStringLiteral("file:///etc/passwd")), net::ErrorConnectionAborted);
    EXPECT_EQ(failureOf(QStringLiteral("ftp://127.0.0.1/x")), net::ErrorConnectionAborted);
}

TEST(PostForm, ARedirectOnTheSameHostIsFollowed)
{
    // 307 and 308 repeat the POST with its body; 303 (like 301 and 302) fetches the new address.
    LoopbackHttpServer server(
        {{307, {}, {{QStringLiteral("Location"), QStringLiteral("http://127.0.0.1:{port}/moved")}}},
         {303, {}, {{QStringLiteral("Location"), QStringLiteral("/seen")}}},
         {200, QStringLiteral("here")}});
    ASSERT_TRUE(server.listening());
    // The first redirect gives a full address and the second just a path; both stay on the host
    // asked for, so both are followed.
    const net::HttpResponse response = net::postForm(server.base() + QStringLiteral("/t"), "x=1", FormHeaders);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "here");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    expectPost(requests[0], QStringLiteral("/t"), QStringLiteral("x=1"));
    expectPost(requests[1], QStringLiteral("/moved"), QStringLiteral("x=1"));
    // After the 303 the form is not repeated: the method changes to GET and the body is gone.
    EXPECT_EQ(requests[2].method, QStringLiteral("GET"));
    EXPECT_EQ(requests[2].path, QStringLiteral("/seen"));
    EXPECT_EQ(requests[2].body, QString());
}

TEST(PostForm, ARedirectToAnotherHostIsRefusedUnfollowed)
{
    // "localhost" is another host name than the address asked for, even though it is the same machine.
    LoopbackHttpServer server({{302, {}, {{QStringLiteral("Location"), QStringLiteral("http://localhost:{port}/x")}}}});
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(failureOf(server.base() + QStringLiteral("/t")), net::ErrorRedirectRefused);
    // One request means that the address in Location was not contacted.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(PostForm, ACertificateOfAnUnknownAuthorityIsRefused)
{
    // A blank entry names no extra authority, so the test server's certificate has nothing to
    // vouch for it.
    ScopedInstallSettingsFile none("[TLS]\nArchivoCA=\n");
    LoopbackHttpServer server({{200, QStringLiteral("secret")}}, true);
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(failureOf(server.base() + QStringLiteral("/t")), net::ErrorSecureFailure);
    // The handshake fails before any HTTP is spoken, so the form data has not left the caller.
    EXPECT_TRUE(server.requests().empty());
}

TEST(PostForm, TheExtraAuthorityOfTheSettingsIsTrusted)
{
    // The same kind of server as in the test above; the authority file in the settings is the one
    // difference.
    ScopedInstallSettingsFile extra("[TLS]\nArchivoCA=" + LoopbackHttpServer::authorityFile().toUtf8() + "\n");
    LoopbackHttpServer server({{200, QStringLiteral("secret")}}, true);
    ASSERT_TRUE(server.listening());
    const net::HttpResponse response = net::postForm(server.base() + QStringLiteral("/t"), "a=1", FormHeaders);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "secret");
}

TEST(PostForm, AMissingAuthorityFileStopsBeforeAnyRequest)
{
    // The server speaks plain HTTP, where no certificate is needed. The call must fail all the
    // same, because a configured file that cannot be read is an error in itself.
    ScopedInstallSettingsFile missing("[TLS]\nArchivoCA=/nonexistent/authority.pem\n");
    LoopbackHttpServer server(std::vector<Reply>{{200}});
    ASSERT_TRUE(server.listening());
    EXPECT_EQ(failureOf(server.base() + QStringLiteral("/t")), net::ErrorSecureFailure);
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
