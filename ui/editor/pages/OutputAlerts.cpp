// The output side kept in step with the audio: the red accent while the output reaches full
// scale, the Output Clip button, and the drive scopes' snapshots.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/pages/PageSlots.h"

#include <algorithm>
#include <cmath>

using tavo::ui::applyKnobAccent;

namespace
{
namespace gain = tavo::ui::slots::gain;

constexpr float alertLevel = 0.999f;
constexpr juce::uint32 alertAccent = 0xffff4b55, normalAccent = 0xff86f0d1, limiterAlertAccent = 0xffffc66e;
constexpr juce::uint32 readoutColour = 0xffffcc7d;
constexpr int outputSafetyMeter = 1;   // the unplaced safety group's bars: input, then output

struct AlertLabelColour
{
    int slot;
    juce::uint32 argb;
};

// Restored on every change of the alert state.
constexpr AlertLabelColour fixedLabelColours[] {
    { gain::outputTitle, 0xff98f2d8 },
    { gain::outputMeterHead, 0xf086f0d1 },
    { gain::outputFaderHead, 0xf086f0d1 },
    { gain::limiterTitle, 0xffffcd82 },
    { gain::limiterThresholdCaption, 0xf0ffc66e },
    { gain::limiterEnableLabel, 0xf0ffc66e },
    { gain::limiterCeilingCaption, 0xf0ffc66e },
    { gain::limiterReleaseCaption, 0xf0ffc66e },
    { gain::autoReleaseLabel, 0xf0ffc66e },
    { gain::limiterReadout, readoutColour },
    { gain::secondLimiterReadout, readoutColour },
};

struct ClipButtonState
{
    const char* text;
    const char* tooltip;
};

constexpr ClipButtonState clipOff { "Output Clip Off", "Output Clip is off. Click to enable final output clipping." };
constexpr ClipButtonState clipOn { "Output Clip On", "Output Clip is on. Click to disable final output clipping." };

float decibels (float x)
{
    return 20.0f * std::log10 (juce::jmax (x, 0.00001f));
}

// Whether a scope shows a snapshot already: the points it draws and the levels of its readout.
bool scopeShows (const tavo::ui::WaveScopeDisplay& scope, const tavo::ui::WaveScopeDisplay::Frame& frame) noexcept
{
    const auto same = [] (float x, float y) { return juce::exactlyEqual (x, y); };
    const auto n = (std::ptrdiff_t) juce::jlimit (0, tavo::ui::WaveScopeDisplay::maxPoints, frame.pointCount);
    return scope.pointCount == frame.pointCount && std::equal (scope.traceLeft.begin(), scope.traceLeft.begin() + n, frame.traceA.begin(), same)
           && std::equal (scope.traceRight.begin(), scope.traceRight.begin() + n, frame.traceB.begin(), same)
           && same (scope.peakLeftDb, frame.peakA) && same (scope.peakRightDb, frame.peakB) && same (scope.peakBothDb, frame.peakBoth)
           && same (scope.rmsLeftDb, frame.rmsA) && same (scope.rmsRightDb, frame.rmsB) && same (scope.rmsMidDb, frame.rmsMid);
}
} // namespace

void TAVOAudioProcessorEditor::applyLevelAlertAccent (float level)
{
    const bool alert = level >= alertLevel;
    if (levelAlertApplied && alert == levelAlertActive)
        return;

    levelAlertApplied = true;
    levelAlertActive = alert;
    const juce::Colour accent (alert ? alertAccent : normalAccent);
    auto& page = gainStagePage;

    macroKnobRow.setOutputKnobAccent (accent.getARGB());

    page.outputTrimFader.accent = accent;
    page.outputTrimFader.setColour (juce::Slider::textBoxOutlineColourId, accent.withAlpha ((juce::uint8) 0xd1));
    page.outputTrimFader.repaint();

    for (auto* meter : { &page.meters[gain::outputMeter], &page.monitorMeters[1], &sonicControlPage.safetyMeters[outputSafetyMeter] })
    {
        meter->colour = accent;
        meter->repaint();
    }

    headerLogoMark.tintColour = juce::Colour (alertAccent);
    headerLogoMark.tintEnabled = alert;
    headerLogoMark.repaint();

    for (auto* knob : { static_cast<juce::Slider*> (&page.safeThresholdSlider), &page.safeCeilingSlider, &page.safeReleaseSlider,
                        &sonicControlPage.safeCeilingSlider })
        applyKnobAccent (*knob, nullptr, juce::Colour (limiterAlertAccent));
    for (const auto& c : fixedLabelColours)
        page.labels[c.slot].setColour (juce::Label::textColourId, juce::Colour (c.argb));
    auto& limiterMeter = page.meters[gain::limiterInputMeter];
    limiterMeter.colour = juce::Colour (limiterAlertAccent);
    limiterMeter.repaint();
    topBar.limiterStatusLabel.setColour (juce::Label::textColourId, juce::Colour (readoutColour));
}

void TAVOAudioProcessorEditor::refreshOutputClipButton()
{
    const bool clipping = tavo::ui::valueOr (timerValues().clipEnable, 0.0f) > 0.5f;
    const auto& state = clipping ? clipOn : clipOff;

    auto& button = topBar.outputClipButton;
    button.setToggleState (! clipping, juce::dontSendNotification);
    if (button.getButtonText() != state.text)
    {
        button.setButtonText (state.text);
        button.repaint();
    }
    if (button.getTooltip() != state.tooltip)
        button.setTooltip (state.tooltip);
}

