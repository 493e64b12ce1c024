/*
 * Turns knob values into unit texts and typed texts back into values, and supplies the colour
 * arithmetic of the knob strips. The functions keep no state, and the frequency and percent pairs
 * clamp in both directions.
 */
#include "ui/kelo/performance/KnobValueFormats.h"

#include <array>
#include <cmath>

namespace kelo::ui::knobformat
{
namespace
{
    // The number the text starts with once everything but digits, points and minus signs is gone.
    double keptDigitsValue (const juce::String& text)
    {
        // Text without digits reads as 0, which frequencyFromText then raises to 20.
        return text.retainCharacters ("0123456789.-").getDoubleValue();
    }

    int nearest (double value)
    {
        return (int) std::round (value);
    }
} // namespace

juce::String frequencyText (double hz)
{
    const auto f = juce::jlimit (20.0, 20000.0, hz);
    if (f >= 1000.0)
    {
        const auto k = f / 1000.0;
        return juce::String (k, k < 10.0 ? 2 : 1) + " kHz";
    }
    return juce::String (nearest (f)) + " Hz";
}

double frequencyFromText (const juce::String& text)
{
    const auto t = text.trim().toLowerCase();
    const double multiplier = t.contains ("k") ? 1000.0 : 1.0;
    return juce::jlimit (20.0, 20000.0, keptDigitsValue (t) * multiplier);
}

juce::String percentText (double value)
{
    return juce::String (nearest (juce::jlimit (0.0, 1.0, value) * 100.0)) + "%";
}

double percentFromText (const juce::String& text)
{
    const auto t = text.trim();
    auto n = keptDigitsValue (t);
    // The sign test matters for small numbers: "0.5%" becomes 0.005, while a bare "0.5" stays 0.5.
    if (n > 1.0 || t.contains ("%"))
        n /= 100.0;
    return juce::jlimit (0.0, 1.0, n);
}

juce::String decibelText (double db)
{
    return juce::String (db, 2) + " dB";
}

double decibelsFromText (const juce::String& text)
{
    const auto unit = text.indexOfIgnoreCase ("dB");
    return (unit < 0 ? text : text.substring (0, unit)).trim().getDoubleValue();
}

juce::Colour tint (juce::Colour colour, float k)
{
    // k = 1 keeps the channel and k = 0 makes it white. The result is truncated: 100 at k = 0.5
    // gives 177.5, so 177.
    auto channel = [k] (juce::uint8 c) { return (juce::uint8) (int) (255.0f - (255.0f - (float) c) * k); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                         colour.getAlpha());
}

juce::Colour mix (juce::Colour colour, juce::Colour toward, float k)
{
    return colour.interpolatedWith (toward, k);
}

const MorphAxisStyle& morphAxisStyle (int axis)
{
    static const std::array<MorphAxisStyle, 3> axes { { { "X", 0xff63dfff }, { "Y", 0xffb98cff }, { "Z", 0xff86f0d1 } } };
    // The table is static, so the returned reference stays valid after the call.
    return axes[(size_t) juce::jlimit (0, 2, axis)];
}
} // namespace kelo::ui::knobformat
