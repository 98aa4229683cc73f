#include "db/db_dll.h"

#include "core/sql_literal.h"
#include "db/key_statements.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isOneOf(const core::Variant& type, std::initializer_list<long> codes)
{
    const std::optional<long> code = db::adoTypeCode(type);
    return code && std::find(codes.begin(), codes.end(), *code) != codes.end();
}

} // namespace

QString DB_Dll::SQLValue(const core::Variant& valor, const QString& Tipo)
{
    if (Tipo == u"@")
        return util_->ValorMoneda(valor.isNull() ? core::Variant(0) : valor).toString();
    if (valor.isNull())
        return QStringLiteral("NULL");
    if (Tipo == u"'")
        return core::sqlStringLiteral(valor.toText());
    return valor.toText();
}

QString DB_Dll::SQLValue2(const core::Variant& valor, const QString& Tipo)
{
    return SQLValue(valor, Tipo);
}

bool DB_Dll::adodate(const core::Variant& Qtype)
{
    return isOneOf(Qtype, {ado::adDate, 64, ado::adDBDate, ado::adDBTime, ado::adDBTimeStamp, 137});
}

bool DB_Dll::ADOText(const core::Variant& Qtype)
{
    return isOneOf(Qtype,
                   {ado::adBSTR, ado::adChar, ado::adWChar, ado::adVarChar, ado::adLongVarChar, ado::adVarWChar,
                    ado::adLongVarWChar});
}

bool DB_Dll::ADONumeric(const core::Variant& Qtype)
{
    return isOneOf(Qtype,
                   {ado::adSmallInt, ado::adInteger, ado::adSingle, ado::adDouble, ado::adDecimal, ado::adTinyInt,
                    ado::adUnsignedTinyInt, ado::adUnsignedSmallInt, ado::adUnsignedInt, ado::adBigInt,
                    ado::adUnsignedBigInt, ado::adNumeric});
}

bool DB_Dll::ADOCurrency(const core::Variant& Qtype)
{
    return isOneOf(Qtype, {ado::adCurrency});
}

bool DB_Dll::ADOBoolean(const core::Variant& Qtype)
{
    return isOneOf(Qtype, {ado::adBoolean});
}

QString DB_Dll::ADOComilla(const core::Variant& Qtype)
{
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}
