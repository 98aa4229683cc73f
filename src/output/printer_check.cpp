/*
 * Looks for an installed printer by name in two passes over one list, the second ignoring
 * redirection suffixes, so a name given with one suffix still finds the printer under another.
 */
#include "output/printer_check.h"

#include "platform/report/printers.h"

#include "core/text.h"

namespace ModGlobal {

QString QuitaRedirImpresora(const QString& Impresora)
{
    QString name = Impresora;
    const qsizetype open = name.lastIndexOf(u'(');
    // Only the last parenthesis is cut: "Caja (Copia 1) (redirected 2)" gives "Caja (Copia 1)".
    if (open >= 0 && name.mid(open).contains(u"redir", Qt::CaseInsensitive))
        name.truncate(open);
    return core::trim(name);
}

bool ImpresoraDisponible(const QString& Impresora, QString& Dispositivo, QString& Puerto)
{
    Dispositivo = Impresora;
    const std::vector<report::InstalledPrinter> printers = report::installedPrinters();
    const QString wanted = core::trim(Impresora);
    if (wanted.isEmpty())
        return !printers.empty();
    // This pass covers the whole list before suffixes are ignored, so an exact name wins over an
    // earlier printer that differs only in its suffix.
    for (const report::InstalledPrinter& printer : printers)
        if (core::equalsNoCase(core::trim(printer.name), wanted))
            return true;
    const QString bare = QuitaRedirImpresora(Impresora);
    for (const report::InstalledPrinter& printer : printers)
        if (core::equalsNoCase(QuitaRedirImpresora(printer.name), bare)) {
            Dispositivo = core::trim(printer.name);
            Puerto = core::trim(printer.port);
            return true;
        }
    return false;
}

} // namespace ModGlobal
