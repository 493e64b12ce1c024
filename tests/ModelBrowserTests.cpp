// The model browser: its layout, filters, search, favourites, keys and selection.
#include <gtest/gtest.h>

#include "core/FilterModelCatalogue.h"
#include "ui/kelo/performance/ModelBrowserComponent.h"

using kelo::ui::ModelBrowserComponent;

namespace
{
using Rect = juce::Rectangle<int>;

// Catalogue indices whose family is one of these.
std::vector<int> modelsOfFamilies (std::initializer_list<int> families)
{
    // Indices come out in ascending catalogue order, without duplicates, and the list is empty
    // when no model belongs to the families.
    std::vector<int> found;
    const auto& catalogue = getModelCatalogue();
    for (int i = 0; i < (int) catalogue.size(); ++i)
        if (std::find (families.begin(), families.end(), (int) catalogue[(size_t) i].family) != families.end())
            found.push_back (i);
    return found;
}

// Flips the state silently and then runs the handler once by hand. A notifying setToggleState
// would run onClick itself, so the handler would run twice.
void clickToggle (juce::ToggleButton& toggle)
{
    toggle.setToggleState (! toggle.getToggleState(), juce::dontSendNotification);
    toggle.onClick();
}

// The text is set without a change message and the handler called directly, so the list is already
// filtered on return and no messages need pumping.
void search (ModelBrowserComponent& browser, const juce::String& text)
{
    browser.searchBox.setText (text, false);
    browser.searchBox.onTextChange();
}
} // namespace

TEST (ModelBrowser, LaysOutSearchTogglesAndList)
{
    ModelBrowserComponent browser;
    // The expected rectangles keep a 10 px margin: the search box ends at 469, a gap of 5 leads to
    // the clear button at 474, and that ends at 510. The list ends at 222 + 368 = 590.
    browser.setSize (520, 600);
    EXPECT_EQ (browser.searchBox.getBounds(), Rect (10, 28, 459, 42));
    EXPECT_EQ (browser.clearSearchButton.getBounds(), Rect (474, 28, 36, 42));
    EXPECT_EQ (browser.lpToggle.getBounds(), Rect (10, 78, 122, 30));
    EXPECT_EQ (browser.allToggle.getBounds(), Rect (385, 78, 125, 30));
    EXPECT_EQ (browser.favoriteButton.getBounds(), Rect (264, 186, 54, 30));
    EXPECT_EQ (browser.modelList.getBounds(), Rect (10, 222, 500, 368));

    // At rest: the whole catalogue, row 0 selected, the clear button off.
    EXPECT_EQ (browser.filteredModels.size(), getModelCatalogue().size());
    EXPECT_EQ (browser.getSelectedModel(), 0);
    EXPECT_FALSE (browser.clearSearchButton.isEnabled());
}

// Each case changes a fresh browser and compares its list with a predicate run over the whole
// catalogue. Vectors compare element by element, so the filtered list must also keep catalogue
// order.
TEST (ModelBrowser, FiltersAsTables)
{
    struct Case
    {
        const char* name;
        std::function<void (ModelBrowserComponent&)> set;
        std::function<bool (int index)> expected;
    };

    const auto& catalogue = getModelCatalogue();
    auto family = [&] (int i) { return (int) catalogue[(size_t) i].family; };
    // Uses the browser's own tagging, so the LP and HP rows check the filtering and not which tag
    // a model gets.
    auto tag = [&] (int i) { return ModelBrowserComponent::categoryTagFor (catalogue[(size_t) i]); };
    auto path = [&] (int i) { return juce::String (catalogue[(size_t) i].path).toLowerCase(); };

    // Category toggles widen the list (LP or HP), while the character toggles narrow it (smooth
    // and tight), so digital with analog leaves nothing. The last two rows set plain members and
    // must call applyFilter themselves; the allowed index 500 must add no entry.
    const Case cases[] = {
        { "LP on", [] (auto& b) { clickToggle (b.lpToggle); }, [&] (int i) { return tag (i) == "LP"; } },
        { "LP and HP", [] (auto& b) { clickToggle (b.lpToggle); clickToggle (b.hpToggle); }, [&] (int i) { return tag (i) == "LP" || tag (i) == "HP"; } },
        { "digital", [] (auto& b) { clickToggle (b.digitalToggle); }, [&] (int i) { return family (i) == 4 || family (i) == 5 || family (i) == 9; } },
        { "digital and analog", [] (auto& b) { clickToggle (b.digitalToggle); clickToggle (b.analogToggle); }, [] (int) { return false; } },
        { "smooth and tight", [] (auto& b) { clickToggle (b.smoothToggle); clickToggle (b.tightToggle); },
          [&] (int i) { return path (i).contains ("smooth") && path (i).contains ("tight"); } },
        { "Z-mode compatible", [] (auto& b) { b.zModeCompatibleOnly = true; b.applyFilter(); },
          [&] (int i) { return family (i) <= 3 || family (i) == 7; } },
        { "allowed", [] (auto& b) { b.allowedModels = { 3, 5, 500 }; b.restrictToAllowed = true; b.applyFilter(); },
          [] (int i) { return i == 3 || i == 5; } },
    };

    for (const auto& c : cases)
    {
        ModelBrowserComponent browser;
        c.set (browser);
        std::vector<int> expected;
        for (int i = 0; i < (int) catalogue.size(); ++i)
            if (c.expected (i))
                expected.push_back (i);
        EXPECT_EQ (browser.filteredModels, expected) << c.name;
    }
}

