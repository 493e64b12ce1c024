/*
 * Builds the three-line LED text from a snapshot of inputs and keeps the last result until
 * something it depends on changes. A refresh goes through textFor, which checks the parameters,
 * builds a key of the other inputs and calls composeLedStatus when either differs. That call wraps
 * the inputs in a Composition and tries its state methods in turn; a state that does not apply
 * returns an empty string, and the focused control is the last resort. Whatever a composition
 * reads must therefore be covered by the key or by the parameter check, or the display would keep
 * an old text.
 */
#include "ui/editor/readouts/LedStatusComposer.h"

#include "core/FilterModelCatalogue.h"
#include "engine/filters/MemoKeys.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/actions/FocusTable.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/DropPreviewState.h"
#include "ui/editor/modulation/InlineEditState.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/readouts/HelpTexts.h"
#include "ui/editor/readouts/ModSourceDescription.h"
#include "ui/editor/readouts/ParameterReadout.h"
#include "ui/editor/readouts/ReadoutTexts.h"
#include "ui/editor/readouts/ValueTexts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <tuple>

namespace tavo::ui
{
namespace
{
// Used by both learnComplete and keyOf, so the kept text goes stale at the same age at which the
// result stops showing.
constexpr juce::uint32 learnShownMs = 5000;
using tavo::editor::sourceFocusPrefix;

// The hint sentences by help level 1, 2 and 3 or more; level 0 shows none.
enum HintSet { dropHint, inlineHint, idleHint, viaHint };
// The rows stand in the order of HintSet, because hint uses the enumerator as the row index. A new
// set needs its row at the matching place.
constexpr const char* hintSentences[4][3] {
    { "Drop to create a 50% route, then drag the amount bar left or right.",
      "Drop amount is predictable; the inline editor opens for precise strength.",
      "Commit creates or selects the route, then inline edit writes mode and amount." },
    { "Drag left or right to set how much this source moves the destination.",
      "Inline edit writes signed depth and polarity for the active route.",
      "Gesture maps X to signed amount, then updates modAmount/modMode atomically." },
    { "Select a knob or control to see what it does.",
      "Focus follows the last edited parameter and lists active modulation routes.",
      "Status panel reports control value, route count, and contextual behavior notes." },
    { "VIA scales this route: low VIA means less movement.",
      "VIA acts as a dynamic depth scaler before amount.",
      "VIA is a pre-depth control signal multiplying route amplitude." },
};

// The editor controls that are no host parameters and what they read as.
enum class ControlText { selector, tooltips, fixed };
struct EditorControl
{
    const char* id;
    ControlText kind;
    const char* text;
};
// Searched by identifier in editorControlValueText. Only the fixed kind reads its text from here,
// so the other kinds leave it empty.
constexpr EditorControl editorControls[] {
    { "engineMode", ControlText::selector, "" },
    { "filterType", ControlText::selector, "" },
    { "visualMode", ControlText::selector, "" },
    { "scopeSource", ControlText::selector, "" },
    { "tooltipsEnabled", ControlText::tooltips, "" },
    { "ledHelpLevel", ControlText::selector, "" },
    { "clearMorphTrail", ControlText::fixed, "Triggered" },
    { "customCurve", ControlText::fixed, "Open Editor" },
    { "modEditorTabSource", ControlText::fixed, "Source" },
    { "modEditorTabDestination", ControlText::fixed, "Destination" },
    { "modEditorTabCurve", ControlText::fixed, "Curve" },
    { "modEditorTabRange", ControlText::fixed, "Range" },
    { "modEditorClearRoute", ControlText::fixed, "Clear" },
};

juce::String lines (const juce::String& title, const juce::String& value, const juce::String& status)
{
    return title + "\n" + value + "\n" + status;
}

// Everything one composition reads, with the lookups it repeats.
struct Composition
{
    // Held by reference, so a Composition must not outlive the inputs; composeLedStatus uses it
    // within a single call.
    const LedStatusInputs& in;
    int level;

