#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace kelo::ui
{
// The eight stages of a route as a strip of nodes joined by arrows (MatrixPanel::FlowDiagram);
// reports the stage under the mouse, -1 for none.
class MatrixFlowDiagram : public juce::Component
{
public:
    MatrixFlowDiagram() = default;
    ~MatrixFlowDiagram() override = default;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The stage whose node, grown by 2 on every side, holds the point; the lower stage wins.
    int stageAt (juce::Point<float>) const;

    std::function<void (int stage)> onStageHover;
    std::array<juce::Rectangle<float>, 8> nodeBounds {};
    int hoveredStage = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixFlowDiagram)
};
} // namespace kelo::ui
