/*
 * Sends mouse events and key codes to real TBarRep and UtilVinto widgets and checks the signals
 * they emit and the slots they mark as active or hovered. Each test fills a bar with its initial
 * items and, where the mouse is used, gives it a wide, low size, because the click positions
 * suppose a horizontal row. The signals are gathered in one list per bar, so their order can be
 * compared too.
 */
#include "toolbar_fixture.h"

#include "core/virtual_key.h"
#include "toolbar/tbar_rep.h"
#include "toolbar/util_vinto.h"

#include <QStringList>
#include <QTest>

using toolbar::testing::ToolbarFixture;

using toolbar::testing::s;

namespace {

// The centre of item box `n` of a horizontal bar in pixels (at 15 twips per pixel).
QPoint itemCentre(int n)
{
    // Items start at 120 twips and step by 990, a box of 870 and a gap of 120; 435 and 330 are
    // half the box's width and height. Item 3 gives x = 3525 / 15 = 235 and y = 280 / 15, cut to
    // 18.
    return QPoint((120 + 990 * n + 435) / 15, (-50 + 330) / 15);
}

// Both events of a control, in the order they arrive.
QStringList* record(toolbar::ToolbarControl& bar)
{
    auto* events = new QStringList;
    QObject::connect(&bar, &toolbar::ToolbarControl::click,
                     [events](const QString& tag) { *events << s(u"click ") + tag; });
    QObject::connect(&bar, &toolbar::ToolbarControl::CheckClick, [events](const QString& tag, bool checked) {
        *events << s(u"CheckClick ") + tag + (checked ? s(u" True") : s(u" False"));
    });
    // The list belongs to the bar and is freed when the bar is destroyed, so the returned pointer
    // must not be used after that.
    QObject::connect(&bar, &QObject::destroyed, [events] { delete events; });
    return events;
}

class ClickTest : public ToolbarFixture {};

TEST_F(ClickTest, TBarRepClickNamesTheCaption)
{
    TBarRep bar;
    bar.UserControl_InitProperties();
    bar.resize(8295 / 15, 855 / 15);
    QStringList* events = record(bar);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, itemCentre(3));
    // The point is 43 pixels down, or 645 twips: below the box, which ends at 610, but within the
    // caption under it.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, itemCentre(0) + QPoint(0, 25)); // on the caption
    EXPECT_EQ(*events, (QStringList{s(u"click Mensaje"), s(u"click Pantalla")}));
    EXPECT_EQ(bar.ActiveIndex(), 0);

    QTest::mouseClick(&bar, Qt::RightButton, {}, itemCentre(1));
    // Pixel 540 is 8100 twips, far to the right of the fifth item, which ends at 4950. Neither
    // this click nor the right button may add an event.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(540, 20)); // the background
    EXPECT_EQ(events->size(), 2);
}

TEST_F(ClickTest, CheckClickComesBeforeClick)
{
    TBarRep rep;
    rep.UserControl_InitProperties();
    rep.resize(8295 / 15, 855 / 15);
    rep.LetImpresoraCheckable(true);
    QStringList* repEvents = record(rep);
    QTest::mouseClick(&rep, Qt::LeftButton, {}, itemCentre(1));
    EXPECT_EQ(*repEvents, (QStringList{s(u"CheckClick Impresora True"), s(u"click Impresora")}));
    EXPECT_TRUE(rep.ImpresoraChecked());

    UtilVinto vinto;
    vinto.UserControl_InitProperties();
    vinto.resize(12255 / 15, 975 / 15);
    vinto.ClearItems();
    vinto.AddItem(s(u"ENVIAR"), s(u"Enviar"));
    vinto.AddItem(s(u"Email"), s(u"Email"), {}, true);
    QStringList* vintoEvents = record(vinto);
    QTest::mouseClick(&vinto, Qt::LeftButton, {}, itemCentre(0));
    QTest::mouseClick(&vinto, Qt::LeftButton, {}, itemCentre(1));
    QTest::mouseClick(&vinto, Qt::LeftButton, {}, itemCentre(1));
    // UtilVinto reports the caption in CheckClick but the upper-case key in click, hence "Email"
    // beside "EMAIL". The second click on the item clears the check again.
    EXPECT_EQ(*vintoEvents,
              (QStringList{s(u"click ENVIAR"), s(u"CheckClick Email True"), s(u"click EMAIL"),
                           s(u"CheckClick Email False"), s(u"click EMAIL")}));
}

TEST_F(ClickTest, ADisabledControlIgnoresTheMouseButNotTheKeys)
{
    UtilVinto vinto;
    vinto.UserControl_InitProperties();
    vinto.resize(12255 / 15, 975 / 15);
    QStringList* events = record(vinto);
    vinto.LetEnabled(false);
    QTest::mouseClick(&vinto, Qt::LeftButton, {}, itemCentre(0));
    EXPECT_TRUE(events->isEmpty());
    // KeyAnalisis is called directly and still raises the click, although the control is disabled.
    vinto.KeyAnalisis(core::virtualKeyCode(Qt::Key_F3));
    EXPECT_EQ(*events, QStringList{s(u"click NUEVO")});
    vinto.LetEnabled(true);
    QTest::mouseClick(&vinto, Qt::LeftButton, {}, itemCentre(0));
    EXPECT_EQ(events->last(), s(u"click NUEVO"));
    EXPECT_EQ(events->size(), 2);
}

TEST_F(ClickTest, FunctionKeysFromQtKeysClickTheirItems)
{
    UtilVinto vinto;
    vinto.UserControl_InitProperties();
    QStringList* events = record(vinto);
    // Four keys give three clicks: the item of F6 is hidden in the initial set, so that key is
    // passed over without disturbing the ones after it.
    for (int key : {Qt::Key_F5, Qt::Key_Escape, Qt::Key_F6, Qt::Key_F3})
        vinto.KeyAnalisis(core::virtualKeyCode(key));
    EXPECT_EQ(*events, (QStringList{s(u"click CONSULTAR"), s(u"click CANCELAR"), s(u"click NUEVO")}));
}

TEST_F(ClickTest, MouseMovesSetTheHoveredItem)
{
    TBarRep bar;
    bar.UserControl_InitProperties();
    bar.resize(8295 / 15, 855 / 15);
    bar.show();
    // The moves need a window that is really on the screen, so the test stops here if it does not
    // appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QTest::mouseMove(&bar, itemCentre(2));
    EXPECT_EQ(bar.HoverIndex(), 2);
    QTest::mouseMove(&bar, QPoint(540, 20));
    EXPECT_EQ(bar.HoverIndex(), -1);
    // A disabled item cannot be hovered, so the index stays at -1 instead of becoming 4.
    bar.SetItemEnabled(s(u"CERRAR"), false);
    QTest::mouseMove(&bar, itemCentre(4));
    EXPECT_EQ(bar.HoverIndex(), -1);
}

} // namespace
