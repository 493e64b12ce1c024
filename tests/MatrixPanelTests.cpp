/*
 * These tests drive a MatrixPanel through its own members: they set row controls or revealed
 * flags, ask the panel to refresh, then read back bounds, texts, colours and visibility. Routes
 * are indexed 0 to 47 and split into two pages of 24, while the texts number them from 1. An index
 * of -1 stands for no selection. Writes made with dontSendNotification or straight to a field
 * leave the views stale until a refresh or a new selection, so the order of steps in a test
 * matters. The tests that check keyboard focus put the panel on the desktop and pump the message
 * loop.
 */
#include "support/EditorTestSupport.h"
#include "support/RectangleShorthand.h"
#include "ui/kelo/matrix/MatrixPanel.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using kelo::ui::MatrixPanel;

namespace
{
using tavo::test::r;

// Adds routes to those already revealed and hides none, so route 0, revealed from the start, stays
// in the set. The flags are plain data: the first refresh below recounts the free slots for the
// button, the second decides which rows are visible.
void reveal (MatrixPanel& panel, std::initializer_list<int> routes)
{
    for (const auto j : routes)
        panel.revealedRoutes[(size_t) j] = true;
    panel.updateAddRouteButton();
    panel.refreshRouteViews();
}

// Goes by the row's own visible flag rather than isShowing(), so it also works for a panel that
// was never put on the desktop. The result is in row order, which lets tests compare it with an
// ascending list.
juce::Array<int> shownRoutes (MatrixPanel& panel)
{
    juce::Array<int> shown;
    for (auto* row : panel.rows)
        if (row->isVisible())
            shown.add (row->routeIndex);
    return shown;
}

// The panel on the desktop, so keyboard focus can land in it.
struct DesktopPanel
{
    // isShowing() becomes true only once the panel has a native window and is visible. The
    // constructor pumps messages until then, because a focus request made earlier could not take
    // effect.
    DesktopPanel()
    {
        panel.setBounds (6000, 6000, 900, 700);
        panel.addToDesktop (0);
        panel.setVisible (true);
        tavo::test::pumpUntil ([this] { return panel.isShowing(); });
    }
    // The body runs before the member is destroyed, so the window is taken down while the panel is
    // still whole.
    ~DesktopPanel() { panel.removeFromDesktop(); }

    MatrixPanel panel;
};
} // namespace

TEST (MatrixPanel, StartsWithRouteOneSelectedOnTheFirstPage)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    EXPECT_EQ (panel.selectedRoute, 0);
    EXPECT_TRUE (panel.rows[0]->selected);
    EXPECT_TRUE (panel.clearRouteButton.isEnabled());
    EXPECT_EQ (panel.addRouteButton.getButtonText(), "+ New Route");
    // One of the 48 slots, route 0, is revealed in a new panel, which leaves 48 - 1 = 47.
    EXPECT_EQ (panel.addRouteButton.getTooltip(), "Add a modulation route. 47 slots remain.");
    EXPECT_EQ (shownRoutes (panel), juce::Array<int> ({ 0 }));
    EXPECT_TRUE (panel.routesTab.getToggleState());
    EXPECT_EQ (panel.routesTab.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff26394d));
    EXPECT_EQ (panel.blueprintTab.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff94a3ae));
    // Index 0 reads as "R1" here, while its route button pads the same number to "01".
    EXPECT_EQ (panel.ledDisplay.text, "R1  BYPASSED\nSRC None  >  DST None\nHover a flow stage above to inspect just that part of the route.");
    EXPECT_EQ (panel.routeButtons[0]->getButtonText(), "01");
}

