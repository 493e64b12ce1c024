/*
 * Checks the plug-in's parameter layout, its modulation and sync lists, and the small rule
 * functions that interpret parameter values, against expected numbers written out as rows. Most
 * layout tests build a host from the real layout, fetch parameters by position or identifier, and
 * compare ranges, defaults, conversions or choice texts. The list and rule tests call free
 * functions directly, without a host. One test goes through the full processor instead, saving its
 * state and counting what was written. Hosts, lists and processors are local to the test that uses
 * them, so no test depends on another having run first.
 */
#include "support/NullAudioProcessor.h"
#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "parameters/ModulationChoiceLists.h"
#include "parameters/ParameterRules.h"
#include "parameters/SyncDivisions.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace
{
// The smallest processor that can own a parameter state built from the layout.
class LayoutHost final : public tavo::test::NullAudioProcessor
{
public:
    // The base processor is fully built before this member starts, and it has to be: the state
    // receives *this and adds the layout's parameters to it, after which getParameters() lists
    // them.
    LayoutHost() : state (*this, nullptr, juce::Identifier ("PARAMS"), TAVOAudioProcessor::createParameterLayout()) {}


    // Fetches a parameter by its position in the processor's flat list, counted from 0. The index
    // must be below getParameters().size() and the entry must derive from RangedAudioParameter,
    // because the result of the cast is dereferenced at once.
    juce::RangedAudioParameter& at (int index) const
    {
        // getParameters() hands out pointers to a JUCE base class that knows neither paramID nor a
        // range, so the cast is what gives the tests access to both.
        return *dynamic_cast<juce::RangedAudioParameter*> (getParameters()[index]);
    }

    // Turns an absent identifier into an exception that carries its name. GoogleTest catches
    // exceptions by default and fails just the running test, so a renamed parameter shows up as a
    // readable message. The returned reference belongs to the host and must not be used after it
    // is gone.
    juce::RangedAudioParameter& byId (const char* id) const
    {
        auto* parameter = state.getParameter (id);
        if (parameter == nullptr)
            throw std::runtime_error (std::string ("no parameter ") + id);
        return *parameter;
    }

    // Gives access to the entry texts of a choice parameter. Casting to a reference throws
    // std::bad_cast when the parameter is of another class, so the test fails there and does not
    // go on to read a list that does not exist.
    const juce::AudioParameterChoice& choice (const char* id) const
    {
        return dynamic_cast<const juce::AudioParameterChoice&> (byId (id));
    }

    // Held by value, so each LayoutHost starts with newly created parameters. describeParameter
    // relies on this when it takes a current value for the default.
    TAVORealtimeParameterState state;
};

// The enumerator values double as indexes into the four counters of the counting test. They have
// to run from 0 without gaps, and a fifth kind would need a larger array there.
enum class ParameterKind { floating, choice, toggle, integer };

// Lets a test compare kinds as words, so that a mismatch prints "choice" against "float" and not
// two bare numbers.
const char* kindName (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::floating: return "float";
        case ParameterKind::choice:   return "choice";
        case ParameterKind::toggle:   return "bool";
        case ParameterKind::integer:  return "int";
    }
    // Reached only when the value equals none of the four enumerators, such as an integer cast to
    // the type.
    return "?";
}

// Class, plain range and plain default (as created) of a parameter.
struct Described
{
    // Set from the parameter's C++ class, not from its range: a two-entry choice and a toggle both
    // span 0 to 1 and differ only here.
    ParameterKind kind;
    // In plain units such as Hz, dB or a choice index, not the 0 to 1 travel a host sees. The last
    // value is whatever the parameter holds at the time of the call, so it equals the default only
    // while nothing has moved the parameter.
    float min, max, def;
};

// Tries the four JUCE parameter classes in turn. None of them derives from another, so at most one
// cast succeeds and their order does not affect the result.
Described describeParameter (const juce::RangedAudioParameter& p)
{
    if (auto* f = dynamic_cast<const juce::AudioParameterFloat*> (&p))
        return { ParameterKind::floating, f->range.start, f->range.end, f->get() };
    // A choice is described by its entry index: 98 entries give 0 to 97, and 2 entries give 0 to
    // 1. An empty list would give a maximum of -1 and so fail the check that the minimum lies
    // below the maximum.
    if (auto* c = dynamic_cast<const juce::AudioParameterChoice*> (&p))
        return { ParameterKind::choice, 0.0f, (float) (c->choices.size() - 1), (float) c->getIndex() };
    // Mapping off and on to 0 and 1 lets toggles go through the same float comparisons as the
    // other kinds.
    if (auto* b = dynamic_cast<const juce::AudioParameterBool*> (&p))
        return { ParameterKind::toggle, 0.0f, 1.0f, b->get() ? 1.0f : 0.0f };
    // The end of this range is the last permitted value, not one past it: a route order that runs
    // from 1 to 48 is described as 1 and 48.
    if (auto* i = dynamic_cast<const juce::AudioParameterInt*> (&p))
        return { ParameterKind::integer, (float) i->getRange().getStart(), (float) i->getRange().getEnd(), (float) i->get() };

    // Records a failure without leaving the function, so a value must still be returned. The loops
    // in the tests can then go on and report further parameters of the same sort in one run.
    ADD_FAILURE() << "unexpected parameter class for " << p.paramID;
    // The range 0 to 0 also trips the minimum-below-maximum check. In the counting test such a
    // parameter is added to the floating tally.
    return { ParameterKind::floating, 0.0f, 0.0f, 0.0f };
}

// Everything the layout decides about one parameter, as text, to compare two layouts.
juce::String fingerprint (const juce::RangedAudioParameter& p)
{
    const auto& range = p.getNormalisableRange();
    juce::String text;
    // The bars keep neighbouring numbers apart, so that 1 and 23 cannot read the same as 12 and 3.
    // Flags and the category are cast to int to be written as numbers.
    text << p.paramID << "|" << p.getName (100) << "|" << p.getVersionHint()
         << "|" << range.start << "|" << range.end << "|" << range.interval << "|" << range.skew
         << "|" << (int) range.symmetricSkew << "|" << p.getDefaultValue() << "|" << p.getValue()
         << "|" << p.getNumSteps() << "|" << (int) p.isAutomatable() << "|" << (int) p.isMetaParameter()
         << "|" << p.getLabel() << "|" << (int) p.getCategory();

    // Five samples of the travel expose conversions that start, end and skew do not reveal. The
    // output trim is such a case: 0.25 gives -12 and 0.75 gives 6, which cannot be told from its
    // ends, -24 and 12. Each sample is written with six decimals.
    for (auto normalised : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        text << "|" << juce::String (p.convertFrom0to1 (normalised), 6);

    // Two lists of equal length have the same range and step count, so the entries themselves are
    // added. Swapping two entries then changes the text.
    if (auto* c = dynamic_cast<const juce::AudioParameterChoice*> (&p))
        text << "|" << c->choices.joinIntoString (";");

    return text;
}
} // namespace

//==============================================================================
TEST (ParameterLayout, HoldsAll1578ParametersIn906Float406Choice206Bool60Int)
{
    // The four expected tallies add up to the whole list: 906 + 406 + 206 + 60 = 1578. Adding a
    // parameter therefore means changing the total and exactly one of the tallies, along with the
    // test's name.
    LayoutHost host;
    // An ASSERT ends the test here when the total is wrong.
    ASSERT_EQ (host.getParameters().size(), 1578);

    // The empty braces set the four counters to zero before the loop adds to them.
    int counts[4] = {};
    for (int i = 0; i < host.getParameters().size(); ++i)
        ++counts[(int) describeParameter (host.at (i)).kind];

    EXPECT_EQ (counts[(int) ParameterKind::floating], 906);
    EXPECT_EQ (counts[(int) ParameterKind::choice], 406);
    EXPECT_EQ (counts[(int) ParameterKind::toggle], 206);
    EXPECT_EQ (counts[(int) ParameterKind::integer], 60);
}

