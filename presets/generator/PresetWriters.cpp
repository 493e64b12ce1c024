/*
 * Turns a few arguments into groups of parameter writes on a preset tree. Each writer builds its
 * identifiers from a family name and a number, or uses fixed ones, and stores every value as a
 * float through PresetState::set, so an identifier the tree lacks is skipped silently. The writers
 * keep no state, but some set the same parameter, such as "mix", and then the later call decides.
 * A repeated call for the same LFO, route, trigger or macro replaces the earlier one's values.
 */
#include "presets/generator/PresetWriters.h"

#include <algorithm>

namespace
{
juce::String numbered (const char* family, long long number)
{
    return family + juce::String (number);
}

struct StereoTargetRow
{
    float splitHz;
    float lowWidth;
    float maximumWidth;
};

// By target 0 to 5, then the row for any other target.
constexpr StereoTargetRow stereoTargetRows[] = {
    { 170.0f, 0.72f, 0.92f },
    { 360.0f, 0.94f, 1.08f },
    { 420.0f, 0.92f, 1.14f },
    { 520.0f, 0.96f, 1.04f },
    { 380.0f, 0.94f, 1.18f },
    { 280.0f, 0.96f, 1.0f },
    { 320.0f, 0.94f, 1.12f },
};

// The value 58 exists only in the callers' numbering of route sources; setPresetMatrixRoute
// translates it into a flag before storing.
constexpr unsigned int movementSource = 58;
constexpr int sCurve = 3;
constexpr int envelopeOutput = 2;
} // namespace

void setPresetParamList (PresetState& preset, const SlotModelArray& slots)
{
    // The first two slots are stored twice, so "filterA" and "filterB" agree with "model000" and
    // "model100" after this call.
    preset.set ("filterA", static_cast<float> (slots[0]));
    preset.set ("filterB", static_cast<float> (slots[1]));

    for (size_t k = 0; k < slots.size(); ++k)
        preset.set (slotModelIds[k], static_cast<float> (slots[k]));
}

void setPresetStereoDefaults (PresetState& preset, unsigned int target, int uncapped, float amount)
{
    // The unsigned target makes one comparison enough: a negative int passed by a caller becomes a
    // huge number and lands on the last row, like any target above 5.
    const auto& row = stereoTargetRows[std::min<size_t> (target, std::size (stereoTargetRows) - 1)];

    float high = 1.18f + 0.24f * amount;
    float image = 1.02f + 0.12f * amount;

    // With amount 0.5 the formulas give high 1.30 and image 1.08; capped, they become 1.15 and
    // 1.06. The high width already starts at 1.18, so for any amount from 0 upwards the capped
    // result is 1.15. The row's maximumWidth is stored separately and not compared with either.
    if (uncapped == 0)
    {
        high = std::min (high, 1.15f);
        image = std::min (image, 1.06f);
    }

    preset.set ("stereoWidthEnabled", 1.0f);
    preset.set ("stereoWidthAuto", 1.0f);
    preset.set ("stereoWidthSplitHz", row.splitHz);
    preset.set ("stereoWidthLow", row.lowWidth);
    preset.set ("stereoWidthHigh", high);
    preset.set ("stereoImageWidth", image);
    preset.set ("stereoWidthMax", row.maximumWidth);
    preset.set ("mix", 1.0f);
}

void setPresetLfo (PresetState& preset, int lfo, unsigned int shape, int syncNote, float rate, float depth, float start)
{
    // LFO 1 has no number in its identifiers ("lfoRate"), while the others do ("lfo2Rate").
    const juce::String prefix = lfo == 1 ? juce::String ("lfo") : numbered ("lfo", lfo);

    preset.set (prefix + "Rate", rate);
    preset.set (prefix + "Depth", depth);
    preset.set (prefix + "Shape", static_cast<float> (shape));
    preset.set (prefix + "Sync", 1.0f);
    preset.set (prefix + "SyncNote", static_cast<float> (std::clamp (syncNote, 0, 9)));
    preset.set (prefix + "Delay", 0.0f);
    preset.set (prefix + "Start", clampValue (start, 0.0f, 1.0f));
    preset.set (prefix + "Invert", 0.0f);
}

void setPresetMatrixRoute (PresetState& preset, int route, unsigned int source, unsigned int destination,
                           unsigned int mode, float amount, float slewMs, float minimum, float maximum)
{
    // Source 58 is stored as "modSrc" 0 plus the movement flag. The flag is also cleared for every
    // other source, since a flag left from an earlier route would otherwise remain set.
    const bool fromMovement = source == movementSource;
    const float clampedAmount = clampValue (amount, -1.0f, 1.0f);

    preset.set (numbered ("modOn", route), 1.0f);
    preset.set (numbered ("modSrc", route), fromMovement ? 0.0f : static_cast<float> (source));
    preset.set (numbered ("modSrcMovement", route), fromMovement ? 1.0f : 0.0f);
    // Both via parameters are cleared so that a via source set earlier on this route does not
    // survive.
    preset.set (numbered ("modVia", route), 0.0f);
    preset.set (numbered ("modViaMovement", route), 0.0f);
    preset.set (numbered ("modDst", route), static_cast<float> (destination));
    // Amount and depth carry the same clamped value and have to be changed together to stay equal.
    preset.set (numbered ("modAmount", route), clampedAmount);
    preset.set (numbered ("modDepth", route), clampedAmount);
    preset.set (numbered ("modMode", route), static_cast<float> (mode));
    preset.set (numbered ("modSlew", route), clampValue (slewMs, 0.0f, 500.0f));
    preset.set (numbered ("modCurve", route), static_cast<float> (sCurve));
    preset.set (numbered ("modCurveParam", route), 0.5f);
    preset.set (numbered ("modMin", route), clampValue (minimum, 0.0f, 1.0f));
    // A maximum below the minimum is raised to it, so a range of 0.3 to 0.2 is stored as 0.3 to
    // 0.3.
    preset.set (numbered ("modMax", route), maximum < minimum ? minimum : std::min (maximum, 1.0f));
}

