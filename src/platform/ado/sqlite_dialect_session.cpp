#include "platform/ado/sqlite_dialect_session.h"

#include "core/sql_literal.h"
#include "platform/ado/ado_errors.h"
#include "platform/ado/sqlite_rewriter.h"
#include "platform/ado/tsql_batch.h"
#include "platform/ado/value_conversion.h"

namespace ado::detail {

namespace {

bool isDefinition(const std::vector<Token>& tokens)
{
    const int first = nextSignificant(tokens, -1);
    return first >= 0
        && (tokens[first].isWord(u"CREATE") || tokens[first].isWord(u"ALTER") || tokens[first].isWord(u"DROP"));
}

} // namespace

SqliteDialectSession::Outcome SqliteDialectSession::run(const QString& sql, ResultSet* out,
                                                        const std::vector<core::Variant>* parameters)
{
    try {
        return runStatement(sql, out, parameters);
    } catch (const ProviderError&) {
        if (transactions_.level() > 0 && !engineInTransaction())
            transactions_.reset();
        throw;
    }
}

QString SqliteDialectSession::rewrite(std::vector<Token> tokens)
{
    return rewriteForSqlite(std::move(tokens), [this]() -> const SchemaCatalog& { return schema(); },
                            transactions_.level());
}

std::optional<ResultSet> SqliteDialectSession::execute(const QString& text, long& affected, QString& sent)
{
    affected = 0;
    std::optional<ResultSet> first;
    std::optional<bool> pending; // the IF before this statement decided whether it runs
    std::optional<bool> lastCondition;
    QStringList sentParts;
    auto note = [&](const QString& sql) {
        sentParts << sql;
        sent = sentParts.join(QStringLiteral(";\n"));
    };
    for (BatchStatement& st : splitBatch(tokenize(text))) {
        using K = BatchStatement::Kind;
        if (st.kind == K::NoOp)
            continue;
        if (st.kind == K::If) {
            const QString condition = QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(rewrite(std::move(st.tokens)));
            note(condition);
            ResultSet r;
            run(condition, &r);
            lastCondition = !r.rows.empty() && r.rows[0][0].toBool();
            pending = lastCondition;
            continue;
        }
        if (st.kind == K::Else) {
            if (!lastCondition)
                throw ProviderError({providerError(156, QStringLiteral("42000"),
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
        default: {
            const bool definition = isDefinition(st.tokens);
            const QString sql = rewrite(std::move(st.tokens));
            note(sql);
            ResultSet result;
            const Outcome outcome = run(sql, first ? nullptr : &result);
            if (definition)
                schemaLoaded_ = false;
            if (outcome.hasColumns && !first)
                first = std::move(result);
            else if (!outcome.hasColumns)
                affected += outcome.changes;
            break;
        }
        }
    }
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

long SqliteDialectSession::executeWithParameters(const QString& sql, const std::vector<core::Variant>& parameters)
{
    return run(sql, nullptr, &parameters).changes;
}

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
    transactions_.rollback([this] { engineRollback(); }, source());
}

std::vector<TableEntry> SqliteDialectSession::tables()
{
    ResultSet r;
    run(QStringLiteral("SELECT name, upper(type) FROM sqlite_master WHERE type IN ('table','view') "
                       "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name"), &r);
    std::vector<TableEntry> out;
    for (const Row& row : r.rows)
        out.push_back({row[0].toText(), row[1].toText()});
    return out;
}

std::vector<ColumnEntry> SqliteDialectSession::columns(const QString& table)
{
    std::vector<ColumnEntry> out;
    for (const TableEntry& t : tables()) {
        if (!table.isEmpty() && t.name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        ResultSet r;
        try {
            run(QStringLiteral("SELECT cid, name, type, \"notnull\", dflt_value FROM pragma_table_info(%1)")
                    .arg(core::sqlStringLiteral(t.name)), &r);
        } catch (const ProviderError&) {
            continue; // a view over a missing table
        }
        for (const Row& row : r.rows) {
            ColumnEntry e;
            e.table = t.name;
            e.name = row[1].toText();
            e.ordinal = static_cast<long>(row[0].toInt64()) + 1;
            e.nullable = row[3].toInt64() == 0;
            e.hasDefault = !row[4].isNull();
            e.defaultValue = row[4].toText();
            e.declaredType = row[2].toText();
            e.column = columnOfDeclaredType(e.name, e.declaredType);
            out.push_back(std::move(e));
        }
    }
    return out;
}

QStringList SqliteDialectSession::primaryKey(const QString& table)
{
    ResultSet r;
    run(QStringLiteral("SELECT name FROM pragma_table_info(%1) WHERE pk > 0 ORDER BY pk").arg(core::sqlStringLiteral(table)), &r);
    QStringList keys;
    for (const Row& row : r.rows)
        keys << row[0].toText();
    return keys;
}

core::Variant SqliteDialectSession::lastIdentity()
{
    ResultSet r;
    run(QStringLiteral("SELECT last_insert_rowid()"), &r);
    const long long id = r.rows.empty() ? 0 : r.rows[0][0].toInt64();
    return id == 0 ? core::Variant::null() : core::Variant(id);
}

QString SqliteDialectSession::quoteIdentifier(const QString& name) const
{
    return u'"' + QString(name).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

const SchemaCatalog& SqliteDialectSession::schema()
{
    if (schemaLoaded_)
        return schema_;
    schema_.clear();
    for (const ColumnEntry& e : columns({}))
        schema_.addColumn(e.table, e.name, e.declaredType);
    schemaLoaded_ = true;
    return schema_;
}

} // namespace ado::detail
