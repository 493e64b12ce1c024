/*
 * Holds the fixed table of filter models, where a model is known by its position and described by
 * a path, a family and variant pair and five tuning figures. Family and variant do not identify a
 * row: positions 0 and 37 both carry 0, 0, and positions 54 and 55 both carry 0, 3, so only the
 * path and the tuning tell them apart. The last path segment is not unique either, as "Notch
 * Narrow" ends both 13 and 46. Families 0 to 9 stay within variants 0 to 3, while family 10 runs
 * from 0 to 10, so variant limits depend on the family.
 */
#include "core/FilterModelCatalogue.h"

const std::vector<FilterModelDescriptor>& getModelCatalogue()
{
    // path, family, variant, gain dB, resonance scale, cutoff shift range,
    // resonance offset weight, saturation scale
    static const std::vector<FilterModelDescriptor> catalogue {
        { "Core / EQ Filters / Legacy / LP Smooth 2P",                         0,  0,   0.0f,   0.9f,   1.0f,   0.6f,   0.2f }, // 0
        { "Core / EQ Filters / Legacy / LP Smooth 4P",                         0,  1,  -1.0f,   0.8f,   1.2f,   0.7f,  0.25f }, // 1
        { "Core / EQ Filters / Legacy / LP Tight 2P",                          0,  2,   0.0f,   1.0f,   1.3f,   0.8f,   0.3f }, // 2
        { "Core / EQ Filters / Legacy / LP Tight 4P",                          0,  3,  -1.5f,  0.85f,   1.5f,   0.9f,  0.35f }, // 3
        { "Core / EQ Filters / Legacy / HP Clean 2P",                          1,  0,   0.0f,   0.9f,   1.0f,   0.6f,   0.2f }, // 4
        { "Core / EQ Filters / Legacy / HP Clean 4P",                          1,  1,  -1.0f,   0.8f,   1.2f,   0.7f,  0.25f }, // 5
        { "Core / EQ Filters / Legacy / HP Tight 2P",                          1,  2,   0.0f,   1.0f,   1.3f,   0.8f,   0.3f }, // 6
        { "Core / EQ Filters / Legacy / HP Tight 4P",                          1,  3,  -1.5f,  0.85f,   1.5f,   0.9f,  0.35f }, // 7
        { "Core / EQ Filters / Legacy / BP Wide",                              2,  0,   0.0f,   1.0f,   1.0f,   0.7f,   0.2f }, // 8
        { "Core / EQ Filters / Legacy / BP Narrow",                            2,  1,  -0.5f,   1.1f,   1.2f,   0.9f,  0.25f }, // 9
        { "Core / EQ Filters / Legacy / BP Dual",                              2,  2,  -1.0f,  0.95f,   1.1f,   0.8f,   0.3f }, // 10
        { "Core / EQ Filters / Legacy / BP Focus",                             2,  3,  -0.5f,   1.2f,   1.4f,   1.0f,  0.35f }, // 11
        { "Core / EQ Filters / Legacy / Notch Wide",                           3,  0,   0.0f,   0.9f,   1.0f,   0.6f,   0.2f }, // 12
        { "Core / EQ Filters / Legacy / Notch Narrow",                         3,  1,  -0.5f,   1.0f,   1.2f,   0.8f,  0.25f }, // 13
        { "Core / EQ Filters / Legacy / Notch Dual",                           3,  2,  -1.0f,  0.95f,   1.1f,   0.8f,   0.3f }, // 14
        { "Core / EQ Filters / Legacy / Notch Deep",                           3,  3,  -0.5f,   1.2f,   1.4f,   1.0f,  0.35f }, // 15
        { "Core / EQ Filters / Legacy / Peak Soft",                            7,  0,   0.0f,   1.0f,   1.0f,   0.9f,   0.2f }, // 16
        { "Core / EQ Filters / Legacy / Peak Sharp",                           7,  1,  -0.5f,   1.1f,   1.1f,   1.0f,  0.25f }, // 17
        { "Core / EQ Filters / Legacy / Shelf Low",                            7,  2,   0.0f,   1.0f,   1.1f,   0.8f,   0.2f }, // 18
        { "Core / EQ Filters / Legacy / Shelf High",                           7,  3,   0.0f,   1.0f,   1.1f,   0.8f,   0.2f }, // 19
        { "Core / EQ Filters / Legacy / Hybrid Tilt",                          8,  0,  -0.5f,   1.0f,   1.0f,   0.9f,   0.3f }, // 20
        { "Core / EQ Filters / Legacy / Hybrid Hollow",                        8,  1,  -0.8f,   1.0f,   1.2f,   1.0f,  0.35f }, // 21
        { "Core / EQ Filters / Legacy / Hybrid Punch",                         8,  2,  -0.5f,   1.0f,   1.1f,   0.9f,   0.3f }, // 22
        { "Core / EQ Filters / Legacy / Hybrid Air",                           8,  3,  -0.2f,   1.0f,   1.3f,   0.8f,  0.25f }, // 23
        { "Creative / Modulation Filters / Legacy / Comb FF Short",            4,  0,  -1.0f,   1.0f,   1.0f,   0.8f,   0.2f }, // 24
        { "Creative / Modulation Filters / Legacy / Comb FF Long",             4,  1,  -1.5f,   1.0f,   1.2f,   0.9f,   0.2f }, // 25
        { "Creative / Modulation Filters / Legacy / Comb FB Short",            4,  2,  -1.0f,   1.0f,   1.0f,   0.9f,   0.3f }, // 26
        { "Creative / Modulation Filters / Legacy / Comb FB Long",             4,  3,  -1.5f,   1.0f,   1.2f,   1.0f,   0.3f }, // 27
        { "Creative / Modulation Filters / Legacy / Phaser 4",                 5,  0,  -0.5f,   1.0f,   1.0f,   0.7f,   0.2f }, // 28
        { "Creative / Modulation Filters / Legacy / Phaser 6",                 5,  1,  -0.8f,   1.0f,   1.1f,   0.8f,  0.25f }, // 29
        { "Creative / Modulation Filters / Legacy / Phaser Deep",              5,  2,  -1.0f,   1.0f,   1.2f,   1.0f,   0.3f }, // 30
        { "Creative / Modulation Filters / Legacy / Phaser Wide",              5,  3,  -0.5f,   1.0f,   1.4f,   0.9f,  0.25f }, // 31
        { "Creative / Modulation Filters / Legacy / Formant 1",                6,  0,  -0.5f,   1.0f,   1.0f,   0.9f,   0.3f }, // 32
        { "Creative / Modulation Filters / Legacy / Formant 2",                6,  1,  -0.5f,   1.0f,   1.1f,   1.0f,  0.35f }, // 33
        { "Creative / Modulation Filters / Legacy / Formant 3",                6,  2,  -0.5f,   1.0f,   1.2f,   1.1f,  0.35f }, // 34
        { "Creative / Modulation Filters / Legacy / Formant 4",                6,  3,  -0.5f,   1.0f,   1.3f,   1.2f,   0.4f }, // 35
        { "Content-Focused Macros / Legacy / Custom Drawn",                    9,  0,   0.0f,   1.0f,   1.0f,   1.0f,   0.0f }, // 36
        { "Core / EQ Filters / Low-pass / LP Gentle",                          0,  0,   0.0f,  0.72f,   0.9f,  0.45f,  0.12f }, // 37
        { "Core / EQ Filters / Low-pass / LP Smooth",                          0,  1,  -0.3f,  0.78f,   1.0f,  0.55f,  0.16f }, // 38
        { "Core / EQ Filters / Low-pass / LP Tight",                           0,  2,  -0.5f,  0.84f,  1.05f,  0.62f,   0.2f }, // 39
        { "Core / EQ Filters / Low-pass / LP Deep",                            0,  3,  -0.8f,   0.9f,   1.1f,   0.7f,  0.24f }, // 40
        { "Core / EQ Filters / High-pass / HP Gentle",                         1,  0,   0.0f,  0.72f,   0.9f,  0.45f,  0.12f }, // 41
        { "Core / EQ Filters / High-pass / HP Smooth",                         1,  1,  -0.3f,  0.78f,   1.0f,  0.55f,  0.16f }, // 42
        { "Core / EQ Filters / High-pass / HP Tight",                          1,  2,  -0.5f,  0.84f,  1.05f,  0.62f,   0.2f }, // 43
        { "Core / EQ Filters / High-pass / HP Deep",                           1,  3,  -0.8f,   0.9f,   1.1f,   0.7f,  0.24f }, // 44
        { "Core / EQ Filters / Band-pass / Band-pass",                         2,  0,  -0.3f,   1.0f,  1.08f,  0.72f,   0.2f }, // 45
        { "Core / EQ Filters / Notch / Notch Narrow",                          3,  1,  -0.4f,   1.1f,  1.14f,  0.78f,  0.22f }, // 46
        { "Core / EQ Filters / Notch / Band-stop Wide",                        3,  0,  -0.1f,  0.86f,   1.0f,  0.65f,  0.18f }, // 47
        { "Core / EQ Filters / Phase / All-pass",                              5,  0,  -0.2f,   0.9f,   1.0f,   0.6f,  0.16f }, // 48
        { "Core / EQ Filters / Peak / Peaking Bell",                           7,  0,   0.0f,   1.0f,   1.0f,   0.9f,   0.2f }, // 49
        { "Core / EQ Filters / Shelf / Low Shelf",                             7,  2,   0.0f,   1.0f,   1.0f,   0.8f,   0.2f }, // 50
        { "Core / EQ Filters / Shelf / High Shelf",                            7,  3,   0.0f,   1.0f,   1.0f,   0.8f,   0.2f }, // 51
        { "Core / EQ Filters / Tone / Tilt EQ",                                8,  0,  -0.4f,  0.95f,   1.0f,   0.9f,  0.28f }, // 52
        { "Analog / Character Models / State-variable / SVF LP-BP Blend",      8,  1,  -0.4f,   1.0f,   1.1f,   1.0f,  0.28f }, // 53
        { "Analog / Character Models / Ladder / Transistor Ladder",            0,  3,  -1.0f,  1.05f,  1.24f,  0.92f,  0.36f }, // 54
        { "Analog / Character Models / Ladder / Diode Ladder",                 0,  3,  -1.2f,   1.1f,  1.28f,  0.95f,  0.38f }, // 55
        { "Analog / Character Models / OTA / SEM-style",                       2,  2,  -0.6f,  1.02f,  1.16f,  0.92f,   0.3f }, // 56
        { "Analog / Character Models / Sallen-Key / Sallen-Key Style",         0,  2,  -0.5f,  0.95f,  1.08f,  0.84f,  0.26f }, // 57
        { "Analog / Character Models / Korg-style / MS-20 Bite",               8,  2,  -0.9f,  1.15f,   1.3f,  1.04f,  0.42f }, // 58
        { "Creative / Modulation Filters / Comb / Comb Feedforward",           4,  0,  -1.0f,   1.0f,   1.0f,  0.84f,  0.22f }, // 59
        { "Creative / Modulation Filters / Comb / Comb Feedback",              4,  2,  -1.1f,   1.0f,  1.06f,  0.96f,   0.3f }, // 60
        { "Creative / Modulation Filters / Formant / Formant Vowel",           6,  1,  -0.5f,   1.0f,  1.12f,  1.02f,  0.36f }, // 61
        { "Creative / Modulation Filters / Phaser / All-pass Chain",           5,  2,  -0.8f,   1.0f,  1.16f,  0.96f,  0.28f }, // 62
        { "Creative / Modulation Filters / Morph / LP-BP Motion Blend",        8,  3,  -0.6f,  1.02f,  1.12f,   1.0f,   0.3f }, // 63
        { "Creative / Modulation Filters / Peak / Twin-peak Dual Peak",        7,  1,  -0.4f,  1.12f,   1.1f,  0.95f,  0.28f }, // 64
        { "Creative / Modulation Filters / Formant / Resonator Bank",          6,  3,  -0.7f,   1.0f,  1.22f,  1.12f,  0.38f }, // 65
        { "Creative / Modulation Filters / Wah / Resonant Wah BP",             2,  3,  -0.5f,  1.18f,  1.18f,   1.0f,  0.34f }, // 66
        { "Dynamic / Utility Filters / Motion / Moving Tone Blend",            8,  1,  -0.4f,   1.0f,   1.1f,  1.02f,  0.24f }, // 67
        { "Dynamic / Utility Filters / Motion / Punch Sweep Blend",            8,  2,  -0.6f,  1.05f,   1.2f,  1.08f,  0.28f }, // 68
        { "Dynamic / Utility Filters / Utility / Presence Trim",               7,  0,  -0.2f,   1.0f,   1.0f,  0.88f,   0.2f }, // 69
        { "Dynamic / Utility Filters / Utility / Low Cleanup Shelf",           7,  2,  -0.3f,   1.0f,   1.0f,  0.82f,  0.18f }, // 70
        { "Dynamic / Utility Filters / Utility / High Cleanup Shelf",          7,  3,  -0.3f,   1.0f,  1.04f,  0.86f,   0.2f }, // 71
        { "Dynamic / Utility Filters / Utility / Tilt Cleanup",                8,  0,  -0.5f,   1.0f,  1.08f,   0.9f,  0.22f }, // 72
        { "Dynamic / Utility Filters / Phase / Sharp Phase Peak",              7,  1,  -0.3f,   1.0f,   1.0f,  0.86f,  0.18f }, // 73
        { "Dynamic / Utility Filters / Phase / Soft Phase Peak",               7,  0,  -0.2f,   1.0f,   1.0f,  0.84f,  0.18f }, // 74
        { "Content-Focused Macros / Vocal Focus",                              2,  3,  -0.4f,  1.12f,  1.16f,   1.0f,   0.3f }, // 75
        { "Content-Focused Macros / Vocal Air",                                7,  3,   0.0f,   1.0f,   1.0f,  0.72f,  0.18f }, // 76
        { "Content-Focused Macros / Vocal De-ess Notch",                       3,  1,  -0.2f,  1.06f,  1.02f,  0.82f,   0.2f }, // 77
        { "Content-Focused Macros / Bass Tight",                               0,  2,  -0.4f,  1.02f,  1.14f,  0.86f,  0.28f }, // 78
        { "Content-Focused Macros / Bass Sub Clean",                           1,  1,  -0.2f,   0.9f,  0.96f,  0.72f,  0.16f }, // 79
        { "Content-Focused Macros / Bass Growl",                               6,  2,  -0.6f,   1.0f,  1.14f,   1.0f,  0.34f }, // 80
        { "Content-Focused Macros / Lead Presence",                            7,  0,  -0.1f,   1.0f,  1.04f,   0.9f,  0.22f }, // 81
        { "Content-Focused Macros / Lead Bite",                                7,  1,  -0.3f,  1.08f,  1.08f,  0.94f,  0.26f }, // 82
        { "Content-Focused Macros / Pad Warm",                                 0,  1,  -0.3f,  0.92f,   1.0f,  0.72f,   0.2f }, // 83
        { "Content-Focused Macros / Pad Wash",                                 2,  0,  -0.5f,   1.0f,   1.1f,  0.94f,  0.26f }, // 84
        { "Content-Focused Macros / Pad Air",                                  7,  3,   0.0f,   1.0f,   1.0f,   0.7f,  0.18f }, // 85
        { "Content-Focused Macros / Pad Motion",                               5,  1,  -0.4f,   1.0f,  1.08f,  0.88f,  0.24f }, // 86
        { "Analog / Character Models / Motion Plane / Acid Cascade LP",       10,  0,  -1.0f,   1.0f,  1.18f,  0.24f,   1.0f }, // 87
        { "Analog / Character Models / Motion Plane / Band-pass Core",        10,  1,  -1.5f,   1.0f,  1.08f,   0.2f,   0.8f }, // 88
        { "Analog / Character Models / Motion Plane / Band-pass Progressive", 10,  2,  -2.5f,   1.0f,  1.12f,  0.18f,   1.0f }, // 89
        { "Analog / Character Models / Motion Plane / High-pass Core",        10,  3,  -0.5f,   1.0f,  1.08f,   0.2f,  0.75f }, // 90
        { "Analog / Character Models / Motion Plane / High-pass Progressive", 10,  4,  -1.5f,   1.0f,  1.12f,  0.18f,  0.95f }, // 91
        { "Analog / Character Models / Motion Plane / Low-pass Core",         10,  5,  -0.5f,   1.0f,  1.08f,   0.2f,  0.75f }, // 92
        { "Analog / Character Models / Motion Plane / Low-pass Progressive",  10,  6,  -1.5f,   1.0f,  1.12f,  0.18f,  0.95f }, // 93
        { "Analog / Character Models / Motion Plane / Notch Core",            10,  7,  -0.3f,   1.0f,  1.08f,   0.2f,  0.75f }, // 94
        { "Analog / Character Models / Motion Plane / Notch Progressive",     10,  8,  -1.0f,   1.0f,  1.12f,  0.18f,  0.95f }, // 95
        { "Analog / Character Models / Motion Plane / Output Stage",          10,  9,  -0.4f,   0.8f,   0.9f,  0.12f,   1.0f }, // 96
        { "Analog / Character Models / Motion Plane / Spectral Region",       10, 10,  -2.0f,   1.0f,   1.2f,  0.18f,   0.9f }, // 97
    };

    // The caller gets a reference to the one shared table, so nothing is copied and pointers to
    // its rows stay good until static destruction at exit. It holds 98 rows, which makes 97 the
    // last valid position; an index from elsewhere needs a range check before operator[]. The
    // trailing numbers in the table are plain comments that the compiler does not check. A row
    // inserted before position 37 would move "LP Gentle" to 38 and shift every row after it,
    // changing what a held position means, whereas a row appended at the end becomes 98 and leaves
    // the others in place.
    return catalogue;
}
