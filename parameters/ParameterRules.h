#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Small pure rules that tie parameter values to what the engine and the editor do with them.
// They live beside the layout so every reader applies the same rule.

//==============================================================================
// Morph and routing

// Filters taking part in the morph for a "morphCount" choice: 2, 4, or 8 for any other index.
constexpr int activeFilterCount (int morphCountChoice) noexcept
{
    return morphCountChoice == 0 ? 2 : (morphCountChoice == 1 ? 4 : 8);
}

// The "routingMode" choices, by index.
enum class RoutingMode : int { parallel = 0, serial = 1, split = 2, midSide = 3 };

// The routing that actually runs: two filters in retro mode ("ultra2Frame") always blend in
// parallel; an unknown choice also falls back to parallel.
constexpr RoutingMode effectiveRoutingMode (int activeFilters, bool retroMode, int routingModeChoice) noexcept
{
    if (activeFilters == 2 && retroMode)
        return RoutingMode::parallel;

    if (routingModeChoice >= 1 && routingModeChoice <= 3)
        return static_cast<RoutingMode> (routingModeChoice);

    return RoutingMode::parallel;
}

// Catalogue families whose poles and zeros Z Mode can interpolate: low-pass, high-pass,
// band-pass, notch, and peak and shelf.
constexpr bool isZModeFamily (int32_t family) noexcept
{
    return family == 0 || family == 1 || family == 2 || family == 3 || family == 7;
}

// Z Mode morphing runs only for two parallel filters of compatible families, with the engine
// set to "Z Mode" and "zPlaneMorphEnable" on; otherwise the slots' outputs are blended.
constexpr bool isZModeMorphInEffect (int morphEngineChoice, bool zPlaneMorphEnabled, int activeFilters,
                                     RoutingMode routingInEffect, int32_t slot1Family, int32_t slot2Family) noexcept
{
    return morphEngineChoice == 1
        && zPlaneMorphEnabled
        && activeFilters == 2
        && routingInEffect == RoutingMode::parallel
        && isZModeFamily (slot1Family)
        && isZModeFamily (slot2Family);
}

//==============================================================================
// Oversampling

constexpr double oversamplingRateLimitHz = 88000.0;   // above this, at most 2x

// The oversampling factor for a block: 1 in ultra-low-latency mode or with "Off", else 2 for
// "2x" and 4 for "4x", and never more than 2 above 88 kHz.
constexpr int oversamplingFactor (int oversamplingChoice, bool ultraLowLatency, double sampleRate) noexcept
{
    if (ultraLowLatency || oversamplingChoice <= 0)
        return 1;

    const int factor = oversamplingChoice >= 2 ? 4 : 2;
    return sampleRate > oversamplingRateLimitHz ? (factor > 2 ? 2 : factor) : factor;
}

// The "oversampling" choice the engine keeps at a sample rate: above 88 kHz a "4x" choice is
// written back as "2x" (index 1); every other choice stays.
constexpr int oversamplingChoiceForSampleRate (int oversamplingChoice, double sampleRate) noexcept
{
    return sampleRate > oversamplingRateLimitHz && oversamplingChoice >= 2 ? 1 : oversamplingChoice;
}

//==============================================================================
// Macros and MIDI learn

// A macro's output as a modulation source: its position mapped into its Min/Max range, all
// three clamped to 0…1 and the bounds exchanged when Min is above Max.
float macroOutput (float position, float rangeMin, float rangeMax) noexcept;

// The MIDI controller a "midiLearnMacroNCC" value follows: -1 for 0 (none), else value - 1.
constexpr int midiLearnControllerNumber (int ccParameterValue) noexcept
{
    return ccParameterValue >= 1 ? ccParameterValue - 1 : -1;
}

//==============================================================================
// Defaults of the stepped and drawn sequences (member numbers count from 1)

// An accent on every fourth step and a half accent between: 1, 0, 0.5, 0, 1, 0, 0.5, 0, …
float stepSequencerStepDefault (int step) noexcept;

// A straight ramp from 0 at point 1 to 1 at point 256, in single precision.
float automationPointDefault (int point) noexcept;

//==============================================================================
// Output trim: the lower half of the travel covers -24…0 dB, the upper half 0…+12 dB, each
// linear in dB, so 0 dB sits at mid-travel. Values snap to 0.01 dB.

float outputTrimFromNormalised (float normalised) noexcept;
float outputTrimToNormalised (float decibels) noexcept;
float snapOutputTrim (float decibels) noexcept;

// The range of "outputTrim": -24 to 12 dB with the three functions above.
juce::NormalisableRange<float> makeOutputTrimRange();
// Whether a range's conversion from 0..1 and its snap are those makeOutputTrimRange gives it.
bool isOutputTrimCurve (const juce::NormalisableRange<float>::ValueRemapFunction& fromNormalised,
                        const juce::NormalisableRange<float>::ValueRemapFunction& snap) noexcept;
