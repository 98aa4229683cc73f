#include "session/command_line.h"

#include "session/password_argument.h"
#include "session/suite_objects.h"

#include "platform/ado/login_connection_string.h"

#include "core/text.h"

#include <QCoreApplication>
#include <QStringList>

namespace session {
namespace {

std::optional<QString>& overridden()
{
    static std::optional<QString> line;
    return line;
}

// How an item of the line was found.
struct Item {
    bool present = false;
    // The value, when a ";" ends the item (or, for the additional parameter, always).
    std::optional<QString> value;
};

// The additional parameter is read even when nothing ends it, as far as its name is long.
constexpr qsizetype UnterminatedLength = 19;

Item readItem(const QString& line, QStringView name, bool unterminatedTakesNext = false)
{
    const qsizetype start = line.indexOf(name, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype valueStart = start + name.size();
    const qsizetype end = line.indexOf(u';', start);
    QString raw;
    if (end >= 0)
        raw = line.mid(valueStart, end - valueStart);
    else if (unterminatedTakesNext)
        raw = line.mid(valueStart, UnterminatedLength);
    else
        return {true, std::nullopt};
    return {true, core::trim(ModGlobal::gUtil().QuitaCaracteres(raw, QStringLiteral("=")))};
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

CommandLineValues readCommandLine(const QString& line, const CommandLineSession& before, bool storedPasswordAllowed)
{
    CommandLineValues read;
    CommandLineSession& session = read.session;
    session = before;

    session.parametroAdicional = readItem(line, u"@ParametroAdicional", true).value.value_or(QString());
    const Item menu = readItem(line, u"@Menu");
    session.menu = menu.present ? menu.value.value_or(before.menu) : QString();
    read.server = readItem(line, u"@Server").value.value_or(QString());
    read.database = readItem(line, u"@DbName").value.value_or(QString());
    read.user = readItem(line, u"@Usuario").value.value_or(QString());
    const Item logged = readItem(line, u"@UsuarioLogeado");
    session.usuarioLogeado = logged.present ? logged.value.value_or(before.usuarioLogeado) : QString();
    const Item password = readItem(line, u"@Password");
    read.password = passwordFromArgument(password.value.value_or(QString()));
    const Item caja = readItem(line, u"@Caja");
    session.caja = caja.present ? caja.value.value_or(before.caja) : QStringLiteral("1");

    if (core::trim(session.usuarioLogeado).isEmpty())
        session.usuarioLogeado = core::trim(read.user);
    if (password.present) {
        // The password named after the database stands for the one stored for the user; that lets a
        // command line in without a password, so the installation has to allow it.
        const bool stored = storedPasswordAllowed && core::equalsNoCase(read.password, read.database);
        session.password = stored ? QStringLiteral("* *") : read.password;
        read.storedPassword = stored;
    }
    return read;
}

void applyOracleServer(CommandLineValues& line, QString& connString)
{
    const QString server = core::trim(line.server);
    if (server.isEmpty() || !server.startsWith(u'#'))
        return;
    line.server = server.mid(1);
    if (connString.isEmpty())
        connString = ado::oracleConnectionString(line.database, line.user, line.password);
}

} // namespace session
