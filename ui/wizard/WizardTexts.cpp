/*
 * Turns the wizard's state and the processor's current parameters into the text the wizard shows:
 * names, status line, route list, patch report and the long explanation of a step. The free
 * functions work from their arguments, while the component methods at the end feed them members
 * such as the filter count, goal and lanes. For an explanation, the step name picks a table row,
 * live values are added to its base text, and the detail level decides how much of the rest
 * follows. Parameters are read afresh on each call, so a text is a snapshot and has to be rebuilt
 * after a change.
 */
#include "ui/wizard/WizardTexts.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/WizardRoutes.h"

#include "ui/kelo/ModulationNameTables.h"

#include <cmath>
#include <cstdio>

namespace tavo::ui
{
namespace
{
    // The position in this list is the source index itself, so reordering the names changes what
    // an existing index means. The clamp in wizardSourceNameAt has to follow the list's length.
    constexpr const char* sourceNames[] { "Drums", "Bass", "Vocal", "Synth / Keys", "Full Mix" };
    constexpr const char* goalNames[] { "Clean & Tight", "Warm & Smooth", "Punch & Presence", "Animated", "Transform" };
    // All four routings are named, so a Mid/Side sound is never described as Split.
    constexpr const char* routingNames[] { "Parallel", "Serial", "Split", "Mid/Side" };

