// The MATRIX page's two views and the signal-flow cards over the real editor and processor: the
// view buttons, the stage buttons asking for their menu, and the canonical path card, whose only
// writes restore the processor's fixed order.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/EditorTestHooks.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;

namespace
{
// The button test writes this text back before each case, so a note left over from an earlier case
// cannot pass for a fresh one.
constexpr const char* canonicalStatus = "The production path is fixed. Creative filter routing and modulation remain "
                                        "available inside their dedicated sections.";
// Expected after saveButton alone: resetButton restores the order too, yet leaves the note at
// canonicalStatus.
constexpr const char* restoredStatus = "Canonical order restored. The final limiter remains after Output and Match Input.";

// Reads the order straight from the processor's state tree, so the tests compare what is stored
// and not what the page displays.
juce::var flowOrder (TAVOAudioProcessor& p) { return p.getParameterState().state.getProperty ("postFilterSignalFlowOrder"); }

void showMatrixPage (Editor& editor)
{
    // The size comes first because clicks are aimed at component centres, which need real bounds.
    // The closing resized() lays out the page just selected even when the editor already had this
    // size, since setSize alone calls it only on a change.
    editor.setSize (1200, 800);
    I::selectPage (editor, Editor::matrixPageIndex);
    editor.resized();
}

using tavo::test::centreOf;

// Records the stage menu requests while it lives.
struct MenuRequests
{
    // The hook is global and captures this, so one recorder should live at a time, and it must be
    // gone before a later test installs its own.
    MenuRequests()
    {
        tavo::ui::signalFlowModuleMenuTestHook() = [this] (int stage, juce::Component& anchor)
        { requests.push_back ({ stage, &anchor }); };
    }
    // Clearing the hook here, before the vector is destroyed, keeps a later menu request from
    // writing into a dead object.
    ~MenuRequests() { tavo::ui::signalFlowModuleMenuTestHook() = nullptr; }

    // The anchor is kept as a bare pointer and compared by address, which is enough to tell which
    // button asked. It stays valid because each test declares its recorder after the editor's
    // host, so the recorder goes first.
    std::vector<std::pair<int, juce::Component*>> requests;
};
} // namespace

TEST (SignalFlowPage, BuilderTextsAccentsAndTheExpandedMatrixPanel)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& page = I::signalFlowPage (editor);
    auto& matrix = I::matrixPage (editor);

    EXPECT_TRUE (matrix.matrixPanel.isExpandedLayout());
    EXPECT_FALSE (matrix.matrixPanel.ledVisible);
    EXPECT_EQ (I::modMatrixViewButton (editor).getParentComponent(), &matrix);
    EXPECT_EQ (matrix.summaryHeading.getText(), "Matrix Routing Summary");
    EXPECT_TRUE (matrix.summaryBox.isReadOnly());
    EXPECT_EQ (I::signalFlowViewButton (editor).getTooltip(),
               "View the real processing order and open genuine module bypass controls.");

    const std::pair<tavo::ui::SettingsSectionCard*, juce::uint32> accents[] {
        { &page.currentPathCard, 0xff7ed7ff }, { &page.moduleDetailsCard, 0xff86e1c1 }, { &page.canonicalPathCard, 0xfff7c97d }
    };
    for (const auto& [card, accent] : accents)
        EXPECT_EQ (card->accentColour.getARGB(), accent);

    struct LabelCase
    {
        // Labels are held by pointer because JUCE components cannot be copied.
        const juce::Label* label;
        const char* text;
        juce::uint32 colour;
    };
    const LabelCase labels[] {
        { &page.title, "Signal Flow", 0xffe8eef2 },
        { &page.subtitle, "Inspect the real production path. Click a stage for its role and controls.", 0xff94a3ae },
        { &page.moduleDetailsHeading, "Input Trim / Pan", 0xffe8eef2 },   // the selected stage's name
        { &page.canonicalPathHeading, "Canonical Signal Path", 0xffe8eef2 },
        { &page.canonicalPathNote, canonicalStatus, 0xff94a3ae },
    };
    for (const auto& l : labels)
    {
        EXPECT_EQ (l.label->getText(), l.text);
        EXPECT_EQ (l.label->findColour (juce::Label::textColourId).getARGB(), l.colour) << l.text;
    }
    EXPECT_EQ (page.subtitle.getJustificationType().getFlags(), juce::Justification::centredRight);
    EXPECT_EQ (page.signalFlowStageDetail.getJustificationType().getFlags(), juce::Justification::topLeft);
    // Any text will do here; the summary tests compare the exact description with
    // signalFlowStageDescription.
    EXPECT_TRUE (page.signalFlowStageDetail.getText().isNotEmpty());

    EXPECT_EQ (page.currentFlowButton.getButtonText(), "CURRENT FLOW");
    EXPECT_EQ (page.editOrderButton.getButtonText(), "EDIT ORDER");
    // CURRENT FLOW is lit from the start, before any button has been pressed.
    EXPECT_TRUE (page.currentFlowButton.getToggleState());
    // Captioned by the summary with position, name and state.
    EXPECT_TRUE (page.signalFlowStageButtons[5].getButtonText().startsWith ("6. Clip  ["));
    // Captions count from 1 while the array counts from 0, so index 10 reads "11.". The check
    // stops at the bracket because the mark after it follows the parameter's state.
    EXPECT_TRUE (page.signalFlowStageButtons[10].getButtonText().startsWith ("11. Limiter / Safety  ["));
    EXPECT_EQ (page.signalFlowStageButtons[0].findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff2d6072u);
    EXPECT_EQ (page.resetButton.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff253847u);
}

