/*
 * Checks the LED display's message text and its buttons. Message lines are cleaned and cut to a
 * limit, and a single slot holds the latest message with the time it ends; the tests pass the time
 * in, so no clock has to run. The button tests share a fixture that turns the display's callbacks
 * into strings, so the order of the calls can be compared as well as their values. A triggered
 * click arrives through the message queue, which is why the tests pump messages before they read a
 * result.
 */
#include "support/EditorTestSupport.h"
#include "ui/editor/readouts/LedMessages.h"
#include "ui/editor/readouts/RetroLedDisplay.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavo::ui;

namespace
{
juce::String repeated (const char* c, int n) { return juce::String::repeatedString (c, n); }

// Owns the text and end time that a view works on. The view writes through to these members, so
// the slot has to outlive it.
struct LedSlot
{
    juce::String text;
    double until = 0.0;
    LedMessageSlot view() { return { text, until }; }
};
} // namespace

TEST (LedMessages, LinesAreCleanedAndCutToTheirLimit)
{
    // The literal is split before the last "e!" because e is a hex digit and would otherwise be
    // taken into the escape before it.
    const auto accented = juce::String::fromUTF8 ("\xc3\x89t\xc3\xa9 \xc3\xa0 la cr\xc3\xa8me br\xc3\xbbl\xc3\xa9" "e!");
    // Guards the case below: only at exactly 22 characters does the text show that accented
    // letters of two bytes count once and that a full line is not cut.
    ASSERT_EQ (accented.length(), 22);

    // Runs of white space shrink to one space and the ends are trimmed, but the case of the
    // letters is kept. A line over its limit gives up three characters to the dots: 23 letters at
    // limit 22 become 19 and the dots.
    const struct
    {
        juce::String text;
        int maxChars;
        juce::String expected;
    } cases[] {
        { repeated ("t", 23), 22, repeated ("t", 19) + "..." },
        { repeated ("t", 22), 22, repeated ("t", 22) },
        { repeated ("l", 29), 28, repeated ("l", 25) + "..." },
        { "Choose the shape of the signal sent from this trigger into the modulation matrix.", 42,
          "Choose the shape of the signal sent fro..." },
        { "  one\ttwo\r\nthree   four  ", 42, "one two three four" },
        { accented, 22, accented },
        { "abcdef", 3, "..." },
        { "", 28, "" },
    };
    for (const auto& c : cases)
    {
        const auto fitted = fitLedLine (c.text, c.maxChars);
        EXPECT_EQ (fitted, c.expected) << c.text;
        // Three is the floor because the dots are not shortened, even under a smaller limit.
        EXPECT_LE (fitted.length(), juce::jmax (c.maxChars, 3));
    }
}

TEST (LedMessages, EmptyArgumentsTakeTheDefaults)
{
    LedSlot slot;
    // An empty heading becomes "System Info" and an empty last line "Ready", while the middle line
    // stays empty. The end time is the start plus the duration, 1000 + 4200.
    slot.view().show ({}, {}, {}, 4200, 1000.0);
    EXPECT_EQ (slot.text, "System Info\n\nReady");
    EXPECT_DOUBLE_EQ (slot.until, 5200.0);

    // Blanks are not an empty argument: the default is not taken, and cleaning then leaves the
    // heading empty.
    slot.view().show ("   ", "Quick Access Saved", "Loaded", 4200, 0.0);
    EXPECT_EQ (slot.text, "\nQuick Access Saved\nLoaded");
}

TEST (LedMessages, OnlyALiveMessageShows)
{
    LedSlot slot;
    auto view = slot.view();
    EXPECT_EQ (view.activeText (0.0), "");

    // The end falls on the start, 500, and a message shows only before its end.
    view.show ("Zero", {}, {}, 0, 500.0);
    EXPECT_EQ (view.activeText (500.0), "") << "a zero duration never shows";

    view.show ("First", "a", {}, 4200, 1000.0);
    // Replaces the first message and its end time of 5200 with 1100 + 1000 = 2100, even though the
    // first would have run longer.
    view.show ("Second", "b", {}, 1000, 1100.0);
    EXPECT_EQ (view.activeText (1500.0), "Second\nb\nReady");
    EXPECT_EQ (view.activeText (2099.0), "Second\nb\nReady");
    EXPECT_EQ (view.activeText (2100.0), "") << "the second message ends on its own time";
    EXPECT_EQ (view.activeText (3000.0), "") << "the earlier, longer message never returns";
    EXPECT_EQ (slot.text, "Second\nb\nReady") << "the slot keeps the expired text";

    // set takes the end as a point in time, not as a duration, so 5000 is still ahead at 4000.
    view.set ("Bottom control: Cutoff", 5000.0);
    EXPECT_EQ (view.activeText (4000.0), "Bottom control: Cutoff");
}

namespace
{
struct LedButtons : ::testing::Test
{
    // Declared before the display, which is built on this host's processor, so the processor is
    // destroyed after it.
    tavo::test::OfflineHost host;
    RetroLedDisplay led { host.processor(), host.processor().getParameterState() };
    std::vector<juce::String> calls;

    void SetUp() override
    {
        led.onRouteModeChosen = [this] (int v) { calls.push_back ("mode " + juce::String (v)); };
        led.onCurveStep = [this] (int v) { calls.push_back ("curve " + juce::String (v)); };
        led.onRangePreset = [this] (int v) { calls.push_back ("range " + juce::String (v)); };
        // Recorded as "used" because mode clicks report through this callback too, not just
        // changes of page.
        led.onRoutePageChanged = [this] { calls.push_back ("used"); };
    }
};
} // namespace

