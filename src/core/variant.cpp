#include "core/variant.h"

#include "core/dates.h"
#include "core/vb_error.h"

#include <QTime>

#include <cmath>

namespace core {

namespace {

constexpr qint64 SerialEpochJulianDay = 2415019; // 30/12/1899

VbError typeMismatch()
{
    return VbError(13, QStringLiteral("Type mismatch"));
}

// Blank text counts as 0, while text that is not wholly a number gives nullopt, so the caller
// chooses between an error and a plain no. " 1.5 " reads as 1.5; "1,5" gives nullopt.
std::optional<double> readNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = t.toDouble(&ok); // QString::toDouble is locale-independent
    if (ok)
        return d;
    return std::nullopt;
}

} // namespace

// Whole days only: 1/1/1900 has Julian day 2415021 and becomes 2.
DateSerial toDateSerial(const QDate& date)
{
    return DateSerial{static_cast<double>(date.toJulianDay() - SerialEpochJulianDay)};
}

DateSerial toDateSerial(const QDateTime& dateTime)
{
    const double days = static_cast<double>(dateTime.date().toJulianDay() - SerialEpochJulianDay);
    // 06:00 is 21600000 ms, so 0.25; on 29/12/1899, which is day -1, the result is -1.25.
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction counts away from zero, as the runtime stores such dates.
    return DateSerial{days < 0 ? days - fraction : days + fraction};
}

QDateTime fromDateSerial(DateSerial serial)
{
    // The suite's dates run from 1/1/100 to 31/12/9999; beyond them (or NaN) is overflow, not a
    // day count that does not fit the conversion.
    constexpr double FirstSerial = -657434.0;
    // Midnight after the last day, itself excluded, so that a time on 31/12/9999 (2958465 and a
    // fraction) still passes.
    constexpr double LastSerial = 2958466.0;
    // Written as a negated range test because comparisons with NaN are false, which sends NaN to
    // the throw as well.
    if (!(serial.value >= FirstSerial && serial.value < LastSerial))
        throw VbError(6, QStringLiteral("Overflow"));
    // Truncating toward zero and dropping the fraction's sign undoes the rule for dates before the
    // epoch: -1.25 gives day -1 and 0.25, hence 29/12/1899 06:00. Rounding down would give day -2.
    const double whole = std::trunc(serial.value);
    const double fraction = std::abs(serial.value - whole);
    const QDate date = QDate::fromJulianDay(static_cast<qint64>(whole) + SerialEpochJulianDay);
    // A fraction just under 1 can round up to 86400000, which QTime::addMSecs would wrap to 00:00
    // of the same day; the cap below holds it at 23:59:59.999.
    const int msecs = static_cast<int>(std::llround(fraction * 86400000.0));
    // A serial is a wall-clock time: no time zone, so no zone look-up and no daylight-saving gap.
    return QDateTime(date, QTime(0, 0).addMSecs(std::min(msecs, 86399999)), Qt::UTC);
}

bool Variant::isNumeric() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Boolean:
    case Type::Integer:
    case Type::Double:
    case Type::Currency: return true;
    case Type::String:
        // readNumber takes blank text as 0, so blank text is ruled out first: "" converts to 0 but
        // is not numeric.
        return !std::get<QString>(value_).trimmed().isEmpty() && readNumber(std::get<QString>(value_)).has_value();
    default: return false;
    }
}

QString Variant::toText() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Null: return {};
    case Type::Boolean: return std::get<bool>(value_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Integer: return QString::number(std::get<std::int64_t>(value_));
    // Fifteen significant digits keep binary noise out of the text: 0.1 + 0.2 reads as 0.3.
    case Type::Double: return QString::number(std::get<double>(value_), 'g', 15);
    case Type::Currency: return std::get<Currency>(value_).toString();
    case Type::Date: {
        const QDateTime dt = fromDateSerial(std::get<DateSerial>(value_));
        const QDate date = dt.date();
        const QTime time = dt.time();
        // "dd/MM/yyyy", "HH:mm:ss" or both, written directly: QDateTime::toString parses its format
        // at every call. The serial range keeps years within 100..9999.
        const bool withTime = time != QTime(0, 0);
        // A time without a whole day stands alone: 0.5 reads "12:00:00", 1.5 reads "31/12/1899
        // 12:00:00", and 0, being midnight, reads "30/12/1899".
        const bool withDate = !withTime || std::abs(std::get<DateSerial>(value_).value) >= 1.0;
        // Room for the longest form: 10 characters of date, a space and 8 of time. There is no
        // terminator, so the length goes to QString with the pointer.
        char16_t buffer[19];
        char16_t* p = buffer;
        // Fills the field from its last digit backwards, which pads with zeros: 7 in width 2 gives
        // "07".
        const auto put = [&p](int value, int width) {
            for (int i = width - 1; i >= 0; --i, value /= 10)
                p[i] = static_cast<char16_t>(u'0' + value % 10);
            p += width;
        };
        if (withDate) {
            put(date.day(), 2);
            *p++ = u'/';
            put(date.month(), 2);
            *p++ = u'/';
            put(date.year(), 4);
            if (withTime)
                *p++ = u' ';
        }
        if (withTime) {
            put(time.hour(), 2);
            *p++ = u':';
            put(time.minute(), 2);
            *p++ = u':';
            put(time.second(), 2);
        }
        return QString(reinterpret_cast<const QChar*>(buffer), p - buffer);
    }
    case Type::String: return std::get<QString>(value_);
    case Type::Bytes: {
        const QByteArray& b = std::get<QByteArray>(value_);
        // An odd last byte still takes a character, with a zero high byte: 41 00 42 gives "AB".
        QString text(b.size() / 2 + b.size() % 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto low = static_cast<unsigned char>(b[2 * i]);
            const auto high = 2 * i + 1 < b.size() ? static_cast<unsigned char>(b[2 * i + 1]) : 0u;
            text[i] = QChar(static_cast<char16_t>(low | (high << 8)));
        }
        return text;
    }
    }
    return {};
}

