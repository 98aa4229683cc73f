/*
 * Reads environment variables and the computer's and user's names, with separate branches for
 * Windows and other systems. environment() returns the object in a slot that ScopedEnvironment can
 * replace, so code that goes through it sees the replacement's values.
 */
#include "platform/sys/environment.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace sys {

namespace {

class SystemEnvironment : public Environment {
public:
    QString variable(const QString& name) const override
    {
        return qEnvironmentVariable(name.toLocal8Bit().constData());
    }

    QString computerName() const override
    {
#ifdef Q_OS_WIN
        return variable(QStringLiteral("COMPUTERNAME"));
#else
        // The short host name, as the Windows computer name has no domain part.
        const QString host = QSysInfo::machineHostName();
        // Without a dot indexOf gives -1, and left(-1) returns the whole name; "caja1.local" gives
        // "caja1".
        return host.left(host.indexOf(u'.'));
#endif
    }

    QString userName() const override
    {
#ifdef Q_OS_WIN
        return variable(QStringLiteral("USERNAME"));
#else
        // The account of the effective user id comes first, since USER is an ordinary variable
        // that can hold anything; it serves only when the account has no entry.
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
        return variable(QStringLiteral("USER"));
#endif
    }
};

Environment*& current()
{
    return core::instanceSlot<Environment, SystemEnvironment>();
}

} // namespace

Environment& environment()
{
    return *current();
}

ScopedEnvironment::ScopedEnvironment(Environment& replacement) : ScopedInstance(current(), replacement) {}

} // namespace sys
