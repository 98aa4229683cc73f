/*
 * Tests the notice box on its own and through MuestraMensajeTemporal, with time under the test's
 * control. The box opens modally, so each test first registers a drive callback with the prompter;
 * it runs while the call is open and clicks CmdAceptar or advances the timers. The call takes its
 * wait in seconds, while the clock counts milliseconds.
 */
#include "manual_wait_timers.h"
#include "theme_fixture.h"

#include "support/scripted_prompter.h"

#include "forms/frm_msg_box.h"
#include "forms/msg_box_temporal.h"
#include "platform/sys/screen_metrics.h"
#include "platform/ui/prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace forms::testing {
namespace {

// Casting to a reference throws if another kind of dialog was opened, so a test cannot go on with
// the wrong object.
FrmMsgBox& asBox(QDialog& dialog)
{
    return dynamic_cast<FrmMsgBox&>(dialog);
}

std::vector<int> shownPictures(const FrmMsgBox& box)
{
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        // isVisibleTo tells whether the picture would appear if the box were shown, so this also
        // works before show().
        if (box.Image1(i)->isVisibleTo(&box))
            shown.push_back(i);
    }
    return shown;
}

class NoticeBoxTest : public ThemeTest {
protected:
    // Installs itself when the fixture is built, so each test starts with its clock at 0.
    ManualWaitTimers timers;
    ScriptedPrompter prompter;
};

