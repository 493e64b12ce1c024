#pragma once

#include <atomic>

// A value one thread publishes and others read without ordering: a relaxed atomic that reads and
// assigns like the plain value, so records of such values (the meters) stay simple to fill and
// free of data races. On the platforms we build for a relaxed load or store is a plain move.
template <typename T>
class RelaxedValue
{
public:
    constexpr RelaxedValue (T initial = T {}) noexcept : value (initial) {}
    RelaxedValue (const RelaxedValue& other) noexcept : value (other.get()) {}

    RelaxedValue& operator= (T newValue) noexcept
    {
        value.store (newValue, std::memory_order_relaxed);
        return *this;
    }

    RelaxedValue& operator= (const RelaxedValue& other) noexcept { return *this = other.get(); }

    T get() const noexcept { return value.load (std::memory_order_relaxed); }
    operator T() const noexcept { return get(); }

private:
    std::atomic<T> value;
};
