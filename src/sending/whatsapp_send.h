#pragma once

#include <QDateTime>
#include <QString>

namespace sending {

// The number as the chat service wants it: blanks, "-", "/" and "+" removed, apostrophes too, "549" in front
// unless it already starts with it (in any case), then "+".
QString whatsappNumber(const QString& typed);

// The chat service's send address on `host` for the number and the text. Both travel percent-encoded as
// UTF-8 (the number keeps its "+"), so nothing in them can add or change a parameter.
QString whatsappAddress(const QString& host, const QString& number, const QString& text);

// The name a pasted or chosen picture gets: year, month, day, hour, minute and second, each without
// leading zeros, joined ("202435972" for 5 March 2024, 09:07:02).
QString pictureStamp(const QDateTime& when);

} // namespace sending
