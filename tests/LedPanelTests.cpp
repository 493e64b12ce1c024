/*
 * Tests the retro LED readout from the inside out: first the free functions that split text, build
 * help cards, lay out rectangles and compute marquee offset and glow, then the display component
 * that uses them. Fixture tests set the display's public fields directly, call a setter or update
 * method, and compare child bounds, captions, strings or rendered pixels. The later tests put the
 * display on the desktop to count real repaints, open it inside the full editor, and feed it
 * audio. Layout, text and state persist in the display, so within one test the order of calls and
 * table rows matters.
 */
#include "support/ComponentImages.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/readouts/LedText.h"
#include "ui/editor/readouts/RetroLedDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavo::ui;
using R = juce::Rectangle<int>;

namespace
{
using tavo::test::render;
using tavo::test::anyPixel;
// Five-letter words joined by single spaces give a length of 6 * count - 1, so 67 words make 401
// characters and chunk lengths can be worked out by hand.
juce::String words (int count)
{
    juce::StringArray w;
    for (int i = 0; i < count; ++i)
        w.add ("abcde");
    return w.joinIntoString (" ");
}

// A card is one string with its heading before the first line break and its body after it. Without
// a break the heading would be the whole card and the body would be empty.
juce::String cardHeading (const juce::String& card) { return card.upToFirstOccurrenceOf ("\n", false, false); }
juce::String cardBody (const juce::String& card) { return card.fromFirstOccurrenceOf ("\n", false, false); }

// Must stay wider than the 276 px text area of a 400 px panel, since the scrolling tests depend on
// it overflowing.
const juce::String longStatus = "This status sentence is much too long to fit the readout's text area in one line at all";

// The host is declared before the display because the display is built from its processor and
// parameter state, and members are destroyed in reverse order, so both outlive it.
struct LedPanel : ::testing::Test
{
    tavo::test::OfflineHost host;
    RetroLedDisplay led { host.processor(), host.processor().getParameterState() };

    // Every pixel coordinate in the fixture tests assumes this 400 by 120 size.
    void SetUp() override { led.setBounds (0, 0, 400, 120); }
};
} // namespace

TEST (LedText, LinesSplitAtAnyBreakAndStopAtThree)
{
    // The results are read at indices 1 to 3. A "\r\n" pair counts as one break, a fourth line is
    // dropped, missing lines come back empty, and spaces around a line are kept.
    const struct
    {
        juce::String text, title, line, status;
    } cases[] {
        { "Only a title", "Only a title", "", "" },
        { "A\nB\nC\nD", "A", "B", "C" },
        { "A\r\nB\rC", "A", "B", "C" },
        { "A\nB\n", "A", "B", "" },
        { "", "", "", "" },
        { "  A \n B ", "  A ", " B ", "" },
    };
    for (const auto& c : cases)
    {
        const auto l = splitLedLines (c.text);
        EXPECT_EQ (l[1], c.title) << c.text;
        EXPECT_EQ (l[2], c.line) << c.text;
        EXPECT_EQ (l[3], c.status) << c.text;
    }
    // The topic key joins title and status, both trimmed, and leaves out the live line. A changing
    // live value therefore keeps the same key.
    EXPECT_EQ (ledTopicKey (" T \nlive\n S "), "T\nS");
}

