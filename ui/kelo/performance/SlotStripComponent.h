#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace kelo::ui
{
// The strip of filter slots on the performance page. So far it only keeps what the editor hands
// it (the model choices, the custom filter curve, the selected slot); the slot buttons, the
// model menus and the curve drawing are still to come.
class SlotStripComponent : public juce::Component
{
public:
    static constexpr int numSlots = 8;

    SlotStripComponent() = default;

    void setModelChoices (const juce::StringArray& names, const juce::Array<int>& ids);
    const juce::StringArray& getModelChoiceNames() const { return modelChoiceNames; }
    const juce::Array<int>& getModelChoiceIds() const { return modelChoiceIds; }

    void setCustomFilterCurve (const std::array<float, 64>& curve);
    const std::array<float, 64>& getCustomFilterCurve() const { return customFilterCurve; }

    // Limited to the slots there are.
    void setSelectedSlot (int slot);
    int getSelectedSlot() const { return selectedSlot; }

    // Where the owner puts the routing box and the slot count box in the strip's header, in the
    // strip's own coordinates (empty until the strip lays out its header).
    juce::Rectangle<int> getRoutingBoxArea() const { return routingBoxArea; }
    juce::Rectangle<int> getCountBoxArea() const { return countBoxArea; }
    void setHeaderBoxAreas (juce::Rectangle<int> routing, juce::Rectangle<int> count);

private:
    juce::StringArray modelChoiceNames;
    juce::Array<int> modelChoiceIds;
    std::array<float, 64> customFilterCurve {};
    int selectedSlot = 0;
    juce::Rectangle<int> routingBoxArea, countBoxArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotStripComponent)
};
} // namespace kelo::ui
