/*
 * Tests how a browser command line is turned into a ticket request to the back office and then
 * into an opened page. The first suites check the text helpers that encode values and split the
 * address; the rest run the whole path against a loopback server that plays back scripted replies.
 * What the code sends, starts, stores and shows is read from the server, launcher, database and
 * prompter. The fixture fills the session with two recognisable passwords before a test and
 * afterwards searches the messages for them.
 */
#include "support/qt_printers.h"

#include "launch_fixture.h"

#include "session/korva_core.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/ui/prompter.h"

#include "core/program_name.h"

#include "support/loopback_http_server.h"

#include <gtest/gtest.h>

namespace {

using Reply = LoopbackHttpServer::Reply;

// ---- address and encoding helpers

struct EncodingRow {
    // Names the test in the reports, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    QString text;
    QString encoded;
};

class CodificaUrl : public ::testing::TestWithParam<EncodingRow> {};

TEST_P(CodificaUrl, EncodesEachCodeAsUtf8)
{
    EXPECT_EQ(ModKorvaCore::CodificaUrl(GetParam().text), GetParam().encoded);
}

// Each UTF-16 unit is encoded by itself. The code 0x7FF is the last to fit two bytes, DF BF. The
// face sign is stored as the pair D83D DE00 and gives two groups of three bytes, ED A0 BD and ED
// B8 80, instead of one group of four.
INSTANTIATE_TEST_SUITE_P(
    Rows, CodificaUrl,
    ::testing::Values(EncodingRow{"Unreserved", QStringLiteral("AZaz09-._~"), QStringLiteral("AZaz09-._~")},
                      EncodingRow{"BlankSlashAndTwoByteLetter", QStringLiteral("a b/ñ"),
                                  QStringLiteral("a%20b%2F%C3%B1")},
                      EncodingRow{"AsciiSigns", QStringLiteral("&=+?%#\""), QStringLiteral("%26%3D%2B%3F%25%23%22")},
                      EncodingRow{"ControlCharacter", QStringLiteral("\t"), QStringLiteral("%09")},
                      EncodingRow{"ThreeBytes", QStringLiteral("€"), QStringLiteral("%E2%82%AC")},
                      EncodingRow{"LastTwoByteCode", QString(QChar(0x7FF)), QStringLiteral("%DF%BF")},
                      EncodingRow{"SurrogatePairAsTwoGroups", QString::fromUtf16(u"\U0001F600"),
                                  QStringLiteral("%ED%A0%BD%ED%B8%80")}),
    [](const auto& info) { return std::string(info.param.name); });

// A row holds the command and the three texts taken from it; an empty text means that the part was
// not found.
struct AddressRow {
    const char* name;
    QString command;
    QString url;
    QString base;
    QString module;
};

class AddressParts : public ::testing::TestWithParam<AddressRow> {};

TEST_P(AddressParts, TakesTheAddressItsBaseAndModule)
{
    // Base and module are both cut from the address found here, not from the command, so an
    // address that is not found leaves all three empty.
    const QString url = ModKorvaCore::UrlDeParametroApp(GetParam().command);
    EXPECT_EQ(url, GetParam().url);
    EXPECT_EQ(ModKorvaCore::UrlBase(url), GetParam().base);
    EXPECT_EQ(ModKorvaCore::ModuloDeUrl(url), GetParam().module);
}

// An unquoted address ends at the first blank, a quoted one at its closing quote or, without one,
// at the end of the command. The module is the path up to the first question mark or number sign,
// whichever comes first: m#f?q gives m. With no slash after the host, the base keeps the query, as
// in NoPath.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddressParts,
    ::testing::Values(
        AddressRow{"Plain", QStringLiteral("msedge --app=https://h:8443/ventas/caja?directo=1#top rest"),
                   QStringLiteral("https://h:8443/ventas/caja?directo=1#top"), QStringLiteral("https://h:8443"),
                   QStringLiteral("ventas/caja")},
        AddressRow{"DoubleQuotesKeepBlanks", QStringLiteral("msedge --APP= \"https://h/a b?x=1\" --y"),
                   QStringLiteral("https://h/a b?x=1"), QStringLiteral("https://h"), QStringLiteral("a b")},
        AddressRow{"SingleQuotes", QStringLiteral("msedge --app='https://h/m#f?q' x"),
                   QStringLiteral("https://h/m#f?q"), QStringLiteral("https://h"), QStringLiteral("m")},
        AddressRow{"UnclosedQuoteTakesTheRest", QStringLiteral("msedge --app=\"https://h/m x"),
                   QStringLiteral("https://h/m x"), QStringLiteral("https://h"), QStringLiteral("m x")},
        AddressRow{"NoPath", QStringLiteral("msedge --app=https://h?directo=1"), QStringLiteral("https://h?directo=1"),
                   QStringLiteral("https://h?directo=1"), QString()},
        AddressRow{"NoScheme", QStringLiteral("msedge --app=h/m"), QStringLiteral("h/m"), QString(), QString()},
        AddressRow{"NothingAfterApp", QStringLiteral("msedge --app=   "), QString(), QString(), QString()},
        AddressRow{"NoApp", QStringLiteral("msedge https://h/m"), QString(), QString(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the ticket against a loopback back office

class KorvaCore : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        // Both passwords begin with S3cr3t, so leakedPasswords can search the messages for that
        // one text.
        ModGlobal::gPassword = QStringLiteral("S3cr3t-sistema");
        ModGlobal::gDB().gUserPassWord = QStringLiteral("S3cr3t-sql");
        browser = configureBrowser();
    }
    // Runs after each test of this fixture, so the search for shown passwords covers the failing
    // paths without a line in every test.
    void TearDown() override
    {
        // The time limits are global, and the test of the silent server shortens them.
        ModKorvaCore::gTiemposTicket = {};
        EXPECT_EQ(leakedPasswords(), QStringList());
        LaunchTest::TearDown();
    }

    // The default path carries directo=1 and a module, which together make the command one for the
    // back office.
    QString command(const LoopbackHttpServer& server, const QString& path = QStringLiteral("/ventas?directo=1"))
    {
        return QStringLiteral("msedge --app=") + server.base() + path;
    }

    // Complete ticket data, given by position, so the order must follow the fields of the struct.
    // Tests start from this and blank or redirect a single part.
    ModKorvaCore::DatosTicket datos(const QString& base)
    {
        return {base,
                QStringLiteral("ventas"),
                QStringLiteral("SRV01"),
                QStringLiteral("demo.db"),
                QStringLiteral("sa"),
                QStringLiteral("S3cr3t-sql"),
                QStringLiteral("ADMIN"),
                QStringLiteral("S3cr3t-sistema"),
                {},
                {}};
    }

    // Messages that show a password (none may).
    QStringList leakedPasswords() const
    {
        QStringList leaked;
        for (const ScriptedPrompter::Prompt& prompt : prompter.prompts())
            if (prompt.text.contains(QStringLiteral("S3cr3t")))
                leaked << prompt.text;
        return leaked;
    }

    // The text may be just a part of the message, such as HTTP: 428. It has to be queued before
    // the call that fails.
    void expectFailure(const QString& text, int icon = ui::vbCritical)
    {
        prompter.expectMsgBox(QStringLiteral("KorvaCore"), text).buttons(icon).answer(ui::vbOK);
    }

    QString browser;
};

TEST_F(KorvaCore, ATicketOpensThePageInTheBrowsersAppWindow)
{
    // The blanks around the ticket are dropped and the one inside is encoded, so the page is
    // opened with t=abc%201.
    LoopbackHttpServer server({{200, QStringLiteral("  abc 1  ")}});
    ASSERT_TRUE(server.listening());
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));

    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, browser);
    // Joining the arguments makes an extra one show up as text after a bar.
    EXPECT_EQ(launcher.started[0].arguments.join(u'|').toStdString(),
              (QStringLiteral("--app=") + server.base() + QStringLiteral("/app/entrar?t=abc%201")).toStdString());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, QStringLiteral("POST"));
    EXPECT_EQ(requests[0].path, QStringLiteral("/api/ticket"));
    // The body is compared whole, so the order of the fields counts too. The session name is
    // program, user and caja01 joined by bars, which are encoded as %7C. No base id is sent while
    // none is stored.
    EXPECT_EQ(requests[0].body,
              QStringLiteral("servidor=SRV01&baseDatos=demo.db&usuarioSql=demo.db"
                             "&passwordSql=S3cr3t-sql&usuarioSistema=ADMIN"
                             "&passwordSistema=S3cr3t-sistema&modulo=ventas&nombreSesion=")
                  + core::programName() + QStringLiteral("%7CADMIN%7Ccaja01"));
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("Content-Type")).toString(),
              QStringLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    EXPECT_EQ(requests[0].headers.value(QStringLiteral("Accept")).toString(), QStringLiteral("text/plain"));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(KorvaCore, ACommandNotForTheBackOfficeIsLeftToTheCaller)
{
    LoopbackHttpServer server({{200, QStringLiteral("t")}});
    ASSERT_TRUE(server.listening());
    // The three commands lack directo=1, a module and an address in turn. False hands the command
    // back to the caller, and no ticket is asked for.
    EXPECT_FALSE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server, QStringLiteral("/ventas?x=1")), true));
    EXPECT_FALSE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server, QStringLiteral("/?DIRECTO=1")), true));
    EXPECT_FALSE(ModKorvaCore::AbrirKorvaCoreDirecto(QStringLiteral("msedge"), true));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(KorvaCore, AnEmptyTicketIsAFailure)
{
    LoopbackHttpServer server({{200, QStringLiteral("  ")}});
    ASSERT_TRUE(server.listening());
    expectFailure(QStringLiteral("KorvaCore no devolvio ticket."));
    // True means that the command was dealt with, not that a page opened: the failure has been
    // shown and the caller has nothing left to do.
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(KorvaCore, AMissingBaseIdIsAskedOncePerCallAndStoredOnce)
{
    // One scripted reply serves all four requests, so the server goes on refusing even after the
    // id is sent.
    LoopbackHttpServer server({{428, QStringLiteral("id?")}});
    ASSERT_TRUE(server.listening());
    // A call sends a request, asks for the id and tries once more. The second call finds 42 stored
    // but is refused again, so it asks again too.
    for (int call = 0; call < 2; ++call) {
        prompter
            .expectInputBox(u"KorvaCore - Falta un dato de configuracion",
                            u"escribinos por WhatsApp al +00 11 2222-3333.")
            .answer(u" 42 ");
        expectFailure(QStringLiteral("HTTP: 428"));
        EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
    }
    // The second answer updates the row that the first one made.
    EXPECT_EQ(rowsOf(QStringLiteral("KORVACORE_IDBASE")), 1);
    EXPECT_EQ(stored(QStringLiteral("KORVACORE_IDBASE"), QStringLiteral("VALOR")).toText(), QStringLiteral("42"));
    const auto requests = server.requests();
    // Two calls with two requests each. The very first went out before an id was known; the other
    // three carry it.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_FALSE(requests[0].body.contains(QStringLiteral("idBaseCentral")));
    for (int retry : {1, 2, 3})
        EXPECT_TRUE(requests[retry].body.endsWith(QStringLiteral("&idBaseCentral=42"))) << retry;
    EXPECT_TRUE(
        prompter.messages().at(0).contains(QStringLiteral("Pista: Falta configurar Cfg(\"KORVACORE_IDBASE\")")));
}

TEST_F(KorvaCore, AStoredBaseIdOpensOnTheRetry)
{
    // The replies are used in order, so the first request is refused and the retry gets the
    // ticket.
    LoopbackHttpServer server({{428}, {200, QStringLiteral("t1")}});
    ASSERT_TRUE(server.listening());
    prompter.expectInputBox(u"KorvaCore - Falta un dato de configuracion").answer(u"7");
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_TRUE(launcher.started[0].arguments.at(0).endsWith(QStringLiteral("?t=t1")));
}

struct PromptRow {
    const char* name;
    std::optional<QString> answer; // nullopt: cancelled
    QString message;
    int icon;
};

// Takes the parameter from the separate interface class, because KorvaCore already brings the test
// base class and TestWithParam would bring a second one.
class KorvaCoreBaseIdPrompt : public KorvaCore, public ::testing::WithParamInterface<PromptRow> {};

TEST_P(KorvaCoreBaseIdPrompt, ARefusedAnswerEndsWithoutAnotherRequest)
{
    LoopbackHttpServer server(std::vector<Reply>{{428}});
    ASSERT_TRUE(server.listening());
    auto& input = prompter.expectInputBox(u"KorvaCore - Falta un dato de configuracion");
    // Cancelling and giving a blank answer are separate cases: nullopt closes the box, while a
    // blank text is an answer.
    if (GetParam().answer)
        input.answer(*GetParam().answer);
    else
        input.cancel();
    expectFailure(GetParam().message, GetParam().icon);
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
    // The first refusal is the one request made: without a usable id there is no retry, and
    // nothing is stored.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(rowsOf(QStringLiteral("KORVACORE_IDBASE")), 0);
    EXPECT_EQ(prompter.messages().size(), 1);
}

// The checks run from no answer, to not a number, to not valid, to not storable. Half rounds to
// the even number, so 0.5 becomes 0 and is refused like 0. 3000000000 is a valid number above zero
// but exceeds 2147483647, the largest 32-bit value, so it fails when it is stored.
INSTANTIATE_TEST_SUITE_P(
    Rows, KorvaCoreBaseIdPrompt,
    ::testing::Values(
        PromptRow{
            "Cancelled", std::nullopt,
            QStringLiteral("No se configuro el Id de base.\r\nConsultale al administrador del sistema o escribinos "
                           "por WhatsApp al +00 11 2222-3333 para poder abrir este modulo."),
            ui::vbInformation},
        PromptRow{"Blank", QStringLiteral("   "), QStringLiteral("No se configuro el Id de base."), ui::vbInformation},
        PromptRow{"NotANumber", QStringLiteral("x"),
                  QStringLiteral("El Id de base tiene que ser un numero.\r\nConsultale al administrador del sistema o "
                                 "escribinos por WhatsApp al +00 11 2222-3333."),
                  ui::vbExclamation},
        PromptRow{"Zero", QStringLiteral("0"), QStringLiteral("El Id de base no es valido."), ui::vbExclamation},
        PromptRow{"HalfRoundsToEvenZero", QStringLiteral("0.5"), QStringLiteral("El Id de base no es valido."),
                  ui::vbExclamation},
        PromptRow{"BeyondThirtyTwoBits", QStringLiteral("3000000000"),
                  QStringLiteral("No se pudo guardar el Id de base.\r\n"), ui::vbCritical}),
    [](const auto& info) { return std::string(info.param.name); });

struct StatusRow {
    int status;
    QString hint;
};

TEST_F(KorvaCore, AFailedStatusIsExplainedWithItsHint)
{
    // 403 shares its text with 401, 599 shows that the server-side hint is not tied to 500 alone,
    // and 302 falls through to the general hint.
    const StatusRow rows[] = {
        {400,
         QStringLiteral("La solicitud llego a KorvaCore, pero algun dato enviado no es valido. Revisar nombres de "
                        "campos y modulo.")},
        {401,
         QStringLiteral("KorvaCore rechazo las credenciales o permisos. Revisar usuario/clave del sistema y "
                        "credenciales SQL.")},
        {403, QStringLiteral("KorvaCore rechazo las credenciales o permisos.")},
        {404,
         QStringLiteral("No existe el endpoint en esa URL. Revisar serverBaseUrl, puerto y que KorvaCore tenga "
                        "publicado POST /api/ticket.")},
        {405, QStringLiteral("El endpoint existe, pero no acepta POST. Revisar la ruta /api/ticket en KorvaCore.")},
        {500,
         QStringLiteral("KorvaCore recibio la solicitud pero fallo del lado servidor. Revisar logs de KorvaCore.")},
        {599, QStringLiteral("fallo del lado servidor")},
        {302, QStringLiteral("Revisar respuesta HTTP y logs de KorvaCore.")},
    };
    std::vector<Reply> replies;
    // The blanks around the detail are there to be dropped: the message has to end in detalle 400,
    // with none after it.
    for (const StatusRow& row : rows)
        replies.push_back({row.status, QStringLiteral(" detalle %1 ").arg(row.status)});
    // Replies are given out in order, so the loop below must go through the rows in the same
    // order.
    LoopbackHttpServer server(replies);
    ASSERT_TRUE(server.listening());
    for (const StatusRow& row : rows) {
        SCOPED_TRACE(row.status);
        // Starts as true so that the false found afterwards proves the call sets it.
        bool status428 = true;
        QString mensaje;
        // The base is given with a slash at its end. The message must show it without, and the
        // called address with a single slash before api.
        EXPECT_FALSE(ModKorvaCore::AbrirKorvaCore(datos(server.base() + u'/'), status428, mensaje));
        EXPECT_FALSE(status428);
        const QString url = server.base() + QStringLiteral("/api/ticket");
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se pudo obtener el ticket de KorvaCore.\r\n\r\nHTTP: %1\r\n"
                                                      "URL llamada: %2\r\nURL base: %3\r\nModulo: ventas\r\n"
                                                      "Servidor/Base SQL: SRV01 / demo.db\r\nUsuario sistema: ADMIN\r\n"
                                                      "\r\nPista: ")
                                           .arg(row.status)
                                           .arg(url, server.base())))
            << mensaje.toStdString();
        EXPECT_TRUE(mensaje.contains(row.hint));
        EXPECT_TRUE(mensaje.endsWith(QStringLiteral("\r\n\r\nRespuesta KorvaCore:\r\ndetalle %1").arg(row.status)));
        EXPECT_FALSE(mensaje.contains(QStringLiteral("S3cr3t")));
    }
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(KorvaCore, ALongAnswerIsCutTo500Characters)
{
    // The answer is 600 characters long and the message keeps the first 500, so a long error page
    // cannot fill the box.
    LoopbackHttpServer server({{500, QString(600, u'x')}});
    ASSERT_TRUE(server.listening());
    bool status428 = false;
    QString mensaje;
    EXPECT_FALSE(ModKorvaCore::AbrirKorvaCore(datos(server.base()), status428, mensaje));
    EXPECT_TRUE(mensaje.endsWith(QStringLiteral("Respuesta KorvaCore:\r\n") + QString(500, u'x')))
        << mensaje.toStdString();
    // Counting works because the fixed text of the message has no letter x.
    EXPECT_EQ(mensaje.count(u'x'), 500);
}

