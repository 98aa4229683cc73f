/*
 * Turns a voucher's values into the text of its fiscal QR code. fiscalQrContent pairs each value
 * with the table entry at the same index, and the entry's kind decides whether it becomes a JSON
 * string or goes through number(). QJsonObject sorts its keys, so the table order does not show in
 * the output.
 */
#include "platform/qr/fiscal_qr_content.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace qr {

namespace {

enum class Kind { Text, Number, FixedDecimals };

// `decimals` matters only for FixedDecimals.
struct Key {
    const char16_t* name;
    Kind kind;
    int decimals;
};

// Must keep the order and length of FiscalValues, as entries are matched by position alone.
constexpr Key Keys[13] = {
    {u"ver", Kind::Number, 0},
    {u"fecha", Kind::Text, 0},
    {u"cuit", Kind::Number, 0},
    {u"ptoVta", Kind::Number, 0},
    {u"tipoCmp", Kind::Number, 0},
    {u"nroCmp", Kind::Number, 0},
    {u"importe", Kind::FixedDecimals, 2},
    {u"moneda", Kind::Text, 0},
    {u"ctz", Kind::FixedDecimals, 6},
    {u"tipoDocRec", Kind::Number, 0},
    {u"nroDocRec", Kind::Number, 0},
    {u"tipoCodAut", Kind::Text, 0},
    {u"codAut", Kind::Number, 0},
};

// A run of digits with an optional leading minus.
bool isDigits(const QString& text)
{
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    if (text.size() <= start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (!text.at(i).isDigit())
            return false;
    return true;
}

QJsonValue number(const core::Variant& value, const Key& key)
{
    if (value.isEmpty() || value.isNull())
        return QJsonValue(QJsonValue::Null);
    // A value not held as text already has its decimal point, so it is not scaled. Whole numbers
    // are written as integers: 15.0 gives 15, 15.5 stays 15.5.
    if (!value.isText()) {
        const double n = value.toDouble();
        return n == double(qint64(n)) ? QJsonValue(qint64(n)) : QJsonValue(n);
    }
    const QString text = value.toText().trimmed();
    // Text that is not all digits, such as "12.50", is passed on as a JSON string; blank text
    // gives null.
    if (!isDigits(text))
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    if (key.kind == Kind::Number)
        return QJsonValue(text.toLongLong());
    // Fixed decimals: the last `decimals` digits are the fraction.
    const bool negative = text.startsWith(u'-');
    QString digits = negative ? text.mid(1) : text;
    // Pads so that one digit is left before the point: with 2 decimals, "5" becomes "005" and then
    // 0.05.
    if (digits.size() <= key.decimals)
        digits = QString(key.decimals + 1 - digits.size(), u'0') + digits;
    // With 2 decimals, "000000000123456" is cut into "0000000001234" and "56", giving 1234.56.
    const QString decimal = digits.left(digits.size() - key.decimals) + u'.' + digits.right(key.decimals);
    const double n = decimal.toDouble() * (negative ? -1 : 1);
    return n == double(qint64(n)) ? QJsonValue(qint64(n)) : QJsonValue(n);
}

} // namespace

QString fiscalQrContent(const FiscalValues& values, const QString& baseUrl)
{
    QJsonObject json;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Key& key = Keys[i];
        const QString name = QString::fromUtf16(key.name);
        // A null text value is written as an empty string, whereas a null number is written as
        // null.
        if (key.kind == Kind::Text)
            json.insert(name, values[i].isNull() ? QString() : values[i].toText());
        else
            json.insert(name, number(values[i], key));
    }
    const QByteArray compact = QJsonDocument(json).toJson(QJsonDocument::Compact);
    return baseUrl + QStringLiteral("?p=") + QString::fromLatin1(compact.toBase64());
}

} // namespace qr
