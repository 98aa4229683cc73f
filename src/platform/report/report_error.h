#pragma once

#include "core/vb_error.h"

namespace report {

// Error numbers the engine raises; callers show them in their error boxes.
enum ErrorNumber : long {
    DefinitionError = 30001, // the definition file is missing, unreadable or of another engine
    FormulaSyntaxError = 30002,
    FormulaRunError = 30003, // unknown field or formula, wrong argument
    DataError = 30004,       // the data source refused the query
    ExportError = 30005,     // an output could not be written
    PrinterError = 30006,    // the named printer is not installed, or there is none
};

inline core::VbError reportError(ErrorNumber number, QString description)
{
    return core::VbError(number, std::move(description), QStringLiteral("Brenvat report engine"));
}

} // namespace report
