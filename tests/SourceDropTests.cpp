// Dropping a modulation source on a control: the route it creates or reuses, with every field its
// own gesture and a new route switched on last, and the hit test that finds the control.
#include <gtest/gtest.h>

#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/modulation/ModulationDropTargets.h"

using I = EditorTestAccess;
using tavo::test::OpenModulationEditor;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::lfo2, tavo::test::sources::env1, tavo::test::sources::env2;

// A switched-off route 1 that still holds other fields, as an old edit leaves it.
void leaveStaleRouteOne (OpenModulationEditor& m)
{
    // Curve, minimum and maximum all differ from the 0, 0 and 1 a new route must end with, so a
    // field the drop forgets to write shows up. The switch modOn1 is not touched here: the caller
    // sees to it that the route is off.
    m.host.setPlainValue ("modMode1", 1.0f);
    m.host.setPlainValue ("modCurve1", 3.0f);
    m.host.setPlainValue ("modAmount1", -0.9f);
    m.host.setPlainValue ("modMin1", 0.3f);
    m.host.setPlainValue ("modMax1", 0.6f);
    m.host.setPlainValue ("modSrc1", 9.0f);
    // With the depths at zero, a drop that raises one can be told from a drop that leaves them
    // alone.
    for (const auto* depth : { "lfoDepth", "lfo2Depth", "lfo3Depth" })
        m.host.setPlainValue (depth, 0.0f);
    // Forgets the writes above, so that the events read later come from the drop alone.
    m.host.notifications().clear();
}
} // namespace

TEST (SourceDrop, ANewRouteIsWrittenFieldByFieldAndSwitchedOnLast)
{
    struct Case
    {
        const char* what;
        int source;
        const char* parameterId;
        bool hasAmount;
        // Has no effect in the cases where hasAmount is false.
        float amount;
        // Here 2 goes with the bipolar LFOs. For the unipolar envelope the sign moves into the
        // mode, 0 for plus and 1 for minus, and the amount is stored positive.
        int mode;
        float written;
        const char* raisedDepth;   // the LFO depth a drop raises, with its new value
        float depth;
    };
    // A missing or small amount becomes the default: 0.15 for LFO 1 on the cutoff, 0.5 in the
    // other cases. A bipolar source keeps the sign, so -0.1 turns into -0.5 while -0.6 is large
    // enough to stay. 1.7 is clamped to 1. The depth is raised to 0.5 for LFO 1 on the cutoff and
    // to 1 for LFO 2 on the resonance.
    const Case cases[] {
        { "LFO1 on cutoff without an amount", lfo1, "cutoff", false, 0.0f, 2, 0.15f, "lfoDepth", 0.5f },
        { "ENV1 on mix without an amount", env1, "mix", false, 0.0f, 0, 0.5f, nullptr, 0.0f },
        { "a small amount means the default", env1, "mix", true, 0.1f, 0, 0.5f, nullptr, 0.0f },
        { "a small amount on the cutoff LFO", lfo1, "cutoff", true, 0.1f, 2, 0.15f, "lfoDepth", 0.5f },
        { "a small negative amount, bipolar", lfo2, "resonance", true, -0.1f, 2, -0.5f, "lfo2Depth", 1.0f },
        { "a small negative amount, unipolar", env1, "mix", true, -0.1f, 1, 0.5f, nullptr, 0.0f },
        { "too much is clamped", lfo2, "resonance", true, 1.7f, 2, 1.0f, "lfo2Depth", 1.0f },
        { "a large negative amount, bipolar", lfo2, "resonance", true, -0.6f, 2, -0.6f, "lfo2Depth", 1.0f },
    };

    OpenModulationEditor m;
    auto& e = m.editor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leaveStaleRouteOne (m);
        // The fifth argument asks for the inline editor. With true it opens on the route, as
        // checked below; with false, as in a later test, it stays shut.
        I::assignModulationRoute (e, c.source, c.parameterId, c.hasAmount, true, c.amount);

        EXPECT_EQ (m.plain ("modOn1"), 1.0f);
        EXPECT_EQ (m.plain ("modSrc1"), (float) c.source);
        EXPECT_EQ (m.plain ("modDst1"), (float) I::destinationIndexForParameter (e, c.parameterId));
        EXPECT_EQ (m.plain ("modMode1"), (float) c.mode);
        EXPECT_EQ (m.plain ("modCurve1"), 0.0f);
        EXPECT_NEAR (m.plain ("modAmount1"), c.written, 1.0e-4f);
        EXPECT_NEAR (m.plain ("modMin1"), 0.0f, 1.0e-6f);
        EXPECT_NEAR (m.plain ("modMax1"), 1.0f, 1.0e-6f);
        if (c.raisedDepth != nullptr)
            EXPECT_NEAR (m.plain (c.raisedDepth), c.depth, 1.0e-4f);
        EXPECT_EQ (m.plain ("lfo3Depth"), 0.0f);

        // Every write is a gesture of its own, and the route sounds only once all its fields are new.
        EXPECT_TRUE (m.everyChangeInsideGestures());
        // Each matching event overwrites the index, so the loop ends with the last field of route
        // 1 that changed. Writes to an LFO depth match no stem and do not disturb the answer.
        int lastRouteChange = -1;
        for (const auto& ev : m.events())
            if (ev.kind == OpenModulationEditor::Kind::valueChanged)
                for (const auto* stem : { "modOn", "modSrc", "modDst", "modMode", "modCurve", "modAmount", "modMin", "modMax" })
                    if (ev.parameterIndex == m.indexOf (juce::String (stem) + "1"))
                        lastRouteChange = ev.parameterIndex;
        EXPECT_EQ (lastRouteChange, m.indexOf ("modOn1"));

        // The inline editor opened on the new route.
        EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 1);
        EXPECT_TRUE (I::inlineOverlay (e).isVisible());
        // Route numbers count from 1 and the matrix rows from 0, so route 1 is row 0.
        EXPECT_EQ (I::matrixPanel (e).getSelectedRoute(), 0);
        // Frees route 1 for the next case. Left on, it would be reused where two cases in a row
        // join the same pair, such as ENV 1 and the mix.
        m.host.setPlainValue ("modOn1", 0.0f);
    }
}