TEST (LedText, HelpCardsPackTheStatusIntoChunks)
{
    // Words are never cut here: 25 of them take 25 * 5 + 24 = 149 characters and a 26th would make
    // 155, so 67 words pack as 25, 25 and 17, the last chunk being 17 * 5 + 16 = 101 long.
    const auto chunks = packHelpChunks (words (67));
    ASSERT_EQ (chunks.size(), 3);
    const int lengths[] = { 149, 149, 101 };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (chunks[i].length(), lengths[i]);

    // Three status chunks become one WHAT IT DOES card and two MORE DETAIL cards, followed by the
    // live value and the tip, which makes five. Later tests rely on this count for the last tip
    // index, 4.
    const auto cards = helpCardsFor ("TITLE\nX 1.0\n" + words (67));
    const char* headings[] = { "WHAT IT DOES", "MORE DETAIL", "MORE DETAIL", "CURRENT READOUT", "TRY THIS" };
    ASSERT_EQ (cards.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (cardHeading (cards[i]), headings[i]);
    // The live line has no full stop of its own, so one is added before the fixed sentence.
    EXPECT_EQ (cardBody (cards[3]), "X 1.0. This readout updates as the focused control, modulation or engine state changes.");

    // A status of nothing but spaces counts as empty: one stock help card replaces the chunks,
    // leaving three cards.
    const auto empty = helpCardsFor ("TITLE\n\n   ");
    ASSERT_EQ (empty.size(), 3);
    EXPECT_EQ (empty[0], "WHAT IT DOES\nSelect or move a control to see what it changes and how it affects the sound.");
    EXPECT_EQ (empty[1], "CURRENT READOUT\nNo live value is available for this item. This readout updates as the focused control, "
                         "modulation or engine state changes.");
    // A live line that already ends in a full stop does not get a second one.
    EXPECT_EQ (cardBody (helpCardsFor ("T\nSynced to host.\nS")[1]),
               "Synced to host. This readout updates as the focused control, modulation or engine state changes.");
    EXPECT_EQ (cardHeading (empty[2]), "TRY THIS");

    // Tabs, line breaks and runs of spaces all collapse to one space before packing, so line
    // breaks in a status do not force a new card.
    EXPECT_EQ (packHelpChunks ("one\ttwo\r\nthree   four"), juce::StringArray ("one two three four"));
}

TEST (LedText, TheFirstMatchingTipRuleWins)
{
    // Rows with two possible matches pin the rule order: CUTOFF with morph in its help gets the
    // morph tip, and Drive with filter in its help gets the filter tip. Matching looks at title
    // and help and ignores case, and Width, which matches no rule, gets the general tip.
    // Reordering the rules would change these answers.
    const struct
    {
        const char* title;
        const char* help;
        const char* tipStart;
    } cases[] {
        { "CUTOFF", "Moves the morph position", "Route a slow LFO or envelope to Morph X/Y" },
        { "Cutoff", "", "Open the Filter view while adjusting" },
        { "Drive", "filter drive", "Open the Filter view while adjusting" },
        { "Tone", "saturation amount", "Raise drive gradually" },
        { "Route 3", "", "Start with one route at a modest amount." },
        { "Output", "", "Compare at matched loudness" },
        { "Width", "Spreads the image", "Move the control slowly through its full range" },
    };
    for (const auto& c : cases)
        EXPECT_TRUE (tryThisTip (c.title, c.help).startsWith (c.tipStart)) << c.title << " / " << c.help;
}

TEST (LedPanelLayout, ButtonsAndVisualizerAt400By120)
{
    // The last two arguments choose the extra buttons: the third gives the tip arrows, the fourth
    // the page arrows and mode buttons. Rectangles that were not asked for stay empty.
    const auto l = LedPanelLayout::forSize (400, 120, false, true);
    // Inside 6 px margins, 108 px of height holds four 24 px buttons and three 4 px gaps. The
    // column is 96 px wide and ends 7 px from the right edge, at 393.
    const R views[] = { { 297, 6, 96, 24 }, { 297, 34, 96, 24 }, { 297, 62, 96, 24 }, { 297, 90, 96, 24 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (l.viewButtons[(size_t) i], views[i]) << i;
    // The visualizer starts 7 px in and ends at 291, leaving 6 px before the button column at 297.
    EXPECT_EQ (l.visualizer, R (7, 6, 284, 108));
    // The mode buttons step by 71 px, 66 of button and 5 of gap, and end at 285, inside the
    // visualizer's area.
    const R modes[] = { { 77, 85, 66, 24 }, { 148, 85, 66, 24 }, { 219, 85, 66, 24 } };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (l.modeButtons[(size_t) i], modes[i]) << i;
    EXPECT_EQ (l.pagePrev, R (220, 10, 30, 25));
    EXPECT_EQ (l.pageNext, R (254, 10, 30, 25));
    EXPECT_TRUE (l.tipPrev.isEmpty());

    // The tip arrows take the same place as the page arrows, which works because the two sets are
    // shown in different views.
    const auto tips = LedPanelLayout::forSize (400, 120, true, false);
    EXPECT_EQ (tips.tipPrev, R (220, 10, 30, 25));
    EXPECT_EQ (tips.tipNext, R (254, 10, 30, 25));
    EXPECT_TRUE (tips.pagePrev.isEmpty());
    EXPECT_TRUE (tips.modeButtons[0].isEmpty());

    // Narrow panels keep an 84 px column; the last view button takes what is left.
    const auto narrow = LedPanelLayout::forSize (300, 90, false, false);
    // Of 78 px inner height, the three gaps leave 66, and 66 / 4 = 16.5 is cut to 16. The buttons
    // start at 6, 26, 46 and 66, and the last reaches down to 84, which makes it 18 high.
    EXPECT_EQ (narrow.viewButtons[0], R (209, 6, 84, 16));
    EXPECT_EQ (narrow.viewButtons[3], R (209, 66, 84, 18));
    EXPECT_EQ (narrow.visualizer, R (7, 6, 196, 78));
}

TEST_F (LedPanel, ChildrenFollowTheViewAndTheRoutePanel)
{
    // No view has been set yet, so this is the state right after the first resize: view buttons
    // placed, visualizer placed but hidden, no mode buttons.
    EXPECT_EQ (led.overviewButton.getBounds(), R (297, 6, 96, 24));
    EXPECT_EQ (led.tipsButton.getBounds(), R (297, 90, 96, 24));
    EXPECT_EQ (led.visualizer.getBounds(), R (7, 6, 284, 108));
    EXPECT_FALSE (led.visualizer.isVisible());
    // The text area spans x 13 to 289, which is 276 px, just inside the visualizer's 7 to 291.
    EXPECT_EQ (led.textArea(), juce::Range<int> (13, 289));
    for (auto& b : led.modeButtons)
        EXPECT_FALSE (b.isVisible());

    // A plain field, so nothing moves when it is written. The setView call that follows is what
    // lays out and shows the route buttons.
    led.routeViewActive = true;
    led.setView (RetroLedDisplay::overview);
    EXPECT_EQ (led.modeButtons[0].getBounds(), R (77, 85, 66, 24));
    EXPECT_EQ (led.modeButtons[2].getBounds(), R (219, 85, 66, 24));
    EXPECT_EQ (led.pagePrevButton.getBounds(), R (220, 10, 30, 25));
    EXPECT_TRUE (led.pageNextButton.isVisible());
    // The route starts on its first page, so only the forward arrow is enabled.
    EXPECT_FALSE (led.pagePrevButton.isEnabled());
    EXPECT_TRUE (led.pageNextButton.isEnabled());
    EXPECT_TRUE (led.modeButtons[0].getToggleState());

    // The route flag stays on through all rows, yet the route buttons show only in the overview.
    // The visualizer's mode is checked only where it is visible, so the 0 in the last two rows is
    // just filler.
    const struct
    {
        RetroLedDisplay::View view;
        bool visualizer, tipButtons, routeButtons;
        int mode;
    } cases[] {
        { RetroLedDisplay::filter, true, false, false, 1 },
        { RetroLedDisplay::waveform, true, false, false, 0 },
        { RetroLedDisplay::tips, false, true, false, 0 },
        { RetroLedDisplay::overview, false, false, true, 0 },
    };
    for (const auto& c : cases)
    {
        led.setView (c.view);
        EXPECT_EQ (led.visualizer.isVisible(), c.visualizer) << c.view;
        EXPECT_EQ (led.tipNextButton.isVisible(), c.tipButtons) << c.view;
        EXPECT_EQ (led.modeButtons[1].isVisible(), c.routeButtons) << c.view;
        EXPECT_EQ (led.pagePrevButton.isVisible(), c.routeButtons) << c.view;
        if (c.visualizer)
            EXPECT_EQ (led.visualizer.getMode(), c.mode) << c.view;
    }
    EXPECT_EQ (led.visualizer.waveOverlay, 2);
}

TEST_F (LedPanel, ModeCaptionsFollowThePage)
{
    led.routeViewActive = true;
    // Captions depend on the page, and only page 0 shows the current mode as a toggle; -1 means no
    // button is lit. Out-of-range pages take the captions of the range page, but the arrows still
    // compare the raw number: 7 can only go back, -1 only forward.
    const struct
    {
        int page, mode;
        const char* captions[3];
        int toggled;
        bool prev, next;
    } cases[] {
        { 0, 1, { "+", "-", "+/-" }, 1, false, true },
        { 1, 1, { "PREV", "LINE", "NEXT" }, -1, true, true },
        { 2, 2, { "FULL", "LOW", "HIGH" }, -1, true, false },
        { 7, 0, { "FULL", "LOW", "HIGH" }, -1, true, false },
        { -1, 0, { "FULL", "LOW", "HIGH" }, -1, false, true },
        { 0, 2, { "+", "-", "+/-" }, 2, false, true },
    };
    for (const auto& c : cases)
    {
        led.routePage = c.page;
        led.routeMode = c.mode;
        // Page and mode are plain fields, so the captions, toggles and arrow states stay old until
        // this call.
        led.updateModeButtons();
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (led.modeButtons[(size_t) i].getButtonText(), c.captions[i]) << c.page;
            EXPECT_EQ (led.modeButtons[(size_t) i].getToggleState(), i == c.toggled) << c.page << " " << i;
        }
        EXPECT_EQ (led.pagePrevButton.isEnabled(), c.prev) << c.page;
        EXPECT_EQ (led.pageNextButton.isEnabled(), c.next) << c.page;
        EXPECT_EQ (led.routePageWord(), c.page == 0 ? "LEVEL" : c.page == 1 ? "SHAPE" : "RANGE") << c.page;
    }
    // The last row left the page at 0.
    EXPECT_EQ (led.routePageWord(), "LEVEL");
}

TEST_F (LedPanel, RoutePanelTextsUseTheRouteOrTheFallbacks)
{
    // The separator is a bullet with three spaces on each side, written as UTF-8 bytes so the
    // source file's encoding does not matter.
    const juce::String dot = juce::CharPointer_UTF8 ("   \xe2\x80\xa2   ");
    // The level page leads with the route's own title, not the live line under it.
    led.ledText = "LFO1 > Cutoff\nDST 1.2 kHz\nS";
    // No route parameter has been set here, so the details show the starting values. On the level
    // page any mode other than 0 or 1 reads as Bipolar, as the row with mode 5 shows.
    const struct
    {
        int page, mode;
        juce::String header, value, detail;
    } cases[] {
        { 0, 0, "ROUTE 1" + dot + "LEVEL" + dot + "1/3", "LFO1 > Cutoff", "Positive" + dot + "Amount 0%" },
        { 0, 1, "ROUTE 1" + dot + "LEVEL" + dot + "1/3", "LFO1 > Cutoff", "Negative" + dot + "Amount 0%" },
        { 0, 5, "ROUTE 1" + dot + "LEVEL" + dot + "1/3", "LFO1 > Cutoff", "Bipolar" + dot + "Amount 0%" },
        { 1, 0, "ROUTE 1" + dot + "SHAPE" + dot + "2/3", "Linear", "Curve 50%" + dot + "Slew 0.0 ms" },
        { 2, 0, "ROUTE 1" + dot + "RANGE" + dot + "3/3", "Output Window", "Minimum 0%" + dot + "Maximum 100%" },
        // A page past the last or below the first reads as the range page, page number included.
        { 7, 0, "ROUTE 1" + dot + "RANGE" + dot + "3/3", "Output Window", "Minimum 0%" + dot + "Maximum 100%" },
        { -1, 0, "ROUTE 1" + dot + "RANGE" + dot + "3/3", "Output Window", "Minimum 0%" + dot + "Maximum 100%" },
    };
    for (const auto& c : cases)
    {
        led.routePage = c.page;
        led.routeMode = c.mode;
        EXPECT_EQ (led.routeHeaderText(), c.header) << c.page;
        EXPECT_EQ (led.routeValueAndDetail().first, c.value) << c.page;
        EXPECT_EQ (led.routeValueAndDetail().second, c.detail) << c.page;
    }
}

TEST_F (LedPanel, RouteValuesComeFromTheRouteAndRoundHalvesAway)
{
    auto& state = host.processor().getParameterState();
    // Exact raw values, so that halves stay halves.
    auto set = [&] (const juce::String& id, float value)
    {
        // The raw value is written straight into the atomic, past the parameter's own range and
        // step handling. The pointer is null for an unknown ID, and the assertion then leaves only
        // this lambda, not the whole test.
        auto* raw = state.getRawParameterValue (id);
        ASSERT_NE (raw, nullptr) << id;
        raw->store (value);
    };
    set ("modAmount12", -0.125f);
    set ("modCurve12", 2.6f);
    set ("modCurveParam12", 0.625f);
    set ("modMin12", 0.125f);

    const juce::String dot = juce::CharPointer_UTF8 ("   \xe2\x80\xa2   ");
    // The route number is the suffix of the parameter ID, so "modAmount" is looked up as
    // "modAmount12".
    led.routeNumber = 12;
    EXPECT_FLOAT_EQ (led.routeParameterValue ("modAmount", 0.0f), -0.125f);
    // An ID that does not exist yields the fallback passed in.
    EXPECT_FLOAT_EQ (led.routeParameterValue ("noSuchField", 0.25f), 0.25f);
    EXPECT_TRUE (led.routeHeaderText().startsWith ("ROUTE 12"));

    led.routePage = 0;
    // The amount is shown without its sign: 0.125 * 100 = 12.5, rounded away from zero to 13.
    // "Positive" comes from the route mode, still 0, and not from the sign of the amount.
    EXPECT_EQ (led.routeValueAndDetail().second, "Positive" + dot + "Amount 13%");
    led.routePage = 1;
    // The stored curve value 2.6 is not whole, yet it still resolves to a named curve.
    EXPECT_EQ (led.routeValueAndDetail().first, "S-Curve");
    // 0.625 gives 62.5, which rounds up to 63. Rounding halves to even would give 62.
    EXPECT_TRUE (led.routeValueAndDetail().second.startsWith ("Curve 63%")) << led.routeValueAndDetail().second;
    led.routePage = 2;
    EXPECT_TRUE (led.routeValueAndDetail().second.startsWith ("Minimum 13%"));
}

TEST_F (LedPanel, ReadoutTextRestartsTheMarqueeAndTheTips)
{
    // 67 words give five cards, so there is room to step forward twice.
    led.setReadoutText ("Cutoff\n1.2 kHz\n" + words (67), false, false, true);
    led.setView (RetroLedDisplay::tips);
    led.tipNextButton.onClick();
    led.tipNextButton.onClick();
    ASSERT_EQ (led.tipLineIndex, 2);

    // The marquee start time is compared with a strict greater-than, so the short sleep makes sure
    // that a restart would get a later time.
    const auto started = led.statusLineStartMs;
    juce::Thread::sleep (5);

    // The marquee restarts on a new status line, the tips on a new topic. A new live value touches
    // neither; a new title resets the tips but lets the line run on.
    const struct
    {
        juce::String text;
        bool marqueeRestarts;
        int tipIndex;
    } cases[] {
        { "Cutoff\n1.3 kHz\n" + words (67), false, 2 },
        { "Resonance\n1.3 kHz\n" + words (67), false, 0 },
    };
    for (const auto& c : cases)
    {
        // Set again for each row, because a row that resets the tips leaves the index at 0.
        led.tipLineIndex = 2;
        led.setReadoutText (c.text, false, false, true);
        EXPECT_EQ (led.statusLineStartMs > started, c.marqueeRestarts) << c.text;
        EXPECT_EQ (led.tipLineIndex, c.tipIndex) << c.text;
    }

    led.tipLineIndex = 2;
    // One word fewer changes the status, and with it the topic key, so both the marquee and the
    // tips start over.
    led.setReadoutText ("Resonance\n1.3 kHz\n" + words (66), false, false, true);
    EXPECT_GT (led.statusLineStartMs, started);
    EXPECT_EQ (led.tipLineIndex, 0);

    // A shorter deck pulls the index back onto its last card.
    led.tipLineIndex = 4;
    led.setReadoutText ("Resonance\n1.4 kHz\n" + words (66), true, false, true);
    EXPECT_EQ (led.tipLineIndex, 4);
    led.setReadoutText ("Resonance\n1.4 kHz\n" + words (66), true, false, false);
    EXPECT_EQ (led.tipLineIndex, 4);
    EXPECT_TRUE (led.readoutFlagA);
    EXPECT_FALSE (led.scrollStatusLine);
    led.tipLineIndex = 9;
    // This call does the clamping: 9 becomes 4, the last card, where only the back arrow is
    // enabled.
    led.updateLineButtons();
    EXPECT_EQ (led.tipLineIndex, 4);
    EXPECT_FALSE (led.tipNextButton.isEnabled());
    EXPECT_TRUE (led.tipPrevButton.isEnabled());
}

TEST (LedMarquee, RestsThenTravelsAt42PixelsPerSecond)
{
    // One round is a 900 ms rest plus the travel. A 100 px line travels 142 px, its own width and
    // 42 more, at 0.042 px per ms, so the round lasts about 4281 ms.
    const auto period = LedMarquee::periodMs (100.0);
    EXPECT_NEAR (period, 142.0 / 0.042 + 900.0, 1e-9);
    // After the rest the offset is (elapsed - 900) * 0.042, so 1900 ms gives 42 px. Time before
    // the start reads as 0, and time past one period wraps: 1400 ms into the second round gives
    // 500 * 0.042 = 21 px.
    const struct
    {
        double elapsed, offset;
    } cases[] { { -50.0, 0.0 }, { 0.0, 0.0 }, { 900.0, 0.0 }, { 1900.0, 42.0 }, { 2900.0, 84.0 }, { period + 450.0, 0.0 },
                { period + 1400.0, 21.0 } };
    for (const auto& c : cases)
        EXPECT_NEAR (LedMarquee::offset (100.0, c.elapsed), c.offset, 1e-6) << c.elapsed;
}

TEST_F (LedPanel, OnlyAWideStatusInOverviewScrolls)
{
    // Scrolling needs all three at once: the overview, permission through the last argument, and a
    // status wider than the text area. Each failing row breaks just one of them.
    const struct
    {
        juce::String text;
        bool scroll;
        RetroLedDisplay::View view;
        bool expected;
    } cases[] {
        { "T\nL\n" + longStatus, true, RetroLedDisplay::overview, true },
        { "T\nL\nFits", true, RetroLedDisplay::overview, false },
        { "T\nL\n   ", true, RetroLedDisplay::overview, false },
        { "T\nL\n" + longStatus, false, RetroLedDisplay::overview, false },
        { "T\nL\n" + longStatus, true, RetroLedDisplay::tips, false },
        { "T\nL\n" + longStatus, true, RetroLedDisplay::filter, false },
    };
    for (const auto& c : cases)
    {
        led.setView (c.view);
        led.setReadoutText (c.text, false, false, c.scroll);
        EXPECT_EQ (led.needsScrollRepaint(), c.expected) << c.text << " " << c.view;
    }
}

TEST (LedGlow, PulsesWithTheAlertLevel)
{
    // The pulse follows sin (0.012 * t), so its peak comes about 131 ms in.
    const auto quarter = juce::MathConstants<double>::halfPi / 0.012;   // sin = 1
    // At full level the alpha swings 18 either side of 28, from 10 to 46. The level scales the
    // result, so 0.5 gives 23 at the peak, and levels above 1 count as 1.
    const struct
    {
        float level;
        double timeMs;
        int alpha;
    } cases[] {
        { 0.003f, quarter, 0 }, { 0.0f, quarter, 0 }, { 1.0f, quarter, 46 }, { 1.0f, 3.0 * quarter, 10 },
        { 1.0f, 0.0, 28 }, { 2.0f, quarter, 46 }, { 0.5f, quarter, 23 },
    };
    for (const auto& c : cases)
        EXPECT_EQ ((int) ledGlowAlpha (c.level, c.timeMs), c.alpha) << c.level << " " << c.timeMs;
    // A full cycle lasts 2 * pi / 0.012, about 524 ms.
    EXPECT_EQ ((int) ledGlowAlpha (1.0f, quarter + juce::MathConstants<double>::twoPi / 0.012), 46) << "one period later";
}

TEST_F (LedPanel, PaintDrawsTheFrameGlowAndStoresTheAlert)
{
    led.alertLevel = 0.0f;
    const auto calm = render (led);
    led.alertLevel = 1.0f;
    const auto alert = render (led);
    // Paint records the level it drew, limited to 1, which is why the level of 3 below also reads
    // back as 1.
    EXPECT_FLOAT_EQ (led.lastPaintedAlert, 1.0f);
    led.alertLevel = 3.0f;
    render (led);
    EXPECT_FLOAT_EQ (led.lastPaintedAlert, 1.0f);

    // The border colour on the left edge, and a redder body under the glow.
    const auto border = calm.getPixelAt (0, 60);
    EXPECT_GT (border.getAlpha(), 0);
    // A spot near the bottom left corner, clear of the text and the buttons, shows the plain body
    // colour.
    const auto body = calm.getPixelAt (8, 112), glowing = alert.getPixelAt (8, 112);
    EXPECT_GT ((int) glowing.getRed(), (int) body.getRed() + 2);

    // The selected view's plate is tinted with the cyan accent; the others are grey.
    const auto selected = calm.getPixelAt (340, 8), other = calm.getPixelAt (340, 36);
    EXPECT_GT ((int) selected.getBlue(), (int) other.getBlue() + 10);
    // The accent is read at paint time, so changing the field and rendering again is enough to
    // turn the plate from cyan to violet.
    led.accentMode = 1;
    const auto violet = render (led).getPixelAt (340, 8);
    EXPECT_GT ((int) violet.getRed(), (int) selected.getRed() + 10);

    // Rows that omit the last value get false. Painting starts at 22 px of width and 14 px of
    // height; one pixel less in either direction leaves the image empty.
    const struct
    {
        int w, h;
        bool drawn;
    } sizes[] { { 21, 60 }, { 22, 60, true }, { 60, 13 }, { 60, 14, true } };
    for (const auto& s : sizes)
    {
        led.setSize (s.w, s.h);
        juce::Image own (juce::Image::ARGB, s.w, s.h, true);
        juce::Graphics g (own);
        // Calling paint directly leaves the child buttons out, so a drawn pixel can only come from
        // the panel itself.
        led.paint (g);
        EXPECT_EQ (anyPixel (own), s.drawn) << s.w << "x" << s.h;
    }
}

TEST_F (LedPanel, OverviewShowsTheLinesTheLogoOrTheRoutePanel)
{
    led.setReadoutText ("MORPH X\nX 0.500\nFits", false, false, true);
    const auto lines = render (led);

    juce::Image logo (juce::Image::ARGB, 60, 30, true);
    logo.clear (logo.getBounds(), juce::Colours::red);
    led.setLogoImage (logo);
    const auto withLogo = render (led);
    // This point lies near the middle of the text area, where the centred logo covers the lines.
    const auto centre = withLogo.getPixelAt (150, 60);
    EXPECT_GT ((int) centre.getRed(), 180) << "the logo, drawn at 0.88 opacity";
    EXPECT_LT ((int) centre.getGreen(), 80);

    // Only the flag changes, and the logo stays set: the route panel takes precedence over it in
    // the overview.
    led.routeViewActive = true;
    const auto route = render (led);
    EXPECT_LT ((int) route.getPixelAt (150, 60).getRed(), 180) << "the route panel hides the logo";

    // The title is drawn near white from the text area's left edge.
    auto brightIn = [] (const juce::Image& image, R area)
    {
        // Scans for a single near-white pixel, so the check does not depend on the exact shape of
        // the glyphs.
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.85f)
                    return true;
        return false;
    };
    EXPECT_TRUE (brightIn (lines, { 15, 8, 60, 30 }));
    // The strip left of x = 14 must stay dark, or the text would be starting outside its area.
    EXPECT_FALSE (brightIn (lines, { 0, 8, 14, 30 }));
}

TEST (LedPanelRepaints, TimerAndUnchangedTextRepaintOnlyWhileScrolling)
{
    tavo::test::OfflineHost host;
    tavo::test::PaintCounting<RetroLedDisplay> led { host.processor(), host.processor().getParameterState() };
    led.setBounds (0, 0, 400, 120);
    led.setTopLeftPosition (tavo::test::offScreenPosition());
    // Repaint requests reach paint only for a component that is showing on the desktop, so the
    // panel gets a window of its own, placed off screen.
    led.addToDesktop (0);
    led.setVisible (true);
    // The first paints of a new window arrive through the message loop. They must drain before a
    // count is taken as the baseline.
    tavo::test::pumpUntilQuiet ([&] { return led.paints; });

    led.setReadoutText ("T\nL\nFits", false, false, true);
    tavo::test::pumpUntilQuiet ([&] { return led.paints; });

    const auto quiet = led.paints;
    led.setReadoutText ("T\nL\nFits", false, false, true);
    tavo::test::pumpMessages (300);
    EXPECT_EQ (led.paints, quiet) << "an unchanged fitting line repaints nothing";

    led.setReadoutText ("T\nL\n" + longStatus, false, false, true);
    // More than three further paints rule out the single repaint caused by the text change itself.
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { return led.paints > quiet + 3; }, 5000)) << "a scrolling line animates";

    // The text is the same and only the permission to scroll is withdrawn, which must be enough to
    // stop the animation.
    led.setReadoutText ("T\nL\n" + longStatus, false, false, false);
    tavo::test::pumpUntilQuiet ([&] { return led.paints; });
    const auto stopped = led.paints;
    tavo::test::pumpMessages (300);
    EXPECT_EQ (led.paints, stopped) << "no scrolling allowed, no timer repaints";

    led.setReadoutText ("T\nL\n" + longStatus, false, false, true);
    // The line is allowed to scroll again, so hiding is the only thing left that can stop the
    // repaints.
    led.setVisible (false);
    tavo::test::pumpUntilQuiet ([&] { return led.paints; });
    const auto hidden = led.paints;
    tavo::test::pumpMessages (300);
    EXPECT_EQ (led.paints, hidden) << "a hidden panel is not repainted";
    led.removeFromDesktop();
}

