/*
 * Writes a budget link into a message with fixed marker texts and finds it again by the same
 * markers, to escape its address or to cut it out. Nothing parses HTML, so the writer and both
 * readers depend on identical markers.
 */
#include "sending/budget_link.h"

#include <optional>
#include <utility>

namespace sending {

namespace {

const QString StartMarker = QStringLiteral("<a href='");
const QString EndMarker = QStringLiteral("' </a>.");
const QString LabelMarker = QStringLiteral("'> '");

// Where the first budget link starts and ends (the end marker's position), when the message holds one.
std::optional<std::pair<qsizetype, qsizetype>> budgetLink(const QString& message)
{
    const qsizetype start = message.indexOf(StartMarker);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = message.indexOf(EndMarker);
    if (end < 0 || start >= end)
        return std::nullopt;
    return std::pair{start, end};
}

} // namespace

QString budgetLinkLabel(bool offered)
{
    return offered ? QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI") : QString();
}

QString budgetLinkMarkup(const QString& address, const QString& label)
{
    return StartMarker + address + LabelMarker + label + EndMarker;
}

QString withHtmlBudgetLink(const QString& message)
{
    const auto link = budgetLink(message);
    if (!link)
        return message;
    const qsizetype from = link->first + StartMarker.size();
    // Searched backwards from the end marker, so a label marker inside the address still counts as
    // address. When there is none the result is -1 and the message stays as it is.
    const qsizetype to = message.lastIndexOf(LabelMarker, link->second);
    if (to < from)
        return message;
    // toHtmlEscaped leaves apostrophes alone, yet here they delimit the attribute. Apply once: a
    // second pass would escape the ampersands again.
    const QString address = message.mid(from, to - from).toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
    return message.left(from) + address + message.mid(to);
}

QString withoutBudgetLink(const QString& message)
{
    const auto link = budgetLink(message);
    if (!link)
        return message;
    return message.left(link->first) + QStringLiteral("\r\n") + message.mid(link->second + EndMarker.size());
}

} // namespace sending
