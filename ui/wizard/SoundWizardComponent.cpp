/*
 * Runs a step-by-step sound design session in one component. The constructor creates the fixed
 * controls once, and each move between steps changes stepIndex within its limits and calls
 * rebuildStep for the new page. Comparing with the original sound locks the editing controls
 * through updateHearOriginalEnablement, which works from the current state and can be called at
 * any time after construction. The finished flag is shared by cancelWizard and the destructor, so
 * onCancel runs once whichever way the window goes. A timer feeds the level meters and asks for
 * repaints of the live card.
 */
#include "ui/wizard/SoundWizardComponent.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/wizard/WizardPages.h"
#include "ui/wizard/WizardPaintingGeometry.h"
#include "ui/wizard/WizardTexts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
constexpr juce::uint32 advancedAccent = 0xffb78cff;
constexpr juce::uint32 standardAccent = 0xff63dfff;
constexpr juce::uint32 lightText = 0xffe8eef2;
constexpr juce::uint32 mutedText = 0xff94a3ae;
constexpr juce::uint32 buttonFill = 0xff20303b;

juce::Font wizardFont (float height, int style = juce::Font::plain)
{
    return kelo::ui::makeFont ("Avenir Next", height, style);
}

// Sets text without notifying listeners. Labels whose text depends on the page are styled with an
// empty text and filled later.
void styleLabel (juce::Label& label, const juce::String& text, juce::Colour colour, juce::Font font,
                 juce::Justification justification = juce::Justification::centredLeft)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, colour);
    label.setFont (font);
    label.setJustificationType (justification);
}

void styleNavigationButton (juce::TextButton& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonFill));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff3e6b83));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (lightText));
}
} // namespace

