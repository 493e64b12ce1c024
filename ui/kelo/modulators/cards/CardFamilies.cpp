/*
 * Routes the panel's set-up and layout hooks to the card families. Naming, list filling and action
 * installing act on the whole panel, while populateCardBody works on one card and
 * layoutCardInteriors walks the cards by the index constants of CardFamilies.h. Those constants
 * are what ties a card to its controls, so they must match the order in which the panel adds its
 * cards. A body has to be populated before its layout can show anything in it.
 */
#include "ui/kelo/modulators/cards/CardFamilies.h"

// The panel's hooks into the card families, in the panel's construction and layout order.
namespace kelo::ui
{
void ModulatorsPanel::nameRotaryControls()
{
    families::nameEnvelopeAndLfoKnobs (*this);
    families::nameMacroBusAndProcessorKnobs (*this);
}

void ModulatorsPanel::fillComboBoxes()
{
    families::configureEnvelopeAndLfoControls (*this);
    families::configureFollowerBusAndProcessorControls (*this);
    families::configureKeyTrackSceneAndMacroRangeControls (*this);
    families::configureSequencerControls (*this);
    families::configureTriggerControls (*this);
}

void ModulatorsPanel::populateCardBody (int cardIndex)
{
    // The || chain serves as a sequence of attempts: each family returns true once it has claimed
    // the index, which stops the rest. Index 4 is refused by no one before the first call claims
    // it as the second LFO; an unclaimed index adds nothing.
    families::populateEnvelopeOrLfoBody (*this, cardIndex) || families::populateFollowerBusOrProcessorBody (*this, cardIndex)
        || families::populateKeyTrackSceneOrMacroRangeBody (*this, cardIndex) || families::populateSequencerBody (*this, cardIndex)
        || families::populateTriggerBody (*this, cardIndex);
}

void ModulatorsPanel::installControlActions()
{
    families::installCardActions (*this);
}

void ModulatorsPanel::layoutCardInteriors()
{
    // A hidden body shows nothing; it is laid out on the pass that shows it.
    auto shownBody = [this] (int index) -> CardBody*
    {
        // The card is dereferenced without a test, so every index used below must already have a
        // card, up to 33 for the last trigger. Null tells the caller to skip the card.
        auto& body = cards[index]->body;
        return body.isVisible() && ! body.getBounds().isEmpty() ? &body : nullptr;
    };

    for (int i = 0; i < 3; ++i)
    {
        // The number counts from 1 while the arrays count from 0: i = 1 lays out cards 1 and 4
        // with the keys "env2" and "lfo2", which keep the label ids of different cards apart.
        const auto number = juce::String (i + 1);
        if (auto* body = shownBody (families::firstEnvelopeCard + i))
            families::layoutEnvelopeCard (*this, *body, envelopeControls[(size_t) i], "env" + number);
        if (auto* body = shownBody (families::firstLfoCard + i))
            families::layoutLfoCard (*this, *body, lfoControls[(size_t) i], "lfo" + number);
    }

    if (auto* body = shownBody (families::followerCard))
        families::layoutLabelledRows (*this, *body, families::followerRows (*this));

    for (int i = 0; i < 4; ++i)
    {
        const auto number = juce::String (i + 1);
        if (auto* body = shownBody (families::firstBusCard + i))
            families::layoutBusCard (*this, *body, busPreviews[(size_t) i], busLag[(size_t) i], "bus" + number);
        if (auto* body = shownBody (families::firstProcessorCard + i))
            families::layoutProcessorCard (*this, *body, processorControls[(size_t) i], "proc" + number);
    }

    if (auto* body = shownBody (families::keyTrackCard))
        families::layoutKeyTrackCard (*this, *body);
    if (auto* body = shownBody (families::sceneMasterCard))
        families::layoutLabelledRows (*this, *body, families::sceneMasterRows (*this));
    for (int s = 0; s < 3; ++s)
        if (auto* body = shownBody (families::firstSceneCard + s))
            families::layoutLabelledRows (*this, *body, families::sceneRows (*this, s));
    if (auto* body = shownBody (families::sceneLocksCard))
        families::layoutLabelledRows (*this, *body, families::sceneLockRows (*this));
    if (auto* body = shownBody (families::macroRangeCard))
        families::layoutLabelledRows (*this, *body, families::macroRangeRows (*this));

    if (auto* body = shownBody (families::stepSequencerCard))
        families::layoutStepSequencerCard (*this, *body);
    if (auto* body = shownBody (families::automationCard))
        families::layoutAutomationCard (*this, *body);
    if (auto* body = shownBody (families::movementCard))
        families::layoutMovementCard (*this, *body);
    for (int t = 0; t < 8; ++t)
        if (auto* body = shownBody (families::firstTriggerCard + t))
            families::layoutTriggerCard (*this, *body, triggerControls[(size_t) t], t + 1);
}
} // namespace kelo::ui
