#pragma once

#include <QString>

// A growable text buffer: capacity grows in whole chunks, so appending costs only the appended
// characters and the buffer is reallocated once per chunk. Counts are in characters; the byte
// counts behind them (two per character) must stay within 32 bits, else VbError 6 (overflow).
class cStringBuilder {
public:
    enum class Compare { Exact = 0, IgnoreCase = 1 };

    static constexpr int DefaultChunkSize = 8192;

    int Length() const { return used_; }
    int Capacity() const { return capacity_; }
    int ChunkSize() const { return chunk_; }
    // A step of 0 or less would never grow the buffer: VbError 5, and the step stays.
    void setChunkSize(int iChunkSize);

    QString toString() const { return buffer_.left(used_); }
    void setTheString(const QString& sThis);

    void Clear();
    void AppendNL(const QString& sThis);
    void Append(const QString& sThis);
    void Append(QChar c);
    void AppendByVal(const QString& sThis) { Append(sThis); }
    // 0 <= iIndex <= Length(), else VbError 9 and nothing changes.
    void Insert(int iIndex, const QString& sThis);
    void InsertByVal(int iIndex, const QString& sThis) { Insert(iIndex, sThis); }
    // iIndex, lLen >= 0 and iIndex + lLen <= Length(), else VbError 9 and nothing changes.
    void Remove(int iIndex, int lLen);
    // 1-based position of the first occurrence at or after lStartIndex (1-based; 0 or less reads
    // as 1) within the used text, else 0.
    int Find(const QString& sToFind, int lStartIndex, Compare compare = Compare::Exact) const;
    void HeapMinimize();

private:
    // Grows the capacity by whole chunks until `needed` characters fit.
    void ensureCapacity(qsizetype needed);

    QString buffer_; // capacity_ characters, the first used_ of them in use
    int used_ = 0;
    int capacity_ = 0;
    int chunk_ = DefaultChunkSize;
};
