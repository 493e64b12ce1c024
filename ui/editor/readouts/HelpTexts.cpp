/*
 * Turns the key of a focused control into one help text, worded for the Beginner, Semi-Pro or Pro
 * level. helpTextFor runs an ordered list of steps and returns the first text found, so the order
 * of the list is part of the behaviour. Some steps scan the fixed tables of HelpTextTables.h;
 * others compose a sentence from the request, using current parameter values, the slot models or
 * the docked trigger. A step answers std::nullopt to pass the key on, which is not the same as an
 * empty string: that would end the search. The describe functions and number parsers at the end
 * serve both the steps and outside callers, and no state is kept between calls.
 */
#include "ui/editor/readouts/HelpTexts.h"

#include "core/FilterModelCatalogue.h"
#include "ui/editor/EditorNameTables.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/modulation/TriggerTexts.h"
#include "ui/editor/readouts/DestinationName.h"
#include "ui/editor/readouts/HelpTextTables.h"
#include "ui/editor/readouts/KeyNumbers.h"
#include "ui/editor/readouts/ParameterValueOr.h"
#include "ui/editor/readouts/TriggerOutputHelp.h"
#include "ui/kelo/ModulationNameTables.h"

#include <cmath>
#include <optional>

namespace tavo::ui
{
namespace
{
    using Text = std::optional<juce::String>;

    // Upper bounds for the numbers accepted in trigger and processor keys. A larger number is
    // rejected rather than clamped: "modProcType5" counts as having no processor number.
    constexpr int triggerCount = 8, processorCount = 4;
    // Unlike the two counts above, this one clamps: a step number of 80 is described as step 64.
    constexpr int maxSyncSteps = 64;

    // A level of 1 or less takes entry 0, level 2 takes entry 1 and anything higher takes entry 2,
    // so no level can index outside the triple. The table strings are read as UTF-8, so text added
    // there must be saved in that encoding.
    juce::String pick (const helptext::Wordings& w, int level)
    {
        return juce::String::fromUTF8 (w[(size_t) (level <= 1 ? 0 : (level == 2 ? 1 : 2))]);
    }

    // The wording of a level from three composed texts.
    juce::String byLevel (int level, const juce::String& beginner, const juce::String& semiPro, const juce::String& pro)
    {
        // Uses the same level mapping as pick. The three strings are arguments and so already
        // built when the choice is made, which means that lookups inside them run at each level,
        // not just at the one shown.
        return level <= 1 ? beginner : (level == 2 ? semiPro : pro);
    }

    // The direction matters: the focused key is searched for the table's entryKey, not the other
    // way round. With prefix, the entry "modSrc" accepts the key "modsrc3"; with prefixExact it
    // does not. An empty entryKey would match any key under the prefix tests.
    bool matches (helptext::Match match, const juce::String& entryKey, const juce::String& key)
    {
        // There is no default label, so a compiler that checks enum switches can point here when
        // Match gains a value. The return after the switch makes an unhandled value match nothing.
        switch (match)
        {
            case helptext::Match::equal: return key == entryKey;
            case helptext::Match::prefix: return key.startsWithIgnoreCase (entryKey);
            case helptext::Match::prefixExact: return key.startsWith (entryKey);
            case helptext::Match::contains: return key.containsIgnoreCase (entryKey);
            case helptext::Match::suffix: return key.endsWith (entryKey);
        }
        return false;
    }

    // Rows are tried in table order, and the keys within a row from left to right. The first hit
    // decides, so within one list an exact row has to stand before a prefix or contains row that
    // would also accept its key.
    Text findFixed (std::span<const helptext::FixedEntry> entries, const juce::String& key, int level)
    {
        // The "|" list is split again for each row visited, so a key must not itself contain that
        // character.
        for (const auto& entry : entries)
            for (const auto& entryKey : juce::StringArray::fromTokens (entry.keys, "|", {}))
                if (matches (entry.match, entryKey, key))
                    return pick (entry.wordings, level);
        // No value, rather than an empty string, so that helpTextFor goes on to its next step.
        return std::nullopt;
    }

    // The fallback a caller passes is a decision, not a formality: -1 lies outside every range
    // exactIndex accepts and so leads to no text, while 0 stands for the first entry of a list.
    float valueOf (const HelpRequest& r, const juce::String& id, float fallback)
    {
        return parameterValueOr (r.parameters, id, fallback);
    }

    // The index a choice value names when it is exactly one of 0..count-1, else -1.
    int exactIndex (float value, int count)
    {
        // Truncating and comparing back rejects values between two indices: 2.0 gives 2, but 2.4
        // becomes 2, differs from 2.4 and gives -1. With a count of 4, the value 4.0 also gives
        // -1. The cast needs a value that fits an int.
        const auto i = (int) value;
        return juce::exactlyEqual (value, (float) i) && i >= 0 && i < count ? i : -1;
    }

    // getParameter returns null for an unknown ID, so this tells a missing parameter from one that
    // merely holds the fallback value.
    bool hasParameter (const HelpRequest& r, const juce::String& id)
    {
        return r.parameters.getParameter (id) != nullptr;
    }

    //==============================================================================
    struct SlotLabel
    {
        const char* key;
        const char* label;
    };

