/*
 * Builds one SELECT with its bound values from what the code-search control holds, and takes
 * result lines apart again. codeSearchQuery tries three forms in a fixed order: the article and
 * price join when a price list is given, the grouped MA_MODELOS query, then a general form made of
 * the binding's own names. The typed text goes in only as the bound pattern of containsPattern,
 * while condicion, where a form uses it, is spliced in as SQL.
 */
#include "lookup/code_search_query.h"

#include "lookup/busqueda_codigo_format.h"

#include "core/text.h"

namespace lookup {

namespace {

constexpr qsizetype LineGap = 50;
constexpr qsizetype CodeLength = 15;

} // namespace

QString containsPattern(const QString& buscar)
{
    // The text "ab cd" gives "%ab%cd%".
    return QStringLiteral("%") + QString(buscar).replace(u' ', u'%') + QStringLiteral("%");
}

bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'$' && c != u'#' && c != u'.' && c != u'[' && c != u']')
            return false;
    return true;
}

std::optional<CodeSearchQuery> codeSearchQuery(const CodeSearchInput& in)
{
    const QString pattern = containsPattern(in.buscar);
    if (!core::trim(in.idLista).isEmpty()) {
        // Values bind by position: the join's ? comes first, so the list leads and the pattern
        // follows twice.
        return CodeSearchQuery{
            QStringLiteral("select top 100 DESCRIPCION, v_ma_articulos.IDarticulo from v_ma_articulos inner join "
                           "v_ma_precios on v_ma_articulos.idarticulo = v_ma_precios.idarticulo and idlista = ?   "
                           "where (v_ma_articulos.idarticulo like ? or Descripcion like ?)  ")
                + in.condicion + QStringLiteral(" order by DESCRIPCION "),
            {core::Variant(FmtLeerCodigo(in.idLista, 4)), core::Variant(pattern), core::Variant(pattern)}};
    }
    if (core::equalsNoCase(in.tabla, u"MA_MODELOS")) {
        return CodeSearchQuery{
            QStringLiteral("select top 100 NOMBRE from MA_MODELOS where NOMBRE like ?  GROUP BY NOMBRE "),
            {core::Variant(pattern)}};
    }
    const bool derived = !in.tablaParameters.empty();
    // Blanks around a name are kept by some bindings; the server reads the name without them.
    const QString tabla = derived ? in.tabla : core::trim(in.tabla);
    // A derived table holds blanks and brackets that isPlainName refuses, so its text skips the
    // test.
    if (!isPlainName(in.descripcion) || !isPlainName(in.codigo) || (!derived && !isPlainName(tabla)))
        return std::nullopt;
    CodeSearchQuery q;
    q.sql = QStringLiteral("select top 100 ") + in.descripcion + u',' + in.codigo + QStringLiteral(" from ") + tabla
        + QStringLiteral(" where (") + in.descripcion + QStringLiteral(" like ? or ") + in.codigo
        + QStringLiteral(" like ? )  ") + in.condicion + QStringLiteral(" order by ") + in.descripcion;
    // The derived table's ? marks stand before the where clause, so its values go first.
    q.parameters = in.tablaParameters;
    q.parameters.push_back(core::Variant(pattern));
    q.parameters.push_back(core::Variant(pattern));
    return q;
}

QString resultLine(const QString& descripcion, const QString& codigo)
{
    return descripcion + QString(LineGap, u' ') + codigo;
}

QString codeOfLine(const QString& line)
{
    return core::trim(core::right(core::trim(line), CodeLength));
}

QString descriptionOfLine(const QString& line)
{
    // The code's length comes out of the gap: "abc", 50 blanks and "12" make 55 characters, of
    // which 5 are kept and trimmed to "abc".
    return core::trim(line.left(std::max<qsizetype>(0, line.size() - LineGap)));
}

} // namespace lookup
