#pragma once

#include "core/variant.h"

#include <QString>

#include <optional>

// The statements of the key look-ups. Text keys are written as quoted literals (a quote inside doubled);
// number keys as the key's leading number with "." as decimal point.
namespace db {

enum class DateDialect {
    Jet,    // #date#
    Quoted, // 'date', read by the server as dd/mm/yyyy
};

// ExisteEnTabla: SELECT TOP 1 on the trimmed key, or the condition instead of the key test.
QString existsStatement(const QString& table, const QString& key, const QString& field, const core::Variant& type,
                        const QString& condition);
// ExisteEnTablaST: the key as given, no TOP.
QString existsUntrimmedStatement(const QString& table, const QString& key, const QString& field,
                                 const core::Variant& type, const QString& condition);
// DatosTabla: SELECT TOP 1 on the key, with the condition added after " AND ". A type "'" counts as 8.
QString valueStatement(const QString& table, const QString& key, const QString& field, const core::Variant& type,
                       const QString& condition, bool trimKey, DateDialect dates);

// The ADO type code a value stands for (8, or the text "8"); nullopt for anything that is not a number.
std::optional<long> adoTypeCode(const core::Variant& type);
// The leading number of a key as SQL text: "12abc" gives 12, "abc" gives 0, "1.5" gives 1.5.
QString numberKey(const QString& key);

} // namespace db
