/*
 * Sends the mail by running an external program that works with Outlook, and keeps a log of the
 * run. The message goes into a temporary HTML file, and the program gets its path together with
 * recipients, subject and attachments as arguments. The work is split into steps for
 * core::runSteps, which share the local variables and one error handler. A first group prepares
 * and starts the program; a second reads its output and records the result by exit code. The log
 * stays on disk, since error messages name its path.
 */
#include "sending/frm_enviar.h"

#include "sending/budget_link.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/mail_send_rules.h"

#include "output/email_aux.h"

#include "forms/msg_box_temporal.h"
#include "session/file_copy.h"
#include "session/suite_objects.h"

#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"
#include "platform/sys/process_launcher.h"

#include "core/paths.h"
#include "core/step_runner.h"
#include "core/text.h"

#include <QFile>
#include <QLineEdit>

namespace {

// The errors of the Outlook send, as signed 32-bit numbers.
constexpr long ErrorNoRecipient = -2147221494;   // 0x8004000A
// This number and its two 0x8004 neighbours are -2147221504 (0x80040000) plus 99, 10 and 3 in the
// order timeout, no recipient, program failed.
constexpr long ErrorTimeout = -2147221405;       // 0x80040063
constexpr long ErrorProgramFailed = -2147221501; // 0x80040003
constexpr long ErrorNotStarted = -2147024894;    // 0x80070002: the program could not be started

// Used both for the message on screen and for the entry in the send record.
const QString NotFound = QStringLiteral("NO SE ENCUENTRA EL ARCHIVO:");

// The program's file name comes from the installation settings and is taken relative to the
// suite's program folder.
QString outlookProgram()
{
    return core::joinPath(sys::programFolder(), core::trim(suite::installSettings().value(u"Outlook", u"Programa")));
}

// The log is a record of the run: a line that cannot be written does not change the send.
void logQuietly(const QString& logPath, const QString& entry)
{
    // Only for places outside the steps, where a second error would hide the first. The steps call
    // AppendLogFile directly, so a failed write there counts as an error of the step.
    try {
        FrmEnviar::AppendLogFile(logPath, entry);
    } catch (const core::VbError&) {
    }
}

} // namespace

