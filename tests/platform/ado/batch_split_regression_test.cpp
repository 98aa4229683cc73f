// Batches of many IF ... ELSE statements, so the splitter's statement list grows (and moves) while
// it still looks back at the statement before: under the asan preset a stale reference shows up.
#include "platform/ado/tsql_batch.h"
#include "platform/ado/tsql_lexer.h"

#include <gtest/gtest.h>

namespace {

using ado::detail::BatchStatement;
using K = BatchStatement::Kind;

TEST(BatchSplitRegression, ManyIfElseStatementsSplitWhateverTheVectorDoes)
{
    const QString pieces[] = {
        QStringLiteral("IF 1=1 SELECT 1 ELSE SELECT 2 "),
        QStringLiteral("IF NOT EXISTS (SELECT 1 FROM T WHERE A = 1) INSERT INTO T VALUES (1) ELSE UPDATE T SET A = 2 "),
        QStringLiteral("IF 1=1 SELECT 1; ELSE SELECT 2; "),
    };
    for (int count : {1, 2, 3, 5, 8, 17, 33, 65, 129}) {
        for (const QString& piece : pieces) {
            const auto statements = ado::detail::splitBatch(ado::detail::tokenize(piece.repeated(count)));
            ASSERT_EQ(statements.size(), size_t(4 * count)) << count << ' ' << piece.toStdString();
            for (size_t i = 0; i < statements.size(); i += 4) {
                EXPECT_EQ(statements[i].kind, K::If);
                EXPECT_EQ(statements[i + 1].kind, K::Sql);
                EXPECT_EQ(statements[i + 2].kind, K::Else);
                EXPECT_EQ(statements[i + 3].kind, K::Sql);
            }
        }
    }
}

} // namespace