TEST_F(KorvaCore, ABackOfficeThatNeverAnswersIsReported)
{
    // The server takes the request and never replies, so the call can end only through its own
    // time limit.
    LoopbackHttpServer server(std::vector<Reply>{{.hang = true}});
    ASSERT_TRUE(server.listening());
    // The fourth limit is the short one and ends the wait for the reply; the others leave ample
    // time. TearDown restores them.
    ModKorvaCore::gTiemposTicket = {5000, 5000, 5000, 300};
    // The text ends at the detail, which comes from the network layer and is left open.
    expectFailure(QStringLiteral("No se pudo solicitar el ticket a KorvaCore.\r\nURL: ") + server.base()
                  + QStringLiteral("/api/ticket\r\nModulo: ventas\r\nBase: SRV01 / demo.db\r\nDetalle: "));
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
    // The request did arrive, and running out of time does not send it again.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(KorvaCore, MissingSessionDataStopsBeforeAnyRequest)
{
    LoopbackHttpServer server({{200, QStringLiteral("t")}});
    ASSERT_TRUE(server.listening());
    using Field = QString ModKorvaCore::DatosTicket::*;
    // Pointers to members let one loop blank a different field in each round, beginning with
    // complete data every time.
    const std::pair<Field, const char*> rows[] = {
        {&ModKorvaCore::DatosTicket::serverBaseUrl, "Falta serverBaseUrl."},
        {&ModKorvaCore::DatosTicket::modulo, "Falta modulo."},
        {&ModKorvaCore::DatosTicket::servidorSql, "Falta servidor SQL."},
        {&ModKorvaCore::DatosTicket::baseDatos, "Falta base de datos."},
        {&ModKorvaCore::DatosTicket::usuarioSql, "Falta usuario SQL."},
        {&ModKorvaCore::DatosTicket::passwordSql, "Falta clave SQL."},
        {&ModKorvaCore::DatosTicket::usuarioSistema, "Falta usuario del sistema."},
        {&ModKorvaCore::DatosTicket::passwordSistema, "Falta clave del sistema."},
    };
    for (const auto& [field, message] : rows) {
        ModKorvaCore::DatosTicket blank = datos(server.base());
        // Two blanks count as missing, the same as an empty text.
        blank.*field = QStringLiteral("  ");
        bool status428 = true;
        QString mensaje;
        EXPECT_FALSE(ModKorvaCore::AbrirKorvaCore(blank, status428, mensaje));
        EXPECT_EQ(mensaje, QString::fromLatin1(message));
        EXPECT_FALSE(status428);
    }
    // The same check is reached from the session: with its password empty, the direct call shows
    // the message in a box instead of handing it back.
    ModGlobal::gPassword.clear();
    expectFailure(QStringLiteral("Falta clave del sistema."));
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
    // Stands for the eight rows and the direct call together, none of which may reach the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(KorvaCore, CredentialsGoInClearOnlyToThisMachine)
{
    LoopbackHttpServer server({{200, QStringLiteral("t")}});
    ASSERT_TRUE(server.listening());
    bool status428 = false;
    QString mensaje;
    // Both scheme and host matter. The first two use http to another machine, one with the scheme
    // in upper case, and the third names this machine but uses ftp.
    for (const char* base : {"http://192.0.2.7:8080", "HTTP://korva.example", "ftp://127.0.0.1"}) {
        EXPECT_FALSE(ModKorvaCore::AbrirKorvaCore(datos(QString::fromLatin1(base)), status428, mensaje));
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se pudo abrir KorvaCore.\r\n"))) << mensaje.toStdString();
        // The ticket request refuses such an address by itself, so calling it directly does not
        // get round the check in AbrirKorvaCore.
        EXPECT_TRUE(ModKorvaCore::SolicitaTicket(datos(QString::fromLatin1(base)), status428, mensaje).isEmpty());
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se pudo solicitar el ticket a KorvaCore.")));
    }
    QString loopback = server.base();
    // The host is compared without regard to case, so LocalHost counts as this machine.
    loopback.replace(QStringLiteral("127.0.0.1"), QStringLiteral("LocalHost"));
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCore(datos(loopback), status428, mensaje)) << mensaje.toStdString();
    // The one request is that of the loopback address; the refused ones sent nothing here.
    EXPECT_EQ(server.requests().size(), 1u);
    // The same refusal through the direct call appears in a box and tells the user that https is
    // needed.
    expectFailure(QStringLiteral("No se pudo abrir KorvaCore.\r\nLa direccion de KorvaCore tiene que usar https"));
    EXPECT_TRUE(
        ModKorvaCore::AbrirKorvaCoreDirecto(QStringLiteral("msedge --app=http://korva.example/m?directo=1"), true));
}

TEST_F(KorvaCore, WithoutABrowserProgramThePageGoesToTheDesktop)
{
    // The browser program is configured in this file, so removing it leaves the desktop as the way
    // to open the page.
    QFile::remove(QDir(programDir.path()).filePath(QStringLiteral("Osmirel.INI")));
    LoopbackHttpServer server({{200, QStringLiteral("t ñ")}});
    ASSERT_TRUE(server.listening());
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
    ASSERT_EQ(opener.opened.size(), 1u);
    // Asks for the encoded form because the default one would show the letter itself and hide
    // whether it was encoded.
    EXPECT_EQ(opener.opened[0].toString(QUrl::FullyEncoded),
              server.base() + QStringLiteral("/app/entrar?t=t%20%C3%B1"));

    // Now the desktop refuses too. The second call gets its ticket from the same scripted reply,
    // so the failure shown is that of opening the page, with its address and command.
    opener.succeed = false;
    expectFailure(QStringLiteral("No se pudo abrir KorvaCore en modo app de Edge.\r\nURL: ") + server.base()
                  + QStringLiteral("/app/entrar?t=t%20%C3%B1\r\nComando: msedge --app=") + server.base()
                  + QStringLiteral("/app/entrar?t=t%20%C3%B1\r\nCodigo ShellExecute: 31"));
    // Still true: a page that could not be opened has been reported and is not left to the caller.
    EXPECT_TRUE(ModKorvaCore::AbrirKorvaCoreDirecto(command(server), true));
}

} // namespace
