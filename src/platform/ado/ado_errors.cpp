/*
 * Builds the errors that ADO callers expect, from two sources. ADO's own errors are thrown at once
 * as VbError with a fixed text. A driver's diagnostic is instead returned as an Error, for the
 * caller to collect and throw; its number comes from the native number first and from the SQLSTATE
 * only when that number is not known.
 */
#include "platform/ado/ado_errors.h"

#include "platform/ado/constants.h"

#include "core/vb_error.h"

namespace ado::detail {

namespace {

// A number outside the table still gets a text: 5 gives "ADO error 5."
QString adoText(long number)
{
    switch (number) {
    case adErrInvalidArgument:
        return QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict "
                              "with one another.");
    case adErrNoCurrentRecord:
        return QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                              "operation requires a current record.");
    case adErrIllegalOperation: return QStringLiteral("Operation is not allowed in this context.");
    case adErrFeatureNotAvailable:
        return QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                              "provider, or of the selected locktype.");
    case adErrItemNotFound:
        return QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                              "ordinal.");
    case adErrObjectClosed: return QStringLiteral("Operation is not allowed when the object is closed.");
    case adErrObjectOpen: return QStringLiteral("Operation is not allowed when the object is open.");
    case adErrProviderNotFound: return QStringLiteral("Provider cannot be found. It may not be properly installed.");
    case adErrInvalidConnection:
        return QStringLiteral("The connection cannot be used to perform this operation. It is either closed or "
                              "invalid in this context.");
    default: return QStringLiteral("ADO error %1.").arg(number);
    }
}

// Whole states are compared, not the class "08", so another state of that class is not taken for a
// lost connection.
bool lostConnection(const QString& sqlState)
{
    return sqlState == u"08S01" || sqlState == u"08001" || sqlState == u"08003";
}

} // namespace

void raiseAdo(long number, const QString& source)
{
    throw core::VbError(number, adoText(number), source);
}

Error providerError(long nativeError, QString sqlState, QString description, QString source)
{
    // Must precede the switch, which then sees one native number for every lost connection,
    // whatever the driver sent. The SQLSTATE itself is kept.
    if (lostConnection(sqlState))
        nativeError = nativeLostConnection;
    long number = hrUnspecified;
    // A native number listed here wins over the SQLSTATE: 2601 is an integrity violation even if
    // the state says "HY000".
    switch (nativeError) {
    case nativeDuplicateKey:
    case 2601: // duplicate key in a unique index
    case nativeConstraint:
    case 515: // NULL into a NOT NULL column
        number = hrIntegrityViolation;
        break;
    case nativeTruncation: number = hrDataOverflow; break;
    case 208: // invalid object name
        number = hrTableNotFound;
        break;
    case nativeConversion: number = hrCantConvertValue; break;
    case 102: // incorrect syntax
    case 207: // invalid column name
        number = hrSyntax;
        break;
    // Listed only to keep hrUnspecified. Under `default`, a 4060 that comes with state "42000"
    // would be reported as a syntax error.
    case nativeLostConnection:
    case 4060:  // cannot open the database
    case 18456: // login failed
        break;
    default:
        // "42S02" has to be tested before the "42" prefix, or a missing table would count as a
        // syntax error.
        if (sqlState.startsWith(u"23"))
            number = hrIntegrityViolation;
        else if (sqlState == u"22001")
            number = hrDataOverflow;
        else if (sqlState == u"42S02")
            number = hrTableNotFound;
        else if (sqlState.startsWith(u"42") || sqlState.startsWith(u"37"))
            number = hrSyntax;
        else if (sqlState == u"HYT00" || sqlState == u"HYT01")
            number = hrTimeout;
        break;
    }
    // Fills in a state only when the driver gave none. It follows the first switch because its
    // default reads `number`: 515 without a state became an integrity violation above and so gets
    // "23000", while 4060 gets "HY000".
    if (sqlState.isEmpty()) {
        switch (nativeError) {
        case nativeLostConnection: sqlState = QStringLiteral("08S01"); break;
        case nativeTruncation: sqlState = QStringLiteral("22001"); break;
        case nativeConversion: sqlState = QStringLiteral("22018"); break;
        case 208: sqlState = QStringLiteral("42S02"); break;
        case 207: sqlState = QStringLiteral("42S22"); break;
        case 102: sqlState = QStringLiteral("42000"); break;
        default: sqlState = number == hrIntegrityViolation ? QStringLiteral("23000") : QStringLiteral("HY000");
        }
    }
    return Error(number, std::move(description), std::move(sqlState), nativeError, std::move(source));
}

} // namespace ado::detail
