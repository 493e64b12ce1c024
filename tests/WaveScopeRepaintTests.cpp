// The drive scopes repaint a new snapshot through an opaque cover over their plot: the screen
// built from their repaints, region by region, shows at every step what a scope made afresh in
// the same state paints whole without the cover, at scales 1 and 2, and a snapshot repaints nothing
// of the scope outside the cover (so nothing behind it). At a fractional scale there is no cover.
// A snapshot that shows what is shown already repaints nothing; any other does. A section plate
// behind the scope is not painted again under the cover.
#include "support/ComponentImages.h"
#include "ui/editor/displays/ToneSectionPanel.h"
#include "ui/editor/displays/WaveScopeDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using tavo::ui::WaveScopeDisplay;

constexpr float scopeScreenScales[] { 1.0f, 2.0f };

// A striped gradient behind the scope: a pixel of the scope left to what lies behind it shows.
struct ScopeStage : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        tavo::test::paintStripedGradient (g, getWidth(), getHeight());
    }
};

void place (ScopeStage& stage, WaveScopeDisplay& scope, juce::Rectangle<int> bounds)
{
    stage.setSize (bounds.getRight() + 5, bounds.getBottom() + 4);
    stage.addAndMakeVisible (scope);
    scope.setBounds (bounds);
}

// Two channels of 512 samples of one kind: 0 a sine, 1 full-scale square (the traces at the
// plot's edges), 2 noise, 3 silence, 4 a quiet sine, 5 quiet noise, 6 a quiet sine far above the
// zero line (a snapshot of these redraws a band of the plot, not all of it).
struct Samples
{
    std::array<float, 512> left {}, right {};

    explicit Samples (int kind)
    {
        juce::Random random (kind + 5);
        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto t = (float) i;
            switch (kind)
            {
                case 0: left[i] = 0.6f * std::sin (0.05f * t); right[i] = -0.4f * std::sin (0.11f * t); break;
                case 1: left[i] = (i / 9) % 2 == 0 ? 1.0f : -1.0f; right[i] = -left[i]; break;
                case 2: left[i] = random.nextFloat() * 2.0f - 1.0f; right[i] = random.nextFloat() * 1.4f - 0.7f; break;
                case 4: left[i] = 0.04f * std::sin (0.07f * t); right[i] = 0.03f * std::sin (0.13f * t); break;
                case 5: left[i] = random.nextFloat() * 0.1f - 0.05f; right[i] = random.nextFloat() * 0.08f - 0.04f; break;
                case 6: left[i] = 0.8f + 0.05f * std::sin (0.07f * t); right[i] = 0.75f + 0.04f * std::sin (0.2f * t); break;
                default: break;
            }
        }
    }
};
} // namespace

