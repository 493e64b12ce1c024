/*
 * Holds the editor's help sentences as constant data; nothing here matches an id or picks a text.
 * Two shapes are used. Id tables pair a kind of match and a key with three wordings, and sit in an
 * unnamed namespace, so other files reach them through the spans that follow. Choice tables are
 * fixed-size arrays read by position, for controls whose text varies with a setting or a state.
 * The three wordings run from plain to technical. Several keys fit the same id, so in a search
 * that stops at its first hit the order of the tables decides which text is shown.
 */
#include "ui/editor/readouts/HelpTextTables.h"

namespace tavo::ui::helptext
{
namespace
{
    using M = Match;

    // A row says how to compare, what to compare with, and the three wordings; the ledHelpLevel
    // text in the parameters table names their levels Beginner, Semi-Pro and Pro. A key can list
    // several ids with a bar between them, as in envAttack|envRelease|envSensitivity, so that one
    // text serves all three, which means an id must not contain a bar itself. Filter, follower,
    // loudness and LFO delay rows are mixed here, and all ask for an equal match: rename a
    // parameter without changing its key and it loses this text.
    const FixedEntry core[] = {
        { M::equal, "routingSplitHz", { "Where the split routing divides lows and highs.", "Sets the crossover of Split routing. Example: 200 Hz keeps the bass on filter A and the rest on filter B.", "Crossover frequency of the split topology; defines the band handed to each filter path." } },
        { M::equal, "mode", { "Chooses how the filter responds.", "Selects the filter mode of the active slot. Example: switch to band-pass for a focused, vocal sweep.", "Filter response topology selector for the active path; changes the transfer function family." } },
        { M::equal, "loudnessMatch", { "Keeps the output as loud as the input.", "Match Input follows the input level so you judge tone, not loudness.", "Slow feed-forward gain compensation toward the input's loudness, ahead of the final limiter." } },
        { M::equal, "latchTrack", { "How much the filter follows the keys you play.", "Key tracking: higher notes open the cutoff more. Example: 50% keeps brightness even across octaves.", "Keyboard-tracking coefficient applied to cutoff before modulation is summed." } },
        { M::equal, "latchTransform", { "Changes the filter's overall contour.", "Transform reshapes how the macro filter reacts. Example: automate it for section changes.", "Macro contour transform applied to the filter response parameters as a group." } },
        { M::equal, "character", { "Changes the tonal attitude of the filter.", "Character adds colour to the filter. Example: push it for more bite on resonant sweeps.", "Nonlinear voicing control inside the filter core; alters harmonic weighting near resonance." } },
        { M::equal, "envAttack|envRelease|envSensitivity", { "Follower response controls.", "Controls detector speed/sensitivity for envelope follower behavior.", "Envelope follower detector constants and gain mapping for control-rate extraction." } },
        { M::equal, "trigThreshold", { "Level at which the follower fires.", "Sets the trigger threshold of the follower. Example: raise it so only the kick fires.", "Comparator threshold of the follower's trigger detector." } },
        { M::equal, "trigHysteresis", { "Stops the trigger from chattering.", "Hysteresis keeps the trigger from firing twice on one hit. Example: 10% for busy loops.", "Comparator hysteresis band between arm and fire levels." } },
        { M::equal, "trigHold", { "How long the trigger stays on.", "Hold keeps the trigger high for a minimum time. Example: 50 ms for clear gates.", "Minimum high time of the trigger output before it may re-arm." } },
        { M::equal, "trigRetrigger", { "Lets a new hit restart the trigger.", "Retrigger restarts the follower event on every new hit instead of waiting for the release.", "Re-arm policy of the trigger state machine during an active event." } },
        { M::equal, "envTriggerSource", { "What starts the envelopes.", "Chooses the signal that starts the envelopes. Example: sidechain for drum-driven plucks.", "Trigger source selector for the envelope generators' gate input." } },
        { M::equal, "lfoDelayTriggerMode|lfo2DelayTriggerMode|lfo3DelayTriggerMode", { "What restarts the LFO delay.", "Chooses which event restarts the LFO fade-in delay. Example: MIDI to fade in on each note.", "Reset source of the LFO delay stage's envelope." } },
        { M::equal, "lfoDelayTriggerSync|lfo2DelayTriggerSync|lfo3DelayTriggerSync", { "Locks the LFO delay to the tempo.", "Syncs the LFO delay restart to the host clock for repeatable fade-ins.", "Tempo-quantised reset of the LFO delay stage." } },
    };

    // The keys are fragments, so a row serves any id that has the fragment somewhere inside it,
    // whatever module name stands in front or number behind. That is why the texts say "this
    // modulator" and speak of "phase or envelope state": they have to stay true for LFO-like and
    // envelope-like sources alike.
    const FixedEntry triggerMode[] = {
        { M::contains, "TriggerMode", { "What restarts this modulator.", "Chooses the event that restarts this modulator. Example: MIDI to restart on every note.", "Reset source selector of this modulator's phase or envelope state." } },
        { M::contains, "TriggerSync", { "Locks the restart to the tempo.", "Quantises the restart to the host clock so repeats line up with the beat.", "Tempo-quantised reset scheduling of this modulator." } },
    };

