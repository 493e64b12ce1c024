#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kelo::ui
{
// The strip of the eight filter slots: cards four at a time on a two-by-two page, a bank-actions
// menu above and page navigation with "Custom Filter" below. It never touches parameters: the
// owner feeds it the model lists, names, curves and the selection, and binds its callbacks.
class SlotStripComponent : public juce::Component
{
public:
    static constexpr int numSlots = 8;

    enum class DockTab
    {
        filterBanks = 0,
        modulators = 1
    };

    class SlotCard;

    SlotStripComponent();
    ~SlotStripComponent() override;

    std::function<void (int slot)> onSlotSelected;
    std::function<void (int slot, int modelId)> onSlotModelChosen;
    std::function<void (int slot)> onSlotAssign, onSlotClear, onSlotCopy, onSlotPaste;
    std::function<void (const juce::String&)> onBankAction;
    std::function<void (juce::Component& anchor)> onCustomFilter;
    std::function<void()> onOpenModulators;
    std::function<void (DockTab)> onDockTabChanged;

    void setModelChoices (const juce::StringArray& names, const std::vector<int>& ids);
    void setModelChoices (const juce::StringArray& names, const juce::Array<int>& ids);
    const juce::StringArray& getModelChoiceNames() const { return modelNames; }
    const std::vector<int>& getModelChoiceIds() const { return modelIds; }

    void setSlotModel (int slot, int modelId);
    void setSlotModelName (int slot, const juce::String& path);

    // Slots 0 to 3 play curve A and slots 4 to 7 curve B; the one-curve form gives both the same.
    void setCustomFilterCurves (const std::array<float, 64>& curveA, const std::array<float, 64>& curveB);
    void setCustomFilterCurve (const std::array<float, 64>& curve);

    // Limited to the active slots; moves the page to the selected slot.
    void setSelectedSlot (int slot);
    int getSelectedSlot() const { return selectedSlot; }

    void setActiveSlotCount (int count);
    int getActiveSlotCount() const { return activeSlotCount; }
    int getFirstVisibleSlot() const { return firstVisibleSlot; }

    void setDockTab (DockTab tab);
    DockTab getDockTab() const { return dockTab; }

    void updatePageLabel();

    // Where the owner puts the routing box and the slot count box: the empty band under the title,
    // in two halves, in the strip's own coordinates (empty in the modulators view).
    juce::Rectangle<int> getRoutingBoxArea() const { return routingBoxArea; }
    juce::Rectangle<int> getCountBoxArea() const { return countBoxArea; }
    void setHeaderBoxAreas (juce::Rectangle<int> routing, juce::Rectangle<int> count);

    SlotCard& getCard (int slot) { return *cards[(size_t) juce::jlimit (0, numSlots - 1, slot)]; }

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::ComboBox bankMenu;
    juce::TextButton previousPageButton { "<" }, nextPageButton { ">" };
    juce::Label pageLabel;
    juce::TextButton customFilterButton { "Custom Filter" };

private:
    int lastPageStart() const;
    void movePageTo (int start);
    void bankMenuChanged();

    std::array<std::unique_ptr<SlotCard>, numSlots> cards;
    juce::StringArray modelNames;
    std::vector<int> modelIds;
    int selectedSlot = 0;
    int activeSlotCount = 4;
    int firstVisibleSlot = 0;
    DockTab dockTab = DockTab::filterBanks;
    juce::Rectangle<int> routingBoxArea, countBoxArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotStripComponent)
};
} // namespace kelo::ui
