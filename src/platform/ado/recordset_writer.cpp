/*
 * Turns a recordset's pending change into an INSERT, UPDATE or DELETE and runs it through the
 * session. Values travel as parameters for the ? marks, in the order of the marks, while table and
 * column names are quoted into the text. Updates and deletes find their row through locate, which
 * works from the values first read, so position must still be on that row. What the session tells
 * of the table's columns, key and type is asked once and then kept in the state.
 */
#include "platform/ado/recordset_writer.h"

#include "platform/ado/tsql_batch.h"
#include "platform/ado/tsql_lexer.h"
#include "platform/ado/value_conversion.h"

#include "core/vb_error.h"

namespace ado::detail {

namespace {

using K = Token::Kind;

bool isName(const Token& t)
{
    return t.kind == K::Word || t.kind == K::QuotedName;
}

const QStringList& tableColumns(RecordsetState& st)
{
    if (!st.tableColumns) {
        QStringList names;
        for (const ColumnEntry& e : st.session->columns(st.table))
            names << e.name;
        st.tableColumns = names;
    }
    return *st.tableColumns;
}

const QStringList& keys(RecordsetState& st)
{
    // An empty list is an answer too: a table without a key is not asked about again.
    if (!st.keys)
        st.keys = st.session->primaryKey(st.table);
    return *st.keys;
}

// Long text and binary columns are left out when a row is found by its values: SQL Server does not
// compare text, ntext or image with =.
bool comparable(const Column& c)
{
    return c.type != adLongVarChar && c.type != adLongVarWChar && c.type != adLongVarBinary;
}

struct Where {
    QString text;
    std::vector<core::Variant> parameters;
};

// The condition that finds the row again: its key, or all of its original values.
Where locate(RecordsetState& st, std::span<const core::Variant> original)
{
    QList<int> columns;
    // The key serves only if the recordset holds all of its columns. With a key of OrderId and
    // LineNo and only OrderId selected, indexOf gives -1 for LineNo and every table column that
    // can be compared is used instead.
    bool byKey = !keys(st).isEmpty();
    for (const QString& key : keys(st)) {
        const int i = st.indexOf(key);
        byKey = byKey && i >= 0;
        columns << i;
    }
    if (!byKey) {
        // Drops the key columns gathered so far, which may include a -1 that must not reach the
        // indexing below.
        columns.clear();
        const QStringList& inTable = tableColumns(st);
        for (int i = 0; i < static_cast<int>(st.columns.size()); ++i)
            if (comparable(st.columns[i]) && inTable.contains(st.columns[i].name, Qt::CaseInsensitive))
                columns << i;
    }
    Where w;
    QStringList parts;
    for (int i : columns) {
        const QString name = st.session->quoteIdentifier(st.columns[i].name);
        // In SQL, = NULL matches no row, so a Null needs IS NULL and adds no parameter. Values 7
        // and Null for Id and Note give two conditions but one parameter.
        if (original[static_cast<std::size_t>(i)].isNull()) {
            parts << name + QStringLiteral(" IS NULL");
        } else {
            parts << name + QStringLiteral(" = ?");
            w.parameters.push_back(original[static_cast<std::size_t>(i)]);
        }
    }
    w.text = parts.join(QStringLiteral(" AND "));
    return w;
}

bool isView(RecordsetState& st)
{
    if (!st.view) {
        // Set before the search, so a name that is not in the list counts as a table and is not
        // searched for again.
        st.view = false;
        for (const TableEntry& t : st.session->tables())
            if (t.name.compare(st.table, Qt::CaseInsensitive) == 0)
                st.view = t.type == u"VIEW";
    }
    return *st.view;
}

[[noreturn]] void rowNotFound()
{
    throw ProviderError({Error(hrRowNotFound,
                               QStringLiteral("Row cannot be located for updating. Some values may have been changed "
                                              "since it was last read."),
                               QStringLiteral("HY000"), 0, RecordsetSource)});
}

} // namespace

QString singleTableOf(const QString& source)
{
    const std::vector<Token> t = tokenize(source);
    int i = nextSignificant(t, -1);
    if (i < 0 || !t[i].isWord(u"SELECT"))
        return {};
    // Keywords and commas count only outside parentheses. SELECT a, (SELECT MAX(b) FROM u) FROM t
    // gives t: the inner FROM is at depth 1, and the first comma comes before any FROM at depth 0.
    int depth = 0;
    int from = -1;
    for (int k = i; k < static_cast<int>(t.size()); ++k) {
        if (t[k].isPunct(u'('))
            ++depth;
        else if (t[k].isPunct(u')'))
            --depth;
        else if (depth == 0
                 && (t[k].isWord(u"DISTINCT") || t[k].isWord(u"UNION") || t[k].isWord(u"JOIN") || t[k].isWord(u"GROUP")
                     || t[k].isWord(u"EXCEPT") || t[k].isWord(u"INTERSECT")))
            return {};
        else if (depth == 0 && from < 0 && t[k].isWord(u"FROM"))
            from = k;
        else if (depth == 0 && from >= 0 && t[k].isPunct(u','))
            return {};
    }
    int name = from < 0 ? -1 : nextSignificant(t, from);
    if (name < 0 || !isName(t[name]))
        return {};
    // owner.table: the table is the last part
    for (int dot = nextSignificant(t, name); dot >= 0 && t[dot].isPunct(u'.'); dot = nextSignificant(t, name)) {
        // For dbo.Orders, name moves from dbo to Orders, and the loop ends when no dot follows. A
        // dot without a name after it gives an empty result.
        const int next = nextSignificant(t, dot);
        if (next < 0 || !isName(t[next]))
            return {};
        name = next;
    }
    return t[name].name();
}

void insertRow(RecordsetState& st)
{
    const QStringList& inTable = tableColumns(st);
    QStringList names;
    QStringList marks;
    std::vector<core::Variant> values;
    for (std::size_t i = 0; i < st.columns.size(); ++i) {
        // Changed columns that are not in the table, such as a computed one, are not written. The
        // flags in changed run parallel to columns.
        if (!st.changed[i] || !inTable.contains(st.columns[i].name, Qt::CaseInsensitive))
            continue;
        names << st.session->quoteIdentifier(st.columns[i].name);
        marks << QStringLiteral("?");
        values.push_back(st.buffer[i]);
    }
    const QString table = st.session->quoteIdentifier(st.table);
    // Without any column to write, an empty list in parentheses would not be valid, hence DEFAULT
    // VALUES. The arguments go to one arg call, so a %1 inside a name is not taken for a
    // placeholder.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
    st.connection->log.add(sql, sql);
    st.session->executeWithParameters(sql, values);
    // A single key column still Null in the buffer takes the identity the database has just given
    // out. A key of several columns is left as it is.
    if (keys(st).size() == 1) {
        const int key = st.indexOf(keys(st).front());
        if (key >= 0 && st.buffer[key].isNull())
            st.buffer[key] = fromStorage(st.columns[key], st.session->lastIdentity());
    }
}

void updateRow(RecordsetState& st)
{
    const QStringList& inTable = tableColumns(st);
    QStringList sets;
    std::vector<core::Variant> values;
    for (std::size_t i = 0; i < st.columns.size(); ++i) {
        if (!st.changed[i] || !inTable.contains(st.columns[i].name, Qt::CaseInsensitive))
            continue;
        sets << st.session->quoteIdentifier(st.columns[i].name) + QStringLiteral(" = ?");
        values.push_back(st.buffer[i]);
    }
    // Nothing to set means no statement at all, since an UPDATE with an empty SET is not valid.
    if (sets.isEmpty())
        return;
    // Reads the stored row, not the buffer: if the key was edited from 5 to 7, the database still
    // has the row under 5.
    const Where where = locate(st, st.rows[static_cast<std::size_t>(st.position)]);
    // The marks of SET come before those of WHERE in the text, so their values must come first as
    // well.
    values.insert(values.end(), where.parameters.begin(), where.parameters.end());
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(st.session->quoteIdentifier(st.table), sets.join(QStringLiteral(", ")), where.text);
    st.connection->log.add(sql, sql);
    // A count of zero is an error for a table but not for a view. isView is asked only after a
    // zero count, which spares other writes the list of tables.
    if (st.session->executeWithParameters(sql, values) == 0 && !isView(st))
        rowNotFound();
}

void deleteRow(RecordsetState& st)
{
    // Only the database changes here: rows, rowDeleted and deleted stay as they are.
    const Where where = locate(st, st.rows[static_cast<std::size_t>(st.position)]);
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(st.session->quoteIdentifier(st.table), where.text);
    st.connection->log.add(sql, sql);
    if (st.session->executeWithParameters(sql, where.parameters) == 0 && !isView(st))
        rowNotFound();
}

} // namespace ado::detail
