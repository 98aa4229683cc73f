/*
 * Checks a variant that holds raw bytes: how it compares, how it converts to and from text, and
 * which conversions it refuses.
 */
#include "core/variant.h"
#include "core/vb_error.h"

#include "support/qt_printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using core::Variant;

// Gives 0 when nothing was thrown, so a missing error fails against the expected 13. Other
// exceptions pass through.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(VariantBytes, KeepsEveryByteAndComparesByContent)
{
    // The length is given because the data holds a zero byte, where a plain C string would end.
    const QByteArray bytes("\x89PNG\0\xff", 6);
    const Variant v(bytes);
    EXPECT_EQ(v.type(), Variant::Type::Bytes);
    EXPECT_TRUE(v.isBytes());
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.toBytes(), bytes);
    EXPECT_EQ(v, Variant(QByteArray("\x89PNG\0\xff", 6)));
    EXPECT_NE(v, Variant(QByteArray("\x89PNG", 4)));
    EXPECT_FALSE(Variant(QByteArray()).isNull()) << "no bytes is a value, not Null";
    EXPECT_FALSE(v.isNumeric());
}

TEST(VariantBytes, TextAndBytesConvertTwoBytesToACharacter)
{
    EXPECT_EQ(Variant(QByteArray("A\0B\0", 4)).toText(), QStringLiteral("AB"));
    EXPECT_EQ(Variant(QByteArray("A\0B", 3)).toText(), QStringLiteral("AB")) << "an odd last byte stands alone";
    // Each character gives its low byte first, so ñ, U+00F1, becomes F1 00.
    EXPECT_EQ(Variant(QStringLiteral("Añ")).toBytes(), QByteArray("A\0\xf1\0", 4));
    EXPECT_EQ(Variant::null().toBytes(), QByteArray());
    EXPECT_EQ(Variant().toBytes(), QByteArray());
}

TEST(VariantBytes, NumbersAndDatesAreATypeMismatch)
{
    // The bytes are the digits 12, yet they are not read as a number.
    const Variant v(QByteArray("12", 2));
    EXPECT_EQ(errorOf([&] { (void)v.toDouble(); }), 13);
    EXPECT_EQ(errorOf([&] { (void)v.toInt64(); }), 13);
    EXPECT_EQ(errorOf([&] { (void)v.toCurrency(); }), 13);
    EXPECT_EQ(errorOf([&] { (void)v.toBool(); }), 13);
    EXPECT_EQ(errorOf([&] { (void)v.toDate(); }), 13);
    EXPECT_EQ(errorOf([&] { (void)Variant(3).toBytes(); }), 13);
}

} // namespace
