/*
 * Turns a stereo block into one of three views: meter rows, an x/y figure or a half-circle vector
 * display. setSamples copies the block and sets the goals for gain and signal presence; setTargets
 * then moves the smoothed values one step towards their goals and repaints, so it should follow
 * setSamples. paint draws the frame and passes the inner size to the view that viewMode picks. The
 * smoothed correlation sets the warning colours in all three, while the smoothed gain and signal
 * scale and fade the two figures.
 */
#include "ui/editor/displays/StereoAnalyzerDisplay.h"

#include "ui/editor/displays/DerivedColours.h"
#include "ui/editor/displays/RoundStroke.h"
#include "ui/editor/displays/StereoImageMeter.h"
#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    const juce::Colour riskRed { 0xffff405c };
    const juce::Colour cautionAmber { 0xffffc767 };
    // Below this the figures are not drawn. Once the signal goal drops to 0, signalSmoothed falls
    // from 1 to under 0.03 in 18 setTargets calls.
    constexpr float minimumSignal = 0.03f;

    // The colour values passed here carry no alpha byte, so the alpha has to be supplied
    // separately.
    juce::Colour rgb (juce::uint32 rgbValue, int alpha) { return juce::Colour (rgbValue).withAlpha ((juce::uint8) alpha); }

    // The scale under the half circle, left rim to right rim.
    const char* const vectorScale[] = { "0", "-20", "-40", "-60", "-80", "-60", "-40", "-20", "0" };

    // Width fan directions (x, y upwards) at 68.4, 81, 93.6 and 106.2 degrees.
    const juce::Point<float> fanDirections[] = { { 0.36812454f, 0.9297765f }, { 0.15643449f, 0.98768836f },
                                                 { -0.06279047f, 0.9980267f }, { -0.27899104f, 0.9602937f } };
} // namespace

void StereoAnalyzerDisplay::setSamples (const float* left, const float* right, int length)
{
    sampleCount = StereoBlock::copyInto (samplesLeft, samplesRight, left, right, length);
    const auto peak = StereoBlock::peak (samplesLeft.data(), samplesRight.data(), sampleCount);
    signalTarget = peak > 0.0005f ? 1.0f : 0.0f;
    // Aims to bring the block's peak to 0.82: a peak of 0.41 gives a gain of 2. The limits stop a
    // peak of 0.01 at 28 instead of 82. A block too quiet to count as signal takes gain 1 and
    // skips the division.
    gainTarget = signalTarget > 0.0f ? juce::jlimit (0.35f, 28.0f, 0.82f / peak) : 1.0f;
}

void StereoAnalyzerDisplay::setTargets (float width, float correlation)
{
    widthTarget = width;
    correlationTarget = correlation;
    // The smoothing advances per call, not per unit of time, so the call rate sets its speed. With
    // a goal of 1, a value starting at 0 reaches 0.16, then 0.294, and about 0.83 after ten calls.
    widthSmoothed = 0.84f * widthSmoothed + 0.16f * widthTarget;
    correlationSmoothed = 0.84f * correlationSmoothed + 0.16f * correlationTarget;
    gainSmoothed = 0.84f * gainSmoothed + 0.16f * gainTarget;
    signalSmoothed = 0.82f * signalSmoothed + 0.18f * signalTarget;
    repaint();
}

juce::Colour StereoAnalyzerDisplay::traceColourFor (float c) noexcept
{
    // Risk is tested before caution, so a value that met both would be red.
    if (isPhaseRisk (c))
        return riskRed;
    if (isCaution (c))
        return cautionAmber;
    return juce::Colour (0xff9bdcf0);
}

juce::String StereoAnalyzerDisplay::phaseRiskText() const
{
    if (! isPhaseRisk (correlationSmoothed))
        return {};
    return "PHASE RISK  C " + juce::String (correlationSmoothed, 2);
}

