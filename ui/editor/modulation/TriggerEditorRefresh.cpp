/*
 * Keeps two views of the triggers current: the dock editor for the one selected trigger, and a
 * preview card for each trigger in the modulators panel. Both work the same way: texts and levels
 * are gathered into TriggerPreviewFields, fillTriggerPreviewKind adds what to draw behind the
 * range, and applyTriggerPreviewFields copies the result into the widget and reports whether a
 * repaint is due. refreshModTriggerEditorAttachments has to bind the dock to a trigger before
 * refreshTriggerEditorPanel does anything. Both refreshes share the parameter lookups held in
 * refreshKeys.triggerLookups.
 */
#include "ui/editor/modulation/TriggerEditorRefresh.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/displays/ModTriggerRangeDisplay.h"
#include "ui/editor/modulation/DockTriggerPanel.h"
#include "ui/editor/modulation/RefreshKeys.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/kelo/modulators/previews/TriggerInfoPreview.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
// Stores the value only when it differs and reports whether it did, which is how the callers learn
// that a repaint is due. Both arguments must have the same type, or T cannot be deduced.
template <typename T>
bool assign (T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Chosen over the template for floats. There is no tolerance: the smallest movement of a level
// counts as a change.
bool assign (float& field, float value)
{
    if (juce::exactlyEqual (field, value))
        return false;
    field = value;
    return true;
}

// A parameter's value in its own range, or normalised; the fallback when it is missing.
float realValue (const juce::RangedAudioParameter* p, float fallback)
{
    return p != nullptr ? p->convertFrom0to1 (p->getValue()) : fallback;
}

float normalisedValue (const juce::RangedAudioParameter* p, float fallback)
{
    return p != nullptr ? p->getValue() : fallback;
}

// Rounds to the nearest integer, halves to even.
int nearestEven (float value) { return (int) std::nearbyint (value); }

// A null shape means there is no table to show and leaves the old one in place. Otherwise the 1025
// samples are compared first, so an unchanged table is neither copied nor reported as a change.
bool assignShape (std::array<float, 1025>& field, const std::array<float, 1025>* shape)
{
    if (shape == nullptr || field == *shape)
        return false;
    field = *shape;
    return true;
}
} // namespace

bool applyTriggerPreviewFields (ModTriggerRangeDisplay& d, const TriggerPreviewFields& f)
{
    // The calls are joined with |= on purpose: it evaluates its right side every time. A
    // short-circuiting || would stop at the first changed field and leave the later ones stale.
    bool changed = false;
    changed |= assign (d.title, f.rangeTitle);
    changed |= assign (d.description, f.description);
    changed |= assign (d.leftCaption, f.startLabel);
    changed |= assign (d.centreCaption, f.midLabel);
    changed |= assign (d.rightCaption, f.endLabel);
    changed |= assign (d.startText, f.startValueText);
    changed |= assign (d.endText, f.endValueText);
    changed |= assign (d.nowText, f.nowValueText);
    changed |= assign (d.condition, f.rule);
    changed |= assign (d.rangeStart, f.startValue);
    changed |= assign (d.rangeEnd, f.endValue);
    changed |= assign (d.nowValue, f.nowValue);
    changed |= assign (d.liveLevel, f.outputValue);
    changed |= assign (d.displayMode, f.previewKind);
    // Wave and envelope fields are copied only for the kind that draws them. For another kind they
    // may hold defaults or leftovers, and comparing those would cause repaints that show nothing
    // new.
    if (f.previewKind == 1)
    {
        changed |= assign (d.lfoShape, f.lfoShapeIndex);
        changed |= assign (d.lfoStartPhase, f.lfoStart);
        changed |= assign (d.lfoInvert, f.lfoInverted);
        changed |= assignShape (d.customShape, f.customLfoShape);
    }
    if (f.previewKind == 2)
    {
        changed |= assign (d.envAttack, f.envelopeStages[0]);
        changed |= assign (d.envDecay, f.envelopeStages[1]);
        changed |= assign (d.envSustain, f.envelopeStages[2]);
        changed |= assign (d.envRelease, f.envelopeStages[3]);
    }
    return changed;
}

