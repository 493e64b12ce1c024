// The movement lanes' preview: the 54 shape functions, the curves, the caption, the lane-2 shape,
// the destination tick and the live playhead over a real processor.
#include <gtest/gtest.h>

#include "support/EditorTestSupport.h"
#include "support/WizardRecipeRig.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/WizardLanePreview.h"
#include "ui/wizard/WizardTexts.h"

#include <cmath>
#include <cstdint>

using tavo::test::WizardRecipeRig;
namespace ui = tavo::ui;

namespace
{
// The drawn custom shape as a ramp c = i / 1024, so "Custom" reads 2P - 1.
std::array<float, 1025> rampShape()
{
    // The 1025 points span 1024 equal steps, so the first is 0 and the last exactly 1. Dividing by
    // a power of two is exact in float, so the ramp adds no rounding of its own: phase 0.25 reads
    // point 256, c = 0.25, and gives -0.5 as in row 22.
    std::array<float, 1025> shape {};
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = (float) i / 1024.0f;
    return shape;
}

// One row serves two tests: the index and values check the shape function, the index and name
// check the parameter's list. Both look up by the index field, not by the row's position, so a
// row's index must be right even if the rows are reordered.
struct ShapeCase
{
    int index;
    const char* name;
    // The order must match casePhases, since the test pairs the two arrays by position. The last
    // phase lies off the quarter points to separate shapes that agree there: Sine Fold and Flutter
    // are both 0 at the four quarters, but -0.1816356 and -0.4687587 at 0.45.
    std::array<float, 5> values;   // at phases 0, 0.25, 0.5, 0.75 and 0.45
};

// Worked out from the shape formulas apart from the code (the hashed rows with their own 32-bit
// wrapping arithmetic); Custom is read from the ramp above.
// clang-format off
const ShapeCase shapeCases[] = {
    {  0, "Sine",              { 0.0f, 1.0f, 0.0f, -1.0f, 0.309017f } },
    {  1, "Triangle",          { -1.0f, 0.0f, 1.0f, 0.0f, 0.8f } },
    {  2, "Saw Up",            { -1.0f, -0.5f, 0.0f, 0.5f, -0.1f } },
    {  3, "Saw Down",          { 1.0f, 0.5f, 0.0f, -0.5f, 0.1f } },
    {  4, "Square",            { 1.0f, 1.0f, -1.0f, -1.0f, 1.0f } },
    {  5, "Pulse 25%",         { 1.0f, -1.0f, -1.0f, -1.0f, -1.0f } },
    {  6, "Pulse 10%",         { 1.0f, -1.0f, -1.0f, -1.0f, -1.0f } },
    {  7, "Ramp",              { -1.0f, -0.875f, -0.5f, 0.125f, -0.595f } },
    {  8, "Exp Up",            { -1.0f, -0.96875f, -0.75f, -0.15625f, -0.81775f } },
    {  9, "Exp Down",          { -1.0f, 0.15625f, 0.75f, 0.96875f, 0.66725f } },
    { 10, "Log Up",            { -1.0f, 0.0237667f, 0.4807254f, 0.7786034f, 0.4065828f } },
    { 11, "Log Down",          { -1.0f, -0.7786034f, -0.4807254f, -0.0237667f, -0.5490339f } },
    { 12, "Sample Hold",       { 0.4144503f, -0.2191958f, -0.6502937f, 0.0693217f, -0.1701534f } },
    { 13, "Random Smooth",     { -0.078172f, 0.4396582f, -0.4650797f, -0.5309071f, -0.2935566f } },
    { 14, "Step 4",            { -1.0f, -0.3333333f, 0.3333333f, 1.0f, -0.3333333f } },
    { 15, "Step 8",            { -1.0f, -0.4285714f, 0.1428571f, 0.7142857f, -0.1428571f } },
    { 16, "Step 16",           { -1.0f, -0.4666667f, 0.0666667f, 0.6f, -0.0666667f } },
    { 17, "Half Sine",         { -1.0f, 0.4142136f, 1.0f, 0.4142136f, 0.9753767f } },
    { 18, "Rectified",         { -1.0f, 1.0f, -1.0f, 1.0f, -0.381966f } },
    { 19, "Inverted Sine",     { 0.0f, -1.0f, 0.0f, 1.0f, -0.309017f } },
    { 20, "Trapezoid",         { -1.0f, 1.0f, 1.0f, 1.0f, 1.0f } },
    { 21, "Bounce",            { -1.0f, 0.0f, 1.0f, 0.0f, 0.8f } },
    { 22, "Custom",            { -1.0f, -0.5f, 0.0f, 0.5f, -0.1f } },
    { 23, "Stair Up",          { -1.0f, -0.4285714f, 0.1428571f, 0.7142857f, -0.1428571f } },
    { 24, "Stair Down",        { 1.0f, 0.4285714f, -0.1428571f, -0.7142857f, 0.1428571f } },
    { 25, "Sine Fold",         { 0.0f, 0.0f, 0.0f, 0.0f, -0.1816356f } },
    { 26, "Jitter",            { -0.1752547f, 1.0f, -0.070501f, -0.8447065f, 0.3560618f } },
    { 27, "Chaos",             { 0.0f, 0.309017f, 0.0f, -0.309017f, -0.6461136f } },
    { 28, "Wobble",            { 0.0f, 0.44f, 0.0f, -0.44f, 0.449017f } },
    { 29, "Double Sine",       { 0.0f, 0.5f, 0.0f, -0.5f, -0.1393841f } },
    { 30, "Triple Sine",       { 0.0f, 0.23f, 0.0f, -0.23f, 0.1230723f } },
    { 31, "Sine Rise",         { 0.0f, 0.4375f, 0.0f, -0.8125f, 0.1815475f } },
    { 32, "Sine Dip",          { 1.0f, -1.0f, 1.0f, -1.0f, 0.381966f } },
    { 33, "Gate 8",            { 1.0f, 1.0f, 1.0f, 1.0f, -1.0f } },
    { 34, "Gate 16",           { 1.0f, 1.0f, 1.0f, 1.0f, -1.0f } },
    { 35, "Swing Step",        { 1.0f, -1.0f, 1.0f, 1.0f, 1.0f } },
    { 36, "Euclid 5",          { 1.0f, 1.0f, -1.0f, -1.0f, 1.0f } },
    { 37, "Euclid 7",          { 1.0f, 1.0f, -1.0f, -1.0f, 1.0f } },
    { 38, "Downbeat Pulse",    { 1.0f, -0.6f, -0.6f, -0.6f, -0.6f } },
    { 39, "Offbeat Pulse",     { -0.6f, -0.6f, 1.0f, -0.6f, -0.6f } },
    { 40, "Sidechain Pump",    { -1.0f, 0.15625f, 0.75f, 0.96875f, 0.66725f } },
    { 41, "Pluck Decay",       { 1.0f, -0.4269904f, -0.83583f, -0.9529645f, -0.7892016f } },
    { 42, "Reverse Pluck",     { -0.9865241f, -0.9529645f, -0.83583f, -0.4269904f, -0.8721443f } },
    { 43, "Hold Drop",         { 1.0f, 1.0f, 1.0f, 0.5625f, 1.0f } },
    { 44, "Riser",             { -1.0f, -0.5f, 0.0f, 0.5f, -0.1f } },
    { 45, "Fall",              { 1.0f, 0.5f, 0.0f, -0.5f, 0.1f } },
    { 46, "Heartbeat",         { 1.0f, 1.0f, -0.72f, -0.72f, -0.72f } },
    { 47, "Flutter",           { 0.0f, 0.0f, 0.0f, 0.0f, -0.4687587f } },
    { 48, "Crescendo Steps",   { -1.0f, -0.4285714f, 0.1428571f, 0.7142857f, -0.1428571f } },
    { 49, "Decrescendo Steps", { 1.0f, 0.4285714f, -0.1428571f, -0.7142857f, 0.1428571f } },
    { 50, "Soft Square",       { 0.0f, 1.0f, 0.0f, -1.0f, 0.7656952f } },
    { 51, "Shark Fin",         { -1.0f, 0.7857143f, 0.1904762f, -0.4047619f, 0.3095238f } },
    { 52, "Damped Bounce",     { -1.0f, -0.2977223f, -0.5068061f, -0.8268205f, -0.5988526f } },
    { 53, "Triplet Pulse",     { 1.0f, -1.0f, -1.0f, 1.0f, -1.0f } },
};
// clang-format on

constexpr std::array<float, 5> casePhases { 0.0f, 0.25f, 0.5f, 0.75f, 0.45f };

// The hash as its formula reads, in 64-bit arithmetic reduced by hand.
double referenceHash (std::int64_t n, std::uint64_t m)
{
    // Masking after each product stands in for 32-bit wrapping. A negative n becomes its two's
    // complement pattern, so -1 enters as 0xffffffff. Both multipliers are below 2^30, so a masked
    // factor times either stays below 2^62 and the 64-bit arithmetic itself never overflows.
    const std::uint64_t mask = 0xffffffffull;
    std::uint64_t h = (((std::uint64_t) n & mask) * 747796405ull + m) & mask;
    // The top four bits choose the shift, from 4 to 19. The xor of two values below 2^32 stays
    // below 2^32, so only the product needs the mask.
    h = ((h ^ (h >> ((h >> 28) + 4))) * 277803737ull) & mask;
    // h >> 22 leaves 10 bits and the other term 16, so their xor is at most 65535. Dividing by
    // 32767.5 gives 0 to 2, and taking 1 away gives -1 to 1 with both ends included, the range the
    // hash test checks.
    return (double) ((h >> 22) ^ (h & 65535ull)) / 32767.5 - 1.0;
}

juce::AudioBuffer<float> noiseBuffer (int samples, int seed)
{
    juce::AudioBuffer<float> buffer (2, samples);
    juce::Random random (seed);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, 0.4f * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}
} // namespace

