/*
 * Runs CfgMasUsadas, which fills the suite's most used global settings from the configuration
 * table and the logged-in user's row, and compares the globals with what the stored rows should
 * give. The pattern is the same throughout: prepare the rows, call the load once, then read the
 * globals and sometimes the table or the statement log. Parameterised groups cover the colours,
 * the user row, the conversion rules and the VAT condition. Order matters within a test, since
 * emptying the table after storing a row would lose it, and globals set beforehand show what the
 * load leaves alone.
 */
#include "config_fixture.h"

#include "session/settings_load.h"

#include "state/most_used_settings.h"
#include "state/random_generator.h"
#include "state/session_state.h"

#include "support/fake_clock.h"
#include "support/qt_printers.h"

#include <QRegularExpression>

#include <variant>

namespace {

using namespace ModGlobal;
using namespace Qt::Literals::StringLiterals;

using Global = std::variant<bool*, QString*, std::int16_t*, std::int32_t*, core::Currency*>;
using Value = std::variant<bool, QString, std::int16_t, std::int32_t, core::Currency>;

// Copies what the global holds at this moment into the matching alternative of Value, so it has to
// be called after the load.
Value valueOf(Global global)
{
    return std::visit([](auto* g) { return Value(*g); }, global);
}

// Turns a value into text so that a failed comparison can be read. Texts are put in quotes, which
// makes an empty one or a single blank visible; a bool comes out as 1 or 0.
std::string show(const Value& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return '"' + v.toStdString() + '"';
            else if constexpr (std::is_same_v<T, core::Currency>)
                return v.toString().toStdString();
            else
                return std::to_string(v);
        },
        value);
}

// Ends in a slash because the file name is appended to it: the expected gArchivoDocTareas is this
// text followed by ZRDOCTareas.trv.
const QString Folder = QStringLiteral("/opt/brenvat/");

class SettingsLoad : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // The start-up's focus colours, set before the settings load.
        gColorFondo = 0xFFFFFF;
        gColorLetra = 0;
    }

    // The key each configuration read asked for, "user" for the user row and "unit" for the unit look-up,
    // in the order sent; the writes' own statements are left out.
    std::vector<QString> keysRead()
    {
        // Captures what stands between the quotes after WHERE CLAVE =. A statement of another
        // shape falls through to the two name checks below.
        static const QRegularExpression key(QStringLiteral("WHERE CLAVE = '([^']*)'"));
        std::vector<QString> keys;
        for (const QString& statement : sent()) {
            if (const auto match = key.match(statement); match.hasMatch())
                keys.push_back(match.captured(1));
            else if (statement.contains(QStringLiteral("ta_usuarios")))
                keys.push_back(QStringLiteral("user"));
            else if (statement.contains(QStringLiteral("v_ta_unidadNegocio")))
                keys.push_back(QStringLiteral("unit"));
        }
        return keys;
    }

    // Replaces the user table by one with the single user ADMIN, holding just the columns these
    // tests need. The values are bound as parameters, so a Null variant arrives as a database Null
    // and not as text. The unit column is four characters wide, which is why units are written as
    // "   2" with leading blanks.
    void setUserRow(const core::Variant& unegocio, const core::Variant& verproforma, const core::Variant& clasepusa)
    {
        // The demo's column does not allow Null; the suite's databases do.
        execute(QStringLiteral("DROP TABLE TA_USUARIOS"));
        execute(QStringLiteral("CREATE TABLE TA_USUARIOS (NOMBRE varchar(30) PRIMARY KEY, UNEGOCIO char(4), "
                               "VERPROFORMA smallint, CLASEPUSA varchar(20))"));
        ModGlobal::gDB().gCnn->Execute(
            QStringLiteral(
                "INSERT INTO TA_USUARIOS (NOMBRE, UNEGOCIO, VERPROFORMA, CLASEPUSA) VALUES ('ADMIN', ?, ?, ?)"),
            {unegocio, verproforma, clasepusa});
        sent();
    }
};

