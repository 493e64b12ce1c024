/*
 * Turns lane settings, presets and control callbacks into modulation routes and LFO parameters.
 * The numbers of the routes the wizard adds are kept in wizardRouteRows, and each rebuild clears
 * those rows before adding new ones, so routes made elsewhere stay. A control callback updates the
 * component's own fields first and then calls a setter or applyMovementRoutes, which read those
 * fields. The updatingControls flag stops the callbacks while code is changing the controls. Route
 * changes run in a batch, and onRoutesChanged follows when it has been set.
 */
#include "ui/wizard/WizardRoutes.h"

#include "core/TAVOAudioProcessor.h"
#include "parameters/SyncDivisions.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/WizardTexts.h"

namespace tavo::ui
{
namespace
{
    juce::String routeId (const char* stem, int route)
    {
        return juce::String (stem) + juce::String (route);
    }

    constexpr float laneAmountThreshold = 0.0001f;
} // namespace

void SoundWizardComponent::addWizardRoute (int source, int destination, int mode, float amount, float maximum)
{
    // Searched afresh on each call from the live state, so the route added just before is already
    // seen as taken.
    const auto route = firstFreeWizardRoute (processor.getParameterState());
    // With all routes in use the new one is dropped without a message.
    if (! route)
        return;

    const auto n = *route;
    // Recorded so clearWizardRoutes can find the row again; a route missing from this list would
    // stay behind for good.
    wizardRouteRows.push_back (n);

    // An amount of 0.5 is cut to 0.36 and -0.5 to -0.36.
    const auto clampedAmount = juce::jlimit (-wizardRouteAmountLimit, wizardRouteAmountLimit, amount);
    const auto isMovement = source == wizardMovementSource;

    // Every field first and the on switch last, so no block runs the route with old fields.
    setWizardBool (routeId ("modSrcMovement", n), isMovement);
    // The movement curve is chosen by its own flag, not by a source index: source 58 writes the
    // flag true and "modSrc" 0.
    setWizardChoice (routeId ("modSrc", n), isMovement ? 0 : source);
    setWizardBool (routeId ("modViaMovement", n), false);
    setWizardChoice (routeId ("modVia", n), 0);
    setWizardChoice (routeId ("modDst", n), destination);
    setWizardChoice (routeId ("modMode", n), mode);
    setWizardChoice (routeId ("modCurve", n), 0);
    setWizardFloat (routeId ("modAmount", n), clampedAmount);
    setWizardFloat (routeId ("modDepth", n), clampedAmount);
    setWizardFloat (routeId ("modMin", n), 0.0f);
    // A maximum below 0.25 is raised to it, and one above 1 is lowered to 1.
    setWizardFloat (routeId ("modMax", n), juce::jlimit (wizardRouteMaximumLow, wizardRouteMaximumHigh, maximum));
    setWizardBool (routeId ("modOn", n), true);
}

void SoundWizardComponent::clearWizardRoutes()
{
    // The fields isWizardRouteInUse reads all go back to zero or off here, so the numbers are free
    // for the next addWizardRoute. Leaving one out would use up a route on every rebuild.
    for (const auto n : wizardRouteRows)
    {
        // Off first, so the route is silent before its fields change.
        setWizardBool (routeId ("modOn", n), false);
        setWizardBool (routeId ("modSrcMovement", n), false);
        setWizardChoice (routeId ("modSrc", n), 0);
        setWizardBool (routeId ("modViaMovement", n), false);
        setWizardChoice (routeId ("modVia", n), 0);
        setWizardChoice (routeId ("modDst", n), 0);
        setWizardChoice (routeId ("modMode", n), wizardBipolarMode);
        setWizardFloat (routeId ("modAmount", n), 0.0f);
        setWizardFloat (routeId ("modDepth", n), 0.0f);
        setWizardChoice (routeId ("modCurve", n), 0);
        setWizardFloat (routeId ("modMin", n), 0.0f);
        setWizardFloat (routeId ("modMax", n), 1.0f);
    }
    // Emptied after the loop, so a second call has nothing to reset and cannot touch a row that
    // someone else has taken since.
    wizardRouteRows.clear();
}

void SoundWizardComponent::applyMatrixPreset (int preset)
{
    ++batchDepth;
    clearWizardRoutes();
    for (const auto& route : wizardMatrixPresetRoutes (preset, filterCount))
        addWizardRoute (route.source, route.destination, route.mode, route.amount, route.maximum);
    // The batch closes before the callback, so a refresh due from these writes comes first unless
    // an outer batch is still open.
    closeRecipeBatch (true);

    if (onRoutesChanged)
        onRoutesChanged();
}

void SoundWizardComponent::applyMovementProfile (int profile)
{
    ++batchDepth;
    movementProfile = juce::jlimit (0, wizardEvolvingProfile, profile);

    // Profile 0 is also what a negative number is clamped to.
    if (movementProfile == 0)
    {
        // No new movement: the LFOs go back to what the sound had when the wizard opened.
        setWizardLfoSync (savedLfoSync, savedLfoSyncNote);
        setWizardFloat ("lfoRate", savedLfoRate);
        setWizardFloat ("lfoDepth", savedLfoDepth);
        setWizardFloat ("lfo2Rate", savedLfo2Rate);
        setWizardFloat ("lfo2Depth", savedLfo2Depth);
    }
    else
    {
        // The table starts at profile 1, hence the minus one: profile 3 reads entry 2.
        const auto& settings = wizardMovementProfiles[(size_t) movementProfile - 1];
        // The lane depths and "lfoDepth" must be set before applyMovementRoutes below, which takes
        // the route amounts from them.
        laneDepth1 = settings.depth;
        laneDepth2 = wizardLaneDepth2Default;
        setWizardFloat ("movementAmount", settings.movementAmount);
        setWizardLfoSync (settings.sync, settings.syncNote);
        setWizardFloat ("lfoRate", settings.lfoRate);
        setWizardFloat ("lfoDepth", settings.depth);
        setWizardLfoShape ((unsigned int) settings.shape);
        // A profile without this value keeps the current second LFO rate.
        if (settings.lfo2Rate)
            setWizardFloat ("lfo2Rate", *settings.lfo2Rate);
        setWizardFloat ("lfo2Depth", settings.lfo2Depth);
    }

    // For profile 0 this just removes the wizard's routes.
    applyMovementRoutes (false);
    closeRecipeBatch (true);
}

void SoundWizardComponent::setWizardLfoSync (bool sync, int divisionIndex)
{
    lfoSyncOn = sync;
    // The division is stored even while sync is off, so switching sync on later returns to it.
    syncDivision = juce::jlimit (0, syncDivisionNames.size() - 1, divisionIndex);

    {
        // Makes the control callbacks return early while the code sets the controls, and puts the
        // former value back at the end of the scope.
        const juce::ScopedValueSetter<bool> quiet (updatingControls, true);
        lfoSyncToggle.setToggleState (sync, juce::dontSendNotification);
        // Combo box ids start at 1, because JUCE keeps 0 for "nothing selected"; index 4 is
        // therefore id 5.
        syncDivisionBox.setSelectedId (syncDivision + 1, juce::dontSendNotification);
        syncDivisionBox.setEnabled (sync);
        syncDivisionBox.setAlpha (sync ? 1.0f : 0.58f);
    }

    setWizardBool ("lfoSync", sync);
    setWizardChoice ("lfoSyncNote", syncDivision);
}

void SoundWizardComponent::setWizardLfoShape (unsigned int shapeIndex)
{
    // Being unsigned, a negative index cast by a caller ends at the last shape.
    lfoShapeIndex = (int) std::min (shapeIndex, (unsigned int) wizardLfoShapeCount - 1);

    {
        const juce::ScopedValueSetter<bool> quiet (updatingControls, true);
        lfoShapeBox.setSelectedId (lfoShapeIndex + 1, juce::dontSendNotification);
    }

    const auto writes = wizardShapeWrites (lfoShapeIndex);
    // Empty for the extended shapes, which leave "lfoShape" at its earlier value.
    if (writes.lfoShape)
        setWizardChoice ("lfoShape", *writes.lfoShape);
    setWizardChoice ("lfoShapeExtension", writes.lfoShapeExtension);
}

void SoundWizardComponent::applyMovementRoutes (bool finalRefresh)
{
    ++batchDepth;
    // The old routes go first, so their numbers are free again and a rebuild does not pile up
    // duplicates.
    clearWizardRoutes();

    if (movementProfile > 0)
    {
        const auto& state = processor.getParameterState();
        // A movement lane uses the wizard's own depth; an LFO lane uses the depth parameter, read
        // back from the state, so that parameter has to be written before this call.
        const auto lane1Amount = laneSource1 == wizardMovementSource ? laneDepth1 : readRawParameter (state, "lfoDepth", 0.0f);
        // Destination 0 means no route, and so does a depth of 0.0001 or less, negative ones
        // included.
        if (laneDestination1 > 0 && lane1Amount > laneAmountThreshold)
            addWizardRoute (laneSource1, laneDestination1, wizardBipolarMode, lane1Amount, wizardLaneRouteMaximum);

        const auto lane2Amount = laneSource2 == wizardMovementSource ? laneDepth2 : readRawParameter (state, "lfo2Depth", 0.0f);
        // The second lane and the envelope route belong to profile 3; the other profiles build
        // lane 1 alone.
        if (movementProfile == wizardEvolvingProfile)
        {
            if (laneDestination2 >= 1 && lane2Amount > laneAmountThreshold)
                addWizardRoute (laneSource2, laneDestination2, wizardBipolarMode, lane2Amount, wizardLaneRouteMaximum);

            const auto& envelope = wizardEvolvingEnvelopeRoute;
            // The destination is looked up by name in the shared list, while source, mode, amount
            // and maximum come from the constant.
            addWizardRoute (envelope.source, kelo::ui::modulationDestinationNames.indexOf ("Resonance"),
                            envelope.mode, envelope.amount, envelope.maximum);
        }
    }

    closeRecipeBatch (finalRefresh);

    // Called even when no route was added, since clearing can change the set too. Within
    // applyMovementProfile it runs before that method's batch closes.
    if (onRoutesChanged)
        onRoutesChanged();
}

//==============================================================================
// The callbacks of the movement controls and of the step sliders.

void SoundWizardComponent::stepSliderChanged (int slot)
{
    // The slot and its slider are checked before use, and changes made by code are ignored.
    if (updatingControls || slot < 0 || slot >= (int) sliders.size() || sliders[(size_t) slot] == nullptr)
        return;

    // A copy, so the id stays usable whatever the calls below do to sliderSpecs.
    const auto parameterId = sliderSpecs[(size_t) slot].parameterId;
    const auto value = (float) sliders[(size_t) slot]->getValue();

    // The wizard's own lane depths name no parameter.
    if (parameterId == "wizardMovementRoute1Depth" || parameterId == "wizardMovementRoute2Depth")
    {
        (parameterId.endsWith ("1Depth") ? laneDepth1 : laneDepth2) = value;
        applyMovementRoutes (true);
        return;
    }

    if (parameterId.isEmpty())
        return;

    const auto step = currentStepName();
    // On these steps the LFO depth is also the amount of an LFO lane, so its routes must be
    // rebuilt along with the parameter.
    if ((step == "Movement" || step == "Modulators") && (parameterId == "lfoDepth" || parameterId == "lfo2Depth"))
    {
        // The id is captured by reference, so the lambda has to run before this method returns.
        // The depth is written first because applyMovementRoutes reads it back.
        runOptionBatch ([this, &parameterId, value]
        {
            setWizardFloat (parameterId, value);
            applyMovementRoutes (false);
        });
        return;
    }

    setWizardFloat (parameterId, value);
}

void SoundWizardComponent::lfoSyncToggleChanged()
{
    if (updatingControls)
        return;
    // Passes the present division along, so the toggle changes sync alone.
    setWizardLfoSync (lfoSyncToggle.getToggleState(), syncDivision);
}

void SoundWizardComponent::syncDivisionChanged()
{
    if (updatingControls)
        return;
    const auto id = syncDivisionBox.getSelectedId();
    // Id 0 (nothing selected) and id 1 both give division 0; id 5 gives 4.
    setWizardLfoSync (lfoSyncOn, id < 2 ? 0 : id - 1);
}

void SoundWizardComponent::lfoShapeChanged()
{
    if (updatingControls)
        return;
    const auto id = lfoShapeBox.getSelectedId();
    // The same step from id to index: an empty selection becomes shape 0.
    setWizardLfoShape ((unsigned int) (id < 2 ? 0 : id - 1));
}

void SoundWizardComponent::laneSourceChanged (int lane)
{
    if (updatingControls)
        return;

    auto& box = lane == 2 ? laneSourceBox2 : laneSourceBox1;
    auto& source = lane == 2 ? laneSource2 : laneSource1;
    // Id 2 selects the movement curve; any other id gives the lane its own LFO, source 1 for lane
    // 1 and 2 for lane 2.
    source = box.getSelectedId() == 2 ? wizardMovementSource : (lane == 2 ? 2 : 1);

    applyMovementRoutes (true);
    rebuildStep();   // the page shows the depth slider of a movement lane, or the LFO's controls
}

void SoundWizardComponent::laneDestinationChanged (int lane)
{
    if (updatingControls)
        return;

    // The position in the box, not its id, indexes laneDestinationChoices, so both must keep the
    // same order. With nothing selected it is -1 and the lane stays unchanged.
    const auto index = (lane == 2 ? laneDestinationBox2 : laneDestinationBox1).getSelectedItemIndex();
    if (index < 0 || index >= (int) laneDestinationChoices.size())
        return;

    (lane == 2 ? laneDestination2 : laneDestination1) = laneDestinationChoices[(size_t) index];
    applyMovementRoutes (true);
}

void SoundWizardComponent::detailLevelChanged()
{
    // An empty selection gives -1, which is clamped to level 0. The level affects the explanation
    // text here and writes no parameter.
    detailLevel = juce::jlimit (0, 2, detailLevelBox.getSelectedItemIndex());
    updateWizardExplanation();
}
} // namespace tavo::ui
