#pragma once

#include "session/lookup_masks.h"

#include <QString>
#include <QStringList>

#include <optional>

// How the lookup engine turns a table name or a ready SELECT into the query its window shows. Names and
// key words are found without regard to case; trimming removes blanks only.
namespace lookup {

// The caller's extra condition in parentheses, unless it is a single character or already starts with "(".
QString wrapCondition(const QString& Where);

// The row limit of generated queries from the configured "TopConsArt": the number the text begins with,
// rounded half to even; 0, nothing readable or a number too large gives 1000.
int rowLimit(const QString& TopConsArt);

// The mask's Tabla or Condicion without its NUL and byte-255 fill, trimmed.
QString cleanMaskText(const QString& text);

// The query of a matching mask. An empty CampoBusqueda becomes the first column; nullopt when the mask
// has a single column and the caller gave none (the mask needs configuring).
std::optional<QString> maskQuery(const RegistroMascaraConsulta& mask, int rowLimit, QString& CampoBusqueda,
                                 const QString& Where);

// A ready SELECT with the caller's condition appended (and " WHERE " put before it when it has none).
QString readyQuery(const QString& sql, QString& Where);

// The three tables whose columns are fixed when no mask names them: the columns and the sort column.
struct FixedColumns {
    QString columns;
    QString CampoBusqueda;
};
std::optional<FixedColumns> fixedColumns(const QString& table);

// The columns of a table from its field names in order, and the sort column they choose (nullopt when
// none does). The list runs in the reverse of the fields' order, with a trailing ",".
struct DiscoveredColumns {
    QString columns;
    std::optional<QString> CampoBusqueda;
};
DiscoveredColumns discoverColumns(const QString& table, const QStringList& fieldNames);

// The query of a table without a mask from its columns (with their trailing ",", or blank).
QString fallbackQuery(const QString& table, int rowLimit, const QString& columns, const QString& CampoBusqueda,
                      const QString& Where);

} // namespace lookup
