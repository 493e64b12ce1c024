/*
 * Translates between modulation destination numbers and parameter ids, in both directions. The
 * number is a position in the shared destination name list, and the table here ties names from
 * that list to parameter ids, so most lookups go from number to name to id or back the same way.
 * The first nine destinations skip the name step and use their row position directly. Destinations
 * without a parameter of their own are written as a prefix plus their number, which the reverse
 * direction reads back. Zero is the answer for an id that is not recognised.
 */
#include "ui/editor/modulation/DestinationIds.h"

#include "parameters/ModulationChoiceLists.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/kelo/ModulationNameTables.h"

#include <array>
#include <limits>

namespace tavo::ui
{
namespace
{
    // One table row. The array's declared size has to be kept in step with its rows: too small
    // does not compile, too large leaves trailing rows with null pointers. The position of a row
    // is not its destination number in general: the numbers beside the rows jump from 9 to 14, so
    // "macro1" sits at index 33 but is destination 38.
    struct DestinationIdentifier
    {
        // Compared exactly, including case, when an id is turned back into a destination.
        const char* parameterId;
        // Has to be spelled exactly as in the destination name list. With a different spelling the
        // forward search misses the row, and the reverse one finds the row but gets 0 for its
        // name.
        const char* name;   // the destination's entry in the destination name table
    };

