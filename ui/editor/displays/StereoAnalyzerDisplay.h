#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// The stereo analyzer, drawn as vector, Lissajous or bars. Draws nothing yet: its samples,
// readings and drawing modes are still to come.
class StereoAnalyzerDisplay : public juce::Component
{
public:
    StereoAnalyzerDisplay() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StereoAnalyzerDisplay)
};
} // namespace tavo::ui
