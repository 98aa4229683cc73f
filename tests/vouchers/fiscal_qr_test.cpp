/*
 * Checks what a voucher print run produces for the tax agency: fixed-width numbers, the codes of
 * voucher and document types, and the AUX_MV_CPTEQR row with the QR picture, the agency picture
 * and the logo. The first two tests call static functions with tables of cases. The others run a
 * voucher, then read this station's row back from the database or print a form to a PDF and look
 * at its text and QR. The run has to come first, because reading and printing work on the rows it
 * leaves.
 */
#include "print_run_fixture.h"

#include "vouchers/fmt_nro_as400.h"
#include "vouchers/stuff10.h"

#include "platform/qr/py_qr.h"
#include "platform/report/ado_provider.h"
#include "platform/report/definition_reader.h"
#include "platform/report/pdf_export.h"
#include "platform/report/report.h"
#include "platform/report/run_program.h"
#include "platform/sys/folders.h"
#include "session/config_store.h"
#include "support/file_bytes.h"
#include "support/qr_reader.h"

#include "core/format_locale.h"
#include "core/vb_error.h"

#include <QDir>
#include <QFile>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The whole part is padded with zeros to `enteros` digits and followed by `decimales` digits, with
// no mark between: "1234,5" with 13 and 2 is 0000000001234 and 50, joined. A minus sign comes on
// top of that width, and a whole part that is too long is kept.
TEST(FormatoNumero, FixedWidthDigitsWithTheUsersDecimalMark)
{
    struct Case {
        const char* name;
        QChar mark;
        QString numero;
        std::int16_t enteros, decimales;
        QString expected;
    };
    // Under a comma locale "1234.5" ends as 1235 and 00, since the point is not the decimal mark
    // there. A fraction after the user's own mark is cut instead: 7.99 gives 0007. The sign
    // depends on the digits, so -0,5 keeps it and -0,00 loses it.
    const Case cases[] = {
        {"one decimal padded", u',', u"1234,5"_s, 13, 2, u"000000000123450"_s},
        {"no decimals", u',', u"1234"_s, 13, 2, u"000000000123400"_s},
        {"negative", u',', u"-1234,5"_s, 13, 2, u"-000000000123450"_s},
        {"zero", u',', u"0"_s, 13, 2, u"000000000000000"_s},
        {"decimals cut, not rounded", u',', u"1050,123456789"_s, 13, 6, u"0000000001050123456"_s},
        {"negative below one keeps its sign", u',', u"-0,5"_s, 13, 2, u"-000000000000050"_s},
        {"negative zero has no sign", u',', u"-0,00"_s, 13, 2, u"000000000000000"_s},
        {"integer part never cut", u',', u"12345,6"_s, 3, 2, u"1234560"_s},
        {"the other mark rounds to a whole number", u',', u"1234.5"_s, 13, 2, u"000000000123500"_s},
        {"point as the user's mark", u'.', u"1234.5"_s, 13, 2, u"000000000123450"_s},
        {"no decimal places", u'.', u"7.99"_s, 4, 0, u"0007"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::FormatLocale locale;
        locale.decimal = c.mark;
        locale.group = c.mark == u',' ? u'.' : u',';
        core::ScopedFormatLocale scoped(locale);
        EXPECT_EQ(FmtNroAS400::FormatoNumero(c.numero, c.enteros, c.decimales), c.expected);
    }
}

// FC, ND and NC count up from 1 for letter A, from 6 for B and from 11 for C, and the fce flag
// adds 200: FC A goes from 1 to 201. The type FCE gives 201 without the flag, while an unknown
// type stays 0 even with it.
TEST(Stuff10, TaxAgencyCodesOfVoucherAndDocumentTypes)
{
    struct Cpte {
        const char* tc;
        const char* letra;
        bool fce;
        int expected;
    };
    const Cpte cptes[] = {
        {"FC", "A", false, 1},    {"ND", "A", false, 2},  {"NC", "A", false, 3},  {"FC", "B", false, 6},
        {"ND", "B", false, 7},    {"NC", "b", false, 8},  {"FC", "C", false, 11}, {"ND", "C", false, 12},
        {"NC", "C", false, 13},   {"FC", "A", true, 201}, {"ND", "A", true, 202}, {"NC", "A", true, 203},
        {"FC", "B", true, 206},   {"NC", "B", true, 208}, {"FC", "C", true, 211}, {"NC", "C", true, 213},
        {"FCE", "A", false, 201}, {"OT", "X", false, 0},  {"FC", "X", false, 0},  {"PR", "A", true, 0},
    };
    for (const Cpte& c : cptes)
        EXPECT_EQ(Stuff10::TipoCpteQR(QString::fromLatin1(c.tc), QString::fromLatin1(c.letra), c.fce), c.expected)
            << c.tc << ' ' << c.letra << ' ' << c.fce;

    // The type may be a code or a name, in either case and with a blank in front. An unlisted code
    // such as 94 and the empty text both fall to 99.
    const std::pair<const char*, int> docs[] = {{"80", 80}, {"CUIT", 80}, {" 86", 86}, {"cuil", 86},
                                                {"96", 96}, {"DNI", 96},  {"94", 99},  {"", 99}};
    for (const auto& [tipo, expected] : docs)
        EXPECT_EQ(Stuff10::TipoDocQR(QString::fromLatin1(tipo)), expected) << tipo;
}

// A component that fails while it makes the picture, as an automation failure.
class FailingComponent : public qr::QrComponent {
public:
    QString crearArchivo() override { return u"/nonexistent/qr.png"_s; }
    QString GenerarImagen(const qr::FiscalValues&) override
    {
        // The print run has to catch this itself: the test that uses the class expects the
        // voucher's rows to be written with an empty QR.
        throw core::VbError(-2147467259L, u"Error no especificado"_s, u"PyQR"_s);
    }
};

// The print run with the tax agency's pictures and the logo where the program and the configuration find them.
class FiscalQrTest : public PrintRunTest {
protected:
    void SetUp() override
    {
        PrintRunTest::SetUp();
        programa = dir.filePath(u"programa"_s);
        // Creates programa as well as imagenes. Both must exist before the copies below, because
        // QFile::copy makes no folders.
        ASSERT_TRUE(QDir().mkpath(programa + u"/imagenes"_s));
        for (const QString& name : {u"AFIP.PNG"_s, u"ARCA.PNG"_s})
            ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVAT_SOURCE_DIR "/resources/") + name, programa + u'/' + name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRENVAT_SOURCE_DIR "/demo/imagenes/logo.jpg"), logo()));
        folders.emplace(sys::FolderOverrides{programa, QString(), QString()});
    }

    void TearDown() override
    {
        // Dropped explicitly, because as a member the override would otherwise live until the
        // fixture is destroyed, which is after the base class has torn down.
        folders.reset();
        PrintRunTest::TearDown();
    }

    QString logo() const { return programa + u"/imagenes/logo.jpg"_s; }

    struct FilaQR {
        QString usuario, tc, idComprobante, muestraLogo;
        QByteArray qr, agencia, empresa;
        bool empresaNula = false;
    };
    std::vector<FilaQR> filasQR(const QString& idComprobante)
    {
        // The fields are read below by position, 0 to 6, so the SELECT list and the numbers in the
        // loop have to change together. The order by USUARIO lets a test address the stations'
        // rows by index.
        ado::Recordset rs = ModGlobal::gDB().gCnn->Execute(
            u"SELECT USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO, QR_AFIP, IMG_AFIP, LOGO_EMPRESA FROM AUX_MV_CPTEQR "
            "WHERE IDCOMPROBANTE = '"_s
            + idComprobante + u"' ORDER BY USUARIO"_s);
        std::vector<FilaQR> out;
        for (; !rs.Eof(); rs.MoveNext()) {
            FilaQR f;
            f.usuario = rs(0L).Value().toText();
            f.tc = rs(1L).Value().toText();
            f.idComprobante = rs(2L).Value().toText();
            f.muestraLogo = rs(3L).Value().toText();
            f.qr = rs(4L).Value().toBytes();
            f.agencia = rs(5L).Value().toBytes();
            f.empresa = rs(6L).Value().toBytes();
            f.empresaNula = rs(6L).Value().isNull();
            out.push_back(f);
        }
        return out;
    }
    // This station's single row of the voucher.
    FilaQR filaQR(const QString& idComprobante)
    {
        std::vector<FilaQR> rows;
        for (const FilaQR& f : filasQR(idComprobante))
            if (f.usuario == Estacion)
                rows.push_back(f);
        // A function that returns a value cannot use ASSERT_EQ, so a wrong count is only recorded,
        // and the caller goes on with the first row or an empty FilaQR.
        EXPECT_EQ(rows.size(), 1u) << idComprobante.toStdString();
        return rows.empty() ? FilaQR() : rows.front();
    }

    // What zbarimg reads from a picture.
    QString leeQR(const QByteArray& picture)
    {
        const QString path = dir.filePath(u"leido.png"_s);
        writeBytes(path, picture);
        return readQrCode(path);
    }

    // The QR's values as Python's json module reads them from the base64 after "?p=": "key=json value" lines.
    static QStringList valoresJson(const QString& content)
    {
        int exitCode = -1;
        // The keys are sorted, so the expected lists must be alphabetical. json.dumps keeps the
        // type visible: moneda="PES" is a text, importe=12100 a number. Content without "?p=", bad
        // base64 or bad JSON makes the script raise, which gives a non-zero exit code.
        const QStringList lines =
            report_test::runProgram(u"/usr/bin/python3"_s,
                                    {u"-c"_s,
                                     u"import sys, json, base64\n"
                                     "d = json.loads(base64.b64decode(sys.argv[1].split('?p=', 1)[1], validate=True))\n"
                                     "for k in sorted(d): print('%s=%s' % (k, json.dumps(d[k])))\n"_s,
                                     content},
                                    &exitCode)
                .split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(exitCode, 0) << content.toStdString() << "\n" << lines.join(u'\n').toStdString();
        return lines;
    }

    // The voucher's rows printed on the form (a file of reports/) into a PDF, as the voucher printing selects them.
    QString imprime(const QString& form, const QString& idComprobante)
    {
        report::Report r(report::readDefinitionFile(QStringLiteral(BRENVAT_SOURCE_DIR "/reports/") + form + u".rpt"_s));
        // Selects among the rows a run has left for this station, so run() has to come first. TC
        // is fixed to FC, so vouchers of another type would select nothing.
        r.setSelection(u"{AUX_MV_CPTE.USUARIO} = '"_s + Estacion
                       + u"' AND {AUX_MV_CPTE.TC} = 'FC' AND "
                         "{AUX_MV_CPTE.IDCOMPROBANTE} = '"_s
                       + idComprobante + u"' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = 0"_s);
        r.setSortFields({u"+{Aux_Mv_Cpte.ID}"_s});
        report::AdoProvider provider(*ModGlobal::gDB().gCnn);
        const QString pdf = dir.filePath(form + u".pdf"_s);
        report::writePdf(r.run(provider), pdf);
        return pdf;
    }

    void setCfg(const QString& clave, const QString& valor)
    {
        // UPDATE changes only a row that exists: for a key that is missing from TA_CONFIGURACION
        // it does nothing and reports no error.
        execute(u"UPDATE TA_CONFIGURACION SET VALOR = '"_s + valor + u"' WHERE CLAVE = '"_s + clave + u'\'');
    }

    QString programa;
    std::optional<sys::ScopedFolders> folders;
};

