#pragma once

#include <juce_core/juce_core.h>

// Value texts of the SONIC CONTROL page's sliders. Plain functions, so a slider's text function
// can be compared with the one it should hold before it is replaced. Numbers use juce::String's
// double form: with 1 or 2 places fixed decimals, with 0 the shortest form of up to six
// significant digits ("50", "33.3333").
namespace tavo::ui
{
// Kept for the life of the editor: the detector window's edges and the low-end width.
juce::String detectorEdgeText (double hz);            // formatFrequency
juce::String lowEndWidthText (double width);          // "Mono" up to 0.01, else percent

// The page's own texts for sliders whose bindings later replace them with their parameters'.
juce::String sonicDecibelText (double db);            // "3.0 dB"
juce::String sonicDbfsText (double db);               // "-1.0 dBFS"
juce::String sonicReductionText (double db);          // "-12.0 dB": an amount of reduction
juce::String sonicMillisecondsText (double ms);       // "8.0 ms"
juce::String sonicWholeMillisecondsText (double ms);  // "120 ms"
juce::String sonicPercentText (double percent);       // "50%"
juce::String sonicSignedPercentText (double percent); // "+25%", "-25%", "0%"
juce::String sonicSemitoneText (double semitones);    // "+12.0 st"
juce::String sonicUnitPercentText (double unit);      // 0.5 reads "50%"
juce::String sonicOnePlacePercentText (double percent); // "12.5%"
juce::String sonicRatioText (double ratio);           // "4.50:1"
juce::String sonicTwoPlaceText (double value);        // "0.71"
juce::String sonicFrequencyText (double hz);          // formatFrequency
} // namespace tavo::ui

namespace tavo::ui
{
struct SonicControlPage;

// Gives the drive, clip, bass, time/pitch and compressor knobs the page's own value texts; the
// bindings replace them with their parameters' texts.
void installSonicPageValueTexts (SonicControlPage&);
} // namespace tavo::ui
