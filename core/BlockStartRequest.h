#pragma once

#include <atomic>
#include <cstdint>

// A request the message thread posts and the audio thread carries out at the start of its next
// block, so that the change lands between two blocks. Posting never waits; several posts before
// the next block are carried out once. Everything the poster wrote before post() is visible to
// the audio thread once take() returns true.
class BlockStartRequest
{
public:
    void post() noexcept { posted.fetch_add (1, std::memory_order_release); }

    // Audio thread only.
    bool take() noexcept
    {
        const auto current = posted.load (std::memory_order_acquire);
        if (current == taken)
            return false;

        taken = current;
        return true;
    }

private:
    std::atomic<uint32_t> posted { 0 };
    uint32_t taken = 0;   // audio thread only
};