    // The three digits of a model key are its X, Y and Z corner, with X changing fastest, so the
    // slot number is 1 + X + 2Y + 4Z. For "model011" that is 1 + 0 + 2 + 4 = 7. Keys and labels
    // must keep this pairing when rows are edited.
    const SlotLabel slotLabels[] = {
        { "filterA", "legacy Filter A" },           { "filterB", "legacy Filter B" },
        { "model000", "Slot 1 / X0 Y0 Z0" }, { "model100", "Slot 2 / X1 Y0 Z0" },
        { "model010", "Slot 3 / X0 Y1 Z0" }, { "model110", "Slot 4 / X1 Y1 Z0" },
        { "model001", "Slot 5 / X0 Y0 Z1" }, { "model101", "Slot 6 / X1 Y0 Z1" },
        { "model011", "Slot 7 / X0 Y1 Z1" }, { "model111", "Slot 8 / X1 Y1 Z1" },
    };

    // Compares whole keys with case, so a key that merely begins with "model" passes on to the
    // later steps.
    Text slotModelText (const HelpRequest& r, const juce::String& key)
    {
        for (const auto& slot : slotLabels)
            if (key == slot.key)
            {
                // Must be a juce::String: the sentences below join it to string literals with +,
                // which two plain C strings do not support.
                const juce::String label (slot.label);
                return byLevel (r.level, "Filter model for " + label + ". Choose the tone shape used by morphing.",
                                "Selects the filter model stored at " + label + ". Use contrasting slots for dramatic morphing, or related models for smoother movement.",
                                "Filter-slot model selector for " + label + ". This defines one corner/state of the morph space; model choice determines the spectral character the morph engine blends or interpolates toward.");
            }
        return std::nullopt;
    }

    // Accepts families 0 to 3 and 7; 4 to 6 and anything above 7 fail. The numbers are those of
    // the model catalogue, so renumbering families there means changing this test too.
    bool zModeFamily (int family) { return family == 0 || family == 1 || family == 2 || family == 3 || family == 7; }

    // Names the first condition that fails, so the user is told one thing to change at a time. The
    // result is an index into zModeWordings: 0 engine, 1 slot count, 2 routing, 3 models, 4 when
    // all four hold.
    juce::String zModeText (const HelpRequest& r)
    {
        const auto engine = (int) valueOf (r, "morphEngine", 0.0f);
        // morphCount is a choice index, not a number of slots: 0 means two filters.
        const bool twoFilters = valueOf (r, "morphCount", 0.0f) < 1.0f;
        // Two ways to pass: the two-filter frame is on, or routingMode is exactly 0, the one value
        // exactIndex accepts with a count of 1. With morphCount 0 and ultra2Frame 1, a routingMode
        // of 2 still passes.
        const bool routingOk = (twoFilters && valueOf (r, "ultra2Frame", 0.0f) > 0.5f) || exactIndex (valueOf (r, "routingMode", 0.0f), 1) == 0;

        // Stays false when the catalogue is empty. The check is also needed for the lookup below,
        // because the clamp's upper limit, size minus one, would be -1.
        bool modelsOk = false;
        const auto& catalogue = getModelCatalogue();
        if (! catalogue.empty())
        {
            // Clamps the slot's model index into the catalogue before using it: with 50 models,
            // index 99 reads entry 49 and a negative index reads entry 0. Just the first two slots
            // are tested, as the mode needs two filters.
            const auto familyOf = [&] (int slot)
            { return catalogue[(size_t) juce::jlimit (0, (int) catalogue.size() - 1, r.slotModels[(size_t) slot])].family; };
            modelsOk = zModeFamily (familyOf (0)) && zModeFamily (familyOf (1));
        }

        // The order of the tests is the order of the advice. With engine 1 and morphCount 2 the
        // answer is 1, whatever routing and models say; with engine 1, morphCount 0, routingMode 0
        // and two accepted models it is 4.
        const auto which = engine != 1 ? 0 : (! twoFilters ? 1 : (! routingOk ? 2 : (! modelsOk ? 3 : 4)));
        return pick (helptext::zModeWordings[(size_t) which], r.level);
    }

    // Gives the same sentence at each level. The two-filter test comes first, so retroActive has
    // no effect outside that mode.
    juce::String retroText (const HelpRequest& r)
    {
        if (! r.twoFilterMode)
            return "Retro mode available only in 2-filter mode.";
        return r.retroActive ? "Retro mode is active with legacy two-filter motion behavior." : "Retro mode is currently off.";
    }

