/*
 * Supplies the LED readout with names, help sentences, pairing tips, route counts and short value
 * texts for filter slots and modulation routes. The wording tables are indexed by family number or
 * by pairing tip, and pickWording then chooses one of three sentences by help level. Family
 * numbers outside the tables get a neutral wording, so callers may pass them unchecked.
 * modelPairingTip also consults the model catalogue, and countRoutesToDestination reads the live
 * parameter state; the other functions depend on their arguments alone.
 */
#include "ui/editor/readouts/ReadoutTexts.h"

#include "core/FilterModelCatalogue.h"
#include "ui/editor/NumberTexts.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/readouts/KeyNumbers.h"
#include "ui/editor/modulation/RouteAccess.h"

namespace tavo::ui
{
namespace
{

    // The position in this list is the slot number. The first digit counts 1, the second 2 and the
    // third 4, so "model101" is slot 5.
    const char* const cornerKeys[] = { "model000", "model100", "model010", "model110",
                                       "model001", "model101", "model011", "model111" };

    // Indexed by family number, in the same order as familyHelp below. A new family needs an entry
    // in both, since each table is checked against its own size.
    const char* const familyShortNames[] = { "LP", "HP", "BP", "NOTCH", "COMB", "PHASER",
                                             "FORMANT", "EQ", "HYBRID", "CUSTOM", "MOTION" };

    using Wordings = std::array<const char*, 3>;

    const Wordings familyHelp[] = {
        { "Low-pass keeps lows and removes highs. Use for darkening or smooth sweeps.",
          "Low-pass attenuates upper harmonics. Use for warm sweeps and taming harsh content.",
          "Low-pass pole cascade shapes high-frequency roll-off; ideal for subtractive contouring and resonance focus." },
        { "High-pass removes rumble. Use for cleanup and thinner layers.",
          "High-pass trims low energy and mud. Useful for clarity and stereo layering.",
          "High-pass response suppresses low-frequency buildup; good for headroom management and spectral separation." },
        { "Band-pass isolates a band. Great for vocal-ish movement.",
          "Band-pass focuses a narrow region for talking/wah textures and spot emphasis.",
          "Band-pass resonance isolates center energy; useful for formant-like sweeps and rhythmic focus." },
        { "Notch cuts a narrow area. Use to remove harsh whistles.",
          "Notch rejects a focused band while keeping lows/highs around it.",
          "Notch response carves precise spectral gaps for anti-resonance control and moving phasing textures." },
        { "Comb adds metallic resonances. Try subtle amounts first.",
          "Comb introduces harmonic notches/peaks for stringy metallic motion.",
          "Comb feed-forward/feedback structures create dense periodic coloration and animated resonant lattices." },
        { "Phaser gives moving swirl. Great on pads and synths.",
          "Phaser all-pass stages create phase notches that sweep with modulation.",
          "Multi-stage all-pass phase rotation yields motion-rich notch travel and stereo animation." },
        { "Formant adds vowel tone. Use for talking filter effects.",
          "Formant peaks mimic vocal resonances and articulation movement.",
          "Formant banks emphasize vocal-like resonant zones for speech-adjacent timbral sculpting." },
        { "EQ/Peak boosts or shelves frequency areas.",
          "Peak/Shelf models shape tonal balance with focused boosts or tilts.",
          "Parametric peak/shelf emphasis provides contour correction and targeted spectral weighting." },
        { "Hybrid blends filter styles for modern movement.",
          "Hybrid combines multiple response types for richer timbre morphing.",
          "Hybrid responses fuse complementary transfer shapes for complex macro-tonal evolution." },
        { "Custom uses your drawn curve.",
          "Custom applies user-defined spectral shaping for signature tones.",
          "Custom model interpolates authored response curves for bespoke spectral transfer." },
        { "Motion Plane gives animated analog-style filtering with smooth depth changes.",
          "Motion Plane continuously blends nonlinear filter stages for acid, progressive and region shapes.",
          "Motion Plane uses a bounded multimode TPT cascade with smoothed automation, stage-depth interpolation and per-stage saturation." },
    };

    const Wordings unknownFamilyHelp { "Filter slot model selection.", "Model selected for this slot.",
                                       "Active slot model descriptor." };

    // The pairing tips in the order their conditions are tested.
    enum PairingTip { lpWithHp, hpWithLp, combWithLpHp, movingWithEq, alone, blend };

    // Indexed by PairingTip, so the rows must stay in the order of that enum.
    const Wordings pairingTips[] = {
        { "Pair with HP slots for band-style blends.",
          "Complements active high-pass slots for crossover-like transitions.",
          "Synergizes with HP peers to form dynamic crossover morph fields." },
        { "Pair with LP slots for cleaner top-end focus.",
          "Works with low-pass peers for contrastive morph movement.",
          "Interlocks with LP models to shift spectral center without losing control." },
        { "Use LP/HP peers to tame comb extremes.",
          "Comb plus LP/HP peers gives controllable metallic textures.",
          "Spectral framing with LP/HP peers stabilizes comb resonance intensity." },
        { "EQ peers help focus movement.",
          "Peak/Shelf peers can anchor tone while phaser/formant moves.",
          "EQ companions provide tonal anchor against moving phase/formant notches." },
        { "Only this slot is active right now.",
          "Single-slot focus: no peer blend in current morph count.",
          "Current morph topology has no alternate slot contribution." },
        { "Blend with other slots for richer motion.",
          "Morph interpolation blends this model against neighboring slots.",
          "Active morph lattice crossfades this descriptor against peer transfer functions." },
    };

