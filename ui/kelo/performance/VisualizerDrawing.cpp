/*
 * Paints the panel from the state the ticks leave behind. A cached still layer goes down first,
 * then the live parts of the mode; the combined view stacks spectra, traces, response and morph
 * position from back to front. plotArea supplies the geometry for the still layer, the live
 * drawing and the partial repaint area, so the three stay aligned. Painting doesn't advance the
 * analysis, with one exception: a response marked out of date is computed on the spot.
 */
#include "ui/kelo/performance/VisualizerComponent.h"

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
// The limit comes before the narrowing cast, so an alpha of 1.2 becomes 255 instead of wrapping
// round; 0.2 becomes 51.
juce::uint8 alphaByte (float alpha)
{
    return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f));
}

void strokeSegment (juce::Graphics& g, juce::Point<float> a, juce::Point<float> b, juce::Colour colour, float width)
{
    g.setColour (colour);
    g.drawLine ({ a, b }, width);
}

// The curved, rounded stroke of the response.
const juce::PathStrokeType roundStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

// The wave traces: their lines' widths, how much wider their glow is, and how far from the centre
// line a full-scale sample lies, as a share of the plot's height.
constexpr float outputTraceWidth = 1.55f, inputTraceWidth = 1.05f, glowWidening = 3.0f, waveHalfHeight = 0.43f;

juce::Colour visualizerLightened (juce::Colour c)
{
    // Moves a channel about 18% of the way to white: 0 becomes 45 and 255 stays 255. The result is
    // opaque, so the caller sets the alpha afterwards.
    auto channel = [] (juce::uint8 v) { return (juce::uint8) (int) (255.0 - 0.8196721 * (255.0 - v)); };
    return { channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()) };
}
} // namespace

juce::Rectangle<float> VisualizerComponent::plotArea (int width, int height, int)
{
    // For a panel of 400 by 200 this gives x 14, y 34, width 372 and height 152, which leaves 14
    // pixels free at the left, right and bottom. A panel up to 28 wide or 48 high gets an empty
    // plot instead of a negative one. The mode has no influence.
    const auto u = juce::jmax (width - 20, 0), v = juce::jmax (height - 20, 0);
    const auto rowHeight = juce::jmin (v, 20);
    return { 14.0f, (float) (rowHeight + 14), (float) juce::jmax (u - 8, 0), (float) juce::jmax (v - rowHeight - 8, 0) };
}

float VisualizerComponent::waveGainFor (float peak)
{
    // Lifts quiet audio until its peak reaches 0.92 of full height: a peak of 0.46 gives a gain of
    // 2, and one of 0.05 would need 18.4 and gets 18. Peaks above 0.92 keep a gain of 1. The floor
    // of 0.0005 prevents a division by zero in silence.
    return juce::jlimit (1.0f, 18.0f, 0.92f / juce::jmax (peak, 0.0005f));
}

int VisualizerComponent::lastSpectrumBin (double sampleRate)
{
    // Stays 0 if no bin falls between 20 Hz and 20 kHz.
    int last = 0;
    for (int k = 1; k <= numBins; ++k)
    {
        // Bins lie a 512th of the rate apart. At 48 kHz that is 93.75 Hz, so bin 213 at about
        // 19969 Hz is the last. drawSpectrumView uses the same range, and the two must agree.
        const auto f = sampleRate * k / 512.0;
        if (f >= 20.0 && f <= 20000.0)
            last = k;
    }
    return last;
}

juce::String VisualizerComponent::abCaption (float x)
{
    // An x of 0.25 reads as A 75% and B 25%.
    return "Z-Plane A " + juce::String (juce::roundToInt ((1.0f - x) * 100.0f)) + "%  |  B " + juce::String (juce::roundToInt (x * 100.0f)) + "%";
}

