#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// One listed destination of the dock: its name, which selects it, and "x", which removes it.
class ModDestinationRow : public juce::Component
{
public:
    explicit ModDestinationRow (int destination) : destinationIndex (destination) {}
    ~ModDestinationRow() override;

    void resized() override;

    const int destinationIndex;
    juce::TextButton nameButton;
    juce::TextButton removeButton;
};

// Appends "None" (id 1) and every destination but the time/pitch ones under its group heading,
// a destination d with the id d + 1. The caller clears the box first.
void fillDestinationCombo (juce::ComboBox&);

// The dock's ten destination group headings, in list order.
extern const std::array<const char*, 10> destinationGroupHeadings;

// Row geometry of the dock's list.
constexpr int destinationRowHeight = 38, destinationRowPitch = 46;
} // namespace tavo::ui
