/*
 * Ties the panel's controls to parameter identifiers, so that sliders, selectors and buttons can
 * be found by name and their information by component. registerEveryControl fills one registry per
 * control type plus infoRegistry, and styles each control on the way. wrapControlCallbacks then
 * walks the three typed registries, so it has to run after registration and after the controls'
 * own callbacks are set: a callback assigned later would replace the wrapper, and a second run
 * would show the information twice. The registries hold plain pointers and own nothing.
 */
#include "ui/kelo/modulators/ModulatorsPanel.h"

#include "ui/kelo/ParameterSyncScope.h"

namespace kelo::ui
{
namespace
{
    // The editor's timer looks controls up on every tick; the key is copied into a buffer kept
    // per thread, so a lookup allocates nothing once the buffer has grown to the longest name.
    template <typename Control>
    Control* findIn (const ControlMap<Control>& map, const juce::String& parameterId)
    {
        // The byte count leaves out the terminating zero, so the key compares equal to the
        // std::string stored at registration. The buffer is overwritten by the next lookup, but
        // the returned pointer refers to the control and is not affected.
        thread_local std::string key;
        key.assign (parameterId.toRawUTF8(), parameterId.getNumBytesAsUTF8());
        const auto found = map.find (key);
        return found == map.end() ? nullptr : found->second;
    }

    // "lfo" for the first LFO, "lfo2" and "lfo3" for the others.
    juce::String lfoPrefix (int lfoIndex)
    {
        return lfoIndex == 0 ? juce::String ("lfo") : "lfo" + juce::String (lfoIndex + 1);
    }

    // Colours never change with the layout, so they are set once, when a slider is registered.
    void applySliderColours (juce::Slider& slider)
    {
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff222d36));
        slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff171d28));
        slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffe8eef2));
    }

    // Position is the link: the slider and the lock at index p both take name p. Reordering the
    // names without the controls would tie the controls to other parameters.
    constexpr const char* sceneParameterNames[10] { "MorphX", "MorphY", "MorphZ", "Cutoff", "Resonance",
                                                    "Drive", "Mix", "Track", "Transform", "Character" };
} // namespace

// A repeated identifier replaces the earlier pointer in the registry. The empty label passed on
// makes registerInfo use the parameter's display name.
void ModulatorsPanel::registerSlider (const juce::String& parameterId, juce::Slider& slider)
{
    sliderRegistry[parameterId.toStdString()] = &slider;
    applySliderStyle (slider);
    applySliderColours (slider);
    registerInfo (slider, parameterId, {});
}

void ModulatorsPanel::registerComboBox (const juce::String& parameterId, juce::ComboBox& box)
{
    comboBoxRegistry[parameterId.toStdString()] = &box;
    ControlStyles::applyComboBoxColours (box);
    registerInfo (box, parameterId, {});
}

void ModulatorsPanel::registerButton (const juce::String& parameterId, juce::Button& button)
{
    buttonRegistry[parameterId.toStdString()] = &button;
    applyButtonStyle (button);
    registerInfo (button, parameterId, {});
}

// Entries are keyed by the component's address, so a later call for the same component replaces
// its identifier and label. The listener is added with true to receive mouse events from child
// components too, such as a slider's text box.
void ModulatorsPanel::registerInfo (juce::Component& component, const juce::String& parameterId, const juce::String& label)
{
    infoRegistry[&component] = { parameterId, label.isNotEmpty() ? label : displayNameForParameter (parameterId) };

    // The listener list ignores a second add of the same tracker.
    component.addMouseListener (&ledMouseTracker, true);
}

// Each control type has its own registry, so the identifier of a button or selector gives null
// here, as an unknown one does.
juce::Slider* ModulatorsPanel::findSlider (const juce::String& parameterId) const
{
    return findIn (sliderRegistry, parameterId);
}

juce::ComboBox* ModulatorsPanel::findComboBox (const juce::String& parameterId) const
{
    return findIn (comboBoxRegistry, parameterId);
}

juce::Button* ModulatorsPanel::findButton (const juce::String& parameterId) const
{
    return findIn (buttonRegistry, parameterId);
}

// Decides by comparing addresses with the panel's own controls, not by identifier, so it works
// before anything is registered. Envelope and LFO times and levels, macros, bus lags and processor
// parameters count as knobs; scene, step, trigger and other sliders do not.
bool ModulatorsPanel::isKnob (const juce::Slider& slider) const
{
    for (const auto& envelope : envelopeControls)
        for (auto* knob : { &envelope.attack, &envelope.decay, &envelope.sustain, &envelope.release })
            if (knob == &slider)
                return true;

    for (const auto& lfo : lfoControls)
        for (auto* knob : { &lfo.rate, &lfo.depth, &lfo.delay, &lfo.start })
            if (knob == &slider)
                return true;

    // One loop serves three arrays because macros, buses and processors each come in fours.
    for (size_t i = 0; i < 4; ++i)
        if (&macroSliders[i] == &slider || &busLag[i] == &slider || &processorControls[i].param == &slider)
            return true;

    return false;
}