TEST (MatrixPanel, SelectRouteSwitchesPageAndClampsTheIndex)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    // Index 30 lies past the 24 routes of the first page, so selecting it must also turn to page
    // 1. The page buttons and their colours have to follow without a separate call.
    panel.selectRoute (30);
    EXPECT_EQ (panel.page, 1);
    EXPECT_EQ (panel.selectedRoute, 30);
    EXPECT_TRUE (panel.secondPageButton.getToggleState());
    EXPECT_FALSE (panel.firstPageButton.getToggleState());
    EXPECT_EQ (panel.secondPageButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff26394d));
    EXPECT_EQ (panel.firstPageButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff141b25));
    EXPECT_FALSE (panel.rows[0]->selected);

    // Anything below zero becomes -1, the value for no selection. The page is left at 1, because
    // no route is there to decide it, and the clear button has nothing to act on.
    panel.selectRoute (-5);
    EXPECT_EQ (panel.selectedRoute, -1);
    EXPECT_EQ (panel.page, 1);
    EXPECT_FALSE (panel.clearRouteButton.isEnabled());
    EXPECT_FALSE (panel.rows[30]->selected);

    // The upper end clamps to the last route instead of deselecting: 60 becomes 47.
    panel.selectRoute (60);
    EXPECT_EQ (panel.selectedRoute, 47);
    EXPECT_TRUE (panel.rows[47]->selected);
}

TEST (MatrixPanel, AddButtonCountsTheFreeSlots)
{
    MatrixPanel panel;
    // Indices 0 to 46 are 47 routes, so 48 - 47 = 1 slot is free and the button must still work.
    // Setting index 47 as well brings the count to zero, which changes the tooltip's wording and
    // disables the button.
    for (int j = 0; j < 47; ++j)
        panel.revealedRoutes[(size_t) j] = true;
    panel.updateAddRouteButton();
    EXPECT_EQ (panel.addRouteButton.getTooltip(), "Add a modulation route. 1 slots remain.");
    EXPECT_TRUE (panel.addRouteButton.isEnabled());
    panel.revealedRoutes[47] = true;
    panel.updateAddRouteButton();
    EXPECT_EQ (panel.addRouteButton.getTooltip(), "All modulation route slots are in use.");
    EXPECT_FALSE (panel.addRouteButton.isEnabled());
}

TEST (MatrixPanel, SearchAndActiveOnlyFilterTheRevealedRows)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    // Route 30 is revealed too but belongs to the second page, so it must stay out of the expected
    // lists below, with or without a filter.
    reveal (panel, { 1, 4, 11, 12, 30 });
    panel.rows[4]->sourceBox.setSelectedId (13, juce::dontSendNotification);   // BUS1: no "12" in any text
    // Row 1 is the one enabled route, which makes it the sole match for the active-only filter.
    // The silent write is enough because filtering reads the toggle when the rows are refreshed.
    panel.rows[1]->enableToggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (shownRoutes (panel), juce::Array<int> ({ 0, 1, 4, 11, 12 }));

    const struct
    {
        // The query is matched against the route number as shown, so "12" finds index 11 and not
        // index 12, which shows 13. "BUS" finds row 4 by its source name. A query of blanks
        // filters nothing, just like an empty one.
        const char* query;
        bool activeOnly;
        juce::Array<int> shown;
    } cases[] {
        { "12", false, { 11 } }, { "   ", false, { 0, 1, 4, 11, 12 } }, { "BUS", false, { 4 } },
        { "", true, { 1 } },     { "", false, { 0, 1, 4, 11, 12 } },
    };
    // The cases share one panel, so each sets both the query and the toggle; a leftover filter
    // would otherwise narrow the next case.
    for (const auto& c : cases)
    {
        panel.searchBox.setText (c.query, juce::sendNotificationSync);
        panel.activeOnlyToggle.setToggleState (c.activeOnly, juce::sendNotificationSync);
        // The explicit refresh keeps the check independent of when the two change notifications
        // are delivered.
        panel.refreshRouteViews();
        EXPECT_EQ (shownRoutes (panel), c.shown) << c.query << " " << c.activeOnly;
    }

    // Shown rows stack 96 apart at the content width; never narrower than 560.
    EXPECT_EQ (panel.rows[1]->getBounds(), r (0, 96, panel.rowViewport.getMaximumVisibleWidth() - 14, 88));
    panel.setSize (300, 700);
    EXPECT_EQ (panel.rows[1]->getWidth(), 560);
}

