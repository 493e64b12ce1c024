// The editor's own mouse handling over the real editor: the knob menu and the double-click, the
// stage menu's popup click, presses that are not this editor's, controls covered by a layer in
// front of them, and the editor-level amount drag's gestures.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/ModulationEditTesting.h"
#include "support/ModulationIndices.h"
#include "ui/editor/EditorTestHooks.h"

using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using tavo::test::OpenModulationEditor;

namespace
{
using tavo::test::sources::lfo1, tavo::test::sources::env1;

using tavo::test::cutoffKnob;

using tavo::test::centreOf;

// A press and release at a point of the editor (editor coordinates), through the window of the
// component given, as the system delivers them; clicks of the same time stamp count as one.
void press (juce::Component& window, juce::Point<int> at, juce::ModifierKeys buttons, juce::int64& clock)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto position = peer->getComponent().getLocalPoint (&window, at).toFloat();
    const auto source = juce::MouseInputSource::InputSourceType::mouse;
    peer->handleMouseEvent (source, position, buttons, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, clock += 5);
    peer->handleMouseEvent (source, position, {}, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, clock += 5);
}

using tavo::test::leftButton, tavo::test::rightButton;

juce::int64 startOfClicks() { return juce::Time::getCurrentTime().toMilliseconds(); }

// The knob menu is shown inside the editor: it is one more child while it is open.
bool menuOpens (Editor& e, int children) { return tavo::test::pumpUntil ([&] { return e.getNumChildComponents() > children; }, 3000); }

void closeMenus()
{
    juce::PopupMenu::dismissAllActiveMenus();
    tavo::test::pumpMessages (80);
}

// Closes the open menus and waits until the editor holds no more than `children` children again
// (a dismissed menu leaves on a later turn of the message loop).
void closeMenus (Editor& e, int children)
{
    juce::PopupMenu::dismissAllActiveMenus();
    tavo::test::pumpUntil ([&e, children] { return e.getNumChildComponents() <= children; }, 3000);
}

// A point of the editor where no modulatable control and no overlay is.
juce::Point<int> awayFromControls (Editor& e)
{
    for (int y = e.getHeight() / 2; y < e.getHeight(); y += 7)
        for (int x = 5; x < e.getWidth(); x += 11)
        {
            juce::Rectangle<int> bounds;
            juce::String name;
            if (I::findModulatableControlAt (e, { x, y }, bounds, name).isEmpty()
                && ! I::inlineOverlay (e).getBounds().expanded (4).contains (x, y))
                return { x, y };
        }
    return { 5, 5 };
}

// An event of the editor's own, at a point of the editor, as its listeners hear it.
juce::MouseEvent editorEvent (Editor& e, juce::Point<int> at, juce::ModifierKeys mods, int clicks, juce::Time time)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods, 1.0f, 0.0f, 0.0f, 0.0f,
                             0.0f, &e, &e, time, at.toFloat(), time, clicks, false);
}
} // namespace

TEST (ModulationMouse, ARightClickOnAKnobOpensItsMenuOnce)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, Editor::filterMorphPageIndex);
    e.resized();
    const auto children = e.getNumChildComponents();
    auto clock = startOfClicks();

    press (e, centreOf (e, cutoffKnob (e)), rightButton, clock);
    EXPECT_TRUE (menuOpens (e, children));
    EXPECT_EQ (e.getNumChildComponents(), children + 1);
    closeMenus (e, children);

    // A press on the editor itself reaches it as its own component and as a listener of the
    // desktop: one menu.
    const auto event = editorEvent (e, centreOf (e, cutoffKnob (e)), rightButton, 1, juce::Time::getCurrentTime());
    e.mouseDown (event);
    e.mouseDown (event);
    EXPECT_TRUE (menuOpens (e, children));
    // A second menu would arrive within these turns; the one menu may close by itself meanwhile
    // (no real button is held), so the most seen at once is what counts.
    auto mostShown = e.getNumChildComponents();
    for (int turn = 0; turn < 10; ++turn)
    {
        tavo::test::pumpMessages (10);
        mostShown = std::max (mostShown, e.getNumChildComponents());
    }
    EXPECT_EQ (mostShown, children + 1);
    closeMenus (e, children);

    // A left click opens nothing.
    press (e, centreOf (e, cutoffKnob (e)), leftButton, clock);
    tavo::test::pumpMessages (150);
    EXPECT_EQ (e.getNumChildComponents(), children);
    // The knob's own drag may open and close a gesture on a right-click; nothing is written.
    for (const auto& ev : m.events())
        EXPECT_NE (ev.kind, OpenModulationEditor::Kind::valueChanged) << tavo::test::describe (m.events(), m.host.processor());
}

