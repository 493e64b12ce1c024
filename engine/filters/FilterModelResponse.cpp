#include "engine/filters/FilterModelResponse.h"

#include "engine/frame/ValueGuards.h"

#include <algorithm>
#include <cmath>

namespace
{
// The response counts as died away once a whole window stays this far below its peak (-120 dB).
constexpr float decayedShare = 1.0e-6f;
constexpr int minimumWindow = 1024;
// At least 8192 points, and twice the response length: the spectrum is then sampled densely
// enough that reading between two bins stays well inside the display's accuracy.
constexpr int minimumFftOrder = 13;
constexpr int blockSizeForState = 512;

int orderFor (int points) noexcept
{
    int order = 0;
    while ((1 << order) < points)
        ++order;
    return order;
}

using tavo::engine::unitOrZero;
} // namespace

FilterModelResponse::FilterModelResponse() = default;
FilterModelResponse::~FilterModelResponse() = default;

double FilterModelResponse::rateFor (double renderSampleRate, double processorSampleRate) noexcept
{
    double r = fallbackRate;
    if (std::isfinite (renderSampleRate) && renderSampleRate > 1.0)
        r = renderSampleRate;
    else if (std::isfinite (processorSampleRate) && processorSampleRate > 1.0)
        r = processorSampleRate;
    return std::min (r, maximumRate);
}

void FilterModelResponse::prepare (double sampleRate)
{
    rate = rateFor (sampleRate, 0.0);
    state.prepare (rate, blockSizeForState, 2);
    drive.prepare (rate);
    mirroredDrive.prepare (rate);

    maximumLength = (int) std::ceil (rate * maximumSeconds);
    response.assign ((size_t) maximumLength, 0.0f);

    minimumOrder = minimumFftOrder;
    const int maximumOrder = std::max (minimumOrder, orderFor (2 * maximumLength));
    spectrum.assign ((size_t) 2 << maximumOrder, 0.0f);
    ffts.clear();
    for (int order = minimumOrder; order <= maximumOrder; ++order)
        ffts.push_back (std::make_unique<juce::dsp::FFT> (order));
}

bool FilterModelResponse::measure (const FilterModelDescriptor* model, const FilterControls& controls,
                                   const FilterModelState::CustomCurve& curve, float driveDb, int driveType,
                                   std::span<const float> frequencies, std::span<float> dry, std::span<float> driven)
{
    if (! isPrepared() || dry.size() != frequencies.size() || driven.size() != frequencies.size())
        return false;

    // The drawn curve enters as the processor hands it to a slot: limited to 0 to 1.
    state.pendingCurve.publish ([&curve] (FilterModelState::CustomCurve& table)
    {
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = unitOrZero (curve[i]);
    });
    state.takeCustomCurve();
    state.setModel (model);

    magnitudesAt (recordImpulseResponse (controls, false, 0.0f, 0), frequencies, dry);
    magnitudesAt (recordImpulseResponse (controls, true, driveDb, driveType), frequencies, driven);
    return true;
}

int FilterModelResponse::recordImpulseResponse (const FilterControls& controls, bool driven, float driveDb, int driveType)
{
    state.reset();
    state.curveBandsStale = true;   // the bands follow this measurement's track and transform
    if (driven)
    {
        drive.reset();
        drive.settle (driveDb, driveType);
        mirroredDrive = drive;
    }

    // Comb echoes come up to one longest delay apart: a window must span that to judge the decay.
    const int window = std::max (minimumWindow, (int) std::ceil (state.maxCombDelay) + 2);
    const float scale = 1.0f / impulseLevel;
    float peak = 0.0f, windowPeak = 0.0f;
    int n = 0;

    while (n < maximumLength)
    {
        float x = n == 0 ? impulseLevel : 0.0f;
        if (driven)
        {
            // Half the difference of the answers to a positive and a negative impulse: what the
            // stage does to a sine's fundamental, also for curves with a different slope on either
            // side of zero. The stage's own output at rest cancels.
            x = 0.5f * (drive.process ({ x, x }, driveDb, driveType).left
                        - mirroredDrive.process ({ -x, -x }, driveDb, driveType).left);
        }

        const float y = processFilterModel (state, 0, x, controls) * scale;
        response[(size_t) n++] = y;
        const float a = std::abs (y);
        peak = std::max (peak, a);
        windowPeak = std::max (windowPeak, a);

        if (n % window == 0)
        {
            if (windowPeak <= decayedShare * peak)
                break;
            windowPeak = 0.0f;
        }
    }

    responseLength = n;
    return n;
}

void FilterModelResponse::magnitudesAt (int length, std::span<const float> frequencies, std::span<float> magnitudes)
{
    const int order = std::clamp (orderFor (2 * length), minimumOrder, minimumOrder + (int) ffts.size() - 1);
    auto& fft = *ffts[(size_t) (order - minimumOrder)];
    const int size = fft.getSize();
    const int copied = std::min (length, size);

    std::fill (spectrum.begin(), spectrum.begin() + 2 * size, 0.0f);
    std::copy (response.begin(), response.begin() + copied, spectrum.begin());
    fft.performFrequencyOnlyForwardTransform (spectrum.data(), true);

    // Linear reading between the two bins around each frequency.
    const int half = size / 2;
    const double binsPerHz = (double) size / rate;
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        const double f = std::isfinite (frequencies[i]) ? std::clamp ((double) frequencies[i], 0.0, 0.5 * rate) : 0.0;
        const double position = f * binsPerHz;
        const int k = std::min ((int) position, half - 1);
        const float t = (float) (position - (double) k);
        magnitudes[i] = spectrum[(size_t) k] + t * (spectrum[(size_t) k + 1] - spectrum[(size_t) k]);
    }
}
