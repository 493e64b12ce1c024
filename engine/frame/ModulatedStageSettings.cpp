#include "engine/frame/ModulatedStageSettings.h"

#include "engine/frame/VexClones.h"

#include <algorithm>
#include <array>

namespace
{
namespace S = ModulationSlot;

bool anyOf (const ModulationFrame& m, std::initializer_list<int> slots) noexcept
{
    for (const int s : slots)
        if (m.isModulated (s))
            return true;
    return false;
}

bool anyIn (const ModulationFrame& m, int first, int last) noexcept
{
    for (int s = first; s <= last; ++s)
        if (m.isModulated (s))
            return true;
    return false;
}

// Forced inline: a call per moved field, each sample, cost more than the conversion it makes.
forcedinline void take (ModulationFrame& m, int slot, float& field) noexcept
{
    if (m.isModulated (slot))
        field = m.plain (slot);
}

// The same, the value put in the field's range as it is taken.
template <float (*range) (float)>
forcedinline void takeIn (ModulationFrame& m, int slot, float& field) noexcept
{
    if (m.isModulated (slot))
        field = range (m.plain (slot));
}

// A target band's edges: the band keeps at least 10 Hz, as the block values do.
forcedinline void takeBandEdges (ModulationFrame& m, int b, TargetBandParameters& band) noexcept
{
    take (m, S::targetBandFirst + 2 * b, band.lowHz);
    take (m, S::targetBandFirst + 2 * b + 1, band.highHz);
    take (m, S::targetLocationFirst + b, band.locationHz);
    band.lowHz = std::clamp (band.lowHz, 20.0f, 19990.0f);
    band.highHz = std::clamp (band.highHz, band.lowHz + 10.0f, 20000.0f);
}
} // namespace

// The hand-overs of the stages after the filters carry AVX copies: they convert every moved slot on
// every sample, and there a snap's floor is one instruction instead of a truncation and its repair.

ModulatedStages ModulatedStages::of (const ModulationFrame& m) noexcept
{
    ModulatedStages s;
    s.stereo = anyIn (m, S::stereoImageWidth, S::stereoWidthMax) || anyOf (m, { S::stereoEnable, S::stereoAuto });
    s.lowEnd = anyIn (m, S::lowEndFreq, S::lowEndLowPass) || m.isModulated (S::lowEndEnable);
    s.bass = anyOf (m, { S::bassFreq, S::bassAmount, S::bassEnable });
    s.dynamics = anyIn (m, S::sidechainThreshold, S::targetLocationFirst + 2)
                 || anyOf (m, { S::sidechainEnable, S::sidechainMode, S::sidechainResponse, S::sidechainSlope,
                                S::sidechainAutoDuckEnable, S::sidechainTargetMode })
                 || anyIn (m, S::targetEnableFirst, S::targetEnableFirst + 2);
    s.overdrive = anyIn (m, S::driveLowAmount, S::driveHighFreq) || m.isModulated (S::postDriveType);
    s.clip = anyIn (m, S::clipCeilingDb, S::clipEnable);
    s.driveType = m.isModulated (S::driveType);
    s.morph = anyOf (m, { S::morphIntensity, S::morphTime });
    for (int b = 0; b < 3; ++b)
        if (m.isModulated (S::targetBandFirst + 2 * b) && ! m.isModulated (S::targetBandFirst + 2 * b + 1))
            s.loneLowEdges = (std::uint8_t) (s.loneLowEdges | (1u << b));
    s.layoutSwitchesMove = anyOf (m, { S::sidechainEnable, S::sidechainMode, S::sidechainTargetMode });
    return s;
}

// The settings come in clamped (the block's are), and a control is clamped as it is taken, as
// clamping the whole every sample did. Off, the stage reads nothing but its switch, and the side-to-
// mid limit only while the auto narrowing is on: the controls left unread keep older values that
// nothing reads, and each is taken afresh on the first sample that reads it.
TAVO_VEX_CLONES void applyModulation (ModulationFrame& m, StereoImagingSettings& s) noexcept
{
    using R = StereoImagingSettings;
    takeIn<R::switchOf> (m, S::stereoEnable, s.enabled);
    if (! StereoImagingStage::isOn (s))
        return;
    takeIn<R::widthOf> (m, S::stereoWidthLow, s.widthLow);
    takeIn<R::widthOf> (m, S::stereoWidthHigh, s.widthHigh);
    takeIn<R::splitOf> (m, S::stereoWidthSplit, s.splitHz);
    takeIn<R::switchOf> (m, S::stereoAuto, s.autoLimit);
    if (s.autoLimit > 0.5f)
        takeIn<R::maxRatioOf> (m, S::stereoWidthMax, s.maxRatio);
    takeIn<R::widthOf> (m, S::stereoImageWidth, s.imageWidth);
    takeIn<R::percentOf> (m, S::stereoImageRotation, s.rotation);
    takeIn<R::percentOf> (m, S::stereoImageAsymmetry, s.asymmetry);
}

