/*
 * Turns a card's size and state into its picture. computeFaceGeometry divides the height from the
 * two dimensions alone; paint takes that layout, the accent from cardColour and the sketch model
 * from the card's model id, then draws from back to front. The response curve arrives as decibel
 * levels and becomes a path here. Drawing changes nothing in the card, so a new value in a field
 * such as selected or modelName shows only after a repaint.
 */
#include "ui/kelo/performance/SlotCard.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/MorphSlotPalette.h"
#include "ui/kelo/performance/SlotCardSketch.h"

namespace kelo::ui
{
namespace
{
juce::Rectangle<int> roundedRect (float x, float y, float w, float h)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h) };
}
} // namespace

// Shares out the height from the top: header, gap, graph, gap, name. Later parts are cut to what
// is left, so on a small card the name and then the graph shrink to zero instead of going
// negative. At height 150 the body is 98.8, which gives a header of 23.7, a graph of 45.3 starting
// at 37.3 and a name of 15.8 starting at 89.6.
SlotStripComponent::SlotCard::FaceGeometry SlotStripComponent::SlotCard::computeFaceGeometry (int width, int height)
{
    const auto rw = juce::jmax ((float) width - 1.2f, 0.0f);
    const auto rh = juce::jmax ((float) height - 1.2f, 0.0f);
    const auto cw = juce::jmax (rw - 16.0f, 0.0f);
    const auto contentHeight = juce::jmax (rh - 16.0f, 0.0f);
    // Space kept free below the face for the model row: 20 px under height 60, then a third of the
    // height until the cap of 26 at height 78.
    const auto rowHeight = (float) (height < 60 ? 20 : juce::jmin (height / 3, 26));
    const auto body = contentHeight - juce::jmin (contentHeight, rowHeight + 8.0f);

    const auto headerClamp = juce::jlimit (20.0f, 32.0f, 0.24f * body);
    const auto headerHeight = juce::jmin (body, headerClamp);
    const auto nameClamp = juce::jlimit (14.0f, 18.0f, 0.16f * body);
    const auto gap1 = juce::jmin (body - headerHeight, 5.0f);
    const auto graphTop = 8.6f + headerHeight + gap1;
    const auto room = body - headerHeight - gap1;
    // The 14 covers both gaps (5 and 7) and 2 px of slack. The graph holds at least 34 px while
    // there is room, at the expense of the name.
    const auto graphHeight = juce::jmin (room, juce::jmax (body - headerClamp - nameClamp - 14.0f, 34.0f));
    const auto rest = room - graphHeight;
    const auto gap2 = juce::jmin (rest, 7.0f);
    return { cw, headerHeight, graphTop, graphHeight, graphTop + graphHeight + gap2, juce::jmin (rest - gap2, nameClamp) };
}

juce::Colour SlotStripComponent::SlotCard::cardColour() const
{
    // Tested before selected, so an inactive card stays grey even while it is the selected one.
    if (! active)
        return juce::Colour (0xff5f6876);

    const auto accent = morphSlotColour (slotIndex);
    if (! selected)
        return accent;

    // Moves a channel a fifth of the way to 255: 0 becomes 51, 55 becomes 95 and 255 stays.
    auto towardWhite = [] (juce::uint8 c) { return (juce::uint8) (int) (255.0 - 0.8 * (255.0 - c)); };
    return juce::Colour (towardWhite (accent.getRed()), towardWhite (accent.getGreen()), towardWhite (accent.getBlue()));
}

