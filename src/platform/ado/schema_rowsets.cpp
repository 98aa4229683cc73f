/*
 * Builds the rowsets that describe a database, one row for each table or column the session lists,
 * without running a query of its own. Restrictions are taken by position: index 2 is a table name,
 * index 3 a table type or a column name, depending on the schema asked for. Each branch first sets
 * the columns and then appends rows whose cells must follow the same order. Any other schema
 * raises an ADO error.
 */
#include "platform/ado/schema_rowsets.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/connection_state.h"
#include "platform/ado/value_conversion.h"

namespace ado::detail {

namespace {

QString restriction(const std::vector<core::Variant>& restrictions, std::size_t i)
{
    // A list that is too short, a Null and an Empty all come out as an empty string, which
    // matches() takes as no restriction.
    if (i >= restrictions.size() || restrictions[i].isNull() || restrictions[i].isEmpty())
        return {};
    return restrictions[i].toText();
}

bool matches(const QString& wanted, const QString& value)
{
    return wanted.isEmpty() || wanted.compare(value, Qt::CaseInsensitive) == 0;
}

// OLE DB's schema rowsets give the base type: every text is a string (129) or wide string (130).
long baseType(long type)
{
    // Variable and long forms fold into the plain one, so adVarWChar and adLongVarWChar both give
    // adWChar. Types such as integers and dates pass through unchanged.
    switch (type) {
    case adVarChar:
    case adLongVarChar: return adChar;
    case adVarWChar:
    case adLongVarWChar: return adWChar;
    case adVarBinary:
    case adLongVarBinary: return adBinary;
    default: return type;
    }
}

Column text(const char16_t* name)
{
    // Described through a declared type, so size and type number are worked out in one place.
    return columnOfDeclaredType(QString::fromUtf16(name), QStringLiteral("nvarchar(128)"));
}
Column number(const char16_t* name, const char* type)
{
    return columnOfDeclaredType(QString::fromUtf16(name), QString::fromLatin1(type));
}

core::Variant orNull(long value, bool present)
{
    return present ? core::Variant(value) : core::Variant::null();
}

} // namespace

ResultSet schemaRowset(Session& session, long schema, const std::vector<core::Variant>& restrictions)
{
    ResultSet r;
    const QString catalog = session.catalog();
    const QString table = restriction(restrictions, 2);
    const QString fourth = restriction(restrictions, 3);
    if (schema == adSchemaTables) {
        r.columns = {text(u"TABLE_CATALOG"), text(u"TABLE_SCHEMA"), text(u"TABLE_NAME"), text(u"TABLE_TYPE"),
                     text(u"DESCRIPTION")};
        // Given its width up front, so a rowset without rows still has one cell per column, and
        // append() expects rows of exactly that width.
        r.rows = RowTable(r.columns.size());
        for (const TableEntry& t : session.tables()) {
            // Here the fourth restriction is the table type: VIEW lets only views through.
            if (!matches(table, t.name) || !matches(fourth, t.type))
                continue;
            r.rows.append(Row{catalog, QStringLiteral("dbo"), t.name, t.type, core::Variant::null()});
        }
        return r;
    }
    if (schema == adSchemaColumns) {
        r.columns = {text(u"TABLE_CATALOG"),
                     text(u"TABLE_SCHEMA"),
                     text(u"TABLE_NAME"),
                     text(u"COLUMN_NAME"),
                     number(u"ORDINAL_POSITION", "int"),
                     number(u"COLUMN_HASDEFAULT", "bit"),
                     text(u"COLUMN_DEFAULT"),
                     number(u"IS_NULLABLE", "bit"),
                     number(u"DATA_TYPE", "smallint"),
                     number(u"CHARACTER_MAXIMUM_LENGTH", "int"),
                     number(u"NUMERIC_PRECISION", "smallint"),
                     number(u"NUMERIC_SCALE", "smallint")};
        r.rows = RowTable(r.columns.size());
        // Without a table restriction the name passed is empty, and matches() then accepts the
        // columns of whatever table comes back.
        for (const ColumnEntry& c : session.columns(table)) {
            if (!matches(table, c.table) || !matches(fourth, c.name))
                continue;
            const bool isText = isTextType(c.column.type);
            // Only numeric and decimal columns report precision and scale. A decimal(10,2) ends
            // its row with Null, 10, 2; an integer column has Null in all three.
            const bool isNumeric = c.column.type == adNumeric || c.column.type == adDecimal;
            // Twelve cells for the twelve columns above: a column added or moved there needs the
            // same change here.
            r.rows.append(Row{catalog, QStringLiteral("dbo"), c.table, c.name, c.ordinal, c.hasDefault,
                              c.hasDefault ? core::Variant(c.defaultValue) : core::Variant::null(), c.nullable,
                              baseType(c.column.type), orNull(c.column.definedSize, isText),
                              orNull(c.column.precision, isNumeric), orNull(c.column.scale, isNumeric)});
        }
        return r;
    }
    raiseAdo(adErrFeatureNotAvailable, ConnectionSource);
}

} // namespace ado::detail
