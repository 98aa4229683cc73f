/*
 * Formats a value by a number or date pattern. format() picks the kind from the pattern alone: an
 * unquoted "0" or "#" makes it a number pattern, and the rest are read as date patterns. Numbers
 * go through section choice, pattern reading, rounding and writing; dates are split into letter
 * runs and written in order. Both read their patterns through scan(), so quoting works alike, and
 * a VbError on the way yields the value's plain text.
 */
#include "core/format.h"

#include "core/dates.h"
#include "core/decimal_digits.h"
#include "core/vb_error.h"

#include <QLocale>

#include <vector>

namespace core {

namespace {

// Calls `visit(position, character, quoted)` for every character of `pattern`, telling apart the ones
// written as they are ("\x" and "...").
template <typename Visit>
void scan(QStringView pattern, Visit visit)
{
    // The quoting marks themselves are not visited. A backslash at the very end counts as an
    // ordinary character, and a quote that is not closed runs to the end of the pattern.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            visit(pattern[++i], true);
        } else if (c == u'"') {
            while (++i < pattern.size() && pattern[i] != u'"')
                visit(pattern[i], true);
        } else {
            visit(c, false);
        }
    }
}

std::vector<QString> sections(QStringView pattern)
{
    // Starts with one empty section, so callers can use the first without a check, even for an
    // empty pattern.
    std::vector<QString> out(1);
    // Keep quoting intact inside each section: re-escape quoted characters.
    scan(pattern, [&](QChar c, bool quoted) {
        if (!quoted && c == u';')
            out.emplace_back();
        else if (quoted)
            out.back() += u'\\' + QString(c);
        else
            out.back() += c;
    });
    return out;
}

bool isNumberPattern(QStringView pattern)
{
    bool number = false;
    scan(pattern, [&](QChar c, bool quoted) { number = number || (!quoted && (c == u'0' || c == u'#')); });
    return number;
}

QString grouped(const QString& digits, QChar separator)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: 1234567
        // gets one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// The section of a "positive;negative;zero" pattern that applies to the number. The negative section
// writes its own sign, if any.
struct Section {
    QString pattern;
    bool showSign = true;
};

Section sectionFor(double number, QStringView pattern)
{
    const std::vector<QString> parts = sections(pattern);
    // The choice is made on the value before rounding. A missing or empty section falls back to
    // the first one, which shows the minus sign: -5 under "0;(0)" is "(5)", but under "0;" it is
    // "-5".
    if (number < 0 && parts.size() >= 2 && !parts[1].isEmpty())
        return {parts[1], false};
    if (number == 0 && parts.size() >= 3 && !parts[2].isEmpty())
        return {parts[2], true};
    return {parts[0], true};
}

// A number section read into its places: digit places before and after the point, the point itself and
// text written as it is; "%" multiplies by 100 and commas after the last integer place divide by 1000.
struct NumberPattern {
    enum Kind { Literal, Integer, Point, Fraction };
    struct Token {
        Kind kind;
        QChar c;
    };
    std::vector<Token> tokens;
    // Matches the digits of the rounded fraction one to one, so writeNumber() can index it by the
    // fraction's length.
    std::vector<QChar> fractionPlaces; // "0" or "#" for each place after the point
    int minimumDigits = 0;             // integer places from the first "0" on
    int percents = 0;
    int trailingCommas = 0;
    bool group = false;
};

