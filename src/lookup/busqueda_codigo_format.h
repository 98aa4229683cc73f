#pragma once

#include <QString>

#include <optional>

namespace lookup {

// The code-search control's code formatting: a numeric code trimmed and right-aligned with blanks in
// `largo` characters (cut to its leftmost characters when longer: "1" in 4 gives "   1"), any other
// code trimmed. Without a width above 0 the code's own length is the width.
QString FmtLeerCodigo(const QString& codigo, std::optional<int> largo = std::nullopt);

} // namespace lookup
