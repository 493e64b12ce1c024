#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

namespace tavo::ui
{
// One morph axis: its parameter, its display name and its modulation destination.
struct MorphAxisRow
{
    const char* parameterId;
    const char* displayName;
    int destination;
};

inline constexpr std::array<MorphAxisRow, 3> morphAxisTable { {
    { "morph", "Morph X", 1 },
    { "morphY", "Morph Y", 2 },
    { "morphZ", "Morph Z", 3 },
} };

// The row of an axis, clamped to 0..2.
const MorphAxisRow& morphAxisRow (int axis);

// The bottom knob's axis and the two others in order: 0 and 1 stay, anything else means Z.
std::array<int, 3> quickMorphAxesFor (int axis);

// The number of filters a "morphCount" value stands for (2 when the parameter is missing).
int morphFilterCount (const float* morphCountValue);

// Tells when the user is dragging one of the watched knobs and runs a held-back action as soon
// as the last drag ends, so bindings are never swapped under a drag's open gesture.
class KnobDragDeferral final : private juce::Slider::Listener
{
public:
    KnobDragDeferral() = default;
    ~KnobDragDeferral() override;

    void watch (std::initializer_list<juce::Slider*> sliders);
    bool isWatching() const noexcept { return ! watched.empty(); }
    bool isDragging() const noexcept { return dragsInProgress > 0; }

    // Runs the action now, or when the drag in progress ends (the latest request wins).
    void runWhenIdle (std::function<void()> action);
    bool hasPendingAction() const noexcept { return pending != nullptr; }

private:
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    std::vector<juce::Component::SafePointer<juce::Slider>> watched;
    int dragsInProgress = 0;
    std::function<void()> pending;

    JUCE_DECLARE_NON_COPYABLE (KnobDragDeferral)
};
} // namespace tavo::ui
