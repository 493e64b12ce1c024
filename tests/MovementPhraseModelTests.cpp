/*
 * Checks the movement phrase editor's data side without opening a window: shape formulas, the
 * phrase model, whole-phrase patterns and transforms, and the undo history. The model keeps a
 * hand-drawn layer and per-beat stamps; most model tests edit these and then read the phrase that
 * results. Snapshots go from capture() through the history and back through restore(), which is
 * how undo, redo and paste are tried. Point numbers depend on the length: 1024 steps shared by
 * four beats per bar give 256 points per beat at one bar and 64 at four.
 */
#include "ui/editors/MovementPhraseHistory.h"
#include "ui/editors/MovementPhraseModel.h"
#include "ui/editors/MovementShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
using namespace tavo::ui;

MovementPhrase flatPhrase (float v)
{
    MovementPhrase p;
    p.fill (v);
    return p;
}

MovementPhrase phraseOf (const std::function<float (int)>& f)
{
    MovementPhrase p;
    for (int k = 0; k < movementPhrasePoints; ++k)
        p[(size_t) k] = f (k);
    return p;
}

PerBeat<int> quarterRates()
{
    PerBeat<int> r;
    r.fill (2);
    return r;
}

// The length is applied after the base has taken the initial phrase. The default single bar has
// four beats, 0 to 3.
struct PhraseModel : MovementPhraseModel
{
    explicit PhraseModel (const MovementPhrase& initial = flatPhrase (0.5f), int barCount = 1)
        : MovementPhraseModel (quarterRates(), initial)
    {
        setMovementBarCount (barCount);
    }
};

// Returns a reference into movementPatterns, not a copy. An unknown text throws, so a renamed
// pattern stops the test instead of letting it check another entry.
const MovementPattern& pattern (const char* text)
{
    for (const auto& p : movementPatterns)
        if (juce::String (p.text) == text)
            return p;
    throw std::runtime_error ("no such pattern");
}

const MovementTransform& transform (const char* text)
{
    for (const auto& t : movementTransforms)
        if (juce::String (t.buttonText) == text)
            return t;
    throw std::runtime_error ("no such transform");
}
} // namespace

// Names, tags and formulas are all looked up by id, so a duplicate would hide a shape. Starting j
// at i + 1 compares each pair once, by text and not by pointer.
TEST (MovementShapes, LibraryIdsAreUniqueAndNamesFollowThem)
{
    for (size_t i = 0; i < movementShapeLibrary.size(); ++i)
    {
        const auto& s = movementShapeLibrary[i];
        EXPECT_EQ (movementShapeDisplayName (s.id), s.displayName);
        EXPECT_EQ (movementShapeTag (s.id), s.tag);
        for (size_t j = i + 1; j < movementShapeLibrary.size(); ++j)
            EXPECT_STRNE (s.id, movementShapeLibrary[j].id);
    }
    EXPECT_EQ (movementShapeDisplayName ("Sine"), "Shape");   // ids are case-sensitive
    EXPECT_EQ (movementShapeTag ("nothing"), "SHAPE");
}

TEST (MovementShapes, FormulasAtChosenPhases)
{
    // The raw formula is not limited to 0..1: stairs gives 4/3 at phase 1, and the clamp comes
    // later, in evaluateBeatAt. At a hard edge the new value already holds, so square is 1 at 0.49
    // and 0 at 0.5.
    const struct { const char* id; float x; float expected; } cases[] {
        { "sine", 0.25f, 1.0f },          { "unknown", 0.75f, 0.0f },       // unknown plays the sine
        { "triangle", 0.5f, 1.0f },       { "sawUp", 0.3f, 0.3f },
        { "square", 0.49f, 1.0f },        { "square", 0.5f, 0.0f },
        { "bounce2", 0.25f, 1.0f },       { "bounce2", 0.5f, 0.0f },
        { "bounce", 1.0f / 6.0f, 1.0f },  { "stairs", 0.5f, 2.0f / 3.0f },
        { "stairs", 1.0f, 4.0f / 3.0f },  { "halfCurve", 0.5f, 1.0f },
        { "pulse", 0.2f, 1.0f },          { "pulse", 0.34f, 0.0f },
        { "rampHold", 0.275f, 0.5f },     { "rampHold", 0.8f, 1.0f },
        { "stepRamp", 0.0f, 0.15f },      { "stepRamp", 0.9f, 0.15f + 0.85f },
        { "trill", 0.0f, 1.0f },          { "gateFlicker", 0.0f, 0.35f },
        { "sharkUp", 0.1f, 0.5f },        { "sharkUp", 1.0f, 0.0f },
        { "scoop", 0.5f, 0.12f },         { "scoop", 1.0f, 1.0f },
        { "holdDrop", 1.0f, 0.08f },
        { "sawUp", 1.7f, 1.0f },          { "sawUp", -0.3f, 0.0f },          // phase clamped first
    };
    for (const auto& c : cases)
        EXPECT_NEAR (evaluateMovementShape (c.id, c.x), c.expected, 1.0e-5f) << c.id << " at " << c.x;
}

