#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tavo::ui
{
// What a dragged source would land on: the control's parameter (empty when nothing was hit), its
// name, the hit area that matched (margins included) and the point that hit, in editor coordinates.
struct ModulationDropTarget
{
    juce::String parameterId;
    juce::String displayName;
    juce::Rectangle<int> bounds;
    juce::Point<int> position;
};

// How far around a control a drop still counts, horizontally and vertically.
enum class HitMargin { large, standard, small };
juce::Point<int> hitMarginsOf (HitMargin);

// A control's area grown by its margins on each side, width and height floored at 0.
juce::Rectangle<int> grownHitArea (juce::Rectangle<int> bounds, juce::Point<int> margins);

// Half-open containment: left <= x < right and top <= y < bottom.
bool hitAreaContains (juce::Rectangle<int> area, juce::Point<int> point);

// The amount a drop at x sets on a hit area: its place u across the area (0..1), turned into
// 2u - 1 for a source that swings both ways or shapes from its centre (twoSided). An area less
// than 2 px wide gives 0.5.
float dropPositionAmount (juce::Rectangle<int> area, float x, bool twoSided);
} // namespace tavo::ui
