#include "report_files_fixture.h"

#include "output/voucher_printing.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/qr/qr_picture.h"
#include "platform/report/printers.h"
#include "platform/suite/dll_print.h"

#include "support/qr_reader.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Printers that write each print job into a file of its own: <folder>/<printer>-<job>.pdf.
class PdfJobPrinters : public report::PrinterCatalogue {
public:
    PdfJobPrinters(QString folder, std::vector<report::InstalledPrinter> printers)
        : folder_(std::move(folder)), printers_(std::move(printers)), installed_(*this)
    {}
    std::vector<report::InstalledPrinter> printers() const override { return printers_; }
    std::unique_ptr<QPrinter> open(const report::InstalledPrinter& printer) const override
    {
        auto out = std::make_unique<QPrinter>(QPrinter::HighResolution);
        out->setOutputFormat(QPrinter::PdfFormat);
        jobs_ << QDir(folder_).filePath(u"%1-%2.pdf"_s.arg(printer.name).arg(jobs_.size() + 1));
        out->setOutputFileName(jobs_.last());
        return out;
    }
    const QStringList& jobs() const { return jobs_; }

private:
    QString folder_;
    std::vector<report::InstalledPrinter> printers_;
    mutable QStringList jobs_;
    report::ScopedPrinterCatalogue installed_;
};

QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

// The shipped electronic form of letter A, installed as the installation's own: with the voucher fields the print
// run's selection names and the copy legend shown.
QByteArray electronicFormWithLegend()
{
    QFile shipped(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/eFC-A.rpt"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QByteArray xml = shipped.readAll();
    xml.replace("SELECT a.ID AS [Aux_MV_Cpte.ID],",
                "SELECT v.TC AS [V_MV_CPTE.TC], v.IDCOMPROBANTE AS [V_MV_CPTE.IDCOMPROBANTE], v.IDCOMPLEMENTO AS "
                "[V_MV_CPTE.IDCOMPLEMENTO], a.ID AS [Aux_MV_Cpte.ID],");
    xml.replace(R"(<formula name="EMPRESA">''</formula>)",
                R"(<formula name="EMPRESA">''</formula><formula name="CodigoPostal">''</formula>)");
    xml.replace(
        R"(<band kind="page-header" height="2900">)",
        R"(<band kind="page-header" height="2900"><field x="6300" y="1100" w="4472" h="300" class="Copia">{@CodigoPostal}</field>)");
    return xml;
}

// The demo's electronic invoice A printed the way its printer settings say: this station's printer "Caja 1",
// the destination "Impresora", two copies from "copias_efactura".
class VoucherPrintPdf : public ReportFilesTest {
protected:
    void SetUp() override
    {
        ReportFilesTest::SetUp();
        const QString forms = dir.filePath(u"efactura"_s);
        ASSERT_TRUE(QDir().mkpath(forms));
        writeFile(forms + u"/eFC-A.RPT"_s, electronicFormWithLegend());
        QFile form(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/FC-A.rpt"));
        ASSERT_TRUE(form.open(QIODevice::ReadOnly));
        writeFile(QDir(programFolder()).filePath(u"FC-A.rpt"_s), form.readAll());
        putConfig(u"RUTA_FORMULARIOS_EFACTURA"_s, forms);
        ModGlobal::gCfgCache.reset();
        const QString qr = dir.filePath(u"qr.png"_s);
        ASSERT_TRUE(qr::writeQrPng(u"https://www.afip.gob.ar/fe/qr/?p=e30="_s, qr));
        QFile png(qr);
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        execute(u"INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, "
                u"COLUMNA4, COLUMNA6) VALUES ('FC', 'CAJA01|OPERADOR', 'IN', '000100000102A', 0, 'A002', "
                u"'AZUCAR 1 KG', '20', '20000')"_s);
        execute(u"INSERT INTO AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO, QR_AFIP) VALUES "
                u"('CAJA01|OPERADOR', 'FC', '000100000102A', 'NO', X'%1')"_s.arg(
                    QString::fromLatin1(png.readAll().toHex())));
        ModGlobal::gImpresion().setDestino(DLL_Print::DestinoPantalla());
    }

    PdfJobPrinters printers{dir.path(), {{u"Oficina"_s, true, {}}, {u"Caja 1"_s, false, u"usb://caja1"_s}}};
};

TEST_F(VoucherPrintPdf, TheElectronicInvoicePrintsItsTwoCopiesWithTheFiscalQr)
{
    QStringList campos{QString()}, extra{QString()};
    QString seleccion, fecha, formulario = u"Todos"_s;
    std::int16_t destino = -1;
    bool sinFiltro = false, soloAsientos = false, unaCopia = false;
    ModGlobal::ImprimirComprobante(u"FC"_s, u"000100000102A"_s, u"0"_s, u"FC"_s, campos, seleccion, extra, destino,
                                   sinFiltro, fecha, formulario, soloAsientos, unaCopia);

    EXPECT_EQ(destino, DLL_Print::DestinoImpresora());
    ASSERT_EQ(printers.jobs().size(), 2);
    const QStringList legends{u"ORIGINAL"_s, u"DUPLICADO"_s};
    for (int job = 0; job < 2; ++job) {
        SCOPED_TRACE(job + 1);
        const QString pdf = printers.jobs()[job];
        EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(u"Caja 1-"_s));
        const QString text = QString::fromUtf8(output(u"pdftotext"_s, {pdf, u"-"_s}));
        EXPECT_TRUE(text.contains(legends[job])) << text.toStdString();
        EXPECT_TRUE(text.contains(u"AZUCAR 1 KG"_s)) << text.toStdString();
        output(
            u"pdftoppm"_s,
            {u"-r"_s, u"150"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, dir.filePath(u"page%1"_s.arg(job))});
        const QStringList pages = QDir(dir.path()).entryList({u"page%1*.png"_s.arg(job)});
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(readQrCode(dir.filePath(pages.first())), u"https://www.afip.gob.ar/fe/qr/?p=e30="_s);
    }
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), 30);
}

} // namespace
