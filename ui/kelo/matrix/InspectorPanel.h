#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The panel beside the matrix that describes the selected route or modulator: a title, a
// subtitle and a read-only text box stacked. Filling them in and the panel's look are still to
// come.
class InspectorPanel : public juce::Component
{
public:
    InspectorPanel();

    void resized() override;

    juce::Label titleLabel;
    juce::Label subtitleLabel;
    juce::TextEditor infoBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InspectorPanel)
};
} // namespace kelo::ui
