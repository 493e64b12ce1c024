// The wizard's timer repaints only the parts of the live guide card whose drawing changed, through
// an opaque cover over the card: the screen built from those repaints is, pixel for pixel, the
// window painted whole, at every step, with and without audio, at display scales 1, 1.5 and 2.
#include "support/ComponentImages.h"
#include "support/WizardTesting.h"
#include "ui/wizard/WizardLiveCardParts.h"
#include "ui/wizard/WizardPaintingGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
namespace ui = tavo::ui;
using ui::LiveCardPart;

using CardScreen = tavo::test::RegionScreen;

// The window painted whole now, leaving what the wizard knows of the screen as it was.
juce::Image wholeWizardPicture (ui::SoundWizardComponent& wizard, float scale)
{
    const auto painted = wizard.paintedLiveCardParts;
    CardScreen fresh (wizard, scale);
    wizard.paintedLiveCardParts = painted;
    return fresh.image;
}

// A copy with the areas (in window coordinates) blacked out.
juce::Image withoutAreas (const juce::Image& image, const juce::RectangleList<int>& areas, float scale)
{
    auto copy = image.createCopy();
    for (const auto& area : areas)
        copy.clear ((area.toFloat() * scale).getSmallestIntegerContainer(), juce::Colours::black);
    return copy;
}

juce::AudioBuffer<float> liveCardTone (float level, int samples)
{
    juce::AudioBuffer<float> buffer (2, samples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, level * std::sin (juce::MathConstants<float>::twoPi * 330.0f * (float) i / 48000.0f));
    return buffer;
}

struct LiveCardRepaintTest : ::testing::Test, tavo::test::WizardFixture
{
    ui::SoundWizardComponent& openOnStep (bool advanced, const juce::String& step)
    {
        auto& w = startWizard (advanced);
        w.goToStep (w.stepNames.indexOf (step));
        return w;
    }

    void play (float level) { host.render (liveCardTone (level, 1024)); }
};

LiveCardPart cardPart (int x, int y, int w, int h, std::uint64_t key) { return { { x, y, w, h }, key }; }
} // namespace

TEST (WizardLiveCardParts, RepaintCoversEveryChangedPartWhereItWasAndIs)
{
    const juce::Rectangle<int> card { 0, 0, 400, 300 };
    const std::vector<LiveCardPart> painted { cardPart (10, 10, 40, 20, 7), cardPart (100, 10, 40, 20, 8), cardPart (10, 200, 380, 60, 9) };
    using Areas = std::vector<juce::Rectangle<int>>;
    const struct
    {
        const char* name;
        std::vector<LiveCardPart> now;
        Areas expected;
    } cases[] {
        { "nothing changed", painted, {} },
        { "a new drawing in place", { painted[0], cardPart (100, 10, 40, 20, 5), painted[2] }, { { 100, 10, 40, 20 } } },
        { "moved", { cardPart (30, 12, 40, 20, 7), painted[1], painted[2] }, { { 10, 10, 60, 22 } } },
        // Reaching into an unchanged part takes it in whole, and with it what it reaches.
        { "into a neighbour", { cardPart (10, 10, 95, 20, 6), painted[1], painted[2] }, { { 10, 10, 130, 20 } } },
        { "moved into the last", { cardPart (10, 190, 40, 20, 7), painted[1], painted[2] }, { { 10, 10, 380, 250 } } },
        // The part between two changed ones is left alone.
        { "first and last", { cardPart (10, 10, 40, 20, 1), painted[1], cardPart (10, 200, 380, 60, 2) },
          { { 10, 10, 40, 20 }, { 10, 200, 380, 60 } } },
        { "live traces", { painted[0], painted[1], cardPart (10, 200, 380, 60, ui::liveCardPartAlwaysMoving) }, { { 10, 200, 380, 60 } } },
        { "a part more", { painted[0], painted[1], painted[2], cardPart (0, 0, 1, 1, 3) }, { card } },
        { "cut to the card", { painted[0], painted[1], cardPart (10, 200, 420, 120, 4) }, { { 10, 200, 390, 100 } } },
    };
    for (const auto& c : cases)
    {
        const auto areas = ui::liveCardAreaToRepaint (painted, c.now, card);
        juce::RectangleList<int> expected;
        for (const auto& r : c.expected)
            expected.add (r);
        juce::RectangleList<int> extra (areas);
        extra.subtract (expected);
        juce::RectangleList<int> missing (expected);
        missing.subtract (areas);
        EXPECT_TRUE (extra.isEmpty() && missing.isEmpty()) << c.name << ": " << areas.getBounds().toString();
    }
}