// The running line repaints when it has moved by a pixel, and not while it stands: resting at
// the start, or held by a clock that does not advance.
TEST (LedPanelRepaints, RunningLineRepaintsOnlyWhenItMoves)
{
    tavo::test::OfflineHost host;
    tavo::test::PaintCounting<RetroLedDisplay> led { host.processor(), host.processor().getParameterState() };
    double clockMs = 1.0e6;
    // The display takes its time from this function. Timers keep firing while messages are pumped,
    // but the line moves only when the test changes clockMs.
    led.clock = [&clockMs] { return clockMs; };
    led.setBounds (0, 0, 400, 120);
    led.setTopLeftPosition (tavo::test::offScreenPosition());
    led.addToDesktop (0);
    led.setVisible (true);
    led.setReadoutText ("T\nL\n" + longStatus, false, false, true);
    tavo::test::pumpUntilQuiet ([&] { return led.paints; });

    // Times since the line was shown; the line rests for 900 ms, then travels 0.042 px a millisecond.
    const auto start = clockMs, period = LedMarquee::periodMs (led.statusLineWidth());
    // The stages build on each other, since each compares with the position painted last. 1302 ms
    // stays quiet because 16.88 px is still pixel 16, as painted at 1300. At period + 100 the line
    // jumps from 21 px back to 0, and at period + 400 it still rests there.
    const struct
    {
        const char* stage;
        double elapsedMs;
        bool repaints;
    } stages[] {
        { "resting", 300.0, false },
        { "travelling", 1300.0, true },          // 16.8 px along
        { "clock held", 1300.0, false },
        { "less than a pixel on", 1302.0, false }, // 16.88 px: the same pixel
        { "a step on", 1400.0, true },           // 21 px
        { "back at the start", period + 100.0, true },
        { "resting again", period + 400.0, false },
    };
    for (const auto& s : stages)
    {
        clockMs = start + s.elapsedMs;
        const auto before = led.paints;
        if (s.repaints)
        {
            EXPECT_TRUE (tavo::test::pumpUntil ([&] { return led.paints > before; }, 5000)) << s.stage;
            tavo::test::pumpUntilQuiet ([&] { return led.paints; });
        }
        else
        {
            // Absence of a paint cannot be waited for, so this pumps for a fixed 300 ms and then
            // compares the counts.
            tavo::test::pumpMessages (300);
            EXPECT_EQ (led.paints, before) << s.stage;
        }
    }
    led.removeFromDesktop();
}

