#pragma once

#include "core/variant.h"

#include <QString>

#include <optional>
#include <vector>

namespace lookup {

// What the code-search control searches with: the typed text and its binding.
struct CodeSearchInput {
    QString buscar;                             // the typed text
    QString descripcion;                        // CampoDescripcion
    QString codigo;                             // CampoCodigo
    QString tabla;                              // a table or view name, or a derived table with ? parameters
    std::vector<core::Variant> tablaParameters; // the derived table's values, in order
    QString condicion;                          // CondicionAdicional, from the binding only
    QString idLista;                            // a price list: the article-and-price statement
};

// One bounded search: at most 100 rows in description order whose description or code holds the
// words of the text in that order. The typed text and the price list reach the server as bound
// values; names are only those of the binding.
struct CodeSearchQuery {
    QString sql;
    std::vector<core::Variant> parameters;
};

// None when a name is not a plain table or column name (a derived table counts when it brings its
// parameters): such a text never reaches the server.
std::optional<CodeSearchQuery> codeSearchQuery(const CodeSearchInput& input);

// The LIKE pattern of a typed text: every blank a "%", and "%" around it.
QString containsPattern(const QString& buscar);

// A name that is spliced into a statement: letters, digits and _ $ # . [ ] only.
bool isPlainName(const QString& name);

// A result line: the description, exactly 50 blanks, the code.
QString resultLine(const QString& descripcion, const QString& codigo);
// The code of a line: its last 15 characters after trimming it, trimmed again.
QString codeOfLine(const QString& line);
// The description of a line: the line without its last 50 characters, trimmed.
QString descriptionOfLine(const QString& line);

} // namespace lookup