// The index runs to 1960 inclusive, so both ends of the phase are tried, with steps of about
// 0.0005 between them, finer than the spacing of those callers.
TEST (MovementShapes, EveryShapeIsFiniteAcrossTheWholePhase)
{
    // The tiles and the grid draw 41 and 49 points; the phrase model samples 64 per beat.
    for (const auto& s : movementShapeLibrary)
        for (int i = 0; i <= 1960; ++i)
            ASSERT_TRUE (std::isfinite (evaluateMovementShape (s.id, (float) i / 1960.0f))) << s.id << " at " << i << " / 1960";
}

// Beats may come in either order: 5 to 2 becomes one stamp with its head at beat 2, a span of 4
// and beat 5 at offset 3. The saw then runs over points 128 to 384, so point 192 is a quarter of
// the way up and point 320 three quarters.
TEST (MovementPhraseModel, StampSpanRisesOnceWhileSingleStampsKeepHardEdges)
{
    PhraseModel span (flatPhrase (0.5f), 4);
    span.stampShapeOverBeats ("sawUp", 5, 2);
    ASSERT_EQ (span.stampSpans[2], 4);
    EXPECT_EQ (span.spanHeadOffsets[5], 3);
    for (int k = 2 * 64 + 6; k < 6 * 64 - 6; ++k)
        ASSERT_GE (span.phrase[(size_t) k + 1], span.phrase[(size_t) k]) << "point " << k;
    EXPECT_NEAR (span.phrase[3 * 64], 0.25f, 1.0e-5f);
    EXPECT_NEAR (span.phrase[5 * 64], 0.75f, 1.0e-5f);

    PhraseModel single (flatPhrase (0.5f), 4);
    for (int b = 2; b <= 5; ++b)
        single.stampShapeOverBeats ("sawUp", b, b);
    // Neighbouring stamps are not blended, although the saw drops from almost 1 to 0 between them.
    // The join point belongs to the beat on its right: for b = 3, point 191 holds 63/64 and point
    // 192 holds 0.
    for (int b = 3; b <= 5; ++b)
    {
        EXPECT_FALSE (single.needsBeatBlend (b - 1, b));
        EXPECT_NEAR (single.phrase[(size_t) b * 64 - 1], 63.0f / 64.0f, 1.0e-5f) << "beat " << b;
        EXPECT_NEAR (single.phrase[(size_t) b * 64], 0.0f, 1.0e-5f) << "beat " << b;
    }
}

TEST (MovementPhraseModel, JoinsThatNeedABlendPassWithoutAStep)
{
    // A square stamp next to beats drawn high: the join values differ by 0.4 and 0.5.
    PhraseModel m (flatPhrase (0.9f), 1);
    // Point 700 lies in beat 2, so the stroke makes beats 0 to 2 drawn. The stamp has to come
    // second, because a stroke over a stamped beat would turn it back into a drawn one.
    m.drawStroke (-1, 0.0f, 700, 0.9f);
    m.stampShapeOverBeats ("square", 1, 1);
    ASSERT_TRUE (m.needsBeatBlend (0, 1));
    ASSERT_TRUE (m.needsBeatBlend (1, 2));
    float largest = 0.0f;
    // The square falls in the middle of beat 1, between points 383 and 384, so the pairs around it
    // are left out.
    for (int k = 200; k < 600; ++k)
        if (k < 380 || k > 390)   // the square's own edge inside the beat stays hard
            largest = std::max (largest, std::abs (m.phrase[(size_t) k + 1] - m.phrase[(size_t) k]));
    EXPECT_LT (largest, 0.05f);
    // A blended join point is the mean of both sides: 0.95 where the square starts at 1 and 0.45
    // where it ends at 0.
    EXPECT_NEAR (m.phrase[256], 0.5f * (0.9f + 1.0f), 1.0e-3f);   // the two sides meet half-way
    EXPECT_NEAR (m.phrase[512], 0.5f * (0.0f + 0.9f), 1.0e-3f);
    EXPECT_NEAR (m.phrase[300], 1.0f, 1.0e-6f);                    // outside the zones untouched
}

