#pragma once

#include "core/FilterModelCatalogue.h"
#include "core/TableHandover.h"
#include "engine/filters/BiquadStage.h"
#include "engine/filters/MotionPlaneFilter.h"
#include "engine/filters/TptStateVariableFilter.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>

// One filter-model instance of a filter slot: the model it plays, the DSP state of every model
// family, and its custom curve (the 64-point table that the processor's curve setter publishes
// and the one the kernel filters with). processFilterModel (FilterModelKernel.h) runs it.
struct FilterModelState
{
    static constexpr int customCurveSize = 64;
    using CustomCurve = std::array<float, customCurveSize>;
    using Svf = TptStateVariableFilter;
    using CombLine = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;

    FilterModelState() noexcept;

    FilterModelState (const FilterModelState&) = delete;
    FilterModelState& operator= (const FilterModelState&) = delete;

    // Outside processing: sizes the comb lines and sets the rate; clears every filter state.
    // The model and the curve tables stay.
    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    // Clears every filter state; coefficients, types, the model and the curve tables stay.
    void reset() noexcept;

    // Clears the filter states of one channel (0 left, any other right).
    void resetChannel (int channel) noexcept;

    // Plays a catalogue entry (null: pass-through) and sets the stage types its family uses.
    void setModel (const FilterModelDescriptor*) noexcept;

    // Audio thread, at block start: takes a curve published since the last call into activeCurve
    // and marks the curve bands for rebuilding. Returns true when activeCurve changed.
    bool takeCustomCurve() noexcept
    {
        if (const auto* published = pendingCurve.takeIfChanged (appliedCurveVersion))
        {
            activeCurve = *published;
            curveBandsStale = true;
            return true;
        }
        return false;
    }

    static constexpr float flatCurveValue = 0.5f;

    // The state-variable filters, in order.
    enum SvfIndex : size_t
    {
        stageALeft, stageARight, stageBLeft, stageBRight,
        formant1Left, formant2Left, formant3Left, formant1Right, formant2Right, formant3Right,
        numSvfs
    };

    static constexpr int numCurveBands = 8;
    static constexpr int maxPhaserSections = 6;

    struct AllPassSection
    {
        float x1 = 0.0f, y1 = 0.0f;
    };

    double sampleRate = 44100.0;
    int32_t numChannels = 2;
    const FilterModelDescriptor* model = nullptr;   // null: the input passes through
    float outputGain = 1.0f;                        // the model's output trim as a gain

    std::array<Svf, numSvfs> svfs;
    std::array<BiquadStage, 2> peakShelf;                        // left, right
    std::array<std::array<float, 3>, 2> peakShelfTuning {};      // frequency, gain, resonance of its coefficients
    // The designs this instance shares (see PeakShelfDesigns): its own, unless a bank points it
    // at the one its instances share.
    struct PeakShelfDesigns;
    PeakShelfDesigns* peakShelfDesigns;
    // The sine and cosine of the peak's or shelf's frequency, with the exact frequency and rate they
    // came from: a moving gain or resonance retunes them without working these out.
    uint32_t peakFrequencyBits = 0;
    double peakRate = 0.0;
    float peakSine = 0.0f, peakCosine = 1.0f;
    bool peakFrequencyKnown = false;
    std::array<BiquadStage, 2 * numCurveBands> curveBands;       // eight left, then eight right
    std::array<std::array<AllPassSection, maxPhaserSections>, 2> phaser;
    std::array<MotionPlaneChannel, 2> motionPlane;
    float smoothingCoefficient = 0.0f;                           // 2.5 ms one-pole
    std::array<CombLine, 2> combLines;
    float maxCombDelay = 1.0f;                                   // samples

    // Written only by the processor's curve setter (message thread); its version counts the curves
    // published.
    TableHandover<customCurveSize> pendingCurve { flatCurveValue, 1 };
    int32_t appliedCurveVersion = 1;   // audio thread: the version activeCurve holds
    CustomCurve activeCurve;           // audio thread: the table the kernel reads
    bool curveBandsStale = false;      // audio thread: activeCurve changed since the bands were built
    float lastCurveTrack = 0.5f;
    float lastCurveTransform = 0.5f;

