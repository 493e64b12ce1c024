#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace tavo::ui
{
// The call-out editor of the automation curve. It keeps nothing of its own: points are drawn
// into the panel's 256 point sliders, and its bars, snap and smoothing controls forward every
// change to the panel's controls.
class AutomationEditorPopup : public juce::Component
{
public:
    static constexpr int numPoints = 256;
    static constexpr int defaultWidth = 720;
    static constexpr int defaultHeight = 430;

    using PointSliders = std::array<juce::Slider, numPoints>;

    AutomationEditorPopup (PointSliders& points, juce::ComboBox& panelBarsBox, juce::ComboBox& panelSnapBox,
                           juce::Slider& panelSmoothingSlider);
    ~AutomationEditorPopup() override;

    // Writes one point as a complete change gesture of its parameter; without it a point is set
    // on its slider with notification.
    std::function<void (int pointIndex, float value)> writePointInGesture;

    // Bar arithmetic of the popup's own boxes.
    int totalBars() const;
    int effectiveVisibleBars() const;
    int clampedFirstBar() const;
    int firstVisibleAutomationPoint() const;
    int lastVisibleAutomationPoint() const;   // one past the last
    int snapCellsPerBar() const;              // 0 = no snapping

    void setFirstVisibleAutomationBar (int bar);
    void zoomOut();
    void zoomIn();

    // The items of the right-click shape menu, by id.
    void applyShape (int itemId);
    juce::PopupMenu buildShapeMenu() const;

    juce::String captionText() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    class Canvas : public juce::Component
    {
    public:
        explicit Canvas (AutomationEditorPopup& owner);

        juce::Rectangle<float> plotArea() const;
        void setAutomationPointFromMouse (juce::Point<float> position);
        void showShapeMenu (const juce::MouseEvent& e);

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
        void paint (juce::Graphics& g) override;

        int lastIndex = -1;
        float lastValue = -1.0f;

    private:
        AutomationEditorPopup& owner;
    };

    PointSliders& points;
    juce::ComboBox& panelBarsBox;
    juce::ComboBox& panelSnapBox;
    juce::Slider& panelSmoothingSlider;

    juce::Label title;
    juce::ComboBox barsBox, snapBox;
    juce::Slider smoothingSlider;
    juce::TextButton zoomOutButton { "-" }, zoomInButton { "+" }, previousButton { "Prev" }, nextButton { "Next" },
        closeButton { "Close" };
    juce::Slider scrollSlider;
    Canvas canvas;

    int visibleBars = 1;
    int firstVisibleBar = 0;

private:
    friend class Canvas;

    float pointValue (int index) const;
    void writePoint (int index, float value);
    void updateAutomationScrollRange();

    bool updatingScroll = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutomationEditorPopup)
};
} // namespace tavo::ui
