/*
 * Checks how shapes and settings pass between text, saved state and playback, calling the core
 * functions directly without an editor. Curves of 64 points and shapes of 1025 points go out as
 * comma-separated text and come back through readers that limit, repeat or resample values.
 * Further tests cover handing whole tables from a writing thread to a reading one, and the values
 * a phrase starts with after a reset. The last ones convert old state trees, look up children by
 * id and turn program ids into indices. The locale test changes settings of the whole process and
 * has to put them back.
 */
#include "core/FactoryProgramMapping.h"
#include "core/LegacyStateMigration.h"
#include "core/ShapeText.h"
#include "core/StateKeys.h"
#include "core/TableHandover.h"
#include "engine/modulation/MovementModulatorState.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <locale>
#include <thread>

namespace
{
using Curve = ShapeText::Curve;
using Shape = ShapeText::Shape;

// Commas go between items only, so 64 items give 63 commas and a count of 0 gives an empty string.
juce::String repeatJoined (const juce::String& item, int count)
{
    juce::StringArray items;
    for (int i = 0; i < count; ++i)
        items.add (item);
    return items.joinIntoString (",");
}

// Switches the C library's numeric formatting to German (decimal comma) for its lifetime. Where the
// system has no German locale installed, one is generated into a temporary folder with localedef.
class ScopedGermanNumericLocale
{
public:
    // A null name makes setlocale report the current setting without changing it. The answer is
    // copied into a string because a later setlocale call may overwrite the buffer it points to.
    ScopedGermanNumericLocale()
        : previous (std::setlocale (LC_NUMERIC, nullptr))
    {
        // Locale names differ between systems. The first one that loads ends the constructor and
        // leaves the generated folder unset, which tells the destructor that there is nothing to
        // delete.
        for (const auto* name : { "de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252" })
            if (std::setlocale (LC_NUMERIC, name) != nullptr)
                return;

       #if JUCE_LINUX
        // A name that does not exist yet keeps the later recursive delete away from any folder
        // that was there before.
        generated = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tavo-locale", "");
        generated.createDirectory();
        const auto command = "localedef -i de_DE -f UTF-8 \"" + generated.getChildFile ("de_DE.UTF-8").getFullPathName()
                           + "\" > /dev/null 2>&1";
        // A negative result means that the command could not be launched. A localedef that runs
        // and fails still gets past this line; the locale may then not load, which shows in
        // usesDecimalComma.
        if (std::system (command.toRawUTF8()) >= 0)
        {
            ::setenv ("LOCPATH", generated.getFullPathName().toRawUTF8(), 1);
            // LOCPATH has to be set before this call, because that is where the C library looks
            // for the generated locale.
            std::setlocale (LC_NUMERIC, "de_DE.UTF-8");
        }
       #endif
    }

    ~ScopedGermanNumericLocale()
    {
        // The old locale comes back first, so the generated one is no longer in use when its
        // folder is deleted.
        std::setlocale (LC_NUMERIC, previous.c_str());
       #if JUCE_LINUX
        if (generated != juce::File())
        {
            ::unsetenv ("LOCPATH");
            generated.deleteRecursively();
        }
       #endif
    }

    // The constructor cannot report failure, so tests ask the active locale itself whether the
    // switch to a decimal comma worked.
    static bool usesDecimalComma() { return std::localeconv()->decimal_point[0] == ','; }

private:
    std::string previous;
    juce::File generated;
};

// Changes the decimal point for C++ streams and leaves the other number rules of the classic
// locale as they are.
struct DecimalComma final : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};
} // namespace