TEST (MatrixPanel, RoutesViewLaysOutHeaderToolbarFlowAndLed)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    // Wi = 884: tabs min(876 / 5, 124), pages min(868 / 7, 104).
    EXPECT_EQ (panel.secondPageButton.getBounds(), r (788, 8, 104, 28));
    // The page buttons are placed from the right edge, 8 + 884 = 892: the second starts at 892 -
    // 104 = 788, the first at 788 - 6 - 104 = 678. The tabs run from the left with a gap of 8, so
    // the second starts at 8 + 124 + 8 = 140.
    EXPECT_EQ (panel.firstPageButton.getBounds(), r (678, 8, 104, 28));
    EXPECT_EQ (panel.routesTab.getBounds(), r (8, 8, 124, 28));
    EXPECT_EQ (panel.blueprintTab.getBounds(), r (140, 8, 124, 28));
    // The toolbar is also filled from the right, with gaps of 10. Clear ends at 751 + 141 = 892,
    // the toggle ends at 741, and the add button at 607.
    EXPECT_EQ (panel.clearRouteButton.getBounds(), r (751, 44, 141, 34));
    EXPECT_EQ (panel.activeOnlyToggle.getBounds(), r (617, 44, 124, 34));
    EXPECT_EQ (panel.addRouteButton.getBounds(), r (431, 44, 176, 34));
    EXPECT_EQ (panel.flowDiagram.getBounds(), r (8, 86, 884, 44));
    // The display is centred: half of 884 is 442, and half its own width of 288 is 144. Its top is
    // the flow diagram's bottom, 86 + 44 = 130, plus 10.
    EXPECT_EQ (panel.ledDisplay.getBounds(), r (8 + 442 - 144, 140, 288, 78));
    // The rows take what is left: the display ends at 218, a gap of 5 gives 223, and 692 - 223 =
    // 469, where 692 is the panel height less the margin of 8.
    EXPECT_EQ (panel.rowViewport.getBounds(), r (8, 223, 884, 469));
    EXPECT_FALSE (panel.blueprintCanvas.isVisible());

    // This is a plain field, so the layout has to be run by hand. The viewport then moves up to
    // where the display was, and its height grows to 692 - 140 = 552.
    panel.ledVisible = false;
    panel.resized();
    EXPECT_FALSE (panel.ledDisplay.isVisible());
    EXPECT_EQ (panel.rowViewport.getBounds(), r (8, 140, 884, 552));

    // Back from the blueprint, its own children keep no bounds.
    panel.setViewMode (1);
    // The blueprint view has given these children real bounds by now. Going back must clear the
    // bounds as well as hide them, and the blueprint's controls and route buttons are both in the
    // list.
    panel.setViewMode (0);
    for (auto* c : std::initializer_list<juce::Component*> { &panel.pageTitleLabel, &panel.blueprintTitleLabel, &panel.moduleLabel,
                                                             &panel.moduleDescription, &panel.blueprintCanvas, &panel.routeActiveToggle,
                                                             &panel.deleteRouteButton, panel.routeButtons[0] })
    {
        EXPECT_TRUE (c->getBounds().isEmpty()) << c->getName();
        EXPECT_FALSE (c->isVisible()) << c->getName();
    }
}

