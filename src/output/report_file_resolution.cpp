/*
 * Turns the file text configured for a report into the path that is printed from. The text passes
 * through four steps that share one variable: a blank one gets a default form, one without the
 * extension is placed in the program folder, the result is looked up on disk, and the path is
 * exchanged for its cached copy where there is one. The order matters, as each step works on what
 * the one before left.
 */
#include "output/report_file_resolution.h"

#include "output/report_cache.h"
#include "output/report_files.h"

#include "db/db_dll.h"
#include "session/file_copy.h"
#include "session/pass_over.h"

#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include "core/paths.h"
#include "core/text.h"

#include <QFileInfo>

namespace output {

QString reportFormsFolder()
{
    return core::withTrailingSeparator(sys::programFolder());
}

std::optional<QString> openableFile(const QString& path)
{
    QString unquoted = path;
    unquoted.remove(u'"');
    const std::optional<QString> found = core::findPathNoCase(unquoted);
    if (found && ModGlobal::ExisteArchivo(*found))
        return found;
    return std::nullopt;
}

} // namespace output

namespace ModGlobal {

namespace {

bool fileExists(const QString& path)
{
    const std::optional<QString> found = core::findPathNoCase(path);
    return found && QFileInfo(*found).isFile();
}

// The purchase vouchers' form for a voucher type whose system is "Compras", else "".
QString purchaseForm(const QString& type, const QString& folder)
{
    // The form's path comes back without a check that the file exists.
    const QString sistema = gDB().DatosTabla(QStringLiteral("V_TA_CPTE"), type, QStringLiteral("SISTEMA")).toText();
    return core::equalsNoCase(core::trim(sistema), u"Compras") ? folder + QStringLiteral("CpteCompras.RPT") : QString();
}

// The form of a report or voucher form that has no file of its own: the name's form, else the voucher
// type's form for names like "FC-A", "CBC-A" or "CBCT-A", else the purchase form; "" when none applies.
QString defaultForm(const QString& nombre, const QString& folder)
{
    const QString own = folder + nombre + QStringLiteral(".rpt");
    if (fileExists(own))
        return own;
    QString file;
    // The name must be a type of 2 to 4 characters, a dash and one more character: "CBCT-A" has 6,
    // so the type length is 4 and the dash stands at index 4. The range is tested first, which
    // keeps the index valid for shorter names.
    const qsizetype typeLength = nombre.size() - 2;
    if (typeLength >= 2 && typeLength <= 4 && nombre[typeLength] == u'-') {
        const QString typeForm = folder + nombre.left(typeLength) + QStringLiteral(".RPT");
        if (fileExists(typeForm))
            file = typeForm;
    } else {
        file = purchaseForm(nombre, folder);
    }
    // For "FC-A" with neither "FC-A.rpt" nor "FC.RPT" in the folder, this asks for the system of
    // type "FC".
    if (file.isEmpty())
        file = purchaseForm(nombre.section(u'-', 0, 0), folder);
    return file;
}

} // namespace

QString ResuelveArchivoReporte(QString& archivo, const QString& nombre)
{
    const QString folder = output::reportFormsFolder();
    QString file = archivo;
    runPassingOver({
        [&] {
            if (core::trim(file).isEmpty())
                file = defaultForm(nombre, folder);
        },
        [&] {
            // "FC-A" becomes the program folder plus "FC-A.rpt"; a text that already ends in the
            // extension is kept with its own path.
            if (!core::trim(file).endsWith(u".RPT", Qt::CaseInsensitive))
                file = folder + file + QStringLiteral(".rpt");
        },
        [&] {
            if (const std::optional<QString> found = output::openableFile(file)) {
                file = *found;
                // Leaves only this step, so the path found still goes to the cache step.
                return;
            }
            ui::prompter().msgBox(QStringLiteral("No se encuentra el Archivo ") + file + QStringLiteral(" (") + nombre
                                      + QStringLiteral(")")
                                      + QStringLiteral(" por favor verifique la configuracion de Reportes\r\n")
                                      + QStringLiteral(" Se tomara en su lugar el formulario ") + folder + nombre
                                      + QStringLiteral(".rpt"),
                                  ui::vbCritical + ui::vbOKOnly, QStringLiteral("Aviso al Operador"));
            file = folder + nombre + QStringLiteral(".rpt");
        },
        [&] { file = output::cachedReportFile(file); },
    });
    // The caller's argument receives the same path that is returned.
    archivo = file;
    return file;
}

} // namespace ModGlobal
