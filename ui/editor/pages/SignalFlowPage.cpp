/*
 * Builds the contents of two editor tabs, the modulation matrix view and the signal flow page, and
 * supplies label and text box styling helpers. The two build methods parent the child components,
 * style them and install click handlers; the visible positions come from resized(), which handlers
 * call when a view changes. Signal flow state lives in signalFlowStages, a list of names copied
 * from a fixed chain, and selectedSignalFlowStage, an index into it. Handlers that change the
 * selection settle list and index first, then call refreshSignalFlowSummary().
 */
#include "ui/editor/pages/SignalFlowPage.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/SignalFlowChain.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/LabelStyles.h"
#include "ui/editor/readouts/SignalFlowStageDescription.h"
#include "ui/kelo/KeloFonts.h"

namespace
{
struct FlowButtonColours
{
    // Each value is ARGB, such as 0xff1b2733: alpha ff (opaque), red 1b, green 27, blue 33. The
    // palettes below are filled by position, so reordering these fields would silently swap their
    // colours.
    juce::uint32 background, onBackground, text, onText;
};

constexpr FlowButtonColours matrixViewColours { 0xff1b2733, 0xff3b6278, 0xffd7e5ee, 0xffffffff };
constexpr FlowButtonColours flowViewColours { 0xff1d2634, 0xff3f5f84, 0xffe8eef2, 0xffffffff };
constexpr FlowButtonColours canonicalPathColours { 0xff253847, 0xff416a86, 0xffedf7ff, 0xffffffff };
constexpr FlowButtonColours stageColours { 0xff182534, 0xff2d6072, 0xffe6f4ff, 0xffffffff };

// The "on" pair shows only while a button's toggle state is true. Clicking never flips that state
// here, so a button that should light up needs an explicit setToggleState call, as in
// showCurrentFlow.
void styleButton (juce::Button& button, const FlowButtonColours& colours)
{
    button.setClickingTogglesState (false);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (colours.background));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (colours.onBackground));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (colours.text));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (colours.onText));
}

// The stage list always holds the fixed processing order when an action reads it.
void resetStageList (juce::StringArray& stages)
{
    // Clearing first makes repeated calls safe to stack: the list is rebuilt, not appended to.
    // clearQuick keeps the allocated storage for the refill.
    stages.clearQuick();
    for (const auto& stage : tavo::ui::signalFlowChain)
        stages.add (stage.name);
}

// Forces an index into the list's range: with 5 names, 7 becomes 4 and -2 becomes 0. For an empty
// list the inner jmax turns the upper bound -1 into 0, so the result is 0, which is not a readable
// element; fill the list before indexing with it.
int clampedStage (int stage, const juce::StringArray& stages)
{
    return juce::jlimit (0, juce::jmax (0, stages.size() - 1), stage);
}

constexpr const char* canonicalOrderRestored =
    "Canonical order restored. The final limiter remains after Output and Match Input.";

// Shared base for the label helpers. It always sets left justification and a colour, so a caller
// wanting something else must override them after the call.
void styleFlowLabel (juce::Label& label, const juce::String& text, juce::uint32 colour, const juce::Font& font)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, juce::Colour (colour));
    label.setFont (font);
}
} // namespace

void styleHeadingLabel (juce::Label& label, const juce::String& text, int fontStyleFlags, float height)
{
    styleFlowLabel (label, text, 0xffe8eef2, kelo::ui::makeFont ("Avenir Next", height, fontStyleFlags));
}

void styleNoteLabel (juce::Label& label, const juce::String& text)
{
    styleFlowLabel (label, text, 0xff94a3ae, kelo::ui::makeFont ("Avenir Next", 12.0f, juce::Font::plain));
}

// Matches the card headings in buildSignalFlowTab, which pass bold 13.2 to styleHeadingLabel.
// Change both together to keep them alike.
void styleCardTitleLabel (juce::Label& label, const juce::String& text)
{
    styleFlowLabel (label, text, 0xffe8eef2, kelo::ui::makeFont ("Avenir Next", 13.2f, juce::Font::bold));
}

void styleReadOnlyInfoEditor (kelo::ui::WrappingTextBox& box)
{
    box.setScrollbarsShown (true);
    // Alpha 0x26 is 38 of 255, about 15 percent, so whatever lies behind the box shows through its
    // background.
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x26101722));
    box.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff222d36));
    box.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8eef2));
    box.applyFontToAllText (kelo::ui::makeFont ("Menlo", 11.2f, juce::Font::plain));
}

