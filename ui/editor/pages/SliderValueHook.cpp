#include "ui/editor/pages/SliderValueHook.h"

namespace tavo::ui
{
void SliderValueHook::add (juce::Slider& slider, std::function<void()> onChange)
{
    new SliderValueHook (slider, std::move (onChange));   // deletes itself with the slider
}

SliderValueHook::SliderValueHook (juce::Slider& slider, std::function<void()> onChange)
    : action (std::move (onChange))
{
    slider.addListener (this);
    slider.addComponentListener (this);
}

void SliderValueHook::sliderValueChanged (juce::Slider*)
{
    if (action != nullptr)
        action();
}

// The slider part, and with it its listener list, is gone by now: only the component part is
// left to leave.
void SliderValueHook::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    delete this;
}
} // namespace tavo::ui
