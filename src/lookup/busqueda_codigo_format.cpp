/*
 * Pads or cuts numeric codes to a width; others are just trimmed.
 */
#include "lookup/busqueda_codigo_format.h"

#include "core/text.h"
#include "core/variant.h"

namespace lookup {

QString FmtLeerCodigo(const QString& codigo, std::optional<int> largo)
{
    // Measured before trimming, so blanks around the code count towards the width.
    const qsizetype width = largo && *largo > 0 ? *largo : codigo.size();
    const QString trimmed = core::trim(codigo);
    if (!core::Variant(codigo).isNumeric())
        return trimmed;
    return trimmed.rightJustified(width, u' ', true);
}

} // namespace lookup
