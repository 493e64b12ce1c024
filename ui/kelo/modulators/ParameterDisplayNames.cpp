/*
 * Turns parameter identifiers into the names shown to the user. A compact table of patterns is
 * expanded once, on first use, into a hash map that later calls share. displayNameForParameter()
 * looks there first, then tries the numbered families recognised by prefix, and finally falls back
 * to the identifier in capitals, so an unknown parameter still gets a readable name.
 */
#include "ui/kelo/modulators/ModulatorsPanel.h"

#include <unordered_map>

namespace kelo::ui
{
namespace
{
    // {n} is a number from first to last, {s} a scene letter A to C; both stand in the identifier
    // and in the name alike.
    struct NameRow
    {
        const char* identifier;
        const char* name;
        // Both ends are included. They matter only to rows with {n}; such a row must set them, as
        // the defaults would yield a single entry numbered 0.
        int first = 0, last = 0;
    };

    // Identifiers must match the parameters' spelling and case exactly, since the lookup is exact.
    // The first LFO has rows of its own because its identifiers carry no number: lfoRate becomes
    // "LFO1 Rate", while lfo{n}Rate covers lfo2Rate and lfo3Rate.
    constexpr NameRow nameRows[] {
        { "env{n}Attack", "ENV{n} Attack", 1, 3 },
        { "env{n}Decay", "ENV{n} Decay", 1, 3 },
        { "env{n}Sustain", "ENV{n} Sustain", 1, 3 },
        { "env{n}Release", "ENV{n} Release", 1, 3 },
        { "env{n}TriggerMode", "ENV{n} Trigger Mode", 1, 3 },
        { "env{n}TriggerSync", "ENV{n} Trigger Clock", 1, 3 },
        { "lfoRate", "LFO1 Rate" },
        { "lfoDepth", "LFO1 Depth" },
        { "lfoDelay", "LFO1 Delay" },
        { "lfoStart", "LFO1 Start Phase" },
        { "lfo{n}Rate", "LFO{n} Rate", 2, 3 },
        { "lfo{n}Depth", "LFO{n} Depth", 2, 3 },
        { "lfo{n}Delay", "LFO{n} Delay", 2, 3 },
        { "lfo{n}Start", "LFO{n} Start Phase", 2, 3 },
        { "lfoSync", "LFO1 Tempo Sync" },
        { "lfoInvert", "LFO1 Invert" },
        { "lfoShape", "LFO1 Shape" },
        { "lfoSyncNote", "LFO1 Sync Note" },
        { "lfo{n}Sync", "LFO{n} Tempo Sync", 2, 3 },
        { "lfo{n}Invert", "LFO{n} Invert", 2, 3 },
        { "lfo{n}Shape", "LFO{n} Shape", 2, 3 },
        { "lfo{n}SyncNote", "LFO{n} Sync Note", 2, 3 },
        { "lfoKeyTrackAmount", "LFO1 Key Track Amount" },
        { "lfoCenterKey", "LFO1 Center Key" },
        { "lfoKeyTrackClamp", "LFO1 Key Clamp" },
        { "lfo{n}KeyTrackAmount", "LFO{n} Key Track Amount", 2, 3 },
        { "lfo{n}CenterKey", "LFO{n} Center Key", 2, 3 },
        { "lfo{n}KeyTrackClamp", "LFO{n} Key Clamp", 2, 3 },
        { "lfoKeySource", "LFO Key Source" },
        { "lfoKeyTrackMode", "LFO Key Track Speed Mode" },
        { "lfoManualKey", "LFO Manual Key" },
        { "sidechainAttack", "Sidechain Attack" },
        { "sidechainRelease", "Sidechain Release" },
        { "sidechainPeak", "Sidechain Peak Mode" },
        { "sidechainHP", "Sidechain HP" },
        { "sidechainLP", "Sidechain LP" },
        { "trigThreshold", "Trigger Threshold" },
        { "envTriggerSource", "Envelope Trigger Source" },
        { "macro{n}", "Macro {n}", 1, 4 },
        { "macro{n}Min", "Macro {n} Min", 1, 4 },
        { "macro{n}Max", "Macro {n} Max", 1, 4 },
        { "midiLearnEnable", "MIDI Learn Enable" },
        { "midiLearnTarget", "MIDI Learn Target" },
        { "midiLearnMacro{n}CC", "Macro {n} MIDI CC", 1, 4 },
        { "sceneEnable", "Scene Enable" },
        { "sceneMorph", "Scene Morph" },
        { "sceneMorphSmoothingMs", "Scene Morph Smoothing" },
        { "sceneMorphCurve", "Scene Morph Curve" },
        { "scene{s}MorphX", "Scene {s} Morph X" },
        { "scene{s}MorphY", "Scene {s} Morph Y" },
        { "scene{s}MorphZ", "Scene {s} Morph Z" },
        { "scene{s}Cutoff", "Scene {s} Cutoff" },
        { "scene{s}Resonance", "Scene {s} Resonance" },
        { "scene{s}Drive", "Scene {s} Drive" },
        { "scene{s}Mix", "Scene {s} Mix" },
        { "scene{s}Track", "Scene {s} Track" },
        { "scene{s}Transform", "Scene {s} Transform" },
        { "scene{s}Character", "Scene {s} Character" },
        { "sceneLockMorphX", "Lock Scene Morph X" },
        { "sceneLockMorphY", "Lock Scene Morph Y" },
        { "sceneLockMorphZ", "Lock Scene Morph Z" },
        { "sceneLockCutoff", "Lock Scene Cutoff" },
        { "sceneLockResonance", "Lock Scene Resonance" },
        { "sceneLockDrive", "Lock Scene Drive" },
        { "sceneLockMix", "Lock Scene Mix" },
        { "sceneLockTrack", "Lock Scene Track" },
        { "sceneLockTransform", "Lock Scene Transform" },
        { "sceneLockCharacter", "Lock Scene Character" },
        { "modBus{n}Lag", "BUS{n} Lag", 1, 4 },
        { "modProcType{n}", "PROC{n} Type", 1, 4 },
        { "modProcInA{n}", "PROC{n} Input A", 1, 4 },
        { "modProcInB{n}", "PROC{n} Input B", 1, 4 },
        { "modProcParam{n}", "PROC{n} Param", 1, 4 },
        { "stepSeqBars", "Step Sequencer Length" },
        { "stepSeqSmoothMs", "Step Sequencer Smooth" },
        { "automationBars", "Automation Length" },
        { "automationSnap", "Automation Snap" },
        { "automationSmoothMs", "Automation Smooth" },
        { "movementAmount", "Movement Amount" },
        { "movementStart", "Movement Start Position" },
        { "movementSmoothingMs", "Movement Smoothing" },
        { "movementBars", "Movement Length" },
        { "movementPolarity", "Movement Polarity" },
        { "movementPlayback", "Movement Playback" },
        { "movementResetSource", "Movement Reset Source" },
        { "movementRateScale", "Movement Sync Speed" },
        { "movementInterpolation", "Movement Interpolation" },
        { "movementInvert", "Movement Invert" },
    };