    // The value-dependent entries that come before the fixed lists.
    Text valueDependentText (const HelpRequest& r, const juce::String& key)
    {
        // Both keys share one text, since zModeText judges the whole setup and not the parameter
        // that has the focus.
        if (key == "zPlaneMorphEnable" || key == "morphEngine")
            return zModeText (r);
        // Any index other than 1 is described as Filter Mode, so the subscript stays inside the
        // two entries.
        if (key == "engineMode")
            return pick (helptext::engineModeWordings[r.engineModeIndex == 1 ? 1 : 0], r.level);
        if (key == "morphCount")
        {
            // Choice index 0, 1 or 2 stands for 2, 4 or 8 slots. Anything that is neither below 1
            // nor exactly 1 takes the last wording, so this key gets a text for whatever value is
            // read.
            const auto v = valueOf (r, "morphCount", 0.0f);
            return pick (helptext::morphCountWordings[v < 1.0f ? 0 : (juce::exactlyEqual (v, 1.0f) ? 1 : 2)], r.level);
        }
        if (key == "routingMode")
        {
            // A value that names no mode gives no text here, and the key moves on to the later
            // steps, in the end to parameterFallback.
            const auto i = exactIndex (valueOf (r, "routingMode", -1.0f), (int) helptext::routingModeWordings.size());
            return i < 0 ? Text() : Text (pick (helptext::routingModeWordings[(size_t) i], r.level));
        }
        if (key == "filterType")
        {
            // Shifts family 1, 2 or 3 to entry 0, 1 or 2 and sends everything else to entry 3, the
            // wording for all families. Index 2 thus reads entry 1 (BP), while 0 or 7 reads entry
            // 3.
            const auto index = r.filterFamilyIndex >= 1 && r.filterFamilyIndex <= 3 ? r.filterFamilyIndex - 1 : 3;
            return pick (helptext::filterFamilyViewWordings[(size_t) index], r.level);
        }
        if (key == "driveType" || key == "postDriveType" || key == "clipType")
        {
            // Three controls share one list, and the focused key doubles as the parameter ID to
            // read. The fallback is 0, a valid entry, unlike the -1 used for routingMode and
            // morphCurve.
            const auto i = exactIndex (valueOf (r, key, 0.0f), (int) helptext::driveTypeWordings.size());
            return i < 0 ? Text() : Text (pick (helptext::driveTypeWordings[(size_t) i], r.level));
        }
        if (key == "morphCurve")
        {
            const auto i = exactIndex (valueOf (r, "morphCurve", -1.0f), (int) helptext::morphCurveWordings.size());
            return i < 0 ? Text() : Text (pick (helptext::morphCurveWordings[(size_t) i], r.level));
        }
        // An unusable value is described as Main instead of passing the key on: exactIndex gives
        // -1, which is not 1, so entry 0 is taken.
        if (key == "sidechainSource")
            return pick (helptext::sidechainSourceWordings[exactIndex (valueOf (r, "sidechainSource", 0.0f), 2) == 1 ? 1 : 0], r.level);
        return std::nullopt;
    }

    //==============================================================================
    Text syncStepText (const HelpRequest& r, const juce::String& key)
    {
        // The prefix is tested with case here, whereas the processor, route and trigger keys
        // further down ignore it.
        const juce::String prefix ("syncSpecialStep");
        if (! key.startsWith (prefix))
            return std::nullopt;

        // Turns the 1-based step into a 0-based j, with four beats to a bar. Step 6 gives j = 5,
        // so Bar 2, Beat 2; step 64 gives j = 63, so Bar 16, Beat 4. Steps of 1 or less all give j
        // = 0, which keeps the division and remainder below from going negative.
        const auto n = juce::jmin (leadingNumberAt (key, prefix.length()), maxSyncSteps);
        const auto j = n < 2 ? 0 : n - 1;
        const juce::String bar (j / 4 + 1), beat (j % 4 + 1);
        return byLevel (r.level, "Movement timing for Bar " + bar + ", Beat " + beat + ".",
                        "Sets the Movement phrase timing division at Bar " + bar + " Beat " + beat + ".",
                        "Per-beat Movement timing entry. This cell stores the musical division metadata for the phrase at the corresponding PPQ segment.");
    }

    // Covers the sync note of all three LFOs with one pair of wordings; the key itself is the
    // parameter that is read.
    Text lfoSyncNoteText (const HelpRequest& r, const juce::String& key)
    {
        if (key != "lfoSyncNote" && key != "lfo2SyncNote" && key != "lfo3SyncNote")
            return std::nullopt;
        // Rounded before comparing, so 9.8 counts as 10. The values 10 and -1 select the legacy
        // wording, and that also requires the parameter to exist.
        const auto v = juce::roundToInt (valueOf (r, key, 0.0f));
        const bool legacy = hasParameter (r, key) && (v == 10 || v == -1);
        return pick (helptext::lfoSyncNoteWordings[legacy ? 1 : 0], r.level);
    }

    // Without a usable value, the key is left to the later steps instead of being described with a
    // guessed quality.
    Text oversamplingText (const HelpRequest& r, const juce::String& key)
    {
        if (key != "oversampling")
            return std::nullopt;
        const auto i = exactIndex (valueOf (r, key, -1.0f), 3);
        if (i < 0)
            return std::nullopt;
        // High has two wordings. Above 88000 Hz, which takes in 88.2 and 96 kHz, index 2 is
        // replaced by 3, the capped one; at 48 kHz it stays 2. Eco and Standard do not depend on
        // the sample rate.
        return pick (helptext::oversamplingWordings[(size_t) (i == 2 && r.sampleRate > 88000.0 ? 3 : i)], r.level);
    }

    //==============================================================================
    const char* const processorPrefixes[] = { "modProcType", "modProcInA", "modProcInB", "modProcParam" };

