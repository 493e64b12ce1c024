/*
 * Builds the panel's controls, wires their events to panel methods and lays them out for the
 * current view. resized places the header and toolbar, then passes the remaining height to
 * layoutRoutesView or layoutBlueprintView according to viewMode. Layout reads page,
 * revealedRoutes, expandedLayout, ledVisible and the filter controls, so a change to one of them
 * shows once resized has run again. selectRoute ties the views together: it settles page and
 * selection, marks the rows, repeats the layout if the page changed, scrolls, then refreshes
 * blueprint and LED text.
 */
#include "ui/kelo/matrix/MatrixPanel.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/matrix/MatrixGeometry.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    // With the gap, a shown row takes 96 pixels of the scrolled content when compact and 206 when
    // expanded.
    constexpr int compactRowHeight = 88, expandedRowHeight = 198, rowGap = 8;
    constexpr int minimumRowContentWidth = 574;
    constexpr int ledWidthLimit = 288, ledHeight = 78;
    constexpr float expandedStart = 1.5707964f, expandedEnd = 7.852982f;
}

MatrixPanel::MatrixPanel()
{
    ledDisplay.text = "MATRIX\nSELECT A ROUTE\nHOVER FLOW NODES TO INSPECT ROUTE CONTROLS.";
    // Only revealed routes can appear in the route list, so the panel starts with route 1 alone.
    revealedRoutes[0] = true;

    // The four switches differ only in button, tooltip and action. Their lit state is not toggled
    // by the click; refreshTabButtons derives it from viewMode and page.
    const std::tuple<juce::TextButton*, const char*, std::function<void()>> switches[] {
        { &routesTab, "Show the route table editor.", [this] { setViewMode (0); } },
        { &blueprintTab, "Show the selected route as a node blueprint.", [this] { setViewMode (1); } },
        { &firstPageButton, "Show modulation routes 1 to 24", [this] { setPage (0); } },
        { &secondPageButton, "Show modulation routes 25 to 48", [this] { setPage (1); } },
    };
    for (const auto& [button, tip, action] : switches)
    {
        addAndMakeVisible (button);
        button->setTooltip (tip);
        button->onClick = action;
    }

    addAndMakeVisible (searchBox);
    searchBox.setTextToShowWhenEmpty ("Search source, via, destination, or route...", juce::Colour (0xff94a3ae));
    searchBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0d141a));
    searchBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff222d36));
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff69c8e8));
    searchBox.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8eef2));
    searchBox.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x5969c8e8));
    searchBox.setTooltip ("Filter routes by source, via, destination, or row number");
    searchBox.onTextChange = [this] { refreshRouteViews(); };

    addAndMakeVisible (addRouteButton);
    addRouteButton.setTooltip ("Reveal a new empty route row");
    addRouteButton.onClick = [this] { revealNextRoute(); };

    addAndMakeVisible (activeOnlyToggle);
    activeOnlyToggle.setClickingTogglesState (true);
    activeOnlyToggle.setTooltip ("Show only enabled routes");
    activeOnlyToggle.onClick = [this] { refreshRouteViews(); };

    addAndMakeVisible (clearRouteButton);
    clearRouteButton.setTooltip ("Clear values for the selected route");
    clearRouteButton.setEnabled (false);
    clearRouteButton.onClick = [this] { clearSelectedRoute(); };

    addAndMakeVisible (routeActiveToggle);
    routeActiveToggle.setClickingTogglesState (true);
    routeActiveToggle.setTooltip ("Activate or bypass the selected Blueprint route.");
    // The click has already flipped the toggle when onClick runs, so getToggleState gives the
    // state the user asked for.
    routeActiveToggle.onClick = [this] { setSelectedRouteActive (routeActiveToggle.getToggleState()); };

    addAndMakeVisible (deleteRouteButton);
    deleteRouteButton.setTooltip ("Remove the selected route row from the Blueprint list.");
    deleteRouteButton.onClick = [this]
    {
        // selectedRoute is -1 when nothing is selected, and that must not reach removeRoute as an
        // index.
        if (selectedRoute >= 0)
            removeRoute (selectedRoute);
    };

    addAndMakeVisible (flowDiagram);
    addAndMakeVisible (ledDisplay);
    flowDiagram.onStageHover = [this] (int stage) { hoverStage (stage); };

    addAndMakeVisible (pageTitleLabel);
    addAndMakeVisible (blueprintTitleLabel);
    addAndMakeVisible (moduleLabel);
    styleHeaderLabel (pageTitleLabel, "ROUTES", 10.5f);
    styleHeaderLabel (blueprintTitleLabel, "Route Blueprint", 13.0f);
    styleHeaderLabel (moduleLabel, "SELECTED MODULE", 10.5f);

    addAndMakeVisible (moduleDescription);
    moduleDescription.setScrollbarsShown (false);
    moduleDescription.setCaretVisible (false);
    moduleDescription.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x33101822));
    moduleDescription.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x55506d82));
    moduleDescription.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8eef2));
    moduleDescription.setFont (makeFont ("Avenir Next", 10.5f, juce::Font::plain));

    addAndMakeVisible (blueprintCanvas);
    // The canvas reports stages, not routes; the panel supplies the route from its own selection.
    blueprintCanvas.onNodeClicked = [this] (int stage) { selectStage (stage); };
    blueprintCanvas.onNodeDoubleClicked = [this] (int stage) { openStage (stage); };
    blueprintCanvas.onNodeMenu = [this] (int stage, juce::Point<int> at) { showBlueprintNodeMenu (stage, at); };
    blueprintCanvas.onCanvasMenu = [this] (juce::Point<int> at) { showBlueprintCanvasMenu (at); };

    // Captions and tooltips count from 1, padded to two digits as in "07", while the click handler
    // captures the index from 0. Button 07 therefore passes 6.
    for (int n = 1; n <= numRoutes; ++n)
    {
        auto* button = routeButtons.add (new juce::TextButton (juce::String (n).paddedLeft ('0', 2)));
        button->setTooltip ("Select matrix route " + juce::String (n));
        addAndMakeVisible (button);
        button->onClick = [this, index = n - 1] { routeButtonClicked (index); };
    }

    addAndMakeVisible (rowViewport);
    // The false leaves ownership with the panel, since rowContent is a member and must not be
    // deleted by the viewport.
    rowViewport.setViewedComponent (&rowContent, false);
    rowViewport.setScrollBarsShown (true, false);
    auto& bar = rowViewport.getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0x00000000));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x6647a4df));

    for (int index = 0; index < numRoutes; ++index)
    {
        // The array owns the row and rowContent only shows it. The row pointer itself is captured
        // by value in the handlers below, so each handler keeps its own row after the loop moves
        // on.
        auto* row = rows.add (new RowComponent (index));
        rowContent.addAndMakeVisible (row);
        row->onSelectRequest = [this] (int route)
        {
            // Selecting first means that a listener calling getSelectedRoute from onRouteSelected
            // already gets the new route.
            selectRoute (route);
            if (onRouteSelected)
                onRouteSelected (route);
        };
        row->onMoveRequest = [this] (int route, int delta)
        {
            // The panel does not reorder its rows here; it passes the route and the direction on
            // to whoever set onMoveRoute.
            if (onMoveRoute)
                onMoveRoute (route, delta);
        };
        row->onSourceDropped = [this] (int route, int source) { sourceDropped (route, source); };
        row->onDeleteRequest = [this] (int route) { removeRoute (route); };
        // The enable state decides whether a row passes the Active Only filter, so a click can
        // change which rows are listed.
        row->enableToggle.onClick = [this] { refreshRouteViews(); };
        for (auto* box : { &row->sourceBox, &row->viaBox, &row->destinationBox, &row->curveSelector, &row->depthModeSelector })
            box->onChange = [this, row] { rowChanged (*row); };
        for (auto* slider : { &row->amountSlider, &row->slewSlider, &row->curveAmountSlider, &row->minSlider, &row->maxSlider })
            slider->onValueChange = [this, row] { rowChanged (*row); };
        // Polarity has its own handler, unlike the boxes and sliders above, which share
        // rowChanged.
        row->polaritySelector.onChange = [this, row] { polarityChanged (*row); };
    }

    // Has to follow the row loop, because selectRoute reads the position of the selected row. It
    // also enables the Clear Route button, which was disabled above.
    selectRoute (0);
    updateAddRouteButton();
    refreshTabButtons();
    updateBlueprint();
    refreshLed();
}

