#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "engine/matrix/ModulationSnapshot.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/readouts/ControlInfoText.h"
#include "ui/editor/readouts/InfoTextContext.h"
#include "ui/editor/readouts/ValueTexts.h"

// The editor's names for the info texts: each reads this processor's parameters, its published
// movement values and the editor's own selectors at the time of the call.

namespace
{
using tavo::ui::movementSourceIndex;
}

tavo::ui::InfoTextContext TAVOAudioProcessorEditor::infoTextContext() const
{
    // The modulators panel does not register its controls yet; until it does, its combo texts
    // read empty and its buttons off, which the texts take as they come.
    tavo::ui::InfoTextContext context { parameterState, {}, {}, {} };
    context.selectorText = [this] (const juce::String& id) { return selectorDisplayText (id); };
    context.editedTriggerIndex = dock.editedTriggerIndex;
    context.movementPlayhead = processorRef.getEngineMeters().movementPlayhead;
    context.movementOutput = processorRef.getModulationSnapshot().sourceValue (movementSourceIndex);
    return context;
}

juce::String TAVOAudioProcessorEditor::buildControlInfoText (const juce::String& displayName, const juce::String& parameterId) const
{
    return tavo::ui::buildControlInfoText (infoTextContext(), displayName, parameterId);
}

juce::String TAVOAudioProcessorEditor::selectorDisplayText (const juce::String& parameterId) const
{
    namespace sonic = tavo::ui::slots::sonic;

    // The settings the editor keeps in selectors of its own; the sidechain source shows on two,
    // the detector's first.
    const struct
    {
        const char* id;
        const juce::ComboBox* box;
    } selectors[] {
        { "filterType", &filterMorphPage.filterFamilyBox },
        { "visualMode", &visualizerModeBox },
        { "ledHelpLevel", &settingsPage.ledHelpLevelBox },
        { "scopeSource", &gainStagePage.scopeSourceBox },
        { "sidechainSource", &sonicControlPage.driveBoxes[sonic::detectorSourceBox] },
        { "sidechainSource", &filterMorphPage.settingsBoxes[4] },
    };

    bool owned = false;
    for (const auto& s : selectors)
    {
        if (parameterId != s.id)
            continue;
        owned = true;
        if (const auto text = s.box->getText(); text.isNotEmpty())
            return text;
    }

    if (owned)
        return {};
    return tavo::ui::currentChoiceText (parameterState, parameterId);
}

void TAVOAudioProcessorEditor::appendMatrixUsage (juce::StringArray& lines, int destination) const
{
    tavo::ui::appendMatrixUsage (parameterState, lines, destination);
}
