/*
 * Builds the help sentence for a modulation source at one of three levels of detail. The source
 * number is turned into a name through the shared name table, and that name, not the number, picks
 * a row of wordings by the row's matching rule. The rows are tried from top to bottom and the
 * first match wins, so their order is part of the logic. The help level then picks one of the
 * row's three wordings, and the name is put in wherever the wording has its placeholder.
 */
#include "ui/editor/readouts/ModSourceDescription.h"

#include "ui/kelo/ModulationNameTables.h"

#include <array>

namespace tavo::ui
{
namespace
{
    // How a row recognises a source name. equal needs the whole name and startsWith only its
    // beginning, so numbered sources can share one row; both respect upper and lower case.
    // cutoffOrResonance looks for either word anywhere in the name, and always accepts every name.
    // A new rule needs its own case in matchesWording, since a value without one falls through to
    // the final return there and matches everything.
    enum class Match { equal, startsWith, cutoffOrResonance, always };

    // "@" stands for the source's name.
    struct SourceWording
    {
        Match match;
        // The text equal and startsWith compare with; the other two rules ignore it.
        const char* name;
        // In order of help level, from the plainest to the most technical. Give all three: a
        // shorter list still compiles, but leaves null pointers in the remaining places.
        std::array<const char*, 3> wordings;
    };

    // Searched from the top, so a narrow row must stand above any wider one that would also accept
    // its names. For example, a name that starts with "Time/Pitch" and contains "Resonance" gets
    // the cutoffOrResonance wording, because that row comes first. The always row has to stay
    // last, as nothing below it could ever be reached. The equal and startsWith rows depend on the
    // exact spelling in the name table: if a source is renamed there without a change here, it
    // slips through to a later row, usually the general one at the end.
    const SourceWording kinds[] = {
        { Match::equal, "None", { "No source selected. Pick one to drive movement.",
                                  "No source is assigned, so this lane contributes no modulation signal.",
                                  "Null source path. Route remains inert until a non-zero source is selected." } },
        { Match::equal, "Movement", { "Movement plays a composed multi-bar phrase. Draw it, then route it to Cutoff, Morph, Drive, Mix, Width, buses, or LFO controls.",
                                      "Movement is the standalone phrase sequencer: 1 to 16 bars, unipolar or bipolar, with loop/one-shot/hold playback, reset rules, smoothing, and a live playhead.",
                                      "Movement is a deterministic host-positioned phrase source. Its canonical 0..1 curve is mapped after polarity, invert, amount and smoothing, then enters the same matrix/VIA path as every other source." } },
        { Match::startsWith, "LFO", { "@ is a repeating movement source. Example: send it to Cutoff for a rhythmic wobble.",
                                      "@ is a periodic bipolar modulator. Example: sync to 1/8 and route to Cutoff at about 20 to 35 percent.",
                                      "@ is a phase-accumulated cyclic source. Example: route to Cutoff via Macro1 with Slew for tempo-locked spectral animation." } },
        { Match::startsWith, "ENV", { "@ is a one-shot shape from Attack to Release. Example: map to Cutoff for pluck movement.",
                                      "@ is a triggered contour generator. Example: short Attack/Decay, medium Sustain, route to Drive for punch.",
                                      "@ outputs a gate-driven envelope trajectory. Example: stack @ with velocity scaling for dynamic transient sculpting." } },
        { Match::equal, "Sidechain Follower", { "Follows incoming sidechain loudness. Example: duck Resonance when drums hit.",
                                                "Envelope follower from sidechain amplitude. Example: route to Mix negative for pumping that tracks groove energy.",
                                                "Rectified detector from sidechain signal. Example: map follower to Morph Y with slew to convert groove transients into timbral motion." } },
        { Match::startsWith, "Macro", { "@ is a manual performance control. Example: map it to Cutoff for live sweeps.",
                                        "@ is a user macro control bus. Example: fan out to Cutoff, Drive, and Mix for one-knob scene changes.",
                                        "@ is a high-level performance macro. Example: normalize multiple destinations with mixed polarity for expressive macro morphing." } },
        { Match::startsWith, "BUS", { "@ carries modulation you can reuse. Example: send LFO to BUS then route BUS to several knobs.",
                                      "@ is an internal modulation bus tap. Example: combine ENV and LFO into @, then distribute to multiple destinations.",
                                      "@ is a reusable matrix signal lane. Example: cascade shaped sources into @ for modular-style control graphing." } },
        { Match::cutoffOrResonance, "", { "@ uses a live knob value as a source. Example: tie it to Drive so one move affects both.",
                                          "@ taps parameter state pre/post stage. Example: use @ as VIA to scale morph depth by filter settings.",
                                          "@ is a parameter feedback tap. Example: route through curve and clamp to build self-referential modulation behaviors." } },
        { Match::startsWith, "Time/Pitch", { "@ uses a Time/Pitch control as a source. Example: tie pitch pull to Mix or freeze motion.",
                                             "@ taps Time/Pitch control state. Example: use as VIA so grain or stretch only moves when that setting is active.",
                                             "@ is a Time/Pitch parameter tap for processor, VIA, and route logic. Example: combine with triggers to create context-aware buffer motion." } },
        { Match::startsWith, "Proc", { "@ is an internal processor signal. Example: use it to add dynamic movement.",
                                       "@ exposes internal process-domain modulation. Example: route to Mix for context-sensitive blend behavior.",
                                       "@ is a processor-side control stream. Example: use as VIA for adaptive depth conditioning in complex modulation patches." } },
        { Match::equal, "MIDI Gate", { "Gate is on while note is held. Example: open Cutoff only while keys are down.",
                                       "MIDI Gate is a unipolar note-state source. Example: gate Morph X movement only during active notes.",
                                       "Binary note-state modulator. Example: use as VIA to hard-enable routes conditionally on key-down." } },
        { Match::equal, "MIDI Velocity", { "Velocity follows how hard you play. Example: harder hits increase Drive.",
                                           "Velocity is per-note strike intensity. Example: map to Cutoff and Resonance for expressive dynamics.",
                                           "Normalized key velocity source. Example: route to multi-destination depth scaling for articulation-dependent timbre." } },
        { Match::equal, "MIDI Key", { "Key tracks note pitch. Example: higher notes can open Cutoff more.",
                                      "Keyboard position source for key-tracking. Example: route to Cutoff for consistent brightness across octaves.",
                                      "Note-number normalized source. Example: apply to Cutoff with calibrated depth for frequency-proportional key tracking." } },
        { Match::equal, "MIDI Pitch Bend", { "Pitch bend wheel movement as modulation. Example: bend wheel can also move Morph.",
                                             "Bipolar pitch-bend source. Example: route to Morph X with small depth for expressive timbre bends.",
                                             "High-resolution bipolar bend stream. Example: map to parallel destinations with opposing polarity for coordinated timbral detuning." } },
        { Match::equal, "MIDI Mod Wheel", { "Mod wheel (CC1) movement source. Example: wheel controls vibrato depth.",
                                            "CC1 performance controller source. Example: assign to LFO depth and Cutoff for live build-ups.",
                                            "Continuous CC1 source. Example: use as master macro VIA in performance mappings with dynamic range conditioning." } },
        { Match::equal, "MIDI Aftertouch", { "Aftertouch reacts to finger pressure. Example: press harder for more Resonance.",
                                             "Channel pressure source. Example: map to Drive and Morph for pressure-based expressiveness.",
                                             "Aftertouch pressure stream. Example: route through curve and clamp for nuanced post-strike articulation control." } },
        { Match::equal, "MIDI Sustain", { "Sustain pedal state source. Example: change Mix while pedal is down.",
                                          "CC64 sustain state source. Example: use to keep a modulation layer active during held pedal phrases.",
                                          "Pedal-latch control source (CC64). Example: gate advanced route groups with sustain-state logic." } },
        { Match::always, "", { "@ controls destination movement. Example: route to Cutoff for audible effect.",
                               "@ modulates route behavior. Example: apply to Morph with moderate depth and slew.",
                               "@ is a matrix source signal. Example: combine with VIA, curve and clamp for targeted response shaping." } },
    };

