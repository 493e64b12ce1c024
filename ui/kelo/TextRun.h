#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace kelo::ui
{
// One line of text laid out once, the way juce::Graphics::drawText lays it out in a box of the
// given size, then drawn at any place with only the glyphs that can reach the clip. A running
// line that shows a few words of a long text draws the pixels drawText would, without looking up
// every glyph of the whole line on every frame.
class TextRun
{
public:
    TextRun() = default;

    // True when the run already holds this text laid out this way.
    bool holds (const juce::Font&, const juce::String&, juce::Point<float> boxSize, juce::Justification) const;

    void layOut (const juce::Font&, const juce::String&, juce::Point<float> boxSize, juce::Justification);

    // Draws the run as drawText would draw it in a box of its size whose top left is at origin.
    void draw (juce::Graphics&, juce::Point<float> origin) const;

    // The rows, from the box's top, that the glyphs' outlines cover (the line's height for a glyph
    // without one); empty for a run that draws nothing. Drawn pixels can reach two pixels past
    // them: a glyph's baseline is moved up to the whole device row above, and its edges are smoothed.
    juce::Range<float> inkRows() const noexcept { return ink; }

private:
    juce::Font font { juce::FontOptions {} };
    juce::String text;
    juce::Point<float> size;
    juce::Justification justification { juce::Justification::left };
    juce::GlyphArrangement glyphs;
    struct Reach
    {
        float left, right;   // how far a glyph's ink can reach either side
        bool draws;          // whitespace draws nothing
    };
    std::vector<Reach> reach;   // one per glyph, kept with the layout so a frame measures nothing
    juce::Range<float> ink;
    bool laidOut = false;
};
} // namespace kelo::ui
