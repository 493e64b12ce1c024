/*
 * Narrows a catalogue of models to the rows the filters let through and reports the one picked.
 * Catalogue order is kept: filteredModels holds catalogue indices, and a list row is a position in
 * that vector, so a row must be translated before it leaves the class. A change to the search text
 * or to a toggle ends in applyFilter, which tests each model with passesFilters and refreshes the
 * list. Clicks, double clicks and Return pick through chooseModelAtRow, which checks the row,
 * calls onModelSelected and then closes the call-out. Favourites are catalogue indices too, so
 * rebuilding the rows leaves them intact.
 */
#include "ui/kelo/performance/ModelBrowserComponent.h"

#include "core/FilterModelCatalogue.h"
#include "ui/kelo/KeloFonts.h"

namespace kelo::ui
{
namespace
{
// Motion-plane models fall into the category of the response each variant plays.
constexpr const char* motionPlaneTags[] = { "LP", "BP", "BP", "HP", "HP", "LP", "LP", "All", "All", "All", "BP" };

// Indexed by the family number, so the entries must stay in the order of the FilterFamily values.
// They let a search such as "lp" find a model whose path lacks those letters.
constexpr const char* familyKeywords[] = {
    "low pass lowpass lp",
    "high pass highpass hp",
    "band pass bandpass bp",
    "notch band stop bandstop",
    "comb",
    "phaser phase all pass allpass",
    "formant vowel",
    "peak peaking shelf eq",
    "hybrid blend",
    "custom drawn",
    "motion plane nonlinear progressive acid low pass lowpass high pass highpass band pass bandpass notch region output stage analog",
};

// The lists hold FilterFamily values cast to int, numbered as in familyKeywords. Renumbering the
// enum means updating each list passed here.
bool familyIn (int family, std::initializer_list<int> families)
{
    return std::find (families.begin(), families.end(), family) != families.end();
}
} // namespace

// Wires the controls first and fills the list last, since applyFilter reads the toggles, the
// search box and the list. With no earlier selection, that first pass selects row 0.
ModelBrowserComponent::ModelBrowserComponent() : catalogue (getModelCatalogue())
{
    searchBox.setMultiLine (false);
    searchBox.setTextToShowWhenEmpty ("Search models...", juce::Colour (0xff94a3ae));
    searchBox.onTextChange = [this] { searchChanged(); };
    searchBox.onReturnKey = [this] { chooseModelAtRow (modelList.getSelectedRow()); };
    searchBox.onEscapeKey = [this] { clearSearchOrDismiss(); };

    clearSearchButton.setTooltip ("Clear search");
    clearSearchButton.setEnabled (false);
    clearSearchButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff17212d));
    clearSearchButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff234569));
    clearSearchButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffacb8c0));
    clearSearchButton.onClick = [this] { clearSearch(); };

    // All must start on: with all four category toggles off, passesFilters would reject every
    // model.
    allToggle.setToggleState (true, juce::dontSendNotification);
    for (auto* toggle : { &lpToggle, &bpToggle, &hpToggle, &allToggle })
        toggle->onClick = [this, toggle] { categoryClicked (*toggle); };
    for (auto* toggle : { &smoothToggle, &tightToggle, &digitalToggle, &analogToggle, &favoritesToggle })
        toggle->onClick = [this] { applyFilter(); };
    // The buttons flip their own state before onClick runs, so the handlers above read the new
    // state.
    for (auto* toggle : { &lpToggle, &bpToggle, &hpToggle, &allToggle, &smoothToggle, &tightToggle, &digitalToggle, &analogToggle, &favoritesToggle })
        toggle->setClickingTogglesState (true);

    favoriteButton.setName (juce::CharPointer_UTF8 ("\xe2\x98\x85"));
    favoriteButton.setTooltip ("Toggle favorite on selected model");
    favoriteButton.onClick = [this]
    {
        // The catalogue index is taken rather than the row, because the applyFilter call below may
        // move or remove the row.
        const auto index = getSelectedModel();
        if (index < 0)
            return;
        // erase returns how many entries it removed, so 0 means the model was not a favourite and
        // has to be added.
        if (! favorites.erase (index))
            favorites.insert (index);
        // A full rebuild is needed because the favourites filter may now hide this model.
        applyFilter();
    };

    modelList.setModel (this);
    modelList.setRowHeight (42);
    modelList.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    modelList.setOutlineThickness (0);

    for (auto* child : std::initializer_list<juce::Component*> { &searchBox, &clearSearchButton, &lpToggle, &bpToggle, &hpToggle, &allToggle,
                                                                 &smoothToggle, &tightToggle, &digitalToggle, &analogToggle, &favoritesToggle,
                                                                 &favoriteButton, &modelList })
        addAndMakeVisible (*child);

    // Listening on both children lets the arrow keys move through the list while the caret stays
    // in the search field.
    searchBox.addKeyListener (this);
    modelList.addKeyListener (this);
    applyFilter();
}

