/*
 * Turns a click on an option card into parameter writes. makeOptionAction maps a step name and
 * card index to a closure that calls a dedicated routine or writes a row of fixed values. Those
 * writes go through the three setWizard functions, which pass the value to the host callback if
 * one is set and then announce the change. Cards that write several values wrap them in
 * runOptionBatch. Applying is final: once finished is set, applyAndClose does nothing more.
 */
#include "ui/wizard/WizardOptions.h"

#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/WizardRecipes.h"

namespace tavo::ui
{
// Updates the stored slider specs first, then the callback, then the notification, so listeners
// find the sliders already at the new value.
void SoundWizardComponent::setWizardFloat (const juce::String& parameterId, float value)
{
    // A visible slider follows the write without running its own callback.
    for (size_t slot = 0; slot < sliderSpecs.size(); ++slot)
    {
        // Slots without a parameter have an empty identifier, and an empty argument would match
        // them all. There is no early exit, since two slots may show the same parameter.
        if (sliderSpecs[slot].parameterId != parameterId || parameterId.isEmpty())
            continue;
        // Stored even when the slot has no slider object.
        sliderSpecs[slot].value = (double) value;
        if (auto* slider = sliders[slot].get())
            slider->setValue ((double) value, juce::dontSendNotification);
    }

    if (onSetFloatParameter)
        onSetFloatParameter (parameterId, value);
    notifyWizardChanged();
}

// Unlike setWizardFloat this touches no slider; the value goes straight to the callback.
void SoundWizardComponent::setWizardChoice (const juce::String& parameterId, int index)
{
    if (onSetChoiceParameter)
        onSetChoiceParameter (parameterId, index);
    notifyWizardChanged();
}

void SoundWizardComponent::setWizardBool (const juce::String& parameterId, bool on)
{
    if (onSetBoolParameter)
        onSetBoolParameter (parameterId, on);
    notifyWizardChanged();
}

void SoundWizardComponent::applyAndClose()
{
    if (finished)
        return;
    // Set before the callback, so a call back into this function from onApply returns at once and
    // the apply runs only once.
    finished = true;
    if (onApply)
        onApply();
    closeEnclosingWindow();
}

// Returns an empty function for an unknown step or an index out of range, so the caller must test
// it before calling. The closures hold this and must not outlive the component.
std::function<void()> SoundWizardComponent::makeOptionAction (const juce::String& stepName, int card)
{
    const auto within = [card] (size_t count) { return card >= 0 && card < (int) count; };
    // Only makes the cast well defined for a negative card. The tables are indexed after within
    // has accepted the card.
    const auto cardIndex = (size_t) std::max (card, 0);

    if (stepName == "Source" && within (wizardSourceCount))
        return [this, card] { chooseSource (card); };

    if (stepName == "Intent" && within (wizardGoalCount))
        return [this, card] { applyGoalRecipe ((unsigned int) card); };

    if (stepName == "Gain" && within (wizardGainCards.size()))
        return [this, card] { applyGainCard (card); };

    if (stepName == "Architecture")
    {
        // The cases follow the card order on the Architecture page: 0 to 2 set the slot count, 3
        // and 4 switch Z Mode, 5 to 7 choose the routing.
        switch (card)
        {
            case 0: return [this] { setFilterCount (2, true); };
            case 1: return [this] { setFilterCount (4, true); };
            case 2: return [this] { setFilterCount (8, true); };
            case 3: return [this] { setZMode (true, true); };
            case 4: return [this] { setZMode (false, true); };
            // Parallel leaves Z Mode as it is, because the two can run together.
            case 5: return [this] { setWizardChoice ("routingMode", 0); };
            // Serial and Split cannot run under Z Mode; the routing write refreshes once.
            case 6: return [this] { setZMode (false, false); setWizardChoice ("routingMode", 1); };
            case 7: return [this] { setZMode (false, false); setWizardChoice ("routingMode", 2); };
            default: return {};
        }
    }

    if (stepName == "Filters" && within (3))
        return [this, card] { applyFilterFamily (card, true); };

    if (stepName == "Morph" && within (wizardMorphCards.size()))
        return [this, values = wizardMorphCards[cardIndex]]
        {
            runOptionBatch ([this, &values]
            {
                setWizardFloat ("resonance", values.resonance);
                // This is the "drive" parameter; the Drive step writes "postDriveDb" instead.
                setWizardFloat ("drive", values.driveDb);
                setWizardFloat ("character", values.character);
                setWizardBool ("autoComp", values.autoComp);
            });
        };

    // Two names for one page: the short step list says "Movement", the advanced one "Modulators".
    if ((stepName == "Movement" || stepName == "Modulators") && within (4))
        return [this, card] { applyMovementProfile (card); };

    if (stepName == "Matrix" && within (3))
        return [this, card] { applyMatrixPreset (card); };

    if (stepName == "Stereo" && within (wizardStereoCards.size()))
        return [this, values = wizardStereoCards[cardIndex]]
        {
            runOptionBatch ([this, &values]
            {
                setWizardBool ("stereoWidthEnabled", values.widthEnabled);
                setWizardBool ("stereoWidthAuto", values.widthAuto);
                setWizardFloat ("stereoImageWidth", values.imageWidth);
                setWizardFloat ("stereoWidthLow", values.widthLow);
                setWizardFloat ("stereoWidthHigh", values.widthHigh);
            });
        };

    if (stepName == "Drive" && within (wizardDriveCards.size()))
        return [this, values = wizardDriveCards[cardIndex]]
        {
            // "Clean" takes this path: it sets the drive to 0 dB and leaves the drive type and
            // "autoComp" as they were.
            if (! values.batch)
            {
                setWizardFloat ("postDriveDb", values.postDriveDb);
                return;
            }
            runOptionBatch ([this, &values]
            {
                // Tests whether a type is present, not its value: "Warm" holds 0, which is a real
                // choice and must be written.
                if (values.postDriveType)
                    setWizardChoice ("postDriveType", *values.postDriveType);
                setWizardFloat ("postDriveDb", values.postDriveDb);
                setWizardBool ("autoComp", true);
            });
        };

    if (stepName == "Output" && within (wizardOutputCards.size()))
        return [this, values = wizardOutputCards[cardIndex]]
        {
            runOptionBatch ([this, &values]
            {
                setWizardFloat ("mix", values.mix);
                setWizardFloat ("outputTrim", values.outputTrimDb);
                setWizardBool ("emergencyLimiter", true);
            });
        };

    if (stepName == "Review")
    {
        // The first card writes its settings and leaves the wizard open; the second commits and
        // closes it.
        if (card == 0)
            return [this]
            {
                runOptionBatch ([this]
                {
                    setWizardBool ("autoComp", true);
                    setWizardBool ("emergencyLimiter", true);
                    setWizardBool ("clipEnable", false);
                });
            };
        if (card == 1)
            return [this] { applyAndClose(); };
    }

    return {};
}
} // namespace tavo::ui
