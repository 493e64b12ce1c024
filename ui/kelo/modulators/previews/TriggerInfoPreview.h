#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace kelo::ui
{
enum class TriggerPlotKind { generic = 0, lfo = 1, envelope = 2, stereo = 3, morph = 4 };
enum class RangeDragMode { none = 0, lowHandle = 1, highHandle = 2, band = 3 };

// A trigger card's picture of what the trigger watches and when it fires: the watched signal's
// range with the zone where the rule holds, the START (and for the range rules END) markers with
// value chips, the live level, the output and a help text. LFO and envelope signals draw their
// curve in a graph whose values run bottom to top; the others use a strip running left to right.
// Dragging a marker or the band between two markers moves the thresholds and reports them.
class TriggerInfoPreview : public juce::Component
{
public:
    TriggerInfoPreview() = default;

    // The geometry every part of the preview shares.
    struct Layout
    {
        bool graph = false;
        float plotX = 14.0f, plotWidth = 0.0f, plotTop = 0.0f, plotHeight = 0.0f;
        int titleHeight = 0, sourceHeight = 0, gap = 0, area = 0;
    };
    Layout layout() const;

    RangeDragMode hitTestRange (juce::Point<float>) const;
    float valueAtPoint (juce::Point<float>) const;
    void applyRangeDrag (float value);

    // Chip widths of a marker text in each layout.
    static float graphChipWidth (const juce::String& text);
    static float stripChipWidth (const juce::String& text);

    bool isRangeRule() const noexcept { return rule == 4 || rule == 5; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void (float)> onStartChanged;
    std::function<void (float)> onEndChanged;
    juce::String title { "Trigger range" };
    juce::String sourceLine { "Trigger listens to source" };
    juce::String helpText { "Set watch, trigger point, and output in Matrix > Info." };
    juce::String lowLabel { "Closed" };
    juce::String midLabel { "Body" };
    juce::String highLabel { "Open" };
    juce::String startText { "50%" };
    juce::String endText { "75%" };
    juce::String nowText { "0%" };
    int rule = 2;
    float start = 0.5f;
    float end = 0.75f;
    float now = 0.0f;
    float output = 0.0f;
    TriggerPlotKind kind = TriggerPlotKind::generic;
    int lfoShape = 0;
    float lfoStart = 0.0f;
    bool lfoInvert = false;
    std::array<float, 1025> lfoTable {};
    std::array<float, 4> envelope { 0.0f, 0.0f, 0.7f, 0.0f };
    RangeDragMode dragMode = RangeDragMode::none;
    float dragAnchor = 0.0f;
    float pressStart = 0.5f, pressEnd = 0.75f;

private:
    float graphY (const Layout&, float v) const;
    float stripX (const Layout&, float v) const;
    void drawGraphMarker (juce::Graphics&, const Layout&, juce::Colour, const juce::String&, float v) const;
    void drawStripMarker (juce::Graphics&, const Layout&, juce::Colour, const juce::String&, float v) const;
    void drawChip (juce::Graphics&, juce::Rectangle<float>, juce::Colour, const juce::String&) const;
    void setThreshold (bool upperIsStart, float value, bool notify);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TriggerInfoPreview)
};
} // namespace kelo::ui