// The card's counterpart of the display overload, with the same rules for changes and kinds. It
// also takes the heading, which the dock shows in a label of its own instead.
bool applyTriggerPreviewFields (kelo::ui::TriggerInfoPreview& p, const TriggerPreviewFields& f)
{
    bool changed = false;
    changed |= assign (p.title, f.rangeTitle);
    changed |= assign (p.sourceLine, f.heading);
    changed |= assign (p.helpText, f.description);
    changed |= assign (p.lowLabel, f.startLabel);
    changed |= assign (p.midLabel, f.midLabel);
    changed |= assign (p.highLabel, f.endLabel);
    changed |= assign (p.startText, f.startValueText);
    changed |= assign (p.endText, f.endValueText);
    changed |= assign (p.nowText, f.nowValueText);
    changed |= assign (p.rule, f.rule);
    changed |= assign (p.start, f.startValue);
    changed |= assign (p.end, f.endValue);
    changed |= assign (p.now, f.nowValue);
    changed |= assign (p.output, f.outputValue);
    // The cast carries the number over unchanged, so the enum has to follow the numbering used
    // here: 0 nothing, 1 LFO wave, 2 envelope, 3 stereo field, 4 morph space.
    changed |= assign (p.kind, (kelo::ui::TriggerPlotKind) f.previewKind);
    if (f.previewKind == 1)
    {
        changed |= assign (p.lfoShape, f.lfoShapeIndex);
        changed |= assign (p.lfoStart, f.lfoStart);
        changed |= assign (p.lfoInvert, f.lfoInverted);
        changed |= assignShape (p.lfoTable, f.customLfoShape);
    }
    if (f.previewKind == 2)
        changed |= assign (p.envelope, f.envelopeStages);
    return changed;
}

// Combo box ids start at 1 and 0 means nothing is selected, so id 3 gives index 2 and id 0 gives
// index 0. An id past the end gives the last index. An empty list also yields 0, which the caller
// must not use as an index into it.
int triggerListIndex (int selectedId, int listSize)
{
    return selectedId < 1 ? 0 : juce::jlimit (0, juce::jmax (0, listSize - 1), selectedId - 1);
}

// Asks the box first, then the parameter, and returns missing as it stands when neither can
// answer. The box counts from 1 and the parameter from 0, so id 4 and a parameter value of 3 both
// mean index 3.
int triggerCardListIndex (const juce::ComboBox* box, const juce::RangedAudioParameter* parameter, int listSize, int missing)
{
    // A box's selected id walks its items and compares its text: asked once.
    if (const auto selected = box != nullptr ? box->getSelectedId() : 0; selected >= 1)
        return triggerListIndex (selected, listSize);
    // The parameter's own value is already the list index, so it is only rounded and limited. The
    // list must not be empty here, as the upper limit would be -1.
    if (parameter != nullptr)
        return juce::jlimit (0, listSize - 1, nearestEven (parameter->convertFrom0to1 (parameter->getValue())));
    return missing;
}

// The watch description with a sidechain target band's own span when the name is one.
TriggerWatchInfo describeTriggerWatch (const juce::AudioProcessorValueTreeState& state, const juce::String& name)
{
    // Only the title and the help text are replaced for a target band; the signal, start, middle
    // and end labels stay those of the general description.
    auto info = describeTriggerWatchSignal (name);
    if (const auto band = formatSidechainTargetBandRange (state, name); band.isNotEmpty())
    {
        info.rangeTitle = name + " (" + band + ") signal range";
        info.helpText = "React to energy inside the " + band + " sidechain target band. Use Below when no signal should trigger.";
    }
    return info;
}

