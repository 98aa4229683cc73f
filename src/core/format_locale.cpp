#include "core/format_locale.h"

#include <QLocale>

namespace core {

namespace {

const FormatLocale*& current()
{
    static const FormatLocale systemLocale = FormatLocale::system();
    static const FormatLocale* slot = &systemLocale;
    return slot;
}

QChar firstOr(const QString& text, QChar fallback)
{
    return text.isEmpty() ? fallback : text.front();
}

} // namespace

FormatLocale FormatLocale::system()
{
    const QLocale locale;
    FormatLocale f;
    f.decimal = firstOr(locale.decimalPoint(), f.decimal);
    f.group = firstOr(locale.groupSeparator(), f.group);
    // The separator that the locale's short date puts after the day or month.
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : date)
        if (!c.isLetter()) {
            f.dateSeparator = c;
            break;
        }
    return f;
}

const FormatLocale& formatLocale()
{
    return *current();
}

ScopedFormatLocale::ScopedFormatLocale(const FormatLocale& replacement) : ScopedInstance(current(), replacement) {}

} // namespace core
