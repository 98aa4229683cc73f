/*
 * Prints vouchers through ModGlobal::ImprimirComprobante and reads the resulting PDF files back
 * with external programs. SetUp lays out the forms, settings, item row and QR picture; the call
 * then opens a printer from the PdfJobPrinters catalogue for each copy, and the list of file names
 * kept there tells the tests what to read. Text comes from pdftotext, and the QR code is decoded
 * from a page that pdftoppm has drawn. The catalogue and the database rows have to be in place
 * before the call.
 */
#include "report_files_fixture.h"

#include "output/voucher_printing.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/qr/qr_picture.h"
#include "platform/report/printers.h"
#include "platform/suite/dll_print.h"

#include "support/file_bytes.h"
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
    // Members are built in the order of their declaration, so installed_ receives *this once
    // folder_ and printers_ are ready, and it is destroyed before them.
    PdfJobPrinters(QString folder, std::vector<report::InstalledPrinter> printers)
        : folder_(std::move(folder)), printers_(std::move(printers)), installed_(*this)
    {}
    std::vector<report::InstalledPrinter> printers() const override { return printers_; }
    std::unique_ptr<QPrinter> open(const report::InstalledPrinter& printer) const override
    {
        auto out = std::make_unique<QPrinter>(QPrinter::HighResolution);
        out->setOutputFormat(QPrinter::PdfFormat);
        // The number is the count of jobs so far plus one, over all printers together: two copies
        // on "Caja 1" give "Caja 1-1.pdf" and "Caja 1-2.pdf", so the second does not overwrite the
        // first.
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
    // Waits at most 60 seconds. A program that cannot be started leaves the output empty, so the
    // checks for expected text fail instead of the test hanging.
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

QByteArray shippedForm(const QString& name)
{
    return readBytes(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/") + name);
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
        writeFile(forms + u"/eFC-A.RPT"_s, shippedForm(u"eFC-A.rpt"_s));
        for (const QString& name : {u"FC-A.rpt"_s, u"FC-B.rpt"_s})
            writeFile(QDir(programFolder()).filePath(name), shippedForm(name));
        putConfig(u"RUTA_FORMULARIOS_EFACTURA"_s, forms);
        // The cache is dropped after the setting is written, so that the forms folder is read from
        // the database and not from an earlier value.
        ModGlobal::gCfgCache.reset();
        const QString qr = dir.filePath(u"qr.png"_s);
        ASSERT_TRUE(qr::writeQrPng(u"https://www.afip.gob.ar/fe/qr/?p=e30="_s, qr));
        QFile png(qr);
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        execute(u"INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, "
                u"COLUMNA4, COLUMNA6) VALUES ('FC', 'CAJA01|OPERADOR', 'IN', '000100000102A', 0, 'A002', "
                u"'AZUCAR 1 KG', '20', '20000')"_s);
        // The picture goes in as an SQL blob literal, X'..', made of hexadecimal digits; raw PNG
        // bytes could not stand inside the text of the statement.
        execute(u"INSERT INTO AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO, QR_AFIP) VALUES "
                u"('CAJA01|OPERADOR', 'FC', '000100000102A', 'NO', X'%1')"_s.arg(
                    QString::fromLatin1(png.readAll().toHex())));
        // Starts from the screen, so a printer destination seen later was set by the call itself.
        ModGlobal::gImpresion().setDestino(DLL_Print::DestinoPantalla());
    }

    // dir belongs to a base class and so exists before this member is built. With two printers
    // listed, the prefix of the file name shows whether a job went to the configured "Caja 1" or
    // to "Oficina".
    PdfJobPrinters printers{dir.path(), {{u"Oficina"_s, true, {}}, {u"Caja 1"_s, false, u"usb://caja1"_s}}};
};

TEST_F(VoucherPrintPdf, TheElectronicInvoicePrintsItsTwoCopiesWithTheFiscalQr)
{
    QStringList campos{QString()}, extra{QString()};
    QString seleccion, fecha, formulario = u"Todos"_s;
    // -1 leaves the choice to the configured destination, and the call writes the one it used back
    // here, where the first check reads it.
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
        // Draws page 1 alone at 150 dots per inch. pdftoppm adds the page number to the given
        // prefix, so the first copy yields a name such as page0-1.png and has to be looked up with
        // a pattern.
        output(
            u"pdftoppm"_s,
            {u"-r"_s, u"150"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, dir.filePath(u"page%1"_s.arg(job))});
        const QStringList pages = QDir(dir.path()).entryList({u"page%1*.png"_s.arg(job)});
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(readQrCode(dir.filePath(pages.first())), u"https://www.afip.gob.ar/fe/qr/?p=e30="_s);
    }
    EXPECT_EQ(ModGlobal::gImpresion().AjusteFinal(), 30);
}

