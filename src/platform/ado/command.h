#pragma once

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

#include "core/variant.h"

#include <QString>

#include <vector>

namespace ado {

// CommandTypeEnum and ParameterDirectionEnum (the values the program uses).
constexpr long adCmdText = 1;
constexpr long adCmdStoredProc = 4;
constexpr long adParamInput = 1;

// One typed input parameter of a command.
struct Parameter {
    QString Name;
    long Type = adVariant; // DataTypeEnum
    long Direction = adParamInput;
    long Size = 0; // characters of a text type
    core::Variant Value;
};

// An ADO-shaped command on a connection: a SELECT with ? placeholders (adCmdText) or a stored
// procedure (adCmdStoredProc) with typed input parameters. Values always reach the server bound.
// A procedure is called on the server as ODBC calls one; on a SQLite database, which has none, the
// procedure's name is mapped to the SELECT that stands in for it.
class Command {
public:
    explicit Command(Connection& activeConnection) : connection_(activeConnection) {}

    QString CommandText;
    long CommandType = adCmdText;
    // A statement that returns no rows, run again and again with new values: the back end prepares it
    // once and keeps it.
    bool Prepared = false;
    std::vector<Parameter> Parameters;

    static Parameter CreateParameter(const QString& name, long type, long direction, long size,
                                     const core::Variant& value = {});

    // The parameters are passed in their order. A text longer than its parameter's size raises
    // hrDataOverflow rather than being cut; a fixed-width text type (adChar, adWChar) is blank-filled
    // to its size as the server would. Raises 3001 for another command type. A prepared command's
    // result is closed; RecordsAffected receives the rows it changed.
    Recordset Execute(long* RecordsAffected = nullptr);

private:
    Connection& connection_;
};

} // namespace ado
