// Any text through the T-SQL lexer, the batch splitter and the SQLite rewrite, against a schema
// with text, number and date columns.
#include "platform/ado/schema_catalog.h"
#include "platform/ado/sqlite_rewriter.h"
#include "platform/ado/tsql_batch.h"
#include "platform/ado/tsql_lexer.h"

#include "core/vb_error.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

const ado::detail::SchemaCatalog& schema()
{
    static const ado::detail::SchemaCatalog catalog = [] {
        ado::detail::SchemaCatalog c;
        c.addColumn(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("varchar(10)"));
        c.addColumn(QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("money"));
        c.addColumn(QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("datetime"));
        c.addColumn(QStringLiteral("TA_CAJAS"), QStringLiteral("CONFIDENCIAL"), QStringLiteral("smallint"));
        return c;
    }();
    return catalog;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const auto tokens = ado::detail::tokenize(text);
        for (const ado::detail::BatchStatement& statement : ado::detail::splitBatch(tokens))
            (void)ado::detail::rewriteForSqlite(statement.tokens, schema, 0);
        (void)ado::detail::rewriteForSqlite(tokens, schema, 1);
    } catch (const core::VbError&) {
        // A statement the rewrite refuses is an answer, not a fault.
    }
    return 0;
}
