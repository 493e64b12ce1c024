/*
 * Brings the FILTER / MORPH page of a shared editor into two states by calling its button handlers
 * and the morph space's mouse handlers directly. Both views first set the filter count and open
 * the filter view. The drag then sends a press, timed moves and a release, with messages pumped in
 * between so the trail can build up.
 */
#include "tools/render-editor/MorphActionRenders.h"

#include "core/TAVOAudioProcessor.h"
#include "tools/editor-host/MessagePump.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include <cmath>

namespace tavo::tools
{
namespace
{
using Editor = TAVOAudioProcessorEditor;
using I = EditorTestAccess;

juce::Component& wholeEditor (Editor& editor) { return editor; }

// The page with a filter count, reached through its header button; the filter view first.
void filterMorphPageWith (Editor& editor, int morphCountChoice)
{
    resetLayoutState (editor);
    auto& state = static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor()).getParameterState();
    // The count is a choice index, normalised for the setter: 1 gives the 4 filters of the drag
    // view and 2 the 8 of the waveform view.
    if (auto* count = state.getParameter ("morphCount"))
        count->setValueNotifyingHost (count->convertTo0to1 ((float) morphCountChoice));
    // Brings the controls in line with the new count before the page is opened.
    I::refreshLiveControlState (editor);
    editor.headerPageButton (1).onClick();
    I::filterMorphPage (editor).filterViewButton.onClick();
}

void waveformView (Editor& editor)
{
    filterMorphPageWith (editor, 2);
    I::filterMorphPage (editor).waveformViewButton.onClick();
}

// Positions are relative to the component, and the press position stays the same throughout a
// drag.
juce::MouseEvent mouseOn (juce::Component& c, juce::Point<float> at, juce::Point<float> down, bool dragged)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), down,
                             juce::Time::getCurrentTime(), 1, dragged);
}

// A curved drag of the morph point over the 4-filter plane, slowly enough for the views' trails.
void draggedMorphPoint (Editor& editor)
{
    filterMorphPageWith (editor, 1);
    pumpMessages (100);
    auto& space = I::morphSpace (editor);
    // Both trails are cleared after the page has settled, so they hold nothing but this drag.
    I::mainVisualizer (editor).clearMorphTrail();
    space.clearTrail();

    const auto area = space.getLocalBounds().toFloat().reduced (30.0f);
    const auto down = area.getRelativePoint (0.1f, 0.8f);
    space.mouseDown (mouseOn (space, down, down, false));
    constexpr int moves = 40;
    for (int i = 1; i <= moves; ++i)
    {
        const auto t = (float) i / (float) moves;
        // An arc: it starts near (0.1, 0.8), peaks at (0.5, 0.2) when t is 0.5 and ends at (0.9,
        // 0.8), where the release happens.
        const auto at = area.getRelativePoint (0.1f + 0.8f * t, 0.8f - 0.6f * std::sin (t * juce::MathConstants<float>::pi));
        space.mouseDrag (mouseOn (space, at, down, true));
        // 40 moves of 35 ms make the drag last about 1.4 seconds.
        pumpMessages (35);
    }
    space.mouseUp (mouseOn (space, area.getRelativePoint (0.9f, 0.8f), down, true));
}
} // namespace

const std::array<EditorView, 2> morphActionViews { {
    { "filter-morph-waveform-view", waveformView, wholeEditor, Editor::filterMorphPageIndex },
    { "filter-morph-dragged-point", draggedMorphPoint, wholeEditor, Editor::filterMorphPageIndex },
} };
} // namespace tavo::tools