    using NameMap = std::unordered_map<juce::String, juce::String>;

    // Expands each row into its final entries. An identifier that turns up twice keeps the name
    // written last, so a later row would silently replace an earlier one.
    NameMap buildNameMap()
    {
        NameMap names;
        for (const auto& row : nameRows)
        {
            const juce::String identifier (row.identifier), name (row.name);
            // {s} is tested first and the branches exclude each other, so a row can use one
            // placeholder but not both; a {n} beside {s} would stay in the key as text.
            if (identifier.contains ("{s}"))
            {
                for (const auto* letter : { "A", "B", "C" })
                    names[identifier.replace ("{s}", letter)] = name.replace ("{s}", letter);
            }
            else if (identifier.contains ("{n}"))
            {
                // For example, "macro{n}Min" with 1 to 4 gives macro1Min to macro4Min, named
                // "Macro 1 Min" to "Macro 4 Min".
                for (int n = row.first; n <= row.last; ++n)
                    names[identifier.replace ("{n}", juce::String (n))] = name.replace ("{n}", juce::String (n));
            }
            else
            {
                names[identifier] = name;
            }
        }
        return names;
    }

    const NameMap& nameMap()
    {
        // Built on the first call, and C++ guarantees that this happens once even if threads race.
        // The map is const afterwards, so it can be read without a lock.
        static const NameMap names = buildNameMap();
        return names;
    }
} // namespace

juce::String ModulatorsPanel::displayNameForParameter (const juce::String& parameterId)
{
    const auto& names = nameMap();
    // The table wins over the prefix rules below, so a single parameter of a numbered family can
    // be given its own name by adding a row.
    if (const auto found = names.find (parameterId); found != names.end())
        return found->second;

    // Steps and automation points are too many to list, so whatever follows the prefix is copied
    // unchanged: stepSeqStep12 becomes "Step 12". stepSeqSmoothMs does not share this prefix and
    // is found in the table.
    if (parameterId.startsWith ("stepSeqStep"))
        return "Step " + parameterId.fromFirstOccurrenceOf ("stepSeqStep", false, false);

    if (parameterId.startsWith ("automationPoint"))
        return "Automation Point " + parameterId.fromFirstOccurrenceOf ("automationPoint", false, false);

    if (parameterId.startsWith ("modsrc:"))
    {
        // getIntValue() gives 0 when no number follows, so "modsrc:" alone ends up as the general
        // "Mod Source", as do zero and negative numbers, while "modsrc: 7" becomes "Source 7".
        const auto number = parameterId.fromFirstOccurrenceOf ("modsrc:", false, false).trim().getIntValue();
        return number < 1 ? juce::String ("Mod Source") : "Source " + juce::String (number);
    }

    return parameterId.toUpperCase();
}

// Counts expanded entries, not rows: a row running from 1 to 3 adds three. Names made by the
// prefix rules are not included. Calling this builds the map if nothing has yet.
int ModulatorsPanel::displayNameTableSize()
{
    return (int) nameMap().size();
}
} // namespace kelo::ui
