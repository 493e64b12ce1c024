// The numbers of the step visualisation strip; the drawing lives in WizardStepVisualisation.cpp.
#include "ui/wizard/WizardStepVisualisation.h"

#include "core/FilterModelCatalogue.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/wizard/WizardModelResponse.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    // The counts of points each curve is drawn with. A curve divides by its count minus one so its
    // ends land on both edges, so no count may drop below 2.
    constexpr int traceLength = 128;
    constexpr int combinedResponseLength = 72;
    constexpr int sketchLength = 112;
    // Routes are numbered from 1, so the parameter suffixes run "1" to "48".
    constexpr int routeCount = 48;
    constexpr int laneCount = 4;

    // Channel 0 with channel 1 where there is one, halved: the mid signal the strip shows.
    float midSample (const juce::AudioBuffer<float>& buffer, int index)
    {
        // A mono buffer adds channel 0 to itself, so halving gives back the sample unchanged
        // rather than at half level.
        const int other = buffer.getNumChannels() >= 2 ? 1 : 0;
        return (buffer.getSample (0, index) + buffer.getSample (other, index)) * 0.5f;
    }

    // A stored number read as a list index: halves away from zero, then into the list.
    int nameIndex (float value, int size)
    {
        // The inner jmax keeps the upper limit at 0 for an empty list, so the limits stay in
        // order. With 10 entries, 2.5 gives 3 and 14.0 gives 9.
        return juce::jlimit (0, juce::jmax (size - 1, 0), (int) std::lround (value));
    }
} // namespace

//==============================================================================
float bufferPeakMagnitude (const juce::AudioBuffer<float>& buffer)
{
    // A buffer still flagged as cleared holds silence, so the scan is skipped.
    if (buffer.getNumChannels() < 1 || buffer.getNumSamples() < 1 || buffer.hasBeenCleared())
        return 0.0f;
    // The largest absolute sample over the channels. The mid signal is an average of two channels,
    // so it cannot exceed this peak, and gains derived from it also suit the mid trace.
    return buffer.getMagnitude (0, buffer.getNumSamples());
}

bool isWizardAudioLive (bool read, float peak)
{
    // The comparison is strict: a peak exactly at the threshold still counts as no audio.
    return read && peak > wizardLiveAudioThreshold;
}

float sketchTraceGain (float peak)
{
    // tracePoints multiplies sample, area height and gain, so 0.42 / peak puts the loudest sample
    // 0.42 of the height from the centre line, just inside the half available. A peak of 0.5 gives
    // 0.84; a peak of 0.01 would give 42 and is held at 32, so near silence is not blown up. The
    // test for zero avoids the division.
    return peak > 0.0f ? juce::jlimit (0.4f, 32.0f, 0.42f / peak) : 32.0f;
}

float prePostTraceGain (float peak)
{
    // Same scheme as sketchTraceGain with a slightly lower target: a peak of 0.5 gives 0.8, which
    // draws at 0.4 of the height. Peaks below about 0.0167 meet the limit of 24.
    return peak > 0.0f ? juce::jlimit (0.4f, 24.0f, 0.4f / peak) : 24.0f;
}

//==============================================================================
namespace
{
    struct StripRow
    {
        const char* step;
        WizardStripDrawing drawing;
        const char* captionWithoutAudio;   // UTF-8; empty: none
        const char* captionWithAudio;
    };

    constexpr const char* noBandsCaption = "PLAY AUDIO TO SEE LIVE INPUT / CURRENT OUTPUT SPECTRA";
    // The two escaped bytes are a middle dot in UTF-8, which is why stepVisualisationCaption
    // decodes the captions explicitly. The space after the second escape also ends it; a hex digit
    // there would be read as part of the number.
    constexpr const char* modelCaption = "MODEL RESPONSES \xc2\xb7 PLAY AUDIO FOR LIVE IN / OUT SPECTRA";
    constexpr const char* sketchCaption = "FILTER RESPONSE IS CURRENT; PLAY AUDIO FOR LIVE IN / OUT";
    constexpr const char* noTraceCaption = "PLAY AUDIO FOR LIVE PRE / POST TRACE";
    constexpr const char* traceCaption = "LIVE AUDIO  PRE / POST";