ModelBrowserComponent::~ModelBrowserComponent()
{
    // The children hold raw pointers to this object and outlive the destructor body, so they are
    // detached here.
    searchBox.removeKeyListener (this);
    modelList.removeKeyListener (this);
    modelList.setModel (nullptr);
}

// Lower-cases the text, turns each of / _ - . into a space, squeezes runs of spaces and trims the
// ends, so "Low-Pass / A_B" becomes "low pass a b". The query and the model text both go through
// it, which makes their separators interchangeable. The replacement string must stay as long as
// the list of separators.
juce::String ModelBrowserComponent::normalizeSearchText (const juce::String& text)
{
    auto result = text.toLowerCase().replaceCharacters ("/_-.", "    ");
    while (result.contains ("  "))
        result = result.replace ("  ", " ");
    return result.trim();
}

// Motion-plane models are looked up by variant: variant 3 gives "HP", while a variant outside the
// table gives "All". A model tagged "All" has no category toggle of its own and shows only while
// the All toggle is on.
juce::String ModelBrowserComponent::categoryTagFor (const FilterModelDescriptor& model)
{
    switch (model.family)
    {
        case FilterFamily::lowPass: return "LP";
        case FilterFamily::highPass: return "HP";
        case FilterFamily::bandPass: return "BP";
        case FilterFamily::motionPlane:
            return juce::isPositiveAndBelow (model.variant, (int) std::size (motionPlaneTags)) ? motionPlaneTags[model.variant] : "All";
        default: return "All";
    }
}

// Applies the filters as a chain of rejections, so a model must satisfy each active one. The index
// must be a valid catalogue position, as it is not checked here. The cheap tests come first and
// the search text is only built for models that pass them.
bool ModelBrowserComponent::passesFilters (int index, const juce::StringArray& words) const
{
    const auto& model = catalogue[(size_t) index];
    const auto family = (int) model.family;
    const auto tag = categoryTagFor (model);
    const auto path = juce::String (model.path);
    const auto lowerPath = path.toLowerCase();

    if (restrictToAllowed && allowedModels.count (index) == 0)
        return false;
    if (zModeCompatibleOnly && ! familyIn (family, { 0, 1, 2, 3, 7 }))
        return false;
    // The category toggles widen the result among themselves: with LP and HP on, a model tagged
    // either way passes.
    if (! allToggle.getToggleState()
        && ! ((tag == "LP" && lpToggle.getToggleState()) || (tag == "BP" && bpToggle.getToggleState()) || (tag == "HP" && hpToggle.getToggleState())))
        return false;
    // This family list and the analog one below share no number, so turning both toggles on leaves
    // no rows.
    if (digitalToggle.getToggleState() && ! familyIn (family, { 4, 5, 9 }))
        return false;
    if (analogToggle.getToggleState() && ! familyIn (family, { 0, 1, 6, 7, 10 }))
        return false;
    // Smooth and Tight look for the word in the model's path, whatever its family.
    if (smoothToggle.getToggleState() && ! lowerPath.contains ("smooth"))
        return false;
    if (tightToggle.getToggleState() && ! lowerPath.contains ("tight"))
        return false;
    if (favoritesToggle.getToggleState() && favorites.count (index) == 0)
        return false;
    if (words.isEmpty())
        return true;

    const auto leaf = path.containsChar ('/') ? path.fromLastOccurrenceOf ("/", false, false).trim() : path;
    const auto keywords = juce::isPositiveAndBelow (family, (int) std::size (familyKeywords)) ? juce::String (familyKeywords[family]) : juce::String();
    const auto searched = normalizeSearchText (path + " " + leaf + " " + keywords);
    // All words must occur, in any order and also inside longer words: "pass low" matches "low
    // pass", and "low" matches "lowpass".
    for (const auto& word : words)
        if (! searched.contains (word))
            return false;
    return true;
}

