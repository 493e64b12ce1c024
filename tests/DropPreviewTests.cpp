// A modulation source dragged over the editor: the label and knob preview while it moves, the
// drag descriptions the editor takes, and the route a drop writes, heard in the rendered output.
#include <gtest/gtest.h>

#include "support/ModulationEditTesting.h"
#include "ui/editor/SourceDrop.h"
#include "ui/kelo/ModulationNameTables.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;
using Details = juce::DragAndDropTarget::SourceDetails;

namespace
{
constexpr int lfo1 = 1, env1 = 4, macro1 = 8;

juce::Slider& cutoffKnob (TAVOAudioProcessorEditor& e)
{
    return I::macroKnobRow (e).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob;
}

// The cutoff knob's hit area on the FILTER / MORPH page.
juce::Rectangle<int> cutoffHitArea (TAVOAudioProcessorEditor& e)
{
    I::selectPage (e, 0);
    e.resized();
    auto& knob = cutoffKnob (e);
    return e.getLocalArea (&knob, knob.getLocalBounds()).expanded (12, 22);
}

juce::String describe (int source) { return "modsrc:" + juce::String (source) + "|" + kelo::ui::modulationSourceNames[source]; }

Details at (int source, juce::Point<int> point) { return Details (describe (source), nullptr, point); }

tavo::ui::DropPreviewLabel shownLabel (TAVOAudioProcessorEditor& e)
{
    const auto& preview = I::dropPreview (e);
    return tavo::ui::dropPreviewLabel (preview, I::destinationIndexForParameter (e, preview.previewParameterId) > 0);
}

int shownPercent (TAVOAudioProcessorEditor& e)
{
    return (int) std::lround (I::dropPreview (e).previewAmount * 100.0f);
}
} // namespace

TEST (DropPreview, TheDescriptionsTheEditorTakes)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    struct Case
    {
        const char* description;
        bool taken;
    };
    for (const auto c : { Case { "modsrc:1|LFO1", true }, Case { "src 5", true }, Case { "source 5", true },
                          Case { "modsrc:58", true }, Case { "modsrc:0", false }, Case { "modsrc:59", false },
                          Case { "modsrc:999", false }, Case { "modsrc:1x2", false }, Case { "moveshape:3", false },
                          Case { "", false } })
        EXPECT_EQ (e.isInterestedInDragSource (Details (c.description, nullptr, {})), c.taken) << c.description;

    EXPECT_EQ (tavo::ui::dropSourceName ("modsrc:1|My LFO ", 1), "My LFO");
    EXPECT_EQ (tavo::ui::dropSourceName ("src 5", 5), kelo::ui::modulationSourceNames[5]);
    EXPECT_EQ (tavo::ui::dropSourceName ("modsrc:3|", 3), kelo::ui::modulationSourceNames[3]);
}

TEST (DropPreview, TheAmountFollowsThePointerAcrossTheKnob)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto area = cutoffHitArea (e);
    const auto y = area.getCentreY();

    struct Case
    {
        int source;
        int left, centre;   // percent at the left edge and the centre
    };
    for (const auto c : { Case { lfo1, -100, 0 }, Case { env1, -100, 0 }, Case { macro1, 0, 50 } })
    {
        SCOPED_TRACE (c.source);
        e.itemDragEnter (at (c.source, { area.getX(), y }));
        EXPECT_EQ (I::dropPreview (e).previewParameterId, "cutoff");
        EXPECT_EQ (shownPercent (e), c.left);
        auto last = shownPercent (e);
        for (int x = area.getX() + 4; x < area.getRight(); x += 4)
        {
            e.itemDragMove (at (c.source, { x, y }));
            EXPECT_GE (shownPercent (e), last);
            last = shownPercent (e);
        }
        e.itemDragMove (at (c.source, { area.getRight() - 1, y }));
        EXPECT_GE (shownPercent (e), 97);
        e.itemDragMove (at (c.source, { area.getCentreX(), y }));
        EXPECT_NEAR (shownPercent (e), c.centre, 1);

        // The knob shows the range from its value; off the knob the preview goes.
        EXPECT_TRUE ((bool) cutoffKnob (e).getProperties()["modPreviewActive"]);
        e.itemDragMove (at (c.source, { 2, 2 }));
        EXPECT_TRUE (I::dropPreview (e).previewParameterId.isEmpty());
        EXPECT_FALSE (cutoffKnob (e).getProperties().contains ("modPreviewActive"));
        e.itemDragExit (at (c.source, { 2, 2 }));
    }
    EXPECT_TRUE (m.events().empty());
}

