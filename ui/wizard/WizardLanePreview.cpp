// The movement steps' lane previews: the curve a lane's source plays, its live playhead and dot,
// the caption chip and the destination's live tick.
#include "ui/wizard/WizardLanePreview.h"

#include "core/TAVOAudioProcessor.h"
#include "parameters/SyncDivisions.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/WizardRoutes.h"
#include "ui/wizard/WizardSliders.h"
#include "ui/wizard/WizardTexts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    // The phase p counts cycles from 0 to 1, so a sine term multiplies it by a full turn; whole
    // multiples of twoPi end the cycle where it began.
    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    constexpr double pi = juce::MathConstants<double>::pi;

    // A NaN would pass through juce::jlimit, because both of its comparisons are false, and end up
    // in the drawing coordinates. The readers therefore turn non-finite readings into 0 before
    // anything limits them.
    float finiteOrZero (float v) noexcept { return std::isfinite (v) ? v : 0.0f; }

    double clampUnit (double v) noexcept { return juce::jlimit (-1.0, 1.0, v); }

    // Rounds towards minus infinity, while a plain cast rounds towards zero: -0.5 gives -1 here
    // and not 0.
    int floorIndex (double v) noexcept { return (int) std::floor (v); }

    // Staircase of n equal steps from -1 up to 1. With n = 4 the levels are -1, -1/3, 1/3 and 1; p
    // = 0.5 gives index 2 and so 2 * 2 / 3 - 1 = 1/3. n must be at least 2, or the division is by
    // zero.
    double stepShape (double p, int n) noexcept
    {
        // The upper limit keeps p = 1 on the last step instead of opening a step n above 1.
        return 2.0 * juce::jlimit (0, n - 1, floorIndex (n * p)) / (double) (n - 1) - 1.0;
    }

    // Splits the cycle into n equal parts, high on even ones and low on odd ones. For n = 8, p =
    // 0.3 falls in part 2 and gives 1, p = 0.4 falls in part 3 and gives -1.
    double gateShape (double p, int n) noexcept
    {
        return (juce::jmin (floorIndex (n * p), n - 1) % 2) != 0 ? -1.0 : 1.0;
    }

    // Step number 0..7 of an eight-step stair; the shapes that use it scale it by 2 / 7 to span
    // -1..1. At p = 0.5 the step is 4, which a rising stair shows as about 0.14.
    double stair (double p) noexcept { return (double) juce::jlimit (0, 7, floorIndex (8.0 * p)); }

    // Reads a text of twelve characters as on/off parts of the cycle. In "100101001000", p = 0.25
    // reads character 3, a '1', and gives 1.
    double patternShape (const char* pattern, double p) noexcept
    {
        // The index limit is fixed at 11, so a pattern shorter than twelve characters would be
        // read past its end.
        return pattern[juce::jlimit (0, 11, floorIndex (12.0 * p))] == '1' ? 1.0 : -1.0;
    }

    // Widens the float hash to double, so the shape formulas stay in one type until the final
    // conversion. The second argument selects a separate sequence for each shape that uses noise.
    double hash (int n, std::uint32_t m) noexcept { return (double) wizardShapeHash (n, m); }

    // One row per shape, in the order of the shape names; Custom (22) reads the drawn shape and
    // has no formula here.
    struct ShapeRow
    {
        const char* name;
        // Takes the phase in [0, 1) and returns the shape's value. It is a plain function pointer,
        // so the lambdas in the table can't capture anything; the Custom row holds nullptr here.
        double (*value) (double);
        // True when the result is to be limited to -1..1 after the formula. Jitter shows the need:
        // a sine near 1 plus up to 0.28 of noise would leave the range.
        bool clamped;
    };

    // clang-format off
    constexpr ShapeRow shapeRows[] = {
        { "Sine",              [] (double p) { return std::sin (twoPi * p); },                                   false },
        { "Triangle",          [] (double p) { return 1.0 - 4.0 * std::abs (p - 0.5); },                         false },
        { "Saw Up",            [] (double p) { return 2.0 * p - 1.0; },                                          false },
        { "Saw Down",          [] (double p) { return 1.0 - 2.0 * p; },                                          false },
        { "Square",            [] (double p) { return p < 0.5 ? 1.0 : -1.0; },                                   false },
        { "Pulse 25%",         [] (double p) { return p < 0.25 ? 1.0 : -1.0; },                                  false },
        { "Pulse 10%",         [] (double p) { return p < 0.1 ? 1.0 : -1.0; },                                   false },
        { "Ramp",              [] (double p) { return 2.0 * p * p - 1.0; },                                      true  },
        { "Exp Up",            [] (double p) { return 2.0 * p * p * p - 1.0; },                                  true  },
        { "Exp Down",          [] (double p) { return 1.0 - 2.0 * std::pow (1.0 - p, 3.0); },                    true  },
        { "Log Up",            [] (double p) { return 2.0 * std::log (1.0 + 9.0 * p) / std::log (10.0) - 1.0; }, false },
        { "Log Down",          [] (double p) { return 1.0 - 2.0 * std::log (1.0 + 9.0 * (1.0 - p)) / std::log (10.0); }, false },
        { "Sample Hold",       [] (double p) { return hash (floorIndex (12.0 * p), 0x1212c9f0u); },              false },
        { "Random Smooth",     [] (double p) {
                                   // Eight segments per cycle. At p = 0.3, 8p is 2.4, so the
                                   // segment j is 2 and the position s within it is 0.4.
                                   const int j = floorIndex (8.0 * p);
                                   const double s = 8.0 * p - j;
                                   // A segment runs from the previous hash to its own, so
                                   // neighbours meet at the same value. Segment 0 starts from the
                                   // hash of -1, which the unsigned arithmetic accepts.
                                   const double a = hash (j - 1, 0xa7dc0459u), b = hash (j, 0xa7dc0459u);
                                   // The smoothstep weight s * s * (3 - 2s) has zero slope at both
                                   // ends, which hides the joints; s = 0.4 gives a weight of
                                   // 0.352.
                                   return a + (b - a) * s * s * (3.0 - 2.0 * s); },                             false },
        { "Step 4",            [] (double p) { return stepShape (p, 4); },                                       false },
        { "Step 8",            [] (double p) { return stepShape (p, 8); },                                       false },
        { "Step 16",           [] (double p) { return stepShape (p, 16); },                                      false },
        { "Half Sine",         [] (double p) { return 2.0 * std::sin (pi * p) - 1.0; },                          false },
        { "Rectified",         [] (double p) { return 2.0 * std::abs (std::sin (twoPi * p)) - 1.0; },            false },
        { "Inverted Sine",     [] (double p) { return std::sin (-twoPi * p); },                                  false },
        { "Trapezoid",         [] (double p) {
                                   // Rises over the first fifth, holds 1 and falls over the last
                                   // fifth. p = 0.1 gives u = 0.5, which the next line maps to 0.
                                   const double u = p < 0.2 ? p / 0.2 : (p < 0.8 ? 1.0 : 1.0 - (p - 0.8) / 0.2);
                                   return 2.0 * u - 1.0; },                                                     false },
        { "Bounce",            [] (double p) { return 1.0 - 2.0 * std::abs (2.0 * p - 1.0); },                   false },
        { "Custom",            nullptr,                                                                          false },
        { "Stair Up",          [] (double p) { return 2.0 * stair (p) / 7.0 - 1.0; },                            false },
        { "Stair Down",        [] (double p) { return 1.0 - 2.0 * stair (p) / 7.0; },                            false },
        { "Sine Fold",         [] (double p) { return std::sin (twoPi * p) * std::sin (2.0 * twoPi * p); },      false },
        { "Jitter",            [] (double p) { return std::sin (twoPi * p) + 0.28 * hash (floorIndex (24.0 * p), 0xac564b05u); }, true },
        { "Chaos",             [] (double p) { return std::sin (twoPi * (p + 0.2 * std::sin (3.0 * twoPi * p))); }, false },
        { "Wobble",            [] (double p) { return 0.72 * std::sin (twoPi * p) + 0.28 * std::sin (3.0 * twoPi * p); }, false },
        { "Double Sine",       [] (double p) { return (std::sin (twoPi * p) + std::sin (2.0 * twoPi * p)) / 2.0; }, false },
        { "Triple Sine",       [] (double p) {
                                   // The three weights add up to 1, so the sum stays within -1..1
                                   // without the clamp flag.
                                   return 0.45 * std::sin (twoPi * p) + 0.33 * std::sin (2.0 * twoPi * p)
                                          + 0.22 * std::sin (3.0 * twoPi * p); },                               false },
        { "Sine Rise",         [] (double p) { return (0.25 + 0.75 * p) * std::sin (twoPi * p); },               true  },
        { "Sine Dip",          [] (double p) { return 1.0 - 2.0 * std::abs (std::sin (twoPi * p)); },            false },
        { "Gate 8",            [] (double p) { return gateShape (p, 8); },                                       false },
        { "Gate 16",           [] (double p) { return gateShape (p, 16); },                                      false },
        { "Swing Step",        [] (double p) { return std::fmod (p, 0.375) < 0.18 ? 1.0 : -1.0; },               false },
        { "Euclid 5",          [] (double p) { return patternShape ("100101001000", p); },                       false },
        { "Euclid 7",          [] (double p) { return patternShape ("101101011010", p); },                       false },
        { "Downbeat Pulse",    [] (double p) { return p < 0.16 ? 1.0 : -0.6; },                                  false },
        { "Offbeat Pulse",     [] (double p) { return p > 0.45 && p < 0.62 ? 1.0 : -0.6; },                      false },
        { "Sidechain Pump",    [] (double p) { return 1.0 - 2.0 * std::pow (1.0 - p, 3.0); },                    false },
        { "Pluck Decay",       [] (double p) { return 2.0 * std::exp (-5.0 * p) - 1.0; },                        false },
        { "Reverse Pluck",     [] (double p) { return 2.0 * std::exp (-5.0 * (1.0 - p)) - 1.0; },                false },
        { "Hold Drop",         [] (double p) { return p < 0.68 ? 1.0 : 1.0 - 2.0 * (p - 0.68) / 0.32; },         false },
        { "Riser",             [] (double p) { return 2.0 * p - 1.0; },                                          false },
        { "Fall",              [] (double p) { return 1.0 - 2.0 * p; },                                          false },
        { "Heartbeat",         [] (double p) { return p < 0.12 || (p > 0.22 && p < 0.31) ? 1.0 : -0.72; },       false },
        { "Flutter",           [] (double p) { return (1.0 - 0.45 * p) * std::sin (8.0 * twoPi * p); },         false },
        { "Crescendo Steps",   [] (double p) { return 2.0 * stair (p) / 7.0 - 1.0; },                            false },
        { "Decrescendo Steps", [] (double p) { return 1.0 - 2.0 * stair (p) / 7.0; },                            false },
        { "Soft Square",       [] (double p) { return std::tanh (3.25 * std::sin (twoPi * p)) / std::tanh (3.25); }, false },
        { "Shark Fin",         [] (double p) { return p < 0.16 ? 2.0 * p / 0.16 - 1.0 : 1.0 - 2.0 * (p - 0.16) / 0.84; }, true },
        { "Damped Bounce",     [] (double p) { return 2.0 * std::abs (std::sin (5.0 * pi * p)) * std::exp (-2.8 * p) - 1.0; }, true },
        { "Triplet Pulse",     [] (double p) { return 3.0 * p - std::floor (3.0 * p) < 0.28 ? 1.0 : -1.0; },     false },
    };
    // clang-format on
    static_assert (std::size (shapeRows) == (size_t) wizardLfoShapeCount);

    // The drawn shape (0..1) at a position 0..1024, joined linearly between its points.
    double interpolatedPoint (const std::array<float, 1025>& shape, double position, bool hold) noexcept
    {
        // Limits the index only, not the position. A negative position would extrapolate from the
        // first two points, so callers have to pass 0 or more.
        const int i0 = juce::jlimit (0, 1024, floorIndex (position));
        // Holding returns the point at or below the position, so 512.75 reads point 512 and the
        // curve shows flat steps.
        if (hold)
            return shape[(size_t) i0];
        // At the last point both indices become 1024, the difference is 0 and nothing past the
        // array is read. Elsewhere this is the next point: position 512.25 mixes points 512 and
        // 513 with weight 0.25.
        const int i1 = juce::jmin (i0, 1023) + 1;
        return shape[(size_t) i0] + (shape[(size_t) i1] - shape[(size_t) i0]) * (position - i0);
    }

    // Colours are written as 0xAARRGGBB; the alpha 0xdd makes the chip about 87 percent opaque, so
    // the curve below stays faintly visible.
    constexpr juce::uint32 captionFill = 0xdd0f171f;
    constexpr juce::uint32 captionText = 0xffe8eef2;
    constexpr float captionHeight = 17.0f;
} // namespace