// Pairs a global's address with the value it should end with, so the same list serves to spoil the
// globals before the load and to check them after it.
struct Expected {
    const char* name;
    Global global;
    Value value;
};

// Only the configuration is emptied. The user row stays, and that is where the class text AB comes
// from, since no configuration key is read for it.
TEST_F(SettingsLoad, EmptiedTableGivesEveryDefaultAndWritesTheColours)
{
    emptyTable();
    const Expected expected[] = {
        {"gMostrarStockEnConsultas", &gMostrarStockEnConsultas, false},
        {"gTituloClientes", &gTituloClientes, QString()},
        {"gTituloProveedores", &gTituloProveedores, QString()},
        {"gArchivoDocTareas", &gArchivoDocTareas, QStringLiteral("/opt/brenvat/ZRDOCTareas.trv")},
        {"gExigeClaveConsultaLikeArticulos", &gExigeClaveConsultaLikeArticulos, false},
        {"gUsaConsultaLike", &gUsaConsultaLike, false},
        {"gCantidadDecimales", &gCantidadDecimales, QStringLiteral(" ")},
        {"gSSConfidencialidad", &gSSConfidencialidad, false},
        {"gUsaMultilesMonedas", &gUsaMultilesMonedas, false},
        {"gUsaFacturaProforma", &gUsaFacturaProforma, false},
        {"gUsaCCosto", &gUsaCCosto, false},
        {"gUsaStkStockUdKg", &gUsaStkStockUdKg, false},
        {"gUnidadNegocio", &gUnidadNegocio, QStringLiteral("   1")},
        {"gClasePUsa", &gClasePUsa, QStringLiteral("AB")},
        {"gUnidadMedidaM3", &gUnidadMedidaM3, QString()},
        {"gUnidadMedidaBL", &gUnidadMedidaBL, QString()},
        {"gUnidadMedidaKG", &gUnidadMedidaKG, QString()},
        {"gPeriodo", &gPeriodo, std::int16_t(0)},
        {"gRazonSocialPorUneg", &gRazonSocialPorUneg, false},
        {"gValidaCodigoBarra", &gValidaCodigoBarra, false},
        {"gMasUsadasCargadas", &gMasUsadasCargadas, true},
        {"gColorFondo", &gColorFondo, std::int32_t(16774118)},
        {"gColorLetra", &gColorLetra, std::int32_t(0)},
        {"gModuloOrdenDeTrabajo", &gModuloOrdenDeTrabajo, true},
        {"gVModificaCPrecio", &gVModificaCPrecio, false},
        {"gCModificaCPrecio", &gCModificaCPrecio, false},
        {"gMaderera", &gMaderera, false},
        {"gMadTiras", &gMadTiras, QString()},
        {"gMadP2", &gMadP2, QString()},
        {"gMadML", &gMadML, QString()},
        {"gMadM2", &gMadM2, QString()},
        {"gMadHojas", &gMadHojas, QString()},
        {"gMadMLP2", &gMadMLP2, QString()},
        {"gMadM2P2", &gMadM2P2, QString()},
        {"gMadMLM2", &gMadMLM2, QString()},
        {"gCuentaCtroDist", &gCuentaCtroDist, QString()},
        {"gMaxDto", &gMaxDto, core::Currency()},
        {"gMaxDtoProforma", &gMaxDtoProforma, core::Currency()},
        {"gPideClaveStockNeg", &gPideClaveStockNeg, false},
        {"gPideClaveMarkUpBase", &gPideClaveMarkUpBase, false},
        {"gPideClaveLimiteCredito", &gPideClaveLimiteCredito, false},
        {"gSSBloqueoActivo", &gSSBloqueoActivo, false},
        {"gUtilizarFechaDia", &gUtilizarFechaDia, false},
        {"gAsignacionAutomaticaDeLoteING", &gAsignacionAutomaticaDeLoteING, false},
        {"gAsignacionAutomaticaDeLoteINGOP", &gAsignacionAutomaticaDeLoteINGOP, false},
        {"gCondicionIva", &gCondicionIva, std::int16_t(1)},
        {"gCondicionIvaTexto", &gCondicionIvaTexto, QStringLiteral(" ")},
        {"gTopDefault", &gTopDefault, QStringLiteral("1000")},
    };
    // Start every global away from its expected value, so that each one is shown to be written.
    for (const Expected& e : expected) {
        // A bool is set to the opposite of its expected value, because a fixed start value would
        // already match about half of them. Texts get a word and numbers get 7, neither of which
        // is expected anywhere in the list. A global the load forgot would therefore keep a wrong
        // value and be named in the failure.
        std::visit(
            [&](auto* g) {
                using T = std::remove_pointer_t<decltype(g)>;
                if constexpr (std::is_same_v<T, bool>)
                    *g = !std::get<bool>(e.value);
                else if constexpr (std::is_same_v<T, QString>)
                    *g = QStringLiteral("antes");
                else if constexpr (std::is_same_v<T, core::Currency>)
                    *g = core::Currency::fromDouble(7);
                else
                    *g = 7;
            },
            e.global);
    }
    // The loop has just put 7 in both colours; this gives the background its start-up value again.
    // The letter colour stays at 7 and must still come out as 0.
    gColorFondo = 0xFFFFFF;

    CfgMasUsadas(Folder);

    for (const Expected& e : expected)
        EXPECT_EQ(show(valueOf(e.global)), show(e.value)) << e.name;
    EXPECT_EQ(gTablaConfiguracion, QStringLiteral("ta_configuracion"));
    // The colour defaults go into the table as decimal text as well as into the globals, unlike
    // the other defaults checked here.
    EXPECT_EQ(stored(QStringLiteral("CFondo"), QStringLiteral("VALOR")).toText(), QStringLiteral("16774118"));
    EXPECT_EQ(stored(QStringLiteral("CLetra"), QStringLiteral("VALOR")).toText(), QStringLiteral("0"));
    EXPECT_TRUE(prompter.prompts().empty());
}

