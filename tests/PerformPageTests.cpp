// The perform page over a real processor: layout, the preset browser, the preset information,
// meters, the morph pad's parameter writes, and that an idle page neither writes nor paints.
#include <gtest/gtest.h>

#include "FilterTestSignals.h"
#include "core/FilterModelCatalogue.h"
#include "engine/filters/FilterSlotBank.h"
#include "presets/TAVOFactoryPresetBank.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/ParameterAccess.h"
#include "support/RectanglePrinting.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/kelo/performance/PerformPageComponent.h"
#include "ui/kelo/performance/PerformPageMorphPad.h"
#include "ui/kelo/performance/PerformPagePresetBrowser.h"
#include "ui/kelo/performance/PerformPageStereoMeter.h"
#include "ui/kelo/performance/PerformPageTexts.h"

#include <set>

namespace kelo::ui
{
// Gives the tests the page's inner parts. Nearly everything is returned by reference to the live
// component, so a result is valid no longer than its page.
struct PerformPageInspector
{
    using Page = PerformPageComponent;
    static Page::PresetBrowser& browser (Page& p) { return *p.browser; }
    static Page::MorphPad& pad (Page& p) { return *p.morphPad; }
    static Page::StereoMeter& inputMeter (Page& p) { return *p.inputMeter; }
    // Index 0 is the morph area, 1 the macros, and any other index the output. The rectangle is a
    // copy, so ask again after each resize.
    static juce::Rectangle<int> section (Page& p, int i) { return i == 0 ? p.morphArea : i == 1 ? p.macrosArea : p.outputArea; }
    static juce::Slider& macroKnob (Page& p, int i) { return p.macroKnobs[(size_t) i]; }
    static juce::Label& macroLabel (Page& p, int i) { return p.macroLabels[(size_t) i]; }
    // Searches the page's direct children and returns the first button with exactly this text. It
    // throws when there is none, so a renamed button fails the test at once instead of handing
    // back a null pointer. Callers who want to click must cast the result back to a button.
    static juce::Component& byText (Page& p, const juce::String& text)
    {
        for (auto* c : p.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (c); b != nullptr && b->getButtonText() == text)
                return *b;
        throw std::runtime_error ("no button " + text.toStdString());
    }
    static juce::Label& limiterStatus (Page& p) { return p.limiterStatusLabel; }
    static juce::Label& levelMatchStatus (Page& p) { return p.levelMatchStatusLabel; }
    static juce::Label& morphStatus (Page& p) { return p.morphStatusLabel; }
    static juce::Label& meterLabel (Page& p, bool input) { return input ? p.inputLabel : p.outputLabel; }
    static juce::Component& meter (Page& p, bool input) { return input ? (juce::Component&) *p.inputMeter : *p.outputMeter; }
};
} // namespace kelo::ui

using kelo::ui::PerformPageComponent;
using PerformAccess = kelo::ui::PerformPageInspector;
using R = juce::Rectangle<int>;
using Kind = tavo::test::HostNotificationRecorder::Event::Kind;

namespace
{
// Runs the message loop for a while so that queued work, such as the asynchronous click of
// triggerClick, is delivered before the next check.
void pump (int ms)
{
    tavo::test::pumpMessages (ms);
}

// Builds a mouse event in the component's own coordinates, with no modifiers and not marked as
// dragged. The press position equals the current position, so a handler that measures the distance
// from the press sees zero.
juce::MouseEvent mouseEventFor (juce::Component& c, juce::Point<float> position, int clicks = 1)
{
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, juce::Time::getCurrentTime(), position, juce::Time::getCurrentTime(), clicks, false };
}

using tavo::test::parameterIndex;
} // namespace

