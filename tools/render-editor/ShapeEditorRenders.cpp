/*
 * Opens three call-outs in turn on the live editor, gives each time to appear, writes its picture
 * and asks it to close before the next is opened. A call-out that did not appear or could not be
 * written adds one to the result, and the run goes on.
 */
#include "tools/render-editor/ShapeEditorRenders.h"

#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/EditorTestAccess.h"

#include <cstdio>

namespace tavo::tools
{
namespace
{
using I = EditorTestAccess;

constexpr int settleMs = 300;

// The box as it shows on screen, arrow included; then it goes.
bool captureAndDismiss (juce::CallOutBox* box, const juce::File& file)
{
    if (box == nullptr)
    {
        std::fprintf (stderr, "render-editor: no call-out for %s\n", file.getFileName().toRawUTF8());
        return false;
    }
    const auto written = writePng (box->createComponentSnapshot (box->getLocalBounds()), file);
    // Dismissing a call-out is asynchronous, and the box is deleted later from the message loop.
    // The safe pointer turns null at that moment, which ends the wait; after 50 rounds of 20 ms,
    // about a second, the loop gives up.
    juce::Component::SafePointer<juce::CallOutBox> safe (box);
    box->dismiss();
    for (int i = 0; i < 50 && safe != nullptr; ++i)
        pumpMessages (20);
    return written;
}
} // namespace

int renderShapeCallOuts (TAVOAudioProcessorEditor& editor, const juce::File& folder)
{
    int failures = 0;

    // The click is posted as a message, so it takes effect only once messages are pumped.
    I::filterMorphPage (editor).slotStrip.customFilterButton.triggerClick();
    pumpMessages (settleMs);
    failures += captureAndDismiss (I::filterCurveCallOut (editor), folder.getChildFile ("callout-filter-curve.png")) ? 0 : 1;

    auto& panel = I::modulatorsPanel (editor);
    panel.openCustomLfoEditor (panel.lfoControls[0].editShapeButton);
    pumpMessages (settleMs);
    failures += captureAndDismiss (panel.customShapeCallout.getComponent(), folder.getChildFile ("callout-lfo-shape.png")) ? 0 : 1;

    panel.openAutomationEditor (panel.automationEditButton);
    pumpMessages (settleMs);
    failures += captureAndDismiss (panel.automationCallout.getComponent(), folder.getChildFile ("callout-automation.png")) ? 0 : 1;
    return failures;
}
} // namespace tavo::tools
