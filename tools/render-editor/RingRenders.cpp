/*
 * Sets up a fixed group of modulation routes on the live editor so that the rings round its knobs
 * can be captured, either through the view table or as a picture of the knob row alone. Both ways
 * go through ringsOnPage, which puts the editor on a page, writes the routes and knob values as
 * parameters, and refreshes the controls. The slider bindings made on the first pass are shared by
 * later ones and stay alive until releaseRingBindings is called.
 */
#include "tools/render-editor/RingRenders.h"

#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/ViewCapture.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/pages/PageSlots.h"

#include <memory>
#include <vector>

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;
using I = EditorTestAccess;
using Row = kelo::ui::MacroKnobRowComponent;

// One entry per route; its place in the table gives the route number, counted from 1.
struct RouteSetting
{
    int source, destination, mode;
    float amount;
};

// LFO 1 on the cutoff, ENV 1 on the mix, Macro 1 on the resonance, five sources on the drive.
constexpr RouteSetting ringRoutes[] {
    { 1, 4, 2, 0.35f },  { 4, 7, 1, 0.5f },   { 8, 5, 0, 0.4f },  { 8, 6, 0, 0.25f }, { 1, 6, 2, 0.2f },
    { 12, 6, 1, 0.3f },  { 20, 6, 2, 0.15f }, { 39, 6, 0, 0.45f },
};

void setPlain (juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
{
    // Parameters take values from 0 to 1, so the plain value is converted first; an id with no
    // parameter is ignored.
    if (auto* p = state.getParameter (id))
        p->setValueNotifyingHost (p->convertTo0to1 (value));
}

// The knobs the renders show get their parameters' ranges through bindings, as the attachment
// builder gives them; the tool keeps the bindings for the editor's lifetime.
std::vector<std::unique_ptr<tavo::ui::SliderBinding>>& toolBindings()
{
    static std::vector<std::unique_ptr<tavo::ui::SliderBinding>> bindings;
    return bindings;
}

void setUpRings (Editor& editor)
{
    auto& state = static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()).getParameterState();
    int n = 1;
    for (const auto& r : ringRoutes)
    {
        // The first entry becomes route 1: modSrc1 is 1, modDst1 is 4, modMode1 is 2 and
        // modAmount1 is 0.35. The eight entries fill routes 1 to 8, and higher routes are left as
        // they were.
        const auto route = juce::String (n++);
        setPlain (state, "modOn" + route, 1.0f);
        setPlain (state, "modSrc" + route, (float) r.source);
        setPlain (state, "modDst" + route, (float) r.destination);
        setPlain (state, "modMode" + route, (float) r.mode);
        setPlain (state, "modAmount" + route, r.amount);
        setPlain (state, "modMin" + route, 0.0f);
        setPlain (state, "modMax" + route, 1.0f);
    }
    setPlain (state, "macro1", 0.6f);
    setPlain (state, "mix", 0.7f);
    setPlain (state, "drive", 8.0f);
    setPlain (state, "resonance", 0.3f);

    auto& bindings = toolBindings();
    // Each view runs this set-up again, so the bindings are made only when none exist; otherwise
    // the same knobs would be bound twice.
    if (bindings.empty())
    {
        auto& row = I::macroKnobRow (editor);
        const std::pair<int, const char*> rowKnobs[] { { Row::cutoffSlot, "cutoff" }, { Row::resonanceSlot, "resonance" },
                                                       { Row::driveSlot, "drive" }, { Row::mixSlot, "mix" },
                                                       { Row::outputSlot, "outputTrim" } };
        for (const auto& [slot, id] : rowKnobs)
            bindings.push_back (std::make_unique<tavo::ui::SliderBinding> (state, id, row.getSlot (slot).knob));
        bindings.push_back (std::make_unique<tavo::ui::SliderBinding> (
            state, "drive", I::sonicControlPage (editor).driveSliders[tavo::ui::slots::sonic::filterDriveKnob]));
    }
    I::refreshLiveControlState (editor);
}

template <int page>
void ringsOnPage (Editor& editor)
{
    resetLayoutState (editor);
    I::sonicSubPage (editor) = 0;
    I::clipBandView (editor) = 0;
    // An empty std::function throws when called, so the handler is checked first.
    if (auto& onClick = editor.headerPageButton (page).onClick)
        onClick();
    setUpRings (editor);
}

juce::Component& wholeEditor (Editor& editor) { return editor; }
} // namespace

const std::array<EditorView, 2> modulationRingViews { {
    { "rings-filter-morph", ringsOnPage<1>, wholeEditor, Editor::filterMorphPageIndex },
    { "rings-sonic-filter-drive", ringsOnPage<4>, wholeEditor, Editor::sonicControlPageIndex },
} };

void releaseRingBindings()
{
    toolBindings().clear();
}

int renderRingKnobRow (Editor& editor, const juce::File& folder)
{
    ringsOnPage<1> (editor);
    pumpMessages (300);
    // The refresh is repeated after the pump, so the snapshot follows whatever the handled
    // messages changed.
    I::refreshLiveControlState (editor);
    auto& row = I::macroKnobRow (editor);
    // Scale 2 gives an image twice the row's width and height in pixels.
    const auto image = row.createComponentSnapshot (row.getLocalBounds(), true, 2.0f);
    const auto file = folder.getChildFile ("rings-knob-row.png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::fprintf (stderr, "render-editor: cannot write %s\n", file.getFullPathName().toRawUTF8());
        return 1;
    }
    std::printf ("%s\n", file.getFullPathName().toRawUTF8());
    return 0;
}
} // namespace tavo::tools
