#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>
#include <vector>

struct FilterModelDescriptor;

namespace kelo::ui
{
// The searchable list of the filter model catalogue: a search field, category, style and
// favourite filters, and one row per model that passes them. Picking a row reports its catalogue
// index and closes an enclosing call-out box.
class ModelBrowserComponent : public juce::Component,
                              public juce::ListBoxModel,
                              public juce::KeyListener
{
public:
    ModelBrowserComponent();
    ~ModelBrowserComponent() override;

    std::function<void (int modelIndex)> onModelSelected;

    // Rebuilds the rows from the catalogue and the filters, keeping the selected model when it
    // still passes, else selecting the first row.
    void applyFilter();

    // Selects the model's row; a model the filters hide leaves no row selected.
    void selectModelById (int modelIndex);
    void focusSearchField();

    // The selected row's catalogue index, -1 when nothing is selected.
    int getSelectedModel() const;

    static juce::String normalizeSearchText (const juce::String& text);
    static juce::String categoryTagFor (const FilterModelDescriptor& model);

    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int row) override;
    void selectedRowsChanged (int lastRowSelected) override;

    bool keyPressed (const juce::KeyPress&, juce::Component* origin) override;
    bool keyPressed (const juce::KeyPress&) override;

    void chooseModelAtRow (int row);
    void clearSearch();
    void clearSearchOrDismiss();

    const std::vector<FilterModelDescriptor>& catalogue;
    juce::TextEditor searchBox;
    juce::TextButton clearSearchButton { "x" };
    juce::ToggleButton lpToggle { "LP" };
    juce::ToggleButton bpToggle { "BP" };
    juce::ToggleButton hpToggle { "HP" };
    juce::ToggleButton allToggle { "All" };
    juce::ToggleButton smoothToggle { "Smooth" };
    juce::ToggleButton tightToggle { "Tight" };
    juce::ToggleButton digitalToggle { "Digital" };
    juce::ToggleButton analogToggle { "Analog" };
    juce::ToggleButton favoritesToggle { "Favorites" };
    juce::TextButton favoriteButton { "*" };
    juce::ListBox modelList;
    std::set<int> favorites;
    std::vector<int> filteredModels;
    std::set<int> allowedModels;
    bool restrictToAllowed = false;
    bool zModeCompatibleOnly = false;

private:
    void categoryClicked (juce::ToggleButton& clicked);
    void searchChanged();
    void dismissCallOut();
    bool passesFilters (int index, const juce::StringArray& words) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelBrowserComponent)
};
} // namespace kelo::ui