void TAVOAudioProcessorEditor::buildModViewTab()
{
    auto& page = matrixPage;
    auto& panel = page.matrixPanel;
    // The list type is spelled out because the pointers have different component types, from which
    // a plain braced list could not deduce one.
    for (auto* c : std::initializer_list<juce::Component*> { &modMatrixViewButton, &signalFlowViewButton, &panel,
                                                             &page.summaryHeading, &page.summaryBox,
                                                             &page.openMatrixEditorButton })
        page.addAndMakeVisible (*c);

    // The page shows the tall rows and keeps the LED's place for them.
    panel.setExpandedLayout (true);
    if (panel.ledVisible)
    {
        // The flag is a plain field and moves nothing by itself, so the panel's layout is rerun by
        // hand, and only when the value really changes.
        panel.ledVisible = false;
        panel.resized();
    }

    styleButton (modMatrixViewButton, matrixViewColours);
    styleButton (signalFlowViewButton, matrixViewColours);
    modMatrixViewButton.setTooltip ("Edit modulation sources, destinations, amounts, curves, and ranges.");
    signalFlowViewButton.setTooltip ("View the real processing order and open genuine module bypass controls.");
    modMatrixViewButton.onClick = [this]
    {
        // Mode 0 is the matrix view and mode 1 the signal flow view. The mode must be stored
        // before resized() runs, so that the layout pass sees the new value.
        modulationViewMode = 0;
        resized();
    };
    signalFlowViewButton.onClick = [this]
    {
        modulationViewMode = 1;
        // The list is refilled before the clamp because the clamp takes its upper bound from the
        // list's size; the summary is refreshed once both are settled.
        resetStageList (signalFlowStages);
        selectedSignalFlowStage = clampedStage (selectedSignalFlowStage, signalFlowStages);
        refreshSignalFlowSummary();
        resized();
    };

    page.summaryHeading.setText ("Matrix Routing Summary", juce::dontSendNotification);
    page.summaryHeading.setFont (kelo::ui::makeFont ("Avenir Next", 14.0f, juce::Font::bold));
    page.summaryHeading.setColour (juce::Label::textColourId, juce::Colour (0xffe8eef2));
    page.summaryHeading.setJustificationType (juce::Justification::centredLeft);

    page.openMatrixEditorButton.setTooltip ("Open the full Matrix editor in the right panel.");
    page.openMatrixEditorButton.setButtonText ("Open Matrix Editor");

    auto& summary = page.summaryBox;
    summary.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x22131822));
    summary.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff222d36));
    summary.setColour (juce::TextEditor::textColourId, juce::Colour (0xffe8eef2));
}

