// Loads a built plug-in the way a host does and checks what it reports at its boundary:
// name, MIDI input, buses, that it renders a block, and that restoring a saved state brings every
// parameter the host sees back to exactly the same reported value after random host writes.
//   tavo_plugin_check <VST3|LV2> <bundle path or URI> <expected name>
//   tavo_plugin_check AUENTRY <plug-in binary> <factory function name>
//     loads the binary and calls its Audio Unit factory functions, checking the view-path log.

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <dlfcn.h>
#include <iostream>
#include <vector>

// JUCE's own dispatch step; a console program runs the message loop itself.
namespace juce::detail
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
int fail (const juce::String& what)
{
    std::cerr << "FAIL: " << what << std::endl;
    return 1;
}

std::unique_ptr<juce::AudioPluginFormat> makeFormat (const juce::String& name)
{
    if (name == "VST3")
        return std::make_unique<juce::VST3PluginFormat>();
    if (name == "LV2")
        return std::make_unique<juce::LV2PluginFormat>();
    return {};
}
int countRegistrationLines (const juce::File& log)
{
    juce::StringArray lines;
    lines.addLines (log.loadFileAsString());
    int count = 0;
    for (const auto& line : lines)
        count += line.endsWith (" [AU] registerCocoaViewFactoryClass") ? 1 : 0;
    return count;
}

int checkAudioUnitEntry (const juce::String& binaryPath, const juce::String& factoryName)
{
    const auto cache = juce::File::createTempFile ("tavo-au-cache");
    cache.createDirectory();
    setenv ("XDG_CACHE_HOME", cache.getFullPathName().toRawUTF8(), 1);
    const auto log = cache.getChildFile (juce::File (binaryPath).getFileNameWithoutExtension()).getChildFile ("TAVO_auui.log");

    auto* handle = dlopen (binaryPath.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return fail ("cannot load " + binaryPath + ": " + juce::String (dlerror()));

    using Factory = void* (*) (const void*);
    auto* factory = reinterpret_cast<Factory> (dlsym (handle, factoryName.toRawUTF8()));
    auto* juceFactory = reinterpret_cast<Factory> (dlsym (handle, "JuceAUFactory"));
    if (factory == nullptr || juceFactory == nullptr)
        return fail ("the binary does not export " + factoryName + " and JuceAUFactory");

    const int atLoad = countRegistrationLines (log);
    // The instances stay open: the host would close them, and this process ends right after.
    const bool created = factory (nullptr) != nullptr && juceFactory (nullptr) != nullptr;
    const int afterTwo = countRegistrationLines (log);
    cache.deleteRecursively();

    std::cout << "AUENTRY " << factoryName << " registrations: " << atLoad << " at load, " << afterTwo << " after two instances" << std::endl;
    if (! created)
        return fail ("a factory function returned no instance");
    if (atLoad != 1 || afterTwo != 3)
        return fail ("expected one registration line at load and three after two instances");
    std::cout << "OK" << std::endl;
    return 0;
}
void renderBlock (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.25f * std::sin (0.05f * (float) i));
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
}

// What a host does between its own calls: it renders and lets the message loop run, so values
// queued for the plug-in arrive and whatever the plug-in reports back reaches the host.
void pumpAsHost (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& buffer)
{
    for (int round = 0; round < 3; ++round)
    {
        renderBlock (instance, buffer);

        const auto end = juce::Time::getMillisecondCounterHiRes() + 60.0;
        while (juce::Time::getMillisecondCounterHiRes() < end)
            if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
                juce::Thread::sleep (1);
    }
}

void writeRandomValues (juce::AudioPluginInstance& instance, juce::Random& random)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->isAutomatable())
            parameter->setValue (random.nextFloat());
}

std::vector<float> reportedValues (juce::AudioPluginInstance& instance)
{
    std::vector<float> values;
    for (auto* parameter : instance.getParameters())
        values.push_back (parameter->getValue());
    return values;
}

// Random values, then the state they made is saved and restored, so the host shows what the
// plug-in holds; other random values and the same restore: every parameter must report again
// exactly what it reported after the first restore.
int checkStateRoundTrip (juce::AudioPluginInstance& instance, juce::AudioBuffer<float>& buffer, juce::int64 seed)
{
    constexpr float tolerance = 1.0e-6f;
    juce::Random random (seed);

    writeRandomValues (instance, random);
    pumpAsHost (instance, buffer);

    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    instance.setStateInformation (saved.getData(), (int) saved.getSize());
    pumpAsHost (instance, buffer);
    const auto expected = reportedValues (instance);

    writeRandomValues (instance, random);
    pumpAsHost (instance, buffer);

    instance.setStateInformation (saved.getData(), (int) saved.getSize());
    pumpAsHost (instance, buffer);
    const auto actual = reportedValues (instance);

    const auto& parameters = instance.getParameters();
    int mismatches = 0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (std::abs (actual[i] - expected[i]) <= tolerance)
            continue;

        if (++mismatches <= 12)
            std::cerr << "  seed " << seed << ": '" << parameters[(int) i]->getName (64) << "' reported " << expected[i]
                      << " after the first restore and " << actual[i] << " after the second" << std::endl;
    }

    std::cout << "state round trip, seed " << seed << ": " << expected.size() << " parameters, "
              << mismatches << " not restored" << std::endl;
    return mismatches;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
        return fail ("usage: tavo_plugin_check <VST3|LV2> <bundle path or URI> <expected name>");

    juce::ScopedJuceInitialiser_GUI juceInit;

    if (juce::String (argv[1]) == "AUENTRY")
        return checkAudioUnitEntry (argv[2], argv[3]);

    const juce::String formatName (argv[1]);
    const juce::String location (argv[2]);
    const juce::String expectedName (argv[3]);

    auto format = makeFormat (formatName);
    if (format == nullptr)
        return fail ("unknown format " + formatName);

    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, location);
    if (found.isEmpty())
        return fail ("no plug-in found at " + location);

    juce::String error;
    auto instance = format->createInstanceFromDescription (*found[0], 48000.0, 512, error);
    if (instance == nullptr)
        return fail ("could not instantiate: " + error);

    std::cout << formatName << " '" << instance->getName() << "'"
              << " acceptsMidi=" << instance->acceptsMidi()
              << " inputs=" << instance->getBusCount (true)
              << " outputs=" << instance->getBusCount (false) << std::endl;

    if (instance->getName() != expectedName)
        return fail ("name is '" + instance->getName() + "', expected '" + expectedName + "'");
    if (! instance->acceptsMidi())
        return fail ("does not accept MIDI");
    if (instance->getBusCount (true) != 2 || instance->getBusCount (false) != 1)
        return fail ("expected two input buses and one output bus");
    if (instance->getBus (true, 1)->getName() != "Sidechain")
        return fail ("second input bus is '" + instance->getBus (true, 1)->getName() + "'");

    instance->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (juce::jmax (instance->getTotalNumInputChannels(),
                                                 instance->getTotalNumOutputChannels()), 512);
    renderBlock (*instance, buffer);

    for (int ch = 0; ch < instance->getTotalNumOutputChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return fail ("non-finite output");

    int notRestored = 0;
    for (const juce::int64 seed : { 1, 2, 3, 4, 5 })
        notRestored += checkStateRoundTrip (*instance, buffer, seed);
    instance->releaseResources();

    if (notRestored > 0)
        return fail ("a restored state left parameters reporting other values than at the save");

    std::cout << "OK" << std::endl;
    return 0;
}
