// Build-time tool. Makes the files the plug-in embeds and the source that embeds them:
//   tavo_resource_tool resources <folder>        the factory bank and the five pictures
//   tavo_resource_tool embed <folder> <source>   BinaryData's source from the files in <folder>

#include "BinaryDataSource.h"
#include "ProductPictures.h"

#include "core/TAVOAudioProcessor.h"
#include "presets/FactoryBankFormat.h"
#include "presets/generator/FactoryPresetGenerator.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <iostream>

namespace
{
// The resources in the order of BinaryData::namedResourceList.
struct ResourceFile
{
    const char* resourceName;
    // Looked up inside the folder given on the command line; it may differ from the identifier by
    // more than the dot, as "logo-new.png" does from logonew_png.
    const char* fileName;
};

// makeResources spells out the same file names, so a rename has to be made in both places or embed
// will look for a file that was not written.
constexpr ResourceFile resourceFiles[] = {
    { "tavo_factory_bank_bin", "tavo_factory_bank.bin" },
    { "background_png",        "background.png" },
    { "tavologo_2_png",        "tavologo_2.png" },
    { "logonew_png",           "logo-new.png" },
    { "morvek_mark_png",       "morvek_mark.png" },
    { "logo_light_png",        "logo_light.png" },
};

// Holds the product's parameters so that the generator sees exactly the plug-in's layout and defaults.
class ParameterHost final : public juce::AudioProcessor
{
public:
    // The layout comes from a static function, so no real plug-in processor is built. The state
    // registers the parameters with this object, and there is no undo manager.
    ParameterHost() : state (*this, nullptr, juce::Identifier ("PARAMS"), TAVOAudioProcessor::createParameterLayout()) {}

    juce::AudioProcessorValueTreeState& getState() { return state; }

    const juce::String getName() const override { return "TAVO"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // Overriding this overload hides the base class's double-precision one; the using declaration
    // after it brings that back into view.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    juce::AudioProcessorValueTreeState state;
};

// Creates missing parent folders first; an existing folder counts as success. JUCE writes the data
// to a temporary file and then swaps it in, so a failed write does not leave a half-written
// target.
bool writeFile (const juce::File& file, const void* data, size_t size)
{
    if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (data, size))
    {
        std::cerr << "tavo_resource_tool: cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    return true;
}

bool writePng (const juce::File& file, const juce::Image& image)
{
    // Encoding goes to memory first, so an encoding failure leaves an earlier picture on disk
    // untouched.
    juce::MemoryOutputStream png;
    juce::PNGImageFormat format;

    if (! format.writeImageToStream (image, png))
    {
        std::cerr << "tavo_resource_tool: cannot encode " << file.getFileName() << "\n";
        return false;
    }

    return writeFile (file, png.getData(), png.getDataSize());
}

bool makeResources (const juce::File& folder)
{
    // The host owns the parameter state passed by reference to the generator, so it must live
    // through that call.
    ParameterHost host;
    const auto bank = generateFactoryPresetBank (host.getState());
    const auto bankBytes = writeFactoryBank (*bank);

    // The chain stops at the first failure: later pictures are neither drawn nor written, while
    // files already written stay in the folder.
    return writeFile (folder.getChildFile ("tavo_factory_bank.bin"), bankBytes.getData(), bankBytes.getSize())
        && writePng (folder.getChildFile ("background.png"), ProductPictures::drawBackground())
        && writePng (folder.getChildFile ("tavologo_2.png"), ProductPictures::drawHeaderLogo())
        && writePng (folder.getChildFile ("logo-new.png"), ProductPictures::drawWorkspaceLogo())
        && writePng (folder.getChildFile ("morvek_mark.png"), ProductPictures::drawMakersMark())
        && writePng (folder.getChildFile ("logo_light.png"), ProductPictures::drawLightLogo());
}

bool embed (const juce::File& folder, const juce::File& sourceFile)
{
    juce::Array<EmbeddedFile> files;

    // Table order is kept, since it becomes the order of the generated name lists.
    for (const auto& r : resourceFiles)
        files.add ({ r.resourceName, folder.getChildFile (r.fileName) });

    juce::MemoryBlock source;

    // On failure the function returns before writing, so an earlier source file stays as it was.
    if (const auto result = writeBinaryDataSource (files, source); result.failed())
    {
        std::cerr << "tavo_resource_tool: " << result.getErrorMessage() << "\n";
        return false;
    }

    return writeFile (sourceFile, source.getData(), source.getSize());
}

// Relative paths start from the working directory; getChildFile takes an absolute path as it is.
juce::File argumentFile (const char* argument)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argument));
}
} // namespace

// Exit codes let a build script tell outcomes apart: 0 for success, 1 when the work failed, 2 for
// a wrong command line.
int main (int argc, char* argv[])
{
    // The parameter state runs a timer, which needs a message manager.
    const juce::ScopedJuceInitialiser_GUI juce;

    // Without arguments the command is empty, matches neither branch and ends at the usage text.
    const juce::String command = argc > 1 ? juce::String (argv[1]) : juce::String();

    // argc counts the program name too, so one folder argument makes three. A missing or extra
    // argument also falls through to the usage text.
    if (command == "resources" && argc == 3)
        return makeResources (argumentFile (argv[2])) ? 0 : 1;

    if (command == "embed" && argc == 4)
        return embed (argumentFile (argv[2]), argumentFile (argv[3])) ? 0 : 1;

    std::cerr << "usage: tavo_resource_tool resources <folder>\n"
                 "       tavo_resource_tool embed <folder> <source file>\n";
    return 2;
}
