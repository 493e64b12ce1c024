#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace tavo::ui
{
// The colours that tell the drawn-curve canvases apart.
struct DrawnCurveStyle
{
    juce::uint32 glow;
    juce::uint32 line;
    bool outlined;   // the box gets a thin frame
};

// A box in which the user draws N values (0 at the bottom, 1 at the top) with the mouse; the
// right button flattens to 0.5. Points between two mouse events lie on the straight line between
// them, whichever way the mouse went. Every change is reported at once.
template <size_t N>
class DrawnCurveCanvas : public juce::Component
{
public:
    using Values = std::array<float, N>;

    static constexpr float inset = 10.8f;

    explicit DrawnCurveCanvas (const DrawnCurveStyle& style);

    void setValues (const Values& newValues);
    const Values& getValues() const noexcept { return values; }

    // One drawing step at a point in the canvas.
    void drawAt (juce::Point<float> position, bool flatten);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void (const Values&)> onChange;

private:
    juce::Rectangle<float> plotArea() const;
    void changed();

    DrawnCurveStyle style;
    Values values {};
    int lastIndex = -1;
    float lastValue = 0.5f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawnCurveCanvas)
};

using FilterShapeCanvas = DrawnCurveCanvas<64>;
using LfoShapeCanvas = DrawnCurveCanvas<1025>;

// Dismisses the call-out box the component sits in, if any.
void closeEnclosingCallOut (juce::Component& content);

// Lays buttons out from the right end of a row leftwards, each at most its width and the gaps
// between them, all cut to what is left of the row.
void layoutButtonsFromRight (juce::Rectangle<int> row, std::initializer_list<std::pair<juce::Component*, int>> buttonsRightToLeft, int gap);
} // namespace tavo::ui
