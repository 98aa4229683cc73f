/*
 * Surrounds each test with a freshly opened demo database and session globals at their default
 * values, and offers helpers to fill and inspect the configuration table. The statement log of the
 * main connection is the state they share: helpers that run their own SQL on the table through
 * putRow, emptyTable or stored clear it afterwards, so that sent() reports what the tested code
 * sent. A test must therefore call sent() before it inspects rows. Program listing goes through a
 * settings file that stays installed until TearDown or the next listing.
 */
#include "config_fixture.h"

#include "state/most_used_settings.h"
#include "state/session_state.h"

#include "core/program_name.h"

#include <QFile>

#include <variant>

namespace {

// The three belong together: a loaded flag left true without a cache would make the next unforced
// preload do nothing.
void resetConfigurationStore()
{
    ModGlobal::gTablaConfiguracion.clear();
    ModGlobal::gCfgCache.reset();
    ModGlobal::gCfgCacheCargada = false;
}

// Everything the settings load and the company data write.
void resetSessionGlobals()
{
    using namespace ModGlobal;
    using Global = std::variant<bool*, QString*, std::int16_t*, std::int32_t*, core::Currency*>;
    // The variant lets pointers of different types share one list, and the visitor writes a
    // value-initialized object through each: false, 0 or an empty string. A global missing from
    // this list would carry its value into the next test.
    for (Global global : std::initializer_list<Global>{&gMostrarStockEnConsultas,
                                                       &gTituloClientes,
                                                       &gTituloProveedores,
                                                       &gArchivoDocTareas,
                                                       &gExigeClaveConsultaLikeArticulos,
                                                       &gUsaConsultaLike,
                                                       &gCantidadDecimales,
                                                       &gSSConfidencialidad,
                                                       &gUsaMultilesMonedas,
                                                       &gUsaFacturaProforma,
                                                       &gUsaCCosto,
                                                       &gUsaStkStockUdKg,
                                                       &gClasePUsa,
                                                       &gUnidadMedidaM3,
                                                       &gUnidadMedidaBL,
                                                       &gUnidadMedidaKG,
                                                       &gPeriodo,
                                                       &gRazonSocialPorUneg,
                                                       &gValidaCodigoBarra,
                                                       &gMasUsadasCargadas,
                                                       &gModuloOrdenDeTrabajo,
                                                       &gVModificaCPrecio,
                                                       &gCModificaCPrecio,
                                                       &gMaderera,
                                                       &gMadTiras,
                                                       &gMadP2,
                                                       &gMadML,
                                                       &gMadM2,
                                                       &gMadHojas,
                                                       &gMadMLP2,
                                                       &gMadM2P2,
                                                       &gMadMLM2,
                                                       &gCuentaCtroDist,
                                                       &gMaxDto,
                                                       &gMaxDtoProforma,
                                                       &gPideClaveStockNeg,
                                                       &gPideClaveMarkUpBase,
                                                       &gPideClaveLimiteCredito,
                                                       &gSSBloqueoActivo,
                                                       &gUtilizarFechaDia,
                                                       &gAsignacionAutomaticaDeLoteING,
                                                       &gAsignacionAutomaticaDeLoteINGOP,
                                                       &gCondicionIva,
                                                       &gCondicionIvaTexto,
                                                       &gTopDefault,
                                                       &gUnidadNegocio,
                                                       &gColorFondo,
                                                       &gColorLetra})
        std::visit([](auto* value) { *value = std::remove_pointer_t<decltype(value)>(); }, global);
}

} // namespace

// The base class and openMain() come first because the log belongs to the connection they leave
// open.
void ConfigTest::SetUp()
{
    DbTest::SetUp();
    openMain();
    resetConfigurationStore();
    ModGlobal::gDB().gCnn->statementLog().setEnabled(true);
    // Counting starts from an empty log, whatever was recorded before the test body.
    ModGlobal::gDB().gCnn->statementLog().clear();
}

void ConfigTest::TearDown()
{
    // The installed scope was built from *settings_, so it has to end before that object is
    // destroyed.
    installed_.reset();
    settings_.reset();
    resetConfigurationStore();
    resetSessionGlobals();
    DbTest::TearDown();
}

// The values are bound as parameters, so apostrophes and Nulls reach the table unchanged.
void ConfigTest::putRow(const QString& grupo, const QString& clave, const core::Variant& valor,
                        const core::Variant& valorAux)
{
    ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES (?, ?, ?, ?)"),
        {grupo, clave, valor, valorAux});
    // This drops everything logged so far, including statements of the tested code that were not
    // yet collected.
    ModGlobal::gDB().gCnn->statementLog().clear();
}

void ConfigTest::emptyTable()
{
    execute(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    ModGlobal::gDB().gCnn->statementLog().clear();
}

// Reading also empties the log, so a second call straight after the first gives an empty list.
std::vector<QString> ConfigTest::sent()
{
    ado::StatementLog& log = ModGlobal::gDB().gCnn->statementLog();
    std::vector<QString> texts = log.texts();
    log.clear();
    return texts;
}

// The column is pasted into the statement, so an expression such as COUNT(*) works too, while the
// key is bound. Without a row the result is a default Variant, and with several rows only the
// first one counts.
core::Variant ConfigTest::stored(const QString& clave, const QString& column)
{
    ado::Recordset rows = ModGlobal::gDB().gCnn->Execute(
        QStringLiteral("SELECT ") + column + QStringLiteral(" FROM TA_CONFIGURACION WHERE CLAVE = ?"), {clave});
    core::Variant value = rows.Eof() ? core::Variant() : rows(0).Value();
    ModGlobal::gDB().gCnn->statementLog().clear();
    return value;
}

// COUNT(*) gives a row even when nothing matches, so a missing key yields 0.
long ConfigTest::rowsOf(const QString& clave)
{
    return static_cast<long>(stored(clave, QStringLiteral("COUNT(*)")).toInt64());
}

void ConfigTest::listProgram(const char* key)
{
    // A second call replaces settings_ below, so the scope that was built from the old object must
    // go first.
    installed_.reset();
    const QString path = dir.filePath(suite::InstallSettings::fileName());
    QFile file(path);
    // A failed assertion returns from this function only, and then no settings are installed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The running program is written as the second name of a comma-separated list, after
    // FACTURADOR, so a lookup must search the whole list.
    file.write(QByteArray("[Programas]\n") + key + "=FACTURADOR, " + core::programName().toUtf8() + "\n");
    // Closing flushes the text to disk before the settings object is built from the path.
    file.close();
    settings_ = std::make_unique<suite::InstallSettings>(path);
    installed_ = std::make_unique<suite::ScopedInstallSettings>(*settings_);
}
