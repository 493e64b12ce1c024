/*
 * Turns a control's parameter identifier into the multi-line explanation shown for it.
 * buildControlInfoText writes the title, lets rowOf find the first matching row of the group
 * table, and hands over to the Builder method for that group. The Builder methods append fixed
 * sentences from the tables below, mixed with values read from the context's state, to one shared
 * list of lines. The row's usage then decides which matrix block follows, and the list is joined
 * into one string. Values are read while the text is built, so a caller has to build it again to
 * show a later change.
 */
#include "ui/editor/readouts/ControlInfoText.h"

#include "ui/editor/EditorNameTables.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/readouts/ValueTexts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <vector>

namespace tavo::ui
{
namespace
{
    // The group ties the tables together: it selects the Builder method in buildControlInfoText
    // and is the search key in groupDescriptions and modulatorUseCases. A new group needs a row
    // ahead of the last one in groupRows and a case in the switch, or its text has nothing between
    // the title and the usage block.
    enum class Group
    {
        core,
        morph,
        slotModel,
        stereo,
        // Holds on/off settings and actions, but also the three limiter values safeThresholdDb,
        // safeCeilingDb and safeReleaseMs, which addParameterGroup shows as numbers instead of a
        // switch state.
        switchControl,
        tone,
        targetBand,
        selector,
        navigation,
        destinationChoice,
        sceneMorph,
        sceneSnapshot,
        sceneLock,
        midiLearn,
        detectorFilter,
        lfo,
        envelope,
        macro,
        stepSequencer,
        automation,
        bus,
        processor,
        trigger,
        compressor,
        follower,
        // The catch-all for identifiers that no earlier row takes. They still get a heading, a
        // current value and general use cases from addModulator.
        other
    };

    // Whether the text ends with the routes on the control's destination, with the line saying
    // the control is none, or without a usage block.
    enum class Usage
    {
        // The block is looked up with the destination index of the control's own identifier.
        destination,
        // The block is requested with index -1 in place of a destination.
        notADestination,
        // Nothing is appended, so the text ends with the last line the Builder method wrote.
        none
    };

    // One line of the lookup table that maps identifiers to a group. A row with both lists empty
    // matches only if takes has a special case for its group, as it has for slotModel and other.
    struct GroupRow
    {
        // Decides the special cases in takes as well as the Builder method, so it has to agree
        // with the kind of identifiers the lists name.
        Group group;
        // Entries in exact must equal the whole identifier, while prefixes take everything that
        // begins with them. The morph row lists full names for this reason: a "morph" prefix there
        // would also take "morphEngine" and "morphTabFilter", which belong to later rows.
        std::vector<const char*> exact, prefixes;
        const char* heading;   // empty where the group builds its own first lines
        Usage usage;
    };

    // Tried in order; the first row that takes the identifier wins. The slot model row takes the
    // identifiers that have a filter slot label, the last row every identifier.
    const std::vector<GroupRow>& groupRows()
    {
        // Rows with narrow matches stand before rows with wide ones, and moving them changes the
        // result. "sidechainCompMode" is an exact name in the selector row and
        // "sidechainCompThresholdDb" falls to the compressor prefix, yet both also begin with the
        // follower's "sidechain". The same holds for "sidechainHP" and the
        // "sidechainPumpTargetBand" names. The table is built on the first call and lives until
        // the program ends, so references to its rows stay valid.
        static const std::vector<GroupRow> rows {
            { Group::core, { "cutoff", "resonance", "drive", "postDriveDb", "clipDriveDb", "clipCeilingDb", "mix", "track", "transform",
                             "character", "inputTrim", "outputTrim", "inputPan", "outputPan" }, {},
              "Core filter/gain parameter used by the main sound path.", Usage::destination },
            { Group::morph, { "morph", "morphY", "morphZ", "morphIntensity", "morphTimeMs", "morphCount", "routingSplitHz" }, {},
              "Morph movement parameter.", Usage::destination },
            { Group::slotModel, {}, {}, "Filter-slot model selector.", Usage::notADestination },
            { Group::stereo, { "stereoImageWidth", "stereoImageRotation", "stereoImageAsymmetry", "stereoWidthLow", "stereoWidthHigh",
                               "stereoWidthSplitHz", "stereoWidthMax", "stereoWidthEnabled", "stereoWidthAuto" }, {},
              "Stereo image control.", Usage::destination },
            { Group::switchControl, { "safeThresholdDb", "safeCeilingDb", "safeReleaseMs", "emergencyLimiter", "safeArcEnabled", "clipEnable",
                                      "pluginBypass", "loudnessMatch", "inputMono", "outputMono", "ultraLowLatency", "ultra2Frame",
                                      "zPlaneMorphEnable", "visualsOn", "latchTrack", "latchTransform", "tooltipsEnabled",
                                      "clearMorphTrail", "customCurve" }, {},
              "Switch or action control.", Usage::destination },
            { Group::tone, {}, { "driveBand", "bassBoost", "lowEndTamer" }, "Sonic tone-shaping parameter.", Usage::destination },
            { Group::targetBand, {}, { "sidechainPumpTargetBand" }, "Sidechain target band parameter.", Usage::destination },
            { Group::selector, { "routingMode", "morphEngine", "oversampling", "driveType", "postDriveType", "clipType", "morphCurve",
                                 "filterType", "engineMode", "visualMode", "ledHelpLevel", "scopeSource", "sidechainSource", "mode",
                                 "sidechainCompMode", "sidechainCompResponseMode", "sidechainCompSlope",
                                 "sidechainCompAutoDuckMaxPeaks", "sonicSidechainTargetMode" }, { "sidechainCompSource" },
              "Mode selector.", Usage::destination },
            { Group::navigation, {}, { "mainTab", "gainTab", "sonicTab", "sonicPage", "settingsTab", "signalFlow", "morphTab" },
              "Navigation control.", Usage::notADestination },
            { Group::destinationChoice, {}, { destinationChoicePrefix }, "", Usage::none },
            { Group::sceneMorph, { "sceneEnable", "sceneMorph", "sceneMorphSmoothingMs", "sceneMorphCurve" }, {},
              "Scene morphing stores three target snapshots, then blends between Scene A, B, and C.", Usage::none },
            { Group::sceneSnapshot, {}, { "sceneA", "sceneB", "sceneC" }, "", Usage::none },
            { Group::sceneLock, {}, { "sceneLock" }, "", Usage::none },
            { Group::midiLearn, {}, { "midiLearn" }, "MIDI Learn maps incoming MIDI CCs to Macro controls for hardware performance.", Usage::none },
            { Group::detectorFilter, { "sidechainHP", "sidechainLP" }, {},
              "Sidechain detector filter: focuses what the follower listens to before creating modulation.", Usage::none },
            { Group::lfo, {}, { "lfo" },
              "LFO control for cyclic modulation, tempo-synced movement, wobble, phase offsets, and evolving motion.", Usage::none },
            { Group::envelope, {}, { "env" },
              "Envelope control for triggered movement: plucks, swells, transient pushes, and release tails.", Usage::none },
            { Group::macro, {}, { "macro" },
              "Macro control for performance mapping and one-knob changes across many destinations.", Usage::none },
            { Group::stepSequencer, { "stepSeqBars", "stepSeqSmoothMs" }, { "stepSeqStep" },
              "Step Sequencer source for grid-based, repeating modulation values.", Usage::none },
            { Group::automation, { "automationBars", "automationSnap", "automationSmoothMs" }, { "automationPoint" },
              "Automation source for custom drawn modulation curves that loop with the host.", Usage::none },
            { Group::bus, {}, { "modBus" },
              "BUS control for shared modulation lanes. A bus lets several routes reuse one processed motion signal.", Usage::none },
            { Group::processor, {}, { "modProc" }, "PROC control for combining two modulators before routing the result.", Usage::none },
            { Group::trigger, {}, { "modTrigger" }, "", Usage::none },
            { Group::compressor, {}, { "sidechainComp" }, "Side/chain compressor parameter.", Usage::destination },
            { Group::follower, { "trigThreshold" }, { "sidechain" },
              "Audio follower and trigger control for making modulation react to input or sidechain energy.", Usage::none },
            { Group::other, {}, {}, "Modulator control available for shaping sources, processors, scenes, or performance behaviour.", Usage::none },
        };
        return rows;
    }

