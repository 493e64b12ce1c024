#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "ui/kelo/CachedLayer.h"
#include "ui/kelo/GlowTrace.h"
#include "ui/kelo/performance/FilterResponseCurves.h"

#include <array>
#include <cstdint>
#include <vector>

class TAVOAudioProcessor;

namespace kelo::ui
{
// The live display panel: a waveform analyser (mode 0), the response of the current filter
// morph (mode 1), or a combined view with spectra, waveforms, the response and the morph position
// (any other mode). It reads the newest display audio for itself on its own timer and repaints
// only when something it draws changed.
class VisualizerComponent : public juce::Component,
                            private juce::Timer
{
public:
    VisualizerComponent (TAVOAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~VisualizerComponent() override;

    void setMode (int view);
    int getMode() const { return mode; }
    void setActive (bool shouldBeActive);
    bool isActive() const { return active; }

    int waveOverlay = 3;   // 0 none, 1 input, 2 output, 3 both; written by the owners

    // The morph position shown: the parameters, or the engine's modulated values while audio runs.
    std::array<float, 3> currentMorphPosition() const;

    void appendMorphTrail (float x, float y);
    void clearMorphTrail();
    int getTrailCount() const { return trailCount; }
    float getTrailBrightness (int ticksAgo) const;   // 1 is the newest entry
    juce::Point<float> getTrailPoint (int ticksAgo) const;   // 1 is the newest entry; origin outside the trail

    // One analysis step (what the timer does while showing).
    void tick();

    bool hasReceivedAudio() const { return hasAudio; }
    bool isSpectrumValid() const { return spectrumValid; }
    const juce::AudioBuffer<float>& getInputAudio() const { return inputBuffer; }
    const juce::AudioBuffer<float>& getOutputAudio() const { return outputBuffer; }
    float getInputSpectrum (int bin) const { return inputSpectrum[(size_t) (bin - 1)]; }
    float getOutputSpectrum (int bin) const { return outputSpectrum[(size_t) (bin - 1)]; }
    int getPaintCount() const { return paintCount; }
    int getTransformCount() const { return transformCount; }   // spectra transformed so far
    const FilterResponseCurves& getResponse() const { return response; }

    // The plot rectangle of the panel for a size.
    static juce::Rectangle<float> plotArea (int width, int height, int mode);
    // The wave view's gain for a peak level.
    static float waveGainFor (float peak);
    // The last spectrum bin drawn at a rate (bins above 20 kHz are left out).
    static int lastSpectrumBin (double sampleRate);
    // The A/B bar's caption at a morph X.
    static juce::String abCaption (float x);
    // What new audio repaints in the waveform view: the rows its traces and their glow reach,
    // from the traces' left end to the panel's right edge (JUCE fills a shape that crosses the
    // clip's right edge a shade lighter in the clip's last column).
    juce::Rectangle<int> waveRepaintArea() const;

    // The parameters the panel reads, found once: the state's value cells and parameters live as
    // long as the state, through reloads and program changes.
    enum class Reading
    {
        morph, morphY, morphZ, morphCount, morphCurve,
        model000, model100, model010, model110, model001, model101, model011, model111,
        cutoff, resonance, drive, track, transform, character, driveType,
        count
    };

    static constexpr int trailLength = 128;
    static constexpr int numBins = 255;

    void paint (juce::Graphics&) override;
    void visibilityChanged() override;

private:
    class ShowingWatcher;

    void timerCallback() override;
    void updateTimer();
    int timerInterval() const { return mode == 0 ? 33 : 41; }
    void analyse (const juce::AudioBuffer<float>&, std::array<float, numBins>&, size_t which);
    FilterResponseCurves::Inputs responseInputs (int pointCount) const;

    float plainValue (Reading, float fallback) const;
    double displaySampleRate() const;

    void paintStill (juce::Graphics&) const;
    void drawWaveView (juce::Graphics&, juce::Rectangle<float>);
    void drawWaveTrace (juce::Graphics&, const juce::AudioBuffer<float>&, juce::Rectangle<float>, float gain, juce::Colour fill, juce::Colour line, bool fills, float thickness);
    void drawSpectrumView (juce::Graphics&, juce::Rectangle<float>);
    void drawMorphView (juce::Graphics&, juce::Rectangle<float>);

public:
    void drawFilterResponse (juce::Graphics&, float x, float y, float width, float height);

private:
    TAVOAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::array<const std::atomic<float>*, (size_t) Reading::count> cells {};
    std::array<juce::RangedAudioParameter*, 5> liveParameters {};   // cutoff, resonance, drive, track, transform
    int mode = 2;
    bool active = true;

    struct TrailEntry
    {
        float x = 0.0f, y = 0.0f, brightness = 0.0f;
    };
    std::array<TrailEntry, trailLength> morphTrail {};
    int trailWrite = 0, trailCount = 0, trailSameRun = 0;

    juce::AudioBuffer<float> inputBuffer { 2, 512 }, outputBuffer { 2, 512 };
    std::uint32_t lastSeenAudio = 0;
    bool hasAudio = false, audioSilent = true;
    juce::dsp::FFT fft { 9 };
    std::array<float, 512> fftWindow {};
    std::array<float, 1024> fftData {};
    std::array<float, numBins> inputSpectrum {}, outputSpectrum {};
    // The last transform of each buffer: the same samples again, in either buffer, give the same
    // levels without transforming them again.
    struct Transformed
    {
        std::array<float, 512> samples {};
        std::array<float, numBins> levels {};
        bool valid = false;
    };
    std::array<Transformed, 2> transformed {};   // input, output
    int transformCount = 0;
    bool spectrumValid = false, spectrumSettling = false;

    FilterResponseCurves response;
    bool responseValid = false;
    std::array<float, 3> previousMorph { 0.0f, 0.5f, 0.5f };
    double movingUntil = 0.0;
    bool wasMoving = false;
    juce::uint32 lastResponseSignature = 0;

    CachedLayer stillLayer;
    // The wave traces' points, kept so that a paint allocates nothing once they have grown, and
    // the output's and the input's trace drawers.
    std::vector<juce::Point<float>> waveMeans, waveLower;
    std::array<GlowTrace, 2> waveGlow;
    int paintCount = 0;
    std::unique_ptr<ShowingWatcher> showingWatcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VisualizerComponent)
};
} // namespace kelo::ui