TEST (MovementPhraseModel, AmountAndSkewAreClampedAndReported)
{
    // Amount is limited to -1..2 and skew to -1..1; the middle row lies inside both ranges and
    // must pass unchanged.
    const struct { float amount, skew, storedAmount, storedSkew; } cases[] {
        { -1.5f, 0.0f, -1.0f, 0.0f },
        { 1.5f, 0.3f, 1.5f, 0.3f },
        { 2.5f, -1.7f, 2.0f, -1.0f },
    };
    for (const auto& c : cases)
    {
        PhraseModel m (flatPhrase (0.5f), 1);
        m.stampShapeOverBeats ("sawUp", 0, 1);
        int reportedBeat = -1;
        float reportedAmount = 0.0f;
        juce::String reportedName;
        m.onStampEdited = [&] (int b, float a, float, const juce::String& n) { reportedBeat = b; reportedAmount = a; reportedName = n; };
        m.setBeatAmountAndSkew (1, c.amount, c.skew);
        EXPECT_FLOAT_EQ (m.beatAmounts[0], c.storedAmount);
        EXPECT_FLOAT_EQ (m.beatSkews[0], c.storedSkew);
        EXPECT_EQ (reportedBeat, 0);   // written to the stamp's head
        EXPECT_FLOAT_EQ (reportedAmount, c.storedAmount);
        EXPECT_EQ (reportedName, "Saw Up");
    }

    PhraseModel m (flatPhrase (0.5f), 1);
    m.stampShapeOverBeats ("sawUp", 0, 0);
    int reports = 0;
    m.onStampEdited = [&] (int, float, float, const juce::String&) { ++reports; };
    m.setBeatAmountAndSkew (0, 1.00005f, 0.00005f);   // the same within 0.0001
    m.setBeatAmountAndSkew (2, 0.5f, 0.0f);           // an empty beat has nothing to set
    EXPECT_EQ (reports, 0);
}

TEST (MovementPhraseModel, SkewWarpsTheStampPhase)
{
    // sawUp returns its phase, so the result shows the warp itself. The expected powers fit an
    // exponent of 1 + 4 * |skew|: skew 0.5 cubes the phase, turning 0.5 into 0.125, and a negative
    // skew mirrors the curve. The last row needs a tiny skew to count as none, because an exponent
    // of 1.0002 would move t = 0.1 by about 0.00005, more than the tolerance.
    const struct { float skew; std::function<float (float)> expected; } cases[] {
        { 1.0f, [] (float t) { return std::pow (t, 5.0f); } },
        { -1.0f, [] (float t) { return 1.0f - std::pow (1.0f - t, 5.0f); } },
        { 0.5f, [] (float t) { return std::pow (t, 3.0f); } },
        { 0.00005f, [] (float t) { return t; } },
    };
    for (const auto& c : cases)
    {
        PhraseModel m (flatPhrase (0.5f), 1);
        m.stampShapeOverBeats ("sawUp", 0, 0);
        m.beatSkews[0] = c.skew;
        for (float t : { 0.1f, 0.5f, 0.9f })
            EXPECT_NEAR (m.evaluateBeatAt (0, t), c.expected (t), 1.0e-5f) << "skew " << c.skew << " t " << t;
    }
}

TEST (MovementPhraseModel, AmountScalesAroundTheCentreAndTheResultIsClamped)
{
    PhraseModel m (flatPhrase (0.5f), 1);
    m.stampShapeOverBeats ("stairs", 0, 0);
    EXPECT_FLOAT_EQ (m.evaluateBeatAt (0, 1.0f), 1.0f);   // 4/3 before the amount
    // The amount scales the distance from 0.5. At phase 0.5 stairs gives 2/3, which is 1/6 above
    // the centre, so an amount of -1 puts it 1/6 below, at 1/3.
    m.beatAmounts[0] = -1.0f;
    EXPECT_NEAR (m.evaluateBeatAt (0, 0.5f), 1.0f - 2.0f / 3.0f, 1.0e-6f);
    m.beatAmounts[0] = 0.0f;
    EXPECT_FLOAT_EQ (m.evaluateBeatAt (0, 0.9f), 0.5f);
    EXPECT_FLOAT_EQ (m.effectiveBeatAmount (7), 1.0f);    // outside the phrase: neutral
    EXPECT_FLOAT_EQ (m.evaluateBeatAt (-1, 0.5f), 0.5f);
}