    // The column is the level less one, so level 2 reads the middle sentence and levels above 3
    // share the last one.
    juce::String hint (HintSet set) const { return level <= 0 ? juce::String() : hintSentences[set][juce::jmin (level, 3) - 1]; }

    float value (const juce::String& id) const { return getParameterRealValue (in.parameters, id, 0.0f); }
    bool has (const juce::String& id) const { return in.parameters.getParameter (id) != nullptr; }
    float routeValue (const char* prefix, int route) const { return value (prefix + juce::String (route)); }
    bool routeOn (int route) const { return routeValue ("modOn", route) > 0.5f; }

    juce::String engineName() const { return (int) value ("morphEngine") == 1 ? "Z Mode" : "Legacy"; }

    // Sign and size are printed apart: percent drops the sign of the amount, and the mark comes
    // from the mode alone. Mode 1 with an amount of 0.5 reads -50, and a mode other than 1 or 2
    // reads as plus.
    static juce::String polarityMark (int mode) { return mode == 1 ? "-" : (mode == 2 ? "+/-" : "+"); }
    static juce::String percent (double amount) { return juce::String (roundHalfAwayFromZero (std::abs (amount) * 100.0)); }
    static juce::String macroLabel (int m) { return m >= 1 && m <= 4 ? "MACRO " + juce::String (m) : juce::String ("MACRO"); }

    // An index outside the table reads as the nearest end of it, so a stray value gives a wrong
    // name rather than an access out of bounds.
    static juce::String sourceName (int s)
    {
        return kelo::ui::modulationSourceNames[juce::jlimit (0, kelo::ui::modulationSourceNames.size() - 1, s)];
    }
    static juce::String destinationName (int d)
    {
        return kelo::ui::modulationDestinationNames[juce::jlimit (0, kelo::ui::modulationDestinationNames.size() - 1, d)];
    }

    juce::String readout (const juce::String& id) const
    {
        const ParameterReadoutContext context { in.parameters, in.slotModels, in.editedTriggerIndex, in.catalogue };
        return formatParameterReadout (context, id, in.parameters.getParameter (id));
    }

    juce::String helpText (const juce::String& key) const
    {
        // Each value handed over here besides the parameters is also part of the cache key. A
        // further one has to be added in keyOf too, or the help text would not follow it.
        const HelpRequest request { in.parameters, level, in.retroActive, in.twoFilterMode, in.engineModeIndex,
                                    in.filterFamilyIndex, in.editedTriggerIndex, in.slotModels, in.sampleRate };
        return helpTextFor (request, key);
    }

    juce::String timedMessage() const
    {
        // The end time is exclusive: when nowMs equals timedMessageUntilMs the message is already
        // gone. keyOf makes the same comparison.
        return in.nowMs < in.timedMessageUntilMs && in.timedMessage.isNotEmpty() ? in.timedMessage : juce::String();
    }

    juce::String learnArmed() const
    {
        const auto target = roundHalfAwayFromZero (value ("midiLearnTarget"));
        // A target above 4 still counts as armed, but macroLabel then gives plain MACRO without a
        // number.
        if (value ("midiLearnEnable") <= 0.5f || target < 1)
            return {};
        return lines ("MIDI LEARN ARMED", macroLabel (target), "MOVE A CC CONTROL");
    }

    juce::String learnComplete() const
    {
        // Unsigned difference: a wrapped counter still measures the age.
        const auto age = (juce::uint32) (in.nowCounterMs - in.learnTimeMs);
        // With a learn time of 4294967196 and a counter of 200 the age is 300, so the result
        // shows. A learn time of 0 is taken as no learn at all, whatever the age. Controller 0 is
        // accepted; only negative numbers mean none.
        if (in.learnTimeMs == 0 || age >= learnShownMs || in.learnedMacro < 1 || in.learnedController < 0)
            return {};
        return lines ("LEARN COMPLETE", macroLabel (in.learnedMacro) + " -> CC " + juce::String (in.learnedController),
                      "READY TO PERFORM");
    }

