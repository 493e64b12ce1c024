#pragma once

#include "engine/dynamics/SidechainFifo.h"
#include "engine/dynamics/TargetBandGeometry.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

// The settings of one analysis call, read on the message thread.
struct SidechainAnalysisSettings
{
    double sampleRate = 44100.0;
    bool compressorOn = false;
    bool split = false;
    bool bandsMode = false;        // "Mid Band" with the compressor on
    bool focusMode = false;        // "Overall Focus" with the compressor on
    float crossoverHz = 160.0f;
    float overlap = 0.1f;          // 0 .. 0.5
    bool autoDuckOn = false;
    float peakThreshold = 0.366f;  // level a bin needs to count as a peak
    int peakCount = 2;             // 1 .. 4
    float autoDuckDepthDb = 6.0f;
    float autoDuckQ = 1.4f;
    float holdMs = 60.0f;
    std::array<bool, 3> bandEnabled { true, false, false };
    std::array<TargetBandEdges, 3> bandEdges {};
    std::array<float, 3> bandDepthDb { 12.0f, 12.0f, 12.0f };
    // The last published reductions of the render, dB.
    float sidechainReductionDb = 0.0f;
    float lowBandReductionDb = 0.0f;
    float highBandReductionDb = 0.0f;

    // modulated (identifier, destination, fallback): the parameter's plain value after the matrix,
    // or the fallback when it does not exist; raw (identifier, fallback): its plain value only.
    template <typename Modulated, typename Raw>
    static SidechainAnalysisSettings read (double hostSampleRate, Modulated&& modulated, Raw&& raw,
                                           float sidechainReduction, float lowBandReduction, float highBandReduction);
};

// The timer's analysis of the sidechain FIFO: per 1024-sample frame, the two display spectra on a
// 96-bin logarithmic axis, the curve of where the dynamics act, and the focus (frequency and
// strength) of the sidechain signal's strongest peaks, which the render's dynamics read.
// Message thread only, apart from the focus values.
class SidechainTargetAnalysis
{
public:
    static constexpr int fftOrder = 10;
    static constexpr int frameSize = 1 << fftOrder;
    static constexpr int numBins = 96;
    static constexpr int maximumPeaks = 4;

    SidechainTargetAnalysis();

    // Outside processing: empties the frame being collected and the displays, and puts the focus
    // back to 90 Hz with strength 0.
    void reset() noexcept;

    // Consumes everything the FIFO holds. readSettings () is called once, and only when a frame
    // completes: the settings reach nothing but the frames.
    template <typename ReadSettings>
    void update (SidechainFifo&, ReadSettings&& readSettings);

    // Feeds count samples of the two signals, frame by frame.
    void analyse (const SidechainAnalysisSettings&, const float* key, const float* low, int count);

    // Any thread (the render reads them per sample).
    float focusHz() const noexcept { return sidechainFocusHz.load (std::memory_order_relaxed); }
    float focusStrength() const noexcept { return sidechainFocusStrength.load (std::memory_order_relaxed); }

    // Bin k stands for 20 × 1000^(k / 95) Hz.
    static float binFrequency (int k) noexcept;
    // The transform bin a display bin reads at a sample rate.
    static int transformBinOf (int k, double sampleRate) noexcept;

    const std::array<float, frameSize>& analysisWindow() const noexcept { return window; }
    int collectedSamples() const noexcept { return captureCount; }

    // Draws the last frame's low-band spectrum and reduction curve, once per frame: a frame whose
    // displays nobody reads before the next frame replaces them never needs its second transform.
    // Reading either display draws them first, so drawing belongs to reading.
    void settleDisplays() const noexcept;
    // Whether the last frame's low-band spectrum and reduction curve are still to be drawn.
    bool displaysPending() const noexcept { return undrawn.pending; }

    // Displays, each 0..1 on the 96-bin axis: the detector source's spectrum (drawn with every
    // frame), the output's low band's spectrum and the reduction curve (1 = 36 dB), the last two
    // drawn from the last frame before they are handed out.
    const std::array<float, numBins>& sidechainSpectrum() const noexcept { return sidechainSpectrumBins; }
    const std::array<float, numBins>& lowBandSpectrum() const noexcept
    {
        settleDisplays();
        return lowBandSpectrumBins;
    }
    const std::array<float, numBins>& reductionCurve() const noexcept
    {
        settleDisplays();
        return reductionCurveBins;
    }

private:
    // Feeds count samples; settingsNow () gives the settings a completed frame is analysed with.
    template <typename SettingsNow>
    void collect (SettingsNow&& settingsNow, const float* key, const float* low, int count);

