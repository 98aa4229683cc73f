/*
 * Checks how the sending account and the default message are put together when the send window
 * loads. The first part calls sending::buildSendingAccount with hand-made inputs: an optional user
 * row, a configuration lookup and a built-in account, in that order of preference. The second part
 * loads the real window over the demo database, where the logged-in user and the configuration
 * rows must be set before controls() triggers the load. Password deciphering and the choice
 * between saved message and signature have their own tests.
 */
#include "send_window_fixture.h"

#include "sending/sending_account.h"

#include "output/email_aux.h"
#include "session/config_store.h"

#include "core/program_name.h"
#include "state/session_state.h"

#include <QHash>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using sending::SendingAccount;
using sending::UserMailColumns;

// The same four values stand in the [Correo] section of demoSettings(), so the table and the
// window test on an unconfigured installation expect the same account.
const sending::BuiltInAccount BuiltIn{QStringLiteral("envios@servicio.example"),
                                      QStringLiteral("mail.servicio.example"), QStringLiteral("Kv7/EnvIos"),
                                      QStringLiteral("smtp.servicio.example")};

// The configuration as the configuration store reads it: " " for a missing key.
std::function<QString(const QString&)> configuration(QHash<QString, QString> values)
{
    // Keys are lowered before the lookup, so the tables must spell theirs in lower case. The
    // lambda keeps its own copy of the values and can outlive the argument.
    return [values](const QString& key) { return values.value(key.toLower(), QStringLiteral(" ")); };
}

// The blanks around the server, the user and the sender address are deliberate: the expected rows
// have " Otro " come out as "Otro" and the addresses without their blanks.
const QHash<QString, QString> Company{{QStringLiteral("email_server"), QStringLiteral(" Otro ")},
                                      {QStringLiteral("email_usuario"), QStringLiteral(" caja@demo.example ")},
                                      {QStringLiteral("email_password"), QStringLiteral("claveCaja")},
                                      {QStringLiteral("email_nombre"), QStringLiteral("Caja")},
                                      {QStringLiteral("email_otroserver"), QStringLiteral("smtp.demo.example")},
                                      {QStringLiteral("email_puerto"), QStringLiteral("587")},
                                      {QStringLiteral("email_de"), QStringLiteral(" caja@demo.example ")}};

// Plain pointers to string literals keep the table rows short; the test turns them into QString
// when it compares.
struct Expected {
    const char16_t *Servidor, *Usuario, *Password, *Autenticacion, *Nombre, *OtroServidor, *Puerto, *De;
};

// An empty row means that the user has no mail settings at all, which differs from a row whose
// login is blank: the latter still contributes its password.
struct AccountRow {
    const char* name;
    std::optional<UserMailColumns> row;
    QHash<QString, QString> config;
    Expected expected;
};

class AccountRows : public testing::TestWithParam<AccountRow> {};

TEST_P(AccountRows, BuildsTheAccount)
{
    const ScopedInstallSettingsFile settings(demoSettings());
    SendingAccount cuenta;
    // A stale value from an earlier load shows whether the build really replaces the name in each
    // row of the table.
    cuenta.Nombre = QStringLiteral("left over from the last load");
    sending::buildSendingAccount(cuenta, GetParam().row, configuration(GetParam().config), BuiltIn);
    const Expected& e = GetParam().expected;
    const auto q = [](const char16_t* text) { return QString::fromUtf16(text); };
    EXPECT_EQ(cuenta.Servidor, q(e.Servidor));
    EXPECT_EQ(cuenta.Usuario, q(e.Usuario));
    EXPECT_EQ(cuenta.Password, q(e.Password));
    EXPECT_EQ(cuenta.Autenticacion, q(e.Autenticacion));
    EXPECT_EQ(cuenta.Nombre, q(e.Nombre));
    EXPECT_EQ(cuenta.OtroServidor, q(e.OtroServidor));
    EXPECT_EQ(cuenta.Puerto, q(e.Puerto));
    EXPECT_EQ(cuenta.De, q(e.De));
}

// The values go in as server, login, password, name, own host and sender address. Only the server,
// the host and the login vary between rows; the rest stays fixed so that it can be recognised in
// the expected account.
UserMailColumns user(const char16_t* server, const char16_t* otro = u"", const char16_t* login = u"ana@gmail.com")
{
    return {QString::fromUtf16(server), QString::fromUtf16(login), QStringLiteral("propia"),
            QStringLiteral("Ana"),      QString::fromUtf16(otro),  QStringLiteral("ana@demo.example")};
}

