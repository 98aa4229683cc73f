/*
 * Produces a small HTML page holding the company name and leaves it on disk for use as a mail
 * footer. The work is split into steps that run in order: find the path, build the text, write the
 * file, hand the path back. Each step is the unit that the error dialog can repeat or pass over.
 */
#include "sending/mail_footer.h"

#include "session/config_store.h"

#include "db/report_error.h"
#include "platform/sys/folders.h"

#include "core/file_replacement.h"
#include "core/paths.h"
#include "core/step_runner.h"
#include "core/vb_error.h"
#include "core/windows1252.h"

#include <QFile>

namespace ModGlobal {

void GeneraArchivoPie(QString& archivo)
{
    // Declared outside the steps, which capture them by reference, because each step uses what
    // earlier ones left here.
    QString ruta;
    QString texto;
    const auto report = [](const core::VbError& error) {
        return ReportaError(error, std::nullopt, QStringLiteral("GeneraArchivoPie"));
    };
    core::runSteps(report,
                   {
                       [&] { ruta = core::joinPath(sys::tempFolder(), u"PiePag.htm"); },
                       [&] {
                           // The company name goes into markup: it is escaped so that it shows as
                           // written.
                           const QString lines[] = {
                               QStringLiteral("<HTML>"),
                               QStringLiteral("<HEAD>"),
                               QStringLiteral("</HEAD>"),
                               QStringLiteral("<BODY>"),
                               QStringLiteral("<BR>"),
                               QStringLiteral("<B>") + Cfg(QStringLiteral("NOMBRE")).toHtmlEscaped()
                                   + QStringLiteral("</B><BR>"),
                               QStringLiteral("<BR>"),
                               QStringLiteral("<BR>"),
                               QStringLiteral("</BODY>"),
                               QStringLiteral("</HTML>"),
                           };
                           // Appending starts once the whole array exists, so if reading the
                           // setting throws, `texto` is still empty and a repeated step does not
                           // double the lines.
                           for (const QString& line : lines)
                               texto += line + QStringLiteral("\r\n");
                       },
                       [&] {
                           // replaceFile tells of failure by its result, so it is turned into an
                           // exception for the step runner to report.
                           if (!core::replaceFile(ruta, core::toWindows1252(texto)))
                               throw core::VbError(75, QStringLiteral("Path/File access error"));
                       },
                       [&] { archivo = ruta; },
                   });
}

} // namespace ModGlobal