//==============================================================================
WizardLaneReading readWizardLaneSource (const TAVOAudioProcessor& processor, int source, int laneIndex)
{
    const auto& meters = processor.getEngineMeters();
    // The movement source has a single playhead, so the lane index plays no part in this branch.
    if (source == wizardMovementSource)
        return { finiteOrZero (meters.movementPlayhead.get()),
                 finiteOrZero (processor.getModulationSnapshot().sourceValue (wizardMovementSource)) };

    // Any index above 0 reads the second LFO, and zero or less the first, so the array index is 0
    // or 1 whatever the caller passes.
    const size_t lfo = laneIndex <= 0 ? 0 : 1;
    return { finiteOrZero (meters.lfoPhase[lfo].get()), finiteOrZero (meters.lfoOutput[lfo].get()) };
}

// Deterministic: the same n and m give the same value on each repaint, so the random shapes stand
// still instead of flickering.
float wizardShapeHash (std::int32_t n, std::uint32_t m) noexcept
{
    // n is made unsigned before the multiplication, so negative n and large products wrap; in
    // signed arithmetic the overflow would be undefined.
    std::uint32_t h = (std::uint32_t) n * 747796405u + m;
    // The top four bits choose the shift, from 4 to 19, so it stays below the 32-bit width.
    h = (h ^ (h >> ((h >> 28) + 4u))) * 277803737u;
    // A 10-bit and a 16-bit number are combined by exclusive or into 0..65535. Dividing by 32767.5
    // and subtracting 1 maps 0 to -1 and 65535 to 1.
    return (float) ((double) ((h >> 22) ^ (h & 65535u)) / 32767.5 - 1.0);
}

