// What the editor's timer copies from the processor into its displays each tick. The displays only
// paint what they are given; a display whose fields did not change is not asked to repaint, so an
// editor at rest paints nothing. Audio-thread values arrive through the engine's meters, the
// modulation snapshot and the lock-free readers; the sidechain curves are filled on this thread.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/editor/platform/ProcessMemory.h"
#include "ui/editor/readouts/LiveFeedTexts.h"

#include <algorithm>
#include <cstring>

namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
namespace settings = tavo::ui::slots::settings;

namespace
{
using Curve = std::array<float, 96>;
using Levels = std::array<float, 4>;

constexpr float settledTolerance = 1.0e-4f;
constexpr int memorySampleEvery = 8;
using tavo::ui::movementSourceIndex;
constexpr int scopeOffItem = 1, scopeInputItem = 2, scopeOutputItem = 3;
constexpr int vectorscopeSonicSubPage = 4, monitorGainSubPage = 2;

bool near (float a, float b) noexcept { return std::abs (a - b) < settledTolerance; }

bool sameValues (const Levels& a, const Levels& b) noexcept
{
    return std::equal (a.begin(), a.end(), b.begin(), [] (float x, float y) { return juce::exactlyEqual (x, y); });
}

// A meter steps its ballistics only while they still move or the levels changed.
void feedMeter (tavo::ui::MeterBar& meter, const Levels& levels)
{
    if (sameValues (levels, meter.levels))
    {
        bool settled = true;
        for (size_t ch = 0; ch < 2 && settled; ++ch)
            settled = near (meter.smoothedLevel[ch], levels[ch * 2]) && near (meter.peakHold[ch], levels[ch * 2 + 1])
                      && near (meter.peakFall[ch], levels[ch * 2 + 1]);
        if (settled)
            return;
    }
    meter.setLevels (levels);
}

void feedReductionMeter (tavo::ui::MeterBar& meter, float value) { feedMeter (meter, { value, value, value, value }); }

bool copyCurve (Curve& to, const Curve& from)
{
    if (std::memcmp (to.data(), from.data(), sizeof (Curve)) == 0)
        return false;
    to = from;
    return true;
}

void feedClampEditor (tavo::ui::FrequencyClampEditor& editor, const Curve& a, const Curve& b, const Curve& c)
{
    const auto changed = copyCurve (editor.primaryCurve, a) | copyCurve (editor.referenceCurve, b)
                         | copyCurve (editor.fillCurve, c);
    if (changed)
        editor.repaint();
}

void feedSpectrum (tavo::ui::SidechainSpectrumDisplay& display, const Curve& a, const Curve& b, const Curve& c)
{
    const auto changed = copyCurve (display.spectrumA, a) | copyCurve (display.spectrumB, b)
                         | copyCurve (display.targetDepth, c);
    if (changed)
        display.repaint();
}

void resetWaveScope (tavo::ui::WaveScopeDisplay& scope)
{
    constexpr float floorDb = -100.0f;
    const auto atFloor = [] (float db) { return juce::exactlyEqual (db, floorDb); };
    if (scope.pointCount == 0 && atFloor (scope.peakLeftDb) && atFloor (scope.peakRightDb) && atFloor (scope.peakBothDb)
        && atFloor (scope.rmsLeftDb) && atFloor (scope.rmsRightDb) && atFloor (scope.rmsMidDb))
        return;
    scope.pointCount = 0;
    scope.peakLeftDb = scope.peakRightDb = scope.peakBothDb = floorDb;
    scope.rmsLeftDb = scope.rmsRightDb = scope.rmsMidDb = floorDb;
    scope.repaint();
}

// Whether a widget can be seen in the editor: not empty, and it and every parent up to the editor
// visible. What covers it is not looked at, so this errs on the side of seen.
bool inViewWithin (const juce::Component& c, const juce::Component& editor)
{
    if (c.getWidth() <= 0 || c.getHeight() <= 0)
        return false;
    for (auto* p = &c; p != &editor; p = p->getParentComponent())
        if (p == nullptr || ! p->isVisible())
            return false;
    return true;
}

// A duck band's editor is fed while its band is on; by the time the tick feeds, the editor is
// enabled exactly then.
bool duckBandFed (const tavo::ui::SonicControlPage& page, int band)
{
    return page.driveButtons[sonic::firstDuckBandButton + band].getToggleState() && page.duckBandEditors[band].enabled;
}

void setTextIfDifferent (juce::Label& label, const juce::String& text)
{
    if (label.getText() != text)
        label.setText (text, juce::dontSendNotification);
}
} // namespace

