#pragma once

#include <QString>

#include <optional>

// What the report file choice shares with the resolution of one file.
namespace output {

// The program folder with its trailing separator, where a report's own forms lie.
QString reportFormsFolder();

// The existing file that `path` names (double quotes removed, letter case and either separator ignored)
// when it opens for reading; nullopt otherwise.
std::optional<QString> openableFile(const QString& path);

} // namespace output
