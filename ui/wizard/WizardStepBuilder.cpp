/*
 * Rebuilds the widgets of the current wizard step and remembers which cards were picked on it.
 * rebuildStep hides and empties the step's widgets, then fills the header, the cards and the
 * slider slots from the page tables, and rebuildOptionButtons turns the options into buttons. A
 * click goes through clickOption, which saves the choice in stepSelections around the card's
 * action, and refreshStepSelection loads it back or, on the Architecture step, derives it from the
 * current settings. Refreshes requested inside runOptionBatch wait until the outermost batch ends.
 */
#include "ui/wizard/SoundWizardComponent.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/wizard/WizardPages.h"
#include "ui/wizard/WizardRoutes.h"
#include "ui/wizard/WizardSliders.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
constexpr juce::uint32 otherTabFill = 0xff13202a;
constexpr juce::uint32 otherTabFillOn = 0xff1d2c36;
constexpr juce::uint32 otherTabText = 0xffc6d2da;
constexpr juce::uint32 currentTabText = 0xfff3f8fc;
constexpr int lfoOneSource = 1;

// Groups 1 to 3 are used as indices into selectedOptions. A card of another group still runs its
// action but never carries a selection mark.
bool isCardGroup (int group) { return group >= 1 && group <= 3; }
} // namespace