// The same JSON is expected under both decimal marks, so the user's locale must not reach the QR:
// the rate is 911.123456 with a point even when the user writes a comma.
TEST_P(FiscalQrTest, ElectronicInvoicesCarryTheirValuesInTheQrPicture)
{
    struct Case {
        QString idComprobante;
        QStringList json;
    };
    // The identifier holds point of sale, number and letter: 0001, 00000106 and A give ptoVta=1
    // and nroCmp=106. Type and letter give tipoCmp, with the same codes that TipoCpteQR returns.
    const Case cases[] = {
        {u"000100000106A"_s,
         {u"codAut=74281234500017"_s, u"ctz=1"_s, u"cuit=30712345671"_s, u"fecha=\"2024-07-08\""_s, u"importe=12100"_s,
          u"moneda=\"PES\""_s, u"nroCmp=106"_s, u"nroDocRec=30709876543"_s, u"ptoVta=1"_s, u"tipoCmp=1"_s,
          u"tipoCodAut=\"E\""_s, u"tipoDocRec=80"_s, u"ver=1"_s}},
        // The day's rate row with the highest ID, not the latest one by time nor another day's.
        {u"000100000107A"_s,
         {u"codAut=74291234500025"_s, u"ctz=911.123456"_s, u"cuit=30712345671"_s, u"fecha=\"2024-07-09\""_s,
          u"importe=1500.75"_s, u"moneda=\"DOL\""_s, u"nroCmp=107"_s, u"nroDocRec=30709876543"_s, u"ptoVta=1"_s,
          u"tipoCmp=1"_s, u"tipoCodAut=\"E\""_s, u"tipoDocRec=80"_s, u"ver=1"_s}},
        // Flagged as a credit invoice by its tax agency code.
        {u"000100000102A"_s,
         {u"codAut=74251234567890"_s, u"ctz=1"_s, u"cuit=30712345671"_s, u"fecha=\"2024-07-02\""_s, u"importe=24200"_s,
          u"moneda=\"PES\""_s, u"nroCmp=102"_s, u"nroDocRec=30712345678"_s, u"ptoVta=1"_s, u"tipoCmp=201"_s,
          u"tipoCodAut=\"E\""_s, u"tipoDocRec=80"_s, u"ver=1"_s}},
    };
    for (const char16_t mark : {u',', u'.'}) {
        core::FormatLocale locale;
        locale.decimal = QChar(mark);
        locale.group = mark == u',' ? u'.' : u',';
        core::ScopedFormatLocale scoped(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.idComprobante.toStdString() + " with decimal mark " + char(mark));
            // Each voucher is run again under the second mark. As filaQR accepts a single row, the
            // later run has to replace the earlier one's row.
            comprobante(u"FC"_s, c.idComprobante).run();
            const FilaQR fila = filaQR(c.idComprobante);
            EXPECT_EQ(fila.tc, u"FC"_s);
            const QString content = leeQR(fila.qr);
            EXPECT_TRUE(content.startsWith(u"https://www.afip.gob.ar/fe/qr/?p="_s)) << content.toStdString();
            EXPECT_EQ(valoresJson(content), c.json);
            EXPECT_EQ(fila.agencia, readBytes(programa + u"/AFIP.PNG"_s)) << "dated before the start of ARCA";
        }
    }
    EXPECT_EQ(registroDeErrores(), u""_s);
}

