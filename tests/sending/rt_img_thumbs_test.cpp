/*
 * Checks how Rt_ImgThumbs sizes pictures, resolves paths, makes folders and writes a picture's
 * copy with its thumbnail. The size and path rules are tables of rows run as parameterized tests.
 * The file tests redirect the program and data folders into a temporary one, create source
 * pictures there, call GeneraThumbnail and then read the results back from disk. A scripted
 * prompter stands in for message boxes, so an expected box and a silent failure can be told apart.
 */
#include "support/scripted_prompter.h"

#include "sending/rt_img_thumbs.h"

#include "session/suite_objects.h"

#include "platform/sys/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct FitCase {
    const char* name;
    QSize picture;
    QSize thumbnail;
};

// googletest finds this by argument type and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const FitCase& row, std::ostream* os)
{
    *os << row.name;
}

class ThumbnailFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ThumbnailFit, Into1100By950)
{
    EXPECT_EQ(Rt_ImgThumbs::thumbnailSize(GetParam().picture, 1100, 950), GetParam().thumbnail);
}

// Width is fitted first, then height if it is still over. For 1150 by 1140, width 1100 gives
// height 1090.4; that is over 950, so width drops again to 958.3 and ends as 958. Halves round to
// the even number: 3024 by 4032 gives 712.5, which becomes 712 and not 713.
INSTANTIATE_TEST_SUITE_P(Rows, ThumbnailFit,
                         ::testing::Values(FitCase{"smaller_kept", {800, 600}, {800, 600}},
                                           FitCase{"exact_limits_kept", {1100, 950}, {1100, 950}},
                                           FitCase{"wide", {2000, 1000}, {1100, 550}},
                                           FitCase{"camera_landscape", {4032, 3024}, {1100, 825}},
                                           FitCase{"pasted_strip", {2200, 950}, {1100, 475}},
                                           FitCase{"tall", {1000, 2000}, {475, 950}},
                                           FitCase{"height_only_over", {1000, 1200}, {792, 950}},
                                           FitCase{"width_only_over", {1200, 1000}, {1100, 917}},
                                           FitCase{"width_then_height", {1150, 1140}, {958, 950}},
                                           FitCase{"square_both_over", {3000, 3000}, {950, 950}},
                                           FitCase{"camera_portrait_half_to_even", {3024, 4032}, {712, 950}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThumbnailFit, AStepOnANonPositiveSideLeavesTheOtherSideZero)
{
    for (const float side : {0.0f, -5.0f}) {
        float lado = side, otro = 300;
        Rt_ImgThumbs::ReduceProporcional(lado, otro, 10);
        EXPECT_EQ(lado, side - 10);
        EXPECT_EQ(otro, 0.0f);
    }
    // Both results start at -1 so that the zeros below can only come from the call.
    float width = -1, height = -1;
    Rt_ImgThumbs::AjustaProporcion(500, 400, 0, 0, width, height);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 0.0f);
}

// Separate program and data folders, so reads and writes can be told apart.
class Thumbnails : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(program()));
        ASSERT_TRUE(QDir().mkpath(data()));
        // The overrides sit in an optional because they can only be built once the test's folders
        // exist.
        folders.emplace(sys::FolderOverrides{program(), data(), dir.path()});
    }

    QString program() const { return dir.filePath(QStringLiteral("programa")); }
    QString data() const { return dir.filePath(QStringLiteral("datos")); }

    static QString picture(const QString& path, QSize size, QColor colour = Qt::blue)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Width, height and bits per pixel from a BMP's header.
    struct BmpHeader {
        int width = 0;
        int height = 0;
        int bits = 0;
    };
    // Reads the raw header because a loaded QImage need not keep the file's bit depth. Width is at
    // byte 18, height at 22 and bits per pixel at 28, so 30 bytes cover all three. A negative
    // height marks rows stored top-down, hence the absolute value. A file that is missing, short
    // or not a BMP gives zeros.
    static BmpHeader bmpHeader(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray head = file.read(30);
        if (head.size() < 30 || !head.startsWith("BM"))
            return {};
        const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
        return {qFromLittleEndian<qint32>(bytes + 18), std::abs(qFromLittleEndian<qint32>(bytes + 22)),
                qFromLittleEndian<quint16>(bytes + 28)};
    }

    // Declared first and so destroyed last: the folder overrides end before the folder itself is
    // deleted.
    QTemporaryDir dir;
    std::optional<sys::ScopedFolders> folders;
    ScriptedPrompter prompter;
};