void ModelBrowserComponent::applyFilter()
{
    // Must be read before filteredModels is cleared, since getSelectedModel translates the row
    // through that vector.
    const auto remembered = getSelectedModel();

    juce::StringArray words;
    const auto query = normalizeSearchText (searchBox.getText());
    // An empty query leaves the word list empty, which passesFilters treats as no search at all.
    if (query.isNotEmpty())
        words.addTokens (query, " ", {});

    filteredModels.clear();
    for (int i = 0; i < (int) catalogue.size(); ++i)
        if (passesFilters (i, words))
            filteredModels.push_back (i);

    // The list box asks getNumRows for the new length here, so this has to follow the rebuild and
    // precede selectRow.
    modelList.updateContent();
    modelList.repaint();

    if (filteredModels.empty())
    {
        modelList.deselectAllRows();
        return;
    }

    // The same model usually sits on another row now: if model 12 moves from row 5 to row 2, row 2
    // is selected. A model that was filtered out, or -1 for no selection, falls back to row 0.
    const auto found = std::find (filteredModels.begin(), filteredModels.end(), remembered);
    const auto row = found == filteredModels.end() ? 0 : (int) std::distance (filteredModels.begin(), found);
    modelList.selectRow (row);
    modelList.scrollToEnsureRowIsOnscreen (row);
}

void ModelBrowserComponent::selectModelById (int modelIndex)
{
    // Only the visible rows are searched and the filters are left alone, so an unknown index ends
    // the same way as a hidden model.
    const auto found = std::find (filteredModels.begin(), filteredModels.end(), modelIndex);
    if (found == filteredModels.end())
    {
        modelList.deselectAllRows();
        return;
    }

    const auto row = (int) std::distance (filteredModels.begin(), found);
    modelList.selectRow (row);
    modelList.scrollToEnsureRowIsOnscreen (row);
}

// The range check covers both the list's -1 for no selection and a row left over from a longer
// list.
int ModelBrowserComponent::getSelectedModel() const
{
    const auto row = modelList.getSelectedRow();
    return juce::isPositiveAndBelow (row, (int) filteredModels.size()) ? filteredModels[(size_t) row] : -1;
}

void ModelBrowserComponent::focusSearchField()
{
    searchBox.grabKeyboardFocus();
    searchBox.setCaretPosition (searchBox.getTotalNumChars());
}

// Keeps All and the three narrower toggles exclusive while LP, BP and HP may combine. Turning LP
// on switches All off, and turning the last of the three off brings All back. Clicking All while
// it is on changes nothing, because the last step switches it on again.
void ModelBrowserComponent::categoryClicked (juce::ToggleButton& clicked)
{
    // State is set without notification so that these changes do not count as further clicks.
    if (&clicked == &allToggle && allToggle.getToggleState())
        for (auto* toggle : { &lpToggle, &bpToggle, &hpToggle })
            toggle->setToggleState (false, juce::dontSendNotification);

    if (&clicked != &allToggle && clicked.getToggleState())
        allToggle.setToggleState (false, juce::dontSendNotification);

    if (! lpToggle.getToggleState() && ! bpToggle.getToggleState() && ! hpToggle.getToggleState())
        allToggle.setToggleState (true, juce::dontSendNotification);

    applyFilter();
}

void ModelBrowserComponent::searchChanged()
{
    clearSearchButton.setEnabled (searchBox.getText().isNotEmpty());
    applyFilter();
}