// The mode is fixed for the component's lifetime and decides accent, step list, window size and
// first detail level. The order of the body matters: the children have to exist before setSize and
// rebuildStep at the end. The owner can set hooks such as onCancel only after this returns, so
// nothing in here reaches them.
SoundWizardComponent::SoundWizardComponent (TAVOAudioProcessor& p, bool isAdvanced)
    : processor (p), advanced (isAdvanced), detailLevel (isAdvanced ? 2 : 0)
{
    setLookAndFeel (&lookAndFeel);
    accentColour = juce::Colour (advanced ? advancedAccent : standardAccent);

    // Header.
    titleLabel.setText ("TAVO Sound Wizard", juce::dontSendNotification);
    titleLabel.setFont (wizardFont (24.0f, juce::Font::bold));
    titleLabel.setColour (juce::Label::textColourId, juce::Colour (lightText));
    addAndMakeVisible (titleLabel);
    modeLabel.setText (advanced ? "Advanced mode  |  Guided engineering and full signal-path design"
                                : "Standard mode  |  Musical choices with clear explanations",
                       juce::dontSendNotification);
    modeLabel.setColour (juce::Label::textColourId, juce::Colour (mutedText));
    modeLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (modeLabel);
    styleLabel (stepTitleLabel, {}, juce::Colour (lightText), wizardFont (18.0f, juce::Font::bold));
    addAndMakeVisible (stepTitleLabel);
    styleLabel (stepIntroLabel, {}, juce::Colour (mutedText), wizardFont (14.0f), juce::Justification::topLeft);
    addAndMakeVisible (stepIntroLabel);
    styleLabel (progressLabel, {}, accentColour.brighter (0.24f), wizardFont (15.0f, juce::Font::bold),
                juce::Justification::centredRight);
    addAndMakeVisible (progressLabel);
    styleLabel (statusLabel, {}, juce::Colour (mutedText), wizardFont (11.5f, juce::Font::bold));
    addAndMakeVisible (statusLabel);

    // Navigation.
    styleNavigationButton (backButton, "Back");
    styleNavigationButton (nextButton, "Next");
    styleNavigationButton (skipStepButton, "Skip Step");
    styleNavigationButton (cancelButton, "Cancel");
    // Has to follow styleNavigationButton, which gives every navigation button the plain fill and
    // would overwrite the accent.
    nextButton.setColour (juce::TextButton::buttonColourId, accentColour.darker (0.38f));
    nextButton.setColour (juce::TextButton::buttonOnColourId, accentColour.darker (0.2f));
    backButton.onClick = [this] { goBack(); };
    skipStepButton.onClick = [this] { skipStep(); };
    cancelButton.onClick = [this] { cancelWizard(); };
    for (auto* button : { &backButton, &nextButton, &skipStepButton, &cancelButton })
        addAndMakeVisible (*button);

    hearOriginalButton.setButtonText ("Hear Original");
    hearOriginalButton.setTooltip ("Temporarily restore the sound from before the wizard. Return to Preview before "
                                   "editing or applying.");
    hearOriginalButton.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonFill));
    hearOriginalButton.setColour (juce::TextButton::buttonOnColourId, accentColour.darker (0.36f));
    hearOriginalButton.setColour (juce::TextButton::textColourOffId, juce::Colour (lightText));
    hearOriginalButton.onClick = [this] { toggleHearOriginal(); };
    addAndMakeVisible (hearOriginalButton);

    // Steps and their tabs.
    stepNames = wizardStepNames (advanced);
    // One record for each step, each with four entries starting at -1. The size comes from
    // stepNames, so the two lists have the same length.
    stepSelections.assign ((size_t) stepNames.size(), { -1, -1, -1, -1 });
    for (int i = 0; i < stepNames.size(); ++i)
    {
        const auto caption = wizardTabCaption (i, stepNames[i]);
        auto tab = std::make_unique<juce::TextButton> (caption);
        tab->setButtonText (caption);
        // The index is captured by value, so each tab keeps its own step. Tabs are appended in the
        // order of stepNames, which keeps a tab's position equal to its step index.
        tab->onClick = [this, i] { goToStep (i); };
        addAndMakeVisible (*tab);
        stepTabs.push_back (std::move (tab));
    }

    // Slot cards.
    for (int k = 0; k < 8; ++k)
    {
        // All eight cards are created whether or not a page uses them:
        // updateHearOriginalEnablement goes through the whole array without a null check. The same
        // holds for the sliders below.
        auto card = std::make_unique<WizardSlotCard> (k);
        card->onModelChosen = [this] (int slot, int model) { slotModelChosen (slot, model); };
        addAndMakeVisible (*card);
        slotCards[(size_t) k] = std::move (card);
    }

    // Slider slots, each a caption then a knob.
    for (int k = 0; k < 8; ++k)
    {
        auto label = std::make_unique<juce::Label>();
        label->setColour (juce::Label::textColourId, juce::Colour (mutedText));
        label->setFont (wizardFont (12.0f, juce::Font::bold));
        addAndMakeVisible (*label);
        sliderLabels[(size_t) k] = std::move (label);

        auto slider = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        // The text box is editable (the false is its read-only flag), so a typed value reaches
        // onValueChange just as a drag does.
        slider->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 24);
        // JUCE measures these angles clockwise from twelve o'clock, so the knob starts at three
        // o'clock (about 1.571) and ends just short of a full turn later (about 7.853). The 0.001
        // keeps the two ends from falling on the same angle, and the last argument stops a drag at
        // the ends instead of wrapping round.
        slider->setRotaryParameters (juce::MathConstants<float>::halfPi,
                                     juce::MathConstants<float>::twoPi + juce::MathConstants<float>::halfPi - 0.001f, true);
        slider->setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0xff79d7ff));
        slider->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff2a4150));
        slider->setColour (juce::Slider::thumbColourId, juce::Colour (0xffe7f7ff));
        slider->setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff121b23));
        slider->setColour (juce::Slider::textBoxTextColourId, juce::Colour (lightText));
        slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff263b48));
        // JUCE also calls this for setValue with its default notification, not only for the user's
        // drags. Code that merely shows a value in a slot has to pass dontSendNotification, or it
        // counts as an edit.
        slider->onValueChange = [this, k] { stepSliderChanged (k); };
        addAndMakeVisible (*slider);
        sliders[(size_t) k] = std::move (slider);
    }

    // Captions of the level group and the architecture page, hidden until a page shows them.
    setupWizardLabel (*this, inputControlLabel, "Input Control", 12.0f);
    setupWizardLabel (*this, outputControlLabel, "Output Control", 12.0f);
    setupWizardLabel (*this, inputMeterLabel, "Input Meter", 11.0f);
    setupWizardLabel (*this, outputMeterLabel, "Output Meter", 11.0f);
    setupWizardLabel (*this, countHeading, "1. Choose filter count", 12.0f);
    setupWizardLabel (*this, engineHeading, "2. Choose morph engine", 12.0f);
    setupWizardLabel (*this, routingHeading, "3. Choose routing", 12.0f);
    setupWizardLabel (*this, auditionCaption, juce::String::fromUTF8 ("MORPH AUDITION  \xc2\xb7  Drag while audio plays"), 11.0f);

    // Unlike addAndMakeVisible this leaves the meters hidden, and while both are hidden
    // timerCallback skips reading the engine's levels.
    addChildComponent (inputMeter);
    addChildComponent (outputMeter);

    // Movement controls.
    for (auto [label, text] : { std::pair { &lfoSyncCaption, "LFO 1 Sync" }, std::pair { &syncSpeedCaption, "Sync Speed" },
                                std::pair { &lfoShapeCaption, "LFO 1 Shape" } })
    {
        label->setText (text, juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colour (mutedText));
        label->setFont (wizardFont (12.0f, juce::Font::bold));
        addAndMakeVisible (*label);
    }

    lfoSyncToggle.setButtonText ("Sync");
    lfoSyncToggle.setTooltip ("Sync LFO 1 rate to the host tempo.");
    lfoSyncToggle.setColour (juce::ToggleButton::textColourId, juce::Colour (lightText));
    lfoSyncToggle.onClick = [this] { lfoSyncToggleChanged(); };
    addAndMakeVisible (lfoSyncToggle);

    // Item ids are the index plus one, because JUCE keeps id 0 for "nothing selected": division
    // index 3 is item id 4. The LFO shape box below follows the same rule, so handlers have to
    // subtract one to get back to an index.
    for (int i = 0; i < syncDivisionNames.size(); ++i)
        syncDivisionBox.addItem (syncDivisionNames[i], i + 1);
    syncDivisionBox.setSelectedId (syncDivision + 1, juce::dontSendNotification);
    syncDivisionBox.setTooltip ("Choose the tempo division for synced LFO movement.");
    syncDivisionBox.onChange = [this] { syncDivisionChanged(); };
    addAndMakeVisible (syncDivisionBox);

    juce::StringArray shapeNames;
    fillLfoShapeNames (shapeNames, processor.getParameterState());
    for (int i = 0; i < shapeNames.size(); ++i)
        lfoShapeBox.addItem (shapeNames[i], i + 1);
    lfoShapeBox.setSelectedId (lfoShapeIndex + 1, juce::dontSendNotification);
    lfoShapeBox.setTooltip ("Choose the LFO 1 waveform shape used by the wizard movement routes.");
    lfoShapeBox.onChange = [this] { lfoShapeChanged(); };
    addAndMakeVisible (lfoShapeBox);

    styleLabel (laneHeading, "CHOOSE SOURCE AND DESTINATION", accentColour.brighter (0.3f), wizardFont (11.0f, juce::Font::bold));
    addAndMakeVisible (laneHeading);
    for (auto* arrow : { &laneArrow1, &laneArrow2 })
    {
        styleLabel (*arrow, "->", juce::Colour (lightText), wizardFont (12.0f, juce::Font::bold));
        addAndMakeVisible (*arrow);
    }

    // One row for each lane box, so that names, component ids and tooltips are set in a single
    // loop. A null firstItem marks a destination box.
    struct LaneBoxRow
    {
        juce::ComboBox* box;
        const char* name;
        const char* componentId;
        const char* firstItem;
        const char* tooltip;
    };
    const LaneBoxRow laneBoxes[] {
        { &laneSourceBox1, "Wizard Movement Source 1", "wizard-movement-source1", "LFO 1",
          "Choose LFO 1 or the editable Movement curve as the first modulation source." },
        { &laneSourceBox2, "Wizard Movement Source 2", "wizard-movement-source2", "LFO 2",
          "Choose LFO 2 or the editable Movement curve as the second modulation source." },
        { &laneDestinationBox1, "Wizard LFO 1 Destination", "wizard-lfo1-destination", nullptr,
          "Choose the parameter moved by the first source. The wizard preserves your existing Matrix routes." },
        { &laneDestinationBox2, "Wizard LFO 2 Destination", "wizard-lfo2-destination", nullptr,
          "Choose the parameter moved by the second source in the Evolving movement profile." },
    };
    for (const auto& row : laneBoxes)
    {
        row.box->setName (row.name);
        row.box->setComponentID (row.componentId);
        // Source boxes offer their own LFO as id 1 and the Movement curve as id 2, starting on the
        // LFO. Destination boxes get no items here.
        if (row.firstItem != nullptr)
        {
            row.box->addItem (row.firstItem, 1);
            row.box->addItem ("Movement", 2);
            row.box->setSelectedId (1, juce::dontSendNotification);
        }
        row.box->setTooltip (row.tooltip);
    }
    // Lanes are numbered from 1 in these handlers, unlike the slider and card slots, which count
    // from 0. The handlers are attached after the first selection, so setting up the boxes does
    // not run them.
    laneSourceBox1.onChange = [this] { laneSourceChanged (1); };
    laneSourceBox2.onChange = [this] { laneSourceChanged (2); };
    laneDestinationBox1.onChange = [this] { laneDestinationChanged (1); };
    laneDestinationBox2.onChange = [this] { laneDestinationChanged (2); };
    for (const auto& row : laneBoxes)
        addAndMakeVisible (*row.box);

    // Explanation.
    styleLabel (explanationCaption, "EXPLANATION", juce::Colour (mutedText), wizardFont (10.5f, juce::Font::bold),
                juce::Justification::centredRight);
    addAndMakeVisible (explanationCaption);
    detailLevelBox.addItem ("Musical", 1);
    detailLevelBox.addItem ("Detailed", 2);
    detailLevelBox.addItem ("Engineering", 3);
    // The ids are one above detailLevel: advanced mode starts at level 2, which is id 3
    // (Engineering), and standard mode at level 0, which is id 1 (Musical).
    detailLevelBox.setSelectedId (advanced ? 3 : 1, juce::dontSendNotification);
    detailLevelBox.setTooltip ("Choose how deeply the wizard explains the signal path and parameter decisions.");
    detailLevelBox.onChange = [this] { detailLevelChanged(); };
    addAndMakeVisible (detailLevelBox);

    explanationBox.setScrollbarsShown (true);
    explanationBox.setCaretVisible (false);
    explanationBox.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    explanationBox.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    explanationBox.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    explanationBox.setColour (juce::TextEditor::textColourId, juce::Colour (0xffcbd8e1));
    explanationBox.setFont (wizardFont (advanced ? 12.2f : 11.8f));
    addAndMakeVisible (explanationBox);

    // The default architecture; the hooks are still empty, so only the wizard's own state moves.
    applyFilterFamily (0, false);
    setFilterCount (2, false);
    setZMode (true, false);

    inputDisplayBuffer.clear();
    outputDisplayBuffer.clear();

    // Behind every other child, so none that shows over the card is hidden by it.
    addAndMakeVisible (liveCardCover);
    liveCardCover.toBack();

    // A change of size runs resized() at once, so this waits until every child above exists. The
    // first page is then built with the window's size already known.
    setSize (advanced ? 1280 : 1160, advanced ? 800 : 740);
    rebuildStep();
    // 33 ms gives about 30 ticks a second, all on the message thread like the rest of the
    // interface.
    startTimer (33);
}

