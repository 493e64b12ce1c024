#pragma once

#include "engine/drive/ClipStage.h"
#include "engine/drive/OverdriveStage.h"
#include "engine/dynamics/SidechainLayout.h"
#include "engine/dynamics/SidechainSectionParameters.h"
#include "engine/filters/MorphRouter.h"
#include "engine/frame/ModulationFrame.h"
#include "engine/stages/StereoImagingStage.h"

#include <cstdint>

// Which stages have a slot that an active route moves in this block; the render substitutes the
// modulated values into those stages' settings per sample and leaves the others alone.
struct ModulatedStages
{
    bool stereo = false, lowEnd = false, bass = false, dynamics = false, overdrive = false, clip = false, driveType = false,
         morph = false;
    // The dynamics' routing, which holds for the block: the target bands whose low edge a route
    // moves while no route moves their high edge (bit b: band b), and whether a route moves a
    // switch that decides the layout.
    std::uint8_t loneLowEdges = 0;
    bool layoutSwitchesMove = false;

    bool any() const noexcept { return stereo || lowEnd || bass || dynamics || overdrive || clip || driveType || morph; }
    // A stage after the filter section that a route moves.
    bool anyAfterFilters() const noexcept { return stereo || lowEnd || bass || dynamics || overdrive || clip; }

    static ModulatedStages of (const ModulationFrame&) noexcept;
};

// Each writes the sample's modulated plain value into the fields whose slot a route moves.
void applyModulation (ModulationFrame&, StereoImagingSettings&) noexcept;
void applyModulation (ModulationFrame&, LowEndControlParameters&) noexcept;
void applyModulation (ModulationFrame&, BassEnhancerParameters&) noexcept;
// layout: sidechainLayoutOf the controls as they come in. Returns the sample's layout, which the
// stage then takes as it is.
// routing: ModulatedStages::of the frame for this block.
SidechainLayout applyModulation (ModulationFrame&, SidechainDynamicsParameters&, SidechainLayout layout,
                                 const ModulatedStages& routing) noexcept;
void applyModulation (ModulationFrame&, OverdriveSettings&) noexcept;
void applyModulation (ModulationFrame&, ClipSettings&) noexcept;
void applyModulation (ModulationFrame&, FilterSectionSettings&) noexcept;   // morph intensity and time
