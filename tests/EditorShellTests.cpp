// The editor window: opening, header and page switching, the two pages the shell completes
// itself, closing, and that none of it writes the state.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/editor/EditorClock.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/EditorTestHooks.h"
#include "ui/editor/HeaderButtons.h"

#include <stdexcept>

using tavo::test::OpenEditor;
using I = EditorTestAccess;

namespace
{
// The two looks a header button can have, as ARGB values: one for the button of the shown page and
// one for the others. The text colour for the toggled-on state is the same in both.
constexpr juce::uint32 currentButton = 0xff295566, currentText = 0xfff3f8fc;
constexpr juce::uint32 otherButton = 0xff172028, otherText = 0xffd6e0e8;
constexpr juce::uint32 onText = 0xfffbfdff;

// Which of the eight header buttons carry the current-page colours.
std::vector<int> highlightedButtons (TAVOAudioProcessorEditor& editor)
{
    std::vector<int> highlighted;
    for (int i = 0; i < TAVOAudioProcessorEditor::numHeaderButtons; ++i)
    {
        auto& b = editor.headerPageButton (i);
        // The background colour alone decides which look the button is taken to have. The other
        // three colours must then belong to the same look, so a button that was recoloured halfway
        // fails here even when the returned list is right. The arrays hold the colours in the
        // order in which they are checked below.
        const auto isCurrent = b.findColour (juce::TextButton::buttonColourId).getARGB() == currentButton;
        const auto expected = isCurrent ? std::array { currentButton, currentButton, currentText, onText }
                                        : std::array { otherButton, otherButton, otherText, onText };
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId).getARGB(), expected[0]) << i;
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId).getARGB(), expected[1]) << i;
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId).getARGB(), expected[2]) << i;
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId).getARGB(), expected[3]) << i;
        if (isCurrent)
            highlighted.push_back (i);
    }
    return highlighted;
}
} // namespace

// Checks a freshly built editor before anything is clicked and before the test pumps messages, so
// these are the values that opening alone leaves.
TEST (EditorShell, OpensOnPerformAtItsSizeWithNothingInProgress)
{
    OpenEditor open;
    auto& editor = open.editor();

    EXPECT_EQ (editor.getWidth(), 1200);
    EXPECT_EQ (editor.getHeight(), 800);
    EXPECT_EQ (editor.getCurrentPage(), TAVOAudioProcessorEditor::performPageIndex);
    EXPECT_EQ (I::lastShownTabIndex (editor), 8);
    // PERFORM is the first header button but the last of the nine tabs, so page 8 goes with button
    // 0. Code that takes a button index for a page index breaks here.
    EXPECT_EQ (highlightedButtons (editor), std::vector<int> { 0 });

    const char* captions[] { "PERFORM", "FILTER", "MODULATE", "MATRIX", "TONE", "OUTPUT", "SIGNAL FLOW", "SETTINGS" };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (editor.headerPageButton (i).getButtonText(), captions[i]);
        EXPECT_FALSE (editor.headerPageButton (i).getClickingTogglesState());
        // Button 6 is hidden and its bounds are empty, yet it keeps its place in the numbering, so
        // SETTINGS is button 7.
        EXPECT_EQ (editor.headerPageButton (i).isVisible(), i != 6) << i;
    }
    EXPECT_TRUE (editor.headerPageButton (6).getBounds().isEmpty());

    EXPECT_FALSE (I::inlineAssignmentOverlay (editor).isVisible());
    EXPECT_FALSE (I::popupOverlay (editor).isVisible());
    EXPECT_FALSE (I::routeEditorCloseButton (editor).isVisible());
    EXPECT_EQ (I::inlineEdit (editor).inlineRouteNumber, -1);
    EXPECT_EQ (I::activeSnapshot (editor), 0);
    EXPECT_TRUE (I::snapshotAValid (editor));
    EXPECT_FALSE (I::snapshotBValid (editor));
    EXPECT_EQ (I::undoDepth (editor), 0u);
    EXPECT_EQ (I::redoDepth (editor), 0u);
    EXPECT_EQ (I::quickMorphAxes (editor), (std::array<int, 3> { 0, 1, 2 }));
    EXPECT_FALSE (I::hasMovementPhrasePopup (editor));
    EXPECT_FALSE (I::rackExpanded (editor));
    EXPECT_EQ (I::customFilterCurve (editor), open.processor().getCustomFilterCurve (0));
    EXPECT_TRUE (I::isTimerRunning (editor));
    EXPECT_EQ (I::timerInterval (editor), 33);

    // The pages are the tabs, in order, and the tab bar is never shown.
    auto& tabs = I::mainTabs (editor);
    // Nine tabs stand behind eight buttons. The buttons reach tabs 0, 1, 2, 4, 5, 7 and 8, with
    // MATRIX and SIGNAL FLOW sharing tab 2, so tabs 3 and 6 have no header button. The count is
    // asserted because the next line reads the names by index.
    ASSERT_EQ (tabs.getNumTabs(), 9);
    EXPECT_EQ (tabs.getTabNames()[5], "GAIN STAGE & OUTPUT");
    EXPECT_EQ (tabs.getTabbedButtonBar().isVisible(), false);
    EXPECT_EQ (tabs.getTabBarDepth(), 0);
}

