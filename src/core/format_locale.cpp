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

QChar dateSeparatorOf(const QString& shortDateFormat)
{
    // Only a numeric short date ("dd/MM/yy", "yyyy-MM-dd", "dd.MM.yy") names a separator; the C
    // locale's "d MMM yyyy" would put blanks into the dates the program writes to SQL.
    for (QChar c : shortDateFormat)
        if (!c.isLetter())
            return c == u'/' || c == u'-' || c == u'.' ? c : QChar(u'/');
    return u'/';
}

FormatLocale FormatLocale::system()
{
    const QLocale locale;
    FormatLocale f;
    f.decimal = firstOr(locale.decimalPoint(), f.decimal);
    f.group = firstOr(locale.groupSeparator(), f.group);
    f.dateSeparator = dateSeparatorOf(locale.dateFormat(QLocale::ShortFormat));
    return f;
}

const FormatLocale& formatLocale()
{
    return *current();
}

QString withUserDecimal(QString invariantNumber)
{
    return invariantNumber.replace(u'.', formatLocale().decimal);
}

ScopedFormatLocale::ScopedFormatLocale(const FormatLocale& replacement) : ScopedInstance(current(), replacement) {}

} // namespace core
