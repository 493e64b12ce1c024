/*
 * Lays out and paints a three-line LED-style readout whose third line scrolls with time. The
 * geometry comes first and decides everything after it: a readout too small to draw yields an
 * empty ticker area and paints nothing. Painting splits the text only when it or the frame choice
 * changes, draws the still picture, then places two copies of the ticker picture over it, clipped
 * to the third row. The caller's Pictures carries the split text, keys and measured width from one
 * paint to the next, so it has to outlive a single call for any of that to be reused.
 */
#include "ui/kelo/DotLedText.h"

#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace kelo::ui::DotLedText
{
namespace
{
    constexpr juce::uint32 panelTop = 0xff0b1118, panelBottom = 0xff111a22, scanLine = 0x994f7084;
    constexpr juce::uint32 outerFrame = 0x44658ba3, innerFrame = 0x223d6077;
    constexpr juce::uint32 glowText = 0x2a8ab8ce, litText = 0xff98c2d7;
    constexpr float tickerPixelsPerMs = 0.05f;
    constexpr float tickerGap = 28.0f;

    // Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Ticker positions do
    // go negative.
    int roundAway (double v) { return (int) std::lround (v); }
}

juce::StringArray threeLines (const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines (text);
    while (lines.size() < 3)
        lines.add ({});
    lines.removeRange (3, lines.size());
    for (auto& line : lines)
        line = line.trim();
    return lines;
}

// Asked on every tick, so the lines are walked in place rather than split into new strings: the
// third line, or the last when there are fewer, has something other than white space. Lines end
// at "\n", "\r\n" or "\r", as StringArray::addLines splits them.
bool tickerHasText (const juce::String& text)
{
    if (text.isEmpty())
        return false;

    auto p = text.getCharPointer();
    auto lineStart = p;
    int line = 0;
    for (;;)
    {
        // Taken before the advance, so the line's range leaves out the character that ends it.
        const auto lineEnd = p;
        const auto c = p.getAndAdvance();
        if (c != 0 && c != '\n' && c != '\r')
            continue;
        // Takes "\r\n" as one break; otherwise its "\n" would count as a further, empty line and
        // the third line would be found too early.
        if (c == '\r' && *p == '\n')
            ++p;

        // [lineStart, lineEnd) is line number `line`; the third, or the last one, is tested.
        if (line == 2 || c == 0)
        {
            for (auto q = lineStart; q != lineEnd; ++q)
                if (! juce::CharacterFunctions::isWhitespace (*q))
                    return true;
            return false;
        }
        ++line;
        lineStart = p;
    }
}

Geometry geometryFor (int width, int height)
{
    Geometry g;
    const auto W = std::max ((float) width - 1.2f, 0.0f);
    const auto H = std::max ((float) height - 1.2f, 0.0f);
    // With the 1.2 taken off, the smallest readout that draws is 22 by 14 pixels. Below that the
    // row sizes stay zero and drawn stays false, which callers test first.
    if (W < 20.0f || H < 12.0f)
        return g;

    g.drawn = true;
    // For 200 by 64, H is 62.8 and a row is 58.8 / 3 = 19.6 high. Rows start at 2.6, 22.2 and
    // 41.8, rounded to 3, 22 and 42, and the font height is about 9.
    g.rowHeight = std::max (H - 4.0f, 0.0f) / 3.0f;
    g.textWidth = roundAway (std::max (W - 20.0f, 0.0f));
    g.textHeight = roundAway (g.rowHeight);
    for (int k = 0; k < 3; ++k)
        g.rowY[k] = roundAway (2.6f + (float) k * g.rowHeight);
    g.fontHeight = juce::jlimit (8.0f, 15.0f, g.rowHeight * 0.46f);
    return g;
}

juce::Font fontFor (const Geometry& g)
{
    return makeFont ("Menlo", g.fontHeight, juce::Font::bold).withExtraKerningFactor (0.15f);
}

// Has to stay the same rectangle as paint's tickerRow, since a repaint of this area alone must
// cover all that moves.
juce::Rectangle<int> tickerArea (int width, int height)
{
    const auto geometry = geometryFor (width, height);
    if (! geometry.drawn)
        return {};
    return { geometry.textX, geometry.rowY[2], geometry.textWidth, geometry.textHeight };
}

namespace
{
    // The panel, its scan lines and frames, and the two fixed lines.
    void paintStill (juce::Graphics& gr, int width, int height, const Geometry& geometry, const juce::StringArray& lines, bool withFrames)
    {
        // The 0.6 inset on each side keeps the outer frame's one-pixel stroke, which is centred on
        // its path, within the bounds.
        const auto W = (float) width - 1.2f;
        const auto H = (float) height - 1.2f;

        gr.setGradientFill (juce::ColourGradient::vertical (juce::Colour (panelTop), 0.6f, juce::Colour (panelBottom), H + 0.6f));
        gr.fillRoundedRectangle (0.6f, 0.6f, W, H, 3.0f);

        if (W - 1.4f > 2.6f)
        {
            gr.setColour (juce::Colour (scanLine));
            // Rounding puts the lines at rows 3, 5, 8, 10, 13 and so on, two or three pixels
            // apart.
            for (float y = 2.6f; y < H - 0.4f; y += 2.6f)
                gr.fillRect (2.6f, (float) roundAway (y), W - 4.0f, 1.0f);
        }

        if (withFrames)
        {
            gr.setColour (juce::Colour (outerFrame));
            gr.drawRoundedRectangle (0.6f, 0.6f, W, H, 3.0f, 1.0f);
            gr.setColour (juce::Colour (innerFrame));
            gr.drawRoundedRectangle (1.8f, 1.8f, std::max (W - 2.4f, 0.0f), std::max (H - 2.4f, 0.0f), 2.2f, 1.0f);
        }

        gr.setFont (fontFor (geometry));
        for (int k = 0; k < 2; ++k)
        {
            const juce::Rectangle<int> area (geometry.textX, geometry.rowY[k], geometry.textWidth, geometry.textHeight);
            gr.setColour (juce::Colour (glowText));
            gr.drawFittedText (lines[k], area.translated (0, 1), juce::Justification::centredLeft, 1, 0.2f);
            gr.setColour (juce::Colour (litText));
            gr.drawFittedText (lines[k], area, juce::Justification::centredLeft, 1, 0.2f);
        }
    }
}

void paint (juce::Graphics& gr, int width, int height, const juce::String& text, double timeMs, bool withFrames, Pictures& pictures)
{
    const auto geometry = geometryFor (width, height);
    if (! geometry.drawn)
        return;

    // The split flag is needed because fresh Pictures would otherwise match an empty text without
    // frames, and the lines read below would not exist.
    if (! pictures.split || pictures.splitWithFrames != withFrames || pictures.splitText != text)
    {
        pictures.lines = threeLines (text);
        // The third line is left out, so a new ticker text alone keeps this key. The line breaks
        // between the parts keep "ab", "c" distinct from "a", "bc".
        pictures.stillKey = (std::uint64_t) (juce::String (withFrames ? "framed\n" : "bare\n") + pictures.lines[0] + "\n"
                                             + pictures.lines[1]).hashCode64();
        pictures.tickerLineKey = (std::uint64_t) pictures.lines[2].hashCode64();
        pictures.splitText = text;
        pictures.splitWithFrames = withFrames;
        pictures.split = true;
    }
    const auto& lines = pictures.lines;

    pictures.still.draw (gr, width, height, pictures.stillKey, false, [&] (juce::Graphics& layer)
    {
        paintStill (layer, width, height, geometry, lines, withFrames);
    });

    const juce::Rectangle<int> tickerRow (geometry.textX, geometry.rowY[2], geometry.textWidth, geometry.textHeight);
    if (lines[2].isEmpty() || ! gr.clipRegionIntersects (tickerRow))
        return;

    if (pictures.measuredLine != lines[2] || ! juce::exactlyEqual (pictures.measuredFontHeight, geometry.fontHeight))
    {
        pictures.measuredLine = lines[2];
        pictures.measuredFontHeight = geometry.fontHeight;
        pictures.measuredWidth = juce::GlyphArrangement::getStringWidth (fontFor (geometry), lines[2]);
    }

    const auto tx = pictures.measuredWidth;
    const auto period = tx + tickerGap;
    // With a 72 px line the period is 100. At 3000 ms the text has moved 150 px, so the offset is
    // 50 and the copies start at -39 and 61. When the offset wraps, the first copy takes over the
    // second one's place.
    const auto offset = (float) std::fmod (timeMs * tickerPixelsPerMs, (double) period);
    const auto x1 = roundAway (geometry.textX - offset);
    const auto x2 = roundAway ((float) x1 + period);

    // One copy of the line, its glow one pixel lower, with room for glyphs that overhang their
    // box; placed at whole pixels, so each copy lands on the pixels drawing the text there would.
    const auto copyWidth = 4 * geometry.textWidth;
    const auto margin = (int) std::ceil (geometry.fontHeight);
    // The cap at four row widths bounds the picture's size however long the line is.
    const auto pictureWidth = std::min (copyWidth, (int) std::ceil (tx)) + 2 * margin;
    const auto pictureHeight = geometry.textHeight + 1 + 2 * margin;
    const auto tickerKey = pictures.tickerLineKey ^ ((std::uint64_t) copyWidth << 32) ^ (std::uint64_t) geometry.textHeight;

    juce::Graphics::ScopedSaveState clip (gr);
    // Cuts off the glow and margins that reach past the row, which a repaint of tickerArea alone
    // would not refresh.
    gr.reduceClipRegion (tickerRow);
    for (const auto x : { x1, x2 })
    {
        // Restores the origin after each copy; without it the second copy's offset would add to
        // the first's.
        juce::Graphics::ScopedSaveState placed (gr);
        // The text box sits one margin inside the picture, so moving the origin back by the margin
        // puts the box itself at x and the row's top.
        gr.setOrigin (x - margin, geometry.rowY[2] - margin);
        pictures.ticker.draw (gr, pictureWidth, pictureHeight, tickerKey, false, [&] (juce::Graphics& layer)
        {
            layer.setFont (fontFor (geometry));
            for (const auto& [colour, dy] : { std::pair { glowText, 1 }, std::pair { litText, 0 } })
            {
                layer.setColour (juce::Colour (colour));
                layer.drawText (lines[2], margin, margin + dy, copyWidth, geometry.textHeight, juce::Justification::centredLeft, false);
            }
        });
    }
}

void paint (juce::Graphics& gr, int width, int height, const juce::String& text, double timeMs, bool withFrames)
{
    // These last for one call, so every paint through this overload splits, measures and draws
    // afresh.
    Pictures pictures;
    paint (gr, width, height, text, timeMs, withFrames, pictures);
}
} // namespace kelo::ui::DotLedText