TEST (MatrixPanel, BlueprintViewGridAndDescriptionFollowTheWidth)
{
    // The wider panel changes from 8 to 12 columns, so its buttons get narrower, 60 instead of 81,
    // although there is more room. The description block shrinks at the same step.
    const struct
    {
        int width, columns, description, buttonWidth;
    } cases[] { { 700, 8, 102, 81 }, { 800, 12, 82, 60 } };
    for (const auto& c : cases)
    {
        // A new panel for each width keeps the previous case's layout out of the result.
        MatrixPanel panel;
        panel.setSize (c.width, 700);
        panel.setViewMode (1);
        const auto& first = *panel.routeButtons[0];
        // The button whose index equals the column count is the first of the second line: with 8
        // columns, index 8 must sit straight below index 0, one step of 29 further down.
        const auto& next = *panel.routeButtons[c.columns];
        EXPECT_EQ (first.getWidth(), c.buttonWidth) << c.width;
        EXPECT_EQ (next.getX(), first.getX()) << c.width;
        EXPECT_EQ (next.getY(), first.getY() + 29) << c.width;
        // The expected number covers the whole block. The text itself gets 23 less: 102 - 23 = 79
        // at width 700, and 82 - 23 = 59 at width 800.
        EXPECT_EQ (panel.moduleDescription.getHeight() + 18 + 5, c.description) << c.width;
        EXPECT_TRUE (panel.blueprintCanvas.isVisible());
        EXPECT_FALSE (panel.rowViewport.isVisible());
        // Index 24 opens the second page, so its button must be hidden while the title reads 1-24.
        EXPECT_FALSE (panel.routeButtons[24]->isVisible());
        EXPECT_EQ (panel.pageTitleLabel.getText(), "ROUTES 1-24");
    }

    MatrixPanel narrow;
    narrow.setSize (120, 700);
    narrow.setViewMode (1);
    EXPECT_EQ (narrow.routeButtons[0]->getWidth(), 26);
}

// Switching the layout restyles each row's sliders once (a restyle replaces the slider's text
// box); later layouts leave them alone.
TEST (MatrixPanel, ExpandedLayoutRestylesEachRowOnce)
{
    // Counts how often a slider throws its text box away. It listens to the box itself, because
    // the slider object stays the same while the label inside it is deleted and made anew.
    struct TextBoxWatch : juce::ComponentListener
    {
        explicit TextBoxWatch (juce::Slider& s) : slider (s) { watch(); }
        // A null box means it has already been deleted, so there is nothing to unregister from. If
        // it is still alive, the listener must be removed, or the box would later call a destroyed
        // object.
        ~TextBoxWatch() override
        {
            if (box != nullptr)
                box->removeComponentListener (this);
        }
        // Relies on the text box being the slider's first child. Call it again only after a
        // replacement has cleared the pointer; otherwise the listener stays registered on the
        // earlier box as well.
        void watch()
        {
            box = slider.getChildComponent (0);
            box->addComponentListener (this);
        }
        // The box is already being destroyed here, so the pointer is just dropped. A new box is
        // not picked up until watch() is called.
        void componentBeingDeleted (juce::Component&) override
        {
            ++replaced;
            box = nullptr;
        }
        juce::Slider& slider;
        juce::Component* box = nullptr;
        int replaced = 0;
    };

    MatrixPanel panel;
    panel.setSize (900, 700);
    auto& slider = panel.rows[0]->amountSlider;
    // Declared after the panel and so destroyed before it, which means the watch can still
    // unregister from a living text box.
    TextBoxWatch watch (slider);
    panel.setExpandedLayout (true);
    EXPECT_TRUE (panel.rows[0]->expanded);
    EXPECT_FALSE (panel.rows[40]->expanded);   // hidden rows wait until they are shown
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_EQ (slider.getTextBoxWidth(), 58);
    EXPECT_FLOAT_EQ (slider.getRotaryParameters().endAngleRadians, 7.852982f);
    EXPECT_EQ (panel.rows[0]->getHeight(), 198);
    EXPECT_EQ (panel.flowDiagram.getHeight(), 50);
    // Style and text box are set separately and can each rebuild the label, so the check asks for
    // at least one replacement, not exactly one.
    EXPECT_GE (watch.replaced, 1);

    watch.replaced = 0;
    // The old box took the listener with it, so the watch must attach to the new one. Without this
    // the count would stay at 0 whatever the three calls below did.
    watch.watch();
    panel.resized();
    panel.setExpandedLayout (true);
    panel.refreshRouteViews();
    EXPECT_EQ (watch.replaced, 0);

    // Going back must undo the restyle on the same row: linear style, a text box of 52 instead of
    // 58 and a row height of 88 instead of 198.
    panel.setExpandedLayout (false);
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (slider.getTextBoxWidth(), 52);
    EXPECT_EQ (panel.rows[0]->getHeight(), 88);
}