SoundWizardComponent::~SoundWizardComponent()
{
    // Stopped first, so no tick can reach a component that is being taken apart.
    stopTimer();
    // A window closed by its close button or Escape ends the session as Cancel does.
    if (! finished)
    {
        // Set before the hook is called, so a cancelWizard call made from inside it returns at
        // once instead of calling it again.
        finished = true;
        if (onCancel)
            onCancel();
    }
    // The look and feel is a member and is destroyed with the wizard; JUCE expects no component to
    // be using it by then.
    setLookAndFeel (nullptr);
}

//==============================================================================
juce::String SoundWizardComponent::currentStepName() const
{
    // An index outside the list, which includes any index into an empty list, gives an empty name
    // instead of a failed lookup.
    return juce::isPositiveAndBelow (stepIndex, stepNames.size()) ? stepNames[stepIndex] : juce::String();
}

// With five steps, step 3 goes to 2 and step 0 stays at 0. The inner jmax matters for an empty
// list: size minus one would be -1, an upper limit below the lower one. The page is rebuilt even
// when the index did not move.
void SoundWizardComponent::goBack()
{
    stepIndex = juce::jlimit (0, juce::jmax (stepNames.size() - 1, 0), stepIndex > 0 ? stepIndex - 1 : 0);
    rebuildStep();
}

