#pragma once

#include "core/variant.h"

#include <QString>

#include <vector>

namespace sending {

// One entry of a remote listing: the file attribute bits as Booleans, its times and size.
struct cDirItem {
    bool ReadOnly = false;   // 0x1
    bool Hidden = false;     // 0x2
    bool System = false;     // 0x4
    bool Directory = false;  // 0x10
    bool Archive = false;    // 0x20
    bool Normal = false;     // 0x80
    bool Temporary = false;  // 0x100
    bool Compressed = false; // 0x800
    bool Offline = false;    // 0x1000
    core::DateSerial CreationTime;
    core::DateSerial LastAccessTime;
    core::DateSerial LastWriteTime;
    qint32 FileSize = 0; // the low 32 bits of the size
    QString Filename;
};

// A listing: items in the order they were added, each under its file name as a key that ignores case.
class cDirList {
public:
    // Throws VbError 457 when a name equal to an existing key, ignoring case, is already there.
    void Add(qint32 lAttrib, core::DateSerial dtCreationTime, core::DateSerial dtLastAccessTime,
             core::DateSerial dtLastWriteTime, qint32 lFileSize, const QString& sFilename);
    void Clear() { items_.clear(); }
    // By position from 1 (VbError 9 when there is none) or by file name (VbError 5 when absent).
    const cDirItem& Item(int index) const;
    const cDirItem& Item(const QString& name) const;
    bool Contains(const QString& name) const;
    qint32 Count() const { return static_cast<qint32>(items_.size()); }

    // The for-each walk, in order.
    std::vector<cDirItem>::const_iterator begin() const { return items_.begin(); }
    std::vector<cDirItem>::const_iterator end() const { return items_.end(); }

private:
    std::vector<cDirItem> items_;
};

} // namespace sending
