/*
 * Tests the modulators panel and the rack around it through real component trees: header clicks
 * and drags, info display and context menus, layout sizes, switching to the matrix pane, and
 * teardown. Mouse input arrives in two ways: sendRackMouse goes through a native window and needs
 * a DesktopHost, while pressDragRelease calls the component's handlers directly. Callbacks append
 * to local lists, so most checks compare what was reported and in which order. Work that JUCE
 * posts as messages has to be pumped before its result is read.
 */
#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/kelo/modulators/ModulatorsPanel.h"
#include "ui/kelo/modulators/SourceDrag.h"
#include "ui/kelo/rack/ModRackComponent.h"

#include <gtest/gtest.h>

#include <memory>

using kelo::ui::ModRackComponent;
using kelo::ui::ModulatorsPanel;

namespace
{
using tavo::test::leftButton, tavo::test::rightButton;

// A window on the desktop holding one component.
struct DesktopHost
{
    // The content is borrowed, not owned, so callers create it before the host and destroy it
    // after.
    explicit DesktopHost (juce::Component& content, int width, int height)
    {
        // On the screen: buttons ask the mouse source whether the pointer is over them.
        window.setBounds (40, 40, width, height);
        window.addAndMakeVisible (content);
        content.setBounds (0, 0, width, height);
        // Gives the window a native peer. Without one getPeer() returns null in sendRackMouse, and
        // isShowing() is false for the whole tree.
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
    }

    ~DesktopHost() { window.removeFromDesktop(); }

    juce::Component window;
};

// One mouse event at a point of a component, through its window as the system delivers it.
void sendRackMouse (juce::Component& target, juce::Point<float> local, juce::ModifierKeys mods)
{
    // One clock shared by all calls, moved on 20 ms per event, so timestamps keep rising however
    // fast the test runs.
    static juce::int64 time = juce::Time::getCurrentTime().toMilliseconds();
    auto* peer = target.getPeer();
    // A fatal assertion returns from this helper only; the calling test is marked failed but
    // carries on.
    ASSERT_NE (peer, nullptr);
    // The peer expects positions relative to its own top-level component, not to the target.
    const auto position = peer->getComponent().getLocalPoint (&target, local);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 20);
}

// A press, moves by the given offsets with the button held, and the release, delivered to the
// component as its window would deliver them.
void pressDragRelease (juce::Component& target, juce::Point<float> start, std::initializer_list<juce::Point<float>> moves,
                       juce::ModifierKeys button = leftButton)
{
    const auto now = juce::Time::getCurrentTime();
    // Each event names the target as both receiver and origin and keeps the press position, so
    // distances are measured from start. The final false says the mouse was not dragged, so a
    // handler can recognise movement from the positions alone.
    auto event = [&] (juce::Point<float> at, juce::ModifierKeys mods)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &target, &target, now, start, now, 1, false);
    };
    target.mouseEnter (event (start, {}));
    target.mouseDown (event (start, button));
    // Moves are offsets from the press, not from each other: from (20, 10), the moves (8, 0) and
    // (30, 0) visit (28, 10) and (50, 10).
    auto at = start;
    for (const auto& move : moves)
    {
        at = start + move;
        target.mouseDrag (event (at, button));
    }
    // The release comes at the last point visited with no button held. With no moves that is start
    // itself, which makes a plain click.
    target.mouseUp (event (at, {}));
}

// Returns the first card with this title. A missing title throws instead of giving null, so the
// test ends there with the name in the message.
kelo::ui::DragHeaderButton& rackCardTitled (ModulatorsPanel& panel, const juce::String& title)
{
    for (auto* header : panel.cards)
        if (header->title == title)
            return *header;
    throw std::runtime_error ("no card " + title.toStdString());
}
} // namespace

