#pragma once

#include <QString>

namespace sys {

// The folder that holds the executable (no trailing separator).
QString programFolder();

// Where files kept "beside the program" are written: the program folder when it is writable, else the
// per-user data folder (created when missing). They are still read from the program folder.
QString dataFolder();

// The program's private temporary folder (mode 0700 on Unix), created when missing, under the folder
// named by TEMP, else TMP, else the system's temporary folder.
QString tempFolder();

// Fixes the folders for a scope (tests); an empty member keeps the real one.
struct FolderOverrides {
    QString program;
    QString data;
    QString temp;
};

class ScopedFolders {
public:
    explicit ScopedFolders(FolderOverrides overrides);
    ~ScopedFolders();
    ScopedFolders(const ScopedFolders&) = delete;
    ScopedFolders& operator=(const ScopedFolders&) = delete;

private:
    FolderOverrides previous_;
};

} // namespace sys