void TAVOAudioProcessorEditor::feedLevelMeters()
{
    const auto& m = processorRef.getEngineMeters();
    using tavo::ui::meterScale;
    const Levels input { meterScale (m.inputRmsLeft.get()), meterScale (m.inputPeakLeft.get()),
                         meterScale (m.inputRmsRight.get()), meterScale (m.inputPeakRight.get()) };
    const Levels output { meterScale (m.outputRmsLeft.get()), meterScale (m.outputPeakLeft.get()),
                          meterScale (m.outputRmsRight.get()), meterScale (m.outputPeakRight.get()) };

    const std::pair<tavo::ui::MeterBar*, tavo::ui::MeterBar*> pairs[] {
        { &gainStagePage.meters[gain::inputMeter], &gainStagePage.meters[gain::outputMeter] },
        { &gainStagePage.monitorMeters[0], &gainStagePage.monitorMeters[1] },
        { &sonicControlPage.safetyMeters[0], &sonicControlPage.safetyMeters[1] },
    };
    for (const auto& [in, out] : pairs)
    {
        feedMeter (*in, input);
        feedMeter (*out, output);
    }
}

// The pump card's gain-reduction meter and label, then the transfer display.
void TAVOAudioProcessorEditor::feedPumpReadouts()
{
    auto& page = sonicControlPage;
    const auto g = juce::jmax (processorRef.getEngineMeters().sidechainReductionDb.get(), 0.0f);

    feedReductionMeter (page.driveMeter, tavo::ui::reductionMeterValue (g, 24.0f));

    const auto pumpTenths = g < 0.05f ? -1 : juce::roundToInt (g * 10.0f);
    if (pumpTenths != shownPumpTenths)
    {
        shownPumpTenths = pumpTenths;
        setTextIfDifferent (page.compLabels[sonic::reductionReadoutLabel], tavo::ui::pumpReductionText (g));
    }

    const auto value = [&page] (int slot) { return (float) page.compSliders[slot].getValue(); };
    auto& transfer = page.transferDisplay;
    if (transfer.updateFromCompressor (value (sonic::thresholdKnob), value (sonic::ratioKnob), value (sonic::kneeKnob),
                                       value (5), value (sonic::mixKnob), g, page.compEnableToggle.getToggleState()))
        transfer.repaint();
}

void TAVOAudioProcessorEditor::feedCompressorMeter()
{
    auto& page = sonicControlPage;
    const auto g = juce::jmax (processorRef.getEngineMeters().sidechainReductionDb.get(), 0.0f);
    feedReductionMeter (page.compMeter, tavo::ui::reductionMeterValue (g, 36.0f));

    const auto tenths = juce::roundToInt (g * 10.0f);
    if (tenths != shownCompressorTenths)
    {
        shownCompressorTenths = tenths;
        setTextIfDifferent (page.compReductionReadout, tavo::ui::compressorReductionText (g));
    }
}

// The analysis draws its low-band spectrum and reduction curve when they are read, so it is read
// only while a display it feeds can be seen. A display out of view paints nothing; when none was in
// view, whatever brings one into view feeds them all before it paints: the tick that lays out a new
// page, or the watcher between two ticks. A band switched on while another display is in view shows
// its new curves from the next tick, as it always did.
void TAVOAudioProcessorEditor::feedSpectra()
{
    spectraTicked = true;
    spectraInView = spectrumDisplaysInView();
    if (! spectraInView)
        return;

    const auto& analysis = processorRef.getSidechainTargetAnalysis();
    const Curve& a = analysis.sidechainSpectrum();
    const Curve& b = analysis.lowBandSpectrum();
    const Curve& c = analysis.reductionCurve();
    static const Curve silent {};

    auto& page = sonicControlPage;
    if (page.detectorWindowEditor.enabled)
        feedClampEditor (page.detectorWindowEditor, a, b, c);
    for (int k = 0; k < 3; ++k)
        if (duckBandFed (page, k))
            feedClampEditor (page.duckBandEditors[k], a, b, c);

    feedSpectrum (page.duckSpectrum, a, b, c);
    feedSpectrum (page.compDisplays[0], a, silent, silent);
    feedSpectrum (page.compDisplays[1], b, silent, silent);
    feedSpectrum (page.compDisplays[2], a, b, c);
}

// Each display under the condition feedSpectra () feeds it on.
bool TAVOAudioProcessorEditor::spectrumDisplaysInView() const
{
    const auto& page = sonicControlPage;
    const auto seen = [this] (const juce::Component& c) { return inViewWithin (c, *this); };
    if (page.detectorWindowEditor.enabled && seen (page.detectorWindowEditor))
        return true;
    for (int k = 0; k < 3; ++k)
        if (duckBandFed (page, k) && seen (page.duckBandEditors[k]))
            return true;
    return seen (page.duckSpectrum) || std::any_of (std::begin (page.compDisplays), std::end (page.compDisplays), seen);
}