NumberPattern readNumberPattern(const QString& section)
{
    NumberPattern p;
    bool seenPoint = false;
    int integerPlaces = 0;
    scan(section, [&](QChar c, bool quoted) {
        if (quoted) {
            p.tokens.push_back({NumberPattern::Literal, c});
        } else if (c == u'0' || c == u'#') {
            p.tokens.push_back({seenPoint ? NumberPattern::Fraction : NumberPattern::Integer, c});
            if (!seenPoint) {
                ++integerPlaces;
                // A digit place after a comma shows that the comma meant grouping, so the count
                // starts anew. "#,##0" groups and scales nothing; "#,##0," also keeps one trailing
                // comma, so 1234567 is divided to 1234.567 and shown as "1,235".
                p.group = p.group || p.trailingCommas > 0;
                p.trailingCommas = 0;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            p.tokens.push_back({NumberPattern::Point, c});
        } else if (c == u',' && !seenPoint) {
            // Commas before the first digit place have no effect.
            if (integerPlaces > 0)
                ++p.trailingCommas; // grouping when a digit place follows, else scaling by 1000
        } else {
            // The percent sign is counted for scaling and also kept as text. A second point, or a
            // comma after the point, ends up here as plain text too.
            if (c == u'%')
                ++p.percents;
            p.tokens.push_back({NumberPattern::Literal, c});
        }
    });

    bool zeroSeen = false;
    for (const NumberPattern::Token& t : p.tokens) {
        if (t.kind == NumberPattern::Fraction)
            p.fractionPlaces.push_back(t.c);
        if (t.kind == NumberPattern::Integer) {
            // Once a "0" has been seen, later "#" places count as well: "#0#" asks for at least
            // two digits, "#####00" also for two.
            zeroSeen = zeroSeen || t.c == u'0';
            p.minimumDigits += zeroSeen ? 1 : 0;
        }
    }
    return p;
}

// The digits of the value scaled and rounded for the pattern; Currency is rounded on its exact decimal text.
DecimalDigits roundedDigits(const Variant& value, double number, const NumberPattern& p)
{
    const int decimals = int(p.fractionPlaces.size());
    // Exact text is only usable when nothing has to be scaled; with "%" or trailing commas a
    // Currency takes the double path below like other values.
    if (const Currency* c = value.get<Currency>(); c && p.percents == 0 && p.trailingCommas == 0)
        return roundDecimal(c->toString(), decimals, Rounding::HalfAwayFromZero);
    double scaled = number;
    for (int i = 0; i < p.percents; ++i)
        scaled *= 100;
    for (int i = 0; i < p.trailingCommas; ++i)
        scaled /= 1000;
    return roundDecimal(scaled, decimals, Rounding::HalfAwayFromZero);
}

// Writes the digits into the pattern's places: the whole integer part at the first integer place (or the
// point), the fraction at the first fraction place, without the trailing zeros that "#" places leave out.
QString writeNumber(const NumberPattern& p, const DecimalDigits& digits, bool showSign, const FormatLocale& locale)
{
    QString fraction = digits.fraction;
    // Stops at the first "0" place or non-zero digit from the right: 1.5 under "0.0##" has the
    // fraction "500" and keeps "5".
    while (!fraction.isEmpty() && p.fractionPlaces[fraction.size() - 1] == u'#' && fraction.back() == u'0')
        fraction.chop(1);
    // Padding comes before grouping, so that the added zeros are grouped too: 5 under "0,000"
    // becomes "0005" and then "0,005". Without a "0" place the integer part of 0.5 stays empty,
    // and "#.##" gives ".5".
    QString integer = digits.integer.rightJustified(p.minimumDigits, u'0');
    if (p.group)
        integer = grouped(integer, locale.group);

    // The sign precedes the whole section, literal text included: -5 under "$0" is "-$5". It is
    // left out when the rounded digits are zero or the negative section writes its own.
    QString out = digits.negative && showSign && !digits.isZero() ? QStringLiteral("-") : QString();
    bool integerDone = false, fractionDone = false;
    for (const NumberPattern::Token& t : p.tokens) {
        switch (t.kind) {
        case NumberPattern::Literal: out += t.c; break;
        case NumberPattern::Integer:
            if (!integerDone)
                out += integer;
            integerDone = true;
            break;
        case NumberPattern::Point:
            // A pattern that starts with the point has no integer place, so the integer digits are
            // written here: 12.5 under ".00" is "12.50".
            if (!integerDone)
                out += integer;
            integerDone = true;
            out += locale.decimal;
            break;
        case NumberPattern::Fraction:
            if (!fractionDone)
                out += fraction;
            fractionDone = true;
            break;
        }
    }
    return out;
}

QString formatNumber(const Variant& value, QStringView pattern, const FormatLocale& locale)
{
    const double number = value.toDouble();
    const Section section = sectionFor(number, pattern);
    const NumberPattern p = readNumberPattern(section.pattern);
    return writeNumber(p, roundedDigits(value, number, p), section.showSign, locale);
}

QString formatDateTime(const QDateTime& dt, QStringView pattern, const FormatLocale& locale)
{
    // A placeholder has a letter and the length of its run; any other token has a null letter and
    // carries the character to write.
    struct Token {
        QChar letter;
        int count;
        QChar literal;
    };
    std::vector<Token> tokens;
    scan(pattern, [&](QChar c, bool quoted) {
        const QChar l = c.toLower();
        const bool placeholder = !quoted && QStringView(u"dmyhns").contains(l);
        // Only adjacent equal letters join a run, whatever their case. A separator or quoted
        // character between them is a token of its own and starts a new run.
        if (placeholder && !tokens.empty() && tokens.back().letter == l)
            ++tokens.back().count;
        else if (placeholder)
            tokens.push_back({l, 1, {}});
        else if (!quoted && c == u'/')
            tokens.push_back({{}, 0, locale.dateSeparator});
        else if (!quoted && c == u':')
            tokens.push_back({{}, 0, locale.timeSeparator});
        else
            tokens.push_back({{}, 0, c});
    });

    // Day and month names follow the default QLocale, while the separators come from `locale`.
    const QLocale names;
    const QDate date = dt.date();
    const QTime time = dt.time();
    const auto number = [](int n, int count) { return QString::number(n).rightJustified(count >= 2 ? 2 : 1, u'0'); };
    QString out;
    // The last placeholder letter written. Literal tokens leave it alone, so in "hh:mm" the "m"
    // still sees the hour across the colon.
    QChar previous;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.letter.isNull()) {
            out += t.literal;
            continue;
        }
        QChar next;
        // Finds the next placeholder letter past any literals; it stays null when none follows.
        for (std::size_t j = i + 1; j < tokens.size() && next.isNull(); ++j)
            next = tokens[j].letter;
        switch (t.letter.unicode()) {
        case u'd':
            out += t.count <= 2
                ? number(date.day(), t.count)
                : names.dayName(date.dayOfWeek(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'm':
            // In "hh:mm" the hour before decides for minutes, in "mm:ss" the seconds after. In
            // "yyyymmdd" the neighbours are "y" and "d", so it is the month, and three or more
            // letters are a month name in any position.
            if (t.count <= 2 && (previous == u'h' || next == u's'))
                out += number(time.minute(), t.count);
            else
                out += t.count <= 2
                    ? number(date.month(), t.count)
                    : names.monthName(date.month(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'y':
            // Four or more letters give the full year and two or three its last two digits; a
            // single "y" is the day of the year.
            out += t.count >= 4 ? QString::number(date.year()).rightJustified(4, u'0')
                : t.count >= 2  ? QString::number(date.year() % 100).rightJustified(2, u'0')
                                : QString::number(date.dayOfYear());
            break;
        case u'h': out += number(time.hour(), t.count); break;
        case u'n': out += number(time.minute(), t.count); break;
        case u's': out += number(time.second(), t.count); break;
        }
        previous = t.letter;
    }
    return out;
}

} // namespace

QString format(const Variant& value, QStringView pattern, const FormatLocale& locale)
{
    if (value.isNull())
        return {};
    if (pattern.isEmpty())
        return value.toText();
    // Covers failed conversions as well as the overflow that roundDecimal() throws when scaling by
    // "%" leaves the range of a double.
    try {
        if (isNumberPattern(pattern))
            return formatNumber(value, pattern, locale);
        return formatDateTime(fromDateSerial(value.toDate()), pattern, locale);
    } catch (const VbError&) {
        return value.toText();
    }
}

QString format(const Variant& value, QStringView pattern)
{
    // The locale is looked up on each call, so a ScopedFormatLocale in force takes effect here.
    return format(value, pattern, formatLocale());
}

} // namespace core