namespace
{
// The identifiers are built once: a lookup by a built name would allocate.
struct LfoIds
{
    juce::String shape, start, invert;
};
struct EnvelopeIds
{
    juce::String attack, decay, sustain, release;
};

// Indexed from 0. The first LFO's identifiers carry no number, which is why the names are listed
// and not built from the index.
const std::array<LfoIds, 3>& lfoIds()
{
    static const std::array<LfoIds, 3> ids { { { "lfoShape", "lfoStart", "lfoInvert" },
                                               { "lfo2Shape", "lfo2Start", "lfo2Invert" },
                                               { "lfo3Shape", "lfo3Start", "lfo3Invert" } } };
    return ids;
}

const std::array<EnvelopeIds, 3>& envelopeIds()
{
    static const std::array<EnvelopeIds, 3> ids { { { "env1Attack", "env1Decay", "env1Sustain", "env1Release" },
                                                    { "env2Attack", "env2Decay", "env2Sustain", "env2Release" },
                                                    { "env3Attack", "env3Decay", "env3Sustain", "env3Release" } } };
    return ids;
}

// The index must be 0 to 2; it is not checked. An identifier the state does not know leaves a null
// pointer, which realValue later turns into its fallback.
TriggerPreviewParameters::Lfo findLfo (const juce::AudioProcessorValueTreeState& state, int lfo)
{
    const auto& ids = lfoIds()[(size_t) lfo];
    return { state.getParameter (ids.shape), state.getParameter (ids.start), state.getParameter (ids.invert) };
}

TriggerPreviewParameters::Envelope findEnvelope (const juce::AudioProcessorValueTreeState& state, int envelope)
{
    const auto& ids = envelopeIds()[(size_t) envelope];
    return { state.getParameter (ids.attack), state.getParameter (ids.decay), state.getParameter (ids.sustain),
             state.getParameter (ids.release) };
}

// 0 to 2 for the first to third of three names, else -1.
int whichOf (const juce::String& name, const char* first, const char* second, const char* third)
{
    return name == first ? 0 : (name == second ? 1 : (name == third ? 2 : -1));
}

void fillLfoPreview (TriggerPreviewFields& f, const TriggerPreviewParameters::Lfo& p, const std::array<float, 1025>& customLfoShape)
{
    f.lfoShapeIndex = nearestEven (realValue (p.shape, 0.0f));
    f.lfoStart = juce::jlimit (0.0f, 1.0f, realValue (p.start, 0.0f));
    f.lfoInverted = realValue (p.invert, 0.0f) > 0.5f;
    // Only the address is kept, so the caller's table must outlive the fields until they have been
    // applied. The 1025 samples are copied later, by assignShape.
    f.customLfoShape = &customLfoShape;
    f.previewKind = 1;
}

void fillEnvelopePreview (TriggerPreviewFields& f, const TriggerPreviewParameters::Envelope& p)
{
    // Attack, decay and release are taken as knob positions, while sustain is taken in its own
    // units. Without parameters the stages read 0, 0, 0.7 and 0.
    f.envelopeStages = { juce::jlimit (0.0f, 1.0f, normalisedValue (p.attack, 0.0f)),
                         juce::jlimit (0.0f, 1.0f, normalisedValue (p.decay, 0.0f)),
                         juce::jlimit (0.0f, 1.0f, realValue (p.sustain, 0.7f)),
                         juce::jlimit (0.0f, 1.0f, normalisedValue (p.release, 0.0f)) };
    f.previewKind = 2;
}

// The stereo field, the morph space or nothing, for a watch that is neither an LFO nor an envelope.
int otherPreviewKind (const juce::String& name)
{
    return name.startsWith ("Stereo") ? 3 : (name.startsWith ("Morph ") ? 4 : 0);
}
} // namespace

// Collects the pointers for the three LFOs and three envelopes once, so a refresh can read live
// values without looking up names again. The pointers belong to the state and must not be used
// after it is gone.
TriggerPreviewParameters TriggerPreviewParameters::find (const juce::AudioProcessorValueTreeState& state)
{
    TriggerPreviewParameters p;
    for (int i = 0; i < 3; ++i)
    {
        p.lfos[(size_t) i] = findLfo (state, i);
        p.envelopes[(size_t) i] = findEnvelope (state, i);
    }
    return p;
}