    // A row holds the step name, the base text and the additions for detail levels 1 and 2. Some
    // bases stop in the middle, such as "Width ratio ", because updateWizardExplanation appends
    // the live value there. Review has an empty base because the patch report takes its place.
    // Review must also stay last: wizardExplanationTexts falls back to the last row.
    constexpr WizardExplanationTexts explanations[] {
        { "Source",
          "WHAT THIS DOES\nThe source choice tells TAVO what must be protected and what can be emphasised. It never uploads or labels your audio.\n\nWHAT TO LISTEN FOR\nPlay a representative section and watch the live input/output display. Choose the source category that best describes the musical role, not necessarily the instrument name.",
          "\n\nWHY IT MATTERS\nDrums need transient preservation, bass needs low-frequency stability, vocals need controlled presence, synths tolerate broader motion, and a full mix needs conservative gain and width. The choice changes the recipe TAVO builds on the Goal page.",
          "\n\nENGINEERING VIEW\nThe current implementation uses this as local recipe context. Meter and waveform data remain inside the plug-in process. No network request or external analysis is involved." },
        { "Intent",
          "WHAT THIS DOES\nGoal translates musical language into a complete, editable starting point. The result is previewed immediately, but it is not committed until Apply.\n\nCURRENT CONTEXT\n",
          "\n\nWHAT CHANGES\nA goal can coordinate filter family, count, routing, cutoff, resonance, drive, morph range, movement, mix and output safety. Later chapters expose every decision.",
          "\n\nENGINEERING VIEW\nRecipes write a deterministic parameter set, enforce safe bounds and retain pre-existing modulation routes. Cancel restores the exact pre-wizard state; Apply creates one undo point." },
        { "Gain",
          "WHAT THIS DOES\nInput Trim decides how strongly the signal hits TAVO. Output Trim restores a comfortable listening level so louder is not mistaken for better.\n\nWHAT TO LISTEN FOR\nKeep peaks clear of overload and compare at similar loudness.",
          "\n\nSIGNAL FLOW\nInput Trim -> filter and nonlinear stages -> Mix -> Output Trim -> Match Input -> safety limiter. Driving the input harder can increase harmonic colour even if the final level is reduced.",
          "\n\nENGINEERING VIEW\nDecibels are logarithmic: +6 dB is approximately twice the amplitude. Loudness Match estimates a fair comparison; the emergency limiter remains a last-resort peak guard, not a substitute for gain staging." },
        { "Architecture",
          "WHAT THIS DOES\nArchitecture decides how many filter colours are available and how audio travels through them. More filters create a larger morph landscape, not automatically a better sound.\n\nCURRENT DESIGN\n",
          "\n\nROUTING\nParallel blends filters side by side. Serial feeds one into the next for stronger shaping. Split gives different frequency regions different behaviour. Z Mode continuously transforms a compatible two-filter parallel pair; Legacy blends 2, 4 or 8 slots.",
          "\n\nENGINEERING VIEW\nZ Mode requires exactly two compatible models, Parallel routing and the Retro two-frame path disabled. The wizard enforces these conditions. Four filters expose X/Y movement; eight filters expose X/Y/Z." },
        { "Filters",
          "WHAT THIS DOES\nEach slot is a distinct tonal character. The family buttons create a coordinated palette; individual cards let you replace any member.\n\nWHAT TO LISTEN FOR\nLow-pass models darken, high-pass models remove weight, band-pass models focus a region, and character models add recognisable colour.",
          "\n\nWORKING METHOD\nChoose a family, then audition the extremes of the Morph controls. Adjacent slots should contrast enough to be useful without producing unwanted jumps.",
          "\n\nENGINEERING VIEW\nEach model carries its own resonance scale, output trim, tracking, transform and character behaviour. Exact catalog model identities are used by the wizard so a missing label cannot silently select an unrelated filter." },
        { "Morph",
          "WHAT THIS DOES\nCutoff and resonance shape the basic tone. Morph chooses where the sound sits between the active filters; intensity controls how strongly the models differ and time smooths movement.\n\nWHAT TO LISTEN FOR\nMove slowly through X, then Y and Z when available. Reduce intensity if the corners feel disconnected.",
          "\n\nMORPH SPACE\nTwo filters use X. Four filters form an XY plane. Eight filters form an XYZ cube. Morph Time prevents abrupt coefficient changes and can turn stepped automation into fluid motion.",
          "\n\nENGINEERING VIEW\nMorph coordinates are normalised 0..1. Intensity scales model transformation around the shared cutoff/resonance base; smoothing is expressed in milliseconds and trades immediacy for reduced zippering." },
        { "Modulators",
          "WHAT THIS DOES\nA modulation source is an automatic performance control. Choose an LFO for a repeating waveform, or Movement for the editable phrase curve, then choose the sound control it moves.\n\nCURRENT ROUTING\n",
          "\n\nSOURCE AND DESTINATION\nAn LFO creates a repeating waveform. Movement plays the editable curve from the Movement editor. The destination gives either source a job: Cutoff sweeps, Resonance changes emphasis, Morph travels between filter characters, Drive changes harmonic density, Mix creates pulses, and Stereo Width creates spatial motion. The live trace is driven by the processor's current source value and playhead.",
          "\n\nENGINEERING VIEW\nThe wizard allocates the selected source through the Movement compatibility sidecar when required, uses an empty Matrix row, and preserves user-owned routes. LFO phase/output and Movement playhead/output are read from audio-thread display atomics. The Matrix chapter can refine polarity, range, curve and Via control." },
        { "Matrix",
          "WHAT THIS DOES\nThe Matrix connects movement sources to sound controls. A route reads as: source moves destination by amount.\n\nACTIVE ROUTES",
          "\n\nSAFE ROUTING\nThe wizard places new routes into empty rows and only replaces routes it created during this session. Existing user routes remain untouched. Range limits prevent a musical modulation from driving a destination through its entire unsafe range.",
          "\n\nENGINEERING VIEW\nAmount is signed and capped by the recipe. Mode defines unipolar/bipolar interpretation; Min and Max constrain the destination window; Curve changes response shape; Via can multiply the route by a second source." },
        { "Drive",
          "WHAT THIS DOES\nDrive adds harmonics and density after the filter path. Character changes how strongly the model's nonlinear personality is heard.\n\nWHAT TO LISTEN FOR\nCompare at equal loudness. Warm settings thicken; edgy settings emphasise bite and upper harmonics.",
          "\n\nTWO GAIN DECISIONS\nFilter Drive affects how the filter itself behaves. Post-filter Overdrive colours the already-shaped signal. Auto Compensation reduces the level jump so harmonic change is easier to judge.",
          "\n\nENGINEERING VIEW\nNonlinear stages create frequency content not present at their input. Oversampling and level management reduce aliasing and false loudness preference, but heavy drive can still increase crest factor and inter-sample risk." },
        { "Stereo",
          "WHAT THIS DOES\nStereo processing changes the apparent width without changing the core filter recipe. Low Safe narrows bass while allowing higher frequencies to spread.\n\nLIVE IMAGE\nWidth ratio ",
          "\n\nWHAT TO LISTEN FOR\nCheck the result in stereo and mono. Auto Narrow reduces width when the image becomes risky. Low-frequency narrowing keeps kick and bass energy more stable in mono playback.",
          "\n\nENGINEERING VIEW\nCorrelation near +1 is strongly in phase, around 0 is decorrelated, and negative values indicate increasing mono-cancellation risk. Width is band-aware; the split separates low and high width factors." },
        { "Output",
          "WHAT THIS DOES\nMix blends dry and processed sound. Output Trim sets the working level, Match Input can make a fair loudness comparison, and the limiter catches peaks after every gain-producing stage.\n\nWHAT TO LISTEN FOR\nUse loudness-matched bypass and choose the sound, not the louder signal.",
          "\n\nFINAL SAFETY\nFull Wet is appropriate for insert filtering; Parallel Blend retains dry transients. Lower output trim before aggressive automation or drive. Clipping and limiting are separate creative and protective decisions.",
          "\n\nENGINEERING VIEW\nWet/dry mix is normalised 0..1. Output Trim and Match Input both precede the emergency limiter, which is the absolute final processed-audio stage. Its gain-reduction meter reveals when the recipe is relying on protection too heavily." },
        { "Review",
          "",
          "\n\nWHERE TO EDIT NEXT\nFilter Lab edits model and morph decisions. Modulators edits movement sources. Matrix edits connections. Tone contains drive and stereo. Output contains final mix, trim and protection.",
          "\n\nENGINEERING CHECK\nConfirm peak safety, mono compatibility, automation range and modulation headroom on a representative passage before saving the result as a preset." },
    };