// Fixes the sequence of reads on an empty table, repeats included: the pair CFondo and CLetra
// comes twice, and MADERERA is asked for twice in a row. CONDIVA follows CONDIVAEMPRESA because
// the first gave no number. The keys ending in _UN_1 carry the user's unit, "   1" without its
// blanks. Adding, dropping or merging a read in the load means changing this list.
TEST_F(SettingsLoad, ReadsTheKeysInTheirOrder)
{
    emptyTable();
    CfgMasUsadas(Folder);
    const std::vector<QString> expected = {
        u"MostrarStockenConsultas"_s,
        u"TituloClientes"_s,
        u"TituloProveedores"_s,
        u"EXIGECLAVECONSULTALIKEARTICULOS"_s,
        u"UsaConsultaLike"_s,
        u"CantidadDecimales"_s,
        u"SS_CONFIDENCIALIDAD"_s,
        u"UsaMultilesMonedas"_s,
        u"UsaFacturaProforma"_s,
        u"USACCOSTO"_s,
        u"USA_STK_STOCK_UDKG"_s,
        u"user"_s,
        u"UNIDADDEMEDIDA_M3"_s,
        u"UNIDADDEMEDIDA_BL"_s,
        u"UNIDADDEMEDIDA_KG"_s,
        u"PERIODO"_s,
        u"RazonSocialPorUneg"_s,
        u"VALIDACODIGOBARRA"_s,
        u"CFondo"_s,
        u"CLetra"_s,
        u"CFondo"_s,
        u"CLetra"_s,
        u"ModuloOrdenDeTrabajo"_s,
        u"V_ModificaCPrecio"_s,
        u"V_ModificaCPrecio"_s,
        u"C_ModificaCPrecio"_s,
        u"C_ModificaCPrecio"_s,
        u"MADERERA"_s,
        u"MADERERA"_s,
        u"MAD_TIRAS"_s,
        u"MAD_P2"_s,
        u"MAD_ML"_s,
        u"MAD_M2"_s,
        u"MAD_HOJAS"_s,
        u"MAD_ML_P2"_s,
        u"MAD_M2_P2"_s,
        u"MAD_ML_M2"_s,
        u"CuentaCtroDist"_s,
        u"MaxDto"_s,
        u"MaxDtoProforma"_s,
        u"PideClave_StockNeg"_s,
        u"PideClave_StockNeg"_s,
        u"PideClave_MarkUpBase"_s,
        u"PideClave_MarkUpBase"_s,
        u"PideClave_LimiteCredito"_s,
        u"PideClave_LimiteCredito"_s,
        u"SS_BloqueoActivo"_s,
        u"UTILIZARFECHADIA"_s,
        u"AsignacionAutomaticaDeLoteING"_s,
        u"AsignacionAutomaticaDeLoteINGOP"_s,
        u"CONDIVAEMPRESA"_s,
        u"CONDIVA"_s,
        u"unit"_s,
        u"INICIO_ACTIVIDADES_UN_1"_s,
        u"INGRESOS_BRUTOS_UN_1"_s,
        u"CONDICIONIVA_UN_1"_s,
        u"DOMICILIO_UN_1"_s,
        u"CONDIVAEMPRESA"_s,
        u"INICIOACTIVIDADES"_s,
        u"NROINGRESOSBRUTOS"_s,
        u"CALLE"_s,
        u"NUMERO"_s,
        u"PISO"_s,
        u"Departamento"_s,
        u"Top_Default"_s,
    };
    // Comparing one long text instead of two vectors lets a failure show both sequences in full.
    const auto joined = [](const std::vector<QString>& keys) {
        return QStringList(keys.begin(), keys.end()).join(u", ").toStdString();
    };
    EXPECT_EQ(joined(keysRead()), joined(expected));
}

