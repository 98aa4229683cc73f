/*
 * Checks db::reconnectInSeries, which calls a reconnect function again and again, shows each
 * attempt on a view and pauses 500 ms after a failed one. The first series has the length the
 * caller gives and later ones have ten attempts; the loop ends when the connection is back or the
 * view reports a request to cancel. The first tests use a recording view and a simulated server
 * whose callback sets requests in the middle of an attempt. The last ones use the real window and
 * click its buttons from inside the reconnect function. A fake clock counts the pauses.
 */
#include "db/frm_reconectar.h"
#include "db/reconnect_series.h"

#include "platform/sys/screen_metrics.h"

#include "support/fake_clock.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records what the series showed, attempt by attempt.
class RecordingView : public db::ReconnectView {
public:
    struct Attempt {
        int percent;
        bool retryEnabled;
        bool operator==(const Attempt&) const = default;
    };

    // Clears both requests, because one left set would still be pending in the new series. It also
    // opens the list that showAttempt appends to, so it has to be called first.
    void startSeries(const QString& message) override
    {
        cancel = false;
        retry = false;
        messages.push_back(message);
        series.emplace_back();
    }
    void showAttempt(int percent, bool retryEnabled) override { series.back().push_back({percent, retryEnabled}); }
    bool cancelRequested() const override { return cancel; }
    bool retryRequested() const override { return retry; }
    void unload() override { ++unloads; }

    bool cancel = false;
    bool retry = false;
    std::vector<QString> messages;
    std::vector<std::vector<Attempt>> series;
    int unloads = 0;
};

std::vector<RecordingView::Attempt> tenAttempts()
{
    std::vector<RecordingView::Attempt> attempts;
    for (int i = 1; i <= 10; ++i)
        attempts.push_back({i * 10, i == 10});
    return attempts;
}

// A connection that comes back at a given attempt (0: never); `onAttempt` runs inside each attempt.
struct Server {
    int backAt = 0;
    int attempts = 0;
    std::function<void(int)> onAttempt;

    bool reconnect()
    {
        // Counted before the callback, which therefore sees attempt numbers from 1.
        ++attempts;
        if (onAttempt)
            onAttempt(attempts);
        return backAt != 0 && attempts >= backAt;
    }
    // The same condition as in reconnect() but without counting, so asking for the state does not
    // use up an attempt.
    bool open() const { return backAt != 0 && attempts >= backAt; }
};

bool run(db::ReconnectView& view, Server& server, int attempts = 10)
{
    return db::reconnectInSeries(
        view, attempts, QStringLiteral("SRV01"), [&] { return server.reconnect(); }, [&] { return server.open(); });
}

TEST(ReconnectSeries, ComesBackWithinTheFirstSeries)
{
    FakeClock clock;
    RecordingView view;
    Server server{.backAt = 3};

    EXPECT_TRUE(run(view, server));
    EXPECT_EQ(server.attempts, 3);
    ASSERT_EQ(view.series.size(), 1u);
    EXPECT_EQ(view.series[0], (std::vector<RecordingView::Attempt>{{10, false}, {20, false}, {30, false}}));
    EXPECT_EQ(view.messages[0], QStringLiteral("Intentando reconectar con el servidor...\r\nSRV01"));
    // Two pauses for three attempts: no wait follows the successful one.
    EXPECT_EQ(clock.slept(), 2 * 500);
    EXPECT_EQ(view.unloads, 1);
}

TEST(ReconnectSeries, KeepsStartingSeriesOfTenUntilTheConnectionIsBack)
{
    FakeClock clock;
    RecordingView view;
    // 24 = 4 + 10 + 10: the caller's length holds for the first series alone, and the connection
    // returns on the last attempt of the third.
    Server server{.backAt = 24};

    EXPECT_TRUE(run(view, server, 4));
    ASSERT_EQ(view.series.size(), 3u);
    EXPECT_EQ(view.series[0],
              (std::vector<RecordingView::Attempt>{{25, false}, {50, false}, {75, false}, {100, true}}));
    EXPECT_EQ(view.series[1], tenAttempts());
    EXPECT_EQ(view.series[2].size(), 10u);
    EXPECT_EQ(view.series[2].back(), (RecordingView::Attempt{100, true}));
    EXPECT_EQ(clock.slept(), 23 * 500);
    EXPECT_EQ(view.unloads, 1);
}

TEST(ReconnectSeries, CloseTakesEffectAfterTheRunningAttemptAndItsPause)
{
    FakeClock clock;
    RecordingView view;
    Server server;
    server.onAttempt = [&](int attempt) {
        if (attempt == 13)
            view.cancel = true;
    };

    EXPECT_FALSE(run(view, server));
    EXPECT_EQ(server.attempts, 13);
    ASSERT_EQ(view.series.size(), 2u);
    EXPECT_EQ(view.series[0], tenAttempts());
    EXPECT_EQ(view.series[1].size(), 3u);
    // Thirteen pauses, not twelve: the request made during attempt 13, the third of the second
    // series, is acted on after that attempt's wait.
    EXPECT_EQ(clock.slept(), 13 * 500);
    EXPECT_EQ(view.unloads, 1);
}