float wizardLfoShapeValue (int shapeIndex, float phase, const std::array<float, 1025>& customShape) noexcept
{
    const double p = phase;
    // The drawn shape is stored as 0..1 and becomes -1..1 here, so 0.75 reads 0.5. This branch
    // limits the phase itself, whereas the formula shapes rely on the caller to keep it in [0, 1).
    if (shapeIndex == wizardCustomShapeIndex)
        return (float) (2.0 * interpolatedPoint (customShape, juce::jlimit (0.0, 1.0, p) * 1024.0, false) - 1.0);

    // The static_assert on the table size makes this limit valid for the array; a new shape needs
    // both a row and a higher count.
    const auto& row = shapeRows[(size_t) juce::jlimit (0, wizardLfoShapeCount - 1, shapeIndex)];
    // Custom returned above, so this protects against calling an empty pointer should another row
    // without a formula be added.
    if (row.value == nullptr)
        return 0.0f;
    const double v = row.value (p);
    return (float) (row.clamped ? clampUnit (v) : v);
}

float wizardMovementCurveValue (const std::array<float, 1025>& shape, float t, bool bipolar, bool invert,
                                bool hardSteps, float amount) noexcept
{
    // Hard steps switch off the interpolation. Only the upper end of t is limited, so t has to be
    // 0 or more, as the drawing loop guarantees.
    const double s = interpolatedPoint (shape, juce::jmin ((double) t, 1.0) * 1024.0, hardSteps);
    // Inversion mirrors within the lane's range: around 0.5 when unipolar, around 0 when bipolar.
    // A point of 0.75 gives 0.75 or inverted 0.25 as unipolar, and 0.5 or inverted -0.5 as
    // bipolar.
    const double u = invert ? (bipolar ? 1.0 - 2.0 * s : 1.0 - s) : (bipolar ? 2.0 * s - 1.0 : s);
    return (float) (amount * u);
}