// Holds the rules that apply to each parameter whatever its section, so a new parameter is covered
// without adding a row anywhere.
TEST (ParameterLayout, IdentifiersAreDistinctVersionZeroAndDefaultsLieInTheirRanges)
{
    LayoutHost host;
    std::set<juce::String> ids;

    for (int i = 0; i < host.getParameters().size(); ++i)
    {
        const auto& p = host.at (i);
        // Adds the identifier to any failure raised in this pass of the loop and is dropped at the
        // closing brace. Without it a failed range check would show two numbers and no hint of
        // their owner.
        SCOPED_TRACE (p.paramID.toStdString());

        // insert() reports false in its second member when the identifier was already in the set,
        // so the second holder of a shared identifier is the one that gets reported.
        EXPECT_TRUE (ids.insert (p.paramID).second) << "duplicate identifier";
        EXPECT_EQ (p.getVersionHint(), 0);
        // Only plain letters and digits pass: an identifier with a space, an underscore or a dot
        // fails.
        EXPECT_TRUE (p.paramID.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));

        const auto d = describeParameter (p);
        // The comparison is strict, so a choice list with a single entry, described as 0 to 0, is
        // rejected. Each choice needs at least two entries.
        EXPECT_LT (d.min, d.max);
        // A default may sit on either end of its range: modOrder48 starts at 48, its highest
        // value, and clipBand1LowHz at 20, its lowest.
        EXPECT_GE (d.def, d.min);
        EXPECT_LE (d.def, d.max);
    }
}