TEST (SourceDrop, AnEnabledRouteJoiningTheTwoIsReused)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto mix = I::destinationIndexForParameter (e, "mix");
    const auto resonance = I::destinationIndexForParameter (e, "resonance");

    struct Case
    {
        const char* what;
        int source, destination;
        const char* parameterId;
        int modeBefore;
        float amountBefore;
        bool hasAmount;
        float amount;
        int mode;
        float written;
    };
    // Without an amount the old one stays, so 0.3 and 0.4 survive while the mode is set to suit
    // the source. With -0.7 the envelope route gets mode 1 and 0.7. An old amount of 0 would leave
    // the route silent, so it becomes 0.5.
    const Case cases[] {
        { "a unipolar drop without an amount keeps it and leaves +/-", env1, mix, "mix", 2, 0.3f, false, 0.0f, 0, 0.3f },
        { "a unipolar drop with an amount rewrites mode and amount", env1, mix, "mix", 0, 0.3f, true, -0.7f, 1, 0.7f },
        { "a bipolar route goes back to +/-", lfo2, resonance, "resonance", 0, 0.4f, false, 0.0f, 2, 0.4f },
        { "a zero amount takes the default", lfo2, resonance, "resonance", 1, 0.0f, false, 0.0f, 2, 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Route 3 holds the pair while route 1 is free, so a drop that took the first free route
        // instead would show up as a write to modOn1.
        ASSERT_TRUE (m.host.setRoute (3, c.source, c.destination, c.amountBefore, c.modeBefore));
        // Curve and maximum are set to unusual values because reuse, unlike a new route, has to
        // leave them as they are.
        m.host.setPlainValue ("modCurve3", 5.0f);
        m.host.setPlainValue ("modMax3", 0.7f);
        m.host.notifications().clear();

        I::assignModulationRoute (e, c.source, c.parameterId, c.hasAmount, true, c.amount);
        EXPECT_EQ (m.plain ("modMode3"), (float) c.mode);
        EXPECT_NEAR (m.plain ("modAmount3"), c.written, 1.0e-4f);
        EXPECT_EQ (m.plain ("modCurve3"), 5.0f);
        EXPECT_NEAR (m.plain ("modMax3"), 0.7f, 1.0e-4f);
        // The route is already on, so its switch must not even be written again with the same
        // value.
        EXPECT_FALSE (m.touched ("modOn3"));
        EXPECT_FALSE (m.touched ("modOn1"));
        EXPECT_TRUE (m.everyChangeInsideGestures());
        EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 3);
    }
}

