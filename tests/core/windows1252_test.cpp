/*
 * Checks conversion between Unicode text and Windows-1252 bytes in both directions.
 */
#include "core/windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, RoundTripsSpanishTextAndTheEuro)
{
    const QString text = QStringLiteral("ñÁ€ Año: 12,50 € – “ok”");
    const QByteArray bytes = core::toWindows1252(text);
    // Each character here has a place in the code page, so each takes one byte.
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(core::toWindows1252(u"ñÁ€"), QByteArray("\xF1\xC1\x80"));
    EXPECT_EQ(core::fromWindows1252(bytes), text);
}

TEST(Windows1252, EveryByteDecodesAndEncodesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = core::fromWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    // Mapped to the control character of the same number, which lets the byte survive the way
    // back.
    EXPECT_EQ(text[0x81], QChar(0x0081)); // undefined in the code page
    EXPECT_EQ(core::toWindows1252(text), all);
}

TEST(Windows1252, UnmappableCharactersBecomeQuestionMarks)
{
    struct Row {
        const char16_t* text;
        QByteArray bytes;
    };
    // The curly quote is outside Latin-1 but has its own byte, so it is not replaced.
    const Row rows[] = {
        {u"Ω", "?"},
        {u"a😀b", "a?b"}, // one question mark for the whole surrogate pair
        {u"x\u0100y", "x?y"},
        {u"\u2018", "\x91"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::toWindows1252(r.text), r.bytes) << QString::fromUtf16(r.text).toStdString();
}

} // namespace
