// The signal-flow view over the real editor: the stage captions with their states, the selected
// stage's texts, the stage menu and what its items do.
#include <gtest/gtest.h>

#include "support/BindingTesting.h"
#include "support/ModulationEditTesting.h"
#include "ui/editor/EditorTestHooks.h"
#include "ui/editor/readouts/SignalFlowStageDescription.h"

using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using tavo::test::OpenModulationEditor;

namespace
{
// A plain copy of the item fields the tests compare, so that a whole menu can be indexed like an
// array.
struct SummaryMenuLine
{
    int id;
    juce::String text;
    bool enabled, ticked, header, separator;
};

std::vector<SummaryMenuLine> summaryLinesOf (const juce::PopupMenu& menu)
{
    std::vector<SummaryMenuLine> lines;
    // Headers and separators are items too and take up an index, which the menu test's positions
    // rely on. The iterator does not descend into submenus by default.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        lines.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSectionHeader, item.isSeparator });
    }
    return lines;
}

// Switch parameters are driven by plain value, 1 for on and 0 for off.
void setSwitch (OpenModulationEditor& m, const char* id, bool on) { m.host.setPlainValue (id, on ? 1.0f : 0.0f); }
} // namespace

TEST (SignalFlowSummary, CaptionsTooltipsAndTheSelectedStage)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& page = I::signalFlowPage (e);
    setSwitch (m, "clipEnable", true);
    setSwitch (m, "stereoWidthEnabled", false);
    setSwitch (m, "loudnessMatch", false);
    setSwitch (m, "emergencyLimiter", true);

    // Enabled beforehand so that finding them disabled later proves the refresh did it.
    for (auto* button : { &page.loadButton, &page.saveButton, &page.earlierButton, &page.laterButton })
        button->setEnabled (true);
    I::signalFlowStages (e).add ("Extra");   // a list of the wrong size is repaired
    I::selectedSignalFlowStage (e) = 40;     // and the selection clamped into it
    // The switches set above are parameter changes themselves; dropping them leaves only what the
    // refresh might add.
    m.events().clear();
    I::refreshSignalFlowSummary (e);
    EXPECT_TRUE (m.events().empty());   // a refresh only reads

    // Stages without a switch carry a constant mark. Clip and Stereo Imaging show ON or BYPASSED,
    // Match Input shows OFF rather than BYPASSED, and the limiter adds FINAL to its state.
    const char* captions[] {
        "1. Input Trim / Pan  [FIXED]", "2. Filter Drive  [FIXED]",   "3. Filter / Morph  [FIXED]",
        "4. Sidechain / Dynamics  [FIXED]", "5. Overdrive  [FIXED]",   "6. Clip  [ON]",
        "7. Stereo Imaging  [BYPASSED]",  "8. Mix  [GLOBAL BLEND]",     "9. Output Trim / Pan  [FIXED]",
        "10. Match Input  [OFF]",          "11. Limiter / Safety  [ON | FINAL]",
    };
    ASSERT_EQ (I::signalFlowStages (e).size(), 11);
    EXPECT_EQ (I::selectedSignalFlowStage (e), 10);
    for (int j = 0; j < 11; ++j)
    {
        auto& button = I::signalFlowStageButton (e, j);
        EXPECT_EQ (button.getButtonText(), captions[j]);
        EXPECT_EQ (button.getTooltip(), tavo::ui::signalFlowStageDescription (I::signalFlowStages (e)[j]));
        // Only the selected stage's button is lit, here index 10 after the clamp from 40.
        EXPECT_EQ (button.getToggleState(), j == 10) << j;
        EXPECT_TRUE (button.isEnabled() && button.isVisible());
    }
    // The heading is the bare stage name, without the number and state that the button caption
    // adds.
    EXPECT_EQ (page.moduleDetailsHeading.getText(), "Limiter / Safety");
    EXPECT_EQ (page.signalFlowStageDetail.getText(), tavo::ui::signalFlowStageDescription ("Limiter / Safety"));
    for (auto* button : { &page.loadButton, &page.saveButton, &page.earlierButton, &page.laterButton })
        EXPECT_FALSE (button->isEnabled()) << button->getButtonText();

    // The marks follow the switches at the next refresh; the bypassed limiter stays final.
    setSwitch (m, "emergencyLimiter", false);
    setSwitch (m, "stereoWidthEnabled", true);
    I::refreshSignalFlowSummary (e);
    EXPECT_EQ (I::signalFlowStageButton (e, 10).getButtonText(), "11. Limiter / Safety  [BYPASSED | FINAL]");
    EXPECT_EQ (I::signalFlowStageButton (e, 6).getButtonText(), "7. Stereo Imaging  [ON]");
}