    juce::String dropPreview() const
    {
        if (in.dropPreview == nullptr)
            return {};
        const auto& p = *in.dropPreview;
        // A source index below 1 counts as no source, as it does in inlineEdit, and lets the later
        // states have the display.
        if (p.previewParameterId.isEmpty() || p.previewSourceIndex < 1)
            return {};

        const auto source = p.previewSourceName.isNotEmpty() ? p.previewSourceName : sourceName (p.previewSourceIndex);
        const auto destination = p.previewDestinationName.isNotEmpty() ? p.previewDestinationName : juce::String ("Target");
        // An amount of 0.5 reads +50%, -0.25 reads -25%, and 0 gets no sign. Amounts beyond 1 in
        // either direction are held at 100%.
        const auto pct = roundHalfAwayFromZero (juce::jlimit (-1.0, 1.0, (double) p.previewAmount) * 100.0);

        auto status = "MOD " + juce::String (pct > 0 ? "+" : "") + juce::String (pct) + "%";
        if (p.previewRouteNumber > 0)
            status << "  R" << p.previewRouteNumber;
        if (const auto h = hint (dropHint); h.isNotEmpty())
            status << "  |  " << h;

        return lines (fitLedField (source + " > " + destination, 26), "DST " + fitLedField (readout (p.previewParameterId), 22),
                      fitLedField (status, 320));
    }

    juce::String inlineEdit() const
    {
        if (in.inlineEdit == nullptr || ! in.inlineOverlayVisible)
            return {};
        const auto& e = *in.inlineEdit;
        const auto n = e.inlineRouteNumber;
        if (n < 1 || e.inlineRouteSource < 1)
            return {};

        const auto destination = e.inlineDestinationName.isNotEmpty() ? e.inlineDestinationName : juce::String ("Target");
        const auto modeId = "modMode" + juce::String (n);
        // Without a mode parameter for this route the mark is +/-, since reading the missing mode
        // as a number could pass for a real polarity.
        const auto mark = has (modeId) ? polarityMark ((int) value (modeId)) : polarityMark (2);

        // The size comes from the edit state while the mark comes from the route's parameter, so
        // the two can move independently.
        auto status = "EDIT " + mark + percent (e.inlineAmount) + "%  R" + juce::String (n);
        if (const auto h = hint (inlineHint); h.isNotEmpty())
            status << "  |  " << h;

        return lines (fitLedField (sourceName (e.inlineRouteSource) + " > " + destination, 26),
                      "DST " + fitLedField (readout (e.inlineParameterId), 22), status);
    }

    juce::String idleSummary() const
    {
        // At help level 0 the third line is empty, but both line feeds remain. The result is thus
        // never empty, which makes it usable as the final fallback.
        return lines (fitLedField ("Morph X " + juce::String (in.morphX, 3), 26),
                      "INT " + juce::String (in.morphIntensity, 2) + "  LAG " + juce::String (in.morphLagMs, 1) + "ms  "
                          + engineName(),
                      fitLedField (hint (idleHint), 320));
    }

    juce::String sourceFocus (const juce::String& id) const
    {
        const auto rest = id.substring ((int) std::strlen (sourceFocusPrefix));
        // Nine digits at most keep the number inside an int, since 999999999 still fits; the clamp
        // then brings it into 0 to 58. A suffix that begins with no digit reads as source 0.
        const auto digits = rest.initialSectionContainingOnly ("0123456789").substring (0, 9);
        const auto s = juce::jlimit (0, 58, digits.getIntValue());

        int asSource = 0, asVia = 0;
        for (int n = 1; n <= numRoutes; ++n)
        {
            if (! routeOn (n))
                continue;
            // Route identifiers count from 1 but getRouteSourceIndex is given an index from 0,
            // hence n - 1. A route that uses the source both ways adds to both counts.
            asSource += getRouteSourceIndex (in.parameters, n - 1, false) == s ? 1 : 0;
            asVia += getRouteSourceIndex (in.parameters, n - 1, true) == s ? 1 : 0;
        }
        return lines (fitLedField (sourceName (s), 26),
                      "AS SRC " + juce::String (asSource) + "  AS VIA " + juce::String (asVia) + "  " + fitLedField (engineName(), 12),
                      level >= 1 ? fitLedField (describeModSource (level, s), 320) : juce::String());
    }

