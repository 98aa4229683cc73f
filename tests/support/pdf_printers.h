#pragma once

#include "platform/report/printers.h"

#include <QDir>
#include <QPrinter>

// A printer catalogue whose printers write PDF files: printer "Caja 1" prints into <folder>/Caja 1.pdf.
// Installed for the object's lifetime (tests of code that prints on named printers). Link brenvat_report.
class PdfPrinters : public report::PrinterCatalogue {
public:
    PdfPrinters(QString folder, std::vector<report::InstalledPrinter> printers)
        : folder_(std::move(folder)), printers_(std::move(printers)), installed_(*this)
    {}

    std::vector<report::InstalledPrinter> printers() const override { return printers_; }

    std::unique_ptr<QPrinter> open(const report::InstalledPrinter& printer) const override
    {
        auto out = std::make_unique<QPrinter>(QPrinter::HighResolution);
        out->setOutputFormat(QPrinter::PdfFormat);
        out->setOutputFileName(fileOf(printer.name));
        return out;
    }

    // The file the printer of that name prints into.
    QString fileOf(const QString& name) const { return QDir(folder_).filePath(name + QStringLiteral(".pdf")); }

private:
    QString folder_;
    std::vector<report::InstalledPrinter> printers_;
    report::ScopedPrinterCatalogue installed_;
};
