/*
 * Checks the picture window by drawing it to an image and measuring where the red test picture
 * lands. Each test writes a plain red picture below the program folder, puts its path in pImagen
 * and calls Form_Load(), which reads the file and sets the title. The path must be set before that
 * call, and Form_Activate() is called by hand where its effect is wanted.
 */
#include "send_window_fixture.h"

#include "sending/fitted_picture.h"
#include "sending/frm_img_new.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The viewer at its design size, 506 x 481 pixels, grabbed without being shown (so never activated).
class PictureViewer : public SendWindowTest {
protected:
    QString picture(const QString& relative, QSize size)
    {
        const QString path = programFolder() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Limits instead of pure red, so that pixels slightly changed by scaling still count.
    static bool red(const QImage& shot, int x, int y)
    {
        const QColor c = shot.pixelColor(x, y);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    }

    // The red area of the shot: leftmost, topmost, rightmost and bottom-most red pixels.
    static QRect redArea(const QImage& shot)
    {
        // Starts as a null rectangle, which takes the value of the first one joined to it; with no
        // red pixel it stays empty.
        QRect area;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (red(shot, x, y))
                    area |= QRect(x, y, 1, 1);
        return area;
    }
};

TEST_F(PictureViewer, ASmallPictureShowsAtItsOwnSizeCentred)
{
    FrmImgNew viewer;
    viewer.pImagen = picture(s(u"chica.png"), {40, 31});
    viewer.Form_Load();
    ASSERT_EQ(viewer.size(), QSize(506, 481));

    // Centred means (506 - 40) / 2 = 233 from the left and (481 - 31) / 2 = 225 from the top.
    EXPECT_EQ(redArea(viewer.grab().toImage()), QRect(233, 225, 40, 31));
}

TEST_F(PictureViewer, AWidePictureIsFittedToTheWidthAndCentredVertically)
{
    FrmImgNew viewer;
    viewer.pImagen = picture(s(u"ancha.png"), {1012, 101});
    viewer.Form_Load();

    const QRect area = redArea(viewer.grab().toImage());
    EXPECT_EQ(area.left(), 0);
    EXPECT_EQ(area.width(), 506);
    // The width is halved from 1012 to 506, so the height is 101 / 2 = 50.5; a pixel either way
    // allows for rounding.
    EXPECT_NEAR(area.height(), 50.5, 1.0);
    EXPECT_NEAR(area.center().y(), 240, 1.0);

    // Made larger, the window shows the picture larger (never beyond its own size) and still centred.
    viewer.resize(1100, 401);
    // The window is wider than the picture, so it shows at full size: (1100 - 1012) / 2 = 44 and
    // (401 - 101) / 2 = 150.
    EXPECT_EQ(redArea(viewer.grab().toImage()), QRect(44, 150, 1012, 101));
}

TEST_F(PictureViewer, ARelativePathIsReadFromTheProgramFolderAndCaptionedAsPassed)
{
    picture(s(u"IMAGENES/a.bmp"), {20, 20});
    FrmImgNew viewer;
    // The backslash must be understood as a folder separator for reading, yet stay in the title.
    viewer.pImagen = s(u"IMAGENES\\a.bmp");
    viewer.Form_Load();
    EXPECT_EQ(viewer.windowTitle(), s(u"IMAGENES\\a.bmp"));
    EXPECT_EQ(viewer.Image1.size(), QSize(20, 20));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(PictureViewer, AMissingFileIsReportedAndRetriedAndTheWindowStaysBlank)
{
    FrmImgNew viewer;
    viewer.pImagen = s(u"IMAGENES\\no.bmp");
    // Two messages are expected because Retry reads the file again and fails again; Ignore then
    // ends the loading.
    for (const int answer : {ui::vbRetry, ui::vbIgnore})
        prompter
            .expectMsgBox(u" - Load Aviso al operador!!! - 2 ", u"Ha ocurrido el Siguiente Error (53) File not found")
            .answer(answer);

    viewer.Form_Load();

    EXPECT_TRUE(prompter.allAnswered());
    EXPECT_EQ(viewer.windowTitle(), s(u"IMAGENES\\no.bmp"));
    EXPECT_TRUE(viewer.Image1.isNull());
    EXPECT_TRUE(redArea(viewer.grab().toImage()).isEmpty());
}

TEST_F(PictureViewer, OnlyTheFirstActivationGrowsTheWindow)
{
    FrmImgNew viewer;
    viewer.pImagen = picture(s(u"p.png"), {10, 10});
    viewer.Form_Load();
    viewer.Form_Activate();
    EXPECT_EQ(viewer.size(), QSize(507, 482)) << "10 twips are one pixel here";
    // Drawing the window brings the box inside it up to date before its size is read.
    viewer.grab();
    EXPECT_EQ(viewer.Picture1->size(), QSize(507, 482)) << "the box follows the window";
    viewer.Form_Activate();
    EXPECT_EQ(viewer.size(), QSize(507, 482));
}

} // namespace
