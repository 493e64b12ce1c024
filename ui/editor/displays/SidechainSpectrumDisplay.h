#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The spectrum traces of the sidechain analysis. Draws nothing yet: the spectra, the second
// trace and their colours are still to come.
class SidechainSpectrumDisplay : public juce::Component
{
public:
    SidechainSpectrumDisplay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidechainSpectrumDisplay)
};
} // namespace tavo::ui