TEST (PerformPage, LaysOutItsSectionsAtTheEditorsSizes)
{
    tavo::test::OfflineHost host;
    PerformPageComponent page (host.processor());

    // The three sections fill the width between margins of 8: 8 + 509 = 517, a gap of 11 to 528,
    // 528 + 357 = 885, a gap of 11 to 896, and 896 + 264 = 1160, which is 1168 - 8.
    page.setSize (1168, 521);
    EXPECT_EQ (PerformAccess::byText (page, "<").getBounds(), R (663, 20, 38, 92));
    EXPECT_EQ (PerformAccess::byText (page, "Browse Presets").getBounds(), R (799, 20, 137, 92));
    EXPECT_EQ (PerformAccess::byText (page, "SOUND WIZARD").getBounds(), R (944, 20, 198, 92));
    EXPECT_EQ (PerformAccess::section (page, 0), R (8, 135, 509, 378));
    EXPECT_EQ (PerformAccess::section (page, 1), R (528, 135, 357, 378));
    EXPECT_EQ (PerformAccess::section (page, 2), R (896, 135, 264, 378));
    EXPECT_EQ (PerformAccess::pad (page).getBounds(), R (22, 177, 481, 276));
    EXPECT_EQ (PerformAccess::macroKnob (page, 0).getBounds(), R (547, 203, 150, 111));
    EXPECT_EQ (PerformAccess::meter (page, true).getBounds(), R (910, 200, 236, 38));
    EXPECT_EQ (PerformAccess::meter (page, false).getBounds(), R (910, 263, 236, 38));
    EXPECT_EQ (PerformAccess::byText (page, "Tone").getBounds(), R (910, 489, 114, 10));
    EXPECT_EQ (PerformAccess::byText (page, "Output").getBounds(), R (1032, 489, 114, 10));
    // The browser covers the whole page, over the header as well as the sections.
    EXPECT_EQ (PerformAccess::browser (page).getBounds(), R (0, 0, 1168, 521));

    // On a wide page the macros and output stop growing at 390 and 292 and the gap at 14; the
    // morph area takes the rest, here 1466. The last threshold row, at 1416, already has these
    // limits.
    page.setSize (2192, 1133);
    EXPECT_EQ (PerformAccess::section (page, 0), R (8, 138, 1466, 987));
    EXPECT_EQ (PerformAccess::section (page, 1), R (1488, 138, 390, 987));
    EXPECT_EQ (PerformAccess::section (page, 2), R (1892, 138, 292, 987));
    // The button row gets its height from the page: 34 here, against 10 at a page height of 521.
    EXPECT_EQ (PerformAccess::byText (page, "Tone").getBounds(), R (1906, 1077, 128, 34));

    // The width thresholds of the proportional layout.
    struct Threshold
    {
        // The cluster is the header's button group. The rows surround the points where a size
        // leaves its fixed minimum: the output is 225 wide up to 994 and 226 at 1000, and the
        // macros are 300 at 983 but 303 at 994.
        int width, cluster, outputWidth, macrosWidth, gap;
    };
    for (const auto& t : { Threshold { 1028, 420, 232, 313, 10 }, Threshold { 1100, 450, 249, 336, 10 },
                           Threshold { 994, 420, 225, 303, 9 },   Threshold { 1000, 420, 226, 305, 9 },
                           Threshold { 983, 420, 225, 300, 9 },   Threshold { 815, 420, 225, 300, 8 },
                           Threshold { 916, 420, 225, 300, 9 },   Threshold { 1416, 520, 292, 390, 14 } })
    {
        page.setSize (t.width, 600);
        // Measured from the left edge of the first button to the right edge of the last, so the
        // spaces between them count. At 1168 this would be 1142 - 663 = 479.
        EXPECT_EQ (PerformAccess::byText (page, "SOUND WIZARD").getRight() - PerformAccess::byText (page, "<").getX(), t.cluster) << t.width;
        EXPECT_EQ (PerformAccess::section (page, 2).getWidth(), t.outputWidth) << t.width;
        EXPECT_EQ (PerformAccess::section (page, 1).getWidth(), t.macrosWidth) << t.width;
        EXPECT_EQ (PerformAccess::section (page, 1).getX() - PerformAccess::section (page, 0).getRight(), t.gap) << t.width;
        EXPECT_EQ (PerformAccess::section (page, 2).getRight(), t.width - 8) << t.width;
    }

    // Too small for the sections: nothing negative, nothing fails.
    page.setSize (20, 10);
    for (auto* child : page.getChildren())
        EXPECT_GE (child->getWidth(), 0);
}

