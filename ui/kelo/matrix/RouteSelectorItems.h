#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// Section headings of the modulation names and the items of the route rows' selectors. Item id
// = number + 1; a number below 1 has no heading, one past the list takes the last entry's.
juce::String sourceGroupHeading (int sourceNumber);
juce::String destinationGroupHeading (int destinationNumber);

// "None", then every source but the time/pitch taps, a heading each time the group changes.
void fillSourceSelector (juce::ComboBox&);
// "None", then every destination but the time/pitch ones, a heading each time the group changes
// (so a group that comes back gets its heading again).
void fillDestinationSelector (juce::ComboBox&);

// The number of a name in a list, or -1.
int modulationNumberOf (const juce::StringArray& names, const juce::String& name);
} // namespace kelo::ui
