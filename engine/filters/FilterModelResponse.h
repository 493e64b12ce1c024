#pragma once

#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/FilterModelKernel.h"
#include "engine/filters/FilterModelState.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <span>
#include <vector>

// The magnitude response of a filter model as the engine plays it, for the displays: the engine's
// own kernel runs from a reset state on a small impulse until the response has died away, and an
// FFT of that impulse response gives the magnitudes. The float FFT is exact to about -110 dB
// below the response's peak; the displays show nothing that low. It owns its own filter state and drive stage,
// so no slot of the processor is touched. Message thread only.
class FilterModelResponse
{
public:
    static constexpr double maximumRate = 96000.0;
    static constexpr double fallbackRate = 44100.0;
    // Small enough that the kernel's and the drive stage's saturation stay linear; the response is
    // scaled back by its inverse.
    static constexpr float impulseLevel = 1.0e-3f;
    // The longest response measured; a slower decay is cut there.
    static constexpr double maximumSeconds = 1.0;

    FilterModelResponse();
    ~FilterModelResponse();

    // The rate to measure at: the engine's render rate when it has one, else the processor's rate,
    // else 44.1 kHz; never above 96 kHz.
    static double rateFor (double renderSampleRate, double processorSampleRate) noexcept;

    // Sizes the state, the buffers and the FFTs for a rate (limited to 96 kHz). Allocates.
    void prepare (double sampleRate);
    double getSampleRate() const noexcept { return rate; }
    bool isPrepared() const noexcept { return ! ffts.empty(); }

    // Linear magnitudes of the model (null: pass-through) with these controls and drawn curve at
    // each frequency in Hz: `dry` the model alone, `driven` with the filter drive stage in front at
    // driveDb and driveType. Both spans must be as long as `frequencies`. False, writing nothing,
    // before prepare or for spans of the wrong length.
    bool measure (const FilterModelDescriptor* model, const FilterControls& controls, const FilterModelState::CustomCurve& curve,
                  float driveDb, int driveType, std::span<const float> frequencies, std::span<float> dry, std::span<float> driven);

    // The length in samples of the last measured impulse response (for tests and tuning).
    int lastResponseLength() const noexcept { return responseLength; }

private:
    // Runs the kernel (after the drive stage when driven) from a reset state on the impulse; fills
    // `response` and returns its length.
    int recordImpulseResponse (const FilterControls&, bool driven, float driveDb, int driveType);
    void magnitudesAt (int length, std::span<const float> frequencies, std::span<float> magnitudes);

    double rate = fallbackRate;
    int maximumLength = 0;
    int minimumOrder = 0;
    int responseLength = 0;
    FilterModelState state;
    FilterDriveStage drive, mirroredDrive;
    std::vector<float> response;
    std::vector<float> spectrum;
    std::vector<std::unique_ptr<juce::dsp::FFT>> ffts;   // orders minimumOrder upwards

    JUCE_DECLARE_NON_COPYABLE (FilterModelResponse)
};