TEST (WaveScopeRepaint, SnapshotsRepaintThroughTheCoverAndShowWhatAFreshScopePaints)
{
    const juce::Rectangle<int> placements[] { { 10, 10, 300, 120 }, { 7, 5, 431, 141 }, { 3, 9, 52, 44 }, { 11, 4, 51, 43 } };
    // partOnly: the snapshot and the one before it are quiet, so they repaint only part of the cover.
    // emptiedFirst: the scope is emptied and shown empty first, as the drive section does when the
    // snapshots stop (the channel labels go with the traces and come back with the snapshot).
    const struct
    {
        int samplesKind, channelMode;
        bool partOnly = false, emptiedFirst = false;
    } steps[] { { 0, 2 }, { 2, 2 }, { 1, 2 }, { 2, 0 }, { 1, 1 }, { 3, 2 }, { 0, 2 }, { 4, 2 }, { 5, 2, true },
                { 4, 2, true }, { 1, 2 }, { 5, 2 }, { 6, 2 }, { 3, 2 }, { 4, 2 }, { 5, 0 }, { 4, 0, true }, { 2, 2 },
                { 4, 2, false, true }, { 5, 2, true, false }, { 6, 1, false, true } };

    for (const auto& bounds : placements)
    {
        ScopeStage stage;
        WaveScopeDisplay scope;
        place (stage, scope, bounds);
        const auto covered = ! WaveScopeDisplay::traceArea (bounds.getWidth(), bounds.getHeight()).isEmpty();
        EXPECT_EQ (scope.traceCover.getBounds(), WaveScopeDisplay::traceArea (bounds.getWidth(), bounds.getHeight()));

        // Owned by the components they are set on.
        auto& scopeRepaints = *new tavo::test::RepaintRecorder (scope);
        auto& coverRepaints = *new tavo::test::RepaintRecorder (scope.traceCover);
        scope.setCachedComponentImage (&scopeRepaints);
        scope.traceCover.setCachedComponentImage (&coverRepaints);

        scopeRepaints.take();   // what setting up asked for
        coverRepaints.take();
        std::vector<std::unique_ptr<tavo::test::RegionScreen>> screens;
        for (const auto scale : scopeScreenScales)
            screens.push_back (std::make_unique<tavo::test::RegionScreen> (stage, scale));

        for (const auto& step : steps)
        {
            if (step.emptiedFirst)
            {
                scope.pointCount = 0;
                scope.peakLeftDb = scope.peakRightDb = scope.peakBothDb = -100.0f;
                scope.rmsLeftDb = scope.rmsRightDb = scope.rmsMidDb = -100.0f;
                scope.repaint();
                const auto emptied = scopeRepaints.take (scope.getPosition());
                for (auto& screen : screens)
                    screen->paint (emptied);
            }

            // A channel change repaints the whole scope, as the drive section does.
            juce::RectangleList<int> areas;
            if (scope.channelMode != step.channelMode)
            {
                scope.channelMode = step.channelMode;
                scope.repaint();
                areas = scopeRepaints.take (scope.getPosition());
            }
            const Samples samples (step.samplesKind);
            scope.setSamples (samples.left.data(), samples.right.data(), (int) samples.left.size());

            EXPECT_EQ (scope.traceCover.isVisible(), covered) << bounds.toString();
            const auto own = scopeRepaints.take (scope.getPosition());
            const auto throughCover = coverRepaints.take (scope.getPosition() + scope.traceCover.getPosition());
            // Through the cover, the scope's own repaints are the cover's area passed on to it.
            const auto coverInStage = scope.traceCover.getBounds() + scope.getPosition();
            EXPECT_EQ (throughCover.isEmpty(), ! covered) << bounds.toString() << ": a snapshot repaints through the cover";
            EXPECT_EQ (own.getBounds().isEmpty() || ! covered || coverInStage.contains (own.getBounds()), true)
                << bounds.toString() << ": a snapshot repainted the scope outside its cover";
            if (step.partOnly && covered)
                EXPECT_FALSE (throughCover.containsRectangle (coverInStage))
                    << bounds.toString() << ", samples " << step.samplesKind << ": a quiet snapshot repainted all the cover";
            areas.add (own);
            areas.add (throughCover);

            ScopeStage freshStage;
            WaveScopeDisplay fresh;
            place (freshStage, fresh, bounds);
            fresh.channelMode = scope.channelMode;
            fresh.setSamples (samples.left.data(), samples.right.data(), (int) samples.left.size());
            fresh.traceCover.setVisible (false);

            for (size_t s = 0; s < screens.size(); ++s)
            {
                screens[s]->paint (areas);
                EXPECT_EQ (tavo::test::largestPixelDifference (screens[s]->image,
                                                               tavo::test::RegionScreen (freshStage, scopeScreenScales[s]).image),
                           0)
                    << bounds.toString() << ", samples " << step.samplesKind << ", channels " << step.channelMode << ", scale "
                    << scopeScreenScales[s];
            }
        }
        stage.removeChildComponent (&scope);
    }
}

