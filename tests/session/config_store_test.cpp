/*
 * Checks the configuration store by its visible effects: the texts returned, the rows left in the
 * table, the exact statements sent and the message boxes shown. Reads, writes, the cache, the
 * statistics database and failing statements each have a fixture built on ConfigTest, which starts
 * without a table name or a cache. Row helpers clear the statement log, so the write tests look at
 * sent() before they look at the table. Expected boxes are queued on the prompter before the call
 * that raises them.
 */
#include "config_fixture.h"

#include "platform/ado/demo_database.h"
#include "platform/ui/prompter.h"

#include <functional>

namespace {

using ModGlobal::Cfg;
using ModGlobal::GrabaCfg;

// Null is kept apart from a missing row: a Null value reads as empty text, a missing key as one
// blank.
const core::Variant Null = core::Variant::null();

// Leaving out valorAux stores Null, which a read gives back as empty text.
struct Row {
    const char16_t* grupo;
    const char16_t* clave;
    core::Variant valor;
    core::Variant valorAux = core::Variant::null();
};

// The rows are the whole content of the table. clave and grupo are the arguments of the call, and
// the last three fields are what it must return and send.
struct CfgCase {
    const char* name;
    std::vector<Row> rows;
    const char16_t* clave;
    const char16_t* grupo;
    const char16_t* valor;
    const char16_t* valorAux;
    const char16_t* statement;
};

class CfgRead : public ConfigTest, public ::testing::WithParamInterface<CfgCase> {};

TEST_P(CfgRead, GivesValueAndAuxiliaryWithTheStatementSent)
{
    const CfgCase& c = GetParam();
    // The demo table has a THEME row with the value 1, so without this the missing-theme case
    // would pass without ever using the default.
    emptyTable();
    for (const Row& row : c.rows)
        putRow(QString::fromUtf16(row.grupo), QString::fromUtf16(row.clave), row.valor, row.valorAux);

    // A starting text lets the cases that expect an empty auxiliary prove that the read overwrote
    // it.
    QString aux = QStringLiteral("antes");
    EXPECT_EQ(Cfg(QString::fromUtf16(c.clave), aux, QString::fromUtf16(c.grupo)), QString::fromUtf16(c.valor));
    EXPECT_EQ(aux, QString::fromUtf16(c.valorAux));
    // putRow() cleared the log, so comparing with a list of one also proves that the read sent a
    // single statement.
    EXPECT_EQ(sent(), std::vector<QString>{QString::fromUtf16(c.statement)});
    EXPECT_EQ(ModGlobal::gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION")) << "a blank table name is named";
}

// The key is trimmed but keeps its case in the statement, so " NoExiste " is sent as 'NoExiste'
// and the match ignores case. DATOS, in any case, adds no group condition and finds a row of any
// group, while X adds AND GRUPO ='X'. THEME reads as 1 when its row is missing or its value is
// Null. The date range key is sent in upper case and with a differently written statement, so both
// spellings are pinned here.
INSTANTIATE_TEST_SUITE_P(
    Cases, CfgRead,
    ::testing::Values(
        CfgCase{"KeyInAnyCase",
                {{u"DATOS", u"THEME", u"3", u"oscuro"}},
                u"theme",
                u"DATOS",
                u"3",
                u"oscuro",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'theme'"},
        CfgCase{"MissingKeyIsOneBlank",
                {},
                u" NoExiste ",
                u"DATOS",
                u" ",
                u"",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'NoExiste'"},
        CfgCase{"NullValueIsEmpty",
                {{u"DATOS", u"PISO", Null}},
                u"PISO",
                u"DATOS",
                u"",
                u"",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'PISO'"},
        CfgCase{"MissingThemeIsOne",
                {},
                u"THEME",
                u"DATOS",
                u"1",
                u"",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'THEME'"},
        CfgCase{"NullThemeIsOne",
                {{u"DATOS", u"THEME", Null, u"x"}},
                u"Theme",
                u"DATOS",
                u"1",
                u"x",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'Theme'"},
        CfgCase{"GeneralGroupFindsAnyGroup",
                {{u"BaseDeDatos", u"TimeOut", u"30"}},
                u"TimeOut",
                u"datos",
                u"30",
                u"",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'TimeOut'"},
        CfgCase{"OtherGroupFindsOnlyItsOwn",
                {{u"BaseDeDatos", u"TimeOut", u"30"}},
                u"TimeOut",
                u"X",
                u" ",
                u"",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'TimeOut' AND GRUPO ='X'"},
        CfgCase{"OtherGroupReadsItsRow",
                {{u"BaseDeDatos", u"TimeOut", u"30"}, {u"X", u"TimeOut", u"45"}},
                u"TimeOut",
                u"X",
                u"45",
                u"",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'TimeOut' AND GRUPO ='X'"},
        CfgCase{"DateRangeKeySendsUpperCase",
                {{u"DATOS", u"[FECHA DESDE]", u"01/05/2024"}},
                u" [fecha desde] ",
                u"DATOS",
                u"01/05/2024",
                u"",
                u"SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WITH(NOLOCK)  WHERE CLAVE = '[FECHA DESDE]'"},
        CfgCase{"ApostrophesAreDoubled",
                {{u"DATOS", u"CLA'VE", u"D'Angelo"}},
                u"CLA'VE",
                u"DATOS",
                u"D'Angelo",
                u"",
                u"SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'CLA''VE'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigTest, ClosedConnectionGivesEmptyTextAndLeavesTheAuxiliary)
{
    ModGlobal::gDB().gCnn->Close();
    // The connection was closed directly, so the layer's own flag is set to agree with it.
    ModGlobal::gDB().gOpenFlag = false;
    QString aux = QStringLiteral("antes");
    // This is empty text, not the single blank of a missing key, so a caller can tell the two
    // apart.
    EXPECT_EQ(Cfg(QStringLiteral("THEME"), aux), QString());
    EXPECT_EQ(aux, QStringLiteral("antes"));
    // The read gives up before it names the table, so the name stays blank for a later read.
    EXPECT_TRUE(ModGlobal::gTablaConfiguracion.isEmpty());
}

TEST_F(ConfigTest, AuxiliaryReadMatchesTheValueWhenGiven)
{
    putRow(QStringLiteral("DATOS"), QStringLiteral("IMPRESORA"), QStringLiteral("EPSON"), QStringLiteral("COM1"));
    EXPECT_EQ(ModGlobal::CfgAux(QStringLiteral(" impresora ")), QStringLiteral("COM1"));
    // The second argument becomes a condition on VALOR. The row holds EPSON, so HP matches nothing
    // and the answer is the single blank of a missing row.
    EXPECT_EQ(ModGlobal::CfgAux(QStringLiteral("IMPRESORA"), QStringLiteral("HP")), QStringLiteral(" "));
    EXPECT_EQ(
        sent(),
        (std::vector<QString>{
            QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'impresora'"),
            QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = "
                           "'IMPRESORA' AND VALOR = 'HP'"),
        }));
}

// Sets the table name in lower case, so the expected statements show that a name already present
// is used as it stands and not replaced by the default.
class ConfigWrite : public ConfigTest {
protected:
    void SetUp() override
    {
        // The base SetUp clears the table name, so the assignment has to follow it.
        ConfigTest::SetUp();
        ModGlobal::gTablaConfiguracion = QStringLiteral("ta_configuracion");
    }
};

TEST_F(ConfigWrite, StoresTheKeyUpperCaseAndTheValueTrimmed)
{
    GrabaCfg(QStringLiteral("usaConsultaLike"), QStringLiteral(" SI "));
    // Only the first statement is compared: the lookup, which sends the key as the caller wrote
    // it. Upper case applies to the key that is stored.
    EXPECT_EQ(sent().front(),
              QStringLiteral("SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'usaConsultaLike'"));
    EXPECT_EQ(stored(QStringLiteral("usaConsultaLike"), QStringLiteral("CLAVE")).toText(),
              QStringLiteral("USACONSULTALIKE"));
    EXPECT_EQ(stored(QStringLiteral("USACONSULTALIKE"), QStringLiteral("VALOR")).toText(), QStringLiteral("SI"));
    EXPECT_EQ(stored(QStringLiteral("USACONSULTALIKE"), QStringLiteral("GRUPO")).toText(), QStringLiteral("DATOS"));
    // When no auxiliary is given the column is Null, not empty text.
    EXPECT_TRUE(stored(QStringLiteral("USACONSULTALIKE"), QStringLiteral("VALORAUX")).isNull());
}

TEST_F(ConfigTest, AWriteBeforeAnyReadUsesTheDefaultTable)
{
    ASSERT_TRUE(ModGlobal::gTablaConfiguracion.isEmpty());
    // The table name is still blank here, so the write itself has to supply TA_CONFIGURACION.
    GrabaCfg(QStringLiteral("IncluirCuitLibrador"), QStringLiteral("SI"));
    EXPECT_EQ(sent().front(),
              QStringLiteral("SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'IncluirCuitLibrador'"));
    EXPECT_EQ(stored(QStringLiteral("INCLUIRCUITLIBRADOR"), QStringLiteral("VALOR")).toText(), QStringLiteral("SI"));
}

TEST_F(ConfigWrite, WithoutTrimmingTheValueIsStoredAsGiven)
{
    // The last argument turns trimming off for both the value and the auxiliary, so " Gracias "
    // and " pie " keep their blanks.
    GrabaCfg(QStringLiteral("Leyenda"), QStringLiteral(" Gracias "), QStringLiteral(" pie "), false,
             QStringLiteral("DATOS"), false);
    EXPECT_EQ(stored(QStringLiteral("LEYENDA"), QStringLiteral("VALOR")).toText(), QStringLiteral(" Gracias "));
    EXPECT_EQ(stored(QStringLiteral("LEYENDA"), QStringLiteral("VALORAUX")).toText(), QStringLiteral(" pie "));
}

TEST_F(ConfigWrite, GeneralGroupMovesTheRowOfAnotherGroup)
{
    // The demo row of TimeOut is in BaseDeDatos with the value 30. The general group searches
    // without a group condition, finds that row and rewrites its group, so the count stays at 1
    // and no second row appears.
    GrabaCfg(QStringLiteral("TimeOut"), 60);
    EXPECT_EQ(rowsOf(QStringLiteral("TIMEOUT")), 1);
    EXPECT_EQ(stored(QStringLiteral("TIMEOUT"), QStringLiteral("GRUPO")).toText(), QStringLiteral("DATOS"));
    EXPECT_EQ(stored(QStringLiteral("TIMEOUT"), QStringLiteral("VALOR")).toText(), QStringLiteral("60"));
}

TEST_F(ConfigWrite, OtherGroupLooksOnlyInItself)
{
    GrabaCfg(QStringLiteral("TimeOut"), 60, {}, true, QStringLiteral("Estadisticas"));
    EXPECT_EQ(sent().front(),
              QStringLiteral("SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'TimeOut' "
                             "AND GRUPO = 'Estadisticas'"));
    // The search is limited to Estadisticas, so the row in BaseDeDatos isn't found: a new one is
    // added beside it and the old one keeps its 30.
    EXPECT_EQ(rowsOf(QStringLiteral("TIMEOUT")), 2);
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("TimeOut"), aux, QStringLiteral("Estadisticas")), QStringLiteral("60"));
    EXPECT_EQ(Cfg(QStringLiteral("TimeOut"), aux, QStringLiteral("BaseDeDatos")), QStringLiteral("30"));
}

TEST_F(ConfigWrite, EmptyAuxiliaryKeepsTheStoredOne)
{
    putRow(QStringLiteral("DATOS"), QStringLiteral("IMPRESORA"), QStringLiteral("EPSON"), QStringLiteral("COM1"));
    // An empty auxiliary means that the column is left alone, so COM1 stays while the value
    // changes. Passing one is therefore no way to blank the column.
    GrabaCfg(QStringLiteral("IMPRESORA"), QStringLiteral("HP"));
    EXPECT_EQ(stored(QStringLiteral("IMPRESORA"), QStringLiteral("VALORAUX")).toText(), QStringLiteral("COM1"));
    GrabaCfg(QStringLiteral("IMPRESORA"), QStringLiteral("HP"), QStringLiteral(" LPT1 "));
    EXPECT_EQ(stored(QStringLiteral("IMPRESORA"), QStringLiteral("VALORAUX")).toText(), QStringLiteral("LPT1"));
    EXPECT_EQ(stored(QStringLiteral("IMPRESORA"), QStringLiteral("VALOR")).toText(), QStringLiteral("HP"));
}

TEST_F(ConfigWrite, ApostrophesRoundTrip)
{
    GrabaCfg(QStringLiteral("CLA'VE"), QStringLiteral("D'Angelo"), QStringLiteral("O'Brien"));
    // The apostrophe is doubled only inside the statement. The value read back below has a single
    // one.
    EXPECT_EQ(sent().front(), QStringLiteral("SELECT * FROM ta_configuracion with(nolock)  WHERE CLAVE = 'CLA''VE'"));
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("cla'VE"), aux), QStringLiteral("D'Angelo"));
    EXPECT_EQ(aux, QStringLiteral("O'Brien"));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(ConfigWrite, DeleteFlagRemovesTheRowAndWritesNothingForAMissingKey)
{
    // The last argument asks for deletion, and the value 5 is then not stored.
    GrabaCfg(QStringLiteral("THEME"), QStringLiteral("5"), {}, false, QStringLiteral("DATOS"), true, true);
    EXPECT_EQ(rowsOf(QStringLiteral("THEME")), 0);
    // With the row already gone, the same call must not insert one holding the 5.
    GrabaCfg(QStringLiteral("THEME"), QStringLiteral("5"), {}, false, QStringLiteral("DATOS"), true, true);
    EXPECT_EQ(rowsOf(QStringLiteral("THEME")), 0);
}

TEST_F(ConfigWrite, RefusedUpdateIsPassedOverInSilence)
{
    // Moving the other group's row into the general group collides with the general group's own row.
    putRow(QStringLiteral("DATOS"), QStringLiteral("TIMEOUT"), QStringLiteral("99"));
    GrabaCfg(QStringLiteral("TimeOut"), 60);
    // The caller gets no sign that the value 60 was not stored; only the unchanged rows show it.
    EXPECT_TRUE(prompter.prompts().empty());
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("TimeOut"), aux, QStringLiteral("BaseDeDatos")), QStringLiteral("30"));
    // A read for DATOS has no group condition, so it takes the first row found, which is the one
    // of BaseDeDatos with 30, and not the 99 of the general group's own row.
    EXPECT_EQ(Cfg(QStringLiteral("TimeOut"), aux, QStringLiteral("DATOS")), QStringLiteral("30"));
    EXPECT_EQ(rowsOf(QStringLiteral("TIMEOUT")), 2);
}

TEST_F(ConfigWrite, StatementThatFailsToOpenWritesNothing)
{
    // The fault hits one statement, the lookup that opens the row for writing. 208 is SQL Server's
    // number for an invalid object name.
    ModGlobal::gDB().gCnn->faultInjector().failNext(1, 208, QStringLiteral("Invalid object name."));
    // This box comes from the database layer. Answering Ignore lets the write continue without an
    // open recordset.
    prompter
        .expectMsgBox(QStringLiteral("FaultInjector - AbrirRecordset Aviso al operador!!!"),
                      QStringLiteral("Invalid object name."))
        .answer(ui::vbIgnore);
    GrabaCfg(QStringLiteral("THEME"), QStringLiteral("5"));
    EXPECT_EQ(prompter.prompts().size(), 1u) << "the store adds no message of its own";
    // The demo value 1 is still there, so the 5 was not written by any other route.
    EXPECT_EQ(stored(QStringLiteral("THEME"), QStringLiteral("VALOR")).toText(), QStringLiteral("1"));
}

// Turns the cache on by listing the running program in the settings file. Nothing is cached yet at
// that point: the cache is filled by reads or by a preload.
class ConfigCache : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        cacheOn();
    }

    // The cache is an optional that may not exist yet, so it is tested before it is searched. The
    // lookup sends no statement and leaves the log as it was.
    bool cached(const QString& clave, const QString& grupo = QStringLiteral("DATOS"))
    {
        return ModGlobal::gCfgCache && ModGlobal::gCfgCache->contains(ModGlobal::CfgCacheClave(clave, grupo));
    }
};

TEST_F(ConfigCache, KeyIsNamedByTableGroupAndKey)
{
    EXPECT_TRUE(ModGlobal::CfgCacheHabilitado());
    // Blanks are trimmed and all parts put in upper case, so spellings that the database treats as
    // the same key share one entry. The table name is still blank here, yet the key already
    // carries the default one.
    EXPECT_EQ(ModGlobal::CfgCacheClave(QStringLiteral(" UsaConsultaLike "), QStringLiteral("datos")),
              QStringLiteral("TA_CONFIGURACION|DATOS|USACONSULTALIKE"));
}

TEST_F(ConfigCache, SecondReadSendsNoStatementEvenForAMissingKey)
{
    EXPECT_EQ(Cfg(QStringLiteral("Top_Default")), QStringLiteral("1000"));
    EXPECT_EQ(Cfg(QStringLiteral("NoExiste")), QStringLiteral(" "));
    // One statement for each of the two keys. The blank answer for NoExiste is cached like a
    // value, so asking again for a missing key costs nothing.
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_EQ(Cfg(QStringLiteral("top_default")), QStringLiteral("1000"));
    EXPECT_EQ(Cfg(QStringLiteral("NoExiste")), QStringLiteral(" "));
    EXPECT_TRUE(sent().empty());
}

TEST_F(ConfigCache, WriteDropsTheKeySoTheNextReadFetchesIt)
{
    ModGlobal::gTablaConfiguracion = QStringLiteral("ta_configuracion");
    EXPECT_EQ(Cfg(QStringLiteral("Top_Default")), QStringLiteral("1000"));
    GrabaCfg(QStringLiteral("Top_Default"), 500);
    EXPECT_FALSE(cached(QStringLiteral("Top_Default")));
    // Called only to throw away the statements of the first read and the write, so that the count
    // below covers the next read alone.
    sent();
    EXPECT_EQ(Cfg(QStringLiteral("Top_Default")), QStringLiteral("500"));
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ConfigCache, BlankRemovalEmptiesTheCacheAndLetsTheNextPreloadRun)
{
    ModGlobal::CfgCachePrecargarConfiguracion(false);
    EXPECT_TRUE(ModGlobal::gCfgCacheCargada);
    EXPECT_EQ(sent().size(), 1u);
    ModGlobal::CfgCachePrecargarConfiguracion(false);
    EXPECT_TRUE(sent().empty()) << "an unforced preload runs once";

    // A blank key stands for the whole cache, not for one entry.
    ModGlobal::CfgCacheQuitar(QStringLiteral("  "), QStringLiteral("DATOS"));
    EXPECT_TRUE(ModGlobal::gCfgCache->isEmpty());
    // The flag has to fall with the contents. If it stayed true, the next unforced preload would
    // be skipped and the cache would stay empty.
    EXPECT_FALSE(ModGlobal::gCfgCacheCargada);
    ModGlobal::CfgCachePrecargarConfiguracion(false);
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_TRUE(cached(QStringLiteral("THEME")));
}

TEST_F(ConfigCache, PreloadKeepsWhatFitsAndFilesAnEmptyGroupUnderTheGeneralOne)
{
    // The limit is tested from both sides: 8000 bytes still fit, since the statement asks for more
    // than 8000, and 8001 don't.
    putRow(QStringLiteral("DATOS"), QStringLiteral("JUSTO"), QString(8000, u'x'));
    putRow(QStringLiteral("DATOS"), QStringLiteral("LARGO"), QString(8001, u'x'));
    // One long column is enough to keep a row out, even though its value "corto" would fit.
    putRow(QStringLiteral("DATOS"), QStringLiteral("AUXLARGO"), QStringLiteral("corto"), QString(8001, u'x'));
    // A row with an empty group is filed under DATOS, which is the group used to fetch it below.
    putRow(QString(), QStringLiteral("SINGRUPO"), QStringLiteral("valor"), QStringLiteral("aux"));
    ModGlobal::CfgCachePrecargarConfiguracion(true);

    const std::vector<QString> statements = sent();
    ASSERT_EQ(statements.size(), 1u);
    // The server replaces a long text with NULL and marks the row with Excedido = 1, so the long
    // text itself is not sent. The mark is needed because a plain NULL would look like an empty
    // value and be cached as one.
    EXPECT_EQ(
        statements.front(),
        QStringLiteral("SELECT CLAVE, GRUPO, CASE WHEN DATALENGTH(VALOR) > 8000 THEN NULL ELSE VALOR END AS VALOR, "
                       "CASE WHEN DATALENGTH(VALORAUX) > 8000 THEN NULL ELSE VALORAUX END AS VALORAUX, CASE WHEN "
                       "DATALENGTH(VALOR) > 8000 OR DATALENGTH(VALORAUX) > 8000 THEN 1 ELSE 0 END AS Excedido, "
                       "DATALENGTH(VALOR) AS BytesValor, DATALENGTH(VALORAUX) AS BytesValorAux FROM "
                       "TA_CONFIGURACION with(nolock)"));
    EXPECT_TRUE(cached(QStringLiteral("JUSTO")));
    EXPECT_FALSE(cached(QStringLiteral("LARGO")));
    EXPECT_FALSE(cached(QStringLiteral("AUXLARGO")));
    EXPECT_TRUE(cached(QStringLiteral("TimeOut"), QStringLiteral("BaseDeDatos")));
    QString valor, aux;
    // Asserted, because the two texts mean something only when the entry was found.
    ASSERT_TRUE(ModGlobal::CfgCacheObtener(QStringLiteral("SinGrupo"), valor, aux, QStringLiteral("DATOS")));
    EXPECT_EQ(valor, QStringLiteral("valor"));
    EXPECT_EQ(aux, QStringLiteral("aux"));

    EXPECT_EQ(Cfg(QStringLiteral("JUSTO")).size(), 8000);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(Cfg(QStringLiteral("LARGO")).size(), 8001);
    EXPECT_EQ(sent().size(), 1u) << "a value over the limit is read from the database";
}

TEST_F(ConfigCache, FailedPreloadKeepsNothingLoadedSoTheNextOneRuns)
{
    ModGlobal::gDB().gCnn->faultInjector().failNext(1, 208, QStringLiteral("Invalid object name."));
    prompter
        .expectMsgBox(QStringLiteral("FaultInjector - AbrirRecordset Aviso al operador!!!"),
                      QStringLiteral("Invalid object name."))
        .answer(ui::vbIgnore);
    ModGlobal::CfgCachePrecargarConfiguracion(false);
    EXPECT_FALSE(ModGlobal::gCfgCacheCargada);
    EXPECT_EQ(prompter.prompts().size(), 1u) << "the preload ends without a message of its own";

    // The injected fault was used up by the first attempt, so this one loads. It runs unforced
    // only because the failure left the loaded flag false.
    ModGlobal::CfgCachePrecargarConfiguracion(false);
    EXPECT_TRUE(ModGlobal::gCfgCacheCargada);
    EXPECT_TRUE(cached(QStringLiteral("THEME")));
}

TEST_F(ConfigTest, CacheOffPreloadsNothingAndReadsCreateNoCache)
{
    EXPECT_FALSE(ModGlobal::CfgCacheHabilitado());
    // Even a forced preload sends nothing while the program isn't listed.
    ModGlobal::CfgCachePrecargarConfiguracion(true);
    EXPECT_TRUE(sent().empty());
    Cfg(QStringLiteral("THEME"));
    Cfg(QStringLiteral("THEME"));
    // Without a cache, reading the same key twice costs two statements.
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_FALSE(ModGlobal::gCfgCache.has_value());
}

// The statistics database: a second SQLite file behind ModGlobal::gDBSecundaria().
class ConfigZR : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        // A separate connection creates and fills the file and is closed before the secondary
        // connection opens it.
        ado::Connection creator;
        creator.Open(
            QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(QStringLiteral("zr.db"))));
        creator.Execute(
            QStringLiteral("CREATE TABLE TA_CONFIGURACION (GRUPO varchar(30) NOT NULL, CLAVE varchar(60) NOT "
                           "NULL, VALOR text, VALORAUX text, POLITICANEGOCIO bit NOT NULL DEFAULT 0, "
                           "PRIMARY KEY (GRUPO, CLAVE))"));
        creator.Execute(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
                                       "('DATOS', 'TimeOut', '90', 'seg')"));
        creator.Close();
        // The Database part names the file created above. The tests rely on both strings reaching
        // the same file.
        zr().gConnString = QStringLiteral("Provider=SQLOLEDB;Database=zr.db");
        // gCnn is used on the next line, so the connection has to be open first. A fatal failure
        // in SetUp also keeps the test body from running.
        ASSERT_TRUE(zr().AsegurarConexion());
        zr().gCnn->statementLog().setEnabled(true);
    }

    DB_Dll& zr() { return ModGlobal::gDBSecundaria(); }

    // The column is pasted into the statement, so COUNT(*) works as well. There is no check for an
    // empty result, so with a plain column the row must exist. The query is logged too, which is
    // why the log is checked before this is called.
    QString zrValue(const QString& column)
    {
        ado::Recordset rows = zr().gCnn->Execute(QStringLiteral("SELECT ") + column
                                                 + QStringLiteral(" FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'"));
        return rows(0).Value().toText();
    }
};

TEST_F(ConfigZR, ReadsAndWritesTheStatisticsDatabase)
{
    QString aux;
    EXPECT_EQ(ModGlobal::CfgZR(QStringLiteral(" TimeOut "), aux), QStringLiteral("90"));
    EXPECT_EQ(aux, QStringLiteral("seg"));
    // The main database has Top_Default with 1000, so the blank shows which database was asked.
    EXPECT_EQ(ModGlobal::CfgZR(QStringLiteral("Top_Default"), aux), QStringLiteral(" "))
        << "the main database's keys are not there";
    EXPECT_EQ(zr().gCnn->statementLog().texts().front(),
              QStringLiteral("SELECT VALOR, valoraux FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'TimeOut'"));

    zr().gCnn->statementLog().clear();
    // The lookup carries no group condition although the group is BaseDeDatos, unlike GrabaCfg
    // with a group other than DATOS. It therefore finds the row of DATOS and moves it, and the
    // count stays at 1.
    ModGlobal::GrabaCfgZR(QStringLiteral("TimeOut"), 45, QStringLiteral(" min "), false, QStringLiteral("BaseDeDatos"),
                          true);
    EXPECT_EQ(zr().gCnn->statementLog().texts().front(),
              QStringLiteral("SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'TimeOut'"));
    EXPECT_EQ(zrValue(QStringLiteral("GRUPO")), QStringLiteral("BaseDeDatos"));
    EXPECT_EQ(zrValue(QStringLiteral("VALOR")), QStringLiteral("45"));
    EXPECT_EQ(zrValue(QStringLiteral("VALORAUX")), QStringLiteral("min"));
    EXPECT_EQ(zrValue(QStringLiteral("COUNT(*)")), QStringLiteral("1"));
    EXPECT_TRUE(sent().empty()) << "the main database is not touched";
}

// A read whose statement fails: the database layer's box, then the store's own.
class ConfigFailure : public ConfigTest {
protected:
    // Makes the next statement of the given connection fail and answers the database layer's box
    // with Abort. The recordset then stays closed, which sets off the store's own error. Taking
    // the connection as an argument lets the main and the statistics database share this.
    void failNextOpen(ado::Connection& connection)
    {
        connection.faultInjector().failNext(1, 208, QStringLiteral("Invalid object name."));
        prompter
            .expectMsgBox(QStringLiteral("FaultInjector - AbrirRecordset Aviso al operador!!!"),
                          QStringLiteral("Invalid object name."))
            .answer(ui::vbAbort);
    }
    // 3704 is ADO's error for using a closed object. Queue this after failNextOpen(), because the
    // box of the database layer appears first.
    void expectStoreBox(const QString& routine, int answer)
    {
        prompter
            .expectMsgBox(QStringLiteral("ADODB.Recordset - ") + routine + QStringLiteral(" Aviso al operador!!! - 2 "),
                          QStringLiteral("Ha ocurrido el Siguiente Error (3704)"))
            .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
            .answer(answer);
    }
};

TEST_F(ConfigFailure, IgnoreGoesOnAndAbortGivesEmptyText)
{
    struct Answer {
        int answer;
        QString result;
    };
    // Ignore carries on after the failing step and ends with THEME's default of 1. For Cfg, Retry
    // gives the same empty text as Abort, and no second box is expected.
    for (const Answer& a :
         {Answer{ui::vbIgnore, QStringLiteral("1")}, Answer{ui::vbAbort, QString()}, Answer{ui::vbRetry, QString()}}) {
        failNextOpen(*ModGlobal::gDB().gCnn);
        expectStoreBox(QStringLiteral("Cfg"), a.answer);
        QString aux = QStringLiteral("antes");
        EXPECT_EQ(Cfg(QStringLiteral("THEME"), aux), a.result) << "answer " << a.answer;
        // Checked in every round, so a box that never appeared is caught before the next round
        // queues its own.
        EXPECT_TRUE(prompter.allAnswered());
    }
}

TEST_F(ConfigFailure, StatisticsReadRunsTheFailingStepAgainOnRetry)
{
    DB_Dll& zr = ModGlobal::gDBSecundaria();
    // The secondary connection is pointed at the demo database, so no separate file is needed for
    // a read that fails anyway.
    zr.gConnString = QStringLiteral("Provider=SQLOLEDB;Database=") + DatabaseName;
    ASSERT_TRUE(zr.AsegurarConexion());
    failNextOpen(*zr.gCnn);
    expectStoreBox(QStringLiteral("CfgZR"), ui::vbRetry);
    // Retry repeats only the step that met the closed recordset and doesn't open it again, so the
    // same error returns. That is why one database box is followed by two boxes of the store, and
    // Abort is needed to end the loop.
    expectStoreBox(QStringLiteral("CfgZR"), ui::vbAbort);
    QString aux;
    EXPECT_EQ(ModGlobal::CfgZR(QStringLiteral("THEME"), aux), QString());
}

} // namespace