    // All rows but the last have ids that begin with movement. syncSpecialBars does not, so
    // narrowing the search to that beginning would miss it. In the movementInvert row the middle
    // text is two adjacent literals that the compiler joins. The three escapes are the UTF-8 bytes
    // of a left-right arrow, and the break after them is needed because a hex escape takes in
    // every hex digit that follows: with the 1 directly behind it, the last escape would be read
    // as 941 instead of 94. The text must be read as UTF-8 for the arrow to show.
    const FixedEntry movement[] = {
        { M::equal, "movementBars", { "How many bars the Movement phrase lasts.", "Sets the phrase length from 1 to 16 bars. Example: 4 bars for a slow evolving sweep.", "Phrase length in bars; scales the phrase time base against the host position." } },
        { M::equal, "movementPolarity", { "Whether Movement goes one way or both ways.", "Unipolar moves from 0 up; Bipolar moves around zero. Example: bipolar for wobbles around a set point.", "Output polarity mapping of the canonical 0..1 phrase curve." } },
        { M::equal, "movementPlayback", { "How the phrase plays: loop, once or hold.", "Loop repeats the phrase, one-shot plays it once, hold stays at the end value.", "Playback mode of the phrase transport relative to its reset events." } },
        { M::equal, "movementResetSource", { "What starts the phrase again.", "Chooses the event that restarts the phrase. Example: MIDI to restart on each note.", "Reset source of the phrase playhead." } },
        { M::equal, "movementRateScale", { "Plays the phrase faster or slower.", "Scales the phrase speed against the tempo. Example: half speed for a longer build.", "Time-base multiplier of the phrase transport." } },
        { M::equal, "movementStart", { "Where in the phrase playback begins.", "Offsets the phrase start. Example: start halfway to begin at the peak.", "Phase offset of the phrase playhead at reset." } },
        { M::equal, "movementAmount", { "How strong the Movement output is.", "Scales the phrase output before routing. Example: 50% for subtler motion.", "Output gain of the phrase source ahead of the matrix." } },
        { M::equal, "movementSmoothingMs", { "Softens jumps in the phrase.", "Smooths steps in the phrase output. Example: 20 ms to remove clicks on stepped phrases.", "One-pole smoothing time constant on the phrase output." } },
        { M::equal, "movementInterpolation", { "How the phrase moves between points.", "Chooses stepped or smooth movement between phrase points.", "Interpolation kernel used when reading the phrase curve." } },
        { M::equal, "movementInvert", { "Flips the final Movement shape within its selected polarity range.", "Unipolar inversion maps 0\xe2\x86\x94" "1; Bipolar inversion changes the sign around zero.", "Non-destructive output transform after canonical polarity mapping; serialized points are never rewritten." } },
        { M::equal, "syncSpecialBars", { "How many bars the special timing covers.", "Sets the length of the special sync timeline. Example: 2 bars for a call-and-response rhythm.", "Length in bars of the per-beat division timeline." } },
    };

    // The first LFO has no digit in its ids, lfoShape beside lfo2Shape and lfo3Shape, so a key has
    // to spell out all three forms. Another LFO would mean extending both lists, while the
    // wording, which speaks of "this LFO", could stay as it is.
    const FixedEntry lfo[] = {
        { M::equal, "lfoShape|lfo2Shape|lfo3Shape", { "The wave shape of this LFO.", "Chooses the LFO shape. Example: Saw Up for risers, Square for gated movement.", "Waveform selector of the cyclic generator; defines its transfer over one phase cycle." } },
        { M::equal, "lfoSync|lfo2Sync|lfo3Sync", { "Locks the LFO to the song tempo.", "With sync on the LFO runs in note divisions of the host tempo. Example: 1/8 for rhythmic wobble.", "Switches the phase increment from free rate to tempo-derived division." } },
    };

    // The suffix rows reach any id with that ending, so the LFO's number at the front needs no
    // listing, unlike in the lfoInvert row. The KeyTrackAmount texts describe an exponent on the
    // note ratio: an octave up is a ratio of 2, so 100% gives 2 to the power 1, twice the rate,
    // 50% gives about 1.41 times, and 0% leaves the rate alone. Should that mapping change, the
    // example in the text has to change with it.
    const FixedEntry lfoKey[] = {
        { M::equal, "lfoInvert|lfo2Invert|lfo3Invert", { "Turns the LFO upside down.", "Inverts the LFO output. Example: invert one LFO to move two targets in opposite directions.", "Sign inversion of the generator output before routing." } },
        { M::equal, "lfoKeySource", { "Where the key for key tracking comes from.", "MIDI follows played notes; Manual uses the key you set.", "Note source of the LFO key-tracking stage." } },
        { M::equal, "lfoKeyTrackMode", { "How key tracking changes the LFO.", "Chooses how the played key scales the LFO rate.", "Mapping mode from note number to rate multiplier." } },
        { M::equal, "lfoManualKey", { "The key used when tracking is manual.", "Sets the note used for key tracking when the source is Manual.", "Fixed note number fed to the key-tracking stage in manual mode." } },
        { M::suffix, "KeyTrackAmount", { "How much the key changes the LFO speed.", "Scales the key-tracking effect. Example: 100% doubles the rate an octave up.", "Key-tracking depth: exponent applied to the note-to-rate ratio." } },
        { M::suffix, "CenterKey", { "The key where the LFO runs at its set speed.", "Notes above this key speed the LFO up, notes below slow it down.", "Reference note of the key-tracking ratio." } },
        { M::suffix, "KeyTrackClamp", { "Limits how far key tracking can go.", "Caps the key-tracking ratio so extreme notes stay usable.", "Upper bound on the key-tracking rate multiplier." } },
    };

    // Where one row covers several ids, as for the sidechain detector's attack, release and peak,
    // its wording has to hold for all of them; split the row once it no longer does. Some texts
    // also state the processing order: clipEnable puts the clip stage after Overdrive and ahead of
    // stereo widening, and pluginBypass speaks of a latency-aligned dry path. Moving a stage in
    // the chain therefore reaches these sentences too.
    const FixedEntry utility[] = {
        { M::equal, "sidechainAttack|sidechainRelease|sidechainPeak", { "How fast the sidechain detector reacts.", "Sets the sidechain detector's speed and peak response. Example: fast attack for tight ducking.", "Sidechain detector ballistics and peak/RMS weighting." } },
        { M::equal, "sidechainHP|sidechainLP", { "Which part of the sidechain is listened to.", "Filters the sidechain detector. Example: low-pass to react only to the kick.", "Detector band-limiting filters ahead of the sidechain envelope." } },
        { M::equal, "visualsOn", { "Shows or hides the animated displays.", "Turns the visualizers on or off; off saves screen work.", "Enables the editor's visual analysis and animation." } },
        { M::equal, "emergencyLimiter", { "Catches sudden loud peaks.", "The emergency limiter protects your ears and speakers from runaway levels.", "Last-resort safety limiter on the final output." } },
        { M::equal, "clipEnable", { "Turns the clipper on or off.", "Enables the clip stage after Overdrive. Example: tame peaks before stereo widening.", "Enables the nonlinear peak-limiting stage." } },
        { M::equal, "pluginBypass", { "Passes the sound through unchanged.", "Bypass lets you compare the processed sound with the original.", "Processing bypass with latency-aligned dry path." } },
        { M::equal, "autoComp", { "Keeps the level steady when you push the drive.", "Automatic gain compensation offsets level changes from drive and filter.", "Automatic make-up gain tracking the processing chain's level change." } },
    };

