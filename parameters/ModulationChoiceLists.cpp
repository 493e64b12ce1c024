/*
 * Builds the text lists from which modulation sources, destinations, route settings, processor
 * types and trigger settings are chosen. A text's position in its list is the number that gets
 * stored, so the builders append in a fixed order, partly from literal texts and partly from
 * numbered loops, and the trailing comments give the resulting indices. Sources, destinations and
 * watched signals are numbered independently: "Time/Pitch Pitch" is 41, 117 and 43 in the three.
 * buildModulationChoiceLists() is the entry point; it calls the three long-list builders and fills
 * the short lists itself.
 */
#include "parameters/ModulationChoiceLists.h"

#include <initializer_list>

namespace
{
// Adds the texts behind whatever the list already holds, so an entry's index follows from the
// order of the calls in a builder.
void appendTexts (juce::StringArray& list, std::initializer_list<const char*> texts)
{
    for (auto* text : texts)
        list.add (text);
}

// A numbered run: prefix + n + suffix for n = first … last.
void appendNumbered (juce::StringArray& list, const char* prefix, int first, int last, const char* suffix = "")
{
    // Both ends are included, so a run takes last - first + 1 indices, and a last below first adds
    // nothing. Wrapping n in juce::String makes the plus join texts; a plain int would move the
    // prefix pointer instead.
    for (int n = first; n <= last; ++n)
        list.add (prefix + juce::String (n) + suffix);
}

// Builds the source list in three steps: 31 texts (0 to 30), eight triggers (31 to 38) and 19 more
// texts (39 to 57). The total of 58 has to agree with numModulationSourceChoices.
// movementModulationSource is 58, the first number past the end, so a text appended here would
// land on the number that the movement flag selects.
juce::StringArray buildSources()
{
    juce::StringArray list;
    appendTexts (list, { "None",                                                              // 0
                         "LFO1", "LFO2", "LFO3",                                              // 1–3
                         "ENV1", "ENV2", "ENV3",                                              // 4–6
                         "Sidechain Follower",                                                // 7
                         "Macro1", "Macro2", "Macro3", "Macro4",                              // 8–11
                         "BUS1", "BUS2", "BUS3", "BUS4",                                      // 12–15
                         "Cutoff (Pre)", "Cutoff (Post)", "Resonance (Pre)", "Resonance (Post)", // 16–19
                         "Proc1", "Proc2", "Proc3", "Proc4",                                  // 20–23
                         "MIDI Gate", "MIDI Velocity", "MIDI Key", "MIDI Pitch Bend",         // 24–27
                         "MIDI Mod Wheel", "MIDI Aftertouch", "MIDI Sustain" });              // 28–30
    // Trigger n gets index 30 + n, so "Trigger 8" is 38.
    appendNumbered (list, "Trigger ", 1, 8);                                                  // 31–38
    appendTexts (list, { "Step Sequencer", "Automation",                                      // 39–40
                         "Time/Pitch Pitch", "Time/Pitch Stretch", "Time/Pitch Grain",        // 41–43
                         "Time/Pitch Crossfade", "Time/Pitch Snap", "Time/Pitch Jitter",      // 44–46
                         "Time/Pitch Drift", "Time/Pitch Smear", "Time/Pitch Formant",        // 47–49
                         "Time/Pitch Feedback", "Time/Pitch Mix", "Time/Pitch Enable",        // 50–52
                         "Time/Pitch Style", "Time/Pitch Sync", "Time/Pitch Link",            // 53–55
                         "Time/Pitch Freeze", "Time/Pitch Reverse" });                        // 56–57
    return list;
}

// Builds the 193 destinations. The route depths stand in two separate runs, and
// routeDepthDestination() holds the matching arithmetic, so the runs and that function have to
// agree. Some spellings differ from the source list, such as "Macro 1" here and "Macro1" there, so
// a text from one list cannot simply be looked up in the other.
juce::StringArray buildDestinations()
{
    juce::StringArray list;
    appendTexts (list, { "None", "Morph X", "Morph Y", "Morph Z", "Cutoff", "Resonance",      // 0–5
                         "Drive", "Mix", "Track", "Transform",                                // 6–9
                         "BUS1", "BUS2", "BUS3", "BUS4" });                                   // 10–13
    // Fourteen entries precede this run, so route k lands on 13 + k: route 1 is 14 and route 24 is
    // 37.
    appendNumbered (list, "Route ", 1, 24, " Depth");                                         // 14–37
    // These 131 entries separate the two route runs. Their number fixes the offset of routes 25 to
    // 48, so an entry inserted here would shift those routes as well as the entries behind it.
    appendTexts (list, { "Macro 1", "Macro 2", "Macro 3", "Macro 4",                          // 38–41
                         "LFO1 Rate", "LFO2 Rate", "LFO3 Rate",                               // 42–44
                         "LFO1 Depth", "LFO2 Depth", "LFO3 Depth",                            // 45–47
                         "LFO1 Start", "LFO2 Start", "LFO3 Start",                            // 48–50
                         "Character", "Output Trim",                                          // 51–52
                         "Drive Low Amount", "Drive Low Freq",                                // 53–54
                         "Drive Mid/High Amount", "Drive Mid/High Freq",                      // 55–56
                         "Drive Bass Freq", "Drive Bass Amount",                              // 57–58
                         "Stereo Image Width", "Stereo Image Rotation", "Stereo Image Asymmetry", // 59–61
                         "Stereo Width Low", "Stereo Width High", "Stereo Width Split",       // 62–64
                         "Stereo Width Max",                                                  // 65
                         "Low End Tamer Freq", "Low End Tamer Amount", "Low End Tamer Q",     // 66–68
                         "Low End Tamer Width", "Low End Tamer Low Pass",                     // 69–70
                         "Sidechain Threshold", "Sidechain Ratio", "Sidechain Knee",          // 71–73
                         "Sidechain Range", "Sidechain Mix",                                  // 74–75
                         "Sidechain Low Band Max", "Sidechain High Band Min",                 // 76–77
                         "Sidechain Crossover", "Sidechain Overlap",                          // 78–79
                         "Sidechain Low Amount", "Sidechain Mid/High Amount",                 // 80–81
                         "Sidechain Auto Duck Depth", "Sidechain Auto Duck Q",                // 82–83
                         "Sidechain Target 1 Low", "Sidechain Target 1 High",                 // 84–85
                         "Sidechain Target 2 Low", "Sidechain Target 2 High",                 // 86–87
                         "Sidechain Target 3 Low", "Sidechain Target 3 High",                 // 88–89
                         "Sidechain Target 1 Location", "Sidechain Target 2 Location",        // 90–91
                         "Sidechain Target 3 Location",                                       // 92
                         "Drive Type", "Drive Bass Enable",                                   // 93–94
                         "Stereo Processing", "Stereo Auto Narrow",                           // 95–96
                         "Low End Tamer Enable",                                              // 97
                         "Sidechain Enable", "Sidechain Mode", "Sidechain Response",          // 98–100
                         "Sidechain Full Source", "Sidechain Low Source",                     // 101–102
                         "Sidechain High Source",                                             // 103
                         "Sidechain Attack", "Sidechain Release",                             // 104–105
                         "Sidechain Detector Low", "Sidechain Detector High",                 // 106–107
                         "Sidechain Target 1 Enable", "Sidechain Target 2 Enable",            // 108–109
                         "Sidechain Target 3 Enable",                                         // 110
                         "Sidechain Slope",                                                   // 111
                         "Sidechain Auto Duck Enable", "Sidechain Auto Duck Sensitivity",     // 112–113
                         "Sidechain Auto Duck Max Peaks", "Sidechain Auto Duck Hold",         // 114–115
                         "Sidechain Target Mode",                                             // 116
                         "Time/Pitch Pitch", "Time/Pitch Stretch", "Time/Pitch Grain",        // 117–119
                         "Time/Pitch Crossfade", "Time/Pitch Snap", "Time/Pitch Jitter",      // 120–122
                         "Time/Pitch Drift", "Time/Pitch Smear", "Time/Pitch Formant",        // 123–125
                         "Time/Pitch Feedback", "Time/Pitch Mix", "Time/Pitch Enable",        // 126–128
                         "Time/Pitch Style", "Time/Pitch Sync", "Time/Pitch Link",            // 129–131
                         "Time/Pitch Freeze", "Time/Pitch Reverse",                           // 132–133
                         "Morph Intensity", "Morph Time",                                     // 134–135
                         "LFO1 Delay", "LFO2 Delay", "LFO3 Delay",                            // 136–138
                         "ENV1 Attack", "ENV1 Decay", "ENV1 Sustain", "ENV1 Release",         // 139–142
                         "ENV2 Attack", "ENV2 Decay", "ENV2 Sustain", "ENV2 Release",         // 143–146
                         "ENV3 Attack", "ENV3 Decay", "ENV3 Sustain", "ENV3 Release",         // 147–150
                         "Overdrive Amount", "Overdrive Type",                                 // 151–152
                         "Final Clip Amount", "Final Clip Ceiling", "Final Clip Type",        // 153–155
                         "Clip Enable",                                                       // 156
                         "Clip Band A Amount", "Clip Band A Low", "Clip Band A High", "Clip Band A Enable", // 157–160
                         "Clip Band B Amount", "Clip Band B Low", "Clip Band B High", "Clip Band B Enable", // 161–164
                         "Clip Band C Amount", "Clip Band C Low", "Clip Band C High", "Clip Band C Enable" }); // 165–168
    // Continues after "Clip Band C Enable" at 168, so route k lands on 144 + k: route 25 is 169
    // and route 48 is 192. Moving this run up to join routes 1 to 24 would renumber everything
    // from "Macro 1" on.
    appendNumbered (list, "Route ", 25, 48, " Depth");                                        // 169–192
    return list;
}

// Builds the signals a trigger can watch. Without a "None" entry, index 0 is already a real
// signal, "Cutoff", and that is what the trigger rows of the parameter layout start with. The 60
// entries have to agree with numTriggerWatchSignals.
juce::StringArray buildTriggerWatch()
{
    juce::StringArray list;
    appendTexts (list, { "Cutoff", "Resonance", "Drive", "Mix",                               // 0–3
                         "Morph X", "Morph Y", "Morph Z",                                     // 4–6
                         "Track", "Transform", "Character", "Output Trim",                    // 7–10
                         "LFO1", "LFO2", "LFO3", "ENV1", "ENV2", "ENV3",                      // 11–16
                         "Sidechain Follower", "Sidechain Full", "Sidechain Low",             // 17–19
                         "Sidechain High", "Sidechain Trigger" });                            // 20–21
    // Band n gets index 21 + n, which gives 22, 23 and 24.
    appendNumbered (list, "Sidechain Target Band ", 1, 3);                                    // 22–24
    // The MIDI, macro and time/pitch texts repeat those of the source list at other numbers: "MIDI
    // Gate" is 30 here and 24 there. An index from one list must not be used in the other.
    appendTexts (list, { "Stereo Balance", "Stereo Width",                                    // 25–26
                         "Stereo Mid Energy", "Stereo Side Energy", "Input Level",            // 27–29
                         "MIDI Gate", "MIDI Velocity", "MIDI Key", "MIDI Pitch Bend",         // 30–33
                         "MIDI Mod Wheel", "MIDI Aftertouch", "MIDI Sustain",                 // 34–36
                         "Macro1", "Macro2", "Macro3", "Macro4",                              // 37–40
                         "Morph Intensity", "Morph Time",                                     // 41–42
                         "Time/Pitch Pitch", "Time/Pitch Stretch", "Time/Pitch Grain",        // 43–45
                         "Time/Pitch Crossfade", "Time/Pitch Snap", "Time/Pitch Jitter",      // 46–48
                         "Time/Pitch Drift", "Time/Pitch Smear", "Time/Pitch Formant",        // 49–51
                         "Time/Pitch Feedback", "Time/Pitch Mix", "Time/Pitch Enable",        // 52–54
                         "Time/Pitch Style", "Time/Pitch Sync", "Time/Pitch Link",            // 55–57
                         "Time/Pitch Freeze", "Time/Pitch Reverse" });                        // 58–59
    return list;
}
} // namespace

