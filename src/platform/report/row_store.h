#pragma once

#include "core/index_iterator.h"
#include "core/variant.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <unordered_map>
#include <vector>

namespace report {

// The rows a report run reads, held for as long as it lays them out: nine bytes a cell (the value, or
// where its text is, and its type) instead of a whole Variant; a text shared by many cells is kept once.
// Cells are read as Variants.
class RowStore {
public:
    RowStore() = default;
    explicit RowStore(std::size_t width) : width_(width) {}
    RowStore(std::initializer_list<std::vector<core::Variant>> rows);

    std::size_t width() const { return width_; }
    std::size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    void reserve(std::size_t rows);

    // The first row of a store without rows gives it its width; every other row has it already.
    void append(std::span<const core::Variant> row);
    void append(const std::vector<core::Variant>& row) { append(std::span<const core::Variant>(row)); }

    core::Variant at(std::size_t row, std::size_t column) const;
    void set(std::size_t row, std::size_t column, const core::Variant& value);

    class Row {
    public:
        using const_iterator = core::IndexIterator<Row>;

        Row(const RowStore* store, std::size_t row) : store_(store), row_(row) {}
        core::Variant operator[](std::size_t column) const { return store_->at(row_, column); }
        std::size_t size() const { return store_->width(); }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, size()}; }

    private:
        const RowStore* store_;
        std::size_t row_;
    };
    Row operator[](std::size_t row) const { return {this, row}; }
    void append(const Row& row);

    using const_iterator = core::IndexIterator<RowStore>;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, rows_}; }

private:
    std::uint64_t encode(const core::Variant& value);
    std::uint64_t textIndex(const QString& text);

    std::size_t width_ = 0;
    std::size_t rows_ = 0;
    std::vector<std::uint64_t> values_; // [row * width + column]: the number, date or truth, or a pool index
    std::vector<std::uint8_t> types_;   // [row * width + column]: the cell's core::Variant::Type
    std::vector<QString> texts_;
    std::vector<QByteArray> bytes_;
    // Texts the database gave many cells share one buffer: found again by where it is, while few.
    std::unordered_map<const void*, std::uint32_t> sharedTexts_;
};

} // namespace report