TEST (PerformPage, BrowserLayoutAndFilters)
{
    tavo::test::OfflineHost host;
    auto& processor = host.processor();
    const auto* bank = processor.getFactoryBank();
    ASSERT_NE (bank, nullptr);
    // The counting loops below run to this same number and index the bank's arrays with it, so a
    // changed bank has to stop the test here.
    ASSERT_EQ (processor.getNumPrograms(), 386);

    PerformPageComponent page (processor);
    auto& browser = PerformAccess::browser (page);

    // The browser is first laid out alone. Its list keeps 56 free on each side, 1200 - 112 = 1088,
    // and 92 below, 800 - 140 - 568.
    browser.setSize (1200, 800);
    EXPECT_EQ (browser.closeButton.getBounds(), R (1108, 38, 36, 38));
    EXPECT_EQ (browser.searchBox.getBounds(), R (56, 89, 413, 38));
    EXPECT_EQ (browser.categoryFilter.getBounds(), R (479, 89, 226, 38));
    EXPECT_EQ (browser.complexityFilter.getBounds(), R (715, 89, 130, 38));
    EXPECT_EQ (browser.favouritesToggle.getBounds(), R (855, 89, 289, 38));
    EXPECT_EQ (browser.list.getBounds(), R (56, 140, 1088, 568));
    EXPECT_EQ (browser.userPresetsButton.getBounds(), R (830, 724, 148, 38));
    EXPECT_EQ (browser.loadAndCloseButton.getBounds(), R (988, 724, 156, 38));

    // Resizing the page lays the browser out again and replaces the size set above. The same
    // margins give 1168 - 112 = 1056 and 521 - 140 - 92 = 289.
    page.setSize (1168, 521);
    EXPECT_EQ (browser.list.getBounds(), R (56, 140, 1056, 289));
    EXPECT_EQ (browser.loadAndCloseButton.getBounds(), R (956, 445, 156, 38));

    // The category items: the distinct top levels, sorted.
    std::set<juce::String> levels;
    // The set drops duplicates and sorts, which gives both the number of items and their order to
    // compare with.
    for (int i = 0; i < 386; ++i)
        levels.insert (kelo::ui::performtext::topLevelCategory (bank->categories[(size_t) i]));
    // One more than the distinct levels, for the entry that lets every category through.
    ASSERT_EQ (browser.categoryFilter.getNumItems(), (int) levels.size() + 1);
    EXPECT_EQ (browser.categoryFilter.getItemText (0), "All categories");
    EXPECT_EQ (browser.categoryFilter.getItemText (1), *levels.begin());

    // What each filter setting lets through, counted on the bank itself.
    auto countWhere = [&] (auto&& predicate)
    {
        // Counts over the bank and the processor without asking the browser, so a mistake in the
        // browser's filter cannot hide in the expected number.
        int n = 0;
        for (int i = 0; i < 386; ++i)
            n += predicate (i) ? 1 : 0;
        return n;
    };
    auto categoryOf = [&] (int i) { return kelo::ui::performtext::topLevelCategory (bank->categories[(size_t) i]); };
    const auto firstName = processor.getProgramName (0);
    // Item 1 is the first real category, as item 0 stands for all of them.
    const auto someCategory = browser.categoryFilter.getItemText (1);

    struct FilterCase
    {
        juce::String search;
        // This is an item index where 0 means all categories, while the complexity below is a
        // combo box id: 1 for all, 2 for presets without the complex flag, 3 for those with it.
        int categoryItem;
        int complexityId;
        std::function<bool (int)> expected;
    };
    // A search of blanks counts as none, and surrounding blanks and letter case do not matter. The
    // text may match either the preset's name or its top-level category. The last row sets two
    // filters, which both have to pass.
    const FilterCase cases[] {
        { "", 0, 1, [] (int) { return true; } },
        { "   ", 0, 1, [] (int) { return true; } },
        { "  " + firstName.toUpperCase() + " ", 0, 1,
          [&] (int i) { return processor.getProgramName (i).toLowerCase().contains (firstName.toLowerCase())
                               || categoryOf (i).toLowerCase().contains (firstName.toLowerCase()); } },
        { someCategory.toLowerCase(), 0, 1,
          [&] (int i) { return processor.getProgramName (i).toLowerCase().contains (someCategory.toLowerCase())
                               || categoryOf (i).toLowerCase().contains (someCategory.toLowerCase()); } },
        { "focused", 0, 1, [&] (int i) { return processor.getProgramName (i).toLowerCase().contains ("focused")
                                                || categoryOf (i).toLowerCase().contains ("focused"); } },
        { "", 1, 1, [&] (int i) { return categoryOf (i).equalsIgnoreCase (someCategory); } },
        { "", 0, 2, [&] (int i) { return ! bank->complexFlags[(size_t) i]; } },
        { "", 0, 3, [&] (int i) { return (bool) bank->complexFlags[(size_t) i]; } },
        { "", 1, 3, [&] (int i) { return bank->complexFlags[(size_t) i] && categoryOf (i).equalsIgnoreCase (someCategory); } },
    };
    for (const auto& c : cases)
    {
        // Every round sets all three filters, so nothing carries over from the case before.
        browser.searchBox.setText (c.search, true);
        browser.categoryFilter.setSelectedItemIndex (c.categoryItem, juce::sendNotificationSync);
        browser.complexityFilter.setSelectedId (c.complexityId, juce::sendNotificationSync);
        tavo::test::pumpMessages (10);   // the search box reports its text asynchronously
        EXPECT_EQ ((int) browser.getVisiblePrograms().size(), countWhere (c.expected))
            << "'" << c.search << "' " << c.categoryItem << " " << c.complexityId;
        EXPECT_EQ (browser.getNumRows(), (int) browser.getVisiblePrograms().size());
        // Filtering must keep the programs in ascending order, since rows are mapped to program
        // numbers through this vector.
        EXPECT_TRUE (std::is_sorted (browser.getVisiblePrograms().begin(), browser.getVisiblePrograms().end()));
    }
    // Cases 6 and 7 are the two complexity settings. If the bank had no preset of one kind, an
    // empty list would satisfy its case and prove nothing.
    EXPECT_GT (countWhere (cases[6].expected), 0);
    EXPECT_GT (countWhere (cases[7].expected), 0);

    // Favourites: with the callback unset nothing passes; with it set, exactly the favourites.
    browser.searchBox.setText ({}, true);
    // All other filters are opened first, so that the favourites toggle alone decides what is
    // left.
    browser.categoryFilter.setSelectedId (1, juce::sendNotificationSync);
    browser.complexityFilter.setSelectedId (1, juce::sendNotificationSync);
    browser.favouritesToggle.setToggleState (true, juce::sendNotificationSync);
    browser.refreshList();
    EXPECT_TRUE (browser.getVisiblePrograms().empty());
    // The callback belongs to the page, and the browser asks it while rebuilding its list. Setting
    // it does not rebuild anything by itself, hence the explicit refresh.
    page.isPresetFavourite = [] (int i) { return i == 5 || i == 40; };
    browser.refreshList();
    EXPECT_EQ (browser.getVisiblePrograms(), (std::vector<int> { 5, 40 }));
}