    juce::String macroTargets (int m) const
    {
        juce::StringArray targets;
        for (int n = 1; n <= numRoutes; ++n)
        {
            const auto d = (int) routeValue ("modDst", n);
            // Macro m is source 7 + m: macro 1 looks for source 8 and macro 4 for source 11. A
            // destination of 0 or less counts as unassigned, so such a route is left out even when
            // it is on.
            if (! routeOn (n) || getRouteSourceIndex (in.parameters, n - 1, false) != 7 + m || d <= 0)
                continue;
            targets.add ("R" + juce::String (n) + " " + destinationName (d) + " " + polarityMark ((int) routeValue ("modMode", n))
                         + percent (routeValue ("modAmount", n)) + "%");
        }

        const auto k = targets.size();
        if (k == 0)
            return lines ("MACRO " + juce::String (m), "NO TARGETS ASSIGNED", "ASSIGN DESTINATIONS IN MACROS TAB.");

        // The first target has the second line to itself. With three targets the third line shows
        // the second one followed by +1 MORE; with a single target it states the count instead.
        juce::String second = k == 1 ? juce::String ("1 TARGET MAPPED") : targets[1];
        if (k >= 3)
            second << "  +" << (k - 2) << " MORE";
        return lines ("MACRO " + juce::String (m) + " TARGETS", fitLedField (targets[0], 44), fitLedField (second, 44));
    }

    juce::String editorControl (const juce::String& id) const
    {
        const auto v = in.editorControlValue ? in.editorControlValue (id) : juce::String();
        // A focused identifier without a value text is treated like no focus at all.
        if (v.isEmpty())
            return idleSummary();
        const auto name = in.focusedControlName.isNotEmpty() ? in.focusedControlName : id;
        // The dashes stand where otherParameter prints a route count, because focusedControl comes
        // here only when no parameter has this identifier.
        return lines (fitLedField (name, 26), "VAL " + fitLedField (v, 18) + "  MOD --  " + fitLedField (engineName(), 12),
                      fitLedField (helpText (id), 320));
    }

    juce::String routeField (const juce::String& id) const
    {
        // A result below 1 means the prefix did not match, so the VIA prefix is tried next. If
        // that fails too, the empty return sends focusedControl on to slotModel.
        auto r = routeNumberFromKey (id, "modSrc");
        const auto via = r < 1;
        if (via)
            r = routeNumberFromKey (id, "modVia");
        if (r < 1)
            return {};

        const auto s = (int) routeValue (via ? "modVia" : "modSrc", r);
        const auto d = (int) routeValue ("modDst", r);
        // The names take at most 16 and 11 characters, which makes 32 with the separators. The
        // longest mark and 100% bring that to 39, inside the 44 allowed when the line is fitted
        // below.
        const auto route = fitLedField (sourceName (s), 16) + " > " + fitLedField (destinationName (d), 11) + "  "
                           + polarityMark ((int) routeValue ("modMode", r)) + percent (routeValue ("modAmount", r)) + "%";

        juce::String description;
        // For a VIA field the general VIA sentence comes before the description of the source
        // itself.
        if (level > 0)
            description = (via ? hint (viaHint) + " " : juce::String()) + describeModSource (level, s);

        return lines (fitLedField ("R" + juce::String (r) + (via ? " VIA" : " SRC"), 26),
                      fitLedField (route, 44) + "  " + fitLedField (engineName(), 12), fitLedField (description, 320));
    }