TEST_P(FiscalQrTest, TheAgencyPictureFollowsTheConfiguredStartWrittenOnceWhenEmpty)
{
    // The vouchers are dated on either side of the start that the run writes, 01/12/2024. The one
    // of 1 December already gets the ARCA picture, so the start day itself counts.
    execute(
        u"INSERT INTO MV_CPTE (IDCOMPROBANTE, TC, SUCURSAL, NUMERO, LETRA, FECHA, CUENTA, TOTAL, IDCOMPLEMENTO, "
        "MONEDA, CODCPTEAFIP, DOCUMENTOTIPO, DOCUMENTONUMERO) VALUES "
        "(201, 'FC', '0003', '00000001', 'A', '2024-11-30 00:00:00', '1.3.01', 100, 0, '   1', 1, '96', '20111222'), "
        "(202, 'FC', '0003', '00000002', 'A', '2024-12-01 00:00:00', '1.3.01', 100, 0, '   1', 1, '96', '20111222')"_s);
    execute(u"INSERT INTO MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, FECHA_CPTE, CAE) VALUES "
            "('FC', '000300000001A', '2024-11-30', '75001'), ('FC', '000300000002A', '2024-12-01', '75002')"_s);
    // With the row gone, the run has to write the start itself. The setCfg call further down
    // relies on that row being back.
    execute(u"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'cfgFechaInicioeFacARCA'"_s);
    ado::Connection& cnn = *ModGlobal::gDB().gCnn;
    cnn.statementLog().setEnabled(true);
    comprobante(u"FC"_s, u"000300000001A"_s).run();
    comprobante(u"FC"_s, u"000300000002A"_s).run();
    // INSERT and UPDATE both count, as either can put the value in place. The log is read before
    // setCfg, whose own UPDATE names the same table.
    long writes = 0;
    for (const ado::StatementLog::Entry& e : cnn.statementLog().entries())
        if (e.sent.contains(u"TA_CONFIGURACION"_s, Qt::CaseInsensitive)
            && (e.sent.startsWith(u"INSERT"_s, Qt::CaseInsensitive)
                || e.sent.startsWith(u"UPDATE"_s, Qt::CaseInsensitive)))
            ++writes;
    EXPECT_EQ(writes, 1) << "the empty start is written by the first voucher only";
    EXPECT_EQ(ModGlobal::Cfg(u"cfgFechaInicioeFacARCA"_s), u"01/12/2024"_s);
    EXPECT_EQ(filaQR(u"000300000001A"_s).agencia, readBytes(programa + u"/AFIP.PNG"_s));
    EXPECT_EQ(filaQR(u"000300000002A"_s).agencia, readBytes(programa + u"/ARCA.PNG"_s));

    // With a start that cannot be read as a date, the November voucher that had the AFIP picture a
    // moment ago now gets the ARCA one.
    setCfg(u"cfgFechaInicioeFacARCA"_s, u"pronto"_s);
    comprobante(u"FC"_s, u"000300000001A"_s).run();
    EXPECT_EQ(filaQR(u"000300000001A"_s).agencia, readBytes(programa + u"/ARCA.PNG"_s)) << "a start that is no date";
}