// Reads expandedLayout at the time of the call, so the style fits that layout only and has to be
// applied again when the layout changes.
void ModulatorsPanel::applySliderStyle (juce::Slider& slider)
{
    ControlStyles::applySliderStyle (slider, isKnob (slider), expandedLayout);
}

void ModulatorsPanel::applyButtonStyle (juce::Button& button)
{
    ControlStyles::applyButtonStyle (button);
}

// The identifiers are put together from text and a number counted from 1, while the arrays count
// from 0: envelope index 0 gives "env1Attack". A lookup needs the exact same spelling, so a
// changed prefix or suffix here makes the find methods return null for the old name.
void ModulatorsPanel::registerEveryControl()
{
    for (int e = 0; e < 3; ++e)
    {
        auto& envelope = envelopeControls[(size_t) e];
        const auto prefix = "env" + juce::String (e + 1);
        registerSlider (prefix + "Attack", envelope.attack);
        registerSlider (prefix + "Decay", envelope.decay);
        registerSlider (prefix + "Sustain", envelope.sustain);
        registerSlider (prefix + "Release", envelope.release);
        registerComboBox (prefix + "TriggerMode", envelope.triggerMode);
        registerComboBox (prefix + "TriggerSync", envelope.triggerSync);
    }

    nameRotaryControls();

    for (int l = 0; l < 3; ++l)
    {
        auto& lfo = lfoControls[(size_t) l];
        registerSlider (lfoPrefix (l) + "Rate", lfo.rate);
        registerSlider (lfoPrefix (l) + "Depth", lfo.depth);
        registerSlider (lfoPrefix (l) + "Delay", lfo.delay);
        registerSlider (lfoPrefix (l) + "Start", lfo.start);
    }
    for (int l = 0; l < 3; ++l)
    {
        registerButton (lfoPrefix (l) + "Sync", lfoControls[(size_t) l].syncButton);
        registerButton (lfoPrefix (l) + "Invert", lfoControls[(size_t) l].invertButton);
    }
    for (int l = 0; l < 3; ++l)
        registerComboBox (lfoPrefix (l) + "Shape", lfoControls[(size_t) l].shape);
    for (int l = 0; l < 3; ++l)
        registerComboBox (lfoPrefix (l) + "SyncNote", lfoControls[(size_t) l].syncNote);
    for (int l = 0; l < 3; ++l)
    {
        registerComboBox (lfoPrefix (l) + "DelayTriggerMode", lfoControls[(size_t) l].delayTriggerMode);
        registerComboBox (lfoPrefix (l) + "DelayTriggerSync", lfoControls[(size_t) l].delayTriggerSync);
    }

    // These three controls exist once for the panel. The first LFO has no number in its prefix, so
    // "lfoKeyTrackMode" is the shared selector, while "lfoKeyTrackAmount" belongs to the first LFO
    // alone.
    registerComboBox ("lfoKeySource", lfoKeySource);
    registerComboBox ("lfoKeyTrackMode", lfoKeyTrackMode);
    registerSlider ("lfoManualKey", lfoManualKey);
    for (int l = 0; l < 3; ++l)
    {
        auto& keyTrack = lfoKeyTrack[(size_t) l];
        registerSlider (lfoPrefix (l) + "KeyTrackAmount", keyTrack.amount);
        registerSlider (lfoPrefix (l) + "CenterKey", keyTrack.centerKey);
        registerSlider (lfoPrefix (l) + "KeyTrackClamp", keyTrack.clamp);
    }

    registerSlider ("sidechainAttack", followerAttack);
    registerSlider ("sidechainRelease", followerRelease);
    registerButton ("sidechainPeak", followerPeak);
    registerSlider ("sidechainHP", followerHighPass);
    registerSlider ("sidechainLP", followerLowPass);
    registerSlider ("trigThreshold", triggerThreshold);
    registerComboBox ("envTriggerSource", envTriggerSource);

    for (int m = 0; m < 4; ++m)
        registerSlider ("macro" + juce::String (m + 1), macroSliders[(size_t) m]);

    for (int m = 0; m < 4; ++m)
    {
        registerSlider ("macro" + juce::String (m + 1) + "Min", macroMin[(size_t) m]);
        registerSlider ("macro" + juce::String (m + 1) + "Max", macroMax[(size_t) m]);
    }
    registerButton ("midiLearnEnable", midiLearnEnable);
    registerComboBox ("midiLearnTarget", midiLearnTarget);
    // The number sits in the middle of the name: index 0 gives "midiLearnMacro1CC".
    for (int m = 0; m < 4; ++m)
        registerSlider ("midiLearnMacro" + juce::String (m + 1) + "CC", midiLearnCC[(size_t) m]);

    registerButton ("sceneEnable", sceneEnable);
    registerSlider ("sceneMorph", sceneMorph);
    registerSlider ("sceneMorphSmoothingMs", sceneMorphSmoothing);
    registerComboBox ("sceneMorphCurve", sceneMorphCurve);
    // Adding s to 'A' gives the scene letters A to C, so s = 1 with p = 3 registers
    // "sceneBCutoff".
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 10; ++p)
            registerSlider ("scene" + juce::String::charToString ((juce::juce_wchar) ('A' + s)) + sceneParameterNames[p],
                            sceneSliders[(size_t) s][(size_t) p]);
    // Locks carry no scene letter: there is one for each parameter name, as in "sceneLockCutoff".
    for (int p = 0; p < 10; ++p)
        registerButton ("sceneLock" + juce::String (sceneParameterNames[p]), sceneLocks[(size_t) p]);

    for (int b = 0; b < 4; ++b)
        registerSlider ("modBus" + juce::String (b + 1) + "Lag", busLag[(size_t) b]);

    for (int p = 0; p < 4; ++p)
    {
        auto& processor = processorControls[(size_t) p];
        const auto number = juce::String (p + 1);
        registerComboBox ("modProcType" + number, processor.type);
        registerComboBox ("modProcInA" + number, processor.inputA);
        registerComboBox ("modProcInB" + number, processor.inputB);
        registerSlider ("modProcParam" + number, processor.param);
    }

    // Some member names differ from their identifiers: rangeStart is the threshold, rangeEnd is
    // ThresholdB and stability is the hysteresis. Search by both names when following a trigger
    // value.
    for (int t = 0; t < 8; ++t)
    {
        auto& trigger = triggerControls[(size_t) t];
        const auto number = juce::String (t + 1);
        registerComboBox ("modTriggerSource" + number, trigger.source);
        registerComboBox ("modTriggerCondition" + number, trigger.condition);
        registerComboBox ("modTriggerOutput" + number, trigger.output);
        registerSlider ("modTriggerThreshold" + number, trigger.rangeStart);
        registerSlider ("modTriggerThresholdB" + number, trigger.rangeEnd);
        registerSlider ("modTriggerHysteresis" + number, trigger.stability);
        registerSlider ("modTriggerHoldMs" + number, trigger.hold);
        registerSlider ("modTriggerAttackMs" + number, trigger.attack);
        registerSlider ("modTriggerReleaseMs" + number, trigger.release);
        registerButton ("modTriggerInvert" + number, trigger.invert);
    }

    registerComboBox ("stepSeqBars", stepBars);
    registerSlider ("stepSeqSmoothMs", stepSmoothing);
    // The loop runs to the panel's own constant, so the number of registered steps follows
    // numStepSliders.
    for (int s = 0; s < numStepSliders; ++s)
        registerSlider ("stepSeqStep" + juce::String (s + 1), stepSliders[(size_t) s]);

    registerComboBox ("automationBars", automationBars);
    registerComboBox ("automationSnap", automationSnap);
    registerSlider ("automationSmoothMs", automationSmoothing);
    for (int p = 0; p < numAutomationPoints; ++p)
        registerSlider ("automationPoint" + juce::String (p + 1), automationSliders[(size_t) p]);

    registerSlider ("movementAmount", movementAmount);
    registerSlider ("movementStart", movementStart);
    registerSlider ("movementSmoothingMs", movementSmoothing);
    registerComboBox ("movementBars", movementBars);
    registerComboBox ("movementPolarity", movementPolarity);
    registerComboBox ("movementPlayback", movementPlayback);
    registerComboBox ("movementResetSource", movementResetSource);
    registerComboBox ("movementRateScale", movementRateScale);
    registerComboBox ("movementInterpolation", movementInterpolation);
    registerButton ("movementInvert", movementInvert);
}

void ModulatorsPanel::wrapControlCallbacks()
{
    // Each control keeps its own action and then shows its information. A value pushed from a
    // parameter (binding, automation, a program) is not the user pointing at that control.
    auto wrap = [this] (std::function<void()>& callback, juce::Component& control)
    {
        // The old callback is moved into the new one before the assignment replaces it. The
        // captured reference is to the control itself, so it stays valid after wrap returns for as
        // long as the control exists.
        callback = [this, own = std::move (callback), &control]
        {
            // A control may have no action of its own, and calling an empty std::function would
            // throw. The action runs first, so the information is shown after its effects.
            if (own)
                own();
            // During a parameter sync the control's own action has still run; only the information
            // is held back.
            if (! ParameterSyncScope::isActive())
                showInfoFor (&control);
        };
    };

    // Only registered controls are reached. One registered under two identifiers would be wrapped
    // twice, so each control should have a single entry.
    for (auto& [identifier, slider] : sliderRegistry)
        wrap (slider->onValueChange, *slider);
    for (auto& [identifier, box] : comboBoxRegistry)
        wrap (box->onChange, *box);
    for (auto& [identifier, button] : buttonRegistry)
        wrap (button->onClick, *button);
}
} // namespace kelo::ui
