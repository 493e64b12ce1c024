#pragma once

#include "ui/editor/attachments/ParameterBindings.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavo::ui
{
// The editor's bindings, one collection per kind, in the order they were made. They only own
// their bindings: nothing reads, reorders or clears them after the attachment builder ran.
using SliderBindings = std::vector<std::unique_ptr<SliderBinding>>;
using ComboBindings = std::vector<std::unique_ptr<ComboBinding>>;
using ButtonBindings = std::vector<std::unique_ptr<ButtonBinding>>;

// Finds a control registered under a parameter identifier, or nothing when none was. The editor
// passes the modulators panel's registry; every lookup is by the identifier that is then bound.
struct ControlLookup
{
    std::function<juce::Slider* (const juce::String&)> findSlider;
    std::function<juce::ComboBox* (const juce::String&)> findComboBox;
    std::function<juce::Button* (const juce::String&)> findButton;
};

// One binding of a control the caller holds: makes it and appends it to its collection.
void bindControl (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, juce::Slider&, SliderBindings&);
void bindControl (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, juce::ComboBox&, ComboBindings&);
void bindControl (juce::AudioProcessorValueTreeState&, const juce::String& parameterId, juce::Button&, ButtonBindings&);

// One binding of a registered control: looks the identifier up with the lookup of the
// collection's kind, then binds and appends. A miss binds nothing, adds one to misses and
// returns nullptr; the builder goes on with its next binding.
juce::Slider* bindRegistered (juce::AudioProcessorValueTreeState&, const ControlLookup&, const juce::String& parameterId,
                              SliderBindings&, int& misses);
juce::ComboBox* bindRegistered (juce::AudioProcessorValueTreeState&, const ControlLookup&, const juce::String& parameterId,
                                ComboBindings&, int& misses);
juce::Button* bindRegistered (juce::AudioProcessorValueTreeState&, const ControlLookup&, const juce::String& parameterId,
                              ButtonBindings&, int& misses);
} // namespace tavo::ui