    // Handles the four controls of a modulation processor. None of the four prefixes begins
    // another, so their order does not matter here, unlike in triggerText.
    Text processorText (const HelpRequest& r, const juce::String& key)
    {
        // Declaring the loop variable as juce::String converts each C string, so the == tests
        // below compare text and not pointers.
        for (const juce::String prefix : processorPrefixes)
        {
            if (! key.startsWithIgnoreCase (prefix))
                continue;

            // p is -1 when the key has no number from 1 to 4. The type name is then empty and the
            // label is plain "Processor", so the sentences still read properly.
            const auto p = numberAfterPrefix (key, prefix, processorCount);
            const auto type = processorTypeName (r.parameters, p);
            const auto label = p < 1 ? juce::String ("Processor") : "Proc " + juce::String (p);
            // Fills in a word when the type is unknown. Each caller passes one that suits its
            // sentence, so the Input A example reads "Type=Sum" where no type name was found.
            const auto typeOr = [&type] (const char* word) { return type.isEmpty() ? juce::String (word) : type; };

            if (prefix == "modProcType")
                return byLevel (r.level, label + " type chooses how Input A and B are combined. " + describeProcessorType (1, type),
                                label + " operator for modulation math. Current type: " + typeOr ("Unknown") + ". " + describeProcessorType (2, type),
                                label + " transfer/operator selection. Current type: " + typeOr ("Unknown") + ". Use this to define modulation algebra before routing to destinations.");
            if (prefix == "modProcInA")
                return byLevel (r.level, "Input A is the main motion source for this processor. Example: A=LFO1 for rhythmic movement.",
                                "Input A feeds the processor base signal. Example: A=LFO1, B=ENV1, Type=" + typeOr ("Sum") + " for animated attacks.",
                                "Primary processor operand. Build useful chains like A=LFO (time motion), B=ENV (dynamic mask), then route Proc output to Cutoff/Morph.");
            if (prefix == "modProcInB")
                return byLevel (r.level, "Input B is the helper/control source. Example: B=ENV1 to shape LFO movement.",
                                "Input B modifies Input A according to processor type. Example: with " + typeOr ("Multiply") + ", B can gate or scale A in real time.",
                                "Secondary processor operand, often used as a dynamic mask, limiter, or scaler over Input A before routing.");
            // Reached by the one prefix left, modProcParam. A new prefix in the array needs its
            // own branch above, or it would get this text.
            return byLevel (r.level, "Processor fine control. " + describeProcessorParam (1, type),
                            "Context parameter for " + typeOr ("current") + " type. " + describeProcessorParam (2, type),
                            "Type-dependent scalar for processor transfer behavior. " + describeProcessorParam (3, type));
        }
        return std::nullopt;
    }

    // Copies whatever follows the prefix into the sentence with no range check, so "stepSeqStep12"
    // reads as step 12.
    Text numberedStepText (const HelpRequest& r, const juce::String& key)
    {
        if (key.startsWithIgnoreCase ("stepSeqStep"))
        {
            // 11 is the length of "stepSeqStep"; changing that prefix means changing this number.
            const auto n = key.substring (11);
            return byLevel (r.level, "Step " + n + " level in the sequencer.",
                            "Sets the modulation value emitted at step " + n + " in the looping step pattern.",
                            "Per-step sequencer value. Use different levels for rhythmic cutoff, morph, drive, mix, or route-depth patterns.");
        }
        if (key.startsWithIgnoreCase ("automationPoint"))
        {
            // 15 is the length of "automationPoint" and must follow any change to it.
            const auto n = key.substring (15);
            return byLevel (r.level, "Automation point " + n + " level.", "Sets one editable point in the looping automation source curve.",
                            "Per-point automation value. Shape these points to create custom one-shot, looping, or phrase-length modulation contours.");
        }
        return std::nullopt;
    }

    //==============================================================================
    juce::String sourceNameAt (int index)
    {
        // The clamp turns any index into an existing entry, provided the list holds at least one
        // name.
        const auto& names = kelo::ui::modulationSourceNames;
        return names[juce::jlimit (0, names.size() - 1, index)];
    }

    // Describes the two inputs of a route row. Route numbers in keys start at 1, while
    // getRouteSourceIndex takes them from 0, hence the route - 1 in both branches.
    Text routeSourceText (const HelpRequest& r, const juce::String& key)
    {
        if (key.startsWithIgnoreCase ("modSrc"))
        {
            const auto route = numberAfterPrefix (key, "modSrc", numRoutes);
            // The last argument picks which input is read: false for the main source, true for
            // Via. A key without a valid route number is described with the first source name.
            const auto name = route >= 1 ? sourceNameAt (getRouteSourceIndex (r.parameters, route - 1, false)) : sourceNameAt (0);
            return byLevel (r.level, "Route source chooses what moves this row.",
                            "This route's source is " + name + ". Use LFOs for cycles, ENVs for note shapes, Macros for performance, and Triggers for threshold events.",
                            "Primary matrix input for this row: " + name + ". It is evaluated before Via, mode, curve, slew, amount, and min/max range shaping.");
        }
        if (key.startsWithIgnoreCase ("modVia"))
        {
            const auto route = numberAfterPrefix (key, "modVia", numRoutes);
            // Index 0 means that no Via is chosen, so a key without a valid route number gets the
            // same text as a row with Via left empty.
            const auto via = route >= 1 ? getRouteSourceIndex (r.parameters, route - 1, true) : 0;
            if (via > 0)
            {
                const auto name = sourceNameAt (via);
                return byLevel (r.level, "Via optionally scales this route.",
                                "Via is " + name + ", acting as a dynamic depth control before the route reaches its destination.",
                                "Secondary matrix input for this row: " + name + ". Via multiplies or gates the source before the downstream mode/curve/amount stages.");
            }
            return byLevel (r.level, "Via optionally scales this route.",
                            "No Via source selected. Add Via when one control should gate or scale another.",
                            "Optional pre-depth matrix input. Leave None for direct routing, or choose a source to make this row conditional.");
        }
        return std::nullopt;
    }