    // Tells whether a row claims the identifier. The two groups without lists are settled first,
    // then whole names, then prefixes. Comparisons are case-sensitive, so "Cutoff" would not match
    // "cutoff".
    bool takes (const GroupRow& row, const juce::String& id)
    {
        // Returns either way, because this row has no lists to fall back on. Slot identifiers are
        // recognised by the same label lookup that addSlotModel prints, so a slot that reaches
        // that method has a label.
        if (row.group == Group::slotModel)
            return filterSlotLabel (id).isNotEmpty();
        // Accepts without looking at the identifier, so a row placed after this one in the table
        // could never be reached.
        if (row.group == Group::other)
            return true;

        // Whole names are compared here, so "drive" matches the core row while "driveType" passes
        // on to the selector row and "driveBand" names to the tone row.
        for (auto* e : row.exact)
            if (id == e)
                return true;
        // A prefix covers numbered and suffixed families with one entry: "modTrigger" takes
        // "modTriggerSource1" as well as "modTriggerHoldMs4".
        for (auto* p : row.prefixes)
            if (id.startsWith (p))
                return true;
        return false;
    }

    // Scans the table from the top and returns a reference into it instead of a copy. For
    // "sidechainCompRatio" the scan passes the selector row, whose names and "sidechainCompSource"
    // prefix do not fit, and stops at the compressor row before the follower row is tried.
    const GroupRow& rowOf (const juce::String& id)
    {
        for (const auto& row : groupRows())
            if (takes (row, id))
                return row;
        // The loop stops at the catch-all row at the latest, so this line only gives the function
        // a result on every path.
        return groupRows().back();
    }

    // A key with its text, used by several tables that each interpret the key in their own way: a
    // parameter identifier, a page identifier, a field label or the ending of an identifier. The
    // pointers refer to string literals, so the tables own nothing and need no cleanup.
    struct Sentence
    {
        // The text must be a literal or outlive the table, since only the pointer is stored. The
        // lookup functions make a juce::String from it when they return.
        const char *key, *text;
    };

