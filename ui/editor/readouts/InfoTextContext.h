#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <initializer_list>

namespace tavo::ui
{
// What the source and control info texts read besides the parameters: the texts and states of
// the modulators panel's registered controls, the texts of the editor's own selectors, the
// trigger the trigger editor shows, and the movement source's published playhead and output.
// The editor fills it from its members for each call; tests fill it by hand. A lookup that is
// not set, or finds nothing, reads as an empty text or a button that is off.
struct InfoTextContext
{
    const juce::AudioProcessorValueTreeState& state;
    std::function<juce::String (const juce::String&)> comboText;    // by parameter identifier
    std::function<bool (const juce::String&)> buttonOn;             // by parameter identifier
    std::function<juce::String (const juce::String&)> selectorText; // the editor's own selectors
    int editedTriggerIndex = -1;                                    // 0..7, -1 none
    float movementPlayhead = 0.0f;
    float movementOutput = 0.0f;

    juce::String textOf (const juce::String& id) const { return comboText ? comboText (id) : juce::String(); }
    juce::String stateOf (const juce::String& id) const { return buttonOn && buttonOn (id) ? "On" : "Off"; }
};

// Appends each text as a line of its own.
inline void addAll (juce::StringArray& lines, std::initializer_list<const char*> texts)
{
    for (auto* t : texts)
        lines.add (t);
}
} // namespace tavo::ui
