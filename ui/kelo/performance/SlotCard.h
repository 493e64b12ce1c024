#pragma once

#include "ui/kelo/performance/SlotStripComponent.h"

namespace kelo::ui
{
class ModelBrowserComponent;

// One filter slot's card: its face (number, family badge, response sketch, model name) and a row
// that picks the model with "<" / ">" or the searchable model browser in a call-out box.
class SlotStripComponent::SlotCard : public juce::Component
{
public:
    // A combo box whose popup is replaced by a callback (the model browser).
    class SearchableModelComboBox : public juce::ComboBox
    {
    public:
        std::function<void()> onShowPopup;
        void showPopup() override;
    };

    // The face's vertical layout for a card of a given size, shared by painting and tests.
    struct FaceGeometry
    {
        float contentWidth, headerHeight, graphTop, graphHeight, nameTop, nameHeight;
    };
    static FaceGeometry computeFaceGeometry (int width, int height);

    explicit SlotCard (int slot);
    ~SlotCard() override;

    std::function<void (int slot)> onSlotClicked;
    std::function<void (int slot, int modelId)> onModelChosen;
    std::function<void (int slot)> onAssign, onClear, onCopy, onPaste;

    const int slotIndex;
    bool selected = false;
    bool active = true;
    juce::String modelName { "Unassigned" };
    int currentModelId = -1;
    int modelChoiceCount = 0;
    std::vector<int> modelIds;
    std::array<float, 64> customCurve;

    SearchableModelComboBox modelPicker;
    juce::Component::SafePointer<juce::Component> browserCallOut;   // the open browser's call-out box
    juce::TextButton previousModelButton { "<" }, nextModelButton { ">" };

    void setModelChoices (const juce::StringArray& names, const std::vector<int>& ids);
    void setCurrentModel (int modelId);
    void setActive (bool shouldBeActive);
    void showModelBrowser();

    // The card's accent: its slot colour, brighter when selected, grey when inactive.
    juce::Colour cardColour() const;

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void paint (juce::Graphics&) override;

private:
    void closeBrowser();
    void applyEnabling();
    void pickerChanged();
    void stepModel (int direction);
    void showPlayingModelInPicker();

    // The card owns its open browser and call-out, so they never outlive it.
    std::unique_ptr<ModelBrowserComponent> browserContent;
    std::unique_ptr<juce::CallOutBox> browserBox;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SlotCard)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotCard)
};
} // namespace kelo::ui
