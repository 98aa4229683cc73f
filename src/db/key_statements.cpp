#include "db/key_statements.h"

#include "core/numbers.h"
#include "core/sql_literal.h"
#include "core/text.h"

#include <cmath>

namespace db {

namespace {

enum class KeyForm { Text, Date, Number, AsGiven };

KeyForm keyForm(const core::Variant& type)
{
    switch (adoTypeCode(type).value_or(-1)) {
    case 8: return KeyForm::Text;
    case 7: return KeyForm::Date;
    case 3:
    case 4:
    case 5: return KeyForm::Number;
    default: return KeyForm::AsGiven;
    }
}

// " " when the condition brings its own WHERE, else " WHERE ".
QString whereBefore(const QString& condition)
{
    return core::containsNoCase(condition, u" WHERE ") ? QStringLiteral(" ") : QStringLiteral(" WHERE ");
}

} // namespace

std::optional<long> adoTypeCode(const core::Variant& type)
{
    if (type.isEmpty() || !type.isNumeric())
        return std::nullopt;
    const double code = type.toDouble();
    if (code != std::floor(code))
        return std::nullopt;
    return static_cast<long>(code);
}

QString numberKey(const QString& key)
{
    return core::Variant(core::val(key)).toText();
}

QString existsStatement(const QString& table, const QString& key, const QString& field, const core::Variant& type,
                        const QString& condition)
{
    const QString head = QStringLiteral("SELECT TOP 1 * FROM ") + table + QStringLiteral(" with(nolock) ");
    if (!condition.isEmpty())
        return head + whereBefore(condition) + condition;
    switch (keyForm(type)) {
    case KeyForm::Text:
        return QStringLiteral("SELECT TOP 1  * FROM ") + table + QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(")
            + field + QStringLiteral(")) =") + core::sqlStringLiteral(core::trim(key));
    case KeyForm::Date:
        return head + QStringLiteral(" WHERE ") + field + QStringLiteral(" = ") + core::trim(key) + u' ';
    case KeyForm::Number: return head + QStringLiteral(" WHERE ") + field + QStringLiteral(" = ") + numberKey(key);
    case KeyForm::AsGiven: break;
    }
    return head + QStringLiteral(" WHERE ") + field + QStringLiteral(" = ") + key;
}

QString existsUntrimmedStatement(const QString& table, const QString& key, const QString& field,
                                 const core::Variant& type, const QString& condition)
{
    if (!condition.isEmpty())
        return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" with(nolock)  ") + whereBefore(condition)
            + condition;
    const QString head = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" with(nolock)   WHERE ") + field;
    switch (keyForm(type)) {
    case KeyForm::Text: return head + QStringLiteral(" =") + core::sqlStringLiteral(key);
    case KeyForm::Date: return head + QStringLiteral(" = ") + core::trim(key) + u' ';
    case KeyForm::Number: return head + QStringLiteral(" = ") + numberKey(key);
    case KeyForm::AsGiven: break;
    }
    return head + QStringLiteral(" = ") + key;
}

QString valueStatement(const QString& table, const QString& key, const QString& field, const core::Variant& type,
                       const QString& condition, bool trimKey, DateDialect dates)
{
    const core::Variant effectiveType = type.isText() && type.toText() == u"'" ? core::Variant(8) : type;
    const QString head = QStringLiteral("SELECT TOP 1 * FROM ") + table + QStringLiteral(" with(nolock)  WHERE ");
    QString statement;
    switch (keyForm(effectiveType)) {
    case KeyForm::Text:
        statement = trimKey ? head + QStringLiteral("LTRIM(RTRIM(") + field + QStringLiteral(")) =")
                + core::sqlStringLiteral(core::trim(key)) + u' '
                            : head + field + QStringLiteral(" =") + core::sqlStringLiteral(key) + u' ';
        break;
    case KeyForm::Date: {
        const QString date = core::trim(key);
        statement = head + field + QStringLiteral(" = ")
            + (dates == DateDialect::Jet ? u'#' + date + u'#' : core::sqlStringLiteral(date)) + u' ';
        break;
    }
    case KeyForm::Number: statement = head + field + QStringLiteral(" = ") + numberKey(key); break;
    case KeyForm::AsGiven: statement = head + field + QStringLiteral(" = ") + key; break;
    }
    if (!core::trim(condition).isEmpty())
        statement += QStringLiteral(" AND ");
    return statement + condition;
}

} // namespace db
