/*
 * Turns slider values into display text and typed text back into values. Each installer assigns
 * the slider's conversion functions before it updates the text, so the new wording shows at once.
 * Where just the value-to-text function is replaced, typed text still goes through the parser the
 * slider already had.
 */
#include "ui/editor/attachments/ValueTextConverters.h"

#include "parameters/SyncDivisions.h"
#include "ui/editor/modulation/RouteTexts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    // The number in a text made only of its digits, points and minus signs; 0 when none.
    double numberIn (const juce::String& text)
    {
        return text.retainCharacters ("0123456789.-").getDoubleValue();
    }

    int roundConverterValue (double value)
    {
        return (int) std::round (value);
    }

    double beatMilliseconds (double tempoBpm)
    {
        // 120 bpm gives 500 ms a beat; the floor of 1 bpm keeps a tempo of 0 from dividing by
        // zero.
        return 60000.0 / std::max (tempoBpm, 1.0);
    }

    void refreshText (juce::Slider& slider)
    {
        slider.updateText();
    }
} // namespace

juce::String formatWidthPercent (double value)
{
    return juce::String (value * 100.0) + "%";
}

double parseWidthPercent (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto number = numberIn (trimmed);
    // A plain number up to 2 is the factor itself: "1.5" stays 1.5 and "150" becomes 1.5, while
    // 0.02 can be typed as "2%".
    if (number > 2.0 || trimmed.contains ("%"))
        number /= 100.0;
    return juce::jlimit (0.0, 2.0, number);
}

void installWidthPercentTexts (juce::Slider& slider)
{
    slider.textFromValueFunction = formatWidthPercent;
    slider.valueFromTextFunction = parseWidthPercent;
    refreshText (slider);
}

juce::String formatSignedPercentText (double value)
{
    const auto shown = std::abs (value) < 0.05 ? 0 : roundConverterValue (value);
    return juce::String (shown) + "%";
}

void installSignedPercentText (juce::Slider& slider)
{
    slider.textFromValueFunction = formatSignedPercentText;
    refreshText (slider);
}

juce::String formatPan (double value)
{
    // Rounding takes over where this test ends: 0.5 rounds to 1, so "L 0" and "R 0" cannot appear.
    if (std::abs (value) < 0.5)
        return "C";
    return juce::String (value < 0.0 ? "L " : "R ") + juce::String (roundConverterValue (std::abs (value)));
}

double parsePan (const juce::String& text)
{
    static const juce::StringArray centreWords { "C", "CENTER", "M", "MID", "MIDDLE" };

    const auto upper = text.trim().toUpperCase();
    if (centreWords.contains (upper))
        return 0.0;

    double value = 0.0;
    if (upper.startsWith ("L") || upper.startsWith ("R"))
    {
        // Just the one side letter is cut off, so "L30" and "l 30" both give -30.
        value = upper.substring (1).trim().getDoubleValue();
        if (upper.startsWith ("L"))
            value = -value;
    }
    else
    {
        value = upper.getDoubleValue();
    }

    return juce::jlimit (-100.0, 100.0, value) + 0.0;   // + 0.0 turns a negated zero into 0
}

void installPanTexts (juce::Slider& slider)
{
    slider.textFromValueFunction = formatPan;
    slider.valueFromTextFunction = parsePan;
    refreshText (slider);
}

juce::String formatMillisecondsText (double value)
{
    return (value < 100.0 ? juce::String (value, 1) : juce::String (value)) + " ms";
}

juce::String formatPercent (double value)
{
    return formatUnitPercent (value);
}

juce::String formatFrequencyText (double hz)
{
    return formatFrequency (hz);
}

double parseFrequency (const juce::String& text)
{
    const auto lower = text.trim().toLowerCase();
    const auto number = numberIn (lower);
    return lower.contains ("k") ? number * 1000.0 : number;
}

void installFrequencyTexts (juce::Slider& slider)
{
    slider.textFromValueFunction = formatFrequencyText;
    slider.valueFromTextFunction = parseFrequency;
    refreshText (slider);
}

juce::String formatTempoSyncedDelay (double milliseconds, double tempoBpm)
{
    if (milliseconds <= 0.5)
        return "Off";

    // Distances are compared in milliseconds: at 120 bpm half a beat is 250, so a value of 240 is
    // 10 away from it. The search starts from entry 0.
    const auto beat = beatMilliseconds (tempoBpm);
    int nearest = 0;
    auto nearestDistance = std::abs (beat * syncDivisionBeats[0] - milliseconds);
    for (int division = 1; division < numSyncDivisions; ++division)
    {
        const auto distance = std::abs (beat * syncDivisionBeats[(size_t) division] - milliseconds);
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = division;
        }
    }
    return syncDivisionNames[nearest];
}

double parseTempoSyncedDelay (const juce::String& text, double tempoBpm)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || trimmed.equalsIgnoreCase ("off"))
        return 0.0;

    // Names are tried before the number, since a text such as "1/4" would otherwise parse as 1 ms.
    // A matched length skips the 2000 ms limit: four beats at 60 bpm give 4000.
    for (int division = 0; division < numSyncDivisions; ++division)
        if (trimmed.equalsIgnoreCase (syncDivisionNames[division]))
            return beatMilliseconds (tempoBpm) * syncDivisionBeats[(size_t) division];

    return juce::jlimit (0.0, 2000.0, trimmed.getDoubleValue());
}

void installTempoSyncedDelayTexts (juce::Slider& slider, std::function<double()> tempoBpm)
{
    // Both lambdas keep their own copy of the callable, so whatever it refers to must live as long
    // as the slider converts texts. It must work already here, because the refresh below makes a
    // text at once.
    slider.textFromValueFunction = [tempoBpm] (double value) { return formatTempoSyncedDelay (value, tempoBpm()); };
    slider.valueFromTextFunction = [tempoBpm] (const juce::String& text) { return parseTempoSyncedDelay (text, tempoBpm()); };
    slider.setTooltip ("LFO start delay shown as the nearest tempo-synced division.");
    refreshText (slider);
}

juce::String formatRouteAmountText (const juce::AudioProcessorValueTreeState& state, int routeIndex, double amount)
{
    int destination = 0;
    // Routes count from 0 here but from 1 in the parameter names: index 0 reads "modDst1". Without
    // such a parameter the destination stays 0.
    if (auto* value = state.getRawParameterValue ("modDst" + juce::String (routeIndex + 1)))
        destination = (int) value->load();
    return formatRouteAmount (destination, amount);
}
} // namespace tavo::ui