// Ties position, identifier, display name, class, range and default together for a sample of
// parameters from the whole list. Since position is part of the check, inserting a parameter in
// the middle makes the rows after it fail even when their own parameters are unchanged.
TEST (ParameterLayout, SpotChecksAcrossEverySectionMatchTheTables)
{
    // The rows may give whole numbers for the float members because they are constants that a
    // float holds exactly; a non-constant int would not compile inside these braces.
    struct Row { int index; const char* id; const char* name; ParameterKind kind; float min, max, def; };

    // Repeated blocks are sampled at more than one member, which fixes their spacing. Matrix
    // routes take 15 positions each, so route n starts at 858 + 15 * (n - 1): route 12 at 1023 and
    // route 48 at 1563. The order of route 48 then falls on 1577, the last of 1578 positions. In
    // the same way step 64 of the sync timeline lies at 89 + 63 = 152, and automation point 256 at
    // 331 + 255 = 586.
    const Row rows[] = {
        // filter slot models, morph size, retro mode
        { 0,    "filterA",                            "Filter A",                                  ParameterKind::choice,   0,      97,      0 },
        { 1,    "filterB",                            "Filter B",                                  ParameterKind::choice,   0,      97,      1 },
        { 2,    "model000",                           "Model 000",                                 ParameterKind::choice,   0,      97,      0 },
        { 9,    "model111",                           "Model 111",                                 ParameterKind::choice,   0,      97,      7 },
        { 10,   "morphCount",                         "Morph Count",                               ParameterKind::choice,   0,      2,       0 },
        { 11,   "ultra2Frame",                        "Retro Mode",                                ParameterKind::toggle,   0,      1,       0 },
        // input, morph position, routing
        { 12,   "inputTrim",                          "Input Trim",                                ParameterKind::floating, -24,    24,      0 },
        { 13,   "morph",                              "Morph X",                                   ParameterKind::floating, 0,      1,       0 },
        { 16,   "morphIntensity",                     "Morph Intensity",                           ParameterKind::floating, 0,      2,       1 },
        { 17,   "morphTimeMs",                        "Morph Time (ms)",                           ParameterKind::floating, 0,      800,     180 },
        { 19,   "morphEngine",                        "Morph Engine",                              ParameterKind::choice,   0,      1,       1 },
        { 20,   "zPlaneMorphEnable",                  "Z Mode Enable",                             ParameterKind::toggle,   0,      1,       1 },
        { 21,   "routingSplitHz",                     "Routing Split (Hz)",                        ParameterKind::floating, 60,     8000,    900 },
        { 22,   "loudnessMatch",                      "Loudness Match",                            ParameterKind::toggle,   0,      1,       1 },
        { 24,   "inputMono",                          "Input Mono",                                ParameterKind::toggle,   0,      1,       0 },
        // filter controls, filter drive, overdrive, clip
        { 25,   "track",                              "Track",                                     ParameterKind::floating, 0,      1,       0.5f },
        { 27,   "mode",                               "Mode",                                      ParameterKind::choice,   0,      1,       1 },
        { 30,   "cutoff",                             "Cutoff",                                    ParameterKind::floating, 20,     20000,   1000 },
        { 32,   "drive",                              "Filter Drive",                              ParameterKind::floating, 0,      24,      0 },
        { 33,   "driveType",                          "Filter Drive Type",                         ParameterKind::choice,   0,      8,       0 },
        { 34,   "postDriveDb",                        "Overdrive Drive",                           ParameterKind::floating, 0,      24,      0 },
        { 37,   "clipType",                           "Clip Type",                                 ParameterKind::choice,   0,      4,       0 },
        { 38,   "clipCeilingDb",                      "Clip Ceiling (dBFS)",                       ParameterKind::floating, -24,    0,       0 },
        // clip bands
        { 39,   "clipBand1Enable",                    "Clip Band A Enable",                        ParameterKind::toggle,   0,      1,       0 },
        { 41,   "clipBand1LowHz",                     "Clip Band A Low",                           ParameterKind::floating, 20,     20000,   20 },
        { 42,   "clipBand1HighHz",                    "Clip Band A High",                          ParameterKind::floating, 20,     20000,   250 },
        { 46,   "clipBand2LowHz",                     "Clip Band B Low",                           ParameterKind::floating, 20,     20000,   250 },
        { 47,   "clipBand2HighHz",                    "Clip Band B High",                          ParameterKind::floating, 20,     20000,   2500 },
        { 51,   "clipBand3LowHz",                     "Clip Band C Low",                           ParameterKind::floating, 20,     20000,   2500 },
        { 52,   "clipBand3HighHz",                    "Clip Band C High",                          ParameterKind::floating, 20,     20000,   20000 },
        { 53,   "clipBand3AmountDb",                  "Clip Band C Amount",                        ParameterKind::floating, 0,      24,      0 },
        // mix, output, oversampling, morph curve, character
        { 54,   "mix",                                "Mix",                                       ParameterKind::floating, 0,      1,       1 },
        { 55,   "outputTrim",                         "Output Trim",                               ParameterKind::floating, -24,    12,      0 },
        { 58,   "oversampling",                       "Oversampling",                              ParameterKind::choice,   0,      2,       1 },
        { 60,   "morphCurve",                         "Morph Curve",                               ParameterKind::choice,   0,      2,       1 },
        { 61,   "character",                          "Character",                                 ParameterKind::floating, 0,      1,       0.2f },
        // trigger detection, envelopes
        { 62,   "trigThreshold",                      "Trigger Threshold",                         ParameterKind::floating, 0,      1,       0.2f },
        { 66,   "envTriggerSource",                   "Env Trigger Source",                        ParameterKind::choice,   0,      7,       0 },
        { 68,   "envRelease",                         "Env Release (ms)",                          ParameterKind::floating, 10,     1000,    200 },
        { 69,   "envSensitivity",                     "Env Sensitivity",                           ParameterKind::floating, 0.1f,   4,       1 },
        { 70,   "env1TriggerMode",                    "Env1 Trigger Mode",                         ParameterKind::choice,   0,      5,       0 },
        { 71,   "env1TriggerSync",                    "Env1 Trigger Sync",                         ParameterKind::choice,   0,      10,      0 },
        { 79,   "env2Decay",                          "Env2 Decay (ms)",                           ParameterKind::floating, 1,      5000,    120 },
        { 87,   "env3Release",                        "Env3 Release (ms)",                         ParameterKind::floating, 1,      8000,    250 },
        // sync-special timeline
        { 88,   "syncSpecialBars",                    "Sync Special Bars",                         ParameterKind::choice,   0,      4,       0 },
        { 89,   "syncSpecialStep1",                   "Sync Special Step 1",                       ParameterKind::choice,   0,      9,       2 },
        { 105,  "syncSpecialStep17",                  "Sync Special Step 17",                      ParameterKind::choice,   0,      9,       2 },
        { 152,  "syncSpecialStep64",                  "Sync Special Step 64",                      ParameterKind::choice,   0,      9,       2 },
        // LFOs
        { 153,  "lfoRate",                            "LFO Rate",                                  ParameterKind::floating, 0.05f,  20,      1 },
        { 156,  "lfoKeyTrackMode",                    "LFO Key Track Speed Mode",                  ParameterKind::choice,   0,      1,       0 },
        { 157,  "lfoManualKey",                       "LFO Manual Key",                            ParameterKind::integer,  0,      127,     60 },
        { 158,  "lfoShape",                           "LFO Shape",                                 ParameterKind::choice,   0,      49,      0 },
        { 159,  "lfoShapeExtension",                  "LFO Shape Extension",                       ParameterKind::choice,   0,      4,       0 },
        { 161,  "lfoSyncNote",                        "LFO Sync Note",                             ParameterKind::choice,   0,      10,      2 },
        { 164,  "lfoKeyTrackClamp",                   "LFO Key Track Clamp",                       ParameterKind::integer,  0,      48,      24 },
        { 165,  "lfoDelay",                           "LFO Delay (ms)",                            ParameterKind::floating, 0,      2000,    0 },
        { 167,  "lfoDelayTriggerSync",                "LFO Delay Clock",                           ParameterKind::choice,   0,      10,      0 },
        { 169,  "lfoInvert",                          "LFO Invert",                                ParameterKind::toggle,   0,      1,       0 },
        { 170,  "lfo2Rate",                           "LFO2 Rate",                                 ParameterKind::floating, 0.05f,  20,      0.5f },
        { 177,  "lfo2CenterKey",                      "LFO2 Center Key",                           ParameterKind::integer,  0,      127,     60 },
        { 183,  "lfo2Invert",                         "LFO2 Invert",                               ParameterKind::toggle,   0,      1,       0 },
        { 184,  "lfo3Rate",                           "LFO3 Rate",                                 ParameterKind::floating, 0.05f,  20,      0.5f },
        { 194,  "lfo3DelayTriggerMode",               "LFO3 Delay Trigger",                        ParameterKind::choice,   0,      5,       0 },
        { 197,  "lfo3Invert",                         "LFO3 Invert",                               ParameterKind::toggle,   0,      1,       0 },
        // step sequencer, automation lane
        { 198,  "stepSeqBars",                        "Step Sequencer Bars",                       ParameterKind::choice,   0,      3,       0 },
        { 199,  "stepSeqSmoothMs",                    "Step Sequencer Smoothing (ms)",             ParameterKind::floating, 0,      500,     0 },
        { 200,  "stepSeqStep1",                       "Step Sequencer Step 1",                     ParameterKind::floating, 0,      1,       1 },
        { 327,  "stepSeqStep128",                     "Step Sequencer Step 128",                   ParameterKind::floating, 0,      1,       0 },
        { 328,  "automationBars",                     "Automation Bars",                           ParameterKind::choice,   0,      3,       0 },
        { 329,  "automationSnap",                     "Automation Snap",                           ParameterKind::choice,   0,      4,       2 },
        { 330,  "automationSmoothMs",                 "Automation Smoothing (ms)",                 ParameterKind::floating, 0,      1000,    40 },
        { 331,  "automationPoint1",                   "Automation Point 1",                        ParameterKind::floating, 0,      1,       0 },
        { 586,  "automationPoint256",                 "Automation Point 256",                      ParameterKind::floating, 0,      1,       1 },
        // scenes, macros, MIDI learn
        { 587,  "sceneEnable",                        "Scene Enable",                              ParameterKind::toggle,   0,      1,       0 },
        { 589,  "sceneMorphSmoothingMs",              "Scene Morph Smoothing (ms)",                ParameterKind::floating, 0,      1000,    80 },
        { 591,  "sceneAMorphX",                       "Scene A Morph X",                           ParameterKind::floating, 0,      1,       0 },
        { 601,  "sceneBMorphX",                       "Scene B Morph X",                           ParameterKind::floating, 0,      1,       0.5f },
        { 611,  "sceneCMorphX",                       "Scene C Morph X",                           ParameterKind::floating, 0,      1,       1 },
        { 614,  "sceneCCutoff",                       "Scene C Cutoff",                            ParameterKind::floating, 20,     20000,   1000 },
        { 620,  "sceneCCharacter",                    "Scene C Character",                         ParameterKind::floating, 0,      1,       0.2f },
        { 621,  "sceneLockMorphX",                    "Scene Lock Morph X",                        ParameterKind::toggle,   0,      1,       0 },
        { 630,  "sceneLockCharacter",                 "Scene Lock Character",                      ParameterKind::toggle,   0,      1,       0 },
        { 631,  "macro1",                             "Macro 1",                                   ParameterKind::floating, 0,      1,       0 },
        { 636,  "macro1Max",                          "Macro 1 Max",                               ParameterKind::floating, 0,      1,       1 },
        { 642,  "macro4Max",                          "Macro 4 Max",                               ParameterKind::floating, 0,      1,       1 },
        { 643,  "midiLearnEnable",                    "MIDI Learn Enable",                         ParameterKind::toggle,   0,      1,       0 },
        { 644,  "midiLearnTarget",                    "MIDI Learn Target",                         ParameterKind::choice,   0,      4,       0 },
        { 648,  "midiLearnMacro4CC",                  "MIDI Learn Macro 4 CC",                     ParameterKind::integer,  0,      128,     0 },
        // sidechain detector, safety, bypass, stereo, low end, bass, drive bands
        { 649,  "sidechainAttack",                    "Sidechain Attack (ms)",                     ParameterKind::floating, 1,      200,     20 },
        { 655,  "sidechainSource",                    "Sidechain Source",                          ParameterKind::choice,   0,      1,       1 },
        { 656,  "emergencyLimiter",                   "Emergency Limiter",                         ParameterKind::toggle,   0,      1,       1 },
        { 658,  "safeCeilingDb",                      "SAFE Ceiling (dBFS)",                       ParameterKind::floating, -60,    0,       -1 },
        { 661,  "clipEnable",                         "Output Clip",                               ParameterKind::toggle,   0,      1,       0 },
        { 663,  "autoComp",                           "Auto Level",                                ParameterKind::toggle,   0,      1,       0 },
        { 664,  "stereoImageWidth",                   "Stereo Image Width",                        ParameterKind::floating, 0,      2,       1 },
        { 672,  "stereoWidthMax",                     "Auto Narrow Width",                         ParameterKind::floating, 0.2f,   2,       1.2f },
        { 673,  "scopeSource",                        "Scope Source",                              ParameterKind::choice,   0,      3,       2 },
        { 674,  "lowEndTamerEnable",                  "Low End Tamer Enable",                      ParameterKind::toggle,   0,      1,       0 },
        { 682,  "bassBoostFreqHz",                    "Bass Boost Frequency (Hz)",                 ParameterKind::floating, 30,     220,     80 },
        { 686,  "driveBandHighAmountDb",              "Drive Band Mid/High Amount (dB)",           ParameterKind::floating, 0,      24,      0 },
        { 687,  "driveBandHighFreqHz",                "Drive Band Mid/High Freq (Hz)",             ParameterKind::floating, 400,    8000,    1800 },
        // sidechain compressor, pump target bands, auto duck
        { 688,  "sidechainCompEnable",                "Sidechain Compressor Enable",               ParameterKind::toggle,   0,      1,       0 },
        { 690,  "sidechainCompResponseMode",          "Sidechain Movement Response",               ParameterKind::choice,   0,      4,       0 },
        { 691,  "sidechainCompSourceFull",            "Sidechain Compressor Full Source",          ParameterKind::choice,   0,      5,       3 },
        { 696,  "sidechainCompAttackMs",              "Sidechain Compressor Attack (ms)",          ParameterKind::floating, 0.1f,   100,     8 },
        { 702,  "sidechainCompDetectorHighHz",        "Sidechain Pump Detector High (Hz)",         ParameterKind::floating, 20,     20000,   300 },
        { 703,  "sidechainPumpTargetBand1Enable",     "Sidechain Pump Target Band 1 Enable",       ParameterKind::toggle,   0,      1,       1 },
        { 706,  "sidechainPumpTargetBand2Enable",     "Sidechain Pump Target Band 2 Enable",       ParameterKind::toggle,   0,      1,       0 },
        { 707,  "sidechainPumpTargetBand2LowHz",      "Sidechain Pump Target Band 2 Low (Hz)",     ParameterKind::floating, 20,     20000,   250 },
        { 711,  "sidechainPumpTargetBand3HighHz",     "Sidechain Pump Target Band 3 High (Hz)",    ParameterKind::floating, 20,     20000,   8000 },
        { 712,  "sidechainPumpTargetBand1LocationHz", "Sidechain Pump Target Band 1 Location (Hz)", ParameterKind::floating, 20,    20000,   77 },
        { 714,  "sidechainPumpTargetBand3LocationHz", "Sidechain Pump Target Band 3 Location (Hz)", ParameterKind::floating, 20,    20000,   4000 },
        { 715,  "sidechainPumpTargetBand1DepthDb",    "Sidechain Pump Target Band 1 Depth (dB)",   ParameterKind::floating, 0,      36,      12 },
        { 717,  "sidechainPumpTargetBand3DepthDb",    "Sidechain Pump Target Band 3 Depth (dB)",   ParameterKind::floating, 0,      36,      12 },
        { 718,  "sidechainCompLowBandMaxHz",          "Sidechain Compressor Low Band Max (Hz)",    ParameterKind::floating, 20,     20000,   160 },
        { 721,  "sidechainCompSlope",                 "Sidechain Compressor Slope",                ParameterKind::choice,   0,      3,       1 },
        { 725,  "sidechainCompAutoDuckEnable",        "Sidechain Compressor Auto Duck",            ParameterKind::toggle,   0,      1,       0 },
        { 727,  "sidechainCompAutoDuckMaxPeaks",      "Sidechain Compressor Auto Duck Max Peaks",  ParameterKind::integer,  1,      4,       2 },
        { 730,  "sidechainCompAutoDuckHoldMs",        "Sidechain Compressor Auto Duck Hold (ms)",  ParameterKind::floating, 0,      300,     60 },
        // time/pitch, movement
        { 731,  "timePitchEnable",                    "Time/Pitch Enable",                         ParameterKind::toggle,   0,      1,       0 },
        { 732,  "timePitchStyle",                     "Time/Pitch Style",                          ParameterKind::choice,   0,      5,       0 },
        { 735,  "timePitchGrainMs",                   "Time/Pitch Grain (ms)",                     ParameterKind::floating, 20,     250,     72 },
        { 742,  "timePitchFeedbackPct",               "Time/Pitch Feedback (%)",                   ParameterKind::floating, 0,      95,      0 },
        { 743,  "timePitchSync",                      "Time/Pitch Sync",                           ParameterKind::choice,   0,      6,       0 },
        { 747,  "timePitchMixPct",                    "Time/Pitch Mix (%)",                        ParameterKind::floating, 0,      100,     0 },
        { 748,  "movementBars",                       "Movement Length",                           ParameterKind::choice,   0,      4,       0 },
        { 752,  "movementResetSource",                "Movement Reset Source",                     ParameterKind::choice,   0,      5,       1 },
        { 754,  "movementRateScale",                  "Movement Sync Speed",                       ParameterKind::choice,   0,      2,       1 },
        { 757,  "movementInterpolation",              "Movement Interpolation",                    ParameterKind::choice,   0,      1,       0 },
        // bus lags, processors, triggers
        { 758,  "modBus1Lag",                         "BUS1 Lag (ms)",                             ParameterKind::floating, 0,      500,     0 },
        { 761,  "modBus4Lag",                         "BUS4 Lag (ms)",                             ParameterKind::floating, 0,      500,     0 },
        { 762,  "modProcType1",                       "Mod Proc 1 Type",                           ParameterKind::choice,   0,      10,      1 },
        { 768,  "modProcInB2",                        "Mod Proc 2 Input B",                        ParameterKind::choice,   0,      57,      0 },
        { 777,  "modProcParam4",                      "Mod Proc 4 Param",                          ParameterKind::floating, 0,      1,       0.5f },
        { 778,  "modTriggerSource1",                  "Trigger 1 Watch",                           ParameterKind::choice,   0,      59,      0 },
        { 779,  "modTriggerCondition1",               "Trigger 1 Condition",                       ParameterKind::choice,   0,      5,       2 },
        { 802,  "modTriggerHysteresis3",              "Trigger 3 Stability",                       ParameterKind::floating, 0,      0.25f,   0.025f },
        { 811,  "modTriggerThresholdB4",              "Trigger 4 Range End",                       ParameterKind::floating, 0,      1,       0.75f },
        { 857,  "modTriggerInvert8",                  "Trigger 8 Invert",                          ParameterKind::toggle,   0,      1,       0 },
        // matrix routes
        { 858,  "modOn1",                             "Mod On 1",                                  ParameterKind::toggle,   0,      1,       0 },
        { 859,  "modSrc1",                            "Mod Source 1",                              ParameterKind::choice,   0,      57,      0 },
        { 863,  "modDst1",                            "Mod Dest 1",                                ParameterKind::choice,   0,      192,     0 },
        { 866,  "modMode1",                           "Mod Mode 1",                                ParameterKind::choice,   0,      2,       2 },
        { 872,  "modOrder1",                          "Mod Order 1",                               ParameterKind::integer,  1,      48,      1 },
        { 962,  "modOrder7",                          "Mod Order 7",                               ParameterKind::integer,  1,      48,      7 },
        { 1023, "modOn12",                            "Mod On 12",                                 ParameterKind::toggle,   0,      1,       0 },
        { 1563, "modOn48",                            "Mod On 48",                                 ParameterKind::toggle,   0,      1,       0 },
        { 1568, "modDst48",                           "Mod Dest 48",                               ParameterKind::choice,   0,      192,     0 },
        { 1570, "modDepth48",                         "Mod Depth 48",                              ParameterKind::floating, -1,     1,       0 },
        { 1577, "modOrder48",                         "Mod Order 48",                              ParameterKind::integer,  1,      48,      48 },
    };

    LayoutHost host;

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        // Looked up by position and not by identifier, because the position is one of the things
        // under test.
        const auto& p = host.at (row.index);
        const auto d = describeParameter (p);

        // When a parameter has moved, this check fails and the ones below it compare the row with
        // a neighbour. Read this failure first, as the others may only follow from it.
        EXPECT_EQ (p.paramID, row.id);
        // The argument is a maximum length. At 200 it is far longer than the names in the table,
        // so they come back uncut.
        EXPECT_EQ (p.getName (200), row.name);
        // Compares the text of the two names; EXPECT_EQ would compare the addresses of the
        // character arrays.
        EXPECT_STREQ (kindName (d.kind), kindName (row.kind));
        EXPECT_FLOAT_EQ (d.min, row.min);
        EXPECT_FLOAT_EQ (d.max, row.max);
        EXPECT_FLOAT_EQ (d.def, row.def);
    }
}

