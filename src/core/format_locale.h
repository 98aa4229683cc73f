#pragma once

#include "core/scoped_instance.h"

#include <QChar>
#include <QString>

namespace core {

// The user's separators and currency digits, which formatting takes from the system.
struct FormatLocale {
    QChar decimal = u'.';
    QChar group = u',';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    int currencyDigits = 2;

    // From the process's default QLocale.
    static FormatLocale system();
};

// The date separator a locale's short date format uses; "/" unless it is "/", "-" or ".".
QChar dateSeparatorOf(const QString& shortDateFormat);

// The locale formatting uses: the system's unless a ScopedFormatLocale installed another.
const FormatLocale& formatLocale();

// A number's invariant text ("1234.5") with the user's decimal separator, as the runtime writes a number into
// text; the user's number readers read it back to the same value.
QString withUserDecimal(QString invariantNumber);

class ScopedFormatLocale : public ScopedInstance<const FormatLocale> {
public:
    explicit ScopedFormatLocale(const FormatLocale& replacement);
};

} // namespace core
