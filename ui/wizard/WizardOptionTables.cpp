#include "ui/wizard/WizardOptions.h"

namespace tavo::ui
{
//                                                       resonance  drive dB  character  autoComp
const std::array<WizardMorphCard, 3> wizardMorphCards {{ { "Subtle",   0.18f, 1.5f, 0.18f, false },
                                                         { "Balanced", 0.28f, 3.0f, 0.32f, false },
                                                         { "Bold",     0.42f, 5.5f, 0.48f, true } }};

//                                                         enabled auto   image  low    high
const std::array<WizardStereoCard, 3> wizardStereoCards {{ { "Centered", false, false, 1.0f,  1.0f,  1.0f },
                                                           { "Wide",     true,  true,  1.22f, 1.0f,  1.22f },
                                                           { "Low Safe", true,  false, 1.0f,  0.78f, 1.28f } }};

//                                                       post drive type   dB    batch
const std::array<WizardDriveCard, 3> wizardDriveCards {{ { "Clean", std::nullopt, 0.0f, false },
                                                         { "Warm",  0,            3.5f, true },
                                                         { "Edgy",  2,            7.0f, true } }};

//                                                         mix    output trim dB  (limiter always on)
const std::array<WizardOutputCard, 3> wizardOutputCards {{ { "Full Wet",       1.0f,   0.0f },
                                                           { "Parallel Blend", 0.72f, -0.8f },
                                                           { "Safer Output",   0.86f, -2.0f } }};
} // namespace tavo::ui
