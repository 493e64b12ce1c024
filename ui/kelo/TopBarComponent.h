#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>

class TAVOAudioProcessor;

namespace kelo::ui
{
// The bar across the top of the window. For now it keeps the set of favourite presets the editor
// hands it and the A/B snapshot buttons, whose states and tooltips the editor sets; the preset
// menu, the other buttons, their actions and the bar's drawing are still to come.
class TopBarComponent : public juce::Component
{
public:
    explicit TopBarComponent (TAVOAudioProcessor&);

    void setFavouritePresetIds (const std::set<int>& ids);
    const std::set<int>& getFavouritePresetIds() const { return favouritePresetIds; }

    juce::TextButton snapshotAButton { "A" };
    juce::TextButton snapshotBButton { "B" };
    // Shown outside the bar: the routing box in the slot strip's header, the morph engine box and
    // the Z-plane button in the morph axis panel of FILTER / MORPH.
    juce::ComboBox routingModeBox;
    juce::ComboBox morphEngineBox;
    juce::TextButton zPlaneButton { "Enable Z-Plane" };
    juce::Label zModeStatusLabel;   // why Z Mode runs or falls back; filled with the bar's status
    juce::Label zPlaneStatusLabel { {}, "Z-PLANE READY" };   // kept hidden by the editor's tick
    // Least form until the bar lays them out: the editor keeps their texts and colours current.
    juce::TextButton outputClipButton { "Output Clip Off" };
    juce::Label limiterStatusLabel { {}, "LIMITER 0.0 dB" };
    // Switches bound to their parameters; not placed until the bar lays them out.
    juce::TextButton limiterButton { "Limiter" };
    juce::TextButton bypassButton { "Plugin Bypass" };
    juce::TextButton loudnessMatchButton { "Loudness Match" };
    // The editor's history: enabled while there is a step to go to; not placed until the bar lays
    // them out.
    juce::TextButton undoButton { "Undo" };
    juce::TextButton redoButton { "Redo" };

private:
    // Read once the preset menu arrives.
    [[maybe_unused]] TAVOAudioProcessor& processor;
    std::set<int> favouritePresetIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarComponent)
};
} // namespace kelo::ui