    constexpr int maximumListedRoutes = 8;

    // Builds a numbered identifier from its stem: "modOn" and 3 give "modOn3". Callers count
    // routes from 1, not 0.
    juce::String routeParameter (const char* stem, int route)
    {
        return juce::String (stem) + juce::String (route);
    }

    // Turns a parameter's float into a table index from 0 to last, with last included. For last =
    // 3, 1.6 gives 2 and 3.7 rounds to 4 and is held at 3. The conversion to int comes before the
    // limit, so the value must be finite and fit an int.
    int roundedIndex (float value, int last)
    {
        return juce::jlimit (0, last, (int) std::round (value));
    }

    // The general form with at most six significant digits: 6800 prints as 6800, 2028.0001 as 2028.
    juce::String generalNumber (double value)
    {
        // Six significant digits with sign, point and exponent fit easily in 64 characters. From a
        // million on, the format switches to an exponent, so 1000000 prints as 1e+06.
        char text[64];
        std::snprintf (text, sizeof (text), "%g", value);
        return text;
    }
} // namespace

// Starts with a blank line because the patch report ends without a line break. It is appended in
// updateWizardExplanation, not in the report, so buildPatchReport returns the report without these
// instructions.
const char* const wizardReviewAuditionText =
    "\n\nAUDITION\nUse the host bypass or TAVO Compare at matched loudness. Apply commits this preview as one undoable change. Cancel restores the exact sound from before the wizard opened.";

// Kept out of the Modulators row because the lane lines, known only at run time, must come between
// the row's base and this paragraph. It is shown at every detail level.
const char* const wizardMovementListenText =
    "\n\nWHAT TO LISTEN FOR\nStart with low depth. Tempo Sync is useful for an LFO that must land with the song; Movement is useful for a phrase you want to draw and reshape.";

juce::String wizardSourceNameAt (int source)
{
    // An index outside the list is held at its nearest end: -1 reads as "Drums" and 7 as "Full
    // Mix".
    return sourceNames[juce::jlimit (0, 4, source)];
}

juce::String wizardGoalNameAt (int goal)
{
    // A negative index is a valid state meaning that no goal has been chosen, so it gets its own
    // text instead of being clamped to the first goal. Indices above 4 read as the last goal.
    if (goal < 0)
        return "No goal selected";
    return goalNames[std::min (goal, 4)];
}

juce::String wizardRoutingNameAt (float routingMode)
{
    // Takes the parameter's raw float, so 2.0 gives "Split". The limit comes from the table's
    // size, so a routing added to the table is reachable without a change here.
    return routingNames[roundedIndex (routingMode, (int) std::size (routingNames) - 1)];
}

juce::String wizardDestinationName (int destination)
{
    using kelo::ui::modulationDestinationNames;

    // Named destinations run from 1 to 192, the same upper limit describeRouteList uses. Zero,
    // negative and larger numbers never reach the table lookup.
    if (destination < 1 || destination >= 193)
        return "Matrix only";

    const auto name = kelo::ui::nameAt (modulationDestinationNames, destination);
    // Two destinations get a wording of the wizard's own, found by exact comparison with the
    // shared table's names. If those names change there, the replacement stops applying and the
    // table's name is shown instead.
    if (name == "Mix")
        return "Dry / Wet Mix";
    if (name == "Stereo Image Width")
        return "Stereo Width";
    return name;
}

// Maps a lane's source number to its label. Only 58 and 2 are told apart; any other number, 0
// included, reads as "LFO 1", so a further lane source needs its own case here.
juce::String wizardLaneSourceName (int source)
{
    if (source == 58)
        return "Movement";
    if (source == 2)
        return "LFO 2";
    return "LFO 1";
}

// Gives a label its text, colour and font and leaves it as a hidden child of the parent. The
// caller has to make it visible. The parent does not take ownership, so the label must be kept
// alive elsewhere.
void setupWizardLabel (juce::Component& parent, juce::Label& label, const juce::String& text, float height)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));

    // The font is set only when it differs, so running the setup again with the same height does
    // not touch it.
    const auto font = juce::Font (juce::FontOptions ("Avenir Next", height, juce::Font::bold));
    if (label.getFont() != font)
        label.setFont (font);

    // Adding a child this way does not change its visibility, so a label already shown from
    // earlier use would stay on screen without the explicit hide that follows.
    parent.addChildComponent (label);
    label.setVisible (false);
}

