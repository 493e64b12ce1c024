#pragma once

#include <juce_core/juce_core.h>

namespace tavo::tools
{
// PNGs of the display widgets and modulator previews on their own, fed with representative data,
// at the size their pages give them and at a small size. Returns the number of failures.
int renderDisplayWidgets (const juce::File& folder);
} // namespace tavo::tools