MatrixPanel::~MatrixPanel()
{
    // rowContent is declared after rowViewport and so is destroyed before it. Detaching it first
    // keeps the viewport from being left with a content component that is going away.
    rowViewport.setViewedComponent (nullptr, false);
}

void MatrixPanel::setTabButtonActive (juce::Button& button, bool active)
{
    // Sent without notification, so showing the state does not run the button's onClick and switch
    // page or view again. The colours are set for both the on and off states, which keeps the look
    // the same whichever one the button draws.
    button.setToggleState (active, juce::dontSendNotification);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (active ? 0xff26394d : 0xff141b25));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff26394d));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (active ? 0xffeef8ff : 0xff94a3ae));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffeef8ff));
}

void MatrixPanel::styleHeaderLabel (juce::Label& label, const juce::String& text, float height)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setFont (makeFont ("Avenir Next", height, juce::Font::bold));
    label.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    // Clicks on a header label fall through to the component behind it.
    label.setInterceptsMouseClicks (false, false);
}

// Derives all four buttons from viewMode and page, so it has to run after either of them changes.
void MatrixPanel::refreshTabButtons()
{
    setTabButtonActive (routesTab, viewMode == 0);
    setTabButtonActive (blueprintTab, viewMode == 1);
    setTabButtonActive (firstPageButton, page == 0);
    setTabButtonActive (secondPageButton, page == 1);
}