// Moves on without applying anything here. The upper limit makes it stay on the last step: with
// five steps, index 4 remains 4.
void SoundWizardComponent::skipStep()
{
    stepIndex = juce::jlimit (0, juce::jmax (stepNames.size() - 1, 0), stepIndex + 1);
    rebuildStep();
}

// Used by the tabs. An index out of range lands on the nearest valid step.
void SoundWizardComponent::goToStep (int index)
{
    stepIndex = juce::jlimit (0, juce::jmax (stepNames.size() - 1, 0), index);
    rebuildStep();
}

// With five steps, index 3 moves on to 4, and index 4 applies the result and closes. An empty step
// list goes straight to applying, since 0 is not below -1.
void SoundWizardComponent::goNext()
{
    if (stepIndex < stepNames.size() - 1)
        skipStep();
    else
        applyAndClose();
}

void SoundWizardComponent::closeEnclosingWindow()
{
    // Climbs to the nearest dialog window above the wizard, however deeply it is nested, and ends
    // that window's modal state with result 0. Without such a window nothing happens, so the
    // wizard can also sit in another kind of parent. The walk ends at the first match, because the
    // window may go away as a result.
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        if (auto* window = dynamic_cast<juce::DialogWindow*> (parent))
        {
            window->exitModalState (0);
            return;
        }
    }
}

