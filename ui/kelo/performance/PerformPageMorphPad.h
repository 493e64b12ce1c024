#pragma once

#include "ui/kelo/performance/PerformPageComponent.h"

namespace kelo::ui
{
// The XY pad of the morph section: a marker on a grid, moved by mouse and arrow keys. Each move
// is reported through the callbacks; the page turns them into parameter writes.
class PerformPageComponent::MorphPad : public juce::Component
{
public:
    MorphPad();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override { repaint(); }

    void setPositionFromMouse (float mouseX, float mouseY);

    // Moves the marker without reporting it (the page follows the parameters); repaints only on
    // a change.
    void setPosition (float newX, float newY);

    std::function<void()> onDragStart;
    std::function<void (float, float)> onPositionChanged;
    std::function<void()> onDragEnd;
    std::function<void()> onPaint;

    // 0 … 1; y grows upward.
    float x = 0.5f, y = 0.5f;
    bool dragging = false;

    // The area the position spans, inside the pad's margins.
    juce::Rectangle<int> getActiveArea() const;
};
} // namespace kelo::ui