    // Every destination with a parameter of its own, in destination order. Both directions read
    // this one table, so the editor can never name a parameter it would not find back.
    constexpr std::array<DestinationIdentifier, 188> destinationIdentifiers {{
    { "morph",                                 "Morph X"                            },   // 1
    { "morphY",                                "Morph Y"                            },   // 2
    { "morphZ",                                "Morph Z"                            },   // 3
    { "cutoff",                                "Cutoff"                             },   // 4
    { "resonance",                             "Resonance"                          },   // 5
    { "drive",                                 "Drive"                              },   // 6
    { "mix",                                   "Mix"                                },   // 7
    { "track",                                 "Track"                              },   // 8
    { "transform",                             "Transform"                          },   // 9
    { "modAmount1",                            "Route 1 Depth"                      },   // 14
    { "modAmount2",                            "Route 2 Depth"                      },   // 15
    { "modAmount3",                            "Route 3 Depth"                      },   // 16
    { "modAmount4",                            "Route 4 Depth"                      },   // 17
    { "modAmount5",                            "Route 5 Depth"                      },   // 18
    { "modAmount6",                            "Route 6 Depth"                      },   // 19
    { "modAmount7",                            "Route 7 Depth"                      },   // 20
    { "modAmount8",                            "Route 8 Depth"                      },   // 21
    { "modAmount9",                            "Route 9 Depth"                      },   // 22
    { "modAmount10",                           "Route 10 Depth"                     },   // 23
    { "modAmount11",                           "Route 11 Depth"                     },   // 24
    { "modAmount12",                           "Route 12 Depth"                     },   // 25
    { "modAmount13",                           "Route 13 Depth"                     },   // 26
    { "modAmount14",                           "Route 14 Depth"                     },   // 27
    { "modAmount15",                           "Route 15 Depth"                     },   // 28
    { "modAmount16",                           "Route 16 Depth"                     },   // 29
    { "modAmount17",                           "Route 17 Depth"                     },   // 30
    { "modAmount18",                           "Route 18 Depth"                     },   // 31
    { "modAmount19",                           "Route 19 Depth"                     },   // 32
    { "modAmount20",                           "Route 20 Depth"                     },   // 33
    { "modAmount21",                           "Route 21 Depth"                     },   // 34
    { "modAmount22",                           "Route 22 Depth"                     },   // 35
    { "modAmount23",                           "Route 23 Depth"                     },   // 36
    { "modAmount24",                           "Route 24 Depth"                     },   // 37
    { "macro1",                                "Macro 1"                            },   // 38
    { "macro2",                                "Macro 2"                            },   // 39
    { "macro3",                                "Macro 3"                            },   // 40
    { "macro4",                                "Macro 4"                            },   // 41
    { "lfoRate",                               "LFO1 Rate"                          },   // 42
    { "lfo2Rate",                              "LFO2 Rate"                          },   // 43
    { "lfo3Rate",                              "LFO3 Rate"                          },   // 44
    { "lfoDepth",                              "LFO1 Depth"                         },   // 45
    { "lfo2Depth",                             "LFO2 Depth"                         },   // 46
    { "lfo3Depth",                             "LFO3 Depth"                         },   // 47
    { "lfoStart",                              "LFO1 Start"                         },   // 48
    { "lfo2Start",                             "LFO2 Start"                         },   // 49
    { "lfo3Start",                             "LFO3 Start"                         },   // 50
    { "character",                             "Character"                          },   // 51
    { "outputTrim",                            "Output Trim"                        },   // 52
    { "driveBandLowAmountDb",                  "Drive Low Amount"                   },   // 53
    { "driveBandLowFreqHz",                    "Drive Low Freq"                     },   // 54
    { "driveBandHighAmountDb",                 "Drive Mid/High Amount"              },   // 55
    { "driveBandHighFreqHz",                   "Drive Mid/High Freq"                },   // 56
    { "bassBoostFreqHz",                       "Drive Bass Freq"                    },   // 57
    { "bassBoostAmountDb",                     "Drive Bass Amount"                  },   // 58
    { "stereoImageWidth",                      "Stereo Image Width"                 },   // 59
    { "stereoImageRotation",                   "Stereo Image Rotation"              },   // 60
    { "stereoImageAsymmetry",                  "Stereo Image Asymmetry"             },   // 61
    { "stereoWidthLow",                        "Stereo Width Low"                   },   // 62
    { "stereoWidthHigh",                       "Stereo Width High"                  },   // 63
    { "stereoWidthSplitHz",                    "Stereo Width Split"                 },   // 64
    { "stereoWidthMax",                        "Stereo Width Max"                   },   // 65
    { "lowEndTamerFreqHz",                     "Low End Tamer Freq"                 },   // 66
    { "lowEndTamerAmountDb",                   "Low End Tamer Amount"               },   // 67
    { "lowEndTamerQ",                          "Low End Tamer Q"                    },   // 68
    { "lowEndTamerWidth",                      "Low End Tamer Width"                },   // 69
    { "lowEndTamerLowPassHz",                  "Low End Tamer Low Pass"             },   // 70
    { "sidechainCompThresholdDb",              "Sidechain Threshold"                },   // 71
    { "sidechainCompRatio",                    "Sidechain Ratio"                    },   // 72
    { "sidechainCompKneeDb",                   "Sidechain Knee"                     },   // 73
    { "sidechainCompRangeDb",                  "Sidechain Range"                    },   // 74
    { "sidechainCompMix",                      "Sidechain Mix"                      },   // 75
    { "sidechainCompLowBandMaxHz",             "Sidechain Low Band Max"             },   // 76
    { "sidechainCompHighBandMinHz",            "Sidechain High Band Min"            },   // 77
    { "sidechainCompCrossoverHz",              "Sidechain Crossover"                },   // 78
    { "sidechainCompOverlapPct",               "Sidechain Overlap"                  },   // 79
    { "sidechainCompLowAmount",                "Sidechain Low Amount"               },   // 80
    { "sidechainCompHighAmount",               "Sidechain Mid/High Amount"          },   // 81
    { "sidechainCompAutoDuckDepthDb",          "Sidechain Auto Duck Depth"          },   // 82
    { "sidechainCompAutoDuckQ",                "Sidechain Auto Duck Q"              },   // 83
    { "sidechainPumpTargetBand1LowHz",         "Sidechain Target 1 Low"             },   // 84
    { "sidechainPumpTargetBand1HighHz",        "Sidechain Target 1 High"            },   // 85
    { "sidechainPumpTargetBand2LowHz",         "Sidechain Target 2 Low"             },   // 86
    { "sidechainPumpTargetBand2HighHz",        "Sidechain Target 2 High"            },   // 87
    { "sidechainPumpTargetBand3LowHz",         "Sidechain Target 3 Low"             },   // 88
    { "sidechainPumpTargetBand3HighHz",        "Sidechain Target 3 High"            },   // 89
    { "sidechainPumpTargetBand1LocationHz",    "Sidechain Target 1 Location"        },   // 90
    { "sidechainPumpTargetBand2LocationHz",    "Sidechain Target 2 Location"        },   // 91
    { "sidechainPumpTargetBand3LocationHz",    "Sidechain Target 3 Location"        },   // 92
    { "driveType",                             "Drive Type"                         },   // 93
    { "bassBoostEnable",                       "Drive Bass Enable"                  },   // 94
    { "stereoWidthEnabled",                    "Stereo Processing"                  },   // 95
    { "stereoWidthAuto",                       "Stereo Auto Narrow"                 },   // 96
    { "lowEndTamerEnable",                     "Low End Tamer Enable"               },   // 97
    { "sidechainCompEnable",                   "Sidechain Enable"                   },   // 98
    { "sidechainCompMode",                     "Sidechain Mode"                     },   // 99
    { "sidechainCompResponseMode",             "Sidechain Response"                 },   // 100
    { "sidechainCompSourceFull",               "Sidechain Full Source"              },   // 101
    { "sidechainCompSourceLow",                "Sidechain Low Source"               },   // 102
    { "sidechainCompSourceHigh",               "Sidechain High Source"              },   // 103
    { "sidechainCompAttackMs",                 "Sidechain Attack"                   },   // 104
    { "sidechainCompReleaseMs",                "Sidechain Release"                  },   // 105
    { "sidechainCompDetectorLowHz",            "Sidechain Detector Low"             },   // 106
    { "sidechainCompDetectorHighHz",           "Sidechain Detector High"            },   // 107
    { "sidechainPumpTargetBand1Enable",        "Sidechain Target 1 Enable"          },   // 108
    { "sidechainPumpTargetBand2Enable",        "Sidechain Target 2 Enable"          },   // 109
    { "sidechainPumpTargetBand3Enable",        "Sidechain Target 3 Enable"          },   // 110
    { "sidechainCompSlope",                    "Sidechain Slope"                    },   // 111
    { "sidechainCompAutoDuckEnable",           "Sidechain Auto Duck Enable"         },   // 112
    { "sidechainCompAutoDuckSensitivity",      "Sidechain Auto Duck Sensitivity"    },   // 113
    { "sidechainCompAutoDuckMaxPeaks",         "Sidechain Auto Duck Max Peaks"      },   // 114
    { "sidechainCompAutoDuckHoldMs",           "Sidechain Auto Duck Hold"           },   // 115
    { "sonicSidechainTargetMode",              "Sidechain Target Mode"              },   // 116
    { "timePitchPitchSemis",                   "Time/Pitch Pitch"                   },   // 117
    { "timePitchStretchPct",                   "Time/Pitch Stretch"                 },   // 118
    { "timePitchGrainMs",                      "Time/Pitch Grain"                   },   // 119
    { "timePitchCrossfadePct",                 "Time/Pitch Crossfade"               },   // 120
    { "timePitchSnapPct",                      "Time/Pitch Snap"                    },   // 121
    { "timePitchJitterPct",                    "Time/Pitch Jitter"                  },   // 122
    { "timePitchDriftPct",                     "Time/Pitch Drift"                   },   // 123
    { "timePitchSmearPct",                     "Time/Pitch Smear"                   },   // 124
    { "timePitchFormantPct",                   "Time/Pitch Formant"                 },   // 125
    { "timePitchFeedbackPct",                  "Time/Pitch Feedback"                },   // 126
    { "timePitchMixPct",                       "Time/Pitch Mix"                     },   // 127
    { "timePitchEnable",                       "Time/Pitch Enable"                  },   // 128
    { "timePitchStyle",                        "Time/Pitch Style"                   },   // 129
    { "timePitchSync",                         "Time/Pitch Sync"                    },   // 130
    { "timePitchLinkPitchTime",                "Time/Pitch Link"                    },   // 131
    { "timePitchFreeze",                       "Time/Pitch Freeze"                  },   // 132
    { "timePitchReverse",                      "Time/Pitch Reverse"                 },   // 133
    { "morphIntensity",                        "Morph Intensity"                    },   // 134
    { "morphTimeMs",                           "Morph Time"                         },   // 135
    { "lfoDelay",                              "LFO1 Delay"                         },   // 136
    { "lfo2Delay",                             "LFO2 Delay"                         },   // 137
    { "lfo3Delay",                             "LFO3 Delay"                         },   // 138
    { "env1Attack",                            "ENV1 Attack"                        },   // 139
    { "env1Decay",                             "ENV1 Decay"                         },   // 140
    { "env1Sustain",                           "ENV1 Sustain"                       },   // 141
    { "env1Release",                           "ENV1 Release"                       },   // 142
    { "env2Attack",                            "ENV2 Attack"                        },   // 143
    { "env2Decay",                             "ENV2 Decay"                         },   // 144
    { "env2Sustain",                           "ENV2 Sustain"                       },   // 145
    { "env2Release",                           "ENV2 Release"                       },   // 146
    { "env3Attack",                            "ENV3 Attack"                        },   // 147
    { "env3Decay",                             "ENV3 Decay"                         },   // 148
    { "env3Sustain",                           "ENV3 Sustain"                       },   // 149
    { "env3Release",                           "ENV3 Release"                       },   // 150
    { "postDriveDb",                           "Overdrive Amount"                   },   // 151
    { "postDriveType",                         "Overdrive Type"                     },   // 152
    { "clipDriveDb",                           "Final Clip Amount"                  },   // 153
    { "clipCeilingDb",                         "Final Clip Ceiling"                 },   // 154
    { "clipType",                              "Final Clip Type"                    },   // 155
    { "clipEnable",                            "Clip Enable"                        },   // 156
    { "clipBand1AmountDb",                     "Clip Band A Amount"                 },   // 157
    { "clipBand1LowHz",                        "Clip Band A Low"                    },   // 158
    { "clipBand1HighHz",                       "Clip Band A High"                   },   // 159
    { "clipBand1Enable",                       "Clip Band A Enable"                 },   // 160
    { "clipBand2AmountDb",                     "Clip Band B Amount"                 },   // 161
    { "clipBand2LowHz",                        "Clip Band B Low"                    },   // 162
    { "clipBand2HighHz",                       "Clip Band B High"                   },   // 163
    { "clipBand2Enable",                       "Clip Band B Enable"                 },   // 164
    { "clipBand3AmountDb",                     "Clip Band C Amount"                 },   // 165
    { "clipBand3LowHz",                        "Clip Band C Low"                    },   // 166
    { "clipBand3HighHz",                       "Clip Band C High"                   },   // 167
    { "clipBand3Enable",                       "Clip Band C Enable"                 },   // 168
    { "modAmount25",                           "Route 25 Depth"                     },   // 169
    { "modAmount26",                           "Route 26 Depth"                     },   // 170
    { "modAmount27",                           "Route 27 Depth"                     },   // 171
    { "modAmount28",                           "Route 28 Depth"                     },   // 172
    { "modAmount29",                           "Route 29 Depth"                     },   // 173
    { "modAmount30",                           "Route 30 Depth"                     },   // 174
    { "modAmount31",                           "Route 31 Depth"                     },   // 175
    { "modAmount32",                           "Route 32 Depth"                     },   // 176
    { "modAmount33",                           "Route 33 Depth"                     },   // 177
    { "modAmount34",                           "Route 34 Depth"                     },   // 178
    { "modAmount35",                           "Route 35 Depth"                     },   // 179
    { "modAmount36",                           "Route 36 Depth"                     },   // 180
    { "modAmount37",                           "Route 37 Depth"                     },   // 181
    { "modAmount38",                           "Route 38 Depth"                     },   // 182
    { "modAmount39",                           "Route 39 Depth"                     },   // 183
    { "modAmount40",                           "Route 40 Depth"                     },   // 184
    { "modAmount41",                           "Route 41 Depth"                     },   // 185
    { "modAmount42",                           "Route 42 Depth"                     },   // 186
    { "modAmount43",                           "Route 43 Depth"                     },   // 187
    { "modAmount44",                           "Route 44 Depth"                     },   // 188
    { "modAmount45",                           "Route 45 Depth"                     },   // 189
    { "modAmount46",                           "Route 46 Depth"                     },   // 190
    { "modAmount47",                           "Route 47 Depth"                     },   // 191
    { "modAmount48",                           "Route 48 Depth"                     },   // 192
    }};

