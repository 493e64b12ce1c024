#include "ui/kelo/TextRun.h"

namespace kelo::ui
{
bool TextRun::holds (const juce::Font& f, const juce::String& s, juce::Point<float> boxSize, juce::Justification j) const
{
    return laidOut && font == f && text == s && size == boxSize && justification == j;
}

void TextRun::layOut (const juce::Font& f, const juce::String& s, juce::Point<float> boxSize, juce::Justification j)
{
    font = f;
    text = s;
    size = boxSize;
    justification = j;
    laidOut = true;
    jassert (! font.isUnderlined());   // underlines are drawn across glyphs, which a run leaves out

    // The same steps drawText takes: the line at the origin, no ellipsis, then justified in the box.
    glyphs.clear();
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, size.x, false);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), 0.0f, 0.0f, size.x, size.y, justification);

    // A glyph's ink can stand out of its advance box; its height either side is ample.
    reach.clear();
    ink = {};
    bool anyInk = false;
    for (const auto& glyph : glyphs)
    {
        const auto margin = glyph.getBounds().getHeight();
        reach.push_back ({ glyph.getLeft() - margin, glyph.getRight() + margin, ! glyph.isWhitespace() });

        if (glyph.isWhitespace())
            continue;
        juce::Path outline;
        glyph.createPath (outline);
        const auto bounds = outline.isEmpty() ? glyph.getBounds() : outline.getBounds();
        const auto rows = juce::Range<float> (bounds.getY(), bounds.getBottom());
        ink = anyInk ? ink.getUnionWith (rows) : rows;
        anyInk = true;
    }
}

void TextRun::draw (juce::Graphics& g, juce::Point<float> origin) const
{
    auto& context = g.getInternalContext();
    const auto clip = context.getClipBounds();
    // drawText draws nothing of a box that lies outside the clip, even ink that would reach it.
    if (! clip.intersects (juce::Rectangle<float> (origin.x, origin.y, size.x, size.y).getSmallestIntegerContainer()))
        return;

    const auto left = (float) clip.getX() - origin.x, right = (float) clip.getRight() - origin.x;
    const auto transform = juce::AffineTransform::translation (origin);

    // Each glyph is drawn on its own, as drawText draws them, so leaving out the ones that
    // cannot reach the clip changes no pixel.
    context.saveState();
    auto r = reach.begin();
    for (const auto& glyph : glyphs)
    {
        if (r->draws && r->right >= left && r->left <= right)
            glyph.draw (g, transform);
        ++r;
    }
    context.restoreState();
}
} // namespace kelo::ui