// Returns normally when the program is missing, when a step's error ends the first group, and
// after a non-zero exit code. Running over the time limit throws to EnviarPyMail, whose catch
// leaves the window open.
void FrmEnviar::EnviarDesdeOutLook()
{
    FrmEnviarDialog& w = ventana();
    const QString programa = outlookProgram();
    if (!ModGlobal::ExisteArchivo(programa)) {
        MsgBoxTemporal::MuestraMensajeTemporal(NotFound + QStringLiteral("\r\n") + programa
                                                   + QStringLiteral("\r\nNECESARIO PARA EL ENVIO DE EMAIL POR OUTLOOK"),
                                               16, QStringLiteral("AVISO AL OPERADOR"), 5);
        RegistrarEnvio(true, NotFound + programa, QString(), false);
        return;
    }

    // Declared outside the steps because later steps and report read what earlier ones set. An
    // empty logPath or bodyPath means that file's step has not been reached.
    QString para, asunto, adjuntos, html, logPath, bodyPath;
    QStringList argumentos;
    sys::ProcessResult proceso;
    const auto report = [&](const core::VbError& error) {
        if (!logPath.isEmpty())
            logQuietly(logPath,
                       QStringLiteral("ERROR EnviarDesdeOutLook: ") + QString::number(error.number())
                           + QStringLiteral(" - ") + error.description());
        // Removes the message file after an error. The last step removes it too, which does no
        // harm if it is already gone.
        if (!bodyPath.isEmpty())
            QFile::remove(bodyPath);
        return ModGlobal::gUtil().MuestraError(error, std::nullopt, QStringLiteral("EnviarDesdeOutLook"));
    };
    const bool started = core::runSteps(
        report,
        {
            [&] {
                // Several addresses chosen in the look-up go to the program as one list.
                const QString texto = campo(QStringLiteral("Para"));
                // mid(1) drops element 0, so a list of three becomes the second and third joined
                // by a semicolon. Text typed by hand is passed on trimmed.
                para = sending::esSeleccionMultiple(texto) ? eMailAux::gDestinatarios.mid(1).join(u';')
                                                           : core::trim(texto);
                asunto = sending::asuntoDeEnvio(campo(QStringLiteral("Asunto")));
                adjuntos = core::trim(w.txtAttach->text());
                html = sending::withHtmlBudgetLink(campo(QStringLiteral("Mensaje")));
            },
            [&] {
                // A message that already contains an html tag, in upper or lower case, is taken as
                // a finished page; converting it again would turn its markup into text.
                if (!core::containsNoCase(html, u"<html")) {
                    core::Variant texto(html);
                    html = eMailAux::TextoAHtml(texto);
                }
                // Must run while adjuntos still holds the original list, because a later step may
                // empty it.
                html = InlineCssClasses(IncrustaCSS(html, adjuntos));
            },
            [&] {
                // Checked before a temporary file is created, so there is nothing to clean up, and
                // with logPath still empty the error is not logged.
                if (para.isEmpty())
                    throw core::VbError(ErrorNoRecipient, QStringLiteral("Destinatario vacío (--to)."));
            },
            [&] { logPath = TempFilePath(QStringLiteral("korvavinto_outlook_send"), QStringLiteral("log")); },
            [&] {
                // One web page or style sheet in the list empties the whole list: with
                // "a.pdf;estilo.css" neither file is attached.
                for (const char16_t* page : {u".html", u".htm", u".css"})
                    if (core::containsNoCase(adjuntos, page))
                        adjuntos.clear();
            },
            [&] {
                // The path is set before the write, so report can remove a partly written file if
                // SaveUtf8 fails.
                bodyPath = TempFilePath(QStringLiteral("korvavinto_mail_body"), QStringLiteral("html"));
                SaveUtf8(bodyPath, html);
            },
            [&] { AppendLogFile(logPath, QStringLiteral("INICIO - bodyFile=") + bodyPath); },
            [&] {
                // Each value is an element of its own, so spaces in a path or subject need no
                // quoting here.
                argumentos = QStringList{QStringLiteral("--to"),
                                         para,
                                         QStringLiteral("--subject"),
                                         core::trim(asunto),
                                         QStringLiteral("--log-file"),
                                         logPath,
                                         QStringLiteral("--html"),
                                         QStringLiteral("--body-file"),
                                         bodyPath};
                // Repeats the arguments for the log. An option added to argumentos has to be added
                // here too, or the log no longer shows what was run.
                QString linea = EntreComillas(programa) + QStringLiteral("  --to ") + EntreComillas(para)
                    + QStringLiteral(" --subject ") + EntreComillas(core::trim(asunto)) + QStringLiteral(" --log-file ")
                    + EntreComillas(logPath) + QStringLiteral(" --html") + QStringLiteral(" --body-file ")
                    + EntreComillas(bodyPath);
                // The list goes as a single argument, semicolons included; with nothing to attach
                // the option is left out.
                if (!adjuntos.isEmpty()) {
                    argumentos << QStringLiteral("--attach") << adjuntos;
                    linea += QStringLiteral(" --attach ") + EntreComillas(adjuntos);
                }
                // The one-line form for the record; the program itself gets the argument list.
                AppendLogFile(logPath, QStringLiteral("CMD=") + linea);
            },
            [&] {
                // A program that could not start is turned into an error here, so it goes to
                // report with the rest. Running out of time is not an error of this step and is
                // handled after the group.
                proceso = sys::launcher().run(programa, argumentos, outlookTimeLimitMs);
                if (!proceso.started)
                    throw core::VbError(ErrorNotStarted, QStringLiteral("No se pudo iniciar ") + programa);
            },
        });
    // report has already dealt with the error, and proceso may hold no result to read.
    if (!started)
        return;

    if (!proceso.finished) {
        // The launcher has ended our own child; nothing else of that name is touched.
        logQuietly(logPath, QStringLiteral("TIMEOUT esperando EXE. Se intenta taskkill."));
        throw core::VbError(
            ErrorTimeout,
            QStringLiteral("Timeout esperando envío por Outlook. Revisá Outlook (alertas / modal). Log: ") + logPath);
    }

    QString salida, errores;
    const QString codigo = QString::number(proceso.exitCode);
    // Zero is the one exit code taken as success; any other value follows the failure path in the
    // steps below.
    const bool enviado = proceso.exitCode == 0;
    core::runSteps(report,
                   {
                       [&] {
                           // Fills errores as well, which the failure message further down quotes,
                           // so this step has to come first.
                           LeerSalidaProceso(proceso, salida, errores);
                           AppendLogFile(logPath, QStringLiteral("ExitCode=") + codigo);
                           if (!salida.isEmpty())
                               AppendLogFile(logPath, QStringLiteral("STDOUT:\r\n") + salida);
                           if (!errores.isEmpty())
                               AppendLogFile(logPath, QStringLiteral("STDERR:\r\n") + errores);
                       },
                       [&] { enviado ? ConfirmaEnvio() : ErrorEnvioCuenta(); },
                       [&] {
                           // By now ErrorEnvioCuenta has run. Throwing here is what brings the
                           // failure to report, which logs it and shows it.
                           if (enviado)
                               AppendLogFile(logPath, QStringLiteral("OK - enviado."));
                           else
                               throw core::VbError(ErrorProgramFailed,
                                                   QStringLiteral("EXE devolvió código ") + codigo
                                                       + QStringLiteral("\r\nLog: ") + logPath + QStringLiteral("\r\n")
                                                       + errores);
                       },
                       [&] {
                           // Kept apart from the step above, because nothing placed after its
                           // throw would run.
                           if (!enviado)
                               RegistrarEnvio(true, QString(), QStringLiteral("EXE devolvió código ") + codigo, false);
                       },
                       [&] { QFile::remove(bodyPath); },
                   });
}
