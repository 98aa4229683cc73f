#pragma once

#include "core/scoped_instance.h"

#include <QChar>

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

class ScopedFormatLocale : public ScopedInstance<const FormatLocale> {
public:
    explicit ScopedFormatLocale(const FormatLocale& replacement);
};

} // namespace core
