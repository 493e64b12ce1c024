// Decoded values of the shipped factory presets against the worked examples of the rules.

#include "FactoryBankTestSupport.h"

#include "core/FilterModelCatalogue.h"
#include "presets/generator/FactoryPresetDescriptors.h"
#include "presets/generator/FactoryPresetGenerator.h"

#include <cstring>
#include <set>

using factorybanktest::ParameterHost, factorybanktest::Expected, factorybanktest::sharedHost, factorybanktest::embeddedBankBytes, factorybanktest::embeddedBankSize, factorybanktest::embeddedBank, factorybanktest::decodedPreset, factorybanktest::storedValue, factorybanktest::storesSnapped;

namespace
{
// Decodes one named preset from the bank and compares the listed parameters. The validity check is
// an ASSERT, so it leaves only this helper when it fails; the calling test goes on to its next
// statement.
void expectValues (const juce::String& preset, std::initializer_list<Expected> values)
{
    const auto tree = decodedPreset (preset);
    ASSERT_TRUE (tree.isValid()) << preset;

    // EXPECT rather than ASSERT, so one wrong value does not hide the ones after it in the list.
    for (const auto& v : values)
        EXPECT_TRUE (storesSnapped (tree, v.id, v.value)) << preset;
}

// Turns a comma-separated shape text into numbers, so "0.92,0.18" gives two points. An empty text
// gives no points, which is why callers check the size before they index.
std::vector<double> shapePoints (const juce::String& text)
{
    std::vector<double> points;

    for (const auto& token : juce::StringArray::fromTokens (text, ",", ""))
        points.push_back (token.getDoubleValue());

    return points;
}

// The first digit of the identifier changes fastest: slot k has k & 1 as its first digit, then bit
// 1, then bit 2. Slot 3 is therefore "model110" and slot 4 is "model001". Expected arrays are
// written in this order.
constexpr const char* slotIds[8] = { "model000", "model100", "model010", "model110", "model001", "model101", "model011", "model111" };

// Checks the eight slot models and the two filters that must mirror them: filterA repeats slot 0
// and filterB repeats slot 1. For { 37, 54, ... } that means filterA is 37 and filterB is 54.
void expectSlots (const juce::String& preset, std::array<int, 8> slots)
{
    const auto tree = decodedPreset (preset);

    for (size_t k = 0; k < 8; ++k)
        EXPECT_EQ (storedValue (tree, slotIds[k]), slots[k]) << preset << " slot " << k;

    EXPECT_EQ (storedValue (tree, "filterA"), slots[0]) << preset;
    EXPECT_EQ (storedValue (tree, "filterB"), slots[1]) << preset;
}
} // namespace

TEST (FactoryBankPresets, SubFoundationEndsWithItsWorkedValues)
{
    // The mix is the square root of a rounder figure: 0.7937254 squared is 0.63. The parameters
    // not listed here are not compared.
    expectValues ("Sub Foundation", {
        { "cutoff", 210.0f }, { "resonance", 0.1728f }, { "character", 0.156f }, { "drive", 0.9f },
        { "mix", 0.7937254f }, { "outputTrim", -0.494f }, { "routingMode", 0.0f }, { "morphCount", 0.0f },
        { "morphY", 0.46f }, { "morphZ", 0.5f }, { "loudnessMatch", 0.0f },
    });
}

TEST (FactoryBankPresets, ReeseOrbitEndsWithItsWorkedValues)
{
    // Here too the mix is a square root: 0.8660254 squared is 0.75.
    expectValues ("Reese Orbit", {
        { "cutoff", 258.0f }, { "transform", 0.50f }, { "character", 0.30f }, { "mix", 0.8660254f },
        { "routingMode", 2.0f }, { "morphCount", 2.0f }, { "morphIntensity", 1.188f }, { "morphTimeMs", 249.0f },
        { "driveType", 1.0f }, { "outputTrim", -0.67f },
    });
}

TEST (FactoryBankPresets, ZPlanePrismMorphsTwoLowPassModelsInZMode)
{
    // morphCount and routingMode are expected at zero while both z-plane switches are on. The two
    // models alternate with the first digit of the slot identifier, so the other two digits make
    // no difference to the model.
    expectValues ("Z-Plane Prism", {
        { "morphEngine", 1.0f }, { "zPlaneMorphEnable", 1.0f }, { "morphCount", 0.0f }, { "routingMode", 0.0f },
        { "morph", 0.46f }, { "lfo2Shape", 12.0f }, { "lfo2SyncNote", 4.0f }, { "modDst6", 4.0f },
    });
    expectSlots ("Z-Plane Prism", { 37, 40, 37, 40, 37, 40, 37, 40 });   // "LP Gentle", "LP Deep"
}

