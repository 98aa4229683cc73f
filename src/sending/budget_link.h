#pragma once

#include <QString>

namespace sending {

// The label of the budget link, empty when the link is not offered.
QString budgetLinkLabel(bool offered);
// "<a href='" + address (HTML-escaped) + "'> '" + label + "' </a>."
QString budgetLinkMarkup(const QString& address, const QString& label);
// The message with its first "<a href='" ... "' </a>." cut out and a CR LF in its place; unchanged when
// either marker is missing or the end comes first.
QString withoutBudgetLink(const QString& message);

} // namespace sending
