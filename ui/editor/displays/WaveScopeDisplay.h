#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// A waveform scope with two traces and level readings. Draws nothing yet: the traces, the
// readings and the channel mode are still to come.
class WaveScopeDisplay : public juce::Component
{
public:
    WaveScopeDisplay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveScopeDisplay)
};
} // namespace tavo::ui