TEST_P(FiscalQrTest, TheLogoGoesWhereTheRunSaysWhenItsFileIsThere)
{
    struct Case {
        const char* name;
        QString printLogo, izquierda;
        bool logoFile;
        QString muestra;
        bool withLogo;
    };
    // The case without logo.jpg has to stay last: it deletes the file and nothing in the test puts
    // it back. In the third case the print setting NO wins over the left setting SI.
    const Case cases[] = {
        {"left with a logo", u"SI"_s, u"SI"_s, true, u"IZ"_s, true},
        {"centre with a logo", u"SI"_s, u"NO"_s, true, u"CE"_s, true},
        {"no logo for the type, file present", u"NO"_s, u"SI"_s, true, u"NO"_s, false},
        {"left without logo.jpg", u"SI"_s, u"SI"_s, false, u"NO"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCfg(u"PrintLogo_FC_NC_ND"_s, c.printLogo);
        setCfg(u"FORMULARIOS_LOGO_IZQUIERDA"_s, c.izquierda);
        if (!c.logoFile)
            QFile::remove(logo());
        comprobante(u"FC"_s, u"000100000106A"_s).run();
        const FilaQR fila = filaQR(u"000100000106A"_s);
        EXPECT_EQ(fila.muestraLogo, c.muestra);
        if (c.withLogo)
            EXPECT_EQ(fila.empresa, readBytes(QStringLiteral(BRENVAT_SOURCE_DIR "/demo/imagenes/logo.jpg")));
        else
            EXPECT_TRUE(fila.empresaNula);
        EXPECT_FALSE(fila.qr.isEmpty()) << "the logo does not touch the QR";
    }
}

TEST_P(FiscalQrTest, AFailingComponentOrNoAuthorizationCodeLeavesTheQrEmptyWithoutAMessage)
{
    struct Case {
        const char* name;
        qr::ScopedPyQRFactory::Factory factory;
        QString tc, idComprobante;
    };
    // Vouchers 106 and 107 give a readable QR in the first QR test, so here the empty picture
    // comes from the component. In the last two cases the voucher itself has no authorization
    // code.
    const Case cases[] = {
        {"component that cannot be created", [] { return std::unique_ptr<qr::QrComponent>(); }, u"FC"_s,
         u"000100000106A"_s},
        {"automation failure while making the picture", [] { return std::make_unique<FailingComponent>(); }, u"FC"_s,
         u"000100000107A"_s},
        {"work order without CAE", nullptr, u"OT"_s, u"000100000050X"_s},
        {"invoice that is not electronic", nullptr, u"FC"_s, u"000100000101B"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qr::ScopedPyQRFactory scoped(c.factory);
        comprobante(c.tc, c.idComprobante).run();
        const FilaQR fila = filaQR(c.idComprobante);
        EXPECT_EQ(fila.tc, c.tc);
        EXPECT_TRUE(fila.qr.isEmpty());
        EXPECT_TRUE(fila.agencia.isEmpty()) << "no agency picture without the QR";
        EXPECT_EQ(fila.muestraLogo, u"CE"_s) << "the logo as usual";
        EXPECT_EQ(fila.empresa, readBytes(logo()));
        EXPECT_FALSE(filasDeEstacion().empty()) << "the voucher's other rows are written";
    }
}

TEST_P(FiscalQrTest, OnlyThisStationsEarlierRowOfTheVoucherGoes)
{
    // One row belongs to another station, the other is a leftover of 'CAJA01|OPERADOR' marked XX.
    // If the leftover survived, the count below would exceed two.
    execute(u"INSERT INTO AUX_MV_CPTEQR (USUARIO, TC, IDCOMPROBANTE, MUESTRA_LOGO) VALUES "
            "('CAJA02|OTRO', 'FC', '000100000106A', 'IZ'), ('CAJA01|OPERADOR', 'FC', '000100000106A', 'XX')"_s);
    comprobante(u"FC"_s, u"000100000106A"_s).run();
    comprobante(u"FC"_s, u"000100000106A"_s).run();
    const std::vector<FilaQR> rows = filasQR(u"000100000106A"_s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].usuario, Estacion);
    EXPECT_EQ(rows[0].muestraLogo, u"CE"_s);
    EXPECT_EQ(rows[1].usuario, u"CAJA02|OTRO"_s);
    EXPECT_EQ(rows[1].muestraLogo, u"IZ"_s) << "another station's row survives";
}

TEST_P(FiscalQrTest, TheElectronicFormPrintsTheVoucherAndAReadableQr)
{
    comprobante(u"FC"_s, u"000100000107A"_s).run();
    const QString pdf = imprime(u"eFC-A"_s, u"000100000107A"_s);
    const QString text = report_test::pdfText(pdf);
    for (const QString& expected : {u"FACTURA"_s, u"N. 0001-00000107"_s, u"FERRETERIA DEL PUERTO SRL"_s,
                                    u"74291234500025"_s, u"mil quinientos Dolares con 75/100"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();

    report_test::runProgram(
        u"pdftoppm"_s,
        {u"-r"_s, u"200"_s, u"-png"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, pdf, dir.filePath(u"pagina"_s)});
    // pdftoppm appends the page number to the prefix with a width that depends on the page count,
    // so the file is found by pattern, not by a fixed name.
    const QStringList pages = QDir(dir.path()).entryList({u"pagina*.png"_s});
    ASSERT_EQ(pages.size(), 1);
    const QString read = readQrCode(dir.filePath(pages[0]));
    EXPECT_EQ(read, leeQR(filaQR(u"000100000107A"_s).qr));
    EXPECT_TRUE(read.startsWith(u"https://www.afip.gob.ar/fe/qr/?p="_s)) << read.toStdString();
}

TEST_P(FiscalQrTest, EachInvoiceFormPrintsItsVoucher)
{
    struct Case {
        QString form, idComprobante;
        QStringList texts;
    };
    // eFC-B prints the invoice that an earlier test lists as not electronic, so only the label
    // "CAE N.:" is expected and no code after it.
    const Case cases[] = {
        {u"FC-A"_s, u"000100000106A"_s, {u"N. 0001-00000106"_s, u"FERRETERIA DEL PUERTO SRL"_s, u"12,100.00"_s}},
        {u"FC-B"_s,
         u"000100000101B"_s,
         {u"N. 0001-00000101"_s, u"O'Brien & Hijos"_s, u"Gracias por su compra"_s, u"Pesos con 50/100"_s}},
        {u"eFC-A"_s, u"000100000102A"_s, {u"N. 0001-00000102"_s, u"74251234567890"_s, u"24,200.00"_s}},
        {u"eFC-B"_s, u"000100000101B"_s, {u"N. 0001-00000101"_s, u"CAE N.:"_s}},
    };
    core::FormatLocale locale;
    core::ScopedFormatLocale scoped(locale);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        comprobante(u"FC"_s, c.idComprobante).run();
        const QString text = report_test::pdfText(imprime(c.form, c.idComprobante));
        for (const QString& expected : c.texts)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
}

// googletest runs TEST_P bodies only for an instantiated suite; the plain TEST cases at the top do
// not depend on this line.
BRENVAT_PRINT_RUN_BACKENDS(FiscalQrTest);

} // namespace