TEST_F(SettingsLoad, UserStatementQuotesTheUserName)
{
    // The quote must be doubled inside the SQL literal, O'NEIL becoming 'O''NEIL', or the
    // statement would end in the middle of the name.
    gUsuarioLogeado = QStringLiteral("O'NEIL");
    CfgMasUsadas(Folder);
    const std::vector<QString> statements = ModGlobal::gDB().gCnn->statementLog().texts();
    EXPECT_NE(std::find(statements.begin(), statements.end(),
                        QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = 'O''NEIL'")),
              statements.end());
    // A user without a row is no error: the unit falls back to 1, padded to four characters.
    EXPECT_EQ(gUnidadNegocio, QStringLiteral("   1")) << "no row for the user";
    EXPECT_TRUE(prompter.prompts().empty());
}

// One pair of stored colours, the globals it should lead to, and whether the load writes to the
// table.
struct ColourCase {
    const char* name;
    core::Variant fondo; // Empty: no row
    core::Variant letra;
    std::int32_t colorFondo;
    std::int32_t colorLetra;
    // True when the defaults must have replaced the rows; false when the rows must keep their own
    // text, even if the global got another colour.
    bool written;
};

class Colours : public SettingsLoad, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(Colours, SettleTheFocusColours)
{
    const ColourCase& c = GetParam();
    // An Empty variant means that the row is left out altogether, which differs from a row with an
    // empty text.
    if (!c.fondo.isEmpty())
        putRow(QStringLiteral("DATOS"), QStringLiteral("CFondo"), c.fondo);
    if (!c.letra.isEmpty())
        putRow(QStringLiteral("DATOS"), QStringLiteral("CLetra"), c.letra);

    CfgMasUsadas(Folder);

    EXPECT_EQ(gColorFondo, c.colorFondo);
    EXPECT_EQ(gColorLetra, c.colorLetra);
    const QString fondo = stored(QStringLiteral("CFondo"), QStringLiteral("VALOR")).toText();
    const QString letra = stored(QStringLiteral("CLetra"), QStringLiteral("VALOR")).toText();
    if (c.written) {
        EXPECT_EQ(fondo, QStringLiteral("16774118"));
        EXPECT_EQ(letra, QStringLiteral("0"));
    } else {
        // A colour can be swapped in the global alone. With 16776960 stored, gColorFondo becomes
        // 16774118 while the row still says 16776960.
        EXPECT_EQ(fondo, c.fondo.toText());
        EXPECT_EQ(letra, c.letra.toText());
    }
}

// Missing or equal colours bring in the default pair and write it: 255 on 255 would be unreadable,
// so it ends as 16774118 and 0. A background of 0 with letters of 255 becomes 15072511 in the
// global only. The text "azul" is no number, so the background keeps the 0xFFFFFF from SetUp and
// the row stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, Colours,
    ::testing::Values(ColourCase{"BothMissing", {}, {}, 16774118, 0, true},
                      ColourCase{"CyanBecomesLightBlue", u"16776960", u"0", 16774118, 0, false},
                      ColourCase{"EqualColoursAreReplaced", u"255", u"255", 16774118, 0, true},
                      ColourCase{"BlackBackgroundBecomesLightYellow", u"0", u"255", 15072511, 255, false},
                      ColourCase{"OwnColoursStay", u"12345", u"54321", 12345, 54321, false},
                      ColourCase{"UnreadableBackgroundKeepsTheStartUpColour", u"azul", u"0", 0xFFFFFF, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The configuration's proforma text and the three columns of the user row, followed by the globals
// they should give together.
struct UserCase {
    const char* name;
    const char16_t* proforma; // UsaFacturaProforma
    core::Variant unegocio;
    core::Variant verproforma;
    core::Variant clasepusa;
    bool usaFacturaProforma;
    const char16_t* unidadNegocio;
    const char16_t* clasePUsa;
};

class UserRow : public SettingsLoad, public ::testing::WithParamInterface<UserCase> {};

// The user row can switch the proforma off but not on: "si" with 0 gives false, "NO" with 1 stays
// false, and a Null column leaves the configuration's answer.
TEST_P(UserRow, NarrowsProformaAndSetsUnitAndClasses)
{
    const UserCase& c = GetParam();
    emptyTable();
    // Stored after emptyTable(), which would otherwise take the row away again.
    putRow(QStringLiteral("DATOS"), QStringLiteral("UsaFacturaProforma"), QString::fromUtf16(c.proforma));
    setUserRow(c.unegocio, c.verproforma, c.clasepusa);

    CfgMasUsadas(Folder);

    EXPECT_EQ(gUsaFacturaProforma, c.usaFacturaProforma);
    EXPECT_EQ(gUnidadNegocio, QString::fromUtf16(c.unidadNegocio));
    EXPECT_EQ(gClasePUsa, QString::fromUtf16(c.clasePUsa));
}

// A database Null, as opposed to the Empty variant that stands for "no row" in the other case
// tables.
const core::Variant Null = core::Variant::null();

// The class text loses its commas and blanks, so " 1,2,3 " becomes "123" and a Null becomes an
// empty text. A Null unit becomes "   1".
INSTANTIATE_TEST_SUITE_P(
    Cases, UserRow,
    ::testing::Values(UserCase{"ProformaNotSeen", u"si", u"   2", 0, u"A", false, u"   2", u"A"},
                      UserCase{"ProformaSeen", u"SI", u"   2", 1, u"A", true, u"   2", u"A"},
                      UserCase{"NullLeavesProforma", u"si", u"   2", Null, u"A", true, u"   2", u"A"},
                      UserCase{"NoProformaIsNotWidened", u"NO", u"   2", 1, u"A", false, u"   2", u"A"},
                      UserCase{"CommasAndBlanksRemoved", u"NO", u"   2", 0, u" 1,2,3 ", false, u"   2", u"123"},
                      UserCase{"NoUnitIsUnitOne", u"NO", Null, 0, Null, false, u"   1", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the configuration and the single global it feeds. The global is held by address
// because its value is wanted only after the load.
struct KeyCase {
    const char* name;
    const char16_t* key;
    core::Variant value; // Empty: no row
    Global global;
    Value expected;
};

class KeyRules : public SettingsLoad, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRules, ConvertTheValueIntoItsGlobal)
{
    const KeyCase& c = GetParam();
    // With the table empty, the row under test is the only one that can influence the result.
    emptyTable();
    if (!c.value.isEmpty())
        putRow(QStringLiteral("DATOS"), QString::fromUtf16(c.key), c.value);
    // A value the global cannot hold leaves the one it had.
    gPeriodo = 7;

    CfgMasUsadas(Folder);

    EXPECT_EQ(show(valueOf(c.global)), show(c.expected));
    EXPECT_TRUE(prompter.prompts().empty());
}

// Flags follow different rules by key. MostrarStockenConsultas is true only for an untrimmed "si"
// in either case, so " SI" is false, while RazonSocialPorUneg trims first. MADERERA is true for
// anything but a missing or blank value or an exact "no", so " NO" is true. For PERIODO the
// leading number counts: "2024 (actual)" gives 2024, "2.5" rounds to the even 2, and "40000"
// exceeds the 32767 that 16 bits hold, so the earlier 7 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRules,
    ::testing::Values(KeyCase{"SiIgnoresCase", u"MostrarStockenConsultas", u"si", &gMostrarStockEnConsultas, true},
                      KeyCase{"SiIsNotTrimmed", u"MostrarStockenConsultas", u" SI", &gMostrarStockEnConsultas, false},
                      KeyCase{"TrimmedSi", u"RazonSocialPorUneg", u" si ", &gRazonSocialPorUneg, true},
                      KeyCase{"NoIsFalse", u"MADERERA", u"no", &gMaderera, false},
                      KeyCase{"MissingIsFalse", u"MADERERA", {}, &gMaderera, false},
                      KeyCase{"BlankIsFalse", u"MADERERA", u"   ", &gMaderera, false},
                      KeyCase{"AnythingElseIsTrue", u"MADERERA", u"X", &gMaderera, true},
                      KeyCase{"NoWithBlanksIsNotNo", u"MADERERA", u" NO", &gMaderera, true},
                      KeyCase{"ModuleOffOnlyForNo", u"ModuloOrdenDeTrabajo", u" no ", &gModuloOrdenDeTrabajo, false},
                      KeyCase{"ModuleOnWhenMissing", u"ModuloOrdenDeTrabajo", {}, &gModuloOrdenDeTrabajo, true},
                      KeyCase{"TextTrimmed", u"TituloClientes", u"  Socios ", &gTituloClientes,
                              QStringLiteral("Socios")},
                      KeyCase{"TextAsRead", u"CantidadDecimales", u" 3 ", &gCantidadDecimales, QStringLiteral(" 3 ")},
                      KeyCase{"LeadingNumber", u"PERIODO", u"2024 (actual)", &gPeriodo, std::int16_t(2024)},
                      KeyCase{"LeadingNumberHalfToEven", u"PERIODO", u"2.5", &gPeriodo, std::int16_t(2)},
                      KeyCase{"NoLeadingNumberIsZero", u"PERIODO", u"anual", &gPeriodo, std::int16_t(0)},
                      KeyCase{"TooLargeKeepsTheEarlierValue", u"PERIODO", u"40000", &gPeriodo, std::int16_t(7)},
                      KeyCase{"Money", u"MaxDto", u" 12.5 ", &gMaxDto, core::Currency::fromDouble(12.5)},
                      KeyCase{"TopDefaultAsRead", u"Top_Default", u" 500 ", &gTopDefault, QStringLiteral(" 500 ")},
                      KeyCase{"BlankTopDefault", u"Top_Default", u"  ", &gTopDefault, QStringLiteral("1000")}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows to store, possibly none, with the number and the text that should come out of them.
struct VatCase {
    const char* name;
    std::vector<std::pair<const char16_t*, const char16_t*>> rows;
    std::int16_t condicionIva;
    const char16_t* texto;
};

class VatCondition : public SettingsLoad, public ::testing::WithParamInterface<VatCase> {};

// The number and the text are checked separately because they need not agree: a fallback may
// supply one and leave the other as read.
TEST_P(VatCondition, ComesFromTheCompanyData)
{
    const VatCase& c = GetParam();
    emptyTable();
    for (const auto& [clave, valor] : c.rows)
        putRow(QStringLiteral("DATOS"), QString::fromUtf16(clave), QString::fromUtf16(valor));

    CfgMasUsadas(Folder);

    EXPECT_EQ(gCondicionIva, c.condicionIva);
    EXPECT_EQ(gCondicionIvaTexto, QString::fromUtf16(c.texto));
}

// "4 Monotributo" gives the number 4 and keeps the whole text. With only CONDIVA stored, the
// number 6 comes from there but the text stays a blank. The unit's own " 5 " overrides both,
// trimmed to 5. A stored "0" turns into the number 1 while the text still reads "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, VatCondition,
    ::testing::Values(
        VatCase{"TextNotANumberKeepsTheLeadingNumber", {{u"CONDIVAEMPRESA", u"4 Monotributo"}}, 4, u"4 Monotributo"},
        VatCase{"SecondKeyWhenTheFirstGivesZero", {{u"CONDIVA", u"6"}}, 6, u" "},
        VatCase{"UnitConditionReplacesIt", {{u"CONDIVAEMPRESA", u"1"}, {u"CONDICIONIVA_UN_1", u" 5 "}}, 5, u"5"},
        VatCase{"ZeroBecomesOne", {{u"CONDIVAEMPRESA", u"0"}}, 1, u"0"}, VatCase{"NothingGivesOne", {}, 1, u" "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsLoad, SalesProgramsTakeTheirOwnDecimals)
{
    putRow(QStringLiteral("DATOS"), QStringLiteral("CantidadDecimalesVentas"), QStringLiteral("3 decimales"));
    CfgMasUsadas(Folder);
    // The row for sales is present but must not be used until the program is listed under Ventas.
    EXPECT_EQ(gCantidadDecimales, QStringLiteral("2")) << "this program is not a sales program";

    listProgram("Ventas");
    CfgMasUsadas(Folder);
    // Taken as read, words included; the leading 3 is not cut out.
    EXPECT_EQ(gCantidadDecimales, QStringLiteral("3 decimales"));

    // A zero counts as not set, so even a listed program goes back to the general value of 2.
    execute(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '0' WHERE CLAVE = 'CantidadDecimalesVentas'"));
    CfgMasUsadas(Folder);
    EXPECT_EQ(gCantidadDecimales, QStringLiteral("2"));
}

TEST_F(SettingsLoad, CacheProgramsPreloadTheTableFirst)
{
    // Has to come before the load, which decides at its start whether to preload the table.
    cacheOn();
    CfgMasUsadas(Folder);
    EXPECT_TRUE(gCfgCacheCargada);
    // The cache key joins table, section and key with bars in capitals, although the load asks for
    // the key as Top_Default.
    EXPECT_TRUE(gCfgCache->contains(QStringLiteral("TA_CONFIGURACION|DATOS|TOP_DEFAULT")));
    EXPECT_EQ(gTopDefault, QStringLiteral("1000"));
}

TEST_F(SettingsLoad, SeedsTheGeneratorWithTheSecondsSinceMidnight)
{
    // Created before the load, so the time read for the seed is 10:30:15.
    FakeClock clock(QDateTime(QDate(2024, 5, 2), QTime(10, 30, 15)));
    CfgMasUsadas(Folder);
    // The seed is 36000 + 1800 + 15 = 37815 seconds.
    std::mt19937 expected(10 * 3600 + 30 * 60 + 15);
    // Compares the first number drawn from each generator, so a draw made by the load after
    // seeding would make this fail.
    EXPECT_EQ(gAleatorio(), expected());
}

} // namespace
