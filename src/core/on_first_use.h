#pragma once

#include <memory>

namespace core {

// An object field that is created on first use: any access to a missing object makes a new one.
// Assigning another holder shares its object, as an object reference does.
template <typename T>
class OnFirstUse {
public:
    OnFirstUse() = default;
    explicit OnFirstUse(std::shared_ptr<T> object) : object_(std::move(object)) {}

    T& operator*() { return get(); }
    T* operator->() { return &get(); }
    T& get()
    {
        if (!object_)
            object_ = std::make_shared<T>();
        return *object_;
    }

    // The object without creating it; null when there is none.
    const std::shared_ptr<T>& shared() const { return object_; }
    bool exists() const { return object_ != nullptr; }
    // Drops the reference ("Set x = Nothing").
    void reset() { object_.reset(); }

private:
    std::shared_ptr<T> object_;
};

} // namespace core
