#pragma once

#include <juce_core/juce_core.h>

namespace tavo::ui
{
// One line of LED text: line breaks and tabs become spaces, blanks are trimmed and collapsed,
// and a line longer than maxChars characters (code points, not bytes) is cut to maxChars with
// "..." at its end.
juce::String fitLedLine (const juce::String& text, int maxChars);

// The editor's single timed LED message: the text and the time (editor clock, ms) it shows until.
// It views the two editor members that hold it, so the editor and its readout share one slot.
struct LedMessageSlot
{
    juce::String& text;
    double& untilMs;

    // Title, line and status fitted to 22, 28 and 42 characters; an empty title reads
    // "System Info", an empty status "Ready". Replaces whatever message the slot held.
    void show (const juce::String& title, const juce::String& line, const juce::String& status,
               juce::uint32 durationMs, double nowMs);

    // A text of the caller's own making, shown as it is.
    void set (const juce::String& messageText, double showUntilMs);

    // The message while it lasts and is not empty; an empty string otherwise.
    juce::String activeText (double nowMs) const;
};
} // namespace tavo::ui
