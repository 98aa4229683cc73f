/*
 * Fills the session globals from the configuration table, mostly through tables whose rows pair a
 * key with a conversion rule and the address of a global. A row is read with Cfg, converted to a
 * Variant by its rule and stored according to the type of its target. Each row is a step of its
 * own and errors are ignored, so one bad value costs one setting. The order of the groups matters:
 * the user's row can switch off a sales setting loaded before it, and the VAT condition needs the
 * business unit that row gives.
 */
#include "session/settings_load.h"

#include "session/company_data.h"
#include "session/config_store.h"
#include "session/program_lists.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "platform/sys/clock.h"
#include "state/most_used_settings.h"
#include "state/random_generator.h"
#include "state/session_state.h"

#include "core/numbers.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <span>
#include <variant>
#include <vector>

namespace ModGlobal {

namespace {

// How a setting's text becomes its global.
enum class Rule {
    Si,            // equals "SI", not trimmed (a missing key gives False)
    TrimmedSi,     // the trimmed text equals "SI"
    NotNo,         // filled and not "NO"; the key is read once for each test
    NotTrimmedNo,  // anything but "NO" after trimming (a missing key gives True)
    Trimmed,       // the text trimmed
    AsRead,        // the text as read (" " for a missing key)
    LeadingNumber, // the number the text begins with, as a 16-bit integer
    Money,         // the trimmed text's money value
};

using Target = std::variant<bool*, QString*, std::int16_t*, core::Currency*>;

// The rule decides how the text is read and the pointer type decides how the result is stored, so
// the two must agree: a Si rule belongs with a bool target.
struct Setting {
    const char16_t* key;
    Rule rule;
    Target target;
};

// Gives the value in the rule's own type; load then narrows it to the type of the global.
core::Variant convert(const QString& key, Rule rule)
{
    const QString value = Cfg(key);
    switch (rule) {
    case Rule::Si: return core::equalsNoCase(value, u"SI");
    case Rule::TrimmedSi: return core::equalsNoCase(core::trim(value), u"SI");
    // A blank or missing key gives False here, whereas NotTrimmedNo gives True for it. Choose
    // between the two by what a missing key should mean.
    case Rule::NotNo: {
        const bool filled = !core::trim(value).isEmpty();
        const bool no = core::equalsNoCase(Cfg(key), u"NO");
        return filled && !no;
    }
    case Rule::NotTrimmedNo: return !core::equalsNoCase(core::trim(value), u"NO");
    case Rule::Trimmed: return core::trim(value);
    case Rule::AsRead: return value;
    // "12 meses" gives 12. The 16-bit limit is applied later by cInt in load, so 40000 raises
    // there and the global keeps its value.
    case Rule::LeadingNumber: return core::val(value);
    case Rule::Money: return gUtil().ValorMoneda(core::trim(value));
    }
    return {};
}

// Reads one setting into its global; a value the global cannot hold raises and leaves it as it was.
void load(const Setting& setting)
{
    const core::Variant value = convert(QString::fromUtf16(setting.key), setting.rule);
    // The pointer type held by the target picks the branch at compile time. The last branch takes
    // whatever is not bool, text or 16-bit integer, so a new target type needs its own branch
    // before it.
    std::visit(
        [&](auto* global) {
            using T = std::remove_pointer_t<decltype(global)>;
            if constexpr (std::is_same_v<T, bool>)
                *global = value.toBool();
            else if constexpr (std::is_same_v<T, QString>)
                *global = value.toText();
            else if constexpr (std::is_same_v<T, std::int16_t>)
                *global = core::cInt(value);
            else
                *global = value.toCurrency();
        },
        setting.target);
}

// Loaded first: CfgMasUsadas may afterwards replace gCantidadDecimales with the number of decimals
// meant for sales programs.
const Setting GeneralSettings[] = {
    {u"MostrarStockenConsultas", Rule::Si, &gMostrarStockEnConsultas},
    {u"TituloClientes", Rule::Trimmed, &gTituloClientes},
    {u"TituloProveedores", Rule::Trimmed, &gTituloProveedores},
    {u"EXIGECLAVECONSULTALIKEARTICULOS", Rule::Si, &gExigeClaveConsultaLikeArticulos},
    {u"UsaConsultaLike", Rule::Si, &gUsaConsultaLike},
    {u"CantidadDecimales", Rule::AsRead, &gCantidadDecimales},
    {u"SS_CONFIDENCIALIDAD", Rule::Si, &gSSConfidencialidad},
};

// Must be loaded before readUserRow, which starts from the general gUsaFacturaProforma read here.
const Setting SalesSettings[] = {
    {u"UsaMultilesMonedas", Rule::Si, &gUsaMultilesMonedas},
    {u"UsaFacturaProforma", Rule::Si, &gUsaFacturaProforma},
    {u"USACCOSTO", Rule::Si, &gUsaCCosto},
    {u"USA_STK_STOCK_UDKG", Rule::Si, &gUsaStkStockUdKg},
};

const Setting UnitSettings[] = {
    {u"UNIDADDEMEDIDA_M3", Rule::Trimmed, &gUnidadMedidaM3},
    {u"UNIDADDEMEDIDA_BL", Rule::Trimmed, &gUnidadMedidaBL},
    {u"UNIDADDEMEDIDA_KG", Rule::Trimmed, &gUnidadMedidaKG},
    {u"PERIODO", Rule::LeadingNumber, &gPeriodo},
    {u"RazonSocialPorUneg", Rule::TrimmedSi, &gRazonSocialPorUneg},
    {u"VALIDACODIGOBARRA", Rule::TrimmedSi, &gValidaCodigoBarra},
};

// gUtilizarFechaDia is set here, near the end of the load. FechaServidor consults that flag when
// the server gives no row, so until then it sees the earlier value.
const Setting ModuleSettings[] = {
    {u"ModuloOrdenDeTrabajo", Rule::NotTrimmedNo, &gModuloOrdenDeTrabajo},
    {u"V_ModificaCPrecio", Rule::NotNo, &gVModificaCPrecio},
    {u"C_ModificaCPrecio", Rule::NotNo, &gCModificaCPrecio},
    {u"MADERERA", Rule::NotNo, &gMaderera},
    {u"MAD_TIRAS", Rule::Trimmed, &gMadTiras},
    {u"MAD_P2", Rule::Trimmed, &gMadP2},
    {u"MAD_ML", Rule::Trimmed, &gMadML},
    {u"MAD_M2", Rule::Trimmed, &gMadM2},
    {u"MAD_HOJAS", Rule::Trimmed, &gMadHojas},
    {u"MAD_ML_P2", Rule::Trimmed, &gMadMLP2},
    {u"MAD_M2_P2", Rule::Trimmed, &gMadM2P2},
    {u"MAD_ML_M2", Rule::Trimmed, &gMadMLM2},
    {u"CuentaCtroDist", Rule::Trimmed, &gCuentaCtroDist},
    {u"MaxDto", Rule::Money, &gMaxDto},
    {u"MaxDtoProforma", Rule::Money, &gMaxDtoProforma},
    {u"PideClave_StockNeg", Rule::NotNo, &gPideClaveStockNeg},
    {u"PideClave_MarkUpBase", Rule::NotNo, &gPideClaveMarkUpBase},
    {u"PideClave_LimiteCredito", Rule::NotNo, &gPideClaveLimiteCredito},
    {u"SS_BloqueoActivo", Rule::Si, &gSSBloqueoActivo},
    {u"UTILIZARFECHADIA", Rule::Si, &gUtilizarFechaDia},
    {u"AsignacionAutomaticaDeLoteING", Rule::Si, &gAsignacionAutomaticaDeLoteING},
    {u"AsignacionAutomaticaDeLoteINGOP", Rule::Si, &gAsignacionAutomaticaDeLoteINGOP},
};

// Light blue (red 230, green 243, blue 255), the background written back when the colours are unusable.
constexpr std::int32_t DefaultBackground = 16774118;
constexpr std::int32_t Cyan = 16776960;
// Light yellow (red 255, green 252, blue 229), for a black background.
constexpr std::int32_t BlackBackgroundReplacement = 15072511;
constexpr std::int32_t Black = 0;

int goOn(const core::VbError&)
{
    return core::AnswerIgnore;
}

// The steps keep references to the settings, so the span's elements must outlive the returned
// vector. The tables passed here live as long as the program.
std::vector<core::Step> loadSteps(std::span<const Setting> settings)
{
    std::vector<core::Step> steps;
    for (const Setting& setting : settings)
        steps.push_back([&setting] { load(setting); });
    return steps;
}

void loadAll(std::span<const Setting> settings)
{
    core::runSteps(goOn, loadSteps(settings));
}

// The seed is the number of whole seconds since midnight, from 0 to 86399: 08:00:00 gives 28800.
void seedRandomGenerator()
{
    gAleatorio.seed(static_cast<std::mt19937::result_type>(sys::clock().now().time().msecsSinceStartOfDay() / 1000));
}

// Takes the business unit, the proforma permission and CLASEPUSA from the logged-in user's row.
// Without a row these steps change nothing, and the closing step runs even when an earlier one
// failed.
void readUserRow()
{
    DB_Dll& db = gDB();
    ado::Recordset usuario;
    bool found = false;
    core::runSteps(
        goOn,
        {
            [&] {
                db.AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ")
                                      + db.SQLValue(gUsuarioLogeado),
                                  usuario, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
            },
            [&] { found = !usuario.Eof(); },
            [&] {
                if (found)
                    gUnidadNegocio = gUtil().ValorCampo(usuario(QStringLiteral("UNegocio")).Value()).toText();
            },
            [&] {
                // The user's column can turn the proforma invoice off but not on: when the general
                // setting is off it is not even read, and a Null leaves the general setting in
                // force.
                if (!found || !gUsaFacturaProforma)
                    return;
                const core::Variant verProforma = usuario(QStringLiteral("verproforma")).Value();
                if (!verProforma.isNull())
                    gUsaFacturaProforma = verProforma.toBool();
            },
            [&] {
                if (found)
                    gClasePUsa = gUtil().QuitaCaracteres(
                        core::trim(gUtil().ValorCampo(usuario(QStringLiteral("CLASEPUSA")).Value()).toText()),
                        QStringLiteral(","));
            },
            [&] { db.CierraRecordset(usuario); },
        });
    // Stands outside the steps, so it also covers a failed query. The code is four characters
    // wide, three blanks and the digit, and settleVatCondition later looks the company up with it.
    if (gUnidadNegocio.isEmpty())
        gUnidadNegocio = QStringLiteral("   1");
}

// The equality test comes first because text in the background's colour could not be read. The two
// replacements after it change only the session's colour, not the stored one: a background of 0
// with letters of 255 passes the first test and becomes light yellow.
void settleColours()
{
    core::runSteps(goOn,
                   {
                       [] { gColorFondo = gUtil().ValorEntero(Cfg(QStringLiteral("CFondo"))); },
                       [] { gColorLetra = gUtil().ValorEntero(Cfg(QStringLiteral("CLetra"))); },
                       [] {
                           if (gColorFondo != gColorLetra)
                               return;
                           GrabaCfg(QStringLiteral("CFondo"), DefaultBackground);
                           GrabaCfg(QStringLiteral("CLetra"), Black);
                           gColorFondo = DefaultBackground;
                           gColorLetra = Black;
                       },
                       [] {
                           if (gColorFondo == Cyan)
                               gColorFondo = DefaultBackground;
                       },
                       [] {
                           if (gColorFondo == Black)
                               gColorFondo = BlackBackgroundReplacement;
                       },
                   });
}

// The same conversion as the LeadingNumber rule, for steps that assign the result themselves. Text
// beyond 16 bits raises and the calling step is passed over.
std::int16_t leadingNumber(const QString& clave)
{
    return core::cInt(core::val(Cfg(clave)));
}

// Tries the sources in turn: CONDIVAEMPRESA, then CONDIVA when the first gave 0, then the data of
// the business unit's company, and finally 1 when the value is still 0.
void settleVatCondition()
{
    core::runSteps(goOn,
                   {
                       [] { gCondicionIva = leadingNumber(QStringLiteral("CONDIVAEMPRESA")); },
                       [] {
                           if (gCondicionIva == 0)
                               gCondicionIva = leadingNumber(QStringLiteral("CONDIVA"));
                       },
                       [] {
                           // Only the VAT globals it sets matter here: a whole-number condition text replaces the value above.
                           QString razonSocial, cuit, inicio, ingresosBrutos, condicionIva, puntoVenta, domicilio;
                           ObtieneDatosEmpresa(gUnidadNegocio, razonSocial, cuit, inicio, ingresosBrutos, condicionIva,
                                               puntoVenta, domicilio);
                       },
                       [] {
                           if (gCondicionIva == 0)
                               gCondicionIva = 1;
                       },
                   });
}

} // namespace

// The configuration table is named before the cache is preloaded, and the cache is preloaded
// before the first group is read.
void CfgMasUsadas(const QString& Carpeta)
{
    seedRandomGenerator();
    gTablaConfiguracion = QStringLiteral("ta_configuracion");
    CfgCachePrecargarConfiguracion(true);

    loadAll(GeneralSettings);
    gArchivoDocTareas = Carpeta + QStringLiteral("ZRDOCTareas.trv");
    core::runSteps(goOn,
                   {
                       [] {
                           const QString ventas = QStringLiteral("CantidadDecimalesVentas");
                           // A missing, zero or negative sales value leaves the general number of
                           // decimals in place. The text is stored, not the number, because the
                           // global is text.
                           if (session::runningProgramIsListed(u"Ventas") && core::val(Cfg(ventas)) > 0)
                               gCantidadDecimales = Cfg(ventas);
                       },
                   });
    loadAll(SalesSettings);
    readUserRow();
    loadAll(UnitSettings);
    // Raised before the colours, the module settings and the VAT condition are loaded, so code
    // that runs during those loads already finds the flag set.
    gMasUsadasCargadas = true;
    settleColours();
    loadAll(ModuleSettings);
    settleVatCondition();
    core::runSteps(goOn,
                   {
                       [] {
                           // A missing key reads as a blank, hence the trim before the test; both
                           // cases end as "1000".
                           gTopDefault = Cfg(QStringLiteral("Top_Default"));
                           if (core::trim(gTopDefault).isEmpty())
                               gTopDefault = QStringLiteral("1000");
                       },
                   });
}

} // namespace ModGlobal
