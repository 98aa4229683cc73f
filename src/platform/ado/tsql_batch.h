#pragma once

#include "platform/ado/tsql_lexer.h"

#include <vector>

namespace ado::detail {

// One statement of a T-SQL batch and what the back end must do with it.
struct BatchStatement {
    enum class Kind {
        NoOp, // GO, USE, session SET options
        BeginTran,
        Commit,
        Rollback,
        Savepoint,  // SAVE TRAN[SACTION] name
        RollbackTo, // ROLLBACK TRAN[SACTION] name: back to that savepoint, the transaction goes on
        If,         // tokens hold the condition only
        Else,
        Sql, // anything the server runs
    };
    Kind kind = Kind::Sql;
    std::vector<Token> tokens;
    QString savepoint; // the name of Savepoint and RollbackTo
};

// Splits a batch into statements: at ";" and where a statement keyword starts a new statement
// (T-SQL needs no separators), keeping trigger bodies, CASE ... END and parentheses whole.
std::vector<BatchStatement> splitBatch(const std::vector<Token>& tokens);

// Index of the next/previous significant token, or -1.
int nextSignificant(const std::vector<Token>& tokens, int from);
int previousSignificant(const std::vector<Token>& tokens, int from);

} // namespace ado::detail
