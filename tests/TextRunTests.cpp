/*
 * Checks a text run, laid out once and then drawn at many positions, against JUCE's own text
 * drawing. One test renders both over the same backdrop and compares the pixels, one checks which
 * font, text, box and justification a run accepts as its own, and one scans a rendered run for
 * inked rows and compares them with the rows it reports. In each, layOut comes before the run is
 * drawn or asked for its ink.
 */
#include "support/ComponentImages.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/TextRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A backdrop with texture, so a blend that differs shows.
void paintBackdrop (juce::Graphics& g, int width, int height)
{
    g.setGradientFill ({ juce::Colour (0xff183246), 0.0f, 0.0f, juce::Colour (0xff0b1825), (float) width, (float) height, false });
    g.fillAll();
}

// The scale is applied first, so the clip and the text positions are given in unscaled units: at
// 1.5 the 260 by 40 line becomes a 390 by 60 image. The backdrop is painted before the clip is
// set, so it fills the whole image and only the text is cut.
juce::Image drawLine (float scale, juce::Rectangle<int> clip, const std::function<void (juce::Graphics&)>& drawText)
{
    constexpr int width = 260, height = 40;
    juce::Image image (juce::Image::ARGB, juce::roundToInt (width * scale), juce::roundToInt (height * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paintBackdrop (g, width, height);
    g.reduceClipRegion (clip);
    g.setColour (juce::Colour (0xffdff7ff));
    drawText (g);
    return image;
}
} // namespace

// The running line draws from a run laid out once; each step must give drawText's pixels, with the
// line starting left of the clip, inside it and past it, at display scales 1, 1.5 and 2.
TEST (TextRun, DrawsWhatDrawTextDrawsWhereverTheClipCutsTheLine)
{
    // The second text needs fromUTF8 because its bytes are not plain ASCII.
    const juce::String texts[] { "Select any control to view details.",
                                 juce::String::fromUTF8 ("LFO1 \xe2\x86\x92 Cutoff  \xc2\xb7  +42%  \xc2\xb5s  WIDE"),
                                 "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww ij" };
    const juce::Font fonts[] { kelo::ui::makeFont ("Avenir Next", 12.5f), kelo::ui::makeFont ("Menlo", 14.0f, juce::Font::bold) };
    const juce::Rectangle<int> clip { 40, 6, 150, 22 };
    // The clip spans x from 40 to 190. 38 and 41 start the line just either side of its left edge,
    // 189 in its last unscaled column and 191 just past it, while 400 lies beyond the 260-wide
    // image. At -700, a box up to 740 wide ends before the clip begins.
    const int starts[] { -700, -333, -57, 0, 38, 41, 117, 189, 191, 400 };

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
        for (const auto& font : fonts)
            for (const auto& text : texts)
            {
                // Rounding up and adding 4 leaves the box wider than the text, so fitting it plays
                // no part in the comparison: a width of 101.2 gives 106.
                const auto copyWidth = (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, text)) + 4;
                kelo::ui::TextRun run;
                run.layOut (font, text, juce::Point<int> (copyWidth, 22).toFloat(), juce::Justification::centredLeft);
                ASSERT_TRUE (run.holds (font, text, juce::Point<int> (copyWidth, 22).toFloat(), juce::Justification::centredLeft));

                for (const auto x : starts)
                {
                    SCOPED_TRACE (text + " at " + juce::String (x) + ", scale " + juce::String (scale));
                    const auto expected = drawLine (scale, clip, [&] (juce::Graphics& g)
                    {
                        g.setFont (font);
                        g.drawText (text, juce::Rectangle<int> (x, 6, copyWidth, 22), juce::Justification::centredLeft, false);
                    });
                    // The run was laid out without a position; x and 6 enter only here, as the top
                    // left corner that drawText's rectangle has above. Reusing one run for the
                    // whole list of starts shows that drawing it does not disturb its layout.
                    const auto drawn = drawLine (scale, clip, [&] (juce::Graphics& g) { run.draw (g, juce::Point<int> (x, 6).toFloat()); });
                    EXPECT_EQ (tavo::test::firstPixelDifference (drawn, expected), "");
                }
            }
}

