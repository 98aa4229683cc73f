#include "report_files_fixture.h"

#include "output/voucher_printing.h"
#include "session/config_store.h"
#include "session/suite_objects.h"
#include "state/session_state.h"

#include "platform/report/run_program.h"
#include "platform/suite/dll_print.h"

#include "support/file_bytes.h"
#include "support/pdf_printers.h"

#include <QDir>
#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What the report engine writes to its log while the object lives.
class ReportLog {
public:
    ReportLog()
    {
        lines().clear();
        QLoggingCategory::setFilterRules(u"brenvat.report.debug=true"_s);
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (context.category && qstrcmp(context.category, "brenvat.report") == 0)
                lines() << text;
        });
    }
    ~ReportLog()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

    static QStringList& lines()
    {
        static QStringList logged;
        return logged;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

// The company of the demo's business unit 1 and the general settings, as each invoice must show it.
const QStringList Issuer{u"DEMO COMERCIAL S.A."_s, u"Av. Pellegrini 1250 (2000) Rosario - Santa Fe Tel:0341-4401234"_s,
                         u"IVA:RESPONSABLE INSCRIPTO"_s, u"CUIT:30-71234567-1"_s};
// What only an electronic invoice shows of it.
const QStringList ElectronicIssuer{u"Ingresos Brutos: 021-123456-7"_s, u"Inicio de Actividades: 01/03/2010"_s};

struct IssuerCase {
    const char* name;
    QString idComprobante;
    QStringList setup;
    bool electronicFolder;
    // The legend of the last copy (the printer's file keeps the last job) and what else it shows.
    QString lastLegend;
    bool electronic;
};

void PrintTo(const IssuerCase& c, std::ostream* os)
{
    *os << c.name;
}

// The demo's invoices printed on the shipped forms through the whole voucher printing, onto this station's
// printer "Caja 1"; the plain forms in the program folder, the electronic ones in the configured folder.
class InvoiceIssuerPdf : public ReportFilesTest, public ::testing::WithParamInterface<IssuerCase> {
protected:
    void SetUp() override
    {
        ReportFilesTest::SetUp();
        for (const QString& name : {u"FC-A.rpt"_s, u"FC-A-DUPLICADO.rpt"_s, u"FC-B.rpt"_s})
            writeFile(QDir(programFolder()).filePath(name), shippedForm(name));
        putReport(u"FC-A;FC-A;FC-A-DUPLICADO"_s);
        const QString forms = dir.filePath(u"efactura"_s);
        for (const QString& name : {u"eFC-A"_s, u"eFC-B"_s})
            writeFile(forms + u'/' + name + u".RPT"_s, shippedForm(name + u".rpt"_s));
        if (GetParam().electronicFolder)
            putConfig(u"RUTA_FORMULARIOS_EFACTURA"_s, forms);
        execute(u"INSERT INTO TA_CONFIG_IMP_CPTE (ID, TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, CANTLINEAS, "
                u"DESTINODEFAULT) VALUES (8101, 'FC', 'B', 'CAJA01|OPERADOR', 'Caja 1|USB001', '1', '0', "
                u"'Impresora')"_s);
        for (const QString& statement : GetParam().setup)
            execute(statement);
        ModGlobal::gCfgCache.reset();
        execute(u"INSERT INTO AUX_MV_CPTE (TC, USUARIO, TIPO, IDCOMPROBANTE, IDCOMPLEMENTO, COLUMNA1, COLUMNA2, "
                u"COLUMNA4, COLUMNA6) VALUES ('FC', 'CAJA01|OPERADOR', 'IN', '%1', 0, 'A001', 'YERBA 1 KG', '1', "
                u"'1234.50')"_s.arg(GetParam().idComprobante));
        ModGlobal::gImpresion().setDestino(DLL_Print::DestinoPantalla());
    }

    static QByteArray shippedForm(const QString& name)
    {
        return readBytes(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/") + name);
    }

    // The last copy printed, its text with each run of blanks and line breaks made one blank.
    QString print()
    {
        QStringList campos{QString()}, extra{QString()};
        QString seleccion, fecha, formulario = u"Todos"_s;
        std::int16_t destino = -1;
        bool sinFiltro = false, soloAsientos = false, unaCopia = false;
        ModGlobal::ImprimirComprobante(u"FC"_s, GetParam().idComprobante, u"0"_s, u"FC"_s, campos, seleccion, extra,
                                       destino, sinFiltro, fecha, formulario, soloAsientos, unaCopia);
        return report_test::runProgram(u"pdftotext"_s, {printers.fileOf(u"Caja 1"_s), u"-"_s}).simplified();
    }

    PdfPrinters printers{dir.path(), {{u"Oficina"_s, true, {}}, {u"Caja 1"_s, false, u"usb://caja1"_s}}};
};

TEST_P(InvoiceIssuerPdf, TheInvoiceShowsTheCompanyThatIssuesIt)
{
    const IssuerCase& c = GetParam();
    QString text;
    QStringList logged;
    {
        ReportLog log;
        text = print();
        logged = ReportLog::lines();
    }

    ASSERT_FALSE(text.isEmpty()) << "nothing printed";
    for (const QString& part : Issuer + QStringList{c.lastLegend, u"YERBA 1 KG"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    for (const QString& part : ElectronicIssuer)
        EXPECT_EQ(text.contains(part), c.electronic) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(text.count(u"DEMO COMERCIAL S.A."_s), 1) << text.toStdString();
    EXPECT_EQ(text.count(u"Rosario"_s), 1) << "the address once: " << text.toStdString();
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains(u"no está definida"_s)) << line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    ShippedForms, InvoiceIssuerPdf,
    ::testing::Values(
        // Not electronic: FC-A with the demo station's one copy.
        IssuerCase{"PlainA",
                   u"000100000106A"_s,
                   {u"DELETE FROM MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '000100000106A'"_s},
                   true,
                   u"ORIGINAL"_s,
                   false},
        IssuerCase{"PlainB", u"000100000101B"_s, {}, true, u"ORIGINAL"_s, false},
        // Electronic, on the electronic forms: two copies from "copias_efactura".
        IssuerCase{"ElectronicA", u"000100000102A"_s, {}, true, u"DUPLICADO"_s, true},
        IssuerCase{"ElectronicB",
                   u"000100000101B"_s,
                   {u"INSERT INTO MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE, CAE, VTO_CAE) VALUES ('FC', "
                    u"'000100000101B', '2024-07-01 00:00:00', '74241234500009', '2024-07-11 00:00:00')"_s},
                   true,
                   u"DUPLICADO"_s,
                   true},
        // Electronic without a folder of electronic forms: the plain forms take the electronic run's formulas,
        // the second copy on the duplicate form, a single copy on FC-A.
        IssuerCase{"ElectronicOnThePlainDuplicate", u"000100000106A"_s, {}, false, u"DUPLICADO"_s, true},
        IssuerCase{"ElectronicOnThePlainForm",
                   u"000100000106A"_s,
                   {u"UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'copias_efactura'"_s},
                   false,
                   u"ORIGINAL"_s,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