// The tabled values are decimals rounded to at most seven places and the function works in float,
// so the comparison allows 2.0e-5 instead of asking for equality. EXPECT, not ASSERT, lets one run
// report every shape and phase that differs.
TEST (WizardLanePreview, EveryShapeFunctionMatchesItsFormulaAtTabledPhases)
{
    const auto custom = rampShape();
    for (const auto& c : shapeCases)
        for (size_t k = 0; k < casePhases.size(); ++k)
            EXPECT_NEAR (ui::wizardLfoShapeValue (c.index, casePhases[k], custom), c.values[k], 2.0e-5f)
                << c.name << " at phase " << casePhases[k];
}

TEST (WizardLanePreview, TheShapeRowsFollowTheShapeNamesOfTheParameters)
{
    WizardRecipeRig rig;
    juce::StringArray names;
    ui::fillLfoShapeNames (names, rig.processor().getParameterState());
    // A shape added to the parameters without a row in the table, or the reverse, stops the test
    // here. The loop below visits only the table's rows and would not notice an extra name.
    ASSERT_EQ (names.size(), (int) std::size (shapeCases));
    for (const auto& c : shapeCases)
        EXPECT_EQ (names[c.index], juce::String (c.name)) << c.index;
}

TEST (WizardLanePreview, TheHashWrapsAs32BitUnsigned)
{
    // Negative cell numbers (Random Smooth's j - 1 at the start), the three seeds and large cells
    // whose products overflow 32 bits.
    for (const std::int32_t n : { -1, 0, 1, 3, 11, 23, 100000, 2147483647 })
        for (const std::uint32_t m : { 0x1212c9f0u, 0xa7dc0459u, 0xac564b05u })
        {
            // n is passed as a signed 32-bit number; the reference receives it widened with its
            // sign, so its mask recovers the same 32 bits.
            const float value = ui::wizardShapeHash (n, m);
            // The reference is a double and the result a float, whose spacing just below 1 is
            // about 6e-8, so 1.0e-6 covers rounding while a single wrong bit in the hash, worth at
            // least 3e-5, still fails.
            EXPECT_NEAR (value, referenceHash (n, m), 1.0e-6) << n << ", " << m;
            EXPECT_GE (value, -1.0f);
            EXPECT_LE (value, 1.0f);
        }
}

