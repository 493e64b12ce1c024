#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tavo::ui
{
// Bindings of one control to one parameter. A parameter change moves the control inside a
// kelo::ui::ParameterSyncScope with a synchronous notification, so the control's own callbacks
// still run (to redraw, relayout, refresh texts) but nothing they trigger can write back. A
// control change writes its parameter only outside such a scope, that is only when the user or
// the editor's own code moved the control. An identifier the parameter state does not hold gives
// a binding that binds nothing. Message thread only.

// A drag is one change gesture (begin, values, end); any other change (typed text, a value set by
// code) is one complete gesture of its own. Installs the parameter's range, value texts and
// double-click value on the slider.
class SliderBinding final : private juce::Slider::Listener
{
public:
    SliderBinding (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, juce::Slider&);
    SliderBinding (juce::RangedAudioParameter&, juce::Slider&);
    ~SliderBinding() override;   // ends a gesture still open from a drag

    juce::Slider& getSlider() const noexcept { return slider; }

private:
    void attach (juce::RangedAudioParameter&);
    void showParameterValue (float plainValue);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    juce::Slider& slider;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    bool gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE (SliderBinding)
};

// The menu's item id is the choice index + 1 in both directions (the index counted from the
// start of the parameter's range), whatever the menu's item order or count: a choice without an
// item selects nothing, and no item (id 0) or an id past the choices writes nothing. A pick is
// one complete gesture.
class ComboBinding final : private juce::ComboBox::Listener
{
public:
    ComboBinding (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, juce::ComboBox&);
    ComboBinding (juce::RangedAudioParameter&, juce::ComboBox&);
    ~ComboBinding() override;

    juce::ComboBox& getComboBox() const noexcept { return comboBox; }

private:
    void attach (juce::RangedAudioParameter&);
    void showParameterValue (float plainValue);
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
    juce::RangedAudioParameter* parameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (ComboBinding)
};

// On at 0.5 and above; a click writes 0 or 1 as one complete gesture.
class ButtonBinding final : private juce::Button::Listener
{
public:
    ButtonBinding (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, juce::Button&);
    ButtonBinding (juce::RangedAudioParameter&, juce::Button&);
    ~ButtonBinding() override;

    juce::Button& getButton() const noexcept { return button; }

private:
    void attach (juce::RangedAudioParameter&);
    void showParameterValue (float plainValue);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (ButtonBinding)
};
} // namespace tavo::ui