// The flag makes a second call do nothing and tells the destructor that the cancel was already
// reported. The hook runs before the window is asked to close, while the wizard is still whole.
void SoundWizardComponent::cancelWizard()
{
    if (finished)
        return;
    finished = true;
    if (onCancel)
        onCancel();
    closeEnclosingWindow();
}

// Flips the state first, since both the button and the locking below are derived from it. The
// controls are locked before the hook is told, so on the way to the original none of them is still
// open when the sound changes.
void SoundWizardComponent::toggleHearOriginal()
{
    hearingOriginal = ! hearingOriginal;
    const juce::String caption = hearingOriginal ? "Return to Preview" : "Hear Original";
    if (hearOriginalButton.getButtonText() != caption)
        hearOriginalButton.setButtonText (caption);
    // The toggle state selects the "on" colour set in the constructor. Sending a notification here
    // would count as a click and run this method again.
    hearOriginalButton.setToggleState (hearingOriginal, juce::dontSendNotification);
    updateHearOriginalEnablement();
    if (onHearOriginal)
        onHearOriginal (hearingOriginal);
}

// While the original sound plays nothing may write: a write would land in the original and vanish
// on the way back to the preview. So every control that writes is disabled, the lane source boxes
// too (their change rebuilds the page and moves the wizard's routes). Every rebuild calls this.
void SoundWizardComponent::updateHearOriginalEnablement()
{
    // Cancel, the detail level box and the Hear Original button are left out on purpose of the
    // lock: the user can still leave, read the explanation or return to the preview.
    const bool editable = ! hearingOriginal;
    // Back also needs a step to return to, so it stays disabled on step 0 even while editing is
    // allowed.
    backButton.setEnabled (editable && stepIndex > 0);
    nextButton.setEnabled (editable);
    skipStepButton.setEnabled (editable);
    for (auto& tab : stepTabs)
        tab->setEnabled (editable);
    for (auto& button : optionButtons)
        button->setEnabled (editable);
    for (auto& card : slotCards)
        card->setEnabled (editable);
    for (auto& slider : sliders)
        slider->setEnabled (editable);
    lfoSyncToggle.setEnabled (editable);
    lfoShapeBox.setEnabled (editable);
    laneSourceBox1.setEnabled (editable);
    laneSourceBox2.setEnabled (editable);
    laneDestinationBox1.setEnabled (editable);
    laneDestinationBox2.setEnabled (editable);
    // A tempo division has a meaning only while LFO 1 is synced, so this box needs both
    // conditions: with sync off it stays disabled in the preview too.
    syncDivisionBox.setEnabled (editable && lfoSyncOn);
}