    using D = WizardStripDrawing;
    // One row per step ties its drawing to its two captions. stripRowFor takes the first match, so
    // step names must stay unique. An empty second caption makes the text vanish once audio is
    // live.
    constexpr StripRow stripRows[] {
        { "Source",       D::liveBands,      noBandsCaption, "" },
        { "Filters",      D::modelResponses, modelCaption,   "" },
        { "Architecture", D::modelResponses, modelCaption,   "" },
        { "Intent",       D::filterSketch,   sketchCaption,  "" },
        { "Morph",        D::filterSketch,   sketchCaption,  "" },
        { "Review",       D::filterSketch,   sketchCaption,  "" },
        { "Gain",         D::prePostTraces,  noTraceCaption, traceCaption },
        { "Output",       D::prePostTraces,  noTraceCaption, traceCaption },
        { "Drive",        D::prePostTraces,  noTraceCaption, traceCaption },
        { "Movement",     D::lanePreviews,   "",             "" },
        { "Modulators",   D::lanePreviews,   "",             "" },
        { "Matrix",       D::routeLanes,     "",             "" },
        { "Stereo",       D::stereoMeters,   "",             "" },
    };

    // Matches the whole name, case included. The pointer refers to the constant table, so it stays
    // valid; callers must handle null for a name that has no row.
    const StripRow* stripRowFor (const juce::String& stepName)
    {
        for (const auto& row : stripRows)
            if (stepName == row.step)
                return &row;
        return nullptr;
    }
} // namespace

WizardStripDrawing stripDrawingFor (const juce::String& stepName)
{
    const auto* row = stripRowFor (stepName);
    return row != nullptr ? row->drawing : WizardStripDrawing::none;
}

float stripTraceGain (const juce::String& stepName, float peak)
{
    // Every drawing is listed and there is no default, so a compiler can warn when a new
    // enumerator is left out. Drawings without a scaled trace fall through to a gain of 1.
    switch (stripDrawingFor (stepName))
    {
        case WizardStripDrawing::filterSketch:  return sketchTraceGain (peak);
        case WizardStripDrawing::prePostTraces: return prePostTraceGain (peak);
        case WizardStripDrawing::none:
        case WizardStripDrawing::liveBands:
        case WizardStripDrawing::modelResponses:
        case WizardStripDrawing::lanePreviews:
        case WizardStripDrawing::routeLanes:
        case WizardStripDrawing::stereoMeters:  break;
    }
    return 1.0f;
}

//==============================================================================
float wizardBandFrequency (int band)
{
    // Equal steps in band number are equal frequency ratios: the first band is 20 Hz, the last 20
    // Hz times 1000, or 20 kHz. buildSpectrumPath can therefore space the bands evenly in x and
    // get a logarithmic axis.
    return 20.0f * std::pow (1000.0f, (float) band / (float) (wizardBandCount - 1));
}

// Fills the windowed cosine and sine of every band so that bandLevels needs no trigonometry. The
// tables belong to the caller and are kept between calls; they depend on length and rate alone.
void prepareBandTables (SoundWizardComponent::BandTables& tables, int numSamples, double sampleRate)
{
    if (tables.length == numSamples && juce::exactlyEqual (tables.sampleRate, sampleRate))
        return;

    const auto n = (size_t) juce::jmax (numSamples, 0);
    // Zeros come first because the early return below leaves them in place, and zero tables make
    // bandLevels report 0 for each band.
    tables.cosine.assign (n * (size_t) wizardBandCount, 0.0f);
    tables.sine.assign (n * (size_t) wizardBandCount, 0.0f);
    // Length and rate are stored before the early return, so repeating an unusable request does
    // not reallocate the tables.
    tables.length = numSamples;
    tables.sampleRate = sampleRate;
    // One sample would make the window divide by zero, and so would a zero rate in the angular
    // step.
    if (numSamples < 2 || sampleRate <= 0.0)
        return;

    const double twoPi = juce::MathConstants<double>::twoPi;
    for (int band = 0; band < wizardBandCount; ++band)
    {
        // Radians the band's oscillation advances per sample.
        const double w = twoPi * (double) wizardBandFrequency (band) / sampleRate;
        for (int i = 0; i < numSamples; ++i)
        {
            // A Hann window: 0 at the first and last sample and 1 in the middle, which limits the
            // leakage of a strong tone into distant bands.
            const double window = 0.5 - 0.5 * std::cos (twoPi * (double) i / (double) (numSamples - 1));
            // Each band's samples lie together, one band after another. bandLevels computes its
            // offsets from the same layout, so the two must change together.
            const auto at = (size_t) band * n + (size_t) i;
            tables.cosine[at] = (float) (window * std::cos (w * (double) i));
            tables.sine[at] = (float) (window * std::sin (w * (double) i));
        }
    }
}

