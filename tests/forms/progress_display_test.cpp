/*
 * Checks the progress window from opening to closing, through Dll_Display and the form that
 * ventana() hands out. CartelInicio opens the form with a title and a choice of cancel button,
 * CartelMostrar changes its lines and answers through a reference whether cancel was clicked, and
 * CartelCerrar drops the form. The tests read labels, button, picture and timer straight from that
 * form. The last test leaves the form aside and checks which display object the rest of the
 * process gets.
 */
#include "theme_fixture.h"

#include "forms/dll_display.h"
#include "forms/form_services.h"
#include "forms/lbf_ctrl_display.h"
#include "platform/sys/screen_metrics.h"
#include "platform/ui/progress_display.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace forms::testing {
namespace {

using core::Variant;

QStringList lines(const Lbf_CtrlDisplay& form)
{
    return {form.LblCtrol(0)->text(), form.LblCtrol(1)->text(), form.LblCtrol(2)->text()};
}

Variant text(const char16_t* value)
{
    return Variant(QString::fromUtf16(value));
}

class ProgressDisplayTest : public ThemeTest {
protected:
    void TearDown() override
    {
        // Closes the window before the base class clears the theme state. The last test never
        // opens this display, so CartelCerrar also runs with no window.
        display.CartelCerrar();
        ThemeTest::TearDown();
    }

    Dll_Display display;
    // Starts as true so that an expected false proves CartelMostrar wrote the answer.
    bool cancelado = true;
};

TEST_F(ProgressDisplayTest, WritesOnlyTheLinesPassedAndNullEmptiesALine)
{
    display.CartelInicio(QStringLiteral("Llenando Libro"), false);
    display.CartelMostrar(cancelado, text(u"Cuenta 1"), Variant(12.5), text(u"de 40"));
    Lbf_CtrlDisplay& form = *display.ventana();
    EXPECT_EQ(lines(form), (QStringList{u"Cuenta 1"_qs, u"12.5"_qs, u"de 40"_qs}));

    // std::nullopt and an argument left out both keep the line as it was: only the second label
    // changes here.
    display.CartelMostrar(cancelado, std::nullopt, text(u"Cuenta 2"));
    EXPECT_EQ(lines(form), (QStringList{u"Cuenta 1"_qs, u"Cuenta 2"_qs, u"de 40"_qs}));

    // A null Variant is a value, unlike std::nullopt, and writes an empty text over the old one.
    display.CartelMostrar(cancelado, Variant::null(), std::nullopt, Variant::null());
    EXPECT_EQ(lines(form), (QStringList{QString(), u"Cuenta 2"_qs, QString()}));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(form.windowTitle(), u"Llenando Libro");
    EXPECT_TRUE(form.isVisible());
}

TEST_F(ProgressDisplayTest, ACancelClickIsReportedUntilTheWindowIsClosed)
{
    display.CartelInicio(QStringLiteral("Enviando"), true);
    // This pointer is good only until CartelCerrar; the checks after it ask ventana() again.
    Lbf_CtrlDisplay* form = display.ventana();
    ASSERT_TRUE(form->CmdDisplayCancelar->isVisible());
    EXPECT_EQ(form->CmdDisplayCancelar->text(), u"&Cancelar");
    display.CartelMostrar(cancelado, text(u"uno"));
    EXPECT_FALSE(cancelado);

    QTest::mouseClick(form->CmdDisplayCancelar, Qt::LeftButton);
    display.CartelMostrar(cancelado, text(u"dos"));
    EXPECT_TRUE(cancelado);
    // Clearing the caller's variable does not clear the click: the next call, even without lines,
    // answers true again.
    cancelado = false;
    display.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);

    display.CartelCerrar();
    EXPECT_EQ(display.ventana(), nullptr);
    // Writing with no window open creates a new one that stays hidden. It starts with empty lines
    // and no remembered click.
    display.CartelMostrar(cancelado, std::nullopt, text(u"tres"));
    ASSERT_NE(display.ventana(), nullptr);
    EXPECT_FALSE(cancelado);
    EXPECT_FALSE(display.ventana()->isVisible());
    EXPECT_EQ(lines(*display.ventana()), (QStringList{QString(), u"tres"_qs, QString()}));
    EXPECT_EQ(display.ventana()->CmdDisplayCancelar->text(), u"&Cancelar");
}

TEST_F(ProgressDisplayTest, WithoutCancelThereIsNoButtonAndTheAnswerIsAlwaysNo)
{
    display.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
    EXPECT_FALSE(display.ventana()->CmdDisplayCancelar->isVisible());
    for (int i = 0; i < 3; ++i) {
        // Set back to true on each turn, so every one of the three calls has to write false
        // itself.
        cancelado = true;
        display.CartelMostrar(cancelado, Variant(i));
        EXPECT_FALSE(cancelado);
    }
}

TEST_F(ProgressDisplayTest, TwoDisplaysOpenTwoIndependentWindows)
{
    Dll_Display other;
    display.CartelInicio(QStringLiteral("Primero"), true);
    other.CartelInicio(QStringLiteral("Segundo"), true);
    ASSERT_NE(display.ventana(), other.ventana());
    EXPECT_TRUE(display.ventana()->isVisible());
    EXPECT_TRUE(other.ventana()->isVisible());

    QTest::mouseClick(other.ventana()->CmdDisplayCancelar, Qt::LeftButton);
    display.CartelMostrar(cancelado, text(u"uno"));
    EXPECT_FALSE(cancelado);
    bool otherCancelled = false;
    other.CartelMostrar(otherCancelled);
    EXPECT_TRUE(otherCancelled);
    EXPECT_EQ(display.ventana()->LblCtrol(0)->text(), u"uno");
    // The call on the second display passed no lines, so its label is still empty, and the text
    // "uno" did not leak across.
    EXPECT_EQ(other.ventana()->LblCtrol(0)->text(), QString());

    other.CartelCerrar();
    EXPECT_TRUE(display.ventana()->isVisible());
}

