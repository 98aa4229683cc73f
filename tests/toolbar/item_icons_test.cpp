/*
 * Checks how toolbar icons get from disk to screen: choosing the image folder, finding an item's
 * files in it, loading pictures, picking one for the item's state and fitting it to the button.
 * The tests on folders and files build what they need under the fixture's program folder, so what
 * exists on disk decides the results. The state tests put pictures straight into a model, and the
 * fitting test is plain arithmetic without a fixture.
 */
#include "recording_observer.h"
#include "toolbar_fixture.h"

#include "toolbar/item_icons.h"

#include <QImage>

using namespace toolbar;
using toolbar::testing::RecordingObserver;
using toolbar::testing::TestModel;
using toolbar::testing::ToolbarFixture;

using toolbar::testing::s;
using toolbar::testing::writePng;

namespace {

class IconsTest : public ToolbarFixture {
protected:
    // A folder under the program folder, created with its parents.
    QString folder(const QString& relative)
    {
        // mkpath also succeeds when the folder exists, so a test may ask for the same folder
        // twice.
        QDir(programDir.path()).mkpath(relative);
        return QDir(programDir.path()).filePath(relative);
    }

    // The program folder as the search writes it: with a trailing backslash.
    QString base() const { return programDir.path() + u'\\'; }
};

TEST_F(IconsTest, ImageFolderSearchOrder)
{
    // With no image folder present yet, the search ends at the program folder; a given folder that
    // does not exist counts as none given.
    EXPECT_EQ(ResolveImageFolder({}), base());
    EXPECT_EQ(ResolveImageFolder(s(u"/no/such/folder")), base());

    // Folders are added from the lowest priority to the highest and none is removed, so each step
    // proves that the new one outranks those before it. The result carries the search's own
    // lower-case spelling, not the IMG_MENU on disk.
    folder(s(u"images/IMG_MENU"));
    EXPECT_EQ(ResolveImageFolder({}), base() + s(u"images\\img_menu\\"));
    folder(s(u"imagenes/img_menu"));
    EXPECT_EQ(ResolveImageFolder({}), base() + s(u"imagenes\\img_menu\\"));
    folder(s(u"img_menu"));
    EXPECT_EQ(ResolveImageFolder({}), base() + s(u"img_menu\\"));

    const QString own = folder(s(u"propias"));
    EXPECT_EQ(ResolveImageFolder(own), own + u'\\');
    // Surrounding blanks are dropped and the result ends in exactly one backslash, whether or not
    // the given folder had one.
    EXPECT_EQ(ResolveImageFolder(s(u"  ") + own + s(u"\\  ")), own + u'\\');
}

TEST_F(IconsTest, IconFilesAreFoundWhateverTheirCaseOnDisk)
{
    const QString dir = folder(s(u"img_menu"));
    writePng(dir + s(u"/nuevo.png"));
    writePng(dir + s(u"/Nuevo_Over.PNG"));
    const QString f = ResolveImageFolder({});
    // The key differs in case from both files, and the names returned keep the spelling on disk.
    const IconFiles files = iconFilesFor(f, s(u"NUEVO"));
    EXPECT_EQ(QFileInfo(files.normal).fileName(), s(u"nuevo.png"));
    EXPECT_EQ(QFileInfo(files.over).fileName(), s(u"Nuevo_Over.PNG"));
    EXPECT_TRUE(files.disabled.isEmpty());
    EXPECT_TRUE(iconFilesFor(f, s(u"BORRAR")).normal.isEmpty());
    EXPECT_TRUE(iconFilesFor({}, s(u"NUEVO")).normal.isEmpty());
}

TEST_F(IconsTest, AddedItemsTakeTheirOwnIconWhenTheFileExists)
{
    const QString dir = folder(s(u"img_menu"));
    writePng(dir + s(u"/PANTALLA.png"));
    RecordingObserver events;
    TestModel m(ToolbarKind::TBarRep, events);
    m.InitProperties(2, 630);
    EXPECT_FALSE(m.item(0).HasCustomPicture); // the report set has no icon files until a refresh
    m.RefreshIcons();
    EXPECT_TRUE(m.item(0).HasCustomPicture);
    EXPECT_FALSE(m.item(1).HasCustomPicture);

    m.AddItem(s(u"pantalla"), s(u"Ver"));
    EXPECT_TRUE(m.item(0).HasCustomPicture);
    // Reloading after the file is gone must clear both the picture and the path, or the item would
    // go on showing a stale icon.
    QFile::remove(dir + s(u"/PANTALLA.png"));
    m.LoadIconsFromFolder(dir);
    EXPECT_EQ(m.settings().ImageFolder, dir + u'\\');
    EXPECT_FALSE(m.item(0).HasCustomPicture);
    EXPECT_TRUE(m.item(0).IconFile.isEmpty());
}

TEST_F(IconsTest, PictureFilesOtherThanPngAreLoadedOnce)
{
    const QString bmp = folder(s(u"img_menu")) + s(u"/logo.bmp");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(bmp, "BMP"));
    ToolbarItem item;
    item.IconFile = bmp;
    ApplyItemIcon(item);
    EXPECT_TRUE(item.HasCustomPicture);
    EXPECT_EQ(item.CustomPicture.size(), QSize(4, 4));

