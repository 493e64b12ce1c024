// The editor's view and preference actions: the expanded modulation workspace and its panes, the
// morph trails, tooltips, LED help level, visualizer modes, the FILTER / MORPH views and the
// Output Clip button.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"

#include <algorithm>

using tavo::test::OfflineHost;
using tavo::test::OpenEditor;
using I = EditorTestAccess;

namespace
{
struct ViewRig
{
    ViewRig() { open = std::make_unique<OpenEditor> (host.processor()); }
    TAVOAudioProcessorEditor& editor() { return open->editor(); }

    // Declared before open, so it is destroyed after it and the editor is gone before its
    // processor.
    OfflineHost host;
    std::unique_ptr<OpenEditor> open;
};

// A click as the button delivers it (the toggle flips first), run through the message loop.
using tavo::test::click;
} // namespace

TEST (ViewActions, OpenMatrixEditorExpandsTheWorkspaceAndShowsTheMatrixPaneEveryTime)
{
    ViewRig rig;
    auto& editor = rig.editor();
    auto& rack = I::modRack (editor);
    std::vector<int> rackViews;
    // Logs each reported view in order, so a repeated report of the same view can be told from a
    // single one.
    rack.onViewChanged = [&rackViews] (int view) { rackViews.push_back (view); };

    click (I::openMatrixEditorButton (editor));
    EXPECT_TRUE (I::rackExpanded (editor));
    EXPECT_TRUE (I::appliedExpandedLayout (editor));
    EXPECT_TRUE (I::popupOverlay (editor).isVisible());
    EXPECT_TRUE (I::routeEditorCloseButton (editor).isVisible());
    EXPECT_TRUE (rack.matrixPaneShown);
    EXPECT_GT (rack.getWidth(), editor.getWidth() / 2) << "laid out large over the editor";
    // Must hold before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE (rackViews.empty());
    EXPECT_EQ (rackViews.back(), 1);

    // The second click: the flags stay, but inline editing ends again, the rack comes back to
    // the front and the editor lays it out again.
    I::startInlineEdit (editor, 3);
    // Spoils the stacking order and the size by hand, so the checks below pass only if the second
    // click restores both.
    I::popupOverlay (editor).toFront (false);
    rack.setBounds (0, 0, 10, 10);
    click (I::openMatrixEditorButton (editor));
    EXPECT_TRUE (I::rackExpanded (editor));
    EXPECT_TRUE (I::appliedExpandedLayout (editor));
    EXPECT_FALSE (I::inlineOverlay (editor).isVisible());
    EXPECT_GT (editor.getIndexOfChildComponent (&rack), editor.getIndexOfChildComponent (&I::popupOverlay (editor)));
    EXPECT_GT (rack.getWidth(), editor.getWidth() / 2);
    // The matrix view was already open, yet the second click reports it again, which makes two.
    EXPECT_EQ (std::count (rackViews.begin(), rackViews.end(), 1), 2);
    EXPECT_EQ (rackViews.back(), 1);

    // "Open Modulators" closes the pane and shows the modulator cards.
    click (I::openModulatorsButton (editor));
    EXPECT_FALSE (rack.matrixPaneShown);
    EXPECT_EQ (rack.rackTabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (rackViews.back(), 0);
    // Still two: leaving the pane reports view 0 and no further 1.
    EXPECT_EQ (std::count (rackViews.begin(), rackViews.end(), 1), 2);
    EXPECT_TRUE (I::rackExpanded (editor));
}

TEST (ViewActions, TooltipsLedHelpAndVisualizerModeActAndPersist)
{
    ViewRig rig;
    auto& editor = rig.editor();
    auto& toggle = I::tooltipsToggle (editor);
    ASSERT_TRUE (toggle.getToggleState());
    ASSERT_NE (I::tooltipWindow (editor), nullptr);
    const auto* window = I::tooltipWindow (editor);

    // Looks the child up on each call, since it does not exist until an action writes a setting; a
    // tree fetched once here would stay invalid.
    auto editorUiChild = [&rig] { return rig.host.processor().getParameterState().state.getChildWithName ("EditorUI"); };
    ASSERT_FALSE (editorUiChild().isValid());
    // Calling onClick directly leaves the toggle state as it is, so the handler runs with the
    // tooltips already on.
    toggle.onClick();   // on again
    EXPECT_EQ (I::tooltipWindow (editor), window) << "switching on again keeps the one window";

    click (toggle);
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_EQ (I::tooltipWindow (editor), nullptr);
    EXPECT_FALSE ((bool) editorUiChild().getProperty ("tooltipsEnabled"));
    click (toggle);
    // Just non-null is checked, as the earlier window is gone and its address means nothing now.
    EXPECT_NE (I::tooltipWindow (editor), nullptr);
    EXPECT_TRUE ((bool) editorUiChild().getProperty ("tooltipsEnabled"));

    auto& helpBox = I::ledHelpLevelBox (editor);
    for (const auto level : { 3, 0, 1 })
    {
        // Sent synchronously so the handler has stored the level before the next line reads it;
        // the stored number is the zero-based item index.
        helpBox.setSelectedItemIndex (level, juce::sendNotificationSync);
        EXPECT_EQ ((int) editorUiChild().getProperty ("ledHelpLevel"), level);
    }

    // Whatever is chosen (or nothing), the two visualizers keep their fixed modes.
    auto& first = I::mainVisualizer (editor);
    auto& second = I::filterPageVisualizer (editor);
    auto& modeBox = I::visualizerModeBox (editor);
    // Id 0 selects nothing in a ComboBox and is stored as -1; id 1 is stored as 0.
    for (const auto id : { 0, 1 })
    {
        // Mode 2 is one neither visualizer ends up in, so both must be set again to pass.
        first.setMode (2);
        second.setMode (2);
        modeBox.setSelectedId (id, juce::sendNotificationSync);
        EXPECT_EQ (first.getMode(), 1);
        EXPECT_EQ (second.getMode(), 0);
        EXPECT_EQ ((int) editorUiChild().getProperty ("visualMode"), id - 1);
    }
}

TEST (ViewActions, ClearingTheTrailEmptiesTheFirstVisualizerAndTheMorphSpaceOnly)
{
    ViewRig rig;
    auto& editor = rig.editor();
    auto& first = I::mainVisualizer (editor);
    auto& second = I::filterPageVisualizer (editor);
    auto& space = I::morphSpace (editor);
    for (int i = 0; i < 20; ++i)
    {
        first.appendMorphTrail (0.01f * (float) i, 0.5f);
        second.appendMorphTrail (0.01f * (float) i, 0.5f);
        // The morph space gathers its trail here from its own ticks, not from appended points.
        space.tick();
    }
    // Without a trail to start with, the count of 0 after the click would prove nothing.
    ASSERT_GT (space.getTrailCount(), 0);
    const auto secondCount = second.getTrailCount();

    click (I::clearMorphTrailButton (editor));
    EXPECT_EQ (first.getTrailCount(), 0);
    EXPECT_EQ (space.getTrailCount(), 0);
    EXPECT_EQ (second.getTrailCount(), secondCount);
}

// The tabs pick the page's view; the editor lays itself out when the view changes, and only then.
TEST (ViewActions, FilterAndWaveformTabsSwitchTheMorphPageView)
{
    ViewRig rig;
    auto& editor = rig.editor();
    rig.host.setPlainValue ("morphCount", 2.0f);
    I::selectPage (editor, TAVOAudioProcessorEditor::filterMorphPageIndex);
    // Lays the chosen page out now, so the bounds taken below are the reference a later relayout
    // must reproduce.
    editor.resized();
    auto& page = I::filterMorphPage (editor);
    auto& visualizer = I::filterPageVisualizer (editor);
    const auto laidOut = visualizer.getBounds();
    ASSERT_FALSE (laidOut.isEmpty());
    ASSERT_EQ (I::morphViewSelection (editor), 0);

    struct Case
    {
        juce::Button* tab;
        int subPage;
        bool relayout;
    };
    // Each tab is pressed twice: the first press changes the view, the second finds it already
    // chosen and must leave the layout alone.
    const Case cases[] { { &page.waveformViewButton, 1, true }, { &page.waveformViewButton, 1, false },
                         { &page.filterViewButton, 0, true }, { &page.filterViewButton, 0, false } };
    for (const auto& c : cases)
    {
        visualizer.setBounds (0, 0, 1, 1);   // a relayout puts it back
        c.tab->onClick();   // the layout keeps both tabs hidden: no pointer reaches them
        EXPECT_EQ (I::morphViewSelection (editor), c.subPage);
        EXPECT_EQ (page.filterViewButton.getToggleState(), c.subPage == 0);
        EXPECT_EQ (page.waveformViewButton.getToggleState(), c.subPage == 1);
        // Works both ways: with no relayout the visualizer must still have the 1 by 1 bounds set
        // above.
        EXPECT_EQ (visualizer.getBounds() == laidOut, c.relayout) << c.tab->getButtonText() << " " << c.relayout;
    }
}

TEST (ViewActions, OutputClipClickSwitchesTheParameterInOneGesture)
{
    ViewRig rig;
    auto& editor = rig.editor();
    auto& button = I::topBar (editor).outputClipButton;
    // Picks the notifications of this one parameter out of the host's list.
    const auto index = tavo::test::parameterOf (rig.host.processor(), "clipEnable").getParameterIndex();
    {
        // A second host with clipping set before its editor opens, so the text cannot come from a
        // click or a later change.
        OfflineHost clipping;
        clipping.setPlainValue ("clipEnable", 1.0f);
        OpenEditor opened (clipping.processor());
        EXPECT_EQ (I::topBar (opened.editor()).outputClipButton.getButtonText(), "Output Clip On")
            << "the button shows the parameter from the start, not its construction text";
        EXPECT_EQ (I::topBar (opened.editor()).outputClipButton.getTooltip(),
                   "Output Clip is on. Click to disable final output clipping.");
    }

    struct Case
    {
        float before, after;
        const char* text;
    };
    for (const auto& c : { Case { 1.0f, 0.0f, "Output Clip Off" }, Case { 0.0f, 1.0f, "Output Clip On" } })
    {
        rig.host.setPlainValue ("clipEnable", c.before);
        // Cleared after the setup change, so the counts below cover the click alone.
        rig.host.notifications().clear();
        click (button);
        // One begin, one value and one end make a single gesture for the host; a second value or a
        // stray event fails here.
        const auto counts = tavo::test::eventsOf (rig.host.notifications(), index);
        EXPECT_EQ (counts.begins, 1);
        EXPECT_EQ (counts.values, 1);
        EXPECT_EQ (counts.ends, 1);
        EXPECT_EQ (counts.others, 0);
        EXPECT_EQ (tavo::test::plain (rig.host.processor(), "clipEnable"), c.after);
        EXPECT_EQ (button.getButtonText(), c.text);
    }
}
