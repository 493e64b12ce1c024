#pragma once

#include "ui/editor/readouts/LedMessages.h"

namespace tavo::test
{
// What the LED readout holds for a message, as the editor's slot composes it.
inline juce::String ledText (const juce::String& title, const juce::String& line, const juce::String& status = "Ready")
{
    juce::String text;
    double until = 0.0;
    tavo::ui::LedMessageSlot { text, until }.show (title, line, status, 1, 0.0);
    return text;
}
} // namespace tavo::test
