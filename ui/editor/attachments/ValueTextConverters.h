#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace tavo::ui
{
// Value texts the attachment builder puts on bound sliders in place of their parameters' own.
// Each installer runs after the slider's binding (which installs the parameter's texts) and ends
// with a text refresh. Message thread only.

// Stereo width: 0.5 reads "50%". Typed text keeps its digits, point and minus; a number above 2,
// or any "%", is a percent; the result is clamped to 0..2.
juce::String formatWidthPercent (double value);
double parseWidthPercent (const juce::String& text);
void installWidthPercentTexts (juce::Slider&);

// Rotation and asymmetry, already in percent (-100..100): "-13%", "0%" inside +-0.05.
juce::String formatWholeSignedPercent (double value);
void installSignedPercentText (juce::Slider&);

// Pan, -100..100: "C" inside +-0.5, else "L 42" or "R 42". Typed "C", "CENTER", "M", "MID",
// "MIDDLE" (any case) centre; a leading L or R gives the side of the number after it.
juce::String formatPan (double value);
double parsePan (const juce::String& text);
void installPanTexts (juce::Slider&);

// Times in milliseconds: one decimal below 100 ms ("12.3 ms"), then as many as the value has.
juce::String formatSliderMilliseconds (double value);

// 0..1 as a whole percent: "26%".
juce::String formatPercent (double value);

// Frequencies: "440 Hz", "1.50 kHz", "12.3 kHz" (20 Hz to 20 kHz). Typed text keeps its digits,
// point and minus, times 1000 when it holds a "k"; the slider's range limits the result.
juce::String formatFrequencyText (double hz);
double parseFrequency (const juce::String& text);
void installFrequencyTexts (juce::Slider&);

// LFO delays in milliseconds, read as the nearest tempo division ("Off" up to 0.5 ms) at the
// tempo of the moment; a tie goes to the earlier division. Typed text: "" or "off" is 0, a
// division name its length, anything else a number clamped to 0..2000. Tempos below 1 bpm count
// as 1.
juce::String formatTempoSyncedDelay (double milliseconds, double tempoBpm);
double parseTempoSyncedDelay (const juce::String& text, double tempoBpm);
// Reads the tempo through the callable each time a text is made or parsed; also sets the tooltip.
void installTempoSyncedDelayTexts (juce::Slider&, std::function<double()> tempoBpm);

// A route's amount in the terms of the destination route routeIndex + 1 (0..47) has when the
// text is made.
juce::String formatRouteAmountText (const juce::AudioProcessorValueTreeState&, int routeIndex, double amount);
} // namespace tavo::ui