void MatrixPanel::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // The expanded layout is filled opaque, while the compact one lets about a tenth of the
    // background through (alpha 0xe6).
    g.setColour (juce::Colour (expandedLayout ? 0xff0b1117 : 0xe611171e));
    g.fillRoundedRectangle (0.0f, 0.0f, W, H, 6.0f);
    g.setColour (juce::Colour (expandedLayout ? 0xc7222d36 : 0x8a222d36));
    g.drawRoundedRectangle (0.6f, 0.6f, std::max (W - 1.2f, 0.0f), std::max (H - 1.2f, 0.0f), 6.0f, 1.0f);
}

void MatrixPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    // Everything sits inside a margin of 8 on each side. The std::min calls below cap each piece
    // at the space left, so a panel that is too small yields zero sizes, not negative ones.
    const auto Wi = std::max (W - 16, 0), Hi = std::max (H - 16, 0);

    const auto headerH = std::min (Hi, 28);
    // The fixed widths meet the formulas at the thresholds, so nothing jumps while resizing: at W
    // - 16 = 438 a tab is 430 / 5 = 86, and at 520 a page button is 504 / 7 = 72.
    const auto tabW = W - 16 < 438 ? 86 : std::min ((Wi - 8) / 5, 124);
    const auto pageW = W - 16 < 520 ? 72 : std::min ((Wi - 16) / 7, 104);
    {
        // Page buttons are cut from the right edge and the tabs share what remains on the left.
        // With W = 800 the page buttons start at 688 and 578, and the tabs at 8 and 140.
        auto w = std::min (Wi, pageW);
        secondPageButton.setBounds (Wi + 8 - w, 8, w, headerH);
        auto a = Wi - w;
        a -= std::min (a, 6);
        w = std::min (a, pageW);
        firstPageButton.setBounds (a + 8 - w, 8, w, headerH);
        const auto r = a - w;
        const auto t = std::min (r, tabW);
        const auto g = std::min (r - t, 8);
        routesTab.setBounds (8, 8, t, headerH);
        blueprintTab.setBounds (8 + t + g, 8, std::min (r - t - g, tabW), headerH);
    }

    const auto gap1 = std::min (Hi - headerH, 8);
    const auto y2 = 8 + headerH + gap1;
    const auto h2 = std::min (Hi - headerH - gap1, 34);
    const auto rest = Hi - headerH - gap1 - h2;

    const auto wAdd = clampWidth (0.2 * Wi, 118, 176);
    const auto wClear = clampWidth (0.16 * Wi, 104, 150);
    const auto wActive = clampWidth (0.14 * Wi, 108, 142);
    const auto wDelete = clampWidth (0.16 * Wi, 106, 142);

    const auto routes = viewMode == 0;
    for (auto* c : std::initializer_list<juce::Component*> { &searchBox, &activeOnlyToggle, &flowDiagram, &rowViewport })
        c->setVisible (routes);
    // The LED display needs both the routes view and ledVisible, so it is kept out of the list
    // above.
    ledDisplay.setVisible (routes && ledVisible);
    for (auto* c : std::initializer_list<juce::Component*> { &pageTitleLabel, &blueprintTitleLabel, &moduleLabel, &moduleDescription,
                                                             &blueprintCanvas, &routeActiveToggle, &deleteRouteButton })
        c->setVisible (! routes);
    // All the route buttons are hidden first; layoutBlueprintView then shows the 24 of the current
    // page.
    for (auto* button : routeButtons)
        button->setVisible (false);

    // a is the free width left of the buttons packed so far. pack places each button at its right
    // end, after a gap of 10 for all but the first, so the call order runs from right to left.
    auto a = Wi;
    auto pack = [&] (juce::Component& c, int preset, bool first)
    {
        if (! first)
            a -= std::min (a, 10);
        const auto w = std::min (a, preset);
        c.setBounds (a + 8 - w, y2, w, h2);
        a -= w;
    };

    if (routes)
    {
        pack (clearRouteButton, wClear, true);
        pack (activeOnlyToggle, wActive, false);
        pack (addRouteButton, wAdd, false);
        // The search box takes what the buttons leave. With W = 800 they are 125, 110 and 157
        // wide, a ends at 372 and the box gets 362.
        searchBox.setBounds (8, y2, a - std::min (a, 10), h2);
        layoutRoutesView (y2 + h2, rest, Wi);
    }
    else
    {
        pack (deleteRouteButton, wDelete, true);
        pack (routeActiveToggle, wActive, false);
        pack (clearRouteButton, wClear, false);
        pack (addRouteButton, wAdd, false);
        blueprintTitleLabel.setBounds (8, y2, a - std::min (a, 12), h2);
        layoutBlueprintView (y2 + h2, rest, W, Wi);
    }
}