    // One sentence per parameter identifier of the parameter groups.
    const Sentence descriptions[] {
        { "cutoff", "Cutoff sets the main tone position. Lower values are darker; higher values open the filter." },
        { "resonance", "Resonance emphasizes the cutoff edge. Raise for bite, vowel tone, and acid-style peaks." },
        { "drive", "Filter Drive excites the filter core with level compensation. Use it for filter colour rather than final audio clipping." },
        { "postDriveDb", "Overdrive is post-filter saturation for the main audio path. It does not change Filter Drive or Clip Drive." },
        { "clipDriveDb", "Clip Drive pushes level into the final clipper. It is separate from Overdrive." },
        { "clipCeilingDb", "Clip Ceiling sets the maximum final clipper level in dBFS." },
        { "mix", "Mix blends dry and filtered signal. Modulate it for parallel movement or ducking-style effects." },
        { "track", "Track controls key-follow behavior so higher notes can open or shift the filter response." },
        { "transform", "Transform changes the filter model's contour or internal character where supported." },
        { "character", "Character adjusts extra model color and attitude for subtle-to-obvious tonal changes." },

        { "morph", "Morph X is the main left-to-right position through the active filter slots." },
        { "morphY", "Morph Y moves front to back through the active filter slots when four or eight slots are active." },
        { "morphZ", "Morph Z moves between the lower and upper layer of filter slots when eight slots are active." },
        { "morphIntensity", "Morph Intensity scales how far the morph position travels, from a subtle blend to an exaggerated sweep." },
        { "morphTimeMs", "Morph Time sets in milliseconds how smoothly the morph position glides to a new value." },
        { "morphCount", "Morph Count chooses 2, 4, or 8 active filter slots and unlocks X, Y, or XYZ movement." },
        { "routingSplitHz", "Routing Split is the crossover frequency used by Split routing." },

        { "stereoImageWidth", "Overall image width. 100% is unchanged, lower narrows toward mono, higher widens." },
        { "stereoImageRotation", "Rotates the image around the centre, moving energy between left and right without changing the width." },
        { "stereoImageAsymmetry", "Shifts the image off-centre by weighting one side more than the other." },
        { "stereoWidthLow", "Width of the band below the split frequency; lower values keep the low end focused in mono." },
        { "stereoWidthHigh", "Width of the band above the split frequency; raise it to open up the top end." },
        { "stereoWidthSplitHz", "Crossover in Hz between the low and high width bands." },
        { "stereoWidthMax", "Upper limit of the overall width so modulation cannot push the image too far." },
        { "stereoWidthEnabled", "Turns the stereo width processing on or off without losing its settings." },
        { "stereoWidthAuto", "Auto-narrows excessive stereo width when the image becomes risky or unstable." },

        { "safeThresholdDb", "SAFE threshold is L1-style limiter drive: lower values push more level into the ceiling." },
        { "safeCeilingDb", "SAFE ceiling is the maximum final output level, measured in dBFS." },
        { "safeReleaseMs", "SAFE release sets in milliseconds how quickly the limiter lets go after a peak." },
        { "emergencyLimiter", "Emergency Limiter catches runaway peaks at the output before they reach the host." },
        { "safeArcEnabled", "Shows the SAFE limiter arc so gain reduction can be watched while the output is adjusted." },
        { "clipEnable", "Turns the final output clipper on or off." },
        { "pluginBypass", "Bypasses the plugin processing path while preserving the interface state." },
        { "loudnessMatch", "Loudness Match evens out the output level so processed and bypassed sound can be compared fairly." },
        { "inputMono", "Sums the input to mono before it reaches the filter path." },
        { "outputMono", "Sums the output to mono to check how the sound holds up on a single speaker." },
        { "ultraLowLatency", "Ultra Low Latency trims internal buffering for live playing at a small cost in processing quality." },
        { "ultra2Frame", "Retro mode keeps the 2-filter morph path in its legacy immediate behavior." },
        { "zPlaneMorphEnable", "Enables Z-plane morphing so the filter structure itself interpolates between slots." },
        { "visualsOn", "Turns the animated displays on or off to save processing on slower machines." },
        { "latchTrack", "Latch Track keeps the current key-tracking amount when presets or scenes change." },
        { "latchTransform", "Latch Transform keeps the current Transform setting when presets or scenes change." },
        { "tooltipsEnabled", "Shows or hides the hover tooltips that explain each control." },
        { "clearMorphTrail", "Clears the trail that the morph position leaves in the morph space display." },
        { "customCurve", "Opens the custom filter curve editor for the Custom model." },

        { "routingMode", "Chooses how filter paths combine: Parallel for blended tone, Serial for stronger cascades, Split for separated paths, Mid/Side for stereo-aware shaping." },
        { "morphEngine", "Legacy blends slot outputs; Z Mode interpolates filter structure for smoother A/B movement when compatible." },
        { "oversampling", "Chooses the oversampling factor: higher settings reduce aliasing from drive and resonance at a higher CPU cost." },
        { "driveType", "Chooses the saturation curve of the filter drive." },
        { "postDriveType", "Chooses the saturation curve of the post-filter overdrive." },
        { "clipType", "Chooses the shape of the final clipper, from soft rounding to hard limiting." },
        { "morphCurve", "Chooses the curve that shapes how the morph position travels between filter slots." },
        { "filterType", "Chooses which filter family the model browser lists." },
        { "engineMode", "Chooses the engine mode that sets the overall processing behaviour." },
        { "visualMode", "Chooses what the main visualizer draws." },
        { "ledHelpLevel", "Chooses how much explanation the LED readout gives, from Off to Pro." },
        { "scopeSource", "Chooses which signal the scope shows: the input, the output, or the difference between them." },
        { "sidechainSource", "Chooses whether the detector listens to the main input or the external sidechain bus." },
        { "mode", "Chooses the high-level filter character mode." },
        { "sidechainCompMode", "Chooses whether the side/chain compressor works full-band or on split bands." },
        { "sidechainCompResponseMode", "Chooses how the compressor's detector responds to sharp peaks and sustained energy." },
        { "sidechainCompSlope", "Chooses the steepness of the band-split filters used by the compressor." },
        { "sidechainCompAutoDuckMaxPeaks", "Chooses how many competing peaks auto-duck may cut at once." },
        { "sonicSidechainTargetMode", "Chooses which part of the spectrum the sidechain pump targets." },

        { "sidechainCompThresholdDb", "Threshold in dB above which the side/chain compressor starts reducing level." },
        { "sidechainCompRatio", "Ratio sets how strongly level above the threshold is reduced." },
        { "sidechainCompAttackMs", "Attack in milliseconds sets how quickly the compressor clamps down on a new hit." },
        { "sidechainCompReleaseMs", "Release in milliseconds sets how quickly the compressor recovers after a hit." },
        { "sidechainCompKneeDb", "Knee in dB softens the transition into compression around the threshold." },
        { "sidechainCompRangeDb", "Range in dB limits the deepest gain reduction the compressor may apply." },
        { "sidechainCompMix", "Mix blends the compressed signal with the dry one for parallel ducking." },
        { "sidechainCompOverlapPct", "Overlap in percent sets how far the low and high bands share the crossover region." },
        { "sidechainCompAutoDuckSensitivity", "Sensitivity sets how readily auto-duck finds competing peaks to cut." },
        { "sidechainCompAutoDuckDepthDb", "Depth in dB sets how far auto-duck cuts the peaks it finds." },
        { "sidechainCompAutoDuckQ", "Q sets how narrow each auto-duck cut is." },
        { "sidechainCompAutoDuckHoldMs", "Hold in milliseconds keeps an auto-duck cut in place before it releases." },
        { "sidechainCompDetectorLowHz", "Detector filter edge in Hz. Use it to decide which part of the signal drives movement." },
        { "sidechainCompDetectorHighHz", "Detector filter edge in Hz. Use it to decide which part of the signal drives movement." },
        { "sidechainCompLowBandMaxHz", "Frequency boundary in Hz used by split-band side/chain compression." },
        { "sidechainCompHighBandMinHz", "Frequency boundary in Hz used by split-band side/chain compression." },
        { "sidechainCompCrossoverHz", "Frequency boundary in Hz used by split-band side/chain compression." },
        { "sidechainCompLowAmount", "Band amount scales compression strength for this band." },
        { "sidechainCompHighAmount", "Band amount scales compression strength for this band." },
    };

    // How the key of a group sentence is compared with the identifier. Both tests are
    // case-sensitive.
    enum class KeyTest
    {
        // Finds the key at any position, which suits endings shared by several controls: "Trim" is
        // found in both "inputTrim" and "outputTrim".
        contains,
        // Finds the key only at the beginning, which suits numbered or suffixed families such as
        // the "driveBand" parameters.
        startsWith
    };