// Works by hiding first and then showing what the page needs, so a widget that is added to a page
// must also join the hiding code or it stays visible on the next step.
void SoundWizardComponent::rebuildStep()
{
    while (! options.empty())
        options.pop_back();

    for (size_t k = 0; k < 8; ++k)
    {
        slotCards[k]->setVisible (false);
        sliderLabels[k]->setVisible (false);
        sliders[k]->setVisible (false);
    }
    // wizardParameterValue looks sliders up through these specs, so an entry left from the
    // previous page would answer for a slider that is no longer shown.
    sliderSpecs.fill (SliderSpec {});

    for (juce::Component* widget : std::initializer_list<juce::Component*> {
             &lfoSyncCaption, &syncSpeedCaption, &lfoShapeCaption, &lfoSyncToggle, &syncDivisionBox, &lfoShapeBox,
             &laneHeading, &laneSourceBox1, &laneArrow1, &laneDestinationBox1, &laneSourceBox2, &laneArrow2,
             &laneDestinationBox2, &inputControlLabel, &outputControlLabel, &inputMeterLabel, &outputMeterLabel,
             &inputMeter, &outputMeter, &countHeading, &engineHeading, &routingHeading, &auditionCaption })
        widget->setVisible (false);

    for (size_t i = 0; i < stepTabs.size(); ++i)
    {
        auto& tab = *stepTabs[i];
        const bool current = (int) i == stepIndex;
        tab.setColour (juce::TextButton::buttonColourId, current ? accentColour.darker (0.52f) : juce::Colour (otherTabFill));
        tab.setColour (juce::TextButton::buttonOnColourId, current ? accentColour.darker (0.34f) : juce::Colour (otherTabFillOn));
        tab.setColour (juce::TextButton::textColourOffId, juce::Colour (current ? currentTabText : otherTabText));
    }

    progressLabel.setText (juce::String (advanced ? "ADVANCED" : "STANDARD") + "  |  STEP " + juce::String (stepIndex + 1)
                               + " OF " + juce::String (stepNames.size()),
                           juce::dontSendNotification);

    backButton.setEnabled (stepIndex > 0);
    skipStepButton.setVisible (stepIndex < stepNames.size() - 1);
    const juce::String nextCaption = stepIndex >= stepNames.size() - 1 ? "Apply" : "Next";
    if (nextButton.getButtonText() != nextCaption)
        nextButton.setButtonText (nextCaption);
    nextButton.onClick = [this] { goNext(); };

    const auto stepName = currentStepName();
    const auto page = wizardPageForStep (stepName);
    const auto texts = wizardPageTexts (page, advanced);
    stepTitleLabel.setText (texts.title, juce::dontSendNotification);
    stepIntroLabel.setText (page == WizardPage::intent ? wizardIntentIntro (wizardSourceName()) : juce::String (texts.intro),
                            juce::dontSendNotification);

    const auto cards = wizardPageCards (page);
    // options was emptied above, so card i of the table becomes option i, and the index given to
    // makeOptionAction is the one selectedOptions stores.
    for (size_t i = 0; i < cards.size(); ++i)
        addOption (cards[i].title, cards[i].description, makeOptionAction (stepName, (int) i), cards[i].group);

    // Fills one slider slot from its table row; the movement route depths are the wizard's own.
    auto fillSlot = [this] (int slot, const WizardSliderRow& row)
    {
        const juce::String parameterId (row.parameterId);
        // Read first for any row; the two movement depths then replace the result with the lane
        // members.
        double value = readParameterValue (processor, parameterId, row.fallback);
        if (parameterId == "wizardMovementRoute1Depth")
            value = laneDepth1;
        else if (parameterId == "wizardMovementRoute2Depth")
            value = laneDepth2;
        SliderSpec shown { row.label, parameterId, row.minimum, row.maximum, value, row.interval, row.suffix };
        // The slot keeps its own copy of the spec, because showSlider receives the other one by
        // move.
        sliderSpecs[(size_t) slot] = shown;
        showSlider (slot, std::move (shown));
    };
    auto fillRows = [this, &fillSlot] (std::span<const WizardSliderRow> rows)
    {
        int next = 0;
        for (const auto& row : rows)
        {
            // A skipped row does not use up a slot: the next row without a fixed slot takes the
            // place it would have had.
            if (filterCount < row.minimumFilters)
                continue;
            // A row with a negative slot follows the row before it. Rows with the slots -1, 4 and
            // -1 land in 0, 4 and 5.
            const int slot = row.slot >= 0 ? row.slot : next;
            if (juce::isPositiveAndBelow (slot, 8))
                fillSlot (slot, row);
            next = slot + 1;
        }
    };

    switch (page)
    {
        case WizardPage::gain:
            for (juce::Component* widget : std::initializer_list<juce::Component*> {
                     &inputControlLabel, &outputControlLabel, &inputMeterLabel, &outputMeterLabel, &inputMeter, &outputMeter })
                widget->setVisible (true);
            break;
        case WizardPage::architecture:
            countHeading.setVisible (true);
            engineHeading.setVisible (true);
            routingHeading.setVisible (true);
            break;
        case WizardPage::filters:
            for (auto& card : slotCards)
                card->setVisible (true);
            auditionCaption.setVisible (true);
            break;
        case WizardPage::movement:
        {
            refreshMovementLaneControls();
            const bool laneOneIsLfo = laneSource1 == lfoOneSource;
            if (laneOneIsLfo)
                refreshLfoControls();
            fillRows (wizardMovementSliders (laneOneIsLfo));
            // Slot 2 is set directly here, outside the running count of fillRows, and the row
            // depends on whether the second lane has the movement source.
            if (advanced)
                fillSlot (2, wizardMovementLaneTwoSlider (laneSource2 == wizardMovementSource));
            break;
        }
        case WizardPage::none:
        case WizardPage::source:
        case WizardPage::intent:
        case WizardPage::morph:
        case WizardPage::matrix:
        case WizardPage::drive:
        case WizardPage::stereo:
        case WizardPage::output:
        case WizardPage::review:
            break;
    }
    // Runs for any page, after the page's own slots, so a row here that names a slot already
    // filled replaces its content.
    fillRows (wizardPageSliders (page));

    rebuildOptionButtons();
    updateHearOriginalEnablement();

    updateWizardStatusLine();
    updateWizardExplanation();
    resized();
    repaint();
}

void SoundWizardComponent::addOption (const juce::String& title, const juce::String& description,
                                      std::function<void()> action, int group)
{
    options.push_back ({ title, description, group, std::move (action) });
}

void SoundWizardComponent::rebuildOptionButtons()
{
    // Destroying a JUCE component also removes it from its parent, so the old buttons need no
    // separate removal.
    while (! optionButtons.empty())
        optionButtons.pop_back();

    const auto page = wizardPageForStep (currentStepName());
    for (size_t i = 0; i < options.size(); ++i)
    {
        const auto& option = options[i];
        auto button = std::make_unique<WizardOptionButton> (option.title, option.description, accentColour.getARGB(),
                                                            isRecommendedCard (page, option.title));
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button->setTooltip (option.description);
        // Captures the index rather than the option, since rebuildStep destroys the options before
        // new buttons exist.
        button->onClick = [this, index = (int) i] { clickOption (index); };
        addAndMakeVisible (*button);
        optionButtons.push_back (std::move (button));
    }

    refreshStepSelection();
    updateOptionSelectionMarks();
}