void SlotStripComponent::SlotCard::paint (juce::Graphics& g)
{
    const auto geometry = computeFaceGeometry (getWidth(), getHeight());
    const auto rw = juce::jmax ((float) getWidth() - 1.2f, 0.0f);
    const auto rh = juce::jmax ((float) getHeight() - 1.2f, 0.0f);
    const auto cw = geometry.contentWidth;
    const auto card = juce::Rectangle<float> (0.6f, 0.6f, rw, rh);
    const auto colour = cardColour();
    // An id outside the catalogue, such as the initial -1, gives the unknown model, with badge
    // "FLT" and a shallow wave.
    const auto model = sketchModelFor (currentModelId);

    g.setGradientFill (juce::ColourGradient (juce::Colour (active ? 0xee171d27 : 0xee10131a), card.getTopLeft(),
                                             juce::Colour (active ? 0xee0f131b : 0xee0a0d12), card.getBottomRight(), false));
    g.fillRoundedRectangle (card, 8.0f);

    g.setColour (juce::Colour (0x25000000));
    g.drawRoundedRectangle ({ 1.6f, 1.6f, juce::jmax (rw - 2.0f, 0.0f), juce::jmax (rh - 2.0f, 0.0f) }, 7.0f, 1.0f);

    // The cast selects the byte overload of withAlpha, 0 to 255; the float overload expects a
    // share from 0 to 1.
    g.setColour (colour.withAlpha ((juce::uint8) (! active ? 0x54 : (selected ? 0xb8 : 0x73))));
    g.drawRoundedRectangle (card, 8.0f, selected ? 1.6f : 1.1f);

    g.setColour (juce::Colour (active ? 0xffa9b5be : 0xff6d7880));
    g.setFont (makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.drawText ("SLOT " + juce::String (slotIndex + 1), roundedRect (8.6f, 8.6f, cw, geometry.headerHeight), juce::Justification::centredLeft, true);

    const auto badgeWidth = juce::jmin (cw, 42.0f);
    const auto badge = juce::Rectangle<float> (8.6f + cw - badgeWidth, 9.6f, badgeWidth, juce::jmax (geometry.headerHeight - 2.0f, 0.0f));
    g.setColour (juce::Colour (0x18000000));
    g.fillRoundedRectangle (badge, 4.0f);
    g.setColour (colour.withAlpha ((juce::uint8) 0x80));
    g.drawRoundedRectangle (badge, 4.0f, 0.9f);
    g.setColour (juce::Colour (active ? 0xffe8eef2 : 0xff717d85));
    g.setFont (makeFont ("Avenir Next", 10.0f));
    g.drawText (slotFamilyTag (model), juce::Rectangle<int> (juce::roundToInt (badge.getX()), 10, juce::roundToInt (badge.getWidth()), juce::roundToInt (badge.getHeight())),
                juce::Justification::centred, true);

    const auto graph = juce::Rectangle<float> (8.6f, geometry.graphTop, cw, geometry.graphHeight);
    g.setGradientFill (juce::ColourGradient (juce::Colour (active ? 0x2219c6ff : 0x11111111), graph.getTopLeft(),
                                             juce::Colour (0x11000000), graph.getBottomRight(), false));
    g.fillRoundedRectangle (graph, 4.0f);
    g.setColour (juce::Colour (0x30ffffff));
    g.drawRoundedRectangle (graph, 4.0f, 0.8f);

    const auto zeroY = geometry.graphTop + geometry.graphHeight * 14.0f / 44.0f;
    g.setColour (juce::Colour (0x3a9fd3ff));
    g.drawLine (10.6f, zeroY, 8.6f + cw - 2.0f, zeroY, 0.9f);

    std::array<float, 64> levels {};
    const auto count = computeSlotSketch (model, customCurve, levels);
    const auto plotLeft = 12.6f, plotWidth = juce::jmax (cw - 8.0f, 0.0f);
    const auto plotTop = geometry.graphTop + 5.0f, plotHeight = juce::jmax (geometry.graphHeight - 10.0f, 0.0f);
    juce::Path sketch;
    for (int i = 0; i < count; ++i)
    {
        // count is 48 or 64, so the divisor is never zero and the end points meet both ends of the
        // plot in either case.
        const juce::Point<float> p { plotLeft + plotWidth * (float) i / (float) (count - 1), sketchLevelToY (levels[(size_t) i], plotTop, plotHeight) };
        if (i == 0)
            sketch.startNewSubPath (p);
        else
            sketch.lineTo (p);
    }
    // One path is stroked twice, wide and faint as a glow and then narrow and strong, so the sharp
    // line has to come second.
    const juce::PathStrokeType wide (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::PathStrokeType narrow (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (colour.withAlpha ((juce::uint8) (active ? 0x42 : 0x24)));
    g.strokePath (sketch, wide);
    g.setColour (colour.withAlpha ((juce::uint8) (active ? 0xe0 : 0x59)));
    g.strokePath (sketch, narrow);

    g.setColour (juce::Colour (active ? 0xffe8eef2 : 0xff76828b));
    g.setFont (makeFont ("Avenir Next", 11.4f));
    // The limit of one line makes a long name squeeze or end in an ellipsis instead of wrapping.
    g.drawFittedText (modelName, roundedRect (9.0f, geometry.nameTop, cw, geometry.nameHeight), juce::Justification::centredLeft, 1);
}
} // namespace kelo::ui