TEST (SignalFlowSummary, TheStageMenus)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    setSwitch (m, "clipEnable", true);
    setSwitch (m, "stereoWidthEnabled", true);
    setSwitch (m, "loudnessMatch", false);
    setSwitch (m, "emergencyLimiter", true);

    struct Case
    {
        int stage;
        // Also decides the expected length of the menu.
        const char* switchText;   // nullptr: no switch item
        bool switchTicked;
        const char* lastText;
    };
    const Case cases[] {
        { 0, nullptr, false, "Fixed production stage" },  { 1, nullptr, false, "Fixed production stage" },
        { 2, nullptr, false, "Fixed production stage" },  { 3, nullptr, false, "Fixed production stage" },
        { 4, nullptr, false, "Fixed production stage" },  { 5, "Bypass stage", true, "Fixed production stage" },
        { 6, "Bypass stage", true, "Fixed production stage" }, { 7, nullptr, false, "Fixed production stage" },
        { 8, nullptr, false, "Fixed production stage" },  { 9, "Enable stage", false, "Fixed production stage" },
        { 10, "Bypass stage", true, "Fixed at absolute end" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stage);
        const auto lines = summaryLinesOf (I::buildSignalFlowModuleMenu (e, c.stage));
        // Six lines are the header, the details item, a separator, the page item, a second
        // separator and the closing note. A switch adds a seventh before the second separator. The
        // assertion protects the fixed indices below.
        ASSERT_EQ (lines.size(), c.switchText != nullptr ? 7u : 6u);
        EXPECT_TRUE (lines[0].header);
        EXPECT_EQ (lines[0].text, I::signalFlowStages (e)[c.stage]);
        EXPECT_EQ (lines[1].id, 1);
        EXPECT_EQ (lines[1].text, "Show routing details");
        EXPECT_TRUE (lines[1].enabled && lines[1].ticked);
        EXPECT_TRUE (lines[2].separator);
        EXPECT_EQ (lines[3].id, 2);
        EXPECT_EQ (lines[3].text, "Go to controls page");
        EXPECT_TRUE (lines[3].enabled);
        if (c.switchText != nullptr)
        {
            EXPECT_EQ (lines[4].id, 6);
            EXPECT_EQ (lines[4].text, c.switchText);
            EXPECT_TRUE (lines[4].enabled);
            // The text names what a click would do, while the tick shows the present state: a
            // stage that is on reads "Bypass stage" with a tick, and Match Input, which is off,
            // reads "Enable stage" without one.
            EXPECT_EQ (lines[4].ticked, c.switchTicked);
        }
        // Counted from the end because the switch item shifts the tail: index 5 of seven lines,
        // index 4 of six.
        EXPECT_TRUE (lines[lines.size() - 2].separator);
        EXPECT_EQ (lines.back().id, 7);
        EXPECT_EQ (lines.back().text, c.lastText);
        EXPECT_FALSE (lines.back().enabled);
    }
    // One past the last stage and a negative stage both give an empty menu instead of reading
    // outside the list.
    EXPECT_EQ (I::buildSignalFlowModuleMenu (e, 11).getNumItems(), 0);
    EXPECT_EQ (I::buildSignalFlowModuleMenu (e, -1).getNumItems(), 0);
}

TEST (SignalFlowSummary, BypassingAStageIsOneGestureAndTheCaptionFollows)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    setSwitch (m, "clipEnable", true);
    I::refreshSignalFlowSummary (e);
    m.events().clear();

    // Stage 5 with item id 6, the id its switch line carries in the built menu.
    I::chooseSignalFlowMenuItem (e, 5, 6);
    EXPECT_EQ (m.plain ("clipEnable"), 0.0f);
    const auto clip = m.indexOf ("clipEnable");
    using Kind = OpenModulationEditor::Kind;
    // A host needs the change wrapped in a begin and an end to record it as one edit, so the order
    // is checked as well as the count. On failure the recorded events are printed.
    ASSERT_EQ (m.events().size(), 3u) << tavo::test::describe (m.events(), m.host.processor());
    EXPECT_EQ (m.events()[0].kind, Kind::gestureBegin);
    EXPECT_EQ (m.events()[1].kind, Kind::valueChanged);
    EXPECT_EQ (m.events()[2].kind, Kind::gestureEnd);
    for (const auto& ev : m.events())
        EXPECT_EQ (ev.parameterIndex, clip);
    // No refresh is called here; the new caption has to follow from choosing the item.
    EXPECT_TRUE (I::signalFlowStageButton (e, 5).getButtonText().endsWith ("  [BYPASSED]"));

    // Enabling it again; "Show routing details", a dismissed menu and the disabled item do nothing.
    I::chooseSignalFlowMenuItem (e, 5, 6);
    // The same id works in both directions because the choice flips the current value: 1 to 0
    // above, 0 back to 1 here.
    EXPECT_EQ (m.plain ("clipEnable"), 1.0f);
    EXPECT_EQ (I::signalFlowStageButton (e, 5).getButtonText(), "6. Clip  [ON]");
    m.events().clear();
    // JUCE reports 0 for a menu closed without a choice, and 99 is an id the menu never contains.
    for (const auto item : { 0, 1, 7, 99 })
        I::chooseSignalFlowMenuItem (e, 5, item);
    I::chooseSignalFlowMenuItem (e, 4, 6);   // Overdrive has no switch
    EXPECT_TRUE (m.events().empty());
    // The editor is still on its opening page, so none of these choices navigated either.
    EXPECT_EQ (e.getCurrentPage(), Editor::performPageIndex);
}

