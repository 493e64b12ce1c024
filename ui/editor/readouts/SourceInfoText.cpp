/*
 * Builds the help text for one modulation source as a list of lines joined at the end.
 * buildSourceInfoText clamps the number, settles the name, turns the name into a kind and calls
 * the one builder for that kind. The builders read parameters through a Reader wrapped around the
 * caller's context and append to the shared line list. LFOs, envelopes, macros, buses and
 * processors derive their parameter ids from the source number, while a trigger takes its number
 * from the name. For kinds other than the trigger, addSourceUsage then scans the matrix routes by
 * source number and closes the text.
 */
#include "ui/editor/readouts/SourceInfoText.h"

#include "ui/editor/EditorNameTables.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/readouts/ValueTexts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    // The switch in buildSourceInfoText has no default, so a new kind needs a case there, a row in
    // kindTests to be reached and, when it is numbered by source, a row in instanceRules.
    enum class SourceKind
    {
        movement,
        lfo,
        envelope,
        follower,
        trigger,
        macro,
        bus,
        processor,
        parameterTap,
        timePitchTap,
        midi,
        // Has no row in kindTests; it is what remains when no test holds.
        general
    };

    // How a row of kindTests compares its text with the name. All three forms are case-sensitive.
    enum class NameTest
    {
        equals,
        startsWith,
        contains
    };

    // Tried in order on the name; the first that holds gives the kind.
    const struct
    {
        NameTest test;
        // A trailing space counts: a bare "MIDI" or "Trigger" fails its row and ends up as
        // general.
        const char* text;
        // Row order decides between overlapping tests. A name that contains "Cutoff" becomes a
        // parameter tap before the Time/Pitch and MIDI rows are tried, so moving the contains rows
        // changes which text such a name gets.
        SourceKind kind;
    } kindTests[] {
        { NameTest::equals, "Movement", SourceKind::movement },
        { NameTest::startsWith, "LFO", SourceKind::lfo },
        { NameTest::startsWith, "ENV", SourceKind::envelope },
        { NameTest::equals, "Sidechain Follower", SourceKind::follower },
        { NameTest::startsWith, "Trigger ", SourceKind::trigger },
        { NameTest::startsWith, "Macro", SourceKind::macro },
        { NameTest::startsWith, "BUS", SourceKind::bus },
        { NameTest::startsWith, "Proc", SourceKind::processor },
        { NameTest::contains, "Cutoff", SourceKind::parameterTap },
        { NameTest::contains, "Resonance", SourceKind::parameterTap },
        { NameTest::startsWith, "Time/Pitch", SourceKind::timePitchTap },
        { NameTest::startsWith, "MIDI ", SourceKind::midi },
    };

    // The instance of a numbered kind is the source number less the number before its first
    // source, kept inside the kind's instances.
    const struct
    {
        // A kind without a row gets instance 1 from instanceOf. Triggers have none because
        // triggerOfName reads their number from the name.
        SourceKind kind;
        // With 3 numbers before the first envelope, sources 4, 5 and 6 are envelopes 1, 2 and 3:
        // source 5 gives 5 - 3 = 2. In the same way buses are sources 12 to 15 and processors 20
        // to 23. These numbers must stay in step with the order of the source name table.
        int numberBeforeFirst, instances;
    } instanceRules[] {
        { SourceKind::lfo, 0, 3 },
        { SourceKind::envelope, 3, 3 },
        { SourceKind::macro, 7, 4 },
        { SourceKind::bus, 11, 4 },
        { SourceKind::processor, 19, 4 },
    };

    // An empty or unknown name falls through all rows and is general.
    SourceKind kindOfName (const juce::String& name)
    {
        for (const auto& t : kindTests)
        {
            // contains is the final branch of the chain, so a further NameTest value would be
            // treated as contains until it gets a branch of its own.
            const bool holds = t.test == NameTest::equals       ? name == t.text
                               : t.test == NameTest::startsWith ? name.startsWith (t.text)
                                                                : name.contains (t.text);
            if (holds)
                return t.kind;
        }
        return SourceKind::general;
    }

    // The clamp matters because the kind comes from the name and the number from the caller, and
    // the two may disagree. An LFO name with source 5 gives 5 - 0 = 5, held to 3, so the ids built
    // from it still belong to one of the three LFOs.
    int instanceOf (SourceKind kind, int source)
    {
        for (const auto& r : instanceRules)
            if (r.kind == kind)
                return juce::jlimit (1, r.instances, source - r.numberBeforeFirst);
        return 1;
    }

    // Returns a trigger number from 1 to numTriggers for a name that kindOfName has already
    // matched to "Trigger ".
    int triggerOfName (const juce::String& name)
    {
        // Takes the run of digits right after the prefix and drops leading zeros, so that they
        // don't count towards the length test below: "Trigger 007" leaves "7", and "Trigger 12
        // Gate" leaves "12".
        const auto digits = name.fromFirstOccurrenceOf ("Trigger ", false, false)
                                .initialSectionContainingOnly ("0123456789")
                                .trimCharactersAtStart ("0");
        // Three digits or more are past the last trigger, and a long run would wrap as an int.
        if (digits.length() > 2)
            return numTriggers;
        // With no digits left, as for "Trigger 0", getIntValue gives 0 and the clamp raises it to
        // 1.
        return juce::jlimit (1, numTriggers, digits.getIntValue());
    }

    // Reads the builders' values and texts under the names the text uses.
    struct Reader
    {
        // A reference, not a copy: a Reader must not outlive the context it was made from.
        // buildSourceInfoText keeps it as a local for one call.
        const InfoTextContext& c;

        // Real parameter units, such as Hz or ms, as opposed to the normalised 0..1 that
        // tappedValueText reads from the parameter object.
        float value (const juce::String& id, float fallback) const { return getParameterRealValue (c.state, id, fallback); }
        // formatInfoPercent clamps to 0..1, so this suits values stored as fractions; a negative
        // value shows as 0%.
        juce::String percent (const juce::String& id, float fallback) const { return formatInfoPercent (value (id, fallback)); }
        juce::String ms (const juce::String& id, float fallback) const { return formatInfoMilliseconds (value (id, fallback)); }
        juce::String text (const juce::String& id) const { return c.textOf (id); }
        juce::String state (const juce::String& id) const { return c.stateOf (id); }

        // Turns a choice parameter, read as a float, into an index that can be used on a name
        // table. The table must have at least one entry, or the upper limit would fall below the
        // lower.
        int index (const juce::String& id, float fallback, int entries) const
        {
            // Rounds before clamping, so 2.6 becomes 3 and a value of 9 in a table of 6 becomes 5,
            // the last entry.
            return juce::jlimit (0, entries - 1, roundHalfAwayFromZero (value (id, fallback)));
        }
    };

    // There is a single Movement source, so its ids carry no number. Playhead and output come from
    // the context as live figures, the rest from parameters.
    void addMovement (juce::StringArray& lines, const Reader& r)
    {
        // Clamping alone would let a NaN through, since comparisons with NaN are false. Any
        // non-finite output, infinity included, is therefore shown as 0 instead of being pushed to
        // the range's edge.
        const auto output = std::isfinite (r.c.movementOutput) ? juce::jlimit (-1.0f, 1.0f, r.c.movementOutput) : 0.0f;

        lines.add ("Standalone phrase/composition source for evolving motion that is longer and more structured than an ordinary LFO cycle.");
        addAll (lines, { "", "Current setup:" });
        lines.add ("  Length: " + r.text ("movementBars") + "  |  Playback: " + r.text ("movementPlayback") + "  |  Reset: "
                   + r.text ("movementResetSource"));
        lines.add ("  Polarity: " + r.text ("movementPolarity") + "  |  Invert: " + r.state ("movementInvert") + "  |  Sync speed: "
                   + r.text ("movementRateScale"));
        lines.add ("  Amount: " + r.percent ("movementAmount", 1.0f) + "  |  Start: " + r.percent ("movementStart", 0.0f)
                   + "  |  Smoothing: " + r.ms ("movementSmoothingMs", 0.0f));
        lines.add ("  Curve: " + r.text ("movementInterpolation") + "  |  Playhead: " + formatInfoPercent (r.c.movementPlayhead)
                   + "  |  Final output: " + fixedDecimals (output, 3));
        addAll (lines, { "", "Use cases:",
                         "  Compose a filter or Morph phrase across several bars without turning an LFO into a hidden sequencer.",
                         "  Route Movement to an LFO Rate or Depth destination so the phrase reshapes a faster cyclic modulation.",
                         "  Feed Movement into a BUS or use it as VIA to coordinate several destinations from one arrangement-level phrase.",
                         "", "Editor:",
                         "  Edit Phrase opens drawing, rhythmic snapping, gates, intensity, skew, templates, copy/paste, transforms, undo/redo, real zoom/scroll, and final-output monitoring." });
    }

    // lfo is 1 to 3, as instanceOf returns it.
    void addLfo (juce::StringArray& lines, const Reader& r, int lfo)
    {
        // The first LFO's ids have no number while the others do: "lfoRate", then "lfo2Rate" and
        // "lfo3Rate".
        const auto s = lfo == 1 ? juce::String ("lfo") : "lfo" + juce::String (lfo);
        // Kept because it is both printed and tested. The note value is added only when the text
        // is exactly "On", so the stateOf wording and this comparison have to agree.
        const auto sync = r.state (s + "Sync");

        lines.add ("Periodic modulation source for rhythm, wobble, tremolo-style sweeps, or slow evolving movement.");
        addAll (lines, { "", "Current setup:" });
        lines.add ("  Shape: " + r.text (s + "Shape") + "  |  Sync: " + sync + (sync == "On" ? " (" + r.text (s + "SyncNote") + ")" : juce::String())
                   + "  |  Invert: " + r.state (s + "Invert"));
        // The rate in Hz is printed whether or not sync is on, so with sync on both the note and
        // the free rate appear.
        lines.add ("  Rate: " + fixedDecimals (r.value (s + "Rate", 0.0f), 3) + " Hz" + "  |  Depth: " + r.percent (s + "Depth", 0.0f));
        lines.add ("  Delay: " + r.ms (s + "Delay", 0.0f) + "  |  Start Phase: " + r.percent (s + "Start", 0.0f));
        addAll (lines, { "", "Use cases:", "  Route to Cutoff or Morph axes for tempo-locked motion.",
                         "  Route to a BUS first when you want to reuse one rhythm across several destinations.",
                         "  Modulate this LFO's rate or depth from a Macro for build-ups and evolving presets.", "", "Parameters:",
                         "  Rate/Sync Note set speed; Depth sets modulation strength; Start rotates phase; Delay lets motion fade in after the note." });
    }

    // envelope is 1 to 3. Unlike the LFOs, the first one is numbered too: "env1Attack".
    void addEnvelope (juce::StringArray& lines, const Reader& r, int envelope)
    {
        const auto s = "env" + juce::String (envelope);

        lines.add ("Triggered envelope source for plucks, swells, transient punch, or note-shaped movement.");
        addAll (lines, { "", "Current setup:" });
        // Attack, decay and release are times in ms; sustain is a level, so it goes through
        // percent, where 0.5 reads "50%".
        lines.add ("  A " + r.ms (s + "Attack", 0.0f) + "  |  D " + r.ms (s + "Decay", 0.0f) + "  |  S " + r.percent (s + "Sustain", 0.0f)
                   + "  |  R " + r.ms (s + "Release", 0.0f));
        lines.add ("  Trigger Mode: " + r.text (s + "TriggerMode") + "  |  Clock: " + r.text (s + "TriggerSync"));
        addAll (lines, { "", "Use cases:", "  Fast attack/decay into Cutoff for plucks and stabs.",
                         "  Medium sustain into Drive, Mix, or Character for dynamic note expression.",
                         "  Use as VIA to let another source appear only at attack or release moments.", "", "Parameters:",
                         "  Attack rises, Decay falls to Sustain, Sustain holds, Release returns to zero. Trigger chooses Global, MIDI, sidechain, or clock timing." });
    }

    // The follower reads the shared sidechain detector settings, so its ids carry no instance
    // number.
    void addFollower (juce::StringArray& lines, const Reader& r)
    {
        lines.add ("Audio-reactive modulation source driven by incoming or sidechain signal energy.");
        addAll (lines, { "", "Current setup:" });
        lines.add ("  Attack: " + r.ms ("sidechainAttack", 20.0f) + "  |  Release: " + r.ms ("sidechainRelease", 180.0f));
        // formatInfoFrequency picks the unit per value: 20 reads "20.0 Hz" and 20000 reads "20.00
        // kHz" on the same line.
        lines.add ("  HP: " + formatInfoFrequency (r.value ("sidechainHP", 20.0f)) + "  |  LP: "
                   + formatInfoFrequency (r.value ("sidechainLP", 20000.0f)) + "  |  Peak Mode: " + r.state ("sidechainPeak"));
        lines.add ("  Envelope Trigger Source: " + r.text ("envTriggerSource"));
        addAll (lines, { "", "Use cases:", "  Pump Mix, Drive, or Morph from groove energy.",
                         "  Add audio-reactive movement to BUS signals, then fan that out to several destinations.", "", "Parameters:",
                         "  Attack controls reaction speed; Release controls recovery; HP/LP focus the detector; Peak mode catches sharper transients." });
    }

    // Describes the trigger in signal order: what it listens to, when it fires, then what it puts
    // out. Each id ends in the trigger number, as in "modTriggerSource3".
    void addTrigger (juce::StringArray& lines, const Reader& r, int trigger)
    {
        const auto n = juce::String (trigger);
        const auto& state = r.c.state;

        // The three choices go through index, so an out-of-range value still lands on a real entry
        // of its table.
        const auto watch = triggerSourceNames[r.index ("modTriggerSource" + n, 0.0f, triggerSourceNames.size())];
        const auto condition = r.index ("modTriggerCondition" + n, 2.0f, triggerConditionNames.size());
        const auto output = r.index ("modTriggerOutput" + n, 0.0f, triggerModeNames.size());
        // Thresholds are kept as raw numbers here, because how they are written depends on the
        // watched signal; formatTriggerWatchValue gets both.
        const auto thresholdA = r.value ("modTriggerThreshold" + n, 0.5f);
        const auto thresholdB = r.value ("modTriggerThresholdB" + n, 0.75f);
        const auto invert = r.value ("modTriggerInvert" + n, 0.0f) > 0.5f ? "On" : "Off";

        // Starts with the general text for the watched signal, then swaps it for the actual band
        // range when the signal has one. An empty range means there is no band to name, and the
        // general text stays.
        auto watchDescription = describeTriggerWatchSignal (watch).helpText;
        if (const auto band = formatSidechainTargetBandRange (state, watch); band.isNotEmpty())
            watchDescription = "Energy inside the " + band + " sidechain target band.";

        lines.add ("Trigger source. It listens to one signal, applies a threshold rule, then outputs a clean control signal for the matrix.");
        addAll (lines, { "", "Listen to:" });
        lines.add ("  " + watch + " - " + watchDescription);
        lines.add ("  Current value is shown by the marker in the Source preview.");
        addAll (lines, { "", "Fire rule:" });

        // Threshold A appears for every condition. Threshold B is added only for conditions 4 and
        // 5, so the other rules do not show a second value.
        auto rule = "  " + triggerConditionNames[condition] + " at " + formatTriggerWatchValue (state, watch, thresholdA);
        if (condition == 4 || condition == 5)   // the two range rules
            rule << " to " << formatTriggerWatchValue (state, watch, thresholdB);
        lines.add (rule);

        // Hysteresis is a fraction shown as a percentage: a setting of 0.1 reads "10%".
        lines.add ("  Stability: " + r.percent ("modTriggerHysteresis" + n, 0.025f) + "  |  Invert: " + invert);
        addAll (lines, { "", "Output shape:" });
        // Timing lines follow only for the outputs that get them here: attack and release for
        // index 2, hold for index 1. The tests use positions in triggerModeNames, so reordering
        // that table means changing them as well.
        lines.add ("  " + triggerModeNames[output] + " - " + triggerOutputDescription (output));

        if (output == 2)   // Envelope
            lines.add ("  Attack: " + r.ms ("modTriggerAttackMs" + n, 0.0f) + "  |  Release: " + r.ms ("modTriggerReleaseMs" + n, 120.0f));
        else if (output == 1)   // Pulse
            lines.add ("  Hold: " + r.ms ("modTriggerHoldMs" + n, 80.0f));

        addAll (lines, { "", "Good for:", "  Turning a moving value into a gate, pulse, toggle, envelope, or sample-and-hold source.",
                         "  Use the Source tab for what to listen to; use Range/Curve/Dest tabs for how it affects a target." });
    }

    // macro is 1 to 4. The bare id, such as "macro2", holds the value itself; the limits add "Min"
    // and "Max" to it.
    void addMacro (juce::StringArray& lines, const Reader& r, int macro)
    {
        const auto m = "macro" + juce::String (macro);

        lines.add ("Manual performance control source for one-knob scene changes and expressive live movement.");
        addAll (lines, { "", "Current setup:" });
        lines.add ("  Value: " + r.percent (m, 0.0f) + "  |  Min: " + r.percent (m + "Min", 0.0f) + "  |  Max: " + r.percent (m + "Max", 1.0f));
        addAll (lines, { "", "Use cases:", "  Push several destinations together for builds, drops, or macro snapshots.",
                         "  Control LFO rate/depth so one macro changes both motion speed and intensity.", "", "Parameters:",
                         "  Value is the current performance position. Min/Max constrain how far the macro can travel in mapped routes." });
    }

    // Counts the enabled routes whose destination is this bus. Source and amount play no part, so
    // a route with amount 0 counts too.
    int countBusWriters (const Reader& r, int bus)
    {
        // The bus is found by its name in the destination table, such as "BUS2", so the count does
        // not depend on where the buses sit in that table.
        const auto destination = kelo::ui::modulationDestinationNames.indexOf ("BUS" + juce::String (bus));
        // indexOf gives -1 for a missing name. Leaving here keeps -1 from being compared with
        // route values.
        if (destination < 0)
            return 0;

        int writers = 0;
        // Route ids count from 1, so the loop runs up to and including numRoutes.
        for (int route = 1; route <= numRoutes; ++route)
            if (r.value ("modOn" + juce::String (route), 0.0f) > 0.5f
                && (int) r.value ("modDst" + juce::String (route), 0.0f) == destination)
                ++writers;
        return writers;
    }

    // bus is 1 to 4 and serves both the lag id and the name that countBusWriters looks up.
    void addBus (juce::StringArray& lines, const Reader& r, int bus)
    {
        lines.add ("Reusable internal modulation lane for combining one movement and distributing it to several targets.");
        addAll (lines, { "", "Current setup:" });
        lines.add ("  Lag: " + r.ms ("modBus" + juce::String (bus) + "Lag", 0.0f));
        lines.add ("  Incoming writers: " + juce::String (countBusWriters (r, bus)) + " route(s)");
        addAll (lines, { "", "Use cases:", "  Sum or smooth movement once, then route the BUS to Cutoff, Morph, Drive, and Mix together.",
                         "  Put lag on the BUS when several destinations need the same softened motion.", "", "Parameters:",
                         "  Lag smooths the bus output after incoming routes have written to it." });
    }

    // processor is 1 to 4, taken from sources 20 to 23.
    void addProcessor (juce::StringArray& lines, const Reader& r, int processor)
    {
        const auto p = juce::String (processor);
        // The type's display text also serves as the key for describeModProcType below, so a
        // choice renamed in the parameter loses its own sentence and gets the general one.
        const auto type = r.text ("modProcType" + p);

        lines.add ("Derived processor source built from two upstream modulators. It can be routed as SRC or used as VIA.");
        addAll (lines, { "", "Current setup:" });
        lines.add ("  Type: " + type + "  |  Input A: " + r.text ("modProcInA" + p) + "  |  Input B: " + r.text ("modProcInB" + p));
        lines.add ("  Param: " + r.percent ("modProcParam" + p, 0.5f));
        lines.add ("  Type meaning: " + describeModProcType (type));
        addAll (lines, { "", "Use cases:", "  Combine ENV with LFO for movement that appears only on note attacks.",
                         "  Use Min/Max to clamp or guarantee modulation, Multiply for depth-scaling, or Lag for smoother motion.",
                         "  Route PROC output to a BUS if you want the processed signal feeding several destinations.", "", "Parameters:",
                         "  Input A and Input B choose upstream modulators. Type picks the processor. Param controls the processor's threshold, gain, smoothing, or step behavior depending on Type." });
    }

    // Covers both the cutoff and the resonance taps; the name alone decides which.
    void addParameterTap (juce::StringArray& lines, const Reader& r, const juce::String& name)
    {
        // kindOfName admits a name here for either word, so not holding "Cutoff" means it holds
        // "Resonance". A name with both counts as cutoff.
        const bool cutoff = name.contains ("Cutoff");

        lines.add ("Live parameter tap source exposing current " + juce::String (cutoff ? "cutoff" : "resonance") + " state back into the matrix.");
        addAll (lines, { "", "Current setup:" });
        // Shows the parameter's own setting, the same for a Pre and a Post tap; the tap point line
        // below tells the two apart.
        lines.add (cutoff ? "  Cutoff: " + formatInfoFrequency (r.value ("cutoff", 320.0f))
                          : "  Resonance: " + r.percent ("resonance", 0.62f));
        lines.add ("  Tap point: " + name);
        addAll (lines, { "", "Use cases:", "  Scale one route from another parameter state for self-referential patches.",
                         "  Feed into PROC or VIA paths to make movement depend on current filter position.", "", "Parameters:",
                         "  Pre taps read the value before modulation; Post taps read the value after modulation has been applied." });
    }

    // Gives the tapped parameter's value in the wording the parameter itself uses, with a plain
    // phrase or a percentage when that can't be had.
    juce::String tappedValueText (const Reader& r, const juce::String& name)
    {
        // Uses the source's name to search the destination table, so a tap finds its parameter
        // only if both tables spell it alike.
        const auto destination = kelo::ui::modulationDestinationNames.indexOf (name);
        // The index is tested first because a missing name gives -1, which must not reach
        // destinationParameterId. Both that case and an unknown parameter end as a null pointer
        // and share one exit.
        auto* parameter = destination >= 0 ? r.c.state.getParameter (destinationParameterId (destination)) : nullptr;
        if (parameter == nullptr)
            return "Current value";

        const auto normalised = juce::jlimit (0.0f, 1.0f, parameter->getValue());
        // The parameter formats its normalised value itself, units included, in at most 64
        // characters.
        const auto text = parameter->getText (normalised, 64);
        // If the parameter returns no text, the normalised position stands in: 0.5 becomes "50%".
        return text.isNotEmpty() ? text : formatInfoPercent (normalised);
    }

    // One builder serves all Time/Pitch taps; only the name and the value line differ between
    // them.
    void addTimePitchTap (juce::StringArray& lines, const Reader& r, const juce::String& name)
    {
        lines.add ("Live Time/Pitch parameter tap source exposing buffer-motion state back into the matrix.");
        addAll (lines, { "", "Current setup:" });
        lines.add ("  " + name + ": " + tappedValueText (r, name));
        addAll (lines, { "", "Use cases:", "  Use as VIA so pitch, grain, freeze, or mix movement depends on another Time/Pitch state.",
                         "  Feed into PROC for context-aware buffer pulls, freeze hits, or stepped sampler-style motion.", "", "Parameters:",
                         "  Time/Pitch sources are parameter taps. Neutral controls sit around the middle; switches sit low/off or high/on." });
    }

    // Takes no Reader, since the text is the same for every MIDI source and shows no settings.
    void addMidi (juce::StringArray& lines)
    {
        addAll (lines, { "Performance-driven modulation source coming from incoming MIDI control or note data.", "", "Use cases:",
                         "  Map note dynamics, pitch, or wheel movement to timbre and motion for expressive playing.",
                         "  Use as VIA so another source only becomes strong when the performance control is active.", "", "Parameters:",
                         "  Gate is note on/off, Velocity is hit strength, Key follows note number, Wheel/Aftertouch/Sustain follow incoming MIDI controls." });
    }

    // The fallback text, equally free of settings; the route list that follows it still depends on
    // the source number.
    void addGeneral (juce::StringArray& lines)
    {
        addAll (lines, { "General modulation source available to the matrix as SRC or VIA.", "", "Use cases:",
                         "  Route directly to a destination for motion, or use as VIA to condition another source." });
    }

    // Lists the enabled routes that use the source, either as their main source or as VIA. source
    // must already be clamped, as buildSourceInfoText does, because it is compared directly with
    // the route indices.
    void addSourceUsage (juce::StringArray& lines, const Reader& r, int source)
    {
        // Gathered apart from lines because the totals are printed above the routes but are known
        // only once the loop has finished.
        juce::StringArray routeLines;
        // Counted separately: a route that uses the source in both roles adds one to each total
        // yet gives a single line, marked SRC.
        int asSource = 0, asVia = 0;

        for (int route = 1; route <= numRoutes; ++route)
        {
            const auto n = juce::String (route);
            // A switch parameter read as a float; 0.5 and below is off, the same boundary
            // countBusWriters uses.
            if (r.value ("modOn" + n, 0.0f) <= 0.5f)
                continue;

            // getRouteSourceIndex counts routes from 0 while the ids count from 1, hence route -
            // 1. The flag selects the main source (false) or the VIA (true).
            const auto s = getRouteSourceIndex (r.c.state, route - 1, false);
            const auto v = getRouteSourceIndex (r.c.state, route - 1, true);
            if (s != source && v != source)
                continue;

            // The cast drops the fraction, and the clamp keeps the index inside the name table for
            // the lookup below.
            const auto destination = juce::jlimit (0, lastDestination, (int) r.value ("modDst" + n, 0.0f));
            // Gives lines such as "  R3  SRC -> Cutoff  amt 0.500". SRC wins when both roles
            // match.
            auto line = "  R" + n + "  " + (s == source ? "SRC" : "VIA") + " -> "
                        + kelo::ui::modulationDestinationNames[destination] + "  amt " + fixedDecimals (r.value ("modAmount" + n, 0.0f), 3);
            // The VIA is named only on lines where this source is the main one; index 0 is taken
            // as no VIA. An index past the table shows the last name.
            if (s == source && v != 0)
                line << "  via " << kelo::ui::modulationSourceNames[juce::jmin (v, kelo::ui::modulationSourceNames.size() - 1)];
            routeLines.add (line);

            asSource += s == source ? 1 : 0;
            asVia += v == source ? 1 : 0;
        }

        // The heading and totals are printed even when nothing matches, so the section has the
        // same shape for each source.
        addAll (lines, { "", "Matrix usage:" });
        lines.add ("  As SRC: " + juce::String (asSource) + " route(s)  |  As VIA: " + juce::String (asVia) + " route(s)");
        if (routeLines.isEmpty())
            lines.add ("  No active routes yet. Drag this source onto a destination or matrix row to start using it.");
        else
            lines.addArray (routeLines);
    }
} // namespace

