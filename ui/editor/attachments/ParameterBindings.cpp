/*
 * Keeps a slider, menu or button in step with one parameter in both directions. A parameter change
 * arrives through juce::ParameterAttachment at showParameterValue, which moves the control inside
 * a ParameterSyncScope; a control change arrives at the listener callback, which returns while
 * such a scope is active and otherwise writes through the attachment. Attaching builds the
 * attachment, shows the current value and only then starts listening. Bindings hold plain
 * references, so both the control and the parameter have to outlive them.
 */
#include "ui/editor/attachments/ParameterBindings.h"

#include "ui/kelo/ParameterSyncScope.h"

namespace tavo::ui
{
using kelo::ui::ParameterSyncScope;

namespace
{
    juce::RangedAudioParameter* findParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
    {
        return state.getParameter (parameterId);
    }

    // The slider's range follows the parameter's own mapping, skew and step, also when the
    // slider later narrows its start or end.
    juce::NormalisableRange<double> sliderRangeFor (const juce::RangedAudioParameter& parameter)
    {
        const auto range = parameter.getNormalisableRange();

        // Captures the range by value because the slider keeps these functions after this call has
        // returned. Only the ends are replaced; the mapping, skew and step stay the parameter's.
        auto withEnds = [range] (double start, double end)
        {
            auto moved = range;
            moved.start = (float) start;
            moved.end = (float) end;
            return moved;
        };

        juce::NormalisableRange<double> result {
            (double) range.start, (double) range.end,
            [withEnds] (double start, double end, double normalised)
            { return (double) withEnds (start, end).convertFrom0to1 ((float) normalised); },
            [withEnds] (double start, double end, double value)
            { return (double) withEnds (start, end).convertTo0to1 ((float) value); },
            [withEnds] (double start, double end, double value)
            { return (double) withEnds (start, end).snapToLegalValue ((float) value); }
        };
        // The constructor taking functions leaves the step at 0 and the skew at 1, so code reading
        // these fields directly would otherwise see no step.
        result.interval = range.interval;
        result.skew = range.skew;
        result.symmetricSkew = range.symmetricSkew;
        return result;
    }
} // namespace

//==============================================================================
SliderBinding::SliderBinding (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Slider& s)
    : slider (s)
{
    if (auto* parameter = findParameter (state, parameterId))
        attach (*parameter);
}

SliderBinding::SliderBinding (juce::RangedAudioParameter& parameter, juce::Slider& s)
    : slider (s)
{
    attach (parameter);
}

// Texts and range go in before the first update, so the first value is placed and printed by the
// parameter's own rules.
void SliderBinding::attach (juce::RangedAudioParameter& parameter)
{
    slider.valueFromTextFunction = [&parameter] (const juce::String& text)
    { return (double) parameter.convertFrom0to1 (parameter.getValueForText (text)); };
    slider.textFromValueFunction = [&parameter] (double value)
    { return parameter.getText (parameter.convertTo0to1 ((float) value), 0); };
    slider.setDoubleClickReturnValue (true, parameter.convertFrom0to1 (parameter.getDefaultValue()));
    slider.setNormalisableRange (sliderRangeFor (parameter));

    attachment = std::make_unique<juce::ParameterAttachment> (parameter, [this] (float value) { showParameterValue (value); });
    attachment->sendInitialUpdate();
    {
        // setValue notifies only on a change, so a slider already at the right value would miss
        // its first refresh. The scope keeps that refresh from writing back.
        const ParameterSyncScope push;
        slider.valueChanged();
    }
    slider.addListener (this);
}

SliderBinding::~SliderBinding()
{
    slider.removeListener (this);

    // The flag is set only after beginGesture, so the attachment exists here and the host gets its
    // matching end.
    if (gestureOpen)
        attachment->endGesture();
}

void SliderBinding::showParameterValue (float plainValue)
{
    const ParameterSyncScope push;
    slider.setValue (plainValue, juce::sendNotificationSync);
}

void SliderBinding::sliderValueChanged (juce::Slider*)
{
    if (attachment == nullptr || ParameterSyncScope::isActive())
        return;

    // Inside a drag the gesture is already open, and a complete gesture here would nest a second
    // begin and end in it.
    if (gestureOpen)
        attachment->setValueAsPartOfGesture ((float) slider.getValue());
    else
        attachment->setValueAsCompleteGesture ((float) slider.getValue());
}

void SliderBinding::sliderDragStarted (juce::Slider*)
{
    // A start ignored here leaves gestureOpen false, so the matching drag end sends no unpaired
    // endGesture.
    if (attachment == nullptr || gestureOpen || ParameterSyncScope::isActive())
        return;

    attachment->beginGesture();
    gestureOpen = true;
}

void SliderBinding::sliderDragEnded (juce::Slider*)
{
    if (! gestureOpen)
        return;

    gestureOpen = false;
    attachment->endGesture();
}

//==============================================================================
ComboBinding::ComboBinding (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::ComboBox& box)
    : comboBox (box)
{
    if (auto* found = findParameter (state, parameterId))
        attach (*found);
}

ComboBinding::ComboBinding (juce::RangedAudioParameter& p, juce::ComboBox& box)
    : comboBox (box)
{
    attach (p);
}

void ComboBinding::attach (juce::RangedAudioParameter& p)
{
    // Set before the first update, because showParameterValue reads the range start through it.
    parameter = &p;
    attachment = std::make_unique<juce::ParameterAttachment> (p, [this] (float value) { showParameterValue (value); });
    attachment->sendInitialUpdate();
    comboBox.addListener (this);
}

ComboBinding::~ComboBinding()
{
    comboBox.removeListener (this);
}

// The choice index counts from the start of the parameter's range, so a whole-number parameter
// from 1 to 4 shows value 1 as item 1, as a choice parameter shows choice 0.
void ComboBinding::showParameterValue (float plainValue)
{
    const auto itemId = juce::roundToInt (plainValue - parameter->getNormalisableRange().start) + 1;
    // Id 0 clears the selection when the menu has no item for the value.
    const auto shownId = comboBox.indexOfItemId (itemId) >= 0 ? itemId : 0;
    if (comboBox.getSelectedId() == shownId)
        return;

    const ParameterSyncScope push;
    comboBox.setSelectedId (shownId, juce::sendNotificationSync);
}

void ComboBinding::comboBoxChanged (juce::ComboBox*)
{
    if (attachment == nullptr || ParameterSyncScope::isActive())
        return;

    // The reverse of showParameterValue. For a range of 1 to 4, item 3 gives choice 2 and writes 1
    // + 2 = 3; item 5 gives choice 4, above 4 - 1 = 3, and is dropped.
    const auto choice = comboBox.getSelectedId() - 1;
    const auto& range = parameter->getNormalisableRange();
    if (choice < 0 || choice > juce::roundToInt (range.end - range.start))
        return;

    attachment->setValueAsCompleteGesture (range.start + (float) choice);
}

//==============================================================================
ButtonBinding::ButtonBinding (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Button& b)
    : button (b)
{
    if (auto* parameter = findParameter (state, parameterId))
        attach (*parameter);
}

ButtonBinding::ButtonBinding (juce::RangedAudioParameter& parameter, juce::Button& b)
    : button (b)
{
    attach (parameter);
}

void ButtonBinding::attach (juce::RangedAudioParameter& parameter)
{
    attachment = std::make_unique<juce::ParameterAttachment> (parameter, [this] (float value) { showParameterValue (value); });
    attachment->sendInitialUpdate();
    button.addListener (this);
}

ButtonBinding::~ButtonBinding()
{
    button.removeListener (this);
}

void ButtonBinding::showParameterValue (float plainValue)
{
    const ParameterSyncScope push;
    // A synchronous notification also reaches buttonClicked, which the scope turns back.
    button.setToggleState (plainValue >= 0.5f, juce::sendNotificationSync);
}

void ButtonBinding::buttonClicked (juce::Button*)
{
    if (attachment == nullptr || ParameterSyncScope::isActive())
        return;

    attachment->setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}
} // namespace tavo::ui
