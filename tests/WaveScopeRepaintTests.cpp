// The drive scopes repaint a new snapshot through an opaque cover over their plot: the screen
// built from their repaints, region by region, shows at every step what a scope made afresh in
// the same state paints whole without the cover, at scales 1 and 2, and a snapshot repaints nothing
// of the scope outside the cover (so nothing behind it). At a fractional scale there is no cover.
#include "support/ComponentImages.h"
#include "ui/editor/displays/WaveScopeDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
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
// plot's edges), 2 noise, 3 silence.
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
                default: break;
            }
        }
    }
};
} // namespace

TEST (WaveScopeRepaint, SnapshotsRepaintThroughTheCoverAndShowWhatAFreshScopePaints)
{
    const juce::Rectangle<int> placements[] { { 10, 10, 300, 120 }, { 7, 5, 431, 141 }, { 3, 9, 52, 44 }, { 11, 4, 51, 43 } };
    const struct
    {
        int samplesKind, channelMode;
    } steps[] { { 0, 2 }, { 2, 2 }, { 1, 2 }, { 2, 0 }, { 1, 1 }, { 3, 2 }, { 0, 2 } };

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
