/*
 * Stages three overlays on the caller's editor in turn, and writes a full snapshot of each: the
 * signal-flow view, a drop preview and the inline amount editor. Each scene is undone before the
 * next is set up, so they do not mix in one picture. Parameters and page are read at the start and
 * restored at the end. The result is the number of images that could not be written.
 */
#include "tools/render-editor/EditorShellRenders.h"

#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/RenderRoutes.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/EditorTestAccess.h"

namespace tavo::tools
{
namespace
{
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;

constexpr int shownRoute = 7;
const char* const routeFields[] { "modOn", "modSrc", "modDst", "modAmount", "modMode" };
} // namespace

int renderEditorShellOverlays (Editor& editor, const juce::File& folder, const juce::String& sizeName)
{
    int failures = 0;
    const auto capture = [&] (const juce::String& name)
    {
        // Lets queued messages run first, so that updates the scene has posted can reach the
        // components before the snapshot is taken.
        pumpMessages (120);
        if (! writePng (editor.createComponentSnapshot (editor.getLocalBounds()), folder.getChildFile (name + "-" + sizeName + ".png")))
            ++failures;
    };

    // These raw values are plain, not normalised, so they can later go straight back through
    // setPlain. The pointers are dereferenced at once, so each id must name an existing parameter.
    auto& state = parameters (editor);
    const auto savedPage = editor.getCurrentPage();
    const auto savedClip = state.getRawParameterValue ("clipEnable")->load();
    std::vector<float> savedRoute;
    for (const auto* field : routeFields)
        savedRoute.push_back (state.getRawParameterValue (field + juce::String (shownRoute))->load());

    // The signal-flow view with Clip bypassed and selected.
    setPlain (editor, "clipEnable", 0.0f);
    I::selectPage (editor, Editor::matrixPageIndex);
    I::modulationViewModeValue (editor) = 1;
    // The stage and view mode are set before the layout and the summary refresh, which then work
    // from the new selection.
    I::selectedSignalFlowStage (editor) = 5;
    editor.resized();
    I::refreshSignalFlowSummary (editor);
    capture ("shell-signal-flow-bypassed-clip");
    I::modulationViewModeValue (editor) = 0;

    // LFO1 held over the cutoff knob a third of the way right of its centre, as a drag leaves the
    // preview; route 1 would be new.
    I::selectPage (editor, Editor::filterMorphPageIndex);
    editor.resized();
    auto& knob = I::macroKnobRow (editor).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob;
    auto& preview = I::dropPreview (editor);
    // The preview state is filled in by hand because no real drag takes place.
    // updateModulationPreview below receives the same parameter and amount, so the label and the
    // knob's range agree.
    preview.previewParameterId = "cutoff";
    preview.previewDestinationName = "Cutoff";
    // The knob's bounds are converted to editor coordinates, then grown by 12 pixels left and
    // right and 22 above and below. A 60 by 60 knob would give an area of 84 by 104.
    preview.previewBounds = editor.getLocalArea (&knob, knob.getLocalBounds()).expanded (12, 22);
    preview.previewAmount = 0.33f;
    preview.previewHasAmount = true;
    preview.previewSourceIndex = 1;
    preview.previewSourceName = "LFO1";
    preview.previewRouteNumber = 1;
    preview.previewIsNewRoute = true;
    I::updateModulationPreview (editor, "cutoff", true, 0.33f);
    editor.repaint();
    capture ("shell-drop-preview-cutoff");
    I::clearModulationPreview (editor);

    // The inline amount editor on a route from LFO1 to the cutoff.
    setRoute (editor, shownRoute, 1, I::destinationIndexForParameter (editor, "cutoff"), 0.4f, 2);
    I::showInlineAmountEditor (editor, shownRoute, "cutoff", 1);
    capture ("shell-inline-amount-editor");
    I::dismissInlineAssignment (editor);

    // Runs after the inline editor is dismissed, so the route is not changed underneath an open
    // overlay.
    for (size_t f = 0; f < std::size (routeFields); ++f)
        setPlain (editor, routeFields[f] + juce::String (shownRoute), savedRoute[f]);
    setPlain (editor, "clipEnable", savedClip);
    I::selectPage (editor, savedPage);
    editor.resized();
    return failures;
}
} // namespace tavo::tools
