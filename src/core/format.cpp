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
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

QString formatNumber(const Variant& value, QStringView pattern, const FormatLocale& locale)
{
    const double number = value.toDouble();
    const std::vector<QString> parts = sections(pattern);
    QString section = parts[0];
    bool showSign = true;
    if (number < 0 && parts.size() >= 2 && !parts[1].isEmpty()) {
        section = parts[1];
        showSign = false;
    } else if (number == 0 && parts.size() >= 3 && !parts[2].isEmpty()) {
        section = parts[2];
    }

    enum Kind { Literal, Integer, Point, Fraction };
    struct Token { Kind kind; QChar c; };
    std::vector<Token> tokens;
    bool seenPoint = false;
    int percents = 0, trailingCommas = 0, integerPlaces = 0;
    bool group = false;
    scan(section, [&](QChar c, bool quoted) {
        if (quoted) {
            tokens.push_back({Literal, c});
        } else if (c == u'0' || c == u'#') {
            tokens.push_back({seenPoint ? Fraction : Integer, c});
            if (!seenPoint) {
                ++integerPlaces;
                group = group || trailingCommas > 0;
                trailingCommas = 0;
            }
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            tokens.push_back({Point, c});
        } else if (c == u',' && !seenPoint) {
            if (integerPlaces > 0)
                ++trailingCommas; // grouping when a digit place follows, else scaling by 1000
        } else {
            if (c == u'%')
                ++percents;
            tokens.push_back({Literal, c});
        }
    });

    std::vector<QChar> fractionPlaces;
    int minimumDigits = 0;
    bool zeroSeen = false;
    for (const Token& t : tokens) {
        if (t.kind == Fraction)
            fractionPlaces.push_back(t.c);
        if (t.kind == Integer) {
            zeroSeen = zeroSeen || t.c == u'0';
            minimumDigits += zeroSeen ? 1 : 0;
        }
    }
    const int decimals = int(fractionPlaces.size());
    DecimalDigits digits;
    if (const Currency* c = value.get<Currency>(); c && percents == 0 && trailingCommas == 0) {
        digits = roundDecimal(c->toString(), decimals, Rounding::HalfAwayFromZero);
    } else {
        double scaled = number;
        for (int i = 0; i < percents; ++i)
            scaled *= 100;
        for (int i = 0; i < trailingCommas; ++i)
            scaled /= 1000;
        digits = roundDecimal(scaled, decimals, Rounding::HalfAwayFromZero);
    }

    QString fraction = digits.fraction;
    while (!fraction.isEmpty() && fractionPlaces[fraction.size() - 1] == u'#' && fraction.back() == u'0')
        fraction.chop(1);
    QString integer = digits.integer.rightJustified(minimumDigits, u'0');
    if (group)
        integer = grouped(integer, locale.group);

    QString out = digits.negative && showSign && !digits.isZero() ? QStringLiteral("-") : QString();
    bool integerDone = false, fractionDone = false;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Literal: out += t.c; break;
        case Integer:
            if (!integerDone)
                out += integer;
            integerDone = true;
            break;
        case Point:
            if (!integerDone)
                out += integer;
            integerDone = true;
            out += locale.decimal;
            break;
        case Fraction:
            if (!fractionDone)
                out += fraction;
            fractionDone = true;
            break;
        }
    }
    return out;
}

QString formatDateTime(const QDateTime& dt, QStringView pattern, const FormatLocale& locale)
{
    struct Token { QChar letter; int count; QChar literal; };
    std::vector<Token> tokens;
    scan(pattern, [&](QChar c, bool quoted) {
        const QChar l = c.toLower();
        const bool placeholder = !quoted && QStringView(u"dmyhns").contains(l);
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

    const QLocale names;
    const QDate date = dt.date();
    const QTime time = dt.time();
    const auto number = [](int n, int count) { return QString::number(n).rightJustified(count >= 2 ? 2 : 1, u'0'); };
    QString out;
    QChar previous;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.letter.isNull()) {
            out += t.literal;
            continue;
        }
        QChar next;
        for (std::size_t j = i + 1; j < tokens.size() && next.isNull(); ++j)
            next = tokens[j].letter;
        switch (t.letter.unicode()) {
        case u'd':
            out += t.count <= 2 ? number(date.day(), t.count)
                                : names.dayName(date.dayOfWeek(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'm':
            if (t.count <= 2 && (previous == u'h' || next == u's'))
                out += number(time.minute(), t.count);
            else
                out += t.count <= 2 ? number(date.month(), t.count)
                                    : names.monthName(date.month(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'y':
            out += t.count >= 4 ? QString::number(date.year()).rightJustified(4, u'0')
                 : t.count >= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0')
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
    return format(value, pattern, formatLocale());
}

} // namespace core
