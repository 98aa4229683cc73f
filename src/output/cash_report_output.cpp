/*
 * Connects the cash report window to the program's report services and gives the printing code a
 * printer to use. CashReportOutput passes the window's calls on to the shared report and mail
 * functions, while ProgramPrinters stands in front of the system's printer list and replaces an
 * empty one with a PDF printer. installCashReportOutput puts both in place through objects that
 * live until the process ends, because the other side goes on using them after the call returns.
 */
#include "output/cash_report_output.h"

#include "output/email_aux.h"
#include "output/report_files.h"
#include "output/rt_crystal2.h"

#include "cashreport/report_output.h"
#include "forms/msg_box_temporal.h"

#include "platform/report/printers.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QPrinter>

namespace output {

namespace {

// Holds no state of its own: the mail flag and report file stay in RT_Crystal2 and eMailAux, so a
// value set through this interface is the one code using those globals sees.
class CashReportOutput : public cashreport::ReportOutput {
public:
    QString NombreReporte(QString& nombre, const QString& estacion) override
    {
        return ModGlobal::NombreReporte(nombre, estacion);
    }
    void ImprimeCrystal(const QString& pReporte, const QStringList& pLista, const QString& pSeleccion,
                        const QString& pConexion, const std::optional<QString>& pFormula1,
                        const std::optional<QString>& pFormula2, const std::optional<QString>& pFormula3,
                        const std::optional<QString>& pFormula4, const std::optional<QString>& pFormula5,
                        QString& pSubreporte1, QString& pSubreporte2, const QString& pSubreporte3,
                        const QString& pSubreporte4, const core::Variant& pDestino, const bool& pOpcion,
                        const bool& pEnviaMail, QString& pTitulo, const QString& pSubreporte5) override
    {
        // The reference parameters are handed on as references, so changes made to the sub-reports
        // or the title reach the window's own variables.
        RT_Crystal2::ImprimeCrystal(pReporte, pLista, pSeleccion, pConexion, pFormula1, pFormula2, pFormula3, pFormula4,
                                    pFormula5, pSubreporte1, pSubreporte2, pSubreporte3, pSubreporte4, pDestino,
                                    pOpcion, pEnviaMail, pTitulo, pSubreporte5);
    }
    bool EnviaMail() const override { return RT_Crystal2::gEnviaMail; }
    void setEnviaMail(bool envia) override { RT_Crystal2::gEnviaMail = envia; }
    QString ArchivoTemporal(const QString& nombre, QString& extension) override
    {
        return eMailAux::ArchivoTemporal(nombre, extension);
    }
    QString ArchivoReporte() const override { return eMailAux::gArchivoReporte; }
    void setArchivoReporte(const QString& archivo) override { eMailAux::gArchivoReporte = archivo; }
};

// The computer's printers; without any, one default printer that writes PDF files into the data folder, so
// "Impresora" still gives the report somewhere, and the user is told where.
class ProgramPrinters : public report::PrinterCatalogue {
public:
    std::vector<report::InstalledPrinter> printers() const override
    {
        // The list is asked for again on each call, and the PDF entry is added only to this copy,
        // never to the system's own list.
        std::vector<report::InstalledPrinter> found = report::systemPrinters().printers();
        if (found.empty())
            found.push_back({PdfPrinterName, true, {}});
        return found;
    }

    std::unique_ptr<QPrinter> open(const report::InstalledPrinter& printer) const override
    {
        // The choice rests on the system list being empty, not on the printer's name, so an
        // installed printer that happens to be called "PDF" is still opened by the system
        // catalogue.
        if (!report::systemPrinters().printers().empty())
            return report::systemPrinters().open(printer);
        auto out = std::make_unique<QPrinter>(QPrinter::HighResolution);
        out->setOutputFormat(QPrinter::PdfFormat);
        // One file per print, named by the time it was made, so an earlier print is never overwritten.
        const QString stamp = sys::clock().now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        QDir folder(sys::dataFolder());
        QString name = folder.filePath(QStringLiteral("Impresion-%1.pdf").arg(stamp));
        // A second print within the same second finds the first file and tries the suffixes -2, -3
        // and so on until a name is free.
        for (int n = 2; QFile::exists(name); ++n)
            name = folder.filePath(QStringLiteral("Impresion-%1-%2.pdf").arg(stamp).arg(n));
        out->setOutputFileName(name);
        return out;
    }

    void printed(const QPrinter& printer) const override
    {
        // The notice is for the PDF fallback alone: it is skipped when the system has printers or
        // when this one wrote to no file.
        if (!report::systemPrinters().printers().empty() || printer.outputFileName().isEmpty())
            return;
        MsgBoxTemporal::MuestraMensajeTemporal(QStringLiteral("No hay una impresora instalada. El reporte se guardó en "
                                                              "el archivo\n")
                                                   + QDir::toNativeSeparators(printer.outputFileName()),
                                               ui::vbInformation, QStringLiteral("Aviso al operador"), 0);
    }
};

} // namespace

void installCashReportOutput()
{
    registerCashReportOutput();
    // Statics are destroyed in reverse order, so `installed` goes before the `printers` it refers
    // to; keep this order. A repeated call does not build them again.
    static const ProgramPrinters printers;
    static const report::ScopedPrinterCatalogue installed(printers);
}

void registerCashReportOutput()
{
    // Static because the window's side receives its address; a local object would leave that
    // pointer dangling on return.
    static CashReportOutput output;
    cashreport::setReportOutput(&output);
}

} // namespace output
