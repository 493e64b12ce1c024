#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace kelo::ui
{
// The narrow column of morph shortcuts beside the pages: the two morph axes the row's MORPH knob
// does not drive, the morph intensity and lag, and the engine button when there is room. Its
// four macro knobs stay hidden; the editor still attaches them.
class MacroShortcutColumnComponent : public juce::Component
{
public:
    struct KnobSlot
    {
        juce::Label label;
        juce::Slider knob;
    };

    MacroShortcutColumnComponent();

    void paint (juce::Graphics&) override;
    void resized() override;

    // The two axes (0 X, 1 Y, 2 Z) the axis knobs show; clamped.
    void setMorphAxes (int first, int second);

    std::array<KnobSlot, 4> macroSlots;
    std::array<KnobSlot, 2> axisSlots;
    std::array<int, 2> axisIndices { 1, 2 };
    juce::Label macroHeader, morphHeader;
    juce::Label intensityLabel;
    juce::Slider intensityKnob;
    juce::Label timeLabel;
    juce::Slider timeKnob;
    juce::Label engineLabel;
    juce::TextButton engineButton { "Legacy Enabled", {} };
    juce::Rectangle<int> macroArea, morphArea;

private:
    void configureKnobSlot (KnobSlot&, const juce::String& text);
    void configureHeader (juce::Label&, const juce::String& text);
    void configureLabelledKnob (juce::Label&, juce::Slider&, const juce::String& text, const juce::String& tooltip);
    void configureLabel (juce::Label&, const juce::String& text);
    void configureKnob (juce::Slider&, int textBoxWidth);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroShortcutColumnComponent)
};
} // namespace kelo::ui