// The panel, its title and caption and the grid: they change with the size, the mode and the
// overlay, not with the audio, so a tick only copies them.
void VisualizerComponent::paintStill (juce::Graphics& g) const
{
    const auto u = juce::jmax (getWidth() - 20, 0), v = juce::jmax (getHeight() - 20, 0);
    g.setColour (juce::Colour (0xaa1b1b1b));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 6.0f);

    // Switched off, the panel shows its background and this message without title or grid; paint
    // stops after the still layer too.
    if (! active)
    {
        g.setColour (juce::Colour (0xff94a3ae));
        g.setFont (makeFont ("Avenir Next", 12.0f));
        g.drawText ("Visuals Off", juce::Rectangle<int> (10, 10, u, v), juce::Justification::centred, true);
        return;
    }

    const auto rowHeight = juce::jmin (v, 20);
    // Limited to the available width, so the caption's width below can shrink to 0 but not below.
    const auto titleWidth = juce::jmin (u, mode == 0 ? 190 : 170);
    g.setColour (juce::Colour (0xff94a3ae));
    g.setFont (makeFont ("Avenir Next", 11.0f, juce::Font::bold));
    g.drawText (mode == 0 ? "WAVEFORM ANALYZER" : "FILTER VISUALIZER", 10, 10, titleWidth, rowHeight, juce::Justification::centredLeft, true);

    static const char* const overlayCaptions[] = { "WAVEFORM OFF", "INPUT WAVEFORM", "OUTPUT WAVEFORM", "INPUT / OUTPUT" };
    // waveOverlay is a public number, so it is checked before it indexes the captions; a value
    // outside 0 to 3 leaves the caption empty.
    const juce::String caption = mode == 1 ? "FILTER SHAPE"
                                 : mode == 0 ? (juce::isPositiveAndBelow (waveOverlay, 4) ? overlayCaptions[waveOverlay] : "")
                                             : "COMBINED";
    g.drawText (caption, 10 + titleWidth, 10, u - titleWidth, rowHeight, juce::Justification::centredRight, true);

    const auto plot = plotArea (getWidth(), getHeight(), mode);
    if (plot.getHeight() > 0.0f)
    {
        g.setColour (juce::Colour (0x33ffffff));
        // Seven lines make eight columns. The positions are cut to whole pixels to keep the
        // one-pixel lines sharp: with a width of 372 the first falls at 60.5 and is drawn at 60.
        for (int k = 1; k <= 7; ++k)
            g.fillRect ((float) (int) (14.0f + plot.getWidth() * (float) k / 8.0f), plot.getY(), 1.0f, plot.getHeight());
        // Five lines make six rows.
        for (int k = 1; k <= 5; ++k)
            g.fillRect (plot.getX(), plot.getY() + plot.getHeight() * (float) k / 6.0f, plot.getWidth(), 1.0f);
    }
}

void VisualizerComponent::paint (juce::Graphics& g)
{
    ++paintCount;

    // Packs what the still layer depends on besides its size: bit 0 is the activity, the mode
    // starts at bit 1 and the overlay at bit 33. Going through an unsigned 32-bit value keeps a
    // negative mode from spilling its sign into the overlay's bits. Anything else paintStill comes
    // to depend on has to be added here, or an old picture would be shown.
    const auto key = (std::uint64_t) (active ? 1 : 0) | (std::uint64_t) (juce::uint32) mode << 1 | (std::uint64_t) (juce::uint32) waveOverlay << 33;
    stillLayer.draw (g, getWidth(), getHeight(), key, false, [this] (juce::Graphics& layer) { paintStill (layer); });
    if (! active)
        return;

    const auto plot = plotArea (getWidth(), getHeight(), mode);
    if (mode == 0)
        drawWaveView (g, plot);
    else if (mode == 1)
        drawFilterResponse (g, plot.getX(), plot.getY(), plot.getWidth(), plot.getHeight());
    else
    {
        // After a change to the combined view the spectra are empty until a tick has analysed
        // audio, so they are left out until then.
        if (spectrumValid)
            drawSpectrumView (g, plot);
        drawWaveView (g, plot);
        drawFilterResponse (g, plot.getX(), plot.getY(), plot.getWidth(), plot.getHeight());
        drawMorphView (g, plot);
    }
}

