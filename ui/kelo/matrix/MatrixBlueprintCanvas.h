#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/matrix/MatrixRouteTexts.h"

#include <array>
#include <functional>

namespace kelo::ui
{
// The selected route as eight stage nodes joined by wires on a grid (MatrixPanel::BlueprintCanvas).
// It computes no route values: the panel fills blueprint, route, active and selectedNode. Clicks,
// double clicks and context-menu clicks go back to the panel through the four callbacks.
class MatrixBlueprintCanvas : public juce::Component
{
public:
    MatrixBlueprintCanvas() = default;
    ~MatrixBlueprintCanvas() override = default;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The stage whose node of the last paint, grown by 4 on every side, holds the point; the
    // lower stage wins; -1 for none.
    int nodeAt (juce::Point<float>) const;

    // The node rectangles for the canvas's current size (what the next paint stores), and
    // whether that layout puts the nodes on two rows.
    std::array<juce::Rectangle<float>, 8> layoutNodes (bool& twoRows) const;

    std::function<void (int stage)> onNodeClicked;
    std::function<void (int stage)> onNodeDoubleClicked;
    std::function<void (int stage, juce::Point<int> screenPosition)> onNodeMenu;
    std::function<void (juce::Point<int> screenPosition)> onCanvasMenu;
    MatrixRouteBlueprint blueprint;
    std::array<juce::Rectangle<float>, 8> nodeBounds {};
    int route = -1;
    int selectedNode = 0;
    int hoveredNode = -1;
    bool active = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixBlueprintCanvas)
};
} // namespace kelo::ui
