// The linear slider: groove, fill, thumb and the modulation marks, as geometry and as renders
// compared with each other.
#include <gtest/gtest.h>

#include "ui/kelo/KnobModulationProperties.h"
#include "ui/kelo/LinearSliderGeometry.h"
#include "ui/kelo/ModernLookAndFeel.h"

namespace
{
namespace props = kelo::ui::knobprops;
using kelo::ui::linearSliderMarks;
using kelo::ui::SliderModulation;

// The three numbers are proportions of the groove, not pixels: 0.75 on a 200-pixel groove starting
// at 10 is pixel 160. An empty SliderModulation stands for no modulation.
SliderModulation modulation (float final, float lo, float hi, bool reflect)
{
    return { true, final, lo, hi, reflect };
}

// The style handed to the drawing call is the same for all sliders, so any difference in
// orientation has to come from the slider object itself. The image starts out transparent, and the
// position is in pixels.
juce::Image drawSlider (juce::Slider& slider, int width, int height, float sliderPos)
{
    kelo::ui::ModernLookAndFeel lnf;
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    lnf.drawLinearSlider (g, 0, 0, width, height, sliderPos, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
    return image;
}

// Compares position and size within a thousandth of a pixel, because the edges come from float
// arithmetic.
void expectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 1.0e-3f);
    EXPECT_NEAR (actual.getY(), expected.getY(), 1.0e-3f);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1.0e-3f);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1.0e-3f);
}

// Walks the size of the first image, so both must have the same dimensions. The first differing
// pixel ends the search.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}
} // namespace

// The two-value and three-value styles are drawn lying down even when their name says vertical;
// the render comparison further down relies on the same rule.
TEST (LinearSliderDrawing, OnlyThePlainVerticalStylesStandUp)
{
    using S = juce::Slider;
    for (const auto style : { S::LinearVertical, S::LinearBarVertical })
        EXPECT_TRUE (kelo::ui::drawsVertically (style)) << style;
    for (const auto style : { S::LinearHorizontal, S::LinearBar, S::TwoValueVertical, S::ThreeValueVertical,
                              S::TwoValueHorizontal, S::ThreeValueHorizontal })
        EXPECT_FALSE (kelo::ui::drawsVertically (style)) << style;
}

TEST (LinearSliderDrawing, GrooveThumbAndMarksPlacement)
{
    // Horizontal, 212 x 30 at (4, 10): groove from x 10, 200 long, at y 22.
    {
        // The groove keeps 6 pixels free at each end: 4 + 6 = 10 and 212 - 12 = 200. The range
        // runs from 10 + 0.2 x 200 = 50 to 110, and the final value 0.75 sits at 160, so its
        // 4-pixel marker starts at 158.
        const auto s = linearSliderMarks (4, 10, 212, 30, 60.0f, false, modulation (0.75f, 0.2f, 0.5f, false));
        expectNear (s.groove, juce::Rectangle<float> (10.0f, 22.0f, 200.0f, 6.0f));
        EXPECT_FLOAT_EQ (s.thumbPosition, 60.0f);
        expectNear (s.fill, juce::Rectangle<float> (10.0f, 22.0f, 50.0f, 6.0f));
        expectNear (s.thumb, juce::Rectangle<float> (53.0f, 18.0f, 14.0f, 14.0f));
        expectNear (s.rangeBar, juce::Rectangle<float> (50.0f, 23.0f, 60.0f, 4.0f));
        EXPECT_EQ (s.tick, juce::Line<float> (60.0f, 17.0f, 60.0f, 33.0f));
        // An assertion rather than an expectation, since the next line dereferences the optional.
        ASSERT_TRUE (s.finalMarker.has_value());
        expectNear (*s.finalMarker, juce::Rectangle<float> (158.0f, 17.0f, 4.0f, 16.0f));
    }
    // Vertical, 30 x 212 at (0, 0): groove x 10, from y 6 to 206.
    {
        // Vertical proportions count up from the bottom at 206: 0.5 is at 106 and 0.2 at 166, a
        // bar of 60. The fill reaches from the thumb at 150 down to 206, which is 56.
        const auto s = linearSliderMarks (0, 0, 30, 212, 150.0f, true, modulation (0.25f, 0.2f, 0.5f, false));
        expectNear (s.groove, juce::Rectangle<float> (10.0f, 6.0f, 10.0f, 200.0f));
        expectNear (s.fill, juce::Rectangle<float> (10.0f, 150.0f, 10.0f, 56.0f));
        expectNear (s.thumb, juce::Rectangle<float> (8.0f, 143.0f, 14.0f, 14.0f));
        expectNear (s.rangeBar, juce::Rectangle<float> (13.0f, 106.0f, 4.0f, 60.0f));
        EXPECT_EQ (s.tick, juce::Line<float> (5.0f, 150.0f, 25.0f, 150.0f));
        ASSERT_TRUE (s.finalMarker.has_value());
        expectNear (*s.finalMarker, juce::Rectangle<float> (5.0f, 154.0f, 20.0f, 4.0f));
    }
}

