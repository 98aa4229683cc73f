#include "platform/report/row_store.h"

#include <QtGlobal>

#include <bit>

namespace report {

namespace {

using Type = core::Variant::Type;

// Beyond this many, a new text is kept without being looked for again: one text a row (a detail, a number)
// would otherwise grow the lookup with every row.
constexpr std::size_t MostSharedTexts = 4096;

} // namespace

RowStore::RowStore(std::initializer_list<std::vector<core::Variant>> rows)
{
    for (const auto& row : rows)
        append(row);
}

void RowStore::reserve(std::size_t rows)
{
    values_.reserve(rows * width_);
    types_.reserve(rows * width_);
}

void RowStore::append(std::span<const core::Variant> row)
{
    if (rows_ == 0 && width_ == 0)
        width_ = row.size();
    Q_ASSERT(row.size() == width_);
    for (const core::Variant& value : row) {
        values_.push_back(encode(value));
        types_.push_back(std::uint8_t(value.type()));
    }
    ++rows_;
}

void RowStore::append(const Row& row)
{
    std::vector<core::Variant> values(row.begin(), row.end());
    append(values);
}

core::Variant RowStore::at(std::size_t row, std::size_t column) const
{
    const std::size_t cell = row * width_ + column;
    const std::uint64_t value = values_[cell];
    switch (Type(types_[cell])) {
    case Type::Empty: return {};
    case Type::Null: return core::Variant::null();
    case Type::Boolean: return core::Variant(value != 0);
    case Type::Integer: return core::Variant(static_cast<long long>(std::bit_cast<std::int64_t>(value)));
    case Type::Double: return core::Variant(std::bit_cast<double>(value));
    case Type::Currency: return core::Variant(core::Currency::fromRaw(std::bit_cast<std::int64_t>(value)));
    case Type::Date: return core::Variant(core::DateSerial{std::bit_cast<double>(value)});
    case Type::String: return core::Variant(texts_[value]);
    case Type::Bytes: return core::Variant(bytes_[value]);
    }
    return {};
}

void RowStore::set(std::size_t row, std::size_t column, const core::Variant& value)
{
    const std::size_t cell = row * width_ + column;
    values_[cell] = encode(value);
    types_[cell] = std::uint8_t(value.type());
}

std::uint64_t RowStore::encode(const core::Variant& value)
{
    switch (value.type()) {
    case Type::Empty:
    case Type::Null: return 0;
    case Type::Boolean: return *value.get<bool>() ? 1 : 0;
    case Type::Integer: return std::bit_cast<std::uint64_t>(*value.get<std::int64_t>());
    case Type::Double: return std::bit_cast<std::uint64_t>(*value.get<double>());
    case Type::Currency: return std::bit_cast<std::uint64_t>(value.get<core::Currency>()->raw());
    case Type::Date: return std::bit_cast<std::uint64_t>(value.get<core::DateSerial>()->value);
    case Type::String: return textIndex(*value.get<QString>());
    case Type::Bytes: bytes_.push_back(*value.get<QByteArray>()); return bytes_.size() - 1;
    }
    return 0;
}

std::uint64_t RowStore::textIndex(const QString& text)
{
    // A text many cells share is one buffer: its address finds it. The store keeps every text it was
    // given, so no address found here can have been freed and given to another text.
    const void* at = text.isNull() ? nullptr : text.constData();
    if (const auto known = sharedTexts_.find(at);
        known != sharedTexts_.end() && texts_[known->second].size() == text.size())
        return known->second;
    texts_.push_back(text);
    const auto index = std::uint32_t(texts_.size() - 1);
    if (sharedTexts_.size() < MostSharedTexts)
        sharedTexts_.insert_or_assign(at, index);
    return index;
}

} // namespace report