TEST (WizardLanePreview, AnIndexOutsideTheShapesIsLimitedToThem)
{
    const auto custom = rampShape();
    // -4 is raised to 0 and 99 lowered to 53; the expected values are those of rows 0 and 53 at
    // phase 0.25.
    EXPECT_FLOAT_EQ (ui::wizardLfoShapeValue (-4, 0.25f, custom), 1.0f);            // Sine
    EXPECT_FLOAT_EQ (ui::wizardLfoShapeValue (99, 0.25f, custom), -1.0f);           // Triplet Pulse
    // An index inside the range is left as it is: phase 0.125 reads ramp point 128, c = 0.125, and
    // 2c - 1 = -0.75.
    EXPECT_NEAR (ui::wizardLfoShapeValue (22, 0.125f, custom), -0.75f, 1.0e-6f);    // the drawn ramp
}

TEST (WizardLanePreview, AnLfoCurveIsTheShapeShiftedByStartInvertedAndScaledByDepth)
{
    const auto custom = rampShape();
    // The settings are, in order, shape, start, inversion and depth. With start 0.25 and t = 1 the
    // phase is 1.25, which wraps to 0.25, where the sine is 1. In the inverted case the sine's 1
    // becomes -1 and depth 0.5 makes it -0.5.
    struct Case { ui::WizardLfoCurveSettings settings; float t; float expected; };
    const Case cases[] = {
        { { 0, 0.0f, false, 1.0f }, 0.25f, 1.0f },
        { { 0, 0.25f, false, 1.0f }, 0.0f, 1.0f },      // a quarter cycle in
        { { 0, 0.25f, false, 1.0f }, 1.0f, 1.0f },      // wraps round
        { { 0, 0.0f, true, 0.5f }, 0.25f, -0.5f },
        { { 22, 0.25f, false, 1.0f }, 0.5f, 0.5f },     // the drawn shape at 0.75
        { { 0, 0.0f, false, 2.0f }, 0.25f, 1.0f },      // depth limited to 1
    };
    for (const auto& c : cases)
        EXPECT_NEAR (ui::wizardLfoCurveValue (c.settings, c.t, custom), c.expected, 1.0e-5f) << c.t;

    // Depth 0 flattens every shape to the centre line.
    const juce::Rectangle<float> area { 10.0f, 20.0f, 300.0f, 80.0f };
    // A start offset and inversion are switched on as well, so depth 0 has to win over both for
    // every shape.
    for (int shape = 0; shape < ui::wizardLfoShapeCount; ++shape)
        for (int i = 0; i < ui::wizardLanePreviewPoints; ++i)
        {
            // Dividing by 159 makes point 0 the left end and point 159 the right end, t = 1, so
            // the wrapped end of the curve is covered too.
            const float t = (float) i / 159.0f;
            // Exact equality is meant: a value of 0 must land on the area's centre, 20 + 80 / 2 =
            // 60, with no drift from the shape. ASSERT ends the test at the first miss instead of
            // printing one failure for each point.
            ASSERT_EQ (ui::wizardLanePreviewY (area, ui::wizardLfoCurveValue ({ shape, 0.3f, true, 0.0f }, t, custom)), 60.0f)
                << shape << " at " << t;
        }
}

