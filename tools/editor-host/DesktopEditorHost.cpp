/*
 * Runs a processor and its editor window without a plugin host. The constructor prepares the
 * processor and fills a ring of noise blocks; each render copies the next one into a work buffer
 * and processes it in place. Opening the editor replaces one already open, and closing it is
 * harmless when none is.
 */
#include "tools/editor-host/DesktopEditorHost.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"

#include <cmath>

#if ! JUCE_MAC
 #include "tests/display/HeadlessDisplay.h"
#endif

namespace tavo::tools
{
namespace
{
constexpr int mainChannels = 2;
constexpr int numNoiseBlocks = 32;
constexpr float noiseLevel = 0.5f;
} // namespace

void prepareDesktop()
{
   #if ! JUCE_MAC
    tavo::test::prepareHeadlessDisplay();
   #endif
}

DesktopEditorHost::DesktopEditorHost()
    : processor (std::make_unique<TAVOAudioProcessor>())
{
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    // Main input, then the sidechain: the buffer holds every input and output channel.
    const int totalChannels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
    block.setSize (totalChannels, blockSize);
    midi.ensureSize (1024);

    // The fixed seed gives the same noise on every run.
    juce::Random random (1);
    noiseBlocks.assign ((size_t) numNoiseBlocks, juce::AudioBuffer<float> (totalChannels, blockSize));
    for (auto& noise : noiseBlocks)
    {
        noise.clear();
        // Only the main channels get noise, scaled to between -0.5 and 0.5; the sidechain channels
        // after them stay cleared.
        for (int ch = 0; ch < juce::jmin (mainChannels, totalChannels); ++ch)
            for (int i = 0; i < blockSize; ++i)
                noise.setSample (ch, i, noiseLevel * (2.0f * random.nextFloat() - 1.0f));
    }
}

DesktopEditorHost::~DesktopEditorHost()
{
    closeEditor();
    processor->releaseResources();
}

void DesktopEditorHost::renderNoise (double seconds)
{
    // Rounds up to whole blocks: 1 second is 48000 / 512 = 93.75, so 94 blocks.
    const int blocks = (int) std::ceil (seconds * sampleRate / blockSize);
    for (int b = 0; b < blocks; ++b)
        renderNextBlock();
}

void DesktopEditorHost::renderNextBlock() noexcept
{
    const auto& noise = noiseBlocks[nextNoiseBlock];
    nextNoiseBlock = (nextNoiseBlock + 1) % noiseBlocks.size();

    // The input is copied afresh each time because processBlock leaves its output in this buffer.
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        block.copyFrom (ch, 0, noise, ch, 0, blockSize);
    midi.clear();
    processor->processBlock (block, midi);
}

juce::String DesktopEditorHost::openEditor()
{
    closeEditor();
    editor.reset (processor->createEditor());
    if (editor == nullptr)
        return "the processor made no editor";

    // A second, non-owning pointer to the same editor, null unless it is the product's own type.
    productEditor = dynamic_cast<TAVOAudioProcessorEditor*> (editor.get());
    if (productEditor == nullptr)
    {
        // The fallback editor carries the reason in its accessibility description.
        const auto reason = editor->getDescription();
        // The reason is read before this call, which deletes the editor holding it.
        closeEditor();
        return "the editor fell back: " + (reason.isNotEmpty() ? reason : juce::String ("no reason given"));
    }

    editor->addToDesktop (0);
    editor->setVisible (true);
    return {};
}

TAVOAudioProcessorEditor& DesktopEditorHost::getEditor() noexcept
{
    jassert (productEditor != nullptr);
    return *productEditor;
}

void DesktopEditorHost::closeEditor()
{
    // Cleared first so it never points to a deleted editor.
    productEditor = nullptr;
    if (editor != nullptr)
    {
        editor->setVisible (false);
        editor->removeFromDesktop();
        editor.reset();
    }
}
} // namespace tavo::tools
