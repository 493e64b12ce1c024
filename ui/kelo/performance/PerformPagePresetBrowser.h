#pragma once

#include "ui/kelo/performance/PerformPageComponent.h"

#include <vector>

namespace kelo::ui
{
// The overlay that lists the factory presets, narrowed by a search text, a top-level category,
// a complexity class and favourites. It loads nothing itself: the chosen program index goes to
// the owner through onLoadPreset.
class PerformPageComponent::PresetBrowser : public juce::Component,
                                            public juce::ListBoxModel
{
public:
    explicit PresetBrowser (TAVOAudioProcessor&);
    ~PresetBrowser() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

    // Rebuilds the visible rows from the filters.
    void refreshList();
    const std::vector<int>& getVisiblePrograms() const noexcept { return visible; }

    // Selects the row of a program when it is visible; false otherwise.
    bool selectProgram (int programIndex);

    std::function<void (int)> onLoadPreset;
    std::function<bool (int)> isPresetFavourite;
    std::function<void()> onUserPresets;

private:
    TAVOAudioProcessor& processor;

public:
    juce::TextEditor searchBox;
    juce::ComboBox categoryFilter, complexityFilter;
    juce::ToggleButton favouritesToggle { "Favorites" };
    juce::ListBox list { "Factory Presets", this };
    juce::TextButton loadAndCloseButton { "Load and Close" }, userPresetsButton { "User Presets..." }, closeButton { "X" };

private:
    juce::String categoryPathOf (int program) const;
    bool isComplex (int program) const;
    bool isFavourite (int program) const;
    void loadSelectedAndClose();

    std::vector<int> visible;
};
} // namespace kelo::ui
