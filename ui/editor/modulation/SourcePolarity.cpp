#include "ui/editor/modulation/SourcePolarity.h"

#include "parameters/ModulationChoiceLists.h"

#include <algorithm>
#include <iterator>

namespace tavo::ui
{
namespace
{
    struct SourceSpan
    {
        int first, last;
    };

    // The source numbers that are unipolar whatever the parameters say.
    constexpr SourceSpan alwaysUnipolar[] {
        { 4, 11 },    // ENV1..3, sidechain follower, Macro1..4
        { 24, 26 },   // MIDI gate, velocity, key
        { 28, 30 },   // MIDI mod wheel, aftertouch, sustain
        { 31, 40 },   // Trigger 1..8, step sequencer, automation
    };
} // namespace

bool isUnipolarSource (const juce::AudioProcessorValueTreeState& state, int source)
{
    if (source == movementModulationSource)
    {
        const auto* polarity = state.getRawParameterValue ("movementPolarity");
        return polarity == nullptr || polarity->load() < 0.5f;
    }

    return std::any_of (std::begin (alwaysUnipolar), std::end (alwaysUnipolar),
                        [source] (const SourceSpan& s) { return source >= s.first && source <= s.last; });
}
} // namespace tavo::ui