// Covers the two range settings that minimum and maximum do not show: the interval, to which
// values snap, and the skew, which bends the travel. An interval of 0 means no snapping, and a
// skew of 1 means a straight line.
TEST (ParameterLayout, FloatStepsAndSkewsAreThoseOfTheTables)
{
    struct Row { const char* id; float interval, skew; };

    // A skew that puts a centre c at mid travel of a range s to e is ln 0.5 / ln ((c - s) / (e -
    // s)). For 20 to 20000 with centre 1000 the fraction is 980 / 19980 = 0.04905, its logarithm
    // is -3.015, and -0.6931 / -3.015 gives 0.2299. The bass boost runs from 30 to 220 with centre
    // 80, so 50 / 190 leads to 0.5192.
    const Row rows[] = {
        { "cutoff",             0.0f,    0.22990455f },
        { "sceneBCutoff",       0.0f,    0.22990455f },
        { "clipBand2HighHz",    1.0f,    0.22990455f },
        { "routingSplitHz",     1.0f,    0.35f },
        { "stereoWidthSplitHz", 1.0f,    0.20439903f },
        { "bassBoostFreqHz",    1.0f,    0.519211f },
        { "morphTimeMs",        0.1f,    1.0f },
        { "lfoRate",            0.001f,  1.0f },
        { "envRelease",         1.0f,    1.0f },
        { "sidechainCompAttackMs", 0.01f, 1.0f },
        { "automationPoint129", 0.0001f, 1.0f },
        { "modSlew33",          0.1f,    1.0f },
    };

    LayoutHost host;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        const auto& range = host.byId (row.id).getNormalisableRange();
        EXPECT_FLOAT_EQ (range.interval, row.interval);
        EXPECT_FLOAT_EQ (range.skew, row.skew);
        // A symmetric skew would bend the travel outwards from the middle of the range. The centre
        // formula holds only for a bend that starts at the lower end, which is what false stands
        // for.
        EXPECT_FALSE (range.symmetricSkew);
    }
}

