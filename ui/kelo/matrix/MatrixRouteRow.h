#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kelo::ui
{
struct RouteView;

// One route of the matrix table (known to its users as MatrixPanel::RowComponent): the route's
// controls, three row buttons, the selection and drop highlights, and a drop target for the
// sources dragged from the modulator cards. It reads and writes no parameter: others bind its
// public controls and install its callbacks.
class MatrixRouteRow : public juce::Component,
                       public juce::DragAndDropTarget
{
public:
    explicit MatrixRouteRow (int routeIndex);
    ~MatrixRouteRow() override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    // Back to the normal colours, then (when selected) the highlighted stage's control framed.
    void restoreControlColours();
    void highlightStageControl();

    // The control of a stage (5 Range gives the minimum), or null outside 0..7.
    juce::Component* controlOfStage (int stage);

    // The values the controls show now.
    RouteView readRouteView() const;

    const int routeIndex;
    bool selected = false;

    juce::Label routeNumberLabel;
    juce::ToggleButton enableToggle;
    juce::ComboBox sourceBox;
    juce::ComboBox viaBox;
    juce::ComboBox destinationBox;
    juce::Slider amountSlider;
    juce::ComboBox polaritySelector;
    juce::Slider slewSlider;
    juce::ComboBox curveSelector;
    juce::Slider minSlider;
    juce::Slider maxSlider;
    juce::Slider curveAmountSlider;
    juce::ComboBox depthModeSelector;
    juce::TextButton moveUpButton { juce::CharPointer_UTF8 ("\xe2\x86\x91") };
    juce::TextButton moveDownButton { juce::CharPointer_UTF8 ("\xe2\x86\x93") };
    juce::TextButton deleteButton { "x" };
    juce::Label sourceCaption, viaCaption, destinationCaption, curveCaption, polarityCaption, depthModeCaption, amountCaption,
        slewCaption, curveAmountCaption, minCaption, maxCaption;

    std::function<void (int route)> onSelectRequest;
    std::function<void (int route, int delta)> onMoveRequest;
    std::function<void (int route, int source)> onSourceDropped;
    std::function<void (int route)> onDeleteRequest;

    bool expanded = false;
    bool dropHover = false;
    bool dropOnDestination = false;
    int highlightedStage = -1;

private:
    void layoutCompact();
    void layoutExpanded();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixRouteRow)
};
} // namespace kelo::ui