float wizardLfoCurveValue (const WizardLfoCurveSettings& settings, float t, const std::array<float, 1025>& customShape) noexcept
{
    // Subtracting the floor wraps the shifted position into one cycle, also for negative sums: t =
    // 0.9 with start 0.25 gives 0.15, and -0.1 would give 0.9.
    const double shifted = (double) t + (double) settings.start;
    // A fraction just below 1 must not round up to 1 as a float: the shapes take [0, 1).
    const auto phase = juce::jmin ((float) (shifted - std::floor (shifted)), std::nextafter (1.0f, 0.0f));
    const float f = wizardLfoShapeValue (settings.shapeIndex, phase, customShape);
    // Shapes are centred on 0, so a change of sign inverts them. Depth 0 flattens the curve to the
    // centre line.
    return (settings.invert ? -f : f) * juce::jlimit (0.0f, 1.0f, settings.depth);
}

float wizardLanePreviewY (juce::Rectangle<float> area, float value) noexcept
{
    // The factor 0.42 leaves 8 percent of the height free above and below. In an area 100 high
    // starting at y = 0, the value 1 lies at 8, 0 at 50 and -1 at 92.
    return area.getY() + area.getHeight() / 2.0f - 0.42f * area.getHeight() * juce::jlimit (-1.0f, 1.0f, value);
}