TEST (SourceDrop, RoutesThatDoNotCount)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto cutoff = I::destinationIndexForParameter (e, "cutoff");

    // A switched-off route that joins the two is not reused; the first free route is taken.
    ASSERT_TRUE (m.host.setRoute (2, lfo1, cutoff, 0.8f, 2));
    // Only the switch goes off; source and destination still match the drop below, so the match
    // alone must not be enough.
    m.host.setPlainValue ("modOn2", 0.0f);
    m.host.notifications().clear();
    I::assignModulationRoute (e, lfo1, "cutoff", true, false, 0.6f);
    EXPECT_EQ (m.plain ("modOn1"), 1.0f);
    EXPECT_NEAR (m.plain ("modAmount1"), 0.6f, 1.0e-4f);
    EXPECT_FALSE (m.touched ("modOn2"));
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());

    // With every route in use elsewhere, a drop changes nothing at all.
    for (int n = 1; n <= 48; ++n)
        ASSERT_TRUE (m.host.setRoute (n, env2, I::destinationIndexForParameter (e, "drive"), 0.2f, 0));
    // All 48 routes are now on and none joins this LFO to the cutoff, so there is neither a route
    // to reuse nor a free one to take.
    m.host.notifications().clear();
    I::assignModulationRoute (e, lfo1, "cutoff", false, true, 0.0f);
    EXPECT_TRUE (m.events().empty());
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());

    // No source, or a parameter that is no destination: nothing.
    m.host.setPlainValue ("modOn5", 0.0f);
    // Route 5 is free again, so the two refusals below come from the arguments and not from a full
    // matrix.
    m.host.notifications().clear();
    I::assignModulationRoute (e, 0, "cutoff", false, true, 0.0f);
    I::assignModulationRoute (e, lfo1, "oversampling", false, true, 0.0f);
    EXPECT_TRUE (m.events().empty());
}

TEST (SourceDrop, AnLfoWithoutDepthGetsDepth)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    struct Case
    {
        float before, after;
    };
    // A depth of 0.0005 counts as none and is raised to 1, while 0.002 is already a depth and
    // stays.
    for (const auto c : { Case { 0.0005f, 1.0f }, Case { 0.002f, 0.002f } })
    {
        // Clears the route made by the pass before, so that each depth is tried with a new route
        // and not a reused one.
        for (int n = 1; n <= 48; ++n)
            m.host.setPlainValue ("modOn" + juce::String (n), 0.0f);
        m.host.setPlainValue ("lfo3Depth", c.before);
        I::assignModulationRoute (e, 3, "resonance", false, false, 0.0f);
        EXPECT_NEAR (m.plain ("lfo3Depth"), c.after, 1.0e-4f) << c.before;
    }
}

