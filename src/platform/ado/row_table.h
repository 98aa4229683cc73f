#pragma once

#include "core/index_iterator.h"
#include "core/variant.h"

#include <QtGlobal>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

namespace ado::detail {

using Row = std::vector<core::Variant>;

// The rows of a result, their cells side by side in blocks that double in size: a large read
// allocates now and then instead of once a row, and a row never moves once read.
class RowTable {
public:
    RowTable() = default;
    explicit RowTable(std::size_t width) : width_(width) {}
    RowTable(std::initializer_list<Row> rows);
    ~RowTable();
    RowTable(RowTable&& other) noexcept;
    RowTable& operator=(RowTable&& other) noexcept;
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    std::size_t width() const { return width_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    std::span<core::Variant> operator[](std::size_t row) { return {rows_[row], width_}; }
    std::span<const core::Variant> operator[](std::size_t row) const { return {rows_[row], width_}; }

    // Asks for a row to be brought into the cache ahead of its use: a walk through a large result
    // otherwise waits on memory at every row.
    void prefetch(std::size_t row) const
    {
        if (row >= rows_.size())
            return;
        const char* from = reinterpret_cast<const char*>(rows_[row]);
        for (std::size_t at = 0; at < width_ * sizeof(core::Variant); at += 64)
            __builtin_prefetch(from + at);
    }

    // A new last row, its cells Empty, to be filled in place.
    std::span<core::Variant> appendRow();
    // The first row of a table without a width gives it its width; every other row has it already.
    void append(std::span<const core::Variant> row);
    void append(Row&& row);

    using const_iterator = core::IndexIterator<RowTable>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Block {
        core::Variant* cells;
        std::size_t capacity; // cells
        std::size_t used;     // cells
    };
    void release();
    void widen(std::size_t width);

    std::size_t width_ = 0;
    std::vector<core::Variant*> rows_; // where each row starts
    std::vector<Block> blocks_;
};

// Frees the blocks kept for the next large read: for a reader that keeps what it read in another form, for long.
void releaseSpareBlocks();

} // namespace ado::detail