void SoundWizardComponent::updateOptionSelectionMarks()
{
    for (size_t i = 0; i < optionButtons.size(); ++i)
    {
        // A button without a matching option falls back to group 0 and is shown unselected.
        const int group = i < options.size() ? options[i].group : 0;
        // selectedOptions holds positions in the whole option list, not positions within a group.
        const bool selected = isCardGroup (group) && selectedOptions[(size_t) group] == (int) i;
        auto& button = *optionButtons[i];
        if (button.selected != selected)
        {
            button.selected = selected;
            button.repaint();
        }
    }
}

void SoundWizardComponent::clickOption (int index)
{
    if (! juce::isPositiveAndBelow (index, (int) options.size()) || ! options[(size_t) index].action)
        return;

    const int group = options[(size_t) index].group;
    auto rememberSelection = [this]
    {
        // Uses stepIndex as it is at the time of the call, so after an action that changes the
        // step this writes to the new step's entry.
        if (juce::isPositiveAndBelow (stepIndex, (int) stepSelections.size()))
            stepSelections[(size_t) stepIndex] = selectedOptions;
    };

    if (isCardGroup (group))
        selectedOptions[(size_t) group] = index;
    // Saved before the action runs, because the action may move to another step or rebuild this
    // one, which reloads the selection from stepSelections.
    rememberSelection();
    updateOptionSelectionMarks();

    // The action may end the wizard; a copy keeps it alive while it runs.
    const auto action = options[(size_t) index].action;
    // Becomes null when the action deletes the component; from then on no member may be touched.
    juce::Component::SafePointer<SoundWizardComponent> self (this);
    action();
    if (self == nullptr)
        return;

    refreshStepSelection();
    if (isCardGroup (group) && selectedOptions[(size_t) group] < 0)
        selectedOptions[(size_t) group] = index;
    rememberSelection();
    updateOptionSelectionMarks();
}

void SoundWizardComponent::refreshStepSelection()
{
    // -1 means no card of that group is selected. It stays so for an out-of-range stepIndex, which
    // has no stored entry.
    selectedOptions.fill (-1);
    const bool stepKnown = juce::isPositiveAndBelow (stepIndex, (int) stepSelections.size());
    if (stepKnown)
        selectedOptions = stepSelections[(size_t) stepIndex];

    if (currentStepName() == "Architecture")
    {
        // Group 1 is options 0 to 2: 2 filters select 0, 3 or 4 select 1, and 5 or more select 2.
        selectedOptions[1] = filterCount < 3 ? 0 : (filterCount < 5 ? 1 : 2);
        selectedOptions[2] = zModeOn ? 3 : 4;
        // The routing cards are options 5 to 7, so they need at least eight options. Routing 0
        // selects 5 and routing 2 selects 7; a negative value counts as 0.
        if (options.size() > 7)
        {
            // Mid/Side (3) has no card of its own: it lights none rather than passing for Split.
            const auto routing = std::lround (readParameterValue (processor, "routingMode", 0.0f));
            if (routing < 0)
                selectedOptions[3] = 5;
            else if (routing <= 2)
                selectedOptions[3] = 5 + (int) routing;
            else
                selectedOptions[3] = -1;
        }
    }

    // Writes the derived choice back, so the stored entry agrees with what the marks show.
    if (stepKnown)
        stepSelections[(size_t) stepIndex] = selectedOptions;
}

//==============================================================================
void SoundWizardComponent::refreshAfterChange()
{
    updateWizardStatusLine();
    updateWizardExplanation();
    if (onEditorRefresh)
        onEditorRefresh();
    repaint();
}

// Inside a batch this just notes that a refresh is due, so several changes cost one refresh.
void SoundWizardComponent::notifyWizardChanged()
{
    if (batchDepth <= 0)
        refreshAfterChange();
    else
        pendingRefresh = true;
}

// Batches may nest. With one batch inside another and three notifications in the inner one, the
// depth returns from 2 to 1 without a refresh, and a single refresh follows when it reaches 0.
void SoundWizardComponent::runOptionBatch (const std::function<void()>& body)
{
    ++batchDepth;
    if (body)
        body();
    // The check keeps the count from dropping below zero if body itself lowered it.
    if (batchDepth >= 1)
    {
        --batchDepth;
        if (batchDepth == 0 && pendingRefresh)
        {
            // Cleared before the refresh, so a batch started from the onEditorRefresh callback
            // does not find an old request.
            pendingRefresh = false;
            refreshAfterChange();
        }
    }
}
} // namespace tavo::ui
