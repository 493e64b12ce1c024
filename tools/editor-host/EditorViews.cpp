#include "tools/editor-host/EditorViews.h"

#include "tools/editor-host/StyleSheet.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/PageSlots.h"

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;

// The header's page buttons, left to right.
enum HeaderButton
{
    performButton, filterButton, modulateButton, matrixButton, toneButton, outputButton, signalFlowButton, settingsButton
};

// A click on a header button, run directly: the click handler is synchronous, so the page is
// current when it returns (the hidden SIGNAL FLOW button has the same handler).
template <int button>
void clickHeader (Editor& editor)
{
    if (auto& onClick = editor.headerPageButton (button).onClick)
        onClick();
}

// MACROS has no header button: the perform page's shortcuts lead there. Until they exist the tool
// selects the page itself and recolours the header as the page actions do.
void showMacrosPage (Editor& editor)
{
    EditorTestAccess::selectPage (editor, Editor::macrosPageIndex);
    editor.refreshHeaderButtonColours();
    editor.resized();
}

juce::Component& wholeEditor (Editor& editor) { return editor; }

// The style sheet lives until JUCE shuts down; while captured it lies over the editor as a child,
// so that it draws in the editor's look and feel and its focused button can hold the focus.
struct StyleSheetHolder : juce::DeletedAtShutdown
{
    StyleSheet sheet;
};

juce::Component& styleSheet (Editor& editor)
{
    static auto* holder = new StyleSheetHolder();
    auto& sheet = holder->sheet;

    if (sheet.getParentComponent() != &editor)
        editor.addChildComponent (sheet);
    sheet.setBounds (editor.getLocalBounds());
    sheet.setVisible (true);
    sheet.toFront (false);
    sheet.focusTheFocusedButton();

    // Hidden again once the capture is taken, before the editor is used for anything else.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<StyleSheet> (&sheet)]
    {
        if (safe != nullptr)
            safe->setVisible (false);
    });
    return sheet;
}

void setChoice (Editor& editor, const char* parameterId, int choiceIndex)
{
    auto& processor = static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor());
    if (auto* parameter = processor.getParameterState().getParameter (parameterId))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) choiceIndex));
}

void setMorphCount (Editor& editor, int choiceIndex) { setChoice (editor, "morphCount", choiceIndex); }

// The monitor's scope source choices: "Off", "Input Field", "Output Field", "Delta Field".
constexpr int outputFieldChoice = 2;

template <int choiceIndex>
void filterMorphWithSlots (Editor& editor)
{
    resetLayoutState (editor);
    setMorphCount (editor, choiceIndex);
    // The editor's live refresh is what brings the slot views in line with the count.
    EditorTestAccess::refreshLiveControlState (editor);
    clickHeader<filterButton> (editor);
}

void modulatorsWithDock (Editor& editor)
{
    resetLayoutState (editor);
    EditorTestAccess::destinationDockOpen (editor) = true;
    clickHeader<modulateButton> (editor);
}

void rackOverlay (Editor& editor)
{
    resetLayoutState (editor);
    clickHeader<modulateButton> (editor);
    EditorTestAccess::rackExpandedFlag (editor) = true;
    editor.resized();
}

void phrasePopup (Editor& editor)
{
    resetLayoutState (editor);
    clickHeader<modulateButton> (editor);
    EditorTestAccess::openMovementPhrasePopup (editor);
    editor.resized();

    // A phrase with something of everything: a stamp, a freehand beat, a stamp over a span and a
    // selected beat (the playhead is the engine's).
    if (auto* popup = EditorTestAccess::phrasePopup (editor))
    {
        auto& model = popup->grid.model;
        model.setSelectedBeat (0);
        popup->chooseLibraryShape ("sawUp", "Saw Up");
        model.drawStroke (-1, 0.0f, 270, 0.9f);
        model.drawStroke (270, 0.9f, 380, 0.15f);
        model.drawStroke (380, 0.15f, 500, 0.75f);
        model.stampShapeOverBeats ("triangle", 2, 3);
        model.rebuildPhraseCurve (true);
        model.setSelectedBeat (2);
        popup->grid.repaint();
    }
}

