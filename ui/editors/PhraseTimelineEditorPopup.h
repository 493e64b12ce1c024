/*
 * Declares the window that gathers the phrase grid, the shape library and the command and beat
 * controls into one component. The phrase being edited lives in the grid's model, and getPhrase
 * reads it from there, so the window keeps no second copy in step. Changes go out through the
 * hooks given to the constructor, while commit has its own callback, which is assigned separately.
 * Because the window is also the drag and drop container, a shape dragged from the library can
 * land on the grid inside it.
 */
#pragma once

#include "ui/editors/MovementPhraseHistory.h"
#include "ui/editors/MovementShapeLibraryPanel.h"
#include "ui/editors/PhraseTimelineGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tavo::ui
{
// The movement phrase sequencer window: the phrase lane in a scrolling view, the shape library,
// the command rows and the selected-beat controls. It edits live through its hooks and lays
// itself out inside whatever bounds it gets (its natural size is 1220 x 700).
class PhraseTimelineEditorPopup : public juce::Component,
                                       public juce::DragAndDropContainer
{
public:
    static constexpr int naturalWidth = 1220;
    static constexpr int naturalHeight = 700;

    using BarsHook = std::function<void (int lengthIndex)>;
    using StepRateHook = std::function<void (int beat, int rateIndex)>;
    using ShapeHook = std::function<void (const MovementPhrase&)>;
    using FocusHook = std::function<void (const juce::String& displayName, const juce::String& parameterId)>;

    // Static because the constructor uses both functions as default arguments, which may not call
    // a non-static member.
    static PerBeat<int> defaultStepRates();
    static MovementPhrase flatPhrase();

    // Every parameter has a default, so this is also the default constructor. A hook left out is
    // an empty std::function, and calling one throws std::bad_function_call, so each must be
    // tested before use.
    PhraseTimelineEditorPopup (int lengthIndex = 0, const PerBeat<int>& stepRates = defaultStepRates(),
                                    const MovementPhrase& phrase = flatPhrase(), BarsHook onBarsChanged = {},
                                    StepRateHook onStepRateChanged = {}, ShapeHook onShapeChanged = {}, FocusHook onFocus = {},
                                    std::function<void()> onClose = {});
    ~PhraseTimelineEditorPopup() override;

    // Returns a reference into the grid's model: it follows later edits and dies with the window.
    // Copy the phrase to keep a fixed state.
    const MovementPhrase& getPhrase() const noexcept { return grid.model.phrase; }

    // Hands the phrase back through onCommit (the editor's close path).
    void commit();
    // Not a constructor argument, so the owner has to assign it before commit runs for the phrase
    // to reach it.
    std::function<void()> onCommit;

    // Commands, as their buttons run them.
    void pushMovementUndo();
    void undo();
    void redo();
    void copyPhrase();
    void pastePhrase();
    void clearPhrase();
    void applyPattern (int itemId);
    void applyTransform (int index);
    void clearSelectedBeat();
    void chooseLibraryShape (const juce::String& shapeId, const juce::String& name);
    void lengthChanged();
    void restoreMovementSnapshot (const MovementSnapshot& snapshot);
    void refreshMovementStatus();
    void updateMovementLengthLabel();

    static juce::String formatStepRateText (int step, int rateIndex);

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::Label title, subtitle, lengthLine, lengthCaption;
    juce::ComboBox lengthBox;
    juce::Label amountCaption;
    juce::Slider amountSlider;
    juce::Label zoomCaption;
    juce::TextButton zoomOutButton { "-" }, fitButton { "Fit" }, zoomInButton { "+" };
    juce::TextButton undoButton { "Undo" }, redoButton { "Redo" };
    juce::TextButton copyButton { "Copy" }, pasteButton { "Paste" }, clearButton { "Clear" };
    juce::TextButton patternsButton { "Patterns" };
    juce::Label toolsCaption;
    juce::TextButton intensityButton { "Intensity" }, skewToolButton { "Skew" }, drawButton { "Draw" }, resetButton { "Reset" };
    juce::Label transformCaption;
    juce::TextButton smoothButton { "Smooth" }, invertButton { "Invert" }, reverseButton { "Reverse" }, normaliseButton { "Normalise" },
        eightStepsButton { "8 Steps" };
    juce::Label selectedBeatLine;
    juce::TextButton polarityButton { "Normal" };
    juce::Label rateCaption;
    juce::ComboBox beatRateBox;
    juce::Label skewCaption;
    juce::Slider skewSlider;
    juce::TextButton clearBeatButton { "Clear Beat" };
    juce::Label messageLine;
    juce::TextButton closeButton { "Close" };
    MovementShapeLibraryPanel library;
    juce::Viewport laneView;
    // Declared after laneView and therefore destroyed before it. As a plain member it is owned by
    // this class, so a viewport that shows it must not be told to delete it.
    PhraseTimelineGrid grid;

    MovementPhraseHistory history;

private:
    void setMessage (const juce::String& text);
    void focus (const juce::String& name, const juce::String& parameterId);
    void updateHistoryButtons();
    void chooseTool (GridEditMode mode);
    void zoomBy (int buttonKind);
    void layoutGrid();
    float neutralLevel() const;

    bool refreshingControls = false;
    bool amountDragActive = false;
    bool skewDragActive = false;
    juce::Rectangle<int> transformStrip, selectedBeatStrip;

    BarsHook onBarsChanged;
    StepRateHook onStepRateChanged;
    ShapeHook onShapeChanged;
    FocusHook onFocus;
    std::function<void()> onClose;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhraseTimelineEditorPopup)
};
} // namespace tavo::ui
