/*
 * Draws the fixed stage chain as numbered buttons and runs the popup menu that acts on one stage.
 * A refresh copies the chain's names into signalFlowStages, and the other methods address a stage
 * by its index in that list, so a refresh must come before a menu can open. Marks and switch
 * states are read from the parameters each time rather than stored. A menu choice either flips the
 * stage's parameter and refreshes the buttons, or opens the page and section given in the chain
 * row.
 */
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/EditorTestHooks.h"
#include "ui/editor/SignalFlowChain.h"
#include "ui/editor/readouts/SignalFlowStageDescription.h"

// The signal-flow view: one captioned button per stage of the fixed chain, the selected stage's
// name and description, and the stage menu that jumps to its controls or switches it.
namespace
{
// Ids must not be 0, which PopupMenu reports when it is dismissed without a choice.
enum StageMenuItem
{
    showRoutingItem = 1,
    goToControlsItem = 2,
    switchStageItem = 6,
    fixedStageItem = 7
};

// Compared as text with the chain's name, so a rename there must be repeated here or the limiter's
// menu loses its own wording.
constexpr const char* limiterStageName = "Limiter / Safety";

// The chain row of a stage by its name; null for a name the chain does not hold.
const tavo::ui::SignalFlowStage* findStage (const juce::String& name)
{
    // The returned pointer stays valid for the whole run, because the chain is a constant with
    // static storage.
    for (const auto& stage : tavo::ui::signalFlowChain)
        if (name == stage.name)
            return &stage;
    return nullptr;
}

// A stage without a parameter to read (or one the layout does not hold) shows as off.
bool isStageOn (const juce::AudioProcessorValueTreeState& state, const char* enableParameter)
{
    if (enableParameter == nullptr)
        return false;
    const auto* value = state.getRawParameterValue (enableParameter);
    // The raw value is an atomic that can change at any moment, so it is loaded once per question;
    // exactly 0.5 counts as off.
    return value != nullptr && value->load() > 0.5f;
}

// "Mix" has no switch and gives "  [GLOBAL BLEND]"; "Clip" gives "  [ON]" or "  [BYPASSED]" by the
// value of clipEnable.
juce::String stageMark (const juce::AudioProcessorValueTreeState& state, const juce::String& name)
{
    const auto* stage = findStage (name);
    if (stage == nullptr)
        return "  [FIXED]";
    // This must come before the on/off choice: a stage without a switch reads as off, and its
    // markWhenOff is null.
    if (stage->enableParameter == nullptr)
        return stage->markWhenOn;
    return isStageOn (state, stage->enableParameter) ? stage->markWhenOn : stage->markWhenOff;
}

// The switch of a stage, or empty when it has none the layout holds.
juce::String enableParameterOf (const juce::AudioProcessorValueTreeState& state, const juce::String& name)
{
    // An empty result keeps the switch item out of the menu and makes the result handler ignore a
    // switch request.
    const auto* stage = findStage (name);
    if (stage == nullptr || stage->enableParameter == nullptr || state.getParameter (stage->enableParameter) == nullptr)
        return {};
    return stage->enableParameter;
}
} // namespace

// Can be called repeatedly: it brings the buttons, the selection and the detail texts in line with
// the current parameter values. It must run again after a switch changes, since the captions hold
// the marks.
void TAVOAudioProcessorEditor::refreshSignalFlowSummary()
{
    auto& page = signalFlowPage;
    constexpr auto numStages = (int) tavo::ui::signalFlowChain.size();

    // The chain is constant, so comparing the sizes is enough to tell whether the names have been
    // filled in.
    if (signalFlowStages.size() != numStages)
    {
        signalFlowStages.clearQuick();
        for (const auto& stage : tavo::ui::signalFlowChain)
            signalFlowStages.add (stage.name);
    }

    // Comes after the list is filled, because an empty list would give an upper limit of -1, below
    // the lower one.
    selectedSignalFlowStage = juce::jlimit (0, signalFlowStages.size() - 1, selectedSignalFlowStage);

    for (int j = 0; j < tavo::ui::SignalFlowPage::numStages; ++j)
    {
        auto& button = page.signalFlowStageButtons[j];
        // The page's button count is set separately from the chain's length; buttons beyond the
        // list are hidden and disabled.
        const auto listed = j < signalFlowStages.size();
        button.setVisible (listed);
        button.setEnabled (listed);
        if (! listed)
            continue;

        const auto& name = signalFlowStages[j];
        // Numbers shown start at 1, so index 5 with clipEnable on reads "6. Clip  [ON]".
        const auto caption = juce::String (j + 1) + ". " + name + stageMark (parameterState, name);
        if (button.getButtonText() != caption)
        {
            button.setButtonText (caption);
            button.repaint();
        }
        // The toggle state marks the selected stage; it is set silently so that a refresh does not
        // act like a click.
        button.setToggleState (j == selectedSignalFlowStage, juce::dontSendNotification);
        button.setTooltip (tavo::ui::signalFlowStageDescription (name));
    }

    const auto selected = juce::isPositiveAndBelow (selectedSignalFlowStage, signalFlowStages.size())
                              ? signalFlowStages[selectedSignalFlowStage]
                              : juce::String();
    page.moduleDetailsHeading.setText (selected, juce::dontSendNotification);
    page.signalFlowStageDetail.setText (selected.isEmpty() ? juce::String() : tavo::ui::signalFlowStageDescription (selected),
                                        juce::dontSendNotification);

    // The order is fixed: nothing may move or store it from here.
    for (auto* button : { &page.loadButton, &page.saveButton, &page.earlierButton, &page.laterButton })
        button->setEnabled (false);
}

