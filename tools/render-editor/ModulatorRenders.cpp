/*
 * Draws the modulators panel and the modulation rack without an editor around them. The first two
 * passes use bare components: the panel in both layouts, then the rack with and without its
 * overlay. The family pass binds a new panel to one local processor for each picture, sets
 * parameters and lets the controls follow. Clicks are only posted, so messages are pumped before
 * each capture. Failed captures are added up and returned, and do not stop the run.
 */
#include "tools/render-editor/ModulatorRenders.h"

#include "core/TAVOAudioProcessor.h"
#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/attachments/ControlBinding.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/modulators/cards/CardFamilies.h"
#include "ui/kelo/rack/ModRackComponent.h"

#include <cmath>

namespace tavo::tools
{
namespace
{
// The stack's height for the panel's shown cards, as the rack computes it.
int stackHeight (kelo::ui::ModRackComponent& rack)
{
    return rack.contentHeightForCards() + 300;
}

// A card family with the values that show its states: which cards, and the parameters (plain
// values) the family's picture is taken with.
struct CardFamily
{
    // Goes into the PNG's file name, and "sequenced" also selects the extra step and automation
    // data.
    const char* name;
    // Indices as revealCard takes them.
    std::vector<int> cards;
    // Parameter ids with values in the parameter's own range, such as 420.0f for env1Decay;
    // setPlain normalises them.
    std::vector<std::pair<const char*, float>> values;
};

// Built on the first call and kept, so the reference stays valid for the whole run.
const std::vector<CardFamily>& cardFamilies()
{
    static const std::vector<CardFamily> families {
        { "envelopes", { 0, 1, 2 },
          { { "env1Attack", 35.0f }, { "env1Decay", 420.0f }, { "env1Sustain", 0.55f }, { "env1Release", 900.0f },
            { "env2TriggerMode", 1.0f }, { "env2TriggerSync", 4.0f }, { "env2Attack", 2.0f }, { "env2Sustain", 0.0f },
            { "env3TriggerMode", 2.0f }, { "env3Attack", 600.0f }, { "env3Sustain", 0.9f } } },
        { "lfos", { 3, 4, 5 },
          { { "lfoRate", 2.5f }, { "lfoDepth", 0.8f }, { "lfo2Sync", 1.0f }, { "lfo2Shape", 22.0f }, { "lfo2Start", 0.25f },
            { "lfo3Shape", 36.0f }, { "lfo3Invert", 1.0f }, { "lfo3DelayTriggerMode", 1.0f }, { "lfo3DelayTriggerSync", 3.0f },
            { "lfo3Delay", 250.0f } } },
        { "follower-buses", { 6, 8, 9, 10, 11 },
          { { "sidechainPeak", 1.0f }, { "envTriggerSource", 7.0f }, { "modBus1Lag", 40.0f }, { "modBus2Lag", 250.0f } } },
        { "processors", { 12, 13, 14, 15 },
          { { "modProcType1", 2.0f }, { "modProcInA1", 31.0f }, { "modProcInB1", 1.0f }, { "modProcParam1", 0.7f },
            { "modProcType2", 10.0f }, { "modProcInA2", 40.0f }, { "modProcType4", 9.0f }, { "modProcInA4", 39.0f } } },
        { "keytrack-scene-master", { 16, 17 },
          { { "lfoKeySource", 1.0f }, { "lfoManualKey", 72.0f }, { "lfoKeyTrackAmount", 0.5f }, { "lfo2CenterKey", 48.0f },
            { "lfo3KeyTrackClamp", 12.0f }, { "sceneEnable", 1.0f }, { "sceneMorph", 0.35f }, { "sceneMorphCurve", 2.0f } } },
        { "scenes", { 18, 19, 20, 21 },
          { { "sceneACutoff", 800.0f }, { "sceneBDrive", 12.0f }, { "sceneCMorphX", 0.75f }, { "sceneLockCutoff", 1.0f },
            { "sceneLockMix", 1.0f } } },
        { "macro-range", { 22 },
          { { "macro1Min", 0.2f }, { "macro1Max", 0.8f }, { "midiLearnMacro1CC", 75.0f }, { "midiLearnMacro3CC", 2.0f },
            { "midiLearnEnable", 1.0f }, { "midiLearnTarget", 2.0f } } },
        { "sequenced", { 23, 24, 25 },
          { { "stepSeqBars", 2.0f }, { "automationSnap", 3.0f }, { "movementBars", 2.0f }, { "movementPolarity", 1.0f },
            { "movementAmount", 0.6f } } },
        { "triggers", { 26, 27 },
          { { "modTriggerSource1", 11.0f }, { "modTriggerCondition1", 4.0f }, { "modTriggerThreshold1", 0.3f },
            { "modTriggerThresholdB1", 0.6f }, { "modTriggerOutput1", 2.0f }, { "modTriggerSource2", 29.0f },
            { "modTriggerCondition2", 0.0f }, { "modTriggerThreshold2", 0.7f }, { "modTriggerHoldMs2", 120.0f },
            { "modTriggerInvert2", 1.0f } } },
    };
    return families;
}

// Binds every registered control to its parameter as the editor's attachments do (the sync note
// boxes stay unbound), with the controller sliders' own texts installed again after.
void bindPanel (kelo::ui::ModulatorsPanel& panel, juce::AudioProcessorValueTreeState& state, tavo::ui::SliderBindings& sliders,
                tavo::ui::ComboBindings& menus, tavo::ui::ButtonBindings& buttons)
{
    // The attachments are collected in the caller's containers, which therefore have to live as
    // long as the binding is wanted.
    for (auto& [id, slider] : panel.sliderRegistry)
        tavo::ui::bindControl (state, id, *slider, sliders);
    for (auto& [id, box] : panel.comboBoxRegistry)
        if (! juce::String (id).endsWith ("SyncNote"))
            tavo::ui::bindControl (state, id, *box, menus);
    for (auto& [id, button] : panel.buttonRegistry)
        tavo::ui::bindControl (state, id, *button, buttons);
    // Has to follow the slider loop, because binding a slider replaces its text functions with the
    // parameter's.
    for (auto& cc : panel.midiLearnCC)
        kelo::ui::families::installControllerNumberTexts (cc);
}

void setPlain (juce::AudioProcessorValueTreeState& state, const juce::String& id, float plain)
{
    // The host-side setter takes 0 to 1, hence the conversion. An id the processor does not know
    // is skipped silently, so a misspelt entry in the table shows up only as a control left at its
    // default.
    if (auto* parameter = state.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

int renderCardFamilies (const juce::File& folder)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;
    // One processor serves all families, which is why the loop has to put its parameters back to
    // default each time.
    TAVOAudioProcessor processor;
    auto& state = processor.getParameterState();
    int failures = 0;

    for (const auto& family : cardFamilies())
    {
        for (const bool expanded : { false, true })
        {
            // Clears what the previous picture set. getDefaultValue is already normalised, so it
            // goes in without conversion.
            for (auto* parameter : processor.getParameters())
                if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                    ranged->setValueNotifyingHost (ranged->getDefaultValue());

            // The binding containers are declared after the panel so that they are destroyed
            // before it, while the controls they refer to still exist.
            kelo::ui::ModulatorsPanel panel;
            tavo::ui::SliderBindings sliders;
            tavo::ui::ComboBindings menus;
            tavo::ui::ButtonBindings buttons;
            panel.setLookAndFeel (&lookAndFeel);
            panel.setExpandedLayout (expanded);
            bindPanel (panel, state, sliders, menus, buttons);

            // Starts from an empty selection, then adds the family's cards one by one.
            panel.showOnlySourceCards ({});
            for (const auto index : family.cards)
                panel.revealCard (index);
            // Set after binding, so the values reach the controls through their attachments.
            for (const auto& [id, plain] : family.values)
                setPlain (state, id, plain);
            // A wave of step levels and an automation ramp, on the second shown bar.
            if (family.name == juce::String ("sequenced"))
            {
                // The sine keeps the levels between 0.05 and 0.95, clear of both ends of the
                // range.
                for (int s = 1; s <= 128; ++s)
                    setPlain (state, "stepSeqStep" + juce::String (s), 0.5f + 0.45f * std::sin ((float) s * 0.55f));
                // A repeating ramp: point 1 gives 5 / 255, point 51 reaches 255 / 255, and point
                // 52 wraps to 260 % 256 = 4, so a new rise starts about every 51 points.
                for (int p = 1; p <= 256; ++p)
                    setPlain (state, "automationPoint" + juce::String (p), (float) ((p * 5) % 256) / 255.0f);
                panel.stepNextButton.triggerClick();
            }
            // Delivers the posted click on the next-bar button and any pending control updates
            // before the layout is measured.
            pumpMessages (50);

            const auto width = expanded ? 560 : 400;
            // A generous height first, so the cards can be laid out in full and the button below
            // them reports where the content ends.
            panel.setSize (width, 4000);
            // A button ending at 900 gives a picture 908 high; one ending at 150 is raised to the
            // minimum and gives 208.
            const auto height = juce::jmax (panel.addModulatorButton.getBottom(), 200) + 8;
            if (! captureView (panel, width, height,
                               folder.getChildFile (juce::String ("MODULATORS-cards-") + family.name + (expanded ? "-expanded" : "-compact")
                                                    + ".png")))
                ++failures;
            // The panel merely borrows the look, so the pointer is cleared before either object
            // goes away.
            panel.setLookAndFeel (nullptr);
        }
    }

    return failures;
}
} // namespace

int renderModulatorViews (const juce::File& folder)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;
    int failures = 0;