TEST (PerformPage, BrowserLoadsOnClickAndClosesOnDoubleClickLoadAndCloseOrEscape)
{
    tavo::test::OfflineHost host;
    PerformPageComponent page (host.processor());
    page.setSize (1168, 521);
    auto& browser = PerformAccess::browser (page);

    // Records the program number of each load request in order, so the checks can tell a second
    // request from a repeated one.
    std::vector<int> loaded;
    page.onLoadPreset = [&] (int i) { loaded.push_back (i); };

    // Opening selects the current program's row.
    EXPECT_FALSE (browser.isVisible());
    PerformAccess::byText (page, "Browse Presets").getProperties();
    // The click is posted to the message queue, so the browser is not open until the loop has run.
    dynamic_cast<juce::Button&> (PerformAccess::byText (page, "Browse Presets")).triggerClick();
    pump (20);
    EXPECT_TRUE (browser.isVisible());
    // No filter is set, so row and program number are the same here.
    EXPECT_EQ (browser.list.getSelectedRow(), host.processor().getCurrentProgram());

    // The handlers are called directly with a row number; the event's position plays no part in
    // choosing the row.
    const auto event = mouseEventFor (browser.list, {});
    browser.listBoxItemClicked (7, event);
    EXPECT_EQ (loaded, (std::vector<int> { 7 }));
    EXPECT_TRUE (browser.isVisible());

    // A row past the end of the list must not ask for a preset.
    browser.listBoxItemClicked (100000, event);
    EXPECT_EQ (loaded.size(), 1u);

    // The double-click handler loads by itself: called without a preceding click it adds exactly
    // one request, then closes the browser.
    browser.listBoxItemDoubleClicked (9, event);
    EXPECT_EQ (loaded, (std::vector<int> { 7, 9 }));
    EXPECT_FALSE (browser.isVisible());

    // Load and Close: nothing without a selection, the selected program otherwise.
    browser.setVisible (true);
    // Opening the browser may leave a row selected, so the selection is cleared to reach the case
    // where the button does nothing.
    browser.list.deselectAllRows();
    browser.loadAndCloseButton.triggerClick();
    pump (20);
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (loaded.size(), 2u);
    browser.list.selectRow (3);
    browser.loadAndCloseButton.triggerClick();
    pump (20);
    EXPECT_FALSE (browser.isVisible());
    // The selected row is translated through the visible programs, which matters as soon as a
    // filter makes row and program differ.
    EXPECT_EQ (loaded.back(), browser.getVisiblePrograms()[3]);

    // Escape: only without modifiers, also from the search box.
    browser.setVisible (true);
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_TRUE (browser.isVisible());
    // An ordinary key is reported as unused, so it stays available to other components.
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (browser.isVisible());

    // The search box leaves Escape, with or without modifiers, to the browser.
    browser.setVisible (true);
    // JUCE offers a key to the parent when a component returns false. If the text editor consumed
    // Escape, the browser could not close while the user types a search.
    EXPECT_FALSE (browser.searchBox.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (browser.searchBox.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_TRUE (browser.isVisible());
}

TEST (PerformPage, ShowsTheCurrentPresetAndFollowsTheHost)
{
    tavo::test::OfflineHost host;
    auto& processor = host.processor();
    const auto* bank = processor.getFactoryBank();
    ASSERT_NE (bank, nullptr);
    PerformPageComponent page (processor);

    // Works out the expected name, category and description from the processor and the bank, then
    // compares them with the page's labels. It does not refresh the page, so the caller must have
    // done that.
    auto expectShows = [&] (int program)
    {
        EXPECT_EQ (page.presetNameLabel.getText(), processor.getProgramName (program));
        const auto path = bank->categories[(size_t) program];
        // A preset without a category path shows a fixed text instead of an empty label.
        EXPECT_EQ (page.presetCategoryLabel.getText(), path.isEmpty() ? juce::String ("FACTORY PRESET") : path.toUpperCase());

        const auto tree = decodeFactoryPresetState (bank, program);
        // The stored description counts only if the preset's state marks it as authored, and a
        // missing mark means no. A description of nothing but blanks is trimmed to empty and also
        // leads to the fallback, which is made from the category and the complex flag.
        auto authored = (bool) tree.getProperty ("factoryPresetPurposeAuthored", false)
                            ? tree.getProperty ("factoryPresetDescription").toString().trim()
                            : juce::String();
        const auto expected = authored.isNotEmpty()
                                  ? authored
                                  : kelo::ui::performtext::fallbackDescription (path, bank->complexFlags[(size_t) program]);
        EXPECT_EQ (page.presetDescriptionLabel.getText(), expected) << program;
    };
    expectShows (processor.getCurrentProgram());

    // The page learns of a program change by polling: the label still shows the old name until the
    // timer callback runs. The test calls that callback itself instead of waiting.
    processor.setCurrentProgram (12);
    EXPECT_NE (page.presetNameLabel.getText(), processor.getProgramName (12));
    page.timerCallback();
    expectShows (12);
    // The hidden browser's selection follows as well, so it is right when the browser is next
    // opened.
    EXPECT_EQ (PerformAccess::browser (page).list.getSelectedRow(), 12);

    // The favourite star.
    EXPECT_EQ (page.favouriteButton.getButtonText(), "+");
    page.isPresetFavourite = [] (int i) { return i == 12; };
    // The favourite state is read from the callback during a refresh; assigning the callback
    // leaves the star unchanged.
    page.refreshPresetInfo();
    EXPECT_TRUE (page.isCurrentPresetFavourite());
    EXPECT_EQ (page.favouriteButton.getButtonText(), "*");
    EXPECT_EQ (page.favouriteButton.getTooltip(), "Remove current preset from Favorites");
    EXPECT_EQ (page.favouriteButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xffe0ad66).darker (0.58f));
    // This sets the shown state directly. The callback still names program 12 as a favourite, yet
    // the star changes, so the callback is not asked again here.
    page.setCurrentPresetFavourite (false);
    EXPECT_EQ (page.favouriteButton.getButtonText(), "+");
    EXPECT_EQ (page.favouriteButton.getTooltip(), "Add current preset to Favorites");
    EXPECT_EQ (page.favouriteButton.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff19232du);
}

TEST (PerformPage, MacroLabelsFollowTheRoutesAndStatusTextsTheSwitches)
{
    tavo::test::OfflineHost host;
    // Switches off every route first, because the starting preset may have macro routes that would
    // appear in the labels.
    for (int r = 1; r <= 48; ++r)
        host.setPlainValue ("modOn" + juce::String (r), 0.0f);
    // The arguments used here are the route's number, the source and the destination. Source 8 is
    // macro 1, so 10 is macro 3, and macro 2 is left without a route.
    ASSERT_TRUE (host.setRoute (1, 8, 4, 0.5f, 0));    // macro 1 → Cutoff
    ASSERT_TRUE (host.setRoute (2, 8, 4, 0.5f, 0));    // the same destination again
    ASSERT_TRUE (host.setRoute (3, 8, 6, 0.5f, 0));    // Drive
    ASSERT_TRUE (host.setRoute (4, 8, 7, 0.5f, 0));    // a third name is not shown
    ASSERT_TRUE (host.setRoute (5, 10, 30, 0.5f, 0));  // macro 3 → a destination without a short name
    ASSERT_TRUE (host.setRoute (6, 10, 31, 0.5f, 0));

    // The page is built after the routes are set and reads them while it is constructed; the label
    // checks need no timer tick.
    PerformPageComponent page (host.processor());
    // Four routes lead to two names: the repeated Cutoff is listed once, and the label ends after
    // the second distinct name. Macro 3 has two routes without a short name, which together give a
    // single Assigned.
    EXPECT_EQ (PerformAccess::macroLabel (page, 0).getText(), "MACRO 1  |  Cutoff + Drive");
    EXPECT_EQ (PerformAccess::macroLabel (page, 1).getText(), "MACRO 2");
    EXPECT_EQ (PerformAccess::macroLabel (page, 2).getText(), "MACRO 3  |  Assigned");
    EXPECT_EQ (PerformAccess::macroKnob (page, 1).getName(), "Macro 2");

    host.setParameter ("emergencyLimiter", 0.0f);
    host.setParameter ("loudnessMatch", 0.0f);
    host.setPlainValue ("morph", 0.25f);
    host.setPlainValue ("morphY", 0.75f);
    // Let pending messages arrive first, then tick the page once: the status texts and the pad's
    // position are refreshed by the timer callback.
    pump (20);
    page.timerCallback();
    EXPECT_EQ (PerformAccess::limiterStatus (page).getText(), "LIMITER OFF");
    EXPECT_EQ (PerformAccess::levelMatchStatus (page).getText(), "LEVEL MATCH OFF");
    EXPECT_EQ (PerformAccess::morphStatus (page).getText(), "X 0.250   Y 0.750");
    EXPECT_FLOAT_EQ (PerformAccess::pad (page).x, 0.25f);
    EXPECT_FLOAT_EQ (PerformAccess::pad (page).y, 0.75f);

    host.setParameter ("emergencyLimiter", 1.0f);
    host.setParameter ("loudnessMatch", 1.0f);
    pump (20);
    page.timerCallback();
    // The amount of gain reduction is not fixed by this test, so just the text around the number
    // is checked.
    EXPECT_TRUE (PerformAccess::limiterStatus (page).getText().startsWith ("LIMITER   GR -"));
    EXPECT_TRUE (PerformAccess::limiterStatus (page).getText().endsWith (" dB"));
    EXPECT_EQ (PerformAccess::levelMatchStatus (page).getText(), "OUTPUT FOLLOWS INPUT");
}

TEST (PerformPage, MeterAdvancesOncePerTickNotPerPaint)
{
    PerformPageComponent::StereoMeter meter (juce::Colour (0xff69c8e8));
    meter.setSize (236, 38);
    juce::Image image (juce::Image::ARGB, 236, 38, true);

    // These are the targets the meter moves towards. The bar and the hold get different values, so
    // that mixing them up would show.
    meter.firstBar = meter.secondBar = 60.0f / 63.0f;
    meter.firstHold = meter.secondHold = 62.0f / 63.0f;
    for (int i = 0; i < 10; ++i)
    {
        juce::Graphics g (image);
        meter.paintEntireComponent (g, false);
    }
    // Ten paints have left the bar at zero. If painting moved it, the meter's speed would depend
    // on how often the window is redrawn.
    EXPECT_EQ (meter.getSmoothed (0), 0.0f);

    for (int n = 1; n <= 12; ++n)
    {
        meter.advance();
        // Each tick closes 22% of the remaining distance. From zero towards 0.952 the bar reaches
        // about 0.210 after one tick, 0.373 after two and 0.904 after twelve.
        const auto expected = (60.0f / 63.0f) * (1.0f - std::pow (0.78f, (float) n));
        EXPECT_NEAR (meter.getSmoothed (0), expected, 1.0e-5f) << n;
        EXPECT_NEAR (meter.getSmoothed (1), expected, 1.0e-5f) << n;
        // The hold jumps to a higher target on the first tick, without the bar's smoothing.
        EXPECT_FLOAT_EQ (meter.getHold (0), 62.0f / 63.0f);
    }

    // With the targets at zero the hold falls by 6% of its value per tick, from 0.984 to 0.925
    // after one and about 0.722 after five.
    meter.firstBar = meter.secondBar = meter.firstHold = meter.secondHold = 0.0f;
    for (int n = 1; n <= 5; ++n)
    {
        meter.advance();
        EXPECT_NEAR (meter.getHold (0), (62.0f / 63.0f) * std::pow (0.94f, (float) n), 1.0e-5f) << n;
    }
}

TEST (PerformPage, MorphPadWritesOneGesturePerMove)
{
    tavo::test::OfflineHost host;
    auto& processor = host.processor();
    PerformPageComponent page (processor);
    page.setSize (1168, 521);
    auto& pad = PerformAccess::pad (page);
    const auto area = pad.getActiveArea();
    const auto morph = parameterIndex (processor, "morph");
    const auto morphY = parameterIndex (processor, "morphY");

    // Keeps the order in which the host was notified, but for one parameter. The two axes are
    // changed together, so their events are mixed in the full list.
    auto eventsFor = [&] (int index)
    {
        std::vector<Kind> kinds;
        for (const auto& e : host.notifications().events)
            if (e.parameterIndex == index)
                kinds.push_back (e.kind);
        return kinds;
    };
    auto lastValue = [&] (int index)
    {
        // Starts outside the range of 0 to 1, so an axis that was not written cannot pass for one
        // written with zero.
        float v = -1.0f;
        for (const auto& e : host.notifications().events)
            if (e.parameterIndex == index && e.kind == Kind::valueChanged)
                v = e.value;
        return v;
    };

    // A drag: one begin, the values, one end, for each axis. The press starts in the margin
    // and lands on the area's edge.
    host.notifications().clear();
    pad.mouseDown (mouseEventFor (pad, { 2.0f, 2.0f }));
    pad.mouseDrag (mouseEventFor (pad, { (float) area.getX() + (float) area.getWidth() * 0.25f, (float) area.getY() }));
    // The last position is the middle of the bottom edge. Y counts upwards, so this means X 0.5
    // and Y 0.
    pad.mouseDrag (mouseEventFor (pad, { (float) area.getCentreX(), (float) area.getBottom() }));
    pad.mouseUp (mouseEventFor (pad, { (float) area.getCentreX(), (float) area.getBottom() }));
    for (auto index : { morph, morphY })
    {
        const auto kinds = eventsFor (index);
        // A begin, at least one value and an end. The number of values in between is left open.
        ASSERT_GE (kinds.size(), 3u);
        EXPECT_EQ (kinds.front(), Kind::gestureBegin);
        EXPECT_EQ (kinds.back(), Kind::gestureEnd);
        EXPECT_EQ (std::count (kinds.begin(), kinds.end(), Kind::gestureBegin), 1);
        EXPECT_EQ (std::count (kinds.begin(), kinds.end(), Kind::gestureEnd), 1);
    }
    // The pixel centre is a whole number and can miss the exact middle, which is why X gets a
    // wider tolerance than Y on its edge.
    EXPECT_NEAR (lastValue (morph), 0.5f, 0.01f);
    EXPECT_NEAR (lastValue (morphY), 0.0f, 1.0e-6f);

    // Home: both axes to the middle in one gesture.
    host.notifications().clear();
    // A key press has no separate release to close a gesture, so the handler must send begin,
    // value and end itself. A gesture left open would keep the host believing the user still holds
    // the control.
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress (juce::KeyPress::homeKey)));
    for (auto index : { morph, morphY })
    {
        const auto kinds = eventsFor (index);
        EXPECT_EQ (kinds, (std::vector<Kind> { Kind::gestureBegin, Kind::valueChanged, Kind::gestureEnd }));
        EXPECT_FLOAT_EQ (lastValue (index), 0.5f);
    }

    // Shift makes the step fine; control, alt or command leave the key alone.
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
    // From the middle a fine step adds 0.0025. The plain Up step below adds 0.0125, five times as
    // much.
    EXPECT_FLOAT_EQ (pad.x, 0.5025f);
    EXPECT_TRUE (pad.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_FLOAT_EQ (pad.y, 0.5125f);
    // Cleared after the accepted keys, so that an empty list proves the refused keys wrote
    // nothing.
    host.notifications().clear();
    for (auto modifier : { juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier, juce::ModifierKeys::commandModifier })
        EXPECT_FALSE (pad.keyPressed (juce::KeyPress (juce::KeyPress::leftKey, modifier, 0)));
    EXPECT_FALSE (pad.keyPressed (juce::KeyPress ('q')));
    EXPECT_TRUE (host.notifications().events.empty());
    EXPECT_FLOAT_EQ (pad.x, 0.5025f);
}

