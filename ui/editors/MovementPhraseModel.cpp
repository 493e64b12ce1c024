/*
 * Turns per-beat settings and a freehand layer into one rendered phrase curve. Edits write the
 * beat arrays or the drawn layer and then call rebuildPhraseCurve, which samples every beat
 * through evaluateBeatAt, smooths the joins that need it and calls the callbacks. A stamp over
 * several beats keeps its settings at its head beat, and the other beats find them through their
 * offset. Whole states leave through capture and come back through restore, which renders without
 * reporting a phrase change.
 */
#include "ui/editors/MovementPhraseModel.h"

#include "ui/editors/UnitClamp.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
constexpr int lastPoint = movementPhrasePoints - 1;
constexpr float joinZone = 0.08f;   // of a beat, on each side of a join that needs a blend

// The amount scales the distance from the middle level 0.5, so -1 mirrors a shape and 2 doubles
// its swing.
float clampAmount (float a) { return std::clamp (a, -1.0f, 2.0f); }
float clampSkew (float s) { return std::clamp (s, -1.0f, 1.0f); }

// Positive skew moves the action later, negative earlier; beyond -1..1 it acts as magnitude 1.
float warpPhase (float t, float skew)
{
    const float magnitude = std::abs (skew) > 1.0f ? 1.0f : std::abs (skew);
    if (magnitude < 0.0001f)
        return t;

    // The exponent runs from 1 to 5. At skew 0.5 it is 3, so phase 0.5 becomes 0.125; at skew -0.5
    // it becomes 0.875. Phases 0 and 1 stay where they are, so a skew never moves a beat's edge
    // values.
    const float e = 1.0f + 4.0f * magnitude;
    return skew > 0.0f ? std::pow (t, e) : 1.0f - std::pow (1.0f - t, e);
}

float smoothStep (float x)
{
    x = clampToUnit (x);
    return x * x * (3.0f - 2.0f * x);
}

constexpr int phraseBarChoices[] = { 1, 2, 4, 8, 16 };
} // namespace

bool movementSnapshotsEqual (const MovementSnapshot& a, const MovementSnapshot& b)
{
    // Labels count as state and not just as text: a drawn beat is told from an empty one by its
    // label alone.
    return a.bars == b.bars && a.selectedBeat == b.selectedBeat && a.stepRates == b.stepRates
        && a.phrase == b.phrase && a.drawnLayer == b.drawnLayer && a.shapeIds == b.shapeIds
        && a.labels == b.labels && a.amounts == b.amounts && a.skews == b.skews
        && a.spans == b.spans && a.headOffsets == b.headOffsets;
}

int barsForLengthItem (int item)
{
    return item >= 0 && item < (int) std::size (phraseBarChoices) ? phraseBarChoices[item] : 1;
}

int lengthItemForBars (int bars)
{
    if (bars >= 16)
        return (int) std::size (phraseBarChoices) - 1;
    for (int i = 0; i < (int) std::size (phraseBarChoices); ++i)
        if (phraseBarChoices[i] == bars)
            return i;
    return 0;
}

MovementPhraseModel::MovementPhraseModel (const PerBeat<int>& initialStepRates, const MovementPhrase& initialPhrase)
{
    // The model starts at one bar with no content, so the clamped phrase serves as both the drawn
    // layer and the rendered curve, and no render is needed.
    for (int b = 0; b < movementMaxBeats; ++b)
    {
        makeEmpty (b);
        setStepRate (b, initialStepRates[(size_t) b]);
    }
    for (size_t k = 0; k < phrase.size(); ++k)
        phrase[k] = drawnLayer[k] = clampToUnit (initialPhrase[k]);
}

int MovementPhraseModel::beatCount() const noexcept
{
    // Four beats to a bar: 16 bars give 64 beats, exactly the size of the per-beat arrays.
    return std::clamp (4 * bars, 1, movementMaxBeats);
}

int MovementPhraseModel::stampHead (int beat) const noexcept
{
    // The offset is 0 at a head and on unstamped beats, so those return themselves. The clamp only
    // protects the array access; a beat out of range still gives a result out of range, which
    // isStamped rejects.
    return beat - std::max (0, spanHeadOffsets[(size_t) std::clamp (beat, 0, movementMaxBeats - 1)]);
}

bool MovementPhraseModel::isStamped (int beat) const noexcept
{
    if (beat < 0 || beat >= beatCount())
        return false;
    // The shape id that counts is the head's, since playback reads everything from there.
    const int head = stampHead (beat);
    return head >= 0 && head < beatCount() && stampShapeIds[(size_t) head].isNotEmpty();
}

