/*
 * Maps a dB value to a place along the fader's travel and back, converts it to and from text, and
 * draws the control by hand. zeroCentred picks the mapping for both directions at once, so a
 * position turned into a value and that value painted again land on the same spot. paint derives
 * its geometry from the current size and the text box height on each call, then layers body,
 * groove, ticks, zero line, fill and thumb in that order.
 */
#include "ui/editor/displays/TrimFaderSlider.h"

#include "ui/editor/displays/DerivedColours.h"

namespace tavo::ui
{
bool TrimFaderSlider::zeroCentred() const
{
    // Zero must lie strictly inside the range, which also keeps both divisors in
    // valueToProportionOfLength away from zero. A range of 0 to 12 keeps the base slider's
    // mapping.
    return centreZero && getMinimum() < 0.0 && getMaximum() > 0.0;
}

double TrimFaderSlider::getValueFromText (const juce::String& text)
{
    // The unit is cut in any letter case, so "-3.5 DB" reads as -3.5; text that does not begin
    // with a number gives 0.
    const auto unit = text.indexOfIgnoreCase ("dB");
    const auto number = (unit >= 0 ? text.substring (0, unit) : text).trim();
    return number.getDoubleValue();
}

juce::String TrimFaderSlider::getTextFromValue (double value)
{
    return juce::String (value, 2) + " dB";
}

double TrimFaderSlider::proportionOfLengthToValue (double proportion)
{
    if (! zeroCentred())
        return juce::Slider::proportionOfLengthToValue (proportion);

    const auto q = juce::jlimit (0.0, 1.0, proportion);
    // For a range of -24 to 12, q = 0.25 gives -24 * 0.5 = -12 and q = 0.75 gives 0.25 * 2 * 12 =
    // 6. Both halves meet at 0 for q = 0.5.
    return q <= 0.5 ? getMinimum() * (1.0 - 2.0 * q) : (q - 0.5) * 2.0 * getMaximum();
}

double TrimFaderSlider::valueToProportionOfLength (double value)
{
    if (! zeroCentred())
        return juce::Slider::valueToProportionOfLength (value);

    const auto lo = getMinimum();
    // Must stay the inverse of proportionOfLengthToValue: with -24 to 12, -12 gives 12 * 0.5 / 24
    // = 0.25. The value is not clamped here.
    return value <= 0.0 ? (value - lo) * 0.5 / (0.0 - lo) : value * 0.5 / getMaximum() + 0.5;
}

void TrimFaderSlider::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto reserve = getTextBoxPosition() != juce::Slider::NoTextBox ? (float) getTextBoxHeight() + 6.0f : 0.0f;
    const auto aw = juce::jmax (w - 8.0f, 0.0f), ah = juce::jmax (h - reserve - 4.0f, 0.0f);
    // Past this guard th is at least 28, so the insets taken from it below leave a positive
    // height.
    if (aw < 18.0f || ah < 30.0f)
        return;

    const auto tw = juce::jlimit (24.0f, 42.0f, 0.52f * aw), th = ah - 2.0f;
    const auto tx = 4.0f + aw / 2.0f - tw / 2.0f, ty = 2.0f + ah / 2.0f - th / 2.0f;