bool tavo::ui::WaveScopeDisplay::readSnapshot (const float* a, const float* b, int count, Frame& frame) noexcept
{
    if (a == nullptr || b == nullptr || count < 1)
        return false;

    // Only the samples given are read, however few.
    const int n = juce::jmin (count, maxPoints);
    float peakA = 0.0f, peakB = 0.0f, peakBoth = 0.0f;
    double sumA = 0.0, sumB = 0.0, sumMid = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const auto x = juce::jlimit (-1.0f, 1.0f, a[i]), y = juce::jlimit (-1.0f, 1.0f, b[i]);
        peakA = juce::jmax (peakA, std::abs (x));
        peakB = juce::jmax (peakB, std::abs (y));
        peakBoth = juce::jmax (peakBoth, std::abs (x), std::abs (y));
        const auto m = (x + y) * 0.5f;
        sumA += x * x;
        sumB += y * y;
        sumMid += m * m;
    }
    frame.peakA = decibels (peakA);
    frame.peakB = decibels (peakB);
    frame.peakBoth = decibels (peakBoth);
    frame.rmsA = decibels ((float) std::sqrt (sumA / n));
    frame.rmsB = decibels ((float) std::sqrt (sumB / n));
    frame.rmsMid = decibels ((float) std::sqrt (sumMid / n));

    // Up to the newest 320 samples, or from the first steep rising zero crossing of the mid
    // signal among the samples that still leave a full window after them.
    const int w = juce::jmin (n, 320);
    int start = n - w;
    if (peakBoth > 0.02f && n - w >= 2)
    {
        const auto jump = juce::jmax (0.16f * peakBoth, 0.01f);
        for (int i = 1; i <= n - w - 1; ++i)
        {
            const auto before = (a[i - 1] + b[i - 1]) * 0.5f, now = (a[i] + b[i]) * 0.5f;
            if (before <= 0.0f && now > 0.0f && now - before >= jump)
            {
                start = i;
                break;
            }
        }
    }

    const int points = count < 32 ? 32 : juce::jmin (w, 256);
    const auto step = (float) (juce::jmax (w, 2) - 1) / (float) (juce::jmax (points, 2) - 1);
    for (int j = 0; j < juce::jmax (points, 1); ++j)
    {
        const auto x = (float) start + (float) j * step;
        const int k = juce::jlimit (0, n - 1, (int) std::floor (x));
        const int k2 = juce::jmin (k + 1, n - 1);
        const auto t = x - (float) k;
        frame.traceA[(size_t) j] = juce::jlimit (-1.0f, 1.0f, a[k] + (a[k2] - a[k]) * t);
        frame.traceB[(size_t) j] = juce::jlimit (-1.0f, 1.0f, b[k] + (b[k2] - b[k]) * t);
    }
    frame.pointCount = points;
    frame.windowStart = start;
    frame.windowLength = w;
    return true;
}

void tavo::ui::WaveScopeDisplay::setSamples (const float* a, const float* b, int count)
{
    Frame frame;
    if (! readSnapshot (a, b, count, frame))
        return;

    // Between device pixels the cover's edge would blend the frame over itself and shift it by a
    // level or two, so at a fractional scale the whole scope repaints as it did without one.
    // The window's own scale (a desktop's 125 % or 150 %) counts as well as the components'.
    const auto area = traceArea (getWidth(), getHeight());
    const auto* peer = getPeer();
    const auto throughCover = repaintsThroughCover (area, getApproximateScaleFactorForComponent (this)
                                                              * (peer != nullptr ? peer->getPlatformScaleFactor() : 1.0));

    // The same snapshot again (the audio stopped, or no block arrived since the last tick) would
    // paint the same picture; but after a change of scale or size the cover must follow.
    if (traceCover.isVisible() == throughCover && scopeShows (*this, frame))
        return;

    // What the scope drew before: a snapshot over a shown one repaints only the rows either draws on.
    const auto coverWas = traceCover.isVisible();
    const auto drewTraces = pointCount >= 8;
    const auto rowsBefore = rowsDrawnOn (false), rowsAndLabelsBefore = rowsDrawnOn (true);

    traceLeft = frame.traceA;
    traceRight = frame.traceB;
    pointCount = frame.pointCount;
    peakLeftDb = frame.peakA;
    peakRightDb = frame.peakB;
    peakBothDb = frame.peakBoth;
    rmsLeftDb = frame.rmsA;
    rmsRightDb = frame.rmsB;
    rmsMidDb = frame.rmsMid;

    if (traceCover.isVisible() != throughCover)
        traceCover.setVisible (throughCover);
    if (! throughCover)
    {
        repaint();
        return;
    }
    if (! coverWas)
    {
        traceCover.repaintArea (area);
        return;
    }
    // The channel labels come and go with the traces.
    const auto labels = drewTraces != (pointCount >= 8);
    auto rows = labels ? rowsAndLabelsBefore : rowsBefore;
    rows.add (rowsDrawnOn (labels));
    for (const auto& r : rows)
        traceCover.repaintArea (r);
}
