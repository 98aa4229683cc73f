/*
 * Turns a command's typed parameters into plain values and hands them, with the command text, to
 * the connection call that fits its type. Execute first checks and pads the values through
 * boundValue, then picks a stored procedure, a prepared statement or a plain query.
 */
#include "platform/ado/command.h"

#include "platform/ado/ado_errors.h"

#include "core/vb_error.h"

namespace ado {

namespace {

const QString CommandSource = QStringLiteral("ADODB.Command");

bool isText(long type)
{
    return type == adChar || type == adWChar || type == adVarChar || type == adVarWChar || type == adBSTR
        || type == adLongVarChar || type == adLongVarWChar;
}

// Null, Empty and non-text values pass unchanged. With Size 5, an adChar "AB" gains three trailing
// blanks and a six-character text raises; a Size of 0 turns the length check off.
core::Variant boundValue(const Parameter& p)
{
    if (!isText(p.Type) || p.Value.isNull() || p.Value.isEmpty())
        return p.Value;
    QString text = p.Value.toText();
    if (p.Size > 0 && text.size() > p.Size)
        throw core::VbError(
            hrDataOverflow,
            QStringLiteral("The value of parameter %1 is longer than its size %2.").arg(p.Name).arg(p.Size),
            CommandSource);
    if (p.Type == adChar || p.Type == adWChar)
        text = text.leftJustified(p.Size, u' ');
    return core::Variant(text);
}

} // namespace

Parameter Command::CreateParameter(const QString& name, long type, long direction, long size,
                                   const core::Variant& value)
{
    return Parameter{name, type, direction, size, value};
}

Recordset Command::Execute(long* RecordsAffected)
{
    // Binding comes before any call on the connection, so an overlong value raises with nothing
    // sent and Errors untouched.
    std::vector<core::Variant> values;
    values.reserve(Parameters.size());
    for (const Parameter& p : Parameters)
        values.push_back(boundValue(p));
    if (CommandType == adCmdStoredProc)
        return connection_.executeProcedure(CommandText, values);
    // Must be tested before the plain adCmdText branch, which would otherwise take prepared
    // commands too.
    if (CommandType == adCmdText && Prepared) {
        const long affected = connection_.executePrepared(CommandText, values);
        if (RecordsAffected)
            *RecordsAffected = affected;
        return {};
    }
    if (CommandType == adCmdText)
        return connection_.Execute(CommandText, values);
    detail::raiseAdo(adErrInvalidArgument, CommandSource);
}

} // namespace ado