TEST (SignalFlowPage, ViewButtonsAndStageButtonsAsTheUserClicksThem)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& page = I::signalFlowPage (editor);
    MenuRequests menus;
    showMatrixPage (editor);

    // Starts on a stage other than the one clicked below, so ending at 5 proves that the click
    // moved the selection.
    I::selectedSignalFlowStage (editor) = 7;
    tavo::test::sendMouseClick (I::signalFlowViewButton (editor), centreOf (I::signalFlowViewButton (editor)));
    EXPECT_EQ (I::modulationViewMode (editor), 1);
    EXPECT_EQ (I::signalFlowStages (editor).size(), 11);
    // A hidden button could not be clicked meaningfully, so the test stops here if the view did
    // not open.
    ASSERT_TRUE (page.signalFlowStageButtons[5].isShowing());

    // "Clip" selects its stage and asks for the stage menu at the button clicked.
    auto& clip = page.signalFlowStageButtons[5];
    tavo::test::sendMouseClick (clip, centreOf (clip));
    EXPECT_EQ (I::selectedSignalFlowStage (editor), 5);
    // Exactly one request per click, and the assertion guards the indexing that follows.
    ASSERT_EQ (menus.requests.size(), 1u);
    EXPECT_EQ (menus.requests[0].first, 5);
    // The anchor must be the very button clicked, not merely one with the same stage number.
    EXPECT_EQ (menus.requests[0].second, &clip);

    // Back to the matrix: the selection stays.
    tavo::test::sendMouseClick (I::modMatrixViewButton (editor), centreOf (I::modMatrixViewButton (editor)));
    EXPECT_EQ (I::modulationViewMode (editor), 0);
    EXPECT_EQ (I::selectedSignalFlowStage (editor), 5);
    EXPECT_TRUE (I::matrixPage (editor).matrixPanel.isShowing());
    EXPECT_FALSE (page.currentPathCard.isShowing());

    // The page has only its current-flow view: either view button lights CURRENT FLOW and lays
    // out only when another view was set.
    struct ViewCase
    {
        juce::Button* clicked;
        // The view set before the click. Only the row starting at 1 represents a change, so only
        // that row expects a layout.
        int viewBefore;
        bool laysOut;
    };
    const ViewCase views[] { { &page.editOrderButton, 0, false }, { &page.currentFlowButton, 0, false },
                             { &page.editOrderButton, 1, true } };
    for (const auto& v : views)
    {
        // Bounds that a layout would overwrite. After the click, finding 1, 2, 3, 4 still in place
        // means no layout ran, and anything else means one did.
        const juce::Rectangle<int> sentinel { 1, 2, 3, 4 };
        I::modMatrixViewButton (editor).setBounds (sentinel);
        I::signalFlowView (editor) = v.viewBefore;
        // Calls the handler directly, so the toggle states checked below come from the handler and
        // not from JUCE's own click handling.
        v.clicked->onClick();
        EXPECT_EQ (I::signalFlowView (editor), 0);
        EXPECT_TRUE (page.currentFlowButton.getToggleState());
        EXPECT_FALSE (page.editOrderButton.getToggleState());
        EXPECT_EQ (I::modMatrixViewButton (editor).getBounds() != sentinel, v.laysOut) << v.clicked->getButtonText();
    }
}

TEST (SignalFlowPage, CanonicalPathButtonsOnlyRestoreTheFixedOrder)
{
    OpenEditor host;
    auto& editor = host.editor();
    auto& processor = host.processor();
    auto& page = I::signalFlowPage (editor);
    MenuRequests menus;

    processor.resetPostFilterSignalFlowOrder();
    // The fixed order is taken from the processor after a reset rather than spelled out, so the
    // test holds whatever that order is.
    const auto canonical = flowOrder (processor);
    // It has to differ from the canonical order, otherwise a button that restores and one that
    // leaves the order alone would look the same.
    constexpr const char* otherOrder = "4,3,2,1,0";

    struct ButtonCase
    {
        juce::Button* button;
        int stageBefore;
        int stageAfter;
        bool restoresOrder;
        const char* status;
    };
    const ButtonCase cases[] {
        { &page.resetButton, 7, 4, true, canonicalStatus },
        { &page.loadButton, 7, 7, false, canonicalStatus },
        { &page.loadButton, 40, 10, false, canonicalStatus },
        { &page.earlierButton, 0, 0, false, canonicalStatus },
        { &page.earlierButton, 6, 6, false, canonicalStatus },
        { &page.laterButton, 10, 10, false, canonicalStatus },
        { &page.laterButton, 3, 3, false, canonicalStatus },
        { &page.saveButton, 2, 2, true, restoredStatus },
    };
    for (const auto& c : cases)
    {
        // Each case starts from the foreign order, so a restore in one row cannot carry into the
        // next. The null undo manager keeps the write out of any undo history.
        processor.getParameterState().state.setProperty ("postFilterSignalFlowOrder", otherOrder, nullptr);
        page.canonicalPathNote.setText (canonicalStatus, juce::dontSendNotification);
        I::selectedSignalFlowStage (editor) = c.stageBefore;
        // Invoking onClick runs the handler even if the button is disabled, as the summary refresh
        // leaves load, save, earlier and later.
        c.button->onClick();
        EXPECT_EQ (I::selectedSignalFlowStage (editor), c.stageAfter) << c.button->getButtonText();
        EXPECT_EQ (flowOrder (processor), c.restoresOrder ? canonical : juce::var (otherOrder)) << c.button->getButtonText();
        EXPECT_EQ (page.canonicalPathNote.getText(), c.status) << c.button->getButtonText();
        EXPECT_EQ (I::signalFlowStages (editor).size(), 11);
    }
    // Several cases change or rewrite the selection, but none of these buttons may open a stage
    // menu.
    EXPECT_TRUE (menus.requests.empty());
}