void fillLfoShapeNames (juce::StringArray& names, juce::AudioProcessorValueTreeState& parameters)
{
    // Read from the layout, so the wizard's list cannot drift from the parameters' own choices.
    const auto choicesOf = [&parameters] (const char* id)
    {
        // The cast gives null both for an unknown identifier and for a parameter that is not a
        // choice. Debug builds then assert; release builds carry on with an empty list, so those
        // shapes are missing from the names.
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (id));
        jassert (choice != nullptr);
        return choice != nullptr ? choice->choices : juce::StringArray();
    };
    // Names are appended, so entries already in the array stay in front and shift the positions of
    // the shapes. Pass an empty array if the position is to serve as the shape index.
    names.addArray (choicesOf ("lfoShape"));
    // Starts at 1 to leave out the extension parameter's first choice, and takes as many names as
    // there are shapes from wizardFirstExtensionShape up to wizardLfoShapeCount. A shorter choice
    // list simply yields fewer names.
    names.addArray (choicesOf ("lfoShapeExtension"), 1, wizardLfoShapeCount - wizardFirstExtensionShape);
}

const WizardExplanationTexts& wizardExplanationTexts (const juce::String& stepName)
{
    // Movement has no row of its own and shares the Modulators texts. The returned row then
    // carries the name "Modulators", which updateWizardExplanation relies on to choose its branch.
    const auto wanted = stepName == "Movement" ? juce::String ("Modulators") : stepName;
    for (const auto& row : explanations)
        if (wanted == row.stepName)
            return row;
    // An unknown name gets the last row instead of an error. The reference points into a constant
    // table, so callers may keep it.
    return explanations[std::size (explanations) - 1];
}

juce::String composeWizardExplanation (const juce::String& base, const WizardExplanationTexts& texts, int level)
{
    auto text = base;
    // The levels build on each other: 0 or less gives the base alone, 1 adds the first addition,
    // and 2 or more adds both in order.
    if (level >= 1)
        text << texts.firstAddition;
    if (level >= 2)
        text << texts.secondAddition;
    return text;
}

juce::String wizardStatusLineText (bool advanced, int filterCount, bool zModeOn, bool limiterOn)
{
    juce::String text;
    // The parentheses around the conditionals are needed because << binds tighter than ?:. A
    // result reads "STANDARD  |  2 FILTERS  |  Z MODE  |  LIMITER ON  |  PREVIEW".
    text << (advanced ? "ADVANCED" : "STANDARD") << "  |  " << filterCount << " FILTERS  |  "
         << (zModeOn ? "Z MODE" : "LEGACY") << "  |  LIMITER " << (limiterOn ? "ON" : "OFF") << "  |  PREVIEW";
    return text;
}

float readRawParameter (const juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float fallback)
{
    // The raw value is in the parameter's own units, not normalised, and the pointer is null for
    // an unknown identifier. Relaxed order suffices because each value is used by itself; several
    // reads in a row may still straddle a change.
    if (auto* raw = state.getRawParameterValue (parameterId))
        return raw->load (std::memory_order_relaxed);
    return fallback;
}

