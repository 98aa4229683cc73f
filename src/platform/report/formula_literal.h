#pragma once

#include <QString>

namespace report {

// A text as a formula-language literal: in single quotes, a quote inside doubled.
QString formulaLiteral(const QString& value);

} // namespace report
