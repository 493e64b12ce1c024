/*
 * Shows three lines of text from a callback on a card with a faint vertical grid. paint asks
 * shownLines for the text each time, so new details appear with the next repaint.
 */
#include "ui/kelo/modulators/previews/InfoPreview.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/modulators/previews/PreviewDrawing.h"

namespace kelo::ui
{
// A missing provider and an empty answer are treated alike. One line becomes that line and two
// blanks; of five lines the first three stay.
juce::StringArray InfoPreview::shownLines() const
{
    auto lines = getLines ? getLines() : juce::StringArray();
    if (lines.isEmpty())
        lines.add ("No source details");
    while (lines.size() < 3)
        lines.add ({});
    lines.removeRange (3, lines.size() - 3);
    return lines;
}

void InfoPreview::paint (juce::Graphics& g)
{
    const auto area = previews::drawingArea (*this);
    const auto w = area.getWidth(), h = area.getHeight();
    if (w < 20.0f || h < 20.0f)
        return;

    previews::fillCard (g, area, juce::Colour (0x31162336), juce::Colour (0x2611172a), 6.0f);

    g.setColour (juce::Colour (0x24d7e8ff));
    for (int k = 1; k <= 5; ++k)
        g.drawLine (1.0f + w * (float) k / 6.0f, 7.0f, 1.0f + w * (float) k / 6.0f, h - 5.0f, 1.0f);

    const auto lines = shownLines();
    const auto width = juce::roundToInt (juce::jmax (w - 16.0f, 0.0f));
    const auto t = juce::roundToInt (juce::jmax (h - 12.0f, 0.0f));
    // Hands out the height from the top, so the lowest row suffers first. With h = 40, t is 28 and
    // the rows get 14, 14 and 0.
    const auto k1 = juce::jmin (t, 14), k2 = juce::jmin (t - k1, 15), k3 = juce::jmin (t - k1 - k2, 15);

    const auto row = [&] (const juce::String& text, float height, int style, juce::uint32 colour, int y, int rowHeight)
    {
        g.setFont (makeFont ("Avenir Next", height, style));
        g.setColour (juce::Colour (colour));
        // Long text stays on one line and may be squeezed to a fifth of its normal width before it
        // is shortened.
        g.drawFittedText (text, 9, y, width, rowHeight, juce::Justification::centredLeft, 1, 0.2f);
    };
    row (lines[0], 10.6f, juce::Font::plain, 0xf294a3ae, 7, k1);
    row (lines[1], 11.1f, juce::Font::bold, 0xebd4f4ff, 7 + k1, k2);
    row (lines[2], 10.2f, juce::Font::plain, 0xeb94a3ae, 7 + k1 + k2, k3);
}
} // namespace kelo::ui
