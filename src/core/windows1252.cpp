/*
 * Translates between Windows-1252 bytes and Unicode text with one table for 0x80 to 0x9F, indexed
 * when decoding and searched when encoding.
 */
#include "core/windows1252.h"

#include <QList>

#include <array>

namespace core {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char encode(char32_t c)
{
    // U+0080 to U+009F do not pass straight through, since those bytes mostly stand for other
    // characters: U+20AC is entry 0 and gives 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes) {
        // Plain char may be signed, which would make byte 0x80 negative and spoil the range test
        // and the index.
        const auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // UCS-4 joins a surrogate pair into one character, so it encodes as a single "?".
    for (char32_t c : text.toUcs4())
        bytes.append(encode(c));
    return bytes;
}

} // namespace core