TEST (WizardLiveCardParts, APaintRecordsOnlyThePartsItHeldWholeAsTheTimerReadThem)
{
    const std::vector<LiveCardPart> before { cardPart (10, 10, 40, 20, 7), cardPart (100, 10, 40, 20, 8), cardPart (10, 200, 380, 60, 9) };
    const std::vector<LiveCardPart> drawn { cardPart (10, 10, 40, 20, 17), cardPart (104, 10, 40, 20, 18), cardPart (10, 200, 380, 60, 19) };
    const auto moving = ui::liveCardPartAlwaysMoving;
    const struct
    {
        const char* name;
        std::vector<LiveCardPart> ticked;
        juce::Rectangle<int> clip;
        std::vector<LiveCardPart> recorded;
    } cases[] {
        { "whole card", drawn, { 0, 0, 400, 300 }, drawn },
        { "first part only", drawn, { 5, 5, 50, 30 }, { drawn[0], before[1], before[2] } },
        // The second part was painted where it is now but not where it was.
        { "half of the second", drawn, { 120, 0, 100, 40 }, { before[0], cardPart (100, 10, 44, 20, moving), before[2] } },
        { "a corner of the third", drawn, { 0, 250, 20, 20 }, { before[0], before[1], cardPart (10, 200, 380, 60, moving) } },
        { "elsewhere", drawn, { 0, 100, 400, 50 }, before },
        // The first part changed after the tick: it may lie in a gap of the clip, unpainted.
        { "changed since the tick", { before[0], drawn[1], drawn[2] }, { 0, 0, 400, 300 },
          { cardPart (10, 10, 40, 20, moving), drawn[1], drawn[2] } },
        { "before the first tick", {}, { 0, 0, 400, 300 }, drawn },
    };
    for (const auto& c : cases)
    {
        const auto recorded = ui::recordPaintedLiveCardParts (before, c.ticked, drawn, c.clip);
        ASSERT_EQ (recorded.size(), c.recorded.size()) << c.name;
        for (size_t i = 0; i < recorded.size(); ++i)
        {
            EXPECT_EQ (recorded[i].area, c.recorded[i].area) << c.name << " part " << i;
            EXPECT_EQ (recorded[i].key, c.recorded[i].key) << c.name << " part " << i;
        }
    }

    // Parts drawn for another list (a new step) are all painted again unless held whole.
    const auto fresh = ui::recordPaintedLiveCardParts ({ before[0] }, drawn, drawn, { 0, 0, 60, 40 });
    ASSERT_EQ (fresh.size(), drawn.size());
    EXPECT_EQ (fresh[0].key, drawn[0].key);
    EXPECT_EQ (fresh[1].key, moving);
    EXPECT_EQ (fresh[2].key, moving);
}

TEST_F (LiveCardRepaintTest, TheCoverPaintsWhatTheWindowPaintsWithoutIt)
{
    for (const bool advanced : { false, true })
    {
        auto& wizard = startWizard (advanced);
        for (int step = 0; step < wizard.stepNames.size(); ++step)
        {
            wizard.goToStep (step);
            ASSERT_EQ (wizard.liveCardCover.getBounds(), ui::liveCardMovingArea (wizard.liveCardArea())) << wizard.stepNames[step];
            for (const float scale : { 1.0f, 1.5f, 2.0f })
            {
                const auto covered = wholeWizardPicture (wizard, scale);
                wizard.liveCardCover.setVisible (false);
                const auto uncovered = wholeWizardPicture (wizard, scale);
                wizard.liveCardCover.setVisible (true);
                EXPECT_EQ (tavo::test::firstPixelDifference (covered, uncovered), juce::String())
                    << (advanced ? "advanced " : "standard ") << wizard.stepNames[step] << " at scale " << scale;
            }
        }
    }
}

TEST_F (LiveCardRepaintTest, EveryPartDrawsInsideItsOwnArea)
{
    // Each part is drawn with the clip cut to its area: a drawing reaching past its area would
    // lose pixels there (and a tick's repaint of it would leave stale ones).
    host.prepare (48000.0, 512);
    for (const bool advanced : { false, true })
    {
        auto& wizard = startWizard (advanced);
        for (int step = 0; step < wizard.stepNames.size(); ++step)
        {
            wizard.goToStep (step);
            for (const float level : { 0.0f, 0.9f })
            {
                play (level);
                wizard.timerCallback();
                for (const float scale : { 1.0f, 1.5f, 2.0f })
                {
                    const auto clipped = wholeWizardPicture (wizard, scale);
                    wizard.clipsLiveCardParts = false;
                    const auto unclipped = wholeWizardPicture (wizard, scale);
                    wizard.clipsLiveCardParts = true;
                    EXPECT_EQ (tavo::test::firstPixelDifference (clipped, unclipped), juce::String())
                        << (advanced ? "advanced " : "standard ") << wizard.stepNames[step] << ", level " << level
                        << " at scale " << scale;
                }
            }
        }
    }
}

