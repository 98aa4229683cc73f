#include "platform/report/formula_assignment.h"

namespace report {

namespace {

QString squeezed(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        if (!c.isSpace())
            out += c;
    return out;
}

} // namespace

std::optional<FormulaAssignment> parseFormulaAssignment(const QString& text)
{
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
    return squeezed(a).compare(squeezed(b), Qt::CaseInsensitive) == 0;
}

} // namespace report