TEST_F(ProgressDisplayTest, TheWindowIsCentredTranslucentAndLaidOutInTwips)
{
    // Has to come before CartelInicio so that the form is built at 15 twips per pixel: 7845 by
    // 2790 twips is then 523 by 186 pixels.
    sys::ScopedTwipsPerPixel fifteen(15, 15);
    display.CartelInicio(QStringLiteral("Procesando"), true);
    const Lbf_CtrlDisplay& form = *display.ventana();
    EXPECT_EQ(sys::pixelsToTwipsX(form.width()), 7845);
    EXPECT_EQ(sys::pixelsToTwipsY(form.height()), 2790);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer division drops the half pixel: on a screen 1920 wide, (1920 - 523) / 2 gives 698.
    EXPECT_EQ(form.x(), screen.left() + (screen.width() - form.width()) / 2);
    EXPECT_EQ(form.y(), screen.top() + (screen.height() - form.height()) / 2);
    // Scaled to 0..255 and rounded, because 200 / 255 is a fraction that should not be compared
    // exactly.
    EXPECT_EQ(qRound(form.windowOpacity() * 255), 200);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));

    // At 15 twips per pixel the labels start at 8, 32 and 56 pixels, each 521 wide and 19 high, so
    // they do not overlap.
    const std::array tops{120, 480, 840};
    for (int i = 0; i < 3; ++i) {
        const QLabel& label = *form.LblCtrol(i);
        EXPECT_EQ(label.geometry(),
                  QRect(0, sys::twipsToPixelsY(tops[i]), sys::twipsToPixelsX(7815), sys::twipsToPixelsY(290)));
        EXPECT_EQ(label.property("index").toInt(), i);
        EXPECT_EQ(label.alignment(), Qt::AlignCenter);
        EXPECT_TRUE(label.font().bold());
    }
    // These are pixels. The button's corner is 3120, 2400 in twips, and its lower edge at 185
    // still fits the form's 186. The picture ends at 153, above the button.
    EXPECT_EQ(form.CmdDisplayCancelar->geometry(), QRect(208, 160, 113, 25));
    EXPECT_EQ(form.Image1->geometry(), QRect(232, 88, 73, 65));
}

TEST_F(ProgressDisplayTest, TheAnimationRunsFramesOneToTwelveThenStartsOver)
{
    display.CartelInicio(QStringLiteral("Procesando"), false);
    Lbf_CtrlDisplay& form = *display.ventana();
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 100);
    EXPECT_EQ(form.shownFrame(), 1);

    // Each frame shows its own picture, the first time it comes round and the next.
    const auto picture = [](int frame) {
        // Pads the number to two digits, so frame 1 is read from frame01.png and frame 12 from
        // frame12.png.
        return QPixmap(QStringLiteral(":/progress/frame%1.png").arg(frame, 2, 10, QLatin1Char('0'))).toImage();
    };
    EXPECT_EQ(form.Image1->pixmap().toImage(), picture(1));
    std::vector<int> frames;
    // Calls the tick handler directly instead of waiting 100 ms each time. Frame 1 is already up
    // before the first tick, which shows it again, so twelve ticks make a round and the thirteenth
    // is back at 1.
    for (int tick = 0; tick < 13; ++tick) {
        form.Timer1_Timer();
        frames.push_back(form.shownFrame());
        ASSERT_FALSE(form.Image1->pixmap().isNull());
        EXPECT_EQ(form.Image1->pixmap().toImage(), picture(frames.back())) << "frame " << frames.back();
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}));
    // If the pictures were alike, the comparisons above could not tell a wrong frame from the
    // right one.
    EXPECT_NE(picture(1), picture(2));
}

TEST_F(ProgressDisplayTest, AlwaysOnTopKeepsThePlaceAndSize)
{
    display.CartelInicio(QStringLiteral("Procesando"), false);
    // Qt hides a widget when its window flags change, so the switch has to show the form again at
    // this same place.
    const QRect place = display.ventana()->geometry();
    display.LetSiempre_Visible(true);
    EXPECT_TRUE(display.ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(display.ventana()->geometry(), place);
    EXPECT_TRUE(display.ventana()->isVisible());
    display.LetSiempre_Visible(false);
    EXPECT_FALSE(display.ventana()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(display.ventana()->geometry(), place);
}

TEST_F(ProgressDisplayTest, TheProcessWideDisplayIsTheRegisteredOne)
{
    ui::setProgressDisplayFactory({});
    ui::ProgressDisplay& silent = ui::progressDisplay();
    EXPECT_NE(&silent, static_cast<ui::ProgressDisplay*>(&ModGlobal::gDllDisplay()));
    silent.CartelMostrar(cancelado, text(u"nada"));
    EXPECT_FALSE(cancelado);

    // The factory is shared by the whole process; installing the services again makes
    // gDllDisplay() the answer once more.
    forms::installFormServices();
    EXPECT_EQ(&ui::progressDisplay(), static_cast<ui::ProgressDisplay*>(&ModGlobal::gDllDisplay()));
}

} // namespace
} // namespace forms::testing