    // The figures in the examples, such as 120% width or a 10:1 ratio, are typed by hand and not
    // read from the parameter ranges, so a changed range gives no warning here. Equal matching
    // keeps ids with a common beginning apart: as a prefix, morph would also fit morphY, morphZ,
    // morphIntensity and morphTimeMs and hide their rows. sidechainPumpTargetBand is the one row
    // that uses another kind of match, prefixExact.
    const FixedEntry parameters[] = {
        { M::equal, "ultraLowLatency", { "Trades quality for the lowest delay.", "Ultra Low Latency shortens processing delay for live playing.", "Reduced-lookahead processing path for minimum latency." } },
        { M::equal, "cutoff", { "Moves brightness: left darker, right brighter.", "Sets filter corner frequency, shifting spectral balance.", "Defines cutoff Fc; primary spectral tilt pivot in filter transfer." } },
        { M::equal, "resonance", { "Adds a peak at the cutoff.", "Boosts the cutoff edge. Example: high resonance for squelchy acid sweeps.", "Feedback gain around the cutoff; sets the pole Q of the filter." } },
        { M::equal, "drive", { "Adds warmth and grit before the filter.", "Filter Drive saturates the signal going into the filter. Example: drive plus resonance for bite.", "Pre-filter nonlinear gain stage exciting the filter response." } },
        { M::equal, "postDriveDb", { "Adds saturation after the filter.", "Overdrive amount after the filter. Example: a few dB for thickness, more for distortion.", "Post-filter saturation gain in dB." } },
        { M::equal, "clipDriveDb", { "Pushes the signal into the clipper.", "Sets how hard the clipper is driven. Example: more drive for louder, denser peaks.", "Input gain of the clip stage in dB." } },
        { M::equal, "clipCeilingDb", { "The loudest level the clipper lets through.", "Sets the clipper's ceiling. Example: -1 dB to leave headroom.", "Clip threshold in dBFS." } },
        { M::equal, "inputTrim", { "Sets the level going in.", "Input trim sets the level that feeds the whole chain. Example: lower it when drive is too hot.", "Pre-chain gain in dB; also the reference Match Input follows." } },
        { M::equal, "inputPan", { "Balances the input left and right.", "Input balance shifts the signal before processing.", "Input balance applied ahead of the filter chain." } },
        { M::equal, "inputMono", { "Makes the input mono.", "Sums the input to mono before processing. Example: for mono bass sources.", "Mid fold-down of the input stage." } },
        { M::equal, "outputTrim", { "Sets the final level.", "Output trim sets the level after the mix. Example: lower it to match the bypassed sound.", "Post-mix gain in dB ahead of Match Input and the limiter." } },
        { M::equal, "outputPan", { "Balances the output left and right.", "Output balance shifts the finished signal.", "Output balance applied after the mix." } },
        { M::equal, "outputMono", { "Makes the output mono.", "Folds the output to mono. Example: check mono compatibility.", "Mid fold-down of the output stage." } },
        { M::equal, "safeThresholdDb", { "Where the safety limiter starts working.", "Sets the safety limiter threshold. Example: -3 dB for gentle protection.", "Safety limiter threshold in dBFS." } },
        { M::equal, "safeCeilingDb", { "The loudest level that can come out.", "Sets the output ceiling of the safety limiter.", "Safety limiter ceiling in dBFS." } },
        { M::equal, "safeReleaseMs", { "How fast the limiter lets go.", "Sets the safety limiter release. Example: longer for smoother, less audible limiting.", "Safety limiter release time constant in ms." } },
        { M::equal, "safeArcEnabled", { "Lets the limiter adapt its release.", "Adaptive release keeps limiting smooth on dense material.", "Program-dependent release control of the safety limiter." } },
        { M::equal, "stereoImageWidth", { "Makes the sound wider or narrower.", "Sets stereo width. Example: 120% to widen pads, below 100% to narrow.", "Side gain relative to mid in the stereo imager." } },
        { M::equal, "stereoImageRotation", { "Turns the stereo image.", "Rotates the stereo field. Example: small amounts to re-centre a lopsided mix.", "Mid/side rotation angle of the imager." } },
        { M::equal, "stereoImageAsymmetry", { "Shifts the stereo image to one side.", "Asymmetry leans the image without changing the level balance.", "Asymmetric mid/side cross-feed of the imager." } },
        { M::equal, "stereoWidthLow", { "Width of the low end.", "Sets the width below the split. Example: narrow the lows for a solid bass.", "Low-band side gain of the band-split width stage." } },
        { M::equal, "stereoWidthHigh", { "Width of the high end.", "Sets the width above the split. Example: widen the highs for air.", "High-band side gain of the band-split width stage." } },
        { M::equal, "stereoWidthSplitHz", { "Where lows and highs are split for width.", "Sets the crossover between low and high width. Example: 150 Hz.", "Crossover frequency of the band-split width stage." } },
        { M::equal, "stereoWidthMax", { "Limits how wide the sound can get.", "Caps the automatic width. Example: keep it below 150% for mono safety.", "Upper bound of the width stage's side gain." } },
        { M::equal, "stereoWidthEnabled", { "Turns the width stage on or off.", "Enables the band-split width stage.", "Enables the band-split side-gain processor." } },
        { M::equal, "stereoWidthAuto", { "Narrows the sound when it gets risky.", "Auto width narrows the image when correlation drops.", "Correlation-driven automatic side-gain reduction." } },
        { M::equal, "lowEndTamerEnable", { "Turns the low-end tamer on.", "Enables the low-end tamer to control boomy bass.", "Enables the dynamic low-band control stage." } },
        { M::equal, "lowEndTamerFreqHz", { "Which bass frequency is tamed.", "Sets the tamer's centre frequency. Example: 80 Hz for kick boom.", "Centre frequency of the dynamic low-band stage." } },
        { M::equal, "lowEndTamerAmountDb", { "How much the bass is reduced.", "Sets how far the tamer cuts when the bass gets loud.", "Maximum gain reduction of the low-band stage in dB." } },
        { M::equal, "lowEndTamerQ", { "How narrow the tamed area is.", "Sets the tamer's bandwidth. Example: higher Q for a single resonant note.", "Q of the dynamic low-band filter." } },
        { M::equal, "lowEndTamerWidth", { "How wide the bass is in stereo.", "Narrows the tamed low end toward mono.", "Side gain of the low band inside the tamer." } },
        { M::equal, "lowEndTamerLowPassHz", { "Limits what the tamer listens to.", "Low-pass on the tamer's detector so only the bass triggers it.", "Detector low-pass cutoff of the low-band stage." } },
        { M::equal, "sidechainCompEnable", { "Turns the sidechain compressor on.", "Enables the ducking compressor. Example: duck the bass when the kick hits.", "Enables the detector-driven compressor stage." } },
        { M::equal, "sidechainCompMode", { "How the compressor splits the sound.", "Chooses full-band or split ducking. Example: duck only the lows.", "Band topology of the sidechain compressor." } },
        { M::equal, "sidechainCompSourceFull|sidechainCompSourceLow|sidechainCompSourceHigh", { "What drives this part of the ducking.", "Chooses the detector source for this band of the compressor.", "Detector source selector per compressor band." } },
        { M::equal, "sidechainCompThresholdDb", { "Where ducking begins.", "Sets the compressor threshold. Example: lower it for deeper pumping.", "Compressor threshold in dB." } },
        { M::equal, "sidechainCompRatio", { "How strongly the sound is ducked.", "Sets the ratio. Example: 4:1 for clear pumping, 10:1 for hard ducking.", "Static compression ratio above threshold." } },
        { M::equal, "sidechainCompAttackMs|sidechainCompReleaseMs", { "How fast ducking starts and ends.", "Attack and release shape the pump. Example: fast attack, 150 ms release for groove.", "Compressor gain-computer ballistics in ms." } },
        { M::equal, "sidechainCompKneeDb", { "How gently ducking starts.", "A soft knee eases into compression. Example: 6 dB for smoother pumping.", "Knee width in dB around the threshold." } },
        { M::equal, "sidechainCompRangeDb", { "The most the sound can be ducked.", "Limits the deepest gain reduction. Example: 12 dB keeps the bass audible.", "Maximum gain reduction in dB." } },
        { M::equal, "sidechainCompMix", { "Blends ducked and original sound.", "Parallel mix of the compressor. Example: 60% for softer pumping.", "Dry/wet ratio of the compressor output." } },
        { M::equal, "sidechainCompDetectorLowHz|sidechainCompDetectorHighHz", { "Which frequencies the compressor listens to.", "Band-limits the detector. Example: 40 to 120 Hz to react to the kick only.", "Detector band edges of the compressor." } },
        { M::prefixExact, "sidechainPumpTargetBand", { "Which band the pump ducks.", "Chooses a target band for the pump. Example: duck 60 to 200 Hz under the kick.", "Frequency region that receives target-band gain reduction." } },
        { M::equal, "sidechainCompLowBandMaxHz|sidechainCompHighBandMinHz|sidechainCompCrossoverHz", { "Where the compressor bands meet.", "Sets the band edges of split ducking.", "Crossover frequencies of the multiband compressor." } },
        { M::equal, "sidechainCompSlope", { "How sharply the bands are split.", "Sets the crossover slope. Example: steeper for cleaner separation.", "Crossover filter order of the band split." } },
        { M::equal, "sidechainCompOverlapPct", { "How much the bands overlap.", "Blends the band edges so ducking sounds smoother.", "Crossover overlap between adjacent compressor bands." } },
        { M::equal, "sidechainCompLowAmount|sidechainCompHighAmount", { "How much this band is ducked.", "Sets the ducking depth of this band. Example: full lows, little highs.", "Per-band gain-reduction scaling." } },
        { M::equal, "sidechainCompAutoDuckEnable", { "Finds the clashing frequencies for you.", "Auto duck looks for the loudest overlaps and ducks just those.", "Enables analysis-driven target-band ducking." } },
        { M::equal, "sidechainCompAutoDuckSensitivity|sidechainCompAutoDuckMaxPeaks", { "How many clashes auto duck reacts to.", "Sets how sensitive auto duck is and how many peaks it handles.", "Detection sensitivity and peak count of the auto-duck analysis." } },
        { M::equal, "sidechainCompAutoDuckDepthDb", { "How deep auto duck cuts.", "Sets the depth of each automatic notch. Example: 6 dB for subtle clarity.", "Maximum per-notch gain reduction in dB." } },
        { M::equal, "sidechainCompAutoDuckQ", { "How narrow the auto notches are.", "Sets the width of the automatic notches.", "Q of the auto-duck notch filters." } },
        { M::equal, "sidechainCompAutoDuckHoldMs", { "How long auto duck holds a notch.", "Keeps a found notch in place for a while so it does not flicker.", "Hold time of the auto-duck notch tracker in ms." } },
        { M::equal, "driveBandLowAmountDb", { "Extra drive for the lows.", "Emphasises the low band into Overdrive. Example: +3 dB for heavier bass grit.", "Low-shelf pre-emphasis gain ahead of the overdrive." } },
        { M::equal, "driveBandLowFreqHz", { "Where the low drive emphasis sits.", "Sets the frequency of the low drive emphasis.", "Low-shelf corner of the overdrive pre-emphasis." } },
        { M::equal, "driveBandHighAmountDb", { "Extra drive for the highs.", "Emphasises the high band into Overdrive. Example: +2 dB for bite.", "High-shelf pre-emphasis gain ahead of the overdrive." } },
        { M::equal, "driveBandHighFreqHz", { "Where the high drive emphasis sits.", "Sets the frequency of the high drive emphasis.", "High-shelf corner of the overdrive pre-emphasis." } },
        { M::equal, "bassBoostEnable", { "Turns the bass boost on.", "Enables the bass enhancer.", "Enables the low-frequency enhancement stage." } },
        { M::equal, "bassBoostFreqHz", { "Which bass frequency is boosted.", "Sets the boost frequency. Example: 60 Hz for sub weight.", "Centre frequency of the bass enhancement." } },
        { M::equal, "bassBoostAmountDb", { "How much bass is added.", "Sets the bass boost amount. Example: 3 dB for fuller lows.", "Gain of the bass enhancement in dB." } },
        { M::equal, "visualMode", { "What the visualizer shows.", "Chooses the visualizer view. Example: spectrum to watch the filter.", "Rendering mode of the visual analysis." } },
        { M::equal, "scopeSource", { "Which signal the scope shows.", "Chooses the signal shown on the scope.", "Tap point of the scope display." } },
        { M::equal, "tooltipsEnabled", { "Shows help bubbles on hover.", "Turns hover tooltips on or off.", "Enables the editor's tooltip window." } },
        { M::equal, "ledHelpLevel", { "How much help the display shows.", "Chooses the help detail: Beginner, Semi-Pro or Pro.", "Verbosity level of the LED help texts." } },
        { M::equal, "clearMorphTrail", { "Clears the morph trail.", "Erases the drawn path of recent morph movement.", "Resets the morph-position history display." } },
        { M::equal, "customCurve", { "Your own drawn filter curve.", "Opens the custom curve used by the Custom Drawn model.", "User-authored response curve for the custom model." } },
        { M::equal, "mix", { "Blends the dry and processed sound.", "Sets the parallel mix. Example: 50% to keep some of the original punch.", "Global dry/wet ratio ahead of output trim and safety." } },
        { M::equal, "morph", { "Moves between the filter slots.", "Morph X blends the slots along the first axis. Example: automate it for evolving tone.", "Primary morph-axis coordinate in slot space." } },
        { M::equal, "morphY", { "Moves between the slots on the second axis.", "Morph Y blends along the second axis in 4- and 8-slot modes.", "Second morph-axis coordinate in slot space." } },
        { M::equal, "morphZ", { "Moves between the slots on the third axis.", "Morph Z blends along the third axis in 8-slot mode.", "Third morph-axis coordinate in slot space." } },
        { M::equal, "morphIntensity", { "How strong the morph effect is.", "Scales how far the morph moves between slots.", "Interpolation depth of the morph engine." } },
        { M::equal, "morphTimeMs", { "How smoothly the morph glides.", "Smooths morph movement. Example: 100 ms for gentle transitions.", "Morph position smoothing time in ms." } },
        { M::equal, "lfoRate|lfo2Rate|lfo3Rate", { "How fast the LFO moves.", "Sets the LFO speed. Example: slow rates for drifts, fast for vibrato.", "Phase increment of the cyclic generator in Hz." } },
        { M::equal, "lfoDepth|lfo2Depth|lfo3Depth", { "How strong the LFO is.", "Scales the LFO output. Example: low depth for subtle movement.", "Output gain of the cyclic generator." } },
        { M::equal, "lfoDelay|lfo2Delay|lfo3Delay", { "How long the LFO waits before starting.", "Fades the LFO in after a delay. Example: vibrato that starts after the note.", "Onset delay and fade-in time of the generator." } },
        { M::equal, "lfoStart|lfo2Start|lfo3Start", { "Where the LFO wave begins.", "Sets the start phase. Example: offset two LFOs to move against each other.", "Initial phase offset applied at reset." } },
    };

