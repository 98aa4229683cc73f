/*
 * Builds the SQL text of a lookup from a configured mask, a ready SELECT or a bare table name. For
 * a table without a mask, fixedColumns or discoverColumns supplies a column list with a trailing
 * comma and a sort column, in the form fallbackQuery takes. maskQuery and readyQuery also write
 * back to a caller's argument, the sort column in one and the condition in the other. Conditions
 * are joined in as plain text, so they must already be valid SQL.
 */
#include "lookup/lookup_query.h"

#include "session/suite_objects.h"

#include "platform/suite/utilidades.h"

#include "core/numbers.h"
#include "core/text.h"
#include "core/vb_error.h"

namespace lookup {

namespace {

constexpr int DefaultRowLimit = 1000;

bool isBlank(const QString& text)
{
    return core::trim(text).isEmpty();
}

QString selectTop(int rowLimit, const QString& columns)
{
    // The columns go in last, so a percent sign within them is not taken for a place to fill.
    return QStringLiteral("SELECT TOP %1 %2").arg(rowLimit).arg(columns);
}

bool equalsAny(const QString& name, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* candidate : names) {
        if (core::equalsNoCase(name, QStringView(candidate)))
            return true;
    }
    return false;
}

} // namespace

QString wrapCondition(const QString& Where)
{
    // "a=1" becomes " (a=1) ", which holds an OR inside it together when more conditions are
    // joined on.
    if (core::trim(Where).size() > 1 && !Where.startsWith(u'('))
        return QStringLiteral(" (") + Where + QStringLiteral(") ");
    return Where;
}

int rowLimit(const QString& TopConsArt)
{
    int limit = 0;
    try {
        limit = core::cInt(core::Variant(core::val(TopConsArt)));
    } catch (const core::VbError&) {
        // A number beyond the range leaves the limit unset.
    }
    // The test comes after rounding, so "0.5" rounds to 0 and also gives 1000.
    return limit == 0 ? DefaultRowLimit : limit;
}

QString cleanMaskText(const QString& text)
{
    return core::trim(ModGlobal::gUtil().QuitaCaracteres(text, QString(QChar(0)), QString(QChar(0xFF))));
}

std::optional<QString> maskQuery(const RegistroMascaraConsulta& mask, int rowLimit, QString& CampoBusqueda,
                                 const QString& Where)
{
    QString table = cleanMaskText(mask.Tabla);
    QString columns = core::trim(ModGlobal::gUtil().Reemplaza(mask.Campos, QStringLiteral("|"), QStringLiteral(",")));
    // Separators at the ends would leave empty columns: "|A|B|" becomes ",A,B," and then "A,B".
    if (columns.startsWith(u','))
        columns.remove(0, 1);
    if (columns.endsWith(u','))
        columns.chop(1);
    if (columns.isEmpty())
        columns = QStringLiteral("*");

    // The caller gets the chosen sort column back through CampoBusqueda. A mask without fields has
    // become "*", which has no comma, so it too needs a sort column from the caller.
    if (CampoBusqueda.isEmpty()) {
        const qsizetype comma = columns.indexOf(u',');
        if (comma < 0)
            return std::nullopt;
        CampoBusqueda = columns.left(comma);
    }

    // The mask's own condition takes precedence: the caller's is used only when the mask has none,
    // and the table defaults below only when both are blank.
    QString condition = cleanMaskText(mask.Condicion);
    if (condition.isEmpty() && !isBlank(Where))
        condition = Where;
    if (equalsAny(table, {u"VT_PROVEEDORES", u"VT_CLIENTES"})) {
        if (isBlank(condition))
            condition = QStringLiteral("Dada_De_Baja = 0");
    } else if (core::equalsNoCase(table, u"V_MA_ARTICULOS")) {
        table = QStringLiteral("VT_MA_ARTICULOS");
        if (isBlank(condition))
            condition = QStringLiteral("SUSPENDIDO = 0");
    }

    QString query = selectTop(rowLimit, columns) + QStringLiteral(" FROM ") + table;
    query += CampoBusqueda.isEmpty() ? QStringLiteral(" with(nolock) ") : QStringLiteral("  with(nolock) ");
    if (!isBlank(condition))
        query += QStringLiteral(" WHERE ") + condition;
    if (!CampoBusqueda.isEmpty())
        query += QStringLiteral(" ORDER BY ") + CampoBusqueda;
    return query;
}

