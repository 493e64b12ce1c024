#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// Beats per LFO cycle for the sync-note box's selected item index (-1 for no selection, which is
// how the box shows "SPECIAL"): items 0..9 are the ten divisions; -1 and 10 take the division of
// "syncSpecialStep1" (legacyStep: its rounded value, or missing); anything above 10 is one beat.
double tempoSyncedBeatsPerCycle (int selectedItemIndex, bool legacyStepReadable, int legacyStep);

// The free rate in Hz that matches those beats at the host tempo (raised to at least 1 bpm),
// within 0.05..20 Hz.
float tempoSyncedRateHz (double hostBpm, double beatsPerCycle);
} // namespace tavo::ui
