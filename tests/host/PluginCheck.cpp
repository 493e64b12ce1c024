// Loads a built plug-in the way a host does and checks what it reports at its boundary:
// name, MIDI input, buses, and that it renders a block.
//   tavo_plugin_check <VST3|LV2> <bundle path or URI> <expected name>

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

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
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
        return fail ("usage: tavo_plugin_check <VST3|LV2> <bundle path or URI> <expected name>");

    juce::ScopedJuceInitialiser_GUI juceInit;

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
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.25f * std::sin (0.05f * (float) i));
    juce::MidiBuffer midi;
    instance->processBlock (buffer, midi);
    instance->releaseResources();

    for (int ch = 0; ch < instance->getTotalNumOutputChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return fail ("non-finite output");

    std::cout << "OK" << std::endl;
    return 0;
}