TEST (ModulatorsHeaders, DragStartsOncePerPressFromEightRoundedPixelsAndOnlyForSources)
{
    ModulatorsPanel panel;
    juce::StringArray log;
    int focusCalls = 0;
    // The header passed along has to be the card that carries the reported title; otherwise the
    // extra text makes the log comparison fail.
    panel.onSourceDragStart = [&] (int s, const juce::String& t, juce::Component& header)
    { log.add ("drag " + juce::String (s) + " " + t + (&header == &rackCardTitled (panel, t) ? "" : " wrong header")); };
    panel.onSourceContextMenu = [&] (int s, const juce::String& t, juce::Component&) { log.add ("menu " + juce::String (s) + " " + t); };
    panel.onSourceFocused = [&] (int, const juce::String&) { ++focusCalls; };
    panel.showOnlySourceCards ({ 2 });
    panel.revealCard (18); // SCENE A
    DesktopHost host (panel, 400, 1400);

    struct Case
    {
        const char* card;
        std::initializer_list<juce::Point<float>> moves;
        juce::ModifierKeys button;
        // The expected callbacks joined with commas, empty when nothing may be reported.
        const char* log;
        bool clicked; // a press released without moving is a click, which folds or opens the card and selects it
    };
    // The threshold is the rounded distance: (7, 0) stays below 8, while (6, 4.5) is 7.5 px long
    // and rounds up to 8. The three-move row passes the threshold on its first move and must still
    // log one drag. A right press on SCENE A opens no menu and acts as a click.
    const Case cases[] {
        { "LFO 2", { { 7.0f, 0.0f } }, leftButton, "", false },
        { "LFO 2", { { 6.0f, 4.5f } }, leftButton, "drag 2 LFO 2", false },
        { "LFO 2", { { 8.0f, 0.0f }, { 30.0f, 0.0f }, { 60.0f, 2.0f } }, leftButton, "drag 2 LFO 2", false },
        { "LFO 2", {}, leftButton, "", true },
        { "LFO 2", {}, rightButton, "menu 2 LFO 2", false },
        { "SCENE A", { { 40.0f, 0.0f } }, leftButton, "", false },
        { "SCENE A", {}, leftButton, "", true },
        { "SCENE A", {}, rightButton, "", true },
    };

    for (const auto& c : cases)
    {
        auto& header = rackCardTitled (panel, c.card);
        // Cleared for each row, so a selection left by an earlier row can't pass for this one's.
        panel.selectedHeader = nullptr;
        // Rows on the same card build on each other's folding, so a click is recognised by a
        // change of state, not by a fixed one.
        const bool expandedBefore = header.expanded;
        log.clear();
        focusCalls = 0;

        pressDragRelease (header, { 20.0f, 10.0f }, c.moves, c.button);

        EXPECT_EQ (log.joinIntoString (","), c.log) << c.card << " " << c.moves.size();
        // Folding and selection are checked just for presses without movement; rows with moves are
        // judged by the log and the focus count.
        if (c.moves.size() == 0)
        {
            EXPECT_EQ (header.expanded != expandedBefore, c.clicked) << c.card;
            EXPECT_EQ (panel.selectedHeader == &header, c.clicked) << c.card;
        }
        // Focus is reported for both buttons, and also when the press turns into a drag, but just
        // for headers with a positive source id.
        EXPECT_EQ (focusCalls > 0, header.sourceId > 0) << c.card;
        // The once-per-press flag has to be down again after the release, or the next press could
        // not start a drag.
        EXPECT_FALSE (header.dragStarted);
        // A click may have changed a card's height, so the cards are laid out again before the
        // next row.
        panel.resized();
    }

    // The title goes in unescaped, as "A|B" shows, so a reader has to split at the first bar.
    EXPECT_EQ (kelo::ui::sourceDragDescription (2, "LFO 2"), "modsrc:2|LFO 2");
    EXPECT_EQ (kelo::ui::sourceDragDescription (38, "A|B"), "modsrc:38|A|B");
}

TEST (ModulatorsHeaders, HoverAndRightClickOnControlsGoThroughTheLedTracker)
{
    ModulatorsPanel panel;
    juce::StringArray menus;
    panel.onControlContextMenu = [&] (const juce::String& id, const juce::String& label, juce::Component&) { menus.add (id + " " + label); };
    panel.onSourceContextMenu = [&] (int, const juce::String&, juce::Component&) { menus.add ("source"); };

    // A combo box placed in a card as the card layouts will place it.
    auto& box = panel.envelopeControls[0].triggerMode;
    panel.cards[0]->body.addAndMakeVisible (box);
    DesktopHost host (panel, 400, 900);
    box.setBounds (10, 10, 120, 24);
    // isShowing() needs visible parents all the way up and a window peer, so a host that did not
    // open stops the test here.
    ASSERT_TRUE (panel.macroSliders[0].isShowing());

    // Hovering the box's own label shows the box.
    auto* boxChild = box.getChildComponent (0);
    ASSERT_NE (boxChild, nullptr);
    // No button is held, so this arrives as a plain hover.
    sendRackMouse (*boxChild, { 3.0f, 3.0f }, {});
    EXPECT_EQ (panel.currentInfoComponent, &box);
    EXPECT_TRUE (panel.ledDisplay.text.startsWith ("ENV1 TRIGGER MODE\n"));
    EXPECT_FALSE (panel.ledDisplay.paging);

    // Right-clicks as the tracker hears them from the controls it listens to.
    const auto now = juce::Time::getCurrentTime();
    // The casts give the list one element type, which deduction needs. The tracker is called
    // directly with a slider, a card header and the label inside the combo box.
    for (juce::Component* target : { (juce::Component*) &panel.macroSliders[0], (juce::Component*) panel.cards[0], boxChild })
        panel.ledMouseTracker.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 5.0f, 5.0f }, rightButton,
                                                           1.0f, 0.0f, 0.0f, 0.0f, 0.0f, target, target, now, { 5.0f, 5.0f }, now, 1, false));
    pressDragRelease (*panel.cards[0], { 20.0f, 10.0f }, {}, rightButton);
    // Three tracker calls yield two entries: the label resolves to its box, and the header adds
    // nothing there. "source" comes last because it is the header's own handler, run by
    // pressDragRelease, that reports it.
    EXPECT_EQ (menus.joinIntoString (","), "macro1 Macro 1,env1TriggerMode ENV1 Trigger Mode,source");
    EXPECT_EQ (panel.currentInfoComponent, panel.cards[0]);
}

