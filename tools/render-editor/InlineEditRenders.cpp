/*
 * Renders the inline amount overlay by itself, then the LED readout for four editor states: a drop
 * preview, an inline edit, a macro with targets and nothing focused. For the readout, each scene
 * changes the state that composeLedStatus reads, captures, and clears or replaces that state
 * before the next. Focus, message time, logo flag and text are saved first and restored at the
 * end. Failed writes are counted and returned.
 */
#include "tools/render-editor/InlineEditRenders.h"

#include "core/TAVOAudioProcessor.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/modulation/InlineAssignmentOverlay.h"

#include <cstdio>

namespace tavo::tools
{
namespace
{
using I = EditorTestAccess;


// The overlay at twice its size, so its 5-pixel bar can be seen.
bool writeOverlay (int mode, float amount, const juce::String& detail, const juce::File& file)
{
    // A free-standing overlay with no parent or editor, so its fields alone decide the picture. At
    // scale 2 its 300 by 66 pixels become a 600 by 132 image.
    tavo::ui::InlineAssignmentOverlay overlay;
    overlay.setSize (300, 66);
    overlay.title = "LFO1 -> Cutoff";
    overlay.detail = detail;
    overlay.mode = mode;
    overlay.amount = amount;

    constexpr int scale = 2;
    juce::Image image (juce::Image::ARGB, overlay.getWidth() * scale, overlay.getHeight() * scale, true);
    {
        // The inner block ends the Graphics object before the image is encoded, so that all
        // drawing has been completed by then.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        overlay.paintEntireComponent (g, true);
    }
    return writePng (image, file);
}

// The editor's processor's parameters, written as a user would set them.
auto& parametersOf (TAVOAudioProcessorEditor& editor)
{
    return static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()).getParameterState();
}

// Takes a value in the parameter's own units and converts it to the 0 to 1 range that
// setValueNotifyingHost expects. An unknown id is ignored.
void setParameter (TAVOAudioProcessorEditor& editor, const juce::String& id, float plainValue)
{
    if (auto* parameter = parametersOf (editor).getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

// The inverse of setParameter, so a value read here can be passed back to it unchanged. An unknown
// id reads as 0.
float parameterValue (TAVOAudioProcessorEditor& editor, const juce::String& id)
{
    auto* parameter = parametersOf (editor).getParameter (id);
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
}
} // namespace

int renderInlineEditing (TAVOAudioProcessorEditor& editor, const juce::File& folder, const juce::String& sizeName)
{
    int failures = 0;

    // The overlay pictures do not depend on the editor's size and their file names leave it out,
    // so other sizes would only write the same files again.
    if (sizeName.startsWith ("1200"))
    {
        const struct
        {
            const char* name;
            int mode;
            float amount;
            const char* detail;
        } overlays[] {
            { "centre", 2, 0.0f, "Drag L/R   |   Amount +/-0%   |   Route #3" },
            { "bipolar-negative", 2, -0.5f, "Drag L/R   |   Amount +/-50%   |   Route #3" },
            { "unipolar", 0, 0.65f, "Drag L/R   |   Amount +65%   |   Route #3" },
        };
        for (const auto& o : overlays)
            if (! writeOverlay (o.mode, o.amount, o.detail, folder.getChildFile (juce::String ("inline-overlay-") + o.name + ".png")))
                ++failures;
    }

    auto& led = I::ledPanel (editor);
    const auto savedText = led.ledText;
    const auto savedName = I::focusedControlNameValue (editor);
    const auto savedId = I::focusedControlIdValue (editor);
    const auto savedMessageUntil = I::ledMessageUntilMs (editor);
    const auto savedLogo = led.showLogo;
    I::ledMessageUntilMs (editor) = 0.0;
    led.showLogo = false;   // the start-up logo would cover the status text
    led.setView (tavo::ui::RetroLedDisplay::overview);

    // Composes the text from the editor's state at the moment of the call, so a scene must be
    // complete before capturing. The three numbers passed in are the same for each scene, which
    // leaves the editor's state as the only difference between the texts.
    auto capture = [&] (const juce::String& name)
    {
        led.setReadoutText (I::composeLedStatus (editor, 0.5f, 1.0f, 0.0f), false, false, true);
        led.resized();
        const auto image = led.createComponentSnapshot (led.getLocalBounds());
        if (! writePng (image, folder.getChildFile ("led-status-" + name + "-" + sizeName + ".png")))
            ++failures;
    };

    // A source dragged over the cutoff knob.
    auto& preview = I::dropPreview (editor);
    preview.previewParameterId = "cutoff";
    preview.previewDestinationName = "Cutoff";
    preview.previewSourceIndex = 1;
    preview.previewSourceName = "LFO1";
    preview.previewAmount = 0.5f;
    preview.previewRouteNumber = 3;
    capture ("drop-preview");
    I::clearModulationPreview (editor);

    // Route 12 edited inline.
    I::startInlineEdit (editor, 12);
    // The fields are filled after startInlineEdit, so the picture shows these values and not those
    // the call set up. Only the edit state is changed here; route 12's parameters are not written.
    auto& edit = I::inlineEditState (editor);
    edit.inlineRouteSource = 2;
    edit.inlineParameterId = "cutoff";
    edit.inlineDestinationName = "Cutoff";
    edit.inlineAmount = -0.25f;
    capture ("inline-edit");
    I::dismissInlineAssignment (editor);

    // Macro 1 with two targets, its routes put back afterwards.
    const char* routeFields[] { "modOn", "modSrc", "modDst", "modAmount", "modMode" };
    // Each row follows routeFields. Route 1 goes from source 8 to destination 4 at 0.5 in mode 0,
    // and route 2 from the same source to destination 5 at -0.3 in mode 2.
    const float macroRoutes[2][5] { { 1.0f, 8.0f, 4.0f, 0.5f, 0.0f }, { 1.0f, 8.0f, 5.0f, -0.3f, 2.0f } };
    float saved[2][5];
    for (int r = 0; r < 2; ++r)
        for (int f = 0; f < 5; ++f)
        {
            // Route numbers start at 1 while r starts at 0: r = 1 with f = 3 gives "modAmount2".
            // The old value must be read before the new one is written.
            const auto id = routeFields[f] + juce::String (r + 1);
            saved[r][f] = parameterValue (editor, id);
            setParameter (editor, id, macroRoutes[r][f]);
        }
    // Name and id are set as a pair, since the focused control is described by both.
    I::focusedControlNameValue (editor) = "Macro 1";
    I::focusedControlIdValue (editor) = "macro1";
    capture ("macro-targets");
    for (int r = 0; r < 2; ++r)
        for (int f = 0; f < 5; ++f)
            setParameter (editor, routeFields[f] + juce::String (r + 1), saved[r][f]);

    // Nothing focused.
    I::focusedControlNameValue (editor) = {};
    I::focusedControlIdValue (editor) = {};
    capture ("idle");

    I::focusedControlNameValue (editor) = savedName;
    I::focusedControlIdValue (editor) = savedId;
    I::ledMessageUntilMs (editor) = savedMessageUntil;
    led.showLogo = savedLogo;
    // The text goes back last, because each capture has replaced it with its own.
    led.setReadoutText (savedText, false, false, true);
    return failures;
}
} // namespace tavo::tools
