/*
 * Repeats a set of plain page views with a factory program loaded. Each table entry instantiates
 * reachWithProgram with an index into plainViewNames; the function looks the plain view up by
 * name, runs its way to the page, then loads the program and refreshes the controls. The list of
 * names and the table must therefore keep the same order.
 */
#include "tools/render-editor/ProgramRenders.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;

// The plain views these repeat, in the order of the table below.
constexpr const char* plainViewNames[] {
    "filter-morph", "settings-general", "gain-stage-input", "gain-stage-limiter", "gain-stage-monitor",
    "sonic-filter-drive", "sonic-overdrive", "sonic-clip-final", "sonic-clip-band-a", "sonic-sidechain-detector",
    "sonic-sidechain-targets", "sonic-sidechain-detail", "sonic-stereo",
};

// Searches the main views, then the sub-page views, comparing text. An unknown name stops a debug
// build at the assertion; a release build goes on with the first main view, which the page check
// of the renderer may then report.
const EditorView& plainView (const juce::String& name)
{
    for (const auto& view : editorViews)
        if (name == view.name)
            return view;
    for (const auto& view : subPageViews)
        if (name == view.name)
            return view;
    jassertfalse;
    return editorViews.front();
}

// The plain view's way there resets the layout state (the slot count with it); the program is
// loaded after it, as a host would, and the live refresh brings the slot views in line.
template <int index>
void reachWithProgram (Editor& editor)
{
    // The index is a template argument, so each table row gets a plain function of its own with
    // nothing to capture.
    plainView (plainViewNames[index]).reach (editor);
    auto& processor = static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor());
    processor.setCurrentProgram (renderedFactoryProgram);
    EditorTestAccess::refreshLiveControlState (editor);
    editor.resized();
}

juce::Component& wholeEditor (Editor& editor) { return editor; }
} // namespace

// The number in each row picks the plain view, as 5 picks "sonic-filter-drive", and the last
// column must be the page that view leads to. A new row needs a new name at the same position and
// a larger array size in both declarations.
const std::array<EditorView, 13> factoryProgramViews { {
    { "program-filter-morph",             reachWithProgram<0>,  wholeEditor, Editor::filterMorphPageIndex },
    { "program-settings-general",         reachWithProgram<1>,  wholeEditor, Editor::settingsPageIndex },
    { "program-gain-stage-input",         reachWithProgram<2>,  wholeEditor, Editor::gainStagePageIndex },
    { "program-gain-stage-limiter",       reachWithProgram<3>,  wholeEditor, Editor::gainStagePageIndex },
    { "program-gain-stage-monitor",       reachWithProgram<4>,  wholeEditor, Editor::gainStagePageIndex },
    { "program-sonic-filter-drive",       reachWithProgram<5>,  wholeEditor, Editor::sonicControlPageIndex },
    { "program-sonic-overdrive",          reachWithProgram<6>,  wholeEditor, Editor::sonicControlPageIndex },
    { "program-sonic-clip-final",         reachWithProgram<7>,  wholeEditor, Editor::sonicControlPageIndex },
    { "program-sonic-clip-band-a",        reachWithProgram<8>,  wholeEditor, Editor::sonicControlPageIndex },
    { "program-sonic-sidechain-detector", reachWithProgram<9>,  wholeEditor, Editor::sonicControlPageIndex },
    { "program-sonic-sidechain-targets",  reachWithProgram<10>, wholeEditor, Editor::sonicControlPageIndex },
    { "program-sonic-sidechain-detail",   reachWithProgram<11>, wholeEditor, Editor::sonicControlPageIndex },
    { "program-sonic-stereo",             reachWithProgram<12>, wholeEditor, Editor::sonicControlPageIndex },
} };
} // namespace tavo::tools