void ModelBrowserComponent::clearSearch()
{
    searchBox.clear();   // also forgets the undo history
    // Called directly so the clear button and the rows follow the emptied text without waiting for
    // a text callback.
    searchChanged();
    focusSearchField();
}

void ModelBrowserComponent::dismissCallOut()
{
    // Finds no box when the browser is placed outside a call-out, and then does nothing.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

// Escape works in two stages: the first press empties a non-empty search, the next closes the
// call-out.
void ModelBrowserComponent::clearSearchOrDismiss()
{
    if (searchBox.getText().isNotEmpty())
        clearSearch();
    else
        dismissCallOut();
}

// Return in the search box passes the list's selected row unchecked, so -1 can arrive here and is
// turned away.
void ModelBrowserComponent::chooseModelAtRow (int row)
{
    if (! juce::isPositiveAndBelow (row, (int) filteredModels.size()))
        return;

    // An empty std::function throws when called, so the callback is tested first; the call-out
    // closes either way.
    if (onModelSelected)
        onModelSelected (filteredModels[(size_t) row]);
    dismissCallOut();
}

int ModelBrowserComponent::getNumRows()
{
    return (int) filteredModels.size();
}

void ModelBrowserComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // A repaint may ask for a row beyond the current contents, so the row is checked before it
    // indexes the vector.
    if (! juce::isPositiveAndBelow (row, (int) filteredModels.size()))
        return;

    const auto index = filteredModels[(size_t) row];
    const auto& model = catalogue[(size_t) index];

    if (rowIsSelected)
    {
        const auto box = juce::Rectangle<float> (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff2a3342), box.getY(), juce::Colour (0xff202936), box.getBottom()));
        g.fillRoundedRectangle (box, 5.0f);
        g.setColour (juce::Colour (0xb88eb7d4));
        g.drawRoundedRectangle (box, 5.0f, 1.0f);
    }

    // This width and the hit test in listBoxItemClicked belong together: pixels 0 to 19 are the
    // favourite column.
    const auto favouriteWidth = juce::jmin (width, 20);
    if (favorites.count (index) > 0)
    {
        g.setColour (juce::Colour (0xffd8b06a));
        g.setFont (makeFont ("Avenir Next", 12.0f));
        g.drawText ("*", 0, 0, favouriteWidth, height, juce::Justification::centred, true);
    }

    // The tag column keeps 64 pixels: in a row 280 wide the name gets 196 after the 20 for the
    // favourite mark, leaving 280 - 20 - 196 = 64.
    const auto nameWidth = juce::jmin (width - favouriteWidth, width - 84);
    g.setColour (juce::Colour (0xffe8eef2));
    g.setFont (makeFont ("Avenir Next", 13.0f));
    g.drawText (model.path, favouriteWidth, 0, nameWidth, height, juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0xff94a3ae));
    g.setFont (makeFont ("Avenir Next", 10.0f));
    g.drawText (categoryTagFor (model), favouriteWidth + nameWidth, 0, width - favouriteWidth - nameWidth, height, juce::Justification::centredRight, true);
}

void ModelBrowserComponent::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    if (! juce::isPositiveAndBelow (row, (int) filteredModels.size()))
        return;

    // A press in the favourite column flips the mark and returns, so it neither picks the model
    // nor closes the call-out.
    if (event.x <= 19)
    {
        const auto index = filteredModels[(size_t) row];
        if (! favorites.erase (index))
            favorites.insert (index);
        // Only this row is redrawn; the filters are not run again, so the rows keep their places
        // under the pointer.
        modelList.repaintRow (row);
        return;
    }

    chooseModelAtRow (row);
}

void ModelBrowserComponent::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    chooseModelAtRow (row);
}

void ModelBrowserComponent::returnKeyPressed (int row)
{
    chooseModelAtRow (row);
}

void ModelBrowserComponent::selectedRowsChanged (int) {}