// Off, the low end and the bass read nothing but their switch: the other controls keep older values
// that nothing reads, and each is taken afresh on the first sample that reads it.
TAVO_VEX_CLONES void applyModulation (ModulationFrame& m, LowEndControlParameters& p) noexcept
{
    take (m, S::lowEndEnable, p.enable);
    if (! LowEndControl::isOn (p))
        return;
    take (m, S::lowEndFreq, p.freqHz);
    take (m, S::lowEndAmount, p.amountDb);
    take (m, S::lowEndQ, p.q);
    take (m, S::lowEndWidth, p.width);
    take (m, S::lowEndLowPass, p.lowPassHz);
}

TAVO_VEX_CLONES void applyModulation (ModulationFrame& m, BassEnhancerParameters& p) noexcept
{
    take (m, S::bassEnable, p.enable);
    if (! BassEnhancer::isOn (p))
        return;
    take (m, S::bassFreq, p.freqHz);
    take (m, S::bassAmount, p.amountDb);
}

// Only the controls the sample's layout reads are converted: the others keep older values that
// nothing reads, and each is taken afresh on the first sample whose layout reads it.
TAVO_VEX_CLONES SidechainLayout applyModulation (ModulationFrame& m, SidechainDynamicsParameters& d, SidechainLayout layout,
                                                 const ModulatedStages& routing) noexcept
{
    // A band whose low edge moves under a high edge that no route moves pushes that edge up and
    // leaves it there, so its edges follow every sample, read or not.
    const unsigned edgesTaken = routing.loneLowEdges;
    if (edgesTaken != 0)
        for (int b = 0; b < 3; ++b)
            if ((edgesTaken & (1u << b)) != 0)
                takeBandEdges (m, b, d.bands[(size_t) b]);

    // The layout stands while no route moves a switch that decides it.
    if (routing.layoutSwitchesMove)
    {
        take (m, S::sidechainEnable, d.enable);
        take (m, S::sidechainMode, d.mode);
        take (m, S::sidechainTargetMode, d.targetMode);
        layout = sidechainLayoutOf (d);
    }
    if (layout == SidechainLayout::off)
        return layout;

    take (m, S::sidechainResponse, d.responseMode);
    take (m, S::sidechainMix, d.mix);
    if (layout == SidechainLayout::focus)
    {
        take (m, S::sidechainAutoDuckDepth, d.autoDuckDepthDb);
        take (m, S::sidechainAutoDuckQ, d.autoDuckQ);
        return layout;
    }

    take (m, S::sidechainThreshold, d.thresholdDb);
    take (m, S::sidechainRatio, d.ratio);
    take (m, S::sidechainKnee, d.kneeDb);
    take (m, S::sidechainRange, d.rangeDb);
    if (layout == SidechainLayout::targetBands)
    {
        bool anyBand = false;
        for (int b = 0; b < 3; ++b)
        {
            auto& band = d.bands[(size_t) b];
            take (m, S::targetEnableFirst + b, band.enable);
            if (! (band.enable > 0.5f))
                continue;
            anyBand = true;
            if ((edgesTaken & (1u << b)) == 0)
                takeBandEdges (m, b, band);
        }
        if (! anyBand)
        {
            take (m, S::sidechainLowBandMax, d.lowBandMaxHz);
            take (m, S::sidechainHighBandMin, d.highBandMinHz);
        }
        return layout;
    }

    take (m, S::sidechainAutoDuckEnable, d.autoDuckEnable);
    const bool autoDuck = d.autoDuckEnable > 0.5f;
    if (autoDuck)
        take (m, S::sidechainAutoDuckDepth, d.autoDuckDepthDb);
    if (layout == SidechainLayout::split)
    {
        take (m, S::sidechainLowBandMax, d.lowBandMaxHz);
        take (m, S::sidechainHighBandMin, d.highBandMinHz);
        take (m, S::sidechainCrossover, d.crossoverHz);
        take (m, S::sidechainSlope, d.slope);
        take (m, S::sidechainOverlap, d.overlapPct);
        take (m, S::sidechainLowAmount, d.lowAmount);
        take (m, S::sidechainHighAmount, d.highAmount);
        if (autoDuck)
            take (m, S::sidechainAutoDuckQ, d.autoDuckQ);
    }
    return layout;
}

TAVO_VEX_CLONES void applyModulation (ModulationFrame& m, OverdriveSettings& s) noexcept
{
    take (m, S::postDriveType, s.postDriveType);
    take (m, S::driveLowAmount, s.lowBandAmountDb);
    take (m, S::driveLowFreq, s.lowBandFreqHz);
    take (m, S::driveHighAmount, s.highBandAmountDb);
    take (m, S::driveHighFreq, s.highBandFreqHz);
}

void applyModulation (ModulationFrame& m, ClipSettings& s) noexcept
{
    if (m.isModulated (S::clipEnable))
        s.enable = m.plain (S::clipEnable) > 0.5f;
    take (m, S::clipCeilingDb, s.ceilingDb);
    take (m, S::clipType, s.clipType);
}

void applyModulation (ModulationFrame& m, FilterSectionSettings& s) noexcept
{
    take (m, S::morphIntensity, s.morphIntensity);
    take (m, S::morphTime, s.morphTimeMs);
}
