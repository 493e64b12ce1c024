#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TAVOAudioProcessor;

namespace kelo::ui
{
// The performance page. So far it shows the current preset's name across the top and keeps the
// favourite state of that preset on its button; the knob rows, the morph space and the slot
// strip are still to be placed on it.
class PerformPageComponent : public juce::Component
{
public:
    explicit PerformPageComponent (TAVOAudioProcessor&);

    void resized() override;

    // Shows the processor's current program name.
    void refreshPresetInfo();

    void setCurrentPresetFavourite (bool isFavourite);
    bool isCurrentPresetFavourite() const { return currentPresetFavourite; }

    juce::Label presetNameLabel;
    juce::TextButton favouriteButton { "+" };

private:
    TAVOAudioProcessor& processor;
    bool currentPresetFavourite = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformPageComponent)
};
} // namespace kelo::ui