TEST (WaveScopeRepaint, AtAFractionalScaleTheWholeScopeRepaints)
{
    const Samples samples (2);
    for (const auto scale : { 1.0f, 1.5f, 2.0f, 1.25f })
    {
        ScopeStage stage;
        WaveScopeDisplay scope;
        place (stage, scope, { 7, 5, 300, 120 });
        stage.setTransform (juce::AffineTransform::scale (scale));
        auto& scopeRepaints = *new tavo::test::RepaintRecorder (scope);   // owned by the scope
        scope.setCachedComponentImage (&scopeRepaints);
        scopeRepaints.take();   // what setting up asked for

        scope.setSamples (samples.left.data(), samples.right.data(), (int) samples.left.size());
        const auto whole = ! juce::exactlyEqual (scale, std::round (scale));
        EXPECT_EQ (scope.traceCover.isVisible(), ! whole) << scale;
        EXPECT_EQ (scopeRepaints.take().containsRectangle (scope.getLocalBounds()), whole) << scale;
        stage.removeChildComponent (&scope);
    }
}

TEST (WaveScopeRepaint, OnlyASnapshotThatChangesWhatIsShownRepaints)
{
    using Change = void (*) (Samples&);
    const struct
    {
        const char* what;
        int samplesKind;
        Change change;
        bool resetFirst, repaints;
    } cases[] {
        { "the same sine again", 0, [] (Samples&) {}, false, false },
        { "the same noise again", 2, [] (Samples&) {}, false, false },
        { "the same silence again", 3, [] (Samples&) {}, false, false },
        { "the right channel halved", 0, [] (Samples& s) { for (auto& x : s.right) x *= 0.5f; }, false, true },
        { "one traced sample moved", 3, [] (Samples& s) { s.left[400] = 0.25f; }, false, true },
        { "only the levels (a sample before the traced window)", 3, [] (Samples& s) { s.left[0] = 0.3f; }, false, true },
        { "the same sine after the scope was emptied", 0, [] (Samples&) {}, true, true },
    };

    for (const auto& c : cases)
    {
        ScopeStage stage;
        WaveScopeDisplay scope;
        place (stage, scope, { 10, 10, 300, 120 });
        auto& scopeRepaints = *new tavo::test::RepaintRecorder (scope);   // owned by the scope
        auto& coverRepaints = *new tavo::test::RepaintRecorder (scope.traceCover);   // owned by the cover
        scope.setCachedComponentImage (&scopeRepaints);
        scope.traceCover.setCachedComponentImage (&coverRepaints);

        const Samples first (c.samplesKind);
        scope.setSamples (first.left.data(), first.right.data(), (int) first.left.size());
        const auto readoutBefore = scope.readoutText();
        const auto leftBefore = scope.traceLeft;
        if (c.resetFirst)
        {
            // What the drive section does when the snapshots stop for a while.
            scope.pointCount = 0;
            scope.peakLeftDb = scope.peakRightDb = scope.peakBothDb = -100.0f;
            scope.rmsLeftDb = scope.rmsRightDb = scope.rmsMidDb = -100.0f;
        }
        scopeRepaints.take();
        coverRepaints.take();

        Samples second (c.samplesKind);
        c.change (second);
        scope.setSamples (second.left.data(), second.right.data(), (int) second.left.size());
        const auto repainted = ! scopeRepaints.take().isEmpty() || ! coverRepaints.take().isEmpty();
        EXPECT_EQ (repainted, c.repaints) << c.what;

        // Whether repainted or not, the scope holds what a scope given only the second snapshot does.
        WaveScopeDisplay fresh;
        fresh.setSamples (second.left.data(), second.right.data(), (int) second.left.size());
        const auto same = [] (float x, float y) { return juce::exactlyEqual (x, y); };
        EXPECT_EQ (scope.pointCount, fresh.pointCount) << c.what;
        EXPECT_TRUE (std::equal (fresh.traceLeft.begin(), fresh.traceLeft.end(), scope.traceLeft.begin(), same)) << c.what;
        EXPECT_TRUE (std::equal (fresh.traceRight.begin(), fresh.traceRight.end(), scope.traceRight.begin(), same)) << c.what;
        EXPECT_EQ (scope.readoutText(), fresh.readoutText()) << c.what;
        for (const auto [shown, expected] : { std::pair { scope.peakLeftDb, fresh.peakLeftDb }, std::pair { scope.peakRightDb, fresh.peakRightDb },
                                             std::pair { scope.peakBothDb, fresh.peakBothDb }, std::pair { scope.rmsLeftDb, fresh.rmsLeftDb },
                                             std::pair { scope.rmsRightDb, fresh.rmsRightDb }, std::pair { scope.rmsMidDb, fresh.rmsMidDb } })
            EXPECT_TRUE (same (shown, expected)) << c.what << ": " << shown << " against " << expected;
        if (juce::String (c.what).startsWith ("only the levels"))
        {
            // The case is meant to change the readout and leave the traces alone.
            EXPECT_NE (scope.readoutText(), readoutBefore) << c.what;
            EXPECT_TRUE (std::equal (leftBefore.begin(), leftBefore.end(), scope.traceLeft.begin(), same)) << c.what;
        }
        stage.removeChildComponent (&scope);
    }
}

