#pragma once

#include "engine/dynamics/SidechainDynamicsStage.h"

// The shape the sidechain dynamics stage takes for a sample, decided by its switches alone; each
// reads its own share of the controls (off reads none), so whoever hands the stage its controls
// need only hand over that share.
enum class SidechainLayout
{
    off,
    focus,         // one band around the tracked focus
    targetBands,   // the pump target bands, or the band limits when none is on
    fullBand,
    split
};

SidechainLayout sidechainLayoutOf (const SidechainDynamicsParameters&) noexcept;
