// A backdrop leaves out of its paint what opaque components painted after it hide, down inside its
// later siblings, and nothing else: not what hidden, translucent or transformed components hold,
// not what lies behind it, and not the parts of an opaque child its parent cuts off.
#include "ui/kelo/RepaintCover.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Records, for each probe area, whether its paint may still draw there.
struct ProbingBackdrop : juce::Component
{
    std::vector<juce::Rectangle<int>> probes;
    std::vector<bool> drawable;

    void paint (juce::Graphics& g) override
    {
        kelo::ui::excludeOpaqueInFront (*this, g);
        drawable.clear();
        for (const auto& p : probes)
            drawable.push_back (g.clipRegionIntersects (p));
    }
};

struct Opaque : juce::Component
{
    Opaque() { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};
} // namespace

TEST (OpaqueInFront, OnlyOpaqueComponentsPaintedLaterAreLeftOutOfABackdrop)
{
    // The holder sits at (20, 10) in front of the backdrop; its opaque child at (10, 10, 30, 20)
    // covers (30, 20, 30, 20) of the backdrop. Probes: inside that, and beside it.
    const juce::Rectangle<int> underChild { 32, 22, 26, 16 }, besideChild { 70, 22, 10, 10 };
    const struct
    {
        const char* what;
        std::function<void (juce::Component& holder, juce::Component& child)> arrange;
        bool deeper, childAreaDrawable;
    } cases[] {
        { "an opaque child of a later sibling", [] (auto&, auto&) {}, false, false },
        { "the child one level deeper", [] (auto&, auto&) {}, true, false },
        { "the sibling hidden", [] (auto& h, auto&) { h.setVisible (false); }, false, true },
        { "the child hidden", [] (auto&, auto& c) { c.setVisible (false); }, true, true },
        { "the sibling translucent", [] (auto& h, auto&) { h.setAlpha (0.5f); }, true, true },
        { "the child translucent", [] (auto&, auto& c) { c.setAlpha (0.5f); }, false, true },
        { "the sibling transformed", [] (auto& h, auto&) { h.setTransform (juce::AffineTransform::translation (1.0f, 0.0f)); }, false, true },
        { "the child not opaque", [] (auto&, auto& c) { c.setOpaque (false); }, true, true },
        { "the sibling behind the backdrop", [] (auto& h, auto&) { h.toBack(); }, false, true },
    };

    for (const auto& c : cases)
    {
        juce::Component stage, holder, middle;
        stage.setSize (200, 100);
        ProbingBackdrop backdrop;
        Opaque child;
        stage.addAndMakeVisible (backdrop);
        stage.addAndMakeVisible (holder);
        backdrop.setBounds (stage.getLocalBounds());
        holder.setBounds (20, 10, 100, 60);
        auto& parent = c.deeper ? middle : holder;
        if (c.deeper)
        {
            holder.addAndMakeVisible (middle);
            middle.setBounds (holder.getLocalBounds());
        }
        parent.addAndMakeVisible (child);
        child.setBounds (10, 10, 30, 20);
        backdrop.probes = { underChild, besideChild };

        c.arrange (holder, child);
        juce::Image image (juce::Image::ARGB, 200, 100, true);
        {
            juce::Graphics g (image);
            stage.paintEntireComponent (g, false);
        }
        ASSERT_EQ (backdrop.drawable.size(), 2u) << c.what;
        EXPECT_EQ (backdrop.drawable[0], c.childAreaDrawable) << c.what;
        EXPECT_TRUE (backdrop.drawable[1]) << c.what;
    }
}

TEST (OpaqueInFront, APartOfAnOpaqueChildItsParentCutsOffIsStillDrawnBehind)
{
    juce::Component stage;
    stage.setSize (200, 100);
    ProbingBackdrop backdrop;
    juce::Component holder;
    Opaque child;
    stage.addAndMakeVisible (backdrop);
    stage.addAndMakeVisible (holder);
    backdrop.setBounds (stage.getLocalBounds());
    holder.setBounds (20, 10, 40, 40);
    holder.addAndMakeVisible (child);
    child.setBounds (20, 20, 60, 60);   // sticks out of the holder to the right and below
    // Inside the holder and the child; the child's part outside the holder, which JUCE clips away.
    backdrop.probes = { { 42, 32, 16, 16 }, { 62, 32, 10, 10 }, { 42, 52, 10, 10 } };

    juce::Image image (juce::Image::ARGB, 200, 100, true);
    juce::Graphics g (image);
    stage.paintEntireComponent (g, false);
    ASSERT_EQ (backdrop.drawable.size(), 3u);
    EXPECT_FALSE (backdrop.drawable[0]);
    EXPECT_TRUE (backdrop.drawable[1]);
    EXPECT_TRUE (backdrop.drawable[2]);
}