    // Tests one row against the full source name and keeps no memory of earlier rows, so
    // precedence comes only from the order in which describeModSource calls it.
    bool matchesWording (const SourceWording& kind, const juce::String& name)
    {
        // There is no default case, which lets compilers that check enum switches point out a rule
        // that was added without a case.
        switch (kind.match)
        {
            case Match::equal: return name == kind.name;
            case Match::startsWith: return name.startsWith (kind.name);
            // Both words are fixed here instead of coming from the row, because a row holds only
            // one name to compare.
            case Match::cutoffOrResonance: return name.contains ("Cutoff") || name.contains ("Resonance");
            case Match::always: return true;
        }
        // Each of the four rules returns inside the switch; this line gives the function a result
        // for any other value.
        return true;
    }
} // namespace

// Any pair of integers gives a valid lookup, because both arguments are brought into range before
// they are used as an index. For example, level 2 with a source named "LFO 1" fails the "None" and
// "Movement" rows, matches the "LFO" row and returns its second wording, beginning "LFO 1 is a
// periodic bipolar modulator."
juce::String describeModSource (int helpLevel, int sourceNumber)
{
    // The limit follows the name table's size, so sources added there are covered without a change
    // here. The table must hold at least one name, or the upper limit would drop below the lower
    // one.
    const auto lastSourceNumber = kelo::ui::modulationSourceNames.size() - 1;
    // A negative number reads as the first source and one past the end as the last, so an
    // out-of-range number is described as a neighbouring source instead of giving an empty text.
    const auto name = kelo::ui::modulationSourceNames[juce::jlimit (0, lastSourceNumber, sourceNumber)];
    // Levels of 1 and below give index 0, level 2 gives 1, and 3 and above give 2, which keeps the
    // index inside the three wordings.
    const auto wording = helpLevel <= 1 ? 0 : (helpLevel == 2 ? 1 : 2);

    // Returns at the first matching row. The replacement covers every "@" in the wording, which
    // matters where the name appears twice, as in the third "ENV" wording; a wording without one
    // comes back unchanged. This also means that a wording can't show a literal "@".
    for (const auto& kind : kinds)
        if (matchesWording (kind, name))
            return juce::String (kind.wordings[(size_t) wording]).replace ("@", name);
    // Reached only if the table no longer ends in a row that accepts every name.
    return {};
}
} // namespace tavo::ui
