/*
 * Draws a card with two lines of text and an amount bar, and passes mouse events on to three
 * callbacks. Painting depends on the component's size and the public title, detail, amount and
 * mode, none of which triggers a repaint by itself, so whoever changes a field must ask for one.
 * Sizes are held at zero or above, so a very small component gets empty text and bar areas instead
 * of negative ones.
 */
#include "ui/editor/modulation/InlineAssignmentOverlay.h"

#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
namespace
{
constexpr juce::uint32 backgroundArgb = 0xff07101a;
constexpr juce::uint32 cardTopArgb = 0xff122d45, cardBottomArgb = 0xff0b1724, cardOutlineArgb = 0xff8bdfff;
constexpr juce::uint32 titleArgb = 0xffd4f4ff, detailArgb = 0xff99d6f0;
constexpr juce::uint32 trackArgb = 0x5524374a, amberArgb = 0xc7ffc576, blueArgb = 0xc786ddff, zeroMarkerArgb = 0xc2d7f4ff;
constexpr float cornerRadius = 8.0f, outlineThickness = 1.3f, barRadius = 2.5f;
constexpr int textInset = 8, textTop = 6, titleLineMax = 16, detailLineMax = 15;
constexpr int barInsetX = 10, barInsetY = 5, barHeightMax = 5;
constexpr float minimumFillWidth = 2.0f;
} // namespace

void InlineAssignmentOverlay::mouseDown (const juce::MouseEvent& e)
{
    // Calling an empty std::function throws, so an overlay without handlers ignores the event.
    if (onMouseDown)
        onMouseDown (e);
}

void InlineAssignmentOverlay::mouseDrag (const juce::MouseEvent& e)
{
    if (onMouseDrag)
        onMouseDrag (e);
}

void InlineAssignmentOverlay::mouseUp (const juce::MouseEvent& e)
{
    if (onMouseUp)
        onMouseUp (e);
}

void InlineAssignmentOverlay::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (backgroundArgb));

    const juce::Rectangle<float> card (1.0f, 1.0f, (float) juce::jmax (w - 2, 0), (float) juce::jmax (h - 2, 0));
    g.setGradientFill (juce::ColourGradient (juce::Colour (cardTopArgb), 1.0f, 1.0f, juce::Colour (cardBottomArgb), 1.0f,
                                             1.0f + card.getHeight(), false));
    g.fillRoundedRectangle (card, cornerRadius);
    g.setColour (juce::Colour (cardOutlineArgb));
    g.drawRoundedRectangle (card, cornerRadius, outlineThickness);

    const auto textWidth = juce::jmax (w - 2 * textInset, 0);
    const auto textSpace = juce::jmax (h - 2 * textTop, 0);
    const auto titleHeight = juce::jmin (textSpace, titleLineMax);
    g.setColour (juce::Colour (titleArgb));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 11.2f, juce::Font::bold));
    g.drawFittedText (title, textInset, textTop, textWidth, titleHeight, juce::Justification::centredLeft, 1);

    g.setColour (juce::Colour (detailArgb));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 10.2f, juce::Font::plain));
    g.drawFittedText (detail, textInset, textTop + titleHeight, textWidth, juce::jmin (textSpace - titleHeight, detailLineMax),
                      juce::Justification::centredLeft, 1);

    // The amount bar along the bottom of the area inside the insets.
    const auto barSpace = juce::jmax (h - 2 * barInsetY, 0);
    const auto trackWidth = (float) juce::jmax (w - 2 * barInsetX, 0);
    const auto barHeight = (float) juce::jmin (barSpace, barHeightMax);
    // At a height of 66 the bar is 5 high and runs from 56 to 61.
    const auto barTop = (float) (barInsetY + barSpace) - barHeight;
    const auto left = (float) barInsetX;
    g.setColour (juce::Colour (trackArgb));
    g.fillRoundedRectangle ({ left, barTop, trackWidth, barHeight }, barRadius);

    const auto bipolar = mode == 2;
    const auto zero = bipolar ? left + trackWidth / 2.0f : left;
    // In mode 2 the amount must already lie in -1 to 1, as it is not limited here. With a width of
    // 260 the track is 240 long from x = 10, so -0.3 ends at 94 and the bar fills 94 to 130; in
    // mode 0 an amount of 0.35 fills 84 pixels from the left.
    const auto end = bipolar ? left + trackWidth * (amount + 1.0f) / 2.0f
                             : left + juce::jmin (std::abs (amount), 1.0f) * trackWidth;
    const auto amber = bipolar ? amount < 0.0f : mode == 1;
    g.setColour (juce::Colour (amber ? amberArgb : blueArgb));
    // The minimum width leaves a small mark at an amount of zero.
    g.fillRoundedRectangle ({ juce::jmin (end, zero), barTop, juce::jmax (std::abs (end - zero), minimumFillWidth), barHeight },
                            barRadius);

    g.setColour (juce::Colour (zeroMarkerArgb));
    g.drawLine (zero, barTop - 2.0f, zero, barTop + barHeight + 2.0f, 1.0f);
}
} // namespace tavo::ui
