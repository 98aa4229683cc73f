/*
 * Checks the QR component from the values of an invoice to a picture that can be read back.
 * fiscalQrContent turns 13 values into JSON, encodes it as Base64 and appends it to the configured
 * address; PyQR writes that text as a picture into a temporary file of its own. The tests decode
 * the picture or the text again and compare single fields. The fixture points the temporary folder
 * and the settings at test data, and both must be in place before a component is used.
 */
#include "platform/qr/fiscal_qr_content.h"
#include "platform/qr/py_qr.h"
#include "platform/qr/qr_picture.h"

#include "platform/sys/folders.h"
#include "support/qr_reader.h"
#include "support/scoped_install_settings_file.h"

#include "core/vb_error.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The position of a value decides its JSON key, so the order here must match the keys table
// further down. Amounts and rates come as digit strings with an implied decimal point:
// 000000000150075 has two decimals and means 1500.75, while 0000000000911123456 has six and means
// 911.123456.
qr::FiscalValues sampleValues()
{
    return {core::Variant(1),
            core::Variant(u"2024-07-09"_s),
            core::Variant(u"30712345671"_s),
            core::Variant(1L),
            core::Variant(1L),
            core::Variant(104L),
            core::Variant(u"000000000150075"_s),
            core::Variant(u"DOL"_s),
            core::Variant(u"0000000000911123456"_s),
            core::Variant(80L),
            core::Variant(u"30709876543"_s),
            core::Variant(u"E"_s),
            core::Variant(u"74291234500025"_s)};
}

// Undoes the encoding: cuts off the address and the three characters of ?p=, decodes the Base64
// and parses the JSON. The check for spaces works because none of the values used here contains
// one.
QJsonObject jsonOf(const QString& content, const QString& baseUrl)
{
    EXPECT_TRUE(content.startsWith(baseUrl + u"?p="_s)) << content.toStdString();
    const QByteArray json = QByteArray::fromBase64(content.mid(baseUrl.size() + 3).toLatin1());
    EXPECT_FALSE(json.contains(' ')) << "compact JSON";
    return QJsonDocument::fromJson(json).object();
}

class PyQRTest : public ::testing::Test {
protected:
    // Declared first because folders takes its path from it. Members are destroyed in reverse
    // order, so the directory is removed last.
    QTemporaryDir temp;
    sys::ScopedFolders folders{{QString(), QString(), temp.path()}};
    ScopedInstallSettingsFile settings{"[FacturaElectronica]\nUrlQR=https://qr.example.test/fe/qr/\n"};
};

