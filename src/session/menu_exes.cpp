/*
 * Starts what a menu entry points to: an Edge command, a program with a path, the local web
 * application or a program in the suite's folder. MenuExes runs as a list of steps that share
 * local variables; the flags terminado and iniciado let the first matching branch switch off the
 * later ones, so the order of the steps decides which branch wins. Programs receive the session as
 * one command line, while browser commands go first to the ticket login of ModKorvaCore and then
 * to AbrirEnEdge. Resultado ends as a process id or 1, and 0 brings up the closing message.
 */
#include "session/menu_exes.h"

#include "session/browser_command.h"
#include "session/korva_core.h"
#include "session/password_argument.h"

#include "db/db_dll.h"
#include "db/report_error.h"
#include "state/session_state.h"

#include "platform/sys/environment.h"
#include "platform/sys/folders.h"
#include "platform/sys/process_launcher.h"
#include "platform/sys/url_opener.h"
#include "platform/ui/prompter.h"

#include "core/paths.h"
#include "core/step_runner.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <QFileInfo>
#include <QProcess>

namespace ModGlobal {
namespace {

const QString Crlf = QStringLiteral("\r\n");
const QString LocalWebApp = QStringLiteral("http://localhost:5055/");
// The runtime's "File not found", raised when a program cannot be started.
constexpr long ErrFileNotFound = 53;
// What the system's shell gives when nothing can open an address.
constexpr int ShellNoAssociation = 31;

// The session as the suite's command line carries it, every element filled; the password enciphered.
QString sessionCommandLine(const QString& adicional)
{
    // The user, cash desk and connection come from the session globals at the moment of the call,
    // so they must be set before a program is started.
    const DB_Dll& db = gDB();
    return QStringLiteral(" ; @server=") + db.gServidor + QStringLiteral("; @dbname=") + db.gDBName
        + QStringLiteral("; @usuario=") + gUsuarioLogeado + QStringLiteral("; @Password=")
        + session::passwordArgument(gPassword) + QStringLiteral("; @ParametroAdicional=") + adicional
        + QStringLiteral("; korva@ ; @UsuarioLogeado = ") + gUsuarioLogeado + QStringLiteral("; @Caja=") + gCaja + u';';
}

// Starts the program (found in any letter case) with the command line as its arguments, split at blanks
// so that the started program reads the same text back; its process id.
long startProgram(const QString& program, const QString& commandLine)
{
    const QString path = core::normalizeSeparators(core::trim(program));
    // When no file matches, the path is tried as it stands and the launcher decides; only its
    // failure raises error 53.
    const std::optional<QString> found = core::findPathNoCase(path);
    const std::optional<qint64> id =
        sys::launcher().startDetached(found ? *found : path, commandLine.split(u' ', Qt::SkipEmptyParts));
    if (!id)
        throw core::VbError(ErrFileNotFound, QStringLiteral("File not found: ") + program);
    return static_cast<long>(*id);
}

} // namespace

// Resultado is not cleared here: the last step tests the caller's own value if no branch has set
// it. ParametroAdicional is changed in the caller's variable too.
void MenuExes(const QString& Destino, QString& ParametroAdicional, long& Resultado)
{
    QString linea;
    QString comandoEdge;
    bool terminado = false; // the browser branch ended the operation without the closing message
    bool iniciado = false;  // something was started: steps 6 to 8 are passed over
    const auto informe = [](const core::VbError& error) {
        return ReportaError(error, std::nullopt, QStringLiteral("MenuExes"));
    };
    core::runSteps(
        informe,
        {
            [&] {
                // Drops the first word: "12 ALTA" becomes "ALTA", and text without a blank stays
                // whole. This must come before the command line is built from it.
                const qsizetype blank = ParametroAdicional.indexOf(u' ');
                if (blank >= 0)
                    ParametroAdicional = ParametroAdicional.mid(blank + 1);
            },
            [&] { linea = sessionCommandLine(ParametroAdicional); },
            [&] {
                // Only this trimmed copy loses its "shell:" prefix; the later steps work on
                // Destino itself and cut the prefix on their own.
                comandoEdge = core::trim(Destino);
                if (core::startsWithNoCase(comandoEdge, u"shell:"))
                    comandoEdge = core::trim(QStringView(comandoEdge).mid(6));
            },
            [&] {
                if (!core::startsWithNoCase(comandoEdge, u"msedge ") && !core::equalsNoCase(comandoEdge, u"msedge"))
                    return;
                // Set before the attempt, so a failed browser start does not fall through to the
                // program branches, which would take the command for a file name.
                terminado = true;
                // The ticket login goes first. It returns true even after a failure of its own, so
                // AbrirEnEdge runs only for commands it did not recognise.
                if (ModKorvaCore::AbrirKorvaCoreDirecto(comandoEdge, true) || AbrirEnEdge(comandoEdge)) {
                    Resultado = 1;
                    return;
                }
                ui::prompter().msgBox(QStringLiteral("No se pudo abrir Microsoft Edge.") + Crlf + comandoEdge,
                                      ui::vbCritical, QStringLiteral("Atencion"));
            },
            [&] {
                // A backslash marks a destination with its own path. The first 6 characters are
                // taken off as "shell:", so shell:C:\Suite\Ventas.exe starts C:\Suite\Ventas.exe.
                if (terminado || !Destino.contains(u'\\'))
                    return;
                // Set before the start because startProgram can throw: a later step must not then
                // look for the same program elsewhere.
                iniciado = true;
                Resultado = startProgram(Destino.mid(6), linea);
            },
            [&] {
                if (terminado || iniciado || !core::containsNoCase(Destino, LocalWebApp))
                    return;
                iniciado = true;
                QString direccion = core::replaceNoCase(Destino, u"shell:", u"");
                QString host = gDB().gServidor;
                host = host.left(host.indexOf(u'/') < 0 ? host.size() : host.indexOf(u'/'));
                host = host.left(host.indexOf(u'\\') < 0 ? host.size() : host.indexOf(u'\\'));
                AbrirUrl(core::replaceNoCase(direccion, u"localhost", host));
                // AbrirUrl reports its own failure, so 1 is set either way and the closing message
                // stays away.
                Resultado = 1;
            },
            [&] {
                if (terminado || iniciado)
                    return;
                // What remains is a bare file name, looked up in the program folder:
                // shell:Stock.exe starts Stock.exe from there.
                const QString programa = core::containsNoCase(Destino, u"SHELL") ? Destino.mid(6) : Destino;
                Resultado = startProgram(core::joinPath(sys::programFolder(), programa), linea);
            },
            [&] {
                if (!terminado && Resultado == 0)
                    ui::prompter().msgBox(QStringLiteral("Opcion no Implementada!") + u'\r'
                                              + QStringLiteral("Comuniquese con su proveedor de sistemas"),
                                          ui::vbCritical, QStringLiteral("Atencion"));
            },
        });
}

bool AbrirEnEdge(const QString& Comando)
{
    const QString comando = core::trim(Comando);
    // The 7 characters are "msedge" and its blank. A bare msedge leaves no parameters and opens
    // the browser without an address.
    const QString parametros =
        core::startsWithNoCase(comando, u"msedge ") ? core::trim(QStringView(comando).mid(7)) : QString();
    const QString navegador = RutaEdge();
    // splitCommand keeps double-quoted text together as one argument. True means only that the
    // process started.
    if (!navegador.isEmpty())
        return sys::launcher().startDetached(navegador, QProcess::splitCommand(parametros)).has_value();
    // Without a browser program the desktop's default opens the address, without the app window.
    QString direccion = ModKorvaCore::UrlDeParametroApp(comando);
    // Without "--app=", the parameters count as an address only if they are a single word with
    // "://"; with a blank they could also hold switches, and the result is false.
    if (direccion.isEmpty() && parametros.contains(u"://") && !parametros.contains(u' '))
        direccion = parametros;
    return !direccion.isEmpty() && sys::openUrl(direccion);
}

QString RutaEdge()
{
    const QString configurado = session::configuredBrowser();
    // A configured browser wins and is returned without checking that it exists.
    if (!configurado.isEmpty())
        return configurado;
    // Tried in this order; a variable that is not set is skipped, since its path would otherwise
    // begin at the root.
    for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)", "LocalAppData"}) {
        const QString carpeta = sys::environment().variable(QString::fromLatin1(variable));
        if (carpeta.isEmpty())
            continue;
        const std::optional<QString> found = core::findPathNoCase(
            core::normalizeSeparators(carpeta + QStringLiteral("\\Microsoft\\Edge\\Application\\msedge.exe")));
        // A folder with the program's name does not count.
        if (found && QFileInfo(*found).isFile())
            return *found;
    }
    return {};
}

void AbrirUrl(const QString& Url)
{
    const QString direccion = core::trim(Url);
    if (direccion.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("URL vacia"), ui::vbExclamation);
        return;
    }
    // The message shows code 31 for every failure, whatever its cause.
    if (!sys::openUrl(direccion))
        ui::prompter().msgBox(QStringLiteral("No se pudo abrir la URL: ") + direccion + Crlf
                                  + QStringLiteral("Codigo: ") + QString::number(ShellNoAssociation),
                              ui::vbCritical);
}

} // namespace ModGlobal
