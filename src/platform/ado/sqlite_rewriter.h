#pragma once

#include "platform/ado/schema_catalog.h"
#include "platform/ado/tsql_lexer.h"

#include <QString>

#include <functional>
#include <vector>

namespace ado::detail {

// The name of the collation that ignores case and trailing blanks.
inline constexpr char16_t CaseInsensitiveCollation[] = u"CI_PAD";
// The name of the CHECK constraints that stand for a text column's size.
inline constexpr char16_t SizeConstraint[] = u"bv_size";
// The name of the CHECK constraints that keep text that is no number out of a numeric column.
inline constexpr char16_t NumberConstraint[] = u"bv_number";

// Rewrites one T-SQL statement into SQLite's dialect: table hints and "dbo." go, TOP n becomes
// LIMIT n, DELETE gets its FROM, N'..' loses its N, "> =" closes up, ISNULL( becomes IFNULL(,
// + between texts becomes ||, dd/mm/yyyy literals against date columns become ISO text, string
// literals in comparisons get the case-insensitive collation, and CREATE TABLE / ALTER TABLE ADD
// give text columns that collation and a size check, numeric columns a check that refuses text. Nothing inside a literal is touched. The
// schema is asked for only when a literal or a + needs it.
using SchemaSource = std::function<const SchemaCatalog&()>;
QString rewriteForSqlite(std::vector<Token> tokens, const SchemaSource& schema, long tranCount);
// The same, as tokens: a literal keeps its Token::literal, so a caller can find it in the result.
std::vector<Token> rewriteTokensForSqlite(std::vector<Token> tokens, const SchemaSource& schema, long tranCount);

// "dd/mm/yyyy [hh:mm[:ss]]" (two-digit years too) as "yyyy-mm-dd hh:mm:ss"; empty when the text
// is not such a date.
QString isoFromDayMonthYear(QStringView text);

// Whether a string literal (its text, quotes included) is one the rewrite turns into ISO text
// when it meets a date column: a dd/mm/yyyy date, or blank.
bool mayBeDateLiteral(QStringView literalText);
// What such a literal becomes: its ISO text; the base date for a blank one.
QString isoOfDateLiteral(QStringView literalText);

} // namespace ado::detail
