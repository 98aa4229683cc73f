/*
 * Reads and writes keyed settings in a configuration table, on the main database or on the
 * statistics one, with an in-memory cache for the main one. A main read tries the cache, then the
 * table, and stores what it found; a write goes to the table and then drops the cached entry, so
 * the next read goes back to the table. Database work is cut into steps that share local flags,
 * and an error handler decides whether a failed step is passed over, repeated or ends the run.
 */
#include "session/config_store.h"

#include "session/program_lists.h"
#include "session/suite_objects.h"

#include "db/db_dll.h"
#include "db/report_error.h"

#include "platform/ui/prompter.h"

#include "core/numbers.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <utility>
#include <vector>

namespace ModGlobal {

namespace {

const QString FixedTable = QStringLiteral("TA_CONFIGURACION");
// Values longer than this many bytes stay out of the cache.
constexpr int CacheLimit = 8000;

// Stores the default in the global itself, so the SQL and the cache keys name the same table.
QString configurationTable()
{
    if (core::trim(gTablaConfiguracion).isEmpty())
        gTablaConfiguracion = FixedTable;
    return gTablaConfiguracion;
}

// The general group means no group filter, so a lookup then takes the first row with the key,
// whatever its GRUPO.
bool isGeneralGroup(const QString& grupo)
{
    return core::equalsNoCase(grupo, CfgGrupoDatos);
}

QString literal(const QString& text)
{
    return gDB().SQLValue(text);
}

// A statistics database that never opened is no lost link: one quiet attempt, then the user is told once,
// naming it, and its values read as missing.
bool statisticsDatabaseReady()
{
    DB_Dll& zr = gDBSecundaria();
    if (zr.gOpenFlag || zr.ReintentaConectar())
        return true;
    // exchange returns the old flag and sets it before the message box opens, so a call made while
    // the box is up does not show a second one.
    if (!std::exchange(zr.unavailableNoticeShown, true))
        ui::prompter().msgBox(QStringLiteral("No se pudo abrir la base de datos de estadísticas ") + zr.gDBName
                                  + QStringLiteral(" (servidor ") + zr.gServidor
                                  + QStringLiteral(").\r\nLos datos que se leen de ella no están disponibles; "
                                                   "revise la sección [Estadisticas] de brenvat.conf."),
                              ui::vbExclamation, QStringLiteral("Atencion"));
    return false;
}

QString fieldText(const ado::Recordset& rows, const QString& name)
{
    return gUtil().ValorCampo(rows(name).Value()).toText();
}

// The read of one key, before any further condition.
QString readStatement(const QString& table, const QString& clave)
{
    return QStringLiteral("SELECT VALOR, valoraux FROM ") + table + QStringLiteral(" with(nolock)  WHERE CLAVE = ")
        + literal(core::trim(clave));
}

// The date-range keys' statements go in upper case.
QString finishReadStatement(const QString& clave, const QString& statement)
{
    // The whole statement is raised, table name and group literal included.
    const QString key = core::trim(clave);
    if (core::equalsNoCase(key, u"[FECHA DESDE]") || core::equalsNoCase(key, u"[FECHA HASTA]"))
        return statement.toUpper();
    return statement;
}

// With Leaves, a Retry answer ends the read just as a refusal does.
enum class RetryAnswer { Leaves, RunsTheStepAgain };

// Opens `statement` forward-only and read-only on `db`, runs `readSteps` on its rows and closes it. A failure
// is reported under `routine`: Ignore goes on with the next step, Retry runs the step again when the routine
// allows it, anything else closes the rows and gives false.
bool readRows(DB_Dll& db, const QString& statement, const QString& routine, RetryAnswer retry, ado::Recordset& rows,
              std::initializer_list<core::Step> readSteps)
{
    const auto onError = [&](const core::VbError& error) {
        const int answer = ReportaError(error, std::nullopt, routine);
        if (answer == core::AnswerIgnore || (answer == core::AnswerRetry && retry == RetryAnswer::RunsTheStepAgain))
            return answer;
        return 0;
    };
    std::vector<core::Step> steps;
    steps.push_back(
        [&] { db.AbrirRecordset(statement, rows, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); });
    steps.insert(steps.end(), readSteps);
    steps.push_back([&] { db.CierraRecordset(rows); });
    if (core::runSteps(onError, steps))
        return true;
    // The closing step comes last in the list, so a run that stopped before it has not closed the
    // rows yet.
    db.CierraRecordset(rows);
    return false;
}

// Reads value and auxiliary value of the first row; a missing key gives " " and an empty auxiliary value.
bool readValue(DB_Dll& db, const QString& statement, const QString& routine, RetryAnswer retry, QString& valor,
               QString& ValorAux)
{
    ado::Recordset rows;
    bool found = false;
    return readRows(db, statement, routine, retry, rows,
                    {
                        [&] {
                            // The test and the two fields are separate steps, so Ignore after a
                            // failed VALOR still reads the auxiliary value. If the test itself
                            // fails and is ignored, `found` stays false and both outputs keep what
                            // they held.
                            found = !rows.Eof();
                            if (!found) {
                                valor = QStringLiteral(" ");
                                ValorAux.clear();
                            }
                        },
                        [&] {
                            if (found)
                                valor = fieldText(rows, QStringLiteral("Valor"));
                        },
                        [&] {
                            if (found)
                                ValorAux = fieldText(rows, QStringLiteral("ValorAux"));
                        },
                    });
}

// A missing key arrives here as a blank, so THEME reads as 1 even without a row.
QString themeDefault(const QString& clave, const QString& valor)
{
    if (core::equalsNoCase(clave, u"THEME") && core::trim(valor).isEmpty())
        return QStringLiteral("1");
    return valor;
}

int goOn(const core::VbError&)
{
    return core::AnswerIgnore;
}

// GrabaCfg and GrabaCfgZR fill this by position, so reordering the fields could swap values such
// as the two trimming flags without a compile error.
struct RowWrite {
    QString clave;
    core::Variant valor;
    QString valorAux;
    bool politicaNegocio = false;
    QString grupo;
    // Trimming turns the value into text; without it the Variant goes to the column as it was
    // passed.
    bool recortaValor = true;
    bool recortaAux = true;
    bool borrar = false;
};

// Adds the row, or updates the first one `statement` finds (or deletes it); every failure is passed over.
void writeRow(DB_Dll& db, const QString& statement, const RowWrite& write)
{
    ado::Recordset rows;
    bool found = false;
    // Stays false when a row is deleted or when there is none to delete; the column steps and
    // Update then do nothing.
    bool writes = false;
    const auto set = [&](const char16_t* column, const core::Variant& value) {
        if (writes)
            rows(QString::fromUtf16(column)) = value;
    };
    // Each column has its own step, so one that cannot be set does not keep the others from being
    // tried.
    core::runSteps(
        goOn,
        {
            [&] { db.AbrirRecordset(statement, rows, &*db.gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1, true); },
            [&] { found = !rows.Eof(); },
            [&] {
                if (!found) {
                    writes = !write.borrar;
                    if (writes)
                        rows.AddNew();
                } else if (write.borrar) {
                    rows.Delete();
                } else {
                    writes = true;
                    rows.MoveFirst();
                }
            },
            [&] { set(u"GRUPO", write.grupo); },
            [&] { set(u"CLAVE", core::trim(write.clave).toUpper()); },
            [&] { set(u"VALOR", write.recortaValor ? core::Variant(core::trim(write.valor.toText())) : write.valor); },
            [&] { set(u"PoliticaNegocio", write.politicaNegocio); },
            [&] {
                // An empty auxiliary value leaves the stored one as it was.
                if (!write.valorAux.isEmpty())
                    set(u"VALORAUX", write.recortaAux ? core::trim(write.valorAux) : write.valorAux);
            },
            [&] {
                if (writes)
                    rows.Update();
            },
            [&] { db.CierraRecordset(rows); },
        });
}

} // namespace

QString Cfg(const QString& Clave, QString& ValorAux, const QString& Grupo)
{
    DB_Dll& db = gDB();
    // A closed database gives empty text even for a key the cache holds, and leaves ValorAux
    // untouched.
    if (!db.gOpenFlag)
        return {};
    const QString table = configurationTable();
    QString valor;
    const bool cached = CfgCacheHabilitado();
    if (cached && CfgCacheObtener(Clave, valor, ValorAux, Grupo))
        return valor;

    QString statement = readStatement(table, Clave);
    if (!isGeneralGroup(Grupo))
        statement += QStringLiteral(" AND GRUPO =") + literal(Grupo);
    // A read that was given up is not cached, so the next call tries again; a missing key is
    // cached with its blank.
    if (!readValue(db, finishReadStatement(Clave, statement), QStringLiteral("Cfg"), RetryAnswer::Leaves, valor,
                   ValorAux))
        return {};
    // Done before caching, so that a hit on this entry gives the same value.
    valor = themeDefault(Clave, valor);
    if (cached)
        CfgCacheGuardar(Clave, valor, ValorAux, Grupo);
    return valor;
}

QString Cfg(const QString& Clave)
{
    QString ValorAux;
    return Cfg(Clave, ValorAux);
}

// Goes to the table on every call, without cache or group; a missing key gives a blank, a read
// that was given up gives empty text.
QString CfgAux(const QString& Clave, const QString& Valor)
{
    DB_Dll& db = gDB();
    QString statement = readStatement(configurationTable(), Clave);
    if (!Valor.isEmpty())
        statement += QStringLiteral(" AND VALOR = ") + literal(Valor);
    ado::Recordset rows;
    QString result;
    const bool read =
        readRows(db, finishReadStatement(Clave, statement), QStringLiteral("CfgAux"), RetryAnswer::Leaves, rows,
                 {
                     [&] { result = rows.Eof() ? QStringLiteral(" ") : fieldText(rows, QStringLiteral("Valoraux")); },
                 });
    return read ? result : QString();
}

void GrabaCfg(const QString& Clave, const core::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
              const QString& Grupo, bool Recortar, bool Borrar)
{
    DB_Dll& db = gDB();
    QString statement = QStringLiteral("SELECT * FROM ") + configurationTable()
        + QStringLiteral(" with(nolock)  WHERE CLAVE = ") + literal(Clave);
    if (!isGeneralGroup(Grupo))
        statement += QStringLiteral(" AND GRUPO = ") + literal(Grupo);
    writeRow(db, statement, {Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, Recortar, Borrar});
    // The entry goes even when the write failed, since writeRow passes over failures. A blank
    // Clave empties the whole cache here.
    CfgCacheQuitar(Clave, Grupo);
}

// Works on the fixed table without cache or group, and a Retry answer runs the failed step again,
// unlike in Cfg.
QString CfgZR(const QString& Clave, QString& ValorAux)
{
    if (!statisticsDatabaseReady())
        return {};
    QString valor;
    const QString statement = finishReadStatement(Clave, readStatement(FixedTable, Clave));
    if (!readValue(gDBSecundaria(), statement, QStringLiteral("CfgZR"), RetryAnswer::RunsTheStepAgain, valor, ValorAux))
        return {};
    return themeDefault(Clave, valor);
}

void GrabaCfgZR(const QString& Clave, const core::Variant& Valor, const QString& ValorAux, bool PoliticaNegocio,
                const QString& Grupo, bool Recortar)
{
    if (!statisticsDatabaseReady())
        return;
    const QString statement = QStringLiteral("SELECT * FROM ") + FixedTable
        + QStringLiteral(" with(nolock)  WHERE CLAVE = ") + literal(Clave);
    // The auxiliary value is trimmed whatever Recortar says, and the last flag rules out deletion.
    writeRow(gDBSecundaria(), statement, {Clave, Valor, ValorAux, PoliticaNegocio, Grupo, Recortar, true, false});
}

bool CfgCacheHabilitado()
{
    return session::runningProgramIsListed(u"CacheConfiguracion");
}

void CfgCacheInicializar()
{
    if (!gCfgCache)
        gCfgCache.emplace();
}

// Parts are trimmed and upper-cased, so variants in case or outer blanks share one entry: table
// TA_CONFIGURACION, group " ventas" and key "theme" give TA_CONFIGURACION|VENTAS|THEME. Having the
// table in the key keeps entries of one table from answering for another after gTablaConfiguracion
// changes.
QString CfgCacheClave(const QString& Clave, const QString& Grupo)
{
    return core::trim(configurationTable()).toUpper() + u'|' + core::trim(Grupo).toUpper() + u'|'
        + core::trim(Clave).toUpper();
}

bool CfgCacheObtener(const QString& Clave, QString& Valor, QString& ValorAux, const QString& Grupo)
{
    CfgCacheInicializar();
    const auto entry = gCfgCache->constFind(CfgCacheClave(Clave, Grupo));
    if (entry == gCfgCache->constEnd())
        return false;
    Valor = entry->valor;
    ValorAux = entry->valorAux;
    return true;
}

void CfgCacheGuardar(const QString& Clave, const QString& Valor, const QString& ValorAux, const QString& Grupo)
{
    CfgCacheInicializar();
    gCfgCache->insert(CfgCacheClave(Clave, Grupo), {Valor, ValorAux});
}

void CfgCacheQuitar(const QString& Clave, const QString& Grupo)
{
    if (!gCfgCache)
        return;
    // Clearing everything also resets the loaded flag, so the next preload reads the table again.
    // Removing one key leaves the flag set, and Cfg fetches that key when asked.
    if (core::trim(Clave).isEmpty()) {
        gCfgCache->clear();
        gCfgCacheCargada = false;
        return;
    }
    gCfgCache->remove(CfgCacheClave(Clave, Grupo));
}

void CfgCachePrecargarConfiguracion(bool Forzar)
{
    DB_Dll& db = gDB();
    if (!CfgCacheHabilitado() || !db.gOpenFlag)
        return;
    const QString table = configurationTable();
    CfgCacheInicializar();
    if (gCfgCacheCargada && !Forzar)
        return;
    // A forced reload starts from nothing, so rows since deleted from the table do not linger.
    gCfgCache->clear();

    const QString limit = QString::number(CacheLimit);
    // The server replaces oversized values with NULL, so their text is not transferred, and
    // Excedido marks the row. A value of 8000 bytes is still cached; one of 8001 has its row
    // skipped, and Cfg reads it from the table when needed.
    const QString statement = QStringLiteral("SELECT CLAVE, GRUPO,") + QStringLiteral(" CASE WHEN DATALENGTH(VALOR) > ")
        + limit + QStringLiteral(" THEN NULL ELSE VALOR END AS VALOR,")
        + QStringLiteral(" CASE WHEN DATALENGTH(VALORAUX) > ") + limit
        + QStringLiteral(" THEN NULL ELSE VALORAUX END AS VALORAUX,")
        + QStringLiteral(" CASE WHEN DATALENGTH(VALOR) > ") + limit + QStringLiteral(" OR DATALENGTH(VALORAUX) > ")
        + limit + QStringLiteral(" THEN 1 ELSE 0 END AS Excedido,")
        + QStringLiteral(" DATALENGTH(VALOR) AS BytesValor, DATALENGTH(VALORAUX) AS BytesValorAux")
        + QStringLiteral(" FROM ") + table + QStringLiteral(" with(nolock)");
    ado::Recordset rows;
    // An error ends the load without a message; entries already stored stay in use, and the loaded
    // flag is not set by this run.
    const auto leave = [](const core::VbError&) { return 0; };
    const bool loaded = core::runSteps(
        leave,
        {
            [&] { db.AbrirRecordset(statement, rows, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true); },
            [&] {
                for (; !rows.Eof(); rows.MoveNext()) {
                    QString grupo = core::trim(fieldText(rows, QStringLiteral("Grupo")));
                    // A row without a group is filed under the general one, where a general read
                    // looks it up.
                    if (grupo.isEmpty())
                        grupo = CfgGrupoDatos;
                    if (core::val(fieldText(rows, QStringLiteral("Excedido"))) == 1)
                        continue;
                    CfgCacheGuardar(fieldText(rows, QStringLiteral("Clave")), fieldText(rows, QStringLiteral("valor")),
                                    fieldText(rows, QStringLiteral("ValorAux")), grupo);
                }
            },
        });
    db.CierraRecordset(rows);
    if (loaded)
        gCfgCacheCargada = true;
}

} // namespace ModGlobal
