/*
 * Pins the wording that helpTextFor returns for a parameter key at a given help level, along with
 * the helpers that name destinations and processor types and parse a number out of a key. Each
 * test gets a fresh plug-in instance, so a parameter changed in one test doesn't leak into the
 * next. Text that depends on a parameter is tested by writing the parameter first, and text that
 * depends on editor or engine conditions by filling in fields of the request. Expected strings are
 * compared whole in most places, so rewording a help text means changing it here too.
 */
#include "support/OfflineHost.h"
#include "ui/editor/readouts/HelpTexts.h"

#include <gtest/gtest.h>

using namespace tavo::ui;

namespace
{
struct HelpTexts : ::testing::Test
{
    tavo::test::OfflineHost host;
    // Bound from host, so it must stay declared after it: members are initialised in declaration
    // order.
    juce::AudioProcessorValueTreeState& state = host.processor().getParameterState();

    // Only the state and level are given; the remaining request fields keep their defaults, and
    // tests that need others change them on a copy.
    HelpRequest at (int level) const { return { state, level }; }

    juce::String help (int level, const juce::String& key) const { return helpTextFor (at (level), key); }

    // Takes the value in the parameter's own units, such as a choice index, and normalises it
    // because the host-facing setter expects 0 to 1. An unknown id fails the test, but the
    // assertion returns from this helper only, so the calling test carries on.
    void set (const juce::String& id, float plain)
    {
        auto* p = state.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }
};
} // namespace

TEST_F (HelpTexts, OffGivesNothing)
{
    // The empty and unknown keys matter here: at level 1 or above an unknown key gets a generic
    // sentence, so the level has to win over that fallback.
    for (const char* key : { "cutoff", "nothing at all", "modSrc3", "" })
        for (const int level : { 0, -1 })
            EXPECT_EQ (help (level, key), "") << key << " " << level;
}

TEST_F (HelpTexts, FixedEntriesHaveThreeLevels)
{
    // Level 7 reads the same as level 3, so levels past the last are clamped. "Cutoff" gets the
    // generic text because this lookup is case-sensitive, and "modWhatever" shows that
    // unrecognised "mod" keys have a fallback of their own.
    const struct
    {
        int level;
        const char* key;
        const char* expected;
    } cases[] {
        { 1, "cutoff", "Moves brightness: left darker, right brighter." },
        { 2, "cutoff", "Sets filter corner frequency, shifting spectral balance." },
        { 3, "cutoff", "Defines cutoff Fc; primary spectral tilt pivot in filter transfer." },
        { 7, "cutoff", "Defines cutoff Fc; primary spectral tilt pivot in filter transfer." },
        { 2, "envSensitivity", "Controls detector speed/sensitivity for envelope follower behavior." },
        { 3, "modOn17", "Route gate: when off, this lane is removed from matrix evaluation order." },
        { 1, "modTriggerAttackMs3", "Attack smooths trigger envelope rise." },
        { 1, "modCurveParam5", "Extra shape amount for the selected curve." },
        { 1, "modWhatever", "Matrix route control for source-to-destination modulation." },
        { 1, "Cutoff", "Controls selected parameter behavior." },
        { 3, "no such key", "Active control in current DSP/control path context." },
    };
    for (const auto& c : cases)
        EXPECT_EQ (help (c.level, c.key), c.expected) << c.key << " at " << c.level;

    // The literal is split before the 1 because a hex escape takes in every hex digit that follows
    // it; joined up, the 1 would become part of the last byte of the arrow.
    EXPECT_EQ (help (2, "movementInvert"), juce::String::fromUTF8 ("Unipolar inversion maps 0\xe2\x86\x94" "1; Bipolar inversion changes the sign around zero."));
}

TEST_F (HelpTexts, EnvelopeStagesMatchInAnyCaseButNotOnTriggers)
{
    for (const char* key : { "env2Attack", "ENV2ATTACK", "env1attack" })
        EXPECT_EQ (help (1, key), help (1, "env3Attack")) << key;
    // These keys also contain "Attack" or begin with "modCurve", so a loose match would give them
    // the wrong entry.
    EXPECT_NE (help (1, "modTriggerAttackMs3"), help (1, "env2Attack"));
    EXPECT_NE (help (1, "modCurveParam5"), help (1, "modCurve5"));
}

TEST_F (HelpTexts, DestinationDockNamesItsDestination)
{
    EXPECT_EQ (help (2, "modDstChoice:4"), "Destination dock quick-map for Cutoff. Example: ENV1 -> Cutoff at +20%.");
    EXPECT_EQ (help (1, "modDstChoice:4"), "Cutoff destination lane. Cutoff controls brightness.");
    // A negative index reads as None instead of failing.
    EXPECT_EQ (help (1, "modDstChoice:-3"), "None destination lane. No destination selected.");
}

TEST_F (HelpTexts, MovementStepsReadBarAndBeat)
{
    // Four beats to a bar, counted from 1: step 5 is (5 - 1) / 4 + 1 = bar 2, beat 1. Numbers
    // above 64 stop at 64, even one too large for an int, and a suffix without a number reads as
    // step 1.
    const std::pair<const char*, const char*> cases[] {
        { "syncSpecialStep1", "Bar 1, Beat 1" },   { "syncSpecialStep2", "Bar 1, Beat 2" },
        { "syncSpecialStep5", "Bar 2, Beat 1" },   { "syncSpecialStep64", "Bar 16, Beat 4" },
        { "syncSpecialStep99", "Bar 16, Beat 4" }, { "syncSpecialStep99999999999999", "Bar 16, Beat 4" },
        { "syncSpecialStepX", "Bar 1, Beat 1" },
    };
    for (const auto& [key, position] : cases)
        EXPECT_EQ (help (1, key), "Movement timing for " + juce::String (position) + ".") << key;
}