// Until the first tick the displays show what they were built with, as no tick fed them yet.
void TAVOAudioProcessorEditor::feedSpectraComingIntoView()
{
    if (spectraTicked && ! spectraInView && spectrumDisplaysInView())
        feedSpectra();
}

// The displays and the parents they have in the editor; a page out of its tab has none, and
// shows again through its own visibility.
void TAVOAudioProcessorEditor::watchSpectrumDisplays()
{
    auto& page = sonicControlPage;
    juce::Component* displays[] { &page.detectorWindowEditor, &page.duckBandEditors[0], &page.duckBandEditors[1],
                                  &page.duckBandEditors[2], &page.duckSpectrum, &page.compDisplays[0],
                                  &page.compDisplays[1], &page.compDisplays[2] };
    for (auto* display : displays)
        for (auto* c = display; c != nullptr && c != this; c = c->getParentComponent())
            spectrumViewWatcher.watch (*c);
}

TAVOAudioProcessorEditor::SpectrumViewWatcher::~SpectrumViewWatcher()
{
    for (size_t i = 0; i < watchedCount; ++i)
        watched[i]->removeComponentListener (this);
}

void TAVOAudioProcessorEditor::SpectrumViewWatcher::watch (juce::Component& c)
{
    const auto end = watched.begin() + (std::ptrdiff_t) watchedCount;
    if (std::find (watched.begin(), end, &c) != end)
        return;
    jassert (watchedCount < watched.size());
    if (watchedCount == watched.size())
        return;
    watched[watchedCount++] = &c;
    c.addComponentListener (this);
}

void TAVOAudioProcessorEditor::SpectrumViewWatcher::componentVisibilityChanged (juce::Component&)
{
    editor.feedSpectraComingIntoView();
}

void TAVOAudioProcessorEditor::SpectrumViewWatcher::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        editor.feedSpectraComingIntoView();
}

// The drive scopes stand on FILTER DRIVE and OVERDRIVE (sub-pages 0 and 1); elsewhere, or when
// the reader has nothing, both are emptied. A snapshot they already show is not read again.
void TAVOAudioProcessorEditor::feedWaveScopes (int page)
{
    auto& before = sonicControlPage.waveScope;
    auto& after = sonicControlPage.driveCurveDisplay;
    auto& first = driveScopeBuffers[0];
    auto& second = driveScopeBuffers[1];

    if (page == sonicControlPageIndex && (sonicSubPage == 0 || sonicSubPage == 1))
    {
        // Taken before the read: a capture landing during it changes the number, so the next tick
        // reads again rather than keep a read older than the number says.
        const auto version = processorRef.audioSnapshotVersion();
        if (shownDriveSnapshotVersion == version)
            return;
        if (processorRef.readAudioSnapshot (first, second))
        {
            const auto n = first.getNumSamples();
            before.setSamples (first.getReadPointer (0), first.getReadPointer (1), n);
            after.setSamples (second.getReadPointer (0), second.getReadPointer (1), n);
            shownDriveSnapshotVersion = version;
            return;
        }
    }

    shownDriveSnapshotVersion.reset();
    resetWaveScope (before);
    resetWaveScope (after);
}

void TAVOAudioProcessorEditor::feedStereoImageMeter()
{
    const auto& m = processorRef.getEngineMeters();
    const auto width = juce::jlimit (0.0f, 1.0f, m.stereoWidth.get() * 0.5f);
    const auto correlation = juce::jlimit (-1.0f, 1.0f, m.stereoCorrelation.get());

    auto& meter = gainStagePage.stereoImageMeter;
    if (juce::exactlyEqual (meter.widthTarget, width) && juce::exactlyEqual (meter.correlationTarget, correlation) && near (meter.widthSmoothed, width)
        && near (meter.correlationSmoothed, correlation))
        return;
    meter.setTargets (width, correlation);
}

