/*
 * Lists the installed printers, opens one by name and prints report documents on it. Each lookup
 * goes through one process-wide catalogue pointer, which starts at the platform's print system and
 * which ScopedPrinterCatalogue swaps for its lifetime. Printing resolves the name, sends the
 * document and then notifies the catalogue. The pointer has no lock, so a swap must not overlap
 * with printing on another thread.
 */
#include "platform/report/printers.h"

#include "platform/report/cups_devices.h"
#include "platform/report/printer_output.h"
#include "platform/report/report_error.h"

#include "core/text.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

class SystemPrinters : public PrinterCatalogue {
public:
    std::vector<InstalledPrinter> printers() const override
    {
        const QList<QPrinterInfo> found = QPrinterInfo::availablePrinters();
        std::vector<InstalledPrinter> out;
        if (found.isEmpty())
            return out;
        const std::map<QString, QString> uris = cupsDeviceUris();
        for (const QPrinterInfo& info : found) {
            const auto uri = uris.find(info.printerName());
            out.push_back({info.printerName(), info.isDefault(), uri == uris.end() ? QString() : uri->second});
        }
        return out;
    }

    std::unique_ptr<QPrinter> open(const InstalledPrinter& printer) const override
    {
        auto out = std::make_unique<QPrinter>(QPrinter::HighResolution);
        out->setPrinterName(printer.name);
        return out;
    }
};

// Returns a reference to the pointer itself, so that assigning to current() changes the catalogue
// for later calls.
const PrinterCatalogue*& current()
{
    static const PrinterCatalogue* catalogue = &systemPrinters();
    return catalogue;
}

} // namespace

const PrinterCatalogue& systemPrinters()
{
    static const SystemPrinters system;
    return system;
}

std::vector<InstalledPrinter> installedPrinters()
{
    return current()->printers();
}

std::unique_ptr<QPrinter> openPrinter(const QString& name)
{
    const std::vector<InstalledPrinter> printers = current()->printers();
    const QString wanted = name.trimmed();
    // A blank name matches only the printer marked as default. Otherwise the first name that is
    // equal after trimming wins, in the catalogue's order.
    for (const InstalledPrinter& p : printers)
        if (wanted.isEmpty() ? p.isDefault : core::equalsNoCase(p.name.trimmed(), wanted))
            return current()->open(p);
    if (wanted.isEmpty())
        throw reportError(PrinterError, QStringLiteral("No hay una impresora predeterminada instalada"));
    throw reportError(PrinterError, QStringLiteral("La impresora '%1' no está instalada en este equipo").arg(wanted));
}

void printOn(const Document& doc, const QString& name)
{
    const std::unique_ptr<QPrinter> printer = openPrinter(name);
    printDocument(doc, *printer);
    // Reached only when printDocument returns, so a print that throws is not reported as printed.
    current()->printed(*printer);
}

ScopedPrinterCatalogue::ScopedPrinterCatalogue(const PrinterCatalogue& catalogue) : previous_(current())
{
    // Only the address is kept, so the catalogue must outlive this object. Nested scopes must end
    // in reverse order, each restoring what it found.
    current() = &catalogue;
}

ScopedPrinterCatalogue::~ScopedPrinterCatalogue()
{
    current() = previous_;
}

} // namespace report
