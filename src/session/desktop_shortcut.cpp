/*
 * Creates a desktop shortcut in the platform's own format: a COM shell link on Windows, a text
 * entry elsewhere. The title alone decides the file path, and an existing file at that path ends
 * the work before anything is written. For the text entry, each argument is first quoted and the
 * whole line is then escaped; the reader undoes these two layers in the opposite order. Failures
 * leave through fail() as a VbError.
 */
#include "session/desktop_shortcut.h"

#include "core/file_replacement.h"
#include "core/paths.h"
#include "core/vb_error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <objbase.h>
#include <shlobj.h>
#endif

namespace session {

namespace {

constexpr long ErrPathFile = 75;

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// Quoted argument: the characters that keep a meaning inside quotes take a backslash, and "%" is doubled
// so it is not read as a field code.
QString quotedArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

// The escapes of a desktop entry's string value, applied over the quoting.
QString escapedValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\': escaped += QStringLiteral("\\\\"); break;
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

void fail(const QString& what)
{
    throw core::VbError(ErrPathFile, what);
}

#ifdef Q_OS_WIN
void writeLink(const QString& path, const QString& executable, const QString& arguments)
{
    // S_FALSE, given when COM was already initialised on this thread, also counts as success and
    // must be balanced by CoUninitialize. A real failure, such as another threading mode, must not
    // be balanced, hence the test of init at the end.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    bool saved = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        const std::wstring target = QDir::toNativeSeparators(executable).toStdWString();
        link->SetPath(target.c_str());
        link->SetArguments(arguments.toStdWString().c_str());
        link->SetIconLocation(target.c_str(), 0);
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            saved = SUCCEEDED(file->Save(QDir::toNativeSeparators(path).toStdWString().c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    // Comes after both interfaces are released and before fail() throws, so the error path leaves
    // COM balanced too.
    if (SUCCEEDED(init))
        CoUninitialize();
    if (!saved)
        fail(QStringLiteral("No se pudo guardar el acceso directo ") + path);
}
#endif

} // namespace

// The quoting must come first. For /opt/a$b it gives "/opt/a\$b", and the escaping then doubles
// the backslash: "/opt/a\\$b". A backslash in the path itself ends up as four.
QString desktopExec(const QString& executable, const QString& argument)
{
    return escapedValue(quotedArgument(executable) + u' ' + quotedArgument(argument));
}

QString accesoDirectoPath(const QString& title)
{
#ifdef Q_OS_WIN
    const QString extension = QStringLiteral(".lnk");
#else
    const QString extension = QStringLiteral(".desktop");
#endif
    return core::joinPath(desktopFolder(), core::safeFileName(title) + extension);
}

bool crearAccesoDirecto(const QString& title, const QString& executable, const QString& arguments)
{
    const QString path = accesoDirectoPath(title);
    // Titles that safeFileName turns into the same file name share one shortcut, so the second of
    // them gets false here.
    if (QFileInfo::exists(path))
        return false;
    if (!QDir().mkpath(desktopFolder()))
        fail(QStringLiteral("No existe la carpeta del escritorio ") + desktopFolder());
#ifdef Q_OS_WIN
    writeLink(path, executable, arguments);
#else
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + escapedValue(title)
        + QStringLiteral("\nExec=") + desktopExec(executable, arguments) + QStringLiteral("\nIcon=")
        + escapedValue(executable) + QStringLiteral("\nTerminal=false\n");
    if (!core::replaceFile(path, entry.toUtf8()))
        fail(QStringLiteral("No se pudo guardar el acceso directo ") + path);
    // Adds the owner's execute bit to the permissions the file already has; many desktops refuse
    // to start an entry without it.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
#endif
    return true;
}

} // namespace session
