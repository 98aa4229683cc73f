#pragma once

#include "core/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The statements and values of the code-search control's quick insert, without the database: the next
// code of a small code table, the stored description, the insert forms and a new motive's accounting rows.
// Table and column names come from the control's binding only; every value is quoted or bound.
namespace lookup {

// The query for a description already in the table, compared trimmed.
QString duplicateQuery(const QString& tabla, const QString& descripcion, const QString& typed);
// The largest code that begins with a blank or "9" (right-aligned numbers shorter than the width, and the
// full-width ones from 9000 on).
QString largestCodeQuery(const QString& tabla, const QString& codigo);

// One more than the number at the start of the largest code; 1 without one. VbError 6 beyond 32 bits.
std::int32_t nextCodeNumber(const core::Variant& largestCode);
// The number right-aligned with blanks in `width` characters; a longer number is not cut.
QString codeText(std::int32_t number, int width);
// The typed text trimmed, left-aligned in exactly 50 characters, then without commas and apostrophes
// (so shorter than 50 when it held any: stored rows depend on it).
QString storedDescription(const QString& typed);

struct NewCodeRow {
    QString tabla;
    QString campoCodigo;
    QString campoDescripcion;
    QString code;        // K, with its blanks
    QString description; // S
    QString cuenta;      // the host's account, for the maintenance table
    QDate today;
};

// The insert of the new row: the sale and purchase conditions table also gets 1 day, 'VC', 100 and today's
// date; the maintenance table the trimmed account; any other table just code and description.
QString insertStatement(const NewCodeRow& row);

// The default accounting rows of a new sale or purchase motive, copied from the motive whose code sorts
// first, one for each VAT condition code.
struct AccountingRows {
    QString templateQuery;
    QString insert;     // bound: the motive's code, the condition code, then `copied` in order
    QStringList copied; // the template's columns written after the motive's code and CondIva
};

// None for a table that is not a motive table.
std::optional<AccountingRows> accountingRowsOf(const QString& tabla);
// "   1" to "   8".
QStringList conditionCodes();

} // namespace lookup
