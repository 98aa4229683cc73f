/*
 * Checks for tables and columns, adds missing columns, and reads the largest or smallest value of
 * a column. The schema checks and AddField run as steps under core::runSteps, with errors answered
 * by the main object's error box, while the value queries go through aggregateOf and let errors
 * reach the caller. VerCampoDB ties the first group together: table check, column check, then
 * AddField.
 */
#include "db/db_dll.h"
#include "db/key_statements.h"

#include "core/numbers.h"
#include "core/step_runner.h"
#include "core/text.h"

namespace {

// The main object reports the error even when another instance failed, so its gLogErr is the one
// used. The button pressed goes back to runSteps as the handler's answer.
int reportToMain(const core::VbError& error, const QString& routine)
{
    return ModGlobal::gDB().TratamientoErrores(error, std::nullopt, routine);
}

// Walks a schema rowset for a row whose column, trimmed, names `name`.
bool rowsetNames(ado::Recordset& rows, const QString& column, const QString& name)
{
    // Reads on from the current row without going back to the first, so the rowset must be freshly
    // opened. Case and outer blanks don't count: " codigo " matches "CODIGO".
    const QString wanted = core::trim(name);
    while (!rows.Eof()) {
        if (core::equalsNoCase(core::trim(rows(column).Value().toText()), wanted))
            return true;
        rows.MoveNext();
    }
    return false;
}

// A blank condition adds no WHERE, which would leave the statement incomplete.
QString whereClause(const QString& condition)
{
    const QString trimmed = core::trim(condition);
    return trimmed.isEmpty() ? QString() : QStringLiteral(" WHERE ") + trimmed;
}

// The single value of "SELECT <function>(<field>) AS <alias> FROM <table><rest>" as the suite reads a
// field; nullopt when the query gives no row.
std::optional<core::Variant> aggregateOf(ado::Connection& cnn, KorvaVinto2::Utilidades& util, const QString& function,
                                         const QString& alias, const QString& table, const QString& field,
                                         const QString& rest)
{
    ado::Recordset rows;
    const QString statement = QStringLiteral("SELECT ") + function + u'(' + field + QStringLiteral(") AS ") + alias
        + QStringLiteral(" FROM ") + table;
    // `rest` follows the table name directly and must bring its own leading space. MAX or MIN
    // without GROUP BY gives one row even when nothing matches, so an empty match arrives as a
    // Null value passed to ValorCampo, not as nullopt.
    rows.Open(statement + rest, cnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    if (rows.Bof())
        return std::nullopt;
    rows.MoveFirst();
    return util.ValorCampo(rows(alias).Value());
}

} // namespace

// Compares names only, whatever schema the table belongs to. The result stays false when the
// rowset is empty or could not be read.
bool DB_Dll::ExisteTablaDB(const QString& Tabla)
{
    bool found = false;
    ado::Recordset rows;
    const auto onError = [](const core::VbError& error) {
        return reportToMain(error, QStringLiteral("VerificaCampos"));
    };
    core::runSteps(onError,
                   {
                       [&] { rows = gCnn->OpenSchema(ado::adSchemaTables); },
                       [&] {
                           if (!rows.Bof())
                               found = rowsetNames(rows, QStringLiteral("TABLE_NAME"), Tabla);
                       },
                   });
    return found;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo)
{
    // With an Oracle provider on the main object each column counts as present, so VerCampoDB
    // never sends an ALTER TABLE there.
    if (core::containsNoCase(ModGlobal::gDB().gProveedor, u"ORACLE"))
        return true;
    bool found = false;
    ado::Recordset rows;
    const auto onError = [](const core::VbError& error) {
        return reportToMain(error, QStringLiteral("VerificaCampos"));
    };
    core::runSteps(onError,
                   {
                       [&] {
                           // The restrictions are catalog, schema, table and column, in that
                           // order. The column is left open because rowsetNames compares it,
                           // ignoring case and blanks.
                           rows = gCnn->OpenSchema(ado::adSchemaColumns, {gDBName, {}, Tabla, {}});
                       },
                       [&] {
                           if (!rows.Bof())
                               found = rowsetNames(rows, QStringLiteral("COLUMN_NAME"), Campo);
                       },
                   });
    return found;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const std::optional<core::Variant>& ValorDefault)
{
    const auto onError = [](const core::VbError& error) { return reportToMain(error, QStringLiteral("errAddField")); };
    core::runSteps(onError,
                   {
                       [&] {
                           const QString nullability =
                               PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
                           // The default's text goes in as it is, so a text default must bring its
                           // own quotes. Table T, column C, type int, no nulls and default 0 give
                           // "ALTER TABLE dbo.T ADD C int Not Null  CONSTRAINT DF_T_C DEFAULT
                           // (0)".
                           const QString defaultClause = ValorDefault
                               ? QStringLiteral(" CONSTRAINT DF_") + core::trim(Tabla) + u'_' + core::trim(Campo)
                                   + QStringLiteral(" DEFAULT (") + ValorDefault->toText() + u')'
                               : QString();
                           EjecutaConsultaSQL(QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ")
                                              + Campo + u' ' + Tipo + nullability + defaultClause);
                       },
                   });
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo,
                        bool PermiteNulos, const std::optional<core::Variant>& ValorDefault)
{
    // The order matters: the column is looked up only once the table is known to exist, and is
    // added only when that look-up misses. With Agregar false the database is not touched.
    if (Agregar && ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo))
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    // True in every case, so the result does not tell whether the column was there or was added.
    return true;
}