    // Reads which destination a 1-based route points at, through its "modDst" parameter. The -1 of
    // a failed number parse is accepted and gives destination 0, so callers need no check of their
    // own.
    int routeDestination (const HelpRequest& r, int route)
    {
        return route >= 1 ? (int) valueOf (r, "modDst" + juce::String (route), 0.0f) : 0;
    }

    // Two kinds of key arrive here. A destination dock key names its destination directly; a
    // "modDst" key names a route, whose parameter value gives the destination.
    Text destinationText (const HelpRequest& r, const juce::String& key)
    {
        const juce::String dockPrefix (destinationChoicePrefix);
        if (key.startsWithIgnoreCase (dockPrefix))
        {
            const auto d = destinationIndexForParameter (key);
            const auto name = destinationName (d);
            // The same test as DestinationNameTest::routeDepth. A name such as "Route 2 Depth"
            // gets an example about scaling that route, in place of the general one with ENV1 at
            // +20%. Keep the two tests alike.
            const bool routeDepth = name.startsWith ("Route ") && name.endsWith (" Depth");
            return byLevel (r.level, name + " destination lane. " + describeDestination (1, d),
                            routeDepth ? "Destination dock quick-map for " + name + ". Example: Macro or ENV can scale that route up only when you want more motion."
                                       : "Destination dock quick-map for " + name + ". Example: ENV1 -> " + name + " at +20%.",
                            "Destination-centric matrix editor for " + name + ". Use Source + Amount here for fast assignment without opening full route rows.");
        }
        if (key.startsWithIgnoreCase ("modDst"))
        {
            const auto d = routeDestination (r, numberAfterPrefix (key, "modDst", numRoutes));
            return byLevel (r.level, "Route destination picks what this row moves. " + describeDestination (1, d),
                            "This route currently targets " + destinationName (d) + ". " + describeDestination (2, d),
                            "Route output target after source/mode/curve/depth stages: " + destinationName (d) + ". " + describeDestination (3, d));
        }
        return std::nullopt;
    }

    Text routeAmountText (const HelpRequest& r, const juce::String& key)
    {
        if (! key.startsWithIgnoreCase ("modAmount"))
            return std::nullopt;
        // The amount key itself says nothing about the target, so its number leads to the matching
        // destination: "modAmount3" reads "modDst3".
        const auto name = destinationName (routeDestination (r, numberAfterPrefix (key, "modAmount", numRoutes)));
        return byLevel (r.level, "Route depth amount. Positive pushes " + name + " up, negative pulls it down.",
                        "Signed modulation depth for this row. Example: +25% for stronger movement, -25% for inverse response on " + name + ".",
                        "Per-route gain applied after source/VIA/curve processing. Sign sets polarity. Use opposite signs on different destinations for coordinated counter-motion.");
    }

    //==============================================================================
    const char* const triggerPrefixes[] = { "modTriggerSource", "modTriggerCondition", "modTriggerOutput",
                                            "modTriggerThresholdB", "modTriggerThreshold" };

