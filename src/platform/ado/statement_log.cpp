/*
 * Appends statement texts in call order while logging is enabled, and copies the callers' texts
 * out as a separate list.
 */
#include "platform/ado/statement_log.h"

namespace ado {

std::vector<QString> StatementLog::texts() const
{
    std::vector<QString> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_)
        out.push_back(e.text);
    return out;
}

void StatementLog::add(QString text, QString sent)
{
    if (enabled_)
        entries_.push_back({std::move(text), std::move(sent)});
}

} // namespace ado
