/*
 * Puts 1-based string functions on top of Qt's 0-based ones, throwing VbError 5 for negative
 * lengths and starts below 1 before Qt sees them. Trimming rests on two blank counters, and the
 * three-argument mid on left and the shorter mid. Text results own their characters, except
 * trimmedView's, which points into its argument.
 */
#include "core/text.h"

#include "core/vb_error.h"

namespace core {

namespace {

VbError invalidCall()
{
    return VbError(5, QStringLiteral("Invalid procedure call or argument"));
}

qsizetype leadingBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i;
}

qsizetype trailingBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[text.size() - 1 - i] == u' ')
        ++i;
    return i;
}

} // namespace

QString trim(QStringView text)
{
    return trimRight(text.mid(leadingBlanks(text)));
}

QStringView trimmedView(QStringView text)
{
    const qsizetype leading = leadingBlanks(text);
    // Trailing blanks are counted after the leading ones are gone. Otherwise a text of three
    // blanks would count them twice and chop three characters from an empty view.
    return text.mid(leading).chopped(trailingBlanks(text.mid(leading)));
}

QString trimLeft(QStringView text)
{
    return text.mid(leadingBlanks(text)).toString();
}

QString trimRight(QStringView text)
{
    return text.chopped(trailingBlanks(text)).toString();
}

bool equalsNoCase(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int compareNoCase(QStringView a, QStringView b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Reduces the result to -1, 0 or 1, since Qt promises only its sign.
    return (c > 0) - (c < 0);
}

bool containsNoCase(QStringView text, QStringView part)
{
    return text.contains(part, Qt::CaseInsensitive);
}

bool startsWithNoCase(QStringView text, QStringView part)
{
    if (text.isNull() || text.size() < part.size())
        return text.isNull() && part.isNull();
    // Letters that are the same, or ASCII letters that differ only in case, are settled here; the first other
    // difference is left to Qt's case folding, from the start so that it sees surrogate pairs whole.
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t a = text[i].unicode();
        const char16_t b = part[i].unicode();
        if (a == b)
            continue;
        // One non-ASCII character is enough to need full folding: the Kelvin sign U+212A matches
        // "k".
        if ((a | b) >= 0x80)
            return text.startsWith(part, Qt::CaseInsensitive);
        // Setting bit 0x20 lowers ASCII letters but also makes "@" equal to "`", so the result
        // must lie between "a" and "z" too.
        if ((a | 0x20) != (b | 0x20) || (a | 0x20) < u'a' || (a | 0x20) > u'z')
            return false;
    }
    return true;
}

QString replaceNoCase(QString text, QStringView find, QStringView with)
{
    // Given an empty text to find, Qt would insert `with` around every character.
    if (find.isEmpty())
        return text;
    return text.replace(find.toString(), with.toString(), Qt::CaseInsensitive);
}

qsizetype inStr(QStringView text, QStringView find, qsizetype start, Qt::CaseSensitivity sensitivity)
{
    if (start < 1)
        throw invalidCall();
    // Comes after the start check, so a start of 0 throws even for an empty text.
    if (text.isEmpty())
        return 0;
    if (start > text.size())
        return find.isEmpty() && start == text.size() + 1 ? start : 0;
    if (find.isEmpty())
        return start;
    // Qt's -1 for "absent" becomes 0. Finding "an" in "banana" from 3 searches from index 2, hits
    // index 3 and gives 4.
    return text.indexOf(find, start - 1, sensitivity) + 1;
}

QString left(QStringView text, qsizetype length)
{
    if (length < 0)
        throw invalidCall();
    return text.left(length).toString();
}

QString right(QStringView text, qsizetype length)
{
    if (length < 0)
        throw invalidCall();
    return text.right(length).toString();
}

QString mid(QStringView text, qsizetype start)
{
    if (start < 1)
        throw invalidCall();
    return start > text.size() ? QString() : text.mid(start - 1).toString();
}

QString mid(QStringView text, qsizetype start, qsizetype length)
{
    if (length < 0)
        throw invalidCall();
    // Cutting in two stages avoids adding start and length, which could overflow: "abcdef" with 2
    // and 3 gives "bcdef", then "bcd".
    return left(mid(text, start), length);
}

} // namespace core