    // The order of triggerPrefixes matters. A key such as "modTriggerThresholdB2" also starts with
    // "modTriggerThreshold", so the longer prefix has to be tried first; otherwise Range End would
    // be described as Range Start.
    Text triggerText (const HelpRequest& r, const juce::String& key)
    {
        for (const juce::String prefix : triggerPrefixes)
        {
            if (! key.startsWithIgnoreCase (prefix))
                continue;

            // A key without a number from 1 to 8 belongs to the trigger shown in the dock.
            // dockTrigger counts from 0, so 2 becomes trigger 3, and a negative value becomes
            // trigger 1.
            auto k = numberAfterPrefix (key, prefix, triggerCount);
            if (k < 1)
                k = juce::jmax (0, r.dockTrigger) + 1;
            const juce::String n (k);

            const auto& sources = triggerSourceNames;
            // The three settings are rounded and clamped before they serve as indices: rule to
            // 0..5 and output to 0..4. These limits must follow the lists of rule and output names
            // if either changes length.
            const auto source = sources[juce::jlimit (0, sources.size() - 1, juce::roundToInt (valueOf (r, "modTriggerSource" + n, 0.0f)))];
            const auto rule = juce::jlimit (0, 5, juce::roundToInt (valueOf (r, "modTriggerCondition" + n, 2.0f)));
            const auto output = juce::jlimit (0, 4, juce::roundToInt (valueOf (r, "modTriggerOutput" + n, 0.0f)));
            // The watched source supplies the signal label, which goes into both the rule sentence
            // and the tip. All of this is prepared before the prefix is examined, because several
            // branches below share it.
            const auto watch = describeTriggerWatchSignal (source);
            const auto sentence = describeTriggerRule (watch.signalLabel, rule);
            const auto tip = triggerRuleTip (watch.signalLabel, rule);
            const auto ruleName = triggerConditionNames[rule];

            if (prefix == "modTriggerSource")
                return byLevel (r.level, "Trigger Watch chooses what signal Trigger " + n + " listens to.",
                                "Trigger " + n + " watches " + source + ". " + watch.helpText,
                                "Trigger source selector for Trigger " + n + ": " + source + ". Use this to turn a filter control, morph axis, LFO/ENV, sidechain band, stereo meter, MIDI control, or macro into a matrix-ready trigger signal.");
            if (prefix == "modTriggerCondition")
                return byLevel (r.level, "Trigger rule: " + ruleName + ". " + sentence, sentence + " " + tip,
                                "Trigger comparator rule for Trigger " + n + ". " + sentence + " " + tip);
            if (prefix == "modTriggerOutput")
                return byLevel (r.level, "Trigger output shape: " + triggerModeNames[output] + ".", triggerOutputHelp (output),
                                "Trigger output generator for Trigger " + n + ": " + triggerModeNames[output] + ". " + triggerOutputHelp (output));
            if (prefix == "modTriggerThresholdB")
                return byLevel (r.level, "Range End sets the second trigger edge.",
                                "Range End is mainly used by Inside Range and Outside Range to set the high edge of the trigger zone.",
                                "Upper edge for Trigger " + n + " range comparator. Current rule: " + ruleName + ". For edge/threshold modes it is kept available for fast switching into range rules.");
            // The remaining case is modTriggerThreshold, the lower edge. As with processorText, a
            // prefix added to the array without a branch would end up here.
            return byLevel (r.level, "Range Start sets the main trigger point.",
                            "Range Start is the threshold for Above/Below/Crosses and the low edge for range rules. " + sentence,
                            "Primary comparator edge for Trigger " + n + ". " + sentence + " " + tip);
        }
        return std::nullopt;
    }

    //==============================================================================
    Text parameterFallback (const HelpRequest& r, const juce::String& key)
    {
        // Last resort before the default wording: any parameter in the state can be described by
        // its name and kind. An unknown ID gives no text.
        auto* parameter = r.parameters.getParameter (key);
        if (parameter == nullptr)
            return std::nullopt;

        // Asks for a name of at most 48 characters, then trims it, since the sentences begin with
        // it.
        const auto name = parameter->getName (48).trim();
        if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
            return byLevel (r.level, name + " turns this feature on or off.", name + " is a toggle for this processing/UI behavior.",
                            name + " is a boolean control gate in the current control path.");
        if (dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr)
            return byLevel (r.level, name + " chooses one mode from available options.", name + " is a discrete mode selector for this stage.",
                            name + " is an enumerated state selector influencing branch behavior.");
        return byLevel (r.level, name + " adjusts this parameter value.", name + " is a continuous control for this stage.",
                        name + " is a continuous scalar influencing DSP/control behavior.");
    }

    //==============================================================================
    struct TypeSentence
    {
        // Compared without case to the current type name. A null marks the catch-all row, which
        // has to be last because describeType stops there.
        const char* type;
        const char* plain;
        const char* example;
    };

    // The names must match the choices of the "modProcType" parameters; a type renamed there and
    // not here drops to the catch-all row.
    const TypeSentence processorTypes[] = {
        { "Switch", "Switch picks A or B based on control state.", "Example: Switch between LFO and ENV for two-motion scenes." },
        { "Sum", "Sum adds A and B together.", "Example: Sum LFO + ENV for rhythmic motion plus transient push." },
        { "Multiply", "Multiply scales A by B.", "Example: Multiply LFO by ENV so movement appears mostly at note attacks." },
        { "Min", "Min keeps the lower of A/B.", "Example: cap modulation by choosing the quieter control signal." },
        { "Max", "Max keeps the higher of A/B.", "Example: guarantee strong movement when either source is active." },
        { "Abs", "Abs makes movement one-direction magnitude.", "Example: turn bipolar LFO into always-positive modulation." },
        { "Diode", "Diode half-rectifies signal flow.", "Example: keep only positive swells for pump-like modulation." },
        { "FlipFlop", "FlipFlop alternates between two states.", "Example: alternate destination direction every trigger." },
        { "Gain", "Gain applies extra scale.", "Example: fine-trim processor output before routing to multiple destinations." },
        { "Quantizer", "Quantizer steps smooth movement into levels.", "Example: convert slow LFO into stepped/sample-hold style motion." },
        { "Lag", "Lag smooths fast movement.", "Example: soften sharp modulation edges to avoid zipper noise." },
        { nullptr, "Select processor behavior.", "Choose the processor mode that fits the modulation task." },
    };