// Correlates the mid signal with each band's tables and returns decibels above a floor of -72, so
// 0 dB reads 72. Louder input can read higher; buildSpectrumPath limits it. The tables must have
// been prepared for the wanted length, and the buffer must hold at least that many samples;
// otherwise the levels are all 0.
std::array<float, wizardBandCount> bandLevels (const juce::AudioBuffer<float>& buffer,
                                                       const SoundWizardComponent::BandTables& tables)
{
    std::array<float, wizardBandCount> levels {};
    const int n = tables.length;
    if (n < 1 || buffer.getNumChannels() < 1 || buffer.getNumSamples() < n
        || tables.cosine.size() < (size_t) n * (size_t) wizardBandCount)
        return levels;

    const auto* left = buffer.getReadPointer (0);
    const auto* right = buffer.getReadPointer (buffer.getNumChannels() >= 2 ? 1 : 0);

    // The mid signal is formed once per chunk of samples rather than once per band; each band
    // still sums its samples in order, so the sums are those of a plain loop over the buffer.
    constexpr int chunk = 256;
    constexpr size_t bandsTogether = 4;
    // The band loop below steps by four and touches the whole group, so a band count that is not a
    // multiple of four would run past the arrays.
    static_assert (wizardBandCount % bandsTogether == 0);
    // Left uninitialised on purpose of cost: each chunk writes its first count entries before any
    // are read.
    std::array<double, chunk> mid;
    std::array<double, wizardBandCount> re {}, im {};
    for (int start = 0; start < n; start += chunk)
    {
        const int count = juce::jmin (chunk, n - start);
        for (int i = 0; i < count; ++i)
            mid[(size_t) i] = 0.5 * ((double) left[start + i] + (double) right[start + i]);

        // Four bands at a time share each mid sample's load and the loop's own work.
        for (int band = 0; band < wizardBandCount; band += (int) bandsTogether)
        {
            std::array<const float*, bandsTogether> c, s;
            std::array<double, bandsTogether> bandRe, bandIm;
            for (size_t k = 0; k < bandsTogether; ++k)
            {
                // Start of this band's table plus the chunk's position in the buffer, so the index
                // i below matches mid[i].
                const auto offset = (size_t) (band + (int) k) * (size_t) n + (size_t) start;
                c[k] = tables.cosine.data() + offset;
                s[k] = tables.sine.data() + offset;
                // The running sums are taken up from the previous chunk and written back after
                // this one; starting at zero here would keep just the last chunk.
                bandRe[k] = re[(size_t) band + k];
                bandIm[k] = im[(size_t) band + k];
            }
            for (int i = 0; i < count; ++i)
            {
                const double x = mid[(size_t) i];
                for (size_t k = 0; k < bandsTogether; ++k)
                {
                    bandRe[k] += x * (double) c[k][i];
                    // The minus follows the usual Fourier sign. The level uses the squares of both
                    // sums, so the sign does not alter it.
                    bandIm[k] -= x * (double) s[k][i];
                }
            }
            for (size_t k = 0; k < bandsTogether; ++k)
            {
                re[(size_t) band + k] = bandRe[k];
                im[(size_t) band + k] = bandIm[k];
            }
        }
    }

    for (int band = 0; band < wizardBandCount; ++band)
    {
        const double bandRe = re[(size_t) band], bandIm = im[(size_t) band];
        // A sine of amplitude 1 on a band correlates to about n / 4: half from the sine and half
        // from the window's average. The factor 4 / n brings that back to 1, or 0 dB.
        const double magnitude = 4.0 * std::sqrt (bandRe * bandRe + bandIm * bandIm) / (double) n;
        // The test keeps zero out of the logarithm. A magnitude of 0.1 is -20 dB and gives 52;
        // anything at or below -72 dB gives 0.
        levels[(size_t) band] = magnitude > 0.0 ? (float) (juce::jmax (20.0 * std::log10 (magnitude), -72.0) + 72.0) : 0.0f;
    }
    return levels;
}