TEST (ModRack, ContentFollowsTheViewportAndTheCards)
{
    struct WidthCase
    {
        int viewport, content;
    };
    // The content is 14 px narrower than the viewport but at least 200 wide: 300 gives 286 and 215
    // gives 201, while 210 would give 196 and is held at 200.
    for (const auto& c : { WidthCase { 210, 200 }, WidthCase { 150, 200 }, WidthCase { 215, 201 }, WidthCase { 300, 286 } })
    {
        ModRackComponent rack;
        // The rack keeps 6 px free on either side of the viewport, hence the 12.
        rack.setSize (c.viewport + 12, 600);
        EXPECT_EQ (rack.modulatorsViewport.getWidth(), c.viewport);
        EXPECT_EQ (rack.modulatorsContent.getWidth(), c.content) << c.viewport;
        EXPECT_EQ (rack.modulatorsPanel.getBounds(), rack.modulatorsContent.getLocalBounds());
    }

    // Three shown cards, one open with a 248 px body, the others source-only: 94 + 3 x 42 + 248 + 34.
    ModRackComponent rack;
    // A rack 300 high leaves a viewport of 288, less than the cards need, so the cards set the
    // content's height.
    rack.setSize (312, 300);
    rack.modulatorsPanel.showOnlySourceCards ({ 20, 8, 9 });
    EXPECT_EQ (rack.modulatorsContent.getHeight(), 502);
    // Now the viewport is 700 - 12 = 688 high, more than the cards' 502, and the content stretches
    // to fill it.
    rack.setSize (312, 700);
    EXPECT_EQ (rack.modulatorsContent.getHeight(), 688);

    // The panel's own stack agrees with the rack's height.
    rack.setSize (312, 300);
    // The add button ends the stack with 8 px below it. Panel and rack each have to arrive at the
    // same total, or the button would be cut off or float above a gap.
    EXPECT_EQ (rack.modulatorsPanel.addModulatorButton.getBottom() + 8, 502);

    // Folding a card relayouts the rack through the panel's callback.
    rackCardTitled (rack.modulatorsPanel, "PROC 1").triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_EQ (rack.modulatorsContent.getHeight(), 288) << "502 - 248 is less than the viewport's height";

    // The expanded metrics, where the open Macro1 card has a body of 308.
    rack.expandedLayout = true;
    rack.modulatorsPanel.setExpandedLayout (true);
    EXPECT_EQ (rack.modulatorsContent.getHeight(), 96 + 3 * 50 + 308 + 40);
}