TEST (ModulationMouse, ADoubleClickOpensTheRouteTheMatrixHasSelected)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    const auto cutoff = I::destinationIndexForParameter (e, "cutoff");
    ASSERT_TRUE (m.host.setRoute (1, env1, cutoff, 0.3f, 0));
    ASSERT_TRUE (m.host.setRoute (2, lfo1, cutoff, 0.9f, 2));
    I::selectPage (e, Editor::filterMorphPageIndex);
    e.resized();
    auto clock = startOfClicks();

    struct Case
    {
        int selectedRow, route;
    };
    for (const auto c : { Case { 0, 1 }, Case { -1, 2 } })
    {
        I::matrixPanel (e).selectRoute (c.selectedRow);
        press (e, centreOf (e, cutoffKnob (e)), leftButton, clock);
        press (e, centreOf (e, cutoffKnob (e)), leftButton, clock);
        EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, c.route) << c.selectedRow;
        EXPECT_TRUE (I::inlineOverlay (e).isVisible());

        // A single click away from the overlay closes it.
        clock += 1000;
        press (e, awayFromControls (e), leftButton, clock);
        EXPECT_FALSE (I::inlineOverlay (e).isVisible());
        clock += 1000;
    }
}

TEST (ModulationMouse, PressesThatAreNotThisEditorsChangeNothingHere)
{
    // The editor's clock stands still, so the idle inline editor's time-out cannot close it while
    // a loaded machine is slow to deliver the presses.
    tavo::test::FakeEditorClock editorClock;
    OpenModulationEditor m;
    auto& e = m.editor();
    ASSERT_TRUE (m.host.setRoute (1, lfo1, I::destinationIndexForParameter (e, "cutoff"), 0.4f, 2));
    I::selectPage (e, Editor::filterMorphPageIndex);
    e.resized();
    m.events().clear();

    // Side by side on the screen, so each press lands in the window it is sent to.
    e.setTopLeftPosition (0, 0);
    OpenModulationEditor second;
    second.editor().setTopLeftPosition (e.getWidth() + 10, 0);
    juce::Component window;
    window.setBounds (0, e.getHeight() + 10, 200, 200);
    window.addToDesktop (0);
    window.setVisible (true);
    auto clock = startOfClicks();

    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] {
        { "a press in a second editor", [&] { press (second.editor(), { 5, 5 }, leftButton, clock); } },
        { "a right-click on the second editor's cutoff knob",
          [&] { press (second.editor(), centreOf (second.editor(), cutoffKnob (second.editor())), rightButton, clock); } },
        { "a press in another window", [&] { press (window, { 20, 20 }, leftButton, clock); } },
        { "a press here under a modal dialog",
          [&]
          {
              juce::Component dialog;
              dialog.setBounds (300, e.getHeight() + 10, 100, 100);
              dialog.addToDesktop (0);
              dialog.setVisible (true);
              dialog.enterModalState (false);
              press (e, awayFromControls (e), leftButton, clock);
              press (e, centreOf (e, cutoffKnob (e)), rightButton, clock);
              dialog.exitModalState (0);
          } },
    };
    const auto children = e.getNumChildComponents();
    for (const auto& c : cases)
    {
        I::showInlineAmountEditor (e, 1, "cutoff", lfo1);
        ASSERT_TRUE (I::inlineOverlay (e).isVisible());
        c.act();
        tavo::test::pumpMessages (100);
        EXPECT_TRUE (I::inlineOverlay (e).isVisible()) << c.what;
        EXPECT_EQ (I::inlineEdit (e).inlineRouteNumber, 1) << c.what;
        EXPECT_EQ (e.getNumChildComponents(), children) << c.what;
        closeMenus (e, children);
        clock += 1000;
    }

    // The same press on this editor does close it.
    press (e, awayFromControls (e), leftButton, clock);
    EXPECT_FALSE (I::inlineOverlay (e).isVisible());
    EXPECT_TRUE (m.events().empty()) << tavo::test::describe (m.events(), m.host.processor());
}

TEST (ModulationMouse, APopupClickOnAStageButtonOpensOneMenu)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, Editor::matrixPageIndex);
    I::modulationViewModeValue (e) = 1;
    e.resized();
    auto& clip = I::signalFlowStageButton (e, 5);
    ASSERT_TRUE (clip.isShowing());

    std::vector<int> requests;
    tavo::ui::signalFlowModuleMenuTestHook() = [&requests] (int stage, juce::Component&) { requests.push_back (stage); };
    auto clock = startOfClicks();
    press (e, centreOf (e, clip), rightButton, clock);
    tavo::test::pumpMessages (150);
    EXPECT_EQ (requests, std::vector<int> { 5 });
    EXPECT_EQ (I::selectedSignalFlowStage (e), 5);
    closeMenus();
    tavo::ui::signalFlowModuleMenuTestHook() = nullptr;
    EXPECT_TRUE (m.events().empty());
}

