/*
 * Runs batches of the program's T-SQL on a SQLite engine that takes one statement at a time.
 * Execute first looks for a cached form of the text's shape and binds the new literals to it;
 * otherwise it tokenizes and splits the batch, rewrites each statement just before running it, and
 * keeps a lone data change for next time. Engine calls that run statements pass through guarded,
 * which keeps the nesting count in step with the engine. Three stores depend on the schema: the
 * catalog used for rewriting, the cached statements and the table shapes. Definitions, rollbacks
 * and expired statements must clear them before they are used again.
 */
#include "platform/ado/sqlite_dialect_session.h"

#include "platform/ado/stored_procedures.h"

#include "core/sql_literal.h"
#include "platform/ado/ado_errors.h"
#include "platform/ado/sqlite_rewriter.h"
#include "platform/ado/tsql_batch.h"
#include "platform/ado/value_conversion.h"

#include <algorithm>

namespace ado::detail {

namespace {

// A statement after which names may mean other tables or columns.
bool isDefinition(const std::vector<Token>& tokens)
{
    // The search starts at -1, before the first token; a negative result means the statement has
    // nothing but blanks or comments.
    const int first = nextSignificant(tokens, -1);
    return first >= 0
        && (tokens[first].isWord(u"CREATE") || tokens[first].isWord(u"ALTER") || tokens[first].isWord(u"DROP")
            || tokens[first].isWord(u"ATTACH") || tokens[first].isWord(u"DETACH"));
}

// What SQLite knows of a table's columns, one row a column, as columnEntry reads it.
QString tableInfoQuery(const QString& table)
{
    // The column notnull is quoted because NOTNULL is also an operator in SQLite. The column order
    // here is the index order that columnEntry, shape and the catalog's reader rely on.
    return QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(%1)")
        .arg(core::sqlStringLiteral(table));
}

// Builds an entry from one row of tableInfoQuery. SQLite numbers columns from 0 and ordinals here
// start at 1, so cid 0 becomes ordinal 1. A null dflt_value means the column has no DEFAULT
// clause; otherwise the value is the SQL text of the expression, so a string default keeps its
// quotes.
ColumnEntry columnEntry(const QString& table, std::span<const core::Variant> info)
{
    ColumnEntry e;
    e.table = table;
    e.name = info[1].toText();
    e.ordinal = static_cast<long>(info[0].toInt64()) + 1;
    e.nullable = info[3].toInt64() == 0;
    e.hasDefault = !info[4].isNull();
    e.defaultValue = info[4].toText();
    e.declaredType = info[2].toText();
    e.column = columnOfDeclaredType(e.name, e.declaredType);
    return e;
}

// Decides by the leading word alone whether a statement may be cached, so a change that starts
// with WITH is not taken and runs the ordinary way.
bool isDataChange(const std::vector<Token>& tokens)
{
    const int first = nextSignificant(tokens, -1);
    return first >= 0
        && (tokens[first].isWord(u"INSERT") || tokens[first].isWord(u"UPDATE") || tokens[first].isWord(u"DELETE"));
}

// Marks the tokens that are the shape's literals with their number.
void markLiterals(std::vector<Token>& tokens, const StatementShape& shape)
{
    // Position in the original text, rebuilt by adding up the token lengths. The N of a national
    // string is not part of the token's text but does take a place in the original: for N'ab' at 0
    // the position moves to 1, where the shape's literal starts, and then on by 4. Without that
    // step the literals after it would no longer match.
    qsizetype at = 0;
    std::size_t next = 0;
    for (Token& t : tokens) {
        if (t.national)
            ++at;
        if (next < shape.literals.size() && shape.literals[next].start == at)
            t.literal = static_cast<int>(next++);
        at += t.text.size();
    }
}

} // namespace

// Runs an engine call and, when it fails, checks whether the engine has ended the transaction by
// itself. The nesting count is then reset, since a later COMMIT or ROLLBACK would otherwise be
// meant for a transaction that is gone. The error still goes on to the caller.
template <typename F>
auto SqliteDialectSession::guarded(F&& engineCall) -> decltype(engineCall())
{
    try {
        return engineCall();
    } catch (const ProviderError&) {
        if (transactions_.level() > 0 && !engineInTransaction())
            transactions_.reset();
        throw;
    }
}

// The one way statement text reaches runStatement, so that a failure of any of them is checked by
// guarded.
SqliteDialectSession::Outcome SqliteDialectSession::run(const QString& sql, ResultSet* out,
                                                        const std::vector<core::Variant>* parameters)
{
    return guarded([&] { return runStatement(sql, out, parameters); });
}

// Gives the catalog two readers, one for the table names and one for a table's column names and
// declared types. They hold this, so the session must stay at its address, and they must not be
// called during construction, when runStatement has no implementation yet.
SqliteDialectSession::SqliteDialectSession()
    : schema_({[this] {
                   QStringList names;
                   for (const TableEntry& t : tables())
                       names << t.name;
                   return names;
               },
               [this](const QString& table) {
                   std::vector<std::pair<QString, QString>> columns;
                   ResultSet r;
                   try {
                       run(tableInfoQuery(table), &r);
                   } catch (const ProviderError&) {
                       return columns; // a view over a missing table
                   }
                   for (const auto row : r.rows)
                       columns.emplace_back(row[1].toText(), row[2].toText());
                   return columns;
               }})
{}

// Forgets everything derived from the schema. Cached statements go too, because their text was
// rewritten with the catalog as it was. This destroys the prepared statements, so a caller must
// not touch one afterwards.
void SqliteDialectSession::schemaChanged()
{
    schema_.clear();
    statements_.clear();
    shapes_.clear();
}

// Unlike schemaChanged this leaves the cached statements in place; runPrepared drops them once one
// proves to be expired.
void SqliteDialectSession::definitionsUndone()
{
    schema_.clear();
    shapes_.clear();
}

// Rewrites the statement once and cuts the result at its literals, so that pieces always has one
// entry more than bound. UPDATE t SET a = 5 WHERE b = 'x', if the rewriter leaves it alone, gives
// the pieces "UPDATE t SET a = ", " WHERE b = " and "", and is prepared with ?1 and ?2 between
// them.
std::optional<CachedStatement> SqliteDialectSession::toCache(std::vector<Token> tokens, const QString& text,
                                                             const StatementShape& shape)
{
    const std::vector<Token> out = rewriteTokensForSqlite(
        std::move(tokens), [this]() -> const SchemaCatalog& { return schema_; }, transactions_.level());
    QString joined;
    std::vector<std::pair<qsizetype, const Token*>> literals;
    for (const Token& t : out) {
        if (t.literal >= 0)
            literals.emplace_back(joined.size(), &t);
        joined += t.text;
    }
    // The pieces leave out blanks around the statement, but the literal positions count from the
    // start of joined, so from has to begin at the first character kept.
    qsizetype from = 0;
    while (from < joined.size() && joined[from].isSpace())
        ++from;
    const qsizetype end = from + joined.trimmed().size();
    CachedStatement cached;
    for (const auto& [at, token] : literals) {
        const ShapeLiteral& literal = shape.literals[static_cast<std::size_t>(token->literal)];
        const QStringView written = QStringView(text).mid(literal.start, literal.length);
        // A literal may differ from what was written only by being the converted date, since
        // runCached can repeat that conversion for a new value. Any other change gives up caching.
        const bool date = token->text != written;
        if (date && token->text != core::sqlStringLiteral(isoOfDateLiteral(written)))
            return std::nullopt; // changed in a way a new value could not follow
        cached.pieces.push_back(joined.mid(from, at - from));
        cached.bound.push_back({token->literal, date});
        from = at + token->text.size();
    }
    cached.pieces.push_back(joined.mid(from, end - from));
    // Parameters are numbered by their place in the rewritten text, while bound[k] holds the
    // literal's number in the text as written. The two orders need not agree.
    QString parameterised = cached.pieces[0];
    for (std::size_t k = 0; k < cached.bound.size(); ++k)
        parameterised += u'?' + QString::number(k + 1) + cached.pieces[k + 1];
    cached.prepared = prepare(parameterised);
    return cached;
}

// Puts the literals of text into the cached form, building the text to report and binding the
// values in the same pass. Without a prepared statement, the built text itself is run, which still
// saves the rewriting. The text is complete before the engine is called, so it is there for a
// failed run too.
long SqliteDialectSession::runCached(CachedStatement& statement, const QString& text, const StatementShape& shape,
                                     QString& sent)
{
    PreparedStatement* prepared = statement.prepared.get();
    // These strings live until the statement has run, as text does, so a binding that only refers
    // to the characters would still find them.
    std::vector<QString> values; // bound texts that are not in `text` as they are
    values.reserve(statement.bound.size());
    sent.clear();
    sent.reserve(text.size() + 16 * static_cast<qsizetype>(statement.bound.size()));
    for (std::size_t k = 0; k < statement.bound.size(); ++k) {
        const CachedStatement::Slot& slot = statement.bound[k];
        const ShapeLiteral& literal = shape.literals[static_cast<std::size_t>(slot.literal)];
        const QStringView written = QStringView(text).mid(literal.start, literal.length);
        const int index = static_cast<int>(k + 1);
        sent += statement.pieces[k];
        if (slot.date) {
            values.push_back(isoOfDateLiteral(written));
            sent += u'\'' + values.back() + u'\'';
            if (prepared)
                prepared->bindText(index, values.back());
            continue;
        }
        sent += written;
        if (!prepared)
            continue;
        if (literal.kind == Token::Kind::Number) {
            prepared->bindNumber(index, written);
            continue;
        }
        // The quotes around the literal are not part of the value, and a doubled quote inside
        // stands for one: 'it''s' is bound as it's. Only that case needs a new string; otherwise a
        // view into text is enough.
        const QStringView body = written.mid(1, written.size() - 2);
        if (body.contains(u'\'')) {
            values.push_back(body.toString().replace(QStringLiteral("''"), QStringLiteral("'")));
            prepared->bindText(index, values.back());
        } else {
            prepared->bindText(index, body);
        }
    }
    sent += statement.pieces.back();
    if (!prepared)
        return run(sent, nullptr).changes;
    return runPrepared(*prepared);
}

// Runs a statement whose values are bound, then asks whether the schema moved under it. That is
// checked after a failure as well, so that the next attempt is rewritten from the current schema.
long SqliteDialectSession::runPrepared(PreparedStatement& prepared)
{
    long changes = 0;
    try {
        changes = guarded([&] { return prepared.run(); });
    } catch (const ProviderError&) {
        if (prepared.expired())
            schemaChanged();
        throw;
    }
    // Prepared again by the engine: the schema changed under the cached statements.
    if (prepared.expired())
        schemaChanged();
    // The cache entry that owns prepared may be destroyed by now, so only the copied count is
    // used.
    return changes;
}

QString SqliteDialectSession::rewrite(std::vector<Token> tokens)
{
    return rewriteForSqlite(
        std::move(tokens), [this]() -> const SchemaCatalog& { return schema_; }, transactions_.level());
}

// Rows are kept for the first statement that returns columns, and affected adds up the statements
// that return none: two updates of 2 and 3 rows give 5. A cached data change returns early with no
// result set.
std::optional<ResultSet> SqliteDialectSession::execute(const QString& text, long& affected, QString& sent)
{
    affected = 0;
    const StatementShape shape = shapeOf(text);
    if (shape.cacheable) {
        if (CachedStatement* cached = statements_.find(shape.key)) {
            affected = runCached(*cached, text, shape, sent);
            return std::nullopt;
        }
    }
    std::vector<Token> tokens = tokenize(text);
    if (shape.cacheable)
        markLiterals(tokens, shape);
    std::vector<BatchStatement> batch = splitBatch(tokens);
    if (shape.cacheable && batch.size() == 1 && batch[0].kind == BatchStatement::Kind::Sql
        && isDataChange(batch[0].tokens)) {
        // The tokens are copied, not moved, because the loop below still needs them when toCache
        // finds no cached form.
        if (std::optional<CachedStatement> built = toCache(batch[0].tokens, text, shape)) {
            // The first run goes through runCached too, so first and repeated runs bind and report
            // alike.
            affected = runCached(statements_.insert(shape.key, std::move(*built)), text, shape, sent);
            return std::nullopt;
        }
    }
    std::optional<ResultSet> first;
    // For IF c A ELSE B with c false, pending is false and A is skipped, which uses it up. ELSE
    // then takes the opposite of lastCondition, so pending is true and B runs.
    std::optional<bool> pending; // the IF before this statement decided whether it runs
    std::optional<bool> lastCondition;
    QStringList sentParts;
    // Called before the statement runs, so that sent includes the one that fails.
    auto note = [&](const QString& sql) {
        sentParts << sql;
        sent = sentParts.join(QStringLiteral(";\n"));
    };
    for (BatchStatement& st : batch) {
        using K = BatchStatement::Kind;
        if (st.kind == K::NoOp)
            continue;
        if (st.kind == K::If) {
            const QString condition =
                QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(rewrite(std::move(st.tokens)));
            note(condition);
            ResultSet r;
            run(condition, &r);
            // A condition that is unknown because of a null falls to the ELSE of the CASE and
            // counts as false, as in T-SQL.
            lastCondition = !r.rows.empty() && r.rows[0][0].toBool();
            pending = lastCondition;
            continue;
        }
        if (st.kind == K::Else) {
            if (!lastCondition)
                throw ProviderError(
                    {providerError(156, QStringLiteral("42000"),
                                   QStringLiteral("Incorrect syntax near the keyword 'ELSE'."), source())});
            pending = !*lastCondition;
            continue;
        }
        if (pending) {
            const bool runIt = *pending;
            pending.reset();
            if (!runIt)
                continue;
        }
        switch (st.kind) {
        case K::BeginTran:
            note(QStringLiteral("BEGIN"));
            beginTransaction();
            break;
        case K::Commit:
            note(QStringLiteral("COMMIT"));
            commit();
            break;
        case K::Rollback:
            note(QStringLiteral("ROLLBACK"));
            rollback();
            break;
        case K::Savepoint:
        case K::RollbackTo: {
            definitionsUndone();
            // Outside a transaction SQLite's SAVEPOINT would open one by itself, which the nesting
            // count would not know of.
            if (transactions_.level() == 0)
                throw ProviderError({providerError(
                    628, QStringLiteral("25000"),
                    QStringLiteral("Cannot issue SAVE TRANSACTION when there is no BEGIN TRANSACTION."), source())});
            const QString name = u'"' + QString(st.savepoint).replace(u'"', QStringLiteral("\"\"")) + u'"';
            const QString sql =
                (st.kind == K::Savepoint ? QStringLiteral("SAVEPOINT ") : QStringLiteral("ROLLBACK TO ")) + name;
            note(sql);
            run(sql, nullptr);
            break;
        }
        default: {
            const bool definition = isDefinition(st.tokens);
            // Rewritten only when its turn comes, because the catalog and the nesting level may
            // have been changed by the statements before it.
            const QString sql = rewrite(std::move(st.tokens));
            note(sql);
            if (definition)
                forgetStatements(); // a prepared statement must not hold on to what is dropped or altered
            ResultSet result;
            // Once a result is kept, later rows are not collected, though the statement still
            // runs.
            const Outcome outcome = run(sql, first ? nullptr : &result);
            if (definition)
                schemaChanged();
            if (outcome.hasColumns && !first)
                first = std::move(result);
            else if (!outcome.hasColumns)
                affected += outcome.changes;
            break;
        }
        }
    }
    // Also covers a batch in which nothing was noted: sent becomes empty instead of keeping the
    // caller's old text.
    sent = sentParts.join(QStringLiteral(";\n"));
    return first;
}

ResultSet SqliteDialectSession::query(const QString& text, const std::vector<core::Variant>& parameters, QString& sent)
{
    sent = rewrite(tokenize(text));
    ResultSet result;
    run(sent, &result, &parameters);
    return result;
}

ResultSet SqliteDialectSession::callProcedure(const QString& name, const std::vector<core::Variant>& parameters,
                                              QString& sent)
{
    const std::optional<QString> select = sqliteProcedureSelect(name);
    if (!select)
        throw ProviderError(
            {providerError(2812, QStringLiteral("42000"),
                           QStringLiteral("Could not find stored procedure '%1'.").arg(name), source())});
    return query(*select, parameters, sent);
}

long SqliteDialectSession::executePrepared(const QString& text, const std::vector<core::Variant>& parameters,
                                           QString& sent)
{
    // Kept beside the shapes of the literal statements, under a key no shape has.
    const CachedStatement& kept = keep(u'\u0001' + text, [&] { return rewrite(tokenize(text)); });
    // Copied before the run, which may clear the cache and kept with it.
    sent = kept.pieces.front();
    return runKept(kept, parameters);
}

// The text goes to the engine without rewriting. Its own key prefix keeps it apart from the same
// text given to executePrepared, whose kept form is rewritten.
long SqliteDialectSession::executeWithParameters(const QString& sql, const std::vector<core::Variant>& parameters)
{
    // A recordset writes each row it changes with the same text.
    return runKept(keep(u'\u0002' + sql, [&] { return sql; }), parameters);
}

// The callback is called only when the key is new, so a repeated statement costs no rewriting.
// Nothing is stored when it or prepare throws. The reference points into the cache and must not be
// used after the cache is cleared.
const CachedStatement& SqliteDialectSession::keep(const QString& key, const std::function<QString()>& sql)
{
    if (const CachedStatement* cached = statements_.find(key))
        return *cached;
    CachedStatement built;
    built.pieces.push_back(sql());
    built.prepared = prepare(built.pieces.front());
    return statements_.insert(key, std::move(built));
}

long SqliteDialectSession::runKept(const CachedStatement& statement, const std::vector<core::Variant>& parameters)
{
    PreparedStatement* prepared = statement.prepared.get();
    if (!prepared)
        return run(statement.pieces.front(), nullptr, &parameters).changes;
    // Parameters are numbered from 1, so parameters[0] goes to the first question mark.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        prepared->bindValue(static_cast<int>(i + 1), parameters[i]);
    return runPrepared(*prepared);
}

// SQLite refuses a BEGIN inside a transaction, so the engine's call is handed to the nesting
// object instead of being made here.
long SqliteDialectSession::beginTransaction()
{
    return transactions_.begin([this] { engineBegin(); });
}

void SqliteDialectSession::commit()
{
    transactions_.commit([this] { engineCommit(); }, source());
}

void SqliteDialectSession::rollback()
{
    // Done before the rollback, so the shapes and the catalog are forgotten even if it throws.
    definitionsUndone();
    transactions_.rollback([this] { engineRollback(); }, source());
}

std::vector<TableEntry> SqliteDialectSession::tables()
{
    ResultSet r;
    // An underscore matches any character in LIKE, so it is escaped; only names that really start
    // with sqlite_ are left out.
    run(QStringLiteral("SELECT name, upper(type) FROM sqlite_master WHERE type IN ('table','view') "
                       "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"),
        &r);
    std::vector<TableEntry> out;
    for (const auto row : r.rows)
        out.push_back({row[0].toText(), row[1].toText()});
    return out;
}

// An empty name lists the columns of every table and view, read afresh; a given name is answered
// from the kept shapes, with no entries if it is unknown.
std::vector<ColumnEntry> SqliteDialectSession::columns(const QString& table)
{
    if (!table.isEmpty())
        return shape(table).columns;
    std::vector<ColumnEntry> out;
    for (const TableEntry& t : tables()) {
        ResultSet r;
        try {
            run(tableInfoQuery(t.name), &r);
        } catch (const ProviderError&) {
            continue; // a view over a missing table
        }
        for (const auto row : r.rows)
            out.push_back(columnEntry(t.name, row));
    }
    return out;
}

QStringList SqliteDialectSession::primaryKey(const QString& table)
{
    return shape(table).keys;
}

long long SqliteDialectSession::schemaVersion()
{
    ResultSet r;
    run(QStringLiteral("PRAGMA schema_version"), &r);
    return r.rows.empty() ? 0 : r.rows[0][0].toInt64();
}

// Returns the columns and key of a table, reading them only if they are not kept for the current
// schema version. An unknown name is kept as an empty shape. The reference points into shapes_ and
// may not outlive the next call or a clearing, so callers copy what they need at once.
const SqliteDialectSession::TableShape& SqliteDialectSession::shape(const QString& table)
{
    // The session's own definitions forget the shapes as they run; another connection's move the version.
    const long long version = schemaVersion();
    if (version != shapesVersion_) {
        shapes_.clear();
        shapesVersion_ = version;
    }
    const QString key = table.toLower();
    if (const auto known = shapes_.constFind(key); known != shapes_.constEnd())
        return *known;
    TableShape read;
    // The name as a statement would take it: a temporary table before a table of the database.
    ResultSet named;
    run(QStringLiteral("SELECT name FROM (SELECT name, type, 0 AS o FROM sqlite_temp_master UNION ALL "
                       "SELECT name, type, 1 FROM sqlite_master) WHERE type IN ('table','view') AND name = %1 "
                       "COLLATE NOCASE ORDER BY o LIMIT 1")
            .arg(core::sqlStringLiteral(table)),
        &named);
    if (!named.rows.empty()) {
        const QString name = named.rows[0][0].toText();
        ResultSet info;
        try {
            run(tableInfoQuery(name), &info);
        } catch (const ProviderError&) {
            // a view over a missing table has no columns
        }
        // The pk value is the column's place in the key, from 1, or 0 outside it. With PRIMARY KEY
        // (b, a) on columns a and b, a has 2 and b has 1, so sorting gives b, a.
        std::vector<std::pair<long long, QString>> keys;
        for (const auto row : info.rows) {
            read.columns.push_back(columnEntry(name, row));
            if (row[5].toInt64() > 0)
                keys.emplace_back(row[5].toInt64(), read.columns.back().name);
        }
        std::sort(keys.begin(), keys.end());
        for (const auto& [order, column] : keys)
            read.keys << column;
    }
    return *shapes_.insert(key, std::move(read));
}

core::Variant SqliteDialectSession::lastIdentity()
{
    ResultSet r;
    run(QStringLiteral("SELECT last_insert_rowid()"), &r);
    const long long id = r.rows.empty() ? 0 : r.rows[0][0].toInt64();
    // SQLite reports 0 when the connection has not inserted a row yet, which is given as null.
    return id == 0 ? core::Variant::null() : core::Variant(id);
}

// A quote inside the name is doubled, so a"b becomes "a""b" and stays one identifier.
QString SqliteDialectSession::quoteIdentifier(const QString& name) const
{
    return u'"' + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

} // namespace ado::detail