    // Within these rows the destination is the row index plus one, so they can be read without a
    // name search. Inserting or moving a row among them changes which parameter a destination
    // number means.
    constexpr int numFixedDestinations = 9;   // Morph X .. Transform, the table's first rows

    // Turns a name into its destination number by its position in the name list.
    int destinationIndexOfName (const juce::String& name)
    {
        // indexOf gives -1 for a name that is not in the list. Raising it to 0 makes it the same
        // "no destination" value that assignModulationRoute refuses.
        return juce::jmax (0, kelo::ui::modulationDestinationNames.indexOf (name));
    }

    // Used on the way from number to id. It scans the table from the top and returns the first row
    // with that exact name, so two rows sharing a name would make the later one unreachable from
    // here.
    const DestinationIdentifier* findByName (const juce::String& name)
    {
        for (const auto& row : destinationIdentifiers)
            if (name == row.name)
                return &row;
        // Null tells destinationParameterId to fall back to the prefixed number.
        return nullptr;
    }

    // The counterpart for the way from id to number: the first row with that exact id, or null.
    // The caller still has to look the row's name up, because the row's place in the table does
    // not give the destination.
    const DestinationIdentifier* findByIdentifier (const juce::String& parameterId)
    {
        for (const auto& row : destinationIdentifiers)
            if (parameterId == row.parameterId)
                return &row;
        // Null lets the caller go on to try the prefixed form.
        return nullptr;
    }