void TAVOAudioProcessorEditor::buildSignalFlowTab()
{
    auto& page = signalFlowPage;

    // 1. The stage list.
    resetStageList (signalFlowStages);

    // 2. Children: the stage buttons go into the current path card.
    for (auto* c : std::initializer_list<juce::Component*> { &page.title, &page.subtitle, &page.currentFlowButton,
                                                             &page.editOrderButton, &page.currentPathCard,
                                                             &page.moduleDetailsCard, &page.canonicalPathCard })
        page.addAndMakeVisible (*c);
    // Children of a card are positioned relative to that card and move with it, so their bounds
    // are not page coordinates.
    page.currentPathCard.addAndMakeVisible (page.currentPathHeading);
    page.currentPathCard.addAndMakeVisible (page.currentPathNote);
    for (auto& button : page.signalFlowStageButtons)
        page.currentPathCard.addAndMakeVisible (button);
    page.moduleDetailsCard.addAndMakeVisible (page.moduleDetailsHeading);
    page.moduleDetailsCard.addAndMakeVisible (page.signalFlowStageDetail);
    for (auto* c : std::initializer_list<juce::Component*> { &page.canonicalPathHeading, &page.canonicalPathNote,
                                                             &page.resetButton, &page.loadButton, &page.saveButton,
                                                             &page.earlierButton, &page.laterButton })
        page.canonicalPathCard.addAndMakeVisible (*c);

    // 3. Texts.
    styleHeadingLabel (page.title, "Signal Flow", juce::Font::bold, 16.0f);
    styleHeadingLabel (page.subtitle, "Inspect the real production path. Click a stage for its role and controls.",
                       juce::Font::plain, 11.5f);
    // Replaces the heading colour and left justification that styleHeadingLabel has just set, so
    // these two lines must stay after it.
    page.subtitle.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
    page.subtitle.setJustificationType (juce::Justification::centredRight);
    styleHeadingLabel (page.currentPathHeading, "Current Signal Path", juce::Font::bold, 13.2f);
    styleHeadingLabel (page.moduleDetailsHeading, "Module Details", juce::Font::bold, 13.2f);
    styleHeadingLabel (page.canonicalPathHeading, "Canonical Signal Path", juce::Font::bold, 13.2f);
    styleNoteLabel (page.currentPathNote,
                    "A fixed gain-safe order keeps nonlinear tone intentional and the safety limiter genuinely last.");
    // The index is used only when it lies from 0 up to size - 1; otherwise the label starts empty.
    // This relies on the list having been filled in step 1.
    styleNoteLabel (page.signalFlowStageDetail,
                    juce::isPositiveAndBelow (selectedSignalFlowStage, signalFlowStages.size())
                        ? tavo::ui::signalFlowStageDescription (signalFlowStages[selectedSignalFlowStage])
                        : juce::String());
    // Must follow styleNoteLabel, which would otherwise put the text back to vertically centred.
    page.signalFlowStageDetail.setJustificationType (juce::Justification::topLeft);
    styleNoteLabel (page.canonicalPathNote, "The production path is fixed. Creative filter routing and modulation remain "
                                            "available inside their dedicated sections.");

    // 4. The view buttons: the page only has its current-flow view.
    styleButton (page.currentFlowButton, flowViewColours);
    styleButton (page.editOrderButton, flowViewColours);
    page.currentFlowButton.setButtonText ("CURRENT FLOW");
    page.editOrderButton.setButtonText ("EDIT ORDER");
    auto showCurrentFlow = [this]
    {
        // The old view is read before it is overwritten, so that a layout pass runs only on a real
        // change; pressing a button while view 0 is already showing costs no resize.
        const auto previous = signalFlowView;
        signalFlowView = 0;
        // With a notification, changing the toggle would run onClick and enter this same handler
        // again.
        signalFlowPage.currentFlowButton.setToggleState (true, juce::dontSendNotification);
        signalFlowPage.editOrderButton.setToggleState (signalFlowView == 1, juce::dontSendNotification);
        if (previous != 0)
            resized();
    };
    // Each onClick stores its own copy of the lambda, so the local may go out of scope when the
    // build ends. It captures only this and reaches the page through the member.
    page.currentFlowButton.onClick = showCurrentFlow;
    page.editOrderButton.onClick = showCurrentFlow;

    // 5. The canonical path card. The order is fixed: Reset and Save restore it, the moves leave it.
    for (auto* button : { &page.resetButton, &page.loadButton, &page.saveButton, &page.earlierButton, &page.laterButton })
        styleButton (*button, canonicalPathColours);
    page.resetButton.onClick = [this]
    {
        processorRef.resetPostFilterSignalFlowOrder();
        resetStageList (signalFlowStages);
        // A zero-based index, so the fifth name in the chain. It is set without clampedStage, so
        // it must be kept in step with the chain's length and order.
        selectedSignalFlowStage = 4;   // Overdrive
        refreshSignalFlowSummary();
    };
    page.loadButton.onClick = [this]
    {
        // Load leaves the processor alone: it refills the editor's list, keeps the selection where
        // it is still in range and refreshes the summary.
        resetStageList (signalFlowStages);
        selectedSignalFlowStage = clampedStage (selectedSignalFlowStage, signalFlowStages);
        refreshSignalFlowSummary();
    };
    page.saveButton.onClick = [this]
    {
        // Makes the same processor call as Reset, but keeps the current selection and reports the
        // result through the note text.
        processorRef.resetPostFilterSignalFlowOrder();
        resetStageList (signalFlowStages);
        signalFlowPage.canonicalPathNote.setText (canonicalOrderRestored, juce::dontSendNotification);
    };
    page.earlierButton.onClick = [] {};   // the order is fixed: neither move changes it
    page.laterButton.onClick = [] {};

    // 6. The stage buttons, named by the chain; the editor also sees their presses.
    for (int i = 0; i < tavo::ui::SignalFlowPage::numStages; ++i)
    {
        auto& button = page.signalFlowStageButtons[i];
        styleButton (button, stageColours);
        // The chain is indexed directly, so it needs at least numStages entries.
        button.setButtonText (tavo::ui::signalFlowChain[(size_t) i].name);
        // The false argument limits the listener to events on the button itself, leaving out any
        // nested children.
        button.addMouseListener (this, false);
        // The index is captured by value, so each button keeps its own number after the loop ends.
        button.onClick = [this, i]
        {
            selectedSignalFlowStage = clampedStage (i, signalFlowStages);
            refreshSignalFlowSummary();
            // The menu comes last, after the selection and summary already reflect the pressed
            // stage; the button is passed along with the index.
            showSignalFlowModuleMenu (selectedSignalFlowStage, signalFlowPage.signalFlowStageButtons[i]);
        };
    }

    // 7. Card accents.
    const std::pair<SettingsSectionCard*, juce::uint32> accents[] {
        { &page.currentPathCard, 0xff7ed7ff }, { &page.moduleDetailsCard, 0xff86e1c1 }, { &page.canonicalPathCard, 0xfff7c97d }
    };
    for (const auto& [card, accent] : accents)
    {
        // The accent is a plain field, so the card is asked to repaint for the new colour to
        // appear.
        card->accentColour = juce::Colour (accent);
        card->repaint();
    }

    // 8. The current-flow view, 9. the summary.
    showCurrentFlow();
    // Runs last, when the list, the selection and the view are all set.
    refreshSignalFlowSummary();
}