TEST (WizardLanePreview, TheMovementCurveMapsThePhraseByPolarityInversionAndAmount)
{
    // All points but the ones set below are 0, so a read of the wrong point changes the result
    // visibly.
    std::array<float, 1025> phrase {};
    phrase[512] = 1.0f;   // one spike mid-phrase
    phrase[513] = 0.5f;
    // t times 1024 is 512.5, halfway between the two set points: the linear join gives (1 + 0.5) /
    // 2 = 0.75, the s in the cases below.
    const float t = 512.5f / 1024.0f;
    struct Case { bool bipolar, invert, hard; float amount, expected; };
    const Case cases[] = {
        { false, false, false, 1.0f, 0.75f },    // joined linearly between points 512 and 513
        { false, false, true, 1.0f, 1.0f },      // hard steps hold point 512
        { true, false, false, 1.0f, 0.5f },      // 2s - 1
        { false, true, false, 1.0f, 0.25f },     // 1 - s
        { true, true, false, 1.0f, -0.5f },      // 1 - 2s
        { false, false, false, 0.5f, 0.375f },
        { true, false, false, 0.0f, 0.0f },      // amount 0: the centre line
    };
    // Polarity and inversion come before the amount: with s = 0.75, bipolar gives 0.5 and
    // inverting that gives -0.5, while unipolar at amount 0.5 gives 0.375. At amount 0 even a
    // bipolar value ends at 0.
    for (const auto& c : cases)
        EXPECT_NEAR (ui::wizardMovementCurveValue (phrase, t, c.bipolar, c.invert, c.hard, c.amount), c.expected, 1.0e-5f)
            << c.bipolar << c.invert << c.hard << " " << c.amount;

    // The last point of the curve reads the phrase's last point without reading past it.
    phrase[1024] = 0.25f;
    // t = 1 falls on point 1024, the last of the array, so a join that looked for point 1025 would
    // read outside it. The 0.25 differs from the zero before it, so stopping a point short fails
    // as well.
    EXPECT_NEAR (ui::wizardMovementCurveValue (phrase, 1.0f, false, false, false, 1.0f), 0.25f, 1.0e-6f);
}