// Company configures port 587, and the server kind in the user's row decides whether it is used.
// Gmail gives 465, and both Hotmail and OTRO give 25. Hotmail is recognised with blanks around it,
// though Servidor keeps them as stored. Any other kind, such as Yahoo, takes 587. When the login
// comes from Company, its "Otro" also keeps 587. Autenticacion is " " in these rows, the lookup's
// answer for a missing key, while the built-in account sets it to "True" and uses 465.
INSTANTIATE_TEST_SUITE_P(Rows, AccountRows,
                         testing::Values(
                             // The provider's port wins over the configured one.
                             AccountRow{"Gmail",
                                        user(u"gmail"),
                                        Company,
                                        {u"gmail", u"ana@gmail.com", u"propia", u" ", u"Ana", u"smtp.demo.example",
                                         u"465", u"ana@demo.example"}},
                             AccountRow{"HotmailBetweenBlanks",
                                        user(u" Hotmail "),
                                        Company,
                                        {u" Hotmail ", u"ana@gmail.com", u"propia", u" ", u"Ana", u"smtp.demo.example",
                                         u"25", u"ana@demo.example"}},
                             AccountRow{"OtroWithItsOwnHost",
                                        user(u"OTRO", u"smtp.ana.example"),
                                        Company,
                                        {u"OTRO", u"ana@gmail.com", u"propia", u" ", u"Ana", u"smtp.ana.example", u"25",
                                         u"ana@demo.example"}},
                             AccountRow{"OtroWithoutHostTakesTheConfiguredOne",
                                        user(u"OTRO"),
                                        Company,
                                        {u"OTRO", u"ana@gmail.com", u"propia", u" ", u"Ana", u"smtp.demo.example",
                                         u"25", u"ana@demo.example"}},
                             // "OTRO" is compared as stored: with blanks around it is some other kind.
                             AccountRow{"OtroBetweenBlanksIsAnotherKind",
                                        user(u" OTRO "),
                                        Company,
                                        {u" OTRO ", u"ana@gmail.com", u"propia", u" ", u"Ana", u"smtp.demo.example",
                                         u"587", u"ana@demo.example"}},
                             AccountRow{"OtherKindTakesTheConfiguredPort",
                                        user(u"Yahoo"),
                                        Company,
                                        {u"Yahoo", u"ana@gmail.com", u"propia", u" ", u"Ana", u"smtp.demo.example",
                                         u"587", u"ana@demo.example"}},
                             // A row without a login: the company's login with the user's own password.
                             AccountRow{"RowWithoutLogin",
                                        UserMailColumns{{}, QStringLiteral("  "), QStringLiteral("propia"), {}, {}, {}},
                                        Company,
                                        {u"Otro", u"caja@demo.example", u"propia", u" ", u"Caja", u"smtp.demo.example",
                                         u"587", u"caja@demo.example"}},
                             AccountRow{"NoRowTakesTheCompanyAccount",
                                        std::nullopt,
                                        Company,
                                        {u"Otro", u"caja@demo.example", u"claveCaja", u" ", u"Caja",
                                         u"smtp.demo.example", u"587", u"caja@demo.example"}},
                             AccountRow{"NoAccountAnywhereTakesTheBuiltInOne",
                                        std::nullopt,
                                        {},
                                        {u"mail.servicio.example", u"envios@servicio.example", u"Kv7/EnvIos", u"True",
                                         u"Envio Automatico", u"smtp.servicio.example", u"465", u""}},
                             AccountRow{"BuiltInKeepsAConfiguredName",
                                        std::nullopt,
                                        {{QStringLiteral("email_nombre"), QStringLiteral("Demo Comercial")}},
                                        {u"mail.servicio.example", u"envios@servicio.example", u"Kv7/EnvIos", u"True",
                                         u"Demo Comercial", u"smtp.servicio.example", u"465", u""}}),
                         [](const testing::TestParamInfo<AccountRow>& info) { return std::string(info.param.name); });

TEST(StoredPassword, DeciphersWhatTheCipherWroteAndKeepsTheRest)
{
    // The cipher key comes from this settings file, so it has to stay in place until the last call
    // below.
    const ScopedInstallSettingsFile settings(demoSettings());
    EXPECT_EQ(sending::storedPassword(QStringLiteral("6jMV90df5DfG9JcSjGcLVeb/vdRXioycMEiFA59IscUPZWAN1j6hIM==")),
              QStringLiteral("Clave.Caja99"));
    // Text that the cipher did not write is returned unchanged, so a password stored in the clear
    // still works. A blank one keeps its blanks as well.
    EXPECT_EQ(sending::storedPassword(QStringLiteral("claveEnClaro")), QStringLiteral("claveEnClaro"));
    EXPECT_EQ(sending::storedPassword(QStringLiteral("  ")), QStringLiteral("  "));
}

using AccountLoadTest = SendWindowTest;

