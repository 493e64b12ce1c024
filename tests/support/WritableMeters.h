#pragma once

#include "core/TAVOAudioProcessor.h"

// The processor's meters, writable, so a test can set the levels the editor reads.
namespace tavo::test
{
inline EngineMeters& meters (TAVOAudioProcessor& p) { return const_cast<EngineMeters&> (p.getEngineMeters()); }
} // namespace tavo::test
