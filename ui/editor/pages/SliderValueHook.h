#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// A page's own listener on one slider. Slider listeners run in the order they were added and all
// before the slider's onValueChange, so a hook attached before the slider's binding sees each
// change first: it can correct the value quietly and the binding then writes the corrected value
// once, in its own gesture. Its owner keeps it beside the slider and destroys it first (declared
// after the slider); it leaves the slider when destroyed. Message thread only.
class SliderValueHook final : private juce::Slider::Listener
{
public:
    SliderValueHook() = default;
    ~SliderValueHook() override;

    // Runs onChange on every value change of the slider from now on, ahead of listeners added
    // later; attaching again leaves the slider it held before.
    void attach (juce::Slider&, std::function<void()> onChange);

private:
    void detach();
    void sliderValueChanged (juce::Slider*) override;

    juce::Slider* slider = nullptr;
    std::function<void()> action;

    JUCE_DECLARE_NON_COPYABLE (SliderValueHook)
};
} // namespace tavo::ui
