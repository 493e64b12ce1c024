/*
 * Forwards value changes of one slider to a stored callback; attaching and destruction both go
 * through detach(), which does nothing to a listener list when no slider is held.
 */
#include "ui/editor/pages/SliderValueHook.h"

namespace tavo::ui
{
SliderValueHook::~SliderValueHook()
{
    detach();
}

void SliderValueHook::attach (juce::Slider& s, std::function<void()> onChange)
{
    detach();
    slider = &s;
    action = std::move (onChange);
    slider->addListener (this);
}

void SliderValueHook::detach()
{
    if (slider != nullptr)
        slider->removeListener (this);
    slider = nullptr;
}

void SliderValueHook::sliderValueChanged (juce::Slider*)
{
    if (action != nullptr)
        action();
}
} // namespace tavo::ui