TEST (PerformPage, IdlePageWritesNothingAndStopsPainting)
{
    tavo::test::OfflineHost host;
    auto& processor = host.processor();
    // Taken before the page exists, so changes made by its constructor count as well.
    const auto stateBefore = host.saveState();
    host.notifications().clear();

    // A page is painted only as part of a visible window, so it gets a real one on the desktop.
    juce::Component window;
    window.setSize (1168, 521);
    window.setOpaque (true);
    auto page = std::make_unique<PerformPageComponent> (processor);
    page->setSize (1168, 521);
    window.addAndMakeVisible (*page);
    window.setTopLeftPosition (tavo::test::offScreenPosition());   // no exposure by other tests' windows
    window.addToDesktop (0);
    window.setVisible (true);

    pump (1500);
    // First let the page reach its resting state, with the meters settled and the first paints
    // done, and then wait until the count stops rising. Counting from the start would include
    // those paints.
    tavo::test::pumpUntilQuiet ([&page] { return page->getPaintCount(); });
    const auto paintsSettled = page->getPaintCount();
    pump (500);
    // Without at least one paint, the equal counts below would also hold for a page that was not
    // drawn at all.
    EXPECT_GT (paintsSettled, 0);
    EXPECT_EQ (page->getPaintCount(), paintsSettled);
    EXPECT_TRUE (host.notifications().events.empty()) << host.notifications().events.size();
    EXPECT_EQ (host.saveState(), stateBefore);

    // The page goes first, while the window that contains it and the processor it reads still
    // exist.
    page.reset();
    window.removeFromDesktop();
}