// Lists the enabled routes in row order, up to maximumListedRoutes. Every line begins with its own
// line break, so the result can be appended directly to a heading such as "ACTIVE ROUTES" or
// "Modulation:". It is never empty, since a patch without enabled routes gets a line saying so.
juce::String describeRouteList (const juce::AudioProcessorValueTreeState& state)
{
    using kelo::ui::modulationDestinationNames;
    using kelo::ui::modulationSourceNames;

    juce::String text;
    int listed = 0;
    for (int n = 1; n <= wizardRouteCount; ++n)
    {
        // Switches are stored as floats and count as on above 0.5. The fallback of 0 makes a row
        // whose parameter does not exist count as off.
        if (readRawParameter (state, routeParameter ("modOn", n), 0.0f) <= 0.5f)
            continue;

        // The movement switch takes precedence: when it is on, the row's modSrc value is ignored,
        // whatever it holds. Otherwise modSrc is rounded and limited to 0..58 before the lookup.
        const auto source = readRawParameter (state, routeParameter ("modSrcMovement", n), 0.0f) > 0.5f
                                ? juce::String ("Movement")
                                : kelo::ui::nameAt (modulationSourceNames,
                                                    roundedIndex (readRawParameter (state, routeParameter ("modSrc", n), 0.0f), 58));
        // Uses the shared table's names directly, not wizardDestinationName, so a route to "Mix"
        // is listed as "Mix" here but as "Dry / Wet Mix" in the lane lines of the Modulators step.
        const auto destination = kelo::ui::nameAt (modulationDestinationNames,
                                                   roundedIndex (readRawParameter (state, routeParameter ("modDst", n), 0.0f), 192));
        // The stored amount is a signed fraction, so 0.35 prints as 35.0% and -0.35 as -35.0%.
        const auto amount = readRawParameter (state, routeParameter ("modAmount", n), 0.0f) * 100.0f;

        text << "\n  Route " << n << ": " << source << " -> " << destination << "  " << juce::String (amount, 1) << "%";

        // Counts enabled routes, not rows, so gaps between them do not use up the list's space.
        // The loop ends at the eighth and leaves later rows unread.
        if (++listed == maximumListedRoutes)
        {
            text << "\n  Additional routes remain available in the Matrix page.";
            break;
        }
    }

    if (listed == 0)
        return "\n  No active modulation routes.";
    return text;
}

// Names, filter count and Z Mode come from the context, while the tone, morph, output and
// modulation values are read from the parameters. The caller must therefore pass a context that
// matches the same state.
juce::String buildPatchReportText (const juce::AudioProcessorValueTreeState& state, const PatchReportContext& context)
{
    // The second argument is what the report prints when the parameter does not exist: a missing
    // cutoff, for instance, is reported as 1000 Hz.
    const auto read = [&state] (const char* id, float fallback) { return readRawParameter (state, id, fallback); };

    juce::String text;
    text << "PATCH REPORT\n" << context.sourceName << " / " << context.goalName << "\n\n";
    // The chain is fixed text apart from the routing name. It does not look at which stages are
    // switched on, and has to be edited by hand if the processing order changes.
    text << "Signal path: Input -> Filter Drive -> " << context.routingName
         << " Filter/Morph -> Dynamics -> Overdrive -> Clip -> Stereo -> Mix -> Output -> Match -> Limiter\n";
    text << "Architecture: " << context.filterCount << " filters, " << (context.zModeOn ? "Z Mode" : "Legacy morph")
         << ", " << context.routingName << " routing.\n";
    // Resonance is held as a fraction and shown as a percentage, so 0.28 prints as 28.0%. The
    // cutoff goes through generalNumber to avoid trailing zeros on whole frequencies.
    text << "Tone: " << generalNumber (read ("cutoff", 1000.0f)) << " Hz cutoff, "
         << juce::String (read ("resonance", 0.0f) * 100.0f, 1) << "% resonance, "
         << juce::String (read ("drive", 0.0f), 1) << " dB filter drive.\n";
    text << "Morph: X " << juce::String (read ("morph", 0.0f) * 100.0f, 1) << "%, intensity "
         << juce::String (read ("morphIntensity", 1.0f), 2) << "x, smoothing "
         << juce::String (read ("morphTimeMs", 0.0f), 1) << " ms.\n";
    text << "Output: " << juce::String (read ("mix", 1.0f) * 100.0f, 1) << "% wet, "
         << juce::String (read ("outputTrim", 0.0f), 1) << " dB trim, limiter "
         << (read ("emergencyLimiter", 1.0f) > 0.5f ? "on" : "off") << ".\n";
    // No line break or blank follows the colon because the route list brings its own.
    text << "Modulation:" << describeRouteList (state);
    return text;
}