TEST_F (LiveCardRepaintTest, TickRepaintsBuildTheWholeWindowsPicture)
{
    // Silence, a tone, louder, quieter and silence again: levels, captions, flow dots and traces
    // start, move and stop while the timer ticks.
    const float levels[] { 0.0f, 0.0f, 0.3f, 0.3f, 0.8f, 0.05f, 0.0f, 0.0f, 0.0f };
    host.prepare (48000.0, 512);
    for (const bool advanced : { false, true })
    {
        auto& wizard = startWizard (advanced);
        for (int step = 0; step < wizard.stepNames.size(); ++step)
        {
            wizard.goToStep (step);
            for (const float scale : { 1.0f, 1.5f, 2.0f })
            {
                if (scale == 1.5f && ! advanced)
                    continue;   // the odd scale over every step of one mode is enough
                CardScreen screen (wizard, scale);
                int tick = 0;
                for (const float level : levels)
                {
                    play (level);
                    wizard.timerCallback();
                    screen.paint (wizard.lastLiveCardRepaint);
                    // The level meters beside the card (the Gain step) repaint themselves as they
                    // move, on their own: they are left out of the comparison.
                    juce::RectangleList<int> meters;
                    for (const auto* meter : { &wizard.inputMeter, &wizard.outputMeter })
                        if (meter->isVisible())
                            meters.add (meter->getBounds().expanded (1));
                    EXPECT_EQ (tavo::test::firstPixelDifference (withoutAreas (screen.image, meters, scale),
                                                                 withoutAreas (wholeWizardPicture (wizard, scale), meters, scale)),
                               juce::String())
                        << (advanced ? "advanced " : "standard ") << wizard.stepNames[step] << " at scale " << scale
                        << ", tick " << tick;
                    ++tick;
                }
            }
        }
    }
}

TEST_F (LiveCardRepaintTest, AtRestTheCardIsNotRepaintedAndWithAudioOnlyWhatMoves)
{
    host.prepare (48000.0, 512);
    auto& wizard = openOnStep (false, "Source");
    CardScreen screen (wizard, 1.0f);
    for (int i = 0; i < 3; ++i)
    {
        play (0.0f);
        wizard.timerCallback();
        screen.paint (wizard.lastLiveCardRepaint);
    }
    for (int i = 0; i < 5; ++i)
    {
        play (0.0f);
        wizard.timerCallback();
        EXPECT_TRUE (wizard.lastLiveCardRepaint.isEmpty()) << "tick " << i << ": " << wizard.lastLiveCardRepaint.getBounds().toString();
        screen.paint (wizard.lastLiveCardRepaint);
    }

    // With audio the input's node, wire and status move and the spectra run; the lower row of
    // nodes (the recipe's context), the panel's title and the step's title stay as painted.
    const auto layout = ui::wizardLiveCardLayout (wizard.livePanelBounds);
    const auto lowerRow = layout.liveArea.withTrimmedTop (layout.liveArea.getHeight() * 0.6f)
                              .withTrimmedBottom (20.0f).toNearestInt();
    for (int i = 0; i < 4; ++i)
    {
        play (0.4f);
        wizard.timerCallback();
        const auto repainted = wizard.lastLiveCardRepaint;
        EXPECT_FALSE (repainted.isEmpty()) << "tick " << i;
        EXPECT_FALSE (repainted.intersectsRectangle (lowerRow.reduced (0, 6)))
            << repainted.getBounds().toString() << " over " << lowerRow.toString();
        EXPECT_FALSE (repainted.intersectsRectangle (layout.stepTitle.toNearestInt())) << repainted.getBounds().toString();
        screen.paint (repainted);
    }
}

TEST_F (LiveCardRepaintTest, AfterTheAudioStopsTheSpectraArePaintedOnceAndThenOnlyOnAChange)
{
    // The newest audio stays readable once the audio stops: the spectra drawn from it hold still,
    // so the strip is repainted once and then left alone until new audio changes them.
    host.prepare (48000.0, 512);
    auto& wizard = openOnStep (false, "Source");
    const auto strip = ui::wizardLiveCardLayout (wizard.livePanelBounds).visualisation.toNearestInt();
    CardScreen screen (wizard, 1.0f);
    const auto tick = [&]
    {
        wizard.timerCallback();
        screen.paint (wizard.lastLiveCardRepaint);
        return wizard.lastLiveCardRepaint.intersectsRectangle (strip);
    };
    const struct
    {
        float level;          // the tone played before the ticks; negative: none
        bool stripRepainted;  // on the first tick after it
    } cases[] { { 0.4f, true }, { -1.0f, false }, { 0.7f, true }, { 0.05f, true }, { -1.0f, false } };
    int step = 0;
    for (const auto& c : cases)
    {
        if (c.level >= 0.0f)
            play (c.level);
        EXPECT_EQ (tick(), c.stripRepainted) << "case " << step;
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE (tick()) << "case " << step << ", tick " << i << ": " << wizard.lastLiveCardRepaint.getBounds().toString();
        EXPECT_EQ (tavo::test::firstPixelDifference (screen.image, wholeWizardPicture (wizard, 1.0f)), juce::String()) << "case " << step;
        ++step;
    }
}