TEST(ReconnectSeries, RetryStartsANewSeriesAtOnce)
{
    FakeClock clock;
    RecordingView view;
    // Attempts 1 to 4 form the first series, cut short by the request, and 5 to 7 the second,
    // whose progress starts again at 10 percent.
    Server server{.backAt = 7};
    server.onAttempt = [&](int attempt) {
        if (attempt == 4)
            view.retry = true;
    };

    EXPECT_TRUE(run(view, server));
    ASSERT_EQ(view.series.size(), 2u);
    EXPECT_EQ(view.series[0].size(), 4u);
    EXPECT_EQ(view.series[1], (std::vector<RecordingView::Attempt>{{10, false}, {20, false}, {30, false}}));
}

TEST(ReconnectSeries, UnevenSeriesRoundTheProgressHalfToEven)
{
    FakeClock clock;
    RecordingView view;
    Server server{.backAt = 8};

    EXPECT_TRUE(run(view, server, 8));
    std::vector<int> percents;
    for (const auto& attempt : view.series[0])
        percents.push_back(attempt.percent);
    // One attempt is worth 12.5 percent: 12.5 goes down to 12, 37.5 up to 38, 62.5 down to 62 and
    // 87.5 up to 88, each to its even neighbour.
    EXPECT_EQ(percents, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
}

// The window itself, driven by clicks while the series runs.
class ReconnectWindow : public ::testing::Test {
protected:
    template <typename T>
    T& child(const char16_t* name)
    {
        T* found = window.findChild<T*>(QString::fromUtf16(name));
        EXPECT_NE(found, nullptr) << QString::fromUtf16(name).toStdString();
        return *found;
    }

    // Fifteen twips per pixel corresponds to 96 dpi and fixes the scale for the pixel sizes
    // expected below. Scale and clock are declared before the window so that they are in force
    // when it is built.
    sys::ScopedTwipsPerPixel twips{15, 15};
    FakeClock clock;
    frmReconectar window;
};

TEST_F(ReconnectWindow, StartsAsDesigned)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Intentando reconectar con el servidor…"));
    EXPECT_EQ(window.size(), QSize(304, 127));
    EXPECT_EQ(child<QProgressBar>(u"prgIntentos").geometry(), QRect(0, 64, 305, 25));
    EXPECT_EQ(child<QPushButton>(u"CmdReintentar").geometry(), QRect(40, 96, 97, 25));
    EXPECT_EQ(child<QPushButton>(u"cmdCancelar").text(), QStringLiteral("Cerrar Sistema"));
    EXPECT_EQ(child<QLabel>(u"lblMensaje").geometry(), QRect(8, 8, 281, 41));
    EXPECT_FALSE(child<QPushButton>(u"CmdReintentar").isEnabled());
    EXPECT_EQ(child<QProgressBar>(u"prgIntentos").value(), 0);
    EXPECT_FALSE(window.isModal());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred with whole-number division: on a 1024 by 768 screen at the origin, (1024 - 304) / 2
    // = 360 and (768 - 127) / 2 = 320.
    EXPECT_EQ(window.pos(),
              QPoint(screen.left() + (screen.width() - 304) / 2, screen.top() + (screen.height() - 127) / 2));
}

TEST_F(ReconnectWindow, ButtonsDriveTheSeries)
{
    auto& progress = child<QProgressBar>(u"prgIntentos");
    auto& retry = child<QPushButton>(u"CmdReintentar");
    std::vector<int> shown;
    std::vector<bool> retryEnabled;
    int attempts = 0;
    // Runs inside the series after the attempt has been shown, so it reads what the user would see
    // and clicks while the loop is still going.
    const auto reconnect = [&] {
        ++attempts;
        EXPECT_TRUE(window.isVisible());
        shown.push_back(progress.value());
        retryEnabled.push_back(retry.isEnabled());
        // The button is enabled at the tenth attempt, the last of the series; a click on a
        // disabled button would do nothing.
        if (attempts == 10)
            QTest::mouseClick(&retry, Qt::LeftButton);
        if (attempts == 12) {
            EXPECT_EQ(child<QLabel>(u"lblMensaje").text(),
                      QStringLiteral("Intentando reconectar con el servidor...\r\nSRV01"));
            QTest::mouseClick(&child<QPushButton>(u"cmdCancelar"), Qt::LeftButton);
        }
        // Failing each time leaves the click on cmdCancelar as the way out of the loop.
        return false;
    };

    EXPECT_FALSE(db::reconnectInSeries(window, 10, QStringLiteral("SRV01"), reconnect, [] { return false; }));
    EXPECT_EQ(attempts, 12);
    EXPECT_EQ(shown, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10, 20}));
    EXPECT_EQ(retryEnabled,
              (std::vector<bool>{false, false, false, false, false, false, false, false, false, true, false, false}));
    EXPECT_TRUE(window.Cancelar);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ReconnectWindow, CannotBeClosedByTheUser)
{
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    // The qualified call runs QWidget's own close(), so the window has to refuse the close itself.
    // Neither this nor Escape may count as a request to cancel.
    window.QWidget::close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.Cancelar);
}

} // namespace