TEST (PerformPage, PadCornersWriteTheMorphCorners)
{
    tavo::test::OfflineHost host;
    PerformPageComponent page (host.processor());
    page.setSize (1168, 521);
    auto& pad = PerformAccess::pad (page);
    const auto area = pad.getActiveArea().toFloat();

    // Badges: A bottom-left, B bottom-right, C top-left, D top-right; a press beyond the area
    // lands on its edge.
    const std::pair<juce::Point<float>, juce::Point<float>> corners[] {
        { area.getBottomLeft() + juce::Point<float> (-6.0f, 6.0f), { 0.0f, 0.0f } },
        { area.getBottomRight(), { 1.0f, 0.0f } },
        { area.getTopLeft() - juce::Point<float> (5.0f, 5.0f), { 0.0f, 1.0f } },
        { area.getTopRight(), { 1.0f, 1.0f } },
    };
    for (const auto& [point, expected] : corners)
    {
        // A press and release without a drag is enough to write both axes.
        pad.mouseDown (mouseEventFor (pad, point));
        pad.mouseUp (mouseEventFor (pad, point));
        EXPECT_FLOAT_EQ (host.getParameter ("morph"), expected.x) << point.toString();
        EXPECT_FLOAT_EQ (host.getParameter ("morphY"), expected.y) << point.toString();
    }
}