TEST_F (LedButtons, ConstructionCreatesElevenButtonsInOrder)
{
    const char* captions[] = { "OVERVIEW", "FILTER", "WAVEFORM", "TIPS", "<", ">", "<", ">", "+", "-", "+/-" };
    const char* tooltips[] = { "", "", "", "", "Previous tip page", "Next tip page", "Previous modulation-edit page",
                               "Next modulation-edit page", "", "", "" };
    const bool visible[] = { true, true, true, true, false, false, false, false, false, false, false };
    const juce::uint32 textOff[] = { 0xff8ea2b2, 0xff8ea2b2, 0xff8ea2b2, 0xff8ea2b2, 0xffd5e8f5, 0xffd5e8f5, 0xffd5e8f5,
                                     0xffd5e8f5, 0xffb9cbd8, 0xffb9cbd8, 0xffb9cbd8 };
    const juce::uint32 background[] = { 0, 0, 0, 0, 0xff172b3b, 0xff172b3b, 0xff172b3b, 0xff172b3b, 0xff182735, 0xff182735, 0xff182735 };

    // Buttons are looked up by child index, so the order in which the display adds them is part of
    // the check. More children may follow the eleven.
    ASSERT_GE (led.getNumChildComponents(), 11);
    for (int i = 0; i < 11; ++i)
    {
        auto* b = dynamic_cast<juce::TextButton*> (led.getChildComponent (i));
        ASSERT_NE (b, nullptr) << i;
        EXPECT_EQ (b->getButtonText(), captions[i]) << i;
        EXPECT_EQ (b->getTooltip(), tooltips[i]) << i;
        EXPECT_EQ (b->isVisible(), visible[i]) << i;
        EXPECT_FALSE (b->getClickingTogglesState()) << i;
        EXPECT_EQ (b->findColour (juce::TextButton::textColourOffId).getARGB(), textOff[i]) << i;
        EXPECT_EQ (b->findColour (juce::TextButton::buttonColourId).getARGB(), background[i]) << i;
    }
    EXPECT_EQ (led.routeMode, 0);
    EXPECT_EQ (led.routePage, 0);
    EXPECT_EQ (led.tipLineIndex, 0);
    EXPECT_EQ (led.getView(), RetroLedDisplay::overview);
}

TEST_F (LedButtons, ModeClicksFollowThePage)
{
    // The page decides what the same three buttons send. Page 0 sends the mode itself and is the
    // only one to change routeMode; page 1 sends a step of value - 1, so button 0 gives -1; page 2
    // sends the value as a range preset. "used" comes after the specific call.
    const struct
    {
        int page, value;
        std::vector<juce::String> expected;
        int routeMode;
    } cases[] {
        { 0, 1, { "mode 1", "used" }, 1 },
        { 0, 2, { "mode 2", "used" }, 2 },
        { 1, 0, { "curve -1", "used" }, 0 },
        { 1, 1, { "curve 0", "used" }, 0 },
        { 1, 2, { "curve 1", "used" }, 0 },
        { 2, 1, { "range 1", "used" }, 0 },
    };
    for (const auto& c : cases)
    {
        // The display is shared by the cases, so mode, page and recorded calls are put back before
        // each click.
        led.routeMode = 0;
        led.routePage = c.page;
        calls.clear();
        led.modeButtons[(size_t) c.value].triggerClick();
        tavo::test::pumpMessages (20);
        EXPECT_EQ (calls, c.expected) << c.page << " " << c.value;
        EXPECT_EQ (led.routeMode, c.routeMode) << c.page << " " << c.value;
    }
}

TEST_F (LedButtons, AModeClickWithoutCallbacksStillSetsTheMode)
{
    // Only the mode callback is removed; the click must skip it and still make the page callback.
    led.onRouteModeChosen = nullptr;
    led.modeButtons[1].triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_EQ (led.routeMode, 1);
    EXPECT_EQ (calls, std::vector<juce::String> { "used" });
}

TEST_F (LedButtons, PageButtonsStayWithinTheirPagesAndAlwaysReport)
{
    // Pages run from 0 to 2. Going back from 0 or on from 2 leaves the page where it is, yet the
    // callback still runs.
    const struct
    {
        int from;
        bool forward;
        int to;
    } cases[] { { 0, false, 0 }, { 0, true, 1 }, { 1, true, 2 }, { 2, true, 2 }, { 2, false, 1 } };
    for (const auto& c : cases)
    {
        led.routePage = c.from;
        calls.clear();
        (c.forward ? led.pageNextButton : led.pagePrevButton).onClick();
        tavo::test::pumpMessages (20);
        EXPECT_EQ (led.routePage, c.to) << c.from;
        EXPECT_EQ (calls, std::vector<juce::String> { "used" }) << c.from;
    }
}

TEST_F (LedButtons, ViewAndTipButtonsNeverToggle)
{
    // Overview comes last because the display starts in that view; clicked first, it would change
    // nothing and prove nothing.
    juce::TextButton* views[] = { &led.filterButton, &led.waveformButton, &led.tipsButton, &led.overviewButton };
    const RetroLedDisplay::View expected[] = { RetroLedDisplay::filter, RetroLedDisplay::waveform, RetroLedDisplay::tips,
                                               RetroLedDisplay::overview };
    for (int i = 0; i < 4; ++i)
    {
        views[i]->triggerClick();
        tavo::test::pumpMessages (20);
        EXPECT_EQ (led.getView(), expected[i]);
        EXPECT_FALSE (views[i]->getToggleState());
    }

    // Without help cards the tip index stays at 0 both ways.
    led.tipNextButton.triggerClick();
    led.tipPrevButton.triggerClick();
    tavo::test::pumpMessages (20);
    EXPECT_EQ (led.tipLineIndex, 0);
    // View and tip buttons must not run any of the recorded route callbacks.
    EXPECT_TRUE (calls.empty());
}
