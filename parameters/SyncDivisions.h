#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The ten tempo divisions, in stored-index order ("T" triplet, "D" dotted). Built once when the
// plug-in is loaded and shared by every instance.
extern const juce::StringArray syncDivisionNames;

// The same ten divisions followed by "SPECIAL" (index 10), the timing that older sessions
// could sync an LFO to.
extern const juce::StringArray syncDivisionNamesWithSpecial;

constexpr int numSyncDivisions = 10;
constexpr int syncDivisionSpecialIndex = 10;

// Length of one cycle of each division, in beats, by the division's index.
constexpr std::array<double, numSyncDivisions> syncDivisionBeats {
    4.0, 2.0, 1.0, 0.5, 0.25, 0.125, 1.0 / 3.0, 1.0 / 6.0, 0.75, 0.375
};