    g.setColour (juce::Colour (0xff04080e));
    g.fillRoundedRectangle ({ tx - 7.0f, ty - 2.0f, juce::jmax (tw + 14.0f, 0.0f), juce::jmax (th + 4.0f, 0.0f) }, 5.0f);
    g.setColour (juce::Colour (0xff101923));
    g.fillRoundedRectangle ({ tx, ty, tw, th }, 5.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x61));
    g.drawRoundedRectangle ({ tx, ty, tw, th }, 5.0f, 1.1f);

    const juce::Rectangle<float> groove { tx + 0.36f * tw, ty + 5.0f, juce::jmax (0.28f * tw, 0.0f), juce::jmax (th - 10.0f, 0.0f) };
    g.setColour (juce::Colour (0xff02060b));
    g.fillRoundedRectangle (groove, 2.0f);
    g.setColour (juce::Colour (0x8a000000));
    g.drawRoundedRectangle (groove, 2.0f, 1.0f);

    for (int i = 0; i <= 10; ++i)
    {
        const bool major = i % 2 == 0;
        // Ticks divide the travel evenly, not the dB range, so with zero centred a step is worth
        // different amounts above and below the middle.
        const auto y = (ty + 7.0f) + (th - 14.0f) * (float) i / 10.0f;
        const auto len = major ? 7.0f : 4.0f;
        const auto thickness = major ? 1.0f : 0.8f;
        g.setColour (juce::Colour (major ? 0x44ffffffu : 0x24ffffffu));
        g.drawLine (tx - len - 3.0f, y, tx - 3.0f, y, thickness);
        g.drawLine (tx + tw + 3.0f, y, tx + tw + len + 3.0f, y, thickness);
    }

    const auto p0 = (float) valueToProportionOfLength (0.0);
    const auto y0 = (ty + th - 1.5f) + ((ty + 1.5f) - (ty + th - 1.5f)) * p0;
    g.setColour (juce::Colour (0x55ffffff));
    g.drawLine (tx - 9.0f, y0, tx + tw + 9.0f, y0, 1.0f);

    const auto p = (float) valueToProportionOfLength (getValue());
    // The proportion grows upwards while y grows downwards, hence the start at the bottom edge.
    // The insets differ from the zero line's, yet both give ty + th / 2 at 0.5.
    const auto yc = (ty + th - 2.5f) + ((ty + 2.5f) - (ty + th - 2.5f)) * p;
    // The fill rises from the bottom, not from the zero line, and its height is held at 0 when the
    // thumb is at the lowest position.
    const juce::Rectangle<float> fill { tx + 2.5f, yc + 2.0f, juce::jmax (tw - 5.0f, 0.0f),
                                        juce::jmax (juce::jmax (ty + th - yc, 0.0f) - 4.0f, 0.0f) };
    g.setGradientFill (juce::ColourGradient (brightenedBy (accent, 0.3f), fill.getX(), fill.getY(),
                                             darkenedBy (accent, 0.18f).withAlpha ((juce::uint8) 0xeb),
                                             fill.getX(), fill.getBottom(), false));
    g.fillRoundedRectangle (fill, 3.0f);

    const auto tbw = juce::jlimit (38.0f, 62.0f, 0.82f * aw), tbh = juce::jlimit (22.0f, 34.0f, 0.12f * ah);
    // Clipping shortens the thumb at the ends of the travel: with ah = 200 and p = 1 it would span
    // -6.5 to 17.5 and is cut to 2 to 17.5.
    auto thumb = juce::Rectangle<float> (tbw, tbh).withCentre ({ tx + tw / 2.0f, yc })
                     .getIntersection ({ -4.0f, 2.0f, juce::jmax (aw + 16.0f, 0.0f), ah });
    if (thumb.isEmpty())
        thumb = {};

    const juce::Rectangle<float> shadow { thumb.getX() - 1.2f, thumb.getY() + 1.0f, juce::jmax (thumb.getWidth() + 2.4f, 0.0f),
                                          juce::jmax (thumb.getHeight() + 2.4f, 0.0f) };
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, thumb.getX(), thumb.getY(),
                                             juce::Colour (0x6b000000), thumb.getX(), thumb.getBottom(), false));
    g.fillRoundedRectangle (shadow, 4.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8e3ef), thumb.getX(), thumb.getY(),
                                             juce::Colour (0xff8f9dad), thumb.getX(), thumb.getBottom(), false));
    g.fillRoundedRectangle (thumb, 4.0f);

    const bool enabled = isEnabled();
    g.setColour (juce::Colour (enabled ? 0x94ffffffu : 0x38ffffffu));
    g.drawRoundedRectangle ({ thumb.getX() + 1.0f, thumb.getY() + 1.0f, juce::jmax (thumb.getWidth() - 2.0f, 0.0f),
                              juce::jmax (thumb.getHeight() - 2.0f, 0.0f) }, 3.0f, 1.0f);

    g.setColour (juce::Colour (enabled ? 0xb2596473u : 0x42596473u));
    for (const auto dy : { -4.2f, 0.0f, 4.2f })
    {
        // The grip lines follow the clipped thumb's middle rather than yc, so they stay centred on
        // what is drawn.
        const auto y = thumb.getY() + thumb.getHeight() / 2.0f + dy;
        g.drawLine (thumb.getX() + 7.0f, y, thumb.getRight() - 7.0f, y, 0.85f);
    }
}
} // namespace tavo::ui