// The demo's users at load: ADMIN's own Gmail account, ANA through the company's server.
TEST_F(AccountLoadTest, LoadReadsTheUserRowAndTheConfiguration)
{
    // The user has to change before controls(), because the load is what reads the account.
    ModGlobal::gUsuarioLogeado = QStringLiteral("ADMIN");
    controls();
    EXPECT_EQ(window->CuentaEnvio.Usuario, QStringLiteral("admin.demo.comercial@gmail.com"));
    EXPECT_EQ(window->CuentaEnvio.Password, QStringLiteral("Correo.Admin24"));
    EXPECT_EQ(window->CuentaEnvio.Puerto, QStringLiteral("465"));
    EXPECT_EQ(window->campo(QStringLiteral("De")), QStringLiteral("admin.demo.comercial@gmail.com"));
    // Without unloading, the next controls() would return the window already loaded, still holding
    // ADMIN's account.
    window->unload();

    ModGlobal::gUsuarioLogeado = QStringLiteral("ANA");
    controls();
    EXPECT_EQ(window->CuentaEnvio.Usuario, QStringLiteral("caja@democomercial.com.ar"));
    EXPECT_EQ(window->CuentaEnvio.Password, QStringLiteral("Clave.Caja99"));
    EXPECT_EQ(window->CuentaEnvio.Servidor, QStringLiteral("OTRO"));
    // The kind is OTRO here too, but it belongs to the company's account, so the configured 587
    // stands where an OTRO in the user's own row would give 25.
    EXPECT_EQ(window->CuentaEnvio.Puerto, QStringLiteral("587"));
    EXPECT_EQ(window->CuentaEnvio.Nombre, QStringLiteral("Demo Comercial - Caja"));
}

TEST_F(AccountLoadTest, UnconfiguredInstallationSendsThroughTheBuiltInAccount)
{
    // The rows go before the first load. With the email keys gone, neither an account nor a name
    // is configured, so the account comes from the [Correo] settings and the name is the fixed
    // "Envio Automatico".
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'email%'"));
    controls();
    EXPECT_EQ(window->CuentaEnvio.Usuario, QStringLiteral("envios@servicio.example"));
    EXPECT_EQ(window->CuentaEnvio.Nombre, QStringLiteral("Envio Automatico"));
    EXPECT_EQ(window->CuentaEnvio.Puerto, QStringLiteral("465"));
    EXPECT_EQ(window->CuentaEnvio.Autenticacion, QStringLiteral("True"));
}

// A saved message, or none, and the text that the Mensaje field must hold after the load. The null
// pointer keeps "no row saved" apart from a saved text that turns out blank.
struct MessageRow {
    const char* name;
    const char16_t* plantilla; // nullptr: no saved message
    const char16_t* expected;
};

// SendWindowTest is already a googletest fixture, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class DefaultMessage : public SendWindowTest, public testing::WithParamInterface<MessageRow> {};

TEST_P(DefaultMessage, TemplateOrSignature)
{
    // The key is UM_, the user and the program name joined together, and ANA is the user that
    // SetUp logs in. The message sits in VALORAUX, with VALOR left empty.
    if (GetParam().plantilla)
        putConfig(QStringLiteral("UM_ANA") + core::programName(), QString(), QString::fromUtf16(GetParam().plantilla));
    controls();
    EXPECT_EQ(window->campo(QStringLiteral("Mensaje")), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultMessage,
    testing::Values(MessageRow{"SavedMessage", u"Adjunto la caja del dia", u"Adjunto la caja del dia"},
                    MessageRow{"NoSavedMessageGivesTheSignature", nullptr, u"\r\n\r\nDEMO COMERCIAL S.A."},
                    MessageRow{"AddressInTheTemplateDropsIt", u"Ver http://demo.example/caja",
                               u"\r\n\r\nDEMO COMERCIAL S.A."},
                    MessageRow{"AddressInAnyCase", u"Ver HTTP://demo.example", u"\r\n\r\nDEMO COMERCIAL S.A."},
                    // The text cleaner takes the apostrophes out: what is left is blank.
                    MessageRow{"ApostrophesOnly", u"'' '", u"\r\n\r\nDEMO COMERCIAL S.A."}),
    [](const testing::TestParamInfo<MessageRow>& info) { return std::string(info.param.name); });

TEST_F(AccountLoadTest, ACallerMessageIsKept)
{
    // A message set before the load cannot be: the load runs first. The message survives a second
    // template pass, as the voucher preparation calls it again.
    controls();
    window->setCampo(QStringLiteral("Mensaje"), QStringLiteral("Texto del usuario"));
    // The field is no longer empty at this point, so this pass must put neither a template nor the
    // signature over it.
    window->CargaMensaje();
    EXPECT_EQ(window->campo(QStringLiteral("Mensaje")), QStringLiteral("Texto del usuario"));
}

} // namespace
