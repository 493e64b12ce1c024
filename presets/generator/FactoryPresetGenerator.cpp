/*
 * Turns the descriptor table into a bank of compressed preset trees. The host's current state is
 * copied once, and an index, a range-snapping helper and a baseline tree are derived from it. Each
 * preset then takes its own copy of the baseline through parameter rules, metadata, legalising and
 * compression, in that order, because the compressed data is taken from the finished tree. Names,
 * categories, flags and entries are appended together, so one index finds the same preset in all
 * four lists.
 */
#include "presets/generator/FactoryPresetGenerator.h"

#include "presets/generator/BaselinePresetState.h"
#include "presets/generator/FactoryPresetDescriptors.h"
#include "presets/generator/FactoryPresetRules.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{
constexpr const char* presetSchema = "factory-reboot-v1";

// Snaps every child that names a host parameter to that parameter's range, step and skew.
// Children are matched by their own "id", never by position, so a stray child cannot shift
// every later value into the wrong parameter's range.
class PresetLegaliser
{
public:
    PresetLegaliser (juce::AudioProcessorValueTreeState& parameterState, const juce::ValueTree& templateTree)
    {
        for (const auto& child : templateTree)
        {
            const auto id = child.getProperty (PresetTreeIds::id).toString();

            // Ids the host does not know yield null and are left out, which is how legalise later
            // recognises children it must not touch.
            if (auto* parameter = parameterState.getParameter (id))
                parameters.try_emplace (id, parameter);
        }
    }

    void legalise (juce::ValueTree& tree) const
    {
        // A juce::ValueTree is a shared handle, so writing through this by-value child changes the
        // caller's tree.
        for (auto child : tree)
        {
            const auto found = parameters.find (child.getProperty (PresetTreeIds::id).toString());

            if (found == parameters.end())
                continue;

            // getDefaultValue is normalised to 0..1, while the tree stores plain values, so the
            // default is converted before the two are mixed.
            auto* parameter = found->second;
            const float defaultPlain = parameter->convertFrom0to1 (parameter->getDefaultValue());

            float value = child.hasProperty (PresetTreeIds::value)
                              ? static_cast<float> (child.getProperty (PresetTreeIds::value))
                              : defaultPlain;

            // A NaN would pass straight through std::clamp, since comparisons with it are false.
            if (! std::isfinite (value))
                value = defaultPlain;

            // Going to 0..1 and back does the snapping; a value beyond the end of the range comes
            // back as that end.
            const float normalised = std::clamp (parameter->convertTo0to1 (value), 0.0f, 1.0f);
            child.setProperty (PresetTreeIds::value, static_cast<double> (parameter->convertFrom0to1 (normalised)), nullptr);
        }
    }

private:
    // Borrowed pointers: the state handed to the constructor must outlive this object.
    std::unordered_map<juce::String, juce::RangedAudioParameter*> parameters;
};

void compressStateTree (TAVOFactoryPresetBank& bank, const PresetLegaliser& legaliser, const juce::String& name,
                        const juce::String& category, bool complexFlag, juce::ValueTree& tree)
{
    // Works in place on the caller's tree and has to precede compression, or the stored data would
    // hold the raw values.
    legaliser.legalise (tree);

    bank.names.push_back (name);
    bank.categories.push_back (category);
    bank.complexFlags.push_back (complexFlag);

    FactoryPresetEntry entry;
    entry.generatedData = compressPresetTree (tree);
    bank.entries.push_back (std::move (entry));
}