// What the display draws behind the range for a watched signal: the LFO's wave, the envelope's
// stages, the stereo field or the morph space.
void fillTriggerPreviewKind (TriggerPreviewFields& f, const juce::AudioProcessorValueTreeState& state, const juce::String& name,
                             const std::array<float, 1025>& customLfoShape)
{
    f.previewKind = 0;
    // The match is on the whole name, so a signal called "LFO1" gets the wave but a longer name
    // beginning with it does not.
    if (const auto lfo = whichOf (name, "LFO1", "LFO2", "LFO3"); lfo >= 0)
        fillLfoPreview (f, findLfo (state, lfo), customLfoShape);
    else if (const auto envelope = whichOf (name, "ENV1", "ENV2", "ENV3"); envelope >= 0)
        fillEnvelopePreview (f, findEnvelope (state, envelope));
    else
        f.previewKind = otherPreviewKind (name);
}

// Makes the same choice as the overload above, but through pointers found earlier. The values are
// still read on each call, so the preview follows knob movements even though the lookups are kept.
void fillTriggerPreviewKind (TriggerPreviewFields& f, const TriggerPreviewParameters& parameters, const juce::String& name,
                             const std::array<float, 1025>& customLfoShape)
{
    f.previewKind = 0;
    if (const auto lfo = whichOf (name, "LFO1", "LFO2", "LFO3"); lfo >= 0)
        fillLfoPreview (f, parameters.lfos[(size_t) lfo], customLfoShape);
    else if (const auto envelope = whichOf (name, "ENV1", "ENV2", "ENV3"); envelope >= 0)
        fillEnvelopePreview (f, parameters.envelopes[(size_t) envelope]);
    else
        f.previewKind = otherPreviewKind (name);
}

} // namespace tavo::ui

namespace
{
using tavo::ui::TriggerPreviewFields;
using tavo::ui::TriggerWatchInfo;

using tavo::ui::firstTriggerSource;

// The trigger editor's widgets by role, as the dock holds them.
enum TriggerEditorBox { watchBoxRole = 0, whenBoxRole, outputBoxRole };
// The order must match sliderParameters, because the bindings pair slider i with identifier i.
enum TriggerEditorSlider { rangeStartSliderRole = 0, rangeEndSliderRole, stabilitySliderRole, holdSliderRole, attackSliderRole, releaseSliderRole };
// Positions in the dock's label array. Only the labels whose text or visibility is handled by name
// are listed; the others are reached by number in showTriggerEditorControls.
enum TriggerLabel { titleLabel = 0, timingLabel = 1, rangeStartLabel = 5, rangeEndLabel = 6 };

// The ten parameters in binding order: the three boxes, the six sliders, the invert toggle.
constexpr const char* boxParameters[] { "modTriggerSource", "modTriggerCondition", "modTriggerOutput" };
// These are stems: the trigger's number, counted from 1, is appended before a lookup, so index 2
// uses "modTriggerThreshold3".
constexpr const char* sliderParameters[] { "modTriggerThreshold", "modTriggerThresholdB", "modTriggerHysteresis",
                                           "modTriggerHoldMs", "modTriggerAttackMs", "modTriggerReleaseMs" };
constexpr const char* invertParameter = "modTriggerInvert";

constexpr float inactiveRangeEndAlpha = 0.42f;

constexpr const char* rangeDragHint = "Drag the band to move the range, or drag either edge to set the start and end points.";
constexpr const char* thresholdDragHint =
    "Drag the START point to set the threshold. Range End is ignored for Above, Below, Crosses Up, and Crosses Down.";

// Rules 4 and 5 are the ones that use both edges of the band. For the others only the start
// counts, which is why the hint, the Range End label and that slider's alpha all depend on this
// test.
bool isRangeRule (int rule) { return rule == 4 || rule == 5; }
const char* dragHint (int rule) { return isRangeRule (rule) ? rangeDragHint : thresholdDragHint; }

void setLabelText (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);   // unchanged text: no repaint
}

using tavo::ui::setTooltipIfChanged;

void setExactAlphaIfChanged (juce::Component& c, float alpha)
{
    if (! juce::exactlyEqual (c.getAlpha(), alpha))
        c.setAlpha (alpha);
}

