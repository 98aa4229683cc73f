/*
 * Checks that a file's bytes reach a picture column unchanged. The first tests look at
 * output::readFileInPieces alone: the size and order of its pieces, how it finds a file, and what
 * it does when there is none. PictureRowTest then runs the two ModGlobal loaders on a row of
 * Aux_MV_CpteQR and reads the columns back with a new query. The loaders only fill the field, so
 * Update() has to follow before the stored value can be checked.
 */
#include "output/file_into_field.h"

#include "demo_fixture.h"

#include "platform/ado/constants.h"
#include "platform/ado/recordset.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using core::Variant;

namespace {

// Bytes of every value, so a piece out of place shows.
QByteArray counting(qsizetype size)
{
    QByteArray bytes(size, '\0');
    // The pattern repeats after 251 bytes, which does not divide 1024. A piece starting 1024 bytes
    // later therefore begins with a different value, and swapped pieces cannot compare equal.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    writeBytes(path, bytes);
    return path;
}

struct PieceRow {
    const char* name;
    qsizetype size;
    std::vector<qsizetype> pieces;
};

// GoogleTest finds this overload by the type's namespace and shows the row's name in its messages
// instead of its raw bytes.
void PrintTo(const PieceRow& row, std::ostream* os)
{
    *os << row.name;
}

class PiecesTest : public ::testing::TestWithParam<PieceRow> {
protected:
    QTemporaryDir dir;
};

TEST_P(PiecesTest, RemainderFirstThenWholePiecesInFileOrder)
{
    const QByteArray bytes = counting(GetParam().size);
    const QString path = writeFile(dir, u"Logo.jpg"_s, bytes);
    std::vector<qsizetype> sizes;
    QByteArray joined;
    // The callback runs once for each piece. Sizes and contents are collected separately, because
    // the right bytes could also arrive in wrongly cut pieces.
    output::readFileInPieces(path, [&](const QByteArray& piece) {
        sizes.push_back(piece.size());
        joined += piece;
    });
    EXPECT_EQ(sizes, GetParam().pieces);
    EXPECT_EQ(joined, bytes);
}

// The remainder of the division by 1024 comes first: 2500 gives 452 and two whole pieces, 1025
// gives 1 and 1024. When nothing remains, as with 2048, no empty piece is sent, and an empty file
// sends none at all. The row names become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, PiecesTest,
                         ::testing::Values(PieceRow{"picture", 2500, {452, 1024, 1024}},
                                           PieceRow{"two_whole_pieces", 2048, {1024, 1024}},
                                           PieceRow{"short", 1023, {1023}}, PieceRow{"one_over", 1025, {1, 1024}},
                                           PieceRow{"empty", 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFileInPieces, FoundAsTheSuiteNamesFilesAndNothingWhenMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Imagenes"_s));
    writeFile(dir, u"Imagenes/Logo.JPG"_s, counting(10));
    int pieces = 0;
    const auto count = [&](const QByteArray&) { ++pieces; };
    // Backslashes and different upper and lower case must still lead to Imagenes/Logo.JPG, even on
    // a file system that tells the cases apart.
    output::readFileInPieces(dir.path() + u"\\IMAGENES\\logo.jpg"_s, count);
    EXPECT_EQ(pieces, 1);
    output::readFileInPieces(dir.filePath(u"falta.jpg"_s), count);
    output::readFileInPieces(dir.filePath(u"Imagenes"_s), count);
    output::readFileInPieces(QString(), count);
    EXPECT_EQ(pieces, 1) << "a missing file, a folder and no name hand nothing";
}

// A row of the voucher picture table, written as the print-data fill writes it, on both back ends.
class PictureRowTest : public DemoTest {
protected:
    // The user is written here in lower case, and in stored() with trailing blanks, while the row
    // holds PC|CAJERO. Both back ends have to ignore these differences when comparing.
    ado::Recordset openRow()
    {
        return openUpdatable(u"SELECT * FROM Aux_MV_CpteQR WHERE Usuario = 'pc|cajero' AND TC = 'FC'"_s);
    }

    Variant stored(const QString& column)
    {
        // Reads through a recordset of its own, so the value comes from the table and not from the
        // row being edited. Without a row the test fails but goes on with an empty Variant.
        ado::Recordset rs = cnn.Execute(u"SELECT %1 FROM Aux_MV_CpteQR WHERE usuario = 'PC|CAJERO  '"_s.arg(column));
        EXPECT_FALSE(rs.Eof());
        return rs.Eof() ? Variant() : rs(column).Value();
    }

    QTemporaryDir files;
};

TEST_P(PictureRowTest, PicturesReachTheRowByteIdentical)
{
    // 2500 bytes leave a remainder and the 2048 of the logo do not, so both ways of cutting a file
    // reach the database.
    const QByteArray qr = counting(2500);
    const QString qrPath = writeFile(files, u"qr.png"_s, qr);
    const QByteArray logo = counting(2048);
    const QString logoPath = writeFile(files, u"logo.jpg"_s, logo);

    ado::Recordset rs = openRow();
    rs.AddNew();
    rs(u"Usuario"_s) = u"PC|CAJERO"_s;
    rs(u"TC"_s) = u"FC"_s;
    rs(u"idcomprobante"_s) = u"000100000123A"_s;
    rs(u"muestra_logo"_s) = u"SI"_s;
    ModGlobal::CargaArchivoEnCampo(rs(u"QR_AFIP"_s), qrPath);
    ModGlobal::CargaArchivoEnCampoPorBloques(rs(u"IMG_AFIP"_s), qrPath);
    ModGlobal::CargaArchivoEnCampoPorBloques(rs(u"LOGO_EMPRESA"_s), logoPath);
    rs.Update();

    EXPECT_EQ(stored(u"QR_AFIP"_s), Variant(qr));
    EXPECT_EQ(stored(u"IMG_AFIP"_s), Variant(qr));
    EXPECT_EQ(stored(u"LOGO_EMPRESA"_s), Variant(logo));
}

TEST_P(PictureRowTest, MissingFilesAndRefusedValues)
{
    const QString missing = files.filePath(u"ARCA.PNG"_s);
    ado::Recordset rs = openRow();
    rs.AddNew();
    rs(u"Usuario"_s) = u"PC|CAJERO"_s;
    rs(u"TC"_s) = u"FC"_s;
    ModGlobal::CargaArchivoEnCampo(rs(u"QR_AFIP"_s), missing);
    ModGlobal::CargaArchivoEnCampoPorBloques(rs(u"IMG_AFIP"_s), missing);
    rs(u"LOGO_EMPRESA"_s) = QByteArray("logo");
    rs.Update();
    EXPECT_EQ(stored(u"QR_AFIP"_s), Variant(QByteArray())) << "an empty array, not Null";
    EXPECT_TRUE(stored(u"IMG_AFIP"_s).isNull()) << "no piece appended";

    // On a saved row a missing file leaves the picture it has; a present one replaces it.
    ModGlobal::CargaArchivoEnCampoPorBloques(rs(u"LOGO_EMPRESA"_s), missing);
    // After the first Update() the recordset still stands on the new row, so it can be changed and
    // saved again without reopening.
    rs.Update();
    EXPECT_EQ(stored(u"LOGO_EMPRESA"_s), Variant(QByteArray("logo")));
    // The expected value is the new 1500 bytes alone: the first piece must replace the old "logo",
    // and only the later ones are appended.
    const QByteArray logo = counting(1500);
    ModGlobal::CargaArchivoEnCampoPorBloques(rs(u"LOGO_EMPRESA"_s), writeFile(files, u"logo.jpg"_s, logo));
    rs.Update();
    EXPECT_EQ(stored(u"LOGO_EMPRESA"_s), Variant(logo));

    // A read-only row refuses both loaders without a word.
    const QString other = writeFile(files, u"otro.jpg"_s, counting(3000));
    // The recordset from Execute cannot be updated. Both loaders must return without raising an
    // error, and the field must keep the 1500 bytes saved above.
    ado::Recordset readOnly = cnn.Execute(u"SELECT * FROM Aux_MV_CpteQR"_s);
    ModGlobal::CargaArchivoEnCampo(readOnly(u"LOGO_EMPRESA"_s), other);
    ModGlobal::CargaArchivoEnCampoPorBloques(readOnly(u"LOGO_EMPRESA"_s), other);
    EXPECT_EQ(readOnly(u"LOGO_EMPRESA"_s).Value(), Variant(logo));
}

// Supplies the back ends as test parameters; without it the TEST_P tests of this fixture would
// have nothing to run with.
BRENVAT_ALL_BACKENDS(PictureRowTest);

} // namespace