// Each property is compared before it is set, so a slider already in the wanted style does not
// have its text box rebuilt.
void MatrixPanel::restyleRow (RowComponent& row)
{
    for (auto* slider : { &row.amountSlider, &row.slewSlider, &row.minSlider, &row.maxSlider, &row.curveAmountSlider })
    {
        if (expandedLayout)
        {
            if (slider->getSliderStyle() != juce::Slider::RotaryHorizontalVerticalDrag)
                slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            if (slider->getTextBoxPosition() != juce::Slider::TextBoxBelow || slider->getTextBoxWidth() != 58
                || slider->getTextBoxHeight() != 18 || ! slider->isTextBoxEditable())
                slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 58, 18);
            // The dial runs through 6.2814 radians, just under a full turn of 6.2832, and stops at
            // its ends. Exact comparison works because the stored angles are the same constants
            // set here earlier.
            const auto params = slider->getRotaryParameters();
            if (! juce::exactlyEqual (params.startAngleRadians, expandedStart) || ! juce::exactlyEqual (params.endAngleRadians, expandedEnd)
                || ! params.stopAtEnd)
                slider->setRotaryParameters (expandedStart, expandedEnd, true);
        }
        else
        {
            if (slider->getSliderStyle() != juce::Slider::LinearHorizontal)
                slider->setSliderStyle (juce::Slider::LinearHorizontal);
            if (slider->getTextBoxPosition() != juce::Slider::TextBoxRight || slider->getTextBoxWidth() != 52
                || slider->getTextBoxHeight() != 18 || ! slider->isTextBoxEditable())
                slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 52, 18);
        }
    }
}