TEST (WaveScopeRepaint, TheSameSnapshotAfterAScaleChangeTakesTheCoverOfTheNewScale)
{
    // The display scale can change while the snapshot stands (the audio stopped, the editor
    // rescaled): the cover must still follow the scale, or a fractional scale would paint the
    // plot through a cover whose edges fall between device pixels.
    const Samples samples (0);
    const struct
    {
        float before, after;
    } cases[] { { 1.0f, 1.25f }, { 1.0f, 1.5f }, { 2.0f, 1.5f }, { 1.5f, 1.0f }, { 1.25f, 2.0f }, { 1.0f, 2.0f } };

    for (const auto& c : cases)
    {
        ScopeStage stage;
        WaveScopeDisplay scope;
        place (stage, scope, { 7, 5, 300, 120 });
        stage.setTransform (juce::AffineTransform::scale (c.before));
        scope.setSamples (samples.left.data(), samples.right.data(), (int) samples.left.size());
        EXPECT_EQ (scope.traceCover.isVisible(), juce::exactlyEqual (c.before, std::round (c.before))) << c.before;

        stage.setTransform (juce::AffineTransform::scale (c.after));
        scope.setSamples (samples.left.data(), samples.right.data(), (int) samples.left.size());
        const auto whole = juce::exactlyEqual (c.after, std::round (c.after));
        EXPECT_EQ (scope.traceCover.isVisible(), whole) << c.before << " then " << c.after;
        stage.removeChildComponent (&scope);
    }
}

TEST (WaveScopeRepaint, APlateBehindTheScopePaintsNothingUnderTheCoverAndLooksTheSame)
{
    // A section plate (an earlier sibling of the scope) under the scope, as on the drive section:
    // a snapshot repainted through the cover must not paint the plate there again, and the whole
    // picture stays what it was with the plate painted everywhere (the cover hidden).
    const Samples samples (2);
    for (const auto scale : scopeScreenScales)
    {
        ScopeStage stage;
        tavo::ui::ToneSectionPanel plate;
        plate.title = "LEVEL MONITOR";
        plate.accentColour = juce::Colour (0xff66dfff);
        stage.addAndMakeVisible (plate);
        WaveScopeDisplay scope;
        place (stage, scope, { 12, 30, 431, 141 });
        plate.setBounds (stage.getLocalBounds().reduced (2));
        scope.setSamples (samples.left.data(), samples.right.data(), (int) samples.left.size());
        ASSERT_TRUE (scope.traceCover.isVisible());

        const auto withCover = tavo::test::RegionScreen (stage, scale).image;
        scope.traceCover.setVisible (false);
        const auto withoutCover = tavo::test::RegionScreen (stage, scale).image;
        scope.traceCover.setVisible (true);
        EXPECT_EQ (tavo::test::largestPixelDifference (withCover, withoutCover), 0) << scale;

        // With the cover painting nothing, whatever shows in its area was painted behind it.
        scope.traceCover.setCachedComponentImage (new tavo::test::RepaintRequestCounter());   // owned by the cover
        tavo::test::RegionScreen screen (stage, scale);
        const auto cover = ((scope.traceCover.getBounds() + scope.getPosition()).toFloat() * scale).toNearestInt();
        screen.paint (juce::RectangleList<int> (scope.traceCover.getBounds() + scope.getPosition()));
        juce::Image under = screen.image.getClippedImage (cover);
        EXPECT_FALSE (tavo::test::anyPixel (under)) << scale << ": the plate painted under the cover";
        stage.removeChildComponent (&scope);
    }
}