    // The same item is reused while it still holds the bitmap, to show that a failed load clears
    // the earlier picture. The file exists but holds plain text, so it is the decoding that fails.
    item.IconFile = folder(s(u"img_menu")) + s(u"/roto.gif");
    QFile broken(item.IconFile);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no es una imagen");
    broken.close();
    ApplyItemIcon(item);
    EXPECT_FALSE(item.HasCustomPicture);
    EXPECT_TRUE(item.CustomPicture.isNull());
}

TEST_F(IconsTest, TheFileAndPictureFollowTheItemState)
{
    struct Row {
        const char* name;
        bool over; // an "over" file exists
        bool dis;  // a "dis" file exists
        bool hovered;
        bool itemEnabled;
        bool controlEnabled;
        const char16_t* expected;
    };
    // Disabling either the item or the whole control selects the disabled file, and a state
    // without its own file falls back to the normal one.
    const Row rows[] = {
        {"at rest", true, true, false, true, true, u"n"},
        {"hovered", true, true, true, true, true, u"o"},
        {"hovered without over file", false, true, true, true, true, u"n"},
        {"disabled", true, true, false, false, true, u"d"},
        {"disabled without dis file", true, false, false, false, true, u"n"},
        {"control disabled", true, true, false, true, false, u"d"},
    };
    for (const Row& r : rows) {
        // A new model for each row keeps hover and enabled state from leaking into the next.
        RecordingObserver events;
        TestModel m(ToolbarKind::UtilVinto, events);
        m.InitProperties(2, 630);
        ToolbarItem& it = m.mutableItem(0);
        // These names are only labels for comparing paths, as the pictures are assigned directly
        // below.
        it.IconFile = s(u"n");
        it.IconOverFile = r.over ? s(u"o") : QString();
        it.IconDisFile = r.dis ? s(u"d") : QString();
        // Each picture is told apart by its width: normal 1, over 2, disabled 3.
        it.Pictures = {QImage(1, 1, QImage::Format_RGB32), QImage(2, 1, QImage::Format_RGB32),
                       QImage(3, 1, QImage::Format_RGB32)};
        if (r.hovered)
            m.SetHoverItem(0);
        if (!r.itemEnabled)
            m.SetItemEnabled(s(u"NUEVO"), false);
        m.mutableSettings().Enabled = r.controlEnabled;
        EXPECT_EQ(IconPathForState(m, 0), s(r.expected)) << r.name;
        // All three pictures are present in every row, so a row lacking a file also proves that
        // the picture follows the file chosen: "disabled without dis file" expects width 1, not 3.
        const int width = r.expected == QStringView(u"n") ? 1 : r.expected == QStringView(u"o") ? 2 : 3;
        EXPECT_EQ(IconForState(m, 0).width(), width) << r.name;
    }
}

TEST_F(IconsTest, AStateWithoutAReadablePictureShowsTheItemsOwnPicture)
{
    RecordingObserver events;
    TestModel m(ToolbarKind::UtilVinto, events);
    m.InitProperties(2, 630);
    ToolbarItem& it = m.mutableItem(0);
    // Only a path and the item's own picture are set, with none for the states, so the own picture
    // is the fallback; once that is cleared too, the result is a null image.
    it.IconFile = s(u"logo.bmp");
    it.CustomPicture = QImage(4, 4, QImage::Format_RGB32);
    EXPECT_EQ(IconForState(m, 0).size(), QSize(4, 4));
    it.CustomPicture = QImage();
    EXPECT_TRUE(IconForState(m, 0).isNull());
    EXPECT_TRUE(IconForState(m, 40).isNull());
}

TEST(FitIcon, ScalesDownToTheIconSizeAndCentres)
{
    struct Row {
        QSize image;
        QSize canvas;
        int iconPx;
        QRect expected;
    };
    // Expected values are x, y, width and height. An image of 256x128 with a limit of 42 shrinks
    // to 42x21 and is centred in 48x44 at x (48-42)/2 = 3 and y (44-21)/2 = 11, rounded down. The
    // 16x16 image is not enlarged, a limit of 0 lets 64x64 fill the canvas height of 44, and
    // 1000x1 keeps a height of at least 1. An empty canvas or image gives an empty rectangle.
    const Row rows[] = {
        {{16, 16}, {48, 44}, 42, {16, 14, 16, 16}},
        {{256, 128}, {48, 44}, 42, {3, 11, 42, 21}},
        {{100, 300}, {48, 44}, 42, {17, 1, 14, 42}},
        {{42, 42}, {48, 44}, 42, {3, 1, 42, 42}},
        {{64, 64}, {48, 44}, 0, {2, 0, 44, 44}},
        {{1000, 1}, {48, 44}, 42, {3, 21, 42, 1}},
        {{256, 128}, {0, 44}, 42, {}},
        {{0, 10}, {48, 44}, 42, {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fitIcon(r.image, r.canvas, r.iconPx), r.expected) << r.image.width() << "x" << r.image.height();
}

} // namespace