QByteArray Variant::toBytes() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Null: return {};
    case Type::Bytes: return std::get<QByteArray>(value_);
    case Type::String: {
        const QString& s = std::get<QString>(value_);
        QByteArray b(s.size() * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < s.size(); ++i) {
            // The inverse of the pairing in toText: "A" gives 41 00.
            b[2 * i] = static_cast<char>(s[i].unicode() & 0xFF);
            b[2 * i + 1] = static_cast<char>(s[i].unicode() >> 8);
        }
        return b;
    }
    default: throw typeMismatch();
    }
}

double Variant::toDouble() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Null: return 0;
    case Type::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(value_));
    case Type::Double: return std::get<double>(value_);
    case Type::Currency: return std::get<Currency>(value_).toDouble();
    case Type::Date: return std::get<DateSerial>(value_).value;
    case Type::String:
        if (auto d = readNumber(std::get<QString>(value_)))
            return *d;
        throw typeMismatch();
    case Type::Bytes: throw typeMismatch();
    }
    return 0;
}

std::int64_t Variant::toInt64() const
{
    switch (type()) {
    // Integer and Currency do not pass through double, which holds every whole number exactly only
    // up to 2^53.
    case Type::Integer: return std::get<std::int64_t>(value_);
    case Type::Currency: return divideHalfEven(std::get<Currency>(value_).raw(), Currency::Scale);
    default: {
        const double d = toDouble();
        // The limit lies a little under 2^63 (about 9.223e18), since casting a double outside the
        // range of int64 is undefined behaviour.
        if (!std::isfinite(d) || std::abs(d) > 9.2e18)
            throw VbError(6, QStringLiteral("Overflow"));
        // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and
        // 3.5 gives 4.
        return static_cast<std::int64_t>(std::nearbyint(d));
    }
    }
}

Currency Variant::toCurrency() const
{
    switch (type()) {
    case Type::Currency: return std::get<Currency>(value_);
    case Type::Integer: return Currency::fromInteger(std::get<std::int64_t>(value_));
    case Type::String: {
        const QString& s = std::get<QString>(value_);
        if (s.trimmed().isEmpty())
            return {};
        if (auto c = Currency::parse(s))
            return *c;
        return Currency::fromDouble(toDouble());
    }
    default: return Currency::fromDouble(toDouble());
    }
}

bool Variant::toBool() const
{
    if (type() == Type::Boolean)
        return std::get<bool>(value_);
    if (type() == Type::String) {
        const QString s = std::get<QString>(value_).trimmed();
        if (s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0
            || s.compare(QStringLiteral("Verdadero"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0
            || s.compare(QStringLiteral("Falso"), Qt::CaseInsensitive) == 0)
            return false;
        if (s.isEmpty())
            throw typeMismatch();
    }
    return toDouble() != 0;
}

DateSerial Variant::toDate() const
{
    switch (type()) {
    case Type::Date: return std::get<DateSerial>(value_);
    case Type::String:
        if (auto d = parseDateTime(std::get<QString>(value_)))
            return toDateSerial(*d);
        throw typeMismatch();
    case Type::Null: throw VbError(94, QStringLiteral("Invalid use of Null"));
    case Type::Bytes: throw typeMismatch();
    // Empty becomes 30/12/1899 and True, being -1, becomes 29/12/1899. The range is not checked
    // here but in fromDateSerial.
    default: return DateSerial{toDouble()};
    }
}

} // namespace core
