/*
 * Holds listing entries in the order they were added and finds them by position or by name,
 * ignoring case. Add refuses a name that Contains already finds, so a name leads to one entry at
 * most. Name searches walk the whole list.
 */
#include "sending/c_dir_list.h"

#include "core/text.h"
#include "core/vb_error.h"

#include <algorithm>

namespace sending {

void cDirList::Add(qint32 lAttrib, core::DateSerial dtCreationTime, core::DateSerial dtLastAccessTime,
                   core::DateSerial dtLastWriteTime, qint32 lFileSize, const QString& sFilename)
{
    if (Contains(sFilename))
        throw core::VbError(457, QStringLiteral("This key is already associated with an element of this collection"));
    cDirItem item;
    // Each flag tests its own bit, and a non-zero result reads as true: 0x11 sets ReadOnly and
    // Directory and leaves the others false.
    item.ReadOnly = lAttrib & 0x1;
    item.Hidden = lAttrib & 0x2;
    item.System = lAttrib & 0x4;
    item.Directory = lAttrib & 0x10;
    item.Archive = lAttrib & 0x20;
    item.Normal = lAttrib & 0x80;
    item.Temporary = lAttrib & 0x100;
    item.Compressed = lAttrib & 0x800;
    item.Offline = lAttrib & 0x1000;
    item.CreationTime = dtCreationTime;
    item.LastAccessTime = dtLastAccessTime;
    item.LastWriteTime = dtLastWriteTime;
    item.FileSize = lFileSize;
    item.Filename = sFilename;
    items_.push_back(std::move(item));
}

// With three items, positions 1 to 3 are valid and 3 reads index 2. The reference returned holds
// only until the next Add or Clear, which may move or destroy the items.
const cDirItem& cDirList::Item(int index) const
{
    if (index < 1 || index > Count())
        throw core::VbError(9, QStringLiteral("Subscript out of range"));
    return items_[static_cast<std::size_t>(index - 1)];
}

const cDirItem& cDirList::Item(const QString& name) const
{
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const cDirItem& item) { return core::equalsNoCase(item.Filename, name); });
    if (found == items_.end())
        throw core::VbError(5, QStringLiteral("Invalid procedure call or argument"));
    return *found;
}

bool cDirList::Contains(const QString& name) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [&](const cDirItem& item) { return core::equalsNoCase(item.Filename, name); });
}

} // namespace sending