TEST (WizardLanePreview, CaptionsNameSourceDestinationShapeAndDivision)
{
    WizardRecipeRig rig;
    juce::StringArray names;
    ui::fillLfoShapeNames (names, rig.processor().getParameterState());

    // A division appears only for lane 0 with sync on. Source 58 prints neither shape nor division
    // although both are passed. A division of 99 still prints 1/16D, and shape 77 leaves only the
    // two separating spaces at the end of the text.
    struct Case { int source, lane, destination, shape; bool sync; int division; const char* expected; };
    const Case cases[] = {
        { 1, 0, 4, 0, true, 2, "LFO 1 -> Cutoff  Sine  1/4" },
        { 1, 0, 4, 0, false, 2, "LFO 1 -> Cutoff  Sine" },
        { 58, 0, 4, 0, true, 2, "Movement -> Cutoff" },
        { 2, 1, 5, 50, true, 2, "LFO 2 -> Resonance  Soft Square" },    // lane 2 never shows a division
        { 1, 0, 7, 3, true, 99, "LFO 1 -> Dry / Wet Mix  Saw Down  1/16D" },
        { 1, 0, 0, 77, false, 0, "LFO 1 -> Matrix only  " },           // a name outside the list adds nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::wizardLaneCaptionText (c.source, c.lane, c.destination, c.shape, names, c.sync, c.division),
                   juce::String (c.expected));

    const juce::Rectangle<float> area { 40.0f, 50.0f, 300.0f, 90.0f };
    // The chip starts 4 in from the area's left edge at the y passed in. Its width is 18 plus 5.7
    // for each of the caption's 26 characters, 166.2. The rectangles are compared exactly, so the
    // expected width is written as the float sum and not as a rounded number.
    EXPECT_EQ (ui::wizardLaneCaptionChip (area, 53.0f, "LFO 1 -> Cutoff  Sine  1/4"),
               juce::Rectangle<float> (44.0f, 53.0f, 18.0f + 5.7f * 26.0f, 17.0f));
    const auto longCaption = ui::wizardLaneCaptionChip (area, 120.0f, juce::String::repeatedString ("x", 80));
    // 80 characters would need 18 + 456 = 474, so the width is cut to 300 - 8.
    EXPECT_FLOAT_EQ (longCaption.getWidth(), 292.0f);   // W - 8
}