    // Sentences of a group for identifiers without one of their own, tried in order.
    const struct
    {
        // Limits the sentence to identifiers that rowOf placed in this group, so a short key such
        // as "Pan" cannot attach itself to a control of another group.
        Group group;
        // Chosen per entry, since one group may name its members by ending and another by
        // beginning.
        KeyTest test;
        // Within a group the first matching key supplies the text, so a narrower key has to be
        // placed above a wider one.
        const char *key, *text;
    } groupDescriptions[] {
        { Group::core, KeyTest::contains, "Trim", "Trim sets gain staging. Keep it conservative when heavy drive, resonance, or modulation is active." },
        { Group::core, KeyTest::contains, "Pan", "Pan positions this stage in the stereo field." },
        { Group::tone, KeyTest::startsWith, "driveBand", "Sets frequency-focused drive emphasis. Freq controls the band in Hz; Amount controls gain in dB." },
        { Group::tone, KeyTest::startsWith, "bassBoost", "Adds optional low-frequency reinforcement. Frequency is in Hz and Amount is in dB." },
        { Group::tone, KeyTest::startsWith, "lowEndTamer", "Controls low-end management. Frequency/low-pass values are in Hz, width controls stereo narrowing, and amount controls attenuation." },
        { Group::selector, KeyTest::startsWith, "sidechainCompSource", "Chooses the detector input used by this compressor band or full-band detector." },
        { Group::compressor, KeyTest::startsWith, "", "Controls the compressor's detector, band split, response, or auto-duck behavior." },
    };

    // Looks for a sentence written for this very identifier before it tries the shared ones of the
    // group. "cutoff" is found in the first table; "inputTrim" is not, so it goes on to the core
    // entry with the key "Trim" and gets the gain staging sentence.
    juce::String descriptionOf (Group group, const juce::String& id)
    {
        // The group plays no part in this search, because a complete identifier is already
        // unambiguous.
        for (const auto& d : descriptions)
            if (id == d.key)
                return d.text;
        // The group is checked before the key, and the entry's own test then decides how the key
        // is applied. "outputPan" in the core group fails on "Trim" and succeeds on "Pan".
        for (const auto& d : groupDescriptions)
            if (d.group == group && (d.test == KeyTest::contains ? id.contains (d.key) : id.startsWith (d.key)))
                return d.text;
        // An empty string tells addParameterGroup to leave the description line out.
        return {};
    }

    // Keys here are complete identifiers, although the navigation row accepts whole prefixes. A
    // new page is therefore recognised as navigation without an entry here, but shows only the
    // general sentence of pageSentenceOf until one is added.
    const Sentence pageSentences[] {
        { "mainTabFilterMorph", "Opens the main filter and morph surface for tone, filter slots, and morph-axis controls." },
        { "mainTabModulators", "Opens the modulator generators: LFOs, envelopes, sidechain follower, macros, scenes, triggers, processors, step sequencer, and automation." },
        { "mainTabMatrix", "Opens the full source-to-destination Matrix route table and blueprint view." },
        { "mainTabMacros", "Opens Macro performance mapping so one knob can control several destinations." },
        { "mainTabSonic", "Opens Sonic Control: filter drive, overdrive, clip, sidechain pump, and stereo image tools." },
        { "mainTabGain", "Opens gain staging, stereo monitoring, safety limiter, and output protection controls." },
        { "mainTabSettings", "Opens the plug-in settings with the signal flow view and the help and display controls." },
        { "gainTabInput", "Shows input trim, pan, mono, and input-stage gain management." },
        { "gainTabOutput", "Shows output trim, pan, mono, loudness match, drive type, and morph engine shortcuts." },
        { "gainTabProtection", "Shows limiter threshold, out ceiling, release, gain reduction, and loudness matching controls." },
        { "gainTabMonitor", "Shows stereo/level monitoring and scope views for checking image and output behavior." },
        { "sonicTabFilterDrive", "Shows filter-core drive amount and character." },
        { "sonicTabSidechain", "Shows sidechain pump and low-end ducking tools." },
        { "sonicTabStereo", "Shows stereo width, rotation, asymmetry, split-band width, and auto-narrow tools." },
        { "sonicTabDrive", "Shows overdrive tone shaping, low/mid-high drive emphasis, and bass enhancement." },
        { "sonicTabClip", "Shows final clip drive, clipping curve, ceiling, and output clip enable." },
        { "sonicTabComp", "Shows side/chain compressor controls including detector bands, crossover, sources, and auto-duck." },
        { "sonicPageListen", "Sidechain Listen page: tune how the detector reacts and what it listens to." },
        { "sonicPageDuck", "Duck page: set target bands, band edges, and focus positions for sidechain-triggered ducking." },
        { "sonicPageDetail", "Detail page: fine tune detector range and sidechain pump behavior." },
        { "settingsTabGeneral", "General settings for visual help, latency, retro mode, and UI behavior." },
        { "settingsTabVersion", "Shows the plug-in version and build details." },
        { "morphTabFilter", "Filter page: choose models, morph position, drive, mix, and core tone controls." },
        { "morphTabWave", "Waveform page: shows movement/response visual feedback for morph behavior." },
    };

    // Unlike descriptionOf, this never returns an empty string, so addNavigation can add the
    // result without a check.
    juce::String pageSentenceOf (const juce::String& id)
    {
        for (const auto& p : pageSentences)
            if (id == p.key)
                return p.text;
        // Reached by navigation identifiers without an entry of their own, for example
        // "signalFlow", which the navigation row takes but the table does not list.
        return "Switches the focused page while keeping the current patch state unchanged.";
    }