void VisualizerComponent::drawSpectrumView (juce::Graphics& g, juce::Rectangle<float> plot)
{
    const auto rate = displaySampleRate();
    const auto centre = plot.getY() + plot.getHeight() / 2.0f;
    g.setColour (juce::Colour (0x2f8fb3d6));
    g.fillRect (plot.getX(), centre, plot.getWidth(), 1.0f);

    for (int k = 1; k <= numBins; ++k)
    {
        // Bins outside 20 Hz to 20 kHz have no place on the axis; drawn anyway, they would pile up
        // at its ends because of the limit below.
        const auto f = rate * k / 512.0;
        if (f < 20.0 || f > 20000.0)
            continue;

        // A logarithmic axis of three decades, as 20000 / 20 = 1000. A bin at 200 Hz lands a third
        // of the way across, at x = 138 in a plot 372 wide.
        const auto x = 14.0f + plot.getWidth() * (float) juce::jlimit (0.0, 1.0, std::log (f / 20.0) / std::log (1000.0));
        const auto a = juce::jlimit (0.0f, 1.0f, inputSpectrum[(size_t) (k - 1)]);
        const auto b = juce::jlimit (0.0f, 1.0f, outputSpectrum[(size_t) (k - 1)]);
        // The power of 0.8 lifts low levels a little, so the colour starts to change early.
        auto tint = [] (float level) { return juce::Colour (0xffffa347).interpolatedWith (juce::Colour (0xffb35cff), juce::jlimit (0.0f, 1.0f, std::pow (level, 0.8f))); };
        // The input hangs down from the centre line and the output stands up from it. A full level
        // reaches 44% of the plot's height, and stronger bins are also more opaque.
        strokeSegment (g, { x, centre }, { x, centre + a * 0.44f * plot.getHeight() }, tint (a).withAlpha (alphaByte (0.2f + 0.28f * a)), 1.1f);
        strokeSegment (g, { x, centre }, { x, centre - b * 0.44f * plot.getHeight() }, tint (b).withAlpha (alphaByte (0.28f + 0.56f * b)), 1.6f);
    }
}

juce::Rectangle<int> VisualizerComponent::waveRepaintArea() const
{
    // The traces' points lie within the plot's width and their half height of its centre line; a
    // glow reaches half its width and half a device pixel beyond them.
    const auto plot = plotArea (getWidth(), getHeight(), mode);
    // With the present widths this is (1.55 + 3) / 2 + 1 = 3.275 pixels. It is built from the
    // constants the traces are drawn with, so a wider line or glow enlarges the area by itself.
    const auto reach = (juce::jmax (outputTraceWidth, inputTraceWidth) + glowWidening) * 0.5f + 1.0f;
    // This holds because drawWaveTrace limits its samples to -1 to 1. In a plot 152 high with its
    // centre at 110, half is 68.6 and the rows run from 41 to 179.
    const auto half = waveHalfHeight * plot.getHeight() + reach;
    const auto centre = plot.getY() + plot.getHeight() / 2.0f;
    const juce::Rectangle<float> traces { plot.getX() - reach, centre - half, plot.getWidth() + 2.0f * reach, 2.0f * half };
    // The intersection keeps the area inside the panel when the plot is tiny or empty.
    return getLocalBounds().getIntersection (traces.getSmallestIntegerContainer().withRight (getWidth()));
}

void VisualizerComponent::drawWaveView (juce::Graphics& g, juce::Rectangle<float> plot)
{
    const auto centre = plot.getY() + plot.getHeight() / 2.0f;
    g.setColour (juce::Colour (0x26dbe6f5));
    g.fillRect (plot.getX(), centre, plot.getWidth(), 1.0f);

    g.setFont (makeFont ("Avenir Next", 11.0f));
    if (! hasAudio)
    {
        g.setColour (juce::Colour (0xcc94a3ae));
        g.drawText ("Input signal will appear when audio is playing", plot, juce::Justification::centred, true);
        return;
    }
    if (inputBuffer.getNumSamples() < 2)
        return;

    if (waveOverlay < 1 || waveOverlay > 3)
    {
        g.setColour (juce::Colour (0xcc94a3ae));
        g.drawText ("Wave overlay is off", plot, juce::Justification::centred, true);
        return;
    }

    // Starts at the floor waveGainFor uses, so silence gives the largest gain.
    auto peak = 0.0005f;
    // The peak covers both buffers, whichever of them is shown, so the two traces share one gain
    // and can be compared, and changing the overlay doesn't rescale them. The channels are
    // averaged just as drawWaveTrace does, which requires two channels in each buffer.
    for (const auto* buffer : { &inputBuffer, &outputBuffer })
        for (int i = 0; i < buffer->getNumSamples(); ++i)
            peak = juce::jmax (peak, std::abs ((buffer->getSample (0, i) + buffer->getSample (1, i)) * 0.5f));
    const auto gain = waveGainFor (peak);

    const auto drawOutput = waveOverlay == 2 || waveOverlay == 3;
    const auto drawInput = waveOverlay == 1 || waveOverlay == 3;
    // The output goes first because its filled shape would otherwise cover the thinner input line.
    if (drawOutput)
        drawWaveTrace (g, outputBuffer, plot, gain, juce::Colour (0x2969c8e8), juce::Colour (0xf59bdcf0), true, outputTraceWidth);
    if (drawInput)
        drawWaveTrace (g, inputBuffer, plot, gain, juce::Colour (0x00000000), juce::Colour (0x94e0ad66), false, inputTraceWidth);

    const auto labels = plot.withHeight (juce::jmin (plot.getHeight(), 14.0f));
    g.setFont (makeFont ("Avenir Next", 9.6f, juce::Font::bold));
    if (drawInput)
    {
        g.setColour (juce::Colour (0xb2e0ad66));
        g.drawText ("PRE", labels, juce::Justification::centredLeft, true);
    }
    if (drawOutput)
    {
        g.setColour (juce::Colour (0xd19bdcf0));
        g.drawText ("POST", labels, juce::Justification::centredRight, true);
    }
}