TEST (PerformPage, DraggingThePadToCornerCPlaysTheHighPassSlot)
{
    // Four filters on the legacy engine: low-pass in slots 0, 1 and 3, high-pass in slot 2, the
    // slot corner "C" (top-left, X 0 and Y 1) stands for.
    tavo::test::OfflineHost host;
    host.prepare (48000.0, 512);
    tavo::test::resetToLayoutDefaults (host.processor());
    const auto& catalogue = getModelCatalogue();
    // The model parameters below are set to catalogue indices, so the test first makes sure that 0
    // and 4 are the filter types it relies on.
    ASSERT_EQ (catalogue[0].family, FilterFamily::lowPass);
    ASSERT_EQ (catalogue[4].family, FilterFamily::highPass);
    for (auto slot : { 0, 1, 3 })
        host.setPlainValue (filterSlotModelIdentifiers[(size_t) slot], 0.0f);
    host.setPlainValue (filterSlotModelIdentifiers[2], 4.0f);
    host.setPlainValue ("morphCount", 1.0f);
    host.setPlainValue ("morphEngine", 0.0f);
    host.setPlainValue ("morphTimeMs", 0.0f);
    // X 0 and Y 0 is the bottom-left corner, which belongs to the low-pass in slot 0. The first
    // render is made there.
    host.setPlainValue ("morph", 0.0f);
    host.setPlainValue ("morphY", 0.0f);
    host.setParameter ("emergencyLimiter", 0.0f);
    host.setParameter ("loudnessMatch", 0.0f);

    // Mean level in dB over a band, from single-bin levels of the second half of the render.
    auto bandDb = [] (const std::vector<float>& s, double lowHz, double highHz)
    {
        double power = 0.0;
        int bins = 0;
        // The frequency grows by 8% per step, so the bins are evenly spaced on a logarithmic
        // scale: 16 of them from 60 to 200 Hz and 12 from 5 to 12 kHz.
        for (auto hz = lowHz; hz <= highHz; hz *= 1.08, ++bins)
            power += std::pow (filtertest::amplitudeAt (s, hz, 48000.0, 24000, 48000), 2.0);
        // Dividing by the number of bins makes two bands with different counts comparable. Powers
        // are averaged before the logarithm, so the factor is 10 and not 20.
        return 10.0 * std::log10 (power / bins);
    };
    struct Levels { double low, high; };
    auto renderNoise = [&]
    {
        // One second of noise, the same in both channels, so measuring the left output is enough.
        // The first half is left out of the measurement, which gives the filters time to settle.
        const auto samples = filtertest::noise (48000, 0.3f);
        juce::AudioBuffer<float> input (2, (int) samples.size());
        for (int ch = 0; ch < 2; ++ch)
            input.copyFrom (ch, 0, samples.data(), (int) samples.size());
        const auto output = host.render (input);
        const std::vector<float> left (output.getReadPointer (0), output.getReadPointer (0) + output.getNumSamples());
        return Levels { bandDb (left, 60.0, 200.0), bandDb (left, 5000.0, 12000.0) };
    };

    tavo::test::OpenEditor open (host.processor());
    auto& editor = open.editor();
    auto& page = EditorTestAccess::performPage (editor);
    // The mouse events below go through the window and reach the pad only if the page is really on
    // screen.
    ASSERT_TRUE (tavo::test::pumpUntil ([&page] { return page.isShowing(); }));
    auto& pad = PerformAccess::pad (page);
    ASSERT_TRUE (pad.isShowing());
    tavo::test::pumpMessages (200);

    const auto before = renderNoise();

    // A user's drag through the window, from the middle of the pad to beyond its top-left corner.
    host.notifications().clear();
    auto* peer = editor.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto area = pad.getActiveArea().toFloat();
    // The captured time belongs to the lambda and moves on by 20 ms per call, so the events carry
    // rising times as from a real mouse. An event without the left button acts as the release.
    auto send = [&, time = juce::Time::getCurrentTime().toMilliseconds()] (juce::Point<float> inPad, bool down) mutable
    {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                editor.getLocalPoint (&pad, inPad),
                                down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 20);
    };
    // The target lies 4 pixels outside the active area, so the drag also shows that positions
    // beyond the edge are limited to it.
    const auto corner = area.getTopLeft() - juce::Point<float> (4.0f, 4.0f);
    send (area.getCentre(), true);
    // Moves in quarters of the way with the button held, so the pad receives a drag with several
    // positions instead of one jump.
    for (auto t : { 0.25f, 0.5f, 0.75f, 1.0f })
        send (area.getCentre() + (corner - area.getCentre()) * t, true);
    send (corner, false);
    // Lets the messages caused by the drag arrive before the parameters are read.
    tavo::test::pumpMessages (100);

    EXPECT_FLOAT_EQ (host.getParameter ("morph"), 0.0f);
    EXPECT_FLOAT_EQ (host.getParameter ("morphY"), 1.0f);
    // However many moves the drag had, the host must see one unbroken gesture per axis, or it
    // could record the movement as several separate edits.
    for (auto* id : { "morph", "morphY" })
    {
        const auto index = parameterIndex (host.processor(), id);
        std::vector<Kind> kinds;
        for (const auto& e : host.notifications().events)
            if (e.parameterIndex == index)
                kinds.push_back (e.kind);
        ASSERT_GE (kinds.size(), 3u) << id;
        EXPECT_EQ (kinds.front(), Kind::gestureBegin) << id;
        EXPECT_EQ (kinds.back(), Kind::gestureEnd) << id;
        EXPECT_EQ (std::count (kinds.begin(), kinds.end(), Kind::gestureBegin), 1) << id;
        EXPECT_EQ (std::count (kinds.begin(), kinds.end(), Kind::gestureEnd), 1) << id;
    }

    // No parameter is set directly between the two renders, so the drag alone has to bring about
    // the changed sound.
    const auto after = renderNoise();
    // Each check compares two bands of the same render, so a gain common to both cancels out. A
    // difference of 12 dB is about a factor of four in amplitude, and its direction must turn
    // round as the low-pass gives way to the high-pass.
    EXPECT_GT (before.low - before.high, 12.0) << "low " << before.low << " dB, high " << before.high << " dB";
    EXPECT_GT (after.high - after.low, 12.0) << "low " << after.low << " dB, high " << after.high << " dB";
}
