#pragma once

#include "engine/filters/TptStateVariableFilter.h"

#include <array>
#include <cstdint>

struct ClipBandSettings
{
    bool enable = false;
    bool solo = false;
    float lowHz = 20.0f;
    float highHz = 20000.0f;
    float amountDb = 0.0f;
};

// The three clip bands: each band is isolated by a high-pass at its low edge and a low-pass at
// its high edge, driven into the clip curve by its amount and put back in place of the
// unprocessed band. A soloed band is heard alone.
class BandSplitFilter
{
public:
    static constexpr int numBands = 3;
    using Settings = std::array<ClipBandSettings, numBands>;

    BandSplitFilter();

    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    // Stores the settings clamped to the audio range; re-tunes only the filters whose frequency
    // moved.
    void setParameters (const Settings&) noexcept;

    // One sample of one channel (0 or 1) through the three bands in turn.
    float processSample (int channel, int32_t curveType, float x) noexcept;

    bool hasSolo() const noexcept { return anySolo; }
    const Settings& settings() const noexcept { return stored; }

private:
    using Svf = TptStateVariableFilter;

    double sampleRate = 44100.0;
    Settings stored {};
    std::array<float, numBands> lastLowHz {}, lastHighHz {};
    bool anySolo = false;
    std::array<Svf, numBands> highPass, lowPass;
};
