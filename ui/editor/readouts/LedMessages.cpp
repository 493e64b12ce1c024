/*
 * Fits three texts into one LED message and stores it with an absolute end time, which activeText
 * compares with the clock reading its caller passes in. An expired text stays stored and is merely
 * no longer returned.
 */
#include "ui/editor/readouts/LedMessages.h"

namespace tavo::ui
{
namespace
{
    constexpr int titleChars = 22, lineChars = 28, statusChars = 42;
}

juce::String fitLedLine (const juce::String& text, int maxChars)
{
    auto fitted = text.replaceCharacters ("\r\n\t", "   ").trim();

    // One pass only shortens a run: five blanks become three, then two, then one.
    while (fitted.contains ("  "))
        fitted = fitted.replace ("  ", " ");

    if (fitted.length() <= maxChars)
        return fitted;

    if (maxChars <= 3)
        return "...";

    // A limit of 22 keeps 19 characters before the dots.
    return fitted.substring (0, maxChars - 3) + "...";
}

void LedMessageSlot::show (const juce::String& title, const juce::String& line, const juce::String& status,
                           juce::uint32 durationMs, double nowMs)
{
    const auto first = fitLedLine (title.isEmpty() ? juce::String ("System Info") : title, titleChars);
    const auto second = fitLedLine (line, lineChars);
    const auto third = fitLedLine (status.isEmpty() ? juce::String ("Ready") : status, statusChars);
    set (first + "\n" + second + "\n" + third, nowMs + (double) durationMs);
}

void LedMessageSlot::set (const juce::String& messageText, double showUntilMs)
{
    text = messageText;
    untilMs = showUntilMs;
}

juce::String LedMessageSlot::activeText (double nowMs) const
{
    if (nowMs < untilMs && text.isNotEmpty())
        return text;
    return {};
}
} // namespace tavo::ui