TEST (ModRack, PaneSwitchesAndSourceRevealsRelayoutOnlyWhenTheStateChanges)
{
    ModRackComponent rack;
    juce::Array<int> views;
    rack.onViewChanged = [&] (int v) { views.add (v); };
    DesktopHost host (rack, 400, 500);

    EXPECT_FALSE (rack.matrixPanel.isVisible());
    EXPECT_FALSE (rack.inspectorPanel.isVisible());
    EXPECT_TRUE (rack.rackTabs.isVisible());
    EXPECT_FALSE (rack.rackTabs.getTabbedButtonBar().isVisible());
    EXPECT_EQ (rack.rackTabs.getBounds(), juce::Rectangle<int> (6, 6, 388, 488));

    const auto passes = rack.layoutPasses;
    // The repeated call changes nothing, so it costs no second layout pass, yet it is still
    // reported: one pass, two entries in views.
    rack.showOverlay (1);
    rack.showOverlay (1);
    EXPECT_EQ (rack.layoutPasses, passes + 1);
    EXPECT_EQ (views, juce::Array<int> ({ 1, 1 }));
    EXPECT_TRUE (rack.matrixPanel.isVisible());
    EXPECT_FALSE (rack.rackTabs.isVisible());
    EXPECT_EQ (rack.matrixPanel.getBounds(), juce::Rectangle<int> (8, 8, 384, 484));

    // A source without a card still brings the modulators back, but reports nothing.
    views.clear();
    EXPECT_FALSE (rack.revealSourceCard (57));
    EXPECT_FALSE (rack.matrixPanel.isVisible());
    EXPECT_TRUE (views.isEmpty());

    // The modulators are already in front here, and the callback still fires.
    rack.showOverlay (0);
    EXPECT_EQ (views, juce::Array<int> ({ 0 }));

    // Revealing a card scrolls its top, less 10 px, into view, within the scroll range.
    struct RevealCase
    {
        int source;
        const char* title;
    };
    for (const auto& c : { RevealCase { 38, "TRIGGER 8" }, RevealCase { 4, "ENV 1" }, RevealCase { 30, "MIDI Sustain" } })
    {
        views.clear();
        // Puts the matrix in front so that the reveal has a pane to leave; the clear below drops
        // the 1 this reports.
        rack.showOverlay (1);
        views.clear();
        ASSERT_TRUE (rack.revealSourceCard (c.source));
        EXPECT_FALSE (rack.matrixPanel.isVisible());
        EXPECT_EQ (views, juce::Array<int> ({ 0 }));
        auto& header = rackCardTitled (rack.modulatorsPanel, c.title);
        EXPECT_EQ (rack.modulatorsPanel.selectedHeader, &header);
        // Taken after the reveal, so a height changed by opening the card is counted.
        const auto maxStart = rack.modulatorsContent.getHeight() - rack.modulatorsViewport.getHeight();
        // jlimit needs its lower bound not to exceed the upper one, so the inner jmax covers
        // content shorter than the viewport. A card at y = 4 would ask for -6 and gets 0.
        const auto expected = juce::jlimit (0, juce::jmax (0, maxStart), header.getY() - 10);
        EXPECT_TRUE (tavo::test::pumpUntil ([&] { return rack.modulatorsViewport.getViewPositionY() == expected; }))
            << c.title << " at " << rack.modulatorsViewport.getViewPositionY() << ", wanted " << expected;
        EXPECT_GE (rack.modulatorsViewport.getViewPositionY(), 0);
    }

    // The pane is a bare matrix panel.
    EXPECT_FALSE (rack.matrixPanel.onRouteSelected);
    EXPECT_FALSE (rack.matrixPanel.onRevealRouteSource);
    EXPECT_FALSE (rack.matrixPanel.onClearRoute);
}

TEST (ModRack, PanelsComeAndGoWithoutLeavingAnythingBehind)
{
    // The baseline for the whole test: a window left on the desktop by any step below would raise
    // this count.
    const auto desktopComponents = juce::Desktop::getInstance().getNumComponents();
    for (int i = 0; i < 100; ++i)
    {
        if (i % 2 == 0)
        {
            ModRackComponent rack;
            rack.setSize (300, 400);
        }
        else
        {
            ModulatorsPanel panel;
            panel.setSize (300, 2000);
            // Half of the bare panels (i = 1, 5, 9 ...) handle messages while alive; the others,
            // like the racks, are destroyed with whatever they posted still pending.
            if (i % 4 == 1)
                tavo::test::pumpMessages (1);
        }
    }
    // Lets messages that outlived their components run before the count is compared.
    tavo::test::pumpMessages (50);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopComponents);

    // An open editor window whose content holds one of the panel's sliders closes with the panel.
    struct HoldsSlider : juce::Component
    {
        HoldsSlider (juce::Slider& s, bool& gone) : slider (s), destroyed (gone) { setSize (60, 40); }
        ~HoldsSlider() override
        {
            // Touches the slider on purpose: the panel has to close the callout while its sliders
            // still exist, or this would write to a destroyed one.
            slider.setTooltip ({});
            destroyed = true;
        }
        juce::Slider& slider;
        bool& destroyed;
    };
    using Callout = juce::Component::SafePointer<juce::CallOutBox> ModulatorsPanel::*;
    // Pointers to members run the same steps for both callouts the panel keeps.
    for (const Callout member : { &ModulatorsPanel::customShapeCallout, &ModulatorsPanel::automationCallout })
    {
        bool destroyed = false;
        auto panel = std::make_unique<ModulatorsPanel>();
        auto host = std::make_unique<DesktopHost> (*panel, 300, 900);
        (*panel).*member = &panel->launchCallout (std::make_unique<HoldsSlider> (panel->automationSliders[0], destroyed),
                                                  *panel->cards[0]);
        ASSERT_TRUE (((*panel).*member)->isShowing());
        // The host only borrows the panel and goes first; the callout is then left for the panel's
        // destructor to close.
        host.reset();
        panel.reset();
        // Checked before any pumping, so the callout's content must be gone by the time the
        // panel's destructor returns.
        EXPECT_TRUE (destroyed);
        tavo::test::pumpMessages (30);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopComponents);
    }
}
