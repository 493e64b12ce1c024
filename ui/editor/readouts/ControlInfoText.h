#pragma once

#include "ui/editor/readouts/InfoTextContext.h"

namespace tavo::ui
{
// The "Control Info" text of a focused control, page button or matrix destination: its title
// (the display name, or the identifier when that is empty), what kind of control it is, its live
// value in its own units, what it does and, for destinations, the enabled routes that move it.
juce::String buildControlInfoText (const InfoTextContext&, const juce::String& displayName, const juce::String& parameterId);

// The text an editor selector shows for a setting, through the context's selector lookup when it
// has one, else the parameter's current choice.
juce::String selectorDisplayText (const InfoTextContext&, const juce::String& parameterId);
} // namespace tavo::ui