TEST (SourceDrop, TheHitTestTakesTheQuickMorphKnobsThenTheRowsInOrder)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, 0);
    e.resized();

    auto& row = I::macroKnobRow (e);
    auto& cutoffKnob = row.getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob;
    auto& resonanceKnob = row.getSlot (kelo::ui::MacroKnobRowComponent::resonanceSlot).knob;
    ASSERT_TRUE (cutoffKnob.isShowing());
    ASSERT_TRUE (resonanceKnob.isShowing());

    juce::Rectangle<int> bounds;
    juce::String name;
    // The hit test works in the editor's coordinates, so the knob's area is converted before its
    // centre is used.
    const auto cutoffArea = e.getLocalArea (&cutoffKnob, cutoffKnob.getLocalBounds());
    EXPECT_EQ (I::findModulatableControlAt (e, cutoffArea.getCentre(), bounds, name), "cutoff");
    EXPECT_EQ (name, "Cutoff");
    // The area that catches a drop is larger than the knob by 12 pixels left and right and 22
    // above and below: a knob of 60 by 60 would catch 84 by 104.
    EXPECT_EQ (bounds, cutoffArea.expanded (12, 22));

    // The grown area holds its top-left corner.
    EXPECT_EQ (I::findModulatableControlAt (e, { bounds.getX(), bounds.getY() }, bounds, name), "cutoff");

    // Laid over the cutoff knob, the resonance knob (a later row) loses.
    const auto resonanceBounds = resonanceKnob.getBounds();
    resonanceKnob.setBounds (cutoffKnob.getBounds());
    EXPECT_EQ (I::findModulatableControlAt (e, cutoffArea.getCentre(), bounds, name), "cutoff");

    // The bottom morph knob wins over every row, as the axis it drives.
    auto* morphKnob = I::quickMorphKnob (e, 0);
    const auto morphBounds = morphKnob->getBounds();
    morphKnob->setBounds (cutoffKnob.getBounds());
    // Axis 2 is Z, so the same knob must now answer as morphZ.
    I::setQuickMorphAxis (e, 2, false);
    EXPECT_EQ (I::findModulatableControlAt (e, cutoffArea.getCentre(), bounds, name), "morphZ");
    EXPECT_EQ (name, "Morph Z");

    // Both knobs go back to their places, since the checks below need the cutoff knob uncovered.
    morphKnob->setBounds (morphBounds);
    resonanceKnob.setBounds (resonanceBounds);

    // A drag over the knob names it as the drop's target, with the area that matched.
    const juce::DragAndDropTarget::SourceDetails details ("modsrc:2|LFO2", nullptr, cutoffArea.getCentre() + juce::Point<int> (3, 1));
    // The point lies slightly off the centre to show that the position is passed on as it was,
    // while the bounds are those of the control that was hit.
    const auto target = I::findModulationDropTarget (e, details);
    EXPECT_EQ (target.parameterId, "cutoff");
    EXPECT_EQ (target.displayName, "Cutoff");
    EXPECT_EQ (target.bounds, cutoffArea.expanded (12, 22));
    EXPECT_EQ (target.position, cutoffArea.getCentre() + juce::Point<int> (3, 1));

    // A control that is hidden is never hit.
    cutoffKnob.setVisible (false);
    // Only the hidden knob itself is ruled out. The enlarged area of a neighbour may still reach
    // this point, so the result need not be empty.
    EXPECT_NE (I::findModulatableControlAt (e, cutoffArea.getCentre(), bounds, name), "cutoff");
    cutoffKnob.setVisible (true);

    // Far from every control nothing is hit, and the outputs stay as they were.
    name = "unchanged";
    EXPECT_TRUE (I::findModulatableControlAt (e, { -50, -50 }, bounds, name).isEmpty());
    EXPECT_EQ (name, "unchanged");
    EXPECT_TRUE (m.events().empty());
}

TEST (SourceDrop, APanelSliderCountsOnlyWhileItIsRegistered)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, 1);
    e.resized();

    // The first of the panel's LFO and envelope sliders that is on screen and wins its own centre.
    auto& registry = I::modulatorsPanel (e).sliderRegistry;
    juce::Rectangle<int> bounds;
    juce::String name;
    std::string chosen;
    juce::Point<int> centre;
    for (const auto* id : { "lfoRate", "lfoDepth", "lfoDelay", "lfoStart", "env1Attack", "env1Decay", "env1Sustain", "env1Release" })
    {
        auto* slider = I::modulatorsPanel (e).findSlider (id);
        if (slider == nullptr || ! slider->isShowing())
            continue;
        centre = e.getLocalArea (slider, slider->getLocalBounds()).getCentre();
        // A slider that lies under the catch area of something earlier in the hit test does not
        // win its own centre and is passed over, because removing it would prove nothing.
        if (I::findModulatableControlAt (e, centre, bounds, name) == id)
        {
            chosen = id;
            break;
        }
    }
    ASSERT_FALSE (chosen.empty());

    // The pointer is kept so that the entry can be put back. The slider itself stays on screen, so
    // the registry alone decides whether it is found.
    auto* slider = registry.at (chosen);
    registry.erase (chosen);
    EXPECT_NE (I::findModulatableControlAt (e, centre, bounds, name), juce::String (chosen));
    registry[chosen] = slider;
    EXPECT_TRUE (m.events().empty());
}

