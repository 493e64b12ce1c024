/*
 * Keeps the panel's data current between paints. Each tick adds the morph position to a ring of
 * trail entries, pulls new audio, turns it into smoothed spectra in the combined view and
 * recomputes the filter response outside the waveform view. From what changed it then chooses
 * between a full repaint, a repaint of the waveform rows and none. The timer runs while the panel
 * is active and showing; updateTimer decides that and is called again after a change of mode,
 * activity, visibility or window. The painting code reads the buffers, spectra, trail and flags
 * left here, so a flag such as responseValid has to be cleared when its data goes stale.
 */
#include "ui/kelo/performance/VisualizerComponent.h"
#include "ui/kelo/ShownOnScreen.h"

#include "core/TAVOAudioProcessor.h"

#include <cmath>
#include <cstring>

namespace kelo::ui
{
// Follows the panel's showing across its parents and window, so a panel shown through a parent
// starts ticking.
class VisualizerComponent::ShowingWatcher : public juce::ComponentMovementWatcher
{
public:
    // The base class registers itself with the component here, so the view must outlive the
    // watcher.
    explicit ShowingWatcher (VisualizerComponent& v) : juce::ComponentMovementWatcher (&v), view (v) {}

    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { view.updateTimer(); }
    void componentVisibilityChanged() override { view.updateTimer(); }
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    using juce::ComponentMovementWatcher::componentMovedOrResized;

private:
    VisualizerComponent& view;
};

namespace
{
using VisualizerReading = VisualizerComponent::Reading;

// The parameter of each reading, in the readings' order.
constexpr const char* visualizerReadingIds[] = { "morph", "morphY", "morphZ", "morphCount", "morphCurve",
                                                 "model000", "model100", "model010", "model110", "model001", "model101", "model011", "model111",
                                                 "cutoff", "resonance", "drive", "track", "transform", "character", "driveType" };
// This checks the number of ids, not their order. The constructor pairs ids with cells by index,
// so two swapped ids would compile and feed each other's readings.
static_assert (std::size (visualizerReadingIds) == (size_t) VisualizerReading::count);

// The first digit of a corner's name changes fastest: index 1 is 100, index 2 is 010 and index 4
// is 001. responseInputs copies them by index into the response's models.
constexpr VisualizerReading cornerModelReadings[] = { VisualizerReading::model000, VisualizerReading::model100,
                                                      VisualizerReading::model010, VisualizerReading::model110,
                                                      VisualizerReading::model001, VisualizerReading::model101,
                                                      VisualizerReading::model011, VisualizerReading::model111 };

// The modulated destinations the engine publishes for the response's controls.
struct LiveControl
{
    VisualizerReading reading;
    int destination;
};
// The order matters beyond this table: responseInputs reads the five values back by position, with
// 0 as cutoff, 1 as resonance, 2 as drive, 3 as track and 4 as transform.
constexpr LiveControl liveControls[] = { { VisualizerReading::cutoff, 3 },   { VisualizerReading::resonance, 4 },
                                         { VisualizerReading::drive, 5 },    { VisualizerReading::track, 7 },
                                         { VisualizerReading::transform, 8 } };

// Once the engine's last render is older than this, its modulated values count as stale and the
// plain parameters are shown.
constexpr double liveAudioWindowMs = 180.0;
// How long the response stays in its moving style after the last noticeable morph step, so that
// short pauses in a movement don't make it flicker between the two styles.
constexpr double movingHoldMs = 220.0;

// Only the combined view draws the spectra (the others are the waveform, 0, and the response, 1).
bool showsSpectra (int mode)
{
    return mode != 0 && mode != 1;
}
} // namespace

VisualizerComponent::VisualizerComponent (TAVOAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : processor (p), parameters (state)
{
    // An id the state doesn't know gives a null cell, which plainValue answers with its fallback.
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = parameters.getRawParameterValue (visualizerReadingIds[i]);
    for (size_t i = 0; i < liveParameters.size(); ++i)
        liveParameters[i] = parameters.getParameter (visualizerReadingIds[(size_t) liveControls[i].reading]);
    // A Hann window: it is 0 at both ends (i = 0 and i = 511) and close to 1 in the middle, which
    // keeps the cut edges of a block from smearing across the bins.
    for (int i = 0; i < 512; ++i)
        fftWindow[(size_t) i] = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / 511.0f);
    // A buffer built with a size holds undefined samples until cleared, and the getters can hand
    // it out before any audio has come.
    inputBuffer.clear();
    outputBuffer.clear();
    showingWatcher = std::make_unique<ShowingWatcher> (*this);
    updateTimer();
}

VisualizerComponent::~VisualizerComponent()
{
    // The watcher goes first, so that no callback from it can start the timer again after it is
    // stopped.
    showingWatcher.reset();
    stopTimer();
}

void VisualizerComponent::updateTimer()
{
    // Starting a running timer again gives it the new interval, which is how setMode switches
    // between 33 ms and 41 ms.
    if (active && isShowing())
        startTimer (timerInterval());
    else
        stopTimer();
}

void VisualizerComponent::visibilityChanged()
{
    updateTimer();
}

void VisualizerComponent::setMode (int view)
{
    if (view == mode)
        return;

    // Only the combined view analyses the audio into spectra, so one it changes to starts them
    // afresh, as a new panel does, rather than from whatever it analysed before: from nothing, and
    // from the newest audio at hand even when none has come since (the other views took it).
    const auto analysedBefore = showsSpectra (mode);
    mode = view;
    if (showsSpectra (mode) && ! analysedBefore)
    {
        inputSpectrum.fill (0.0f);
        outputSpectrum.fill (0.0f);
        spectrumValid = false;
        lastSeenAudio = 0;
    }
    // The waveform view doesn't update the response, so the curves may be old by now. Clearing the
    // flag makes the next paint or tick compute them.
    responseValid = false;
    updateTimer();
    repaint();
}

void VisualizerComponent::setActive (bool shouldBeActive)
{
    if (shouldBeActive == active)
        return;

    active = shouldBeActive;
    responseValid = false;
    updateTimer();
    repaint();
}

float VisualizerComponent::plainValue (Reading reading, float fallback) const
{
    // The cell is an atomic, so it can be read here while another thread writes the parameter.
    if (const auto* value = cells[(size_t) reading])
        return value->load();
    return fallback;
}

double VisualizerComponent::displaySampleRate() const
{
    const auto rate = processor.getSampleRate();
    // A processor that hasn't been prepared may report a rate of 0, which would put all the
    // spectrum's bins at 0 Hz.
    return rate <= 1.0 ? 44100.0 : rate;
}

std::array<float, 3> VisualizerComponent::currentMorphPosition() const
{
    std::array<float, 3> position { juce::jlimit (0.0f, 1.0f, plainValue (Reading::morph, 0.0f)),
                                    juce::jlimit (0.0f, 1.0f, plainValue (Reading::morphY, 0.5f)),
                                    juce::jlimit (0.0f, 1.0f, plainValue (Reading::morphZ, 0.5f)) };

    const auto& meters = processor.getEngineMeters();
    if (juce::Time::getMillisecondCounterHiRes() - meters.lastRenderTimeMs.get() > liveAudioWindowMs)
        return position;

    // The choice is made for each axis: one with a modulation offset of 0.0005 or less stays on
    // its parameter, while a modulated neighbour takes the engine's position.
    for (size_t axis = 0; axis < 3; ++axis)
        if (std::abs (meters.meanModulationOffset[axis].get()) > 0.0005f)
            position[axis] = juce::jlimit (0.0f, 1.0f, meters.morphPosition[axis].get());
    return position;
}

void VisualizerComponent::appendMorphTrail (float x, float y)
{
    const TrailEntry entry { juce::jlimit (0.0f, 1.0f, x), juce::jlimit (0.0f, 1.0f, y), 1.0f };
    // The entry before the write position; adding trailLength - 1 keeps the index from going
    // negative, so a write position of 0 gives 127.
    const auto& previous = morphTrail[(size_t) ((trailWrite + trailLength - 1) % trailLength)];
    const auto same = trailCount > 0 && juce::exactlyEqual (previous.x, entry.x) && juce::exactlyEqual (previous.y, entry.y);
    // Counts how many of the newest entries share one position. It may grow past trailLength, and
    // tick reads 128 or more as a trail that has come to rest.
    trailSameRun = same ? trailSameRun + 1 : 1;

    morphTrail[(size_t) trailWrite] = entry;
    trailWrite = (trailWrite + 1) % trailLength;
    trailCount = juce::jmin (trailCount + 1, trailLength);
}

void VisualizerComponent::clearMorphTrail()
{
    // The entries keep their old contents; a count of 0 is what hides them from the getters and
    // the drawing.
    trailWrite = trailCount = trailSameRun = 0;
    repaint();
}

float VisualizerComponent::getTrailBrightness (int ticksAgo) const
{
    if (ticksAgo < 1 || ticksAgo > trailCount)
        return 0.0f;
    // Adding twice the length keeps the left side positive: with the write position at 0, one tick
    // ago is 255 % 128 = 127.
    return morphTrail[(size_t) ((trailWrite - ticksAgo + 2 * trailLength) % trailLength)].brightness;
}

juce::Point<float> VisualizerComponent::getTrailPoint (int ticksAgo) const
{
    if (ticksAgo < 1 || ticksAgo > trailCount)
        return {};
    const auto& entry = morphTrail[(size_t) ((trailWrite - ticksAgo + 2 * trailLength) % trailLength)];
    return { entry.x, entry.y };
}

void VisualizerComponent::analyse (const juce::AudioBuffer<float>& buffer, std::array<float, numBins>& spectrum, size_t which)
{
    // Reads the first channel and needs at least 512 samples, which tick checks before calling.
    const auto* samples = buffer.getReadPointer (0);
    auto& kept = transformed[which];
    // A bytewise comparison, so equal values with different bits, such as 0 and -0, merely cost
    // one more transform.
    const auto sameAs = [samples] (const Transformed& t) { return t.valid && std::memcmp (t.samples.data(), samples, sizeof (t.samples)) == 0; };
    if (! sameAs (kept))
    {
        // When input and output carry the same samples, the second call takes over the first one's
        // levels.
        if (const auto& other = transformed[1 - which]; sameAs (other))
        {
            kept = other;
        }
        else
        {
            // The transform works in place and needs twice its size, so the upper half still holds
            // leftovers from the last run unless it is cleared.
            std::fill (fftData.begin(), fftData.end(), 0.0f);
            for (int i = 0; i < 512; ++i)
                fftData[(size_t) i] = samples[i] * fftWindow[(size_t) i];
            fft.performFrequencyOnlyForwardTransform (fftData.data(), true);
            ++transformCount;

            for (int k = 1; k <= numBins; ++k)
            {
                const auto m = juce::jmax (fftData[(size_t) k], 0.0f) / 512.0f;
                // Maps -96 dB to 0 and -18 dB to 1. A magnitude of 0.01 is -40 dB and gives 56 /
                // 78, about 0.72. Zero is handled apart because its logarithm is infinite.
                kept.levels[(size_t) (k - 1)] = m > 0.0f ? juce::jlimit (0.0f, 1.0f, (juce::jmax (20.0f * std::log10 (m), -120.0f) + 96.0f) / 78.0f) : 0.0f;
            }
            std::copy (samples, samples + 512, kept.samples.begin());
            kept.valid = true;
        }
    }

    for (int k = 1; k <= numBins; ++k)
    {
        const auto level = kept.levels[(size_t) (k - 1)];
        auto& s = spectrum[(size_t) (k - 1)];
        const auto before = s;
        // Rises fast and falls slowly. From 0 towards a level of 1 it goes 0.42, 0.66; from 1
        // towards 0 it goes 0.94, 0.88. This runs for reused levels too, so the bars keep gliding
        // while the samples repeat.
        s = level > s ? 0.58f * s + 0.42f * level : 0.94f * s + 0.06f * level;
        // Stays set once a bin in either spectrum has moved; tick clears it before the two calls.
        spectrumSettling = spectrumSettling || std::abs (s - before) > 1.0e-4f;
    }
}

FilterResponseCurves::Inputs VisualizerComponent::responseInputs (int pointCount) const
{
    FilterResponseCurves::Inputs in;
    const auto count = juce::roundToInt (plainValue (Reading::morphCount, 0.0f));
    // The stored choice 0 means 2 corners, 1 means 4, and 2 or more means 8.
    in.cornerCount = count < 1 ? 2 : (count == 1 ? 4 : 8);
    in.morphCurve = juce::jlimit (0, 2, juce::roundToInt (plainValue (Reading::morphCurve, 0.0f)));
    const auto position = currentMorphPosition();
    in.x = position[0];
    in.y = position[1];
    in.z = position[2];

    const auto entries = (int) getModelCatalogue().size();
    // With an empty catalogue the upper limit becomes 0 rather than -1, which keeps the limits in
    // order.
    for (size_t k = 0; k < FilterResponseCurves::numCorners; ++k)
        in.models[k] = juce::jlimit (0, juce::jmax (entries - 1, 0), juce::roundToInt (plainValue (cornerModelReadings[k], 0.0f)));

    std::array<float, 5> live {};
    for (size_t i = 0; i < live.size(); ++i)
        live[i] = plainValue (liveControls[i].reading, 0.0f);
    const auto& snapshot = processor.getModulationSnapshot();
    const auto audioRunning = juce::Time::getMillisecondCounterHiRes() - processor.getEngineMeters().lastRenderTimeMs.get() <= liveAudioWindowMs;
    // The snapshot's slots are taken as 0 to 1 and converted to each parameter's own range.
    // Without running audio, a valid snapshot or the parameter, the plain value stands.
    if (audioRunning && snapshot.isValid())
        for (size_t i = 0; i < live.size(); ++i)
            if (auto* parameter = liveParameters[i])
                live[i] = parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, snapshot.slotValue (liveControls[i].destination)));

    in.controls.cutoffHz = juce::jmax (live[0], 20.0f);
    in.controls.resonance = juce::jlimit (0.0f, 1.0f, live[1]);
    in.driveDb = juce::jlimit (0.0f, 24.0f, live[2]);
    in.controls.track = juce::jlimit (0.0f, 1.0f, live[3]);
    in.controls.transform = juce::jlimit (0.0f, 1.0f, live[4]);
    in.controls.character = juce::jlimit (0.0f, 1.0f, plainValue (Reading::character, 0.0f));
    in.driveType = juce::roundToInt (plainValue (Reading::driveType, 0.0f));

    const auto& curveA = processor.getCustomFilterCurve (0);
    const auto& curveB = processor.getCustomFilterCurve (1);
    std::copy (curveA.begin(), curveA.end(), in.curveA.begin());
    std::copy (curveB.begin(), curveB.end(), in.curveB.begin());
    in.sampleRate = FilterModelResponse::rateFor (processor.getEngineMeters().renderSampleRate.get(), processor.getSampleRate());
    in.pointCount = pointCount;
    return in;
}

