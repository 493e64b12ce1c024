/*
 * Ties the editor's controls to the processor's parameters and keeps the resulting bindings alive
 * in the editor's collections. A control the caller holds goes through bindControl straight to
 * appendBinding, while a control known only by its parameter identifier goes through
 * bindRegistered to appendRegistered, which looks it up first and counts a miss. The type of the
 * collection settles which kind of binding is made. buildAttachments runs the blocks in a fixed
 * order, since a text installer has to follow the binding whose texts it replaces.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/attachments/ValueTextConverters.h"

namespace tavo::ui
{
namespace
{
    // The collection owns the binding through a pointer, so when the vector grows only the
    // pointers move and a binding stays at its address.
    template <typename Binding, typename Control>
    void appendBinding (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, Control& control,
                        std::vector<std::unique_ptr<Binding>>& collection)
    {
        collection.push_back (std::make_unique<Binding> (state, parameterId, control));
    }

    template <typename Control, typename Binding>
    Control* appendRegistered (juce::AudioProcessorValueTreeState& state,
                               const std::function<Control* (const juce::String&)>& find,
                               const juce::String& parameterId, std::vector<std::unique_ptr<Binding>>& collection,
                               int& misses)
    {
        // Calling an empty std::function would throw, so an unset lookup is treated like one that
        // finds nothing.
        auto* control = find ? find (parameterId) : nullptr;
        if (control == nullptr)
        {
            // The count is added to and not reset here, so one counter can run through many calls:
            // three identifiers with one unregistered leave two new bindings and a count one
            // higher.
            ++misses;
            return nullptr;
        }

        appendBinding (state, parameterId, *control, collection);
        return control;
    }
} // namespace

void bindControl (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Slider& control,
                  SliderBindings& collection)
{
    appendBinding (state, parameterId, control, collection);
}

void bindControl (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::ComboBox& control,
                  ComboBindings& collection)
{
    appendBinding (state, parameterId, control, collection);
}

// Taking the base class lets toggle buttons and text buttons share this overload.
void bindControl (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Button& control,
                  ButtonBindings& collection)
{
    appendBinding (state, parameterId, control, collection);
}

// The three bindRegistered overloads differ only in the collection they take, so passing
// SliderBindings is what selects findSlider. The returned pointer does not own the control.
juce::Slider* bindRegistered (juce::AudioProcessorValueTreeState& state, const ControlLookup& lookup,
                              const juce::String& parameterId, SliderBindings& collection, int& misses)
{
    return appendRegistered (state, lookup.findSlider, parameterId, collection, misses);
}

juce::ComboBox* bindRegistered (juce::AudioProcessorValueTreeState& state, const ControlLookup& lookup,
                                const juce::String& parameterId, ComboBindings& collection, int& misses)
{
    return appendRegistered (state, lookup.findComboBox, parameterId, collection, misses);
}

juce::Button* bindRegistered (juce::AudioProcessorValueTreeState& state, const ControlLookup& lookup,
                              const juce::String& parameterId, ButtonBindings& collection, int& misses)
{
    return appendRegistered (state, lookup.findButton, parameterId, collection, misses);
}
} // namespace tavo::ui

//==============================================================================
// Runs once, after every page builder and panel has made and registered its controls and before
// the editor's actions are installed. Each block binds in the order of its table.
void TAVOAudioProcessorEditor::buildAttachments()
{
    bindPageSlidersFirstGroup();
    installStereoTexts();
    bindPageSlidersSecondGroup();
    bindPageButtons();
    bindPageMenusAndMorphKnobs();
    bindEnvelopeAndLfoControls();
    bindMovementControls();
    // Must stay behind the page blocks: a pan knob bound after this step would get its binding's
    // texts back in place of these.
    installDelayAndPanTexts();
    bindKeyTrackSequencerAndAutomationControls();
    bindFollowerMacroAndSceneControls();
    bindBusProcessorTriggerAndRouteControls();
    finishAttachments();
}

// Each of the three functions has to be set, even when it finds nothing, because callers such as
// bindEnvelopeAndLfoControls call findButton without testing it first.
tavo::ui::ControlLookup TAVOAudioProcessorEditor::modulatorControlLookup()
{
    // The modulators panel registers no control yet; every lookup misses until it does.
    return { [] (const juce::String&) -> juce::Slider* { return nullptr; },
             [] (const juce::String&) -> juce::ComboBox* { return nullptr; },
             [] (const juce::String&) -> juce::Button* { return nullptr; } };
}

// Gives the tempo at the moment of the call, with no clamping or fallback, so a caller that
// follows the host has to ask again and cope with a zero itself.
double TAVOAudioProcessorEditor::hostTempoBpm() const
{
    return (double) processorRef.getEngineMeters().hostBpm.get();
}

// The blocks' bindings come with the pages and panels they bind; the page controls' blocks are in
// PageBindings.cpp.
void TAVOAudioProcessorEditor::bindEnvelopeAndLfoControls() {}
void TAVOAudioProcessorEditor::bindMovementControls() {}
// The pan knobs' texts replace those their bindings gave them ("C" for a centred pan, from the
// first paint on).
void TAVOAudioProcessorEditor::installDelayAndPanTexts()
{
    for (auto* knob : { &gainStagePage.inputPanKnob, &gainStagePage.outputPanKnob })
    {
        tavo::ui::installPanTexts (*knob);
        // Only marks the knob for painting; the new text appears when the message loop next paints
        // it.
        knob->repaint();
    }
}
void TAVOAudioProcessorEditor::bindKeyTrackSequencerAndAutomationControls() {}
void TAVOAudioProcessorEditor::bindFollowerMacroAndSceneControls() {}
void TAVOAudioProcessorEditor::bindBusProcessorTriggerAndRouteControls() {}
void TAVOAudioProcessorEditor::finishAttachments() {}