//==============================================================================
TEST (ShapeText, WritesSixDecimalsWithAPointJoinedByCommas)
{
    // Each value is formatted alone, so no separator appears. The rounding cases rest on the
    // binary value of the float: 0.9999996f carries all the way up to 1.000000, and 0.0000004f
    // lies below half of the last decimal.
    const struct { float value; const char* text; } cases[] {
        { 0.5f, "0.500000" },
        { 1.0f, "1.000000" },
        { 0.0f, "0.000000" },
        { 0.25f, "0.250000" },
        { 1.0f / 3.0f, "0.333333" },
        { 0.9999996f, "1.000000" },   // rounds the exact binary value, 0.99999958...
        { 0.0000004f, "0.000000" },
        { 0.1234565f, "0.123457" },   // binary value 0.12345650047...
        { 1.3f, "1.300000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ShapeText::format (std::span<const float> (&c.value, 1)), c.text) << c.value;

    Curve flat;
    flat.fill (0.5f);
    const auto text = ShapeText::format (flat);
    EXPECT_EQ (text, repeatJoined ("0.500000", 64));
    // 64 tokens of 8 characters and 63 commas make 575 characters.
    EXPECT_EQ (text.length(), 64 * 8 + 63);
    EXPECT_FALSE (text.endsWithChar (','));
}

TEST (ShapeText, IgnoresTheLocale)
{
    const float values[] { 0.25f, 0.5f, 0.75f };

    // The locale object takes ownership of the facet created with new, so nothing is deleted here.
    // The result is kept in a variable and the old global locale restored before the check, so a
    // failure does not leave the comma active for later tests.
    const auto previousGlobal = std::locale::global (std::locale (std::locale::classic(), new DecimalComma));
    const auto underCppLocale = ShapeText::format (values);
    std::locale::global (previousGlobal);
    EXPECT_EQ (underCppLocale, "0.250000,0.500000,0.750000");

    // Comes after the C++ global locale is restored, because restoring a named locale also sets
    // the C locale and would undo the German one.
    ScopedGermanNumericLocale german;
    // Skipping returns from the test, so the destructor still puts the old locale back.
    if (! ScopedGermanNumericLocale::usesDecimalComma())
        GTEST_SKIP() << "no German locale available";

    EXPECT_EQ (ShapeText::format (values), "0.250000,0.500000,0.750000");

    // Reading is tested as well as writing: a reader that followed the German locale would stop at
    // the point and turn 0.25 into 0.
    Curve curve {};
    ASSERT_TRUE (parseCurveValues ("0.25,0.75", curve));
    EXPECT_EQ (curve[0], 0.25f);
    EXPECT_EQ (curve[1], 0.75f);
}

TEST (ShapeText, CurveReaderRepeatsTheLastValueAndLimitsEveryValue)
{
    // The value that repeats is the last one after limiting. For "2,-1" the first point becomes 1,
    // the second 0, and points 2 to 63 then stay at 0.
    const struct { const char* text; float first; float second; float rest; } cases[] {
        { "0.2,0.8", 0.2f, 0.8f, 0.8f },
        { "2,-1", 1.0f, 0.0f, 0.0f },
        { "0.3", 0.3f, 0.3f, 0.3f },
        { " 0.3, 0.4", 0.3f, 0.4f, 0.4f },          // leading blanks skipped
        { "abc,0.5", 0.0f, 0.5f, 0.5f },             // a token that is no number reads as 0
        { "0.5x,.25", 0.5f, 0.25f, 0.25f },          // read as far as it parses
        { ",", 0.0f, 0.0f, 0.0f },
        { "nan,0.5", 0.0f, 0.5f, 0.5f },             // non-finite values read as 0
        { "inf,-inf", 0.0f, 0.0f, 0.0f },
        { "0.5,1e400", 0.5f, 0.0f, 0.0f },           // overflows to infinity
        { "1e-1,5E-1", 0.1f, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        Curve curve;
        // -7 lies outside the range the reader can produce, so a point it failed to write stands
        // out.
        curve.fill (-7.0f);
        ASSERT_TRUE (parseCurveValues (c.text, curve)) << c.text;
        EXPECT_FLOAT_EQ (curve[0], c.first) << c.text;
        EXPECT_FLOAT_EQ (curve[1], c.second) << c.text;
        for (size_t i = 2; i < curve.size(); ++i)
            ASSERT_FLOAT_EQ (curve[i], c.rest) << c.text << " point " << i;
    }
}

TEST (ShapeText, CurveReaderIgnoresTokensAfterTheSixtyFourth)
{
    juce::StringArray tokens;
    // The first 64 tokens are multiples of 1/64, which six decimals hold exactly (1/64 is
    // 0.015625). The six extra tokens are 0.9, so one that displaced an earlier point would show.
    for (int i = 0; i < 70; ++i)
        tokens.add (juce::String (i < 64 ? (float) i / 64.0f : 0.9f, 6));

    Curve curve {};
    ASSERT_TRUE (parseCurveValues (tokens.joinIntoString (","), curve));
    for (int i = 0; i < 64; ++i)
        EXPECT_FLOAT_EQ (curve[(size_t) i], (float) i / 64.0f);
}

TEST (ShapeText, ReadersLeaveTheDestinationAloneWithoutAnyToken)
{
    // Without any token the three readers return false and write nothing, so a caller can fill in
    // its default first and keep it when the text is empty.
    Curve curve;
    curve.fill (0.7f);
    EXPECT_FALSE (parseCurveValues ({}, curve));
    for (auto v : curve)
        ASSERT_EQ (v, 0.7f);

    Shape shape;
    shape.fill (0.3f);
    EXPECT_FALSE (parseCommaFloatList ({}, shape));
    for (auto v : shape)
        ASSERT_EQ (v, 0.3f);

    EXPECT_FALSE (parseShapeValues ({}, shape));
    for (auto v : shape)
        ASSERT_EQ (v, 0.3f);
}

TEST (ShapeText, ShapeFileReaderRepeatsTheLastValueToTheEnd)
{
    // Token i is (i % 1000) / 1000, which three decimals hold exactly; token 1000 therefore starts
    // again at 0. From index 1025 on the tokens are 0.9, a value that must not turn up at the end
    // of the shape.
    const auto tokens = [] (int count)
    {
        juce::StringArray t;
        for (int i = 0; i < count; ++i)
            t.add (juce::String (i < 1025 ? (float) (i % 1000) / 1000.0f : 0.9f, 3));
        return t.joinIntoString (",");
    };
    // This reader puts one token on one point and then repeats the last: "0.2,0.4" gives 0.2 at
    // point 0 and 0.4 at the other 1024 points, with no ramp between them.
    const struct { juce::String text; std::function<float (int)> expected; } cases[] {
        { "0.2,0.4", [] (int i) { return i == 0 ? 0.2f : 0.4f; } },
        { "0.7", [] (int) { return 0.7f; } },
        { "2,-1,nan", [] (int i) { return i == 0 ? 1.0f : 0.0f; } },
        { " 0.5,\n0.25", [] (int i) { return i == 0 ? 0.5f : 0.25f; } },    // a line break after a comma is harmless
        { tokens (1100), [] (int i) { return (float) (i % 1000) / 1000.0f; } },   // tokens after the 1025th ignored
    };
    for (const auto& c : cases)
    {
        Shape shape;
        shape.fill (-1.0f);
        ASSERT_TRUE (parseShapeValues (c.text, shape)) << c.text;
        for (int i = 0; i < ShapeText::shapePoints; ++i)
            ASSERT_FLOAT_EQ (shape[(size_t) i], c.expected (i)) << c.text << " point " << i;
    }
}

TEST (ShapeText, ShapeReaderResamplesOverTheWholeShape)
{
    // Unlike the shape file reader, this one stretches the tokens over the full length and
    // interpolates. With "0,1" point 0 is 0, point 512 is 0.5 and point 1024 is 1. Bad tokens are
    // replaced before interpolation, so "nan,1" gives the same ramp instead of spreading the NaN.
    const struct { const char* text; std::function<float (int)> expected; } cases[] {
        { "0.25", [] (int) { return 0.25f; } },
        { "0,1", [] (int i) { return (float) i / 1024.0f; } },
        { "1,0", [] (int i) { return 1.0f - (float) i / 1024.0f; } },
        { "0,1,0", [] (int i) { return i <= 512 ? (float) i / 512.0f : (float) (1024 - i) / 512.0f; } },
        { ",,", [] (int) { return 0.0f; } },
        { "3", [] (int) { return 1.0f; } },
        { "nan", [] (int) { return 0.0f; } },
        { "inf,inf", [] (int) { return 0.0f; } },
        { "nan,1", [] (int i) { return (float) i / 1024.0f; } },
    };
    for (const auto& c : cases)
    {
        Shape shape;
        shape.fill (-1.0f);
        ASSERT_TRUE (parseCommaFloatList (c.text, shape)) << c.text;
        // Interpolated values carry small rounding errors, hence a tolerance instead of an exact
        // match.
        for (int i = 0; i < ShapeText::shapePoints; ++i)
            ASSERT_NEAR (shape[(size_t) i], c.expected (i), 1.0e-6f) << c.text << " point " << i;
    }

    // Three tokens make two stretches of 512 points each. The middle token has to land exactly on
    // point 512, and points 256 and 768 lie halfway along their stretches.
    Shape threePoints;
    ASSERT_TRUE (parseCommaFloatList ("0,1,0", threePoints));
    EXPECT_EQ (threePoints[512], 1.0f);
    EXPECT_EQ (threePoints[256], 0.5f);
    EXPECT_EQ (threePoints[768], 0.5f);
}

TEST (ShapeText, ShapeOfExactlyTheFullLengthComesBackUnchanged)
{
    // The fractional parts of multiples of 0.618034 jump about between neighbours, so a reader
    // that shifted or blended points would be noticed.
    Shape original;
    for (size_t i = 0; i < original.size(); ++i)
        original[i] = std::fmod ((float) i * 0.618034f, 1.0f);

    Shape read {};
    ASSERT_TRUE (parseCommaFloatList (ShapeText::format (original), read));
    // Six decimals can be off by half a unit of the last place, 0.0000005; the small extra covers
    // the rounding to float.
    for (size_t i = 0; i < original.size(); ++i)
        ASSERT_NEAR (read[i], original[i], 0.5e-6f + 1.0e-7f) << i;   // six decimals, then float

    // Written again, the text is the same: what a session saves after loading is what it loaded.
    EXPECT_EQ (ShapeText::format (read), ShapeText::format (original));
}

//==============================================================================
TEST (TableHandover, ReaderTakesOnlyNewerTables)
{
    // The table starts filled with 0.5 at version 1. The reader's own counter also starts at 1, so
    // it has nothing new to take unless it forces the matter with the second argument.
    TableHandover<4> handover (0.5f, 1);
    int32_t applied = 1;

    EXPECT_EQ (handover.takeIfChanged (applied), nullptr);
    ASSERT_NE (handover.takeIfChanged (applied, true), nullptr);
    EXPECT_EQ ((*handover.takeIfChanged (applied, true))[0], 0.5f);

    // Three tables are published without a read in between, which takes the version from 1 to 4.
    for (float v : { 0.1f, 0.2f, 0.3f })
        handover.publish ([v] (auto& t) { t.fill (v); });

    EXPECT_EQ (handover.getVersion(), 4);
    // Taking a table also moves applied on to the version taken, so the same call right afterwards
    // returns null.
    const auto* taken = handover.takeIfChanged (applied);
    ASSERT_NE (taken, nullptr);
    EXPECT_EQ ((*taken)[3], 0.3f);   // the newest, not the first unread
    EXPECT_EQ (applied, 4);
    EXPECT_EQ (handover.takeIfChanged (applied), nullptr);

    handover.publish ([] (auto& t) { t.fill (0.9f); });
    EXPECT_EQ ((*handover.takeIfChanged (applied))[0], 0.9f);
}

TEST (TableHandover, ReaderNeverSeesAHalfWrittenTable)
{
    // Every table is filled with a single number, so any mixture of two tables is visible as
    // unequal values. Numbers up to 20000 are exact in a float, which keeps neighbouring tables
    // distinct.
    TableHandover<1025> handover (0.0f, 0);
    constexpr int tables = 20000;

    std::thread writer ([&] {
        for (int n = 1; n <= tables; ++n)
            handover.publish ([n] (auto& t) { t.fill ((float) n); });
    });

    int32_t applied = 0;
    float lastSeen = 0.0f;
    int torn = 0, backwards = 0;
    // The reader may skip tables but must reach the last one, or this loop would not end. Most of
    // the checking happens while the writer is still running.
    while (lastSeen < (float) tables)
    {
        if (const auto* t = handover.takeIfChanged (applied))
        {
            const float first = (*t)[0];
            // Each value is compared with the first of the same table; one differing value is
            // enough to fail the test.
            for (auto v : *t)
                torn += v != first ? 1 : 0;
            // A table older than one already seen counts as a step backwards.
            backwards += first < lastSeen ? 1 : 0;
            lastSeen = first;
        }
    }
    // The thread uses handover by reference, so it must be finished before the function returns.
    writer.join();

    EXPECT_EQ (torn, 0);
    EXPECT_EQ (backwards, 0);
}

//==============================================================================
namespace
{
// Each point holds its own position, so a position of 0.25 plays 0.25 and the expected values can
// be read straight off the phase.
MovementModulatorState rampPhrase()
{
    MovementModulatorState state;
    for (int i = 0; i < MovementModulatorState::shapeSize; ++i)
        state.shape[(size_t) i] = (float) i / 1024.0f;
    return state;
}
} // namespace

TEST (MovementPlayback, ResetStartsThePhraseAtItsStartPosition)
{
    using M = MovementModulatorState;
    // raw is the value read from the shape, while out is what remains after depth, polarity and
    // inversion. phase is the start position as the playback mode leaves it.
    struct Case
    {
        const char* name;
        int32_t playback, interpolation, polarity;
        bool invert;
        float start, depth;
        double phase;
        bool ended;
        float raw, out;
    };
    const float s512 = 512.0f / 1024.0f, s1 = 1.0f / 1024.0f, s1024 = 1.0f;
    // Loop wraps the start into one cycle, so -0.25 becomes 0.75. One shot falls to 0 at its end,
    // and hold stays on the last point while its phase keeps 1.5. Hard steps take the point below:
    // 0.00099 * 1024 is 1.01, so point 1 plays. Bipolar maps 0.75 to 2 * 0.75 - 1 = 0.5 and
    // inversion makes that -0.5; inverted unipolar gives 1 - 0.75 = 0.25.
    const Case cases[] {
        { "loop wraps 1.25", M::loop, M::glide, M::unipolar, false, 1.25f, 1.0f, 0.25, false, 0.25f, 0.25f },
        { "loop wraps 1.0 to 0", M::loop, M::glide, M::unipolar, false, 1.0f, 1.0f, 0.0, false, 0.0f, 0.0f },
        { "loop wraps negative", M::loop, M::glide, M::unipolar, false, -0.25f, 1.0f, 0.75, false, 0.75f, 0.75f },
        { "one shot at its end", M::oneShot, M::glide, M::unipolar, false, 1.0f, 1.0f, 1.0, true, 0.0f, 0.0f },
        { "hold at its end", M::hold, M::glide, M::unipolar, false, 1.0f, 1.0f, 1.0, true, s1024, s1024 },
        { "glide at 0.5", M::loop, M::glide, M::unipolar, false, 0.5f, 1.0f, 0.5, false, s512, s512 },
        { "hard steps", M::loop, M::hardSteps, M::unipolar, false, 0.00099f, 1.0f, (double) 0.00099f, false, s1, s1 },
        { "depth scales", M::loop, M::glide, M::unipolar, false, 0.5f, 0.5f, 0.5, false, s512, 0.25f },
        { "bipolar", M::loop, M::glide, M::bipolar, false, 0.75f, 1.0f, 0.75, false, 0.75f, 0.5f },
        { "inverted unipolar", M::loop, M::glide, M::unipolar, true, 0.75f, 1.0f, 0.75, false, 0.75f, 0.25f },
        { "inverted bipolar", M::loop, M::glide, M::bipolar, true, 0.75f, 1.0f, 0.75, false, 0.75f, -0.5f },
        { "hold beyond its end", M::hold, M::glide, M::unipolar, false, 1.5f, 1.0f, 1.5, true, s1024, s1024 },
        { "one shot before start", M::oneShot, M::glide, M::unipolar, false, -0.5f, 1.0f, -0.5, false, 0.0f, 0.0f },
        { "non-finite start in loop", M::loop, M::glide, M::unipolar, false, NAN, 1.0f, 0.0, false, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        auto state = rampPhrase();
        state.playback = c.playback;
        state.interpolation = c.interpolation;
        state.polarity = c.polarity;
        state.invert = c.invert;
        state.start = c.start;
        state.depth = c.depth;
        // These leftovers of an earlier run are set on purpose, so that the checks at the end
        // prove the reset clears them.
        state.lastTransportPosition = 12.0;
        state.lastTransportAux = 99;
        state.lastTransportPositionValid = true;
        state.smootherPrimed = false;

        resetMovementPlayback (state);

        SCOPED_TRACE (c.name);
        EXPECT_DOUBLE_EQ (state.phase, c.phase);
        EXPECT_EQ (state.ended, c.ended);
        EXPECT_EQ (state.running, ! c.ended);
        EXPECT_NEAR (state.rawValue, c.raw, 1.0e-6f);
        EXPECT_NEAR (state.output, c.out, 1.0e-6f);
        // The smoother starts on the output itself, so a reset phrase does not slide in from the
        // value played before.
        EXPECT_EQ (state.smoothedOutput, state.output);
        EXPECT_EQ (state.finalOutput, state.output);
        EXPECT_TRUE (state.smootherPrimed);
        EXPECT_EQ (state.lastTransportPosition, 0.0);
        EXPECT_EQ (state.lastTransportAux, 0);
        EXPECT_FALSE (state.lastTransportPositionValid);
    }
}

TEST (MovementPlayback, GlideAtHalfwayPlaysTheMiddlePointExactly)
{
    MovementModulatorState state;
    // Neighbouring points differ widely here, so even a slight blend with point 511 or 513 would
    // break the exact match. Position 0.5 falls on 0.5 * 1024 = 512 with no fraction left.
    for (int i = 0; i < MovementModulatorState::shapeSize; ++i)
        state.shape[(size_t) i] = std::fmod ((float) i * 0.377f, 1.0f);
    state.start = 0.5f;
    resetMovementPlayback (state);
    EXPECT_EQ (state.rawValue, state.shape[512]);
}

TEST (MovementPlayback, NonFiniteOrOutOfRangeShapeValuesPlayAsLimited)
{
    // The shape is filled directly, without copyMovementShape, so playback has to limit the values
    // by itself. Infinity plays as 0 and not as 1: a non-finite value is replaced rather than
    // clamped to the nearer end.
    const struct { float value; float output; } cases[] {
        { NAN, 0.0f }, { INFINITY, 0.0f }, { -0.5f, 0.0f }, { 1.5f, 1.0f },
    };
    for (const auto& c : cases)
    {
        MovementModulatorState state;
        state.shape.fill (c.value);
        resetMovementPlayback (state);
        EXPECT_EQ (state.finalOutput, c.output) << c.value;
    }
}

TEST (MovementPlayback, CopiedPhraseIsLimitedAndFinite)
{
    // The copy applies the same limits as playback, so the stored shape already holds finite
    // values from 0 to 1. Point 0 shows that a good value passes through unchanged.
    std::array<float, MovementModulatorState::shapeSize> phrase;
    phrase.fill (0.4f);
    phrase[1] = NAN;
    phrase[2] = -INFINITY;
    phrase[3] = 1.7f;
    phrase[4] = -0.1f;

    MovementModulatorState state;
    copyMovementShape (state, phrase);
    EXPECT_EQ (state.shape[0], 0.4f);
    EXPECT_EQ (state.shape[1], 0.0f);
    EXPECT_EQ (state.shape[2], 0.0f);
    EXPECT_EQ (state.shape[3], 1.0f);
    EXPECT_EQ (state.shape[4], 0.0f);
}

//==============================================================================
namespace
{
// A void value leaves the value property out altogether, which is how a parameter child without a
// stored value is made.
juce::ValueTree param (const juce::String& id, const juce::var& value)
{
    juce::ValueTree child (StateKeys::parameterType);
    child.setProperty (StateKeys::parameterId, id, nullptr);
    if (! value.isVoid())
        child.setProperty (StateKeys::parameterValue, value, nullptr);
    return child;
}
} // namespace

TEST (LegacyMigration, OldZModeSwitchBecomesTheMorphEngineChoice)
{
    // The switch counts as on from 0.5 upwards, and text is read as a number. The comparison is
    // made in 32-bit precision, where 0.49999999 rounds to exactly 0.5 and so turns on, while a
    // missing value counts as 0.
    const struct { juce::var legacyValue; double morphEngine; } cases[] {
        { 0.5, 1.0 }, { 0.49, 0.0 }, { 1.0, 1.0 }, { 0.0, 0.0 },
        { "0.7", 1.0 }, { "0.2", 0.0 }, { juce::var(), 0.0 },
        { 0.49999999, 1.0 },   // 0.5 once taken as a 32-bit float
    };
    for (const auto& c : cases)
    {
        juce::ValueTree tree (StateKeys::rootType);
        tree.appendChild (param ("mix", 0.3), nullptr);
        // The old switch sits between two other parameters and carries an extra property and a
        // nested child. This shows that the new entry goes to the end of the tree and takes
        // everything over from the old one.
        auto legacy = param ("zPlaneMorphEnable", c.legacyValue);
        legacy.setProperty ("extra", "kept", nullptr);
        legacy.appendChild (juce::ValueTree ("Nested"), nullptr);
        tree.appendChild (legacy, nullptr);
        tree.appendChild (param ("cutoff", 0.1), nullptr);

        migrateLegacyState (tree);

        SCOPED_TRACE (c.legacyValue.toString());
        ASSERT_EQ (tree.getNumChildren(), 4);
        const auto added = tree.getChild (3);
        EXPECT_EQ (added.getType(), StateKeys::parameterType);
        EXPECT_EQ (added[StateKeys::parameterId].toString(), "morphEngine");
        // The new value is stored as a double even where the old one was text such as "0.7".
        EXPECT_TRUE (added[StateKeys::parameterValue].isDouble());
        EXPECT_EQ ((double) added[StateKeys::parameterValue], c.morphEngine);
        EXPECT_EQ (added["extra"].toString(), "kept");
        EXPECT_EQ (added.getNumChildren(), 1);
        EXPECT_EQ (tree.getChild (1)[StateKeys::parameterId].toString(), "zPlaneMorphEnable");
        EXPECT_TRUE (tree.getChild (1).isEquivalentTo (legacy));
    }
}

TEST (LegacyMigration, LeavesTreesWithoutTheOldSwitchOrWithTheNewChoiceAlone)
{
    // An existing morphEngine entry wins over the old switch: its 0 stays although the old switch
    // says 1.
    juce::ValueTree withBoth (StateKeys::rootType);
    withBoth.appendChild (param ("morphEngine", 0.0), nullptr);
    withBoth.appendChild (param ("zPlaneMorphEnable", 1.0), nullptr);

    juce::ValueTree withNeither (StateKeys::rootType);
    withNeither.appendChild (param ("mix", 1.0), nullptr);

    // Differs from the old id only in its first letter, so the match has to be case-sensitive.
    juce::ValueTree wrongCase (StateKeys::rootType);
    wrongCase.appendChild (param ("ZPlaneMorphEnable", 1.0), nullptr);

    for (auto tree : { withBoth, withNeither, wrongCase })
    {
        // Copying a ValueTree only shares the same data, so a deep copy is needed to keep the
        // state from before the call.
        const auto before = tree.createCopy();
        migrateLegacyState (tree);
        EXPECT_TRUE (tree.isEquivalentTo (before)) << tree.toXmlString();
    }

    // An invalid tree has to pass through without being turned into a valid one.
    juce::ValueTree invalid;
    migrateLegacyState (invalid);
    EXPECT_FALSE (invalid.isValid());
}

TEST (StateLookup, FindsTheFirstChildWithThatIdOfAnyType)
{
    juce::ValueTree tree (StateKeys::rootType);
    tree.appendChild (param ("a", 1), nullptr);
    juce::ValueTree other ("Other");
    other.setProperty (StateKeys::parameterId, "b", nullptr);
    tree.appendChild (other, nullptr);
    tree.appendChild (param ("b", 2), nullptr);

    // Comparing trees with == asks whether they are the same node. The child of type "Other" comes
    // first and wins over the parameter child with the same id.
    EXPECT_EQ (findParamChildById (tree, "b"), other);
    EXPECT_EQ (findParamChildById (tree, "a"), tree.getChild (0));
    // A search that finds nothing gives an invalid tree, as does a search in an invalid tree, so
    // callers test isValid on the result.
    EXPECT_FALSE (findParamChildById (tree, "A").isValid());
    EXPECT_FALSE (findParamChildById (tree, "c").isValid());
    EXPECT_FALSE (findParamChildById (juce::ValueTree(), "a").isValid());
}

TEST (FactoryProgramMapping, StableIdNamesTheEntryItCameFrom)
{
    const std::vector<juce::String> names { "Init", "Warm Pad", "Warm Pad", "Pulse", "Lost" };
    // One entry shorter than the names: "Lost" at index 4 has no category and is found under an
    // empty one, as "::Lost".
    const std::vector<juce::String> categories { "Core", "Pads > Soft", "Pads > Dark", "Rhythm" };
    const std::vector<juce::String> none;

    // An id is the category, "::" and the name, matched exactly; the category is what separates
    // the two "Warm Pad" entries. Ids that match nothing give 0, the same index as "init-patch",
    // so the result alone does not tell a caller whether the id was found.
    const struct { const char* id; const std::vector<juce::String>& names; int program; } cases[] {
        { "init-patch", names, 0 },
        { "Pads > Soft::Warm Pad", names, 1 },
        { "Pads > Dark::Warm Pad", names, 2 },
        { "Rhythm::Pulse", names, 3 },
        { "Core::Init", names, 0 },               // entry 0 only through "init-patch"
        { "rhythm::Pulse", names, 0 },            // case-sensitive
        { "Rhythm::Pulse ", names, 0 },
        { "", names, 0 },
        { "Unknown::Thing", names, 0 },
        { "Rhythm::Pulse", none, 0 },             // no bank
        { "::Lost", names, 4 },                   // a category list shorter than the names
    };
    for (const auto& c : cases)
        EXPECT_EQ (FactoryProgramMapping::findProgramIndex (c.id, c.names, categories), c.program) << c.id;
}