// A tick that finds the panel gone from the screen ends the ticking; showing it again restarts it.
void VisualizerComponent::timerCallback()
{
    if (active && isShownOnScreen (*this))
        tick();
    else
        stopTimer();
}

void VisualizerComponent::tick()
{
    auto needsRepaint = false, audioMoved = false;

    // The trail: its drawing changes until it is full of one position.
    const auto position = currentMorphPosition();
    // Read before the new entry goes in, because appending changes both counters.
    const auto wasSettled = trailCount == trailLength && trailSameRun >= trailLength;
    appendMorphTrail (position[0], position[1]);
    // Entries added by ticks fade with age alone, so a full trail resting at one position looks
    // the same after the next tick. The oldest of 128 is still at about 0.14.
    for (auto& entry : morphTrail)
        entry.brightness *= 0.985f;
    const auto combined = showsSpectra (mode);
    // The tick that completes the run still repaints. After the last movement the combined view
    // therefore goes on repainting for about 128 ticks of 41 ms, some five seconds.
    needsRepaint = combined && ! (wasSettled && trailSameRun >= trailLength);

    if (processor.readNewestAudio (inputBuffer, outputBuffer, lastSeenAudio))
    {
        const auto firstAudio = ! hasAudio;
        hasAudio = true;
        const auto silent = inputBuffer.getMagnitude (0, inputBuffer.getNumSamples()) <= 0.0f
                            && outputBuffer.getMagnitude (0, outputBuffer.getNumSamples()) <= 0.0f;
        // Must come before the analyse calls, since they set the flag but don't clear it.
        spectrumSettling = false;
        if (combined && inputBuffer.getNumSamples() >= 512 && outputBuffer.getNumSamples() >= 512)
        {
            analyse (inputBuffer, inputSpectrum, 0);
            analyse (outputBuffer, outputSpectrum, 1);
            spectrumValid = true;
        }
        // Silence after silence changes nothing in the traces, but the spectra may still be
        // falling: a bin at 1 needs about a hundred silent blocks before its steps drop below
        // 0.0001.
        const auto changed = mode != 1 && (firstAudio || ! (silent && audioSilent) || (combined && spectrumSettling));
        // The waveform view's audio changes only its traces; the first audio replaces the
        // waiting message.
        if (mode == 0 && ! firstAudio)
            audioMoved = changed;
        else
            needsRepaint = needsRepaint || changed;
        audioSilent = silent;
    }

    if (mode != 0)
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        // The sum of the three axes' steps since the last tick, so a slow drift of less than 0.003
        // a tick doesn't count as moving.
        const auto moved = std::abs (position[0] - previousMorph[0]) + std::abs (position[1] - previousMorph[1]) + std::abs (position[2] - previousMorph[2]);
        if (moved > 0.003f)
            movingUntil = now + movingHoldMs;
        previousMorph = position;
        const auto moving = now < movingUntil;

        // The update stands first in the condition so that it runs on each of these ticks; behind
        // the other tests it could be skipped. Fewer points, 72 instead of 120, keep it cheaper
        // during a movement.
        if (response.update (responseInputs (moving ? 72 : 120)) || moving != wasMoving || ! responseValid)
            needsRepaint = true;
        // drawFilterResponse picks its stroke style from this flag, which is why a change of it
        // forces a repaint above.
        wasMoving = moving;
        responseValid = true;
    }

    if (needsRepaint)
        repaint();
    else if (audioMoved)
        repaint (waveRepaintArea());
}
} // namespace kelo::ui