float wizardLanePlayheadX (juce::Rectangle<float> area, float phase) noexcept
{
    // Without the limit a phase outside 0..1 would put the playhead beside the area.
    return area.getX() + area.getWidth() * juce::jlimit (0.0f, 1.0f, phase);
}

juce::String wizardLaneCaptionText (int source, int laneIndex, int destination, int shapeIndex,
                                    const juce::StringArray& shapeNames, bool syncOn, int syncDivision)
{
    auto text = wizardLaneSourceName (source) + " -> " + wizardDestinationName (destination);
    // Returns before the shape names are read, so a movement lane can pass an empty list and a
    // placeholder index.
    if (source == wizardMovementSource)
        return text;

    text << "  " << shapeNames[shapeIndex];   // outside the names: the empty text
    // Without the check for an empty table the upper limit would be -1, below the lower one. Only
    // the first lane shows a division, whatever the sync state is.
    if (laneIndex <= 0 && syncOn && ! syncDivisionNames.isEmpty())
        text << "  " << syncDivisionNames[juce::jlimit (0, syncDivisionNames.size() - 1, syncDivision)];
    return text;
}

juce::Rectangle<float> wizardLaneCaptionChip (juce::Rectangle<float> area, float captionY, const juce::String& text)
{
    const auto characters = (float) text.length();
    // Estimates the width from the character count instead of measuring the font. Twenty
    // characters ask for 132; in an area 120 wide the chip stops at 112, which leaves 4 on each
    // side.
    const float width = juce::jmin (18.0f + 5.7f * characters, area.getWidth() - 8.0f);
    return { area.getX() + 4.0f, captionY, width, captionHeight };
}