    // The use-case lines of the modulator groups, in the order they are shown.
    const struct
    {
        // Every group that the switch sends to addModulator has one entry here. Groups such as
        // trigger or sceneMorph have none because their Builder methods write their use cases
        // themselves.
        Group group;
        // Each string becomes one line of the text. The two leading spaces are part of it and
        // indent the line below the "Use cases:" heading.
        std::vector<const char*> lines;
    } modulatorUseCases[] {
        { Group::lfo, { "  Rate/Sync Note set movement speed. Depth controls intensity. Start changes phase/groove offset. Delay lets motion arrive after the note.",
                        "  Route a synced LFO to Cutoff for rhythmic filter wobble.",
                        "  Put a slow LFO on Morph X for gradual movement between filter slots." } },
        { Group::envelope, { "  Set a short attack and decay, then route the envelope to Cutoff for plucky filter hits.",
                             "  Use a long attack on Morph or Mix for swelling movement on each note.",
                             "  Raise Release so the modulation tails off after the note ends." } },
        { Group::macro, { "  Map one macro to several destinations to sweep a whole sound with one knob.",
                          "  Set Min and Max to keep a macro move inside a musical range.",
                          "  Use MIDI Learn to bind macros to hardware controllers." } },
        { Group::stepSequencer, { "  Route the sequencer to Cutoff or Morph for rhythmic, repeating filter patterns.",
                                  "  Raise the smoothing to turn hard steps into gliding movement." } },
        { Group::automation, { "  Draw a curve and route it to Morph X for movement that repeats with the song.",
                               "  Use snap for stepped shapes, or smoothing for softer drawn curves." } },
        { Group::bus, { "  Send ENV/LFO/PROC into BUS1, then route BUS1 to multiple destinations with different depths.",
                        "  Add lag on the bus to smooth the combined movement before it fans out." } },
        { Group::processor, { "  Sum layers movement, Multiply gates one source by another, Min/Max clamp or guarantee motion, Quantizer steps motion, Lag smooths it.",
                              "  Feed an LFO and an envelope into one processor to shape movement by note dynamics.",
                              "  Route the processor output to a BUS to reuse the combined result on several targets." } },
        { Group::follower, { "  Attack sets reaction speed, Release sets recovery, Threshold controls trigger sensitivity.",
                             "  Route the follower to Cutoff or Mix so the filter reacts to the groove of the input." } },
        { Group::other, { "  Adjust directly for static setup, then use the Matrix when you want another modulator to move it.",
                          "  Store the setting in a preset or scene so it returns with the sound." } },
    };

    // Keys are the labels that sceneFieldLabel returns, not parameter identifiers, so one entry
    // serves the same field in scenes A, B and C. Changing a label there without changing the key
    // here sends the field to the general tip.
    const Sentence sceneTips[] {
        { "Cutoff", "  Use lower values for darker states, higher values for open/bright states." },
        { "Resonance", "  Use sparingly for stable sweeps; push higher for acid, whistle, or vowel edges." },
        { "Drive", "  Stores scene saturation. Great for moving from clean verses to aggressive drops." },
        { "Mix", "  Stores dry/wet scene balance, useful for bringing the filter in gradually." },
    };

    // Picks the closing tip of a scene snapshot text from the field's label: an exact entry first,
    // then the shared morph tip, then a general one, so the result is never empty.
    juce::String sceneTipOf (const juce::String& label)
    {
        for (const auto& t : sceneTips)
            if (label == t.key)
                return t.text;
        // One tip covers every morph axis, which is why the label is tested by its beginning
        // instead of by separate table entries.
        if (label.startsWith ("Morph"))
            return "  Stores scene position in morph space. Use this to jump between filter-model characters.";
        // Covers the labels with neither an entry nor a morph name, so a field added to the scenes
        // gets a usable line without a change here.
        return "  Stores a tone-shaping scene target for the morph engine.";
    }

    // Writes the body of the text for one control. Each add method appends to the shared lines and
    // returns nothing, so the order of the calls inside it is the order on screen. The struct
    // holds references only and must not outlive the context, identifier and list it was made
    // from. It is filled by position in buildControlInfoText, so the order of its three fields
    // matters.
    struct Builder
    {
        // Besides the state it supplies textOf for choice texts, the optional selectorText and the
        // index of the trigger being edited.
        const InfoTextContext& c;
        // Several methods derive the names of neighbouring parameters from it, so hovering one
        // control of a band, scene or trigger shows the values of the whole set.
        const juce::String& id;
        // Already holds the title when a method starts. An empty entry becomes a blank line in the
        // joined text.
        juce::StringArray& lines;

        // Reads a parameter in its real units, not the normalised 0 to 1 position. Callers pass a
        // fallback that suits the parameter, such as 20000 for the low-pass edge, where the
        // default of 0 would give a misleading text.
        float value (const juce::String& parameterId, float fallback = 0.0f) const
        {
            return getParameterRealValue (c.state, parameterId, fallback);
        }

        // Reads a switch stored as a float. Only values above 0.5 count as on, so exactly 0.5
        // gives "Off", and so does the default fallback of 0.
        juce::String onOff (const juce::String& parameterId) const { return value (parameterId) > 0.5f ? "On" : "Off"; }

        // Shared layout of the plain parameter groups: heading, blank line, current setting,
        // description. Only the line with the setting depends on the group, as a selected option,
        // a switch state or a formatted value.
        void addParameterGroup (const GroupRow& row)
        {
            lines.add (row.heading);
            lines.add ({});

            // Selectors show the name of the chosen option, since the number behind it would mean
            // nothing to the reader.
            if (row.group == Group::selector)
            {
                // Goes through selectorDisplayText so that text supplied by the context wins over
                // the parameter's own. If the result is empty, the placeholder "Current option"
                // keeps the line from ending after the colon.
                const auto selected = selectorDisplayText (c, id);
                lines.add ("Selected: " + (selected.isNotEmpty() ? selected : juce::String ("Current option")));
            }
            else if (row.group == Group::switchControl && ! (id == "safeThresholdDb" || id == "safeCeilingDb" || id == "safeReleaseMs"))
            {
                // Editor settings and actions have no parameter and so no state to show.
                if (c.state.getParameter (id) != nullptr)
                    lines.add ("Current state: " + switchStateText (c.state, id));
            }
            else
            {
                // Besides the continuous groups this branch receives the three limiter values
                // excluded above. They sit in the switch group for its heading but carry a level
                // or a time, so an on/off text would be wrong for them.
                lines.add ("Current value: " + formatControlValue (c.state, id));
            }

            // Only the compressor text separates value and description with a blank line; the
            // other groups keep the two lines together.
            if (row.group == Group::compressor)
                lines.add ({});

            // The line is added only when a sentence was found, so an identifier without one ends
            // cleanly after its value and leaves no stray blank line.
            if (const auto description = descriptionOf (row.group, id); description.isNotEmpty())
                lines.add (description);
        }

        // Explains which model a filter slot holds. It has its own method because it prints the
        // slot's label and the model as separate lines and uses one fixed description for every
        // slot.
        void addSlotModel (const GroupRow& row)
        {
            // An empty choice text is replaced below by "Current model", so the line always has
            // something after the colon.
            const auto model = currentChoiceText (c.state, id);
            lines.add (row.heading);
            lines.add ({});
            lines.add ("Slot: " + filterSlotLabel (id));
            lines.add ("Selected model: " + (model.isNotEmpty() ? model : juce::String ("Current model")));
            lines.add ("This chooses the filter shape stored at that morph-space corner. Related models make smoother morphs; contrasting models make more dramatic movement.");
        }

