/*
 * Passes paired detector and low-band samples from the audio thread to the analysis through a
 * ring, where push() fills both channels at the same positions and moves the write index last.
 * Equal indices mean empty, which is why one slot is left unused.
 */
#include "engine/dynamics/SidechainFifo.h"

#include <algorithm>

SidechainFifo::SidechainFifo()
    : keyChannel ((size_t) capacity, 0.0f), lowChannel ((size_t) capacity, 0.0f)
{
}

void SidechainFifo::prepare() noexcept
{
    std::fill (keyChannel.begin(), keyChannel.end(), 0.0f);
    std::fill (lowChannel.begin(), lowChannel.end(), 0.0f);
    readIndex.store (0, std::memory_order_release);
    writeIndex.store (0, std::memory_order_release);
}

int SidechainFifo::available() const noexcept
{
    const int r = readIndex.load (std::memory_order_acquire);
    const int w = writeIndex.load (std::memory_order_acquire);
    // Negative once the writer has wrapped: read 16000 and write 100 give -15900, so 484 samples
    // wait.
    const int a = w - r;
    return a < 0 ? a + capacity : a;
}

int SidechainFifo::push (const float* detectorSource, const float* lowBand, int n) noexcept
{
    if (! hasStorage() || n < 1 || detectorSource == nullptr || lowBand == nullptr)
        return 0;

    const int r = readIndex.load (std::memory_order_acquire);
    const int w = writeIndex.load (std::memory_order_relaxed);
    const int freeSlots = (w >= r ? capacity - w + r : r - w) - 1;
    const int m = std::min (freeSlots, std::min ((int) keyChannel.size(), n));
    if (m < 1)
        return 0;

    // The newest m samples: the oldest of the block are the ones dropped.
    const int from = n - m;
    int at = w;
    for (int i = 0; i < m; ++i)
    {
        keyChannel[(size_t) at] = detectorSource[from + i];
        lowChannel[(size_t) at] = lowBand[from + i];
        if (++at == capacity)
            at = 0;
    }
    // Release pairs with the acquire in available(), so a reader that sees the new index also sees
    // the samples.
    writeIndex.store (at, std::memory_order_release);
    return m;
}
