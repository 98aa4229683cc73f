// The direct writers and readers of amounts and dates against the Qt-based forms they replace.
#include "core/currency.h"
#include "core/format_locale.h"
#include "core/locale_number.h"
#include "core/variant.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Reference form of toFixed, for 0 to 4 decimals. Raw 12345000 at 2 decimals is divided by 100 to
// give 123450, which splits by 100 into 1234 and 50 and prints as 1234.50.
QString fixedByQt(std::int64_t raw, int decimals)
{
    // Becomes 10 to the power of 4 - decimals, the number of raw units in one step of the last
    // printed digit.
    std::int64_t divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    const std::int64_t scaled = core::divideHalfEven(raw, divisor);
    // The sign is taken after rounding, so raw -1 at 2 decimals prints 0.00 without a minus.
    const bool negative = scaled < 0;
    // Negated as unsigned, because INT64_MIN has no positive counterpart in 64 signed bits.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    std::uint64_t pow = 1;
    for (int i = 0; i < decimals; ++i)
        pow *= 10;
    // The remainder loses its leading zeros as a number, so it is padded back: raw 1000001 at 4
    // decimals leaves 1, which must print as 100.0001.
    QString out = QString::number(magnitude / pow);
    if (decimals > 0)
        out += u'.' + QString::number(magnitude % pow).rightJustified(decimals, u'0');
    return negative ? u'-' + out : out;
}

QString shortestByQt(std::int64_t raw)
{
    // Four decimals put a point in the text, and that stops the loop below: 100.0000 shrinks to
    // 100. and never to 1.
    QString out = fixedByQt(raw, 4);
    while (out.endsWith(u'0'))
        out.chop(1);
    if (out.endsWith(u'.'))
        out.chop(1);
    return out;
}

TEST(FormatFastPaths, AmountsWriteAsQtWroteThem)
{
    // Covers both signs, values below one unit, trailing zeros and the ends of the 64-bit range.
    const std::int64_t raws[] = {
        0,        1,         -1,          5,          50,        5000,      -5000,         9999,
        10000,    -10000,    15000,       25000,      -25000,    12345000,  100000,        1000000,
        -1000001, 123456789, 99999999995, 1234567890, INT64_MAX, INT64_MIN, INT64_MIN + 1, INT64_MAX - 5000};
    for (const std::int64_t raw : raws) {
        const core::Currency c = core::Currency::fromRaw(raw);
        EXPECT_EQ(c.toString(), shortestByQt(raw)) << raw;
        EXPECT_EQ(core::Variant(c).toText(), shortestByQt(raw)) << raw;
        for (int decimals = 0; decimals <= 4; ++decimals) {
            // The two extremes are still compared at 4 decimals, where the divisor is 1 and
            // nothing is rounded.
            if (decimals < 4 && (raw == INT64_MAX || raw == INT64_MIN))
                continue; // rounding those away from zero overflows, in both forms
            EXPECT_EQ(c.toFixed(decimals), fixedByQt(raw, decimals)) << raw << " " << decimals;
        }
    }
}

// The pattern the plain-digit reading stands in for.
std::optional<core::Currency> parseByPattern(const QString& text, const core::FormatLocale& locale)
{
    // The captures are the sign, the whole digits and the decimals. Whole digits are either plain
    // or in full groups of three, so 1,23 does not match when the comma is the group separator.
    // The separators are escaped because a bare point would match any character.
    const QRegularExpression form(QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,3}(?:%1\\d{3})+|\\d*)(?:%2(\\d*))?\\s*$")
                                      .arg(QRegularExpression::escape(QString(locale.group)),
                                           QRegularExpression::escape(QString(locale.decimal))));
    const QRegularExpressionMatch match = form.match(text);
    // The pattern also matches empty text or a lone separator, so at least one digit is required.
    if (match.hasMatch() && (match.capturedLength(2) > 0 || match.capturedLength(3) > 0)) {
        // With a decimal comma and a grouping point, 1.234,56 becomes 1234.56, the form
        // Currency::parse reads.
        QString invariant = match.captured(1) + match.captured(2).remove(locale.group);
        if (match.capturedLength(3) > 0)
            invariant += u'.' + match.captured(3);
        return core::Currency::parse(invariant);
    }
    // Text outside the pattern gets a second chance as invariant text. With a decimal comma and a
    // grouping point, 1234.5 is no valid grouping and reads as 1234.5 here, while 2.345 matches
    // above as 2345.
    return core::Currency::parse(text);
}

