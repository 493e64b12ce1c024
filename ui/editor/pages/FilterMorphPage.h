#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/editor/displays/MorphAxisPanel.h"
#include "ui/kelo/performance/ModelBrowserComponent.h"
#include "ui/kelo/performance/MorphSpaceComponent.h"
#include "ui/kelo/performance/SlotStripComponent.h"

class TAVOAudioProcessor;

namespace tavo::ui
{
// The morph axis knobs' own texts, shown until their attachments replace them. morphCountIndex
// is the "morphCount" choice: 0 for 2 filters, 1 for 4, 2 for 8.
juce::String morphXKnobText (double value, int morphCountIndex);
double morphXKnobValue (const juce::String& text);
juce::String morphAxisKnobText (const juce::String& axisName, double value);   // Y and Z

// Page 0: the model browser, the morph space and the filter and morph settings. The slot strip
// is a direct child of the editor.
struct FilterMorphPage : juce::Component
{
    explicit FilterMorphPage (TAVOAudioProcessor& p) : morphSpace (p) {}

    kelo::ui::ModelBrowserComponent modelBrowser;
    kelo::ui::MorphSpaceComponent morphSpace;
    juce::TextButton filterViewButton { "Filter" }, waveformViewButton { "Waveform" };
    MorphAxisPanel morphAxisPanel;
    juce::Label axisLabels[6];
    juce::TextButton customCurveButton { "Custom Filter" };
    juce::ComboBox morphAreaBoxes[2];
    juce::Slider morphAreaSliders[3];
    kelo::ui::SlotStripComponent slotStrip;
    juce::Label settingsLabels[9];
    juce::ComboBox settingsBoxes[5];   // the last four: drive type, oversampling, morph curve, sidechain source
    juce::ComboBox& filterFamilyBox = settingsBoxes[0];   // model family filter of the model browser
    juce::Slider settingsSliders[3];   // the first two: morph intensity, morph time
    juce::ToggleButton latchTrackToggle { "Latch Track" }, latchTransformToggle { "Latch Transform" };
};
} // namespace tavo::ui
