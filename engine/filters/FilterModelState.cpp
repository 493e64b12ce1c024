/*
 * Sets up, clears and retargets the filter memory that one model instance plays from. Preparing
 * stores the rate, sizes the comb lines and ends in a full reset, which runs the per-channel reset
 * for each side. Choosing a model clears no filter state: it drops the cached derived values and
 * tunings and sets the stage types, so the next processing step has to work the coefficients out
 * again.
 */
#include "engine/filters/FilterModelState.h"

#include <cmath>

namespace
{
constexpr double defaultRate = 44100.0;
constexpr float combSeconds = 0.05f;
constexpr float smoothingSeconds = 0.0025f;

void setStageTypes (FilterModelState& s, FilterModelState::Svf::Type a, FilterModelState::Svf::Type b) noexcept
{
    s.svfs[FilterModelState::stageALeft].setType (a);
    s.svfs[FilterModelState::stageARight].setType (a);
    s.svfs[FilterModelState::stageBLeft].setType (b);
    s.svfs[FilterModelState::stageBRight].setType (b);
}
} // namespace

// The pointer aims at this instance's own member, so a memberwise copy would still point into its
// source; the header deletes copying.
FilterModelState::FilterModelState() noexcept : peakShelfDesigns (&ownPeakShelfDesigns)
{
    activeCurve.fill (flatCurveValue);
    // Coefficients for 1 kHz at the default rate before any prepare.
    for (auto& f : svfs)
        f.prepare ({ defaultRate, 1, 1 });
}

void FilterModelState::prepare (double newRate, int maximumBlockSize, int channels)
{
    sampleRate = newRate > 1.0 ? newRate : defaultRate;
    numChannels = channels;
    // Coefficients depend on the rate, so both tunings lapse here; derivedKnown may stand, since
    // the tracked cutoff is in Hz and the Q has no rate in it.
    stateVariableTuned = formantTuned = false;
    // The drawn curve's bands are tuned for a rate: rebuild them for this one.
    curveBandsStale = true;
    const auto fs = (float) sampleRate;
    // One-pole step per sample: at 44100 Hz the time constant is 110.25 samples, giving about
    // 0.009.
    smoothingCoefficient = 1.0f - std::exp (-1.0f / (fs * smoothingSeconds));

    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) juce::jmax (1, maximumBlockSize),
                                        (juce::uint32) juce::jmax (1, channels) };
    for (auto& f : svfs)
        f.prepare (spec);

    maxCombDelay = std::max (fs * combSeconds, 1.0f);
    const auto needed = (int) std::ceil (maxCombDelay);
    for (auto& line : combLines)
    {
        // One channel per line, so that one side can be cleared without touching the other.
        line.prepare ({ sampleRate, spec.maximumBlockSize, 1 });
        // The line only ever grows: going from 96 kHz (about 4800 samples) to 48 kHz (about 2400)
        // keeps the longer buffer.
        if (line.getMaximumDelayInSamples() < needed)
            line.setMaximumDelayInSamples (needed);
    }

    reset();
}

void FilterModelState::reset() noexcept
{
    resetChannel (0);
    resetChannel (1);
}

void FilterModelState::resetChannel (int channel) noexcept
{
    const size_t c = channel > 0 ? 1 : 0;
    const SvfIndex own[] { c == 0 ? stageALeft : stageARight, c == 0 ? stageBLeft : stageBRight };
    for (auto i : own)
        svfs[i].reset();
    // The formant bands' states, the spare copy of band 3 with them.
    for (size_t lane = c; lane < formantZ1.size(); lane += 2)
        formantZ1[lane] = formantZ2[lane] = 0.0f;

    peakShelf[c].clearState();
    // The tracked cutoff is clamped to at least 20 Hz, so a frequency of -1 matches no real
    // tuning.
    peakShelfTuning[c] = { -1.0f, 0.0f, -1.0f };
    for (int b = 0; b < numCurveBands; ++b)
        curveBands[c * numCurveBands + (size_t) b].clearState();
    for (auto& section : phaser[c])
        section.x1 = section.y1 = 0.0f;
    motionPlane[c].clear();
    combLines[c].reset();
}

void FilterModelState::setModel (const FilterModelDescriptor* newModel) noexcept
{
    model = newModel;
    derivedKnown = phaserKnown = formantKnown = stateVariableTuned = formantTuned = false;
    for (auto& tuning : peakShelfTuning)
        tuning = { -1.0f, 0.0f, -1.0f };   // the coefficients belong to the old model
    // A trim at or below -100 dB silences the model.
    outputGain = newModel == nullptr || newModel->gainDb <= -100.0f ? 0.0f : std::pow (10.0f, newModel->gainDb / 20.0f);
    using Type = Svf::Type;
    const int family = newModel != nullptr ? newModel->family : -1;
    // The stage a state-variable family plays, as its stereo steps combine them.
    mixesStages = family == FilterFamily::notch || family == FilterFamily::hybrid;
    // An odd variant plays stage B, fed from stage A; variant 3 gives all ones, variant 2 zero.
    const uint32_t stageB = ! mixesStages && newModel != nullptr && (newModel->variant & 1) != 0 ? ~0u : 0u;
    playsStageB = { stageB, stageB };
    switch (family)
    {
        case FilterFamily::highPass: setStageTypes (*this, Type::highpass, Type::highpass); break;
        case FilterFamily::bandPass: setStageTypes (*this, Type::bandpass, Type::bandpass); break;
        case FilterFamily::notch:    setStageTypes (*this, Type::lowpass, Type::highpass); break;
        // The hybrid lands here too; tuneStateVariableStages later turns its stage B into a
        // band-pass.
        default:                     setStageTypes (*this, Type::lowpass, Type::lowpass); break;
    }
    for (size_t i = formant1Left; i <= formant3Right; ++i)
        svfs[i].setType (Type::bandpass);
}
