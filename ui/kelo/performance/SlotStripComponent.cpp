#include "ui/kelo/performance/SlotStripComponent.h"

// Still to come: the slot buttons, the model menus and the curve drawing.
namespace kelo::ui
{
void SlotStripComponent::setModelChoices (const juce::StringArray& names, const juce::Array<int>& ids)
{
    modelChoiceNames = names;
    modelChoiceIds = ids;
}

void SlotStripComponent::setCustomFilterCurve (const std::array<float, 64>& curve)
{
    customFilterCurve = curve;
}

void SlotStripComponent::setHeaderBoxAreas (juce::Rectangle<int> routing, juce::Rectangle<int> count)
{
    routingBoxArea = routing;
    countBoxArea = count;
}

void SlotStripComponent::setSelectedSlot (int slot)
{
    selectedSlot = juce::jlimit (0, numSlots - 1, slot);
}
} // namespace kelo::ui