// Checks the result of the skew where a user would notice it. The conversion computes start + (end
// - start) * position ^ (1 / skew) and then snaps to the interval, so a wrong range, skew or
// interval each shows up as a wrong plain value.
TEST (ParameterLayout, SkewedRangesPutTheirCentreAtMidTravel)
{
    // Each row has its own tolerance because some values are snapped and others are not. The main
    // cutoff has an interval of 0, so rounding in the power function stays in the result, and its
    // mid-travel row allows 0.05 Hz where snapped values get 0.001.
    struct Row { const char* id; float normalised, plain, tolerance; };

    // The routing split shows both steps. With skew 0.35 over 60 to 8000, 0.5 ^ (1 / 0.35) is
    // about 0.138, times 7940 is about 1095.8, plus 60 is about 1155.8, and the interval of 1
    // makes it 1156. The rows at 0 and 1 check that the ends are hit exactly enough to pass as the
    // stated limits.
    const Row rows[] = {
        { "cutoff",             0.5f, 1000.0f,  0.05f },
        { "cutoff",             0.0f, 20.0f,    0.001f },
        { "cutoff",             1.0f, 20000.0f, 0.001f },
        { "sceneACutoff",       0.5f, 1000.0f,  0.05f },
        { "clipBand1LowHz",     0.5f, 1000.0f,  0.001f },
        { "routingSplitHz",     0.5f, 1156.0f,  0.001f },
        { "stereoWidthSplitHz", 0.5f, 260.0f,   0.001f },
        { "bassBoostFreqHz",    0.5f, 80.0f,    0.001f },
        { "lowEndTamerFreqHz",  0.5f, 210.0f,   0.001f },   // linear
        { "morphIntensity",     0.5f, 1.0f,     0.001f },
        { "timePitchGrainMs",   0.0f, 20.0f,    0.001f },
        { "timePitchGrainMs",   1.0f, 250.0f,   0.001f },
        { "modOrder1",          0.0f, 1.0f,     0.001f },
        { "modOrder1",          1.0f, 48.0f,    0.001f },
    };

    LayoutHost host;
    for (const auto& row : rows)
    {
        // An identifier occurs in several rows, so the position is added to the trace to tell them
        // apart.
        SCOPED_TRACE (juce::String (row.id) + " at " + juce::String (row.normalised));
        EXPECT_NEAR (host.byId (row.id).convertFrom0to1 (row.normalised), row.plain, row.tolerance);
    }
}

// The trim has a bend at 0 dB, which a single linear range cannot give: a straight line from -24
// to 12 would be at -6 in the middle. Each table is run through both the parameter and the
// matching free function, so that the two cannot drift apart unnoticed.
TEST (ParameterLayout, OutputTrimFollowsItsTwoSlopedCurveAndSnapsToHundredths)
{
    LayoutHost host;
    const auto& trim = host.byId ("outputTrim");

    struct ToPlain { float normalised, decibels; };
    // The lower half covers 24 dB and the upper half 12 dB, so the slopes are 48 and 24 dB per
    // unit of travel: 0.25 gives -24 + 0.25 * 48 = -12, and 0.75 gives 0.25 * 24 = 6. Positions
    // outside 0 to 1 are held at the ends, so -0.5 gives -24 and 1.5 gives 12. Only the first
    // element names its type; the other braces convert to it.
    for (auto [normalised, decibels] : { ToPlain { 0.0f, -24.0f }, { 0.25f, -12.0f }, { 0.5f, 0.0f }, { 0.75f, 6.0f }, { 1.0f, 12.0f },
                                         { -0.5f, -24.0f }, { 1.5f, 12.0f } })
    {
        SCOPED_TRACE (normalised);
        EXPECT_FLOAT_EQ (trim.convertFrom0to1 (normalised), decibels);
        EXPECT_FLOAT_EQ (outputTrimFromNormalised (normalised), decibels);
    }

    struct ToNormalised { float decibels, normalised; };
    // The way back uses the same two slopes: -6 dB gives 0.5 - 6 / 48 = 0.375, and 3 dB gives 0.5
    // + 3 / 24 = 0.625. Levels beyond the range land on the ends, -30 on 0 and 20 on 1.
    for (auto [decibels, normalised] : { ToNormalised { -6.0f, 0.375f }, { 3.0f, 0.625f }, { 6.0f, 0.75f }, { 0.0f, 0.5f },
                                         { -30.0f, 0.0f }, { 20.0f, 1.0f } })
    {
        SCOPED_TRACE (decibels);
        EXPECT_FLOAT_EQ (trim.convertTo0to1 (decibels), normalised);
        EXPECT_FLOAT_EQ (outputTrimToNormalised (decibels), normalised);
    }

    struct Snap { float in, out; };
    // Snapping goes to the nearest hundredth. The value 0.125 is held exactly by a float and lies
    // midway between two steps, so that row fixes the direction of a tie: up, to 0.13. The pair
    // 0.006 and -0.006 shows that rounding works alike on both sides of zero.
    for (auto [in, out] : { Snap { 1.234f, 1.23f }, { 0.125f, 0.13f }, { 0.004f, 0.0f }, { 0.006f, 0.01f }, { -0.006f, -0.01f } })
    {
        SCOPED_TRACE (in);
        EXPECT_FLOAT_EQ (trim.getNormalisableRange().snapToLegalValue (in), out);
        EXPECT_FLOAT_EQ (snapOutputTrim (in), out);
    }

    // getDefaultValue() is in travel, not decibels: 0.5 is the position of 0 dB on this curve.
    EXPECT_FLOAT_EQ (trim.getDefaultValue(), 0.5f);
    EXPECT_EQ (makeOutputTrimRange().start, -24.0f);
    EXPECT_EQ (makeOutputTrimRange().end, 12.0f);
}

// Most of these defaults are computed from a number in the identifier, so the rows pick members
// where an error of one in the count would show.
TEST (ParameterLayout, StepSequencerAndAutomationDefaultsFormTheirPatterns)
{
    struct Row { const char* id; float def; };

    // Sequencer steps repeat every four as 1, 0, 0.5, 0. Step 127 is (127 - 1) % 4 = 2 places into
    // the pattern and gets 0.5. Automation points rise in a straight line as (n - 1) / 255: point
    // 52 gives 51 / 255 = 0.2 and point 129 gives 128 / 255 = 0.50196. Dividing by 255 and not 256
    // is what lets point 256 reach 1.
    const Row rows[] = {
        { "stepSeqStep1",        1.0f },
        { "stepSeqStep2",        0.0f },
        { "stepSeqStep3",        0.5f },
        { "stepSeqStep4",        0.0f },
        { "stepSeqStep5",        1.0f },
        { "stepSeqStep127",      0.5f },
        { "stepSeqStep128",      0.0f },
        { "automationPoint1",    0.0f },
        { "automationPoint2",    0.003921569f },
        { "automationPoint52",   0.2f },
        { "automationPoint86",   1.0f / 3.0f },
        { "automationPoint129",  0.5019608f },
        { "automationPoint256",  1.0f },
        { "modOrder7",           7.0f },
        { "modOrder48",          48.0f },
    };

    LayoutHost host;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id);
        // Reads the values as created, so this loop has to run before the code below moves
        // automation point 2.
        EXPECT_FLOAT_EQ (describeParameter (host.byId (row.id)).def, row.def);
    }

    // A point set to its own default lands on the 0.0001 grid.
    auto& point2 = dynamic_cast<juce::AudioParameterFloat&> (host.byId ("automationPoint2"));
    // The default 1 / 255 is stored as it is when the parameter is created, but a value set later
    // passes through the range and its interval of 0.0001. Setting 0.003921569 therefore stores
    // 0.0039.
    point2.setValueNotifyingHost (point2.convertTo0to1 (0.003921569f));
    // The tolerance has to stay well below 0.00002, the gap between the snapped 0.0039 and the
    // unsnapped 0.0039216; otherwise the check would pass without any snapping.
    EXPECT_NEAR (point2.get(), 0.0039f, 1.0e-7f);

    // Calls the functions directly at further points: step 9 begins the third group of four and
    // gives 1, and step 11 is its third member and gives 0.5. The argument counts from 1, like the
    // identifiers.
    EXPECT_EQ (stepSequencerStepDefault (9), 1.0f);
    EXPECT_EQ (stepSequencerStepDefault (11), 0.5f);
    EXPECT_EQ (automationPointDefault (256), 1.0f);
}

