#include "platform/ado/row_table.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace ado::detail {

namespace {

constexpr std::size_t FirstBlockRows = 16;
constexpr std::size_t LargeBlock = std::size_t(2) << 20;

// Large blocks that results no longer need, kept for the next large read, up to 64 MB: fresh memory
// has to be mapped and cleared by the kernel, which costs a report of many rows more than reading them.
class SpareBlocks {
public:
    static constexpr std::size_t Most = 32;

    void* take()
    {
        const std::lock_guard lock(mutex_);
        if (spare_.empty())
            return nullptr;
        void* block = spare_.back();
        spare_.pop_back();
        return block;
    }
    void releaseAll()
    {
        const std::lock_guard lock(mutex_);
        for (void* block : spare_)
            std::free(block);
        spare_.clear();
    }
    bool keep(void* block)
    {
        const std::lock_guard lock(mutex_);
        if (spare_.size() >= Most)
            return false;
        spare_.push_back(block);
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<void*> spare_;
};

// Never destroyed: results held by static objects may be released after it would be.
SpareBlocks& spareBlocks()
{
    static auto* blocks = new SpareBlocks;
    return *blocks;
}

std::size_t bytesFor(std::size_t count)
{
    const std::size_t bytes = std::max<std::size_t>(1, count) * sizeof(core::Variant);
    return bytes > LargeBlock / 2 ? (bytes + LargeBlock - 1) / LargeBlock * LargeBlock : bytes;
}

// A block of Empty cells. A large one takes whole large pages and asks the kernel for them: a read
// of many rows would otherwise spend much of its time having fresh memory mapped a page at a time.
core::Variant* allocateCells(std::size_t count)
{
    const std::size_t bytes = bytesFor(count);
    void* memory = bytes == LargeBlock ? spareBlocks().take() : nullptr;
#ifdef Q_OS_UNIX
    if (!memory && bytes > LargeBlock / 2) {
        if (posix_memalign(&memory, LargeBlock, bytes) != 0)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    }
#endif
    if (!memory) {
        memory = std::malloc(bytes);
        if (!memory)
            throw std::bad_alloc();
    }
    auto* cells = static_cast<core::Variant*>(memory);
    std::uninitialized_value_construct_n(cells, count);
    return cells;
}

void freeCells(core::Variant* cells, std::size_t count)
{
    std::destroy_n(cells, count);
    if (bytesFor(count) != LargeBlock || !spareBlocks().keep(cells))
        std::free(cells);
}

} // namespace

void releaseSpareBlocks()
{
    spareBlocks().releaseAll();
}

RowTable::RowTable(std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        append(std::span<const core::Variant>(row));
}

RowTable::~RowTable()
{
    release();
}

RowTable::RowTable(RowTable&& other) noexcept
    : width_(std::exchange(other.width_, 0)), rows_(std::move(other.rows_)), blocks_(std::move(other.blocks_))
{
    other.rows_.clear();
    other.blocks_.clear();
}

RowTable& RowTable::operator=(RowTable&& other) noexcept
{
    if (this != &other) {
        release();
        width_ = std::exchange(other.width_, 0);
        rows_ = std::move(other.rows_);
        blocks_ = std::move(other.blocks_);
        other.rows_.clear();
        other.blocks_.clear();
    }
    return *this;
}

void RowTable::release()
{
    for (const Block& block : blocks_)
        freeCells(block.cells, block.capacity);
    blocks_.clear();
    rows_.clear();
}

std::span<core::Variant> RowTable::appendRow()
{
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < width_) {
        // Each block twice the last, up to the rows a large page holds; a row wider than that has one of its own.
        const std::size_t perLargeBlock = LargeBlock / sizeof(core::Variant);
        const std::size_t most = std::max(width_, perLargeBlock / std::max<std::size_t>(1, width_) * width_);
        const std::size_t cells =
            std::min(blocks_.empty() ? FirstBlockRows * width_ : 2 * blocks_.back().capacity, most);
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back({allocateCells(cells), cells, 0});
    }
    Block& block = blocks_.back();
    core::Variant* row = block.cells + block.used;
    rows_.push_back(row);
    block.used += width_;
    return {row, width_};
}

void RowTable::widen(std::size_t width)
{
    if (rows_.empty() && width_ == 0)
        width_ = width;
    Q_ASSERT(width == width_);
}

void RowTable::append(std::span<const core::Variant> row)
{
    widen(row.size());
    const std::span<core::Variant> to = appendRow();
    std::copy(row.begin(), row.end(), to.begin());
}

void RowTable::append(Row&& row)
{
    widen(row.size());
    const std::span<core::Variant> to = appendRow();
    std::move(row.begin(), row.end(), to.begin());
}

} // namespace ado::detail