bool MovementPhraseModel::isDrawn (int beat) const noexcept
{
    return beat >= 0 && beat < beatCount() && ! isStamped (beat) && beatLabels[(size_t) beat] == drawnLabel;
}

bool MovementPhraseModel::beatHasContent (int beat) const noexcept
{
    return isStamped (beat) || isDrawn (beat);
}

float MovementPhraseModel::effectiveBeatAmount (int beat) const noexcept
{
    if (isStamped (beat))
        return clampAmount (beatAmounts[(size_t) stampHead (beat)]);
    if (isDrawn (beat))
        return clampAmount (beatAmounts[(size_t) beat]);
    return 1.0f;
}

float MovementPhraseModel::effectiveBeatSkew (int beat) const noexcept
{
    if (isStamped (beat))
        return clampSkew (beatSkews[(size_t) stampHead (beat)]);
    if (isDrawn (beat))
        return clampSkew (beatSkews[(size_t) beat]);
    return 0.0f;
}

// Exact at the points for the usual power-of-two beat counts, so an untouched beat passes the
// drawn layer through unchanged.
float MovementPhraseModel::sampleDrawnLayer (int beat, float phase) const noexcept
{
    // Beat and phase become a position on the point grid: with 4 beats, beat 1 at phase 0.5 is 1.5
    // / 4 * 1024 = 384. At the very end both neighbours are the last point, so nothing is read
    // past the array.
    const double p = ((double) phase + beat) / beatCount() * lastPoint;
    const int i = std::clamp ((int) std::floor (p), 0, lastPoint);
    const int next = std::min (i, lastPoint - 1) + 1;
    const auto a = (double) drawnLayer[(size_t) i];
    return (float) (a + (p - i) * ((double) drawnLayer[(size_t) next] - a));
}

float MovementPhraseModel::evaluateBeatAt (int beat, float phase) const noexcept
{
    if (beat < 0 || beat >= beatCount())
        return 0.5f;

    const float t = clampToUnit (phase);
    float v;
    if (isStamped (beat))
    {
        const int head = stampHead (beat);
        const int span = std::max (1, stampSpans[(size_t) head]);
        // The phase runs over the whole span, not over each beat: half-way through the third beat
        // of a four-beat stamp it is 2.5 / 4 = 0.625. The skew is applied after that, so it bends
        // the stamp as one shape.
        const float u = clampToUnit ((t + (float) std::min (beat - head, movementMaxBeats - 1)) / (float) span);
        v = evaluateMovementShape (stampShapeIds[(size_t) head], warpPhase (u, clampSkew (beatSkews[(size_t) head])));
    }
    else
    {
        // A drawn beat and an empty one both play the drawn layer, so the first stamp leaves the
        // rest of the phrase as it sounded.
        v = sampleDrawnLayer (beat, warpPhase (t, effectiveBeatSkew (beat)));
    }

    // A value of 0.8 becomes 0.2 at amount -1. At amount 2 it would be 1.1 and is cut to 1.
    return clampToUnit (0.5f + (v - 0.5f) * effectiveBeatAmount (beat));
}

bool MovementPhraseModel::needsBeatBlend (int a, int b) const noexcept
{
    const int n = beatCount();
    if (a < 0 || b < 0 || a >= n || b >= n)
        return false;

    // Beats of one stamp, and neighbouring stamps with equal settings, are joined as they are. A
    // shape that jumps from its end back to its start keeps that edge when repeated.
    if (isStamped (a) && isStamped (b)
        && stampShapeIds[(size_t) stampHead (a)] == stampShapeIds[(size_t) stampHead (b)]
        && std::abs (effectiveBeatAmount (a) - effectiveBeatAmount (b)) < 0.0001f
        && std::abs (effectiveBeatSkew (a) - effectiveBeatSkew (b)) < 0.0001f)
        return false;

    return std::abs (evaluateBeatAt (a, 1.0f) - evaluateBeatAt (b, 0.0f)) > 0.0025f;
}

bool MovementPhraseModel::anyBeatHasContent() const noexcept
{
    // Looks only at beats inside the current length; content beyond it does not count until the
    // phrase is made longer.
    for (int b = 0; b < beatCount(); ++b)
        if (stampShapeIds[(size_t) b].isNotEmpty() || beatLabels[(size_t) b].isNotEmpty())
            return true;
    return false;
}

