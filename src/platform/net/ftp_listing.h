#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace net {

// One entry of a directory listing as the server's LIST reply gives it.
struct FtpEntry {
    QString name;
    qint64 size = 0;
    bool directory = false;
    bool ownerCanWrite = true; // false when a Unix listing shows no write right for the owner
    QDateTime modified;        // UTC, as servers list times; invalid when the line shows none that reads
};

// Reads one line of a LIST reply in the Unix form ("-rw-r--r-- 1 owner group 1234 Jan 15 10:30 name", the
// group column optional, "name -> target" for a link) or the DOS form ("01-15-24  10:30AM  <DIR>  name" or
// the size in place of "<DIR>"). A Unix time without a year is within the last year before `today`
// (a day's grace for time zones). nullopt for a line that is neither ("total 12", blank lines).
std::optional<FtpEntry> parseListLine(QStringView line, const QDate& today);

// The wildcard match of the system's file searches, ignoring letter case: "*" any run of characters, "?"
// one character, and a trailing ".*" also matches a name that has no dot ("*.*" matches every name).
bool matchesWildcard(QStringView name, QStringView pattern);

} // namespace net
