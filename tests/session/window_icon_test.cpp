/*
 * Runs AsignaIconoForm on unshown widgets and checks what it leaves behind: the window's icon, the
 * StyleBar value of child toolbars and the delivery of posted events. The fixture switches the
 * global toolbar flag on for each test, so a StyleBar still at 0 means the step was skipped, not
 * that the flag was off.
 */
#include "session/window_icon.h"

#include "state/session_state.h"

#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A toolbar of another suite program: it has the flat-style property the service hands on.
class StyledToolbar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double StyleBar MEMBER styleBar)
public:
    using QWidget::QWidget;
    double styleBar = 0;
};

class EventRecorder : public QObject {
public:
    // Counts User events alone, so whatever else Qt sends the object leaves the count as it is.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            ++received;
        return QObject::event(e);
    }
    int received = 0;
};

// Images of different formats compare unequal, so both sides are brought to ARGB32. The resource
// is not scaled, so a match also needs it to be 64x64.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
}

class WindowIcon : public ::testing::Test {
protected:
    void SetUp() override { ModGlobal::gFlatToolbars = 1; }
    void TearDown() override { ModGlobal::gFlatToolbars = 0; }
};

TEST_F(WindowIcon, MainFrameGetsTheProgramsIconAndNoToolbarStep)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmMdi"));
    auto* toolbar = new StyledToolbar(&window);
    toolbar->setObjectName(QStringLiteral("TBarRep1"));

    ModGlobal::AsignaIconoForm(window);

    ASSERT_TRUE(window.testAttribute(Qt::WA_SetWindowIcon));
    const QImage expected = QImage(QStringLiteral(":/ICONTARVANE")).convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so a missing resource could otherwise pass the comparison.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(iconImage(window.windowIcon()), expected);
    EXPECT_EQ(toolbar->styleBar, 0);
}

TEST_F(WindowIcon, OtherWindowsHandTheFlatStyleToToolbarsThatTakeIt)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmReportes"));
    auto* styled = new StyledToolbar(&window);
    styled->setObjectName(QStringLiteral("TBarRep1"));
    auto* plain = new QWidget(&window);
    plain->setObjectName(QStringLiteral("UtilVinto1"));

    ModGlobal::AsignaIconoForm(window);

    EXPECT_TRUE(window.testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_EQ(styled->styleBar, 1);
    EXPECT_FALSE(plain->property("StyleBar").isValid()) << "no property is added to a control without one";
}

TEST_F(WindowIcon, PendingEventsRun)
{
    QWidget window;
    EventRecorder recorder;
    // The event queue takes ownership of the event, which must therefore be on the heap.
    QCoreApplication::postEvent(&recorder, new QEvent(QEvent::User));
    ModGlobal::AsignaIconoForm(window);
    EXPECT_EQ(recorder.received, 1);
}

} // namespace

#include "window_icon_test.moc"