void TAVOAudioProcessorEditor::feedPerformanceReadouts()
{
    const auto& m = processorRef.getEngineMeters();
    displayedCpuLoad = tavo::ui::smoothedCpuLoad (displayedCpuLoad, m.cpuLoadPercent.get());

    if (++memoryPollCount >= memorySampleEvery)
    {
        memoryPollCount = 0;
        memoryFootprintMb = (double) tavo::ui::processMemoryFootprintBytes() / 1048576.0;
    }

    applyOversamplingDependencies();

    auto& labels = settingsPage.cardLabels;
    auto& cpu = labels[settings::firstMonitorValue];
    auto& memory = labels[settings::firstMonitorValue + 1];
    auto& latency = labels[settings::firstMonitorValue + 2];

    // The texts are built only when the figure they show moves.
    const auto cpuTenths = juce::roundToInt (displayedCpuLoad * 10.0f);
    if (cpuTenths != shownCpuTenths)
    {
        shownCpuTenths = cpuTenths;
        setTextIfDifferent (cpu, tavo::ui::cpuLoadText (displayedCpuLoad));
    }

    const auto memoryTenths = juce::roundToInt (memoryFootprintMb * 10.0);
    if (memoryTenths != shownMemoryTenths)
    {
        shownMemoryTenths = memoryTenths;
        setTextIfDifferent (memory, tavo::ui::memoryText (memoryFootprintMb));
    }

    const auto samples = processorRef.getLatencySamples();
    const auto rate = processorRef.getSampleRate();
    if (samples != shownLatencySamples || ! juce::exactlyEqual (rate, shownLatencyRate))
    {
        shownLatencySamples = samples;
        shownLatencyRate = rate;
        setTextIfDifferent (latency, tavo::ui::latencyText (samples, rate));
    }
}

void TAVOAudioProcessorEditor::clearVectorscope()
{
    auto& mini = gainStagePage.scopeMini;
    if (mini.sampleCount != 0)
    {
        mini.sampleCount = 0;
        mini.repaint();
    }

    auto& analyser = gainStagePage.stereoAnalyzer;
    const auto width = gainStagePage.stereoImageMeter.widthTarget;
    const auto correlation = gainStagePage.stereoImageMeter.correlationTarget;
    const auto wasEmpty = analyser.sampleCount == 0;
    analyser.sampleCount = 0;
    analyser.signalTarget = 0.0f;
    analyser.gainTarget = 1.0f;
    if (wasEmpty && juce::exactlyEqual (analyser.widthTarget, width) && juce::exactlyEqual (analyser.correlationTarget, correlation)
        && near (analyser.widthSmoothed, width) && near (analyser.correlationSmoothed, correlation)
        && near (analyser.gainSmoothed, 1.0f) && near (analyser.signalSmoothed, 0.0f))
        return;
    analyser.setTargets (width, correlation);
}

// The vectorscope and the mini scope read the newest audio through their own place in the reader,
// so they never take samples from the history the other displays drain.
void TAVOAudioProcessorEditor::feedVectorscope (int page)
{
    const auto fed = (page == sonicControlPageIndex && sonicSubPage == vectorscopeSonicSubPage)
                     || (page == gainStagePageIndex && gainSubPage == monitorGainSubPage);
    if (! fed)
    {
        clearVectorscope();
        return;
    }

    auto& in = monitorSnapshotBuffers[0];
    auto& out = monitorSnapshotBuffers[1];
    auto& difference = monitorSnapshotBuffers[2];
    // Nothing new (between two host blocks, or the audio stopped): the last block stays shown,
    // as it is the newest audio there is.
    if (! processorRef.readNewestAudio (in, out, monitorAudioLastSeen))
        return;

    const auto n = in.getNumSamples();
    if (n < 1)
        return;
    const auto shown = juce::jmin (juce::jlimit (8, 512, n), n);   // never past the buffer

    auto& mini = gainStagePage.scopeMini;
    const auto source = gainStagePage.scopeSourceBox.getSelectedId();
    const float* left = nullptr;
    const float* right = nullptr;
    if (source == scopeInputItem || source == scopeOutputItem)
    {
        auto& buffer = source == scopeInputItem ? in : out;
        if (buffer.getNumChannels() >= 2)
        {
            left = buffer.getReadPointer (0);
            right = buffer.getReadPointer (1);
        }
    }
    else if (source != scopeOffItem && difference.getNumChannels() >= 2 && difference.getNumSamples() >= n)
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            auto* d = difference.getWritePointer (ch);
            const auto* o = out.getReadPointer (ch);
            const auto* i = in.getReadPointer (ch);
            for (int s = 0; s < n; ++s)
                d[s] = juce::jlimit (-1.0f, 1.0f, o[s] - i[s]);
        }
        left = difference.getReadPointer (0);
        right = difference.getReadPointer (1);
    }

    if (source == scopeOffItem)
    {
        if (mini.sampleCount != 0)
        {
            mini.sampleCount = 0;
            mini.repaint();
        }
    }
    else if (left != nullptr)
    {
        mini.setSamples (left, right, shown);
        mini.repaint();
    }

    // The analyser shows the output on SONIC CONTROL, the mini scope's signal on GAIN STAGE.
    auto& analyser = gainStagePage.stereoAnalyzer;
    if (page == sonicControlPageIndex)
    {
        left = out.getReadPointer (0);
        right = out.getReadPointer (1);
    }
    if (left != nullptr)
        analyser.setSamples (left, right, shown);
    else
        analyser.sampleCount = 0;
    analyser.setTargets (gainStagePage.stereoImageMeter.widthTarget, gainStagePage.stereoImageMeter.correlationTarget);
}

