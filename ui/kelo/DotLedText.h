#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/CachedLayer.h"

#include <cstdint>

namespace kelo::ui
{
// The dot-LED readout look shared by the matrix panel's LED and the modulators' information line:
// a dark panel with scan lines (and, for the matrix's readout, two frames), then three text lines,
// the first two fixed and the third running as a ticker at 50 px/s with a 28 px gap between its copies.
namespace DotLedText
{
    // The text split at its line breaks, padded or cut to exactly three lines, each trimmed.
    juce::StringArray threeLines (const juce::String& text);

    // Whether a running ticker needs repainting: the third line (or the last one of a shorter
    // text) is not blank. An empty text never needs it.
    bool tickerHasText (const juce::String& text);

    // Text geometry of a readout of the given size; rows are empty below the drawing minimum.
    struct Geometry
    {
        bool drawn = false;
        float rowHeight = 0.0f;
        int textX = 11;
        int textWidth = 0;
        int textHeight = 0;
        int rowY[3] {};
        float fontHeight = 0.0f;
    };
    Geometry geometryFor (int width, int height);

    juce::Font fontFor (const Geometry&);

    // The area the running ticker draws in: a moving ticker repaints only this, as nothing else
    // of the readout changes with time. Empty when the readout is too small to draw.
    juce::Rectangle<int> tickerArea (int width, int height);

    // What a readout keeps between paints, so a running ticker only copies two pictures: the
    // still part (panel, scan lines, frames, the two fixed lines) and the ticker's line of text,
    // each drawn again when the size, the scale or its text changes. The text's lines and the
    // pictures' keys are made again only for a new text.
    struct Pictures
    {
        CachedLayer still, ticker;
        juce::String measuredLine;
        float measuredFontHeight = 0.0f, measuredWidth = 0.0f;

        juce::String splitText;
        bool split = false, splitWithFrames = false;
        juce::StringArray lines;
        std::uint64_t stillKey = 0, tickerLineKey = 0;
    };

    // Draws the whole readout over (0, 0, width, height); timeMs drives the ticker's offset.
    // The modulators' line has no frames around its panel.
    void paint (juce::Graphics&, int width, int height, const juce::String& text, double timeMs, bool withFrames, Pictures&);
    void paint (juce::Graphics&, int width, int height, const juce::String& text, double timeMs, bool withFrames = true);
}
} // namespace kelo::ui