TEST (SourceDrop, ADockRowTakesTheDropAndRevealsTheCards)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto lfo2Rate = I::destinationIndexForParameter (e, "lfo2Rate");
    // The rest rests on this index, so the parameter must be a known destination; 0 would not be
    // one.
    ASSERT_GT (lfo2Rate, 0);

    I::selectPage (e, 1);
    I::destinationDockOpen (e) = true;
    I::dockDestinations (e) = { lfo2Rate };
    // The order matters: the rows are built from the list set just above, and only the layout that
    // follows gives them a place on screen.
    I::rebuildModDestinationRows (e);
    e.resized();

    auto& rows = I::dock (e).destinationRows;
    // The row is found by its destination and not by its position, and the assertion below guards
    // the dereference.
    const auto it = std::find_if (rows.begin(), rows.end(), [&] (const auto& r) { return r->destinationIndex == lfo2Rate; });
    ASSERT_NE (it, rows.end());
    auto& button = (*it)->nameButton;
    ASSERT_TRUE (button.isShowing());

    juce::Rectangle<int> bounds;
    juce::String name;
    // Its left end, clear of the bottom knob row, which comes earlier in the hit test.
    const auto area = e.getLocalArea (&button, button.getLocalBounds());
    // Three pixels to the left of the button is outside it but inside the 4 pixel margin that a
    // dock row is given.
    const auto id = I::findModulatableControlAt (e, { area.getX() - 3, area.getCentreY() }, bounds, name);
    EXPECT_EQ (id, "lfo2Rate");
    EXPECT_EQ (name, "LFO2 Rate");
    EXPECT_EQ (bounds, area.expanded (4));

    auto& panel = I::modulatorsPanel (e);
    I::assignModulationRoute (e, env1, id, true, false, 0.5f);
    EXPECT_EQ (m.plain ("modDst1"), (float) lfo2Rate);
    ASSERT_NE (panel.selectedHeader, nullptr);
    // The target belongs to LFO 2 while the source is ENV 1, so two cards are involved. The header
    // of the one revealed last ends up selected, and revealing it must not close the other.
    EXPECT_EQ (panel.selectedHeader->sourceId, lfo2);   // revealed after the source's card
    for (int i = 0; i < panel.cards.size(); ++i)
        if (panel.cards[i]->sourceId == env1 || panel.cards[i]->sourceId == lfo2)
            EXPECT_TRUE (panel.cardShown[(size_t) i]) << panel.cards[i]->sourceId;
}

TEST (SourceDrop, DropPositionToAmount)
{
    const juce::Rectangle<int> area { 100, 0, 200, 50 };
    struct Case
    {
        float x;
        bool twoSided;
        float amount;
    };
    // The area runs from 100 to 300. One-sided, x = 150 is 50 / 200 = 0.25. Two-sided, the
    // fraction is stretched to -1 to 1, so the middle at 200 is 2 * 0.5 - 1 = 0. Points outside
    // are clamped: 50 gives 0 and 400 gives 1.
    for (const auto c : { Case { 100.0f, true, -1.0f }, Case { 200.0f, true, 0.0f }, Case { 300.0f, true, 1.0f },
                          Case { 150.0f, false, 0.25f }, Case { 50.0f, false, 0.0f }, Case { 400.0f, true, 1.0f } })
        EXPECT_FLOAT_EQ (tavo::ui::dropPositionAmount (area, c.x, c.twoSided), c.amount) << c.x;
    // An area one pixel wide has no length to measure along, so the result is a fixed 0.5, even at
    // the left edge where a two-sided drop would otherwise give -1.
    EXPECT_FLOAT_EQ (tavo::ui::dropPositionAmount ({ 0, 0, 1, 50 }, 0.0f, true), 0.5f);
}

TEST (SourceDrop, LookingWritesNothing)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    // With a route in place, the menus and previews below have something to show for the cutoff.
    ASSERT_TRUE (m.host.setRoute (4, lfo1, I::destinationIndexForParameter (e, "cutoff"), 0.4f, 2));
    m.host.notifications().clear();

    // Every page, laid out, hit-tested all over, with a menu built and a preview shown where a
    // control was found.
    for (int page = 0; page < TAVOAudioProcessorEditor::numPages; ++page)
    {
        I::selectPage (e, page);
        e.setSize (1500, 1000);
        e.resized();
        // At 1500 by 1000 this is 37 points in each of 28 rows, 1036 points a page.
        for (int y = 0; y < e.getHeight(); y += 37)
            for (int x = 0; x < e.getWidth(); x += 41)
            {
                juce::Rectangle<int> bounds;
                juce::String name;
                const auto id = I::findModulatableControlAt (e, { x, y }, bounds, name);
                // Picks an even share of the grid, one point in five, for the menu and the
                // preview. Both are only built or shown, and no menu entry is chosen.
                if (id.isNotEmpty() && (x + y) % 5 == 0)
                {
                    I::buildKnobModulationMenu (e, id, name, { x, y });
                    I::updateModulationPreview (e, id, true, 0.3f);
                }
            }
    }
    // The preview is taken down before the events are checked, so that removing it is covered as
    // well as showing it.
    I::clearModulationPreview (e);
    EXPECT_TRUE (m.events().empty());
}
