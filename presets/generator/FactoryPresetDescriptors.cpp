/*
 * Holds the factory preset bank as compact constant tables and expands them once into an ordered
 * list of descriptors. The first request for the list runs the build: rows written out in full are
 * copied in table order, then seven instrument groups are crossed with 24 genre rows to produce
 * the rest. A preset's place in the list is its bank position, so the order of the tables is part
 * of the data. Two small lookups turn a target or kind number into wording and fall back to a
 * neutral phrase for numbers outside their tables. After the build the list is constant and shared
 * by its callers.
 */
#include "presets/generator/FactoryPresetDescriptors.h"

#include <array>
#include <map>

namespace
{
namespace descriptorTables
{
using FactoryKind::basic;
using FactoryKind::complex;
using FactoryKind::movement;
using FactoryKind::saturation;
using FactoryKind::style;
using FactoryKind::utility;
using FactoryKind::width;
using FactoryTarget::bass;
using FactoryTarget::drums;
using FactoryTarget::mixBus;
using FactoryTarget::stringsAndPads;
using FactoryTarget::synths;
using FactoryTarget::vocals;

// A shorter name for stringsAndPads that keeps the target column of the tables narrow. It is an
// int with the same value, so rows using either name give the same target.
constexpr int stringsPads = stringsAndPads;

// One preset written out by hand. The rows are filled by position, and target, kind, recipe and
// style are four ints in a row, so swapping two of them in a table line still compiles and
// silently describes a different preset. Plain pointers to string literals and numbers let the
// whole table be constexpr; buildDescriptors copies the text into strings that the descriptors
// own.
struct DescriptorRow
{
    // Menu-like path with levels parted by " > ", two levels deep in "Bass > Basic" and three in
    // "Feel Based > Movement Based > Bass". The exact text is also the key under which
    // buildDescriptors numbers the rows, so a difference of one character or space starts a
    // separate category whose count begins again at 0.
    const char* category;
    const char* name;
    // A FactoryTarget value kept as an int. It is set apart from the category text and is not
    // derived from it: "Chrome Bus" sits in "Style Based > Electro" with target mixBus, while its
    // neighbour "Voltage Vocal" has target vocals.
    int target;
    // A FactoryKind value kept as an int. The category does not settle it either: "Bass > Reese
    // Range" runs through basic, saturation, movement and complex within its six rows, so a new
    // row needs its kind chosen on its own account.
    int kind;
    // Number from 0 to 17 in both tables, passed on unchanged to the descriptor. It does not
    // identify a preset: recipe 17 appears under bass, drums, synths, vocals and pads, and with
    // several kinds, so it has meaning only together with the other columns.
    int recipe;
    // Number from 0 to 9. Inside "Style Based" every category keeps to one value, from 1 for Drum
    // & Bass / Jungle to 9 for Afrobeats / Amapiano. Most other rows here hold 0, but two
    // sidechain rows borrow a style: "Four-on-the-Floor Pump" has 3, as House does, and "Ghost
    // Kick Pocket" has 1.
    int style;
    // Fraction that runs from 0.20 to 0.92 in this table. In the three numbered ranges (Reese,
    // 808, Lead) it climbs with each row, for example 0.24, 0.36, 0.50, 0.64, 0.78, 0.92 for Reese
    // 1 to 6, so reordering those rows would break the rise as well as the numbers in their names.
    float intensity;
    // Null in rows 0 to 138 and set from row 139, "Sub Translation Guard", onwards. The build
    // tests for null before making a string, and a row without text ends up with an empty
    // description rather than a generated one.
    const char* description;   // null: no authored description
};

// Rows 0 to 216, in bank order. Rows 217 to 384 (the "Genre Toolkit") follow from the two tables below.
constexpr DescriptorRow descriptorRows[] = {
    // category                                      name                           target       kind        rec sty  intensity
    { "Bass > Basic",                                "Sub Foundation",              bass,        basic,       0, 0, 0.30f, nullptr },
    { "Bass > Basic",                                "808 Chest",                   bass,        basic,       1, 0, 0.46f, nullptr },
    { "Bass > Basic",                                "Reese Tamer",                 bass,        basic,       2, 0, 0.52f, nullptr },
    { "Bass > Basic",                                "Bassline Focus",              bass,        basic,      14, 0, 0.42f, nullptr },
    { "Bass > Complex",                              "Neuro Vowel Engine",          bass,        complex,     6, 0, 0.78f, nullptr },
    { "Bass > Complex",                              "Reese Orbit",                 bass,        complex,    17, 0, 0.70f, nullptr },
    { "Bass > Complex",                              "Sub Harmonic Motion",         bass,        complex,    10, 0, 0.60f, nullptr },
    { "Bass > Complex",                              "Drop Transformer",            bass,        complex,    12, 0, 0.86f, nullptr },
    { "Drums > Basic",                               "Kick Chest & Click",          drums,       basic,       3, 0, 0.44f, nullptr },
    { "Drums > Basic",                               "Snare Body & Snap",           drums,       basic,       4, 0, 0.40f, nullptr },
    { "Drums > Basic",                               "Breakbeat Cohesion",          drums,       basic,       8, 0, 0.48f, nullptr },
    { "Drums > Basic",                               "Hat Silk",                    drums,       basic,       0, 0, 0.34f, nullptr },
    { "Drums > Complex",                             "Transient Morph Matrix",      drums,       complex,     3, 0, 0.72f, nullptr },
    { "Drums > Complex",                             "Ghost Note Animator",         drums,       complex,    17, 0, 0.66f, nullptr },
    { "Drums > Complex",                             "Breakbeat Reshaper",          drums,       complex,     7, 0, 0.76f, nullptr },
    { "Drums > Complex",                             "Reactive Drum Heat",          drums,       complex,    12, 0, 0.82f, nullptr },
    { "Synths > Basic",                              "Warm Analog Sweep",           synths,      basic,       1, 0, 0.42f, nullptr },
    { "Synths > Basic",                              "Soft Acid Contour",           synths,      basic,       5, 0, 0.50f, nullptr },
    { "Synths > Basic",                              "Lead Presence",               synths,      basic,       4, 0, 0.38f, nullptr },
    { "Synths > Basic",                              "Pluck Definition",            synths,      basic,       3, 0, 0.40f, nullptr },
    { "Synths > Complex",                            "Z-Plane Prism",               synths,      complex,    13, 0, 0.74f, nullptr },
    { "Synths > Complex",                            "Arp Motion Matrix",           synths,      complex,    17, 0, 0.68f, nullptr },
    { "Synths > Complex",                            "Acid Mutation Lab",           synths,      complex,     5, 0, 0.78f, nullptr },
    { "Synths > Complex",                            "Poly Morph Performer",        synths,      complex,    10, 0, 0.72f, nullptr },
    { "Vocals > Basic",                              "Vocal Focus",                 vocals,      basic,       0, 0, 0.34f, nullptr },
    { "Vocals > Basic",                              "Air Without Sibilance",       vocals,      basic,       4, 0, 0.40f, nullptr },
    { "Vocals > Basic",                              "Intimate Warmth",             vocals,      basic,       1, 0, 0.38f, nullptr },
    { "Vocals > Basic",                              "Backing Vocal Space",         vocals,      basic,      16, 0, 0.44f, nullptr },
    { "Vocals > Complex",                            "Formant Story",               vocals,      complex,     6, 0, 0.66f, nullptr },
    { "Vocals > Complex",                            "Breath Reactive Halo",        vocals,      complex,    17, 0, 0.60f, nullptr },
    { "Vocals > Complex",                            "Vocal Chop Motion",           vocals,      complex,     3, 0, 0.70f, nullptr },
    { "Vocals > Complex",                            "Ad-Lib Orbit",                vocals,      complex,    13, 0, 0.72f, nullptr },
    { "Strings & Pads > Basic",                      "Warm Pad Bloom",              stringsPads, basic,       1, 0, 0.40f, nullptr },
    { "Strings & Pads > Basic",                      "String Air",                  stringsPads, basic,       4, 0, 0.36f, nullptr },
    { "Strings & Pads > Basic",                      "Low-Mid Clearing",            stringsPads, basic,       0, 0, 0.34f, nullptr },
    { "Strings & Pads > Basic",                      "Wide Pad Safe",               stringsPads, basic,      16, 0, 0.46f, nullptr },
    { "Strings & Pads > Complex",                    "Cinematic Evolution",         stringsPads, complex,    10, 0, 0.68f, nullptr },
    { "Strings & Pads > Complex",                    "Bowed Shimmer Guard",         stringsPads, complex,    13, 0, 0.62f, nullptr },
    { "Strings & Pads > Complex",                    "Slow-Bloom Halo",             stringsPads, complex,    17, 0, 0.66f, nullptr },
    { "Strings & Pads > Complex",                    "Orchestra Depth Morph",       stringsPads, complex,     2, 0, 0.64f, nullptr },
    { "Style Based > Drum & Bass / Jungle",          "Amen Pressure",               drums,       style,       3, 1, 0.74f, nullptr },
    { "Style Based > Drum & Bass / Jungle",          "Reese Pressure Chamber",      bass,        style,       6, 1, 0.78f, nullptr },
    { "Style Based > Drum & Bass / Jungle",          "174 Ghost Pump",              drums,       style,       9, 1, 0.72f, nullptr },
    { "Style Based > Drum & Bass / Jungle",          "Jungle Dust",                 drums,       style,      15, 1, 0.68f, nullptr },
    { "Style Based > Drum & Bass / Jungle",          "Liquid Pad Motion",           stringsPads, style,      10, 1, 0.62f, nullptr },
    { "Style Based > Electro",                       "Robot Funk Bass",             bass,        style,       6, 2, 0.72f, nullptr },
    { "Style Based > Electro",                       "Circuit Drum Snap",           drums,       style,       3, 2, 0.68f, nullptr },
    { "Style Based > Electro",                       "Neon Arp Grid",               synths,      style,      17, 2, 0.70f, nullptr },
    { "Style Based > Electro",                       "Voltage Vocal",               vocals,      style,       7, 2, 0.66f, nullptr },
    { "Style Based > Electro",                       "Chrome Bus",                  mixBus,      style,       8, 2, 0.58f, nullptr },
    { "Style Based > House",                         "Kick-Bass Pocket",            mixBus,      style,       9, 3, 0.64f, nullptr },
    { "Style Based > House",                         "Piano Lift",                  synths,      style,       4, 3, 0.58f, nullptr },
    { "Style Based > House",                         "Organ Warmth",                synths,      style,       1, 3, 0.58f, nullptr },
    { "Style Based > House",                         "French Filter Bus",           mixBus,      style,      11, 3, 0.70f, nullptr },
    { "Style Based > House",                         "Deep House Breath",           stringsPads, style,      10, 3, 0.60f, nullptr },
    { "Style Based > EDM",                           "Supersaw Space Guard",        synths,      style,      16, 4, 0.70f, nullptr },
    { "Style Based > EDM",                           "Build Tension",               synths,      style,      17, 4, 0.76f, nullptr },
    { "Style Based > EDM",                           "Drop Contrast",               mixBus,      style,       3, 4, 0.80f, nullptr },
    { "Style Based > EDM",                           "Festival Bass Edge",          bass,        style,      12, 4, 0.82f, nullptr },
    { "Style Based > EDM",                           "Mainstage Vocal Lift",        vocals,      style,       4, 4, 0.68f, nullptr },
    { "Style Based > Hip-Hop / Boom Bap",            "Boom Bap Knock",              drums,       style,       3, 5, 0.66f, nullptr },
    { "Style Based > Hip-Hop / Boom Bap",            "12-Bit Sampler Dust",         drums,       style,      15, 5, 0.64f, nullptr },
    { "Style Based > Hip-Hop / Boom Bap",            "808 Chest Weight",            bass,        style,       1, 5, 0.64f, nullptr },
    { "Style Based > Hip-Hop / Boom Bap",            "Sample Darkener",             mixBus,      style,       2, 5, 0.58f, nullptr },
    { "Style Based > Hip-Hop / Boom Bap",            "Old-School Vocal Grain",      vocals,      style,      11, 5, 0.62f, nullptr },
    { "Style Based > Reggae / Dancehall",            "Sound System Sub",            bass,        style,       1, 6, 0.62f, nullptr },
    { "Style Based > Reggae / Dancehall",            "Skank Snap",                  synths,      style,       3, 6, 0.56f, nullptr },
    { "Style Based > Reggae / Dancehall",            "One Drop Pocket",             drums,       style,       9, 6, 0.60f, nullptr },
    { "Style Based > Reggae / Dancehall",            "Dub Vocal Tunnel",            vocals,      style,       6, 6, 0.64f, nullptr },
    { "Style Based > Reggae / Dancehall",            "Dancehall Bounce",            mixBus,      style,      17, 6, 0.66f, nullptr },
    { "Style Based > UK Garage / 2-Step",            "Two-Step Drum Swing",         drums,       style,      17, 7, 0.68f, nullptr },
    { "Style Based > UK Garage / 2-Step",            "Garage Wob Pocket",           bass,        style,       9, 7, 0.70f, nullptr },
    { "Style Based > UK Garage / 2-Step",            "Chopped Vocal Space",         vocals,      style,      16, 7, 0.64f, nullptr },
    { "Style Based > UK Garage / 2-Step",            "Speed Garage Chords",         synths,      style,       1, 7, 0.66f, nullptr },
    { "Style Based > Techno",                        "Rolling Low-End",             bass,        style,      14, 8, 0.68f, nullptr },
    { "Style Based > Techno",                        "Warehouse Drive",             drums,       style,      12, 8, 0.74f, nullptr },
    { "Style Based > Techno",                        "Hypnotic Pulse",              synths,      style,      17, 8, 0.70f, nullptr },
    { "Style Based > Techno",                        "Rumble Lock",                 mixBus,      style,       2, 8, 0.66f, nullptr },
    { "Style Based > Afrobeats / Amapiano",          "Log Drum Weight",             bass,        style,       3, 9, 0.62f, nullptr },
    { "Style Based > Afrobeats / Amapiano",          "Shaker Silk",                 drums,       style,       4, 9, 0.54f, nullptr },
    { "Style Based > Afrobeats / Amapiano",          "Piano Warmth",                synths,      style,       1, 9, 0.56f, nullptr },
    { "Style Based > Afrobeats / Amapiano",          "Bounce Pocket",               mixBus,      style,       9, 9, 0.60f, nullptr },
    { "Feel Based > Movement Based > Bass",          "Sub Tide",                    bass,        movement,   10, 0, 0.54f, nullptr },
    { "Feel Based > Movement Based > Bass",          "Wobble With Weight",          bass,        movement,    6, 0, 0.70f, nullptr },
    { "Feel Based > Movement Based > Bass",          "Reese Phrase Runner",         bass,        movement,   17, 0, 0.76f, nullptr },
    { "Feel Based > Movement Based > Drums",         "Ghost Groove",                drums,       movement,    3, 0, 0.62f, nullptr },
    { "Feel Based > Movement Based > Drums",         "Breakbeat Swing Engine",      drums,       movement,   17, 0, 0.70f, nullptr },
    { "Feel Based > Movement Based > Drums",         "Percussion Shape Shifter",    drums,       movement,    7, 0, 0.72f, nullptr },
    { "Feel Based > Movement Based > Vocals",        "Breath Wave",                 vocals,      movement,   10, 0, 0.56f, nullptr },
    { "Feel Based > Movement Based > Vocals",        "Phrase Formant Dance",        vocals,      movement,    6, 0, 0.68f, nullptr },
    { "Feel Based > Movement Based > Vocals",        "Ad-Lib Call Back",            vocals,      movement,   17, 0, 0.70f, nullptr },
    { "Feel Based > Movement Based > Synths",        "Clockwork Arp",               synths,      movement,    3, 0, 0.64f, nullptr },
    { "Feel Based > Movement Based > Synths",        "Morphing Sequence",           synths,      movement,    5, 0, 0.72f, nullptr },
    { "Feel Based > Movement Based > Synths",        "Four-Bar Transformer",        synths,      movement,   17, 0, 0.76f, nullptr },
    { "Feel Based > Movement Based > Strings & Pads", "Slow Halo Drift",            stringsPads, movement,   10, 0, 0.56f, nullptr },
    { "Feel Based > Movement Based > Strings & Pads", "Evolving String Bed",        stringsPads, movement,    2, 0, 0.62f, nullptr },
    { "Feel Based > Movement Based > Strings & Pads", "Cinematic Four-Bar Arc",     stringsPads, movement,   13, 0, 0.68f, nullptr },
    { "Feel Based > Saturation & Drive > Bass",      "Sub Harmonic Heat",           bass,        saturation,  1, 0, 0.58f, nullptr },
    { "Feel Based > Saturation & Drive > Bass",      "Reese Iron",                  bass,        saturation,  7, 0, 0.72f, nullptr },
    { "Feel Based > Saturation & Drive > Bass",      "Bass Rage Safe",              bass,        saturation, 12, 0, 0.82f, nullptr },
    { "Feel Based > Saturation & Drive > Drums",     "Kick Iron",                   drums,       saturation,  3, 0, 0.62f, nullptr },
    { "Feel Based > Saturation & Drive > Drums",     "Crunchy Break Box",           drums,       saturation, 11, 0, 0.72f, nullptr },
    { "Feel Based > Saturation & Drive > Drums",     "Drum Bus Furnace",            drums,       saturation, 12, 0, 0.82f, nullptr },
    { "Feel Based > Saturation & Drive > Vocals",    "Vocal Velvet Drive",          vocals,      saturation,  1, 0, 0.52f, nullptr },
    { "Feel Based > Saturation & Drive > Vocals",    "Radio Grain",                 vocals,      saturation, 11, 0, 0.62f, nullptr },
    { "Feel Based > Saturation & Drive > Vocals",    "Ad-Lib Overload Safe",        vocals,      saturation,  7, 0, 0.72f, nullptr },
    { "Feel Based > Saturation & Drive > Synths",    "Analog Synth Heat",           synths,      saturation,  1, 0, 0.56f, nullptr },
    { "Feel Based > Saturation & Drive > Synths",    "Acid Drive Rail",             synths,      saturation,  5, 0, 0.70f, nullptr },
    { "Feel Based > Saturation & Drive > Synths",    "Lead Burn Safe",              synths,      saturation, 12, 0, 0.78f, nullptr },
    { "Feel Based > Saturation & Drive > Strings & Pads", "Tape-Warm Strings",      stringsPads, saturation,  1, 0, 0.48f, nullptr },
    { "Feel Based > Saturation & Drive > Strings & Pads", "Pad Ember",              stringsPads, saturation, 11, 0, 0.58f, nullptr },
    { "Feel Based > Saturation & Drive > Strings & Pads", "Cinematic Grain Bed",    stringsPads, saturation,  7, 0, 0.64f, nullptr },
    { "Feel Based > Stereo Width Driven > Bass",     "Mono Sub Wide Top",           bass,        width,      16, 0, 0.54f, nullptr },
    { "Feel Based > Stereo Width Driven > Bass",     "Reese Centre Lock",           bass,        width,      17, 0, 0.66f, nullptr },
    { "Feel Based > Stereo Width Driven > Bass",     "Sub Anchor, Living Sides",    bass,        width,      14, 0, 0.72f, nullptr },
    { "Feel Based > Stereo Width Driven > Drums",    "Centre Punch, Wide Air",      drums,       width,      16, 0, 0.56f, nullptr },
    { "Feel Based > Stereo Width Driven > Drums",    "Cymbal Halo Control",         drums,       width,       4, 0, 0.62f, nullptr },
    { "Feel Based > Stereo Width Driven > Drums",    "Mono-Ready Breaks",           drums,       width,      17, 0, 0.70f, nullptr },
    { "Feel Based > Stereo Width Driven > Vocals",   "Lead Centre Halo",            vocals,      width,      16, 0, 0.52f, nullptr },
    { "Feel Based > Stereo Width Driven > Vocals",   "Backing Vocal Auto-Space",    vocals,      width,       4, 0, 0.60f, nullptr },
    { "Feel Based > Stereo Width Driven > Vocals",   "Vocal Centre Recovery",       vocals,      width,      17, 0, 0.68f, nullptr },
    { "Feel Based > Stereo Width Driven > Synths",   "Mono-Ready Synth",            synths,      width,      16, 0, 0.58f, nullptr },
    { "Feel Based > Stereo Width Driven > Synths",   "Supersaw Width Balance",      synths,      width,      13, 0, 0.66f, nullptr },
    { "Feel Based > Stereo Width Driven > Synths",   "Arp Orbit Control",           synths,      width,      17, 0, 0.70f, nullptr },
    { "Feel Based > Stereo Width Driven > Strings & Pads", "Pad Centre Anchor",     stringsPads, width,      16, 0, 0.56f, nullptr },
    { "Feel Based > Stereo Width Driven > Strings & Pads", "String Halo, Solid Core", stringsPads, width,    13, 0, 0.62f, nullptr },
    { "Feel Based > Stereo Width Driven > Strings & Pads", "Cinematic Width Balance", stringsPads, width,    17, 0, 0.68f, nullptr },
    { "Mix & Utility > Low-End Control",             "Sub Mono Guard",              bass,        utility,    14, 0, 0.44f, nullptr },
    { "Mix & Utility > Low-End Control",             "Kick-Bass Space Maker",       mixBus,      utility,     9, 0, 0.52f, nullptr },
    { "Mix & Utility > Low-End Control",             "Low-Mid Mud Resolver",        mixBus,      utility,     0, 0, 0.46f, nullptr },
    { "Mix & Utility > Dynamics & Glue",             "Transient Keeper",            drums,       utility,     3, 0, 0.44f, nullptr },
    { "Mix & Utility > Dynamics & Glue",             "Peak Tamer",                  mixBus,      utility,    14, 0, 0.50f, nullptr },
    { "Mix & Utility > Dynamics & Glue",             "Open Bus Glue",               mixBus,      utility,     8, 0, 0.46f, nullptr },
    { "Mix & Utility > Sidechain & Pump",            "Four-on-the-Floor Pump",      mixBus,      utility,     9, 3, 0.58f, nullptr },
    { "Mix & Utility > Sidechain & Pump",            "Ghost Kick Pocket",           bass,        utility,     9, 1, 0.56f, nullptr },
    { "Mix & Utility > Sidechain & Pump",            "Vocal Pocket Maker",          vocals,      utility,     9, 0, 0.48f, nullptr },
    { "Mix & Utility > Output Safety",               "Wide Mix Guard",              mixBus,      utility,    16, 0, 0.46f, nullptr },
    { "Mix & Utility > Output Safety",               "Gentle Peak Catch",           mixBus,      utility,     0, 0, 0.42f, nullptr },
    { "Mix & Utility > Output Safety",               "Club Peak Guard",             mixBus,      utility,    12, 0, 0.58f, nullptr },
    { "Bass > Basic",      "Sub Translation Guard",     bass, basic,    1, 0, 0.32f, "Adds restrained upper weight so deep subs translate on small speakers without loosening the fundamental." },
    { "Bass > Basic",      "Kick-Safe Bass Pocket",     bass, basic,   14, 0, 0.34f, "Tucks the bass just under the kick so both keep their own space in the low end." },
    { "Bass > Basic",      "Dub Bass Roundness",        bass, basic,    1, 0, 0.38f, "Rounds off the attack and thickens the body for a warm, speaker-friendly dub bass." },
    { "Bass > Basic",      "Reese Midrange Tidy",       bass, basic,    2, 0, 0.36f, "Smooths the crowded midrange of a detuned bass while keeping its movement audible." },
    { "Bass > Basic",      "Bass Pluck Definition",     bass, basic,    3, 0, 0.38f, "Sharpens the front edge of plucked bass notes so each one reads clearly in a busy mix." },
    { "Bass > Basic",      "Clean Low-End Settle",      bass, basic,    0, 0, 0.28f, "Settles the low end with a gentle, clean filter that leaves the character of the part intact." },
    { "Bass > Complex",    "Controlled Growl Motion",   bass, complex,  6, 0, 0.46f, "Lets a bass growl breathe through vowel-like movement without its level jumping around." },
    { "Bass > Complex",    "Evolving Reese Focus",      bass, complex, 17, 0, 0.52f, "Keeps a detuned bass focused while slow motion shifts its colour from bar to bar." },
    { "Bass > Complex",    "Subtle Sub Movement",       bass, complex, 10, 0, 0.38f, "Adds a slow, barely noticed drift to the upper bass so long notes never sit still." },
    { "Bass > Complex",    "Bass Call-and-Response",    bass, complex, 17, 0, 0.48f, "Alternates a darker and a brighter voicing so bass phrases seem to answer each other." },
    { "Bass > Complex",    "Mid-Bass Phrase Lift",      bass, complex,  3, 0, 0.44f, "Lifts the mid-bass on each phrase start and relaxes it as the notes sustain." },
    { "Bass > Complex",    "Dark Bass Rotation",        bass, complex,  2, 0, 0.42f, "Rotates a dark bass through softened filter shapes for a deep, moving undertone." },
    { "Drums > Basic",     "Kick Weight Control",       drums, basic,   3, 0, 0.36f, "Balances kick weight against click so the drum hits hard without booming." },
    { "Drums > Basic",     "Snare Crack Balance",       drums, basic,   4, 0, 0.32f, "Brings the crack of the snare forward while keeping its body in proportion." },
    { "Drums > Basic",     "Tom Body Polish",           drums, basic,   1, 0, 0.34f, "Polishes tom resonance into a round, even body that sits behind the kit." },
    { "Drums > Basic",     "Percussion Clarity",        drums, basic,   0, 0, 0.28f, "Clears small percussion of mud so shakers and clicks stay articulate." },
    { "Drums > Basic",     "Cymbal Edge Softener",      drums, basic,   2, 0, 0.30f, "Takes the glassy edge off cymbals and hats without dulling their shimmer." },
    { "Drums > Basic",     "Drum Bus Tightener",        drums, basic,  14, 0, 0.36f, "Tightens the low end of a drum bus so the groove feels firm and controlled." },
    { "Drums > Complex",   "Kick Envelope Motion",      drums, complex, 3, 0, 0.42f, "Follows each kick with a short filter movement that adds snap and then gets out of the way." },
    { "Drums > Complex",   "Ghost Snare Lift",          drums, complex, 17, 0, 0.44f, "Brings quiet ghost notes up in colour so the groove between the backbeats comes alive." },
    { "Drums > Complex",   "Tom Morph Movement",        drums, complex, 10, 0, 0.40f, "Slowly morphs tom fills between tones so repeated rolls never sound identical." },
    { "Drums > Complex",   "Percussion Conversation",   drums, complex, 17, 0, 0.46f, "Sets layered percussion parts talking through gentle, rhythmic filter motion." },
    { "Drums > Complex",   "Break Fill Animator",       drums, complex, 7, 0, 0.44f, "Adds light grit and motion to breaks and fills so transitions carry more energy." },
    { "Drums > Complex",   "Cymbal Motion Guard",       drums, complex, 4, 0, 0.36f, "Moves the air of the cymbals gently while guarding against harsh peaks." },
    { "Synths > Basic",    "Soft Lead Polish",          synths, basic,  0, 0, 0.30f, "Polishes a lead synth with a soft top end that stays clear in front of the mix." },
    { "Synths > Basic",    "Pluck Body Focus",          synths, basic,  3, 0, 0.34f, "Focuses the body of plucked synths so their attack and tone land together." },
    { "Synths > Basic",    "Chord Warmth Control",      synths, basic,  1, 0, 0.34f, "Warms up synth chords while keeping the low mids from clouding the arrangement." },
    { "Synths > Basic",    "Digital Edge Softener",     synths, basic,  2, 0, 0.32f, "Softens the brittle edge of digital synths into a smoother, more analog top." },
    { "Synths > Basic",    "Bright Pad-Lead Balance",   synths, basic,  4, 0, 0.30f, "Adds air to bright pads and leads without letting them turn thin or sharp." },
    { "Synths > Basic",    "Mono-Friendly Synth Width", synths, basic, 16, 0, 0.34f, "Widens a synth part in a way that still folds down cleanly to mono." },
    { "Synths > Complex",  "Gentle Vowel Motion",       synths, complex, 6, 0, 0.40f, "Gives held synth notes a gentle vowel movement that never becomes a wah." },
    { "Synths > Complex",  "Arp Phase Journey",         synths, complex, 17, 0, 0.44f, "Takes an arpeggio on a slow journey through phase and filter colour." },
    { "Synths > Complex",  "Evolving Chord Colour",     synths, complex, 10, 0, 0.42f, "Lets long chords evolve in colour over several bars while their level stays steady." },
    { "Synths > Complex",  "Lead Call Motion",          synths, complex, 3, 0, 0.40f, "Shapes each lead phrase with a short push of brightness that follows the playing." },
    { "Synths > Complex",  "Glassy Motion Guard",       synths, complex, 13, 0, 0.36f, "Adds glassy shimmer and movement to synths while keeping their highs under control." },
    { "Synths > Complex",  "Dark Sequence Morph",       synths, complex, 2, 0, 0.40f, "Morphs a sequence through darker filter shapes for brooding, shifting patterns." },
    { "Vocals > Basic",    "Lead Vocal Clarity",        vocals, basic,  0, 0, 0.28f, "Clears the lead vocal of low-mid clutter so every word comes through." },
    { "Vocals > Basic",    "De-Ess Air Balance",        vocals, basic,  4, 0, 0.30f, "Opens up vocal air while notching back the sibilance that usually comes with it." },
    { "Vocals > Basic",    "Rap Vocal Weight",          vocals, basic,  1, 0, 0.32f, "Gives a rap vocal more chest and authority without muddying the delivery." },
    { "Vocals > Basic",    "Vocal Harshness Softener",  vocals, basic,  2, 0, 0.30f, "Softens harsh upper mids in a vocal so loud passages stay pleasant." },
    { "Vocals > Basic",    "Doubles Separation",        vocals, basic, 16, 0, 0.34f, "Separates vocal doubles from the lead by giving them their own width and tone." },
    { "Vocals > Basic",    "Spoken Word Focus",         vocals, basic, 14, 0, 0.30f, "Focuses spoken word on intelligibility with a tidy, controlled low end." },
    { "Vocals > Complex",  "Gentle Formant Motion",     vocals, complex, 6, 0, 0.36f, "Moves the vocal formants gently for a subtle, animated character." },
    { "Vocals > Complex",  "Hook Lift Motion",          vocals, complex, 10, 0, 0.40f, "Lifts a vocal hook with a slow swell of brightness across the phrase." },
    { "Vocals > Complex",  "Ad-Lib Texture Travel",     vocals, complex, 17, 0, 0.42f, "Sends ad-libs travelling through changing textures so they sit apart from the lead." },
    { "Vocals > Complex",  "Harmony Morph Bed",         vocals, complex, 13, 0, 0.36f, "Turns stacked harmonies into a soft, shimmering bed that moves behind the lead." },
    { "Vocals > Complex",  "Whisper Detail Motion",     vocals, complex, 4, 0, 0.34f, "Brings out the breath and detail of whispered vocals with light, airy motion." },
    { "Vocals > Complex",  "Rap Chop Animator",         vocals, complex, 3, 0, 0.38f, "Animates chopped rap vocals with punchy, rhythmic filter accents." },
    { "Strings & Pads > Basic", "Pad Low-Mid Space",    stringsPads, basic,  0, 0, 0.28f, "Carves space in the low mids of a pad so bass and vocals have room." },
    { "Strings & Pads > Basic", "String Warmth Bed",    stringsPads, basic,  1, 0, 0.30f, "Warms a string section into a full, soft bed under the arrangement." },
    { "Strings & Pads > Basic", "Pad Brightness Guard", stringsPads, basic,  2, 0, 0.30f, "Keeps a bright pad from competing with the top line by easing its highs." },
    { "Strings & Pads > Basic", "Soft Shimmer Control", stringsPads, basic, 13, 0, 0.30f, "Adds a controlled shimmer to pads and strings without hissing highs." },
    { "Strings & Pads > Basic", "Mono-Compatible Pad Width", stringsPads, basic, 16, 0, 0.34f, "Spreads a pad wide while keeping its centre solid when summed to mono." },
    { "Strings & Pads > Basic", "Arrangement Pocket",   stringsPads, basic, 14, 0, 0.30f, "Sits a pad in its own pocket of the arrangement with a tidy low end." },
    { "Strings & Pads > Complex", "Slow Chord Evolution", stringsPads, complex, 10, 0, 0.38f, "Lets sustained chords evolve slowly through the morph field over many bars." },
    { "Strings & Pads > Complex", "Bowed Motion Layer", stringsPads, complex, 17, 0, 0.40f, "Adds the gentle rise and fall of a bow to string layers and long pads." },
    { "Strings & Pads > Complex", "Ambient Colour Drift", stringsPads, complex, 13, 0, 0.36f, "Drifts an ambient pad through airy colours for a floating, unsettled mood." },
    { "Strings & Pads > Complex", "Dark Scene Movement", stringsPads, complex, 2, 0, 0.36f, "Moves a dark pad slowly between muted shades for tense scenes." },
    { "Strings & Pads > Complex", "Gentle Harmonic Tide", stringsPads, complex, 1, 0, 0.38f, "Raises and lowers warm harmonics like a tide beneath the music." },
    { "Strings & Pads > Complex", "Transition Bed Morph", stringsPads, complex, 17, 0, 0.42f, "Morphs a pad bed steadily so it can carry a transition between sections." },
    { "Bass > Reese Range", "Reese 1 - Clean Foundation", bass, basic,      0, 0, 0.24f, "Starts the Reese range with a clean, steady foundation and only a hint of detune colour." },
    { "Bass > Reese Range", "Reese 2 - Weight & Growl",   bass, basic,      1, 0, 0.36f, "Adds weight and a first growl to the Reese while keeping the low end solid." },
    { "Bass > Reese Range", "Reese 3 - Iron Layers",      bass, saturation, 7, 0, 0.50f, "Layers iron-hard drive onto the Reese for a gritty, forward midrange." },
    { "Bass > Reese Range", "Reese 4 - Phrase Wobble",    bass, movement,   6, 0, 0.64f, "Sets the Reese wobbling along a drawn multi-bar phrase." },
    { "Bass > Reese Range", "Reese 5 - Neuro Motion",     bass, complex,   17, 0, 0.78f, "Drives the Reese with neuro-style motion across the whole morph field." },
    { "Bass > Reese Range", "Reese 6 - Mutation Engine",  bass, complex,   12, 0, 0.92f, "Pushes the Reese into constant mutation with heavy heat and deep modulation." },
    { "Bass > 808 Range",   "808 1 - Pure Sub",           bass, basic,      0, 0, 0.20f, "Keeps the 808 as a pure, clean sub with nothing added above it." },
    { "Bass > 808 Range",   "808 2 - Chest Weight",       bass, basic,      1, 0, 0.34f, "Adds chest weight and a little boost to the 808 body." },
    { "Bass > 808 Range",   "808 3 - Speaker Knock",      bass, saturation, 3, 0, 0.48f, "Gives the 808 a saturated knock that cuts through small speakers." },
    { "Bass > 808 Range",   "808 4 - Sliding Pulse",      bass, movement,  14, 0, 0.62f, "Pulses the 808 along a phrase so slides and long notes keep moving." },
    { "Bass > 808 Range",   "808 5 - Harmonic Talk",      bass, complex,    6, 0, 0.76f, "Makes the 808 talk with vowel-like harmonics over its sub." },
    { "Bass > 808 Range",   "808 6 - Distorted Evolution", bass, complex,  12, 0, 0.90f, "Evolves the 808 through heavy distortion and restless motion." },
    { "Synths > Lead Range", "Lead 1 - Clean Focus",      synths, basic,    0, 0, 0.22f, "Starts the lead range with a clean, focused tone and a soft top." },
    { "Synths > Lead Range", "Lead 2 - Analog Presence",  synths, basic,    1, 0, 0.36f, "Gives the lead analog warmth and presence in the upper mids." },
    { "Synths > Lead Range", "Lead 3 - Driven Edge",      synths, saturation, 3, 0, 0.50f, "Drives the lead into a bright, edgy tone that stays under control." },
    { "Synths > Lead Range", "Lead 4 - Rhythmic Gesture", synths, movement, 17, 0, 0.64f, "Shapes the lead with a rhythmic gesture drawn over several bars." },
    { "Synths > Lead Range", "Lead 5 - Vowel Performer",  synths, complex,  6, 0, 0.78f, "Turns the lead into a vowel performer with expressive formant motion." },
    { "Synths > Lead Range", "Lead 6 - Prism Mutation",   synths, complex, 12, 0, 0.92f, "Splits the lead into a mutating prism of heat, colour and motion." },
};

// The "Genre Toolkit" block: seven groups of the same 24 rows, groups in this order.
struct GenreGroupRow
{
    // Used twice for each generated preset: in front of the style name, as in "Horns - Funk Snap",
    // and as the last level of the category, as in "Genre Toolkit > Horns". Renaming a group
    // therefore changes 24 names and one category together.
    const char* group;
    // Several groups may share a target. Leads, Pianos and Tonal are all synths, and Horns use the
    // strings and pads target, so the target alone cannot tell which group a descriptor came from;
    // the category can.
    int target;
    // Wording for the instrument inside the generated sentence. The general word for the target
    // would not do here: Leads, Pianos and Tonal would all read "synths", and Horns would read
    // "strings and pads". It is lower case and takes no article because it follows " for " in
    // mid-sentence.
    const char* descriptionWord;
};

// The order of the groups fixes the bank positions of the generated presets. With 217 rows before
// them and 24 rows per group, a preset sits at 217 + 24 * group + row: Bass fills 217 to 240,
// Drums 241 to 264, and Tonal, the seventh, 361 to 384. Moving a group moves its whole block, and
// a new group adds 24 presets.
constexpr GenreGroupRow genreGroupRows[] = {
    { "Bass",   bass,        "bass" },
    { "Drums",  drums,       "drums" },
    { "Vocals", vocals,      "vocals" },
    { "Leads",  synths,      "lead synths" },
    { "Pianos", synths,      "pianos" },
    { "Horns",  stringsPads, "horns" },
    { "Tonal",  synths,      "tonal instruments" },
};

// The part of a generated preset that does not depend on the instrument. Kind, recipe, style and
// intensity are the same for all seven groups, so "Bass - Trap Knock" and "Pianos - Trap Knock"
// differ only in name, category, target and description.
struct GenreStyleRow
{
    // Appears as written after the group name, and in ASCII lower case inside the description, so
    // "Jazz Colour" is shown in the name and "jazz colour" in the sentence.
    const char* styleName;
    // Besides going to the descriptor, this is the index into genreKindSentences, which is read
    // without a range check. That table has six entries and stops at width, so a row here must not
    // use utility unless a sentence for it is added first.
    int kind;
    int recipe;
    // Takes the same numbers as the style column of the hand-written rows, so related genres share
    // one: "Trap Knock" and "R&B Silk" both use 5, the value of the Hip-Hop / Boom Bap category.
    // "Jazz Colour", "Cinematic Bloom" and "Experimental Mutation" hold 0.
    int style;
    float intensity;
};

// One line here yields seven presets, one per group. The number at the end of each line is the
// row's index, which also becomes the ordinal inside its category. Inserting a line moves
// everything behind it: with 25 rows the Drums block would start at 242 instead of 241, and the
// total would grow by 7, which factoryPresetDescriptorCount has to follow.
constexpr GenreStyleRow genreStyleRows[] = {
    { "D&B Pressure",          complex,    17, 1, 0.72f },   // 0
    { "Jungle Roll",           movement,    3, 1, 0.68f },   // 1
    { "House Pocket",          style,       9, 3, 0.58f },   // 2
    { "Deep House Round",      basic,       1, 3, 0.38f },   // 3
    { "Techno Rumble",         style,       2, 8, 0.66f },   // 4
    { "Electro Bite",          saturation,  7, 2, 0.62f },   // 5
    { "EDM Drop",              complex,    12, 4, 0.78f },   // 6
    { "Hip-Hop Weight",        basic,       3, 5, 0.44f },   // 7
    { "Trap Knock",            saturation,  3, 5, 0.60f },   // 8
    { "Boom Bap Dust",         basic,      15, 5, 0.46f },   // 9
    { "UKG Swing",             style,      17, 7, 0.64f },   // 10
    { "Amapiano Log",          style,       3, 9, 0.60f },   // 11
    { "Afrobeats Bounce",      movement,   17, 9, 0.58f },   // 12
    { "Dancehall Motion",      style,       9, 6, 0.60f },   // 13
    { "Reggae Dub",            basic,       1, 6, 0.42f },   // 14
    { "Acid Motion",           movement,    5, 2, 0.70f },   // 15
    { "Synthwave Warmth",      basic,      11, 2, 0.44f },   // 16
    { "Pop Focus",             basic,       0, 4, 0.32f },   // 17
    { "R&B Silk",              width,      16, 5, 0.48f },   // 18
    { "Soul Vintage",          saturation, 11, 5, 0.54f },   // 19
    { "Funk Snap",             basic,       3, 2, 0.46f },   // 20
    { "Jazz Colour",           basic,       1, 0, 0.36f },   // 21
    { "Cinematic Bloom",       complex,    10, 0, 0.64f },   // 22
    { "Experimental Mutation", complex,    17, 0, 0.86f },   // 23
};

// The opening of a Genre Toolkit description, by kind.
constexpr const char* genreKindSentences[] = {
    "Provides an immediate transport-independent tonal treatment",      // basic
    "Uses dual modulation, envelope response and the full morph field", // complex
    "Applies genre-clocked motion with useful performance macros",      // style
    "Draws a smoothed multi-bar phrase through filter colour",          // movement
    "Adds oversampled harmonic drive with level-managed output",        // saturation
    "Opens the upper image while protecting centre and mono bass",      // width
};

// Indexed directly by the target number, so the entries must stand in the order of the
// FactoryTarget values; a wrong order compiles and simply returns the wrong word. The lookup takes
// its upper limit from the size of this array, so an entry added at the end is reachable without
// touching the function.
constexpr const char* targetWords[] = { "bass", "drums", "synths", "vocals", "strings and pads", "mix bus" };

// Indexed by the kind number in the same order as genreKindSentences, with one more entry at the
// end for utility. The two tables have to be kept in step when a kind is added or moved. The
// phrases begin with an article and have no full stop, so they fit inside a longer sentence,
// unlike the capitalised openings in the other table.
constexpr const char* kindPhrases[] = {
    "an immediate, transport-independent starting point",
    "a playable morph, motion and macro performance system",
    "a tempo-aware style treatment",
    "a phrase-shaped movement treatment",
    "a level-aware saturation and drive treatment",
    "a reactive width treatment with automatic side-energy control",
    "a focused mix utility",
};

// ASCII lower case, so the text never depends on the system's locale.
juce::String toLowerAscii (const char* text)
{
    // Works on its own copy, because the argument points at a string literal that must not be
    // written to. The pointer must not be null, since std::string reads it up to the terminating
    // zero.
    std::string lowered (text);

    // Shifts only the letters A to Z and leaves every other character as it is. 'D' is 68, and 68
    // - 65 + 97 gives 100, which is 'd'; the '&' in "D&B Pressure" is outside the range, so the
    // result is "d&b pressure". The arithmetic is done in int, hence the cast back to char.
    for (auto& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char> (c - 'A' + 'a');

    return juce::String (lowered);
}

// Builds the complete list in two passes, first the hand-written rows and then the generated
// block, appending throughout so that the index in the result equals the bank position. It reads
// only constant tables, so each run gives the same list. Swapping the passes or sorting the result
// would renumber the bank.
std::vector<FactoryPresetDescriptor> buildDescriptors()
{
    std::vector<FactoryPresetDescriptor> descriptors;
    // Sets aside room for the whole bank, so the appends below do not have to move descriptors
    // full of strings to a larger block. This affects speed only: with too small a count the
    // vector would still grow as needed.
    descriptors.reserve (static_cast<size_t> (factoryPresetDescriptorCount));

    // Running count of rows per category for the first pass. Counting by text instead of by
    // position is needed because a category may come up again later in the table: "Bass > Basic"
    // has four rows near the top and six more after the utility rows.
    std::map<juce::String, int> rowsSeenPerCategory;

    // Keeps the table order. Each turn fills a new descriptor, so nothing carries over from the
    // row before, not even when a description is absent.
    for (const auto& row : descriptorRows)
    {
        FactoryPresetDescriptor d;
        d.name = row.name;
        d.category = row.category;
        d.target = row.target;
        d.kind = row.kind;
        d.recipe = row.recipe;
        d.style = row.style;
        d.intensity = row.intensity;
        // Gives the row its zero-based position within its category. The map creates a missing
        // entry as 0, and the postfix increment hands out the old count before raising it. "Sub
        // Foundation" gets 0, "Bassline Focus" gets 3, and "Sub Translation Guard", far down the
        // table but also in "Bass > Basic", goes on with 4. The category must already be set at
        // this point, because it is the key.
        d.ordinal = rowsSeenPerCategory[d.category]++;
        d.description = row.description != nullptr ? juce::String (row.description) : juce::String();
        // Hands the strings over to the list instead of copying them. The local descriptor must
        // not be read after this, which is why the append is the last step of the loop.
        descriptors.push_back (std::move (d));
    }

    // The outer loop runs over groups and the inner one over styles, which keeps each group's 24
    // presets together. With the loops swapped the same presets would come out, but a group would
    // be scattered over the block and the bank positions would change.
    for (const auto& group : genreGroupRows)
    {
        // Counts with an index rather than walking the rows directly, because the position itself
        // is needed for the ordinal. The array size is cast to int so that both sides of the
        // comparison are signed.
        for (int k = 0; k < static_cast<int> (std::size (genreStyleRows)); ++k)
        {
            const auto& row = genreStyleRows[k];

            FactoryPresetDescriptor d;
            // The first piece has to be made a juce::String, since two plain character pointers
            // cannot be joined with +. Group 1 with row 8 gives "Drums - Trap Knock", which lands
            // at 217 + 24 + 8 = 249.
            d.name = juce::String (group.group) + " - " + row.styleName;
            d.category = juce::String ("Genre Toolkit > ") + group.group;
            d.target = group.target;
            d.kind = row.kind;
            d.recipe = row.recipe;
            d.style = row.style;
            d.intensity = row.intensity;
            // The row index can serve as the ordinal without the map, because each group has a
            // category of its own and no hand-written row uses a "Genre Toolkit" category. "Drums
            // - Trap Knock" therefore gets 8, just as counting would have given.
            d.ordinal = k;
            // Joins the opening for the kind, the group's word and the lowered style name. For
            // Pianos with row 21, kind basic, the result is "Provides an immediate
            // transport-independent tonal treatment for pianos in a jazz colour production
            // context." The text is made only from the tables, so editing an opening sentence
            // changes the description of every generated preset of that kind.
            d.description = juce::String (genreKindSentences[row.kind]) + " for " + group.descriptionWord
                          + " in a " + toLowerAscii (row.styleName) + " production context.";
            descriptors.push_back (std::move (d));
        }
    }

    // Ties the tables to the published count: 217 written rows plus 7 * 24 = 168 generated ones
    // make 385. Adding or removing a row without changing the constant stops here in a debug
    // build; a release build normally leaves the check out and returns the list at whatever length
    // it has.
    jassert (static_cast<int> (descriptors.size()) == factoryPresetDescriptorCount);
    return descriptors;
}
} // namespace descriptorTables
} // namespace

// Gives access to the one shared list. The reference stays valid until static objects are
// destroyed at program exit, and since the vector is const after construction, its elements do not
// move and references to them can be kept as long.
const std::vector<FactoryPresetDescriptor>& getFactoryPresetDescriptors()
{
    // Built on the first call and reused afterwards. The language guarantees that if several
    // threads arrive at once, one runs the build and the others wait for it. That first call
    // allocates and joins strings for the whole bank, so it is better made before any
    // time-critical work; later calls cost next to nothing.
    static const std::vector<FactoryPresetDescriptor> descriptors = descriptorTables::buildDescriptors();
    return descriptors;
}

// Maps a target number to a lower-case word without an article, and accepts any int.
juce::String getFactoryTargetWord (int target)
{
    // Tests for a negative value first and then against the array size, which is cast to int so
    // that the comparison is signed. Index 5 gives "mix bus", while -1 and 6 both give "audio".
    // Both branches are character pointers, and the chosen one is turned into a juce::String on
    // return.
    return target >= 0 && target < static_cast<int> (std::size (descriptorTables::targetWords)) ? descriptorTables::targetWords[target] : "audio";
}

// Works like getFactoryTargetWord, but for kinds: any int is accepted, and the result is a phrase
// with its own article, ready to be placed inside a sentence.
juce::String getFactoryKindPhrase (int kind)
{
    // The array has seven entries, so 0 to 6 are looked up and anything else, such as -1 or 7,
    // gives the general phrase. A kind added without a matching entry at the end of kindPhrases
    // therefore gets this fallback instead of reading past the array.
    return kind >= 0 && kind < static_cast<int> (std::size (descriptorTables::kindPhrases)) ? descriptorTables::kindPhrases[kind]
                                                                                                              : "a production-ready treatment";
}