    // The stage word may stand anywhere in an id, so these four rows can serve any number of
    // envelopes. The keys are in lower case, while ids such as envAttack capitalise the word.
    // Compared with case kept, attack is not found in envAttack, so an id spelled like that hits
    // only if case is ignored or the id is put into lower case first.
    const FixedEntry envelopeStages[] = {
        { M::contains, "attack", { "How fast the envelope rises.", "Sets the envelope attack. Example: short attack for plucks, long for swells.", "Rise time of the envelope's attack segment." } },
        { M::contains, "decay", { "How fast the envelope falls to sustain.", "Sets the envelope decay. Example: short decay for snappy filter blips.", "Fall time from peak to sustain level." } },
        { M::contains, "sustain", { "The level held while the note is on.", "Sets the envelope sustain level. Example: low sustain for percussive movement.", "Steady-state level of the envelope during the held gate." } },
        { M::contains, "release", { "How fast the envelope ends.", "Sets the envelope release after the note ends. Example: long release for tails.", "Fall time from sustain to zero after gate-off." } },
    };

    // One row speaks for every bus and every bus setting, since whatever follows modBus leaves the
    // match unchanged. In return the text can describe the bus only as a whole. A setting that
    // needs words of its own needs a longer key, placed above this row so that a first-hit search
    // meets it earlier.
    const FixedEntry buses[] = {
        { M::prefix, "modBus", { "A modulation bus you can reuse.", "Collects sources into one bus. Example: send ENV and LFO to a bus, then route the bus to Cutoff.", "Bus lane parameters: summing, lag and output conditioning of a reusable matrix signal." } },
    };

