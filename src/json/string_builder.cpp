/*
 * Builds text in a buffer that grows by whole chunks, so many short appends can share one growth.
 * used_ counts the characters of the text and capacity_ those of the buffer; what lies between is
 * spare and may hold old characters. Capacity is ensured before anything is written, and appending
 * a text is an insert at used_.
 */
#include "json/string_builder.h"

#include "core/vb_error.h"

#include <cstring>
#include <limits>

namespace {

// Two bytes per character, and the byte counts are 32-bit.
constexpr qsizetype MaxCharacters = std::numeric_limits<int>::max() / 2;

core::VbError overflow()
{
    return core::VbError(6, QStringLiteral("Overflow"));
}
core::VbError outOfRange()
{
    return core::VbError(9, QStringLiteral("Subscript out of range"));
}

} // namespace

void cStringBuilder::setChunkSize(int iChunkSize)
{
    // ensureCapacity and HeapMinimize divide by the chunk size, so it must not be 0.
    if (iChunkSize <= 0)
        throw core::VbError(5, QStringLiteral("Invalid procedure call or argument"));
    if (iChunkSize > MaxCharacters)
        throw overflow();
    chunk_ = iChunkSize;
}

void cStringBuilder::ensureCapacity(qsizetype needed)
{
    if (needed > MaxCharacters)
        throw overflow();
    if (needed <= capacity_)
        return;
    // Rounds up to whole chunks: with chunk_ 100 and capacity_ 100, a need of 250 adds (150 + 99)
    // / 100 = 2 chunks, making 300. The rounding can pass the limit even when needed does not,
    // hence the second test.
    const qsizetype chunks = (needed - capacity_ + chunk_ - 1) / chunk_;
    const qsizetype capacity = capacity_ + chunks * chunk_;
    if (capacity > MaxCharacters)
        throw overflow();
    buffer_.resize(capacity, u' ');
    capacity_ = static_cast<int>(capacity);
}

void cStringBuilder::setTheString(const QString& sThis)
{
    if (sThis.isEmpty()) {
        Clear();
        return;
    }
    ensureCapacity(sThis.size());
    std::memcpy(buffer_.data(), sThis.constData(), sThis.size() * sizeof(QChar));
    used_ = static_cast<int>(sThis.size());
}

void cStringBuilder::Clear()
{
    buffer_.clear();
    used_ = 0;
    capacity_ = 0;
}

void cStringBuilder::AppendNL(const QString& sThis)
{
    Append(sThis);
    Append(QStringLiteral("\r\n"));
}

void cStringBuilder::Append(const QString& sThis)
{
    Insert(used_, sThis);
}

void cStringBuilder::Append(QChar c)
{
    ensureCapacity(qsizetype{used_} + 1);
    buffer_.data()[used_++] = c;
}

void cStringBuilder::Insert(int iIndex, const QString& sThis)
{
    if (iIndex < 0 || iIndex > used_)
        throw outOfRange();
    ensureCapacity(used_ + sThis.size());
    QChar* data = buffer_.data();
    // Opens the gap first; source and target may overlap, which memmove allows and memcpy does
    // not.
    std::memmove(data + iIndex + sThis.size(), data + iIndex, (used_ - iIndex) * sizeof(QChar));
    std::memcpy(data + iIndex, sThis.constData(), sThis.size() * sizeof(QChar));
    used_ += static_cast<int>(sThis.size());
}

void cStringBuilder::Remove(int iIndex, int lLen)
{
    // The sum is widened so that a large index plus a large length cannot overflow int.
    if (iIndex < 0 || lLen < 0 || qsizetype{iIndex} + lLen > used_)
        throw outOfRange();
    QChar* data = buffer_.data();
    std::memmove(data + iIndex, data + iIndex + lLen, (used_ - iIndex - lLen) * sizeof(QChar));
    used_ -= lLen;
}

int cStringBuilder::Find(const QString& sToFind, int lStartIndex, Compare compare) const
{
    const qsizetype from = lStartIndex > 0 ? lStartIndex - 1 : 0;
    if (from >= used_)
        return 0;
    const Qt::CaseSensitivity cs = compare == Compare::IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Cut to used_, so spare characters are never found. The result is 1-based, and 0 means not
    // found.
    const qsizetype at = QStringView(buffer_).left(used_).indexOf(sToFind, from, cs);
    return at < 0 ? 0 : static_cast<int>(at + 1);
}

void cStringBuilder::HeapMinimize()
{
    // Whole chunks go while more than one chunk would stay spare.
    const int surplus = (capacity_ - used_ - 1) / chunk_;
    // With chunk_ 100, capacity_ 500 and used_ 250, surplus is 249 / 100 = 2 and the capacity
    // falls to 300.
    if (surplus <= 0)
        return;
    capacity_ -= surplus * chunk_;
    buffer_.truncate(capacity_);
    buffer_.squeeze();
}