//==============================================================================
float SoundWizardComponent::meterBarLevel (float amplitude)
{
    // Converts to decibels and maps -72 to +6 dB onto 0 to 1. The floor of 1.0e-6 (-120 dB) keeps
    // silence away from the logarithm of zero. Amplitude 1.0 is 0 dB and gives 72 / 78, about
    // 0.92; 0.5 is about -6 dB and gives about 0.85; 2.0 is just over 6 dB and is held at 1;
    // silence gives 0.
    const float db = juce::jlimit (-72.0f, 6.0f, 20.0f * std::log10 (juce::jmax (amplitude, 1.0e-6f)));
    return (db + 72.0f) / 78.0f;
}

void SoundWizardComponent::timerCallback()
{
    // Advances on every tick, whatever the page shows: at about 30 ticks a second it grows by
    // roughly 1.06 per second.
    animationPhase += 0.035f;

    // One visible meter is enough for both to be fed, so the two show levels from the same tick.
    if (inputMeter.isVisible() || outputMeter.isVisible())
    {
        const auto& meters = processor.getEngineMeters();
        inputMeter.setLevels (meterBarLevel (meters.inputRmsLeft.get()), meterBarLevel (meters.inputPeakLeft.get()),
                              meterBarLevel (meters.inputRmsRight.get()), meterBarLevel (meters.inputPeakRight.get()));
        outputMeter.setLevels (meterBarLevel (meters.outputRmsLeft.get()), meterBarLevel (meters.outputPeakLeft.get()),
                               meterBarLevel (meters.outputRmsRight.get()), meterBarLevel (meters.outputPeakRight.get()));
        inputMeter.stepOrRepaint();
        outputMeter.stepOrRepaint();
    }

    // Only the parts of the live card whose drawing changed since they were painted; nothing
    // while the card shows the same picture.
    const auto liveArea = liveCardArea();
    // An empty area means there is no live card to refresh, and the comparison is skipped
    // altogether.
    if (! liveArea.isEmpty())
    {
        // Called without a graphics context, this yields the card's parts as they stand now and
        // draws nothing. They are compared with the parts recorded as painted, and only the
        // differing areas are passed to the cover for repainting.
        tickedLiveCardParts = paintLiveCard (nullptr);
        lastLiveCardRepaint = liveCardAreaToRepaint (paintedLiveCardParts, tickedLiveCardParts, liveCardMovingArea (liveArea));
        for (const auto& area : lastLiveCardRepaint)
            liveCardCover.repaintArea (area);
    }
}
} // namespace tavo::ui
