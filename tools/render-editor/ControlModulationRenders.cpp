/*
 * Puts one modulation route on a live editor, captures the inline amount editor with the LED panel
 * on three route pages, then paints the cutoff knob with a range preview. It works on the caller's
 * editor, so route fields, page, logo flag and knob value are read before they are overwritten and
 * put back after the last capture that needs them. Each image goes through one lambda that counts
 * failed writes, and that count is the result.
 */
#include "tools/render-editor/ControlModulationRenders.h"
#include "tools/render-editor/RenderRoutes.h"

#include "core/TAVOAudioProcessor.h"
#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/EditorTestAccess.h"

namespace tavo::tools
{
namespace
{
using I = EditorTestAccess;

constexpr int editedRoute = 12;
const char* const routeFields[] { "modOn", "modSrc", "modDst", "modAmount", "modMode", "modCurve", "modMin", "modMax" };

// Gives null for an unknown id, which callers test. The cast is unchecked, so the editor has to
// belong to a TAVOAudioProcessor.
juce::RangedAudioParameter* parameterOf (TAVOAudioProcessorEditor& editor, const juce::String& id)
{
    return static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()).getParameterState().getParameter (id);
}

} // namespace

int renderControlModulation (TAVOAudioProcessorEditor& editor, const juce::File& folder, const juce::String& sizeName)
{
    int failures = 0;
    const auto write = [&] (const juce::Image& image, const juce::String& name)
    {
        if (! writePng (image, folder.getChildFile (name + "-" + sizeName + ".png")))
            ++failures;
    };

    // Route 12 from LFO1 to the cutoff, its fields put back afterwards.
    std::vector<float> saved;
    // Saved in routeFields order, so index f means the same field when restoring. A missing
    // parameter still pushes a 0 to keep the later indices aligned.
    for (const auto* field : routeFields)
    {
        auto* p = parameterOf (editor, field + juce::String (editedRoute));
        saved.push_back (p != nullptr ? p->getValue() : 0.0f);
    }
    // Plain values in routeFields order: on, source 1, destination 4, amount -0.45, mode 2, curve
    // 2, range 0 to 1. The saved values are normalised instead, which is why they go back through
    // setValueNotifyingHost and not setPlain.
    const float route[] { 1.0f, 1.0f, 4.0f, -0.45f, 2.0f, 2.0f, 0.0f, 1.0f };
    for (size_t f = 0; f < std::size (routeFields); ++f)
        setPlain (editor, routeFields[f] + juce::String (editedRoute), route[f]);

    const auto savedPage = editor.getCurrentPage();
    I::selectPage (editor, TAVOAudioProcessorEditor::filterMorphPageIndex);
    editor.resized();
    I::showInlineAmountEditor (editor, editedRoute, "cutoff", 1);

    auto& led = I::ledPanel (editor);
    const auto savedLogo = led.showLogo;
    led.showLogo = false;
    static const char* const pageNames[] { "polarity", "curve", "range" };
    for (int page = 0; page < 3; ++page)
    {
        led.routePage = page;
        led.updateModeButtons();
        led.resized();
        led.repaint();
        pumpMessages (60);
        write (editor.createComponentSnapshot (editor.getLocalBounds()), juce::String ("control-inline-editor-") + pageNames[page]);
    }
    I::dismissInlineAssignment (editor);

    // The cutoff knob, a third of its travel up (shown only, not written), with the range a drop
    // of +0.4 would sweep, at twice its size.
    auto& knob = I::macroKnobRow (editor).getSlot (kelo::ui::MacroKnobRowComponent::cutoffSlot).knob;
    const auto savedKnobValue = knob.getValue();
    // proportionOfLengthToValue follows the knob's skew, so 0.33 is a third of the travel and not
    // a third of the value range. Without a notification the knob's listeners do not hear of the
    // change.
    knob.setValue (knob.proportionOfLengthToValue (0.33), juce::dontSendNotification);
    I::updateModulationPreview (editor, "cutoff", true, 0.4f);
    {
        constexpr int scale = 2;
        juce::Image image (juce::Image::ARGB, knob.getWidth() * scale, knob.getHeight() * scale, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff10161c));
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        knob.paintEntireComponent (g, true);
        write (image, "control-drop-preview-knob");
    }
    I::clearModulationPreview (editor);
    knob.setValue (savedKnobValue, juce::dontSendNotification);

    led.showLogo = savedLogo;
    for (size_t f = 0; f < std::size (routeFields); ++f)
        if (auto* p = parameterOf (editor, routeFields[f] + juce::String (editedRoute)))
            p->setValueNotifyingHost (saved[f]);
    I::selectPage (editor, savedPage);
    editor.resized();
    return failures;
}
} // namespace tavo::tools