TEST (MovementPhraseModel, FirstStampLeavesTheRestOfThePhraseAsItWas)
{
    // The uneven phrase jumps from point to point (0, 0.37, 0.74, 0.10 for k = 0 to 3), so any
    // smoothing or resampling would show.
    const struct { const char* name; MovementPhrase phrase; } phrases[] {
        { "sine", makeMovementPattern (pattern ("Sine Phrase"), 0.5f) },
        { "pulse", makeMovementPattern (pattern ("Rhythmic Pulse"), 0.0f) },
        { "uneven", phraseOf ([] (int k) { return (float) ((k * 37) % 101) / 100.0f; }) },
    };
    for (const auto& p : phrases)
    {
        // Stamping rebuilds the phrase, and the loaded values must come through that. Beat 1 is
        // left out of the check because its join with the stamp may be blended.
        PhraseModel m (p.phrase, 4);
        ASSERT_EQ (m.phrase, p.phrase) << p.name;
        m.stampShapeOverBeats ("sawUp", 0, 0);
        for (int k = 2 * 64; k < movementPhrasePoints; ++k)
            ASSERT_NEAR (m.phrase[(size_t) k], p.phrase[(size_t) k], 1.0e-6f) << p.name << " point " << k;
    }
}

TEST (MovementPhraseModel, FastStrokeMakesEveryCrossedBeatDrawn)
{
    PhraseModel m (flatPhrase (0.5f), 1);
    m.stampShapeOverBeats ("square", 0, 0);
    m.stampShapeOverBeats ("square", 1, 1);
    m.stampShapeOverBeats ("square", 2, 2);
    m.stampShapeOverBeats ("square", 3, 3);

    // No event falls in beat 1, so its points come only from the straight line between the two
    // ends: point 384 gets 0.6 * 284 / 600 = 0.284. Handling just the end points would leave the
    // square there.
    m.drawStroke (100, 0.0f, 700, 0.6f);   // two pointer events, from beat 0 to beat 2
    for (int b = 0; b <= 2; ++b)
    {
        EXPECT_FALSE (m.isStamped (b)) << b;
        EXPECT_EQ (m.beatLabels[(size_t) b], "Custom") << b;
    }
    EXPECT_TRUE (m.isStamped (3));
    for (int k : { 300, 384, 450 })   // inside beat 1, away from the joins
        EXPECT_NEAR (m.phrase[(size_t) k], 0.6f * (float) (k - 100) / 600.0f, 1.0e-5f) << k;

    // The layers are compared exactly, so interpolation must not round differently when the same
    // line is drawn from right to left.
    PhraseModel leftwards (flatPhrase (0.5f), 1);
    leftwards.drawStroke (700, 0.6f, 100, 0.0f);
    PhraseModel rightwards (flatPhrase (0.5f), 1);
    rightwards.drawStroke (100, 0.0f, 700, 0.6f);
    EXPECT_EQ (leftwards.drawnLayer, rightwards.drawnLayer);
}

TEST (MovementPhraseModel, ClearingResetsOnlyTheClearedBeatsOwnPoints)
{
    PhraseModel m (flatPhrase (0.5f), 1);
    m.drawStroke (0, 0.9f, 1024, 0.9f);
    const auto before = m.phrase;
    m.clearBeatOrSpan (1);

    for (int k = 0; k < 256; ++k)
        ASSERT_FLOAT_EQ (m.phrase[(size_t) k], before[(size_t) k]) << "beat 0 point " << k;
    for (int k = 512; k < 768; ++k)
        ASSERT_FLOAT_EQ (m.phrase[(size_t) k], before[(size_t) k]) << "beat 2 point " << k;
    for (int k = 257; k <= 511; ++k)
        ASSERT_FLOAT_EQ (m.drawnLayer[(size_t) k], 0.5f) << k;
    // Points 256 and 512 are shared with beats 0 and 2. Resetting them would pull down the edges
    // of beats that were not cleared.
    EXPECT_FLOAT_EQ (m.drawnLayer[256], 0.9f);
    EXPECT_FLOAT_EQ (m.drawnLayer[512], 0.9f);
    EXPECT_FALSE (m.beatHasContent (1));

    m.clearBeatOrSpan (3);   // the last beat takes the phrase's end point with it
    EXPECT_FLOAT_EQ (m.drawnLayer[1024], 0.5f);
    EXPECT_FLOAT_EQ (m.drawnLayer[768], 0.9f);
}