TEST (FactoryBankPresets, KickWeightControlTakesTheLegacyLpTight2PAsModelB)
{
    expectSlots ("Kick Weight Control", { 22, 2, 22, 2, 22, 2, 22, 2 });
    // Ties the number 2 used in the slots above to a catalogue path. Slots store catalogue
    // positions, so inserting or reordering models would silently give presets another model; this
    // line shows such a shift. STREQ compares the text, not the pointers.
    EXPECT_STREQ (getModelCatalogue()[2].path, "Core / EQ Filters / Legacy / LP Tight 2P");
}

TEST (FactoryBankPresets, TheDrumsMovementPhraseRunsThroughItsSixteenLevels)
{
    // The phrase has sixteen levels over 1025 points, which is 16 * 64 + 1, so point i lies at x =
    // i / 1024 and a new level begins at each multiple of 64. Point 512 is x = 1/2, the start of
    // the ninth level.
    const auto tree = decodedPreset ("Ghost Groove");
    const auto points = shapePoints (tree.getProperty ("movementShapeV1").toString());
    // Has to be an ASSERT, because the lines below index up to point 512 and would read past the
    // end of a shorter list.
    ASSERT_EQ (points.size(), 1025u);
    EXPECT_DOUBLE_EQ (points.front(), 0.92);
    EXPECT_DOUBLE_EQ (points[512], 0.88);
    EXPECT_DOUBLE_EQ (points.back(), 0.12);
    EXPECT_DOUBLE_EQ (points[64], 0.18);   // x = 1/16: the second level
    // Checks the type and not just the value: the version has to come back from the encoded bank
    // as an integer, not as text or a double.
    EXPECT_TRUE (tree.getProperty ("movementStateVersion").isInt());
    EXPECT_TRUE (storesSnapped (tree, "movementInterpolation", 1.0f));
    EXPECT_TRUE (storesSnapped (tree, "movementSmoothingMs", 18.0f));
}

TEST (FactoryBankPresets, RangeRecipesScaleWithTheOrdinal)
{
    // First of six steps, ordinal 0, so the scaled values sit at the low end of their ranges.
    expectSlots ("Lead 1 - Clean Focus", { 37, 54, 37, 54, 37, 54, 37, 54 });
    expectValues ("Lead 1 - Clean Focus", {
        { "cutoff", 2400.0f }, { "drive", 0.55f }, { "mix", 0.8124038f }, { "routingSplitHz", 720.0f },
        { "morphIntensity", 0.9f }, { "morphTimeMs", 90.0f }, { "movementAmount", 0.0f }, { "lfoDepth", 0.0f },
        { "lfo2Depth", 0.0f },
    });

    // Last step, ordinal 5, where the scale reaches 1 and the values sit at the high end. The mix
    // is again a square root: 0.9721111 squared is 0.945.
    expectValues ("Reese 6 - Mutation Engine", {
        { "cutoff", 885.0f }, { "resonance", 0.275f }, { "drive", 4.4f }, { "mix", 0.9721111f },
        { "morphIntensity", 1.28f }, { "morphTimeMs", 240.0f }, { "movementAmount", 0.9f }, { "lfoDepth", 0.38f },
        { "lfo2Depth", 0.28f },
    });

    expectSlots ("808 2 - Chest Weight", { 1, 78, 1, 78, 1, 78, 1, 78 });
    expectValues ("808 2 - Chest Weight", {
        { "bassBoostEnable", 1.0f }, { "bassBoostFreqHz", 64.0f }, { "bassBoostAmountDb", 1.6f }, { "lowEndTamerEnable", 0.0f },
    });

    // Ordinal 3 gives the fraction 3 / 5 = 0.6, so the movement amount is 0.54 + 0.216 = 0.756.
    // This preset moves through the movement phrase alone, hence the two zero LFO depths.
    expectValues ("808 4 - Sliding Pulse", { { "movementAmount", 0.54f + 0.36f * 0.6f }, { "lfoDepth", 0.0f }, { "lfo2Depth", 0.0f } });
}

