#include "tools/render-editor/WizardRenders.h"

#include "core/TAVOAudioProcessor.h"
#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/SoundWizardSession.h"

#include <cmath>
#include <cstdio>

namespace tavo::tools
{
namespace
{
    constexpr int blockSize = 512;

    // A third of a second of audio through the processor, as a host's audio thread would play it:
    // the test signal (a 110 Hz saw-like tone, a 1.3 kHz tone and a little noise, wider on the
    // right) continues from where the last call stopped. Its peaks stay below the input
    // detector's default threshold (0.2), so the LFOs run free rather than restart on every
    // detector firing. Silence renders zeros, so the meters and displays fall to rest.
    void playAudio (TAVOAudioProcessor& processor, bool signal, int64_t& position)
    {
        const int channels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels(), 2);
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (position);
        const double rate = processor.getSampleRate() > 0.0 ? processor.getSampleRate() : 48000.0;
        for (int b = 0; b < 32; ++b)
        {
            block.clear();
            if (signal)
                for (int i = 0; i < blockSize; ++i, ++position)
                {
                    const double t = (double) position / rate;
                    const double phase = 110.0 * t - std::floor (110.0 * t);
                    const auto saw = (float) (0.09 * (2.0 * phase - 1.0));
                    const auto tone = (float) (0.05 * std::sin (juce::MathConstants<double>::twoPi * 1300.0 * t));
                    const float hiss = 0.015f * (random.nextFloat() * 2.0f - 1.0f);
                    block.setSample (0, i, saw + tone + hiss);
                    block.setSample (1, i, 0.85f * saw - tone + hiss);
                }
            processor.processBlock (block, midi);
        }
    }
} // namespace

int renderSoundWizardSteps (TAVOAudioProcessorEditor& editor, const juce::File& folder)
{
    auto& processor = static_cast<TAVOAudioProcessor&> (*editor.getAudioProcessor());
    int failures = 0;
    int64_t position = 0;
    for (const bool signal : { true, false })
        for (const bool advanced : { false, true })
        {
            auto session = tavo::ui::SoundWizardSession::start (editor);
            auto wizard = session->createComponent (advanced);
            session->installHooks (*wizard);
            wizard->stopTimer();   // ticked below, after each stretch of audio

            for (int step = 0; step < wizard->stepNames.size(); ++step)
            {
                wizard->goToStep (step);
                // With the signal, the movement steps' LFOs get depth, as a user turning the
                // depth knobs would, so their lanes move.
                const auto name = wizard->stepNames[step];
                if (signal && (name == "Movement" || name == "Modulators"))
                {
                    wizard->setWizardFloat ("lfoDepth", 0.8f);
                    wizard->setWizardFloat ("lfo2Depth", 0.6f);
                    wizard->refreshLfoControls();
                }
                // The audio and the wizard's timer take turns, as they would live: the meters'
                // smoothing and holds follow the ticks.
                for (int turn = 0; turn < 4; ++turn)
                {
                    playAudio (processor, signal, position);
                    for (int tick = 0; tick < 4; ++tick)
                        wizard->timerCallback();
                }
                pumpMessages (60);
                const auto image = wizard->createComponentSnapshot (wizard->getLocalBounds());
                const auto file = folder.getChildFile (juce::String ("wizard-") + (advanced ? "advanced-" : "standard-")
                                                       + (signal ? "signal-" : "silence-")
                                                       + juce::String (step + 1).paddedLeft ('0', 2) + "-"
                                                       + wizard->stepNames[step] + ".png");
                if (! writePng (image, file))   // prints the path it wrote
                {
                    std::fprintf (stderr, "render-editor: cannot write %s\n", file.getFullPathName().toRawUTF8());
                    ++failures;
                }
            }
            wizard->cancelWizard();
        }
    return failures;
}
} // namespace tavo::tools
