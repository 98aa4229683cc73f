/*
 * Reads single lines of an FTP directory listing and matches names against wildcards.
 * parseListLine() cuts a line into tokens and lets its first character choose the reader: a digit
 * leads to the DOS form, anything else to the Unix form. Both readers work on token positions in
 * the original line, so that a name can be taken with its inner blanks. A line that does not fit
 * gives nullopt instead of an error. Nothing is kept between calls; today's date comes from the
 * caller.
 */
#include "platform/net/ftp_listing.h"

#include <QList>
#include <QTime>

#include <array>

namespace net {
namespace {

// Positions in the line, with `end` one past the last character.
struct Token {
    qsizetype start;
    qsizetype end;
};

// "ab  c" gives {0, 2} and {4, 5}; a blank line gives an empty list.
QList<Token> tokens(QStringView line)
{
    QList<Token> found;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !line[i].isSpace())
            ++i;
        if (i > start)
            found.append({start, i});
    }
    return found;
}

// The rest of the line after a token and the blanks that follow it: the name, spaces inside kept.
QString restAfter(QStringView line, const Token& token)
{
    qsizetype i = token.end;
    while (i < line.size() && line[i].isSpace())
        ++i;
    return line.mid(i).toString();
}

// Gives nullopt for text that is not a whole number, for a negative one and for one too large for
// 64 bits.
std::optional<qint64> number(QStringView text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
}

