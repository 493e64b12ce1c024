#pragma once

#include "ui/editor/readouts/InfoTextContext.h"

#include <map>
#include <set>

namespace tavo::test
{
// Stands in for the modulators panel's registered controls: the combo texts and the buttons
// that are on, by parameter identifier. Everything else reads as never registered.
struct InfoTextRegistry
{
    std::map<juce::String, juce::String> comboTexts;
    std::set<juce::String> buttonsOn;

    tavo::ui::InfoTextContext contextFor (const juce::AudioProcessorValueTreeState& state) const
    {
        tavo::ui::InfoTextContext context { state, {}, {}, {} };
        // Copies, so a context outlives a registry made on the spot.
        context.comboText = [combos = comboTexts] (const juce::String& id)
        {
            const auto found = combos.find (id);
            return found != combos.end() ? found->second : juce::String();
        };
        context.buttonOn = [on = buttonsOn] (const juce::String& id) { return on.count (id) > 0; };
        return context;
    }
};

inline juce::StringArray linesOf (const juce::String& text)
{
    return juce::StringArray::fromLines (text);
}
} // namespace tavo::test
