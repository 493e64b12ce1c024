#pragma once

#include "ui/editors/MovementPhraseModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
enum class GridEditMode
{
    intensity = 0,
    skew = 1,
    draw = 2,
    reset = 3
};

// The lane of the phrase sequencer: one row of beat cells under the rendered phrase. It holds
// the phrase model, edits it with the mouse in four modes and takes shapes dropped from the
// library.
class PhraseTimelineGrid : public juce::Component,
                                public juce::DragAndDropTarget
{
public:
    PhraseTimelineGrid (const PerBeat<int>& initialStepRates, const MovementPhrase& initialPhrase);
    ~PhraseTimelineGrid() override;

    MovementPhraseModel model;

    // View state, written by the window and the editor.
    GridEditMode editMode = GridEditMode::draw;
    bool bipolar = false;
    float playheadPhase = -1.0f;
    float playheadValue = 0.0f;
    int zoom = 1;

    void setMovementBarCount (int bars);
    // The live display's playhead: repaints only the columns it leaves and enters, so a moving
    // playhead does not redraw the window and the editor behind the lane.
    void setPlayhead (float phase, float value);
    juce::Rectangle<int> playheadColumn (float phase) const;
    // A beat's step rate from the beat Rate box: raises onStepRateChanged when it changed.
    void setStepRate (int beat, int rateIndex);

    // Hooks, each skipped while empty.
    std::function<void (int beat, int choiceIndex)> onStepRateChanged;
    std::function<void (const MovementPhrase&)> onPhraseChanged;
    std::function<void (int beat, const juce::String& displayName)> onShapeStamped;
    std::function<void (int beat, float amount, float skew, const juce::String& name)> onStampEdited;
    std::function<void (int beat)> onBeatSelected;
    std::function<void (const juce::String& toolName)> onToolChanged;
    std::function<void()> onBeforeEdit;

    // Layout and hit test.
    juce::Rectangle<int> getLaneArea() const noexcept { return laneArea; }
    juce::Rectangle<int> getBeatCellBounds (int beat) const;
    int beatAt (juce::Point<float> position) const;
    int phraseSegmentCount() const;

    static juce::String toolName (GridEditMode mode);
    static juce::Colour toolColour (GridEditMode mode);
    static juce::String toolHint (GridEditMode mode);
    static juce::String shapeIdFromDragDescription (const juce::var& description);

    // The right-click menu for a beat (-1 beside the cells) and what its items do.
    juce::PopupMenu buildGridEditModeMenu (int beat) const;
    void handleGridEditModeMenuResult (int result, int beat);
    void showGridEditModeMenu (int beat, juce::Point<float> position);

    void drawPhraseAt (juce::Point<float> position);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

private:
    void selectBeat (int beat);
    void beginEdit();
    void updateDropPreview (const juce::String& shapeId, juce::Point<float> position);
    void setEditMode (GridEditMode mode);

    juce::Rectangle<int> headerArea, laneArea, contentArea, footerArea;
    PerBeat<juce::Rectangle<int>> beatCellBounds;

    int pressedBeat = -1;
    int lastDrawIndex = -1;
    float lastDrawValue = 0.0f;
    bool editInProgress = false;
    bool stampDragActive = false;
    int stampDragBeat = -1;
    juce::Point<float> pressPosition;
    float startAmount = 1.0f, startSkew = 0.0f;
    int dropHoverBeat = -1, dropOriginBeat = -1;
    juce::String dropShapeId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhraseTimelineGrid)
};
} // namespace tavo::ui