    const char* pickWording (const Wordings& w, int level)
    {
        // Levels below 1 and above 2 fall into the first and last wording, so no level can index
        // outside the array.
        return w[(size_t) (level <= 1 ? 0 : (level == 2 ? 1 : 2))];
    }
} // namespace

// With the prefix "modDst", the key "modDst12" gives 12. Numbers outside 1..numRoutes are refused,
// so a result other than -1 can be used to build a route's parameter names.
int routeNumberFromKey (const juce::String& key, const juce::String& prefix)
{
    if (! key.startsWith (prefix))
        return -1;

    const auto n = leadingNumberAt (key, prefix.length());
    return n >= 1 && n <= numRoutes ? n : -1;
}

int morphCornerIndex (const juce::String& key)
{
    for (int i = 0; i < (int) std::size (cornerKeys); ++i)
        if (key == cornerKeys[i])
            return i;
    return -1;
}

juce::String modelFamilyShortName (int family)
{
    if (family < 0 || family >= (int) std::size (familyShortNames))
        return "FILTER";
    return familyShortNames[family];
}

juce::String modelFamilyHelp (int level, int family)
{
    if (family < 0 || family >= (int) std::size (familyHelp))
        return pickWording (unknownFamilyHelp, level);
    return pickWording (familyHelp[family], level);
}

// Gathers the families of the other active slots, picks the first tip whose condition holds and
// appends the peer names. For a low-pass in slot 0 of 2 with a high-pass in slot 1, the tip is
// lpWithHp, followed by the path of slot 1's model.
juce::String modelPairingTip (const std::array<int, 8>& slotModels, int level, int slot, int slotCount,
                              const FilterModelDescriptor& model)
{
    const auto& catalogue = getModelCatalogue();
    bool peerLp = false, peerHp = false, peerEq = false;
    juce::StringArray peerNames;

    // An empty catalogue leaves no peers, which ends in the tip for a slot that is alone; it also
    // keeps the clamp below from getting an upper limit of -1.
    if (! catalogue.empty())
    {
        // Limited to 8 because slotModels has eight entries, whatever count is passed in.
        for (int s = 0; s < juce::jlimit (0, 8, slotCount); ++s)
        {
            if (s == slot)
                continue;

            const auto& peer = catalogue[(size_t) juce::jlimit (0, (int) catalogue.size() - 1, slotModels[(size_t) s])];
            peerLp = peerLp || peer.family == FilterFamily::lowPass;
            peerHp = peerHp || peer.family == FilterFamily::highPass;
            peerEq = peerEq || peer.family == 7;

            // Only the naming stops at two; the family flags above still take in the remaining
            // peers, so a tip can rest on a peer that is not named.
            if (peerNames.size() < 2)
                peerNames.add (peer.path);
        }
    }

    const auto family = model.family;
    auto tip = blend;
    // The family pairings come before the test for no peers, which is harmless because each of
    // them needs a peer flag. blend stays when peers exist but none of the pairings fits.
    if (family == 0 && peerHp)
        tip = lpWithHp;
    else if (family == 1 && peerLp)
        tip = hpWithLp;
    else if (family == 4 && (peerLp || peerHp))
        tip = combWithLpHp;
    else if ((family == 5 || family == 6) && peerEq)
        tip = movingWithEq;
    else if (peerNames.isEmpty())
        tip = alone;

    juce::String text (pickWording (pairingTips[tip], level));
    if (! peerNames.isEmpty())
        text << " Peer: " << peerNames.joinIntoString (", ") << ".";
    return text;
}

// Walks through all routes on each call and keeps no cached count, so the result follows the
// current parameter values.
int countRoutesToDestination (const juce::AudioProcessorValueTreeState& state, int destination)
{
    // Destinations of 0 or below are not counted; without this return, enabled routes whose
    // destination is 0 would be added up for destination 0.
    if (destination <= 0)
        return 0;

    int count = 0;
    for (int r = 1; r <= numRoutes; ++r)
    {
        const auto* on = state.getRawParameterValue ("modOn" + juce::String (r));
        const auto* dst = state.getRawParameterValue ("modDst" + juce::String (r));
        // A route missing either parameter is passed over, so the loop never reads through a null
        // pointer.
        if (on == nullptr || dst == nullptr)
            continue;
        // Parameters are stored as floats: the switch counts as on above 0.5, and the destination
        // is cut to a whole number before comparing.
        if (on->load() > 0.5f && (int) dst->load() == destination)
            ++count;
    }
    return count;
}

juce::String formatMorphXText (int filterCount, double x)
{
    const auto p = juce::jlimit (0.0, 1.0, x) * 100.0;
    // The branches below test the rounded figure, not x: 0.004 rounds to 0 and reads "Filter 1",
    // and 0.996 rounds to 100 and reads "Filter 2".
    const auto d = roundHalfAwayFromZero (p);

    if (filterCount > 2)
        return "X " + juce::String (d) + "%";
    if (d <= 0)
        return "Filter 1";
    if (d >= 100)
        return "Filter 2";
    // The first share is derived from the rounded second one, so the two add up to 100. Rounding
    // both separately could show 101 for a position such as 0.125.
    return "F1 " + juce::String (100 - d) + "% / F2 " + juce::String (d) + "%";
}

juce::String formatPercentText (double x)
{
    // Values outside 0..1 pass through, so 1.5 reads "150%"; a caller that wants a limit has to
    // clamp first, as formatAs does for unitPercent.
    return juce::String (roundHalfAwayFromZero (x * 100.0)) + "%";
}
} // namespace tavo::ui
