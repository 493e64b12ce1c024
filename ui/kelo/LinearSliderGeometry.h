#pragma once

#include "ui/kelo/SliderModulation.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Where the linear slider's parts go: the groove, the value fill, the thumb and, with modulation,
// the range bar, the tick at the slider's own position and the final-value marker.
namespace kelo::ui
{
// Only the two plain vertical styles are drawn vertically; every other style lies horizontally.
bool drawsVertically (juce::Slider::SliderStyle);

struct LinearSliderMarks
{
    bool vertical = false;
    juce::Rectangle<float> groove;
    float length = 0.0f;               // the groove's length along the slider
    float thumbPosition = 0.0f;        // t: the slider's position, or the final value's when reflected
    juce::Rectangle<float> fill;       // from the groove's start to t, as given (it may run backwards)
    juce::Point<float> fillFrom, fillTo;
    juce::Rectangle<float> thumb;      // the thumb circle's square

    bool hasModulation = false;
    juce::Rectangle<float> rangeBar;   // at least 2 px long
    juce::Line<float> tick;            // always at the slider's own position
    std::optional<juce::Rectangle<float>> finalMarker;   // none when the slider shows the final value
};

LinearSliderMarks linearSliderMarks (int x, int y, int width, int height, float sliderPos, bool vertical,
                                     const SliderModulation&);
} // namespace kelo::ui
