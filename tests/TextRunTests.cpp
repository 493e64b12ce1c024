#include "support/ComponentImages.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/TextRun.h"

#include <gtest/gtest.h>

namespace
{
// A backdrop with texture, so a blend that differs shows.
void paintBackdrop (juce::Graphics& g, int width, int height)
{
    g.setGradientFill ({ juce::Colour (0xff183246), 0.0f, 0.0f, juce::Colour (0xff0b1825), (float) width, (float) height, false });
    g.fillAll();
}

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
    const juce::String texts[] { "Select any control to view details.",
                                 juce::String::fromUTF8 ("LFO1 \xe2\x86\x92 Cutoff  \xc2\xb7  +42%  \xc2\xb5s  WIDE"),
                                 "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww ij" };
    const juce::Font fonts[] { kelo::ui::makeFont ("Avenir Next", 12.5f), kelo::ui::makeFont ("Menlo", 14.0f, juce::Font::bold) };
    const juce::Rectangle<int> clip { 40, 6, 150, 22 };
    const int starts[] { -700, -333, -57, 0, 38, 41, 117, 189, 191, 400 };

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
        for (const auto& font : fonts)
            for (const auto& text : texts)
            {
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
                    const auto drawn = drawLine (scale, clip, [&] (juce::Graphics& g) { run.draw (g, juce::Point<int> (x, 6).toFloat()); });
                    EXPECT_EQ (tavo::test::firstPixelDifference (drawn, expected), "");
                }
            }
}

TEST (TextRun, HoldsOnlyTheLayoutItWasMadeFor)
{
    const auto font = kelo::ui::makeFont ("Avenir Next", 12.5f);
    kelo::ui::TextRun run;
    EXPECT_FALSE (run.holds (font, "", { 0.0f, 0.0f }, juce::Justification::centredLeft));
    run.layOut (font, "PEAK", { 80.0f, 20.0f }, juce::Justification::centredLeft);
    EXPECT_TRUE (run.holds (font, "PEAK", { 80.0f, 20.0f }, juce::Justification::centredLeft));
    EXPECT_FALSE (run.holds (font, "PEAKS", { 80.0f, 20.0f }, juce::Justification::centredLeft));
    EXPECT_FALSE (run.holds (font.withHeight (14.0f), "PEAK", { 80.0f, 20.0f }, juce::Justification::centredLeft));
    EXPECT_FALSE (run.holds (font, "PEAK", { 81.0f, 20.0f }, juce::Justification::centredLeft));
    EXPECT_FALSE (run.holds (font, "PEAK", { 80.0f, 20.0f }, juce::Justification::centred));
}