// The trigger cards' boxes and parameters, looked up by name the first time and for a new panel;
// the refreshes run every other tick and would otherwise look up some fifty names each time.
const tavo::ui::TriggerCardLookups& triggerCardLookups (tavo::ui::TriggerCardLookups& kept, const kelo::ui::ModulatorsPanel& panel,
                                                        const juce::AudioProcessorValueTreeState& state)
{
    // The panel's address is the only key. The same kept object must therefore always be used with
    // the same state, as a different state would be handed pointers into the first one.
    if (kept.panel == &panel)
        return kept;

    static const std::array<juce::String, 6> bandEdgeIds { "sidechainPumpTargetBand1LowHz", "sidechainPumpTargetBand1HighHz",
                                                           "sidechainPumpTargetBand2LowHz", "sidechainPumpTargetBand2HighHz",
                                                           "sidechainPumpTargetBand3LowHz", "sidechainPumpTargetBand3HighHz" };
    for (size_t t = 0; t < kept.cards.size(); ++t)
    {
        const auto n = juce::String ((int) t + 1);
        // The box and its parameter share one name. A box the panel does not have yet is kept as
        // null until another panel comes along, and the card then reads the parameter instead.
        const auto source = "modTriggerSource" + n, condition = "modTriggerCondition" + n;
        kept.cards[t] = { panel.findComboBox (source), panel.findComboBox (condition), state.getParameter (source),
                          state.getParameter (condition), state.getParameter ("modTriggerThreshold" + n),
                          state.getParameter ("modTriggerThresholdB" + n) };
    }
    // These point at the live raw values, so later edge movements are seen without a new lookup;
    // an unknown identifier leaves null.
    for (size_t i = 0; i < bandEdgeIds.size(); ++i)
        kept.bandEdges[i] = state.getRawParameterValue (bandEdgeIds[i]);
    kept.preview = tavo::ui::TriggerPreviewParameters::find (state);
    // Storing the address marks the lookups as filled, so it belongs after everything else has
    // been written.
    kept.panel = &panel;
    return kept;
}
} // namespace

// Leaves the dock's widgets bound to no trigger. Calling it when nothing is bound does no harm,
// since resetting an empty pointer has no effect.
void TAVOAudioProcessorEditor::releaseTriggerEditorBindings()
{
    // Watch, When, Output, the six sliders, Invert; a slider binding ends a drag's open gesture.
    for (auto& binding : dock.triggerBoxAttachments)
        binding.reset();
    for (auto& binding : dock.triggerSliderAttachments)
        binding.reset();
    dock.triggerInvertAttachment.reset();
}

bool TAVOAudioProcessorEditor::refreshModTriggerEditorAttachments (int triggerIndex)
{
    auto& d = dock;
    // Each number outside the trigger range becomes -1, nothing edited, so moving from one invalid
    // index to another counts as no change and returns false.
    const auto target = triggerIndex >= 0 && triggerIndex < tavo::ui::numTriggers ? triggerIndex : -1;
    if (target == d.editedTriggerIndex)
        return false;

    // The old bindings go first. Assigning over them would construct each new binding while the
    // old one was still attached to the same widget, tying it to two triggers at once.
    releaseTriggerEditorBindings();
    d.editedTriggerIndex = target;
    // Stays at -1 when nothing is edited or when the new trigger's source parameter is not found.
    d.editedTriggerWatchIndex = -1;
    if (target < 0)
        return true;

    const auto n = juce::String (target + 1);
    setLabelText (d.triggerLabels[titleLabel], "Trigger " + n + " Source");
    if (auto* source = parameterState.getParameter (boxParameters[watchBoxRole] + n))
        d.editedTriggerWatchIndex = tavo::ui::nearestEven (source->convertFrom0to1 (source->getValue()));

    for (int i = 0; i < 3; ++i)
        d.triggerBoxAttachments[i] = std::make_unique<tavo::ui::ComboBinding> (parameterState, boxParameters[i] + n, d.triggerBoxes[i]);
    // Slider i takes identifier i plus the trigger number: for trigger index 2, slider 3 is bound
    // to "modTriggerHoldMs3".
    for (int i = 0; i < 6; ++i)
        d.triggerSliderAttachments[i] = std::make_unique<tavo::ui::SliderBinding> (parameterState, sliderParameters[i] + n,
                                                                                   d.triggerSliders[i]);
    d.triggerInvertAttachment = std::make_unique<tavo::ui::ButtonBinding> (parameterState, invertParameter + n, d.triggerInvertToggle);

    // The trigger's own value texts replace the ones the bindings installed.
    installTriggerValueTexts();
    return true;
}