void StereoAnalyzerDisplay::paint (juce::Graphics& g)
{
    const auto w = juce::jmax ((float) getWidth() - 2.0f, 0.0f), h = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    g.setColour (juce::Colour (0xff06101a));
    g.fillRoundedRectangle ({ 1.0f, 1.0f, w, h }, 6.0f);
    g.setColour (juce::Colour (0x55b4dfff));
    g.drawRoundedRectangle ({ 1.0f, 1.0f, w, h }, 6.0f, 1.0f);

    const auto pw = juce::jmax (w - 20.0f, 0.0f), ph = juce::jmax (h - 20.0f, 0.0f);
    // The 1 px frame and 10 px padding on each side leave too little room when the component is
    // under 102 px wide or 78 px high; only the frame is drawn then.
    if (pw < 80.0f || ph < 56.0f)
        return;

    if (viewMode == 2)
        paintBars (g, pw, ph);
    else if (viewMode == 1)
        paintLissajous (g, pw, ph);
    else
        paintVector (g, pw, ph);
}

void StereoAnalyzerDisplay::paintBars (juce::Graphics& g, float pw, float ph) const
{
    const auto c = correlationSmoothed;
    const auto correlationColour = isPhaseRisk (c) ? riskRed : (isCaution (c) ? cautionAmber : juce::Colour (0xff8ee8ff));
    StereoImageMeter::drawMeterRow (g, { 11.0f, 11.0f, pw, ph / 2.0f }, "Width", juce::Colour (0xff7ed7ff), widthSmoothed, 82.0f, 4.0f);
    // Maps correlation from -1..1 to the meter's 0..1: -1 gives an empty row, 0 the middle and 0.5
    // three quarters. The colour is chosen from the unmapped value.
    StereoImageMeter::drawMeterRow (g, { 11.0f, ph / 2.0f + 11.0f, pw, ph - ph / 2.0f }, "Correlation", correlationColour,
                                    c * 0.5f + 0.5f, 82.0f, 4.0f);
}

void StereoAnalyzerDisplay::paintLissajous (juce::Graphics& g, float pw, float ph) const
{
    const auto c = correlationSmoothed;
    const bool risk = isPhaseRisk (c);
    const auto aw = juce::jmax (pw - 12.0f, 0.0f), ah = juce::jmax (ph - 4.0f, 0.0f);

    g.setColour (juce::Colour (risk ? 0x52ff405cu : 0x24ffffffu));
    g.drawRect (juce::Rectangle<float> (17.0f, 13.0f, aw, ah).toNearestInt(), 1);
    g.drawLine (17.0f + aw / 2.0f, 13.0f, 17.0f + aw / 2.0f, ah + 13.0f, 1.0f);
    g.drawLine (17.0f, 13.0f + ah / 2.0f, aw + 17.0f, 13.0f + ah / 2.0f, 1.0f);

    const auto count = juce::jlimit (0, StereoBlock::capacity, sampleCount);
    // The frame and cross lines are already drawn, so an idle view still shows its axes.
    if (count < 2 || signalSmoothed < minimumSignal)
        return;

    const auto cx = 17.0f + aw / 2.0f, cy = 13.0f + ah / 2.0f;
    juce::Path figure;
    for (int i = 0; i < count; ++i)
    {
        // The gain lags behind the level, so a sudden loud block can overshoot: 0.5 at a gain of
        // 28 would be 14. The clamp keeps such points inside the frame.
        const auto l = juce::jlimit (-1.0f, 1.0f, samplesLeft[(size_t) i] * gainSmoothed);
        const auto r = juce::jlimit (-1.0f, 1.0f, samplesRight[(size_t) i] * gainSmoothed);
        // Left moves the point across and right moves it up; the minus is there because y grows
        // downwards. Full scale reaches 0.42 of the size on each side, leaving an 8% margin.
        const juce::Point<float> p { cx + 0.42f * aw * l, cy - 0.42f * ah * r };
        if (i == 0)
            figure.startNewSubPath (p);
        else
            figure.lineTo (p);
    }
    const auto colour = risk ? riskRed : (isCaution (c) ? cautionAmber : juce::Colour (0xff8ee8ff));
    g.setColour (withAlphaFraction (colour, 0.68f * signalSmoothed));
    g.strokePath (figure, roundStroke (1.0f));
}