TEST(FormatFastPaths, AmountsReadAsThePatternReadThem)
{
    // Each pair is the decimal separator, then the group separator. The last one uses the point
    // for both: the grouped form is tried first, so 2.345 reads as 2345, but 1234.5 keeps its
    // decimal.
    const std::pair<QChar, QChar> separators[] = {{u'.', u','},  {u',', u'.'},      {u',', u' '},
                                                  {u'.', u'\''}, {u',', u'\u00A0'}, {u'.', u'.'}};
    // Includes the largest amount and the value one ten-thousandth above it, and a run of zeros
    // that is long but small in value. The two escaped characters are Arabic-Indic digits, which
    // \d does not match without the Unicode option.
    const char16_t* texts[] = {u"1234",
                               u"1234.5",
                               u"1234,5",
                               u".5",
                               u"5.",
                               u",5",
                               u"5,",
                               u"0",
                               u"0.0",
                               u"-12,5",
                               u"+5",
                               u"00012.30",
                               u"1.234,56",
                               u"1,234.56",
                               u"1 234,56",
                               u"1,23",
                               u"0.00005",
                               u"0.00015",
                               u"2.345",
                               u"2,34551",
                               u"1..2",
                               u"1,,2",
                               u"1.2,3",
                               u"",
                               u".",
                               u",",
                               u" 12",
                               u"12 ",
                               u"\u0661\u0662",
                               u"12a",
                               u"922337203685477.5807",
                               u"922337203685477,5808",
                               u"12345678901234567890",
                               u"0000000000000000000000000000000000000000000000000000000000000000001.5"};
    for (const auto& [decimal, group] : separators) {
        core::FormatLocale locale;
        locale.decimal = decimal;
        locale.group = group;
        for (const char16_t* t : texts) {
            const QString text = QString::fromUtf16(t);
            const auto expected = parseByPattern(text, locale);
            const auto got = core::parseLocaleCurrency(text, locale);
            // Fatal, because the comparison below dereferences expected after testing only got.
            ASSERT_EQ(got.has_value(), expected.has_value())
                << text.toStdString() << " " << QString(decimal).toStdString();
            if (got) {
                EXPECT_EQ(got->raw(), expected->raw()) << text.toStdString() << " " << QString(decimal).toStdString();
            }
        }
    }
}

TEST(FormatFastPaths, DatesWriteAsQtWroteThem)
{
    // Year 100 to 9999, midnight, times alone, a fraction that rounds up to the last millisecond.
    const double serials[] = {0,         1,       -1,        0.5,     -0.5,          0.25,
                              2.75,      -2.75,   45000,     45000.5, 45000.999999,  45000.0000116,
                              0.0000116, -657434, -657433.5, 2958465, 2958465.99999, 36526.123456,
                              -0.999};
    for (const double serial : serials) {
        // The expected text starts from the same serial conversion, so this test checks how a date
        // is written and not how a serial is decoded.
        const QDateTime dt = core::fromDateSerial(core::DateSerial{serial});
        QString expected;
        // Midnight is tested first because serial 0 is also below 1 and must print as the date
        // 30/12/1899. After that, 0.25 prints only its time, 06:00:00, and 45000.5 prints its date
        // followed by 12:00:00.
        if (dt.time() == QTime(0, 0))
            expected = dt.toString(QStringLiteral("dd/MM/yyyy"));
        else if (std::abs(serial) < 1.0)
            expected = dt.toString(QStringLiteral("HH:mm:ss"));
        else
            expected = dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        EXPECT_EQ(core::Variant(core::DateSerial{serial}).toText(), expected) << serial;
    }
}

} // namespace