TEST_F(Thumbnails, CopyUnderTheTrimmedIdAndA24BitThumbnailUnderTheIdAsPassed)
{
    const QString source = picture(dir.filePath(QStringLiteral("origen/foto.png")), {2200, 950});
    QString nombre;

    EXPECT_TRUE(Rt_ImgThumbs::GeneraThumbnail(QStringLiteral("IMAGENES\\"), source, QStringLiteral(" a "), 0, nombre,
                                              1100, 950));

    // The returned name is relative, with a backslash, and uses the trimmed id. The thumbnail
    // keeps the blanks around the id, so its file is " a .bmp" while the copy is "a.png".
    EXPECT_EQ(nombre, QStringLiteral("IMAGENES\\a.png"));
    EXPECT_EQ(QImage(data() + QStringLiteral("/IMAGENES/a.png")).size(), QSize(2200, 950));
    const BmpHeader thumbnail = bmpHeader(data() + QStringLiteral("/IMAGENES/thumbs5/ a .bmp"));
    EXPECT_EQ(thumbnail.width, 1100);
    EXPECT_EQ(thumbnail.height, 475);
    EXPECT_EQ(thumbnail.bits, 24);
    EXPECT_EQ(QImage(data() + QStringLiteral("/IMAGENES/thumbs5/ a .bmp")).pixelColor(550, 237), QColor(Qt::blue));
    EXPECT_FALSE(QFileInfo::exists(program() + QStringLiteral("/IMAGENES"))) << "nothing written to the program";
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(Thumbnails, ASourceThatIsTheCopyIsUsedInPlaceAndAnOldThumbnailIsReplaced)
{
    const QString copy = picture(data() + QStringLiteral("/IMAGENES/2024.jpg"), {300, 200}, Qt::red);
    picture(data() + QStringLiteral("/IMAGENES/thumbs5/2024.bmp"), {10, 10}, Qt::green);
    QString nombre;

    // The same file is given with forward slashes and then with backslashes. Both spellings have
    // to be recognised as the copy's own place, so that the picture is neither copied onto itself
    // nor duplicated.
    for (const QString& source : {copy, QString(data() + QStringLiteral("\\IMAGENES\\2024.jpg"))}) {
        EXPECT_TRUE(Rt_ImgThumbs::GeneraThumbnail(QStringLiteral("IMAGENES\\"), source, QStringLiteral("2024"), 0,
                                                  nombre, 1100, 950));
        const QImage thumbnail(data() + QStringLiteral("/IMAGENES/thumbs5/2024.bmp"));
        EXPECT_EQ(thumbnail.size(), QSize(300, 200));
        // JPEG is lossy, so the red is checked within limits and not as an exact colour.
        EXPECT_GT(thumbnail.pixelColor(150, 100).red(), 240) << "the red picture, not the old green one";
        EXPECT_LT(thumbnail.pixelColor(150, 100).green(), 16);
    }
    EXPECT_EQ(QDir(data() + QStringLiteral("/IMAGENES")).entryList(QDir::Files),
              QStringList{QStringLiteral("2024.jpg")});
}

TEST_F(Thumbnails, ANumberGoesBetweenTheIdAndTheExtensionOfTheCopy)
{
    const QString source = picture(dir.filePath(QStringLiteral("f.bmp")), {20, 10});
    QString nombre;
    EXPECT_TRUE(Rt_ImgThumbs::GeneraThumbnail(QStringLiteral("IMAGENES\\"), source, QStringLiteral("77"), 3, nombre,
                                              1100, 950));
    // The number 3 becomes the suffix _3 of the copy, while 0 in the other tests adds none. The
    // thumbnail is named by the id alone, 77.bmp.
    EXPECT_EQ(nombre, QStringLiteral("IMAGENES\\77_3.bmp"));
    EXPECT_TRUE(QFileInfo::exists(data() + QStringLiteral("/IMAGENES/77_3.bmp")));
    EXPECT_TRUE(QFileInfo::exists(data() + QStringLiteral("/IMAGENES/thumbs5/77.bmp")));
}

TEST_F(Thumbnails, AMissingSourceIsReportedAndANonPictureFailsSilently)
{
    const QString missing = dir.filePath(QStringLiteral("no/existe.jpg"));
    prompter
        .expectMsgBox(QString(),
                      QStringLiteral("No se pudo cargar la imagen ") + missing
                          + QStringLiteral("\r\nen IMAGENES\\9.jpg"))
        .buttons(ui::vbOKOnly)
        .answer(ui::vbOK);
    QString nombre;
    EXPECT_FALSE(Rt_ImgThumbs::GeneraThumbnail(QStringLiteral("IMAGENES\\"), missing, QStringLiteral("9"), 0, nombre,
                                               1100, 950));
    // The name is filled in and the folders are made even though the call returns false, so a
    // caller has to go by the result and not by the name.
    EXPECT_EQ(nombre, QStringLiteral("IMAGENES\\9.jpg"));
    EXPECT_TRUE(QDir(data() + QStringLiteral("/IMAGENES/thumbs5")).exists()) << "folders come first";

    const QString text = dir.filePath(QStringLiteral("nota.jpg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no soy una imagen");
    file.close();
    EXPECT_FALSE(
        Rt_ImgThumbs::GeneraThumbnail(QStringLiteral("IMAGENES\\"), text, QStringLiteral("10"), 0, nombre, 1100, 950));
    EXPECT_FALSE(QFileInfo::exists(data() + QStringLiteral("/IMAGENES/thumbs5/10.bmp")));
    // Still the one box from the missing file: text under a .jpg name fails without a message.
    EXPECT_EQ(prompter.prompts().size(), 1u);
}

struct PathCase {
    const char* name;
    const char16_t* ruta;
    bool fromProgram;
    const char16_t* result;
};

void PrintTo(const PathCase& row, std::ostream* os)
{
    *os << row.name;
}

// Thumbnails is already a googletest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AbsolutePath : public Thumbnails, public ::testing::WithParamInterface<PathCase> {};

TEST_P(AbsolutePath, RelativeToTheProgramFolder)
{
    const PathCase& row = GetParam();
    const QString expected =
        (row.fromProgram ? ModGlobal::gUtil().AgregaBarra(program()) : QString()) + QString::fromUtf16(row.result);
    EXPECT_EQ(Rt_ImgThumbs::RutaAbsoluta(QString::fromUtf16(row.ruta)), expected);
}

// A dot after the first character makes the path a file; otherwise it is a folder and ends in
// exactly one backslash. A leading dot makes it a folder even with another dot later, as in
// .a.jpg. Drive and network paths stay without the program folder in front, and the two-character
// path gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Rows, AbsolutePath,
    ::testing::Values(PathCase{"two_characters", u"ab", false, u""}, PathCase{"file", u"foto.jpg", true, u"foto.jpg"},
                      PathCase{"relative_file_in_folder", u"IMAGENES\\a.bmp", true, u"IMAGENES\\a.bmp"},
                      PathCase{"drive_file", u"C:\\fotos\\a.jpg", false, u"C:\\fotos\\a.jpg"},
                      PathCase{"network_file", u"\\\\srv\\fotos\\a.jpg", false, u"\\\\srv\\fotos\\a.jpg"},
                      PathCase{"folder", u"IMAGENES", true, u"IMAGENES\\"},
                      PathCase{"drive_folder", u"C:\\fotos", false, u"C:\\fotos\\"},
                      PathCase{"network_folder", u"\\\\srv\\fotos\\", false, u"\\\\srv\\fotos\\"},
                      PathCase{"hidden_folder", u".oculto", true, u".oculto\\"},
                      PathCase{"leading_dot_is_a_folder", u".a.jpg", true, u".a.jpg\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Thumbnails, FoldersAreMadeOneLevelAtATime)
{
    const QString folder = data() + QStringLiteral("\\nueva");
    EXPECT_FALSE(Rt_ImgThumbs::ExisteCarpeta(folder));
    EXPECT_EQ(Rt_ImgThumbs::CreaCarpeta(folder), data() + QStringLiteral("/nueva"));
    EXPECT_TRUE(Rt_ImgThumbs::ExisteCarpeta(folder));
    // The folder now exists, so making it again throws. The next call throws because its parent
    // "a" was never made.
    EXPECT_THROW(Rt_ImgThumbs::CreaCarpeta(folder), core::VbError);
    EXPECT_THROW(Rt_ImgThumbs::CreaCarpeta(data() + QStringLiteral("/a/b")), core::VbError);
}

} // namespace