TEST (ModelBrowser, SearchNeedsEveryWord)
{
    const auto lowPass = modelsOfFamilies ({ 0 });
    const auto motion = modelsOfFamilies ({ 10 });
    auto contains = [] (const std::vector<int>& list, int i) { return std::find (list.begin(), list.end(), i) != list.end(); };

    ModelBrowserComponent browser;
    search (browser, "lp");
    for (auto i : lowPass)
        EXPECT_TRUE (contains (browser.filteredModels, i)) << i;
    // Kept now because the next search replaces the list; it is the upper bound for "LP-Smooth"
    // further down.
    const auto lpCount = browser.filteredModels.size();

    search (browser, "low pass");
    for (auto i : lowPass)
        EXPECT_TRUE (contains (browser.filteredModels, i)) << i;
    // Models of family 10 must match "low pass" as well, so the search is no plain family filter.
    // The size check below makes sure it still leaves something out.
    for (auto i : motion)
        EXPECT_TRUE (contains (browser.filteredModels, i)) << i;
    EXPECT_LT (browser.filteredModels.size(), getModelCatalogue().size());

    // Punctuation splits words: "LP-Smooth" needs both "lp" and "smooth".
    search (browser, "LP-Smooth");
    // A second required word can only narrow the "lp" result, never add to it.
    EXPECT_LE (browser.filteredModels.size(), lpCount);
    for (auto i : browser.filteredModels)
        EXPECT_TRUE (juce::String (getModelCatalogue()[(size_t) i].path).containsIgnoreCase ("smooth")) << i;
}

TEST (ModelBrowser, CategoryTogglesKeepAllExactlyWhenNoneIsOn)
{
    ModelBrowserComponent browser;
    // The helper switches All off first, so it is the handler that has to switch it back on.
    clickToggle (browser.allToggle);   // clicking All while on leaves it on
    EXPECT_TRUE (browser.allToggle.getToggleState());

    clickToggle (browser.lpToggle);
    EXPECT_FALSE (browser.allToggle.getToggleState());
    for (auto i : browser.filteredModels)
        EXPECT_EQ (ModelBrowserComponent::categoryTagFor (getModelCatalogue()[(size_t) i]), "LP");

    // Switching off the last category brings All back, and with it the full list.
    clickToggle (browser.lpToggle);
    EXPECT_TRUE (browser.allToggle.getToggleState());
    EXPECT_EQ (browser.filteredModels.size(), getModelCatalogue().size());
}