    // Both ids are complete, with no step or lane number in them, so equal matching is enough. The
    // values of single steps have no row here; ids that carry a step number would need a prefix or
    // fragment key instead.
    const FixedEntry stepSequencer[] = {
        { M::equal, "stepSeqBars", { "How many bars the step pattern lasts.", "Sets the pattern length. Example: 2 bars for call-and-response rhythms.", "Pattern length in bars of the step source." } },
        { M::equal, "stepSeqSmoothMs", { "Softens the jumps between steps.", "Smooths step changes. Example: 10 ms to avoid clicks.", "Slew time between step values in ms." } },
    };

    // automationSnap concerns the grid used while editing, whereas the other two act on the
    // source's output over time. The Pro wordings keep this apart, "of the automation editor"
    // against "of the automation source"; hold on to that when rewording, or snap will read as if
    // it changed playback.
    const FixedEntry automation[] = {
        { M::equal, "automationBars", { "How long the automation lane lasts.", "Sets the lane length in bars.", "Loop length of the automation source in bars." } },
        { M::equal, "automationSnap", { "Snaps points to the grid.", "Sets the grid the automation points snap to.", "Quantisation grid of the automation editor." } },
        { M::equal, "automationSmoothMs", { "Softens the automation curve.", "Smooths the movement between automation points.", "Output smoothing time of the automation source." } },
    };

    // The key stops before the route number, so modOn1 and modOn12 get the same text. The Pro
    // wording makes a statement about the matrix: a route that is off is taken out of the
    // evaluation order, not merely scaled down to nothing. Change it together with the way the
    // matrix treats a disabled route.
    const FixedEntry routeOn[] = {
        { M::prefix, "modOn", { "Turns this route on or off.", "Enables/disables source-to-destination modulation for this row.", "Route gate: when off, this lane is removed from matrix evaluation order." } },
    };

    // Four pages and a button, which is why these texts tell the user where to act and not what a
    // value does. They follow the layout of the route editor: source and Via share a page, min and
    // max share another. Moving a field to a different page means rewriting its row. The clear row
    // describes a return to defaults for all parameters of one lane.
    const FixedEntry editorTabs[] = {
        { M::equal, "modEditorTabSource", { "Pick what moves the target.", "Choose the route's source and optional Via here.", "Source and Via selection page of the route editor." } },
        { M::equal, "modEditorTabDestination", { "Pick what gets moved.", "Choose the route's destination here.", "Destination selection page of the route editor." } },
        { M::equal, "modEditorTabCurve", { "Shape how the route responds.", "Pick a curve to bend the route's response. Example: exponential for smoother sweeps.", "Transfer-curve page of the route editor." } },
        { M::equal, "modEditorTabRange", { "Limit how far the route moves.", "Set the route's min and max to keep movement in a useful range.", "Output range clamp page of the route editor." } },
        { M::equal, "modEditorClearRoute", { "Removes this route.", "Clears the route back to its defaults.", "Resets every parameter of this matrix lane." } },
    };