    // What the kernel derives from the controls (tracked cutoff, resonance, saturation), kept with
    // the exact inputs it came from: both channels and every sample the controls stand still reuse it.
    struct Derived
    {
        float t = 0.0f;    // track offset -0.5..0.5
        float fc = 0.0f;   // tracked cutoff
        float tr = 0.0f;   // transform - 0.5
        float q = 0.0f;    // effective resonance 0..1
        float r = 0.0f;    // state-variable Q 0.5..20.5
        float c = 0.0f;    // saturation amount
        float hybridMix = 0.0f;   // the hybrid's band-pass share, from the transform
    };
    const FilterModelDescriptor* derivedModel = nullptr;
    std::array<uint32_t, 5> derivedFromBits {};
    bool derivedKnown = false;
    Derived derived;
    // The track's factor on the cutoff, exp2 of an argument with these bits (+0 gives exactly 1).
    uint32_t cutoffShiftArgumentBits = 0;
    float cutoffShift = 1.0f;
    // Set by the stereo state-variable step once stages A and B are tuned and typed for derived;
    // a new model, rate or tracked cutoff, or the one-channel step (which tunes them its own way),
    // clears it, and the next stereo step checks the tuning again. A move of the Q alone keeps it:
    // the held lanes below take the new damping, and the filters keep their last tuning, which
    // the next full tune starts from.
    bool stateVariableTuned = false;
    // What the stereo state-variable steps read of stages A and B while stateVariableTuned holds,
    // written as it is set: each stage's coefficients as { left, right } pairs (prewarped gains,
    // normalisers, dampings, gains plus damping), the masks that pick each lane's output by its
    // filter's type, and where stage B takes its input.
    struct StageLanes
    {
        std::array<float, 2> g {}, h {}, r2 {}, gPlusR2 {};
        std::array<uint32_t, 2> isBand {}, isHigh {};
    };
    enum class StageBInput : int32_t { none, stageA, input };
    std::array<StageLanes, 2> stageLanes {};
    StageBInput stageBInput = StageBInput::none;
    // Whether the family mixes its stages' outputs (notch, hybrid); otherwise it plays one stage,
    // marked in both lanes (all ones: stage B).
    bool mixesStages = false;
    std::array<uint32_t, 2> playsStageB {};

    // The phaser's all-pass coefficient and the formant shift, with the exact value each came from.
    uint32_t phaserCutoffBits = 0;
    double phaserRate = 0.0;
    float phaserCoefficient = 0.0f;
    bool phaserKnown = false;
    uint32_t formantTrackBits = 0;
    float formantShiftRange = 0.0f;
    float formantShift = 1.0f;
    bool formantKnown = false;
    // Set by the stereo formant step once the band coefficients in formantLanes are tuned for the
    // shift and Q with these bits (the six band filters for this shift; where only the Q has moved
    // since, they keep an earlier Q, with coefficients made for it); a new model or rate, or the
    // one-channel step, clears it.
    uint32_t formantTunedShiftBits = 0;
    uint32_t formantTunedQBits = 0;
    bool formantTuned = false;
    // The raw track and transform bits the stereo formant step last checked the tuning for (the
    // shift and the Q come from those alone), and the band coefficients in the lanes of its two
    // four-lane steps, written with the tuning: while formantTuned holds and the bits repeat,
    // the step reads these and works out nothing else.
    uint32_t formantCheckedTrackBits = 0;
    uint32_t formantCheckedTransformBits = 0;
    alignas (16) std::array<float, 24> formantLanes {};
    // The formant band filters' states (the filters themselves keep only the tunings), laid out
    // as the lanes of the stereo step's two passes so it loads and stores them whole: z1 and z2
    // of band 1 left, band 1 right, band 2 left, band 2 right, then band 3 left and right, twice
    // (the second pass runs band 3 in both halves; the spare copy is never read, and the step of
    // two instances side by side leaves it as it is). The one-channel step works on the same states.
    alignas (16) std::array<float, 8> formantZ1 {};
    alignas (16) std::array<float, 8> formantZ2 {};

    // The lane of formantZ1 and formantZ2 that holds a band's state of a side (0 left, 1 right).
    static constexpr size_t formantStateLane (size_t side, size_t band) noexcept { return band < 2 ? 2 * band + side : 4 + side; }

    // What the peak and shelf tunings of several instances may share, each with the exact inputs it
    // came from: the amplitude 10^(gain / 40), which the gain alone decides, and the last shelf
    // coefficients worked out. A bank's instances follow the same controls, so peaks and shelves of
    // one gain take one amplitude a sample, and alike shelves one design.
    struct PeakShelfDesigns
    {
        uint32_t gainBits = 0;
        float amplitude = 1.0f;
        bool gainKnown = false;
        // The shelf's variant, frequency and gain, and the rate.
        std::array<uint32_t, 3> shelfKey {};
        uint64_t shelfRateBits = 0;
        bool shelfKnown = false;
        BiquadStage shelf;   // only b0, b1, b2, a1 and a2 are read
    };
    PeakShelfDesigns ownPeakShelfDesigns;
};
