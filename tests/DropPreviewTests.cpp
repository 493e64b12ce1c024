// A modulation source dragged over the editor: the label and knob preview while it moves, the
// drag descriptions the editor takes, and the route a drop writes, heard in the rendered output.
#include <gtest/gtest.h>

#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/SourceDrop.h"
#include "ui/editor/modulation/ModulationDropTargets.h"
#include "ui/kelo/ModulationNameTables.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;
using Details = juce::DragAndDropTarget::SourceDetails;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::env1, tavo::test::sources::macro1;

using tavo::test::cutoffKnob;

// The cutoff knob's hit area on the FILTER / MORPH page.
juce::Rectangle<int> cutoffHitArea (TAVOAudioProcessorEditor& e)
{
    I::selectPage (e, 0);
    e.resized();
    auto& knob = cutoffKnob (e);
    return e.getLocalArea (&knob, knob.getLocalBounds()).expanded (12, 22);
}

juce::String describeSource (int source) { return "modsrc:" + juce::String (source) + "|" + kelo::ui::modulationSourceNames[source]; }

Details detailsAt (int source, juce::Point<int> point) { return Details (describeSource (source), nullptr, point); }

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
    // Off the shared screen: a drag point that misses falls back to the real pointer, which
    // other windows on the display may move.
    e.setTopLeftPosition (tavo::test::offScreenPosition());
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

    using Piece = tavo::ui::DropRoutePiece;
    struct Detail
    {
        bool hasAmount;
        float amount;
        Piece piece;
        int route;
        const char* text;
    };
    for (const auto d : { Detail { true, 0.333f, Piece::newRoute, 1, "Amount +33%  |  New Route #1" },
                          Detail { true, -0.006f, Piece::none, -1, "Amount -1%" },
                          Detail { true, 0.004f, Piece::none, -1, "Amount 0%" },
                          Detail { true, 1.0f, Piece::noFreeRoute, -1, "Amount +100%  |  No free route" },
                          Detail { false, 0.7f, Piece::updateRoute, 3, "  |  Update Route #3" },
                          Detail { false, 0.7f, Piece::none, -1, "" } })
        EXPECT_EQ (tavo::ui::dropPreviewDetail (d.hasAmount, d.amount, d.piece, d.route), d.text);
    EXPECT_EQ (tavo::ui::dropPreviewTitle ({}, 8, "Mix"), kelo::ui::modulationSourceNames[8] + " -> Mix");
}

TEST (DropPreview, TheAmountFollowsThePointerAcrossTheKnob)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // Off the shared screen: a drag point that misses falls back to the real pointer, which
    // other windows on the display may move.
    e.setTopLeftPosition (tavo::test::offScreenPosition());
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
        e.itemDragEnter (detailsAt (c.source, { area.getX(), y }));
        EXPECT_EQ (I::dropPreview (e).previewParameterId, "cutoff");
        EXPECT_EQ (shownPercent (e), c.left);
        auto last = shownPercent (e);
        for (int x = area.getX() + 4; x < area.getRight(); x += 4)
        {
            e.itemDragMove (detailsAt (c.source, { x, y }));
            EXPECT_GE (shownPercent (e), last);
            last = shownPercent (e);
        }
        e.itemDragMove (detailsAt (c.source, { area.getRight() - 1, y }));
        EXPECT_GE (shownPercent (e), 97);
        e.itemDragMove (detailsAt (c.source, { area.getCentreX(), y }));
        EXPECT_NEAR (shownPercent (e), c.centre, 1);

        // The knob shows the range from its value; off the knob the preview goes.
        EXPECT_TRUE ((bool) cutoffKnob (e).getProperties()["modPreviewActive"]);
        e.itemDragMove (detailsAt (c.source, { 2, 2 }));
        EXPECT_TRUE (I::dropPreview (e).previewParameterId.isEmpty());
        EXPECT_FALSE (cutoffKnob (e).getProperties().contains ("modPreviewActive"));
        e.itemDragExit (detailsAt (c.source, { 2, 2 }));
    }
    EXPECT_TRUE (m.events().empty());
}