// Handles keys for the search box, the list and the browser itself. Returning true consumes the
// key; ordinary typing gets false and goes on to the focused child.
bool ModelBrowserComponent::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    // Modified keys are passed on, which leaves combinations such as Shift with an arrow to the
    // text editor.
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown())
        return false;

    const auto rows = (int) filteredModels.size();
    const auto selectedRow = modelList.getSelectedRow();

    if (key == juce::KeyPress::returnKey)
    {
        if (selectedRow >= 0)
            chooseModelAtRow (selectedRow);
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        clearSearchOrDismiss();
        return true;
    }

    const auto up = key == juce::KeyPress::upKey;
    if (! up && key != juce::KeyPress::downKey)
        return false;

    if (rows > 0)
    {
        // With no selection, Up enters at the last row and Down at the first. Otherwise the row
        // moves by one and stops at the ends: among 5 rows, Down on row 4 stays on 4.
        const auto row = up ? (selectedRow < 0 ? rows - 1 : juce::jmax (selectedRow - 1, 0))
                            : (selectedRow < 0 ? 0 : juce::jmin (selectedRow + 1, rows - 1));
        modelList.selectRow (row);
        modelList.scrollToEnsureRowIsOnscreen (row);
    }
    return true;
}

bool ModelBrowserComponent::keyPressed (const juce::KeyPress& key)
{
    return keyPressed (key, this);
}

// Slices the area from the top down, so the order of the calls is the order on screen. Fixed parts
// use 212 pixels inside the margins: a height of 500 leaves 480, of which the list gets 268.
void ModelBrowserComponent::resized()
{
    auto area = getLocalBounds().reduced (10);
    area.removeFromTop (juce::jmin (18, area.getHeight()));

    // Each cut is limited to the height that remains, so in a short view the later parts shrink to
    // nothing.
    auto take = [&area] (int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); };
    auto skip = [&area] (int height) { area.removeFromTop (juce::jmin (height, area.getHeight())); };

    auto searchRow = take (42);
    clearSearchButton.setBounds (searchRow.removeFromRight (juce::jmin (36, searchRow.getWidth())));
    searchRow.removeFromRight (juce::jmin (5, searchRow.getWidth()));
    searchBox.setBounds (searchRow);

    skip (8);
    auto categoryRow = take (30);
    // The 9 pixels are three gaps of 3. A row 280 wide gives (280 - 9) / 4 = 67 for each of the
    // first three, and All takes the remaining 70, which absorbs the rounding.
    const auto categoryWidth = (categoryRow.getWidth() - 9) / 4;
    for (auto* toggle : { &lpToggle, &bpToggle, &hpToggle })
    {
        toggle->setBounds (categoryRow.removeFromLeft (juce::jmax (0, juce::jmin (categoryWidth, categoryRow.getWidth()))));
        categoryRow.removeFromLeft (juce::jmin (3, categoryRow.getWidth()));
    }
    allToggle.setBounds (categoryRow);

    // Halves a row around an 8-pixel gap and caps the right half at rightMaxWidth. The value
    // 100000 amounts to no cap, while 54 keeps the favourite button small.
    auto twoColumns = [&] (juce::Rectangle<int> row, juce::Component& left, juce::Component* right, int rightMaxWidth)
    {
        const auto columnWidth = juce::jmax (0, (row.getWidth() - 8) / 2);
        left.setBounds (row.removeFromLeft (columnWidth));
        row.removeFromLeft (juce::jmin (8, row.getWidth()));
        if (right != nullptr)
            right->setBounds (row.withWidth (juce::jmin (row.getWidth(), rightMaxWidth)));
    };

    skip (8);
    twoColumns (take (30), smoothToggle, &tightToggle, 100000);
    skip (4);
    twoColumns (take (30), digitalToggle, &analogToggle, 100000);
    skip (6);
    twoColumns (take (30), favoritesToggle, &favoriteButton, 54);
    skip (6);
    modelList.setBounds (area);
}

void ModelBrowserComponent::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xb11a2028), 0.0f, juce::Colour (0xa90f141b), bounds.getHeight()));
    g.fillRoundedRectangle (bounds, 8.0f);
    g.setColour (juce::Colour (0xbf334252));
    g.drawRoundedRectangle (bounds.reduced (0.8f), 8.0f, 1.0f);
}
} // namespace kelo::ui
