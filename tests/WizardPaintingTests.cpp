// The wizard window's own painting: the live guide card's inner rectangles, the movement lanes,
// the progress bar, which part the timer repaints, and the lanes and previews following the
// engine's live LFO and movement values while audio runs.
#include <gtest/gtest.h>

#include "support/ComponentImages.h"
#include "support/EditorTestSupport.h"
#include "support/WizardRecipeRig.h"
#include "ui/wizard/WizardLanePreview.h"
#include "ui/wizard/WizardPaintingGeometry.h"

#include <cmath>

using tavo::test::WizardRecipeRig;
namespace ui = tavo::ui;

namespace
{
using RectF = juce::Rectangle<float>;

int stepNamed (const ui::SoundWizardComponent& wizard, const juce::String& name)
{
    return wizard.stepNames.indexOf (name);
}

// The window as its paint routine alone draws it (no child components).
juce::Image paintedWindow (ui::SoundWizardComponent& wizard)
{
    juce::Image image (juce::Image::ARGB, wizard.getWidth(), wizard.getHeight(), true);
    juce::Graphics g (image);
    wizard.paint (g);
    return image;
}

juce::Colour pixelAt (const juce::Image& image, juce::Point<float> p)
{
    return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
}

::testing::AssertionResult closeColours (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };
    if (near (actual.getRed(), expected.getRed()) && near (actual.getGreen(), expected.getGreen())
        && near (actual.getBlue(), expected.getBlue()) && near (actual.getAlpha(), expected.getAlpha()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
}

// A steady 220 Hz tone, quiet enough (0.15) that the input level detector at its default
// threshold of 0.2 never fires: with the default delay trigger "Global" every firing restarts the
// LFOs, and louder noise restarts them on almost every sample.
juce::AudioBuffer<float> paintingTestTone (int samples, int startSample)
{
    juce::AudioBuffer<float> buffer (2, samples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, 0.15f * std::sin (juce::MathConstants<float>::twoPi * 220.0f * (float) (startSample + i) / 48000.0f));
    return buffer;
}
} // namespace

//==============================================================================
TEST (WizardPainting, TheLiveGuideCardSplitsIntoCaptionLiveAreaStripAndTitle)
{
    struct Case
    {
        juce::Rectangle<int> card;
        RectF caption, live, lanes, strip, title;
    };
    const Case cases[] = {
        // A full card: caption 22, live area 160, strip 96, title 24.
        { { 800, 100, 330, 560 }, { 818, 118, 294, 22 }, { 818, 150, 294, 160 }, { 828, 162, 274, 136 },
          { 820, 318, 290, 92 }, { 818, 424, 294, 24 } },
        // A short card: the live area takes what is left and the strip and title get nothing.
        { { 0, 0, 300, 100 }, { 18, 18, 264, 22 }, { 18, 50, 264, 32 }, { 28, 62, 244, 8 },
          { 20, 84, 260, 0 }, { 18, 82, 264, 0 } },
        // A card of 36 px or less keeps only empty inner rectangles.
        { { 10, 20, 36, 36 }, { 28, 38, 0, 0 }, { 28, 38, 0, 0 }, { 38, 50, 0, 0 }, { 30, 40, 0, 0 }, { 28, 38, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        const auto layout = ui::wizardLiveCardLayout (c.card);
        EXPECT_EQ (layout.caption, c.caption) << c.card.toString();
        EXPECT_EQ (layout.liveArea, c.live) << c.card.toString();
        EXPECT_EQ (layout.laneArea, c.lanes) << c.card.toString();
        EXPECT_EQ (layout.visualisation, c.strip) << c.card.toString();
        EXPECT_EQ (layout.stepTitle, c.title) << c.card.toString();
    }
}

TEST (WizardPainting, StandardDrawsOneLaneAndAdvancedTwoHalvesInTheirColours)
{
    for (const bool advanced : { false, true })
    {
        WizardRecipeRig rig (advanced);
        auto& wizard = *rig.wizard;
        wizard.goToStep (stepNamed (wizard, advanced ? "Modulators" : "Movement"));
        ASSERT_FALSE (wizard.livePanelBounds.isEmpty());

        const auto area = ui::wizardLiveCardLayout (wizard.livePanelBounds).laneArea;
        const float lx = area.getX(), ly = area.getY(), lw = area.getWidth(), la = area.getHeight();
        ASSERT_GT (la, 60.0f);
        const auto lanes = ui::wizardMovementLanes (advanced, area);

        if (advanced)
        {
            ASSERT_EQ (lanes.count, 2);
            EXPECT_EQ (lanes.lanes[0].bounds, RectF (lx, ly + 3.0f, lw, la / 2.0f - 6.0f));
            EXPECT_EQ (lanes.lanes[1].bounds, RectF (lx, ly + la / 2.0f + 3.0f, lw, la - la / 2.0f - 6.0f));
            EXPECT_EQ (lanes.lanes[0].colour, juce::Colour (0xff79d7ff));
            EXPECT_EQ (lanes.lanes[1].colour, juce::Colour (0xffbe90ff));
            EXPECT_EQ (lanes.lanes[1].laneIndex, 1);
        }
        else
        {
            ASSERT_EQ (lanes.count, 1);
            EXPECT_EQ (lanes.lanes[0].bounds, RectF (lx, ly + 26.0f, lw, la - 52.0f));
            EXPECT_EQ (lanes.lanes[0].colour, juce::Colour (0xff79d7ff));
        }

        // The painting puts each lane's dot, in the lane's colour, where the geometry says; the
        // standard window draws nothing in the second lane's colour.
        const auto image = paintedWindow (wizard);
        for (int k = 0; k < lanes.count; ++k)
        {
            const auto& lane = lanes.lanes[(size_t) k];
            const auto geometry = ui::wizardLaneGeometry (lane.bounds, 0.0f);
            EXPECT_TRUE (closeColours (pixelAt (image, geometry.dotCentre), lane.colour, 0)) << "lane " << k;
        }
        if (! advanced)
        {
            const auto secondHalfDot = ui::wizardLaneGeometry (ui::wizardMovementLanes (true, area).lanes[1].bounds, 0.0f).dotCentre;
            EXPECT_FALSE (closeColours (pixelAt (image, secondHalfDot), juce::Colour (0xffbe90ff), 40));
        }
    }
}

TEST (WizardPainting, ALanesDotAndLineFollowItsLevel)
{
    const RectF lane { 100.0f, 50.0f, 400.0f, 60.0f };
    // Left column 116, right column 126: the span is 158 px wide, from x 216.
    struct Case { float value, level, alpha, dotX; };
    const Case cases[] = {
        { 0.0f, 0.0f, 0.28f, 216.0f + 79.0f },
        { 1.0f, 1.0f, 0.83f, 216.0f + 158.0f * 0.66f },
        { -0.5f, 0.5f, 0.555f, 216.0f + 158.0f * 0.58f },
        { 3.0f, 1.0f, 0.83f, 216.0f + 158.0f * 0.66f },
        { std::nanf (""), 0.0f, 0.28f, 216.0f + 79.0f },
    };
    for (const auto& c : cases)
    {
        const auto g = ui::wizardLaneGeometry (lane, c.value);
        EXPECT_FLOAT_EQ (g.level, c.level) << c.value;
        EXPECT_NEAR (g.lineAlpha, c.alpha, 1.0e-6f) << c.value;
        EXPECT_NEAR (g.dotCentre.x, c.dotX, 1.0e-4f) << c.value;
        EXPECT_FLOAT_EQ (g.dotCentre.y, 80.0f);
    }

    const auto g = ui::wizardLaneGeometry (lane, 0.0f);
    EXPECT_EQ (g.sourceChip, RectF (104.0f, 58.0f, 108.0f, 44.0f));
    EXPECT_EQ (g.destinationChip, RectF (378.0f, 58.0f, 118.0f, 44.0f));
    EXPECT_EQ (g.line, juce::Line<float> (212.0f, 80.0f, 378.0f, 80.0f));

    // A lane narrower than the two columns has no span; its destination chip is empty.
    const auto narrow = ui::wizardLaneGeometry ({ 0.0f, 0.0f, 100.0f, 10.0f }, 0.0f);
    EXPECT_EQ (narrow.sourceChip, RectF (4.0f, 8.0f, 92.0f, 0.0f));
    EXPECT_EQ (narrow.destinationChip.getWidth(), 0.0f);
    EXPECT_FLOAT_EQ (narrow.dotCentre.x, 100.0f);

    // Chip fills: the source side brightens with the level, the destination side stays put.
    const juce::Colour cyan (0xff79d7ff), base (0xff182832);
    EXPECT_EQ (ui::wizardLaneChipFill (cyan, 0.0f, true), base.interpolatedWith (cyan, 0.14f));
    EXPECT_EQ (ui::wizardLaneChipFill (cyan, 1.0f, true), base.interpolatedWith (cyan, 0.38f));
    EXPECT_EQ (ui::wizardLaneChipFill (cyan, 1.0f, false), base.interpolatedWith (cyan, 0.1f));
}

TEST (WizardPainting, AMovementLaneAtRestSitsMidSpanWithTheFaintestLine)
{
    WizardRecipeRig rig;
    auto& wizard = *rig.wizard;
    auto& host = rig.host;
    // LFO 1 at its peak, so a lane that read it by mistake would move; the movement source has no
    // phrase and rests at 0.
    host.setChainAtRest();
    ASSERT_TRUE (host.setPlainValue ("lfoRate", 1.0f));
    ASSERT_TRUE (host.setPlainValue ("lfoDepth", 1.0f));
    host.prepare (48000.0, 480);
    host.render (paintingTestTone (12000, 0));
    ASSERT_GT (ui::readWizardLaneSource (rig.processor(), 1, 0).value, 0.95f);
    const auto reading = ui::readWizardLaneSource (rig.processor(), 58, 0);
    ASSERT_EQ (reading.value, 0.0f);

    wizard.laneSource1 = 58;
    wizard.goToStep (stepNamed (wizard, "Movement"));
    const auto lane = ui::wizardMovementLanes (false, ui::wizardLiveCardLayout (wizard.livePanelBounds).laneArea).lanes[0].bounds;
    const auto geometry = ui::wizardLaneGeometry (lane, reading.value);
    const float span = lane.getWidth() - 116.0f - 126.0f;
    ASSERT_GT (span, 6.0f);
    EXPECT_FLOAT_EQ (geometry.dotCentre.x, lane.getX() + 116.0f + span / 2.0f);
    EXPECT_FLOAT_EQ (geometry.lineAlpha, 0.28f);

    const auto image = paintedWindow (wizard);
    EXPECT_TRUE (closeColours (pixelAt (image, geometry.dotCentre), juce::Colour (0xff79d7ff), 0));
    // Half-way between the source chip and the dot, the line is the lane colour at alpha 0.28
    // over the card.
    const juce::Point<float> onLine { (geometry.line.getStartX() + geometry.dotCentre.x - 3.0f) / 2.0f, geometry.line.getStartY() };
    const auto card = image.getPixelAt ((int) onLine.x, (int) onLine.y + 6);
    EXPECT_TRUE (closeColours (pixelAt (image, onLine), card.overlaidWith (juce::Colour (0xff79d7ff).withAlpha (0.28f)), 4));

    // The same lane on LFO 1 has its dot 16 % of the span further right.
    wizard.laneSource1 = 1;
    const auto lfoDot = ui::wizardLaneGeometry (lane, ui::readWizardLaneSource (rig.processor(), 1, 0).value).dotCentre;
    EXPECT_GT (lfoDot.x - geometry.dotCentre.x, 0.95f * 0.16f * span);
    EXPECT_TRUE (closeColours (pixelAt (paintedWindow (wizard), lfoDot), juce::Colour (0xff79d7ff), 0));
}

TEST (WizardPainting, TheProgressBarFillsItsShareOfTheSteps)
{
    struct Case { int step, steps; float fraction; };
    const Case cases[] = { { 0, 12, 1.0f / 12.0f }, { 11, 12, 1.0f }, { 5, 6, 1.0f }, { 2, 6, 0.5f }, { 0, 0, 0.0f }, { 14, 12, 1.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (ui::wizardProgressFraction (c.step, c.steps), c.fraction) << c.step << " of " << c.steps;

    for (const bool advanced : { false, true })
    {
        WizardRecipeRig rig (advanced);
        auto& wizard = *rig.wizard;
        const auto bar = wizard.progressBarBounds.toFloat();
        ASSERT_GT (bar.getWidth(), 100.0f);
        const juce::Colour track (0xff1b2a34);
        const auto filled = track.overlaidWith (wizard.accentColour.withAlpha ((juce::uint8) 0xeb));
        const float y = bar.getCentreY();

        // First step: filled to one step's share, track beyond it.
        const float edge = bar.getX() + bar.getWidth() / (float) wizard.stepNames.size();
        auto image = paintedWindow (wizard);
        EXPECT_TRUE (closeColours (pixelAt (image, { edge - 4.0f, y }), filled)) << advanced;
        EXPECT_TRUE (closeColours (pixelAt (image, { edge + 4.0f, y }), track)) << advanced;

        // Last step: full.
        wizard.goToStep (wizard.stepNames.size() - 1);
        image = paintedWindow (wizard);
        EXPECT_TRUE (closeColours (pixelAt (image, { bar.getRight() - 3.0f, y }), filled)) << advanced;
    }
}

TEST (WizardPainting, TheTimerRepaintsTheLiveGuideCardDownToItsTitle)
{
    // The repainted part ends at the step title's bottom: 18 + 22 + 10 + 160 + 6 + 96 + 12 + 24.
    EXPECT_EQ (ui::wizardLiveCardRepaintArea ({ 800, 100, 330, 560 }), juce::Rectangle<int> (800, 100, 330, 348));
    EXPECT_EQ (ui::wizardLiveCardRepaintArea ({ 0, 0, 300, 100 }), juce::Rectangle<int> (0, 0, 300, 82));
    EXPECT_EQ (ui::wizardLiveCardRepaintArea ({ 10, 20, 30, 30 }), juce::Rectangle<int> (10, 20, 30, 18));

    WizardRecipeRig rig (true);
    auto& wizard = *rig.wizard;
    // A tone through the processor, as while a host plays: the card's flow dots and traces move on
    // every tick (at rest the timer repaints nothing).
    rig.host.prepare (48000.0, 512);
    rig.host.render (paintingTestTone (4800, 0));
    wizard.setTopLeftPosition (tavo::test::offScreenPosition());
    wizard.addToDesktop (0);
    wizard.setVisible (true);
    // A new X11 window's first paints and placement settle while its timer runs; then the test
    // ticks by hand.
    tavo::test::pumpMessages (2500);
    wizard.stopTimer();

    for (const auto& step : { "Source", "Modulators", "Gain" })
    {
        wizard.goToStep (stepNamed (wizard, step));
        const auto card = wizard.livePanelBounds;
        // The live drawing, the tab column, and the explanation box the layout puts in the card
        // below the title (its text changes only when the page does).
        tavo::test::PaintCounter live (wizard), tabs (wizard), explanation (wizard);
        live.setBounds (card.withHeight (40).translated (0, 60));
        tabs.setBounds (wizard.tabColumnBounds.withWidth (40));
        explanation.setBounds (wizard.explanationBox.getBounds().withTrimmedTop (4));
        ASSERT_FALSE (tabs.getBounds().intersects (card)) << step;
        ASSERT_TRUE (card.contains (explanation.getBounds())) << step;
        ASSERT_FALSE (explanation.getBounds().intersects (ui::wizardLiveCardRepaintArea (card))) << step;

        // One settling period for all three: the X11 peer drops its paint buffer after three idle
        // seconds and repaints the whole window when it makes a new one, which the running timer
        // never lets happen.
        const auto settle = [&] { tavo::test::pumpUntilQuiet ([&] { return live.paints + tabs.paints + explanation.paints; }, 1000); };
        wizard.timerCallback();
        settle();
        const auto settledLive = live.paints, settledTabs = tabs.paints, settledExplanation = explanation.paints;
        // The timer repaints only the parts that moved; with what the screen shows forgotten, the
        // next tick repaints all of the card that can move.
        wizard.paintedLiveCardParts.clear();
        for (int tick = 0; tick < 5; ++tick)
        {
            wizard.timerCallback();
            tavo::test::pumpMessages (20);
        }
        settle();
        EXPECT_GT (live.paints, settledLive) << step;
        EXPECT_EQ (tabs.paints, settledTabs) << step;
        EXPECT_EQ (explanation.paints, settledExplanation) << step;
    }
    wizard.removeFromDesktop();
}

//==============================================================================
// With audio through the processor and LFO 1 routed, the published LFO values move, and with
// them the lane's dot and the preview's playhead.
TEST (WizardLiveLanes, TheEnginePublishesEachLfosLiveOutputAndPhasePerBlock)
{
    tavo::test::OfflineHost host;
    host.setChainAtRest();
    ASSERT_TRUE (host.setPlainValue ("lfoRate", 2.0f));
    ASSERT_TRUE (host.setPlainValue ("lfoDepth", 1.0f));
    ASSERT_TRUE (host.setPlainValue ("lfo2Rate", 0.5f));
    ASSERT_TRUE (host.setPlainValue ("lfo2Depth", 0.5f));
    ASSERT_TRUE (host.setRoute (1, 1, 4, 0.5f, 2));   // LFO 1 -> Cutoff; LFO 2 runs unrouted
    host.prepare (48000.0, 480);
    const auto& meters = host.processor().getEngineMeters();

    // After n samples at rate r the phase is r n / 48000 through the cycle, and the sine's output
    // at that phase times the depth is what the last sample of the block left.
    int rendered = 0;
    for (const int blocks : { 5, 12, 20, 31, 7 })
    {
        host.render (paintingTestTone (480 * blocks, rendered));
        rendered += 480 * blocks;
        struct Lfo { size_t index; double rate; float depth; };
        for (const auto& lfo : { Lfo { 0, 2.0, 1.0f }, Lfo { 1, 0.5, 0.5f } })
        {
            const double cycles = lfo.rate * rendered / 48000.0;
            const auto expectedPhase = (float) (cycles - std::floor (cycles));
            const float phase = meters.lfoPhase[lfo.index], output = meters.lfoOutput[lfo.index];
            const float apart = std::abs (phase - expectedPhase);
            EXPECT_LT (std::min (apart, 1.0f - apart), 1.0e-3f) << "LFO " << lfo.index + 1 << " after " << rendered;
            EXPECT_NEAR (output, lfo.depth * std::sin (juce::MathConstants<float>::twoPi * expectedPhase), 0.01f)
                << "LFO " << lfo.index + 1 << " after " << rendered;
        }
    }
}

TEST (WizardLiveLanes, TheLfoLaneDotAndThePreviewPlayheadMoveBetweenTwoRepaints)
{
    WizardRecipeRig rig;
    auto& wizard = *rig.wizard;
    auto& host = rig.host;
    host.setChainAtRest();
    ASSERT_TRUE (host.setPlainValue ("lfoRate", 1.3f));
    ASSERT_TRUE (host.setPlainValue ("lfoDepth", 0.8f));
    ASSERT_TRUE (host.setRoute (1, 1, 4, 0.5f, 2));
    host.prepare (48000.0, 512);
    wizard.goToStep (stepNamed (wizard, "Movement"));
    ASSERT_EQ (wizard.laneSource1, 1);

    const auto lane = ui::wizardMovementLanes (false, ui::wizardLiveCardLayout (wizard.livePanelBounds).laneArea).lanes[0].bounds;
    const RectF preview { 20.0f, 10.0f, 400.0f, 200.0f };
    const std::array<float, 1025> shapes {};
    struct Frame { float dotX, playheadX, value; };
    int rendered = 0;
    const auto frameAfter = [&] (int samples)
    {
        host.render (paintingTestTone (samples, rendered));
        rendered += samples;
        const auto reading = ui::readWizardLaneSource (rig.processor(), 1, 0);
        // The dot the repaint draws sits where the geometry puts it.
        const auto geometry = ui::wizardLaneGeometry (lane, reading.value);
        const auto image = paintedWindow (wizard);
        EXPECT_TRUE (closeColours (pixelAt (image, geometry.dotCentre), juce::Colour (0xff79d7ff), 0));

        // The lane's preview drawn at the same moment: its playhead column at alpha 0x80 and the
        // live dot at the LFO's value.
        const float playhead = ui::wizardLanePlayheadX (preview, reading.phase);
        juce::Image drawn (juce::Image::ARGB, 440, 220, true);
        {
            juce::Graphics g (drawn);
            const ui::WizardLanePreviewContext context { g, wizard, preview, shapes, shapes };
            ui::drawMovementLanePreview (context, 1, 0, 4, juce::Colour (0xff79d7ff), preview.getY() + 3.0f);
        }
        EXPECT_NEAR (drawn.getPixelAt (juce::roundToInt (playhead), 98).getAlpha(), 0x80, 3);
        EXPECT_EQ (drawn.getPixelAt (juce::roundToInt (playhead), (int) ui::wizardLanePreviewY (preview, reading.value)),
                   juce::Colour (0xff79d7ff));
        return Frame { geometry.dotCentre.x, playhead, reading.value };
    };

    // A quarter cycle at 1.3 Hz in: the sine at its peak; a quarter cycle later at rest.
    const int quarterCycle = juce::roundToInt (48000.0 / 1.3 / 4.0);
    const auto first = frameAfter (quarterCycle);
    const auto second = frameAfter (quarterCycle);
    EXPECT_NEAR (first.value, 0.8f, 0.01f);
    EXPECT_NEAR (second.value, 0.0f, 0.01f);
    EXPECT_GT (first.dotX - second.dotX, 1.0f);   // the dot returns to the middle of the span
    EXPECT_NEAR (second.playheadX - first.playheadX, 0.25f * 400.0f, 1.0f);
}

TEST (WizardLiveLanes, AtDepthZeroTheCurveIsFlatWhileThePlayheadMoves)
{
    WizardRecipeRig rig;
    auto& host = rig.host;
    host.setChainAtRest();
    ASSERT_TRUE (host.setPlainValue ("lfoRate", 1.0f));
    ASSERT_TRUE (host.setPlainValue ("lfoDepth", 0.0f));
    ASSERT_TRUE (host.setRoute (1, 1, 4, 0.5f, 2));
    host.prepare (48000.0, 512);

    host.render (paintingTestTone (12000, 0));
    const auto first = ui::readWizardLaneSource (rig.processor(), 1, 0);
    host.render (paintingTestTone (12000, 12000));
    const auto second = ui::readWizardLaneSource (rig.processor(), 1, 0);
    EXPECT_NEAR (second.phase - first.phase, 0.25f, 0.01f);
    EXPECT_EQ (second.value, 0.0f);
}

TEST (WizardPainting, TheBackdropLeftOutUnderTheStepBoxIsHiddenAtEveryDisplayScale)
{
    // The kept picture is not copied under the step visualisation box's inside: at display
    // scales whose device pixels do not fall on the window's, the box must still cover every
    // pixel left out, so a paint into a clear image matches a direct paint.
    WizardRecipeRig rig;
    auto& wizard = *rig.wizard;
    wizard.setSize (1160, 740);
    const auto paintedAt = [&wizard] (float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) wizard.getWidth() * scale),
                           juce::roundToInt ((float) wizard.getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        wizard.paint (g);
        return image;
    };
    for (int step = 0; step < wizard.stepNames.size(); ++step)
    {
        wizard.goToStep (step);
        const auto inside = ui::wizardOpaqueInside (ui::wizardLiveCardLayout (wizard.livePanelBounds).visualisation,
                                                    ui::wizardStepVisualisationCornerRadius);
        ASSERT_FALSE (inside.isEmpty());
        for (const float scale : { 1.0f, 1.25f, 1.5f, 1.75f, 2.0f })
        {
            SCOPED_TRACE (wizard.stepNames[step] + " at " + juce::String (scale));
            wizard.keepsLiveCardBackdrop = false;
            const auto direct = paintedAt (scale);
            wizard.keepsLiveCardBackdrop = true;
            EXPECT_EQ (tavo::test::firstPixelDifference (paintedAt (scale), direct), juce::String());
        }
    }
}

TEST (WizardPainting, TheOpaqueInsideOfARoundedBoxKeepsClearOfItsCornersAndPartPixels)
{
    struct Case { juce::Rectangle<float> box; float radius; juce::Rectangle<int> inside; };
    const Case cases[] {
        { { 20.0f, 30.0f, 200.0f, 96.0f }, 6.0f, { 27, 37, 186, 82 } },
        { { 20.5f, 30.25f, 200.0f, 96.0f }, 6.0f, { 28, 38, 185, 81 } },   // part pixels are left out
        { { 0.0f, 0.0f, 14.0f, 14.0f }, 6.0f, {} },                         // all corner
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::wizardOpaqueInside (c.box, c.radius), c.inside) << c.box.toString();
}

TEST (WizardPainting, TheKeptLiveCardBackdropPaintsWhatDirectPaintingDoes)
{
    // Every step of both modes at two window sizes: the whole window, again from the kept picture,
    // and a timer's repaint of the live card over it, each pixel for pixel as painted directly.
    for (const bool advanced : { false, true })
    {
        WizardRecipeRig rig (advanced);
        auto& wizard = *rig.wizard;
        for (const auto size : { juce::Point<int> (1160, 740), juce::Point<int> (1500, 980) })
        {
            wizard.setSize (size.x, size.y);
            for (int step = 0; step < wizard.stepNames.size(); ++step)
            {
                wizard.goToStep (step);
                SCOPED_TRACE (juce::String (advanced ? "advanced " : "standard ") + size.toString() + " " + wizard.stepNames[step]);
                ASSERT_FALSE (wizard.liveCardArea().isEmpty());

                wizard.keepsLiveCardBackdrop = false;
                const auto direct = paintedWindow (wizard);
                wizard.keepsLiveCardBackdrop = true;
                EXPECT_EQ (tavo::test::firstPixelDifference (paintedWindow (wizard), direct), juce::String());
                EXPECT_EQ (tavo::test::firstPixelDifference (paintedWindow (wizard), direct), juce::String());

                auto ticked = direct.createCopy();
                {
                    juce::Graphics g (ticked);
                    g.reduceClipRegion (wizard.liveCardArea());
                    wizard.paint (g);
                }
                EXPECT_EQ (tavo::test::firstPixelDifference (ticked, direct), juce::String());
            }
        }
    }
}
