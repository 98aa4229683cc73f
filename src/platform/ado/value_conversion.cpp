#include "platform/ado/value_conversion.h"

#include "platform/ado/constants.h"

#include <QRegularExpression>

#include <optional>

#include <cmath>

namespace ado::detail {

namespace {

// "yyyy-mm-dd", with a time of day or not.
bool isIsoDateTime(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2}(\.\d+)?)?$)"));
    return text.size() >= 10 && text[4] == u'-' && re.match(text).hasMatch();
}

bool isIntegerType(long type)
{
    switch (type) {
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
    case adUnsignedSmallInt:
    case adUnsignedInt:
    case adBigInt:
    case adUnsignedBigInt: return true;
    default: return false;
    }
}

bool isFloatType(long type)
{
    return type == adSingle || type == adDouble || type == adNumeric || type == adDecimal;
}

template <typename View>
int digits(View s, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = QChar(s[i]).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The stored form "yyyy-mm-dd hh:mm:ss" read without a general parser: dates are the bulk of
// what a ledger read converts.
template <typename View>
std::optional<core::DateSerial> storedDate(View s)
{
    if ((s.size() != 19 && s.size() != 10) || s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    const QDate date(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
    QTime time(0, 0);
    if (s.size() == 19) {
        if (s[10] != u' ' || s[13] != u':' || s[16] != u':')
            return std::nullopt;
        time = QTime(digits(s, 11, 2), digits(s, 14, 2), digits(s, 17, 2));
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Whole days plus the time of day, without a detour through the time zone.
    const core::DateSerial day = core::toDateSerial(date);
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    return core::DateSerial{day.value < 0 ? day.value - fraction : day.value + fraction};
}

} // namespace

bool isTextType(long type)
{
    switch (type) {
    case adBSTR:
    case adChar:
    case adWChar:
    case adVarChar:
    case adLongVarChar:
    case adVarWChar:
    case adLongVarWChar: return true;
    default: return false;
    }
}

bool isDateType(long type)
{
    return type == adDate || type == adDBDate || type == adDBTime || type == adDBTimeStamp;
}

bool isBinaryType(long type)
{
    return type == adBinary || type == adVarBinary || type == adLongVarBinary;
}

bool isLongType(long type)
{
    return type == adLongVarBinary || type == adLongVarChar || type == adLongVarWChar;
}

namespace {

Column readDeclaredType(const QString& declaredType)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*([a-z0-9_ ]*?)\s*(?:\(\s*(\w+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    Column c;
    const auto m = shape.match(declaredType);
    const QString base = m.hasMatch() ? m.captured(1).toLower() : declaredType.trimmed().toLower();
    const QString arg = m.captured(2);
    const long size = arg.compare(u"max", Qt::CaseInsensitive) == 0 ? -1 : arg.toLong();
    struct Known {
        const char16_t* name;
        long type;
        long size;
    };
    static const Known known[] = {
        {u"bit", adBoolean, 2},
        {u"tinyint", adUnsignedTinyInt, 1},
        {u"smallint", adSmallInt, 2},
        {u"int", adInteger, 4},
        {u"integer", adInteger, 4},
        {u"bigint", adBigInt, 8},
        {u"money", adCurrency, 8},
        {u"smallmoney", adCurrency, 8},
        {u"real", adSingle, 4},
        {u"float", adDouble, 8},
        {u"double", adDouble, 8},
        {u"double precision", adDouble, 8},
        {u"decimal", adNumeric, 19},
        {u"numeric", adNumeric, 19},
        {u"datetime", adDBTimeStamp, 16},
        {u"smalldatetime", adDBTimeStamp, 16},
        {u"datetime2", adDBTimeStamp, 16},
        {u"timestamp", adDBTimeStamp, 16},
        {u"date", adDBDate, 6},
        {u"time", adDBTime, 6},
        {u"char", adChar, 1},
        {u"character", adChar, 1},
        {u"varchar", adVarChar, 1},
        {u"nchar", adWChar, 1},
        {u"nvarchar", adVarWChar, 1},
        {u"text", adLongVarChar, 2147483647},
        {u"ntext", adLongVarWChar, 1073741823},
        {u"clob", adLongVarChar, 2147483647},
        {u"sysname", adVarWChar, 128},
        {u"uniqueidentifier", adGUID, 16},
        {u"binary", adBinary, 1},
        {u"varbinary", adVarBinary, 1},
        {u"image", adLongVarBinary, 2147483647},
        {u"blob", adLongVarBinary, 2147483647},
    };
    for (const Known& k : known) {
        if (base != QStringView(k.name))
            continue;
        c.type = k.type;
        c.definedSize = k.size;
        if (isTextType(k.type) || k.type == adBinary || k.type == adVarBinary) {
            if (size < 0 && !arg.isEmpty()) {
                c.type = k.type == adVarWChar || k.type == adWChar ? adLongVarWChar
                    : k.type == adVarBinary                        ? adLongVarBinary
                                                                   : adLongVarChar;
                c.definedSize = 2147483647;
            } else if (size > 0) {
                c.definedSize = size;
            }
        }
        if (k.type == adNumeric) {
            c.precision = arg.isEmpty() ? 18 : size;
            c.scale = m.captured(3).toLong();
        }
        return c;
    }
    c.type = adEmpty;
    return c;
}

} // namespace

Column columnOfDeclaredType(const QString& name, const QString& declaredType)
{
    // Read once per declaration: every result names the types of its columns again, a few dozen in all.
    thread_local QHash<QString, Column> known;
    auto it = known.constFind(declaredType);
    if (it == known.constEnd()) {
        if (known.size() >= 256)
            known.clear();
        it = known.insert(declaredType, readDeclaredType(declaredType));
    }
    Column c = *it;
    c.name = name;
    return c;
}

Column columnOfValues(const QString& name, const RowTable& rows, int index)
{
    // A type that holds every value: a computed column (a SUM, say) may give whole numbers on some rows and
    // fractions on others, and a text written as a number counts as one beside numbers, as it does when a
    // driver hands every value over as text.
    bool numbers = false;
    bool fraction = false;
    bool dates = false;
    for (const std::span<const core::Variant> row : rows) {
        const core::Variant& v = row[static_cast<std::size_t>(index)];
        switch (v.type()) {
        case core::Variant::Type::Integer: numbers = true; break;
        case core::Variant::Type::Double: numbers = fraction = true; break;
        case core::Variant::Type::Bytes: return columnOfDeclaredType(name, QStringLiteral("varbinary(max)"));
        case core::Variant::Type::String: {
            const QString& text = *v.get<QString>();
            fraction = fraction || sqliteValueOfText(text).type() == core::Variant::Type::Double;
            dates = dates || isIsoDateTime(text);
            break;
        }
        default: break;
        }
    }
    if (numbers)
        return columnOfDeclaredType(name, fraction ? QStringLiteral("float") : QStringLiteral("int"));
    return columnOfDeclaredType(name, dates ? QStringLiteral("datetime") : QStringLiteral("nvarchar(4000)"));
}

namespace {

// A cell of a column typed from its values. In a column of numbers a text is a number only when written as the
// database writes one; any other text ("007", "n/d") stays as it is rather than be rounded or lose its zeros.
// In a column of dates such a number stays as it is too.
core::Variant typedCell(const Column& column, const core::Variant& cell)
{
    const QString* text = cell.get<QString>();
    if (!text || isTextType(column.type) || isBinaryType(column.type))
        return fromStorage(column, cell);
    const core::Variant number = sqliteValueOfText(*text);
    if (isDateType(column.type))
        return number.isText() ? fromStorage(column, cell) : cell;
    return number.isText() ? cell : fromStorage(column, number);
}

} // namespace

void typeUntypedColumns(ResultSet& result)
{
    for (std::size_t i = 0; i < result.columns.size(); ++i) {
        Column& c = result.columns[i];
        if (c.type != adEmpty)
            continue;
        c = columnOfValues(c.name, result.rows, static_cast<int>(i));
        for (std::size_t r = 0; r < result.rows.size(); ++r) {
            core::Variant& cell = result.rows[r][i];
            cell = typedCell(c, cell);
        }
    }
}

core::Variant sqliteValueOfText(const QString& text)
{
    // SQLite writes an integer as bare digits and a real with a point and digits after it ("5.0",
    // "1.0e+20"); a text with leading zeros or any other shape is not one of its numbers.
    const auto isDigit = [&](qsizetype i) { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; };
    qsizetype at = text.startsWith(u'-') ? 1 : 0;
    const qsizetype first = at;
    while (isDigit(at))
        ++at;
    if (at == first || (at - first > 1 && text[first] == u'0'))
        return text;
    bool ok = false;
    if (at == text.size()) {
        const qlonglong integer = text.toLongLong(&ok);
        return ok ? core::Variant(integer) : core::Variant(text);
    }
    if (text[at] != u'.' || !isDigit(at + 1))
        return text;
    for (++at; isDigit(at);)
        ++at;
    if (at < text.size()) {
        if (text[at] != u'e' || at + 2 >= text.size() || (text[at + 1] != u'+' && text[at + 1] != u'-'))
            return text;
        for (at += 2; isDigit(at);)
            ++at;
        if (at < text.size())
            return text;
    }
    const double real = text.toDouble(&ok);
    return ok ? core::Variant(real) : core::Variant(text);
}

core::Variant fromStorage(const Column& column, const core::Variant& stored)
{
    if (stored.isNull() || stored.isEmpty())
        return core::Variant::null();
    const long type = column.type;
    try {
        if (type == adBoolean)
            return stored.toBool();
        if (isIntegerType(type)) {
            if (const auto* d = stored.get<double>())
                return static_cast<long long>(std::llround(*d));
            return static_cast<long long>(stored.toInt64());
        }
        if (type == adCurrency) {
            if (const auto* s = stored.get<QString>())
                return core::Currency::parse(*s).value_or(core::Currency());
            return stored.toCurrency();
        }
        if (isFloatType(type))
            return stored.toDouble();
        if (isDateType(type)) {
            if (const auto* text = stored.get<QString>())
                if (const auto date = storedDate(*text))
                    return *date;
            return stored.toDate();
        }
    } catch (const std::exception&) {
        return stored; // a value that does not fit its column is shown as stored
    }
    if ((type == adChar || type == adWChar) && column.definedSize > 0) {
        QString text = stored.toText();
        if (text.size() < column.definedSize)
            text = text.leftJustified(column.definedSize, u' ');
        return text;
    }
    if (isTextType(type))
        return stored.isText() ? stored : core::Variant(stored.toText());
    // Text kept in a binary column reads as the bytes the database holds for it.
    if (isBinaryType(type) && stored.isText())
        return stored.get<QString>()->toUtf8();
    return stored;
}

core::Variant fromStoredUtf8(const Column& column, QByteArrayView utf8)
{
    if (isDateType(column.type))
        if (const auto date = storedDate(QLatin1StringView(utf8)))
            return *date;
    if (isBinaryType(column.type))
        return utf8.toByteArray();
    if (!isTextType(column.type))
        return fromStorage(column, QString::fromUtf8(utf8));
    QString text = QString::fromUtf8(utf8);
    if ((column.type == adChar || column.type == adWChar) && text.size() < column.definedSize)
        text.resize(column.definedSize, u' ');
    return text;
}

core::Variant toFieldType(const Column& column, const core::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return core::Variant::null();
    const long type = column.type;
    if (type == adBoolean)
        return value.toBool();
    if (isIntegerType(type))
        return static_cast<long long>(value.toInt64());
    if (type == adCurrency)
        return value.toCurrency();
    if (isFloatType(type))
        return value.toDouble();
    if (isDateType(type))
        return value.toDate();
    if (isTextType(type))
        return value.toText();
    if (isBinaryType(type))
        return value.toBytes();
    return value;
}

QString isoText(core::DateSerial date)
{
    // Written digit by digit: a formatter costs more than the rest of binding a row.
    const QDateTime at = core::fromDateSerial(date);
    const QDate day = at.date();
    const QTime time = at.time();
    char16_t text[] = u"0000-00-00 00:00:00";
    const auto put = [&text](int from, int value, int digits) {
        for (int k = from + digits - 1; k >= from; --k, value /= 10)
            text[k] = static_cast<char16_t>(u'0' + value % 10);
    };
    put(0, day.year(), 4);
    put(5, day.month(), 2);
    put(8, day.day(), 2);
    put(11, time.hour(), 2);
    put(14, time.minute(), 2);
    put(17, time.second(), 2);
    return QString::fromUtf16(text, 19);
}

} // namespace ado::detail
