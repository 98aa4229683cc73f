#pragma once

#include "platform/ado/session.h"

#include "core/variant.h"

#include <QByteArrayView>
#include <QString>

namespace ado::detail {

// The ADO type, size, precision and scale of a declared SQL type ("varchar(50)", "money", ...).
// An empty or unknown declaration gives adEmpty.
Column columnOfDeclaredType(const QString& name, const QString& declaredType);

// A stored value (Null, integer, double, text or bytes, as the back end hands it over) as the
// Variant a field of `column` holds: money as Currency, dates as DateSerial, char(n) padded to n,
// binary columns as bytes.
core::Variant fromStorage(const Column& column, const core::Variant& stored);

// A text the back end stored (UTF-8) as the Variant a field of a typed `column` holds, converted
// once: straight into the final QString, dates without a text in between.
core::Variant fromStoredUtf8(const Column& column, QByteArrayView utf8);

// A column the back end could not type (an expression), typed from its values.
Column columnOfValues(const QString& name, const RowTable& rows, int index);

// Every column of `result` the back end could not type (adEmpty) typed from its values, and its cells converted.
void typeUntypedColumns(ResultSet& result);

// A SQLite value a driver handed over as text: an integer or a real in the form SQLite writes them is that
// number again; anything else stays the text.
core::Variant sqliteValueOfText(const QString& text);

// A value assigned to a field, converted to the field's type (VbError 13 when it cannot be).
core::Variant toFieldType(const Column& column, const core::Variant& value);

// "yyyy-mm-dd hh:mm:ss", the form dates are stored in.
QString isoText(core::DateSerial date);

bool isTextType(long type);
bool isDateType(long type);
bool isBinaryType(long type);
// Types whose values may be written and read in pieces (AppendChunk / GetChunk).
bool isLongType(long type);

} // namespace ado::detail