// Checks both directions in one pass: parameters whose identifier starts with "timePitch" must be
// meta and not automatable, and the rest must be neither of these.
TEST (ParameterLayout, OnlyTheSeventeenTimePitchParametersAreMetaAndNotAutomatable)
{
    LayoutHost host;
    int timePitch = 0;

    for (int i = 0; i < host.getParameters().size(); ++i)
    {
        const auto& p = host.at (i);
        SCOPED_TRACE (p.paramID.toStdString());
        // Membership is decided by the prefix alone, so a parameter added under this prefix falls
        // under the rule and also changes the count checked at the end.
        const bool isTimePitch = p.paramID.startsWith ("timePitch");
        timePitch += isTimePitch ? 1 : 0;

        // Automatable and meta are opposite in this layout: each parameter has one of the two
        // flags set and the other clear.
        EXPECT_EQ (p.isAutomatable(), ! isTimePitch);
        EXPECT_EQ (p.isMetaParameter(), isTimePitch);
        // Labels are left empty throughout; where a unit is shown, it is part of the name, as in
        // "Morph Time (ms)".
        EXPECT_TRUE (p.getLabel().isEmpty());
        EXPECT_EQ (p.getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_FALSE (p.isOrientationInverted());
    }

    // Guards the loop against passing for the wrong reason: if the prefix were renamed, no
    // identifier would match it and the two flag checks would be testing a different split.
    EXPECT_EQ (timePitch, 17);
}

// Samples lists by length and by a few entries. A choice stores only its index, so a list that
// keeps its length but shifts its entries would give existing settings another meaning.
TEST (ParameterLayout, ChoiceListsHaveTheirLengthsAndNamedEntries)
{
    struct Row { const char* id; int size; int index; const char* text; };

    // Lists of equal length are not interchangeable. An LFO sync note and a trigger clock both
    // have 11 entries, but the first adds "SPECIAL" at the end, index 10, while the second puts
    // "Bar" at the front, which moves "1/16D" from 9 to 10. Trigger sources have 60 entries where
    // route sources have 58, so "Time/Pitch Reverse" is 59 in one and 57 in the other.
    const Row rows[] = {
        { "modDst1",             193, 14,  "Route 1 Depth" },
        { "modDst1",             193, 37,  "Route 24 Depth" },
        { "modDst5",             193, 168, "Clip Band C Enable" },
        { "modDst5",             193, 169, "Route 25 Depth" },
        { "modDst48",            193, 192, "Route 48 Depth" },
        { "modDst48",            193, 0,   "None" },
        { "modSrc1",             58,  57,  "Time/Pitch Reverse" },
        { "modSrc1",             58,  31,  "Trigger 1" },
        { "modVia9",             58,  38,  "Trigger 8" },
        { "modProcInA3",         58,  57,  "Time/Pitch Reverse" },
        { "modTriggerSource1",   60,  0,   "Cutoff" },
        { "modTriggerSource8",   60,  24,  "Sidechain Target Band 3" },
        { "modTriggerSource8",   60,  59,  "Time/Pitch Reverse" },
        { "modTriggerCondition2", 6,  5,   "Outside Range" },
        { "modTriggerOutput2",   5,   4,   "Sample & Hold" },
        { "modProcType1",        11,  10,  "Lag" },
        { "modMode1",            3,   0,   "+" },
        { "modMode1",            3,   2,   "+/-" },
        { "modCurve1",           8,   3,   "S-Curve" },
        { "syncSpecialStep1",    10,  9,   "1/16D" },
        { "lfoSyncNote",         11,  10,  "SPECIAL" },
        { "lfo3SyncNote",        11,  2,   "1/4" },
        { "env1TriggerSync",     11,  0,   "Bar" },
        { "lfoDelayTriggerSync", 11,  10,  "1/16D" },
        { "env2TriggerMode",     6,   5,   "Modulation" },
        { "lfoShape",            50,  22,  "Custom" },
        { "lfo2Shape",           50,  49,  "Decrescendo Steps" },
        { "lfoShapeExtension",   5,   4,   "Triplet Pulse" },
        { "model000",            98,  0,   "Core / EQ Filters / Legacy / LP Smooth 2P" },
        { "model100",            98,  1,   "Core / EQ Filters / Legacy / LP Smooth 4P" },
        { "model111",            98,  7,   "Core / EQ Filters / Legacy / HP Tight 4P" },
        { "routingMode",         4,   3,   "Mid/Side" },
        { "driveType",           9,   8,   "Transformer Core" },
        { "sidechainCompSourceHigh", 6, 5, "Sidechain Right" },
        { "movementRateScale",   3,   0,   "0.5x Half-time" },
        { "timePitchSync",       7,   6,   "1/16T" },
    };

    LayoutHost host;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.id) + " [" + juce::String (row.index) + "]");
        const auto& choices = host.choice (row.id).choices;
        EXPECT_EQ (choices.size(), row.size);
        // The JUCE array returns an empty string for an index outside it, so a list that came out
        // too short gives a failed comparison here and no invalid read.
        EXPECT_EQ (choices[row.index], row.text);
    }

    // The movement modulator is chosen by the route's flag, never by the source list.
    EXPECT_FALSE (host.choice ("modSrc1").choices.contains ("Movement"));
    // The via list is checked as well as the source list, since a route has a choice of each kind.
    EXPECT_FALSE (host.choice ("modVia1").choices.contains ("Movement"));
}

// Binds the model lists to the catalogue itself rather than to copied texts, so new catalogue
// entries are followed without an edit here. The number of entries is fixed elsewhere: the spot
// checks expect a highest index of 97.
TEST (ParameterLayout, ModelChoicesAreTheCatalogueInOrder)
{
    LayoutHost host;
    const auto& catalogue = getModelCatalogue();

    // The two filter slots and the eight morph models share one list, so the same index names the
    // same model in each of them.
    for (const auto* id : { "filterA", "filterB", "model000", "model100", "model010", "model110",
                            "model001", "model101", "model011", "model111" })
    {
        SCOPED_TRACE (id);
        const auto& choices = host.choice (id).choices;
        // Must be an ASSERT: the loop below uses the length of the choice list to index the
        // catalogue, and a longer list would read past its end.
        ASSERT_EQ (choices.size(), (int) catalogue.size());

        for (int i = 0; i < choices.size(); ++i)
            EXPECT_EQ (choices[i], juce::String (catalogue[(size_t) i].path));
    }
}