void matrixRoutingView (Editor& editor)
{
    resetLayoutState (editor);
    EditorTestAccess::modulationViewModeValue (editor) = 0;
    clickHeader<matrixButton> (editor);
}
TAVOAudioProcessor& processorOf (Editor& editor) { return static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()); }

// A few blocks of noise through the processor, so the scopes of the view have fresh audio to show
// (the editor timer reads it).
void renderFreshAudio (Editor& editor)
{
    auto& processor = processorOf (editor);
    juce::AudioBuffer<float> block (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), 512);
    juce::MidiBuffer midi;
    juce::Random random (17);
    for (int b = 0; b < 4; ++b)
    {
        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f) * (ch == 1 ? 0.6f : 1.0f));
        processor.processBlock (block, midi);
    }
}

// A SONIC CONTROL section, with its clip view or sidechain mode.
template <int section, int clipView, int sidechainMode>
void sonicSection (Editor& editor)
{
    resetLayoutState (editor);
    if (section == 0 || section == 1 || section == 4)
        renderFreshAudio (editor);
    EditorTestAccess::sonicSubPage (editor) = section;
    EditorTestAccess::clipBandView (editor) = clipView;
    EditorTestAccess::sonicSidechainMode (editor) = sidechainMode;
    clickHeader<toneButton> (editor);
    // A band view through its tab, as the user gets there: the tab also names the band shown.
    if (clipView > 0)
        EditorTestAccess::sonicControlPage (editor).driveButtons[tavo::ui::slots::sonic::firstClipViewButton + clipView].onClick();
}

// SIDECHAIN's TARGETS view with all three duck target bands switched on, as the band buttons do.
void sidechainTargetsAllBands (Editor& editor)
{
    auto& state = static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()).getParameterState();
    for (const char* id : { "sidechainPumpTargetBand1Enable", "sidechainPumpTargetBand2Enable", "sidechainPumpTargetBand3Enable" })
        if (auto* p = state.getParameter (id))
            p->setValueNotifyingHost (1.0f);
    EditorTestAccess::syncSidechainTargetBandControls (editor);
    sonicSection<3, 0, 1> (editor);
}

// A GAIN STAGE view with the monitor's analyzer drawing and, when asked, the output at full scale.
template <int subPage, int scope = 0, bool alert = false>
void gainStageSubPage (Editor& editor)
{
    resetLayoutState (editor);
    EditorTestAccess::gainSubPage (editor) = subPage;
    EditorTestAccess::scopeView (editor) = scope;
    // The editor timer hands the analyzer its drawing mode; no timer runs here.
    EditorTestAccess::gainStagePage (editor).stereoAnalyzer.viewMode = scope;
    if (subPage == 2)
    {
        setChoice (editor, "scopeSource", outputFieldChoice);   // the scope box follows its parameter
        renderFreshAudio (editor);
    }
    // The editor timer follows the published output peak: the alert views publish a full-scale one.
    const_cast<EngineMeters&> (processorOf (editor).getEngineMeters()).outputPeakMono = alert ? 1.0f : 0.0f;
    EditorTestAccess::applyLevelAlertAccent (editor, alert ? 1.0f : 0.0f);
    clickHeader<outputButton> (editor);
}

template <int subPage>
void settingsSubPage (Editor& editor)
{
    resetLayoutState (editor);
    EditorTestAccess::settingsSubPage (editor) = subPage;
    clickHeader<settingsButton> (editor);
}
} // namespace

void resetLayoutState (Editor& editor)
{
    EditorTestAccess::sonicSubPage (editor) = 0;
    EditorTestAccess::clipBandView (editor) = 0;
    EditorTestAccess::sonicSidechainMode (editor) = 0;
    EditorTestAccess::gainSubPage (editor) = 0;
    EditorTestAccess::scopeView (editor) = 0;
    EditorTestAccess::gainStagePage (editor).stereoAnalyzer.viewMode = 0;
    EditorTestAccess::applyLevelAlertAccent (editor, 0.0f);
    EditorTestAccess::settingsSubPage (editor) = 0;
    EditorTestAccess::rackExpandedFlag (editor) = false;
    EditorTestAccess::destinationDockOpen (editor) = false;
    if (EditorTestAccess::movementPhrasePopup (editor) != nullptr)
        EditorTestAccess::closeMovementPhrasePopup (editor);
    setMorphCount (editor, 0);
    editor.resized();
}