    juce::String slotModel (const juce::String& id) const
    {
        const auto slot = morphCornerIndex (id);
        if (slot < 0 || in.catalogue == nullptr || in.catalogue->empty())
            return {};

        // An index outside the catalogue is clamped to its nearest entry. The check for an empty
        // catalogue above has to come first, as the upper limit would otherwise be -1.
        const auto index = juce::jlimit (0, (int) in.catalogue->size() - 1, in.slotModels[(size_t) slot]);
        const auto& model = (*in.catalogue)[(size_t) index];
        const auto count = (int) value ("morphCount");
        // The parameter is a choice and not the number itself: 0 gives 2 filters, 1 gives 4 and
        // anything higher gives 8.
        const auto filters = count <= 0 ? 2 : (count == 1 ? 4 : 8);

        return lines (fitLedField ("Slot " + juce::String (slot + 1) + " " + juce::String (model.path), 26),
                      "TYPE " + fitLedField (modelFamilyShortName (model.family), 8) + "  ACTIVE " + juce::String (filters) + "  "
                          + fitLedField (engineName(), 12),
                      fitLedField (modelFamilyHelp (level, model.family) + " "
                                       + modelPairingTip (in.slotModels, level, slot, filters, model),
                                   320));
    }

    juce::String otherParameter (const juce::String& id, juce::AudioProcessorParameter& parameter) const
    {
        // The name supplied with the focus wins; the parameter's own name, asked for at up to 22
        // characters, is only the substitute.
        const auto name = in.focusedControlName.isNotEmpty() ? in.focusedControlName : parameter.getName (22);
        return lines (fitLedField (name, 26),
                      "VAL " + fitLedField (readout (id), 18) + "  MOD "
                          + juce::String (countRoutesToDestination (in.parameters, destinationIndexForParameter (id))) + "  "
                          + fitLedField (engineName(), 12),
                      fitLedField (helpText (id), 320));
    }