TEST (MovementPhraseModel, ClearingInsideAStampClearsTheWholeStamp)
{
    // The loaded level is 0.8, so finding 0.5 afterwards shows that clearing writes the centre
    // value and does not bring the loaded phrase back.
    PhraseModel m (flatPhrase (0.8f), 4);
    m.stampShapeOverBeats ("sine", 4, 7);
    m.clearBeatOrSpan (6);
    for (int b = 4; b <= 7; ++b)
        EXPECT_FALSE (m.beatHasContent (b)) << b;
    for (int k = 4 * 64 + 1; k < 8 * 64; ++k)
        ASSERT_FLOAT_EQ (m.drawnLayer[(size_t) k], 0.5f) << k;

    PhraseModel longer (flatPhrase (0.5f), 4);
    longer.stampShapeOverBeats ("triangle", 2, 7);
    longer.stampShapeOverBeats ("pulse", 4, 5);   // over part of the older stamp: all of it goes
    // The rest of the triangle has to go too, or beats 6 and 7 would still count from a head at
    // beat 2 whose span has been broken.
    for (int b : { 2, 3, 6, 7 })
        EXPECT_FALSE (longer.beatHasContent (b)) << b;
    EXPECT_EQ (longer.stampSpans[4], 2);
    EXPECT_EQ (longer.stampShapeIds[5], "pulse");
}

TEST (MovementPhraseModel, ShorterPhraseKeepsTheStampsBeyondIt)
{
    PhraseModel m (flatPhrase (0.5f), 4);
    m.stampShapeOverBeats ("sine", 4, 15);
    m.setSelectedBeat (7);
    int reported = 99;
    m.onBeatSelected = [&] (int b) { reported = b; };
    // One bar leaves beats 0 to 3. The selection on beat 7 is dropped and reported, but the stamp
    // on beats 4 to 15 only stops contributing to the phrase; its data stays and shows again at
    // four bars.
    m.setMovementBarCount (1);
    EXPECT_EQ (m.selectedBeat, -1);
    EXPECT_EQ (reported, -1);
    EXPECT_EQ (m.phrase, flatPhrase (0.5f));
    m.setMovementBarCount (4);
    EXPECT_TRUE (m.isStamped (15));
    EXPECT_EQ (m.stampSpans[4], 12);
}

TEST (MovementPhraseModel, LoadingAPhraseRemovesEveryStamp)
{
    PhraseModel m (flatPhrase (0.5f), 2);
    m.stampShapeOverBeats ("sine", 0, 3);
    int sent = 0;
    m.onPhraseChanged = [&] (const MovementPhrase&) { ++sent; };
    auto values = makeMovementPattern (pattern ("Slow Rise"), 0.0f);
    values[10] = 1.7f;
    m.loadPhrase (values);
    EXPECT_EQ (sent, 1);
    EXPECT_FLOAT_EQ (m.phrase[10], 1.0f);
    // All beat slots are checked, not just the eight that two bars use, because a stamp left
    // beyond them would reappear when the phrase is lengthened.
    for (int b = 0; b < movementMaxBeats; ++b)
        ASSERT_FALSE (m.beatHasContent (b)) << b;
    m.setMovementBarCount (16);
    EXPECT_EQ (m.phrase, m.drawnLayer);
}

