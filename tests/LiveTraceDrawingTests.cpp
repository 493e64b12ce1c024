// Live displays draw the same pictures more cheaply: a dense trace strokes through the extremes of
// each pixel column, and a dot-LED readout copies its kept pictures instead of laying out text.
#include "ui/kelo/DotLedText.h"
#include "ui/kelo/TraceColumns.h"

#include "support/ComponentImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
namespace TraceColumns = kelo::ui::TraceColumns;
namespace DotLedText = kelo::ui::DotLedText;

// Pixel column of sample i, worked out apart from keepExtremes so that the test can judge it. Both
// must agree on the column edges, or a sample on an edge would count as first in one column and
// last in another. A single sample sits at x0, which avoids dividing by count - 1 = 0. Rounding is
// down, not towards zero, so positions just left of 0 do not join column 0.
long columnOf (int i, int count, float x0, float width, float scale)
{
    const auto x = count > 1 ? x0 + (float) i / (float) (count - 1) * width : x0;
    return (long) std::floor ((double) x * (double) scale);
}

} // namespace

// Thins each trace and then compares every pixel column of the result with the full data. A column
// may lose samples, but its first, last, lowest and highest values must survive, so that the
// stroke covers the same height and joins its neighbours at the same points.
TEST (TraceColumns, KeepsFirstLowestHighestAndLastOfEveryColumnInOrder)
{
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    juce::Random random (7);
    const struct
    {
        const char* name;
        std::function<float (int)> value;
        int count;
        float x0, width, scale;
    } cases[] {
        { "noise, 3.3 per column", [&] (int) { return random.nextFloat() * 2.0f - 1.0f; }, 512, 41.6f, 155.3f, 1.0f },
        { "noise, 12 per column", [&] (int) { return random.nextFloat() * 2.0f - 1.0f; }, 512, 10.0f, 42.0f, 1.0f },
        { "noise on a 2x display", [&] (int) { return random.nextFloat() * 2.0f - 1.0f; }, 512, 10.5f, 60.0f, 2.0f },
        { "sine", [] (int i) { return std::sin ((float) i * 0.37f); }, 400, 0.0f, 37.0f, 1.0f },
        { "rising ramp", [] (int i) { return (float) i; }, 300, 3.0f, 20.0f, 1.0f },
        { "square wave", [] (int i) { return (i / 5) % 2 == 0 ? 1.0f : -1.0f; }, 256, 0.0f, 30.0f, 1.0f },
        { "constant", [] (int) { return 0.25f; }, 128, 0.0f, 10.0f, 1.0f },
        { "one spike", [] (int i) { return i == 77 ? 9.0f : 0.0f; }, 200, 0.0f, 15.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        // Values are stored once because the noise functions return a new number on each call;
        // asking again later would compare different data.
        std::vector<float> values ((size_t) c.count);
        for (int i = 0; i < c.count; ++i)
            values[(size_t) i] = c.value (i);

        std::vector<int> kept;
        TraceColumns::keepExtremes (values.data(), c.count, c.x0, c.width, c.scale, kept);
        // Stops the test here when nothing was kept, since front and back of an empty vector are
        // undefined.
        ASSERT_FALSE (kept.empty()) << c.name;
        // Sorted with no equal neighbours means strictly rising: a sample that fills two roles is
        // listed once, and the stroke never runs backwards.
        EXPECT_TRUE (std::is_sorted (kept.begin(), kept.end()) && std::adjacent_find (kept.begin(), kept.end()) == kept.end()) << c.name;
        EXPECT_EQ (kept.front(), 0) << c.name;
        EXPECT_EQ (kept.back(), c.count - 1) << c.name;

        const auto firstColumn = columnOf (0, c.count, c.x0, c.width, c.scale);
        const auto columns = columnOf (c.count - 1, c.count, c.x0, c.width, c.scale) - firstColumn + 1;
        // At most four samples per column. For 512 points over 42 pixels from x = 10 there are 43
        // columns, so 172 at most.
        EXPECT_LE ((long) kept.size(), 4 * columns) << c.name;

        // Per column: the same extremes, and its first and last sample, whatever was left out.
        for (long column = firstColumn; column < firstColumn + columns; ++column)
        {
            std::vector<int> all, keptHere;
            for (int i = 0; i < c.count; ++i)
                if (columnOf (i, c.count, c.x0, c.width, c.scale) == column)
                    all.push_back (i);
            for (const auto i : kept)
                if (columnOf (i, c.count, c.x0, c.width, c.scale) == column)
                    keptHere.push_back (i);
            if (all.empty())
                continue;
            ASSERT_FALSE (keptHere.empty()) << c.name << " column " << column;
            EXPECT_EQ (keptHere.front(), all.front()) << c.name << " column " << column;
            EXPECT_EQ (keptHere.back(), all.back()) << c.name << " column " << column;
            // Compares values and not indices: when samples tie, as in the constant trace, any of
            // them may stand for the extreme.
            const auto extremes = [&] (const std::vector<int>& indices)
            {
                auto [lo, hi] = std::minmax_element (indices.begin(), indices.end(),
                                                     [&] (int a, int b) { return values[(size_t) a] < values[(size_t) b]; });
                return std::pair { values[(size_t) *lo], values[(size_t) *hi] };
            };
            EXPECT_EQ (extremes (keptHere), extremes (all)) << c.name << " column " << column;
        }
    }

    // Worked case: points a quarter pixel apart, two columns of four.
    const float values[] { 0.0f, 3.0f, -2.0f, 1.0f, 5.0f, 4.0f, -1.0f, 2.0f };
    std::vector<int> kept;
    TraceColumns::keepExtremes (values, 8, 0.0f, 1.75f, 1.0f, kept);
    // Samples 0 to 3 fill column 0 and all stay: first, highest, lowest, last. In column 1 sample
    // 4 is both first and highest, 6 is the lowest and 7 the last, so only 5 is dropped.
    EXPECT_EQ (kept, (std::vector<int> { 0, 1, 2, 3, 4, 6, 7 }));
}

TEST (TraceColumns, KeepsEveryPointWhenNoDenserThanTheColumns)
{
    const float values[] { 0.5f, -0.5f, 0.25f, 1.0f, -1.0f, 0.0f };
    // Density counts in device pixels: 6 points over 3 units at scale 2 lie 1.2 columns apart, so
    // none may go. With a width of 0, two points share a column but are its first and last.
    const struct
    {
        int count;
        float width, scale;
    } cases[] { { 6, 5.0f, 1.0f }, { 6, 200.0f, 1.0f }, { 6, 3.0f, 2.0f }, { 1, 0.0f, 1.0f }, { 2, 0.0f, 1.0f } };
    for (const auto& c : cases)
    {
        // The leftover 99 shows that the output is replaced and not appended to.
        std::vector<int> kept { 99 };
        TraceColumns::keepExtremes (values, c.count, 4.0f, c.width, c.scale, kept);
        std::vector<int> every ((size_t) c.count);
        for (int i = 0; i < c.count; ++i)
            every[(size_t) i] = i;
        EXPECT_EQ (kept, every) << c.count << " over " << c.width;
    }

    // With no samples the old content must still be cleared.
    std::vector<int> kept { 3 };
    TraceColumns::keepExtremes (values, 0, 0.0f, 10.0f, 1.0f, kept);
    EXPECT_TRUE (kept.empty());
}

// The readout's ticker copied from its kept picture against the line drawn in place, as the
// readout drew it before it kept pictures; a kept readout follows a new text at once.
TEST (DotLedReadout, KeptPicturesDrawWhatDrawingInPlaceDraws)
{
    constexpr int width = 300, height = 78;
    // The reference picture: paint draws the readout with an empty third line, and the ticker is
    // then drawn over it by hand.
    const auto drawnInPlace = [] (const juce::String& text, double timeMs, bool frames)
    {
        const auto lines = DotLedText::threeLines (text);
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff202830));
        DotLedText::paint (g, width, height, lines[0] + "\n" + lines[1] + "\n", timeMs, frames);

        const auto geometry = DotLedText::geometryFor (width, height);
        const auto font = DotLedText::fontFor (geometry);
        // One period is the text width plus a gap of 28 pixels. The text moves left 0.05 pixels
        // per millisecond, so 500 ms shifts it by 25, and fmod starts it over after a full period.
        const auto period = juce::GlyphArrangement::getStringWidth (font, lines[2]) + 28.0f;
        const auto x1 = (int) std::lround (geometry.textX - (float) std::fmod (timeMs * 0.05, (double) period));
        // A second copy one period to the right fills the space the first leaves. Both positions
        // are whole pixels, as a picture copied at a fractional offset would blur.
        const auto x2 = (int) std::lround ((float) x1 + period);
        // Keeps both copies inside the text field; without the clip they would run over the rest
        // of the readout.
        g.reduceClipRegion (geometry.textX, geometry.rowY[2], geometry.textWidth, geometry.textHeight);
        g.setFont (font);
        // The order matters: the translucent copy one pixel lower goes first, so the opaque text
        // covers it where they overlap.
        for (const auto& [colour, dy] : { std::pair { 0x2a8ab8ceu, 1 }, std::pair { 0xff98c2d7u, 0 } })
        {
            g.setColour (juce::Colour (colour));
            for (const auto x : { x1, x2 })
                g.drawText (lines[2], x, geometry.rowY[2] + dy, 4 * geometry.textWidth, geometry.textHeight,
                            juce::Justification::centredLeft, false);
        }
        return image;
    };

    // Shared by all the cases below, so each one starts with the pictures the previous one left.
    DotLedText::Pictures kept;
    const auto drawnFromPictures = [&] (const juce::String& text, double timeMs, bool frames)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff202830));
        DotLedText::paint (g, width, height, text, timeMs, frames, kept);
        return image;
    };

    // The first three rows change only the time, so the same text is drawn at new offsets; the
    // later rows change the text and would show a stale picture. The last row has no third line,
    // so its ticker is empty.
    const struct
    {
        const char* text;
        double timeMs;
        bool frames;
    } cases[] {
        { "R1  ACTIVE\nSRC LFO1\nA RUNNING STATUS LINE THAT IS WIDER THAN THE READOUT IS", 0.0, true },
        { "R1  ACTIVE\nSRC LFO1\nA RUNNING STATUS LINE THAT IS WIDER THAN THE READOUT IS", 1234.0, true },
        { "R1  ACTIVE\nSRC LFO1\nA RUNNING STATUS LINE THAT IS WIDER THAN THE READOUT IS", 9876.5, true },
        { "R2  OFF\nSRC ENV1\nSHORT", 500.0, true },
        { "MODULATORS\nSELECT A SOURCE\nTIP: HOVER OR ADJUST A PARAMETER TO SEE DETAILS.", 2200.0, false },
        { "MODULATORS\nSELECT A SOURCE", 2200.0, false },
    };
    // The argument order of the two drawings does not matter, because only one of them touches the
    // kept pictures. A difference of up to 2 is tolerated.
    for (const auto& c : cases)
        EXPECT_LE (tavo::test::largestPixelDifference (drawnFromPictures (c.text, c.timeMs, c.frames), drawnInPlace (c.text, c.timeMs, c.frames)), 2)
            << c.text << " at " << c.timeMs;
}