TEST (DropPreview, TheLabelNamesSourceDestinationAmountAndRoute)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // Off the shared screen: a drag point that misses falls back to the real pointer, which
    // other windows on the display may move.
    e.setTopLeftPosition (tavo::test::offScreenPosition());
    const auto area = cutoffHitArea (e);
    const auto y = area.getCentreY();

    // A third of the way from the centre to the right edge.
    const auto third = area.getX() + (int) std::lround (area.getWidth() * (2.0 / 3.0));
    e.itemDragEnter (detailsAt (lfo1, { third, y }));
    auto label = shownLabel (e);
    EXPECT_EQ (label.title, "LFO1 -> Cutoff");
    EXPECT_EQ (label.detail, "Amount +33%  |  New Route #1");

    // A drop writes route 1; dragged again, the label says the same route is updated.
    e.itemDropped (detailsAt (lfo1, { third, y }));
    EXPECT_TRUE (I::dropPreview (e).previewParameterId.isEmpty());
    EXPECT_EQ (m.plain ("modOn1"), 1.0f);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.333f, 0.01f);
    EXPECT_TRUE (I::inlineOverlay (e).isVisible());
    EXPECT_TRUE (m.everyChangeInsideGestures());

    e.itemDragEnter (detailsAt (lfo1, { area.getX() + 2, y }));
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());   // a new drag ends the inline edit
    const auto leftAmount = tavo::ui::dropPositionAmount (area, (float) (area.getX() + 2), true);
    EXPECT_EQ (shownLabel (e).detail, tavo::ui::dropPreviewDetail (true, leftAmount, tavo::ui::DropRoutePiece::updateRoute, 1));
    EXPECT_TRUE (shownLabel (e).detail.endsWith ("  |  Update Route #1"));
    e.itemDropped (detailsAt (lfo1, { area.getX() + 2, y }));
    EXPECT_EQ (m.plain ("modOn2"), 0.0f);
    EXPECT_NEAR (m.plain ("modAmount1"), leftAmount, 1.0e-4f);

    // Drops in the middle fourteen percent take the default with the side's sign.
    struct Case
    {
        int offset;
        float amount;
    };
    for (const auto c : { Case { 4, 0.15f }, Case { -4, -0.15f } })
    {
        m.host.setPlainValue ("modOn1", 0.0f);
        e.itemDragEnter (detailsAt (lfo1, { area.getCentreX() + c.offset, y }));
        e.itemDropped (detailsAt (lfo1, { area.getCentreX() + c.offset, y }));
        EXPECT_NEAR (m.plain ("modAmount1"), c.amount, 1.0e-4f) << c.offset;
        EXPECT_EQ (m.plain ("modMode1"), 2.0f);
    }

    // The drop's own look-up misses: it lands where the preview was, with its amount.
    m.host.setPlainValue ("modOn1", 0.0f);
    e.itemDragEnter (detailsAt (macro1, { area.getRight() - 1, y }));
    e.itemDropped (detailsAt (macro1, { 2, 2 }));
    EXPECT_EQ (m.plain ("modSrc1"), (float) macro1);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.99f, 0.01f);
    EXPECT_EQ (m.plain ("modMode1"), 0.0f);
}

TEST (DropPreview, AFullMatrixSaysSoAndTheDropChangesNothing)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // Off the shared screen: a drag point that misses falls back to the real pointer, which
    // other windows on the display may move.
    e.setTopLeftPosition (tavo::test::offScreenPosition());
    const auto area = cutoffHitArea (e);
    const auto resonance = I::destinationIndexForParameter (e, "resonance");
    for (int n = 1; n <= 48; ++n)
        ASSERT_TRUE (m.host.setRoute (n, env1, resonance, 0.2f, 0));
    m.events().clear();

    const juce::Point<int> point { area.getRight() - 10, area.getCentreY() };
    e.itemDragEnter (detailsAt (lfo1, point));
    EXPECT_EQ (I::dropPreview (e).previewRouteNumber, -1);
    const auto amount = tavo::ui::dropPositionAmount (area, (float) point.x, true);
    EXPECT_EQ (shownLabel (e).detail, "Amount +" + juce::String ((int) std::lround (amount * 100.0f)) + "%  |  No free route");
    e.itemDropped (detailsAt (lfo1, point));
    EXPECT_TRUE (m.events().empty());
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());
}

TEST (DropPreview, ALookUpThatShowsTheSameIsNotShownAgain)
{
    tavo::ui::DropPreviewState shown;
    shown.previewParameterId = "cutoff";
    shown.previewBounds = { 10, 20, 300, 80 };
    shown.previewHasAmount = true;
    shown.previewAmount = 0.5f;
    shown.previewSourceIndex = lfo1;
    shown.previewRouteNumber = 3;
    shown.previewIsNewRoute = true;

    const tavo::ui::DropPreviewLookup same { "cutoff", { 10, 20, 300, 80 }, true, 0.5f, lfo1, 3, true };
    struct Case
    {
        const char* what;
        std::function<void (tavo::ui::DropPreviewLookup&)> change;
        bool same;
    };
    const Case cases[] {
        { "the same", [] (auto&) {}, true },
        { "an amount 0.004 away", [] (auto& l) { l.amount = 0.504f; }, true },
        { "an amount 0.006 away", [] (auto& l) { l.amount = 0.494f; }, false },
        { "another control", [] (auto& l) { l.parameterId = "mix"; }, false },
        { "another area", [] (auto& l) { l.bounds = { 11, 20, 300, 80 }; }, false },
        { "another source", [] (auto& l) { l.source = env1; }, false },
        { "another route", [] (auto& l) { l.route = 4; }, false },
        { "the route no longer new", [] (auto& l) { l.isNew = false; }, false },
        { "no amount any more", [] (auto& l) { l.hasAmount = false; }, false },
    };
    for (const auto& c : cases)
    {
        auto lookup = same;
        c.change (lookup);
        EXPECT_EQ (tavo::ui::showsSameDropPreview (shown, lookup), c.same) << c.what;
    }

    // Without an amount the amount does not count.
    shown.previewHasAmount = false;
    EXPECT_TRUE (tavo::ui::showsSameDropPreview (shown, { "cutoff", { 10, 20, 300, 80 }, false, 0.9f, lfo1, 3, true }));
}