// Fills one struct from the three builders and the literal lists below. The short lists follow the
// same index rule as the long ones. The parameter layout gives its defaults as bare indices into
// them, so a changed order would alter the defaults along with the stored choices.
ModulationChoiceLists buildModulationChoiceLists()
{
    ModulationChoiceLists lists;
    lists.sources = buildSources();
    lists.destinations = buildDestinations();
    // Routes start at index 2, "+/-".
    lists.routeModes = { "+", "-", "+/-" };
    // Routes start at index 0, "Linear".
    lists.routeCurves = { "Linear", "Exp", "Log", "S-Curve", "Rectify", "Quantize", "Clamp", "Invert" };
    // Processors start at index 1, "Sum".
    lists.processorTypes = { "Switch", "Sum", "Multiply", "Min", "Max", "Abs", "Diode", "FlipFlop",
                             "Gain", "Quantizer", "Lag" };
    lists.triggerWatch = buildTriggerWatch();
    // Triggers start at index 2, "Crosses Up".
    lists.triggerConditions = { "Above", "Below", "Crosses Up", "Crosses Down", "Inside Range", "Outside Range" };
    // Triggers start at index 0, "Gate".
    lists.triggerOutputs = { "Gate", "Pulse", "Envelope", "Toggle", "Sample & Hold" };
    return lists;
}
