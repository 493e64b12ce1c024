#include "engine/drive/ClipBandFilter.h"

#include "engine/drive/DriveCurves.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float bandResonance = 0.70710677f;
constexpr float fullAmountDb = 24.0f;
constexpr float outputLimit = 32.0f;
} // namespace

BandSplitFilter::BandSplitFilter()
{
    lastLowHz.fill (-1.0f);
    lastHighHz.fill (-1.0f);
}

void BandSplitFilter::prepare (double rate, int maximumBlockSize, int numChannels)
{
    sampleRate = std::max (rate, 1.0);
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) std::max (maximumBlockSize, 1),
                                        (juce::uint32) std::clamp (numChannels, 1, 2) };
    for (int b = 0; b < numBands; ++b)
    {
        for (auto* f : { &highPass[(size_t) b], &lowPass[(size_t) b] })
        {
            f->prepare (spec);
            f->setResonance (bandResonance);
            f->reset();
        }
        highPass[(size_t) b].setType (Svf::Type::highpass);
        lowPass[(size_t) b].setType (Svf::Type::lowpass);
    }
    lastLowHz.fill (-1.0f);
    lastHighHz.fill (-1.0f);
    setParameters (stored);
}

void BandSplitFilter::setParameters (const Settings& in) noexcept
{
    const float top = std::max (0.45f * (float) sampleRate, 30.0f);
    anySolo = false;
    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        ClipBandSettings s = in[b];
        s.lowHz = s.lowHz < 20.0f ? 20.0f : std::min (s.lowHz, top - 10.0f);
        s.highHz = s.lowHz + 10.0f > s.highHz ? s.lowHz + 10.0f : std::min (s.highHz, top);
        s.amountDb = s.amountDb < 0.0f ? 0.0f : std::min (s.amountDb, fullAmountDb);
        // A non-finite edge would poison the filter: keep the last tuning.
        if (! std::isfinite (s.lowHz)) s.lowHz = stored[b].lowHz;
        if (! std::isfinite (s.highHz)) s.highHz = stored[b].highHz;
        if (! std::isfinite (s.amountDb)) s.amountDb = 0.0f;
        stored[b] = s;

        if (std::abs (s.lowHz - lastLowHz[b]) > 0.00001f)
        {
            highPass[b].setCutoffFrequency (s.lowHz);
            lastLowHz[b] = s.lowHz;
        }
        if (std::abs (s.highHz - lastHighHz[b]) > 0.00001f)
        {
            lowPass[b].setCutoffFrequency (s.highHz);
            lastHighHz[b] = s.highHz;
        }
        anySolo = anySolo || (s.enable && s.solo);
    }
}

float BandSplitFilter::processSample (int channel, int32_t curveType, float x) noexcept
{
    // A non-finite sample would stick in the band filters: it gives 0 and leaves them alone.
    if (! std::isfinite (x))
        return 0.0f;

    const int ch = channel > 0 ? 1 : 0;
    float soloSum = 0.0f;
    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        const auto& s = stored[b];
        const float band = lowPass[b].processSample (ch, highPass[b].processSample (ch, x));
        float processed = band;
        if (s.enable && s.amountDb > 0.0001f)
        {
            const float gdb = s.amountDb >= 100.0f ? 0.0f : std::pow (10.0f, -s.amountDb / 20.0f);
            const float driven = applyDriveCurve (curveType, band / std::max (gdb, 0.0001f));
            // The amount both drives the band and sets the wet share; gdb restores its level.
            processed = band + (gdb * driven - band) * s.amountDb / fullAmountDb;
        }
        x = x + (processed - band);
        if (s.enable && s.solo)
            soloSum += processed;
    }

    const float y = anySolo ? soloSum : x;
    if (std::isfinite (y))
        return std::clamp (y, -outputLimit, outputLimit);

    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        highPass[b].reset();
        lowPass[b].reset();
    }
    return 0.0f;
}
