/*
 * Applies the wizard's recipes by writing parameters, slot models and the component's own indices
 * in a fixed order. Each larger method raises batchDepth, makes its writes and ends in
 * closeRecipeBatch, so nested calls share one refresh when the outermost batch closes. A goal
 * recipe runs the filter count, an optional family, Z Mode, routing and a second optional family
 * before the sound values, since the earlier steps overwrite or limit what the later ones set. The
 * flag zModeOn, the count and the slot models are shared by these methods, so changing the order
 * of calls changes the result.
 */
#include "ui/wizard/WizardRecipes.h"

#include "core/FilterModelCatalogue.h"
#include "parameters/ParameterRules.h"
#include "ui/wizard/SoundWizardComponent.h"

namespace tavo::ui
{
namespace
{
    // The models Z Mode prefers for slots 0 and 1.
    constexpr WizardFamilySlot zModePreferred[2] { { "LP Smooth", 0 }, { "Band-pass", 2 } };
} // namespace

// A batch the recipe opened itself. With the final refresh off, a refresh that became due is
// dropped: whoever called the recipe refreshes after its own next write. Inside an enclosing
// batch only the depth comes down.
void SoundWizardComponent::closeRecipeBatch (bool finalRefresh)
{
    // An unmatched close is ignored, which keeps the depth from going below zero.
    if (batchDepth < 1)
        return;

    if (--batchDepth == 0 && pendingRefresh)
    {
        // Cleared whether or not the refresh runs, so a dropped refresh does not leak into the
        // next batch.
        pendingRefresh = false;
        if (finalRefresh)
            refreshAfterChange();
    }
}

void SoundWizardComponent::writeSlotModel (int slot, int model)
{
    // The slot is used as an index unchecked; the callers here pass 0 to 7. The array is updated
    // before the callback, so a reader of slotModels inside it finds the new model.
    slotModels[(size_t) slot] = model;
    if (onSetSlotModel)
        onSetSlotModel (slot, model);
    refreshSlotCards();
    // Outside a batch no refresh is queued, just the cards are redrawn.
    if (batchDepth >= 1)
        pendingRefresh = true;
}

int SoundWizardComponent::findModelByName (const juce::String& modelName, int fallbackFamily)
{
    // The namespace has to be spelled out, because inside the class the plain name finds this
    // member and hides the free function.
    return tavo::ui::findModelByName (getModelCatalogue(), modelName, fallbackFamily);
}

void SoundWizardComponent::applyFilterFamily (int family, bool finalRefresh)
{
    ++batchDepth;

    // An invalid family falls back to 0 instead of the nearest one: 7 selects "Clean Core", not
    // "Character Set".
    const auto& slots = wizardFilterFamilies[(size_t) (family >= 0 && family < 3 ? family : 0)];
    std::array<int, 8> models {};
    for (size_t slot = 0; slot < slots.size(); ++slot)
        models[slot] = findModelByName (slots[slot].modelName, slots[slot].fallbackFamily);

    // While Z Mode is on, slots 0 and 1 take only models Z Mode can play.
    for (int slot = 0; slot < 2; ++slot)
        if (! zModeOn || passesZModeTest (getModelCatalogue(), models[(size_t) slot]))
            writeSlotModel (slot, models[(size_t) slot]);
    for (int slot = 2; slot < 8; ++slot)
        writeSlotModel (slot, models[(size_t) slot]);

    refreshSlotCards();
    if (batchDepth >= 1)
        pendingRefresh = true;

    // Slots 0 and 1 may have been skipped above and still hold their old models; this replaces the
    // ones Z Mode cannot play.
    if (zModeOn)
        assignZModeModels();

    closeRecipeBatch (finalRefresh);
}

void SoundWizardComponent::setFilterCount (unsigned int count, bool finalRefresh)
{
    ++batchDepth;

    // The count is unsigned, so a negative number cast by a caller turns huge and ends as 8. There
    // is no lower limit: 0 stays 0.
    filterCount = (int) std::min (count, 8u);
    setWizardChoice ("morphCount", wizardMorphCountChoice ((int) std::min (count, 8u)));

    // Z Mode works with at most two filters here, so a count of 4 writes "morphCount" 1 and
    // switches Z Mode off in both the flag and the parameters.
    if (filterCount > 2)
    {
        zModeOn = false;
        setWizardChoice ("morphEngine", 0);
        setWizardBool ("zPlaneMorphEnable", false);
    }

    refreshSlotCards();
    rebuildModelChoices();
    refreshStepSelection();
    updateOptionSelectionMarks();

    closeRecipeBatch (finalRefresh);
}

void SoundWizardComponent::setZMode (bool on, bool finalRefresh)
{
    ++batchDepth;

    // The opposite side of the rule in setFilterCount: turning Z Mode on brings a larger count
    // down to two.
    if (on && filterCount > 2)
    {
        filterCount = 2;
        setWizardChoice ("morphCount", 0);
        refreshSlotCards();
    }

    setWizardChoice ("morphEngine", on ? 1 : 0);
    setWizardBool ("zPlaneMorphEnable", on);

    // Turning Z Mode off leaves routing, "ultra2Frame" and the slot models as they are.
    if (on)
    {
        setWizardChoice ("routingMode", 0);
        setWizardBool ("ultra2Frame", false);
        // With the flag still false, the guard at the end of assignZModeModels lets every
        // replacement through.
        assignZModeModels();   // still under the previous zModeOn
    }

    zModeOn = on;

    rebuildModelChoices();
    refreshStepSelection();
    updateOptionSelectionMarks();

    closeRecipeBatch (finalRefresh);
}

void SoundWizardComponent::assignZModeModels()
{
    const auto& catalogue = getModelCatalogue();
    const auto size = (int) catalogue.size();
    const auto compatibleAt = [&catalogue, size] (int index)
    {
        // An index past the end is judged by the nearest entry: 50 in a catalogue of 40 is tested
        // as 39. An empty catalogue is never compatible.
        return size > 0 && isZModeFamily (catalogue[(size_t) juce::jlimit (0, size - 1, index)].family);
    };

    for (int slot = 0; slot < 2; ++slot)
    {
        // A slot whose model already fits keeps it, so repeated calls do not undo a user's choice.
        if (compatibleAt (slotModels[(size_t) slot]))
            continue;

        int model = 0;
        const auto preferred = findModelByName (zModePreferred[slot].modelName, zModePreferred[slot].fallbackFamily);
        if (compatibleAt (preferred))
        {
            model = juce::jlimit (0, size - 1, preferred);
        }
        else
        {
            // If the catalogue has no compatible entry at all, model stays 0.
            for (int i = 0; i < size; ++i)
                if (isZModeFamily (catalogue[(size_t) i].family))
                {
                    model = i;
                    break;
                }
        }

        // This test does not clamp, unlike compatibleAt. With Z Mode on, an unplayable replacement
        // is not written; with it off, even the plain 0 is.
        if (! zModeOn || passesZModeTest (catalogue, model))
            writeSlotModel (slot, model);
    }
}

void SoundWizardComponent::applyGoalRecipe (unsigned int goal)
{
    // A negative goal cast to unsigned ends as the last goal, 4.
    goalIndex = (int) std::min (goal, (unsigned int) wizardGoalCount - 1);
    const auto& recipe = wizardGoalRecipes[(size_t) goalIndex];

    ++batchDepth;

    setWizardBool ("loudnessMatch", true);
    setWizardBool ("emergencyLimiter", true);
    setWizardBool ("clipEnable", false);
    setWizardBool ("autoComp", true);
    setWizardFloat ("inputTrim", wizardGoalInputTrimDb (sourceIndex));
    setWizardFloat ("outputTrim", wizardGoalOutputTrimDb (sourceIndex));

    // The inner calls pass false, and the open batch holds their refresh back in any case.
    setFilterCount ((unsigned int) (advanced ? recipe.advancedFilterCount : recipe.filterCount), false);
    if (recipe.familyBeforeZMode)
        applyFilterFamily (*recipe.familyBeforeZMode, false);
    setZMode (recipe.zModeOn, false);
    // Has to follow setZMode, which writes "routingMode" 0 when turning on. "Punch & Presence"
    // then writes split (2), or parallel (0) for Bass; an empty value leaves the parameter alone.
    if (const auto routing = sourceIndex == wizardBassSource ? recipe.bassRoutingMode : recipe.routingMode)
        setWizardChoice ("routingMode", *routing);
    // Applied once zModeOn has the recipe's value, since that flag decides which models slots 0
    // and 1 accept.
    if (recipe.family)
        applyFilterFamily (*recipe.family, false);

    setWizardFloat ("cutoff", wizardGoalCutoffHz (sourceIndex, goalIndex));
    setWizardFloat ("resonance", recipe.resonance);
    setWizardFloat ("drive", recipe.driveDb);
    setWizardFloat ("character", recipe.character);
    setWizardFloat ("morphIntensity", recipe.morphIntensity);
    setWizardFloat ("morphTimeMs", recipe.morphTimeMs);
    if (recipe.postDriveType)
        setWizardChoice ("postDriveType", *recipe.postDriveType);
    if (recipe.postDriveDb)
        setWizardFloat ("postDriveDb", *recipe.postDriveDb);
    setWizardFloat ("mix", recipe.mix);

    // It closes its own batch with a final refresh, but nested in this one it just lowers the
    // depth.
    applyMovementProfile (recipe.movementProfile);

    closeRecipeBatch (true);
}

void SoundWizardComponent::chooseSource (int source)
{
    // Stored first, because the recipe reads it for trims, routing and cutoff. Going from "Vocal"
    // to "Full Mix" moves the input trim from -3 to -4 dB.
    sourceIndex = source;
    if (goalIndex >= 0)
        applyGoalRecipe ((unsigned int) goalIndex);   // the whole recipe again, for the new source
    else
        notifyWizardChanged();
}

void SoundWizardComponent::applyGainCard (int card)
{
    // The reference points into a table that lives as long as the program, so capturing it in the
    // lambda cannot leave it dangling.
    const auto& values = wizardGainCards[(size_t) juce::jlimit (0, (int) wizardGainCards.size() - 1, card)];
    runOptionBatch ([this, &values]
    {
        setWizardFloat ("inputTrim", values.inputTrimDb);
        setWizardFloat ("outputTrim", values.outputTrimDb);
        setWizardBool ("loudnessMatch", true);
        setWizardBool ("emergencyLimiter", true);
    });
}
} // namespace tavo::ui
