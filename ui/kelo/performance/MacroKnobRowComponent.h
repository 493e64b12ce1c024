#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The row of macro knobs on the performance page. So far it keeps its two layout choices and the
// area left for the LED display; the knobs themselves and their placement are still to come.
class MacroKnobRowComponent : public juce::Component
{
public:
    MacroKnobRowComponent() = default;

    void resized() override;

    void setShowMorphKnob (bool shouldShow);
    bool showsMorphKnob() const { return showMorphKnob; }

    void setSplitAroundCentre (bool shouldSplit);
    bool splitsAroundCentre() const { return splitAroundCentre; }

    juce::Rectangle<int> getLedArea() const { return ledArea; }

    // The first knob's bounds, which other knobs follow in size; empty until the knobs exist.
    juce::Rectangle<int> getFirstKnobBounds() const { return {}; }

private:
    bool showMorphKnob = false;
    bool splitAroundCentre = false;
    juce::Rectangle<int> ledArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroKnobRowComponent)
};
} // namespace kelo::ui