void VisualizerComponent::drawWaveTrace (juce::Graphics& g, const juce::AudioBuffer<float>& buffer, juce::Rectangle<float> plot, float gain,
                                         juce::Colour fill, juce::Colour line, bool fills, float thickness)
{
    const auto n = buffer.getNumSamples();
    // About one column per pixel, at least 24 and at most 720. The lower limit also keeps columns
    // - 1 above zero for the division below.
    auto columns = juce::jmin ((int) std::ceil (plot.getWidth()), 720);
    if (columns < 25)
        columns = 24;

    const auto centre = plot.getY() + plot.getHeight() / 2.0f;
    const auto half = waveHalfHeight * plot.getHeight();
    juce::Path maxima;
    auto& lower = waveLower;
    auto& means = waveMeans;
    lower.clear();
    means.clear();

    for (int i = 0; i < columns; ++i)
    {
        // Each column covers the samples its share touches, so neighbours may share one: with 512
        // samples in 372 columns, column 0 takes samples 0 and 1, and column 1 takes 1 and 2. With
        // more columns than samples the ranges repeat samples, and the end is kept at least one
        // past the start so that no column is empty.
        const auto start = juce::jlimit (0, n - 1, (int) std::floor ((double) i * n / columns));
        const auto end = juce::jmax (juce::jmin ((int) std::ceil ((double) (i + 1) * n / columns), n), start + 1);
        // The extremes start at the opposite limits, which works because the values are limited to
        // -1 to 1 and each column has at least one sample.
        auto high = -1.0f, low = 1.0f, sum = 0.0f;
        for (int s = start; s < end; ++s)
        {
            // The limit keeps amplified peaks within the half height that waveRepaintArea counts
            // on.
            const auto value = juce::jlimit (-1.0f, 1.0f, (buffer.getSample (0, s) + buffer.getSample (1, s)) * 0.5f * gain);
            high = juce::jmax (high, value);
            low = juce::jmin (low, value);
            sum += value;
        }
        const auto count = end - start;
        const auto mean = sum / (float) (count < 2 ? 1 : count);
        // Dividing by columns - 1 puts the last point exactly on the plot's right edge.
        const auto x = plot.getX() + plot.getWidth() * (float) i / (float) (columns - 1);

        // Screen y grows downwards, so positive samples are subtracted from the centre.
        const juce::Point<float> top { x, centre - high * half }, bottom { x, centre - low * half }, middle { x, centre - mean * half };
        i == 0 ? maxima.startNewSubPath (top) : maxima.lineTo (top);
        means.push_back (middle);
        lower.push_back (bottom);
    }

    if (fills)
    {
        // The first fill lies between the maxima and the centre line. It works on a copy, because
        // the maxima are needed once more for the envelope.
        auto area = maxima;
        area.lineTo (plot.getRight(), centre);
        area.lineTo (plot.getX(), centre);
        area.closeSubPath();
        g.setColour (fill);
        g.fillPath (area);

        auto envelope = maxima;
        // The minima are added from right to left, so the outline runs along the top and back
        // along the bottom without crossing itself.
        for (auto it = lower.rbegin(); it != lower.rend(); ++it)
            envelope.lineTo (*it);
        envelope.closeSubPath();
        g.setColour (fill.withMultipliedAlpha (0.52f));
        g.fillPath (envelope);
    }

    // The means as a glow (a faint wide stroke under the line), drawn in one pass over its pixels.
    const GlowTrace::Layer layers[] { { thickness + glowWidening, line.withAlpha ((juce::uint8) 0x33) }, { thickness, line } };
    const auto phase = GlowTrace::devicePhaseOf (*this, g.getInternalContext().getPhysicalPixelScaleFactor());
    // The output, the trace with fills, uses drawer 0 and the input drawer 1. The points belong to
    // vectors that the next trace clears, so they have to be drawn before this method is called
    // again.
    waveGlow[fills ? 0 : 1].draw (g, means.data(), (int) means.size(), layers, 2, phase);
}

