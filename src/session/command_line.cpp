#include "session/command_line.h"

#include <QCoreApplication>
#include <QStringList>

namespace session {
namespace {

std::optional<QString>& overridden()
{
    static std::optional<QString> line;
    return line;
}

} // namespace

QString commandLine()
{
    if (overridden())
        return *overridden();
    return QCoreApplication::arguments().mid(1).join(u' ');
}

ScopedCommandLine::ScopedCommandLine(const QString& line) : previous_(overridden())
{
    overridden() = line;
}

ScopedCommandLine::~ScopedCommandLine()
{
    overridden() = previous_;
}

} // namespace session