// MATRIX comes before its signal-flow view: the SIGNAL FLOW button leaves the MATRIX page in that
// view. The style sheet comes last: it shows the look and feel's controls over the PERFORM page.
const std::array<EditorView, 10> editorViews { {
    { "perform",            clickHeader<performButton>,    wholeEditor, Editor::performPageIndex },
    { "filter-morph",       clickHeader<filterButton>,     wholeEditor, Editor::filterMorphPageIndex },
    { "modulators",         clickHeader<modulateButton>,   wholeEditor, Editor::modulatorsPageIndex },
    { "matrix",             clickHeader<matrixButton>,     wholeEditor, Editor::matrixPageIndex },
    { "matrix-signal-flow", clickHeader<signalFlowButton>, wholeEditor, Editor::matrixPageIndex },
    { "sonic-control",      clickHeader<toneButton>,       wholeEditor, Editor::sonicControlPageIndex },
    { "macros",             showMacrosPage,                wholeEditor, Editor::macrosPageIndex },
    { "gain-stage",         clickHeader<outputButton>,     wholeEditor, Editor::gainStagePageIndex },
    { "settings",           clickHeader<settingsButton>,   wholeEditor, Editor::settingsPageIndex },
    { "style-sheet",        clickHeader<performButton>,    styleSheet,  Editor::performPageIndex },
} };

const std::array<EditorView, 6> layoutStateViews { {
    { "filter-morph-4-slots", filterMorphWithSlots<1>, wholeEditor, Editor::filterMorphPageIndex },
    { "filter-morph-8-slots", filterMorphWithSlots<2>, wholeEditor, Editor::filterMorphPageIndex },
    { "modulators-dock-open", modulatorsWithDock,      wholeEditor, Editor::modulatorsPageIndex },
    { "matrix-routing-view",  matrixRoutingView,       wholeEditor, Editor::matrixPageIndex },
    { "rack-overlay",         rackOverlay,             wholeEditor, Editor::modulatorsPageIndex },
    { "phrase-popup",         phrasePopup,             wholeEditor, Editor::modulatorsPageIndex },
} };

const std::array<EditorView, 19> subPageViews { {
    { "sonic-filter-drive",       sonicSection<0, 0, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-overdrive",          sonicSection<1, 0, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-clip-final",         sonicSection<2, 0, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-clip-band-a",        sonicSection<2, 1, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-clip-band-b",        sonicSection<2, 2, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-clip-band-c",        sonicSection<2, 3, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-sidechain-detector", sonicSection<3, 0, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-sidechain-targets",  sidechainTargetsAllBands, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-sidechain-detail",   sonicSection<3, 0, 2>, wholeEditor, Editor::sonicControlPageIndex },
    { "sonic-stereo",             sonicSection<4, 0, 0>, wholeEditor, Editor::sonicControlPageIndex },
    { "gain-stage-input",         gainStageSubPage<0>,   wholeEditor, Editor::gainStagePageIndex },
    { "gain-stage-limiter",       gainStageSubPage<1>,   wholeEditor, Editor::gainStagePageIndex },
    { "gain-stage-monitor",       gainStageSubPage<2>,   wholeEditor, Editor::gainStagePageIndex },
    { "gain-stage-monitor-bars",  gainStageSubPage<2, 2>, wholeEditor, Editor::gainStagePageIndex },
    { "gain-stage-input-alert",   gainStageSubPage<0, 0, true>, wholeEditor, Editor::gainStagePageIndex },
    { "gain-stage-limiter-alert", gainStageSubPage<1, 0, true>, wholeEditor, Editor::gainStagePageIndex },
    { "gain-stage-monitor-alert", gainStageSubPage<2, 0, true>, wholeEditor, Editor::gainStagePageIndex },
    { "settings-general",         settingsSubPage<0>,    wholeEditor, Editor::settingsPageIndex },
    { "settings-version",         settingsSubPage<1>,    wholeEditor, Editor::settingsPageIndex },
} };
} // namespace tavo::tools
