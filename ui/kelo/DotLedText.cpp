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

bool tickerHasText (const juce::String& text)
{
    if (text.isEmpty())
        return false;
    juce::StringArray lines;
    lines.addLines (text);
    if (lines.isEmpty())
        return false;
    const auto& tested = lines.size() >= 3 ? lines[2] : lines[lines.size() - 1];
    return tested.trim().isNotEmpty();
}

Geometry geometryFor (int width, int height)
{
    Geometry g;
    const auto W = std::max ((float) width - 1.2f, 0.0f);
    const auto H = std::max ((float) height - 1.2f, 0.0f);
    if (W < 20.0f || H < 12.0f)
        return g;

    g.drawn = true;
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

juce::Rectangle<int> tickerArea (int width, int height)
{
    const auto geometry = geometryFor (width, height);
    if (! geometry.drawn)
        return {};
    return { geometry.textX, geometry.rowY[2], geometry.textWidth, geometry.textHeight };
}

void paint (juce::Graphics& gr, int width, int height, const juce::String& text, double timeMs, bool withFrames)
{
    const auto geometry = geometryFor (width, height);
    if (! geometry.drawn)
        return;

    const auto W = (float) width - 1.2f;
    const auto H = (float) height - 1.2f;

    gr.setGradientFill (juce::ColourGradient::vertical (juce::Colour (panelTop), 0.6f, juce::Colour (panelBottom), H + 0.6f));
    gr.fillRoundedRectangle (0.6f, 0.6f, W, H, 3.0f);

    if (W - 1.4f > 2.6f)
    {
        gr.setColour (juce::Colour (scanLine));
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

    const auto lines = threeLines (text);
    const auto font = fontFor (geometry);
    gr.setFont (font);

    auto drawFixed = [&] (const juce::String& line, int y)
    {
        const juce::Rectangle<int> area (geometry.textX, y, geometry.textWidth, geometry.textHeight);
        gr.setColour (juce::Colour (glowText));
        gr.drawFittedText (line, area.translated (0, 1), juce::Justification::centredLeft, 1, 0.2f);
        gr.setColour (juce::Colour (litText));
        gr.drawFittedText (line, area, juce::Justification::centredLeft, 1, 0.2f);
    };

    drawFixed (lines[0], geometry.rowY[0]);
    drawFixed (lines[1], geometry.rowY[1]);

    if (lines[2].isEmpty())
    {
        drawFixed (lines[2], geometry.rowY[2]);
        return;
    }

    const auto tx = juce::GlyphArrangement::getStringWidth (font, lines[2]);
    const auto period = tx + tickerGap;
    const auto offset = (float) std::fmod (timeMs * tickerPixelsPerMs, (double) period);
    const auto x1 = roundAway (geometry.textX - offset);
    const auto x2 = roundAway ((float) x1 + period);

    juce::Graphics::ScopedSaveState clip (gr);
    gr.reduceClipRegion (geometry.textX, geometry.rowY[2], geometry.textWidth, geometry.textHeight);
    const auto copyWidth = 4 * geometry.textWidth;
    for (const auto& [colour, dy] : { std::pair { glowText, 1 }, std::pair { litText, 0 } })
    {
        gr.setColour (juce::Colour (colour));
        for (const auto x : { x1, x2 })
            gr.drawText (lines[2], x, geometry.rowY[2] + dy, copyWidth, geometry.textHeight, juce::Justification::centredLeft, false);
    }
}
} // namespace kelo::ui::DotLedText