TEST (WizardLanePreview, LaneTwoReadsItsShapeFromTheSecondLfosParameters)
{
    WizardRecipeRig rig;
    auto& wizard = *rig.wizard;
    juce::StringArray names;
    ui::fillLfoShapeNames (names, rig.processor().getParameterState());

    // An extension of 0 leaves the shape in force. From 1 up the extension replaces it and counts
    // on from index 49: 1 gives 50 and 4 gives 53, whatever the shape holds.
    struct Case { float shape, extension; int expected; const char* name; };
    const Case cases[] = {
        { 7.0f, 0.0f, 7, "Ramp" },
        { 7.0f, 1.0f, 50, "Soft Square" },
        { 0.0f, 4.0f, 53, "Triplet Pulse" },
    };
    for (const auto& c : cases)
    {
        // Both parameters are set in every case, because an extension left over from the case
        // before would override the new shape.
        ASSERT_TRUE (rig.host.setPlainValue ("lfo2Shape", c.shape));
        ASSERT_TRUE (rig.host.setPlainValue ("lfo2ShapeExtension", c.extension));
        const int index = ui::laneLfoShapeIndex (wizard, 1);
        EXPECT_EQ (index, c.expected);
        EXPECT_EQ (names[index], juce::String (c.name));
    }

    // Lane 1 is the wizard's own choice, limited to the shapes.
    wizard.lfoShapeIndex = 22;
    EXPECT_EQ (ui::laneLfoShapeIndex (wizard, 0), 22);
    // The field itself accepts 80; the limit to the last shape, 53, is applied when the index is
    // read.
    wizard.lfoShapeIndex = 80;
    EXPECT_EQ (ui::laneLfoShapeIndex (wizard, 0), 53);
}

