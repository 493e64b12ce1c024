// The Gain step's level bars: two columns with smoothing, a slow peak line, a fast hold and a
// dB scale.
#include "ui/wizard/SoundWizardComponent.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/wizard/WizardWidgetFaces.h"

#include <array>

namespace tavo::ui
{
namespace
{
// ARGB, so the leading 55 makes the outline about one third opaque. Both the frame and the bar
// well use it.
constexpr juce::uint32 frameBorder = 0x55b3d7ff;
} // namespace

// Pure geometry from the component's size, so stepOrRepaint and paint get identical rectangles for
// the same size. At 80 by 200 the frame is 78 by 198, a is 70 and the scale fits. The bar zone is
// then 45 wide from x = 30, and the bar is 41.4 wide at x = 31.8.
MeterBarLayout meterBarLayout (int width, int height)
{
    const float w = juce::jmax ((float) width - 2.0f, 0.0f);
    const float h = juce::jmax ((float) height - 2.0f, 0.0f);

    MeterBarLayout l;
    l.frame = { 1.0f, 1.0f, w, h };

    const float a = juce::jmax (w - 8.0f, 0.0f);
    // True from a component width of 64 upwards. Below that the captions go and the bar gets the
    // whole zone.
    l.hasScale = a >= 54.0f;
    float zoneX = 5.0f, zoneWidth = a;
    if (l.hasScale)
    {
        const float m = juce::jmin (a - 22.0f, 3.0f);
        zoneX = 22.0f + 5.0f + m;
        zoneWidth = a - 22.0f - m;
    }

    // The 22 minimum can exceed a very narrow zone. The centring offset below then turns negative
    // and the bar overhangs both sides equally.
    const float barWidth = juce::jlimit (22.0f, 54.0f, 0.92f * zoneWidth);
    const float barHeight = juce::jmax (h - 6.0f, 0.0f);
    l.bar = { zoneX + (zoneWidth - barWidth) * 0.5f, 4.0f, barWidth, barHeight };

    const float inner = juce::jmax (barWidth - 6.0f, 0.0f);
    const float gap = juce::jlimit (2.0f, 4.0f, 0.12f * barWidth);
    const float leftWidth = juce::jmin (inner, (inner - gap) * 0.5f);
    const float columnTop = l.bar.getY() + 2.0f;
    const float columnHeight = juce::jmax (barHeight - 4.0f, 0.0f);
    l.leftColumn = { l.bar.getX() + 3.0f, columnTop, leftWidth, columnHeight };
    // The right column takes what is left, so both columns and the gap add up to inner. For a 41.4
    // bar: inner 35.4, gap 4, columns 15.7 each.
    const float between = juce::jmin (inner - leftWidth, gap);
    l.rightColumn = { l.leftColumn.getRight() + between, columnTop, inner - leftWidth - between, columnHeight };
    return l;
}

// Linear in dB: -72 lands 1.5 above the bar's bottom and +6 lands 1.5 below its top. With a bar
// from 4 to 196, 0 dB gives f = 0.923 and y of about 20. Values outside that range are not
// clamped.
float meterScaleY (const juce::Rectangle<float>& bar, float db)
{
    const float f = (db + 72.0f) / 78.0f;
    const float bottom = bar.getBottom() - 1.5f;
    return bottom + (1.5f - (bar.getHeight() - 1.5f)) * f;
}

// Levels are positions from 0 to 1, not dB. The fill follows the larger of level and fastHold,
// while peakHold only places the line. For y = 6, h = 188 and v = 0.5 the top is 100 and the fill
// is 94 high, because it runs down to the column's edge rather than to the 1.5 inset.
MeterChannelFace meterChannelFace (float x, float y, float w, float h, float level, float fastHold, float peakHold)
{
    const float v = juce::jlimit (0.0f, 1.0f, juce::jmax (level, fastHold));
    const float bottom = y + h - 1.5f;
    const float top = bottom + ((y + 1.5f) - bottom) * v;

    MeterChannelFace c;
    // Nothing at or below -72 dB, rather than a sliver at the floor.
    if (v > 0.0f)
        c.fill = { x, top, w, juce::jmax (y + h - top, 0.0f) };
    // Set even when the fill is empty, so a silent channel still shows its line at the floor.
    c.peakY = bottom + ((y + 1.5f) - bottom) * juce::jlimit (0.0f, 1.0f, peakHold);
    return c;
}

//==============================================================================
SoundWizardComponent::WizardMeterBar::WizardMeterBar() = default;

SoundWizardComponent::WizardMeterBar::~WizardMeterBar() = default;

// Only stores the targets. Nothing moves on screen until advanceHolds blends them in.
void SoundWizardComponent::WizardMeterBar::setLevels (float level1, float peak1, float level2, float peak2)
{
    leftLevel = level1;
    leftPeak = peak1;
    rightLevel = level2;
    rightPeak = peak2;
}

// One step of the ballistics, counted in calls and not in elapsed time, so the call rate sets the
// speed. Holds jump up to a new peak at once and then decay: the slow one halves in about 11
// steps, the fast one in about 7.
void SoundWizardComponent::WizardMeterBar::advanceHolds()
{
    // From rest towards a steady 1 this gives 0.18, then 0.33, then 0.45.
    leftSmoothed = 0.82f * leftSmoothed + 0.18f * leftLevel;
    rightSmoothed = 0.82f * rightSmoothed + 0.18f * rightLevel;
    leftHold = juce::jmax (0.94f * leftHold, leftPeak);
    rightHold = juce::jmax (0.94f * rightHold, rightPeak);
    leftFastHold = juce::jmax (0.9f * leftFastHold, leftPeak);
    rightFastHold = juce::jmax (0.9f * rightFastHold, rightPeak);
}

// Advances the meter by one step per call but repaints only if the picture would change. The step
// is tried first and both faces are compared. If they match, the new state is kept; otherwise it
// is rolled back and left to paint.
void SoundWizardComponent::WizardMeterBar::stepOrRepaint()
{
    // The columns' fills and peak lines are all the paint draws from the ballistics.
    const auto faces = [this]
    {
        const auto l = meterBarLayout (getWidth(), getHeight());
        const auto face = [] (juce::Rectangle<float> c, float level, float fastHold, float peakHold)
        { return meterChannelFace (c.getX(), c.getY(), c.getWidth(), c.getHeight(), level, fastHold, peakHold); };
        return std::array { face (l.leftColumn, leftSmoothed, leftFastHold, leftHold),
                            face (l.rightColumn, rightSmoothed, rightFastHold, rightHold) };
    };
    const auto shown = faces();
    // The restore below reads these by index, so both orders must stay the same.
    const std::array before { leftSmoothed, rightSmoothed, leftHold, rightHold, leftFastHold, rightFastHold };
    advanceHolds();
    const auto next = faces();
    // The comparison is exact, so movement of a fraction of a pixel still repaints. A hold falling
    // from 1.2 to 1.13 does not, as both clamp to the top.
    bool same = true;
    for (size_t i = 0; i < shown.size(); ++i)
        same = same && shown[i].fill == next[i].fill && juce::exactlyEqual (shown[i].peakY, next[i].peakY);
    if (same)
        return;

    // The paint takes the step.
    leftSmoothed = before[0];
    rightSmoothed = before[1];
    leftHold = before[2];
    rightHold = before[3];
    leftFastHold = before[4];
    rightFastHold = before[5];
    repaint();
}

void SoundWizardComponent::WizardMeterBar::drawChannel (juce::Graphics& g, float x, float y, float w, float h, float level,
                                                        float fastHold, float peakHold)
{
    // The same function that stepOrRepaint compares with. Anything drawn here from other changing
    // state would not trigger a repaint there.
    const auto c = meterChannelFace (x, y, w, h, level, fastHold, peakHold);
    if (! c.fill.isEmpty())
    {
        // Green at the fill's foot to red at its head, whatever its height.
        juce::ColourGradient gradient (juce::Colour (0xe645e06f), 0.0f, c.fill.getBottom(), juce::Colour (0xf2ff6b54), 0.0f,
                                       c.fill.getY(), false);
        gradient.addColour (0.62, juce::Colour (0xebe8e34d));
        g.setGradientFill (gradient);
        g.fillRoundedRectangle (c.fill, 1.8f);
    }
    g.setColour (juce::Colour (0x7affffff));
    g.drawLine (x, c.peakY, x + w, c.peakY, 1.0f);
}

void SoundWizardComponent::WizardMeterBar::paint (juce::Graphics& g)
{
    // Painting changes state: a repaint for another reason, such as a resize, also moves the meter
    // one step. It has to run before the columns are drawn.
    advanceHolds();
    const auto l = meterBarLayout (getWidth(), getHeight());

    g.setColour (juce::Colour (0xff070b12));
    g.fillRoundedRectangle (l.frame, 4.0f);
    g.setColour (juce::Colour (frameBorder));
    g.drawRoundedRectangle (l.frame, 4.0f, 1.0f);

    g.setColour (juce::Colour (0xff040a12));
    g.fillRoundedRectangle (l.bar, 4.0f);
    g.setColour (juce::Colour (frameBorder));
    g.drawRoundedRectangle (l.bar, 4.0f, 1.0f);

    g.setFont (kelo::ui::makeFont ("Avenir Next", 7.4f));
    for (const float db : meterScaleDb)
    {
        // The line is drawn at any width; only its caption depends on hasScale.
        const float y = meterScaleY (l.bar, db);
        g.setColour (juce::Colour (0x30ffffff));
        g.drawLine (l.bar.getX() + 1.5f, y, l.bar.getRight() - 1.5f, y, 0.8f);
        if (l.hasScale)
        {
            g.setColour (juce::Colour (0x92d5e8ff));
            // The caption box is 10 high and centred on the line. Its 22 width is the strip that
            // meterBarLayout keeps free left of the bar.
            g.drawFittedText (juce::String ((int) db), juce::Rectangle<float> (5.0f, y - 5.0f, 22.0f, 10.0f).toNearestInt(),
                              juce::Justification::centredRight, 1);
        }
    }

    // Drawn last, so the fills lie over the scale lines.
    drawChannel (g, l.leftColumn.getX(), l.leftColumn.getY(), l.leftColumn.getWidth(), l.leftColumn.getHeight(),
                 leftSmoothed, leftFastHold, leftHold);
    drawChannel (g, l.rightColumn.getX(), l.rightColumn.getY(), l.rightColumn.getWidth(), l.rightColumn.getHeight(),
                 rightSmoothed, rightFastHold, rightHold);
}
} // namespace tavo::ui