void TAVOAudioProcessorEditor::feedLimiterReadouts()
{
    auto& page = gainStagePage;
    const auto& m = processorRef.getEngineMeters();
    const auto reduction = m.limiterReductionDb.get();
    const auto on = topBar.limiterButton.getToggleState();

    const auto tenths = juce::roundToInt (juce::jmax (reduction, 0.0f) * 10.0f);
    if (tenths != shownLimiterTenths || on != shownLimiterOn)
    {
        shownLimiterTenths = tenths;
        shownLimiterOn = on;
        setTextIfDifferent (topBar.limiterStatusLabel, tavo::ui::limiterStatusText (on, reduction));
        const auto readout = tavo::ui::limiterReadoutText (on, reduction);
        setTextIfDifferent (page.labels[gain::limiterReadout], readout);
        setTextIfDifferent (page.labels[gain::secondLimiterReadout], readout);
    }

    using tavo::ui::meterScale;
    feedMeter (page.meters[gain::limiterInputMeter],
               { meterScale (m.limiterInputRmsLeft.get()), meterScale (m.limiterInputPeakLeft.get()),
                 meterScale (m.limiterInputRmsRight.get()), meterScale (m.limiterInputPeakRight.get()) });

    // The history runs whether the limiter is on or off; a ring of one value (to a ten-thousandth
    // of a dB, as the smoothing creeps towards it) shows nothing new and is not repainted.
    auto& history = page.reductionHistory;
    const auto smoothed = tavo::ui::nextReductionHistoryValue (history.smoothedReduction, reduction);
    const auto full = history.count == history.historyLength;
    const auto uniform = full
                         && std::all_of (history.history.begin(), history.history.end(),
                                         [smoothed] (float v) { return near (v, smoothed); });
    history.history[(size_t) history.writeIndex] = smoothed;
    history.writeIndex = (history.writeIndex + 1) % history.historyLength;
    history.count = juce::jmin (history.count + 1, history.historyLength);
    const auto smoothedChanged = ! near (history.smoothedReduction, smoothed);
    history.smoothedReduction = smoothed;
    if (! uniform || smoothedChanged)
        history.repaint();

    auto& overlay = page.thresholdOverlay;
    if (overlay.active != on)
    {
        overlay.active = on;
        overlay.repaint();
    }
    const auto threshold = juce::jlimit (-60.0f, 0.0f, (float) page.safeThresholdSlider.getValue());
    if (! juce::exactlyEqual (overlay.thresholdDb, threshold))
    {
        overlay.thresholdDb = threshold;
        overlay.repaint();
    }
}

void TAVOAudioProcessorEditor::feedMovementPreviews()
{
    const auto& values = timerValues();
    const auto bipolar = tavo::ui::valueOr (values.movementPolarity, 0.0f) >= 0.5f;
    const auto playhead = juce::jlimit (0.0f, 1.0f, processorRef.getEngineMeters().movementPlayhead.get());
    const auto output = processorRef.getModulationSnapshot().sourceValue (movementSourceIndex);
    const auto value = bipolar ? juce::jlimit (-1.0f, 1.0f, output) : juce::jlimit (0.0f, 1.0f, output);
    const auto bars = juce::jlimit (1, 16, tavo::ui::movementBarsFor (tavo::ui::valueOr (values.movementBars, 0.0f)));

    auto& preview = modRack.modulatorsPanel.movementPreview;
    const auto& shape = processorRef.movementShape.values();
    const auto shapeChanged = std::memcmp (preview.shape.data(), shape.data(), sizeof (float) * shape.size()) != 0;
    if (! shapeChanged && juce::exactlyEqual (preview.playhead, playhead) && juce::exactlyEqual (preview.outputValue, value) && preview.bipolar == bipolar
        && preview.bars == bars)
        return;

    if (shapeChanged)
        std::copy (shape.begin(), shape.end(), preview.shape.begin());
    preview.playhead = playhead;
    preview.outputValue = value;
    preview.bipolar = bipolar;
    preview.bars = bars;
    preview.repaint();
}
