#include "sending/budget_link.h"

namespace sending {

namespace {

const QString StartMarker = QStringLiteral("<a href='");
const QString EndMarker = QStringLiteral("' </a>.");

} // namespace

QString budgetLinkLabel(bool offered)
{
    return offered ? QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI") : QString();
}

QString budgetLinkMarkup(const QString& address, const QString& label)
{
    return StartMarker + address.toHtmlEscaped() + QStringLiteral("'> '") + label + EndMarker;
}

QString withoutBudgetLink(const QString& message)
{
    const qsizetype start = message.indexOf(StartMarker);
    if (start < 0)
        return message;
    const qsizetype end = message.indexOf(EndMarker);
    if (end < 0 || start >= end)
        return message;
    return message.left(start) + QStringLiteral("\r\n") + message.mid(end + EndMarker.size());
}

} // namespace sending