TEST (DropPreview, TheLabelNamesSourceDestinationAmountAndRoute)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto area = cutoffHitArea (e);
    const auto y = area.getCentreY();

    // A third of the way from the centre to the right edge.
    const auto third = area.getX() + (int) std::lround (area.getWidth() * (2.0 / 3.0));
    e.itemDragEnter (at (lfo1, { third, y }));
    auto label = shownLabel (e);
    EXPECT_EQ (label.title, "LFO1 -> Cutoff");
    EXPECT_EQ (label.detail, "Amount +33%  |  New Route #1");

    // A drop writes route 1; dragged again, the label says the same route is updated.
    e.itemDropped (at (lfo1, { third, y }));
    EXPECT_TRUE (I::dropPreview (e).previewParameterId.isEmpty());
    EXPECT_EQ (m.plain ("modOn1"), 1.0f);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.333f, 0.01f);
    EXPECT_TRUE (I::inlineOverlay (e).isVisible());
    EXPECT_TRUE (m.everyChangeInsideGestures());

    e.itemDragEnter (at (lfo1, { area.getX() + 2, y }));
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());   // a new drag ends the inline edit
    EXPECT_EQ (shownLabel (e).detail, "Amount -96%  |  Update Route #1");
    e.itemDropped (at (lfo1, { area.getX() + 2, y }));
    EXPECT_EQ (m.plain ("modOn2"), 0.0f);
    EXPECT_NEAR (m.plain ("modAmount1"), -0.963f, 0.01f);

    // Drops in the middle fourteen percent take the default with the side's sign.
    struct Case
    {
        int offset;
        float amount;
    };
    for (const auto c : { Case { 4, 0.15f }, Case { -4, -0.15f } })
    {
        m.host.setPlainValue ("modOn1", 0.0f);
        e.itemDragEnter (at (lfo1, { area.getCentreX() + c.offset, y }));
        e.itemDropped (at (lfo1, { area.getCentreX() + c.offset, y }));
        EXPECT_NEAR (m.plain ("modAmount1"), c.amount, 1.0e-4f) << c.offset;
        EXPECT_EQ (m.plain ("modMode1"), 2.0f);
    }

    // The drop's own look-up misses: it lands where the preview was, with its amount.
    m.host.setPlainValue ("modOn1", 0.0f);
    e.itemDragEnter (at (macro1, { area.getRight() - 1, y }));
    e.itemDropped (at (macro1, { 2, 2 }));
    EXPECT_EQ (m.plain ("modSrc1"), (float) macro1);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.99f, 0.01f);
    EXPECT_EQ (m.plain ("modMode1"), 0.0f);
}

TEST (DropPreview, AFullMatrixSaysSoAndTheDropChangesNothing)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto area = cutoffHitArea (e);
    const auto resonance = I::destinationIndexForParameter (e, "resonance");
    for (int n = 1; n <= 48; ++n)
        ASSERT_TRUE (m.host.setRoute (n, env1, resonance, 0.2f, 0));
    m.events().clear();

    const juce::Point<int> point { area.getRight() - 10, area.getCentreY() };
    e.itemDragEnter (at (lfo1, point));
    EXPECT_EQ (I::dropPreview (e).previewRouteNumber, -1);
    EXPECT_EQ (shownLabel (e).detail, "Amount +81%  |  No free route");
    e.itemDropped (at (lfo1, point));
    EXPECT_TRUE (m.events().empty());
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());
}

TEST (DropPreview, AMoveThatChangesNothingRepaintsNothing)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    e.setTopLeftPosition (tavo::test::offScreenPosition());
    const auto area = cutoffHitArea (e);
    tavo::test::PaintCounter counter (e);
    const juce::Point<int> point { area.getX() + 30, area.getCentreY() };

    e.itemDragEnter (at (lfo1, point));
    const auto amount = I::dropPreview (e).previewAmount;
    const auto before = counter.settledPaints();

    // One pixel down: the amount does not move, nothing is stored or painted.
    e.itemDragMove (at (lfo1, point + juce::Point<int> (0, 1)));
    EXPECT_EQ (counter.settledPaints(), before);
    EXPECT_EQ (I::dropPreview (e).previewAmount, amount);

    // Sideways it moves, and the label is painted again.
    e.itemDragMove (at (lfo1, point + juce::Point<int> (6, 0)));
    EXPECT_GT (counter.settledPaints(), before);
    EXPECT_NE (I::dropPreview (e).previewAmount, amount);
    e.itemDragExit (at (lfo1, point));
}

namespace
{
// How far the level of noise through the filter swings over two seconds: the ratio of the
// loudest to the quietest 50 ms window, in decibels.
float levelSwingDb (tavo::test::OfflineHost& host)
{
    const auto rate = host.sampleRate();
    const auto output = host.render (tavo::test::makeNoise (2, (int) (rate * 2.0), 0.5f, 7));
    const auto window = (int) (rate * 0.05);
    float loudest = 0.0f, quietest = 1.0e9f;
    for (int start = window * 4; start + window <= output.getNumSamples(); start += window)
    {
        const auto level = output.getRMSLevel (0, start, window);
        loudest = juce::jmax (loudest, level);
        quietest = juce::jmin (quietest, level);
    }
    return juce::Decibels::gainToDecibels (loudest / juce::jmax (quietest, 1.0e-9f));
}
} // namespace

TEST (DropPreview, AfterADropTheCutoffMovesInTheOutput)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    m.host.prepare (48000.0, 512);
    m.host.setPlainValue ("lfoRate", 2.0f);
    const auto still = levelSwingDb (m.host);

    const auto area = cutoffHitArea (e);
    const juce::Point<int> right { area.getRight() - 1, area.getCentreY() };
    e.itemDragEnter (at (lfo1, right));
    e.itemDropped (at (lfo1, right));
    ASSERT_EQ (m.plain ("modOn1"), 1.0f);

    const auto moving = levelSwingDb (m.host);
    EXPECT_LT (still, 1.5f);
    EXPECT_GT (moving, still + 6.0f);
}