    // Types without a row of their own, such as Sum or Multiply, get the general last row.
    const TypeSentence processorParams[] = {
        { "Gain", "Param sets gain amount.", "Example: lower Param to tame hot processor output." },
        { "Quantizer", "Param sets step density.", "Example: fewer steps for coarse rhythmic jumps, more for smoother stepping." },
        { "Lag", "Param sets smoothing speed.", "Example: raise Param for slower, glue-like modulation movement." },
        { "Switch", "Param shifts switch threshold.", "Example: move threshold so ENV decides when A/B flips." },
        { "Diode", "Param shapes rectifier response.", "Example: emphasize positive peaks while suppressing weak motion." },
        { "FlipFlop", "Param adjusts toggle sensitivity.", "Example: stabilize alternating states with slower trigger response." },
        { nullptr, "Param fine-tunes current processor type.", "Param is type-dependent. Adjust by ear while watching destination movement depth." },
    };

    // N is deduced from the array, so both tables can change length freely. Level 1 returns the
    // plain sentence and any other level the example, so 2 and 3 give the same text.
    template <size_t N>
    juce::String describeType (const TypeSentence (&table)[N], int level, const juce::String& typeName)
    {
        // The null test has to come first: it ends the search before the null pointer could be
        // compared as a name. An empty typeName matches no named row and so also ends at the
        // catch-all.
        for (const auto& row : table)
            if (row.type == nullptr || typeName.equalsIgnoreCase (row.type))
                return level == 1 ? row.plain : row.example;
        // Reached only with a table that has no null row.
        return {};
    }

    //==============================================================================
    enum class DestinationNameTest { equal, startsWith, routeDepth, contains, always };

    // "@" stands for the destination's name.
    struct DestinationSentence
    {
        // Decides how name is used; routeDepth and always ignore it, which is why their rows leave
        // it empty.
        DestinationNameTest test;
        const char* name;
        const char* plain;
        const char* example;
    };

    // The first matching row wins, so specific rows come before broad ones. "Route 2 Depth" also
    // contains "Depth" and would get the general intensity text if the routeDepth row stood lower.
    // The always row must stay last, as nothing after it can be reached.
    const DestinationSentence destinationSentences[] = {
        { DestinationNameTest::equal, "None", "No destination selected.", "Pick a destination so the route has somewhere to send modulation." },
        { DestinationNameTest::startsWith, "Morph ", "@ moves morph position.", "Example: route LFO1 to @ for animated filter-state travel." },
        { DestinationNameTest::equal, "Cutoff", "Cutoff controls brightness.", "Example: ENV1 to Cutoff for plucks, LFO to Cutoff for wobble." },
        { DestinationNameTest::equal, "Resonance", "Resonance boosts cutoff edge.", "Example: velocity to Resonance for accent-sensitive bite." },
        { DestinationNameTest::equal, "Drive", "Drive adds saturation.", "Example: ENV to Drive for punch, Macro to Drive for scene intensity." },
        { DestinationNameTest::equal, "Mix", "Mix balances dry/wet.", "Example: sidechain follower to Mix (negative) for pumping blend." },
        { DestinationNameTest::equal, "Track", "Track controls key-tracking amount.", "Example: Macro to Track for fast bright/dark keyboard response shifts." },
        { DestinationNameTest::equal, "Transform", "Transform shapes macro filter behavior.", "Example: automate Transform for contour character changes across a song." },
        { DestinationNameTest::equal, "Character", "Character changes the filter's tonal attitude.", "Example: route slow LFO or ENV to Character for moving color and attack-dependent tone shifts." },
        { DestinationNameTest::equal, "Output Trim", "Output Trim changes the post-Mix level before Match Input and safety.", "Example: use carefully for gain-compensated swells, ducking, or macro loudness staging." },
        { DestinationNameTest::startsWith, "Time/Pitch", "@ controls the time/pitch motion engine.", "Example: route a trigger, LFO, or Macro to @ for tape pulls, freeze hits, grain shifts, or moving break-style effects." },
        { DestinationNameTest::startsWith, "BUS", "@ is a reusable modulation bus.", "Example: send ENV to @, then route that bus to Cutoff and Drive." },
        { DestinationNameTest::routeDepth, "", "@ scales how strong that matrix route is.", "Example: ENV1 -> @ so that route blooms on note attack." },
        { DestinationNameTest::contains, "Rate", "@ changes oscillator speed.", "Example: map Macro2 or ENV to @ for build-ups, note-dependent acceleration, or evolving rhythmic movement." },
        { DestinationNameTest::contains, "Depth", "@ scales modulation intensity.", "Example: route Macro or Sidechain Follower to @ so motion swells in only when needed." },
        { DestinationNameTest::contains, "Start", "@ rotates waveform phase.", "Example: modulate @ to offset groove feel, drift phase against other LFOs, or change where cyclic motion begins." },
        { DestinationNameTest::always, "", "@ can be modulated from any source.", "Example: map Macro or LFO to @ for movement tied to performance." },
    };