    // The prefix kind lets a number follow the key, so modTriggerHoldMs3 gets the hold text. The
    // unit is part of the key: an id that stops at modTriggerHold does not begin with
    // modTriggerHoldMs and finds nothing here. No key is the beginning of another, so the rows can
    // stand in any order among themselves.
    const FixedEntry triggerTiming[] = {
        { M::prefix, "modTriggerHysteresis", { "Stops the trigger from chattering.", "Hysteresis keeps the trigger from firing twice near the threshold.", "Comparator hysteresis band of the trigger." } },
        { M::prefix, "modTriggerHoldMs", { "How long the trigger stays on.", "Hold keeps the output high for a minimum time. Example: 40 ms for clean gates.", "Minimum output duration after firing, in ms." } },
        { M::prefix, "modTriggerAttackMs", { "Attack smooths trigger envelope rise.", "Sets how fast the trigger output rises. Example: a few ms to soften clicks.", "Rise time constant of the trigger output contour." } },
        { M::prefix, "modTriggerReleaseMs", { "Release smooths trigger envelope fall.", "Sets how fast the trigger output falls after the event.", "Fall time constant of the trigger output contour." } },
        { M::prefix, "modTriggerInvert", { "Turns the trigger output upside down.", "Inverts the trigger output so it dips instead of rising.", "Sign inversion of the trigger output." } },
    };

