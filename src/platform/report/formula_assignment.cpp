/*
 * Splits "name = value" texts into their two parts and compares formula names character by
 * character, passing over blanks and letter case.
 */
#include "platform/report/formula_assignment.h"

namespace report {

namespace {

// The position of the next character that is not a blank, from `at` on.
qsizetype skipBlanks(const QString& text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

} // namespace

std::optional<FormulaAssignment> parseFormulaAssignment(const QString& text)
{
    // Only the first "=" splits: "a = b = 1" gives name "a" and value "b = 1".
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    FormulaAssignment a{text.left(eq).trimmed(), text.mid(eq + 1).trimmed()};
    if (a.name.isEmpty())
        return std::nullopt;
    return a;
}

bool sameFormulaName(const QString& a, const QString& b)
{
    qsizetype i = skipBlanks(a, 0);
    qsizetype j = skipBlanks(b, 0);
    while (i < a.size() && j < b.size()) {
        if (a[i] != b[j] && a[i].toCaseFolded() != b[j].toCaseFolded())
            return false;
        i = skipBlanks(a, i + 1);
        j = skipBlanks(b, j + 1);
    }
    // Both names must be used up, or "Total" would match "TotalDiario".
    return i == a.size() && j == b.size();
}

} // namespace report