TEST (DropPreview, AMoveThatChangesNothingRepaintsNothing)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    e.setTopLeftPosition (tavo::test::offScreenPosition());
    const auto area = cutoffHitArea (e);
    e.stopTimer();
    tavo::test::PaintCounter counter (e);
    counter.setBounds (area.expanded (6));
    const juce::Point<int> point { area.getX() + 30, area.getCentreY() };

    e.itemDragEnter (detailsAt (lfo1, point));
    const auto amount = I::dropPreview (e).previewAmount;
    const auto before = counter.settledPaints();

    // One pixel down: the amount does not move, nothing is stored or painted.
    e.itemDragMove (detailsAt (lfo1, point + juce::Point<int> (0, 1)));
    EXPECT_EQ (counter.settledPaints(), before);
    EXPECT_EQ (I::dropPreview (e).previewAmount, amount);

    // Sideways it moves, and the label is painted again.
    e.itemDragMove (detailsAt (lfo1, point + juce::Point<int> (6, 0)));
    EXPECT_GT (counter.settledPaints(), before);
    EXPECT_NE (I::dropPreview (e).previewAmount, amount);
    e.itemDragExit (detailsAt (lfo1, point));
}

namespace
{
// The level of a 4 kHz tone through the filter, over the second half of half a second.
float toneLevelDb (tavo::test::OfflineHost& host)
{
    const auto rate = host.sampleRate();
    const auto output = host.render (tavo::test::makeSine (2, (int) (rate / 2), 4000.0, rate, 0.3f));
    const auto half = output.getNumSamples() / 2;
    return juce::Decibels::gainToDecibels (output.getRMSLevel (0, half, half));
}
} // namespace

TEST (DropPreview, AfterADropTheCutoffMovesInTheOutput)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // Off the shared screen: a drag point that misses falls back to the real pointer, which
    // other windows on the display may move.
    e.setTopLeftPosition (tavo::test::offScreenPosition());
    m.host.prepare (48000.0, 512);
    for (const char* slot : { "model000", "model100", "model010", "model110", "model001", "model101", "model011", "model111" })
        m.host.setPlainValue (slot, 1.0f);   // every slot a low-pass, at the 1 kHz cutoff
    m.host.setPlainValue ("macro1", 1.0f);
    toneLevelDb (m.host);   // past the slots' model change
    const auto before = toneLevelDb (m.host);

    // Macro 1 dropped at the right edge of the cutoff knob opens the filter almost fully.
    const auto area = cutoffHitArea (e);
    const juce::Point<int> right { area.getRight() - 1, area.getCentreY() };
    e.itemDragEnter (detailsAt (macro1, right));
    e.itemDropped (detailsAt (macro1, right));
    ASSERT_EQ (m.plain ("modOn1"), 1.0f);

    const auto after = toneLevelDb (m.host);
    EXPECT_GT (after, before + 12.0f) << before << " dB before the drop";
}

TEST (DropPreview, OverTheRackOverlayOnlyItsOwnControlsTakeTheDrop)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // Off the shared screen: a drag point that misses falls back to the real pointer, which
    // other windows on the display may move.
    e.setTopLeftPosition (tavo::test::offScreenPosition());
    const auto area = cutoffHitArea (e);
    I::rackExpandedFlag (e) = true;
    e.resized();

    // Over the covered cutoff knob nothing takes the drop...
    e.itemDragEnter (detailsAt (lfo1, area.getCentre()));
    EXPECT_NE (I::dropPreview (e).previewParameterId, "cutoff");
    e.itemDropped (detailsAt (lfo1, area.getCentre()));
    EXPECT_FALSE (m.touched ("modOn1") && m.plain ("modDst1") == (float) I::destinationIndexForParameter (e, "cutoff"));

    // ...while every rack knob on screen takes it under its own name.
    int checked = 0;
    for (const auto& [id, slider] : I::modulatorsPanel (e).sliderRegistry)
    {
        if (slider == nullptr || ! slider->isShowing())
            continue;
        const auto centre = e.getLocalArea (slider, slider->getLocalBounds()).getCentre();
        if (e.getComponentAt (centre) != slider && ! slider->isParentOf (e.getComponentAt (centre)))
            continue;   // laid under something else of the rack
        juce::Rectangle<int> bounds;
        juce::String name;
        const auto rowId = I::findModulatableControlAt (e, centre, bounds, name, &I::modRack (e));
        if (rowId.isEmpty())
            continue;   // not a drop target
        e.itemDragMove (detailsAt (lfo1, centre));
        EXPECT_EQ (I::dropPreview (e).previewParameterId, rowId) << id;
        ++checked;
    }
    EXPECT_GT (checked, 0);
    e.itemDragExit (detailsAt (lfo1, area.getCentre()));
}