TEST_F(NoticeBoxTest, TheBoxIsLaidOutInTwipsAndCarriesItsTexts)
{
    // Fixes the scale so the pixel size does not depend on the screen: 448 by 134 pixels are 6720
    // by 2010 twips.
    sys::ScopedTwipsPerPixel fifteen(15, 15);
    FrmMsgBox box;
    EXPECT_EQ(box.windowTitle(), u"Aviso al operador");
    EXPECT_EQ(box.LblMensaje->text(), u"Atencion!");
    EXPECT_EQ(shownPictures(box), std::vector<int>{4});
    EXPECT_EQ(box.size(), QSize(448, 134));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(box.CmdAceptar->isDefault());
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(box.Image1(i)->pixmap().isNull()) << i;

    box.Titulo = QStringLiteral("Aviso del mail");
    box.mensaje = QStringLiteral("Mensaje enviado");
    box.show();
    EXPECT_EQ(box.windowTitle(), u"Aviso del mail");
    EXPECT_EQ(box.LblMensaje->text(), u"Mensaje enviado");

    box.Titulo = QStringLiteral("Otro aviso");
    box.mensaje = QStringLiteral("Otro mensaje");
    // The box is already on screen, so no show() carries the new texts to the widgets; this call
    // does.
    box.ActualizarLeyenda();
    EXPECT_EQ(box.windowTitle(), u"Otro aviso");
    EXPECT_EQ(box.LblMensaje->text(), u"Otro mensaje");

    QTest::mouseClick(box.CmdAceptar, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    // Accepting does not bring back the first texts: the title becomes ATENCION and the message is
    // emptied.
    EXPECT_EQ(box.windowTitle(), u"ATENCION");
    EXPECT_EQ(box.LblMensaje->text(), QString());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

struct StyleCase {
    // Matched as a whole value and not by its bits: 20 contains 16 but still gives picture 4, as
    // do 0 and -1.
    std::int16_t estilo;
    int picture;
};

class NoticeBoxStyleTest : public NoticeBoxTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(NoticeBoxStyleTest, ShowsThePictureOfTheStyleAndTheTextsPassed)
{
    prompter.expectModal(u"FrmMsgBox").drive([](QDialog& dialog) {
        FrmMsgBox& box = asBox(dialog);
        EXPECT_EQ(shownPictures(box), std::vector<int>{GetParam().picture});
        EXPECT_EQ(box.windowTitle(), u"Cierre de caja");
        EXPECT_EQ(box.LblMensaje->text(), u"La caja ya fue cerrada");
        QTest::mouseClick(box.CmdAceptar, Qt::LeftButton);
    });
    MsgBoxTemporal::MuestraMensajeTemporal(QStringLiteral("La caja ya fue cerrada"), GetParam().estilo,
                                           QStringLiteral("Cierre de caja"), 0);
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].answer, QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Styles, NoticeBoxStyleTest,
                         ::testing::Values(StyleCase{16, 0}, StyleCase{64, 1}, StyleCase{32, 2}, StyleCase{48, 3},
                                           StyleCase{20, 4}, StyleCase{0, 4}, StyleCase{-1, 4}));

class NoticeBoxWaitTest : public NoticeBoxTest, public ::testing::WithParamInterface<std::int16_t> {};

TEST_P(NoticeBoxWaitTest, HidesItselfWhenTheWaitIsOver)
{
    // 2 seconds become 2000, so the box must still be there at 1999. The 40-second case gives
    // 40000, more than a 16-bit integer holds.
    const int wait = GetParam() * 1000;
    prompter.expectModal(u"FrmMsgBox").drive([&](QDialog& box) {
        timers.advance(wait - 1);
        EXPECT_TRUE(box.isVisible());
        timers.advance(1);
        EXPECT_FALSE(box.isVisible());
    });
    MsgBoxTemporal::MuestraMensajeTemporal(QStringLiteral("Aviso"), 64, QStringLiteral("Aviso"), GetParam());
    EXPECT_EQ(timers.now(), wait);
    EXPECT_TRUE(prompter.allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Waits, NoticeBoxWaitTest, ::testing::Values(std::int16_t{2}, std::int16_t{40}));

// Accepting hides the box at 1000 ms, but the call keeps waiting until the full 5000 have passed.
TEST_F(NoticeBoxTest, AcceptingEarlyClosesTheBoxButTheCallReturnsWhenTheWaitIsOver)
{
    bool returned = false;
    std::vector<int> checkedAt;
    prompter.expectModal(u"FrmMsgBox").drive([&](QDialog& box) {
        timers.advance(1000);
        QTest::mouseClick(asBox(box).CmdAceptar, Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        // The rest of the wait passes while the call is still waiting.
        QTimer::singleShot(0, [&] {
            // Runs from the event loop that the waiting call keeps going; returned is still false,
            // so the call has not come back.
            checkedAt.push_back(timers.now());
            EXPECT_FALSE(returned);
            EXPECT_FALSE(box.isVisible());
            // 1000 and 3999 make 4999, one millisecond short of the end. The nested single shot
            // gives the call a chance to return too early before the last one passes.
            timers.advance(3999);
            QTimer::singleShot(0, [&] {
                checkedAt.push_back(timers.now());
                EXPECT_FALSE(returned);
                timers.advance(1);
            });
        });
    });
    MsgBoxTemporal::MuestraMensajeTemporal(QStringLiteral("Enviado"), 64, QStringLiteral("Aviso del mail"), 5);
    returned = true;
    EXPECT_EQ(checkedAt, (std::vector<int>{1000, 4999}));
    EXPECT_EQ(timers.now(), 5000);
    EXPECT_EQ(prompter.prompts().at(0).answer, QDialog::Accepted);
}

TEST_F(NoticeBoxTest, WithoutAWaitOnlyAceptarClosesTheBox)
{
    prompter.expectModal(u"FrmMsgBox").drive([&](QDialog& box) {
        // Ten minutes pass without effect, and the check of started() below confirms that a wait
        // of 0 creates no running timer.
        timers.advance(600000);
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(asBox(box).CmdAceptar, Qt::LeftButton);
    });
    MsgBoxTemporal::MuestraMensajeTemporal(QStringLiteral("Sin espera"), 48, QStringLiteral("Aviso"), 0);
    EXPECT_EQ(timers.started(), 0);
    EXPECT_EQ(prompter.prompts().at(0).answer, QDialog::Accepted);
}

} // namespace
} // namespace forms::testing