void MovementPhraseModel::rebuildPhraseCurve (bool notify)
{
    if (! anyBeatHasContent())
    {
        // Without content the points are copied one to one, with no resampling by beat.
        for (size_t k = 0; k < phrase.size(); ++k)
            phrase[k] = clampToUnit (drawnLayer[k]);
    }
    else
    {
        const int n = beatCount();
        std::array<bool, movementMaxBeats> blendAfter {};   // the join after beat b needs a blend
        std::array<float, movementMaxBeats> endValue {}, startValue {};
        // Join decisions and edge values are worked out once per beat, ahead of the loop over all
        // points. The last beat has no successor, so needsBeatBlend returns false for it and the
        // phrase end is not blended with its start.
        for (int b = 0; b < n; ++b)
        {
            blendAfter[(size_t) b] = needsBeatBlend (b, b + 1);
            endValue[(size_t) b] = evaluateBeatAt (b, 1.0f);
            startValue[(size_t) b] = evaluateBeatAt (b, 0.0f);
        }

        for (int k = 0; k <= lastPoint; ++k)
        {
            const float u = std::min ((float) k / (float) lastPoint, 1.0f);
            int b = n - 1;
            float t = 1.0f;
            if (u < 1.0f)
            {
                // A point on an inner border belongs to the later beat at phase 0: with 4 beats,
                // point 256 is the start of beat 1. Only the final point is evaluated at phase 1.
                b = std::clamp ((int) std::floor (u * (float) n), 0, n - 1);
                t = clampToUnit (u * (float) n - (float) b);
            }

            float v = evaluateBeatAt (b, t);

            // Across a join both sides fade over the same zone towards each other's edge value and
            // meet half-way at the join itself, so the curve passes it without a step.
            if (b >= 1 && t < joinZone && blendAfter[(size_t) b - 1])
            {
                // The weight is 0.5 at the join and reaches 1 at phase 0.08. If the left beat ends
                // at 0.8 and this one starts at 0.2, the join lies at 0.8 + 0.5 * (0.2 - 0.8) =
                // 0.5, the level the left side also heads for.
                const float w = smoothStep ((t + joinZone) / (2.0f * joinZone));
                v = endValue[(size_t) b - 1] + w * (v - endValue[(size_t) b - 1]);
            }
            else if (b < n - 1 && t > 1.0f - joinZone && blendAfter[(size_t) b])
            {
                const float w = smoothStep ((t - (1.0f - joinZone)) / (2.0f * joinZone));
                v = v + w * (startValue[(size_t) b + 1] - v);
            }

            phrase[(size_t) k] = clampToUnit (v);
        }
    }

    // The notify flag silences only the phrase callback; onRendered runs either way, so the view
    // follows a silent restore too.
    if (notify && onPhraseChanged)
        onPhraseChanged (phrase);
    if (onRendered)
        onRendered();
}

void MovementPhraseModel::setSelectedBeat (int beat)
{
    // Any beat outside the phrase means no selection, and the callback runs only when the
    // selection really changes.
    const int next = beat >= 0 && beat < beatCount() ? beat : -1;
    if (next == selectedBeat)
        return;
    selectedBeat = next;
    if (onBeatSelected)
        onBeatSelected (selectedBeat);
}

void MovementPhraseModel::setMovementBarCount (int newBars)
{
    // Beats past a shorter end keep their settings and return when the phrase grows again. The
    // drawn layer is not resampled: its points always span the whole phrase, so going from one bar
    // to two stretches the drawing over twice the beats.
    bars = std::clamp (newBars, 1, 16);
    if (selectedBeat >= beatCount())
        setSelectedBeat (-1);
    rebuildPhraseCurve (true);
}

void MovementPhraseModel::makeEmpty (int beat)
{
    // The drawn layer is left alone, so an emptied beat plays whatever lies under it, at amount 1
    // and skew 0.
    const auto b = (size_t) beat;
    stampShapeIds[b] = {};
    beatLabels[b] = {};
    beatAmounts[b] = 1.0f;
    beatSkews[b] = 0.0f;
    stampSpans[b] = 0;
    spanHeadOffsets[b] = 0;
}

void MovementPhraseModel::makeDrawn (int beat)
{
    makeEmpty (beat);
    beatLabels[(size_t) beat] = drawnLabel;
}

void MovementPhraseModel::clearStampSpan (int beat)
{
    if (! isStamped (beat))
        return;

    // Head and last beat are read before the loop, because emptying the head resets the span they
    // come from. The whole stamp goes, including beats before the one given.
    const int head = stampHead (beat);
    const int last = std::min (head + std::max (1, stampSpans[(size_t) head]) - 1, beatCount() - 1);
    for (int b = head; b <= last; ++b)
        makeEmpty (b);
}

