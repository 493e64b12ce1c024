#pragma once

#include "ui/editors/MovementShapes.h"

#include <array>
#include <functional>

namespace tavo::ui
{
constexpr int movementMaxBeats = 64;
constexpr int movementRateCount = 10;   // the entries of syncDivisionNames

template <typename T>
using PerBeat = std::array<T, movementMaxBeats>;

// One complete state of the phrase sequencer: the unit of its undo, redo and clipboard.
struct MovementSnapshot
{
    int bars = 1;
    int selectedBeat = -1;
    PerBeat<int> stepRates {};
    MovementPhrase phrase {};
    MovementPhrase drawnLayer {};
    PerBeat<juce::String> shapeIds;
    PerBeat<juce::String> labels;
    PerBeat<float> amounts {};
    PerBeat<float> skews {};
    PerBeat<int> spans {};
    PerBeat<int> headOffsets {};
};

// Exact comparison of every field.
bool movementSnapshotsEqual (const MovementSnapshot& a, const MovementSnapshot& b);

// The phrase length choices "1 Bar" ... "16 Bars": item index <-> bars. An item outside the list
// counts as one bar; 16 bars or more is the last item, any other count the first.
int barsForLengthItem (int item);
int lengthItemForBars (int bars);

// The data behind the phrase sequencer: beats with step rates, stamped library shapes with amount
// (its sign is the polarity) and skew, a freehand drawn layer under the stamps, and the 1025-point
// phrase rendered from them. Message thread only; no component.
class MovementPhraseModel
{
public:
    MovementPhraseModel (const PerBeat<int>& initialStepRates, const MovementPhrase& initialPhrase);

    int beatCount() const noexcept;

    // Beat kinds. The head of a stamp holds its shape, span, amount and skew.
    int stampHead (int beat) const noexcept;
    bool isStamped (int beat) const noexcept;
    bool isDrawn (int beat) const noexcept;
    bool beatHasContent (int beat) const noexcept;
    float effectiveBeatAmount (int beat) const noexcept;
    float effectiveBeatSkew (int beat) const noexcept;

    // Rendering.
    float evaluateBeatAt (int beat, float phase) const noexcept;
    bool needsBeatBlend (int a, int b) const noexcept;
    void rebuildPhraseCurve (bool notify);

    // Edits.
    void setMovementBarCount (int newBars);
    void stampShapeOverBeats (const juce::String& shapeId, int firstBeat, int lastBeat);
    void clearStampSpan (int beat);
    void clearBeatOrSpan (int beat);
    void loadPhrase (const MovementPhrase& values);
    void setBeatAmountAndSkew (int beat, float amount, float skew);

    // One freehand step: the drawn layer takes the straight line from the previous point of the
    // stroke (index -1 = none) to this one; every beat whose points were written becomes drawn.
    void drawStroke (int lastIndex, float lastValue, int index, float value);

    int stepRate (int beat) const noexcept;
    void setStepRate (int beat, int rateIndex) noexcept;
    void setSelectedBeat (int beat);

    MovementSnapshot capture() const;
    // Puts a snapshot back without telling anyone; a snapshot without stamps or drawn beats brings
    // its rendered phrase back as it was.
    void restore (const MovementSnapshot& snapshot);

    int bars = 1;
    MovementPhrase phrase {};
    MovementPhrase drawnLayer {};
    PerBeat<juce::String> stampShapeIds;
    PerBeat<juce::String> beatLabels;
    PerBeat<float> beatAmounts {};
    PerBeat<float> beatSkews {};
    PerBeat<int> stampSpans {};
    PerBeat<int> spanHeadOffsets {};
    int selectedBeat = -1;

    std::function<void (const MovementPhrase&)> onPhraseChanged;
    std::function<void (int beat, float amount, float skew, const juce::String& name)> onStampEdited;
    std::function<void (int beat)> onBeatSelected;
    std::function<void()> onRendered;   // after every render: the view repaints

    static inline const juce::String drawnLabel { "Custom" };

private:
    bool anyBeatHasContent() const noexcept;
    void makeEmpty (int beat);
    void makeDrawn (int beat);
    float sampleDrawnLayer (int beat, float phase) const noexcept;

    PerBeat<int> stepRates {};
};
} // namespace tavo::ui

namespace tavo::ui
{
// The snapshot with everything back at the neutral level: both curves flat at neutral, no stamps,
// no labels, amounts 1 and skews 0; bars, selection and step rates as they were.
MovementSnapshot makeNeutralSnapshot (const MovementSnapshot& current, float neutral);
} // namespace tavo::ui