void StereoAnalyzerDisplay::paintVector (juce::Graphics& g, float pw, float ph) const
{
    const auto c = correlationSmoothed;
    const bool risk = isPhaseRisk (c);
    const auto d0 = juce::jmax (pw - 12.0f, 0.0f), d1 = juce::jmax (ph - 4.0f, 0.0f);

    juce::ColourGradient panel (juce::Colour (risk ? 0xff1b1118u : 0xff111824u), 17.0f, 13.0f,
                                juce::Colour (risk ? 0xff12070cu : 0xff080d14u), d0 + 17.0f, d1 + 13.0f, false);
    panel.addColour (0.42, juce::Colour (risk ? 0xff21161cu : 0xff151d28u));
    g.setGradientFill (panel);
    g.fillRoundedRectangle ({ 17.0f, 13.0f, d0, d1 }, 3.0f);
    g.setColour (juce::Colour (risk ? 0xc7ff405cu : 0x6b222d36u));
    g.drawRoundedRectangle ({ 17.0f, 13.0f, d0, d1 }, 3.0f, 0.9f);

    // The radius takes the tighter of the height and half-width limits: d0 = 200 and d1 = 100 give
    // 92, not 96.
    const auto f = juce::jmin (0.92f * d1, 0.48f * d0);
    // The half circle's centre sits 4 px above the panel's bottom edge, midway across.
    const auto ax = d0 / 2.0f + 17.0f, by = d1 + 9.0f;
    // Angles run from the right rim (0) over the top to the left rim (pi). The 57 points make 56
    // segments, so dividing by 56 lands exactly on both ends.
    const auto arc = [ax, by] (float rho, float from, float to)
    {
        juce::Path path;
        for (int i = 0; i < 57; ++i)
        {
            const auto theta = from + (to - from) * (float) i / 56.0f;
            const juce::Point<float> p { ax + rho * std::cos (theta), by - rho * std::sin (theta) };
            if (i == 0)
                path.startNewSubPath (p);
            else
                path.lineTo (p);
        }
        return path;
    };

    g.setColour (risk ? rgb (0xff405c, 0x4c) : rgb (0x9bdcf0, 0x3d));
    g.strokePath (arc (0.33f * f, 0.0f, juce::MathConstants<float>::pi), roundStroke (0.8f));
    g.strokePath (arc (0.66f * f, 0.0f, juce::MathConstants<float>::pi), roundStroke (0.8f));
    g.setColour (risk ? rgb (0xff405c, 0xa3) : rgb (0x69c8e8, 0x80));
    g.strokePath (arc (f, 0.0f, juce::MathConstants<float>::pi), roundStroke (1.15f));

    g.setColour (risk ? rgb (0xff405c, 0xe0) : rgb (0xe0ad66, 0x9e));
    // Recolours the last 0.36 radians, about 21 degrees, at each end of the rim; 2.7815928 is pi -
    // 0.36. It must follow the full arc, which would otherwise cover it.
    g.strokePath (arc (f, 0.0f, 0.36f), roundStroke (1.1f));
    g.strokePath (arc (f, 2.7815928f, 3.1415928f), roundStroke (1.1f));

    g.setColour (risk ? rgb (0xff405c, 0x57) : rgb (0x69c8e8, 0x42));
    for (const auto degrees : { 0.0f, 45.0f, 90.0f, 135.0f, 180.0f })
    {
        const auto theta = juce::degreesToRadians (degrees);
        g.drawLine (ax, by, ax + f * std::cos (theta), by - f * std::sin (theta), 0.8f);
    }

    const auto trace = traceColourFor (c);
    g.setColour (trace.withAlpha ((juce::uint8) 0x29));
    // The fan grows with width from 0.72 to 0.94 of the radius, so it stays inside the rim for
    // widths up to 1.
    const auto fanLength = f * (0.72f + 0.22f * widthSmoothed);
    for (const auto& direction : fanDirections)
        g.drawLine (ax, by, ax + fanLength * direction.x, by - fanLength * direction.y, 2.4f);

    const auto labelFont = kelo::ui::makeFont ("Avenir Next", 9.0f, juce::Font::bold);
    g.setFont (labelFont);
    g.setColour (juce::Colour (0xdbe8eef2));
    g.drawText ("Left", juce::Rectangle<float> (17.0f, 13.0f, juce::jmin (d0, 48.0f), juce::jmin (d1, 14.0f)).toNearestInt(),
                juce::Justification::centredLeft, false);
    g.drawText ("Right", juce::Rectangle<float> (d0 + 17.0f - juce::jmin (d0, 54.0f), 13.0f, juce::jmin (d0, 54.0f), juce::jmin (d1, 14.0f)).toNearestInt(),
                juce::Justification::centredRight, false);

    if (risk)
    {
        g.setColour (juce::Colour (0xf2ff405c));
        g.drawText (phaseRiskText(), juce::Rectangle<int> (juce::roundToInt ((d0 - 136.0f) / 2.0f + 17.0f),
                                                           juce::roundToInt ((juce::jmin (d1, 15.0f) - 15.0f) / 2.0f + 13.0f), 136, 15),
                    juce::Justification::centred, false);
    }

    const auto a = juce::jmax (ph - 8.0f, 0.0f);
    const auto lh = juce::jmin (a, 18.0f);
    const auto y = (float) juce::roundToInt (a + 15.0f - lh);
    const auto bi = juce::jmax (pw - 16.0f, 0.0f), mw = juce::jmin (bi, 72.0f);
    g.setColour (juce::Colour (risk ? 0xfaff405cu : 0xd1e0ad66u));
    g.drawText ("Anti Phase", juce::Rectangle<float> (19.0f, y, mw, lh).toNearestInt(), juce::Justification::centredLeft, false);
    // The right label gets only what the left one leaves: with bi = 100 they are 72 and 28 px
    // wide, so they do not overlap.
    const auto rw = juce::jmin (bi - mw, 72.0f);
    g.drawText ("Anti Phase", juce::Rectangle<float> (bi + 19.0f - rw, y, rw, lh).toNearestInt(), juce::Justification::centredRight, false);

    g.setFont (kelo::ui::makeFont ("Avenir Next", 8.0f));
    g.setColour (juce::Colour (0xb294a3ae));
    // The nine cells match the nine entries of vectorScale; a change to one needs the divisor and
    // the loop below changed too.
    const auto cellWidth = juce::jmax (pw - 20.0f, 0.0f) / 9.0f;
    const auto sh = juce::jmax (ph - 6.0f, 0.0f);
    const auto cellHeight = juce::jmin (sh, 11.0f);
    for (int i = 0; i < 9; ++i)
        g.drawText (vectorScale[i], juce::Rectangle<int> (juce::roundToInt (21.0f + cellWidth * (float) i), juce::roundToInt (sh + 14.0f - cellHeight),
                                                          juce::roundToInt (cellWidth), juce::roundToInt (cellHeight)),
                    juce::Justification::centred, false);

    const auto count = juce::jlimit (0, StereoBlock::capacity, sampleCount);
    if (count <= 1 || signalSmoothed < minimumSignal)
        return;

    juce::Path figure;
    for (int i = 0; i < count; ++i)
    {
        const auto l = juce::jlimit (-1.0f, 1.0f, samplesLeft[(size_t) i] * gainSmoothed);
        const auto r = juce::jlimit (-1.0f, 1.0f, samplesRight[(size_t) i] * gainSmoothed);
        // u is the part common to both channels and v is half their difference.
        const auto u = (l + r) / 2.0f, v = (l - r) / 2.0f;
        // Taking the magnitude of u folds the lower half onto the upper one, so polarity does not
        // matter. Equal channels give 90 degrees, straight up, while opposite ones lie almost flat
        // along the base. The small offset gives silence that upright angle as well.
        const auto angle = juce::jlimit (0.0f, juce::MathConstants<float>::pi, std::atan2 (std::abs (u) + 1.0e-4f, v));
        // Left and right both at 0.8 give 1.25 * 0.8 = 1, right on the rim; 0.8 in one channel
        // alone gives about 0.71. Larger values are held at the rim.
        const auto rho = juce::jlimit (0.0f, 1.0f, 1.25f * std::sqrt (u * u + v * v)) * f;
        const juce::Point<float> p { ax + rho * std::cos (angle), by - rho * std::sin (angle) };
        if (i == 0)
            figure.startNewSubPath (p);
        else
            figure.lineTo (p);
    }
    // The same path is stroked twice: a wide faint line first as a glow, then a thin strong one
    // over it. Both fade with signalSmoothed.
    g.setColour (withAlphaFraction (trace, 0.2f * signalSmoothed));
    g.strokePath (figure, roundStroke (3.6f));
    g.setColour (withAlphaFraction (trace, 0.88f * signalSmoothed));
    g.strokePath (figure, roundStroke (1.25f));
}
} // namespace tavo::ui
