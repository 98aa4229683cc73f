#pragma once

namespace core {

// Points a process-wide slot at a replacement for the object's lifetime, then puts the previous one back.
// The seams (prompter, clock, environment, ...) use it so tests can install fakes by scope.
template <typename T>
class ScopedInstance {
public:
    ScopedInstance(T*& slot, T& replacement) : slot_(slot), previous_(slot) { slot_ = &replacement; }
    ~ScopedInstance() { slot_ = previous_; }
    ScopedInstance(const ScopedInstance&) = delete;
    ScopedInstance& operator=(const ScopedInstance&) = delete;

private:
    T*& slot_;
    T* previous_;
};

// The process-wide slot of a seam, pointing at a `Default` made on first use until someone replaces it.
template <typename T, typename Default>
T*& instanceSlot()
{
    static Default defaultInstance;
    static T* slot = &defaultInstance;
    return slot;
}

} // namespace core
