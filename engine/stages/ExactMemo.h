#pragma once

#include "engine/filters/MemoKeys.h"

#include <cstdint>

// The last input and result of a pure function of one float: handed the same bits again, it gives
// back the result it kept instead of working it out anew. The key holds the input's bits and a mark
// that it is set, so -0 and +0, or two NaNs of different payload, count as different inputs.
template <typename Result = float>
class ExactMemo
{
public:
    template <typename Function>
    Result operator() (float input, Function&& function) noexcept
    {
        const std::uint64_t k = (std::uint64_t { 1 } << 32) | tavo::engine::memo::bitsOf (input);
        if (k != key)
        {
            key = k;
            result = function (input);
        }
        return result;
    }

    // Forgets the kept result (the function itself changed, say with a new rate).
    void clear() noexcept { key = 0; }

private:
    std::uint64_t key = 0;
    Result result {};
};