TEST (FactoryBankPresets, EveryEntryDecodesAndEveryDescriptorPresetEndsSafe)
{
    const auto& bank = embeddedBank();
    const int numParameters = sharedHost().getParameters().size();

    for (int n = 0; n < bank.size(); ++n)
    {
        const auto tree = decodeFactoryPresetState (&bank, n);
        const auto& name = bank.names[static_cast<size_t> (n)];
        ASSERT_TRUE (tree.hasType ("PARAMS")) << name;
        // One child per host parameter: a decoded preset must carry the complete parameter set,
        // with no parameter left out and no extra child kept.
        ASSERT_EQ (tree.getNumChildren(), numParameters) << name;
        // The stable identifier is the category, "::" and the name. Entry 0 has a fixed identifier
        // instead, so renaming or moving a preset changes its identifier but never that of the
        // init patch.
        EXPECT_EQ (tree.getProperty ("factoryPresetStableId").toString(),
                   n == 0 ? juce::String ("init-patch") : bank.categories[static_cast<size_t> (n)] + "::" + name);

        // Entry 0 has no descriptor and is covered by its own test below.
        if (n == 0)
            continue;

        EXPECT_TRUE (storesSnapped (tree, "loudnessMatch", 0.0f)) << name;
        EXPECT_TRUE (storesSnapped (tree, "autoComp", 0.0f)) << name;
        // The baseline tree holds this limiter at 0, so a 1 here proves that the generator
        // switched it on for the entry.
        EXPECT_TRUE (storesSnapped (tree, "emergencyLimiter", 1.0f)) << name;
        EXPECT_TRUE (storesSnapped (tree, "safeCeilingDb", -1.0f)) << name;
        EXPECT_TRUE (storesSnapped (tree, "timePitchEnable", 0.0f)) << name;
    }
}

TEST (FactoryBankPresets, InitPatchIsTransparentWithOnlyTheSafetyLimiter)
{
    const auto tree = decodeFactoryPresetState (&embeddedBank(), 0);
    // An exact count, so a metadata property added to the init patch by accident fails here even
    // if nobody thought to name it.
    EXPECT_EQ (tree.getNumProperties(), 14);
    EXPECT_FALSE (tree.hasProperty ("factoryPresetPurposeAuthored"));
    EXPECT_FALSE (tree.hasProperty ("factoryPresetTransformRouteBudget"));
    EXPECT_EQ (tree.getProperty ("factoryPresetStableId").toString(), "init-patch");
    EXPECT_EQ (tree.getProperty ("factoryPresetInsertTarget").toString(), "audio");
    EXPECT_TRUE (tree.getProperty ("factoryPresetTempoAware").isBool());

    EXPECT_TRUE (storesSnapped (tree, "safeCeilingDb", -1.0f));
    EXPECT_TRUE (storesSnapped (tree, "safeReleaseMs", 80.0f));
    EXPECT_TRUE (storesSnapped (tree, "emergencyLimiter", 1.0f));
    EXPECT_TRUE (storesSnapped (tree, "cutoff", 20000.0f));
    EXPECT_TRUE (storesSnapped (tree, "mix", 1.0f));
    EXPECT_TRUE (storesSnapped (tree, "modOn1", 0.0f));
    EXPECT_TRUE (storesSnapped (tree, "modOrder12", 12.0f));
}

TEST (FactoryBankPresets, MetadataFollowsTheDescriptor)
{
    // Built from UTF-8 bytes because the plain char constructor of juce::String expects ASCII
    // text.
    const juce::String emDash = juce::String::fromUTF8 ("\xe2\x80\x94");

    {
        // A descriptor without its own text gets a description assembled from name and category,
        // and the authored flag stays false.
        const auto tree = decodedPreset ("Kick Chest & Click");
        EXPECT_EQ (tree.getProperty ("factoryPresetDescription").toString(),
                   "Kick Chest & Click " + emDash + " for drums: an immediate, transport-independent starting point.");
        EXPECT_EQ (tree.getProperty ("factoryPresetStableId").toString(), "Drums > Basic::Kick Chest & Click");
        EXPECT_EQ (tree.getProperty ("factoryPresetPurposeAuthored"), juce::var (false));
        EXPECT_EQ (tree.getProperty ("factoryPresetSchema").toString(), "factory-reboot-v1");
    }
    {
        const auto tree = decodedPreset ("Kick-Bass Pocket");
        // Tempo awareness and the sidechain flags are separate properties. A preset that can use a
        // sidechain is marked as using it and as optional, and must not be marked as requiring it.
        EXPECT_EQ (tree.getProperty ("factoryPresetTempoAware"), juce::var (true));
        EXPECT_EQ (tree.getProperty ("factoryPresetUsesOptionalSidechain"), juce::var (true));
        EXPECT_EQ (tree.getProperty ("factoryPresetSidechainOptional"), juce::var (true));
        EXPECT_EQ (tree.getProperty ("factoryPresetRequiresSidechain"), juce::var (false));
    }
    {
        const auto tree = decodedPreset ("Bass - EDM Drop");
        // The whole sentence is compared, including the lower-cased style name, so a change of
        // wording in the template shows here.
        EXPECT_EQ (tree.getProperty ("factoryPresetDescription").toString(),
                   "Uses dual modulation, envelope response and the full morph field for bass in a edm drop production context.");
        EXPECT_EQ (tree.getProperty ("factoryPresetPurposeAuthored"), juce::var (true));
        // The two extra properties accompany authored presets; the init patch test checks that the
        // first is absent there.
        EXPECT_TRUE (tree.hasProperty ("factoryPresetTransformRouteBudget"));
        EXPECT_TRUE (tree.hasProperty ("factoryPresetEffectiveResonanceCeiling"));
    }

    const auto& bank = embeddedBank();

    for (int n = 1; n < bank.size(); ++n)
    {
        const auto& category = bank.categories[static_cast<size_t> (n)];

        if (category.contains ("Sidechain"))
            EXPECT_EQ (decodeFactoryPresetState (&bank, n).getProperty ("factoryPresetSidechainOptional"), juce::var (true))
                << bank.names[static_cast<size_t> (n)];
    }
}