// The window keeps the ratio 3:2 between 1200 x 800 and 2250 x 1500. A request beyond either end
// is brought to that end, and the one with the wrong shape keeps its width: 1800 x 800 becomes
// 1800 x 1200.
TEST (EditorShell, KeepsItsAspectWithinTheSizeLimits)
{
    OpenEditor open;
    auto& editor = open.editor();

    struct Case { int w, h, expectedW, expectedH; };
    for (const auto c : { Case { 2400, 1600, 2250, 1500 }, Case { 900, 600, 1200, 800 }, Case { 1500, 1000, 1500, 1000 },
                          Case { 1800, 800, 1800, 1200 } })
    {
        // setBoundsConstrained passes the request through the editor's constrainer; a plain
        // setBounds would skip it and take the size as asked.
        editor.setBoundsConstrained ({ 0, 0, c.w, c.h });
        EXPECT_EQ (editor.getWidth(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ (editor.getHeight(), c.expectedH) << c.w << "x" << c.h;
        // Multiplying across compares the ratio in whole numbers, without rounding: 1800 * 2 and
        // 1200 * 3 are both 3600.
        EXPECT_EQ (editor.getWidth() * 2, editor.getHeight() * 3);
    }
}

TEST (EditorShell, HeaderButtonsSelectTheirPagesAndMarkTheCurrentOne)
{
    OpenEditor open;
    auto& editor = open.editor();

    struct Case { int button, page; std::vector<int> highlighted; };
    // Columns are the button, the page it opens and the marked buttons. The editor already opens
    // on the page of button 0, so that button comes last, where the click from page 7 is a real
    // change. Button 6 shares its page with button 3 and is tested on its own below.
    const Case cases[] {
        { 1, 0, { 1 } }, { 2, 1, { 2 } }, { 3, 2, { 3 } }, { 4, 4, { 4 } },
        { 5, 5, { 5 } }, { 7, 7, { 7 } }, { 0, 8, { 0 } },
    };
    for (const auto& c : cases)
    {
        // Calling onClick directly runs the handler at once, so no mouse event or message loop is
        // needed before the checks.
        editor.headerPageButton (c.button).onClick();
        EXPECT_EQ (editor.getCurrentPage(), c.page) << c.button;
        EXPECT_EQ (highlightedButtons (editor), c.highlighted) << c.button;
        EXPECT_TRUE (I::mainTabs (editor).getCurrentContentComponent()->isVisible());
    }

    // A page no button selects leaves every button unmarked.
    I::selectPage (editor, TAVOAudioProcessorEditor::macrosPageIndex);
    editor.refreshHeaderButtonColours();
    EXPECT_TRUE (highlightedButtons (editor).empty());
}

TEST (EditorShell, ClickingTheShownPageRunsEveryStepAgain)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    ASSERT_GT (processor.getNumPrograms(), 3);

    // The program changes behind the perform page: only a click refreshes what it shows.
    processor.setCurrentProgram (3);
    // Read after the program change: had the label followed by itself, it would already show the
    // new name and the inequality below would fail.
    const auto shownBefore = I::performPage (editor).presetNameLabel.getText();
    editor.headerPageButton (0).onClick();
    EXPECT_EQ (editor.getCurrentPage(), 8);
    EXPECT_NE (I::performPage (editor).presetNameLabel.getText(), shownBefore);
    EXPECT_EQ (I::performPage (editor).presetNameLabel.getText(), processor.getProgramName (3));

    // Colours set by someone else are put back by a click on the shown page, and the layout runs.
    editor.headerPageButton (0).setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    // Empty bounds serve as a marker: they are filled again just if the click runs the layout.
    editor.headerPageButton (3).setBounds ({});
    editor.headerPageButton (0).onClick();
    EXPECT_EQ (highlightedButtons (editor), std::vector<int> { 0 });
    EXPECT_FALSE (editor.headerPageButton (3).getBounds().isEmpty());
}

TEST (EditorShell, SettingsButtonBringsItsSubPageIntoRange)
{
    OpenEditor open;
    auto& editor = open.editor();

    // The sub-page is limited to 0 or 1: -3 becomes 0, 5 becomes 1, and 0 and 1 stay. From the
    // second round on the settings page is already shown, so the limit has to be applied on a
    // repeated click too.
    for (const auto [before, after] : { std::pair { -3, 0 }, std::pair { 5, 1 }, std::pair { 1, 1 }, std::pair { 0, 0 } })
    {
        I::settingsSubPage (editor) = before;
        editor.headerPageButton (7).onClick();
        EXPECT_EQ (I::settingsSubPage (editor), after) << before;
        EXPECT_EQ (editor.getCurrentPage(), 7);
    }
}

TEST (EditorShell, SignalFlowActionShowsTheMatrixPageInItsFlowView)
{
    OpenEditor open;
    auto& editor = open.editor();

    editor.headerPageButton (6).onClick();
    // The hidden button's handler still works when called. It leads to the same page as button 3,
    // so the mark goes to MATRIX and the view mode is what tells the two apart.
    EXPECT_EQ (editor.getCurrentPage(), TAVOAudioProcessorEditor::matrixPageIndex);
    EXPECT_EQ (I::modulationViewMode (editor), 1);
    EXPECT_EQ (highlightedButtons (editor), std::vector<int> { 3 });
    EXPECT_FALSE (editor.headerPageButton (6).isVisible());

    // MATRIX afterwards keeps the flow view: only the flow button and the page's own buttons change it.
    editor.headerPageButton (3).onClick();
    EXPECT_EQ (I::modulationViewMode (editor), 1);
}

TEST (EditorShell, ModulatorsPageAndLiveActivityViewCarryTheirTextsAndColours)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& modulators = I::modulatorsPage (editor);
    auto& live = I::liveActivityView (editor);

    struct LabelCase
    {
        juce::Label* label;
        const char* text;
        float height;
        bool bold;
        juce::uint32 colour;
        juce::Justification justification;
    };
    const LabelCase labels[] {
        { &modulators.heading, "Modulators", 14.0f, true, 0xffe8eef2, juce::Justification::centredLeft },
        { &live.heading, "Inspector", 16.0f, true, 0xffe8eef2, juce::Justification::centredLeft },
        { &live.subtitle, "Live route analysis, source activity, and selected parameter context", 11.4f, false,
          0xff94a3ae, juce::Justification::centredRight },
        { &live.cardTitles[0], "Matrix Snapshot", 13.2f, true, 0xffe8eef2, juce::Justification::centredLeft },
        { &live.cardTitles[1], "Activity by Source and Destination", 13.2f, true, 0xffe8eef2,
          juce::Justification::centredLeft },
    };
    for (const auto& c : labels)
    {
        EXPECT_EQ (c.label->getText(), c.text);
        EXPECT_FLOAT_EQ (c.label->getFont().getHeight(), c.height) << c.text;
        EXPECT_EQ (c.label->getFont().isBold(), c.bold) << c.text;
        EXPECT_EQ (c.label->getFont().getTypefaceName(), "Manrope") << c.text;
        EXPECT_EQ (c.label->findColour (juce::Label::textColourId).getARGB(), c.colour) << c.text;
        EXPECT_EQ (c.label->getJustificationType(), c.justification) << c.text;
        // The layout hides the MODULATORS page's own heading: the rack covers that page.
        EXPECT_EQ (c.label->isVisible(), c.label != &modulators.heading) << c.text;
    }

    EXPECT_EQ (modulators.helpBox.getText(), "Open Modulators to edit ENV, LFO, Macro, and Sidechain sources.\n\n"
                                             "Drag a source card onto any destination knob/target to create routes quickly.");
    EXPECT_EQ (modulators.openModulatorsButton.getButtonText(), "Open Modulators");
    EXPECT_EQ (modulators.openModulatorsButton.getTooltip(), "Open the full Modulators editor in the right panel.");

    struct BoxCase
    {
        juce::TextEditor* box;
        const char* text;
        juce::uint32 background;
    };
    // The help box has a null text because its full text is compared above. The first byte of a
    // colour is its alpha: 0x22 is about 13 percent and 0x26 about 15, so the boxes lightly tint
    // what lies behind them.
    const BoxCase boxes[] {
        { &modulators.helpBox, nullptr, 0x22131822 },
        { &live.infoBoxes[0], "No active routes yet.", 0x26101722 },
        { &live.infoBoxes[1], "Move controls or map modulators to populate live activity.", 0x26101722 },
    };
    for (const auto& c : boxes)
    {
        if (c.text != nullptr)
            EXPECT_EQ (c.box->getText(), c.text);
        EXPECT_TRUE (c.box->isMultiLine());
        EXPECT_TRUE (c.box->isReadOnly());
        EXPECT_TRUE (c.box->areScrollbarsShown());
        EXPECT_EQ (c.box->findColour (juce::TextEditor::backgroundColourId).getARGB(), c.background);
        EXPECT_EQ (c.box->findColour (juce::TextEditor::outlineColourId).getARGB(), 0xff222d36u);
        EXPECT_EQ (c.box->findColour (juce::TextEditor::textColourId).getARGB(), 0xffe8eef2u);
    }

    // The children of each page, in the order they were added.
    const std::vector<juce::Component*> modulatorsChildren { &modulators.heading, &modulators.helpBox,
                                                            &modulators.openModulatorsButton };
    // The count need not be asserted, since getChildComponent returns null for an index out of
    // range: a missing child gives a failed comparison, not a crash.
    EXPECT_EQ (modulators.getChildren().size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (modulators.getChildComponent (i), modulatorsChildren[(size_t) i]);

    // The activity boxes write in the monospaced face; each card holds its title and its box.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ (live.infoBoxes[i].getFont().getTypefaceName(), "DejaVu Sans Mono");
        EXPECT_FLOAT_EQ (live.infoBoxes[i].getFont().getHeight(), 11.2f);
        EXPECT_EQ (live.cardTitles[i].getParentComponent(), &live.cards[i]);
        EXPECT_EQ (live.infoBoxes[i].getParentComponent(), &live.cards[i]);
        EXPECT_EQ (live.cards[i].getParentComponent(), &live.content);
    }

    // Background and track have alpha 0, so just the thumb is seen, at 0x66 or 40 percent.
    auto& scrollBar = live.viewport.getVerticalScrollBar();
    EXPECT_EQ (scrollBar.findColour (juce::ScrollBar::backgroundColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (scrollBar.findColour (juce::ScrollBar::trackColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (scrollBar.findColour (juce::ScrollBar::thumbColourId).getARGB(), 0x6647a4dfu);
    EXPECT_TRUE (live.viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (live.viewport.isHorizontalScrollBarShown());
    EXPECT_EQ (live.viewport.getViewedComponent(), &live.content);
    EXPECT_EQ (live.matrixInspector.getParentComponent(), &live.content);
    EXPECT_EQ (live.matrixInspector.titleLabel.getText(), "Inspector");
    EXPECT_EQ (live.matrixInspector.parameterLabel.getText(), "");
    EXPECT_EQ (live.matrixInspector.summaryText.getText(), "Select a control to inspect modulation routes.");

    // The view is built but never part of the window.
    EXPECT_EQ (live.getParentComponent(), nullptr);
}

// The preference takes effect while the editor is being built, so it has to be in the state before
// the second editor opens. With nothing stored by the test, the tooltip window exists.
TEST (EditorShell, TooltipsFollowTheSavedPreference)
{
    {
        OpenEditor open;
        EXPECT_NE (I::tooltipWindow (open.editor()), nullptr);
    }

    tavo::test::OfflineHost host;
    auto& state = host.processor().getParameterState().state;
    state.getOrCreateChildWithName ("EditorUI", nullptr).setProperty ("tooltipsEnabled", false, nullptr);
    // This editor uses the processor of the host above. The host is declared first and so
    // destroyed last, after the editor is gone.
    OpenEditor open (host.processor());
    EXPECT_EQ (I::tooltipWindow (open.editor()), nullptr);
}

TEST (EditorShell, AThrowingMemberGivesTheFallbackEditorWithItsMessage)
{
    tavo::test::OfflineHost host;
    // The hook outlives this test and throws while the editor is being constructed. It is cleared
    // right after createEditor, or the editors of later tests would fail to build as well.
    tavo::ui::editorConstructionTestHook() = [] { throw std::runtime_error ("gain page could not be built"); };
    std::unique_ptr<juce::AudioProcessorEditor> editor (host.processor().createEditor());
    tavo::ui::editorConstructionTestHook() = nullptr;

    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (dynamic_cast<TAVOAudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_TRUE (editor->getDescription().contains ("gain page could not be built"));
}

// Opened and closed many times: nothing of a closed editor is reached by its timers, by the host
// moving parameters or by mouse events (ASan reports any use of freed memory).
TEST (EditorShell, ClosedEditorsLeaveNothingBehind)
{
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    // A window of its own, outside the editor. It can still be clicked after the editor has
    // closed, so a global mouse listener that the editor left registered would be reached.
    juce::Component mouseTarget;
    mouseTarget.setBounds (0, 0, 100, 100);
    mouseTarget.addToDesktop (0);
    mouseTarget.setVisible (true);

    for (int round = 0; round < 100; ++round)
    {
        {
            // The inner scope closes the editor before messages are pumped and the host moves a
            // parameter, which is when a leftover timer or listener would be called.
            OpenEditor open (host.processor());
            tavo::test::sendMouseClick (mouseTarget, { 10, 10 });
        }

        tavo::test::pumpMessages (45);   // past every timer period of the editor and its children
        // The value runs from 0.0 to 0.9 and starts over, so it differs from that of the round
        // before and counts as a change.
        host.setParameter ("cutoff", (float) (round % 10) / 10.0f);
        tavo::test::sendMouseClick (mouseTarget, { 10, 10 });
    }
    tavo::test::pumpMessages (60);
}

// Opening, idling and closing the editor never writes the state.
TEST (EditorShell, OpeningIdlingAndClosingLeaveTheStateBytesAlone)
{
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    ASSERT_EQ (host.processor().getNumPrograms(), 386);
    for (const int program : { 0, 17, 120, 385 })
    {
        host.processor().setCurrentProgram (program);
        // The baseline is saved after the program change, so that change is not counted. The
        // second save follows the closing of the editor, so writes made on closing are caught as
        // well.
        const auto before = host.saveState();
        {
            OpenEditor open (host.processor());
            tavo::test::pumpMessages (2000);
        }
        const auto after = host.saveState();
        EXPECT_TRUE (before == after) << "program " << program;
    }
}

// A host sees no parameter change and no gesture from opening, page switching, resizing, idling
// or closing.
TEST (EditorShell, NothingButTheUserWritesAParameter)
{
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    // Drops what preparing the host may have recorded, so the list holds just what happens from
    // here on.
    host.notifications().clear();
    {
        OpenEditor open (host.processor());
        auto& editor = open.editor();
        for (int i = 0; i < TAVOAudioProcessorEditor::numHeaderButtons; ++i)
            editor.headerPageButton (i).onClick();
        editor.setBoundsConstrained ({ 0, 0, 2250, 1500 });
        tavo::test::pumpMessages (300);
    }
    // Messages still queued when the editor closed are delivered before the count, so a late
    // notification is not missed.
    tavo::test::pumpMessages (50);
    EXPECT_TRUE (host.notifications().events.empty()) << host.notifications().events.size() << " notifications";
}

// Closing the editor in the middle of the user's work: the amount gesture is ended for the host,
// the phrase edit is committed, and the curve call-out goes with the editor.
TEST (EditorShell, ClosingEndsWhatTheUserWasDoing)
{
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    // Both variables outlive the scope of the editor: the popup's callback writes to commits while
    // the editor closes, and the safe pointer turns null once the call-out is deleted.
    int commits = 0;
    juce::Component::SafePointer<juce::CallOutBox> callOut;
    {
        OpenEditor open (host.processor());
        auto& editor = open.editor();

        // Starting the edit comes before the recorder is cleared, so the gesture counted below is
        // the one that the mouse press opens.
        I::startInlineEdit (editor, 7);
        host.notifications().clear();
        auto& overlay = I::inlineAssignmentOverlay (editor);
        overlay.setBounds (10, 10, 100, 40);
        // A left press inside the overlay with no release after it, so the gesture is still open
        // when the scope ends.
        overlay.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f },
                                             juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                             &overlay, &overlay, juce::Time::getCurrentTime(), { 20.0f, 20.0f },
                                             juce::Time::getCurrentTime(), 1, false));
        ASSERT_EQ (host.notifications().count (tavo::test::HostNotificationRecorder::Event::Kind::gestureBegin), 1);

        I::openPhrasePopup (editor, [&commits] { ++commits; });

        auto content = std::make_unique<juce::Component>();
        // The call-out sizes itself around its content, so the content needs its size first. The
        // call-out then owns the content, has the editor as its parent, and is made known to the
        // editor by pointer.
        content->setSize (100, 60);
        auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), { 100, 100, 10, 10 }, &editor);
        callOut = &box;
        I::setFilterCurveCallOut (editor, &box);
    }

    using Kind = tavo::test::HostNotificationRecorder::Event::Kind;
    // Checked before messages are pumped: the gesture end and the commit must happen while the
    // editor is being destroyed, not later.
    EXPECT_EQ (host.notifications().count (Kind::gestureEnd), 1);
    EXPECT_EQ (commits, 1);
    // The call-out can be deleted from a posted message, so the queue runs before the pointer is
    // read.
    tavo::test::pumpMessages (100);
    EXPECT_EQ (callOut.getComponent(), nullptr);
}

// The rest of what the header and start-up give the window.
TEST (EditorShell, StartUpSettingsOfTheHeaderAndMainArea)
{
    // A lambda without captures can read a static variable. The value is assigned again on the
    // next line, because the initialiser runs once even if the test is repeated in the same
    // process.
    static double fakeNow = 0.0;
    fakeNow = 123456.0;
    tavo::ui::EditorClock::setSourceForTesting ([] { return fakeNow; });
    OpenEditor open;
    // The fake source is removed as soon as the editor is built, so ledStartTime can match it just
    // if the time was taken during construction.
    tavo::ui::EditorClock::setSourceForTesting (nullptr);
    auto& editor = open.editor();

    EXPECT_EQ (I::ledStartTime (editor), 123456.0);
    EXPECT_EQ (I::mainVisualizer (editor).getMode(), 1);
    EXPECT_EQ (I::filterPageVisualizer (editor).getMode(), 0);

    for (int i = 0; i < 8; ++i)
    {
        // A button the header gives no tooltip carries the editor's default one.
        const auto& row = tavo::ui::headerButtonTable[(size_t) i];
        const auto expected = row.tooltip != nullptr ? juce::String (row.tooltip)
                                                     : "Control: " + juce::String (row.caption) + ".";
        EXPECT_EQ (editor.headerPageButton (i).getTooltip(), expected) << i;
    }

    for (auto* image : { &I::headerLogoMark (editor), &I::headerLogoImage (editor) })
    {
        // Both start as true, so the checks pass just if the call writes false. Clicks on the logo
        // then go through to what lies beneath it.
        bool self = true, children = true;
        image->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_FALSE (children);
        EXPECT_EQ (image->getParentComponent(), &editor);
    }

    auto& main = I::mainContent (editor);
    // Order is also depth: later children are drawn over earlier ones.
    const std::vector<juce::Component*> mainChildren { &I::mainVisualizer (editor), &I::morphKnobRow (editor),
                                                      &I::macroKnobRow (editor), &I::macroShortcutColumn (editor),
                                                      &I::mainTabs (editor) };
    ASSERT_EQ (main.getNumChildComponents(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (main.getChildComponent (i), mainChildren[(size_t) i]) << i;
    EXPECT_TRUE (I::macroKnobRow (editor).isMorphKnobVisible());
    EXPECT_TRUE (I::macroKnobRow (editor).isCentreAreaReserved());

    auto& count = I::filterCountBox (editor);
    ASSERT_EQ (count.getNumItems(), 3);
    const char* items[] { "2 slots", "4 slots", "8 slots" };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (count.getItemText (i), items[i]);
        // Item ids start at 1 because a combo box uses id 0 for nothing selected. The selected id
        // 1 below is therefore "2 slots".
        EXPECT_EQ (count.getItemId (i), i + 1);
    }
    EXPECT_EQ (count.getSelectedId(), 1);
    EXPECT_TRUE (count.getTooltip().startsWith ("Choose active filter slot count. 2 slots gives"));

    auto& retro = I::retroButton (editor);
    EXPECT_TRUE (retro.getClickingTogglesState());
    EXPECT_EQ (retro.getButtonText(), "RETRO OFF");   // the constructor's live refresh names the state
    EXPECT_TRUE (retro.getTooltip().startsWith ("Retro mode (2-filter only): forces immediate legacy blend"));
    EXPECT_EQ (retro.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff221d2cu);
    EXPECT_EQ (retro.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff584b79u);
    EXPECT_EQ (retro.findColour (juce::TextButton::textColourOffId).getARGB(), 0xffd5d0e7u);
    EXPECT_EQ (retro.findColour (juce::TextButton::textColourOnId).getARGB(), 0xfff4f2fbu);
    EXPECT_TRUE (I::visualsToggle (editor).getClickingTogglesState());
}
