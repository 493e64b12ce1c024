#pragma once

#include <array>
#include <span>

namespace tavo::ui::helptext
{
// The stored wordings of the LED help: each a triple for the Beginner, Semi-Pro and Pro levels.
using Wordings = std::array<const char*, 3>;

// How a fixed entry's keys are tested against the focused key.
enum class Match
{
    equal,            // exact, case-sensitive
    prefix,           // case-insensitive
    prefixExact,      // case-sensitive
    contains,         // case-insensitive
    suffix            // case-sensitive
};

// One fixed entry: its test, its keys joined by "|", and its wordings.
struct FixedEntry
{
    Match match;
    const char* keys;
    Wordings wordings;
};

// The fixed entries, one list per place in the order of tests.
extern const std::span<const FixedEntry> coreEntries;          // routing split .. LFO delay trigger sync
extern const std::span<const FixedEntry> triggerModeEntries;   // "TriggerMode", "TriggerSync" anywhere
extern const std::span<const FixedEntry> movementEntries;
extern const std::span<const FixedEntry> lfoEntries;           // shapes and sync
extern const std::span<const FixedEntry> lfoKeyEntries;        // invert and key tracking
extern const std::span<const FixedEntry> utilityEntries;       // detector, visuals, safety, bypass
extern const std::span<const FixedEntry> parameterEntries;     // the long list of panel controls
extern const std::span<const FixedEntry> envelopeStageEntries; // attack, decay, sustain, release
extern const std::span<const FixedEntry> busEntries;
extern const std::span<const FixedEntry> stepSequencerEntries;
extern const std::span<const FixedEntry> automationEntries;
extern const std::span<const FixedEntry> routeOnEntries;
extern const std::span<const FixedEntry> editorTabEntries;
extern const std::span<const FixedEntry> triggerTimingEntries;
extern const std::span<const FixedEntry> routeControlEntries;  // mode .. order, then any "mod"

// Value-dependent triples.
extern const std::array<Wordings, 3> morphCountWordings;        // 2, 4, 8 slots
extern const std::array<Wordings, 4> routingModeWordings;       // Parallel, Serial, Split, Mid/Side
extern const std::array<Wordings, 4> filterFamilyViewWordings;  // LP, BP, HP, all families
extern const std::array<Wordings, 9> driveTypeWordings;         // Soft Clip .. Transformer
extern const std::array<Wordings, 3> morphCurveWordings;        // Linear, EqualPower, S-Curve
extern const std::array<Wordings, 2> sidechainSourceWordings;   // Main, Sidechain
extern const std::array<Wordings, 2> lfoSyncNoteWordings;       // tempo division, legacy timing
extern const std::array<Wordings, 4> oversamplingWordings;      // Eco, Standard, High, High capped
extern const std::array<Wordings, 2> engineModeWordings;        // Filter Mode, Morph Mode
extern const std::array<Wordings, 5> zModeWordings;             // legacy, slots, routing, models, enabled
extern const Wordings defaultWordings;
} // namespace tavo::ui::helptext
