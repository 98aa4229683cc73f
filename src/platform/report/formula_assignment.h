#pragma once

#include <QString>

#include <optional>

namespace report {

// "name = value" as callers hand formulas over: `empresa = 'ACME'`, `Resumido='0'`,
// `TotalDiario=-1`, ` Localidad= 'X'`. The value is formula text.
struct FormulaAssignment {
    QString name;  // trimmed, as written
    QString value; // trimmed formula text
};

// Nothing for a blank text or one without "=".
std::optional<FormulaAssignment> parseFormulaAssignment(const QString& text);

// Formula names match without regard to letter case and blanks ("Condicion IVA" = "condicionIVA").
bool sameFormulaName(const QString& a, const QString& b);

} // namespace report