TEST (MovementPhraseTransforms, RewriteTheWholePhrase)
{
    MovementPhrase spike = flatPhrase (0.0f);
    spike[0] = 1.0f;
    // Smoothing reaches four points each way and wraps around the ends, so the spike at point 0
    // also lifts points 1021 to 1024.
    const auto smoothed = transform ("Smooth").apply (spike);
    for (int k : { 1, 2, 3, 4, 1021, 1022, 1023, 1024 })
        EXPECT_GT (smoothed[(size_t) k], 0.0f) << k;
    for (int k = 5; k <= 1020; ++k)
        ASSERT_FLOAT_EQ (smoothed[(size_t) k], 0.0f) << k;

    // The levels are 0/7 to 7/7, rounded to the nearest: 0.5 * 7 = 3.5 goes up to 4, and 0.07 * 7
    // = 0.49 goes down to 0.
    const auto quantised = transform ("8 Steps").apply (phraseOf ([] (int k) { return k == 0 ? 0.5f : 0.07f; }));
    EXPECT_FLOAT_EQ (quantised[0], 4.0f / 7.0f);
    EXPECT_FLOAT_EQ (quantised[1], 0.0f);

    const auto rise = makeMovementPattern (pattern ("Slow Rise"), 0.0f);
    const auto reversed = transform ("Reverse").apply (rise);
    EXPECT_FLOAT_EQ (reversed[0], 1.0f);
    EXPECT_FLOAT_EQ (reversed[512], rise[512]);
    EXPECT_FLOAT_EQ (transform ("Invert").apply (rise)[256], 0.75f);

    // The range 0.25 to 0.75 is stretched to 0..1. A flat phrase has no range to divide by, so it
    // gives 0.5 whatever its level.
    const auto normalised = transform ("Normalise").apply (phraseOf ([] (int k) { return 0.25f + 0.5f * (float) k / 1024.0f; }));
    EXPECT_FLOAT_EQ (normalised[0], 0.0f);
    EXPECT_FLOAT_EQ (normalised[1024], 1.0f);
    EXPECT_EQ (transform ("Normalise").apply (flatPhrase (0.8f)), flatPhrase (0.5f));
}

TEST (MovementPhrasePatterns, GeneratedPhrases)
{
    const auto pulse = makeMovementPattern (pattern ("Rhythmic Pulse"), 0.0f);
    for (int k = 0; k <= 38; ++k)
        EXPECT_FLOAT_EQ (pulse[(size_t) k], 1.0f) << k;
    for (int k = 39; k <= 127; ++k)
        EXPECT_FLOAT_EQ (pulse[(size_t) k], 0.0f) << k;
    EXPECT_FLOAT_EQ (pulse[1024], 1.0f);

    // One full cycle over the phrase, with the peak at a quarter and the trough at three quarters.
    const auto sine = makeMovementPattern (pattern ("Sine Phrase"), 0.0f);
    EXPECT_NEAR (sine[0], 0.5f, 1.0e-6f);
    EXPECT_NEAR (sine[256], 1.0f, 1.0e-6f);
    EXPECT_NEAR (sine[768], 0.0f, 1.0e-6f);
    EXPECT_NEAR (sine[1024], 0.5f, 1.0e-5f);

    const auto bounce = makeMovementPattern (pattern ("Double Bounce"), 0.0f);
    EXPECT_FLOAT_EQ (bounce[256], 1.0f);
    EXPECT_FLOAT_EQ (bounce[512], 0.0f);

    EXPECT_EQ (makeMovementPattern (pattern ("Flat / Neutral"), 0.5f), flatPhrase (0.5f));
    EXPECT_EQ (makeMovementPattern (pattern ("Flat / Neutral"), 0.0f), flatPhrase (0.0f));
    EXPECT_FLOAT_EQ (makeMovementPattern (pattern ("Slow Fall"), 0.0f)[1024], 0.0f);
}

TEST (MovementPhraseHistory, KeepsTwentyDistinctStepsAndSkipsRepeats)
{
    PhraseModel m (flatPhrase (0.5f), 4);
    MovementPhraseHistory h;
    h.pushUndo (m.capture());
    h.pushUndo (m.capture());
    EXPECT_EQ (h.undoSnapshots.size(), 1u);

    // The first push repeats the stored state and is skipped. The other 20 are new, so 21 distinct
    // states meet a limit of 20.
    for (int edit = 0; edit < 21; ++edit)
    {
        h.pushUndo (m.capture());
        // Beats repeat after 16 edits, and the amount keeps those states distinct: edit 16 is on
        // beat 0 again, with 0.9 instead of 0.1.
        m.stampShapeOverBeats ("sine", edit % 16, edit % 16);
        m.setBeatAmountAndSkew (edit % 16, 0.1f + 0.05f * (float) edit, 0.0f);
    }
    EXPECT_EQ (h.undoSnapshots.size(), 20u);

    int undone = 0;
    // Each undo hands over the current state so that a redo can return to it. The loop ends when
    // no step is left to take.
    while (auto s = h.takeUndo (m.capture()))
    {
        m.restore (*s);
        ++undone;
    }
    EXPECT_EQ (undone, 20);
    EXPECT_FALSE (h.canUndo());
    EXPECT_TRUE (h.canRedo());
}

