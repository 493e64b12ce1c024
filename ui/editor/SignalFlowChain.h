#pragma once

#include <array>

// The audio path as the editor explains it: eleven fixed stages in processing order, each with
// the parameter that switches it (if any), its state marks and the page that holds its controls.
namespace tavo::ui
{
struct SignalFlowStage
{
    const char* name;
    const char* enableParameter;   // nullptr: the stage cannot be switched
    const char* markWhenOn;        // also the mark of a stage without a switch
    const char* markWhenOff;       // nullptr when the stage has no switch
    int page;                      // the editor page that holds the controls
    int subPage;                   // the section or sub-page on that page; -1 none
};

inline constexpr std::array<SignalFlowStage, 11> signalFlowChain { {
    { "Input Trim / Pan", nullptr, "  [FIXED]", nullptr, 5, 0 },
    { "Filter Drive", nullptr, "  [FIXED]", nullptr, 4, 0 },
    { "Filter / Morph", nullptr, "  [FIXED]", nullptr, 0, -1 },
    { "Sidechain / Dynamics", nullptr, "  [FIXED]", nullptr, 4, 3 },
    { "Overdrive", nullptr, "  [FIXED]", nullptr, 4, 1 },
    { "Clip", "clipEnable", "  [ON]", "  [BYPASSED]", 4, 2 },
    { "Stereo Imaging", "stereoWidthEnabled", "  [ON]", "  [BYPASSED]", 4, 4 },
    { "Mix", nullptr, "  [GLOBAL BLEND]", nullptr, 7, -1 },
    { "Output Trim / Pan", nullptr, "  [FIXED]", nullptr, 5, 0 },
    { "Match Input", "loudnessMatch", "  [ON]", "  [OFF]", 5, 2 },
    { "Limiter / Safety", "emergencyLimiter", "  [ON | FINAL]", "  [BYPASSED | FINAL]", 5, 1 },
} };
} // namespace tavo::ui
