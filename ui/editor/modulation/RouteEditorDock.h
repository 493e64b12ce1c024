#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace tavo::ui
{
// Sets a dock label's text (without a change message), its "Avenir Next" font, justification
// and text colour.
void styleDockLabel (juce::Label&, const juce::String& text, bool bold, juce::Justification, juce::Colour, float height);

// "None" (id 1), then every source but the time/pitch taps under its group heading, source s
// with the id s + 1; a group without a source has no heading.
void fillRouteSourceCombo (juce::ComboBox&);

// The route editor's field keys, in the order of its combo boxes and of its Amount, Slew,
// Curve Amt, Min and Max sliders; and the tab keys, tab 0 to 4.
extern const std::array<const char*, 6> routeComboFieldKeys;
extern const std::array<const char*, 5> routeSliderFieldKeys;
extern const std::array<const char*, 5> dockTabFieldKeys;
} // namespace tavo::ui