    // The rows go from narrow to wide, which matters to a search that takes its first hit.
    // modCurveParam1 begins with modCurve as well, so the modCurveParam row stands first; the
    // other way round it would be explained as the choice of curve. The bare mod in the last row
    // fits every id that the rows above fit and catches the route settings that have no row, so
    // new rows belong above it.
    const FixedEntry routeControls[] = {
        { M::prefix, "modMode", { "Whether this route adds, subtracts or swings both ways.", "Sets the route polarity. Example: subtract to close the filter as the source rises.", "Polarity mapping of the route: unipolar add, unipolar subtract or bipolar." } },
        { M::prefix, "modSlew", { "Smooths this route's movement.", "Slew softens fast changes. Example: add slew to turn steps into glides.", "Per-route slew limiter on the modulation signal." } },
        { M::prefix, "modCurveParam", { "Extra shape amount for the selected curve.", "Adjusts how strongly the chosen curve bends the route.", "Curve parameter of the route's transfer function." } },
        { M::prefix, "modCurve", { "The shape of this route's response.", "Picks the route curve. Example: exponential for more movement at the top.", "Transfer-curve selector applied to the route signal." } },
        { M::prefix, "modMin", { "The lowest point the route reaches.", "Sets the route's minimum. Example: keep the cutoff from closing fully.", "Lower clamp of the route output." } },
        { M::prefix, "modMax", { "The highest point the route reaches.", "Sets the route's maximum. Example: stop the filter opening too far.", "Upper clamp of the route output." } },
        { M::prefix, "modDepth", { "How the route depth is applied.", "Chooses how this route's depth is scaled.", "Depth scaling mode of the route." } },
        { M::prefix, "modOrder", { "When this route is worked out.", "Sets the route's place in the evaluation order.", "Evaluation order index of the route within the matrix." } },
        { M::prefix, "mod", { "Matrix route control for source-to-destination modulation.", "Adjusts one stage of this matrix route.", "Matrix lane parameter in the source-to-destination path." } },
    };
} // namespace

// The spans view the arrays without copying them, and as the arrays have static storage the views
// stay valid for the whole run. A span takes its length from its array, whose bound is counted
// from the rows, so adding a row needs no change here. A const at namespace scope has internal
// linkage unless an earlier declaration makes it extern, so a new span needs such a declaration
// before other files can use it.
const std::span<const FixedEntry> coreEntries { core };
// Has to come after coreEntries in a first-hit search. lfoDelayTriggerMode equals a key there and
// contains TriggerMode here; asked in the reverse order, its help would speak of restarting the
// modulator instead of the LFO's fade-in delay.
const std::span<const FixedEntry> triggerModeEntries { triggerMode };
// None of these ids fits a fragment, suffix or prefix key of another table, so this view can be
// searched at any point without changing a result.
const std::span<const FixedEntry> movementEntries { movement };
// The texts for one LFO are spread over several tables: shape and sync are here, key tracking and
// inversion in lfoKeyEntries, rate, depth, delay and start in parameterEntries, and the restart of
// the delay in coreEntries. A change of terms for the LFOs has to visit all four.
const std::span<const FixedEntry> lfoEntries { lfo };
// The suffix rows are the wide ones in this view. An id of some other module that ends in
// CenterKey or KeyTrackAmount would be explained as an LFO setting, so give it a different ending
// or a row in a table that is searched earlier.
const std::span<const FixedEntry> lfoKeyEntries { lfoKey };
// Sidechain settings are divided between two tables: the detector's speed and filters are here,
// and the sidechainComp rows are in parameterEntries. sidechainAttack and sidechainCompAttackMs
// cannot be confused, because both are compared as whole ids.
const std::span<const FixedEntry> utilityEntries { utility };
// This is by far the longest table, and its rows are not sorted by id, so a lookup has to walk
// through them. The compiler does not notice a key that occurs twice, and a first-hit search would
// not reach the second row. Before adding one, look for the id in the other tables too, including
// inside keys joined with bars.
const std::span<const FixedEntry> parameterEntries { parameters };
// With case ignored, release also occurs in safeReleaseMs, sidechainRelease and
// sidechainCompReleaseMs, which have closer wordings in other tables. Searched ahead of those,
// this view would describe the safety limiter's release as what happens after a note ends. It
// therefore belongs behind them, or behind a test that the id is an envelope's.
const std::span<const FixedEntry> envelopeStageEntries { envelopeStages };
// An id that begins with modBus also begins with mod. If the last row of routeControlEntries were
// met first, a bus would be explained as one stage of a route, so this view has to be searched
// before that one.
const std::span<const FixedEntry> busEntries { buses };
// stepSeqSmoothMs, movementSmoothingMs and automationSmoothMs describe the same kind of setting
// for three sources, in three tables. Nothing ties their wordings together, so a correction to one
// has to be carried to the others by hand.
const std::span<const FixedEntry> stepSequencerEntries { stepSequencer };
// automationBars, movementBars, stepSeqBars and syncSpecialBars are all lengths in bars, but of
// separate timelines, and their texts name the one they mean. Merging them into a single row for
// the ending Bars would lose that.
const std::span<const FixedEntry> automationEntries { automation };
// Among the mod keys, only the bare one at the end of routeControlEntries also fits an id such as
// modOn4, so this view has to be searched before that one to keep the on/off wording.
const std::span<const FixedEntry> routeOnEntries { routeOn };
// modEditorTabCurve does not begin with modCurve, so the route's curve row cannot take it, but the
// bare mod row can. Searched after routeControlEntries, the tabs and the clear button would be
// described as "one stage of this matrix route".
const std::span<const FixedEntry> editorTabEntries { editorTabs };
// With case ignored, modTriggerReleaseMs2 fits three keys: its own here, the fragment release, and
// the bare mod. Going from narrow to wide gives the order triggerTimingEntries,
// envelopeStageEntries, routeControlEntries, and only the first of these has a text that mentions
// the trigger.
const std::span<const FixedEntry> triggerTimingEntries { triggerTiming };
// Belongs at the end of a first-hit search. Its bare mod accepts any id that starts with those
// three letters, even mode from coreEntries, whose filter text would then give way to one about a
// matrix route.
const std::span<const FixedEntry> routeControlEntries { routeControls };

// The index is the position, not the number of slots: 0 stands for 2 slots, 1 for 4 and 2 for 8.
// Using the count itself would read past the end, even for 2 slots mean the wrong entry. An added
// axis doubles the slots, 2 to the power of 1, 2 and 3, which is why the texts speak of X, then
// XY, then XYZ. The outer braces belong to std::array and the inner ones to the built-in array it
// wraps.
const std::array<Wordings, 3> morphCountWordings { {
    { "2 slots: simple A to B morphing.", "2-filter mode blends two slots along X, ideal for clear before/after sweeps.", "Two-slot linear interpolation between a pair of transfer states along a single axis." },
    { "4 slots: XY morphing for wider tonal travel.", "4-filter mode adds Y-axis blending, useful for expressive sweeps and scene-style transitions.", "Four-slot XY lattice enables planar interpolation across multiple transfer states; ideal for richer macro timbre trajectories." },
    { "8 slots: XYZ morphing for the most variety.", "8-filter mode adds a Z axis, so three controls travel through eight tones.", "Eight-slot cubic lattice; trilinear interpolation across eight transfer states." },
} };

// Read by position: 0 Parallel, 1 Serial, 2 Split, 3 Mid/Side, which has to agree with the order
// of the choices that supply the index. The compiler checks the number of rows in one direction
// only. A row too many is an error, but with a row too few the last entry is initialised from an
// empty list without any message, and two swapped rows compile as well.
const std::array<Wordings, 4> routingModeWordings { {
    { "Parallel: both filters work side by side.", "Parallel runs the filters on the same input and blends them. Example: LP plus HP for a band-style tone.", "Parallel topology: summed outputs of independent filter paths." },
    { "Serial: one filter feeds the next.", "Serial chains the filters. Example: HP into LP for a focused band.", "Cascade topology: the first path's output drives the second." },
    { "Split: lows and highs get their own filter.", "Split sends the lows to one filter and the highs to the other at the split frequency.", "Band-split topology with a crossover distributing bands to each path." },
    { "Mid/Side: centre and sides get their own filter.", "Mid/Side filters the centre and the stereo sides separately. Example: darker sides, bright centre.", "M/S topology: independent filter paths on the mid and side components." },
} };

// The first three entries stand for one family each, low-pass, band-pass and high-pass, while
// index 3 means no restriction. Adding a family at 3 would push the text for all models to 4, and
// whatever supplies the index would have to move with it. The texts are about what the model list
// shows, not about a change to the sound.
const std::array<Wordings, 4> filterFamilyViewWordings { {
    { "Shows the low-pass models.", "Lists low-pass models: warm, darker tones and smooth sweeps.", "Model list filtered to the low-pass family." },
    { "Shows the band-pass models.", "Lists band-pass models: focused, vocal and wah-like tones.", "Model list filtered to the band-pass family." },
    { "Shows the high-pass models.", "Lists high-pass models: cleanup, thinning and risers.", "Model list filtered to the high-pass family." },
    { "Shows every filter model.", "Lists all model families so you can browse everything.", "Unfiltered model catalogue view." },
} };

// Runs from 0, Soft Clip, to 8, Transformer. Append new types at the end and raise the size: a row
// inserted at 3 would give Tube's index the new text, and Tube's own text would then answer to
// index 4, which is Console.
const std::array<Wordings, 9> driveTypeWordings { {
    { "Soft Clip: gentle, warm saturation.", "Soft Clip rounds peaks smoothly. Example: subtle warmth on pads.", "Smooth polynomial saturation with low-order harmonics." },
    { "Tanh: smooth, classic saturation.", "Tanh saturates evenly as you push it. Example: bass thickening.", "Hyperbolic-tangent transfer; symmetric odd harmonics." },
    { "Clip Distortion: hard and aggressive.", "Clip Distortion flattens peaks hard for edgy tones.", "Hard-clip transfer with dense high-order harmonics." },
    { "Tube: rich, valve-like warmth.", "Tube adds asymmetric warmth. Example: vocals and keys.", "Asymmetric tube-style transfer with even-order content." },
    { "Console: subtle mixing-desk colour.", "Console adds gentle desk saturation for glue.", "Console-style soft saturation with mild level-dependent colour." },
    { "Hybrid: a blend of saturation styles.", "Hybrid mixes soft and hard saturation for modern grit.", "Composite transfer blending soft and hard clipping regions." },
    { "Tape: soft and compressed.", "Tape rounds transients and thickens. Example: drums and bass.", "Tape-style saturation with soft compression of transients." },
    { "Diode: bright, buzzy edge.", "Diode adds a gritty, asymmetric bite. Example: leads.", "Diode-clipper transfer with asymmetric knee." },
    { "Transformer: weighty low-end colour.", "Transformer thickens the lows with gentle saturation.", "Transformer-style low-frequency-weighted saturation." },
} };

// The difference shows halfway between two slots. Linear weights are 0.5 and 0.5, and two
// unrelated signals of equal level then add up to the root of 0.25 + 0.25, about 0.71, or 3 dB
// lower. Equal-power weights are about 0.71 each, whose squares add up to 1, so the level holds.
// That is the dip the second entry's text refers to.
const std::array<Wordings, 3> morphCurveWordings { {
    { "Linear: even blending between slots.", "Linear blends the slots evenly. Example: predictable sweeps.", "Linear interpolation weights across slot space." },
    { "EqualPower: keeps the level steady while morphing.", "EqualPower avoids a level dip in the middle of the morph.", "Constant-power interpolation weights across slot space." },
    { "S-Curve: lingers at the ends, moves fast in the middle.", "S-Curve holds each slot's tone longer and crosses quickly.", "Sigmoid-shaped interpolation weights across slot space." },
} };

// Index 0 is the main input and 1 the external sidechain. Both texts are worded from the
// detector's side: the choice changes what is listened to, not which signal is processed.
const std::array<Wordings, 2> sidechainSourceWordings { {
    { "The detector listens to the main input.", "Main uses the track's own signal to drive dynamics.", "Detector fed from the main input bus." },
    { "The detector listens to the sidechain input.", "Sidechain uses an external signal, such as a kick, to drive dynamics.", "Detector fed from the external sidechain bus." },
} };

// Here the index is a state and not the chosen division: 0 for standard sync, 1 for a session
// still on the older special timing. All divisions therefore share entry 0, and the text does not
// name the current one. Entry 1 also tells the user the way out, picking a division, so it has to
// be kept in line with what that action does.
const std::array<Wordings, 2> lfoSyncNoteWordings { {
    { "Tempo division used while LFO sync is enabled.", "Sets the note division of the synced LFO. Example: 1/8 for eighth-note wobble.", "Tempo-derived period of the synced generator." },
    { "Legacy LFO timing is active for this older session.", "This session uses the older special timing; pick a division to switch to standard sync.", "Legacy special-division timing path retained for session compatibility." },
} };

// Entries 0 to 2 are the quality choices, without oversampling, at 2x and at 4x. Entry 3 is not a
// choice: it explains High while it is capped, so index 2 has to be exchanged for 3 when the host
// rate is above 88 kHz. At 48 kHz High keeps entry 2 and means 192 kHz. At 88.2 kHz, just over the
// bound, 4x would mean 352.8 kHz, and the capped 2x means 176.4 kHz.
const std::array<Wordings, 4> oversamplingWordings { {
    { "Eco quality: lowest CPU and latency.", "Eco runs without oversampling. Use Standard or High when Filter Drive is pushed hard.", "Base-rate nonlinear processing path with highest efficiency and lowest latency footprint." },
    { "Standard quality: cleaner saturation with moderate CPU.", "Standard uses 2x oversampling to reduce aliasing while staying relatively light.", "2x upsample/nonlinear/downsample path lowers foldback artifacts with moderate compute cost." },
    { "High quality: cleanest nonlinear tone, higher CPU.", "High gives best anti-alias quality for aggressive drive and bright content.", "4x oversampled nonlinear path minimizes alias products at the highest processing cost." },
    { "High quality is capped to Standard at this sample rate.", "Host rates above 88 kHz use Standard quality for stability.", "The 4x setting is automatically constrained to the 2x oversampled nonlinear path when the host sample rate is above 88 kHz." },
} };

// Index 0 is Filter Mode and 1 is Morph Mode. The wordings speak of emphasis and workflow and do
// not say that controls of the other mode are switched off, so they would need rewriting if a mode
// came to disable something.
const std::array<Wordings, 2> engineModeWordings { {
    { "Filter Mode: straightforward tone shaping with static controls.", "Filter Mode focuses on direct cutoff/resonance/drive shaping without morph workflow emphasis.", "Filter-centric workflow: prioritize static transfer sculpting and direct parameter modulation over slot-space morph performance." },
    { "Morph Mode: built for movement between filter states.", "Morph Mode emphasizes slot interpolation and motion controls for evolving textures.", "Morph-centric workflow: slot-state interpolation, axis motion, and modulation-driven spectral transition design." },
} };

// Entries 0 to 3 give the reason why Z Mode is unavailable: Legacy engine, filter count, routing,
// model types; entry 4 is the enabled state. One index can name one reason. With the Legacy engine
// and Serial routing both 0 and 2 apply, and the array does not rank them, so the code that picks
// the index has to. A further requirement needs a row of its own, and placing it before the
// enabled text moves that from 4 to 5.
const std::array<Wordings, 5> zModeWordings { {
    { "Z Mode is disabled. Enable Z Mode to switch from Legacy morphing.", "Disabled because Morph Engine is set to Legacy. Legacy blends weighted slot outputs.", "Disabled: Legacy engine path active. Switch engine to Z Mode to interpolate filter poles/zeros instead of weighted output blending." },
    { "Z Mode needs 2 filters. Set Filters to 2.", "Disabled because Z Mode currently supports only 2-filter morph mode.", "Disabled by topology constraint: Z Mode path is enabled only in 2-slot mode for stable pairwise coefficient interpolation." },
    { "Z Mode needs Parallel routing.", "Disabled because Z Mode currently supports only the Parallel two-filter route.", "Disabled by routing constraint: use Parallel routing for deterministic two-frame structural interpolation." },
    { "Z Mode needs compatible model types in Slot 1 and Slot 2.", "Disabled because one or both active models cannot be represented by the Z Mode frame engine.", "Disabled by model compatibility: choose two models marked as Z Mode compatible in the model browser." },
    { "Z Mode is enabled: smoother filter movement with cleaner transitions.", "Enabled. Unlike Legacy weighted blending, Z Mode interpolates filter structure directly. Advantages: smoother motion, more stable resonance, and fewer phase artifacts.", "Enabled: Z Mode morph performs structure-aware pole/zero interpolation between slot pair models, giving smoother spectral motion, better resonance continuity, and reduced blend artifacts vs Legacy weighted output crossfade." },
} };

// Names no parameter, stage or unit, so it can stand for any control that has no row of its own. A
// new parameter without a row causes no compile error, and this vague text appearing in the
// display is a sign that one is needed.
const Wordings defaultWordings { "Controls selected parameter behavior.", "Adjusts selected parameter in current processing stage.",
                                 "Active control in current DSP/control path context." };
} // namespace tavo::ui::helptext
