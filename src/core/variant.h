#pragma once

#include "core/currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace core {

// A date as the suite's runtime keeps it: days since 30/12/1899, the fraction being the time of day.
struct DateSerial {
    double value = 0;
    auto operator<=>(const DateSerial&) const = default;
};

DateSerial toDateSerial(const QDateTime& dateTime);
DateSerial toDateSerial(const QDate& date);
QDateTime fromDateSerial(DateSerial serial);

// The runtime's Variant: Empty, Null, Boolean, integer, double, Currency, date, text or a byte
// array (the value of a binary column).
class Variant {
public:
    enum class Type { Empty, Null, Boolean, Integer, Double, Currency, Date, String, Bytes };
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };

    Variant() = default;
    Variant(bool b) : value_(b) {}
    Variant(int i) : value_(static_cast<std::int64_t>(i)) {}
    Variant(long i) : value_(static_cast<std::int64_t>(i)) {}
    Variant(long long i) : value_(static_cast<std::int64_t>(i)) {}
    Variant(double d) : value_(d) {}
    Variant(core::Currency c) : value_(c) {}
    Variant(DateSerial d) : value_(d) {}
    Variant(const QDateTime& dt) : value_(toDateSerial(dt)) {}
    Variant(const QDate& d) : value_(toDateSerial(d)) {}
    Variant(const QString& s) : value_(s) {}
    Variant(QString&& s) : value_(std::move(s)) {}
    Variant(const char16_t* s) : value_(QString::fromUtf16(s)) {}
    Variant(const char*) = delete; // say which encoding: QStringLiteral or u"..."
    Variant(const QByteArray& bytes) : value_(bytes) {}

    static Variant null()
    {
        Variant v;
        v.value_ = NullTag{};
        return v;
    }

    Type type() const { return static_cast<Type>(value_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNumeric() const; // numbers, Booleans, Empty and text that reads entirely as a number
    bool isText() const { return type() == Type::String; }
    bool isBytes() const { return type() == Type::Bytes; }

    // "" for Empty and Null (as `"" & value` gives); numbers in invariant form; dates as
    // dd/mm/yyyy, with " hh:mm:ss" when the time is not midnight; Booleans "Verdadero"/"Falso"
    // are not used by the program, so they read "True"/"False". A byte array reads as its bytes
    // taken two at a time as UTF-16 (low byte first), as the runtime turns one into text.
    QString toText() const;
    // Numeric conversions: Empty and Null give 0, text is read as an invariant number (blanks
    // ignored, "" gives 0); text that is not a number, and a byte array, throw VbError 13 (type
    // mismatch).
    double toDouble() const;
    std::int64_t toInt64() const; // rounded half-to-even, as CLng
    core::Currency toCurrency() const;
    bool toBool() const;       // numbers: non-zero; text: "True"/"False"/"Verdadero"/"Falso" or a number
    DateSerial toDate() const; // dates, numbers, or dd/mm/yyyy [hh:mm[:ss]] / ISO text; else VbError 13
    // The bytes of a byte array; text as its UTF-16 bytes (low byte first); Empty and Null give
    // none; other kinds throw VbError 13.
    QByteArray toBytes() const;

    bool operator==(const Variant& o) const { return value_ == o.value_; }

    template <typename T>
    const T* get() const
    {
        return std::get_if<T>(&value_);
    }

private:
    std::variant<std::monostate, NullTag, bool, std::int64_t, double, core::Currency, DateSerial, QString, QByteArray>
        value_;
};

} // namespace core
