/*
 * Turns a slider's bounds, pixel position and modulation range into shapes to paint, and draws
 * nothing itself. The painting code asks for the orientation first and passes it in with the
 * modulation read from the slider. Normalised modulation values are scaled by the groove length,
 * while sliderPos is already a pixel coordinate and is used unscaled. No state is kept between
 * calls.
 */
#include "ui/kelo/LinearSliderGeometry.h"

namespace kelo::ui
{
namespace
{
constexpr float grooveInset = 6.0f;
constexpr float verticalGrooveWidth = 10.0f, horizontalGrooveHeight = 6.0f;
constexpr float thumbDiameter = 14.0f;
constexpr float minimumBarLength = 2.0f;
} // namespace

bool drawsVertically (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical;
}

LinearSliderMarks linearSliderMarks (int x, int y, int width, int height, float sliderPos, bool vertical,
                                     const SliderModulation& mod)
{
    LinearSliderMarks s;
    s.vertical = vertical;
    s.hasModulation = mod.present;
    const auto reflect = mod.present && mod.reflect;
    const auto fx = static_cast<float> (x), fy = static_cast<float> (y);

    if (vertical)
    {
        // Half the 10 px groove width is taken off, so the groove is centred across the slider.
        const auto gx = fx + static_cast<float> (width) / 2.0f - 5.0f;
        const auto top = fy + grooveInset;
        const auto L = static_cast<float> (height) - 2.0f * grooveInset;
        const auto bottom = top + L;
        // Vertical values grow upwards from the bottom: with y 0 and height 112, L is 100 and
        // bottom 106, so a final value of 0.25 puts the thumb at 81.
        const auto t = reflect ? bottom - mod.final * L : sliderPos;

        s.groove = { gx, top, verticalGrooveWidth, L };
        s.length = L;
        s.thumbPosition = t;
        s.fill = { gx, t, verticalGrooveWidth, bottom - t };
        s.fillFrom = { gx, bottom };
        s.fillTo = { gx, t };
        s.thumb = { gx - 2.0f, t - 7.0f, thumbDiameter, thumbDiameter };

        if (mod.present)
        {
            // The bar starts at the high end because y grows downwards; a range too short to see
            // is lengthened to 2 px below that point.
            s.rangeBar = { gx + 3.0f, bottom - mod.hi * L, 4.0f, std::max ((mod.hi - mod.lo) * L, minimumBarLength) };
            s.tick = { gx - 5.0f, sliderPos, gx + 15.0f, sliderPos };
            if (! mod.reflect)
                s.finalMarker = juce::Rectangle<float> { gx - 5.0f, bottom - mod.final * L - 2.0f, 20.0f, 4.0f };
        }
    }
    else
    {
        const auto left = fx + grooveInset;
        const auto L = static_cast<float> (width) - 2.0f * grooveInset;
        const auto gy = fy + static_cast<float> (height) / 2.0f - 3.0f;
        const auto t = reflect ? left + mod.final * L : sliderPos;

        s.groove = { left, gy, L, horizontalGrooveHeight };
        s.length = L;
        s.thumbPosition = t;
        s.fill = { left, gy, t - left, horizontalGrooveHeight };
        s.fillFrom = { left, gy };
        s.fillTo = { t, gy + horizontalGrooveHeight };
        s.thumb = { t - 7.0f, gy - 4.0f, thumbDiameter, thumbDiameter };

        if (mod.present)
        {
            // Here the bar starts at the low end: with x 0 and width 112, a range of 0.25 to 0.75
            // starts at 31 and is 50 long.
            s.rangeBar = { left + mod.lo * L, gy + 1.0f, std::max ((mod.hi - mod.lo) * L, minimumBarLength), 4.0f };
            s.tick = { sliderPos, gy - 5.0f, sliderPos, gy + 11.0f };
            if (! mod.reflect)
                s.finalMarker = juce::Rectangle<float> { left + mod.final * L - 2.0f, gy - 5.0f, 4.0f, 16.0f };
        }
    }
    return s;
}
} // namespace kelo::ui
