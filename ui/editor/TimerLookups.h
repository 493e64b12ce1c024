#pragma once

#include <array>
#include <atomic>

namespace juce
{
class AudioProcessorValueTreeState;
class ComboBox;
class Slider;
} // namespace juce

namespace tavo::ui
{
// What the timer's steps read on every tick, found by name once instead. The parameters belong to
// the processor, which outlives the editor, and a program change or a reloaded state only sets
// their values, so a pointer found once stays right; each set is found again for another
// parameter state. A null entry is a parameter or control that does not exist, read as the
// step's own fallback.
using ParameterValue = const std::atomic<float>*;

inline float valueOr (ParameterValue value, float fallback) noexcept
{
    return value != nullptr ? value->load() : fallback;
}

// The ducking card's sync: the range mode's inputs, Enable, the timing knobs, the detector window
// and the three target bands.
struct SidechainCardLookups
{
    struct Band
    {
        ParameterValue low = nullptr, high = nullptr, enable = nullptr, location = nullptr;
    };

    const juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterValue targetMode = nullptr, compressorMode = nullptr, autoDuck = nullptr, compressorOn = nullptr;
    std::array<ParameterValue, 3> timing {};     // attack, duck amount, release
    std::array<ParameterValue, 2> detector {};   // low edge, high edge
    std::array<Band, 3> bands {};
};

// The LFO cards' shape box, sync-note box and rate knob with the parameters they follow. The
// controls are the modulators panel's own members, registered when it is built; another panel is
// looked up anew.
struct LfoCardLookups
{
    struct Card
    {
        ParameterValue shape = nullptr, shapeExtension = nullptr, syncNote = nullptr, sync = nullptr;
        juce::ComboBox* shapeBox = nullptr;
        juce::ComboBox* syncNoteBox = nullptr;
        juce::Slider* rateKnob = nullptr;
    };

    const juce::AudioProcessorValueTreeState* state = nullptr;
    const void* panel = nullptr;
    std::array<Card, 3> cards {};
};

// The few single values other steps read: the output clip switch and the movement preview's
// polarity and length.
struct TimerParameterLookups
{
    const juce::AudioProcessorValueTreeState* state = nullptr;
    ParameterValue clipEnable = nullptr, movementPolarity = nullptr, movementBars = nullptr;

    void bind (const juce::AudioProcessorValueTreeState&);
};
} // namespace tavo::ui