        // Shows the whole target band whichever of its controls is asked about, then ends with a
        // sentence about that one control. The neighbouring parameters are reached by rebuilding
        // the common prefix from the band's digit.
        void addTargetBand (const GroupRow& row)
        {
            // Keeps the digits 1 to 9 and then only the first of them:
            // "sidechainPumpTargetBand2HighHz" gives "2" and the prefix
            // "sidechainPumpTargetBand2". An identifier without such a digit describes band 1.
            // Band numbers of two digits would not work, as 12 would be read as 1.
            const auto digit = id.retainCharacters ("123456789").substring (0, 1);
            const auto prefix = "sidechainPumpTargetBand" + (digit.isNotEmpty() ? digit : juce::String ("1"));

            lines.add (row.heading);
            lines.add ({});
            // The fallbacks of 20 and 300 Hz, and 77 Hz for the location below, are the same for
            // every band number.
            lines.add ("Current band range: " + formatHertz (value (prefix + "LowHz", 20.0f)) + " to "
                       + formatHertz (value (prefix + "HighHz", 300.0f)));
            lines.add ("Location: " + formatHertz (value (prefix + "LocationHz", 77.0f)) + "  |  Enabled: "
                       + switchStateText (c.state, prefix + "Enable"));

            // Here the keys are endings, compared with endsWith, because the band number stands in
            // the middle of the identifier.
            static const Sentence endings[] {
                { "LowHz", "Low sets the bottom frequency edge of this duck/pump target band." },
                { "HighHz", "High sets the top frequency edge of this duck/pump target band." },
                { "LocationHz", "Location sets the centre/focus frequency that the ducking visual and target use." },
            };
            // Starts with the sentence for the Enable control, which then needs no entry in the
            // table. Any ending the table does not know keeps this sentence too.
            juce::String sentence = "Enable includes or excludes this frequency band from sidechain-targeted movement.";
            // The loop runs on after a match, which does no harm: none of the three endings is the
            // end of another, so at most one can fit.
            for (const auto& e : endings)
                if (id.endsWith (e.key))
                    sentence = e.text;
            lines.add (sentence);
        }

        // Pages have no value to show, so the text is only the heading and one sentence about
        // where the control leads.
        void addNavigation (const GroupRow& row)
        {
            lines.add (row.heading);
            lines.add ({});
            lines.add (pageSentenceOf (id));
        }

        // Explains a choice in the destination list. Destinations that are the depth of another
        // matrix route get a detailed text with that route's present setup; all the others share a
        // general one.
        void addDestinationChoice()
        {
            // Route depths occupy two separate index ranges of 24 entries each, 14 to 37 and 169
            // to 192. The limits here and the offsets used further down must change together if
            // the destination order changes.
            const auto d = destinationIndexForParameter (id);
            const bool routeDepth = (d >= 14 && d <= 37) || (d >= 169 && d <= 192);

            // Everything outside the two ranges ends here, so the code after the return can rely
            // on a valid route number.
            if (! routeDepth)
            {
                addAll (lines, { "Matrix destination target. Pick a source, set amount, and this destination becomes part of the patch's motion.",
                                 "", "Use cases:",
                                 "  Route LFOs for repeated movement, ENVs for note-shaped motion, and Macros for performance control.",
                                 "  Use BUS, LFO, Macro, and Route Depth destinations when you want the matrix controlling other modulation layers." });
                return;
            }

            // Converts the destination index to a route number counted from 1. Index 14 gives
            // route 1 and 37 gives 24; index 169 gives 25 and 192 gives 48, so the second range
            // continues where the first one ends. Testing d against 37 is enough because the range
            // check has already passed.
            const auto route = d <= 37 ? d - 13 : d - 144;
            const auto n = juce::String (route);
            // getRouteSourceIndex is given the route counted from 0, while the parameter names
            // "modOn", "modDst" and "modAmount" carry the number counted from 1. Route 25 is
            // therefore passed as 24 but read from "modOn25".
            const auto source = getRouteSourceIndex (c.state, route - 1, false);

            lines.add ("Meta-modulation target: this does not move the filter directly. It changes how strong Route " + n + " is.");
            addAll (lines, { "", "Current target route:" });
            // The source index is capped at the last entry of the name list, so a larger index
            // shows the last name instead of reading past the end. The destination is stored as a
            // float and cut to a whole number before its name is looked up.
            lines.add ("  Route #" + n + ": " + onOff ("modOn" + n) + "  |  SRC "
                       + kelo::ui::modulationSourceNames[juce::jmin (source, kelo::ui::modulationSourceNames.size() - 1)]
                       + "  |  DEST " + destinationDisplayName ((int) value ("modDst" + n)));
            // This is the amount set on the route itself, the starting point that modulation of
            // this destination changes.
            lines.add ("  Base Amount: " + formatSignedPercent (value ("modAmount" + n)));
            addAll (lines, { "", "Use cases:" });
            lines.add ("  Put ENV on this target so Route " + n + " hits hardest at note attack.");
            addAll (lines, { "  Put Macro here so one performance move scales an existing motion lane up or down.",
                             "  Put LFO or Sidechain Follower here so another route fades, pulses, or reacts to audio.", "", "Important:" });
            lines.add ("  Route order matters because Route " + n + " reads this depth change during matrix evaluation.");
            lines.add ("  Self-targeting can create unusual feedback-style behavior, so most patches use one row to control a different row.");
        }

        // Reads fixed parameter names and not the control's identifier, so enable, morph,
        // smoothing and curve all show the same text and differ only in the title.
        void addSceneMorph (const GroupRow& row)
        {
            lines.add (row.heading);
            addAll (lines, { "", "Current setup:" });
            lines.add ("  Enable: " + onOff ("sceneEnable") + "  |  Morph: " + formatUnitPercent (value ("sceneMorph"))
                       + "  |  Smoothing: " + formatMilliseconds (value ("sceneMorphSmoothingMs")));
            // The curve is a choice, so its text comes from the context's textOf instead of a
            // number formatter.
            lines.add ("  Curve: " + c.textOf ("sceneMorphCurve"));
            addAll (lines, { "", "Use cases:", "  Use A as the dry/starting tone, B as the hook or transition tone, and C as the drop/peak tone.",
                             "  Automate or macro-map Scene Morph to travel through all three scenes in one move.",
                             "  Raise Smoothing when scene changes should glide rather than jump.", "", "Parameters:",
                             "  Morph 0% = Scene A, 50% = Scene B, 100% = Scene C. Curve controls how the blend travels. Smoothing prevents abrupt jumps." });
        }

