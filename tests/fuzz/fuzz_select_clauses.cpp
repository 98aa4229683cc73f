// Any text as a typed search quoted into a statement, and as a statement of its own: the clauses of the
// statement stay where they were whatever the quoted text holds, and no text crashes the clause finder
// or the password redaction.
#include "platform/ado/connection_string.h"
#include "platform/ado/select_clauses.h"

#include "core/sql_literal.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)ado::selectClauses(text);
    (void)ado::hasQualifier(text, u"v_ma_articulos");
    (void)ado::redactPasswords(text, {text});

    const QString head = QStringLiteral("SELECT A FROM T -- x\n WHERE A like ") + core::sqlStringLiteral(text)
        + QStringLiteral(" and B like ") + core::sqlStringLiteral(text) + u' ';
    const QString sql = head + QStringLiteral("ORDER BY A");
    const ado::SelectClauses clauses = ado::selectClauses(sql);
    if (clauses.where != sql.indexOf(u"WHERE") || clauses.orderBy != head.size() || clauses.groupBy != -1
        || clauses.endsInLineComment || ado::hasQualifier(sql, u"v_ma_articulos"))
        std::abort();
    return 0;
}