TEST (FactoryBankPresets, GenreToolkitRowsAreNamedByGroupAndStyle)
{
    // Bank positions are descriptor rows plus one, because entry 0 is the init patch: row 217 is
    // entry 218, and the last row, 384, is entry 385.
    const auto& bank = embeddedBank();
    EXPECT_EQ (bank.names[218], "Bass - D&B Pressure");
    EXPECT_EQ (bank.categories[218], "Genre Toolkit > Bass");
    EXPECT_EQ (bank.names[385], "Tonal - Experimental Mutation");
    EXPECT_EQ (bank.categories[385], "Genre Toolkit > Tonal");
    EXPECT_TRUE (bank.complexFlags[385]);
    EXPECT_FALSE (bank.complexFlags[218 + 3]);   // Deep House Round: basic

    expectValues ("Bass - D&B Pressure", { { "cutoff", 175.0f }, { "routingSplitHz", 155.0f }, { "lowEndTamerFreqHz", 72.0f } });
    // Four models fill eight slots in the order 1 2 3 4 2 3 4 1, here with 40, 78, 80 and 67.
    expectSlots ("Bass - D&B Pressure", { 40, 78, 80, 67, 78, 80, 67, 40 });
}

TEST (FactoryBankPresets, ComplexFlagsFollowTheKind)
{
    const auto& bank = embeddedBank();
    const auto& descriptors = getFactoryPresetDescriptors();

    for (size_t n = 0; n < descriptors.size(); ++n)
    {
        // Basic and utility are the two kinds that do not count as complex. A newly added kind
        // would count as complex unless it is listed here and in the generator. The n + 1 below
        // skips the init patch.
        const bool moving = descriptors[n].kind != FactoryKind::basic && descriptors[n].kind != FactoryKind::utility;
        EXPECT_EQ (bank.complexFlags[n + 1], moving) << descriptors[n].name;
    }
}

TEST (FactoryBankPresets, GeneratingTwiceGivesTheEmbeddedBankByteForByte)
{
    // Two runs from the same host must agree, which rules out any dependence on iteration order,
    // uninitialised memory or state left behind by the first run.
    const auto first = writeFactoryBank (*generateFactoryPresetBank (sharedHost().state));
    const auto second = writeFactoryBank (*generateFactoryPresetBank (sharedHost().state));

    ASSERT_EQ (first.getSize(), second.getSize());
    EXPECT_EQ (std::memcmp (first.getData(), second.getData(), first.getSize()), 0);

    // Compares against the embedded bytes, so a change to the rules, the table or the writer fails
    // here until the embedded bank is generated again. The size is asserted first to keep memcmp
    // inside both buffers.
    ASSERT_EQ (first.getSize(), embeddedBankSize());
    EXPECT_EQ (std::memcmp (first.getData(), embeddedBankBytes(), first.getSize()), 0);
}

TEST (FactoryBankPresets, AStrayChildInTheStateCannotShiftAnyValue)
{
    // A non-parameter child ahead of the parameters moves every parameter one position on in the
    // caller's state but not in the baseline; values must still be snapped by their own parameter.
    ParameterHost host;
    // The host is local to this test because the change would otherwise leak into the shared host
    // used elsewhere. Index 0 puts the child ahead of the parameters, which is what shifts their
    // positions.
    host.state.state.addChild (juce::ValueTree ("EditorUI"), 0, nullptr);

    const auto bank = generateFactoryPresetBank (host.state);
    const auto& shipped = embeddedBank();

    // A sample from the start, the early part and the middle of the bank, with the init patch
    // included. isEquivalentTo compares properties and children recursively, so a single shifted
    // value is enough to fail.
    for (const int n : { 0, 1, 6, 150, 300 })
        EXPECT_TRUE (decodeFactoryPresetState (bank.get(), n).isEquivalentTo (decodeFactoryPresetState (&shipped, n)))
            << shipped.names[static_cast<size_t> (n)];
}