juce::Path buildSpectrumPath (const juce::AudioBuffer<float>& buffer, double sampleRate, int numSamples,
                              juce::Rectangle<float> area, SoundWizardComponent::BandTables& tables)
{
    juce::Path path;
    // Too few samples or a short buffer gives an empty path and leaves the tables untouched.
    if (numSamples < wizardBandMinimumSamples || buffer.getNumChannels() < 1 || buffer.getNumSamples() < numSamples)
        return path;

    // Must come before bandLevels, which takes its sample count from the tables.
    prepareBandTables (tables, numSamples, sampleRate);
    const auto levels = bandLevels (buffer, tables);
    for (int band = 0; band < wizardBandCount; ++band)
    {
        const float x = area.getX() + area.getWidth() * (float) band / (float) (wizardBandCount - 1);
        // Screen y grows downwards, so the height is subtracted from the bottom edge: a level of
        // 36 sits halfway up, and 72 or more touches the top.
        const float y = area.getY() + area.getHeight()
                        - juce::jlimit (0.0f, 1.0f, levels[(size_t) band] / 72.0f) * area.getHeight();
        if (band == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    return path;
}

//==============================================================================
std::vector<juce::Point<float>> tracePoints (const juce::AudioBuffer<float>& buffer, bool live,
                                             juce::Rectangle<float> area, float gain)
{
    const float centre = area.getY() + area.getHeight() * 0.5f;
    const int n = buffer.getNumSamples();
    // Without live audio the trace is a flat line of two points through the centre, so the caller
    // still has something to draw.
    if (! live || buffer.getNumChannels() < 1 || n < 1)
        return { { area.getX(), centre }, { area.getRight(), centre } };

    std::vector<juce::Point<float>> points;
    points.reserve ((size_t) traceLength);
    for (int i = 0; i < traceLength; ++i)
    {
        const double position = (double) i / (double) (traceLength - 1);
        // Picks the nearest sample for each of the 128 positions. With 256 samples, point 1 is at
        // 2.008 and takes sample 2. Buffers shorter than 128 repeat samples.
        const int index = juce::jlimit (0, n - 1, (int) std::nearbyint (position * (double) (n - 1)));
        // Subtracting from the centre draws positive samples upwards. The result is not limited to
        // the area; the gain is what keeps it inside.
        points.push_back ({ area.getX() + area.getWidth() * (float) position,
                            centre - midSample (buffer, index) * area.getHeight() * gain });
    }
    return points;
}

juce::Path buildTracePath (const juce::AudioBuffer<float>& buffer, bool live, juce::Rectangle<float> area, float gain)
{
    juce::Path path;
    const auto points = tracePoints (buffer, live, area, gain);
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            path.startNewSubPath (points[i]);
        else
            path.lineTo (points[i]);
    }
    return path;
}

//==============================================================================
float morphSlotWeight (int slot, int filterCount, float x, float y, float z)
{
    // The slot's bits name its corner: bit 0 chooses the x side, bit 1 the y side, bit 2 the z
    // side. Slot 5 of 8 weighs x * (1 - y) * z. With 2, 4 or 8 filters and coordinates in 0..1 the
    // weights sum to 1.
    const int index = juce::jlimit (0, juce::jmax (filterCount, 1) - 1, slot);
    float weight = (index & 1) != 0 ? x : 1.0f - x;
    // Two or three filters use x alone, four to seven add y, and eight adds z. With four filters,
    // slot 3 at x 0.25 and y 0.5 weighs 0.125.
    if (filterCount > 3)
        weight *= (index & 2) != 0 ? y : 1.0f - y;
    if (filterCount >= 8)
        weight *= (index & 4) != 0 ? z : 1.0f - z;
    return juce::jlimit (0.0f, 1.0f, weight);
}

// Adds the models' amplitudes, not their decibels, at position t. Two models at 0 and -20 dB with
// weights 0.5 give 0.5 + 0.05 = 0.55, about -5.2 dB.
float combinedResponseLevelDb (const std::array<float, 8>& weights, const std::array<int, 8>& models, int count, float t)
{
    const auto& catalogue = getModelCatalogue();
    float sum = 0.0f;
    // The upper limit of 8 keeps the index inside both arrays.
    for (int s = 0; s < juce::jlimit (2, 8, count); ++s)
    {
        const int model = models[(size_t) s];
        // An index outside the catalogue adds nothing, and the other weights are not scaled up to
        // make good its share.
        if (model < 0 || model >= (int) catalogue.size())
            continue;
        const float d = previewModelResponseDb (catalogue[(size_t) model], t);
        if (d <= -100.0f)
            continue;
        sum += weights[(size_t) s] * std::pow (10.0f, d / 20.0f);
    }
    // The inner floor keeps the logarithm away from zero when nothing contributes; the outer one
    // ends the scale at -30 dB, the bottom of the drawn graph.
    return juce::jmax (20.0f * std::log10 (juce::jmax (sum, 0.0001f)), -30.0f);
}

juce::Path buildCombinedResponsePath (const std::array<float, 8>& weights, const std::array<int, 8>& models, int count,
                                      juce::Rectangle<float> inner)
{
    const float width = juce::jmax (inner.getWidth() - 4.0f, 0.0f);
    const float height = juce::jmax (inner.getHeight() - 8.0f, 0.0f);
    juce::Path path;
    for (int j = 0; j < combinedResponseLength; ++j)
    {
        const float t = (float) j / (float) (combinedResponseLength - 1);
        const float level = combinedResponseLevelDb (weights, models, count, t);
        const float x = inner.getX() + 2.0f + t * width;
        // The 44 dB from +14 to -30 fill the height, so 0 dB lies 14/44, about a third, from the
        // top. Just the top needs limiting here, since combinedResponseLevelDb already stops at
        // -30.
        const float y = inner.getY() + 4.0f + (14.0f - juce::jmin (level, 14.0f)) / 44.0f * height;
        if (j == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    return path;
}

juce::Rectangle<float> slotChipBounds (int index, int count, juce::Rectangle<float> inner)
{
    // Centres the whole row of 30-pixel chips with 5-pixel gaps: four chips take 135 pixels, so
    // the first starts 67.5 left of the middle. The 35 below is chip plus gap.
    const float first = inner.getX() + inner.getWidth() * 0.5f - (30.0f * (float) count + 5.0f * (float) (count - 1)) * 0.5f;
    return { first + 35.0f * (float) index, inner.getBottom() - 18.0f, 30.0f, 16.0f };
}

float slotChipBarWidth (float weight)
{
    // The 30 is the chip width from slotChipBounds; a weight of 0.5 fills 15 pixels.
    return juce::jmax (30.0f * weight, 0.0f);
}

//==============================================================================
WizardFilterSketch makeFilterSketch (float cutoffHz, float resonance, float morphIntensity)
{
    // Intensity is halved before limiting, so 2 reaches the full effect. Resonance must stay in
    // 0..1 because filterSketchValue divides by a width that shrinks as it rises.
    return { cutoffHz, juce::jlimit (0.0f, 1.0f, resonance), juce::jlimit (0.0f, 1.0f, morphIntensity * 0.5f) };
}

float filterSketchPosition (float cutoffHz)
{
    // The constants are the natural logarithms of 20 and of 1000, so 20 Hz maps to 0, about 632 Hz
    // to 0.5 and 20 kHz to 1. Limiting the cutoff first keeps the logarithm defined for zero or
    // negative input.
    return juce::jlimit (0.0f, 1.0f, (std::log (juce::jlimit (20.0f, 20000.0f, cutoffHz)) - 2.9957323f) / 6.907755f);
}

float filterSketchValue (const WizardFilterSketch& sketch, float t)
{
    const float p = filterSketchPosition (sketch.cutoffHz);
    // More resonance makes the bump narrower and taller: from 0.12 wide and flat at 0 to 0.045
    // wide and 0.2 high at 1.
    const float sigma = 0.045f + 0.075f * (1.0f - sketch.resonance);
    const float bump = 0.2f * sketch.resonance;
    const float knee = p - 0.05f;
    // Higher intensity stretches the fall after the knee from 0.2 to 0.38 of the width, so the
    // slope looks gentler.
    const float slope = 0.2f + 0.18f * sketch.intensity;
    const float distance = (t - p) / sigma;
    // A shelf of 0.66 falls in a straight line to 0.18, with the resonance bump added at the
    // cutoff. At t = p with resonance 1 and intensity 0 the fall is a quarter done: 0.2 + 0.18 +
    // 0.36 = 0.74.
    const float v = bump * std::exp (-0.5f * distance * distance) + 0.18f
                    + 0.48f * (1.0f - juce::jlimit (0.0f, 1.0f, (t - knee) / slope));
    return juce::jlimit (0.1f, 0.86f, v);
}

juce::Path buildFilterSketchPath (const WizardFilterSketch& sketch, juce::Rectangle<float> inner)
{
    juce::Path path;
    for (int l = 0; l < sketchLength; ++l)
    {
        const float t = (float) l / (float) (sketchLength - 1);
        const float x = inner.getX() + t * inner.getWidth();
        const float y = inner.getBottom() - filterSketchValue (sketch, t) * inner.getHeight();
        if (l == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    return path;
}

//==============================================================================
juce::String routeLaneText (const juce::String& source, const juce::String& destination, float amount)
{
    return source + " -> " + destination + "  " + juce::String (amount * 100.0f, 1) + "%";
}

// Gives the first four enabled routes, in number order, one lane each; lanes left over read "EMPTY
// ROUTE".
std::array<WizardRouteLane, 4> layoutRouteLanes (juce::Rectangle<float> inner, const WizardValueReader& read)
{
    static constexpr std::array<juce::uint32, laneCount> barColours { 0xa878d0ff, 0xa8be90ff, 0xa8ffb56a, 0xa8ffb56a };

    std::array<WizardRouteLane, 4> lanes;
    // The search for each lane resumes here, after the last route found, so no route appears
    // twice.
    int next = 1;
    float remaining = inner.getHeight();
    float bandTop = inner.getY();
    for (int l = 0; l < laneCount; ++l)
    {
        auto& lane = lanes[(size_t) l];
        // Shares the remaining height among the remaining lanes: a height of 100 gives bands of
        // 25, each drawn 19 high after 3 pixels are taken from top and bottom.
        const float band = remaining / (float) (laneCount - l);
        lane.bounds = { inner.getX(), bandTop + 3.0f, juce::jmax (inner.getWidth(), 0.0f), juce::jmax (band - 6.0f, 0.0f) };
        bandTop += band;
        remaining -= band;

        auto text = lane.bounds.toNearestInt();
        lane.textArea = text.withX (text.getX() + 6).withWidth (juce::jmax (text.getWidth() - 12, 0));

        int found = 0;
        for (int r = next; r <= routeCount && found == 0; ++r)
            if (read ("modOn" + juce::String (r), 0.0f) > 0.5f)
                found = r;

        if (found == 0)
        {
            lane.text = "EMPTY ROUTE";
            // Moves past the last route so the lanes below skip the search.
            next = routeCount + 1;
            continue;
        }

        const auto suffix = juce::String (found);
        lane.route = found;
        lane.amount = read ("modAmount" + suffix, 0.0f);
        // The bar shows the size of the amount, not its sign, which appears in the text. In a lane
        // 200 wide, -0.5 draws 100 pixels; an amount of 0 still draws 3, so an enabled route stays
        // visible.
        lane.bar = { lane.bounds.getX(), lane.bounds.getY(),
                     juce::jmax (juce::jmin (std::abs (lane.amount), 1.0f) * lane.bounds.getWidth(), 3.0f),
                     lane.bounds.getHeight() };
        lane.barColour = barColours[(size_t) l];

        using kelo::ui::modulationDestinationNames;
        using kelo::ui::modulationSourceNames;
        // The movement flag takes precedence over the route's stored source number.
        const auto source = read ("modSrcMovement" + suffix, 0.0f) > 0.5f
                                ? juce::String ("Movement")
                                : modulationSourceNames[nameIndex (read ("modSrc" + suffix, 0.0f), modulationSourceNames.size())];
        const auto destination = modulationDestinationNames[nameIndex (read ("modDst" + suffix, 0.0f),
                                                                       modulationDestinationNames.size())];
        lane.text = routeLaneText (source, destination, lane.amount);
        next = found + 1;
    }
    return lanes;
}

//==============================================================================
WizardStereoMeters layoutStereoMeters (juce::Rectangle<float> inner, float width, float correlation)
{
    const float w = inner.getWidth();
    // Two equal bars share what an 8-pixel gap leaves: 208 pixels give 100 each. Below 8 pixels
    // both bars shrink to nothing and the gap takes the width, so no size goes negative.
    const float leftWidth = juce::jmax (juce::jmin (w, (w - 8.0f) * 0.5f), 0.0f);
    const float gap = juce::jmin (w - leftWidth, 8.0f);

    WizardStereoMeters meters;
    meters.left = { inner.getX(), inner.getY(), leftWidth, inner.getHeight() };
    meters.right = { inner.getX() + leftWidth + gap, inner.getY(), juce::jmax (w - leftWidth - gap, 0.0f), inner.getHeight() };
    // A width of 1 fills half the bar and 2 fills it. Correlation runs from -1 to 1, so it is
    // shifted as well: 0 fills half. The labels print the values unlimited.
    meters.leftFraction = juce::jlimit (0.0f, 1.0f, width / 2.0f);
    meters.rightFraction = juce::jlimit (0.0f, 1.0f, correlation / 2.0f + 0.5f);
    meters.leftLabel = "LIVE WIDTH " + juce::String (width, 2) + "x";
    meters.rightLabel = "CORRELATION " + juce::String (correlation, 2);
    return meters;
}

juce::Rectangle<float> stereoMeterFill (juce::Rectangle<float> bar, float fraction)
{
    // Fills upwards from the bar's bottom edge; the fraction is expected in 0..1, as
    // layoutStereoMeters limits it.
    return { bar.getX(), bar.getBottom() - fraction * bar.getHeight(), bar.getWidth(),
             juce::jmax (fraction * bar.getHeight(), 0.0f) };
}

//==============================================================================
WizardMovementSettings readMovementSettings (const WizardValueReader& read)
{
    WizardMovementSettings settings;
    // Switches and two-way choices arrive as floats, so 0.5 separates off from on.
    settings.bipolar = read ("movementPolarity", 0.0f) > 0.5f;
    settings.invert = read ("movementInvert", 0.0f) > 0.5f;
    settings.hardSteps = read ("movementInterpolation", 0.0f) > 0.5f;
    settings.amount = juce::jlimit (0.0f, 1.0f, read ("movementAmount", 1.0f));
    return settings;
}

//==============================================================================
juce::Rectangle<float> traceChipBounds (juce::Rectangle<float> area, int index)
{
    // Chips 36 wide repeat every 42 pixels, leaving gaps of 6.
    return { area.getX() + 4.0f + 42.0f * (float) index, area.getY() + 4.0f, 36.0f, 15.0f };
}

juce::Rectangle<float> bandChipBounds (juce::Rectangle<float> area, float x)
{
    return { x, area.getY() + 2.0f, 46.0f, 14.0f };
}

juce::String stepVisualisationCaption (const juce::String& stepName, bool live)
{
    const auto* row = stripRowFor (stepName);
    if (row == nullptr)
        return {};
    // The captions hold UTF-8, so they are decoded as such; the plain char constructor of
    // juce::String expects ASCII and would garble the middle dot.
    return juce::String (juce::CharPointer_UTF8 (live ? row->captionWithAudio : row->captionWithoutAudio));
}
} // namespace tavo::ui
