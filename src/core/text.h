#pragma once

#include <QString>
#include <QStringView>

namespace core {

// The runtime's Trim, LTrim and RTrim: only blanks (U+0020) are removed, tabs and line ends stay.
QString trim(QStringView text);
QString trimLeft(QStringView text);
QString trimRight(QStringView text);
// Trim without a copy: the part of `text` it would keep.
QStringView trimmedView(QStringView text);

// Comparisons and searches that ignore letter case.
bool equalsNoCase(QStringView a, QStringView b);
int compareNoCase(QStringView a, QStringView b);
bool containsNoCase(QStringView text, QStringView part);
bool startsWithNoCase(QStringView text, QStringView part);
// Every occurrence of `find`, in any case, replaced by `with`.
QString replaceNoCase(QString text, QStringView find, QStringView with);

// The runtime's InStr: 1-based position of `find` in `text` from position `start`, 0 when absent.
// An empty `text` gives 0; an empty `find` gives `start` (when start is within the text or just after it).
// A start below 1 throws VbError 5.
qsizetype inStr(QStringView text, QStringView find, qsizetype start = 1,
                Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

// The runtime's Left, Right and Mid (1-based): lengths past the end give what there is; a negative
// length, or a Mid start below 1, throws VbError 5. Mid without a length gives the rest from `start`.
QString left(QStringView text, qsizetype length);
QString right(QStringView text, qsizetype length);
QString mid(QStringView text, qsizetype start);
QString mid(QStringView text, qsizetype start, qsizetype length);

} // namespace core