TEST (ModelBrowser, SearchKeepsOrClearsTheSelection)
{
    ModelBrowserComponent browser;
    // Lower-cases, turns punctuation into spaces, merges runs such as "__" into one space and
    // trims the ends.
    EXPECT_EQ (ModelBrowserComponent::normalizeSearchText ("  LP-Smooth__x.y/z  "), "lp smooth x y z");

    search (browser, "zzzzqqq");
    EXPECT_TRUE (browser.filteredModels.empty());
    // -1 means no selection; an empty list has no row to fall back on.
    EXPECT_EQ (browser.getSelectedModel(), -1);
    EXPECT_TRUE (browser.clearSearchButton.isEnabled());
    // Nothing was selected when the search is cleared, so row 0 is chosen, as in a new browser.
    browser.clearSearchButton.onClick();
    EXPECT_EQ (browser.getSelectedModel(), 0);
    EXPECT_FALSE (browser.clearSearchButton.isEnabled());

    // A model still listed stays selected through a search and its clearing.
    const auto lowPass = modelsOfFamilies ({ 0 });
    // The second low-pass model, so that a fallback to row 0 would show up as a different
    // selection.
    browser.selectModelById (lowPass[1]);
    search (browser, "low");
    EXPECT_EQ (browser.getSelectedModel(), lowPass[1]);
    // Escape clears the search text and reports the key as handled.
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (browser.searchBox.getText().isEmpty());
    EXPECT_EQ (browser.getSelectedModel(), lowPass[1]);
}

TEST (ModelBrowser, AHiddenModelLeavesNoRowSelected)
{
    ModelBrowserComponent browser;
    clickToggle (browser.lpToggle);
    const auto lowPass = modelsOfFamilies ({ 0 });
    const auto notch = modelsOfFamilies ({ 3 });
    // front() on an empty vector is undefined, so the test stops here if the family has no models.
    ASSERT_FALSE (notch.empty());

    browser.selectModelById (lowPass.back());
    EXPECT_EQ (browser.getSelectedModel(), lowPass.back());
    // This model is filtered out by LP. The old row must not stay selected, or the browser would
    // show a choice nobody made.
    browser.selectModelById (notch.front());
    EXPECT_EQ (browser.getSelectedModel(), -1);

    // Filtering again still puts row 0 up.
    browser.applyFilter();
    EXPECT_EQ (browser.modelList.getSelectedRow(), 0);
}

TEST (ModelBrowser, KeysFavouritesAndPicks)
{
    ModelBrowserComponent browser;
    browser.setSize (520, 600);
    const auto last = (int) browser.filteredModels.size() - 1;

    // With no row selected, Up starts from the last row and Down from the first. At either end the
    // selection stays put instead of wrapping round.
    browser.modelList.deselectAllRows();
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_EQ (browser.modelList.getSelectedRow(), last);
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (browser.modelList.getSelectedRow(), last);
    browser.modelList.deselectAllRows();
    browser.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_EQ (browser.modelList.getSelectedRow(), 0);
    browser.keyPressed (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_EQ (browser.modelList.getSelectedRow(), 0);
    // With Shift held the key is not consumed, so false is returned.
    EXPECT_FALSE (browser.keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0)));

    // The favourite column marks without picking; the name picks.
    std::vector<int> picked;
    browser.onModelSelected = [&] (int i) { picked.push_back (i); };
    // Only x varies: 12 lands in the favourite column and 40 on the name.
    const auto event = [&] (float x)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, 10.0f }, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &browser, &browser, juce::Time(), { x, 10.0f }, juce::Time(), 1, false);
    };
    browser.listBoxItemClicked (2, event (12.0f));
    EXPECT_TRUE (picked.empty());
    // Favourites hold catalogue indices, not row numbers, so they stay valid when filtering moves
    // the rows.
    EXPECT_EQ (browser.favorites, (std::set<int> { browser.filteredModels[2] }));
    browser.listBoxItemClicked (2, event (40.0f));
    EXPECT_EQ (picked, (std::vector<int> { browser.filteredModels[2] }));

    // With the favourites filter, unmarking the selected model drops its row.
    browser.modelList.selectRow (2);
    clickToggle (browser.favoritesToggle);
    ASSERT_EQ (browser.filteredModels.size(), 1u);
    browser.favoriteButton.onClick();
    EXPECT_TRUE (browser.filteredModels.empty());
    EXPECT_EQ (browser.getSelectedModel(), -1);
    // Return is consumed even with nothing selected, but it picks nothing, so the count stays at
    // one.
    EXPECT_TRUE (browser.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (picked.size(), 1u);
}