void TAVOAudioProcessorEditor::refreshTriggerEditorPanel()
{
    auto& d = dock;
    const auto t = d.editedTriggerIndex;
    if (t < 0)
        return;

    using tavo::ui::triggerListIndex;
    // The choices are read from the bound widgets, not from the parameters, so the texts agree
    // with what the boxes show. An empty selection counts as the first entry.
    const auto watch = triggerListIndex (d.triggerBoxes[watchBoxRole].getSelectedId(), tavo::ui::triggerSourceNames.size());
    const auto rule = triggerListIndex (d.triggerBoxes[whenBoxRole].getSelectedId(), tavo::ui::triggerConditionNames.size());
    const auto output = triggerListIndex (d.triggerBoxes[outputBoxRole].getSelectedId(), tavo::ui::triggerModeNames.size());
    const auto name = tavo::ui::triggerSourceNames[watch];
    const auto info = tavo::ui::describeTriggerWatch (parameterState, name);
    const auto ruleText = tavo::ui::describeTriggerRule (info.signalLabel, rule);
    const auto ruleTip = tavo::ui::triggerRuleTip (info.signalLabel, rule);

    const auto live = t < tavo::ui::numTriggers;
    const auto nowValue = live ? processorRef.getEngineMeters().triggerWatchLevels[(size_t) t].get() : 0.0f;
    const auto outputValue = live ? processorRef.getModulationSnapshot().sourceValue (firstTriggerSource + t) : 0.0f;

    // Starts from defaults on each refresh, unlike the cards' fields, which are kept. The heading
    // stays unset because the dock's display does not take it.
    TriggerPreviewFields f;
    const auto& lookups = triggerCardLookups (refreshKeys.triggerLookups, modRack.modulatorsPanel, parameterState);
    tavo::ui::fillTriggerPreviewKind (f, lookups.preview, name, processorRef.customLfoShape.values());

    // Replaces the shorter title set when the trigger was bound, now that the watched signal's
    // name is known.
    setLabelText (d.triggerLabels[titleLabel], "Trigger " + juce::String (t + 1) + " listens to " + name);
    setLabelText (d.triggerLabels[rangeStartLabel], info.signalLabel + " Range Start");
    setLabelText (d.triggerLabels[rangeEndLabel], isRangeRule (rule) ? info.signalLabel + " Range End" : "Range End (range modes only)");
    // Outside the range rules the slider is only dimmed, not disabled, so the second edge can
    // still be set before a range rule is chosen.
    setExactAlphaIfChanged (d.triggerSliders[rangeEndSliderRole], isRangeRule (rule) ? 1.0f : inactiveRangeEndAlpha);
    setLabelText (d.triggerLabels[timingLabel], output == 2 ? "Envelope Timing" : (output == 1 ? "Pulse Timing" : "Stability & Output"));

    // The texts are formatted from the values as read, while the display gets copies limited to
    // 0..1, so a value outside that span cannot draw past the edges.
    const auto startValue = (float) d.triggerSliders[rangeStartSliderRole].getValue();
    const auto endValue = (float) d.triggerSliders[rangeEndSliderRole].getValue();
    f.rangeTitle = info.rangeTitle;
    f.description = info.helpText + " " + ruleText + " " + dragHint (rule);
    f.startLabel = info.startLabel;
    f.midLabel = info.midLabel;
    f.endLabel = info.endLabel;
    f.rule = rule;
    f.startValue = juce::jlimit (0.0f, 1.0f, startValue);
    f.endValue = juce::jlimit (0.0f, 1.0f, endValue);
    f.nowValue = juce::jlimit (0.0f, 1.0f, nowValue);
    f.outputValue = juce::jlimit (0.0f, 1.0f, outputValue);
    f.startValueText = formatTriggerWatchValue (name, startValue);
    f.endValueText = formatTriggerWatchValue (name, endValue);
    f.nowValueText = formatTriggerWatchValue (name, nowValue);
    if (tavo::ui::applyTriggerPreviewFields (d.triggerRangeDisplay, f))
        d.triggerRangeDisplay.repaint();

    setTooltipIfChanged (d.triggerBoxes[watchBoxRole], "Watch: " + name + ". " + info.helpText
                                                       + " Use it when this trigger should react to that part of the patch.");
    setTooltipIfChanged (d.triggerBoxes[whenBoxRole], "When: " + tavo::ui::triggerConditionNames[rule] + ". " + ruleText + " " + ruleTip);
    // The output index already lies inside the list of mode names. The second limit keeps it
    // within the first five help texts as well, should the name list ever be longer.
    setTooltipIfChanged (d.triggerBoxes[outputBoxRole],
                         "Output: " + tavo::ui::triggerModeNames[output] + ". "
                             + tavo::ui::triggerOutputHelpTexts[(size_t) juce::jlimit (0, 4, output)]);
    setTooltipIfChanged (d.triggerSliders[rangeStartSliderRole], "Range Start. " + ruleText + " " + dragHint (rule) + " " + ruleTip);
    setTooltipIfChanged (d.triggerSliders[rangeEndSliderRole],
                         "Range End is the second edge for Inside Range and Outside Range. Drag either edge in the display to "
                         "shape the active or excluded zone.");
    setTooltipIfChanged (d.triggerSliders[stabilitySliderRole],
                         "Stability adds tolerance around the threshold so the trigger does not chatter around " + info.signalLabel
                             + ". Raise it for noisy audio, sidechain, or stereo signals.");
    setTooltipIfChanged (d.triggerSliders[holdSliderRole],
                         output == 1 ? "Pulse length after the threshold event fires. Use short times for ticks and longer times for "
                                       "rhythmic gates."
                                     : "Hold is used by Pulse output mode as the event length and can also keep events readable in "
                                       "the display.");
    setTooltipIfChanged (d.triggerSliders[attackSliderRole],
                         output == 2 ? "Envelope rise time after the trigger opens. Use slower attack for swells instead of hard gates."
                                     : "Attack is used by Envelope output mode to soften the trigger's rise.");
    setTooltipIfChanged (d.triggerSliders[releaseSliderRole],
                         output == 2 ? "Envelope fall time after the trigger closes. Use longer release for smooth returns and shorter "
                                       "release for tight rhythmic cuts."
                                     : "Release is used by Envelope output mode to smooth how the trigger falls back.");
}

