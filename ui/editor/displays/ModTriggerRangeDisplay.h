#pragma once

#include "ui/editor/displays/TriggerRangeGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <utility>

namespace tavo::ui
{
// The watched signal of a modulation trigger: its threshold or range as draggable START and END
// handles, the live "Now" marker, a level bar, captions and, for an LFO or envelope, the signal's
// shape. The trigger panel writes the fields and repaints; only the user's drags call back.
class ModTriggerRangeDisplay : public juce::Component
{
public:
    ModTriggerRangeDisplay() = default;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    TriggerRangeGeometry geometry() const { return TriggerRangeGeometry::forSize (getWidth(), getHeight(), displayMode); }
    int targetAt (juce::Point<float>) const;

    std::function<void (float)> onStartChanged, onEndChanged;
    juce::String title { "Watch range" };
    juce::String description { "Set the point or range that opens this trigger." };
    juce::String leftCaption { "0%" }, centreCaption { "50%" }, rightCaption { "100%" };
    juce::String nowText { "0%" };
    juce::String startText { "50%" }, endText { "75%" };
    int condition = 2;
    float rangeStart = 0.5f, rangeEnd = 0.75f;
    float nowValue = 0.0f;
    float liveLevel = 0.0f;
    int displayMode = 0;
    int lfoShape = 0;
    float lfoStartPhase = 0.0f;
    bool lfoInvert = false;
    std::array<float, 1025> customShape {};
    float envAttack = 0.0f, envDecay = 0.0f, envSustain = 0.7f, envRelease = 0.0f;
    int dragTarget = 0;
    float dragStartValue = 0.0f;
    std::pair<float, float> dragStartRange { 0.5f, 0.75f };

private:
    void applyDragStep (float value);
    void paintVertical (juce::Graphics&, const TriggerRangeGeometry&);
    void paintHorizontal (juce::Graphics&, const TriggerRangeGeometry&);
    void paintHandle (juce::Graphics&, const TriggerRangeGeometry&, float value, const juce::String& caption, juce::Colour);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModTriggerRangeDisplay)
};
} // namespace tavo::ui
