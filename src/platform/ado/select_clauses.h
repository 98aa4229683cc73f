#pragma once

#include <QString>
#include <QStringView>

namespace ado {

// Where the clauses of a SELECT text's outer statement begin, found by its tokens: a word inside a
// literal, a quoted name, a comment or parentheses (a subquery) is no clause. -1 for an absent clause.
struct SelectClauses {
    qsizetype where = -1;
    qsizetype groupBy = -1; // the GROUP of GROUP BY
    qsizetype orderBy = -1; // the ORDER of ORDER BY
    // The text ends inside a line comment, so what is written after it must start on a new line.
    bool endsInLineComment = false;
};
SelectClauses selectClauses(QStringView sql);

// Whether `name` stands in the text as a qualifier ("name." outside literals and comments), any case.
bool hasQualifier(QStringView sql, QStringView name);

} // namespace ado