// The cards' texts are built again only when what they show moved: the watched signal, the rule,
// the thresholds or a target band's edges, and the "now" text when the live level moved. Every
// field is still written to the card, so the card keeps showing the parameters whatever else
// touched it.
void TAVOAudioProcessorEditor::refreshTriggerInfoPreviews()
{
    auto& panel = modRack.modulatorsPanel;
    const auto& meters = processorRef.getEngineMeters();
    const auto& snapshot = processorRef.getModulationSnapshot();

    const auto& lookups = triggerCardLookups (refreshKeys.triggerLookups, panel, parameterState);

    // Read once for all cards. A missing parameter is recorded as -1, so the comparison below
    // stays stable from one refresh to the next. The edges are part of each card's key, so moving
    // one rebuilds the texts of cards that watch something else too.
    std::array<float, 6> bandEdges {};
    for (size_t i = 0; i < bandEdges.size(); ++i)
    {
        const auto* value = lookups.bandEdges[i];
        bandEdges[i] = value != nullptr ? value->load() : -1.0f;
    }

    for (int t = 0; t < tavo::ui::numTriggers; ++t)
    {
        const auto& card = lookups.cards[(size_t) t];
        auto& preview = panel.triggerControls[(size_t) t].preview;

        // With neither a box nor a parameter, the card falls back to the first signal and to rule
        // 2.
        const auto watch = tavo::ui::triggerCardListIndex (card.sourceBox, card.source, tavo::ui::triggerSourceNames.size(), 0);
        const auto rule = tavo::ui::triggerCardListIndex (card.conditionBox, card.condition, tavo::ui::triggerConditionNames.size(), 2);

        const auto name = tavo::ui::triggerSourceNames[watch];
        const auto startValue = tavo::ui::realValue (card.threshold, 0.5f);
        const auto endValue = tavo::ui::realValue (card.thresholdB, 0.75f);
        const auto nowValue = meters.triggerWatchLevels[(size_t) t].get();
        const auto outputValue = snapshot.sourceValue (firstTriggerSource + t);

        auto& built = refreshKeys.triggerCards[(size_t) t];
        // A reference into the kept record: texts that are not rebuilt below are still there from
        // an earlier refresh and are applied again as they are.
        auto& f = built.fields;
        // Everything the fixed texts are made from has to appear in this test. If a text gains
        // another input that is missing here, the card goes on showing the old wording.
        const auto textsMoved = ! built.built || built.watch != watch || built.rule != rule
                                || ! juce::exactlyEqual (built.start, startValue) || ! juce::exactlyEqual (built.end, endValue)
                                || built.bandEdges != bandEdges;
        if (textsMoved)
        {
            const auto info = tavo::ui::describeTriggerWatch (parameterState, name);
            f.rangeTitle = info.rangeTitle;
            f.heading = "Trigger " + juce::String (t + 1) + " listens to " + name;
            f.description = info.helpText + " " + tavo::ui::describeTriggerRule (info.signalLabel, rule) + " "
                            + tavo::ui::triggerRuleTip (info.signalLabel, rule) + " " + dragHint (rule)
                            + " Edit watch, range, and output in Matrix > Info.";
            f.startLabel = info.startLabel;
            f.midLabel = info.midLabel;
            f.endLabel = info.endLabel;
            f.startValueText = formatTriggerWatchValue (name, startValue);
            f.endValueText = formatTriggerWatchValue (name, endValue);
        }
        // The changed key matters as much as the level: if the level rests at 0.5 while another
        // signal is picked, the same number may need a different text.
        if (textsMoved || ! juce::exactlyEqual (built.now, nowValue))
            f.nowValueText = formatTriggerWatchValue (name, nowValue);
        built.built = true;
        built.watch = watch;
        built.rule = rule;
        built.start = startValue;
        built.end = endValue;
        built.now = nowValue;
        built.bandEdges = bandEdges;

        // Done on each refresh, because the LFO shape, its start and the envelope stages are not
        // part of the key tested above.
        tavo::ui::fillTriggerPreviewKind (f, lookups.preview, name, processorRef.customLfoShape.values());
        f.rule = juce::jlimit (0, 5, rule);
        f.startValue = juce::jlimit (0.0f, 1.0f, startValue);
        f.endValue = juce::jlimit (0.0f, 1.0f, endValue);
        f.nowValue = juce::jlimit (0.0f, 1.0f, nowValue);
        f.outputValue = juce::jlimit (0.0f, 1.0f, outputValue);
        // Each card repaints on its own, so one moving level does not redraw the rest.
        if (tavo::ui::applyTriggerPreviewFields (preview, f))
            preview.repaint();
    }
}

