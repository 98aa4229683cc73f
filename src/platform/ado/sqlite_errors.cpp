/*
 * Turns a SQLite result code and message into a provider error with the native number the program
 * expects from its server. The primary code picks the group, and the message text decides where
 * one code covers several failures.
 */
#include "platform/ado/sqlite_errors.h"

#include "platform/ado/ado_errors.h"
#include "platform/ado/constants.h"
#include "platform/ado/sqlite_rewriter.h"

#include <sqlite3.h>

namespace ado::detail {

Error sqliteError(int code, const QString& message)
{
    long native = 0;
    QString text = message;
    auto says = [&](QStringView what) { return message.contains(what, Qt::CaseInsensitive); };
    // The low byte is the primary code: the extended code 2067 for a unique constraint gives 19,
    // SQLITE_CONSTRAINT.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        if (says(u"UNIQUE constraint") || says(u"PRIMARY KEY")) {
            native = 2627;
            text = QStringLiteral("Violation of PRIMARY KEY or UNIQUE constraint. Cannot insert duplicate key (%1).")
                       .arg(message);
        } else if (says(u"NOT NULL constraint")) {
            native = 515;
            text = QStringLiteral("Cannot insert the value NULL into a column that does not allow nulls (%1).")
                       .arg(message);
        } else if (says(QString::fromUtf16(SizeConstraint))) {
            // These two constraints are recognised by name in the message and must be tested
            // before the last branch, which would report them as 547.
            native = 8152;
            text = QStringLiteral("String or binary data would be truncated.");
        } else if (says(QString::fromUtf16(NumberConstraint))) {
            native = nativeConversion;
            text = QStringLiteral("Conversion failed when converting a text value to a numeric data type.");
        } else {
            native = 547;
            text = QStringLiteral("The statement conflicted with a %1 constraint (%2).")
                       .arg(says(u"FOREIGN KEY") ? QStringLiteral("FOREIGN KEY") : QStringLiteral("CHECK"), message);
        }
        break;
    case SQLITE_CANTOPEN: native = 4060; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: native = 1222; break;
    case SQLITE_READONLY: native = 3906; break;
    // SQLite has no code of its own for a missing table or column, so the wording decides. An
    // unmatched message keeps the number 0 and its own text.
    default:
        if (says(u"no such table") || says(u"no such view"))
            native = 208;
        else if (says(u"no such column"))
            native = 207;
        else if (says(u"syntax error") || says(u"incomplete input"))
            native = 102;
        break;
    }
    return providerError(native, {}, text, QStringLiteral("SQLite"));
}

} // namespace ado::detail