bool wizardLaneDestinationHasTick (int destination, int destinationNameCount) noexcept
{
    // Excludes 0 and numbers without a name. With a table of 100 names, destination 120 gets no
    // tick although the ranges below contain it.
    if (destination < 1 || destination >= juce::jmin (destinationNameCount, 193))
        return false;
    return destination <= 9 || (destination >= 38 && destination <= 168);
}

std::optional<float> readWizardLaneDestination (const TAVOAudioProcessor& processor, int destination)
{
    // An empty result means that no tick is drawn, while a value of 0 still draws one at the
    // bottom. A non-finite value also reads 0 and keeps its tick.
    if (! wizardLaneDestinationHasTick (destination, kelo::ui::modulationDestinationNames.size()))
        return std::nullopt;

    const auto& snapshot = processor.getModulationSnapshot();
    // These four destinations are read as macros 0..3, so destination 40 reads macro 2.
    if (destination >= 38 && destination <= 41)
        return finiteOrZero (snapshot.macroValue (destination - 38));
    return finiteOrZero (snapshot.destinationValue (destination));
}

juce::Rectangle<float> wizardLaneTickDot (juce::Rectangle<float> area, float value) noexcept
{
    const float h = area.getHeight();
    // The offsets centre the 6-pixel dot 2 pixels inside the right edge, where the tick line is
    // drawn. With a height of 100 and the bottom at 100, the value 0.25 gives a top of 72 and a
    // centre of 75.
    return { area.getRight() - 5.0f, area.getBottom() - juce::jlimit (0.0f, 1.0f, value) * h - 3.0f, 6.0f, 6.0f };
}

//==============================================================================
int laneLfoShapeIndex (const SoundWizardComponent& wizard, int laneIndex)
{
    // The first lane follows the wizard's own field, the second one reads its shape from the
    // parameters below.
    if (laneIndex <= 0)
        return juce::jlimit (0, wizardLfoShapeCount - 1, wizard.lfoShapeIndex);

    // Parameter values arrive as floats, so they are rounded to the nearest integer; a cast would
    // turn 2.9999 into 2.
    const auto extension = (int) std::lround (readParameterValue (wizard.processor, "lfo2ShapeExtension", 0.0f));
    const auto base = (int) std::lround (readParameterValue (wizard.processor, "lfo2Shape", 0.0f));
    // The second LFO spreads its shape over two parameters. A positive extension wins and counts
    // from 1, so extension 1 selects wizardFirstExtensionShape itself; at 0 the base parameter
    // decides.
    const int index = extension > 0 ? extension + wizardFirstExtensionShape - 1 : base;
    return juce::jlimit (0, wizardLfoShapeCount - 1, index);
}

