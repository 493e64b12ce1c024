#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tavo::ui
{
// The displays' traces and outlines: curved joints and rounded ends at the given thickness.
inline juce::PathStrokeType roundStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}
} // namespace tavo::ui