    // Compares with case except for contains, which ignores it.
    bool nameMatches (const DestinationSentence& row, const juce::String& name)
    {
        switch (row.test)
        {
            case DestinationNameTest::equal: return name == row.name;
            case DestinationNameTest::startsWith: return name.startsWith (row.name);
            case DestinationNameTest::routeDepth: return name.startsWith ("Route ") && name.endsWith (" Depth");
            case DestinationNameTest::contains: return name.containsIgnoreCase (row.name);
            case DestinationNameTest::always: return true;
        }
        // An unhandled test value counts as a match, the opposite of matches above, so a sentence
        // is still returned.
        return true;
    }
} // namespace

// Returns the number that follows the prefix if it lies in 1..max, else -1; the prefix is tested
// without case. With "modSrc", the key "modSrc3" gives 3. A key with another prefix, the number 0
// and a number above max all give the same -1, so callers just test for less than 1.
int numberAfterPrefix (const juce::String& key, const juce::String& prefix, int max)
{
    if (! key.startsWithIgnoreCase (prefix))
        return -1;
    const auto n = leadingNumberAt (key, prefix.length());
    return n >= 1 && n <= max ? n : -1;
}

// Returns an empty string whenever no type can be named: n outside 1..4, no such parameter, a
// parameter that is not a choice, or a choice without entries. The callers here turn that into a
// general word or the catch-all sentence.
juce::String processorTypeName (const juce::AudioProcessorValueTreeState& state, int n)
{
    if (n < 1 || n > processorCount)
        return {};
    // dynamic_cast passes a null pointer through, so the one test below covers both a missing
    // parameter and one of another kind.
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter ("modProcType" + juce::String (n)));
    if (choice == nullptr || choice->choices.isEmpty())
        return {};
    // The value is treated as a choice index, rounded and clamped: 2.0 reads choices[2], and a
    // value beyond the list reads its last entry.
    return choice->choices[juce::jlimit (0, choice->choices.size() - 1, juce::roundToInt (parameterValueOr (state, choice->getParameterID(), 0.0f)))];
}

// Takes the type's name, not its index, so an unknown or empty name is allowed and gives the
// general advice.
juce::String describeProcessorType (int level, const juce::String& typeName)
{
    return describeType (processorTypes, level, typeName);
}

juce::String describeProcessorParam (int level, const juce::String& typeName)
{
    return describeType (processorParams, level, typeName);
}

// Resolves the index to a name, finds the first sentence for it and puts the name in at each "@".
// For a destination named "Route 2 Depth", level 1 gives "Route 2 Depth scales how strong that
// matrix route is."
juce::String describeDestination (int level, int destination)
{
    const auto name = destinationName (destination);
    for (const auto& row : destinationSentences)
        if (nameMatches (row, name))
            return juce::String (level == 1 ? row.plain : row.example).replace ("@", name);
    // Serves only if the always row is taken out of the table, as that row accepts any name.
    return {};
}

// Entry point for a focused control. A level below 1 means no help, so an empty string is returned
// before any lookup. For other levels the result comes from the first step with a value, or from
// the default wording.
juce::String helpTextFor (const HelpRequest& r, const juce::String& key)
{
    if (r.level < 1)
        return {};

    const auto level = r.level;
    // Keeps modTrigger keys away from the envelope-stage list, so that its entries cannot claim
    // them before triggerText and the trigger timing list are reached.
    const bool triggerKey = key.startsWithIgnoreCase ("modTrigger");

    // The order of these tests decides which entry a key gets.
    const std::function<Text()> steps[] = {
        [&] { return slotModelText (r, key); },
        [&] { return valueDependentText (r, key); },
        [&] { return findFixed (helptext::coreEntries, key, level); },
        [&] { return findFixed (helptext::triggerModeEntries, key, level); },
        [&] { return findFixed (helptext::movementEntries, key, level); },
        [&] { return syncStepText (r, key); },
        [&] { return findFixed (helptext::lfoEntries, key, level); },
        [&] { return lfoSyncNoteText (r, key); },
        [&] { return findFixed (helptext::lfoKeyEntries, key, level); },
        [&] { return findFixed (helptext::utilityEntries, key, level); },
        [&] { return oversamplingText (r, key); },
        [&] { return findFixed (helptext::parameterEntries, key, level); },
        [&] { return triggerKey ? Text() : findFixed (helptext::envelopeStageEntries, key, level); },
        [&] { return findFixed (helptext::busEntries, key, level); },
        [&] { return processorText (r, key); },
        [&] { return findFixed (helptext::stepSequencerEntries, key, level); },
        [&] { return findFixed (helptext::automationEntries, key, level); },
        [&] { return numberedStepText (r, key); },
        [&] { return findFixed (helptext::routeOnEntries, key, level); },
        [&] { return routeSourceText (r, key); },
        [&] { return destinationText (r, key); },
        [&] { return findFixed (helptext::editorTabEntries, key, level); },
        [&] { return triggerText (r, key); },
        [&] { return findFixed (helptext::triggerTimingEntries, key, level); },
        [&] { return routeAmountText (r, key); },
        [&] { return findFixed (helptext::routeControlEntries, key, level); },
        [&] { return key == "ultra2Frame" ? Text (retroText (r)) : Text(); },
        [&] { return parameterFallback (r, key); },
    };

    // Steps run one by one and stop at the first hit, so parameters needed by later steps are not
    // read. The if tests whether the optional holds a value, not whether the text is non-empty.
    // The lambdas refer to r, key and level by reference, which is fine because they do not
    // outlive this call.
    for (const auto& step : steps)
        if (auto text = step())
            return *text;

    // Reached when no entry matches and the key is not the ID of a parameter either.
    return pick (helptext::defaultWordings, level);
}
} // namespace tavo::ui