// Guards the numbers by which modulation destinations are addressed. An entry inserted in the
// middle of the list would move the later ones to other numbers while the length check alone could
// be updated and pass.
TEST (ModulationChoiceLists, DestinationNumbersBindTheirParameters)
{
    // Destination numbers written beside the parameters they move.
    struct Row { int destination; const char* name; };

    // The trailing comments give the identifier of the parameter that belongs to each number,
    // because the texts differ from it: "Drive Bass Freq" goes with bassBoostFreqHz. Only the
    // number and the text are compared; nothing here checks the identifiers.
    const Row rows[] = {
        { 53,  "Drive Low Amount" },            // driveBandLowAmountDb
        { 56,  "Drive Mid/High Freq" },         // driveBandHighFreqHz
        { 57,  "Drive Bass Freq" },             // bassBoostFreqHz
        { 58,  "Drive Bass Amount" },           // bassBoostAmountDb
        { 59,  "Stereo Image Width" },          // stereoImageWidth
        { 64,  "Stereo Width Split" },          // stereoWidthSplitHz
        { 65,  "Stereo Width Max" },            // stereoWidthMax
        { 70,  "Low End Tamer Low Pass" },      // lowEndTamerLowPassHz
        { 71,  "Sidechain Threshold" },         // sidechainCompThresholdDb
        { 83,  "Sidechain Auto Duck Q" },       // sidechainCompAutoDuckQ
        { 84,  "Sidechain Target 1 Low" },      // sidechainPumpTargetBand1LowHz
        { 89,  "Sidechain Target 3 High" },     // sidechainPumpTargetBand3HighHz
        { 92,  "Sidechain Target 3 Location" }, // sidechainPumpTargetBand3LocationHz
        { 94,  "Drive Bass Enable" },           // bassBoostEnable
        { 95,  "Stereo Processing" },           // stereoWidthEnabled
        { 96,  "Stereo Auto Narrow" },          // stereoWidthAuto
        { 97,  "Low End Tamer Enable" },        // lowEndTamerEnable
        { 98,  "Sidechain Enable" },            // sidechainCompEnable
        { 103, "Sidechain High Source" },       // sidechainCompSourceHigh
        { 104, "Sidechain Attack" },            // sidechainCompAttackMs
        { 107, "Sidechain Detector High" },     // sidechainCompDetectorHighHz
        { 110, "Sidechain Target 3 Enable" },   // sidechainPumpTargetBand3Enable
        { 114, "Sidechain Auto Duck Max Peaks" }, // sidechainCompAutoDuckMaxPeaks
        { 116, "Sidechain Target Mode" },       // sonicSidechainTargetMode
        { 117, "Time/Pitch Pitch" },            // timePitchPitchSemis
        { 127, "Time/Pitch Mix" },              // timePitchMixPct
        { 128, "Time/Pitch Enable" },           // timePitchEnable
        { 133, "Time/Pitch Reverse" },          // timePitchReverse
        { 156, "Clip Enable" },                 // clipEnable
    };

    const auto lists = buildModulationChoiceLists();
    // Stops before the lookups, which use numbers up to 156 and, in the time/pitch comparison
    // below, up to 117 + 16 = 133.
    ASSERT_EQ (lists.destinations.size(), numModulationDestinations);

    // The message carries the destination number, as the two texts alone would not show which
    // position is off.
    for (const auto& row : rows)
        EXPECT_EQ (lists.destinations[row.destination], row.name) << "destination " << row.destination;

    // Time/pitch sources 41 to 57 follow the same order as destinations 117 to 133.
    for (int k = 0; k < 17; ++k)
        EXPECT_EQ (lists.sources[41 + k], lists.destinations[117 + k]);
}

// The depths of the 48 routes do not lie side by side. Routes 1 to 24 take destinations 14 to 37,
// routes 25 to 48 take 169 to 192, and other destinations lie in between, so a route number cannot
// be turned into a destination with one fixed offset.
TEST (ModulationChoiceLists, RouteDepthDestinationsAreSplitIntoTwoRuns)
{
    const auto lists = buildModulationChoiceLists();

    struct Row { int route, destination; };
    // The rows are the two ends of each run. The offset is 13 in the first and 144 in the second:
    // 24 + 13 = 37, but 25 + 144 = 169.
    for (auto [route, destination] : { Row { 1, 14 }, { 24, 37 }, { 25, 169 }, { 48, 192 } })
        EXPECT_EQ (routeDepthDestination (route), destination);

    // Follows each route into the real list, so the mapping function and the order of the texts
    // have to change together. Routes count from 1.
    for (int route = 1; route <= 48; ++route)
        EXPECT_EQ (lists.destinations[routeDepthDestination (route)], "Route " + juce::String (route) + " Depth");
}

// Fixes the lengths of the lists as the builder returns them, before they are turned into
// parameters.
TEST (ModulationChoiceLists, EightListsHaveTheirSizes)
{
    const auto lists = buildModulationChoiceLists();

    EXPECT_EQ (lists.sources.size(), 58);
    EXPECT_EQ (lists.destinations.size(), 193);
    // The only list compared entry by entry here. The order matters because the index is what a
    // route stores: 2 is "+/-", the value modMode1 starts with.
    EXPECT_EQ (lists.routeModes, juce::StringArray ({ "+", "-", "+/-" }));
    EXPECT_EQ (lists.routeCurves.size(), 8);
    EXPECT_EQ (lists.processorTypes.size(), 11);
    EXPECT_EQ (lists.triggerWatch.size(), 60);
    EXPECT_EQ (lists.triggerConditions.size(), 6);
    EXPECT_EQ (lists.triggerOutputs.size(), 5);
}

// Covers the names, the longer list with the extra entry, and the lengths in beats. The three are
// separate arrays read with the same index, so their order has to agree.
TEST (SyncDivisions, TenDivisionsThenSpecial)
{
    EXPECT_EQ (syncDivisionNames,
               juce::StringArray ({ "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/8T", "1/16T", "1/8D", "1/16D" }));
    // The ASSERT comes first because index 10 exists only when the list really has 11 entries.
    ASSERT_EQ (syncDivisionNamesWithSpecial.size(), 11);
    EXPECT_EQ (syncDivisionNamesWithSpecial[10], "SPECIAL");

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (syncDivisionNamesWithSpecial[i], syncDivisionNames[i]);

    // Lengths are in quarter-note beats, so a whole note is 4. An eighth triplet, index 6, is 0.5
    // * 2 / 3 = 1/3 of a beat, and a dotted sixteenth, index 9, is 0.25 * 1.5 = 0.375.
    EXPECT_DOUBLE_EQ (syncDivisionBeats[0], 4.0);
    EXPECT_DOUBLE_EQ (syncDivisionBeats[6], 1.0 / 3.0);
    EXPECT_DOUBLE_EQ (syncDivisionBeats[9], 0.375);
}

// Building the layout must not depend on anything left over from an earlier build. Both hosts are
// alive at once, and their parameters are compared in order through the fingerprint, so a changed
// position shows as well as a changed value.
TEST (ParameterLayout, TwoLayoutsBuiltInARowAreIdentical)
{
    LayoutHost first, second;
    // Needed before the loop, which uses the first host's count to index the second.
    ASSERT_EQ (first.getParameters().size(), second.getParameters().size());

    for (int i = 0; i < first.getParameters().size(); ++i)
        EXPECT_EQ (fingerprint (first.at (i)), fingerprint (second.at (i))) << "index " << i;
}

// Uses the real processor and not LayoutHost, so it also shows that the processor has no
// parameters beyond those of the layout and that saving leaves none out.
TEST (ParameterLayout, ProcessorExposesEveryParameterAndSavesEachAsAParamChild)
{
    TAVOAudioProcessor processor;
    EXPECT_EQ (processor.getParameters().size(), 1578);

    juce::MemoryBlock session;
    processor.getStateInformation (session);
    // Undoes the wrapping that JUCE puts around XML in a session block. It returns null when the
    // block is not in that form.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (session.getData(), (int) session.getSize());
    // The loop below dereferences the pointer, so the test has to end here when nothing could be
    // parsed.
    ASSERT_NE (xml, nullptr);

    // The set keeps distinct identifiers while the counter keeps all entries. Both are needed: one
    // identifier saved twice and another left out would still give the right counter but a set one
    // short.
    std::set<juce::String> ids;
    int params = 0;
    for (auto* child : xml->getChildIterator())
    {
        // The saved state may hold other children beside the parameters; these are passed over and
        // do not count.
        if (! child->hasTagName ("PARAM"))
            continue;

        ++params;
        ids.insert (child->getStringAttribute ("id"));
        // Checks only that a value is present, not which one.
        EXPECT_TRUE (child->hasAttribute ("value"));
    }

    EXPECT_EQ (params, 1578);
    EXPECT_EQ ((int) ids.size(), 1578);
    EXPECT_EQ (ids.count ("modOrder48"), 1u);
    EXPECT_EQ (ids.count ("timePitchMixPct"), 1u);
}

