#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace tavo::ui
{
// The drag description that carries a library shape to the phrase grid: this prefix and the id.
inline const juce::String movementShapeDragPrefix { "moveshape:" };

// One library shape: a preview that stamps on click and starts a shape drag when pulled.
class MovementShapeLibraryTile : public juce::Component
{
public:
    MovementShapeLibraryTile (const juce::String& shapeId, const juce::String& shapeName);
    ~MovementShapeLibraryTile() override;

    void setSelected (bool shouldBeSelected);
    bool isSelected() const noexcept { return selected; }
    bool isLit() const;

    // The image a drag carries: the tile's paint on at least 96 x 60 pixels.
    juce::Image createDragImage();

    void mouseEnter (const juce::MouseEvent&) override { repaint(); }
    void mouseExit (const juce::MouseEvent&) override { repaint(); }
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void (const juce::String& id, const juce::String& name)> onChosen;

    const juce::String shapeId, shapeName;

private:
    bool dragStarted = false;
    bool selected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovementShapeLibraryTile)
};

// The 16 library shapes as tiles under a title and a hint line.
class MovementShapeLibraryPanel : public juce::Component
{
public:
    MovementShapeLibraryPanel();
    ~MovementShapeLibraryPanel() override;

    // Marks exactly the tile of this shape (none for an empty id).
    void selectShape (const juce::String& shapeId);

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (const juce::String& id, const juce::String& name)> onShapeChosen;

    juce::Label title, hint;
    std::vector<std::unique_ptr<MovementShapeLibraryTile>> tiles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MovementShapeLibraryPanel)
};
} // namespace tavo::ui