TEST (SignalFlowSummary, GoToControlsOpensEachStagesPage)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    auto& gain = I::gainStagePage (e);

    struct Case
    {
        int stage, page;
        int sonicSection;   // -1: not the SONIC CONTROL page
        int gainSubPage;    // -1: not the GAIN STAGE page
    };
    const Case cases[] {
        { 0, Editor::gainStagePageIndex, -1, 0 },   { 1, Editor::sonicControlPageIndex, 0, -1 },
        { 2, Editor::filterMorphPageIndex, -1, -1 }, { 3, Editor::sonicControlPageIndex, 3, -1 },
        { 4, Editor::sonicControlPageIndex, 1, -1 }, { 5, Editor::sonicControlPageIndex, 2, -1 },
        { 6, Editor::sonicControlPageIndex, 4, -1 }, { 7, Editor::settingsPageIndex, -1, -1 },
        { 8, Editor::gainStagePageIndex, -1, 0 },   { 9, Editor::gainStagePageIndex, -1, 2 },
        { 10, Editor::gainStagePageIndex, -1, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stage);
        // Returning to the matrix page each time keeps a page left open by the previous stage from
        // satisfying the check.
        I::selectPage (e, Editor::matrixPageIndex);
        I::gainSubPage (e) = 1;
        // Lights a button that no case expects, without running its handler. For stage 10 the
        // sub-page is already the expected 1, so the button states are what show that the choice
        // did its work.
        gain.outputButton.setToggleState (true, juce::dontSendNotification);
        I::chooseSignalFlowMenuItem (e, c.stage, 2);

        EXPECT_EQ (e.getCurrentPage(), c.page);
        if (c.sonicSection >= 0)
            EXPECT_EQ (I::sonicSubPage (e), c.sonicSection);
        if (c.gainSubPage >= 0)
        {
            EXPECT_EQ (I::gainSubPage (e), c.gainSubPage);
            // Exactly one of the other three may be lit afterwards, the one matching the sub-page:
            // 0 input, 1 limiter, 2 monitor.
            EXPECT_FALSE (gain.outputButton.getToggleState());
            EXPECT_EQ (gain.inputButton.getToggleState(), c.gainSubPage == 0);
            EXPECT_EQ (gain.limiterButton.getToggleState(), c.gainSubPage == 1);
            EXPECT_EQ (gain.monitorButton.getToggleState(), c.gainSubPage == 2);
        }
    }
    // The list is never cleared in this test, so it covers all eleven stages: navigation must not
    // touch a parameter.
    EXPECT_TRUE (m.events().empty());
}

TEST (SignalFlowSummary, OneStageMenuAtATimeAndNoneOutsideTheList)
{
    OpenModulationEditor m;
    auto& e = m.editor();
    int requests = 0;
    // The lambda refers to a local counter, so the hook has to be cleared before this test
    // returns.
    tavo::ui::signalFlowModuleMenuTestHook() = [&requests] (int, juce::Component&) { ++requests; };

    I::showSignalFlowModuleMenu (e, 5);
    I::showSignalFlowModuleMenu (e, 6);   // the first is still open
    // The second call is dropped, not queued: a request for stage 6 has to be made again once the
    // first menu has closed.
    EXPECT_EQ (requests, 1);

    juce::PopupMenu::dismissAllActiveMenus();
    // Closing finishes through the message loop, so the call is repeated while messages are
    // pumped. Attempts made while the first menu still counts as open add nothing, and the first
    // accepted one brings the count to 2 and ends the wait.
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { I::showSignalFlowModuleMenu (e, 6); return requests == 2; }, 3000));
    juce::PopupMenu::dismissAllActiveMenus();
    // Lets the second menu finish closing while the editor and the counter still exist.
    tavo::test::pumpMessages (50);
    tavo::ui::signalFlowModuleMenuTestHook() = nullptr;
}