// y is the bottom of the toolbar and rest the height below it. Each band takes its gap and height
// off both, capped at rest, so y + rest stays at the panel's lower margin. For an 800 by 600
// compact panel, y = 78 and rest = 514 become a flow strip at 86, the LED at 140 and a row list at
// 223 that is 369 high.
void MatrixPanel::layoutRoutesView (int y, int rest, int Wi)
{
    for (auto* c : std::initializer_list<juce::Component*> { &pageTitleLabel, &blueprintTitleLabel, &moduleLabel, &moduleDescription,
                                                             &blueprintCanvas, &routeActiveToggle, &deleteRouteButton })
        c->setBounds ({});
    for (auto* button : routeButtons)
        button->setBounds ({});

    auto gap = std::min (rest, 8);
    const auto f = std::min (rest - gap, expandedLayout ? 50 : 44);
    flowDiagram.setBounds (8, y + gap, Wi, f);
    y += gap + f;
    rest -= gap + f;
    gap = std::min (rest, 10);
    y += gap;
    rest -= gap;

    if (ledVisible)
    {
        const auto s = std::min (rest, ledHeight);
        const auto L = std::min (std::max (getWidth() - 16, 250) - 10, ledWidthLimit);
        // The display keeps its full height of 78 even when the band s is shorter, centred on it.
        // With s = 40 it starts 19 above the band and overlaps its neighbours, which is why it is
        // brought to the front, without taking keyboard focus.
        ledDisplay.setBounds (8 + Wi / 2 - L / 2, y + s / 2 - ledHeight / 2, L, ledHeight);
        ledDisplay.toFront (false);
        y += s;
        rest -= s;
        gap = std::min (rest, 5);
        y += gap;
        rest -= gap;
    }
    else
    {
        ledDisplay.setBounds ({});
    }

    rowViewport.setBounds (8, y, Wi, rest);

    const auto rowHeight = expandedLayout ? expandedRowHeight : compactRowHeight;
    const auto V = rowViewport.getMaximumVisibleWidth();
    // Rows follow the viewport but never go below 574 - 14 = 560. A visible width of 784 gives
    // rows of 770.
    const auto rowWidth = std::max (V, minimumRowContentWidth) - 14;
    const auto query = searchBox.getText().trim().toLowerCase();

    auto top = 0;
    for (auto* row : rows)
    {
        const auto j = row->routeIndex;
        // Page 0 covers indexes 0 to 23 and page 1 covers 24 to 47. The search therefore works
        // within the current page and among revealed routes only.
        const auto onPage = revealedRoutes[(size_t) j] && j >= page * routesPerPage && j < std::min (page * routesPerPage + routesPerPage, numRoutes);
        // The box texts are lowered because the query is. The route number matches on any part of
        // it, so "4" finds 4, 14 and 24 on the first page.
        const auto matches = query.isEmpty() || row->sourceBox.getText().toLowerCase().contains (query)
                          || row->viaBox.getText().toLowerCase().contains (query)
                          || row->destinationBox.getText().toLowerCase().contains (query)
                          || juce::String (j + 1).contains (query);
        const auto shown = onPage && matches && (row->enableToggle.getToggleState() || ! activeOnlyToggle.getToggleState());
        // Restyling recreates the sliders' text boxes, so a row that stays hidden keeps its old
        // style until it is shown; the editor switches the rack's layout on every resize.
        if (shown && row->expanded != expandedLayout)
        {
            restyleRow (*row);
            row->expanded = expandedLayout;
            // setBounds below calls resized only when the size changes, so the row is told
            // directly to lay itself out for its new style.
            row->resized();
        }
        row->setVisible (shown);
        if (shown)
        {
            row->setBounds (0, top, rowWidth, rowHeight);
            // Only shown rows advance top, so filtered rows leave no holes in the list.
            top += rowHeight + rowGap;
        }
    }

    // Three compact rows need 3 * 96 = 288; in a viewport 369 high the content is still made 369,
    // so it fills the view.
    rowContent.setSize (rowWidth, std::max (top, rowViewport.getHeight()));
}