    // The levels of a frame's transform at the display bins, with the frame and the rate they came
    // from: a frame equal to it bit for bit at the same rate (a silent or held signal) has the same
    // levels without a transform.
    struct FrameLevels
    {
        bool valid = false;
        double rate = 0.0;
        std::array<float, frameSize> samples {};
        std::array<float, numBins> levels {};
    };

    void analyseFrame (const SidechainAnalysisSettings&);
    // Level 0..1 (before clamping) of every display bin for a frame at a rate, from kept's levels
    // when they came from the same frame and rate, else from its transform, then kept for the next.
    const std::array<float, numBins>& levelsOf (const std::array<float, frameSize>& samples, double rate,
                                                FrameLevels& kept) const noexcept;
    // The transform of one windowed frame into spectrum.
    void transform (const std::array<float, frameSize>& samples) const noexcept;
    // Level 0..1 (before clamping) of transform bin j of spectrum.
    float levelAt (size_t j) const noexcept;
    // The transform bin of every display bin, worked out again only when the rate changes.
    const std::array<int, numBins>& transformBinsAt (double sampleRate) const noexcept;
    static float reductionAt (const SidechainAnalysisSettings&, float fk, float fOld, float sOld) noexcept;

    juce::dsp::FFT fft { fftOrder };
    std::array<float, frameSize> window {};
    std::array<float, frameSize> captureKey {};
    // The low band is collected into one of the two while the other keeps the last frame's.
    std::array<std::array<float, frameSize>, 2> lowFrames {};
    size_t lowCapture = 0;
    // The transforms' scratch, the undrawn frame and the rate's bins change when a display is
    // read: drawing it then shows what drawing it with its frame would have shown.
    mutable std::array<float, 2 * frameSize> spectrum {};   // interleaved complex bins
    int captureCount = 0;

    // What the last frame's low-band spectrum and reduction curve are drawn from.
    struct UndrawnDisplays
    {
        bool pending = false;
        SidechainAnalysisSettings settings;
        float focusHzBefore = 90.0f;
        float focusStrengthBefore = 0.0f;
    };
    mutable UndrawnDisplays undrawn;
    std::array<float, numBins> binHz {};
    mutable std::array<int, numBins> transformBins {};
    mutable double transformBinsRate = 0.0;

    std::array<float, numBins> sidechainSpectrumBins {};
    mutable std::array<float, numBins> lowBandSpectrumBins {};
    mutable std::array<float, numBins> reductionCurveBins {};

    FrameLevels keyLevels;
    mutable FrameLevels lowLevels;

    std::atomic<float> sidechainFocusHz { 90.0f };
    std::atomic<float> sidechainFocusStrength { 0.0f };

    friend struct SidechainTargetAnalysisTestAccess;   // tests compare with frames transformed afresh
};