// Paints from back to front: curve, playhead and dot, caption chip, destination tick. Later parts
// cover earlier ones, so the order of the blocks matters.
void drawMovementLanePreview (const WizardLanePreviewContext& context, int source, int laneIndex, int destination,
                              juce::Colour colour, float captionY)
{
    auto& g = context.g;
    auto& wizard = context.wizard;
    auto& processor = wizard.processor;
    const auto area = context.area;
    const bool movement = source == wizardMovementSource;

    // 1. The curve over one cycle or the whole phrase.
    WizardLfoCurveSettings lfo;
    // A movement lane leaves these settings at their defaults, since its curve is taken from the
    // context instead.
    if (! movement)
    {
        // The prefix completes the parameter ids, so the first lane reads "lfoStart" and the
        // second "lfo2Start".
        const juce::String prefix = laneIndex <= 0 ? "lfo" : "lfo2";
        lfo.start = readParameterValue (processor, prefix + "Start", 0.0f);
        lfo.invert = readParameterValue (processor, prefix + "Invert", 0.0f) > 0.5f;
        lfo.depth = juce::jlimit (0.0f, 1.0f, readParameterValue (processor, prefix + "Depth", 0.0f));
        lfo.shapeIndex = laneLfoShapeIndex (wizard, laneIndex);
    }

    juce::Path curve;
    for (int i = 0; i < wizardLanePreviewPoints; ++i)
    {
        // Dividing by one less than the number of points puts the first at 0 and the last at
        // exactly 1, so the curve reaches both edges. For an LFO with start 0, that last point
        // wraps to phase 0 and shows the beginning of the next cycle.
        const float t = (float) i / (float) (wizardLanePreviewPoints - 1);
        const float v = movement ? wizardMovementCurveValue (context.movementShape, t, context.bipolar, context.invert,
                                                             context.hardSteps, context.amount)
                                 : wizardLfoCurveValue (lfo, t, context.customShape);
        const juce::Point<float> point { area.getX() + area.getWidth() * t, wizardLanePreviewY (area, v) };
        if (i == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }
    // A wide stroke at 20 percent opacity lies under the thin solid one as a glow. The cast
    // selects the overload that takes alpha as 0..255; the float overload expects 0..1.
    g.setColour (colour.withAlpha ((juce::uint8) 0x33));
    g.strokePath (curve, juce::PathStrokeType (5.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (colour);
    g.strokePath (curve, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // 2. Playhead and live dot.
    const auto reading = readWizardLaneSource (processor, source, laneIndex);
    // The published phase is used without adding the start offset that the curve applies.
    const float x = wizardLanePlayheadX (area, reading.phase);
    if (area.getHeight() > 0.0f)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0x80));
        // drawVerticalLine takes a whole pixel column, hence the rounding; the dot below keeps the
        // fractional x and moves smoothly.
        g.drawVerticalLine (juce::roundToInt (x), area.getY(), area.getBottom());
    }
    g.setColour (colour);
    // The height comes from the source's live output, not from the curve, so the dot can leave the
    // line. Subtracting the radius of 3.5 centres it.
    g.fillEllipse (x - 3.5f, wizardLanePreviewY (area, reading.value) - 3.5f, 7.0f, 7.0f);

    // 3. Caption chip.
    juce::StringArray shapeNames;
    // The names are needed only in an LFO caption, so a movement lane skips filling them.
    if (! movement)
        fillLfoShapeNames (shapeNames, processor.getParameterState());
    // Passes the same shape index that drew the curve, which keeps the caption and the picture in
    // agreement.
    const auto text = wizardLaneCaptionText (source, laneIndex, destination, lfo.shapeIndex, shapeNames,
                                             wizard.lfoSyncOn, wizard.syncDivision);
    const auto chip = wizardLaneCaptionChip (area, captionY, text);
    g.setColour (juce::Colour (captionFill));
    g.fillRoundedRectangle (chip, 4.0f);
    g.setColour (colour.withAlpha ((juce::uint8) 0xc7));
    g.drawRoundedRectangle (chip, 4.0f, 1.0f);
    g.setColour (juce::Colour (captionText));
    g.setFont (kelo::ui::makeFont ("Avenir Next", 9.0f, juce::Font::bold));
    // The last argument shortens text that doesn't fit with an ellipsis, which matters when the
    // chip was limited to the area's width.
    g.drawText (text, juce::roundToInt (chip.getX()), juce::roundToInt (chip.getY()), juce::roundToInt (chip.getWidth()),
                (int) captionHeight, juce::Justification::centred, true);

    // 4. The destination's live tick.
    if (const auto value = readWizardLaneDestination (processor, destination))
    {
        // A faint track over the full height shows the range, and the solid dot on it marks the
        // current value.
        g.setColour (colour.withAlpha ((juce::uint8) 0x59));
        g.drawLine (area.getRight() - 2.0f, area.getY(), area.getRight() - 2.0f, area.getBottom(), 2.0f);
        g.setColour (colour);
        g.fillEllipse (wizardLaneTickDot (area, *value));
    }
}
} // namespace tavo::ui