    // The special cases go before the general one: otherParameter accepts any parameter and never
    // returns an empty text, so a case placed after it would not be reached. Source focus and the
    // macros are settled by identifier alone, before the parameter lookup.
    juce::String focusedControl() const
    {
        const auto& id = in.focusedControlId;
        if (id.isEmpty())
            return idleSummary();
        if (id.startsWith (sourceFocusPrefix))
            return sourceFocus (id);
        // The whole identifier is compared, so macro12 is not mistaken for macro 1.
        for (int m = 1; m <= 4; ++m)
            if (id == "macro" + juce::String (m))
                return macroTargets (m);

        auto* parameter = in.parameters.getParameter (id);
        if (parameter == nullptr)
            return editorControl (id);
        if (auto text = routeField (id); text.isNotEmpty())
            return text;
        if (auto text = slotModel (id); text.isNotEmpty())
            return text;
        return otherParameter (id, *parameter);
    }
};
} // namespace

juce::String fitLedField (const juce::String& text, int maxChars)
{
    // Runs of blanks inside the text stay, unlike in fitLedLine. The double spaces that separate
    // fields depend on this, because routeField fits a line that already contains them.
    const auto fitted = text.toUpperCase().replaceCharacters ("\n\r\t", "   ").trim();
    if (fitted.length() <= maxChars)
        return fitted;
    return maxChars <= 3 ? juce::String ("...") : fitted.substring (0, maxChars - 3) + "...";
}

juce::String composeLedStatus (const LedStatusInputs& in)
{
    // A help level of -1 becomes 0 here, so the composition sees no negative level.
    const Composition c { in, juce::jmax (0, in.helpLevel) };

    // The first state that applies decides the whole text.
    using Case = juce::String (Composition::*)() const;
    // The order is the order of precedence. An armed learn hides a finished one while it stays
    // armed, and a running timed message hides both.
    for (Case stateCase : { &Composition::timedMessage, &Composition::learnArmed, &Composition::learnComplete,
                            &Composition::dropPreview, &Composition::inlineEdit })
        if (auto text = (c.*stateCase)(); text.isNotEmpty())
            return text;
    return c.focusedControl();
}

bool LedStatusCache::Key::operator== (const Key& o) const
{
    const auto tied = [] (const Key& k)
    {
        // The tuples hold references, so comparing copies no strings. A field added to Key must be
        // listed here as well, or a change in it alone would not cause a new composition.
        return std::tie (k.helpLevel, k.retroActive, k.twoFilterMode, k.morphX, k.morphIntensity, k.morphLagMs, k.timedMessage,
                         k.timedMessageUntilMs, k.timedMessageShown, k.learnedMacro, k.learnedController, k.learnTimeMs,
                         k.learnShown, k.hasDropPreview, k.dropParameterId, k.dropDestinationName, k.dropSourceName,
                         k.dropAmount, k.dropSourceIndex, k.dropRouteNumber, k.hasInlineEdit, k.inlineOverlayVisible,
                         k.inlineRouteNumber, k.inlineRouteSource, k.inlineParameterId, k.inlineDestinationName,
                         k.inlineAmount, k.focusedControlName, k.focusedControlId, k.editorControlText, k.slotModels,
                         k.catalogue, k.catalogueSize, k.engineModeIndex, k.filterFamilyIndex, k.editedTriggerIndex,
                         k.sampleRate);
    };
    return tied (*this) == tied (o);
}

LedStatusCache::Key LedStatusCache::keyOf (const LedStatusInputs& in)
{
    // Numbers by their bits, so -0 and 0 (which print differently) and NaN compare as what they are.
    using tavo::engine::memo::bitsOf;
    Key k;
    k.helpLevel = in.helpLevel;
    k.retroActive = in.retroActive;
    k.twoFilterMode = in.twoFilterMode;
    k.morphX = bitsOf (in.morphX);
    k.morphIntensity = bitsOf (in.morphIntensity);
    k.morphLagMs = bitsOf (in.morphLagMs);
    k.timedMessage = in.timedMessage;
    k.timedMessageUntilMs = bitsOf (in.timedMessageUntilMs);
    // Storing the outcome instead of the clock keeps the key equal from one refresh to the next
    // and changes it once, when the message expires.
    k.timedMessageShown = in.nowMs < in.timedMessageUntilMs;
    k.learnedMacro = in.learnedMacro;
    k.learnedController = in.learnedController;
    k.learnTimeMs = in.learnTimeMs;
    // This is also true while the counter is below 5000 and no learn has happened. The flip
    // afterwards costs one extra composition with the same result, since learnComplete rejects a
    // learn time of 0.
    k.learnShown = (juce::uint32) (in.nowCounterMs - in.learnTimeMs) < learnShownMs;
    if (in.dropPreview != nullptr)
    {
        // The contents are copied because the same object may be edited in place, which comparing
        // its address would miss. Without a preview the fields keep their defaults, and
        // hasDropPreview tells that apart from a preview holding the same values.
        const auto& p = *in.dropPreview;
        k.hasDropPreview = true;
        k.dropParameterId = p.previewParameterId;
        k.dropDestinationName = p.previewDestinationName;
        k.dropSourceName = p.previewSourceName;
        k.dropAmount = bitsOf (p.previewAmount);
        k.dropSourceIndex = p.previewSourceIndex;
        k.dropRouteNumber = p.previewRouteNumber;
    }
    if (in.inlineEdit != nullptr)
    {
        const auto& e = *in.inlineEdit;
        k.hasInlineEdit = true;
        k.inlineRouteNumber = e.inlineRouteNumber;
        k.inlineRouteSource = e.inlineRouteSource;
        k.inlineParameterId = e.inlineParameterId;
        k.inlineDestinationName = e.inlineDestinationName;
        k.inlineAmount = bitsOf (e.inlineAmount);
    }
    k.inlineOverlayVisible = in.inlineOverlayVisible;
    k.focusedControlName = in.focusedControlName;
    k.focusedControlId = in.focusedControlId;
    // Asked again on each call with a focused control, since no other field of the key would show
    // that this text has changed.
    if (in.focusedControlId.isNotEmpty() && in.editorControlValue)
        k.editorControlText = in.editorControlValue (in.focusedControlId);
    k.slotModels = in.slotModels;
    // Only address and size are compared, so the kept text relies on the entries not being altered
    // in place.
    k.catalogue = in.catalogue;
    k.catalogueSize = in.catalogue != nullptr ? in.catalogue->size() : 0;
    k.engineModeIndex = in.engineModeIndex;
    k.filterFamilyIndex = in.filterFamilyIndex;
    k.editedTriggerIndex = in.editedTriggerIndex;
    k.sampleRate = bitsOf (in.sampleRate);
    return k;
}

bool LedStatusCache::parametersMoved (const LedStatusInputs& in)
{
    const auto& state = in.parameters;
    if (in.parameterChangeCount.has_value())
    {
        // Another state counts as moved even when its count happens to be equal, because the
        // counts of two states are unrelated.
        const auto moved = countedState != &state || *in.parameterChangeCount != seenChangeCount;
        countedState = &state;
        seenChangeCount = *in.parameterChangeCount;
        boundState = nullptr;   // a later call without a count reads its cells afresh
        return moved;
    }

    // Forgetting the state makes the next call that carries a count report a move, whatever that
    // count is.
    countedState = nullptr;
    if (boundState != &state)
    {
        boundState = &state;
        cells.clear();
        // The value cells belong to the state, so the list is gathered again when a different one
        // arrives. Parameters without an identifier or without a cell are passed over.
        for (auto* parameter : state.processor.getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                if (auto* cell = state.getRawParameterValue (withId->paramID))
                    cells.push_back (cell);
        values.assign (cells.size(), 0);
        // The zeros just assigned are no real readings, and a cell holding 0.0 has the same bits.
        // Clearing the flag makes textFor compose even if no cell seems to differ.
        composed = false;
    }

    auto moved = false;
    // The loop runs to the end even after a difference. If two cells moved together and it stopped
    // at the first, the second would be reported as a new move on the next call.
    for (size_t i = 0; i < cells.size(); ++i)
    {
        // Relaxed order is enough, as each cell is compared for itself and no other data is read
        // on the strength of it.
        const auto bits = tavo::engine::memo::bitsOf (cells[i]->load (std::memory_order_relaxed));
        moved = moved || bits != values[i];
        values[i] = bits;
    }
    return moved;
}

// The returned reference is to the kept text, which a later call may replace.
const juce::String& LedStatusCache::textFor (const LedStatusInputs& in)
{
    // Kept out of the condition below, because it has to record the current values on each call
    // and may itself clear composed. Running it before the composition also means that a parameter
    // moving meanwhile still differs at the next call.
    const auto parametersChanged = parametersMoved (in);
    auto newKey = keyOf (in);
    if (! composed || parametersChanged || ! (newKey == key))
    {
        text = composeLedStatus (in);
        key = std::move (newKey);
        composed = true;
    }
    return text;
}

juce::String editorControlValueText (const juce::String& controlId,
                                     const std::function<juce::String (const juce::String&)>& selectorText, bool tooltipsOn)
{
    for (const auto& control : editorControls)
    {
        if (controlId != control.id)
            continue;
        switch (control.kind)
        {
            // Trimming makes a selector that shows only blanks count as having no value text.
            case ControlText::selector: return selectorText ? selectorText (controlId).trim() : juce::String();
            case ControlText::tooltips: return tooltipsOn ? "On" : "Off";
            case ControlText::fixed:    return control.text;
        }
    }
    return {};
}
} // namespace tavo::ui