// With reflection on, thumb and fill show the modulated value while the tick stays at the slider's
// own position, 60. A separate final marker would sit under the thumb, so there is none.
TEST (LinearSliderDrawing, ReflectedValueMovesThumbAndFillButNotTheTick)
{
    for (const auto vertical : { false, true })
    {
        SCOPED_TRACE (vertical);
        const auto s = linearSliderMarks (0, 0, vertical ? 30 : 212, vertical ? 212 : 30, 60.0f, vertical,
                                          modulation (0.75f, 0.2f, 0.9f, true));
        // For 0.75 this gives 206 - 150 = 56 when vertical and 6 + 150 = 156 when horizontal.
        const auto finalPosition = vertical ? 206.0f - 0.75f * 200.0f : 6.0f + 0.75f * 200.0f;
        EXPECT_FLOAT_EQ (s.thumbPosition, finalPosition);
        // The moving edge of the fill is its top when vertical and its right side when horizontal.
        EXPECT_FLOAT_EQ (vertical ? s.fill.getY() : s.fill.getRight(), finalPosition);
        EXPECT_FLOAT_EQ (vertical ? s.thumb.getCentreY() : s.thumb.getCentreX(), finalPosition);
        EXPECT_FLOAT_EQ (vertical ? s.tick.getStartY() : s.tick.getStartX(), 60.0f);
        EXPECT_FALSE (s.finalMarker.has_value());
    }
}

TEST (LinearSliderDrawing, NarrowRangesStillShowAndShortSlidersKeepTheirThumb)
{
    // The range is 0.001 x 200 = 0.2 pixels wide, which would hardly show; it is widened to 2. The
    // vertical case does the same for an empty range.
    const auto horizontal = linearSliderMarks (0, 0, 212, 30, 60.0f, false, modulation (0.5f, 0.5f, 0.501f, false));
    EXPECT_FLOAT_EQ (horizontal.rangeBar.getWidth(), 2.0f);
    const auto vertical = linearSliderMarks (0, 0, 30, 212, 60.0f, true, modulation (0.5f, 0.5f, 0.5f, false));
    EXPECT_FLOAT_EQ (vertical.rangeBar.getHeight(), 2.0f);

    // The 12 pixels are used up by the two 6-pixel margins, so the groove has length 0. The thumb
    // still follows the given position.
    const auto tiny = linearSliderMarks (0, 0, 12, 30, 3.0f, false, {});
    EXPECT_FLOAT_EQ (tiny.length, 0.0f);
    EXPECT_FLOAT_EQ (tiny.thumb.getCentreX(), 3.0f);
    EXPECT_FALSE (tiny.hasModulation);
}

TEST (LinearSliderDrawing, TwoValueVerticalDrawsAsAHorizontalGroove)
{
    // The square image leaves room for either direction, so a wrong orientation shows up as
    // different pixels and is not hidden by the shape of the area.
    juce::Slider twoValue { juce::Slider::TwoValueVertical, juce::Slider::NoTextBox };
    juce::Slider horizontal { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Slider vertical { juce::Slider::LinearVertical, juce::Slider::NoTextBox };

    EXPECT_TRUE (samePixels (drawSlider (twoValue, 120, 120, 70.0f), drawSlider (horizontal, 120, 120, 70.0f)));
    EXPECT_FALSE (samePixels (drawSlider (vertical, 120, 120, 70.0f), drawSlider (horizontal, 120, 120, 70.0f)));
}

TEST (LinearSliderDrawing, WithoutTheUpperEndNoModulationIsDrawn)
{
    juce::Slider plain, partial, complete;
    // Has the final value, the lower end, reflection and a colour, but no upper end. It must then
    // look like a slider without any modulation properties, reflection included.
    partial.getProperties().set (props::modFinal, 0.9);
    partial.getProperties().set (props::modMin, 0.1);
    partial.getProperties().set (props::modReflectValue, true);
    partial.getProperties().set (props::modSourceArgb, (int) 0xffff0000u);
    complete.getProperties().set (props::modFinal, 0.9);
    complete.getProperties().set (props::modMin, 0.1);
    complete.getProperties().set (props::modMax, 0.4);

    EXPECT_TRUE (samePixels (drawSlider (partial, 200, 30, 50.0f), drawSlider (plain, 200, 30, 50.0f)));
    // The counterpart: once both ends are there, something is drawn. Without it the check above
    // would also pass if modulation were not drawn at all.
    EXPECT_FALSE (samePixels (drawSlider (complete, 200, 30, 50.0f), drawSlider (plain, 200, 30, 50.0f)));
}

TEST (LinearSliderDrawing, ReflectionDropsOnlyTheMarkerWhenTheSliderSitsAtTheFinalValue)
{
    // With the slider already at the final value, reflecting changes nothing but the marker.
    juce::Slider shown, reflected;
    for (auto* s : { &shown, &reflected })
    {
        s->getProperties().set (props::modFinal, 0.5);
        s->getProperties().set (props::modMin, 0.1);
        s->getProperties().set (props::modMax, 0.9);
    }
    reflected.getProperties().set (props::modReflectValue, true);

    // Pixel 106 is the middle of the groove, 6 + 0.5 x 200, so reflecting to the final value 0.5
    // leaves the thumb where it is.
    const auto a = drawSlider (shown, 212, 30, 106.0f), b = drawSlider (reflected, 212, 30, 106.0f);
    EXPECT_FALSE (samePixels (a, b));
    // Away from the marker's column (x 104..108), both are the same.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 212; ++x)
        {
            // Leaves out 10 pixels on either side of 106, which covers the marker and the 14-pixel
            // thumb around it.
            if (x < 96 || x > 116)
            {
                EXPECT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y)) << x << ", " << y;
            }
        }
}