//==============================================================================
// The component's texts.

juce::String SoundWizardComponent::wizardSourceName() const
{
    return wizardSourceNameAt (sourceIndex);
}

juce::String SoundWizardComponent::wizardGoalName() const
{
    return wizardGoalNameAt (goalIndex);
}

juce::String SoundWizardComponent::wizardRoutingName() const
{
    // The routing is read from the parameter at each call, unlike source and goal, which come from
    // the wizard's members. A change made outside the wizard therefore shows up the next time a
    // text is built.
    return wizardRoutingNameAt (readRawParameter (processor.getParameterState(), "routingMode", 0.0f));
}

juce::String SoundWizardComponent::describeWizardRoutes() const
{
    return describeRouteList (processor.getParameterState());
}

juce::String SoundWizardComponent::buildPatchReport() const
{
    // The context is filled by position, and its first three values are all names. Swapping two of
    // them would still compile and put the wrong name in the report, so keep the order in step
    // with PatchReportContext.
    return buildPatchReportText (processor.getParameterState(),
                                 { wizardSourceName(), wizardGoalName(), wizardRoutingName(), filterCount, zModeOn });
}

void SoundWizardComponent::updateWizardStatusLine()
{
    // A missing limiter parameter counts as on, the same fallback the patch report uses, so both
    // texts agree.
    const auto limiterOn = readRawParameter (processor.getParameterState(), "emergencyLimiter", 1.0f) > 0.5f;
    statusLabel.setText (wizardStatusLineText (advanced, filterCount, zModeOn, limiterOn), juce::dontSendNotification);
}

void SoundWizardComponent::updateWizardExplanation()
{
    // Without a valid step the box keeps its present text. An out-of-range index would otherwise
    // give an empty name, match no row and bring up the Review text.
    if (stepIndex < 0 || stepIndex >= stepNames.size())
        return;

    const auto& stepName = stepNames[stepIndex];
    const auto& texts = wizardExplanationTexts (stepName);
    // The branches below compare the row's name, not the step's, so Movement takes the Modulators
    // branch and an unknown step the Review branch.
    const juce::String section (texts.stepName);

    juce::String base (texts.base);
    if (section == "Intent")
    {
        base << wizardSourceName() << " -> " << wizardGoalName();
    }
    else if (section == "Architecture")
    {
        base << filterCount << " filters / " << (zModeOn ? "Z Mode" : "Legacy") << " / " << wizardRoutingName();
    }
    else if (section == "Modulators")
    {
        // The first lane is always described, the second only in advanced mode. The listening
        // paragraph comes after whichever lanes were written.
        base << wizardLaneSourceName (laneSource1) << " -> " << wizardDestinationName (laneDestination1);
        if (advanced)
            base << "\n" << wizardLaneSourceName (laneSource2) << " -> " << wizardDestinationName (laneDestination2);
        base << wizardMovementListenText;
    }
    else if (section == "Matrix")
    {
        base << describeWizardRoutes();
    }
    else if (section == "Stereo")
    {
        // Completes the row's unfinished "Width ratio " with the engine's current meter values. A
        // width of 1.25 and a correlation of 0.8 read "Width ratio 1.25 / correlation 0.80.", so
        // this text can change without a parameter being touched.
        const auto& meters = processor.getEngineMeters();
        base << juce::String (meters.stereoWidth.get(), 2) << " / correlation "
             << juce::String (meters.stereoCorrelation.get(), 2) << ".";
    }
    else if (section == "Review")
    {
        // Replaces the base instead of extending it, as the whole Review text is generated. The
        // additions for the detail level still follow it.
        base = buildPatchReport() + wizardReviewAuditionText;
    }

    const auto text = composeWizardExplanation (base, texts, detailLevel);
    // An unchanged text is not set again, so repeated updates leave the box as the reader has it.
    // The false asks for no change notification, since this is not an edit by the user.
    if (text != explanationBox.getText())
        explanationBox.setText (text, false);
}
} // namespace tavo::ui