TEST (ModulationMouse, AKnobCoveredByALayerInFrontGetsNoMenu)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    I::selectPage (e, Editor::filterMorphPageIndex);
    e.resized();
    const auto cutoff = centreOf (e, cutoffKnob (e));
    EXPECT_EQ (I::findUncoveredControlAt (e, cutoff), "cutoff");
    // The margin around the knob, over its own page, still counts.
    EXPECT_EQ (I::findUncoveredControlAt (e, cutoff + juce::Point<int> (0, cutoffKnob (e).getHeight() / 2 + 10)), "cutoff");

    // The rack shown as the overlay covers the knob: a right-click there opens no menu.
    I::rackExpandedFlag (e) = true;
    e.resized();
    ASSERT_TRUE (cutoffKnob (e).isShowing());
    EXPECT_NE (I::findUncoveredControlAt (e, cutoff), "cutoff");
    const auto children = e.getNumChildComponents();
    auto clock = startOfClicks();
    if (I::findUncoveredControlAt (e, cutoff).isEmpty())
    {
        press (e, cutoff, rightButton, clock);
        tavo::test::pumpMessages (200);
        EXPECT_EQ (e.getNumChildComponents(), children);
    }

    // A knob of the rack itself is found under its own name, also where it lies over a page
    // knob's margin.
    juce::String rackId;
    juce::Point<int> rateCentre;
    for (const auto& [id, slider] : I::modulatorsPanel (e).sliderRegistry)
    {
        if (slider == nullptr || ! slider->isShowing())
            continue;
        const auto centre = centreOf (e, *slider);
        juce::Rectangle<int> bounds;
        juce::String name;
        auto* top = e.getComponentAt (centre);
        if ((top == slider || slider->isParentOf (top))
            && I::findModulatableControlAt (e, centre, bounds, name, &I::modRack (e)) == juce::String (id))
        {
            rackId = id;
            rateCentre = centre;
            break;
        }
    }
    ASSERT_TRUE (rackId.isNotEmpty());
    EXPECT_EQ (I::findUncoveredControlAt (e, rateCentre), rackId);

    // The inline overlay laid over the knob covers it too.
    I::routeEditorCloseButtonWidget (e).onClick();
    auto& overlay = I::inlineOverlay (e);
    overlay.setBounds (e.getLocalArea (&cutoffKnob (e), cutoffKnob (e).getLocalBounds()));
    overlay.setVisible (true);
    overlay.toFront (false);
    EXPECT_TRUE (I::findUncoveredControlAt (e, cutoff).isEmpty());
    overlay.setVisible (false);
}

TEST (ModulationMouse, AmountDragGesturesAlwaysPair)
{
    struct Case
    {
        const char* what;
        std::function<void (OpenModulationEditor&, juce::Point<int>)> end;
    };
    const auto upAt = [] (OpenModulationEditor& m, juce::Point<int> at)
    { m.editor().mouseUp (editorEvent (m.editor(), at, {}, 1, juce::Time::getCurrentTime() + juce::RelativeTime (1.0))); };
    const Case cases[] {
        { "released", upAt },
        { "a source dragged in",
          [] (OpenModulationEditor& m, juce::Point<int>)
          { m.editor().itemDragEnter (juce::DragAndDropTarget::SourceDetails ("modsrc:4|ENV1", nullptr, { 3, 3 })); } },
        { "the inline editor dismissed", [] (OpenModulationEditor& m, juce::Point<int>) { I::dismissInlineAssignment (m.editor()); } },
        { "the editor closed", [] (OpenModulationEditor& m, juce::Point<int>) { m.open.reset(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        OpenModulationEditor m;
        auto& e = m.editor();
        ASSERT_TRUE (m.host.setRoute (1, lfo1, I::destinationIndexForParameter (e, "cutoff"), 0.4f, 2));
        I::selectPage (e, Editor::filterMorphPageIndex);
        e.resized();
        I::showInlineAmountEditor (e, 1, "cutoff", lfo1);
        m.events().clear();

        const auto overlay = I::inlineOverlay (e).getBounds();
        I::beginEditorAmountDrag (e, { overlay.getRight() - 2, overlay.getCentreY() });
        EXPECT_TRUE (I::inlineEdit (e).inlineKnobDragActive);
        EXPECT_GT (m.plain ("modAmount1"), 0.9f);
        const auto at = juce::Point<int> (overlay.getX() + 2, overlay.getCentreY());
        e.mouseDrag (editorEvent (e, at, leftButton, 1, juce::Time::getCurrentTime()));
        EXPECT_LT (m.plain ("modAmount1"), -0.9f);

        c.end (m, at);
        const auto counts = tavo::test::eventsOf (m.host.notifications(), m.indexOf ("modAmount1"));
        EXPECT_EQ (counts.begins, 1);
        EXPECT_EQ (counts.ends, 1);
        EXPECT_GE (counts.values, 2);
        EXPECT_TRUE (m.everyChangeInsideGestures());
        if (m.open != nullptr)
        {
            EXPECT_FALSE (I::inlineEdit (m.editor()).inlineKnobDragActive);
            EXPECT_FALSE (I::inlineEdit (m.editor()).inlineAmountGestureActive);
        }
    }
}