void addInitPreset (TAVOFactoryPresetBank& bank, const PresetLegaliser& legaliser, const PresetIdentifierIndex& index,
                    const juce::ValueTree& baseline)
{
    // createCopy is deep. Passing the baseline handle itself would let these writes reach the
    // presets built later.
    PresetState preset { index, baseline.createCopy() };
    auto& tree = preset.tree;

    tree.setProperty ("factoryPresetSchema", presetSchema, nullptr);
    tree.setProperty ("factoryPresetStableId", "init-patch", nullptr);
    tree.setProperty ("factoryPresetDescription",
                      "Transparent full-wet starting point with only the final safety limiter enabled.", nullptr);
    tree.setProperty ("factoryPresetInsertTarget", "audio", nullptr);
    tree.setProperty ("factoryPresetRequiresSidechain", false, nullptr);
    tree.setProperty ("factoryPresetUsesOptionalSidechain", false, nullptr);
    tree.setProperty ("factoryPresetTempoAware", false, nullptr);
    tree.setProperty ("factoryPresetSidechainOptional", false, nullptr);

    // These five are the parameters set here; the others keep their baseline values, subject to
    // legalising.
    preset.set ("emergencyLimiter", 1.0f);
    preset.set ("safeThresholdDb", 0.0f);
    preset.set ("safeCeilingDb", -1.0f);
    preset.set ("safeReleaseMs", 80.0f);
    preset.set ("safeArcEnabled", 1.0f);

    compressStateTree (bank, legaliser, "Init Patch", "Init", false, tree);
}

juce::String composedDescription (const FactoryPresetDescriptor& d)
{
    // The explicit UTF-8 conversion is needed because juce::String's plain char constructor
    // expects ASCII.
    static const juce::String emDash = juce::String::fromUTF8 ("\xe2\x80\x94");
    return d.name + " " + emDash + " for " + getFactoryTargetWord (d.target) + ": " + getFactoryKindPhrase (d.kind) + ".";
}

void setMetadata (juce::ValueTree& tree, const FactoryPresetDescriptor& d)
{
    using namespace FactoryKind;

    const bool pump = d.recipe == 9;
    // Recipe 9 makes a row tempo aware whatever its kind: a utility row with recipe 9 is, a basic
    // row with recipe 0 is not.
    const bool tempoAware = d.kind == complex || d.kind == style || d.kind == movement || d.kind == width || pump;

    tree.setProperty ("factoryPresetSchema", presetSchema, nullptr);
    // The id is built from category and name, so renaming a row or moving it to another category
    // changes its id, and two rows that share both would share an id.
    tree.setProperty ("factoryPresetStableId", d.category + "::" + d.name, nullptr);
    tree.setProperty ("factoryPresetPurposeAuthored", d.description.isNotEmpty(), nullptr);
    tree.setProperty ("factoryPresetDescription", d.description.isNotEmpty() ? d.description : composedDescription (d), nullptr);
    tree.setProperty ("factoryPresetInsertTarget", getFactoryTargetWord (d.target), nullptr);
    tree.setProperty ("factoryPresetRequiresSidechain", false, nullptr);
    tree.setProperty ("factoryPresetUsesOptionalSidechain", pump, nullptr);
    tree.setProperty ("factoryPresetTempoAware", tempoAware, nullptr);
    // Wider than the flag above: a category containing "Sidechain" sets this one even without
    // recipe 9.
    tree.setProperty ("factoryPresetSidechainOptional", pump || d.category.contains ("Sidechain"), nullptr);
}
} // namespace

std::shared_ptr<TAVOFactoryPresetBank> generateFactoryPresetBank (juce::AudioProcessorValueTreeState& parameterState)
{
    const auto templateTree = parameterState.copyState();
    const PresetIdentifierIndex templateIndex (templateTree);
    const PresetLegaliser legaliser (parameterState, templateTree);
    const auto baseline = buildBaselinePresetState (parameterState, templateIndex);

    // Every preset is a copy of the baseline, which lacks the state's non-parameter children; an
    // index of the baseline's own order keeps each write a direct child access even when such a
    // child sat among the parameters. The values written are the same either way.
    const PresetIdentifierIndex index (baseline);

    const auto& descriptors = getFactoryPresetDescriptors();

    auto bank = std::make_shared<TAVOFactoryPresetBank>();
    // One more than the table, for the Init Patch entry added first.
    bank->reserve (descriptors.size() + 1);

    addInitPreset (*bank, legaliser, index, baseline);

    for (const auto& d : descriptors)
    {
        PresetState preset { index, baseline.createCopy() };
        applyFactoryPresetRules (preset, d);
        setMetadata (preset.tree, d);

        // Broader than the complex kind alone: style, movement, saturation and width rows are
        // flagged too.
        const bool complexFlag = d.kind != FactoryKind::basic && d.kind != FactoryKind::utility;
        compressStateTree (*bank, legaliser, d.name, d.category, complexFlag, preset.tree);
    }

    return bank;
}
