#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// Carries a fixed-size table of floats from one writer thread (the message thread) to one reader
// thread (the audio thread) without locks or waiting. Three buffers: the writer fills its own,
// swaps it into the middle and raises the version; the reader, when it sees a newer version,
// swaps the middle into its own. Neither side ever touches the buffer the other one holds, so the
// reader never copies a table while it is being written.
template <std::size_t N>
class TableHandover
{
public:
    using Table = std::array<float, N>;

    TableHandover (const Table& initial, int32_t initialVersion) noexcept
        : buffers { initial, initial, initial }, version (initialVersion)
    {
    }

    TableHandover (float initialValue, int32_t initialVersion) noexcept
        : version (initialVersion)
    {
        for (auto& b : buffers)
            b.fill (initialValue);
    }

    TableHandover (const TableHandover&) = delete;
    TableHandover& operator= (const TableHandover&) = delete;

    // Writer: fill (Table&) writes the complete new table; it is then published and the version
    // raised, in that order.
    template <typename Fill>
    void publish (Fill&& fill) noexcept
    {
        fill (buffers[writerIndex]);
        const auto previousMiddle = middle.exchange (writerIndex | freshBit, std::memory_order_acq_rel);
        writerIndex = previousMiddle & indexMask;
        version.fetch_add (1, std::memory_order_release);
    }

    // Any thread: the count of tables published so far plus the initial version.
    int32_t getVersion() const noexcept { return version.load (std::memory_order_acquire); }

    // Reader: when the version differs from appliedVersion, records it there and returns the
    // newest published table; otherwise null. With force the newest table is returned anyway.
    const Table* takeIfChanged (int32_t& appliedVersion, bool force = false) noexcept
    {
        const auto current = getVersion();
        if (current == appliedVersion && ! force)
            return nullptr;

        appliedVersion = current;
        return &newest();
    }

private:
    // Reader only.
    const Table& newest() noexcept
    {
        if ((middle.load (std::memory_order_relaxed) & freshBit) != 0)
            readerIndex = middle.exchange (readerIndex, std::memory_order_acq_rel) & indexMask;

        return buffers[readerIndex];
    }

    static constexpr uint32_t indexMask = 3u;
    static constexpr uint32_t freshBit = 4u;

    std::array<Table, 3> buffers;
    std::atomic<uint32_t> middle { 1u };
    uint32_t writerIndex = 2u;   // writer only
    uint32_t readerIndex = 0u;   // reader only
    std::atomic<int32_t> version;
};
