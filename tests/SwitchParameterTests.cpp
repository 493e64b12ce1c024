/*
 * Drives the processor's parameters as a host would and checks what they report back: a switch
 * written any of the tested values from 0 to 1 must read exactly 0 or 1, and a restored state must
 * bring back the values reported when it was saved. The helpers list the switches, read their raw
 * value cells, and record or randomise the whole parameter list. Each test builds its own
 * processor, so nothing written in one reaches another.
 */
#include "core/TAVOAudioProcessor.h"
#include "parameters/SwitchParameter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<juce::AudioParameterBool*> switchesOf (TAVOAudioProcessor& processor)
{
    std::vector<juce::AudioParameterBool*> switches;
    for (auto* parameter : processor.getParameters())
        if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter))
            switches.push_back (toggle);
    return switches;
}

// The lookup goes by ID and its result is dereferenced unchecked, so the parameter must be one of
// this processor's own.
float rawValueOf (TAVOAudioProcessor& processor, const juce::AudioParameterBool& parameter)
{
    return processor.getParameterState().getRawParameterValue (parameter.paramID)->load();
}

std::vector<float> reportedValues (TAVOAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* parameter : processor.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

// The generator comes in by reference, so a second call carries on its sequence instead of writing
// the same values again.
void writeRandomValues (TAVOAudioProcessor& processor, juce::Random& random)
{
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());
}
} // namespace

TEST (SwitchParameter, HostValuesSnapToOffOrOnAndTheTextFollows)
{
    struct Row { float written, reported; const char* text; };
    // The rows alternate between off and on, so a write that was ignored fails its own row. 0.4999
    // and 0.5 pin the threshold: 0.5 itself is on.
    constexpr Row rows[] = {
        { 0.36f,   0.0f, "Off" },
        { 0.5f,    1.0f, "On" },
        { 0.4999f, 0.0f, "Off" },
        { 0.93f,   1.0f, "On" },
        { 0.0f,    0.0f, "Off" },
        { 1.0f,    1.0f, "On" },
    };

    TAVOAudioProcessor processor;
    const auto switches = switchesOf (processor);
    // Without a fixed count, an empty or shortened list would let the loop below pass unnoticed.
    // Adding or removing a switch means changing this number.
    ASSERT_EQ (switches.size(), 206u);

    for (auto* parameter : switches)
    {
        EXPECT_NE (dynamic_cast<SwitchParameter*> (parameter), nullptr) << parameter->paramID;

        for (const auto& row : rows)
        {
            parameter->setValueNotifyingHost (row.written);
            EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (parameter)->getValue(), row.reported) << parameter->paramID << " written " << row.written;
            EXPECT_EQ (parameter->get(), row.reported == 1.0f) << parameter->paramID;
            EXPECT_EQ (parameter->getCurrentValueAsText(), row.text) << parameter->paramID;
            // The value cell the audio thread reads holds the snapped value as well.
            EXPECT_EQ (rawValueOf (processor, *parameter), row.reported) << parameter->paramID;
        }
    }
}

TEST (SwitchParameter, RestoreToTheSideASwitchAlreadyReadsReportsExactlyTheSavedValue)
{
    TAVOAudioProcessor processor;
    // Reached through the parameter interface, as the host reaches it.
    auto* modOn = processor.getParameterState().getParameter ("modOn4");
    ASSERT_NE (modOn, nullptr);

    modOn->setValueNotifyingHost (0.0f);
    juce::MemoryBlock offState;
    processor.getStateInformation (offState);

    // 0.36 already reads Off, so the restore crosses no threshold; a switch that kept the raw 0.36
    // would report it here instead of 0.
    modOn->setValueNotifyingHost (0.36f);
    processor.setStateInformation (offState.getData(), (int) offState.getSize());
    EXPECT_EQ (modOn->getValue(), 0.0f);
    EXPECT_EQ (modOn->getCurrentValueAsText(), "Off");

    modOn->setValueNotifyingHost (1.0f);
    juce::MemoryBlock onState;
    processor.getStateInformation (onState);

    modOn->setValueNotifyingHost (0.71f);
    processor.setStateInformation (onState.getData(), (int) onState.getSize());
    EXPECT_EQ (modOn->getValue(), 1.0f);
}

// Any host writes, a save, other writes and the restore: every parameter reports exactly what it
// reported at the save.
TEST (SwitchParameter, RestoreBringsBackEveryReportedValueAfterRandomHostWrites)
{
    TAVOAudioProcessor processor;
    const auto& parameters = processor.getParameters();

    for (const juce::int64 seed : { 11, 12, 13 })
    {
        juce::Random random (seed);
        writeRandomValues (processor, random);

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        const auto expected = reportedValues (processor);

        // Moves the parameters away from the saved values; otherwise a restore that did nothing
        // would pass.
        writeRandomValues (processor, random);
        processor.setStateInformation (saved.getData(), (int) saved.getSize());
        const auto actual = reportedValues (processor);

        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1.0e-6f) << "seed " << seed << ", " << parameters[(int) i]->getName (64);
    }
}
