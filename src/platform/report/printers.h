#pragma once

#include <QString>

#include <memory>
#include <vector>

class QPrinter;

namespace report {

struct Document;

// A printer of this computer as the printer check sees it.
struct InstalledPrinter {
    QString name;
    bool isDefault = false;
    QString port; // the device URI (or port) where the print system gives one, else empty
};

// Where the printers come from: the platform's print system, or what a test installs.
class PrinterCatalogue {
public:
    virtual ~PrinterCatalogue() = default;
    virtual std::vector<InstalledPrinter> printers() const = 0;
    // A printer set up to print on `printer`, one of printers().
    virtual std::unique_ptr<QPrinter> open(const InstalledPrinter& printer) const = 0;
    // A document went out on a printer that open() gave.
    virtual void printed(const QPrinter& printer) const { Q_UNUSED(printer); }
};

// The platform's print system, whatever catalogue is installed.
const PrinterCatalogue& systemPrinters();

// The installed printers in the platform's order.
std::vector<InstalledPrinter> installedPrinters();

// A printer on the installed printer of that name (trimmed, any case), or on the default printer for a
// blank name. Throws VbError PrinterError when there is no such printer: a run never falls back to
// another printer than the one it was given.
std::unique_ptr<QPrinter> openPrinter(const QString& name);

// Prints the document on the printer openPrinter(name) gives, then tells the catalogue it was printed.
void printOn(const Document& doc, const QString& name);

// Replaces the catalogue for its lifetime (tests).
class ScopedPrinterCatalogue {
public:
    explicit ScopedPrinterCatalogue(const PrinterCatalogue& catalogue);
    ~ScopedPrinterCatalogue();
    ScopedPrinterCatalogue(const ScopedPrinterCatalogue&) = delete;
    ScopedPrinterCatalogue& operator=(const ScopedPrinterCatalogue&) = delete;

private:
    const PrinterCatalogue* previous_;
};

} // namespace report
