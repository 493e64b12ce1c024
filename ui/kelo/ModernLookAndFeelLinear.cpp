// The linear slider: a dark rounded groove, an accent fill up to a round light thumb and, with
// modulation, the range bar, a tick at the slider's own position and the final-value marker.
#include "ui/kelo/ModernLookAndFeel.h"

#include "ui/kelo/LinearSliderGeometry.h"
#include "ui/kelo/SliderModulation.h"

namespace kelo::ui
{
namespace
{
constexpr float grooveCorner = 3.5f;
constexpr float markCorner = 2.0f;
} // namespace

void ModernLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto e = slider.isEnabled() ? 1.0f : 0.45f;
    const auto mod = readSliderModulation (slider.getProperties());
    const auto source = readSourceColour (slider.getProperties());
    const auto s = linearSliderMarks (x, y, width, height, sliderPos, drawsVertically (slider.getSliderStyle()), mod);

    // The groove lightens from its top edge down, whichever way it lies.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff10141b), s.groove.getTopLeft(),
                                             juce::Colour (0xff1e2633), s.groove.getBottomLeft(), false));
    g.fillRoundedRectangle (s.groove, grooveCorner);
    g.setColour (atAlpha (juce::Colour (0xff222d36), e));
    g.drawRoundedRectangle (s.groove, grooveCorner, 1.0f);

    if (s.hasModulation)
    {
        g.setColour (atAlpha (source, 0.5f * e));
        g.fillRoundedRectangle (s.rangeBar, markCorner);

        g.setColour (atAlpha (juce::Colour (0xffd8f1ff), 0.7f * e));
        g.drawLine (s.tick, 1.1f);

        if (s.finalMarker)
        {
            g.setColour (atAlpha (source, 0.78f * e));
            g.fillRoundedRectangle (*s.finalMarker, markCorner);
            g.setColour (atAlpha (juce::Colour (0xffffffff), 0.42f * e));
            g.drawRoundedRectangle (*s.finalMarker, markCorner, 0.7f);
        }
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff69c8e8), s.fillFrom, juce::Colour (0xff9bdcf0), s.fillTo, false));
    g.fillRoundedRectangle (s.fill, grooveCorner);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe7edf4), s.thumb.getTopLeft(),
                                             juce::Colour (0xffadbbc9), s.thumb.getBottomLeft(), false));
    g.fillEllipse (s.thumb);
    g.setColour (atAlpha (juce::Colour (0xffffffff), e));
    g.drawEllipse (s.thumb, 1.0f);
}
} // namespace kelo::ui