TEST (MovementPhraseHistory, UndoAndRedoReturnToTheSameState)
{
    PhraseModel m (flatPhrase (0.5f), 2);
    MovementPhraseHistory h;
    h.pushUndo (m.capture());
    m.stampShapeOverBeats ("trill", 1, 3);
    h.pushUndo (m.capture());
    m.clearBeatOrSpan (2);
    const auto edited = m.capture();

    // The model has to be captured before restore() changes it, or the redo side would hold the
    // restored state. Dereferencing the result relies on a step being there.
    m.restore (*h.takeUndo (m.capture()));
    EXPECT_TRUE (m.isStamped (2));
    m.restore (*h.takeRedo (m.capture()));
    EXPECT_TRUE (movementSnapshotsEqual (m.capture(), edited));
    EXPECT_EQ (h.undoSnapshots.size(), 2u);   // as before the undo
    EXPECT_EQ (h.redoSnapshots.size(), 0u);

    m.restore (*h.takeUndo (m.capture()));
    m.restore (*h.takeUndo (m.capture()));
    m.restore (*h.takeRedo (m.capture()));
    EXPECT_EQ (h.redoSnapshots.size(), 1u);   // a redo leaves the rest of its side
    h.pushUndo (m.capture());                 // a new edit drops it
    EXPECT_FALSE (h.canRedo());
}

TEST (MovementPhraseHistory, PasteBringsTheCopiedLengthBack)
{
    PhraseModel m (flatPhrase (0.5f), 4);
    m.setStepRate (3, 7);
    m.stampShapeOverBeats ("bounce", 2, 4);
    MovementPhraseHistory h;
    // The snapshot carries length and step rates as well as stamps, so the paste has to undo both
    // changes made below.
    h.copy (m.capture());

    m.setMovementBarCount (barsForLengthItem (3));
    ASSERT_EQ (m.bars, 8);
    const int barsBefore = m.bars;
    m.setStepRate (3, 1);

    h.pushUndo (m.capture());
    m.restore (*h.copied());
    EXPECT_EQ (m.bars, 4);
    EXPECT_NE (m.bars, barsBefore);
    EXPECT_EQ (lengthItemForBars (m.bars), 2);   // what the length hook hears
    EXPECT_EQ (m.stepRate (3), 7);
    EXPECT_TRUE (m.isStamped (4));

    m.restore (*h.takeUndo (m.capture()));
    EXPECT_EQ (m.bars, 8);
}

TEST (MovementPhraseHistory, ClearGoesToTheNeutralLevel)
{
    for (float neutral : { 0.5f, 0.0f })
    {
        PhraseModel m (flatPhrase (0.7f), 2);
        m.stampShapeOverBeats ("square", 0, 2);
        m.setBeatAmountAndSkew (0, -0.5f, 0.4f);
        // The neutral snapshot is made from the current one and keeps its length. Amount and skew
        // return to 1 and 0 whichever neutral level is asked for.
        m.restore (makeNeutralSnapshot (m.capture(), neutral));
        EXPECT_EQ (m.phrase, flatPhrase (neutral));
        EXPECT_EQ (m.drawnLayer, flatPhrase (neutral));
        EXPECT_FALSE (m.beatHasContent (0));
        EXPECT_FLOAT_EQ (m.beatAmounts[0], 1.0f);
        EXPECT_FLOAT_EQ (m.beatSkews[0], 0.0f);
        EXPECT_EQ (m.bars, 2);
    }
}

TEST (MovementPhraseLength, ItemsAndBars)
{
    const struct { int item, bars; } cases[] { { 0, 1 }, { 1, 2 }, { 2, 4 }, { 3, 8 }, { 4, 16 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (barsForLengthItem (c.item), c.bars);
        EXPECT_EQ (lengthItemForBars (c.bars), c.item);
    }
    // Items outside the list mean one bar. A count that matches no item, such as 3, gives item 0,
    // while 20, above the longest length, gives the last item.
    EXPECT_EQ (barsForLengthItem (-1), 1);
    EXPECT_EQ (barsForLengthItem (5), 1);
    EXPECT_EQ (lengthItemForBars (3), 0);
    EXPECT_EQ (lengthItemForBars (20), 4);
}