TEST_F (HelpTexts, RouteSourcesWithoutARouteNumberReadNone)
{
    for (const char* key : { "modSrc0", "modSrc49", "modSrcMovement3" })
        EXPECT_EQ (help (2, key),
                   "This route's source is None. Use LFOs for cycles, ENVs for note shapes, Macros for performance, and Triggers for threshold events.")
            << key;

    // With a usable route number the source comes from the parameter's current value: choice 2
    // reads LFO2.
    set ("modSrc3", 2.0f);
    EXPECT_TRUE (help (3, "modSrc3").startsWith ("Primary matrix input for this row: LFO2."));
    EXPECT_EQ (help (2, "modVia3"), "No Via source selected. Add Via when one control should gate or scale another.");
}

TEST_F (HelpTexts, ProcessorsBeyondTheFourthAreUnknown)
{
    EXPECT_EQ (help (2, "modProcType5"),
               "Processor operator for modulation math. Current type: Unknown. Choose the processor mode that fits the modulation task.");
    // The type name is taken from the same state rather than written out, so this holds whatever
    // the default type is. The check below keeps an empty name from passing unnoticed.
    EXPECT_TRUE (help (2, "modProcType2").startsWith ("Proc 2 operator for modulation math. Current type: " + processorTypeName (state, 2) + "."));
    EXPECT_FALSE (processorTypeName (state, 2).isEmpty());
}

TEST_F (HelpTexts, TriggersWithoutANumberUseTheDockTrigger)
{
    EXPECT_EQ (help (1, "modTriggerSource"), "Trigger Watch chooses what signal Trigger 1 listens to.");
    auto request = at (1);
    // dockTrigger counts from 0, so 4 reads as Trigger 5, while a number in the key counts from 1
    // and is used as it stands.
    request.dockTrigger = 4;
    EXPECT_EQ (helpTextFor (request, "modTriggerSource"), "Trigger Watch chooses what signal Trigger 5 listens to.");
    EXPECT_EQ (help (1, "modTriggerSource7"), "Trigger Watch chooses what signal Trigger 7 listens to.");
}

TEST_F (HelpTexts, HighQualityIsCappedAboveEightyEightKilohertz)
{
    set ("oversampling", 2.0f);
    // The two rates sit on either side of the limit: 88000 still gets High, 88200 is already
    // capped.
    const std::pair<double, const char*> cases[] { { 88000.0, "High quality: cleanest nonlinear tone, higher CPU." },
                                                   { 88200.0, "High quality is capped to Standard at this sample rate." } };
    for (const auto& [rate, expected] : cases)
    {
        auto request = at (1);
        request.sampleRate = rate;
        EXPECT_EQ (helpTextFor (request, "oversampling"), expected) << rate;
    }
}

TEST_F (HelpTexts, ValueDependentEntriesFollowTheirValue)
{
    // The value is a choice index, not a number of slots: 1 selects 4 slots.
    set ("morphCount", 1.0f);
    EXPECT_EQ (help (1, "morphCount"), "4 slots: XY morphing for wider tonal travel.");

    auto request = at (1);
    request.engineModeIndex = 1;
    EXPECT_EQ (helpTextFor (request, "engineMode"), "Morph Mode: built for movement between filter states.");

    set ("morphEngine", 0.0f);
    EXPECT_EQ (help (1, "morphEngine"), "Z Mode is disabled. Enable Z Mode to switch from Legacy morphing.");

    auto retro = at (2);
    retro.twoFilterMode = true;
    retro.retroActive = true;
    EXPECT_EQ (helpTextFor (retro, "ultra2Frame"), "Retro mode is active with legacy two-filter motion behavior.");
    // retroActive stays true on purpose, to show that the two-filter condition is tested first.
    retro.twoFilterMode = false;
    EXPECT_EQ (helpTextFor (retro, "ultra2Frame"), "Retro mode available only in 2-filter mode.");
}

TEST_F (HelpTexts, UnlistedParametersFallBackToTheirNameAndKind)
{
    // A parameter with no entry of its own: find a boolean one by scanning the layout.
    juce::String booleanId;
    for (auto* p : host.processor().getParameters())
        if (auto* b = dynamic_cast<juce::AudioParameterBool*> (p))
        {
            // The sentence ending tells the fallback from a dedicated entry, so booleans with
            // their own text are skipped. The first match is enough.
            const auto text = help (1, b->getParameterID());
            if (text.endsWith (" turns this feature on or off."))
            {
                booleanId = b->getParameterID();
                EXPECT_EQ (text, b->getName (48).trim() + " turns this feature on or off.");
                break;
            }
        }
    // Without this the test would pass having compared nothing if no boolean used the fallback.
    EXPECT_TRUE (booleanId.isNotEmpty());
}

TEST_F (HelpTexts, DestinationsAreDescribedByName)
{
    EXPECT_EQ (describeDestination (1, 4), "Cutoff controls brightness.");
    EXPECT_EQ (describeDestination (2, 0), "Pick a destination so the route has somewhere to send modulation.");
    EXPECT_EQ (describeDestination (1, 1), "Morph X moves morph position.");
    EXPECT_EQ (describeDestination (1, -9), "No destination selected.");
    // The prefix matches in any case, and the last argument is the highest number accepted: 3 is
    // returned, while 5 is over the limit of 4 and gives -1.
    EXPECT_EQ (numberAfterPrefix ("MODPROCTYPE3", "modProcType", 4), 3);
    EXPECT_EQ (numberAfterPrefix ("modProcType5", "modProcType", 4), -1);
}