void setPresetTrigger (PresetState& preset, unsigned int trigger, unsigned int source, unsigned int condition,
                       float threshold, float thresholdB, float holdMs, float attackMs, float releaseMs)
{
    // Numbers above 8 write to trigger 8 and replace what it held. Zero is not raised to 1.
    const auto n = static_cast<long long> (std::min (trigger, 8u));

    // Unlike in a matrix route, source 58 is stored here as the number itself, without a movement
    // flag.
    preset.set (numbered ("modTriggerSource", n), static_cast<float> (std::min (source, 58u)));
    preset.set (numbered ("modTriggerCondition", n), static_cast<float> (std::min (condition, 5u)));
    preset.set (numbered ("modTriggerThreshold", n), clampValue (threshold, 0.0f, 1.0f));
    preset.set (numbered ("modTriggerThresholdB", n), clampValue (thresholdB, 0.0f, 1.0f));
    preset.set (numbered ("modTriggerHysteresis", n), 0.035f);
    preset.set (numbered ("modTriggerOutput", n), static_cast<float> (envelopeOutput));
    preset.set (numbered ("modTriggerHoldMs", n), holdMs);
    preset.set (numbered ("modTriggerAttackMs", n), attackMs);
    preset.set (numbered ("modTriggerReleaseMs", n), releaseMs);
}

void setPresetSidechainDefaults (PresetState& preset, int target, unsigned int style, float amount)
{
    // Fast styles shorten the release for every target, but the attack only where the target is
    // not 3: the vocal attack of 12 ms is tested first.
    const bool fast = style == 3 || style == 4 || style == 8 || style == 9;
    const bool kick = target == 0;
    const bool vocal = target == 3;
    // The range serves both the compressor and the depth of the first pump band, so the two stay
    // equal. Amount 0.6 gives 7 dB, a threshold of -24.8 dB and a ratio of 4.28.
    const float range = 4.0f + 5.0f * amount;

    preset.set ("sidechainCompEnable", 1.0f);
    preset.set ("sidechainCompMode", 0.0f);
    preset.set ("sidechainCompResponseMode", fast ? 3.0f : 1.0f);
    preset.set ("sidechainCompSourceFull", 3.0f);
    preset.set ("sidechainCompSourceLow", 3.0f);
    preset.set ("sidechainCompSourceHigh", 3.0f);
    preset.set ("sidechainCompThresholdDb", -20.0f - 8.0f * amount);
    preset.set ("sidechainCompRatio", 2.6f + 2.8f * amount);
    preset.set ("sidechainCompAttackMs", vocal ? 12.0f : (fast ? 1.5f : 4.0f));
    preset.set ("sidechainCompReleaseMs", fast ? 145.0f : 210.0f);
    preset.set ("sidechainCompKneeDb", 5.0f);
    preset.set ("sidechainCompRangeDb", range);
    preset.set ("sidechainCompMix", 0.78f);
    preset.set ("sidechainCompAutoDuckEnable", 0.0f);
    // The crossover equals the top of the low band, and the high band starts 10 Hz above it: 180
    // and 190 Hz for target 0, 420 and 430 Hz otherwise. Move the three together.
    preset.set ("sidechainCompLowBandMaxHz", kick ? 180.0f : 420.0f);
    preset.set ("sidechainCompHighBandMinHz", kick ? 190.0f : 430.0f);
    preset.set ("sidechainCompCrossoverHz", kick ? 180.0f : 420.0f);
    preset.set ("sidechainCompDetectorLowHz", vocal ? 180.0f : 20.0f);
    preset.set ("sidechainCompDetectorHighHz", vocal ? 4500.0f : (kick ? 220.0f : 8000.0f));
    preset.set ("sidechainCompLowAmount", 1.0f);
    preset.set ("sidechainCompHighAmount", 1.0f);
    // The band is enabled for targets 0 and 3 only, in step with "sonicSidechainTargetMode" below.
    // Its frequencies and depth are written in either case, so other targets hold the 20 to 180 Hz
    // values in a disabled band.
    preset.set ("sidechainPumpTargetBand1Enable", kick || vocal ? 1.0f : 0.0f);
    preset.set ("sidechainPumpTargetBand1LowHz", vocal ? 180.0f : 20.0f);
    preset.set ("sidechainPumpTargetBand1HighHz", vocal ? 4500.0f : 180.0f);
    preset.set ("sidechainPumpTargetBand1LocationHz", vocal ? 1000.0f : 70.0f);
    preset.set ("sidechainPumpTargetBand1DepthDb", range);
    preset.set ("sonicSidechainTargetMode", kick || vocal ? 1.0f : 0.0f);
    preset.set ("mix", 1.0f);
}

void setPresetMacroRange (PresetState& preset, unsigned int macro, float value, float maximum)
{
    // Numbers above 4 write to macro 4 and replace its value and range.
    const auto n = static_cast<long long> (std::min (macro, 4u));

    preset.set (numbered ("macro", n), value < 0.0f ? 0.0f : std::min (value, maximum));
    preset.set (numbered ("macro", n) + "Min", 0.0f);
    preset.set (numbered ("macro", n) + "Max", clampValue (maximum, 0.0f, 1.0f));
}