void MatrixPanel::layoutBlueprintView (int y, int rest, int W, int Wi)
{
    for (auto* c : std::initializer_list<juce::Component*> { &searchBox, &activeOnlyToggle, &flowDiagram, &ledDisplay, &rowViewport })
        c->setBounds ({});
    for (auto* button : routeButtons)
        button->setBounds ({});
    for (auto* row : rows)
        row->setVisible (false);

    const auto narrow = W - 16 < 760;
    const auto cols = narrow ? 8 : 12;
    auto gap = std::min (rest, 8);
    const auto gridTop = y + gap;
    // The grid needs three button rows with 8 columns and two with 12, giving heights of 106 and
    // 77. That is the title of 18, a gap of 6 and rows 29 apart whose last button is 24 high: 24 +
    // 29 + 24 = 77.
    const auto gh = std::min (rest - gap, ((routesPerPage + cols - 1) / cols) * 29 + 19);
    const auto gridBottom = gridTop + gh;
    rest -= gap + gh;

    const auto lh = std::min (gh, 18);
    pageTitleLabel.setBounds (8, gridTop, Wi, lh);
    const auto top = gridTop + lh + std::min (gh - lh, 6);
    // Adding one gap of 5 to the width lets every column count as button plus gap. Wi = 784 with
    // 12 columns gives 729 / 12 = 60, rounded down; 26 is the floor.
    const auto bw = std::max ((Wi + 5 - 5 * cols) / cols, 26);
    for (int k = 0; k < routesPerPage; ++k)
    {
        // On the second page k = 0 maps to index 24, the button captioned 25.
        auto* button = routeButtons[page * routesPerPage + k];
        button->setVisible (true);
        button->setBounds (8 + (k % cols) * (bw + 5), top + (k / cols) * 29, bw, 24);
    }

    gap = std::min (rest, 8);
    // The description block at the bottom is reserved before the canvas, which gets what is left
    // less a gap of 8. When height runs short, the canvas therefore shrinks first. With rest = 429
    // in the wide layout, d is 82, c is 339 and the canvas is 331 high.
    const auto d = std::min (rest - gap, narrow ? 102 : 82);
    const auto c = rest - gap - d;
    blueprintCanvas.setBounds (8, gridBottom + gap, Wi, c - std::min (c, 8));

    const auto blockY = gridBottom + gap + c;
    const auto l = std::min (d, 18);
    moduleLabel.setBounds (8, blockY, Wi, l);
    const auto g = std::min (d - l, 5);
    moduleDescription.setBounds (8, blockY + l + g, Wi, d - l - g);
}

// Returns null when no route is selected, so callers have to check.
const MatrixPanel::RowComponent* MatrixPanel::selectedRow() const
{
    return selectedRoute >= 0 && selectedRoute < numRoutes ? rows[selectedRoute] : nullptr;
}

void MatrixPanel::setRowSelected (RowComponent& row, bool shouldSelect)
{
    // selectRoute calls this for all rows; the early return leaves those whose state is unchanged
    // without a repaint.
    if (row.selected == shouldSelect)
        return;
    if (shouldSelect)
    {
        row.selected = true;
        row.highlightStageControl();
    }
    else
    {
        // Colours are restored before the flag is cleared, and highlighted after it is set, so
        // both calls run with selected still true.
        row.restoreControlColours();
        row.selected = false;
    }
    row.repaint();
}

void MatrixPanel::selectRoute (int index)
{
    auto pageChanged = false;
    if (index >= 0)
    {
        // The page comes from the index before it is capped: 100 gives page 1 and then route index
        // 47, which lies on that page. A negative index leaves the page as it is.
        const auto pageOfIndex = index > 23 ? 1 : 0;
        if (pageOfIndex != page)
        {
            page = pageOfIndex;
            pageChanged = true;
        }
    }

    selectedRoute = index < 0 ? -1 : std::min (index, numRoutes - 1);
    for (auto* row : rows)
        setRowSelected (*row, row->routeIndex == selectedRoute);

    clearRouteButton.setEnabled (selectedRoute >= 0);

    if (pageChanged)
    {
        refreshTabButtons();
        // Layout has to run before the scrolling below, which uses the y that the row receives for
        // the new page.
        resized();
    }

    if (selectedRoute >= 0)
        rowViewport.getVerticalScrollBar().setCurrentRangeStart (rows[selectedRoute]->getY(), juce::sendNotificationSync);

    updateBlueprint();
    refreshLed();
}

void MatrixPanel::updateAddRouteButton()
{
    // Counts revealed slots, whether or not their routes are enabled. With only route 1 revealed,
    // the tooltip offers 47 more.
    const auto n = (int) std::count (revealedRoutes.begin(), revealedRoutes.end(), true);
    addRouteButton.setEnabled (n < numRoutes);
    if (addRouteButton.getButtonText() != "+ New Route")
        addRouteButton.setButtonText ("+ New Route");
    addRouteButton.setTooltip (n < numRoutes ? "Add a modulation route. " + juce::String (numRoutes - n) + " slots remain."
                                              : juce::String ("All modulation route slots are in use."));
}
} // namespace kelo::ui