void MovementPhraseModel::clearBeatOrSpan (int beat)
{
    const int n = beatCount();
    if (beat < 0 || beat >= n)
        return;

    // The range must be taken before clearStampSpan, which wipes the offsets and spans that
    // describe it.
    int first = beat, last = beat;
    if (isStamped (beat))
    {
        first = stampHead (beat);
        last = first + std::max (1, stampSpans[(size_t) first]) - 1;
    }
    last = std::min (last, n - 1);

    clearStampSpan (beat);
    // This also empties a single drawn beat, which clearStampSpan leaves untouched.
    for (int b = first; b <= last; ++b)
        makeEmpty (b);

    // Only the cleared beats' own points: a point on (or either side of) the border with a beat
    // that stays keeps its value, so that neighbour sounds as before.
    const int from = first == 0 ? 0 : (first * lastPoint + n - 1) / n + 1;
    // Clearing beat 1 of 4 flattens points 257 to 511 and keeps 256 and 512. With 12 beats the
    // borders fall between points, at 85.3 and 170.7, so 87 to 169 are flattened and the points on
    // both sides of each border stay.
    const int to = last == n - 1 ? lastPoint : ((last + 1) * lastPoint) / n - 1;
    for (int k = from; k <= to; ++k)
        drawnLayer[(size_t) k] = 0.5f;

    rebuildPhraseCurve (true);
}

void MovementPhraseModel::loadPhrase (const MovementPhrase& values)
{
    for (size_t k = 0; k < drawnLayer.size(); ++k)
        drawnLayer[k] = clampToUnit (values[k]);
    // All 64 beats are emptied, not just those in the current length, so no old stamp reappears
    // when the phrase is made longer. With no content left, the curve is simply the drawn layer
    // and needs no rebuild.
    for (int b = 0; b < movementMaxBeats; ++b)
        makeEmpty (b);
    phrase = drawnLayer;

    if (onPhraseChanged)
        onPhraseChanged (phrase);
    if (onRendered)
        onRendered();
}

void MovementPhraseModel::setBeatAmountAndSkew (int beat, float amount, float skew)
{
    if (beat < 0 || beat >= beatCount())
        return;

    int target;
    juce::String name;
    if (isStamped (beat))
    {
        // An edit on any beat of a stamp goes to its head, and onStampEdited reports the head's
        // index, which may differ from the beat passed in.
        target = stampHead (beat);
        name = movementShapeDisplayName (stampShapeIds[(size_t) target]);
    }
    else if (beatLabels[(size_t) beat] == drawnLabel)
    {
        target = beat;
        name = "Drawn curve";
    }
    else
    {
        return;
    }

    amount = clampAmount (amount);
    skew = clampSkew (skew);
    const auto t = (size_t) target;
    // Compared after clamping, so pushing a value further past its limit causes neither a render
    // nor a callback.
    if (std::abs (beatAmounts[t] - amount) < 0.0001f && std::abs (beatSkews[t] - skew) < 0.0001f)
        return;

    beatAmounts[t] = amount;
    beatSkews[t] = skew;
    rebuildPhraseCurve (true);

    if (onStampEdited)
        onStampEdited (target, amount, skew, name);
}

void MovementPhraseModel::stampShapeOverBeats (const juce::String& shapeId, int firstBeat, int lastBeat)
{
    if (shapeId.isEmpty())
        return;

    const int n = beatCount();
    // The two ends may come in either order. A range wholly below beat 0 leaves hi negative and
    // changes nothing.
    const int lo = std::clamp (std::min (firstBeat, lastBeat), 0, n - 1);
    const int hi = std::min (std::max (firstBeat, lastBeat), n - 1);
    if (hi < lo)
        return;

    // A stamp that only partly overlaps the range is removed entirely, since beats cut off from
    // their head would have no settings to play.
    for (int b = lo; b <= hi; ++b)
        clearStampSpan (b);

    const auto name = movementShapeDisplayName (shapeId);
    for (int b = lo; b <= hi; ++b)
    {
        makeEmpty (b);
        stampShapeIds[(size_t) b] = shapeId;
        beatLabels[(size_t) b] = name;
        // Stamping beats 4 to 6 gives offsets 0, 1 and 2, and beat 4 holds the span of 3.
        spanHeadOffsets[(size_t) b] = b - lo;
    }
    stampSpans[(size_t) lo] = hi - lo + 1;

    rebuildPhraseCurve (true);
}