core::Variant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, const core::Variant& Tipo,
                                  QString* Condicion)
{
    const QString withoutZeroCodes = QStringLiteral("substring(ltrim(idarticulo),1,1)<>'0'");
    QString ownCondition;
    // Bound to the caller's variable when one is given, so the filter added below stays in it
    // after the call.
    QString& condition = Condicion ? *Condicion : ownCondition;
    // Article codes that begin with zero are left out once; a maximum that still begins with zero stands.
    bool zeroCodesLeftOut = false;
    // Runs at most twice. If V_MA_ARTICULOS gives "0950", the filter on idarticulo is added and
    // the query repeated; the second result is accepted whatever it begins with, because the flag
    // is then set.
    for (;;) {
        const std::optional<core::Variant> found = aggregateOf(
            *gCnn, *util_, QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo, whereClause(condition));
        if (!found)
            return {};
        const core::Variant& mayor = *found;
        if (!zeroCodesLeftOut && core::equalsNoCase(QueTabla, u"V_MA_ARTICULOS")
            && core::trim(mayor.toText()).startsWith(u'0')) {
            condition =
                condition.isEmpty() ? u' ' + withoutZeroCodes : condition + QStringLiteral(" and ") + withoutZeroCodes;
            zeroCodesLeftOut = true;
            continue;
        }
        // Type code 7 returns the value as it was read; any other type goes through core::val, so
        // a code does not come back as its original text.
        if (db::adoTypeCode(Tipo) == 7)
            return mayor;
        return core::val(mayor.toText());
    }
}

core::Variant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, const core::Variant&,
                                  const std::optional<QString>& Condicion)
{
    // The table hint has to stand between the table name and WHERE, so it leads `rest`: "FROM T
    // with(nolock)  WHERE x=1". With it, SQL Server also reads rows that are not yet committed.
    const std::optional<core::Variant> menor =
        aggregateOf(*gCnn, *util_, QStringLiteral("MIN"), QStringLiteral("MENOR"), QueTabla, QueCampo,
                    QStringLiteral("  with(nolock) ") + whereClause(Condicion.value_or(QString())));
    return menor ? core::Variant(core::val(menor->toText())) : core::Variant();
}

core::Variant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, const core::Variant&,
                                        const QString& Condicion)
{
    // Trimming only decides whether there is a condition; the text itself is sent as given. Unlike
    // BuscaMaximo, codes that begin with zero get no second query here.
    const QString where = core::trim(Condicion).isEmpty() ? QString() : QStringLiteral(" WHERE ") + Condicion;
    const std::optional<core::Variant> mayor =
        aggregateOf(*gCnn, *util_, QStringLiteral("MAX"), QStringLiteral("MAYOR"), QueTabla, QueCampo, where);
    // Empty only when the query gave no row; otherwise the value passes through core::val, and the
    // type argument has no effect.
    return mayor ? core::Variant(core::val(mayor->toText())) : core::Variant();
}