TEST (WizardLanePreview, OnlyDestinationsWithALiveValueGetATick)
{
    const int names = kelo::ui::modulationDestinationNames.size();
    // The cases at 192 and 193 stand for the last name and the first number past the list, so they
    // mean that only while the list has 193 names.
    ASSERT_EQ (names, 193);
    // The cases sit on both sides of each border: 0 and 1, 9 and 10, 37 and 38, 168 and 169.
    // Negative numbers and numbers past the list get no tick.
    struct Case { int destination; bool tick; };
    const Case cases[] = {
        { 0, false }, { 1, true }, { 9, true }, { 10, false }, { 13, false }, { 37, false }, { 38, true },
        { 41, true }, { 42, true }, { 168, true }, { 169, false }, { 192, false }, { 193, false }, { -3, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::wizardLaneDestinationHasTick (c.destination, names), c.tick) << c.destination;
    // 100 lies between 42 and 168, which do get a tick with the full list, so here the shorter
    // list is what refuses it.
    EXPECT_FALSE (ui::wizardLaneDestinationHasTick (100, 60));   // beyond a shorter name list

    const juce::Rectangle<float> area { 10.0f, 20.0f, 200.0f, 100.0f };
    // The dot is 6 wide and centred 2 in from the right edge, at 208. Value 0.5 puts its centre at
    // 120 - 0.5 * 100 = 70, so its top is 67.
    EXPECT_EQ (ui::wizardLaneTickDot (area, 0.5f), juce::Rectangle<float> (205.0f, 67.0f, 6.0f, 6.0f));
    // A value of 3 is limited to 1, which centres the dot on the area's top edge at 20.
    EXPECT_EQ (ui::wizardLaneTickDot (area, 3.0f), juce::Rectangle<float> (205.0f, 17.0f, 6.0f, 6.0f));
}

//==============================================================================
namespace
{
// A quiet steady tone: below the input detector's threshold, so it never restarts the LFOs.
juce::AudioBuffer<float> laneTestTone (int samples)
{
    // The phase starts at 0 in each buffer. The 12000 samples used below hold exactly 55 cycles of
    // 220 Hz, so two such buffers in a row join without a click.
    juce::AudioBuffer<float> buffer (2, samples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, 0.15f * std::sin (juce::MathConstants<float>::twoPi * 220.0f * (float) i / 48000.0f));
    return buffer;
}

// Draws lane 0 on a new transparent image each time, so alpha 0 at a pixel means that this call
// painted nothing there, and two pictures can be compared without traces of the earlier one.
juce::Image drawnPreview (WizardRecipeRig& rig, juce::Rectangle<float> area, int source, int destination, juce::Colour colour)
{
    // Both arrays are static so that they are built once and stay alive for any context that
    // refers to them.
    static const auto custom = rampShape();
    static const std::array<float, 1025> phrase {};
    juce::Image image (juce::Image::ARGB, 400, 130, true);
    juce::Graphics g (image);
    const ui::WizardLanePreviewContext context { g, *rig.wizard, area, phrase, custom };
    ui::drawMovementLanePreview (context, source, 0, destination, colour, area.getY() + 3.0f);
    return image;
}
} // namespace

TEST (WizardLanePreview, DepthZeroDrawsAFlatCurveWithTheLivePlayheadAndAMacroTick)
{
    WizardRecipeRig rig;
    auto& host = rig.host;
    host.setChainAtRest();
    // At 1 Hz, 12000 samples at 48 kHz are 0.25 s, a quarter of a cycle, which is where the
    // playhead is expected below.
    ASSERT_TRUE (host.setPlainValue ("lfoRate", 1.0f));
    ASSERT_TRUE (host.setPlainValue ("lfoDepth", 0.0f));
    ASSERT_TRUE (host.setParameter ("macro1", 0.6f));
    ASSERT_TRUE (host.setRoute (1, 1, 4, 0.5f, 2));
    host.prepare (48000.0, 480);
    host.render (laneTestTone (12000));   // a quarter of LFO 1's cycle

    // Destination 38 reads back what macro1 was set to. The ASSERT must come before the value is
    // used, since reading an empty optional is undefined.
    const auto macro = ui::readWizardLaneDestination (rig.processor(), 38);
    ASSERT_TRUE (macro.has_value());
    EXPECT_NEAR (*macro, 0.6f, 1.0e-3f);
    EXPECT_FALSE (ui::readWizardLaneDestination (rig.processor(), 10).has_value());

    const juce::Rectangle<float> area { 20.0f, 10.0f, 360.0f, 100.0f };
    const juce::Colour cyan (0xff79d7ff);
    const auto withMacro = drawnPreview (rig, area, 1, 38, cyan);
    const float centre = area.getCentreY();   // 60
    // The area runs from x = 20 to 380, so a quarter of the way is 20 + 0.25 * 360 = 110.
    const int playhead = juce::roundToInt (ui::wizardLanePlayheadX (area, 0.25f));   // 110

    // The curve lies on the centre line, nothing above or below it.
    for (const float x : { 150.0f, 250.0f, 330.0f })
    {
        // The threshold of 200 allows for softened edges of the line. The three x positions stay
        // clear of the playhead at 110 and the tick near 378, and 20 above the centre is y = 40,
        // below the caption chip, which ends at 30.
        EXPECT_GT (withMacro.getPixelAt ((int) x, (int) centre).getAlpha(), 200) << x;
        EXPECT_EQ (withMacro.getPixelAt ((int) x, (int) centre - 20).getAlpha(), 0) << x;
        EXPECT_EQ (withMacro.getPixelAt ((int) x, (int) centre + 20).getAlpha(), 0) << x;
    }
    // The playhead a quarter of the way along, at alpha 0x80, and the live dot on the centre line.
    EXPECT_EQ (ui::readWizardLaneSource (rig.processor(), 1, 0).value, 0.0f);
    // y = 95 is far below the flat curve and the dot at 60, so only the playhead's own line can
    // colour this pixel.
    EXPECT_NEAR (withMacro.getPixelAt (playhead, 95).getAlpha(), 0x80, 2);
    const auto line = withMacro.getPixelAt (playhead, 95);
    // Halving a channel for storage and scaling it back loses a step or two, hence the tolerance
    // of 3.
    EXPECT_NEAR (line.getRed(), cyan.getRed(), 3);   // unpremultiplied from alpha 0x80
    EXPECT_NEAR (line.getGreen(), cyan.getGreen(), 3);
    EXPECT_NEAR (line.getBlue(), cyan.getBlue(), 3);
    EXPECT_EQ (withMacro.getPixelAt (playhead + 5, 95).getAlpha(), 0);
    // Two pixels to the side is off the thin line but inside the dot, which is drawn in the full
    // colour, so this tells the dot from the playhead.
    EXPECT_EQ (withMacro.getPixelAt (playhead + 2, (int) centre), cyan);
    // The macro's tick: the line at the right edge and its dot at 60 % of the height.
    EXPECT_NEAR (withMacro.getPixelAt (377, 30).getAlpha(), 0x59, 3);
    // 0.6 of the height 100 above the bottom at 110 gives y = 50, and x = 378 is the dot's centre,
    // 2 in from the right edge.
    EXPECT_EQ (withMacro.getPixelAt (378, (int) (area.getBottom() - 0.6f * area.getHeight())), cyan);

    // A bus has no live value: no tick.
    const auto withBus = drawnPreview (rig, area, 1, 10, cyan);
    // These are the two pixels the macro coloured above; empty here, they show that the colour
    // came from the tick and not from the curve or the caption.
    EXPECT_EQ (withBus.getPixelAt (377, 30).getAlpha(), 0);
    EXPECT_EQ (withBus.getPixelAt (378, (int) (area.getBottom() - 0.6f * area.getHeight())).getAlpha(), 0);

    // The playhead moves on with the audio while the curve stays flat.
    host.render (laneTestTone (12000));
    const auto later = drawnPreview (rig, area, 1, 38, cyan);
    // 24000 samples in all are half a cycle, so the playhead is at 20 + 0.5 * 360 = 200.
    const int moved = juce::roundToInt (ui::wizardLanePlayheadX (area, 0.5f));
    EXPECT_NEAR (later.getPixelAt (moved, 95).getAlpha(), 0x80, 2);
    EXPECT_EQ (later.getPixelAt (playhead, 95).getAlpha(), 0);
}

TEST (WizardLanePreview, AMacroTickShowsBeforeAnyAudioAsTheCutoffTickDoes)
{
    // Nothing rendered yet: every live value reads 0, so both ticks sit at the bottom.
    WizardRecipeRig rig;
    // The bottom edge is at 110, so a dot for value 0 covers y from 107 to 113, and the image's
    // height of 130 leaves it whole.
    const juce::Rectangle<float> area { 20.0f, 10.0f, 360.0f, 100.0f };
    const juce::Colour violet (0xffbe90ff);
    // 4 is the destination the captions call Cutoff and 38 the one that read macro1 in the test
    // above.
    for (const int destination : { 4, 38, 41 })
    {
        const auto value = ui::readWizardLaneDestination (rig.processor(), destination);
        ASSERT_TRUE (value.has_value()) << destination;
        EXPECT_EQ (*value, 0.0f) << destination;
        const auto image = drawnPreview (rig, area, 1, destination, violet);
        // The pixel lies inside the dot, slightly above its centre at (378, 110), so it must show
        // the full colour.
        EXPECT_EQ (image.getPixelAt (378, 108), violet) << destination;
    }
}