    // "Route k Depth" gives k, anything else 0.
    int routeOfDepthName (const juce::String& name)
    {
        // Both ends are checked, so a name that merely begins with "Route " is not taken for a
        // route depth.
        if (! name.startsWith ("Route ") || ! name.endsWith (" Depth"))
            return 0;
        // "Route " and " Depth" are six characters each, which is where both sixes come from.
        // "Route 12 Depth" has 14 characters, so characters 6 and 7 are cut out and read as 12. A
        // middle part that is empty or has no leading number reads as 0, which callers reject as a
        // route.
        return name.substring (6, name.length() - 6).trim().getIntValue();
    }

    // A decimal integer at the start of the text: an optional sign, then the digits up to the
    // first other character; no digits read 0. A run of digits too long for an int stays at the
    // int's limit rather than wrapping round to a small number that names a real destination.
    int leadingInteger (const juce::String& text)
    {
        // One more than the largest int, so that the magnitude of the smallest int, 2147483648,
        // can still be held before the sign is applied. The cast comes before the addition because
        // the sum would overflow as an int.
        constexpr auto limit = (juce::int64) std::numeric_limits<int>::max() + 1;
        auto p = text.getCharPointer();
        // The sign is remembered before the pointer moves past it. One sign is accepted: with
        // "--5" the loop meets the second minus at once and the result is 0.
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;

        // The 64-bit type leaves room for a step beyond the limit: value never exceeds 2147483648,
        // so value * 10 + 9 is far inside its range.
        juce::int64 value = 0;
        // Stops at the first character that is not a digit, including the terminator, so "12ab"
        // gives 12 and empty text gives 0. Capping at every step keeps the sum from growing with
        // the length of the text: once it reaches the limit, further digits leave it there.
        for (; *p >= '0' && *p <= '9'; ++p)
            value = juce::jmin (limit, value * 10 + (juce::int64) (*p - '0'));

        // Applies the sign and brings the result into int range before the cast. "99999999999" has
        // been held at 2147483648 and ends as 2147483647; with a minus in front it ends as
        // -2147483648.
        return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(),
                                   negative ? -value : value);
    }
} // namespace