//==============================================================================
TEST (ParameterRules, ZModeRunsOnlyForTwoParallelFiltersOfCompatibleFamilies)
{
    using namespace FilterFamily;
    // The first five members are raw parameter values as the layout stores them, the next two are
    // filter families, and the last is the expected answer. The rule itself takes a filter count
    // and a routing mode, so the loop converts morphCount and routing first.
    struct Row { int engine; bool enabled; int morphCount; bool retro; int routing; int32_t family1, family2; bool expected; };

    // The first row meets each condition: engine 1, the switch on, two filters, parallel routing,
    // and a family pair without comb or hybrid. The rows expecting false each break a single
    // condition, so a failure points at the condition concerned. The row with retro on and routing
    // 1 stays true because retro overrides the serial choice when there are two filters.
    const Row rows[] = {
        { 1, true,  0, false, 0, lowPass,   lowPass,   true },    // a fresh instance
        { 1, true,  0, false, 0, highPass,  peakShelf, true },
        { 1, true,  0, false, 0, bandPass,  notch,     true },
        { 1, true,  1, false, 0, lowPass,   lowPass,   false },   // four filters
        { 1, true,  2, false, 0, lowPass,   lowPass,   false },   // eight filters
        { 1, true,  0, false, 1, lowPass,   lowPass,   false },   // serial
        { 1, true,  0, true,  1, lowPass,   lowPass,   true },    // retro forces parallel
        { 1, true,  0, false, 0, comb,      lowPass,   false },
        { 1, true,  0, false, 0, lowPass,   hybrid,    false },
        { 0, true,  0, false, 0, lowPass,   lowPass,   false },   // Legacy engine
        { 1, false, 0, false, 0, lowPass,   lowPass,   false },   // switch off
    };

    for (const auto& r : rows)
    {
        // The count is needed twice: by the rule and, before that, by effectiveRoutingMode, where
        // retro has an effect for two filters but not for four.
        const int filters = activeFilterCount (r.morphCount);
        EXPECT_EQ (isZModeMorphInEffect (r.engine, r.enabled, filters, effectiveRoutingMode (filters, r.retro, r.routing),
                                         r.family1, r.family2),
                   r.expected)
            << "engine " << r.engine << " count " << r.morphCount << " routing " << r.routing
            << " families " << r.family1 << "/" << r.family2;
    }

    // Entries 0 and 1 are the models that filterA and filterB start with, so this checks that the
    // default pair has families the rule accepts.
    const auto& catalogue = getModelCatalogue();
    EXPECT_TRUE (isZModeMorphInEffect (1, true, 2, RoutingMode::parallel, catalogue[0].family, catalogue[1].family));
}

// Covers the two conversions that turn stored choices into what is really in effect; the Z mode
// test above passes its rows through both.
TEST (ParameterRules, MorphCountAndRetroModeDecideTheRoutingInEffect)
{
    // The choice selects 2, 4 or 8 filters, doubling at each step. The value 7 lies above the last
    // choice and gives the largest count.
    EXPECT_EQ (activeFilterCount (0), 2);
    EXPECT_EQ (activeFilterCount (1), 4);
    EXPECT_EQ (activeFilterCount (2), 8);
    EXPECT_EQ (activeFilterCount (7), 8);

    // Retro forces parallel with two filters and leaves the chosen serial mode alone with four.
    // Choices 1, 2 and 3 are serial, split and mid/side; the unknown choice 9 falls back to
    // parallel.
    struct Row { int filters; bool retro; int choice; RoutingMode expected; };
    for (const auto& r : { Row { 2, true,  1, RoutingMode::parallel },
                           Row { 4, true,  1, RoutingMode::serial },
                           Row { 2, false, 2, RoutingMode::split },
                           Row { 8, false, 3, RoutingMode::midSide },
                           Row { 4, false, 9, RoutingMode::parallel } })
        EXPECT_EQ (effectiveRoutingMode (r.filters, r.retro, r.choice), r.expected);
}

// Two functions share the rows: one gives the factor to run at, the other the choice that remains
// valid at the sample rate. The second takes no latency argument.
TEST (ParameterRules, OversamplingFactorFollowsChoiceLatencyModeAndSampleRate)
{
    // The last two members are the expected results and differ in kind: factor is a multiplier of
    // 1, 2 or 4, while keptChoice is an index of 0, 1 or 2.
    struct Row { int choice; bool ultraLow; double rate; int factor; int keptChoice; };

    // Latency mode and sample rate act independently. At 48 kHz, choice 2 with ultra-low latency
    // runs at factor 1 but is kept as 2. At 96 kHz the same settings also run at factor 1, yet the
    // choice drops to 1, because the rate alone rules out the highest setting. The row at 88000
    // shows that this rate still allows factor 4.
    const Row rows[] = {
        { 0, false, 48000.0,  1, 0 },
        { 1, false, 48000.0,  2, 1 },
        { 2, false, 48000.0,  4, 2 },
        { 2, false, 88000.0,  4, 2 },
        { 2, false, 96000.0,  2, 1 },   // "4x" falls back to "2x" above 88 kHz
        { 1, false, 192000.0, 2, 1 },
        { 0, false, 192000.0, 1, 0 },
        { 2, true,  48000.0,  1, 2 },   // ultra-low latency runs at the base rate, choice kept
        { 1, true,  96000.0,  1, 1 },
        { 2, true,  96000.0,  1, 1 },
    };

    for (const auto& r : rows)
    {
        // The three inputs together identify a row, as no single one of them is unique in the
        // table.
        SCOPED_TRACE (juce::String (r.choice) + " " + juce::String ((int) r.ultraLow) + " " + juce::String (r.rate));
        EXPECT_EQ (oversamplingFactor (r.choice, r.ultraLow, r.rate), r.factor);
        EXPECT_EQ (oversamplingChoiceForSampleRate (r.choice, r.rate), r.keptChoice);
    }
}

TEST (ParameterRules, MacroOutputMapsThePositionIntoItsRange)
{
    // The limits may come in either order. With 0.8 and 0.2, position 0 gives 0.2 and position 1
    // gives 0.8, so the smaller limit belongs to position 0. Inside the range the result is
    // linear: 0.2 + 0.5 * (0.6 - 0.2) = 0.4. Equal limits give that value at position 0.7. The
    // last row would come to -1 + 2 * 1.5 = 2 without limiting, but the output stays at 0.5.
    struct Row { float position, lo, hi, output; };
    for (const auto& r : { Row { 0.3f, 0.0f, 1.0f, 0.3f },
                           Row { 0.0f, 0.8f, 0.2f, 0.2f },    // bounds exchanged
                           Row { 1.0f, 0.8f, 0.2f, 0.8f },
                           Row { 0.7f, 0.4f, 0.4f, 0.4f },
                           Row { 0.5f, 0.2f, 0.6f, 0.4f },
                           Row { 2.0f, -1.0f, 0.5f, 0.5f } })
        EXPECT_FLOAT_EQ (macroOutput (r.position, r.lo, r.hi), r.output);
}

// Both functions turn a stored number into the one used at run time, and both have a special value
// outside the ordinary run.
TEST (ParameterRules, MidiLearnAndRouteSourceNumbers)
{
    // The parameter runs from 0 to 128 and starts at 0, which has to stand for no controller. The
    // real numbers are therefore shifted by one: 1 means controller 0 and 128 means controller
    // 127. The result -1 lies outside MIDI's range of 0 to 127 and cannot be mistaken for a
    // controller.
    EXPECT_EQ (midiLearnControllerNumber (0), -1);
    EXPECT_EQ (midiLearnControllerNumber (1), 0);
    EXPECT_EQ (midiLearnControllerNumber (2), 1);
    EXPECT_EQ (midiLearnControllerNumber (128), 127);

    // A flag of 1 replaces the chosen source with 58, one past the last entry of the 58-entry
    // source list, so it cannot clash with a listed source. The chosen number is ignored then: 0
    // and 12 both give 58. A flag of exactly 0.5 still counts as off and returns the chosen 12.
    EXPECT_EQ (routeSourceNumber (1.0f, 0), 58);
    EXPECT_EQ (routeSourceNumber (1.0f, 12), 58);
    EXPECT_EQ (routeSourceNumber (0.5f, 12), 12);
    EXPECT_EQ (routeSourceNumber (0.0f, 57), 57);
}
