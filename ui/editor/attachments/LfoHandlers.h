#pragma once

#include "ui/editor/attachments/ControlBinding.h"

#include <array>
#include <functional>

namespace tavo::ui
{
// The LFO shape menus and sync-note menus have no binding: the shape handler writes the user's
// choice and the editor's LFO sync shows the parameters, both by item id (shape s is id s + 1,
// extension e >= 1 is id 50 + e, sync note d is id d + 1). The rate handler turns a synced LFO's
// rate knob into a sync-note choice. Both first run the callback they replace, and write nothing
// while the editor moves these controls itself (controlsUpdating) or while a parameter is being
// pushed (kelo::ui::ParameterSyncScope). Message thread only.
struct LfoHandlerContext
{
    juce::AudioProcessorValueTreeState& state;
    ControlLookup lookup;
    bool& controlsUpdating;
};

// The "onChange" of LFO lfo's (1..3) shape menu, running previous first.
std::function<void()> makeLfoShapeHandler (const LfoHandlerContext&, int lfo, std::function<void()> previous);

// The "onValueChange" of LFO lfo's (1..3) rate knob, running saved first.
std::function<void()> makeLfoRateHandler (const LfoHandlerContext&, juce::Slider& knob, int lfo, std::function<void()> saved);

// Puts a shape handler on each of the three shape menus the lookup finds, over its current
// onChange. Each run wraps again.
void wrapLfoShapeMenus (const LfoHandlerContext&);

// Puts a rate handler on each of the three rate knobs the lookup finds, keeping each knob's
// previous onValueChange in saved, then sets wrapped; nothing at all once wrapped is set.
void wrapLfoRateKnobs (const LfoHandlerContext&, std::array<std::function<void()>, 3>& saved, bool& wrapped);
} // namespace tavo::ui
