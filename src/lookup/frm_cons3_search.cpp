/*
 * Turns what the user does in the lookup list into new query text, list actions and quantity
 * cells. The SQL functions take a statement and return a changed one, finding its outer clauses
 * through ado::selectClauses, so the result of one search can be narrowed by the next. The
 * quantity functions read a cell with core::val and write it through quantityText. Nothing is
 * remembered between calls.
 */
#include "lookup/frm_cons3_search.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"

#include "platform/ado/select_clauses.h"

namespace lookup {

namespace {

// Quantities are written with "." as the decimal point, as they are read.
QString quantityText(double value, QStringView pattern)
{
    return core::format(core::Variant(value), pattern, core::FormatLocale{});
}

} // namespace

QString searchPattern(const QString& text, bool usaConsultaLike)
{
    // The text is copied because replace changes a string in place. "rojo 10" gives "%rojo%10%"
    // here, while "AB*9" gives "AB%9%" in the other mode.
    if (usaConsultaLike)
        return u'%' + QString(text).replace(u' ', u'%') + u'%';
    return QString(text).replace(u'*', u'%') + u'%';
}

QString serverSearchSql(const QString& sql, const QString& column, const QString& literal)
{
    // Clauses are found by the statement's tokens, so words inside an earlier search's literal, a
    // comment or a subquery never move the condition.
    const ado::SelectClauses clauses = ado::selectClauses(sql);
    // A negative position means the clause is absent. GROUP BY is preferred because it stands
    // before ORDER BY, and a WHERE condition has to precede both.
    const qsizetype split = clauses.groupBy >= 0 ? clauses.groupBy : clauses.orderBy;
    QString head = split >= 0 ? sql.left(split) : sql;
    const QString tail = split >= 0 ? sql.mid(split) : QString();
    QString prefix;
    if (ado::hasQualifier(head, u"stk_ma_articulos"))
        prefix = QStringLiteral("stk_ma_articulos.");
    // Tested last, so this prefix wins when the statement qualifies both names.
    if (ado::hasQualifier(head, u"v_ma_articulos"))
        prefix = QStringLiteral("v_ma_articulos.");
    // Without the line break the added condition would become part of the closing comment.
    if (split < 0 && clauses.endsInLineComment)
        head += u'\n';
    const QString connector = clauses.where >= 0 ? QStringLiteral(" and ") : QStringLiteral(" where ");
    return head + connector + prefix + column + QStringLiteral(" like ") + literal + u' ' + tail;
}

bool isDateColumn(QStringView title)
{
    return core::containsNoCase(title, u"fecha") || core::containsNoCase(title, u"VENCIMIENTO");
}

std::optional<QString> dateOrderSql(const QString& sql, const QString& title)
{
    if (ado::selectClauses(sql).orderBy >= 0)
        return std::nullopt;
    QString ordered = sql + QStringLiteral(" order by ") + title;
    if (core::equalsNoCase(title, u"fechahorafinromaneo"))
        ordered += QStringLiteral(" desc ");
    return ordered;
}

ListKey listKeyAction(int keyCode, int shift, bool checkBoxes, bool usaCantidades)
{
    constexpr int Backspace = 8, Enter = 13, Space = 32, Insert = 45, Delete = 46;
    // Space also belongs to the typing keys below, so it must be tested here first: it marks a row
    // in a list with check boxes and is typed in one without.
    if (keyCode == Space && checkBoxes)
        return ListKey::ToggleMark;
    if (keyCode == Enter)
        return ListKey::Accept;
    if (usaCantidades && keyCode == Insert && shift == 1)
        return ListKey::EnterQuantity;
    if (usaCantidades && keyCode == Insert && shift == 0)
        return ListKey::AddOne;
    if (usaCantidades && keyCode == Delete && shift == 0)
        return ListKey::SubtractOne;
    // Insert (45) and Delete (46) lie just below this range, so without quantities, or with
    // another Shift state, they end as None.
    if ((keyCode >= 47 && keyCode <= 93) || (keyCode >= 97 && keyCode <= 125) || keyCode == Space)
        return ListKey::Type;
    if (keyCode == Backspace)
        return ListKey::Backspace;
    return ListKey::None;
}

QString enteredQuantity(const std::optional<QString>& answer)
{
    return quantityText(answer ? core::val(*answer) : 0.0, u"########0.00");
}

QString addedQuantity(const QString& cell)
{
    return quantityText(core::val(cell) + 1, u"########0.0");
}

SubtractedQuantity subtractedQuantity(const QString& cell)
{
    SubtractedQuantity result{quantityText(core::val(cell) - 1, u"########0.0")};
    // The test reads the rounded text, not the exact difference: "3" gives "2.0", while "1.04"
    // leaves 0.04, which is written "0.0" and therefore counts as zero.
    if (core::val(result.cell) <= 0) {
        result.cell = QStringLiteral("0.00");
        result.unmark = true;
    }
    return result;
}

} // namespace lookup