TEST (LedPanelInEditor, PlacedPanelLaysOutItsChildrenAndPushesWriteNothing)
{
    tavo::test::OpenEditor open;
    auto& editor = open.editor();
    editor.stopTimer();   // the editor's tick steers the alert glow; here the test sets it by hand
    auto& led = EditorTestAccess::ledPanel (editor);
    // An assertion and not an expectation, because the bounds below mean nothing if the editor
    // never placed the panel.
    ASSERT_GT (led.getWidth(), 100);

    // Both flags are false because a newly opened editor shows neither the tips nor the route
    // panel.
    const auto expected = LedPanelLayout::forSize (led.getWidth(), led.getHeight(), false, false);
    EXPECT_EQ (led.overviewButton.getBounds(), expected.viewButtons[0]);
    EXPECT_EQ (led.tipsButton.getBounds(), expected.viewButtons[3]);
    EXPECT_EQ (led.visualizer.getBounds(), expected.visualizer);

    // Counts value changes and gestures over all parameters, since a control bound to one could
    // write to it or begin a gesture when its display is merely updated.
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        int changes = 0, gestures = 0;
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override { ++gestures; }
    } counter;
    auto& params = open.processor().getParameters();
    for (auto* p : params)
        p->addListener (&counter);

    led.setReadoutText ("Cutoff\n1.2 kHz\n" + longStatus, false, false, true);
    for (auto view : { RetroLedDisplay::tips, RetroLedDisplay::filter, RetroLedDisplay::waveform, RetroLedDisplay::overview })
        led.setView (view);
    led.routeViewActive = true;
    led.routeNumber = 3;
    led.alertLevel = 0.6f;
    led.updateModeButtons();
    led.resized();
    led.repaint();
    // The snapshot paints at once, which is what brings the alert level of 0.6 into
    // lastPaintedAlert.
    editor.createComponentSnapshot (editor.getLocalBounds());
    // Gives changes that are delivered through the message loop time to arrive before the counts
    // are checked.
    tavo::test::pumpMessages (200);
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (counter.gestures, 0);
    EXPECT_GT (led.lastPaintedAlert, 0.5f);

    // The parameters hold plain pointers to the counter, a local variable, so it has to be removed
    // from each one before it goes out of scope.
    for (auto* p : params)
        p->removeListener (&counter);
}