void VisualizerComponent::drawMorphView (juce::Graphics& g, juce::Rectangle<float> plot)
{
    const auto W = plot.getWidth(), H = plot.getHeight(), T = plot.getY();
    const auto position = currentMorphPosition();
    // The ring index of the oldest entry: with a write position of 5 and 3 entries it is 2, and
    // entryAt runs through 2, 3 and 4. For a full ring it is the write position itself.
    const auto oldest = (trailWrite - trailCount + 2 * trailLength) % trailLength;
    auto entryAt = [&] (int k) -> const TrailEntry& { return morphTrail[(size_t) ((oldest + k) % trailLength)]; };

    // Below 1 the response has two corners, so the position is drawn on a single A to B line;
    // otherwise it is a point in the plane of X and Y.
    if (juce::roundToInt (plainValue (Reading::morphCount, 0.0f)) < 1)
    {
        // The line runs from 10% to 90% of the plot's width, 16% of its height above the bottom.
        // In a plot 372 wide it goes from 51.2 to 348.8, and a position of 0.5 lands at 200.
        const auto S = 14.0f + 0.1f * W, E = 14.0f + 0.9f * W, Y = T + H - 0.16f * H;
        const auto P = S + position[0] * (E - S);

        const auto& catalogue = getModelCatalogue();
        auto nameOf = [&] (Reading model, const char* fallback)
        {
            // Without a catalogue there is nothing to index, so the plain letter is used;
            // otherwise the index is held within the list.
            if (catalogue.empty())
                return juce::String (fallback);
            return juce::String (catalogue[(size_t) juce::jlimit (0, (int) catalogue.size() - 1, juce::roundToInt (plainValue (model, 0.0f)))].path);
        };

        strokeSegment (g, { S, Y }, { E, Y }, juce::Colour (0x26dbe6f5), 2.0f);
        strokeSegment (g, { S, Y }, { P, Y }, juce::Colour (0x7369c8e8), 3.2f);
        strokeSegment (g, { P, Y }, { E, Y }, juce::Colour (0x40e0ad66), 2.2f);

        // A path needs two points to show. All its points share one y, so the trail appears as the
        // stretch of the line covered lately.
        if (trailCount >= 2)
        {
            juce::Path path;
            for (int k = 0; k < trailCount; ++k)
            {
                const juce::Point<float> p { S + entryAt (k).x * (E - S), Y };
                k == 0 ? path.startNewSubPath (p) : path.lineTo (p);
            }
            g.setColour (juce::Colour (0x47e0ad66));
            g.strokePath (path, juce::PathStrokeType (4.0f));
            g.setColour (juce::Colour (0xd169c8e8));
            g.strokePath (path, juce::PathStrokeType (1.6f));
        }

        auto dot = [&] (float x, float diameter, juce::Colour colour)
        {
            g.setColour (colour);
            g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre ({ x, Y }));
        };
        dot (S, 14.0f, juce::Colour (0xbfe0ad66));
        dot (E, 14.0f, juce::Colour (0xbf9bdcf0));
        // The wide, faint disc goes under the small bright one, which gives the position its halo.
        dot (P, 20.0f, juce::Colour (0x3369c8e8));
        dot (P, 9.0f, juce::Colours::white.withAlpha ((juce::uint8) 0xf5));

        g.setColour (juce::Colour (0xf294a3ae));
        g.setFont (makeFont ("Avenir Next", 10.0f, juce::Font::bold));
        g.drawText (nameOf (Reading::model000, "A"), juce::Rectangle<float> (S - 70.0f, Y + 8.0f, 140.0f, 14.0f).toNearestInt(), juce::Justification::centred, true);
        g.drawText (nameOf (Reading::model100, "B"), juce::Rectangle<float> (E - 70.0f, Y + 8.0f, 140.0f, 14.0f).toNearestInt(), juce::Justification::centred, true);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xe0));
        g.drawText (abCaption (position[0]), juce::Rectangle<float> (22.0f, T + 6.0f, W - 16.0f, 14.0f), juce::Justification::centredRight, true);
        return;
    }

    // This leaves out the position's dot as well, until the trail has two entries.
    if (trailCount < 2)
        return;

    // Y is turned over, so that 1 is at the plot's top and 0 at its bottom.
    auto place = [&] (float x, float y) { return juce::Point<float> { 14.0f + x * W, T + H - y * H }; };
    juce::Path path;
    for (int k = 0; k < trailCount; ++k)
        k == 0 ? path.startNewSubPath (place (entryAt (k).x, entryAt (k).y)) : path.lineTo (place (entryAt (k).x, entryAt (k).y));
    g.setColour (juce::Colour (0x4ce0ad66));
    g.strokePath (path, juce::PathStrokeType (4.0f));
    g.setColour (juce::Colour (0xcc69c8e8));
    g.strokePath (path, juce::PathStrokeType (1.6f));

    for (int k = 0; k < trailCount; ++k)
    {
        // Fading shrinks a dot as well as dimming it: the radius goes from 5 at full brightness
        // towards 2.5, and the alpha from 0.55 towards 0. Below 0.05 a dot is too faint to be
        // worth drawing.
        const auto b = juce::jlimit (0.0f, 1.0f, entryAt (k).brightness);
        if (b < 0.05f)
            continue;
        const auto r = 2.5f + 2.5f * b;
        g.setColour (juce::Colour (0xff9bdcf0).withAlpha (alphaByte (0.55f * b)));
        g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (place (entryAt (k).x, entryAt (k).y)));
    }

    // Drawn last, so that the trail doesn't cover the current position.
    const auto current = place (position[0], position[1]);
    g.setColour (juce::Colour (0x3369c8e8));
    g.fillEllipse (juce::Rectangle<float> (20.0f, 20.0f).withCentre (current));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xf2));
    g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (current));
}