// Whole percentages only, with halves rounded away from zero: 0.125 gives 12.5 and so "13%".
// Values outside the range show as "0%" or "100%".
juce::String formatInfoPercent (float value)
{
    return juce::String (roundHalfAwayFromZero (juce::jlimit (0.0, 1.0, (double) value) * 100.0)) + "%";
}

juce::String formatInfoMilliseconds (float value)
{
    return fixedDecimals (value, 1) + " ms";
}

juce::String formatInfoFrequency (float hz)
{
    // The unit changes at exactly 1000, which reads "1.00 kHz"; 999 stays "999.0 Hz".
    if (hz >= 1000.0f)
        return fixedDecimals (hz / 1000.0, 2) + " kHz";
    // Negative input also lands here and stays in Hz.
    return fixedDecimals (hz, 1) + " Hz";
}

// The match is case-sensitive, and an unlisted or empty name gets the general sentence at the end.
juce::String describeModProcType (const juce::String& typeName)
{
    // Static, so the table is set up once and shared by all calls; it is only read.
    static const struct
    {
        const char *type, *meaning;
    } meanings[] {
        { "Switch", "Chooses between Input A and B using the processor threshold/decision behavior." },
        { "Sum", "Adds A and B together for layered movement." },
        { "Multiply", "Scales A by B so one source acts like a depth control for the other." },
        { "Min", "Outputs the lower of A/B, useful for clamping or conservative motion." },
        { "Max", "Outputs the higher of A/B, useful for guaranteeing movement when either source is active." },
        { "Abs", "Converts bipolar motion into positive-only magnitude." },
        { "Diode", "Half-rectifies the signal so only one polarity survives strongly." },
        { "FlipFlop", "Alternates state over time or triggers for rhythmic switching behavior." },
        { "Gain", "Applies extra gain/trim to the processor output." },
        { "Quantizer", "Steps smooth modulation into discrete levels." },
        { "Lag", "Smooths fast changes for glue-like, slower modulation." },
    };
    for (const auto& m : meanings)
        if (typeName == m.type)
            return m.meaning;
    return "Derived control stream built from Input A and B.";
}

