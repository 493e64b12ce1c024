// What the editor hands to the processor or learns from it beside the parameters: the drawn LFO
// shape, the factory bank and the count of whole-state replacements.

#include "core/StateKeys.h"
#include "core/TAVOAudioProcessor.h"
#include "presets/TAVOFactoryPresetBank.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
using ShapeTable = TAVOAudioProcessor::ShapeTable;

// Reads the text from the parameter state's tree, the copy that is saved, and not from the live
// table. If the property is missing the result is an empty string.
juce::String storedLfoText (TAVOAudioProcessor& p)
{
    return p.getParameterState().state.getProperty (StateKeys::customLfoShape).toString();
}
} // namespace

TEST (ProcessorHandovers, TheCustomLfoShapeIsStoredLimitedAndWrittenAsShapeText)
{
    TAVOAudioProcessor p;
    ShapeTable shape;
    // The ramp repeats every 100 entries, so index 3 holds 0.03 and appears in the text as
    // 0.030000.
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = (float) (i % 100) / 100.0f;
    // The first three entries are out of range on purpose of the check below: not-a-number and
    // -0.3 must become 0, and 1.7 must become 1. Not-a-number fails every ordered comparison, so a
    // plain limit need not catch it.
    shape[0] = std::numeric_limits<float>::quiet_NaN();
    shape[1] = 1.7f;
    shape[2] = -0.3f;
    const auto versionBefore = p.customLfoShape.getVersion();

    p.setCustomLfoShape (shape);

    const auto text = storedLfoText (p);
    EXPECT_TRUE (text.startsWith ("0.000000,1.000000,0.000000,0.030000,")) << text.substring (0, 60);
    EXPECT_EQ (p.customLfoShape.values()[0], 0.0f);
    EXPECT_EQ (p.customLfoShape.values()[1], 1.0f);
    EXPECT_EQ (text, ShapeText::format (p.customLfoShape.values()));
    EXPECT_GT (p.customLfoShape.getVersion(), versionBefore);   // the engine takes it up

    // The text comes back through the state apply unchanged.
    ShapeTable other;
    other.fill (0.9f);
    // Setting the live table directly leaves the stored text alone, so the two now differ and the
    // apply has something to restore.
    p.customLfoShape.set (other);
    p.applyNonParameterState();
    // Compared as text, because six decimals need not give back the identical float.
    EXPECT_EQ (ShapeText::format (p.customLfoShape.values()), text);
    EXPECT_EQ (storedLfoText (p), text);
}

TEST (ProcessorHandovers, TheFactoryBankIsReadableWithoutOwningIt)
{
    TAVOAudioProcessor p;
    const auto* bank = p.getFactoryBank();
    ASSERT_NE (bank, nullptr);
    EXPECT_EQ (bank->size(), p.getNumPrograms());
    // The temporary processor is gone after this statement; just the addresses are compared, and
    // the caller never deletes the bank.
    EXPECT_EQ (bank, TAVOAudioProcessor().getFactoryBank());   // one bank for every instance
}

TEST (ProcessorHandovers, OnlyAWholeStateReplacementRaisesTheCounter)
{
    TAVOAudioProcessor source;
    juce::MemoryBlock validState;
    // The state is saved from a separate instance, so loading it below acts on a processor that
    // did not produce it.
    source.getStateInformation (validState);

    const struct
    {
        const char* what;
        std::function<void (TAVOAudioProcessor&)> act;
        uint32_t raisedBy;
    } cases[] {
        { "valid state data", [&] (TAVOAudioProcessor& p) { p.setStateInformation (validState.getData(), (int) validState.getSize()); }, 1 },
        { "a valid program", [] (TAVOAudioProcessor& p) { p.setCurrentProgram (1); }, 1 },
        { "the same program again", [] (TAVOAudioProcessor& p) { p.setCurrentProgram (0); }, 1 },
        { "invalid data", [] (TAVOAudioProcessor& p) { const char junk[] = "not a state"; p.setStateInformation (junk, (int) sizeof (junk)); }, 0 },
        { "no data", [] (TAVOAudioProcessor& p) { p.setStateInformation (nullptr, 0); }, 0 },
        { "a negative index", [] (TAVOAudioProcessor& p) { p.setCurrentProgram (-1); }, 0 },
        { "an index past the bank", [] (TAVOAudioProcessor& p) { p.setCurrentProgram (p.getNumPrograms()); }, 0 },
        { "saving the state", [] (TAVOAudioProcessor& p) { juce::MemoryBlock b; p.getStateInformation (b); }, 0 },
        { "a parameter-state replaceState", [] (TAVOAudioProcessor& p) { p.getParameterState().replaceState (p.getParameterState().copyState()); }, 0 },
    };
    // A new processor for each case starts from its default program, so selecting 0 selects the
    // program already current, and that still counts as a replacement. A refused call must leave
    // the counter alone, and the first invalid index is getNumPrograms() itself.
    for (const auto& c : cases)
    {
        TAVOAudioProcessor p;
        // The case that selects program 1 needs a bank of at least two.
        ASSERT_GT (p.getNumPrograms(), 1);
        const auto before = p.getStateReplacementCount();
        c.act (p);
        // The exact difference is checked, so an action that counted twice would fail as well.
        EXPECT_EQ (p.getStateReplacementCount() - before, c.raisedBy) << c.what;
    }
}