void VisualizerComponent::drawFilterResponse (juce::Graphics& g, float x, float y, float width, float height)
{
    // responseInputs turns the model choices into indices of the catalogue, and an empty one has
    // no entry for them.
    if (getModelCatalogue().empty())
        return;

    // A paint can come before the first tick, or right after a change of mode or activity.
    // Computing here spares it from showing old curves, and the next tick then compares against
    // this result.
    if (! responseValid)
    {
        response.update (responseInputs (120));
        responseValid = true;
    }

    const auto& dry = response.getDry();
    const auto& driven = response.getDriven();
    if (driven.empty())
        return;

    // Sits 15/57 of the height below the top, which is 40 pixels in a plot 152 high.
    const auto zeroDbY = y + height * 15.0f / 57.0f;
    g.setColour (juce::Colour (0x335cbeff));
    g.fillRect (x, zeroDbY, width, 1.0f);

    juce::Path dryPath, drivenPath;
    const auto n = (int) driven.size();
    for (int i = 0; i < n; ++i)
    {
        // The larger-of keeps a single point from dividing by zero; it is placed at the left edge.
        const auto px = x + width * (float) i / (float) juce::jmax (n - 1, 1);
        const juce::Point<float> d { px, FilterResponseCurves::magnitudeToY (dry[(size_t) i], y, height) };
        // The loop counts the driven points and reads the dry ones by the same index, so both
        // lists must have the same length.
        const juce::Point<float> v { px, FilterResponseCurves::magnitudeToY (driven[(size_t) i], y, height) };
        i == 0 ? dryPath.startNewSubPath (d) : dryPath.lineTo (d);
        i == 0 ? drivenPath.startNewSubPath (v) : drivenPath.lineTo (v);
    }

    // Set by the last tick, so the style matches the number of points the curve was computed with.
    const auto moving = wasMoving;
    // The dry curve is drawn before the driven one and therefore lies beneath it.
    if (response.isDriveShown())
    {
        g.setColour (juce::Colour (0x5590b7d8));
        g.strokePath (dryPath, juce::PathStrokeType (moving ? 0.9f : 1.15f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // During a movement the curve has fixed colours and thinner strokes, and the blending of the
    // corner colours is skipped.
    if (moving)
    {
        g.setColour (juce::Colour (0x5c69c8e8));
        g.strokePath (drivenPath, roundStroke (3.3f));
        g.setColour (juce::Colour (0xe09bdcf0));
        g.strokePath (drivenPath, roundStroke (1.45f));
        return;
    }

    // At rest the colour follows the corners' weights, so it shows which models shape the curve.
    // The wide, faint stroke is the glow, and the lightened one on top is the line itself.
    const auto blend = FilterResponseCurves::blendColour (response.getWeights(), response.getCornerCount());
    g.setColour (blend.withAlpha ((juce::uint8) 0x57));
    g.strokePath (drivenPath, roundStroke (3.8f));
    g.setColour (visualizerLightened (blend).withAlpha ((juce::uint8) 0xeb));
    g.strokePath (drivenPath, roundStroke (1.7f));
}
} // namespace kelo::ui