// The plain (not electronic) invoice forms as shipped, one PDF per copy, each with its copy legend.
struct PlainInvoiceCase {
    const char* name;
    QString idComprobante, setup, number;
    QStringList legends;
};

// googletest finds this by argument-dependent lookup and shows the name in failures in place of
// the raw bytes of the struct.
void PrintTo(const PlainInvoiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlainInvoicePdf : public VoucherPrintPdf, public ::testing::WithParamInterface<PlainInvoiceCase> {};

TEST_P(PlainInvoicePdf, EachCopyShowsItsLegend)
{
    const PlainInvoiceCase& c = GetParam();
    // Has to run before the print: the A case removes the voucher's electronic record so that it
    // prints as a plain invoice, and the B case adds a station row asking for three copies.
    execute(c.setup);
    execute(u"INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, COLUMNA4, "
            u"COLUMNA6) VALUES ('FC', 'CAJA01|OPERADOR', 'IN', '%1', 0, 'A001', 'YERBA 1 KG', '1', '1234.50')"_s.arg(
                c.idComprobante));
    QStringList campos{QString()}, extra{QString()};
    QString seleccion, fecha, formulario = u"Todos"_s;
    std::int16_t destino = -1;
    bool sinFiltro = false, soloAsientos = false, unaCopia = false;
    ModGlobal::ImprimirComprobante(u"FC"_s, c.idComprobante, u"0"_s, u"FC"_s, campos, seleccion, extra, destino,
                                   sinFiltro, fecha, formulario, soloAsientos, unaCopia);

    ASSERT_EQ(printers.jobs().size(), c.legends.size());
    for (qsizetype job = 0; job < c.legends.size(); ++job) {
        SCOPED_TRACE(job + 1);
        const QString text = QString::fromUtf8(output(u"pdftotext"_s, {printers.jobs()[job], u"-"_s}));
        EXPECT_TRUE(text.contains(c.legends[job])) << text.toStdString();
        EXPECT_TRUE(text.contains(c.number)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"YERBA 1 KG"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"CAE N.:"_s)) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedForms, PlainInvoicePdf,
    ::testing::Values(
        // The demo's station row for invoices A: "Caja 1", the printer, no copies set (so one).
        PlainInvoiceCase{"FC_A",
                         u"000100000106A"_s,
                         u"DELETE FROM MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000100000106A'"_s,
                         u"N. 0001-00000106"_s,
                         {u"ORIGINAL"_s}},
        PlainInvoiceCase{"FC_B",
                         u"000100000101B"_s,
                         u"INSERT INTO TA_CONFIG_IMP_CPTE (ID, TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, "
                         u"DESTINODEFAULT) VALUES (8101, 'FC', 'B', 'CAJA01|OPERADOR', 'Caja 1|USB001', '3', '0', "
                         u"'Impresora')"_s,
                         u"N. 0001-00000101"_s,
                         {u"ORIGINAL"_s, u"DUPLICADO"_s, u"TRIPLICADO"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
