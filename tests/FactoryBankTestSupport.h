#pragma once

#include "support/NullAudioProcessor.h"
#include "core/TAVOAudioProcessor.h"
#include "presets/EmbeddedResources.h"
#include "presets/FactoryBankFormat.h"
#include "presets/TAVOFactoryPresetBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace factorybanktest
{
// The smallest processor that owns a parameter state built from the plug-in's layout.
class ParameterHost final : public tavo::test::NullAudioProcessor
{
public:
    ParameterHost() : state (*this, nullptr, juce::Identifier ("PARAMS"), TAVOAudioProcessor::createParameterLayout()) {}


    TAVORealtimeParameterState state;
};

// A parameter identifier and a plain value.
struct Expected
{
    const char* id;
    float value;
};

// The shared host goes when the test program's environments are torn down, still inside the JUCE
// session: its parameter state runs a timer, whose thread must not post into a message queue
// already gone (a static destroyed after main would).
inline ParameterHost& sharedHost()
{
    struct Owner final : ::testing::Environment
    {
        std::unique_ptr<ParameterHost> host = std::make_unique<ParameterHost>();
        void TearDown() override { host.reset(); }
    };
    static auto* const owner = static_cast<Owner*> (::testing::AddGlobalTestEnvironment (new Owner));
    return *owner->host;
}

inline constexpr std::uint32_t bankEntryCount = 386;

inline const std::uint8_t* embeddedBankBytes() { return reinterpret_cast<const std::uint8_t*> (BinaryData::tavo_factory_bank_bin); }
inline size_t embeddedBankSize() { return static_cast<size_t> (BinaryData::tavo_factory_bank_binSize); }

// The bank as read from the embedded resource, once per test program.
inline const TAVOFactoryPresetBank& embeddedBank()
{
    static const auto bank = readFactoryBank (embeddedBankBytes(), embeddedBankSize(), bankEntryCount);

    if (bank == nullptr)
        throw std::runtime_error ("the embedded bank does not read");

    return *bank;
}

inline int entryIndex (const TAVOFactoryPresetBank& bank, const juce::String& name)
{
    for (int n = 0; n < bank.size(); ++n)
        if (bank.names[static_cast<size_t> (n)] == name)
            return n;

    throw std::runtime_error ("no entry " + name.toStdString());
}

inline juce::ValueTree decodedPreset (const juce::String& name)
{
    const auto& bank = embeddedBank();
    return decodeFactoryPresetState (&bank, entryIndex (bank, name));
}

inline juce::ValueTree paramChild (const juce::ValueTree& tree, const juce::String& id)
{
    for (const auto& child : tree)
        if (child.getProperty ("id").toString() == id)
            return child;

    throw std::runtime_error ("no parameter child " + id.toStdString());
}

inline double storedValue (const juce::ValueTree& tree, const juce::String& id)
{
    return static_cast<double> (paramChild (tree, id).getProperty ("value"));
}

inline juce::RangedAudioParameter& parameter (const juce::String& id)
{
    auto* p = sharedHost().state.getParameter (id);

    if (p == nullptr)
        throw std::runtime_error ("no parameter " + id.toStdString());

    return *p;
}

// What a stored value becomes once snapped to its parameter's range, step and skew.
inline double snapped (const juce::String& id, float plain)
{
    auto& p = parameter (id);
    return p.convertFrom0to1 (std::clamp (p.convertTo0to1 (plain), 0.0f, 1.0f));
}

// The stored value equals the expected plain value after the parameter's snapping.
inline ::testing::AssertionResult storesSnapped (const juce::ValueTree& tree, const juce::String& id, float expected)
{
    const double want = snapped (id, expected);
    const double got = storedValue (tree, id);
    const double tolerance = 1.0e-4 * std::max (1.0, std::abs (want));

    if (std::abs (got - want) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << id << " is " << got << ", expected " << want << " (" << expected << " snapped)";
}

inline juce::MemoryBlock embeddedBankCopy()
{
    return { embeddedBankBytes(), embeddedBankSize() };
}
} // namespace factorybanktest
