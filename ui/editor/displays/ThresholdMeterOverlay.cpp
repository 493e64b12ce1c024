/*
 * Turns pointer heights into a threshold in decibels and draws that threshold as a line with a
 * small tag. A press is handled as a drag, so the threshold jumps to the pointer at once; the new
 * value is stored, reported and repainted. Both directions of the mapping share stripHeight and
 * stripTop, which keeps the line under the pointer.
 */
#include "ui/editor/displays/ThresholdMeterOverlay.h"

#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
namespace
{
    constexpr float stripTop = 4.0f, floorDb = -60.0f;
} // namespace

float ThresholdMeterOverlay::stripHeight (int height)
{
    return (float) juce::jmax (juce::jmax (height - 2, 0) - 6, 0);
}

float ThresholdMeterOverlay::thresholdForY (float y, int height)
{
    const auto g = stripHeight (height);
    // Divides by the strip height, so it must be above 0; mouseDrag checks that first. At height
    // 108 the strip is 100, and y = 54 gives p = 0.5, hence -30 dB.
    const auto p = 1.0f - (juce::jlimit (stripTop, stripTop + g, y) - stripTop) / g;
    return juce::jlimit (floorDb, 0.0f, juce::jlimit (0.0f, 1.0f, p) * 60.0f - 60.0f);
}

float ThresholdMeterOverlay::lineYFor (float db, int height)
{
    // The 1.5 pixel inset keeps the line within the strip at both ends of the scale.
    const auto bottom = stripTop + stripHeight (height) - 1.5f, top = stripTop + 1.5f;
    return bottom + (top - bottom) * (juce::jlimit (floorDb, 0.0f, db) + 60.0f) / 60.0f;
}

void ThresholdMeterOverlay::mouseDown (const juce::MouseEvent& e)
{
    mouseDrag (e);
}

void ThresholdMeterOverlay::mouseDrag (const juce::MouseEvent& e)
{
    if (stripHeight (getHeight()) <= 0.0f)
        return;
    // Stored before the callback runs, so a listener reading thresholdDb sees the new value.
    thresholdDb = thresholdForY (e.position.y, getHeight());
    if (onThresholdChanged)
        onThresholdChanged (thresholdDb);
    repaint();
}

void ThresholdMeterOverlay::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth();
    const auto strip = stripHeight (getHeight());
    const auto a = (float) juce::jmax (juce::jmax (getWidth() - 2, 0) - 8, 0);
    const auto b = juce::jmin (a, 25.0f);
    const auto c = a - (a >= 54.0f ? b : 0.0f);
    const auto mw = juce::jlimit (22.0f, 54.0f, 0.92f * c);
    if (mw <= 0.0f || strip <= 0.0f)
        return;

    const auto centre = (a >= 54.0f ? b + 5.0f : 5.0f) + c * 0.5f;
    const auto y = lineYFor (thresholdDb, getHeight());

    g.setColour (lineColour.withAlpha ((juce::uint8) (active ? 0xf2 : 0x5c)));
    g.drawLine (4.0f, y, W - 4.0f, y, active ? 2.0f : 1.25f);

    // The tag sits 3 pixels above the line, but near the top it is held at stripTop and overlaps
    // it.
    const juce::Rectangle<float> tag { centre - 17.0f, juce::jmax (stripTop, juce::jmin (stripTop + strip - 14.0f, y - 17.0f)), 34.0f, 14.0f };
    g.setColour (juce::Colour (0xee111a25));
    g.fillRoundedRectangle (tag, 3.5f);
    g.setColour (lineColour.withAlpha ((juce::uint8) (active ? 0xd1 : 0x61)));
    g.drawRoundedRectangle (tag, 3.5f, 1.0f);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (active ? 0xeb : 0x7a)));
    g.setFont (kelo::ui::makeFont ("Menlo", 8.8f, juce::Font::bold));
    g.drawFittedText ("THR", tag.toNearestInt(), juce::Justification::centred, 1);
}
} // namespace tavo::ui