//==============================================================================
template <typename Modulated, typename Raw>
SidechainAnalysisSettings SidechainAnalysisSettings::read (double hostSampleRate, Modulated&& modulated, Raw&& raw,
                                                           float sidechainReduction, float lowBandReduction,
                                                           float highBandReduction)
{
    auto rounded = [] (float v) { return std::isfinite (v) ? (int) std::nearbyint (v) : 0; };

    SidechainAnalysisSettings s;
    s.sampleRate = std::max (hostSampleRate, 1.0);
    s.compressorOn = modulated ("sidechainCompEnable", 98, 0.0f) > 0.5f;
    s.split = rounded (modulated ("sidechainCompMode", 99, 0.0f)) > 0;
    const int targetMode = rounded (modulated ("sonicSidechainTargetMode", 116, 0.0f));
    s.bandsMode = targetMode == 1 && s.compressorOn;
    s.focusMode = targetMode >= 2 && s.compressorOn;
    s.crossoverHz = std::clamp (modulated ("sidechainCompCrossoverHz", 78, 160.0f), 40.0f, 2000.0f);
    s.overlap = std::clamp (std::clamp (modulated ("sidechainCompOverlapPct", 79, 10.0f), 0.0f, 50.0f) * 0.01f, 0.0f, 0.5f);
    s.autoDuckOn = modulated ("sidechainCompAutoDuckEnable", 112, 0.0f) > 0.5f;
    const float sensitivity = modulated ("sidechainCompAutoDuckSensitivity", 113, 0.55f);
    s.peakThreshold = sensitivity < 0.0f ? 0.08f : 0.08f + 0.52f * std::min (sensitivity, 1.0f);
    s.peakCount = std::clamp (rounded (modulated ("sidechainCompAutoDuckMaxPeaks", 114, 2.0f)), 1, 4);
    s.autoDuckDepthDb = std::clamp (modulated ("sidechainCompAutoDuckDepthDb", 82, 6.0f), 0.0f, 18.0f);
    s.autoDuckQ = std::clamp (modulated ("sidechainCompAutoDuckQ", 83, 1.4f), 0.5f, 8.0f);
    s.holdMs = std::clamp (modulated ("sidechainCompAutoDuckHoldMs", 115, 60.0f), 0.0f, 300.0f);

    struct BandRow
    {
        const char* enable; int enableDst; float enableFallback;
        const char* low; int lowDst; float lowFallback;
        const char* high; int highDst; float highFallback;
        const char* location; int locationDst;
        const char* depth;
    };
    static constexpr BandRow bandRows[3] = {
        { "sidechainPumpTargetBand1Enable", 108, 1.0f, "sidechainPumpTargetBand1LowHz", 84, 20.0f,
          "sidechainPumpTargetBand1HighHz", 85, 300.0f, "sidechainPumpTargetBand1LocationHz", 90, "sidechainPumpTargetBand1DepthDb" },
        { "sidechainPumpTargetBand2Enable", 109, 0.0f, "sidechainPumpTargetBand2LowHz", 86, 250.0f,
          "sidechainPumpTargetBand2HighHz", 87, 1200.0f, "sidechainPumpTargetBand2LocationHz", 91, "sidechainPumpTargetBand2DepthDb" },
        { "sidechainPumpTargetBand3Enable", 110, 0.0f, "sidechainPumpTargetBand3LowHz", 88, 2000.0f,
          "sidechainPumpTargetBand3HighHz", 89, 8000.0f, "sidechainPumpTargetBand3LocationHz", 92, "sidechainPumpTargetBand3DepthDb" },
    };
    for (size_t b = 0; b < 3; ++b)
    {
        const auto& row = bandRows[b];
        s.bandEnabled[b] = modulated (row.enable, row.enableDst, row.enableFallback) > 0.5f;
        const float lo = std::clamp (modulated (row.low, row.lowDst, row.lowFallback), 20.0f, 19990.0f);
        const float hi = std::clamp (modulated (row.high, row.highDst, row.highFallback), lo + 10.0f, 20000.0f);
        const float loc = std::clamp (modulated (row.location, row.locationDst, std::sqrt (lo * hi)), 20.0f, 20000.0f);
        s.bandEdges[b] = TargetBandEdges::of (lo, hi, loc);
        s.bandDepthDb[b] = std::clamp (raw (row.depth, 12.0f), 0.0f, 36.0f);
    }

    s.sidechainReductionDb = sidechainReduction;
    s.lowBandReductionDb = lowBandReduction;
    s.highBandReductionDb = highBandReduction;
    return s;
}

template <typename ReadSettings>
void SidechainTargetAnalysis::update (SidechainFifo& fifo, ReadSettings&& readSettings)
{
    constexpr int capacity = SidechainFifo::capacity;
    const int available = fifo.available();
    if (available < 1 || ! fifo.hasStorage())
        return;

    std::optional<SidechainAnalysisSettings> settings;
    auto settingsNow = [&]() -> const SidechainAnalysisSettings&
    {
        if (! settings.has_value())
            settings.emplace (readSettings());
        return *settings;
    };

    const int read = fifo.readIndex.load (std::memory_order_acquire);
    const int n = std::min (fifo.available(), available);
    const int first = std::min (n, capacity - read);
    const int write = fifo.writeIndex.load (std::memory_order_acquire);
    const int second = n - first >= 1 ? std::min (write, n - first) : 0;

    collect (settingsNow, fifo.keyChannel.data() + read, fifo.lowChannel.data() + read, first);
    collect (settingsNow, fifo.keyChannel.data(), fifo.lowChannel.data(), second);

    fifo.readIndex.store ((read + first + second) % capacity, std::memory_order_release);
}

template <typename SettingsNow>
void SidechainTargetAnalysis::collect (SettingsNow&& settingsNow, const float* key, const float* low, int count)
{
    while (count > 0)
    {
        const int take = std::min (count, frameSize - captureCount);
        std::copy_n (key, take, captureKey.begin() + captureCount);
        std::copy_n (low, take, lowFrames[lowCapture].begin() + captureCount);
        captureCount += take;
        key += take;
        low += take;
        count -= take;

        if (captureCount == frameSize)
        {
            captureCount = 0;
            analyseFrame (settingsNow());
        }
    }
}
