#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <utility>
#include <vector>

struct FilterModelDescriptor;

namespace tavo::ui
{
// slotModelSelections: the eight slot models, then the selected slot.
inline constexpr size_t selectedSlotEntry = 8;

// The highest model index a slot can take: the catalogue's last entry, or 0 for a catalogue of
// fewer than two entries.
int maxSlotModel (const std::vector<FilterModelDescriptor>& catalogue);

// One model written to one slot.
struct SlotCommit
{
    int slot, model;
};

// The commits of a "Manage Banks" command, in the order they run: "randomize" draws every slot
// from the whole catalogue (legacy entries included) with the generator given, "swap12" exchanges
// slots 0 and 1, "clearAll" gives every slot model 0 and "copyAll" gives every slot the selected
// slot's model. Any other text gives no commit. Models are kept within 0 to maxModel.
std::vector<SlotCommit> planSlotBankCommand (const juce::String& command, const std::array<int, 8>& slotModels,
                                             int selectedSlot, int catalogueSize, juce::Random& random);

} // namespace tavo::ui
