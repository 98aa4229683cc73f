#pragma once

#include <QString>

namespace sending {

// The label of the budget link, empty when the link is not offered.
QString budgetLinkLabel(bool offered);
// "<a href='" + address + "'> '" + label + "' </a>.", the address as it is: the message may go as plain text.
QString budgetLinkMarkup(const QString& address, const QString& label);
// The message made ready for an HTML body: the address of its first budget link HTML-escaped, so that no
// character of it ends the attribute or reads as an entity.
QString withHtmlBudgetLink(const QString& message);
// The message with its first "<a href='" ... "' </a>." cut out and a CR LF in its place; unchanged when
// either marker is missing or the end comes first.
QString withoutBudgetLink(const QString& message);

} // namespace sending
