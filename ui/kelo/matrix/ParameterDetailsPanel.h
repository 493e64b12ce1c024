#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/WrappingTextBox.h"

#include <functional>

namespace kelo::ui
{
// Names the control the user last focused, shows its parameter identifier and a read-only text
// about its modulation, and offers "Add to Matrix" for that parameter. It holds no route data and
// reads no parameter: its owner fills it and installs the button's handler.
class InspectorPanel : public juce::Component
{
public:
    InspectorPanel();
    ~InspectorPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void setInspectedParameter (const juce::String& title, const juce::String& parameterId, const juce::String& summary);

    std::function<void (const juce::String& parameterId)> onAddToMatrix;
    juce::Label titleLabel;
    juce::Label parameterLabel;
    WrappingTextBox summaryText;
    juce::TextButton addToMatrixButton { "Add to Matrix" };
    juce::String parameterId;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InspectorPanel)
};
} // namespace kelo::ui
