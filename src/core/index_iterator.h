#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

namespace core {

// Walks a container by position, giving what its operator[] gives: for containers whose elements are
// views made on demand rather than objects in memory.
template <typename Container>
class IndexIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = decltype(std::declval<const Container&>()[std::size_t()]);
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    IndexIterator() = default;
    IndexIterator(const Container* container, std::size_t at) : container_(container), at_(at) {}
    value_type operator*() const { return (*container_)[at_]; }
    IndexIterator& operator++()
    {
        ++at_;
        return *this;
    }
    IndexIterator operator++(int)
    {
        IndexIterator was = *this;
        ++at_;
        return was;
    }
    bool operator==(const IndexIterator& other) const { return at_ == other.at_; }

private:
    const Container* container_ = nullptr;
    std::size_t at_ = 0;
};

} // namespace core