// Shows the editor in one of two sizes. The compact one keeps the viewport, title, range display,
// label 2 and the Watch box; the full one adds the rest. Only visibility changes: the bindings
// stay, so hidden widgets keep following their trigger.
void TAVOAudioProcessorEditor::showTriggerEditorControls (bool show)
{
    auto& d = dock;
    const auto full = show && ! dockTriggerCompact;

    // The casts give the list a single element type; pointers to different widget classes would
    // not deduce one.
    for (juce::Component* c : { (juce::Component*) &d.triggerViewport, (juce::Component*) &d.triggerContent,
                                (juce::Component*) &d.triggerLabels[titleLabel], (juce::Component*) &d.triggerRangeDisplay,
                                (juce::Component*) &d.triggerLabels[2], (juce::Component*) &d.triggerBoxes[watchBoxRole] })
        c->setVisible (show);

    d.triggerLabels[timingLabel].setVisible (full);
    // Labels 3 to 10 and the timing label follow the full size, while labels 0 and 2 were set
    // above, so each index from 0 to 10 is handled exactly once.
    for (int i = 3; i < 11; ++i)
        d.triggerLabels[i].setVisible (full);
    for (auto box : { whenBoxRole, outputBoxRole })
        d.triggerBoxes[box].setVisible (full);
    for (auto& slider : d.triggerSliders)
        slider.setVisible (full);
    d.triggerInvertToggle.setVisible (full);
}
