#pragma once

// What the binding tests share: parameter look-ups, a user's drag, what a control shows and the
// host notifications a change sent.

#include "support/OfflineHost.h"

#include <stdexcept>
#include <vector>

namespace tavo::test
{
inline juce::RangedAudioParameter& parameterOf (TAVOAudioProcessor& p, const juce::String& id)
{
    auto* parameter = p.getParameterState().getParameter (id);
    if (parameter == nullptr)
        throw std::runtime_error (("no parameter " + id).toStdString());
    return *parameter;
}

inline float plain (TAVOAudioProcessor& p, const juce::String& id) { return p.getParameterState().getRawParameterValue (id)->load(); }

inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), down,
                             juce::Time::getCurrentTime(), 1, dragged);
}

// A press, a drag up and to the right and a release: knobs and linear sliders both grow.
inline void dragUp (juce::Slider& slider)
{
    slider.setBounds (slider.getX(), slider.getY(), 120, 120);
    const juce::Point<float> down { 30.0f, 90.0f };
    slider.mouseDown (mouseAt (slider, down, down, false));
    slider.mouseDrag (mouseAt (slider, { 60.0f, 60.0f }, down, true));
    slider.mouseDrag (mouseAt (slider, { 90.0f, 30.0f }, down, true));
    slider.mouseUp (mouseAt (slider, { 90.0f, 30.0f }, down, true));
}

// What the control shows of its parameter, on the parameter's 0..1 scale.
inline float shownValue (juce::Component& control, const juce::RangedAudioParameter& parameter)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        return parameter.convertTo0to1 ((float) slider->getValue());
    if (auto* button = dynamic_cast<juce::Button*> (&control))
        return button->getToggleState() ? 1.0f : 0.0f;
    auto& box = dynamic_cast<juce::ComboBox&> (control);
    return parameter.convertTo0to1 (parameter.getNormalisableRange().start + (float) (box.getSelectedId() - 1));
}

struct Counts
{
    int begins = 0, ends = 0, values = 0, others = 0;
};

inline Counts eventsOf (const HostNotificationRecorder& recorder, int index)
{
    Counts c;
    for (const auto& e : recorder.events)
    {
        if (e.parameterIndex != index)
            ++c.others;
        else if (e.kind == HostNotificationRecorder::Event::Kind::gestureBegin)
            ++c.begins;
        else if (e.kind == HostNotificationRecorder::Event::Kind::gestureEnd)
            ++c.ends;
        else
            ++c.values;
    }
    return c;
}

inline juce::String describe (const std::vector<HostNotificationRecorder::Event>& events, TAVOAudioProcessor& p)
{
    juce::String text;
    const auto& parameters = p.getParameters();
    for (const auto& e : events)
        text << (e.kind == HostNotificationRecorder::Event::Kind::valueChanged ? "value " : e.kind == HostNotificationRecorder::Event::Kind::gestureBegin ? "begin " : "end ")
             << (juce::isPositiveAndBelow (e.parameterIndex, parameters.size())
                     ? dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[e.parameterIndex])->paramID
                     : juce::String (e.parameterIndex))
             << "; ";
    return text;
}

// A left-button press at a point of a component, not dragged.
inline juce::MouseEvent pressOn (juce::Component& c, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &c, &c, now, at, now, 1, false };
}

// A left-button press at a distance along a component, 30 pixels down, not dragged.
inline juce::MouseEvent mouseAt (juce::Component& c, float x)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> at { x, 30.0f };
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f,
             0.0f, 0.0f, &c, &c, now, at, now, 1, false };
}

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

// Counts a parameter's value changes and gesture edges.
struct NotificationCounter : juce::AudioProcessorParameter::Listener
{
    int changes = 0, gestures = 0;
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override { ++gestures; }
};
} // namespace tavo::test