// The name and the number do separate jobs. The name "LFO 2" with number 5 gives the LFO text,
// reads instance 3 after the clamp and lists the routes of source 5, so callers should pass a
// matching pair.
juce::String buildSourceInfoText (const InfoTextContext& context, int sourceNumber, const juce::String& displayName)
{
    // Clamped before anything else, as the name lookup, instanceOf and the route scan all rely on
    // a valid index.
    const auto source = juce::jlimit (0, kelo::ui::modulationSourceNames.size() - 1, sourceNumber);
    // An empty display name falls back to the table, so the kind is still found from the number in
    // that case.
    const auto name = displayName.isNotEmpty() ? displayName : kelo::ui::modulationSourceNames[source];
    const auto kind = kindOfName (name);
    const Reader r { context };

    juce::StringArray lines;
    lines.add ("Source: " + name);

    // Exactly one builder runs, and each case needs its break: falling through would append a
    // second kind's text to the same list.
    switch (kind)
    {
        case SourceKind::movement: addMovement (lines, r); break;
        case SourceKind::lfo: addLfo (lines, r, instanceOf (kind, source)); break;
        case SourceKind::envelope: addEnvelope (lines, r, instanceOf (kind, source)); break;
        case SourceKind::follower: addFollower (lines, r); break;
        case SourceKind::trigger: addTrigger (lines, r, triggerOfName (name)); break;
        case SourceKind::macro: addMacro (lines, r, instanceOf (kind, source)); break;
        case SourceKind::bus: addBus (lines, r, instanceOf (kind, source)); break;
        case SourceKind::processor: addProcessor (lines, r, instanceOf (kind, source)); break;
        case SourceKind::parameterTap: addParameterTap (lines, r, name); break;
        case SourceKind::timePitchTap: addTimePitchTap (lines, r, name); break;
        case SourceKind::midi: addMidi (lines); break;
        case SourceKind::general: addGeneral (lines); break;
    }

    // A trigger's text ends with its own advice; it lists no routes.
    if (kind != SourceKind::trigger)
        addSourceUsage (lines, r, source);

    // The empty strings the builders add become blank lines between sections, and no newline
    // follows the last line.
    return lines.joinIntoString ("\n");
}
} // namespace tavo::ui
