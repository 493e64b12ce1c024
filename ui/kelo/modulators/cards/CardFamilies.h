#pragma once

#include "ui/kelo/modulators/ModulatorsPanel.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

// The card families of the modulators panel: each family configures its own controls (names,
// colours, lists, tooltips), fills its card bodies and lays its controls out inside them. The
// panel's hooks (CardFamilies.cpp) call these in the panel's construction and layout order.
namespace kelo::ui::families
{
// The card indices of the families, in the order the panel adds its cards.
constexpr int firstEnvelopeCard = 0, firstLfoCard = 3;

// Layout arithmetic the card families share: a size never below 0, a share of a width in whole pixels.
inline int nonNegative (int v) { return juce::jmax (0, v); }
inline int roundedShare (int width, double share) { return (int) std::lround (width * share); }

// Only changes are written, so a layout pass does not repaint controls whose alpha stays. A
// component keeps its alpha in 8 bits, so that is the precision compared.
inline void setAlphaIfChanged (juce::Component& c, float alpha)
{
    if (juce::roundToInt (c.getAlpha() * 255.0f) != juce::roundToInt (alpha * 255.0f))
        c.setAlpha (alpha);
}

// Enabled at full opacity, or disabled and dimmed to the given alpha.
inline void gate (juce::Component& c, bool enabled, float dimmedAlpha)
{
    if (c.isEnabled() != enabled)
        c.setEnabled (enabled);
    setAlphaIfChanged (c, enabled ? 1.0f : dimmedAlpha);
}

void addItems (juce::ComboBox&, std::initializer_list<const char*> texts);

// Shape menu and source lists.
const juce::StringArray& lfoShapeNames();
void populateLfoShapeMenu (juce::ComboBox&, const juce::StringArray& shapeNames);
void fillSourceComboBox (juce::ComboBox&, const juce::StringArray& names);

// Envelope and LFO cards.
void nameEnvelopeAndLfoKnobs (ModulatorsPanel&);
void configureEnvelopeAndLfoControls (ModulatorsPanel&);
bool populateEnvelopeOrLfoBody (ModulatorsPanel&, int cardIndex);
void layoutEnvelopeCard (ModulatorsPanel&, CardBody&, ModulatorsPanel::EnvelopeCardControls&, const juce::String& key);
void layoutLfoCard (ModulatorsPanel&, CardBody&, ModulatorsPanel::LfoCardControls&, const juce::String& key);

// A caption and its control (either may be absent), one row of a labelled-row card.
struct LabelledRow
{
    const char* caption;
    juce::Component* control;
};
void placeLabelledRow (ModulatorsPanel&, CardBody&, const LabelledRow&, int x, int y, int w, int h);
void layoutLabelledRows (ModulatorsPanel&, CardBody&, const std::vector<LabelledRow>& items);

// Follower, macro, bus and processor cards.
constexpr int followerCard = 6, firstBusCard = 8, firstProcessorCard = 12;
void nameMacroBusAndProcessorKnobs (ModulatorsPanel&);
void configureFollowerBusAndProcessorControls (ModulatorsPanel&);
bool populateFollowerBusOrProcessorBody (ModulatorsPanel&, int cardIndex);
std::vector<LabelledRow> followerRows (ModulatorsPanel&);
void layoutBusCard (ModulatorsPanel&, CardBody&, juce::Component& preview, juce::Slider& lag, const juce::String& key);
void layoutProcessorCard (ModulatorsPanel&, CardBody&, ModulatorsPanel::ProcessorCardControls&, const juce::String& key);

// Key-track, scene and macro-range cards.
constexpr int keyTrackCard = 16, sceneMasterCard = 17, firstSceneCard = 18, sceneLocksCard = 21, macroRangeCard = 22;
void configureKeyTrackSceneAndMacroRangeControls (ModulatorsPanel&);
bool populateKeyTrackSceneOrMacroRangeBody (ModulatorsPanel&, int cardIndex);
std::vector<LabelledRow> sceneMasterRows (ModulatorsPanel&);
std::vector<LabelledRow> sceneRows (ModulatorsPanel&, int scene);
std::vector<LabelledRow> sceneLockRows (ModulatorsPanel&);
std::vector<LabelledRow> macroRangeRows (ModulatorsPanel&);
void layoutKeyTrackCard (ModulatorsPanel&, CardBody&);

// Step sequencer, automation and movement cards.
constexpr int stepSequencerCard = 23, automationCard = 24, movementCard = 25;
void configureSequencerControls (ModulatorsPanel&);
bool populateSequencerBody (ModulatorsPanel&, int cardIndex);
int stepBarCount (const ModulatorsPanel&);
// The one place the shown step bar is clamped and shown: label, paging buttons and preview.
void updateStepSequencerPaging (ModulatorsPanel&);
// Moves the shown bar by offset (0 only clamps it) and lays out again when it changed.
void turnStepPage (ModulatorsPanel&, int offset);
void layoutStepSequencerCard (ModulatorsPanel&, CardBody&);
void layoutAutomationCard (ModulatorsPanel&, CardBody&);
void layoutMovementCard (ModulatorsPanel&, CardBody&);

// Trigger cards.
constexpr int firstTriggerCard = 26;
void fillTriggerWatchBox (juce::ComboBox&, const juce::StringArray& signals);
void configureTriggerControls (ModulatorsPanel&);
bool populateTriggerBody (ModulatorsPanel&, int cardIndex);
void layoutTriggerCard (ModulatorsPanel&, CardBody&, ModulatorsPanel::TriggerCardControls&, int triggerNumber);

// A MIDI controller slider stores the controller number + 1, 0 for none; it shows and parses the
// controller number, and "Off" for none.
void installControllerNumberTexts (juce::Slider&);

// The controls' actions: repaints, relayouts, paging, editor requests.
void installCardActions (ModulatorsPanel&);
} // namespace kelo::ui::families
