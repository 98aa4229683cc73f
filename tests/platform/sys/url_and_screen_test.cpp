/*
 * Checks how text becomes a URL for the desktop and how lengths convert between twips and pixels.
 * A recording opener takes the desktop's place and keeps the URLs it is given, and the scale can
 * be replaced for the length of a block.
 */
#include "platform/sys/screen_metrics.h"
#include "platform/sys/url_opener.h"

#include "support/recording_url_opener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, AddressesAndFilesGoToTheDesktop)
{
    RecordingUrlOpener opener;
    EXPECT_TRUE(sys::openUrl(QStringLiteral(" https://web.example/kc/budget_file?id=1 ")));
    EXPECT_TRUE(sys::openUrl(QStringLiteral("/tmp/Resumen de caja.pdf")));
    EXPECT_TRUE(sys::openUrl(QStringLiteral("C:\\Datos\\a.pdf")));
    EXPECT_TRUE(sys::openUrl(QStringLiteral("informe.pdf")));
    // Blank text must be refused before it reaches the opener, hence four URLs after five calls.
    EXPECT_FALSE(sys::openUrl(QStringLiteral("  ")));
    ASSERT_EQ(opener.opened.size(), 4u);
    EXPECT_EQ(opener.opened[0], QUrl(QStringLiteral("https://web.example/kc/budget_file?id=1")));
    EXPECT_EQ(opener.opened[1], QUrl::fromLocalFile(QStringLiteral("/tmp/Resumen de caja.pdf")));
    // Backslashes become slashes, and C: is read as a drive, not as a URL scheme.
    EXPECT_EQ(opener.opened[2], QUrl::fromLocalFile(QStringLiteral("C:/Datos/a.pdf")));
    EXPECT_TRUE(opener.opened[3].isLocalFile());

    opener.succeed = false;
    EXPECT_FALSE(sys::openUrl(QStringLiteral("https://web.example")));
}

TEST(ScreenMetrics, FifteenTwipsPerPixelAtNinetySixDpi)
{
    EXPECT_EQ(sys::twipsPerPixelX(), 15); // the offscreen screen has 96 dpi
    EXPECT_EQ(sys::twipsPerPixelY(), 15);
    EXPECT_EQ(sys::twipsToPixelsX(720), 48);
    EXPECT_EQ(sys::twipsToPixelsY(660), 44);
    // 22 / 15 is about 1.47, which gives 1 whole pixel; the divisions above come out even.
    EXPECT_EQ(sys::twipsToPixelsX(22), 1);
    EXPECT_EQ(sys::pixelsToTwipsY(10), 150);
    {
        sys::ScopedTwipsPerPixel highDpi(10, 12);
        EXPECT_EQ(sys::twipsToPixelsX(720), 72);
        EXPECT_EQ(sys::twipsToPixelsY(720), 60);
        EXPECT_EQ(sys::pixelsToTwipsX(3), 30);
        // Left and width divide by 10, top and height by 12: 100 / 10 and 120 / 12 give 10, 200 /
        // 10 and 240 / 12 give 20.
        EXPECT_EQ(sys::twipsToPixels(100, 120, 200, 240), QRect(10, 10, 20, 20));
    }
    EXPECT_EQ(sys::twipsPerPixelX(), 15);
}

} // namespace
