#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace core {

// Paths as the program writes them may use "\" (the Windows separator) or "/"; these helpers accept
// both and give "/".
QString normalizeSeparators(QStringView path);
// The folder with one trailing separator ("" stays "").
QString withTrailingSeparator(QStringView folder);
QString joinPath(QStringView folder, QStringView name);
// "/x", "\\server\share" and "C:..." are absolute.
bool isAbsolutePath(QStringView path);
// The last part of the path, and its extension without the "." ("" when it has none).
QString fileNameOf(QStringView path);
QString extensionOf(QStringView path);

// The existing file or folder that `path` names, found without regard to the case of each part
// (the suite's files are named in any case); nullopt when there is none. Relative paths are taken
// from the current folder.
std::optional<QString> findPathNoCase(QStringView path);

// A name from data (an account, a code, a server listing) reduced to one safe file name: separators,
// control characters and characters Windows forbids become "_", leading dots and trailing blanks and dots
// go; nothing left gives "_".
QString safeFileName(QStringView name);

} // namespace core