TEST_F(PyQRTest, EachInstanceHasAFreshFileOfItsOwnInThePrivateTemporaryFolderRemovedWithIt)
{
    // Keeps the path beyond the block, so that the file can be looked up after its instance is
    // gone.
    QString first;
    {
        qr::PyQR a;
        qr::PyQR b;
        first = a.crearArchivo();
        EXPECT_EQ(a.crearArchivo(), first) << "one file per instance";
        EXPECT_NE(b.crearArchivo(), first);
        EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(sys::tempFolder()).absolutePath());
        EXPECT_TRUE(QFileInfo::exists(first));
        // The file exists from the first call but stays empty until a picture is written.
        EXPECT_EQ(QFileInfo(first).size(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(first)) << "the picture file goes with its instance";
}

TEST_F(PyQRTest, ThePictureCarriesTheAddressAndTheValuesAsBase64Json)
{
    qr::PyQR component;
    // Asked for before the picture is made: GenerarImagen writes into this same file, and the code
    // is read from there.
    const QString file = component.crearArchivo();
    const QString result = component.GenerarImagen(sampleValues());
    ASSERT_FALSE(result.trimmed().isEmpty());
    const QString read = readQrCode(file);
    // The expected text is built with the address from the fixture's settings, which shows that
    // the component takes it from there.
    EXPECT_EQ(read, qr::fiscalQrContent(sampleValues(), u"https://qr.example.test/fe/qr/"_s));

    const QJsonObject json = jsonOf(read, u"https://qr.example.test/fe/qr/"_s);
    EXPECT_EQ(json.size(), 13);
    EXPECT_EQ(json[u"ver"_s].toInteger(), 1);
    EXPECT_EQ(json[u"fecha"_s].toString(), u"2024-07-09"_s);
    // Sent as a string but expected as a number; it does not fit in 32 bits, so it is read as a
    // 64-bit integer.
    EXPECT_EQ(json[u"cuit"_s].toInteger(), 30712345671LL);
    EXPECT_EQ(json[u"ptoVta"_s].toInteger(), 1);
    EXPECT_EQ(json[u"tipoCmp"_s].toInteger(), 1);
    EXPECT_EQ(json[u"nroCmp"_s].toInteger(), 104);
    EXPECT_DOUBLE_EQ(json[u"importe"_s].toDouble(), 1500.75);
    EXPECT_EQ(json[u"moneda"_s].toString(), u"DOL"_s);
    EXPECT_DOUBLE_EQ(json[u"ctz"_s].toDouble(), 911.123456);
    EXPECT_EQ(json[u"tipoDocRec"_s].toInteger(), 80);
    EXPECT_EQ(json[u"nroDocRec"_s].toInteger(), 30709876543LL);
    EXPECT_EQ(json[u"tipoCodAut"_s].toString(), u"E"_s);
    EXPECT_EQ(json[u"codAut"_s].toInteger(), 74291234500025LL);
}

// How single values travel in the JSON.
TEST(FiscalQrContent, ValuesKeepTheirSignDecimalsAndKind)
{
    // Each case replaces one value of the sample set and names the JSON value expected in its
    // place.
    struct Case {
        const char* name;
        std::size_t index;
        core::Variant value;
        QJsonValue expected;
    };
    // The digits 123450 with a minus sign give -1234.5, 123400 gives the whole number 1234, and 5
    // gives 0.05. A rate passed as the integer 1 is taken as it is and not divided like the digit
    // strings. Empty values become null, and text that is no number stays text.
    const Case cases[] = {
        {"negative amount", 6, core::Variant(u"-000000000123450"_s), QJsonValue(-1234.5)},
        {"whole amount", 6, core::Variant(u"000000000123400"_s), QJsonValue(1234)},
        {"amount of cents only", 6, core::Variant(u"000000000000005"_s), QJsonValue(0.05)},
        {"rate as the integer 1", 8, core::Variant(1), QJsonValue(1)},
        {"rate of 19 digits", 8, core::Variant(u"0000000001050123456"_s), QJsonValue(1050.123456)},
        {"value not worked out", 10, core::Variant(), QJsonValue(QJsonValue::Null)},
        {"document number that is not a number", 10, core::Variant(u"AB123"_s), QJsonValue(u"AB123"_s)},
        {"missing tax number", 2, core::Variant(u""_s), QJsonValue(QJsonValue::Null)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qr::FiscalValues values = sampleValues();
        values[c.index] = c.value;
        static const char16_t* const keys[] = {u"ver",       u"fecha",      u"cuit",   u"ptoVta", u"tipoCmp",
                                               u"nroCmp",    u"importe",    u"moneda", u"ctz",    u"tipoDocRec",
                                               u"nroDocRec", u"tipoCodAut", u"codAut"};
        // A one-letter address is enough, since just the part after it is examined.
        const QJsonObject json = jsonOf(qr::fiscalQrContent(values, u"u"_s), u"u"_s);
        EXPECT_EQ(json[QString::fromUtf16(keys[c.index])], c.expected);
    }
}

TEST_F(PyQRTest, NoAuthorizationCodeMakesNoPicture)
{
    qr::PyQR component;
    qr::FiscalValues values = sampleValues();
    // Position 12 holds the authorization code. A single space counts as no code.
    values[12] = core::Variant(u" "_s);
    EXPECT_EQ(component.GenerarImagen(values), u""_s);
    // The file is still handed out but must have no content.
    EXPECT_EQ(QFileInfo(component.crearArchivo()).size(), 0);
    EXPECT_FALSE(qr::writeQrPng(QString(), temp.filePath(u"none.png"_s))) << "no text, no picture";
}

TEST_F(PyQRTest, AComponentThatCannotBeCreatedRaisesError429)
{
    {
        // Replaces the way components are made until the end of the block. This one yields a null
        // pointer, which createPyQR has to turn into error 429.
        qr::ScopedPyQRFactory missing([] { return std::unique_ptr<qr::QrComponent>(); });
        try {
            qr::createPyQR();
            FAIL() << "no error";
        } catch (const core::VbError& error) {
            EXPECT_EQ(error.number(), 429);
        }
    }
    // The temporary that owns the component lives until the end of this statement, so the raw
    // pointer is valid for the comparison.
    EXPECT_NE(dynamic_cast<qr::PyQR*>(qr::createPyQR().get()), nullptr) << "the program's component is back";
}

} // namespace