// Only builds the menu and changes nothing, so its ids take effect in
// handleSignalFlowModuleMenuResult. An index outside the list gives an empty menu.
juce::PopupMenu TAVOAudioProcessorEditor::buildSignalFlowModuleMenu (int stage) const
{
    juce::PopupMenu menu;
    if (! juce::isPositiveAndBelow (stage, signalFlowStages.size()))
        return menu;

    const auto& name = signalFlowStages[stage];
    const auto enableParameter = enableParameterOf (parameterState, name);

    menu.addSectionHeader (name);
    menu.addItem (showRoutingItem, "Show routing details", true, true);
    menu.addSeparator();
    menu.addItem (goToControlsItem, "Go to controls page", true, false);
    if (enableParameter.isNotEmpty())
    {
        // The text names what the choice will do while the tick shows the present state: a running
        // stage reads "Bypass stage", ticked.
        const auto on = isStageOn (parameterState, enableParameter.toRawUTF8());
        menu.addItem (switchStageItem, on ? "Bypass stage" : "Enable stage", true, on);
    }
    menu.addSeparator();
    // Disabled, so it serves as a note and cannot be chosen.
    menu.addItem (fixedStageItem, name == limiterStageName ? "Fixed at absolute end" : "Fixed production stage", false, false);
    return menu;
}

// One stage menu at a time: a popup click on a stage button is also a click of that button.
void TAVOAudioProcessorEditor::showSignalFlowModuleMenu (int stage, juce::Component& anchor)
{
    if (! juce::isPositiveAndBelow (stage, signalFlowStages.size()) || signalFlowMenuOpen)
        return;

    if (auto& hook = tavo::ui::signalFlowModuleMenuTestHook())
        hook (stage, anchor);

    // Name and parameter id are copied because the callback runs later, when the list may have
    // been refilled; the menu result then still belongs to the stage it was opened for.
    const auto name = signalFlowStages[stage];
    const auto enableParameter = enableParameterOf (parameterState, name);
    auto menu = buildSignalFlowModuleMenu (stage);

    signalFlowMenuOpen = true;
    // The editor can be deleted while the menu is open; the safe pointer then turns null and the
    // callback does nothing.
    juce::Component::SafePointer<TAVOAudioProcessorEditor> safeEditor (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&anchor),
                        [safeEditor, name, enableParameter] (int item)
                        {
                            if (auto* editor = safeEditor.getComponent())
                            {
                                // Cleared for a dismissal as well, since the callback also runs
                                // with 0; otherwise no further stage menu could open.
                                editor->signalFlowMenuOpen = false;
                                editor->handleSignalFlowModuleMenuResult (item, name, enableParameter);
                            }
                        });
}

void TAVOAudioProcessorEditor::handleSignalFlowModuleMenuResult (int item, const juce::String& stageName,
                                                                 const juce::String& enableParameterId)
{
    if (item == switchStageItem)
    {
        auto* parameter = enableParameterId.isEmpty() ? nullptr : parameterState.getParameter (enableParameterId);
        if (parameter == nullptr)
            return;

        // Reads the value at the time of the choice, not when the menu was built. The null check
        // above covers this dereference too, as a parameter in the state has a raw value.
        const auto wasOn = parameterState.getRawParameterValue (enableParameterId)->load() > 0.5f;
        // The gesture lets the host take the switch as one complete user edit, and it must be
        // closed after the value is set.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (wasOn ? 0.0f : 1.0f);
        parameter->endChangeGesture();
        refreshSignalFlowSummary();
        return;
    }

    if (item != goToControlsItem)
        return;

    const auto* stage = findStage (stageName);
    // A name the chain does not hold leads to the settings page, with no section chosen.
    const auto page = stage != nullptr ? stage->page : settingsPageIndex;
    selectPage (page);

    // Only these two pages take a section from the row: "Clip" opens page 4 at section 2. "Mix"
    // and "Filter / Morph" carry -1 and need just the page.
    if (stage != nullptr && page == sonicControlPageIndex)
    {
        selectSonicSubPage (stage->subPage);
    }
    else if (stage != nullptr && page == gainStagePageIndex)
    {
        // As the page's own sub-page buttons do; "Output" is never the one shown from here.
        gainStagePage.outputButton.setToggleState (false, juce::dontSendNotification);
        selectGainStageView (stage->subPage);
    }

    // Ends as a header click does, because selectPage updates neither the button colours nor the
    // layout itself.
    refreshHeaderButtonColours();
    resized();
}