TEST (MatrixPanel, PanelPaintsItsBackgroundByLayout)
{
    MatrixPanel panel;
    panel.setSize (400, 300);
    const auto centre = [&panel]
    {
        // The image starts out transparent and paint() is called directly, so the pixel holds just
        // the panel's own background, without child components.
        juce::Image image (juce::Image::ARGB, 400, 300, true);
        juce::Graphics g (image);
        panel.paint (g);
        return image.getPixelAt (200, 150);
    };
    // The compact background is translucent, 0xe6 = 230 of 255. Only its alpha is compared, since
    // colour channels can shift by rounding when stored premultiplied. The expanded background is
    // opaque, so its full colour can be checked.
    EXPECT_EQ (centre().getAlpha(), 0xe6);
    panel.setExpandedLayout (true);
    EXPECT_EQ (centre(), juce::Colour (0xff0b1117));
}

TEST (MatrixPanel, BlueprintTextsFollowTheSelectedRoute)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    // Without a route each text needs its own fallback, the canvas must be told -1, and the active
    // toggle must be disabled rather than keep the state of the route selected before.
    panel.selectRoute (-1);
    EXPECT_EQ (panel.moduleDescription.getText(), "No route selected.");
    EXPECT_EQ (panel.blueprintTitleLabel.getText(), "Route Blueprint");
    EXPECT_EQ (panel.blueprintCanvas.route, -1);
    EXPECT_FALSE (panel.routeActiveToggle.isEnabled());
    EXPECT_EQ (panel.routeActiveToggle.getButtonText(), "Bypassed");
    for (const auto& stage : panel.blueprintCanvas.blueprint.stages)
        EXPECT_EQ (stage.value, "None");
    EXPECT_EQ (panel.ledDisplay.text, "MATRIX\nNO ROUTE SELECTED\nSelect a route, then hover the signal stages for focused detail.");

    reveal (panel, { 4 });
    auto& row = *panel.rows[4];
    // These writes are silent, so the panel's texts do not change yet. Selecting route 4 below
    // makes it read the row's controls. Source item ids are one above the source number, so id 2
    // is source 1, LFO1.
    row.enableToggle.setToggleState (true, juce::dontSendNotification);
    row.sourceBox.setSelectedId (2, juce::dontSendNotification);
    row.amountSlider.setValue (0.25, juce::dontSendNotification);
    panel.selectRoute (4);
    // The star goes with a route that is switched on, not with the selection: a new panel's route
    // 0 is selected but off and reads plain "01".
    EXPECT_EQ (panel.routeButtons[4]->getButtonText(), "05*");
    EXPECT_EQ (panel.blueprintTitleLabel.getText(), "Route 05  ACTIVE");
    EXPECT_TRUE (panel.routeActiveToggle.getToggleState());
    EXPECT_EQ (panel.routeActiveToggle.getButtonText(), "Active");
    EXPECT_EQ (panel.moduleDescription.getText(), "Route 5 / Source / ON\nLFO1\nMain modulation signal feeding this route.");
    // The blueprint shows the amount with three decimals, while the LED text for the same stage
    // uses four.
    EXPECT_EQ (panel.blueprintCanvas.blueprint.stages[4].value, "0.250");
    EXPECT_EQ (panel.blueprintCanvas.blueprint.stages[2].value, "Linear\nAmt 0.00");
    EXPECT_TRUE (panel.blueprintCanvas.active);

    // Route buttons: selected, on, revealed, otherwise.
    panel.rows[6]->enableToggle.setToggleState (true, juce::dontSendNotification);
    panel.revealedRoutes[6] = true;
    // The toggle was set silently and the flag written directly, so the button colours need this
    // call to catch up.
    panel.updateBlueprint();
    // The states overlap, and the first that applies wins. Route 4 is selected, on and revealed
    // but takes the selected colours. Route 6 is on and revealed but takes those for on. The
    // tooltip says "Reveal" just for route 9, which has no visible row yet.
    const struct
    {
        int route;
        juce::uint32 button, text;
        const char* tooltip;
    } buttons[] {
        { 4, 0xff2b455a, 0xfff4fbff, "Select matrix route 5" }, { 6, 0xff203745, 0xff9fe6ff, "Select matrix route 7" },
        { 0, 0xff171f2a, 0xff94a3ae, "Select matrix route 1" }, { 9, 0xff10161e, 0xff596675, "Reveal matrix route 10" },
    };
    for (const auto& b : buttons)
    {
        auto& button = *panel.routeButtons[b.route];
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (b.button)) << b.route;
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (b.text)) << b.route;
        EXPECT_EQ (button.getTooltip(), b.tooltip);
    }
}

