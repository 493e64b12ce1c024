#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace kelo::ui
{
// A compact strip of four knobs: MORPH X, MORPH Y, MORPH Z and MACRO 1. It knows no parameters;
// the editor attaches the knobs and moves the morph ones itself. It lays itself out at any size.
class MorphKnobRowComponent : public juce::Component
{
public:
    struct KnobSlot
    {
        juce::Label caption;
        juce::Slider knob;
    };

    MorphKnobRowComponent();

    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<KnobSlot, 4> slots;

private:
    void configureKnob (KnobSlot&, const juce::String& caption);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphKnobRowComponent)
};
} // namespace kelo::ui
