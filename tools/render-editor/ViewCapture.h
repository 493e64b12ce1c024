#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::tools
{
// Shows a view in a window of its own for a moment, so its timers run, then writes its snapshot
// as a PNG and prints the file's path. False when the file could not be written.
bool captureView (juce::Component& view, int width, int height, const juce::File& file);

// Writes an image as a PNG and prints the file's path; false when the file could not be written.
bool writePng (const juce::Image& image, const juce::File& file);
} // namespace tavo::tools
