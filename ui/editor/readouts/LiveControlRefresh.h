#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class ModulationSnapshot;

namespace juce
{
class AudioProcessorValueTreeState;
class RangedAudioParameter;
class Slider;
} // namespace juce

namespace tavo::ui
{
// The source values of the newest consistent block the matrix published. A read that finds the
// render writing keeps the previous values.
class LiveSourceCopy
{
public:
    LiveSourceCopy();
    ~LiveSourceCopy();

    // Copies one consistent block's sources into out; false (out untouched) when none was found.
    bool read (const ModulationSnapshot&, std::array<float, 59>& out);

private:
    struct Scratch;
    std::unique_ptr<Scratch> scratch;

    JUCE_DECLARE_NON_COPYABLE (LiveSourceCopy)
};

// The beats one cycle of each tempo division lasts, "1/1" to "1/16D".
inline constexpr std::array<double, 10> tempoDivisionBeats { 4.0, 2.0, 1.0, 0.5, 0.25, 0.125,
                                                             1.0 / 3.0, 1.0 / 6.0, 0.75, 0.375 };

// The LFO animation rate in cycles per second. The rate knob's own value is base (at least 0.01)
// and baseNormalised; live is the rate the engine plays, normalised; rateOfNormalised maps a
// normalised rate back to cycles per second. In sync the tempo division decides, shifted by the
// modulation's share of the rate range; division 10 (or -1) scales the step timeline's rate.
struct LfoAnimationInputs
{
    double base = 1.0, baseNormalised = 0.0, live = 0.0;
    std::function<double (double)> rateOfNormalised;   // identity when empty
    bool syncOn = false;
    int division = 2;
    double hostBpm = 120.0;
    double stepTimelineRateHz = 1.0;
};

double lfoAnimationRateHz (const LfoAnimationInputs&);

// Where a modulatable knob lives: a group of the editor's widgets and an index inside it.
enum class KnobGroup
{
    macroRow,            // the bottom knob row, by slot
    morphRow,            // the morph knob row
    morphCard,           // the morph card's X, Y and Z knobs
    shortcutAxis,        // the shortcut column's two axis knobs
    shortcutIntensity,
    shortcutTime,
    pageMorphSlider,     // the filter and morph page's intensity and time sliders
    sonicDrive,          // the SONIC CONTROL page's drive, clip and ducking sliders, by slot
    bassFreq,
    bassAmount,
    timePitch,
    stereo,              // the monitor card's stereo sliders
    compressor,
    modulatorsPanel,     // found by identifier in the panel's registry
    macrosPage
};

// One knob whose ring the live refresh keeps: where it is, the parameter it shows and that
// parameter's destination. The three axis-mapped knobs name the quick axis slot (0..2) instead.
struct ModulatableKnob
{
    KnobGroup group;
    int index;
    const char* parameterId;
    int destination;
    int quickAxisSlot = -1;
};

// Every modulatable knob in refresh order.
extern const std::array<ModulatableKnob, 120> modulatableKnobTable;

// What the live refresh reads on every call, found by name on the call that first sees this
// parameter state or this modulators panel. The parameters belong to the processor, which outlives
// the editor, and a program change only sets their values; the panel's knobs are its members, and
// another panel is looked up anew. A null entry is a parameter or knob that does not exist.
struct LiveControlLookups
{
    using Value = const std::atomic<float>*;

    struct Lfo
    {
        juce::RangedAudioParameter* rate = nullptr;
        Value rateValue = nullptr, sync = nullptr, syncNote = nullptr, start = nullptr, invert = nullptr;
    };

    const juce::AudioProcessorValueTreeState* state = nullptr;
    const void* panel = nullptr;
    Value morph = nullptr, morphY = nullptr, morphZ = nullptr, morphCount = nullptr, retroFrame = nullptr,
          morphEngine = nullptr, morphIntensity = nullptr, morphTimeMs = nullptr, learnEnable = nullptr,
          learnTarget = nullptr, outputTrim = nullptr;
    std::array<Value, 8> slotModels {};
    std::array<Value, 4> macros {};
    std::array<Lfo, 3> lfos {};
    std::array<juce::RangedAudioParameter*, std::tuple_size_v<decltype (modulatableKnobTable)>> knobParameters {};  // table order
    std::array<juce::RangedAudioParameter*, 3> axisParameters {};  // by morph axis
    std::array<juce::Slider*, std::tuple_size_v<decltype (modulatableKnobTable)>> panelKnobs {};  // its rows only

    void bindParameters (const juce::AudioProcessorValueTreeState&);
};

// "Output " + the trim with one decimal, halves rounded away from zero, + " dB".
juce::String outputReadoutText (double decibels);
} // namespace tavo::ui