    for (const bool expanded : { false, true })
    {
        kelo::ui::ModRackComponent rack;
        // The panel belongs to the rack, so the rack can work out the height of its cards for the
        // capture.
        auto& panel = rack.modulatorsPanel;
        panel.setLookAndFeel (&lookAndFeel);
        panel.setExpandedLayout (expanded);
        // Reveals every card after the first.
        for (int i = 1; i < panel.cards.size(); ++i)
            panel.revealCard (i);
        // Fold a few, so both card states show.
        for (const auto index : { 1, 4, 9, 17 })
            panel.cards[index]->triggerClick();
        // Two clicks on the first card, so a state that toggles ends where it began. They are
        // handled after the four folds above, in the order they were posted.
        panel.cards[0]->triggerClick();
        panel.cards[0]->triggerClick();
        pumpMessages (50);

        const auto width = expanded ? 760 : 400;
        if (! captureView (panel, width, stackHeight (rack),
                             folder.getChildFile (juce::String ("MODULATORS-panel-") + (expanded ? "expanded" : "compact") + ".png")))
            ++failures;
        panel.setLookAndFeel (nullptr);
    }

    for (const bool pane : { false, true })
    {
        kelo::ui::ModRackComponent rack;
        rack.setLookAndFeel (&lookAndFeel);
        // A new rack in each pass, so the clicked card and the overlay of one picture do not carry
        // into the other.
        rack.modulatorsPanel.showOnlySourceCards ({ 4, 1, 2, 31 });
        rack.modulatorsPanel.cards[4]->triggerClick();
        pumpMessages (50);
        // 1 opens the matrix pane and 0 leaves the modulators in view.
        rack.showOverlay (pane ? 1 : 0);
        if (! captureView (rack, 400, 760, folder.getChildFile (juce::String ("MODULATORS-rack-") + (pane ? "matrix-pane" : "modulators") + ".png")))
            ++failures;
        rack.setLookAndFeel (nullptr);
    }

    // The family pictures run even when captures above have failed, so one run reports all
    // failures together.
    return failures + renderCardFamilies (folder);
}
} // namespace tavo::tools