TEST (TextRun, HoldsOnlyTheLayoutItWasMadeFor)
{
    const auto font = kelo::ui::makeFont ("Avenir Next", 12.5f);
    kelo::ui::TextRun run;
    // A run that was never laid out must refuse even an empty text in an empty box, which could
    // otherwise match its initial values.
    EXPECT_FALSE (run.holds (font, "", { 0.0f, 0.0f }, juce::Justification::centredLeft));
    run.layOut (font, "PEAK", { 80.0f, 20.0f }, juce::Justification::centredLeft);
    EXPECT_TRUE (run.holds (font, "PEAK", { 80.0f, 20.0f }, juce::Justification::centredLeft));
    // From here each check changes one of the four inputs and keeps the other three, so a failure
    // names the input that holds ignores.
    EXPECT_FALSE (run.holds (font, "PEAKS", { 80.0f, 20.0f }, juce::Justification::centredLeft));
    EXPECT_FALSE (run.holds (font.withHeight (14.0f), "PEAK", { 80.0f, 20.0f }, juce::Justification::centredLeft));
    EXPECT_FALSE (run.holds (font, "PEAK", { 81.0f, 20.0f }, juce::Justification::centredLeft));
    EXPECT_FALSE (run.holds (font, "PEAK", { 80.0f, 20.0f }, juce::Justification::centred));
}

// The rows a run reports as inked hold every pixel it draws, give or take two pixels (a glyph's
// baseline is moved up to a whole device row, and its edges are smoothed), and its glyphs do reach
// them: a repaint of those rows alone must show the whole line.
TEST (TextRun, InkRowsHoldEveryPixelTheRunDraws)
{
    const juce::String texts[] { "Select any control to view details.", "CAPITALS ONLY, AND A COMMA",
                                 juce::String::fromUTF8 ("\xc3\x85NGSTR\xc3\x96M gjpqy \xc5\xb8 \xe2\x86\x92 \xe2\x88\xab dx"),
                                 "________", "'''" };
    const juce::Font fonts[] { kelo::ui::makeFont ("Avenir Next", 12.5f), kelo::ui::makeFont ("Menlo", 14.0f, juce::Font::bold) };
    // Taller than the 22 used above, to leave spare rows around the centred line for accents and
    // descenders.
    constexpr int boxHeight = 34;
    for (const auto scale : { 1.0f, 1.5f, 2.0f })
        for (const auto& font : fonts)
            for (const auto& text : texts)
            {
                const auto width = (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, text)) + 4;
                kelo::ui::TextRun run;
                run.layOut (font, text, juce::Point<int> (width, boxHeight).toFloat(), juce::Justification::centredLeft);
                const auto ink = run.inkRows();
                ASSERT_FALSE (ink.isEmpty()) << text;

                // The image starts out transparent and gets no backdrop, so a pixel with any alpha
                // at all was drawn by the run.
                juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) width * scale), juce::roundToInt (boxHeight * scale), true);
                {
                    // The inner scope ends the graphics context before the pixels are read back.
                    juce::Graphics g (image);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.setColour (juce::Colours::white);
                    run.draw (g, {});
                }
                int firstRow = -1, lastRow = -1;
                for (int y = 0; y < image.getHeight(); ++y)
                    for (int x = 0; x < image.getWidth(); ++x)
                        if (image.getPixelAt (x, y).getAlpha() != 0)
                        {
                            // The first inked row is kept once set, while the last moves down with
                            // each inked row. One pixel is enough to count a row, hence the break.
                            firstRow = firstRow < 0 ? y : firstRow;
                            lastRow = y;
                            break;
                        }
                // Both rows stay at -1 if nothing was drawn, and the arithmetic below would then
                // mean nothing.
                ASSERT_GE (firstRow, 0) << text;
                // Device rows, then back to the box's rows.
                const auto top = (float) firstRow / scale, bottom = (float) (lastRow + 1) / scale;
                // With device rows 12 to 32 at scale 1.5, top is 12 / 1.5 = 8 and bottom is 33 /
                // 1.5 = 22; the added one makes the bottom exclusive, like the end of a range.
                // Here the reported start may then be at most 10 and the reported end at least 20.
                EXPECT_GE (top, ink.getStart() - 2.0f) << text << " at scale " << scale;
                EXPECT_LE (bottom, ink.getEnd() + 2.0f) << text << " at scale " << scale;
                EXPECT_LE (ink.getStart(), top + 2.0f) << text << " at scale " << scale << ": more rows than it inks";
                EXPECT_GE (ink.getEnd(), bottom - 2.0f) << text << " at scale " << scale << ": more rows than it inks";
            }
}