void MovementPhraseModel::drawStroke (int lastIndex, float lastValue, int index, float value)
{
    index = std::clamp (index, 0, lastPoint);
    value = clampToUnit (value);

    int from = index, to = index;
    if (lastIndex >= 0 && lastIndex != index)
    {
        // Interpolated from the left end either way, so both drag directions draw the same line.
        lastIndex = std::min (lastIndex, lastPoint);
        from = std::min (lastIndex, index);
        to = std::max (lastIndex, index);
        // The values follow their ends when the stroke runs right to left; swapping only the
        // indices would mirror the line.
        const float fromValue = from == lastIndex ? lastValue : value;
        const float toValue = from == lastIndex ? value : lastValue;
        for (int j = from; j <= to; ++j)
            drawnLayer[(size_t) j] = clampToUnit (fromValue + (toValue - fromValue) * (float) (j - from) / (float) (to - from));
    }
    else
    {
        drawnLayer[(size_t) index] = value;
    }

    // Every beat the stroke wrote into plays its drawn values from now on, also the beats a fast
    // stroke crossed between two pointer events.
    const int n = beatCount();
    // Border points go to the later beat, as in the render: with 4 beats, point 255 is in beat 0
    // and point 256 in beat 1.
    auto beatOfPoint = [n] (int k) { return k >= lastPoint ? n - 1 : std::min (k * n / lastPoint, n - 1); };
    for (int b = beatOfPoint (from); b <= beatOfPoint (to); ++b)
    {
        // A stroke into one beat of a stamp removes the whole stamp. The beats it did not touch
        // become empty, while the touched ones restart at amount 1 and skew 0 and so play exactly
        // what was drawn.
        clearStampSpan (b);
        makeDrawn (b);
    }

    rebuildPhraseCurve (true);
}

int MovementPhraseModel::stepRate (int beat) const noexcept
{
    return stepRates[(size_t) std::clamp (beat, 0, movementMaxBeats - 1)];
}

void MovementPhraseModel::setStepRate (int beat, int rateIndex) noexcept
{
    // Step rates take no part in the curve, so no render follows.
    if (beat >= 0 && beat < movementMaxBeats)
        stepRates[(size_t) beat] = std::clamp (rateIndex, 0, movementRateCount - 1);
}

MovementSnapshot MovementPhraseModel::capture() const
{
    MovementSnapshot s;
    s.bars = bars;
    s.selectedBeat = selectedBeat;
    s.stepRates = stepRates;
    s.phrase = phrase;
    s.drawnLayer = drawnLayer;
    s.shapeIds = stampShapeIds;
    s.labels = beatLabels;
    s.amounts = beatAmounts;
    s.skews = beatSkews;
    s.spans = stampSpans;
    s.headOffsets = spanHeadOffsets;
    return s;
}

void MovementPhraseModel::restore (const MovementSnapshot& s)
{
    // The length comes first, because the selection check and the later render depend on it. The
    // selection is assigned directly, so onBeatSelected does not run.
    bars = std::clamp (s.bars, 1, 16);
    selectedBeat = s.selectedBeat >= 0 && s.selectedBeat < 4 * bars ? s.selectedBeat : -1;
    drawnLayer = s.drawnLayer;
    stampShapeIds = s.shapeIds;
    beatLabels = s.labels;
    beatAmounts = s.amounts;
    beatSkews = s.skews;
    stampSpans = s.spans;
    spanHeadOffsets = s.headOffsets;
    for (int b = 0; b < movementMaxBeats; ++b)
        setStepRate (b, s.stepRates[(size_t) b]);

    rebuildPhraseCurve (false);
    if (! anyBeatHasContent())
    {
        // With no content the rebuild has just copied the drawn layer into the phrase, and the
        // snapshot's own phrase may differ from it. It is put back here, and the view is told
        // again because the curve changed after the first call.
        for (size_t k = 0; k < phrase.size(); ++k)
            phrase[k] = clampToUnit (s.phrase[k]);
        if (onRendered)
            onRendered();
    }
}
} // namespace tavo::ui

namespace tavo::ui
{
MovementSnapshot makeNeutralSnapshot (const MovementSnapshot& current, float neutral)
{
    auto s = current;
    // Both curves are filled because restore takes the phrase from the snapshot when there is no
    // content, while later rebuilds start from the drawn layer.
    s.phrase.fill (neutral);
    s.drawnLayer.fill (neutral);
    s.shapeIds.fill ({});
    s.labels.fill ({});
    s.amounts.fill (1.0f);
    s.skews.fill (0.0f);
    s.spans.fill (0);
    s.headOffsets.fill (0);
    return s;
}
} // namespace tavo::ui