TEST (MatrixPanel, AddRouteRevealsTheLowestFreeSlotAndFocusesItsSource)
{
    DesktopPanel d;
    auto& panel = d.panel;
    // Indices 0 to 28 and 31 are taken, so both 29 and 30 are free. Choosing 29 shows that the
    // search takes the lowest gap, not the slot after the last revealed one.
    for (int j = 0; j < 29; ++j)
        panel.revealedRoutes[(size_t) j] = true;
    panel.revealedRoutes[31] = true;
    // triggerClick() posts the click instead of running it at once, so nothing has changed until
    // messages are pumped.
    panel.addRouteButton.triggerClick();
    tavo::test::pumpMessages (50);
    EXPECT_TRUE (panel.revealedRoutes[29]);
    EXPECT_EQ (panel.selectedRoute, 29);
    EXPECT_EQ (panel.page, 1);
    EXPECT_TRUE (panel.rows[29]->isVisible());
    EXPECT_FALSE (panel.rows[3]->isVisible());
    // 29 routes plus index 31 plus the new one make 31, and 48 - 31 = 17.
    EXPECT_EQ (panel.addRouteButton.getTooltip(), "Add a modulation route. 17 slots remain.");
    // Focus can arrive later than the click, so it is polled for up to two seconds. The argument
    // true also accepts focus held by a child of the box.
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { return panel.rows[29]->sourceBox.hasKeyboardFocus (true); }, 2000));
}

TEST (MatrixPanel, PagesSelectTheirLowestRevealedRoute)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    // The second page has no revealed route, so turning to it must leave nothing selected. Coming
    // back selects route 0, the lowest revealed, and not route 3, which was selected before the
    // page change.
    reveal (panel, { 3 });
    panel.selectRoute (3);
    panel.secondPageButton.triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_EQ (panel.page, 1);
    EXPECT_EQ (panel.selectedRoute, -1);
    EXPECT_FALSE (panel.clearRouteButton.isEnabled());
    panel.setPage (0);
    EXPECT_EQ (panel.selectedRoute, 0);
    EXPECT_FALSE (panel.rows[3]->selected);
}

TEST (MatrixPanel, RemovingRoutesMovesOrClearsTheSelection)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    // The second list records what the panel has selected at the moment the callback runs, which
    // shows the order of steps inside removeRoute().
    juce::Array<int> cleared, selectedWhileClearing;
    panel.onClearRoute = [&] (int route)
    {
        cleared.add (route);
        selectedWhileClearing.add (panel.selectedRoute);
    };
    reveal (panel, { 5, 9 });
    panel.selectRoute (5);

    // Removal deselects the route, then reports it through onClearRoute, then picks a new
    // selection. Routes 0 and 9 are left, and the lower one is taken.
    panel.removeRoute (5);
    EXPECT_EQ (selectedWhileClearing, juce::Array<int> ({ -1 }));   // the clear no longer sees it selected
    EXPECT_EQ (panel.selectedRoute, 0);
    EXPECT_TRUE (panel.rows[0]->selected);

    panel.removeRoute (20);   // not revealed
    EXPECT_EQ (cleared, juce::Array<int> ({ 5 }));

    // With 0 gone as well, 9 is the last revealed route and becomes the selection.
    panel.removeRoute (0);
    EXPECT_EQ (panel.selectedRoute, 9);
    panel.removeRoute (9);
    // With no revealed route left the selection is really gone.
    EXPECT_EQ (panel.selectedRoute, -1);
    EXPECT_FALSE (panel.rows[9]->selected);
    EXPECT_FALSE (panel.clearRouteButton.isEnabled());
    EXPECT_EQ (panel.blueprintTitleLabel.getText(), "Route Blueprint");
    EXPECT_EQ (panel.ledDisplay.text.upToFirstOccurrenceOf ("\n", false, false), "MATRIX");
    // The refused removal of 20 left no entry, and the three real ones appear once each in call
    // order. Even route 0 can be removed, so all 48 slots are free at the end.
    EXPECT_EQ (cleared, juce::Array<int> ({ 5, 0, 9 }));
    EXPECT_EQ (panel.addRouteButton.getTooltip(), "Add a modulation route. 48 slots remain.");
}