// Gives 1 to 12, or 0 for text that is no month, which unixEntry() uses to find the date column.
int monthNumber(QStringView text)
{
    static constexpr std::array<const char16_t*, 12> months{u"jan", u"feb", u"mar", u"apr", u"may", u"jun",
                                                            u"jul", u"aug", u"sep", u"oct", u"nov", u"dec"};
    for (std::size_t i = 0; i < months.size(); ++i)
        if (text.compare(QStringView(months[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

// Two-digit years turn at 70: 69 becomes 2069 and 70 becomes 1970.
int fullYear(int year)
{
    if (year >= 100)
        return year;
    return year < 70 ? 2000 + year : 1900 + year;
}

// "Dec 17 20:37" (this year, or last year when that would lie ahead of today) or "Jan 5 2023".
QDateTime unixTime(int month, QStringView dayText, QStringView timeOrYear, const QDate& today)
{
    // Text that is not a number gives day 0, which makes the date and so the whole result invalid.
    const int day = dayText.toInt();
    if (timeOrYear.contains(u':')) {
        const QTime time = QTime::fromString(timeOrYear.toString(), QStringLiteral("H:mm"));
        QDate date(today.year(), month, day);
        // With today 2024-01-15, "Dec 17" first reads as 2024-12-17 and moves to 2023, while "Jan
        // 16" is within the day's grace and stays in 2024.
        if (date.isValid() && date > today.addDays(1))
            date = QDate(today.year() - 1, month, day);
        return QDateTime(date, time, Qt::UTC);
    }
    return QDateTime(QDate(timeOrYear.toInt(), month, day), QTime(0, 0), Qt::UTC);
}

std::optional<FtpEntry> unixEntry(QStringView line, const QList<Token>& parts, const QDate& today)
{
    const QStringView mode = line.mid(parts[0].start, parts[0].end - parts[0].start);
    // A mode column has a type letter and nine permission letters at least, and the reads of
    // mode[0] and mode[2] below rely on that length.
    if (mode.size() < 10 || !QStringView(u"-dlbcps").contains(mode[0]))
        return std::nullopt;
    auto text = [&](qsizetype i) { return line.mid(parts[i].start, parts[i].end - parts[i].start); };
    // The month follows the size; the owner and group columns before it vary between servers.
    for (qsizetype i = 3; i + 3 < parts.size(); ++i) {
        const int month = monthNumber(text(i));
        const std::optional<qint64> size = number(text(i - 1));
        // Both tests are needed: in "-rw-r--r-- 1 owner may 1234 Jan 15 10:30 name" the group
        // "may" reads as a month, but "owner" before it is no size, so the search goes on to
        // "Jan".
        if (month == 0 || !size)
            continue;
        FtpEntry entry;
        entry.name = restAfter(line, parts[i + 2]);
        // Only a link is cut at the arrow, so an ordinary file with " -> " in its name keeps it
        // whole.
        if (mode[0] == u'l') {
            const qsizetype arrow = entry.name.indexOf(QStringLiteral(" -> "));
            if (arrow > 0)
                entry.name.truncate(arrow);
        }
        if (entry.name.isEmpty())
            return std::nullopt;
        entry.size = *size;
        entry.directory = mode[0] == u'd';
        entry.ownerCanWrite = mode[2] == u'w';
        entry.modified = unixTime(month, text(i + 1), text(i + 2), today);
        return entry;
    }
    return std::nullopt;
}

// "01-15-24  10:30AM       <DIR>          name" or with the size in place of "<DIR>".
std::optional<FtpEntry> dosEntry(QStringView line, const QList<Token>& parts)
{
    // parseListLine() has made sure of four tokens, so indexes 0 to 2 exist here.
    auto text = [&](qsizetype i) { return line.mid(parts[i].start, parts[i].end - parts[i].start); };
    const QList<QStringView> date = text(0).split(u'-');
    if (date.size() != 3)
        return std::nullopt;
    bool monthOk = false, dayOk = false, yearOk = false;
    const int month = date[0].toInt(&monthOk);
    const int day = date[1].toInt(&dayOk);
    const int year = date[2].toInt(&yearOk);
    if (!monthOk || !dayOk || !yearOk)
        return std::nullopt;
    QString clock = text(1).toString().toUpper();
    const bool pm = clock.endsWith(QStringLiteral("PM"));
    const bool am = clock.endsWith(QStringLiteral("AM"));
    if (pm || am)
        clock.chop(2);
    QTime time = QTime::fromString(clock, QStringLiteral("H:mm"));
    if (!time.isValid())
        return std::nullopt;
    // 1:05PM becomes 13:05 and 12:15AM becomes 0:15, while 12:15PM and times without a suffix stay
    // as they are.
    if (pm && time.hour() < 12)
        time = time.addSecs(12 * 3600);
    else if (am && time.hour() == 12)
        time = time.addSecs(-12 * 3600);

    FtpEntry entry;
    if (text(2).compare(u"<DIR>", Qt::CaseInsensitive) == 0) {
        entry.directory = true;
    } else {
        const std::optional<qint64> size = number(text(2));
        if (!size)
            return std::nullopt;
        entry.size = *size;
    }
    entry.name = restAfter(line, parts[2]);
    if (entry.name.isEmpty())
        return std::nullopt;
    entry.modified = QDateTime(QDate(fullYear(year), month, day), time, Qt::UTC);
    return entry;
}

// Walks both texts once and remembers the last "*". On a mismatch it goes back there and lets the
// star take one more character. For "aab" and "*ab", the star first takes nothing, "a" matches,
// "a" against "b" fails, the star then takes the first "a" and the rest matches. No recursion is
// needed, because only the latest star has to be tried again.
bool matchFrom(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0, starPattern = -1, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern >= 0) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over at the end of the pattern match an empty run; any other leftover means no
    // match.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

std::optional<FtpEntry> parseListLine(QStringView line, const QDate& today)
{
    const QList<Token> parts = tokens(line);
    if (parts.size() < 4)
        return std::nullopt;
    if (line[parts[0].start].isDigit())
        return dosEntry(line, parts);
    return unixEntry(line, parts, today);
}

bool matchesWildcard(QStringView name, QStringView pattern)
{
    if (matchFrom(name, pattern))
        return true;
    // "README" fails against "*.*" for want of a dot, then matches the "*" that is left once ".*"
    // is cut off.
    return pattern.endsWith(u".*") && !name.contains(u'.') && matchFrom(name, pattern.chopped(2));
}

} // namespace net