TEST (LedPanelVisualizer, WaveformViewShowsTheSameNewestAudioAsThePerformVisualizer)
{
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    auto& processor = host.processor();
    RetroLedDisplay led { processor, processor.getParameterState() };
    kelo::ui::VisualizerComponent perform (processor, processor.getParameterState());
    // The standalone visualizer is activated by hand; the one in the panel gets its state from
    // setView.
    perform.setActive (true);
    led.setView (RetroLedDisplay::waveform);

    juce::AudioBuffer<float> input (2, 512);
    // The channels are one radian apart in phase, so swapped or merged channels would show up as
    // different samples.
    for (int i = 0; i < 512; ++i)
        for (int ch = 0; ch < 2; ++ch)
            input.setSample (ch, i, 0.4f * std::sin (0.05f * (float) i + (float) ch));
    host.render (input);
    // Both visualizers tick after the same single block. The second must still find all the audio,
    // so reading by one may not use it up for the other.
    led.visualizer.tick();
    perform.tick();

    // Without this, two visualizers that both received nothing would hold equal silence and pass
    // the comparison.
    ASSERT_TRUE (led.visualizer.hasReceivedAudio());
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_EQ (led.visualizer.getOutputAudio().getSample (0, i), perform.getOutputAudio().getSample (0, i)) << i;
        ASSERT_EQ (led.visualizer.getInputAudio().getSample (1, i), perform.getInputAudio().getSample (1, i)) << i;
    }
    // Ties the comparison to the real signal: the captured input must start at the same sample as
    // the block that was sent in.
    EXPECT_EQ (led.visualizer.getInputAudio().getSample (0, 7), input.getSample (0, 7));
}