// Goes from the most direct rule to the most general: the nine fixed rows by position, macros and
// route depths by building the id from the number in their name, the other named rows by table
// search, and last the prefixed number. A rule that does not apply falls through to the next, so a
// result is returned for any input.
juce::String destinationParameterId (int destination)
{
    // The clamp serves the name lookup: a negative number uses entry 0 and one past the end uses
    // the last entry. The original argument is kept for the fallback at the end.
    const auto index = juce::jlimit (0, numModulationDestinations - 1, destination);
    const auto name = kelo::ui::nameAt (kelo::ui::modulationDestinationNames, index);

    // Destination 4 reads row 3 and gives "cutoff". Index 0 must stay out of this branch, since
    // subtracting one from it as a size_t would wrap round to a huge index.
    if (index >= 1 && index <= numFixedDestinations)
        return destinationIdentifiers[(size_t) index - 1].parameterId;

    // The number starts after the six characters of "Macro ", so "Macro 2" gives "macro2".
    if (name.startsWith ("Macro "))
    {
        const auto macro = name.substring (6).trim().getIntValue();
        // A number outside the macro range builds no id here, and the name goes on through the
        // remaining rules.
        if (macro >= 1 && macro <= numMacros)
            return "macro" + juce::String (macro);
    }

    // The route number is taken from the name and not computed from the index, because the depths
    // lie in two separate runs: routes 1 to 24 at 14 to 37, and routes 25 to 48 at 169 to 192.
    const auto route = routeOfDepthName (name);
    // The lower bound also rejects the 0 that stands for "not a route depth name".
    if (route >= 1 && route <= numRoutes)
        return "modAmount" + juce::String (route);

    // Handles the rest of the table, for example "LFO1 Rate", which becomes "lfoRate".
    if (auto* row = findByName (name))
        return row->parameterId;

    // Built from the argument itself and not from the clamped index; a negative argument is
    // written as 0. destinationIndexForParameter reads the same prefix and number back.
    return destinationChoicePrefix + juce::String (juce::jmax (destination, 0));
}