        // Lists all the stored fields of the scene the control belongs to, then repeats the one
        // asked about with its tip. The letter taken from the identifier leads to the prefix, and
        // the prefix leads to the other parameters of that scene.
        void addSceneSnapshot()
        {
            const auto letter = sceneLetterOfParameter (id);
            const auto prefix = scenePrefixOfLetter (letter);
            const auto label = sceneFieldLabel (id);
            // Reads another field of the same scene by adding its name to the prefix. The lambda
            // captures prefix by reference, which is fine as long as it is used only inside this
            // method.
            const auto v = [this, &prefix] (const char* field) { return formatControlValue (c.state, prefix + field); };

            lines.add ("Scene " + letter + " stores the " + label + " target used by the Scene Morph engine.");
            lines.add ({});
            lines.add ("Current Scene " + letter + " snapshot:");
            lines.add ("  Morph X " + v ("MorphX") + "  |  Morph Y " + v ("MorphY") + "  |  Morph Z " + v ("MorphZ"));
            lines.add ("  Cutoff " + v ("Cutoff") + "  |  Res " + v ("Resonance") + "  |  Drive " + v ("Drive"));
            lines.add ("  Mix " + v ("Mix") + "  |  Track " + v ("Track") + "  |  Transform " + v ("Transform") + "  |  Character "
                       + v ("Character"));
            addAll (lines, { "", "Use cases:", "  Set Scene A/B/C as musical waypoints, then automate or macro-control Scene Morph.",
                             "  Store contrasting values in each scene so the morph travels somewhere audible.",
                             "  Lock the fields that should stay put, then let the scenes move the rest.", "", "Parameter focus:" });
            // Uses the identifier itself and not the prefix, so this line always names the control
            // that was asked about.
            lines.add ("  " + label + " currently = " + formatControlValue (c.state, id) + ".");
            // The tip is looked up by label because the advice for a field is the same in every
            // scene.
            lines.add (sceneTipOf (label));
        }

        // Names the locked field from the part of the identifier after "sceneLock", so a new lock
        // parameter needs an entry here only if its name has to be spelled differently for
        // reading.
        void addSceneLock()
        {
            // Only names that need a space are listed. "sceneLockCutoff" leaves "Cutoff", which is
            // shown as it is.
            static const Sentence fields[] { { "MorphX", "Morph X" }, { "MorphY", "Morph Y" }, { "MorphZ", "Morph Z" } };
            // The first false leaves the searched word out of the result and the second keeps the
            // search case-sensitive: "sceneLockMorphX" becomes "MorphX" and then "Morph X". The
            // replaced text has a space and can match no later key, so the loop needs no break.
            auto field = id.fromFirstOccurrenceOf ("sceneLock", false, false);
            for (const auto& f : fields)
                if (field == f.key)
                    field = f.text;

            lines.add ("Scene Lock protects " + field + " from Scene Morph override.");
            lines.add ({});
            // The conversion to juce::String is required, since a literal and the character
            // pointer chosen by the condition cannot be joined with a plus sign.
            lines.add ("Current state: " + juce::String (value (id) > 0.5f ? "Locked" : "Unlocked"));
            addAll (lines, { "", "Use cases:", "  Lock Cutoff or Mix when you want scenes to change character without moving level or brightness.",
                             "  Lock Morph X, Y, or Z to keep the filter-slot position while the scenes change tone.",
                             "  Unlock a field again when the scenes should take it over." });
        }

        // Shows the complete MIDI Learn setup for every control of the family. The row matches by
        // the prefix "midiLearn", so the enable switch, the target and the four controller numbers
        // all arrive here.
        void addMidiLearn (const GroupRow& row)
        {
            // Builds the parameter name around the macro number, so cc (1) reads
            // "midiLearnMacro1CC". Macros are counted from 1 here.
            const auto cc = [this] (int macro) { return fixedDecimals (value ("midiLearnMacro" + juce::String (macro) + "CC"), 3); };

            lines.add (row.heading);
            addAll (lines, { "", "Current setup:" });
            lines.add ("  Learn: " + onOff ("midiLearnEnable") + "  |  Target: " + c.textOf ("midiLearnTarget"));
            lines.add ("  Macro CCs: M1 " + cc (1) + "  M2 " + cc (2) + "  M3 " + cc (3) + "  M4 " + cc (4));
            addAll (lines, { "", "Use cases:", "  Bind Macro 1-4 to a controller, then map those macros to filter, LFO, scene, or matrix destinations.",
                             "  Learn the mod wheel or a fader to a macro for hands-on filter sweeps." });
        }

        // Shows both edges together whichever one was asked about, since the detector hears only
        // what lies between them.
        void addDetectorFilter (const GroupRow& row)
        {
            lines.add (row.heading);
            addAll (lines, { "", "Current setup:" });
            // The fallbacks of 20 and 20000 Hz describe a fully open filter.
            lines.add ("  HP: " + formatHertz (value ("sidechainHP", 20.0f)) + "  |  LP: " + formatHertz (value ("sidechainLP", 20000.0f)));
            addAll (lines, { "", "Use cases:", "  Raise HP to ignore sub rumble when using follower motion on bass-heavy material.",
                             "  Lower LP so the follower reacts mainly to kick and bass." });
        }

        // Shared by the modulation sources and the catch-all group. The heading comes from the row
        // and the use cases from the table entry of the same group, so a new source needs only
        // table entries and a case in the switch.
        void addModulator (const GroupRow& row)
        {
            lines.add (row.heading);
            lines.add ({});
            lines.add ("Current value: " + formatControlValue (c.state, id));
            addAll (lines, { "", "Use cases:" });
            // A group has a single entry in the table, so going on after the match adds nothing
            // twice. A group without an entry would leave the "Use cases:" heading with no lines
            // below it.
            for (const auto& u : modulatorUseCases)
                if (u.group == row.group)
                    for (auto* line : u.lines)
                        lines.add (line);
        }

