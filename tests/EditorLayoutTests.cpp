// The layout applied to the real editor: the frame's widgets at their places, what shows on
// which page, a sweep over every size on the window's aspect line, and that laying out never
// writes a parameter or the state.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/BindingTesting.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/RectanglePrinting.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/EditorTestAccess.h"

#include <functional>
#include <vector>

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Rect = juce::Rectangle<int>;

namespace
{
using tavo::test::r;

using tavo::test::showPage;

// JUCE calls resized() from setSize() only when the size really changes. The explicit call makes
// the layout run even when the editor already has this size, so a test can count on a fresh layout
// after a flag or a page has changed.
void layOut (Editor& editor, int width, int height)
{
    editor.setSize (width, height);
    editor.resized();
}

// Takes the value in the parameter's own range and converts it to the 0 to 1 range that
// setValueNotifyingHost expects. An unknown id fails the test, but the fatal assertion returns
// from this helper only, so the calling test carries on with the parameter unset.
void setParameter (TAVOAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.getParameterState().getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

Rect inEditor (Editor& editor, juce::Component& c) { return editor.getLocalArea (&c, c.getLocalBounds()); }

// One row of expected rectangles per window size. They are compared with getBounds(), so each is
// relative to the widget's own parent: topBar and content can be read as editor positions, while
// the tabs and the macro row count from the content's corner.
struct AppliedReference
{
    int w, h;
    // The tabs have several widths because the space beside them depends on the page. tabsFull is
    // checked on PERFORM and tabsSide on MATRIX, where a column on the right stays free.
    Rect mark, logo, firstButton, lastButton, topBar, content, tabsFull, tabsSide, macroRow;
    Rect slotStrip, rack, filterTabs, shortcut, visualizer, stripCard, modulatorsRack, overlayClose, overlayRack, popup;
};

// These are the two ends of the range the sweep covers, both at 3:2. The popup is centred at both:
// 36 + 1128 + 36 = 1200 and 505 + 1240 + 505 = 2250. The expanded rack keeps a margin of 48 at the
// small size and 90 at the large one, and starts 28 lower to leave room for the Close button, as
// in 48 + 28 = 76.
const AppliedReference appliedReferences[] {
    { 1200, 800, r (30, 18, 51, 44), r (91, 18, 182, 44), r (290, 29, 122, 23), r (1064, 29, 122, 23),
      r (11, 77, 1178, 46), r (11, 137, 1178, 652), r (4, 11, 1170, 522), r (4, 11, 791, 522), r (16, 540, 1146, 108),
      r (15, 148, 392, 522), r (793, 148, 392, 522), r (4, 139, 675, 394), r (687, 11, 87, 522), r (410, 11, 261, 121),
      r (21, 154, 1158, 34), r (21, 194, 1158, 470), r (1064, 48, 88, 28), r (48, 76, 1104, 676), r (36, 40, 1128, 720) },
    { 2250, 1500, r (50, 34, 59, 44), r (119, 34, 365, 44), r (518, 42, 220, 28), r (1916, 42, 220, 28),
      r (21, 104, 2208, 52), r (21, 183, 2208, 1296), r (7, 20, 2194, 1134), r (7, 20, 1483, 1134), r (20, 1167, 2168, 122),
      r (28, 203, 520, 1134), r (1702, 203, 520, 1134), r (7, 274, 1375, 880), r (1390, 20, 283, 1134), r (541, 20, 833, 241),
      r (34, 209, 2182, 40), r (34, 255, 2182, 1076), r (2072, 90, 88, 28), r (90, 118, 2070, 1292), r (505, 390, 1240, 720) },
};
} // namespace

// Walks one editor through the pages at each size. The editor is reused, so every overlay or popup
// opened for a check has to be closed again before the next size, or the next row would be
// compared with the wrong frame.
TEST (EditorLayout, PlacesTheFrameWidgetsAtTheReferenceRectangles)
{
    OpenEditor open;
    auto& editor = open.editor();

    for (const auto& ref : appliedReferences)
    {
        // Adds the window size to each failure reported inside this iteration; without it the same
        // line would fail for either row with no hint which one.
        SCOPED_TRACE (juce::String (ref.w) + " x " + juce::String (ref.h));
        layOut (editor, ref.w, ref.h);

        showPage (editor, Editor::performPageIndex);
        EXPECT_EQ (I::headerLogoMark (editor).getBounds(), ref.mark);
        EXPECT_EQ (I::headerLogoImage (editor).getBounds(), ref.logo);
        EXPECT_EQ (editor.headerPageButton (0).getBounds(), ref.firstButton);
        EXPECT_EQ (editor.headerPageButton (7).getBounds(), ref.lastButton);
        EXPECT_EQ (I::topBar (editor).getBounds(), ref.topBar);
        EXPECT_EQ (I::mainContent (editor).getBounds(), ref.content);
        EXPECT_EQ (I::mainTabs (editor).getBounds(), ref.tabsFull);
        EXPECT_EQ (I::macroKnobRow (editor).getBounds(), ref.macroRow);
        // The page fills the tabs except for one pixel at the left, the right and the bottom. At
        // 1200 x 800 the tabs are 1170 x 522, so the page is 1168 x 521.
        EXPECT_EQ (I::performPage (editor).getBounds(), r (1, 0, ref.tabsFull.getWidth() - 2, ref.tabsFull.getHeight() - 1));

        // The LED readout sits on the area the knob row leaves for it, in editor coordinates.
        auto& row = I::macroKnobRow (editor);
        // Adds up three coordinate systems: the centre area counts from the row, the row from the
        // content, and the content from the editor. At 1200 x 800 the shift is 11 + 16 = 27 across
        // and 137 + 540 = 677 down.
        EXPECT_EQ (I::retroLedDisplay (editor).getBounds(), row.getCentreArea() + row.getPosition() + ref.content.getPosition());
        EXPECT_TRUE (I::retroLedDisplay (editor).isVisible());

        showPage (editor, Editor::matrixPageIndex);
        EXPECT_EQ (I::mainTabs (editor).getBounds(), ref.tabsSide);

        showPage (editor, Editor::filterMorphPageIndex);
        EXPECT_EQ (I::filterMorphPage (editor).slotStrip.getBounds(), ref.slotStrip);
        EXPECT_EQ (I::modRack (editor).getBounds(), ref.rack);
        // The tabs shrink in both directions here, to make room for the visualiser above and the
        // shortcut column beside them. At 1200 x 800 they end at 4 + 675 = 679 and the column
        // starts 8 further on at 687, while the bottom edge stays at 139 + 394 = 533, the same as
        // 11 + 522 on PERFORM.
        EXPECT_EQ (I::mainTabs (editor).getBounds(), ref.filterTabs);
        EXPECT_EQ (I::macroShortcutColumn (editor).getBounds(), ref.shortcut);
        EXPECT_EQ (I::mainVisualizer (editor).getBounds(), ref.visualizer);

        showPage (editor, Editor::modulatorsPageIndex);
        EXPECT_EQ (I::dock (editor).routeEditorPanel.getBounds(), ref.stripCard);
        EXPECT_EQ (I::modRack (editor).getBounds(), ref.modulatorsRack);

        // Writes the editor's own flag directly, so no button handler is involved. The rectangles
        // are checked only after the resized() call that follows, because the layout is what turns
        // the flag into positions.
        I::rackExpandedFlag (editor) = true;
        editor.resized();
        EXPECT_EQ (I::routeEditorCloseButton (editor).getBounds(), ref.overlayClose);
        EXPECT_EQ (I::modRack (editor).getBounds(), ref.overlayRack);
        EXPECT_EQ (I::popupOverlay (editor).getBounds(), r (0, 0, ref.w, ref.h));
        // Cleared before the phrase popup opens, so the popup is measured without the expanded
        // rack. The hidden Close button expected below depends on this. The next resized() applies
        // both changes at once.
        I::rackExpandedFlag (editor) = false;

        I::openMovementPhrasePopup (editor);
        editor.resized();
        // Fatal on purpose: the next line dereferences the popup, so the test must stop here if
        // none was created.
        ASSERT_NE (I::movementPhrasePopup (editor), nullptr);
        EXPECT_EQ (I::movementPhrasePopup (editor)->getBounds(), ref.popup);
        EXPECT_TRUE (I::popupOverlay (editor).isVisible());
        EXPECT_FALSE (I::routeEditorCloseButton (editor).isVisible());
        I::closeMovementPhrasePopup (editor);
        editor.resized();
    }
}

// Checks the contents of single pages at 1200 x 800, some of them while a different page is
// current. That works because a page's contents are laid out even when it is not the one on show.
TEST (EditorLayout, PlacesThePageContentsAtTheReferenceRectangles)
{
    OpenEditor open;
    auto& editor = open.editor();
    layOut (editor, 1200, 800);
    auto& filter = I::filterMorphPage (editor);
    auto& topBar = I::topBar (editor);

    // Full form, laid out while another page is current.
    showPage (editor, Editor::performPageIndex);
    // The left area runs from 6 to 6 + 798 = 804, and after a gap of 8 the axis panel takes 812 to
    // 1162, which leaves 6 of the 1168 wide page. The two boxes share the left area's width: 618 +
    // 10 + 170 = 798.
    EXPECT_EQ (filter.morphAxisPanel.getBounds(), r (812, 6, 350, 509));
    EXPECT_TRUE (filter.morphAxisPanel.isVisible());
    EXPECT_EQ (topBar.morphEngineBox.getBounds(), r (10, 35, 176, 24));
    EXPECT_EQ (topBar.zPlaneButton.getBounds(), r (194, 35, 146, 24));
    EXPECT_EQ (filter.morphSpace.getBounds(), r (6, 6, 798, 308));
    EXPECT_EQ (I::filterPageVisualizer (editor).getBounds(), r (6, 322, 798, 155));
    EXPECT_EQ (filter.morphAreaBoxes[0].getBounds(), r (6, 487, 618, 26));
    EXPECT_EQ (filter.morphAreaBoxes[1].getBounds(), r (634, 487, 170, 26));
    EXPECT_FALSE (filter.customCurveButton.isVisible());
    EXPECT_FALSE (filter.latchTrackToggle.isVisible());

    // The three knob arrangements follow the Y and Z knobs' visibility.
    struct Arrangement { bool y, z; Rect xKnob, yKnob, zKnob; bool retro; };
    // The knobs are arranged around the middle of the 350 wide panel, at 175. X alone is centred,
    // since 130 + 45 = 175. With Y shown, the pair sits at centres 90 and 260, and with Z as well
    // X drops to its own row below while Y and Z take the pair's places. Hidden knobs must have an
    // empty rectangle.
    const Arrangement arrangements[] {
        { false, false, r (130, 140, 90, 90), {}, {}, true },
        { true, false, r (45, 140, 90, 90), r (215, 140, 90, 90), {}, false },
        { true, true, r (130, 357, 90, 90), r (45, 140, 90, 90), r (215, 140, 90, 90), false },
    };
    for (const auto& a : arrangements)
    {
        // Visibility is an input here: the layout reads which knobs are shown and arranges them to
        // suit. It has to be set before resized().
        filter.morphAreaSliders[1].setVisible (a.y);
        filter.morphAreaSliders[2].setVisible (a.z);
        editor.resized();
        EXPECT_EQ (filter.morphAreaSliders[0].getBounds(), a.xKnob) << a.y << a.z;
        EXPECT_EQ (filter.morphAreaSliders[1].getBounds(), a.yKnob) << a.y << a.z;
        EXPECT_EQ (filter.morphAreaSliders[2].getBounds(), a.zKnob) << a.y << a.z;
        EXPECT_EQ (I::retroButton (editor).isVisible(), a.retro) << a.y << a.z;
        EXPECT_EQ (I::retroButton (editor).getBounds(), a.retro ? r (90, 294, 170, 28) : Rect());
    }
    // Goes back to the X knob alone, the arrangement that shows Retro in the full form. The later
    // check that Retro is hidden then proves the effect of the compact form and not of leftover
    // knobs.
    filter.morphAreaSliders[1].setVisible (false);
    filter.morphAreaSliders[2].setVisible (false);

    // Compact form beside the slot strip.
    showPage (editor, Editor::filterMorphPageIndex);
    // Follows from the narrower tabs: 675 x 394 less the border pixels gives 673 x 393. The right
    // column ends 6 before the page's edge, at 406 + 261 = 667, and its two boxes fill the same
    // width with 119 + 10 + 132 = 261.
    EXPECT_EQ (filter.getBounds(), r (1, 0, 673, 393));
    EXPECT_EQ (filter.morphSpace.getBounds(), r (406, 6, 261, 167));
    EXPECT_EQ (I::filterPageVisualizer (editor).getBounds(), r (406, 181, 261, 167));
    EXPECT_EQ (filter.morphAreaBoxes[0].getBounds(), r (406, 358, 119, 26));
    EXPECT_EQ (filter.morphAreaBoxes[1].getBounds(), r (535, 358, 132, 26));
    EXPECT_FALSE (filter.morphAxisPanel.isVisible());
    EXPECT_TRUE (filter.morphAxisPanel.getBounds().isEmpty());
    EXPECT_TRUE (topBar.morphEngineBox.getBounds().isEmpty());
    EXPECT_FALSE (I::retroButton (editor).isVisible());

    // The slot strip's header boxes go where the strip says, in its coordinates.
    filter.slotStrip.setHeaderBoxAreas (r (10, 24, 182, 28), r (200, 24, 182, 28));
    // The strip has been given the two areas, and this layout run carries them over to the boxes.
    // Without it the boxes would be checked at the places of the previous layout.
    editor.resized();
    EXPECT_EQ (topBar.routingModeBox.getBounds(), r (10, 24, 182, 28));
    EXPECT_EQ (I::filterCountBox (editor).getBounds(), r (200, 24, 182, 28));
    EXPECT_TRUE (I::filterCountBox (editor).isVisible());

    // MATRIX and MACROS as laid out while another page is current: their pages are full width.
    showPage (editor, Editor::performPageIndex);
    auto& macros = I::macrosPage (editor);
    // The page is 1168 wide with a margin of 10, so the fourth button ends at 877 + 281 = 1158,
    // level with the cards' right edge at 10 + 1148. The same widths on MACROS itself would be
    // smaller, because the tabs are narrower there.
    EXPECT_EQ (macros.macroAssignmentButtons[3].getBounds(), r (877, 2, 281, 30));
    EXPECT_EQ (macros.macroCards[0].getBounds(), r (10, 40, 1148, 345));
    EXPECT_EQ (macros.macroTargetBoxes[0][1].getBounds(), r (357, 111, 779, 26));
    EXPECT_EQ (macros.macroTargetMaxSliders[0][3].getBounds(), r (764, 303, 372, 20));
    EXPECT_EQ (macros.pageCard.getBounds(), r (10, 395, 1148, 124));
    EXPECT_EQ (macros.macroKnobs[2].getBounds(), r (678, 22, 75, 99));
    EXPECT_EQ (I::modMatrixViewButton (editor).getBounds(), r (6, 6, 574, 30));
    EXPECT_EQ (I::signalFlowViewButton (editor).getBounds(), r (588, 6, 574, 30));
    EXPECT_TRUE (I::modMatrixViewButton (editor).getToggleState());
    EXPECT_FALSE (I::signalFlowViewButton (editor).getToggleState());

    // MACROS: its tabs start at the inset, so its page is as high as PERFORM's plus the top gap.
    showPage (editor, Editor::macrosPageIndex);
    // The tabs start 7 higher than on MATRIX and are 7 taller, so the bottom edge does not move: 4
    // + 529 = 533 and 11 + 522 = 533.
    EXPECT_EQ (I::mainTabs (editor).getBounds(), r (4, 4, 791, 529));
    EXPECT_EQ (macros.macroAssignmentButtons[0].getBounds().getY(), 2);
    EXPECT_TRUE (macros.macroCards[0].isVisible());
    // The knob's height includes 24 beyond its square dial area. The full width page above shows
    // the same rule with 99 - 24 = 75.
    EXPECT_EQ (macros.macroKnobs[0].getBounds().getWidth(), macros.macroKnobs[0].getBounds().getHeight() - 24);
}

// The MATRIX page has two views, chosen by a stored value: 0 is the routing view and 1 the signal
// flow. The second view needs no workspace beside it, so the tabs grow from 791 to the 1170 they
// have on PERFORM.
TEST (EditorLayout, MatrixFlowViewWidensTheTabsAndHidesTheWorkspace)
{
    OpenEditor open;
    auto& editor = open.editor();
    layOut (editor, 1200, 800);

    showPage (editor, Editor::matrixPageIndex);
    EXPECT_EQ (I::mainTabs (editor).getBounds(), r (4, 11, 791, 522));
    EXPECT_TRUE (I::dock (editor).modMapWorkspace.isVisible());
    EXPECT_EQ (I::dock (editor).modMapWorkspace.getBounds(), r (828, 148, 357, 522));
    EXPECT_TRUE (I::matrixPage (editor).matrixPanel.isVisible());
    EXPECT_EQ (I::matrixPage (editor).matrixPanel.getBounds(), r (6, 44, 777, 471));

    // Only resized() follows, with no page switch, so the test shows that a plain layout run picks
    // up the new view, including the toggle states of both view buttons.
    I::modulationViewModeValue (editor) = 1;
    editor.resized();
    EXPECT_EQ (I::mainTabs (editor).getBounds(), r (4, 11, 1170, 522));
    EXPECT_FALSE (I::dock (editor).modMapWorkspace.isVisible());
    EXPECT_TRUE (I::dock (editor).modMapWorkspace.getBounds().isEmpty());
    EXPECT_FALSE (I::matrixPage (editor).matrixPanel.isVisible());
    EXPECT_FALSE (I::modMatrixViewButton (editor).getToggleState());
    EXPECT_TRUE (I::signalFlowViewButton (editor).getToggleState());
}

// Follows the rack from docked to overlay and back on FILTER / MORPH. Besides the rectangles it
// checks the editor's notes about the rack (docked, expanded layout applied, layout pending),
// which have to agree with what is on screen after each layout run.
TEST (EditorLayout, OverlayCoversEveryPageAndKeepsTheBookkeepingInStep)
{
    OpenEditor open;
    auto& editor = open.editor();
    layOut (editor, 1200, 800);
    auto& rack = I::modRack (editor);

    showPage (editor, Editor::filterMorphPageIndex);
    EXPECT_TRUE (I::rackDocked (editor));
    EXPECT_FALSE (rack.matrixPanel.isExpandedLayout());

    // Behind the overlay FILTER / MORPH takes the common frame.
    I::rackExpandedFlag (editor) = true;
    // Plants a pending request while the overlay opens. It must be used up by the time the rack is
    // docked again, which the check after closing confirms.
    I::rackNeedsLayout (editor) = true;
    editor.resized();
    EXPECT_EQ (I::mainTabs (editor).getBounds(), r (4, 11, 1170, 522));
    EXPECT_FALSE (I::filterMorphPage (editor).slotStrip.isVisible());
    EXPECT_FALSE (I::macroShortcutColumn (editor).isVisible());
    EXPECT_FALSE (I::mainVisualizer (editor).isVisible());
    // With the overlay open the page is back in its full form, so the axis panel, hidden in the
    // compact form beside the slot strip, is shown although the current page has not changed.
    EXPECT_TRUE (I::filterMorphPage (editor).morphAxisPanel.isVisible());
    EXPECT_FALSE (I::rackDocked (editor));
    EXPECT_TRUE (I::appliedExpandedLayout (editor));
    EXPECT_TRUE (rack.modulatorsPanel.isExpandedLayout());
    EXPECT_TRUE (rack.matrixPanel.isExpandedLayout());
    EXPECT_TRUE (rack.isVisible());
    EXPECT_TRUE (I::popupOverlay (editor).isVisible());
    EXPECT_TRUE (I::routeEditorCloseButton (editor).isVisible());
    EXPECT_EQ (rack.getBounds(), r (48, 76, 1104, 676));

    // A phrase popup over the overlay: no Close, the rack from the margin.
    I::openMovementPhrasePopup (editor);
    editor.resized();
    EXPECT_FALSE (I::routeEditorCloseButton (editor).isVisible());
    // Without the Close button the rack moves up by that button's 28, from 76 to 48, and grows
    // from 676 to 704. Its bottom edge stays at 752, which is 48 above the editor's.
    EXPECT_EQ (rack.getBounds(), r (48, 48, 1104, 704));
    I::closeMovementPhrasePopup (editor);

    // Closing the overlay docks the rack again and honours the pending layout request.
    I::rackExpandedFlag (editor) = false;
    editor.resized();
    EXPECT_TRUE (I::rackDocked (editor));
    EXPECT_FALSE (I::rackNeedsLayout (editor));
    EXPECT_FALSE (rack.matrixPanel.isExpandedLayout());
    EXPECT_FALSE (I::popupOverlay (editor).isVisible());
    EXPECT_EQ (rack.getBounds(), r (793, 148, 392, 522));
}

// Each change of a slider's text box makes it a new value box whose text posts a change message;
// a resize sweep opens and closes the overlay thousands of times with no message loop. Over a page
// that hides the rack the overlay's wide layout stays, so the rack's sliders keep their boxes.
TEST (EditorLayout, OpeningAndClosingTheOverlayOverMatrixMakesNoNewSliderTextBoxes)
{
    OpenEditor open;
    auto& editor = open.editor();
    layOut (editor, 1200, 800);
    showPage (editor, Editor::matrixPageIndex);
    auto setOverlay = [&editor] (bool on)
    {
        I::rackExpandedFlag (editor) = on;
        editor.resized();
    };
    // One full round before anything is counted. The first opening may switch the rack to its wide
    // layout and so renew the text boxes; the boxes collected afterwards are the ones that have to
    // survive.
    setOverlay (true);
    setOverlay (false);

    // The value boxes of the rack's sliders, each a label inside its slider.
    std::function<void (juce::Component&, std::vector<juce::Component*>&)> collect = [&] (juce::Component& parent, auto& boxes)
    {
        // Goes down through the rack until it meets a slider, then takes only the labels directly
        // inside it. Labels elsewhere in the rack are not counted.
        for (auto* child : parent.getChildren())
        {
            if (dynamic_cast<juce::Slider*> (child) == nullptr)
                collect (*child, boxes);
            else
                for (auto* box : child->getChildren())
                    if (dynamic_cast<juce::Label*> (box) != nullptr)
                        boxes.push_back (box);
        }
    };
    std::vector<juce::Component*> before, after;
    collect (I::modRack (editor), before);
    // Guards against an empty collection, with which the comparisons at the end would pass without
    // testing anything.
    ASSERT_GT (before.size(), 20u);
    // Marks the component objects themselves. Comparing addresses would not be enough, because a
    // new text box can be allocated where a deleted one was; a new box would lack the property.
    for (auto* box : before)
        box->getProperties().set ("seen", true);

    for (int i = 0; i < 3; ++i)
    {
        setOverlay (true);
        EXPECT_TRUE (I::modRack (editor).isVisible());
        setOverlay (false);
        EXPECT_FALSE (I::modRack (editor).isVisible());
    }
    collect (I::modRack (editor), after);
    // The count catches boxes lost or added, and the property check after it catches boxes
    // replaced one for one.
    EXPECT_EQ (after.size(), before.size());
    for (auto* box : after)
        EXPECT_TRUE (box->getProperties().contains ("seen"));
}

TEST (EditorLayout, EightFiltersInTheWaveformViewFillTheLeftAreaWithTheVisualiser)
{
    OpenEditor open;
    auto& editor = open.editor();
    layOut (editor, 1200, 800);
    auto& filter = I::filterMorphPage (editor);

    setParameter (open.processor(), "morphCount", 2.0f);
    // View 1 gives the whole left area to the visualiser and view 0 gives it to the morph space.
    // In the earlier reference test the two share that area, one above the other. Both settings
    // are made before showPage so that its layout already sees them.
    I::morphViewSelection (editor) = 1;
    showPage (editor, Editor::performPageIndex);
    EXPECT_EQ (I::filterPageVisualizer (editor).getBounds(), r (6, 6, 798, 509));
    EXPECT_FALSE (filter.morphSpace.isVisible());
    EXPECT_FALSE (filter.morphAreaBoxes[0].isVisible());
    EXPECT_FALSE (filter.morphAreaBoxes[1].isVisible());

    I::morphViewSelection (editor) = 0;
    editor.resized();
    EXPECT_TRUE (filter.morphSpace.isVisible());
    EXPECT_FALSE (I::filterPageVisualizer (editor).isVisible());
    EXPECT_TRUE (filter.morphAreaBoxes[0].isVisible());
}

TEST (EditorLayout, ZPlaneMorphHidesRetroWhenOnlyTheXKnobShows)
{
    OpenEditor open;
    auto& editor = open.editor();
    layOut (editor, 1200, 800);
    showPage (editor, Editor::performPageIndex);
    // A starting check: Retro is shown before the parameter changes, so its absence afterwards
    // comes from Z-plane morphing. The X knob must keep the place it has when it is alone.
    EXPECT_TRUE (I::retroButton (editor).isVisible());

    setParameter (open.processor(), "zPlaneMorphEnable", 1.0f);
    editor.resized();
    EXPECT_FALSE (I::retroButton (editor).isVisible());
    EXPECT_TRUE (I::retroButton (editor).getBounds().isEmpty());
    EXPECT_EQ (I::filterMorphPage (editor).morphAreaSliders[0].getBounds(), r (130, 140, 90, 90));
}

TEST (EditorLayout, SelectedMacroOutOfRangeShowsTheFourthMacro)
{
    OpenEditor open;
    auto& editor = open.editor();
    layOut (editor, 1200, 800);
    auto& macros = I::macrosPage (editor);

    // Writes an index beyond the four macros straight into the editor's stored value. The layout
    // must treat it as the last one, index 3, and must not read past the arrays.
    I::lastMacroIndex (editor) = 7;
    showPage (editor, Editor::macrosPageIndex);
    for (int m = 0; m < 4; ++m)
    {
        EXPECT_EQ (macros.macroAssignmentButtons[m].getToggleState(), m == 3) << m;
        EXPECT_EQ (macros.macroCards[m].isVisible(), m == 3) << m;
        EXPECT_TRUE (macros.macroKnobs[m].isVisible()) << m;
        // Knobs of macros that are not selected stay visible but dimmed. JUCE keeps a component's
        // alpha in 8 bits, so the expected value is a whole number of 255ths: 209 / 255 is about
        // 0.82, and the labels' 199 / 255 about 0.78.
        EXPECT_FLOAT_EQ (macros.macroKnobs[m].getAlpha(), m == 3 ? 1.0f : 209.0f / 255.0f) << m;
        EXPECT_FLOAT_EQ (macros.macroValueLabels[m].getAlpha(), m == 3 ? 1.0f : 199.0f / 255.0f) << m;
    }
    EXPECT_TRUE (macros.macroCards[0].getBounds().isEmpty());
    EXPECT_EQ (macros.macroTargetBoxes[3][0].getBounds(), r (244, 34, 513, 26));   // the page beside the side column
}

namespace
{
// Index 6 is not swept, and header button 6 is likewise left out of the expected visibility list
// below.
constexpr int sweptPages[] { 0, 1, 2, 3, 4, 5, 7, 8 };

struct SweepState
{
    int page;
    bool overlay, dock, popup;
};

// What the frame shows for a page and the view flags (the MATRIX view stays in its routing view).
struct ExpectedVisibility
{
    juce::Component* widget;
    bool visible;
};

// States what should be shown independently of the layout code, one condition per widget. The
// pointers refer to widgets owned by the editor, so the list is built anew for each state and used
// at once.
std::vector<ExpectedVisibility> expectedVisibility (Editor& editor, const SweepState& s)
{
    // The special frame exists only on page 0 without the overlay. It also rules out the popup
    // layer: on page 0 with just the phrase popup open, the layer is expected hidden, while on the
    // other pages the popup alone is enough to show it.
    const auto filterFrame = s.page == 0 && ! s.overlay;
    std::vector<ExpectedVisibility> expected {
        { &I::headerLogoMark (editor), true },
        { &I::headerLogoImage (editor), true },
        { &I::topBar (editor), true },
        { &I::mainContent (editor), true },
        { &I::mainTabs (editor), true },
        { &I::macroKnobRow (editor), true },
        { &I::retroLedDisplay (editor), true },
        { &I::signalFlowTabButton (editor), false },
        { &I::morphKnobRow (editor), false },
        { &I::mainVisualizer (editor), filterFrame },
        { &I::filterMorphPage (editor).slotStrip, filterFrame },
        { &I::filterCountBox (editor), filterFrame },
        { &I::topBar (editor).routingModeBox, filterFrame },
        { &I::macroShortcutColumn (editor), filterFrame },
        { &I::modRack (editor), s.overlay || s.page == 0 || s.page == 1 },
        { &I::dock (editor).routeEditorPanel, s.page == 1 && ! s.overlay },
        { &I::dock (editor).routeEditorTabButton, s.page == 1 && ! s.overlay && ! s.dock },
        { &I::dock (editor).modMapWorkspace, ! s.overlay && (s.page == 3 || s.page == 2 || (s.page == 1 && s.dock)) },
        { &I::popupOverlay (editor), ! filterFrame && (s.overlay || s.popup) },
        { &I::routeEditorCloseButton (editor), ! filterFrame && s.overlay && ! s.popup },
        { &I::settingsCardOnEditor (editor), false },
    };
    for (int i = 0; i < 8; ++i)
        if (i != 6)
            expected.push_back ({ &editor.headerPageButton (i), true });
    return expected;
}

// Every widget shown (itself and all its parents up to the editor) lies inside the editor; a
// viewport's scrolled content is seen through the viewport.
void expectShownWidgetsInside (Editor& editor, juce::Component& parent, const juce::String& where, int& failures)
{
    for (auto* child : parent.getChildren())
    {
        // Skipping a hidden child skips everything inside it, since none of that can be seen. The
        // failure count is shared with the caller, and once it passes 5 the walk stops, which
        // keeps one broken layout from flooding the log.
        if (! child->isVisible() || failures > 5)
            continue;
        // Converted to editor coordinates, so the same test holds at every depth of nesting.
        const auto area = editor.getLocalArea (child, child->getLocalBounds());
        if (! editor.getLocalBounds().contains (area))
        {
            ++failures;
            ADD_FAILURE() << where << ": " << child->getComponentID() << " " << typeid (*child).name() << " at "
                          << area.toString() << " outside the editor";
        }
        // A viewport's content scrolls under it: only the viewport itself must fit.
        if (dynamic_cast<juce::Viewport*> (child) == nullptr)
            expectShownWidgetsInside (editor, *child, where, failures);
    }
}
} // namespace

// The sweep is long; each run takes every eighth width, so the eight runs share the machine's cores.
constexpr int sweepRuns = 8;

// The parameter is the number of the run, 0 to 7, which sets the width the run starts from.
class EditorLayoutSweep : public ::testing::TestWithParam<int>
{
};

TEST_P (EditorLayoutSweep, EverySizeOnTheAspectLineGivesAValidFrameOnEveryPage)
{
    OpenEditor open;
    auto& editor = open.editor();
    int failures = 0;

    // Run 0 takes 1200, 1224, 1248 and so on, run 1 takes 1203, 1227 and so on; together they
    // cover each multiple of 3 from 1200 to 2250. Multiples of 3 keep width * 2 / 3 exact in
    // integers, as in 1203 giving 802. More than 5 failures end the run after the current width.
    for (int width = 1200 + 3 * GetParam(); width <= 2250 && failures <= 5; width += 3 * sweepRuns)
    {
        editor.setSize (width, width * 2 / 3);
        // The phrase window is the outer switch: opening it is far dearer than the other states.
        for (const auto popup : { false, true })
            for (const auto page : sweptPages)
                for (int flags = 0; flags < 4; ++flags)
                {
                    // The two low bits of the counter give the four combinations: 0 is neither, 1
                    // the overlay, 2 the dock and 3 both. With two popup states and eight pages
                    // this makes 64 states per width.
                    const SweepState s { page, (flags & 1) != 0, (flags & 2) != 0, popup };
                    I::rackExpandedFlag (editor) = s.overlay;
                    I::destinationDockOpen (editor) = s.dock;
                    // Reset for each state because the expected list assumes the routing view on
                    // MATRIX.
                    I::modulationViewModeValue (editor) = 0;
                    // Opens or closes the popup only when its state has to change. Since the popup
                    // is the outer loop, that is at most one opening per width.
                    if (s.popup != (I::movementPhrasePopup (editor) != nullptr))
                    {
                        if (s.popup)
                            I::openMovementPhrasePopup (editor);
                        else
                            I::closeMovementPhrasePopup (editor);
                    }
                    // Comes after all flags are set, because the layout run that goes with showing
                    // the page reads them.
                    showPage (editor, page);

                    const auto where = juce::String (width) + " page " + juce::String (page) + " overlay "
                                       + juce::String ((int) s.overlay) + " dock " + juce::String ((int) s.dock) + " popup "
                                       + juce::String ((int) s.popup);

                    for (const auto& e : expectedVisibility (editor, s))
                    {
                        if (e.widget->isVisible() != e.visible)
                        {
                            ++failures;
                            ADD_FAILURE() << where << ": " << typeid (*e.widget).name() << " visible " << e.widget->isVisible();
                        }
                        const auto keepsBounds = e.widget == &I::popupOverlay (editor);   // always the whole editor
                        // A hidden widget must also have lost its position and size. Old bounds
                        // left on it would mean that the layout skipped it for this state, and
                        // they would come back into view if it were shown without a new layout.
                        if (! e.widget->isVisible() && ! keepsBounds && e.widget->getBounds() != Rect())
                        {
                            ++failures;
                            ADD_FAILURE() << where << ": hidden " << typeid (*e.widget).name() << " at "
                                          << e.widget->getBounds().toString();
                        }
                        EXPECT_GE (e.widget->getWidth(), 0);
                        EXPECT_GE (e.widget->getHeight(), 0);
                    }
                    expectShownWidgetsInside (editor, editor, where, failures);
                }
    }
    I::rackExpandedFlag (editor) = false;
    EXPECT_EQ (failures, 0);
}

// Range leaves out its end value, so this makes the runs 0 to 7, one for each starting width.
INSTANTIATE_TEST_SUITE_P (EditorLayout, EditorLayoutSweep, ::testing::Range (0, sweepRuns));

namespace
{
using tavo::test::NotificationCounter;
} // namespace

// The listener is attached and the state copied before the editor exists, so anything written
// while the editor is built, shown, painted or closed is counted too.
TEST (EditorLayout, OpeningTheEditorOnModulatorsWritesNoParameterAndNoState)
{
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    auto& processor = host.processor();
    NotificationCounter counter;
    for (auto* parameter : processor.getParameters())
        parameter->addListener (&counter);
    // A ValueTree is a handle to shared data. Without createCopy() this would refer to the live
    // state, and the comparison at the end would compare it with itself.
    const auto stateBefore = processor.getParameterState().state.createCopy();

    {
        OpenEditor open (processor);
        auto& editor = open.editor();
        showPage (editor, Editor::modulatorsPageIndex);
        // Lets messages and timers run after the page opens. The snapshot then forces a paint, and
        // the second round handles whatever the painting has posted.
        tavo::test::pumpMessages (100);
        editor.createComponentSnapshot (editor.getLocalBounds());
        tavo::test::pumpMessages (100);
    }

    // The counter was declared after the host and is destroyed first, so it has to be taken off
    // each parameter before the test ends; otherwise the parameters would keep pointers to a dead
    // listener.
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (&counter);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (counter.gestures, 0);
    EXPECT_TRUE (processor.getParameterState().state.isEquivalentTo (stateBefore));
}

// Here the editor is already open when counting starts, so only resizing, page changes and the
// overlay are measured.
TEST (EditorLayout, ResizingAndSwitchingPagesWritesNoParameterAndNoState)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();

    NotificationCounter counter;
    for (auto* parameter : processor.getParameters())
        parameter->addListener (&counter);
    const auto stateBefore = processor.getParameterState().state.createCopy();

    // Steps of 75 give 15 widths, each divisible by 3, such as 1275 x 850. With eight pages and
    // the overlay off and on, that makes 240 page layouts.
    for (int width = 1200; width <= 2250; width += 75)
    {
        editor.setSize (width, width * 2 / 3);
        for (const auto page : sweptPages)
            for (const auto overlay : { false, true })
            {
                I::rackExpandedFlag (editor) = overlay;
                showPage (editor, page);
            }
    }
    // Closes the overlay while the counter is still attached, so a write caused by docking the
    // rack again would be noticed as well.
    I::rackExpandedFlag (editor) = false;
    editor.resized();

    for (auto* parameter : processor.getParameters())
        parameter->removeListener (&counter);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (counter.gestures, 0);
    EXPECT_TRUE (processor.getParameterState().state.isEquivalentTo (stateBefore));
}