// The reverse mapping, again in steps from direct to general. The result is a destination number,
// with 0 for an id that matches nothing, so callers can test for a result above 0.
int destinationIndexForParameter (const juce::String& parameterId)
{
    // Row i is destination i + 1 for these rows only: "transform" is found at i = 8 and gives 9.
    for (int i = 0; i < numFixedDestinations; ++i)
        if (parameterId == destinationIdentifiers[(size_t) i].parameterId)
            return i + 1;

    // Route depths are recognised by prefix and number, then found through their name, which hides
    // the gap between the two runs of depths from this code.
    if (parameterId.startsWith ("modAmount"))
    {
        // "modAmount" has nine characters, so "modAmount25" leaves "25". Characters after the
        // digits are ignored by leadingInteger.
        const auto route = leadingInteger (parameterId.substring (9).trim());
        // The list decides the number: "Route 25 Depth" stands at 169 going by the row notes. A
        // route number outside the range does not return here but goes on to the checks below.
        if (route >= 1 && route <= numRoutes)
            return destinationIndexOfName ("Route " + juce::String (route) + " Depth");
    }

    // The row supplies the name and the name list supplies the number. Returning the row's
    // position instead would be wrong for everything after the ninth row.
    if (auto* row = findByIdentifier (parameterId))
        return destinationIndexOfName (row->name);

    // The form destinationParameterId gives to destinations that no earlier rule could name.
    if (parameterId.startsWith (destinationChoicePrefix))
    {
        // The prefix is wrapped in a juce::String to get its length, so the cut follows the
        // constant if its text changes.
        const auto number = parameterId.substring (juce::String (destinationChoicePrefix).length());
        // A negative number is raised to 0, and so is a suffix without digits, which makes both of
        // them "no destination".
        return juce::jmax (0, leadingInteger (number.trim()));
    }

    // assignModulationRoute gives up on this value before it touches any route.
    return 0;
}

// Classifies by the start of the display name, not by parameter id or number.
bool isTimePitchName (const juce::String& name)
{
    // The match is case-sensitive. In the table above it holds for destinations 117 to 133, from
    // "Time/Pitch Pitch" to "Time/Pitch Reverse", so a new entry of that group needs the same
    // beginning.
    return name.startsWith ("Time/Pitch");
}
} // namespace tavo::ui