TEST (MatrixPanel, ClearRouteResetsEveryControl)
{
    MatrixPanel panel;
    // Route 0 is selected in a new panel, so the clear button acts on this row. Each control is
    // first moved off its default; a control the clear forgot would otherwise pass unnoticed.
    auto& row = *panel.rows[0];
    row.enableToggle.setToggleState (true, juce::dontSendNotification);
    row.sourceBox.setSelectedId (5, juce::dontSendNotification);
    row.amountSlider.setValue (-0.4, juce::dontSendNotification);
    row.polaritySelector.setSelectedId (1, juce::dontSendNotification);
    row.maxSlider.setValue (0.2, juce::dontSendNotification);
    int cleared = -1;
    panel.onClearRoute = [&] (int route) { cleared = route; };
    panel.clearRouteButton.triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_FALSE (row.enableToggle.getToggleState());
    // The reset values are not all zero: the source returns to item 1, None, the polarity to item
    // 3, Bipolar, and the maximum to 1.0.
    EXPECT_EQ (row.sourceBox.getSelectedId(), 1);
    EXPECT_EQ (row.amountSlider.getValue(), 0.0);
    EXPECT_EQ (row.polaritySelector.getSelectedId(), 3);
    EXPECT_EQ (row.maxSlider.getValue(), 1.0);
    EXPECT_EQ (cleared, 0);
}

// A user's mode change keeps a negative amount only in Bipolar mode and selects the row; a
// pushed one changes no value and no selection.
TEST (MatrixPanel, PolarityChangesRewriteNegativeAmountsOnlyForTheUser)
{
    // Each case starts with amount -0.5 on row 2 while route 6 is selected. A user's change to Add
    // gives 0.5 and selects 2; the same change when pushed leaves both -0.5 and 6.
    const struct
    {
        const char* name;
        bool pushed;
        int polarityId;
        double amount;
        int selected;
    } cases[] {
        { "user Add", false, 1, 0.5, 2 },   { "user Subtract", false, 2, 0.5, 2 }, { "user Bipolar", false, 3, -0.5, 2 },
        { "pushed Add", true, 1, -0.5, 6 },
    };
    for (const auto& c : cases)
    {
        MatrixPanel panel;
        panel.setSize (900, 700);
        reveal (panel, { 2, 6 });
        panel.selectRoute (6);
        auto& row = *panel.rows[2];
        // The box must start on another item than the one under test, since a combo box sends no
        // change when its selection stays the same.
        row.polaritySelector.setSelectedId (c.polarityId == 3 ? 1 : 3, juce::dontSendNotification);
        row.amountSlider.setValue (-0.5, juce::dontSendNotification);
        {
            // The optional lets one block serve both kinds of change: the scope exists just for
            // pushed cases, and the closing brace ends it before the checks.
            std::optional<kelo::ui::ParameterSyncScope> scope;
            if (c.pushed)
                scope.emplace();
            row.polaritySelector.setSelectedId (c.polarityId, juce::sendNotificationSync);
        }
        EXPECT_DOUBLE_EQ (row.amountSlider.getValue(), c.amount) << c.name;
        EXPECT_EQ (panel.selectedRoute, c.selected) << c.name;
        EXPECT_EQ (panel.page, 0) << c.name;
    }

    // A pushed value still reaches the texts of the selected route.
    MatrixPanel panel;
    panel.selectRoute (0);
    {
        const kelo::ui::ParameterSyncScope scope;
        panel.rows[0]->polaritySelector.setSelectedId (1, juce::sendNotificationSync);
    }
    EXPECT_EQ (panel.blueprintCanvas.blueprint.stages[3].value, "Add (+)");
}

