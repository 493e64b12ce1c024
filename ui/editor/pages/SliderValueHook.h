#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// A page's own listener on one slider, living as long as the slider. Slider listeners run in the
// order they were added and all before the slider's onValueChange, so a hook added before the
// slider's binding sees each change first: it can correct the value quietly and the binding then
// writes the corrected value once, in its own gesture. Message thread only.
class SliderValueHook final : private juce::Slider::Listener,
                              private juce::ComponentListener
{
public:
    // Runs onChange on every value change of the slider from now on, ahead of later listeners.
    static void add (juce::Slider&, std::function<void()> onChange);

private:
    SliderValueHook (juce::Slider&, std::function<void()> onChange);
    ~SliderValueHook() override = default;

    void sliderValueChanged (juce::Slider*) override;
    void componentBeingDeleted (juce::Component&) override;

    std::function<void()> action;

    JUCE_DECLARE_NON_COPYABLE (SliderValueHook)
};
} // namespace tavo::ui