        // Describes a whole trigger, whichever of its controls was asked about: what it watches,
        // when it fires and what it sends. The stored numbers are first made into valid indices,
        // and the same indices then select both the short names and the full sentences.
        void addTrigger()
        {
            // Keeps all digits, so "modTriggerHoldMs4" gives "4" and a number of two digits would
            // survive as well. A control without a number refers to the trigger being edited,
            // whose index counts from 0 and is raised by one; a negative index means none, and
            // trigger 1 is described.
            auto n = id.retainCharacters ("0123456789");
            if (n.isEmpty())
                n = juce::String (c.editedTriggerIndex >= 0 ? c.editedTriggerIndex + 1 : 1);

            // Choices arrive as floats, so they are rounded to the nearest whole number; cutting
            // them off would turn 2.9999 into 2.
            const auto watchIndex = roundHalfAwayFromZero (value ("modTriggerSource" + n, 0.0f));
            // The index is held within the name list, so a stored value outside it shows the first
            // or last signal.
            const auto watch = triggerSourceNames[juce::jlimit (0, triggerSourceNames.size() - 1, watchIndex)];
            // The limits 0 to 5, and 0 to 4 for the output below, must stay in step with
            // triggerConditionNames and triggerModeNames, which are indexed with the results. A
            // stored 7 would be treated as rule 5.
            const auto rule = juce::jlimit (0, 5, roundHalfAwayFromZero (value ("modTriggerCondition" + n, 2.0f)));
            const auto output = juce::jlimit (0, 4, roundHalfAwayFromZero (value ("modTriggerOutput" + n, 0.0f)));
            // Supplies the signal's label for the rule sentence further down, so the explanation
            // names the same signal as the "Watch" entry.
            const auto info = describeTriggerWatchSignal (watch);

            lines.add ("Trigger " + n + " turns watched movement into a clean Matrix source.");
            addAll (lines, { "", "Current setup:" });
            lines.add ("  Watch: " + watch + "  |  When: " + triggerConditionNames[rule] + "  |  Output: " + triggerModeNames[output]);
            // Both range limits are formatted together with the watched signal, since the same
            // stored number can stand for different quantities on different signals. Stability is
            // a share and does not depend on the signal.
            lines.add ("  Range Start: " + formatTriggerWatchValue (c.state, watch, value ("modTriggerThreshold" + n, 0.5f))
                       + "  |  Range End: " + formatTriggerWatchValue (c.state, watch, value ("modTriggerThresholdB" + n, 0.75f))
                       + "  |  Stability: " + formatUnitPercent (value ("modTriggerHysteresis" + n, 0.025f)));
            lines.add ("  Hold: " + formatMilliseconds (value ("modTriggerHoldMs" + n, 80.0f)) + "  |  Attack: "
                       + formatMilliseconds (value ("modTriggerAttackMs" + n, 0.0f)) + "  |  Release: "
                       + formatMilliseconds (value ("modTriggerReleaseMs" + n, 120.0f)));
            addAll (lines, { "", "Function:" });
            // The sentence is put together from the signal's label and the limited rule index, so
            // it agrees with the "When" entry above even if the stored value was out of range.
            lines.add ("  " + describeTriggerRule (info.signalLabel, rule));
            lines.add ("  " + triggerOutputDescription (output));
            addAll (lines, { "", "Use cases:", "  Watch an LFO and use Crosses Up to fire one-shot accents from a smooth wave.",
                             "  Use Inside Range / Outside Range to make zones in morph space open or block modulation.",
                             "  Pick Pulse output for short rhythmic hits on Cutoff or Drive.",
                             "  Pick Envelope output and set Attack and Release to soften trigger movement." });
        }
    };
} // namespace

// Gives the option text of a selector. A context that sets selectorText has the final word, even
// if it returns an empty string; the parameter's own text is used only when no function is set.
juce::String selectorDisplayText (const InfoTextContext& context, const juce::String& parameterId)
{
    // Tests whether a function is present before calling it, so a context may leave it unset.
    if (context.selectorText)
        return context.selectorText (parameterId);
    return currentChoiceText (context.state, parameterId);
}

// Entry point for building the text. The order is fixed: title, body of the group, matrix usage.
// Each part appends to the same list, so moving a step moves its block on screen.
juce::String buildControlInfoText (const InfoTextContext& context, const juce::String& displayName, const juce::String& parameterId)
{
    juce::StringArray lines;
    // The identifier stands in for a missing display name, so the first line is never lost and the
    // lines after it keep their place.
    lines.add (displayName.isNotEmpty() ? displayName : parameterId);

    // Holds a reference into the static table, which stays valid for the rest of the call and is
    // used again for the usage block after the switch.
    const auto& row = rowOf (parameterId);
    // The three values are bound by reference in the order of the Builder's fields. All of them
    // live at least until the end of this function, as does the Builder.
    Builder b { context, parameterId, lines };

    // Every group is listed and there is no default, so a compiler that checks enum switches can
    // report a group added without a case.
    switch (row.group)
    {
        // These groups differ only in their setting line and description, which addParameterGroup
        // works out from the row.
        case Group::core:
        case Group::morph:
        case Group::stereo:
        case Group::switchControl:
        case Group::tone:
        case Group::selector:
        case Group::compressor: b.addParameterGroup (row); break;
        case Group::slotModel: b.addSlotModel (row); break;
        case Group::targetBand: b.addTargetBand (row); break;
        case Group::navigation: b.addNavigation (row); break;
        case Group::destinationChoice: b.addDestinationChoice(); break;
        case Group::sceneMorph: b.addSceneMorph (row); break;
        case Group::sceneSnapshot: b.addSceneSnapshot(); break;
        case Group::sceneLock: b.addSceneLock(); break;
        case Group::midiLearn: b.addMidiLearn (row); break;
        case Group::detectorFilter: b.addDetectorFilter (row); break;
        case Group::trigger: b.addTrigger(); break;
        // For these groups the heading and the use cases come from the tables, so one method
        // serves them all. The trigger group is kept apart because it has to read a whole set of
        // parameters.
        case Group::lfo:
        case Group::envelope:
        case Group::macro:
        case Group::stepSequencer:
        case Group::automation:
        case Group::bus:
        case Group::processor:
        case Group::follower:
        case Group::other: b.addModulator (row); break;
    }

    // Runs after the switch because the usage block has to follow the group's own lines. The
    // destination index comes from the control's identifier, even where the body also showed
    // neighbouring parameters, so only the routes for this one control are asked for.
    if (row.usage == Usage::destination)
        appendMatrixUsage (context.state, lines, destinationIndexForParameter (parameterId));
    else if (row.usage == Usage::notADestination)
        appendMatrixUsage (context.state, lines, -1);

    // The separator goes between the lines and not after the last one, so the text has no trailing
    // line break.
    return lines.joinIntoString ("\n");
}
} // namespace tavo::ui