TEST (MatrixPanel, FlowHoverFramesTheStageOnEveryRowAndFeedsTheLed)
{
    MatrixPanel panel;
    panel.setSize (900, 700);
    auto& row = *panel.rows[0];
    row.amountSlider.setValue (0.25, juce::dontSendNotification);
    // Calling the callback directly stands in for the mouse. Row 30 is on the other page and still
    // gets the stage, so it is already right when its page is shown.
    panel.flowDiagram.onStageHover (4);
    EXPECT_EQ (row.highlightedStage, 4);
    EXPECT_EQ (panel.rows[30]->highlightedStage, 4);
    EXPECT_EQ (row.amountSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0xffa8eeff));
    EXPECT_EQ (panel.ledDisplay.text, "R1  AMOUNT  OFF\nVAL 0.2500\nOverall modulation depth for this route.");

    // -1 ends the hover. The hovered stage was never stored as the selected one, so selectedStage
    // is still 0 and the slider gets its normal thumb colour back.
    panel.flowDiagram.onStageHover (-1);
    EXPECT_EQ (row.highlightedStage, -1);
    EXPECT_EQ (panel.selectedStage, 0);
    EXPECT_EQ (row.amountSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0xff96e3ff));
}

TEST (MatrixPanel, DoubleClickOnANodeTheEditorCannotRevealOpensItsRowControl)
{
    DesktopPanel d;
    auto& panel = d.panel;
    panel.setViewMode (1);
    std::vector<std::pair<int, int>> focused, revealed;
    panel.onFocusRouteField = [&] (int route, int stage) { focused.push_back ({ route, stage }); };
    // Plays the editor's part: it answers true for the stages that it can show as a source card.
    // The answer decides whether the panel falls back to its own row control.
    panel.onRevealRouteSource = [&] (int route, int stage)
    {
        revealed.push_back ({ route, stage });
        return stage == 0 || stage == 1 || stage == 7;
    };

    // Stage 3 is refused, so the panel leaves the blueprint, selects the stage, reports the field
    // and moves keyboard focus to the polarity box. The refused request is recorded as well, since
    // the panel asks first.
    panel.blueprintCanvas.onNodeDoubleClicked (3);
    EXPECT_EQ (panel.viewMode, 0);
    EXPECT_EQ (panel.selectedStage, 3);
    EXPECT_EQ (panel.rows[0]->highlightedStage, 3);
    EXPECT_EQ (focused, (std::vector<std::pair<int, int>> { { 0, 3 } }));
    EXPECT_EQ (revealed, (std::vector<std::pair<int, int>> { { 0, 3 } }));
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { return panel.rows[0]->polaritySelector.hasKeyboardFocus (true); }, 2000));

    panel.setViewMode (1);
    panel.blueprintCanvas.onNodeDoubleClicked (7);
    EXPECT_EQ (panel.viewMode, 1);   // the editor showed the source card
}

TEST (MatrixPanel, ManyPanelsComeAndGoCleanly)
{
    // Two panels of different size and layout are alive together in each round, and i % 48 takes
    // the selection through every route. The test expects no values; a crash or a failed assertion
    // during construction or teardown is what would break it.
    for (int i = 0; i < 100; ++i)
    {
        MatrixPanel a, b;
        a.setSize (700, 500);
        b.setSize (900, 600);
        b.setExpandedLayout (true);
        a.selectRoute (i % 48);
    }
    SUCCEED();
}