QString readyQuery(const QString& sql, QString& Where)
{
    QString query = sql;
    // The replacement does not contain the searched name, so a query already on VT_MA_ARTICULOS is
    // left alone. One that mentions Stk_Stock_UDKG keeps the name it has.
    if (core::containsNoCase(query, u"V_MA_ARTICULOS") && !core::containsNoCase(query, u"Stk_Stock_UDKG"))
        query = ModGlobal::gUtil().ReemplazaTexto(query, QStringLiteral("V_MA_ARTICULOS"),
                                                  QStringLiteral("VT_MA_ARTICULOS"));
    if (!isBlank(Where)) {
        // The caller's Where is changed too. A condition that already contains the word is
        // appended as it stands, so it must bring its own leading blank.
        if (!core::containsNoCase(Where, u"WHERE"))
            Where = QStringLiteral(" WHERE ") + Where;
        query += Where;
    }
    return query;
}

std::optional<FixedColumns> fixedColumns(const QString& table)
{
    static const struct {
        const char16_t* table;
        FixedColumns columns;
    } Fixed[] = {
        {u"V_TA_Unidad", {QStringLiteral("Descripcion,IdUnidad,"), QStringLiteral("IdUnidad")}},
        {u"V_TA_DEPOSITO", {QStringLiteral("Descripcion,Unidad,IdDeposito,"), QStringLiteral("IdDeposito")}},
        {u"V_TA_STATUS", {QStringLiteral("Descripcion,Tipo,CodigoEstado,"), QStringLiteral("CodigoEstado")}},
    };
    // The lists keep a trailing comma because fallbackQuery removes one.
    for (const auto& fixed : Fixed) {
        if (core::equalsNoCase(table, QStringView(fixed.table)))
            return fixed.columns;
    }
    return std::nullopt;
}

DiscoveredColumns discoverColumns(const QString& table, const QStringList& fieldNames)
{
    // Two views list their key and time stamps and sort by them.
    const bool keepsKeys = equalsAny(table, {u"v_mv_mutuales", u"V_MV_TROPA_STOCK"});
    DiscoveredColumns found;
    bool taken = false;
    for (const QString& name : fieldNames) {
        // The first listed field is the provisional sort column, and each later descriptive field
        // replaces it. ID, CODIGO, NOMBRE, ACTIVO gives "ACTIVO,NOMBRE,CODIGO," sorted by NOMBRE:
        // ID is skipped, CODIGO chosen first, then NOMBRE takes over.
        bool sorts = !taken;
        if (equalsAny(name, {u"ID", u"FECHAHORA_MODIFICACION", u"FECHAHORA_GRABACION"})) {
            if (!keepsKeys)
                continue;
            // In these two views a key or time stamp replaces an earlier choice as well, so the
            // last such field or descriptive field wins.
            sorts = true;
        } else if (equalsAny(name, {u"DESCRIPCION", u"NOMBRE", u"DETALLE"})) {
            sorts = true;
        }
        found.columns = name + u',' + found.columns;
        taken = true;
        if (sorts)
            found.CampoBusqueda = name;
    }
    return found;
}

QString fallbackQuery(const QString& table, int rowLimit, const QString& columns, const QString& CampoBusqueda,
                      const QString& Where)
{
    // A copy, so the comma can be cut: "B,A," is selected as "B,A".
    QString list = columns;
    if (isBlank(list))
        list = QStringLiteral(" * ");
    else if (list.endsWith(u','))
        list.chop(1);
    const QString condition = u' ' + Where;
    QString query = selectTop(rowLimit, list) + QStringLiteral(" FROM ") + table;
    if (!isBlank(condition))
        query += QStringLiteral(" WHERE ");
    // ORDER BY is written in every case, so CampoBusqueda must not be empty. Where must come
    // without the word WHERE, which is added above.
    return query + condition + QStringLiteral(" ORDER BY ") + CampoBusqueda;
}

} // namespace lookup
