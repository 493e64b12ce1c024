// The step visualisation strip of the live guide card: per step, live band levels, model
// responses, the filter sketch with live traces, pre/post traces, movement lanes, route lanes or
// stereo meters. The numbers come from WizardVisualisationMath.cpp; this file reads and draws.
#include "ui/wizard/WizardStepVisualisation.h"

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/wizard/WizardLanePreview.h"
#include "ui/wizard/WizardModelResponse.h"
#include "ui/wizard/WizardPaintingGeometry.h"
#include "ui/wizard/WizardSliders.h"

namespace tavo::ui
{
namespace
{
    // Has no alpha byte, so each drawing puts its own on top: 0x3d shifted left by 24 and combined
    // with this gives 0x3d314557.
    constexpr juce::uint32 gridRgb = 0x314557;
    constexpr juce::uint32 textColour = 0xffe8eef2;
    constexpr juce::uint32 visualisationCaptionColour = 0xff94a3ae;

    juce::Colour rgbWithAlpha (juce::uint32 rgb, juce::uint8 alpha)
    {
        // The mask drops whatever the top byte of rgb holds, so alpha alone decides the opacity:
        // 0xffb56a with 0xf5 becomes 0xf5ffb56a.
        return juce::Colour (((juce::uint32) alpha << 24) | (rgb & 0x00ffffffu));
    }

    juce::Font stripFont (float height, bool bold = true)
    {
        return kelo::ui::makeFont ("Avenir Next", height, bold ? juce::Font::bold : juce::Font::plain);
    }

    // A path without a line segment is left alone.
    void stroke (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float thickness)
    {
        if (path.isEmpty())
            return;
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // Draws one line fewer than divisions and none on the edges: 6 divisions of a 300 pixel width
    // give lines at 50, 100, 150, 200 and 250.
    void verticalLines (juce::Graphics& g, juce::Rectangle<float> inner, juce::uint32 argb, int divisions)
    {
        g.setColour (juce::Colour (argb));
        for (int k = 1; k < divisions; ++k)
        {
            const float x = inner.getX() + inner.getWidth() * (float) k / (float) divisions;
            g.drawLine (x, inner.getY(), x, inner.getBottom(), 1.0f);
        }
    }

    // Draws in the colour the graphics context already has, so the caller must set it first.
    void horizontalLine (juce::Graphics& g, juce::Rectangle<float> inner, float y)
    {
        g.drawLine (inner.getX(), y, inner.getRight(), y, 1.0f);
    }

    void horizontalQuarters (juce::Graphics& g, juce::Rectangle<float> inner, juce::uint32 argb)
    {
        g.setColour (juce::Colour (argb));
        for (int k = 1; k < 4; ++k)
            horizontalLine (g, inner, inner.getY() + inner.getHeight() * (float) k / 4.0f);
    }

    // A caption along the top of the inner area, on the right.
    void topRightCaption (juce::Graphics& g, juce::Rectangle<float> inner, const juce::String& text, juce::Colour colour,
                          float fontHeight, float boxHeight)
    {
        g.setColour (colour);
        g.setFont (stripFont (fontHeight));
        // The box is cut to the inner height, so a very low strip does not push the caption below
        // its area.
        g.drawText (text, inner.withHeight (juce::jmin (inner.getHeight(), boxHeight)).toNearestInt(),
                    juce::Justification::centredRight, true);
    }

    void drawChipFrame (juce::Graphics& g, juce::Rectangle<float> chip, juce::Colour colour)
    {
        g.setColour (juce::Colour (0xdd0f171fu));
        g.fillRoundedRectangle (chip, 3.0f);
        // The cast selects the withAlpha overload that takes 0 to 255; the other one takes a float
        // from 0 to 1.
        g.setColour (colour.withAlpha ((juce::uint8) 0xb8));
        g.drawRoundedRectangle (chip, 3.0f, 0.8f);
    }
} // namespace

//==============================================================================
void drawTraceLegendChip (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, juce::Colour colour,
                          int index)
{
    const auto chip = traceChipBounds (area, index);
    drawChipFrame (g, chip, colour);
    g.setColour (juce::Colour (textColour));
    g.setFont (stripFont (8.5f));
    g.drawText (label, juce::Rectangle<int> (juce::roundToInt (chip.getX()), juce::roundToInt (chip.getY()), 36, 15),
                juce::Justification::centred, true);
}

void drawSpectrumLegendChip (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& label, juce::Colour colour,
                             float x)
{
    const auto chip = bandChipBounds (area, x);
    drawChipFrame (g, chip, colour);
    g.setColour (juce::Colour (textColour));
    g.setFont (stripFont (7.8f));
    g.drawText (label, chip, juce::Justification::centred, true);
}

void drawStereoMeterBar (juce::Graphics& g, juce::Colour colour, const juce::String& label, juce::Rectangle<float> bar,
                         float fraction)
{
    g.setColour (juce::Colour (0xff1a2a34u));
    g.fillRoundedRectangle (bar, 4.0f);
    g.setColour (colour.withAlpha ((juce::uint8) 0xdb));
    // Painted over the full-length track, so the uncovered part of the track shows the rest of the
    // range.
    g.fillRoundedRectangle (stereoMeterFill (bar, fraction), 4.0f);

    const auto r = bar.toNearestInt();
    g.setColour (juce::Colour (textColour));
    g.setFont (stripFont (8.5f));
    // Insets the label by 4 pixels on each side; a bar narrower or lower than 8 pixels gives an
    // empty box instead of a negative size.
    g.drawText (label, juce::Rectangle<int> (r.getX() + 4, r.getY() + 4, juce::jmax (r.getWidth() - 8, 0),
                                             juce::jmax (r.getHeight() - 8, 0)),
                juce::Justification::centredBottom, true);
}

//==============================================================================
WizardDisplayAudio readWizardDisplayAudio (SoundWizardComponent& wizard, bool drivePair)
{
    // Both kinds of read fill the same two buffers of the wizard, so a later read replaces what an
    // earlier one left. A drawing has to use the buffers before anything reads again.
    auto& in = wizard.inputDisplayBuffer;
    auto& out = wizard.outputDisplayBuffer;
    WizardDisplayAudio audio;
    if (drivePair)
    {
        // Leaves displayAudioLastSeen alone, so the newest-audio reader keeps its own place across
        // drive reads.
        audio.read = wizard.processor.readAudioSnapshot (in, out);
    }
    else
    {
        audio.read = wizard.processor.readNewestAudio (in, out, wizard.displayAudioLastSeen);
        if (! audio.read)
        {
            // Nothing new since the last read (or the buffers hold the drive pair): read again as
            // a reader that has not seen the last block. Publications only grow, so one below
            // what was seen is never current; this fails only without newest audio, or busy.
            auto unseen = wizard.displayAudioLastSeen - 1u;
            audio.read = wizard.processor.readNewestAudio (in, out, unseen);
            // Moves the mark when the second read succeeds; after a failure the next call starts
            // from the same place.
            if (audio.read)
                wizard.displayAudioLastSeen = unseen;
        }
    }

    // The louder of the two buffers counts, so one gain derived from it can serve both traces and
    // keep their relative size.
    audio.peak = juce::jmax (bufferPeakMagnitude (in), bufferPeakMagnitude (out));
    audio.live = isWizardAudioLive (audio.read, audio.peak);
    return audio;
}

// Prefers the value of a slider on the current step over the processor's parameter, so the sketch
// follows what the slider shows. The constants apply when the parameter cannot be read.
WizardFilterSketch currentFilterSketch (const SoundWizardComponent& wizard)
{
    auto& processor = wizard.processor;
    const auto current = [&] (const char* id, float constant)
    { return wizard.wizardParameterValue (id, readParameterValue (processor, id, constant)); };
    return makeFilterSketch (current ("cutoff", 1000.0f), current ("resonance", 0.28f), current ("morphIntensity", 1.0f));
}

//==============================================================================
float SoundWizardComponent::wizardParameterValue (const juce::String& parameterId, float fallback) const
{
    // The first slot with this id wins. Slots with an empty id are unused and are skipped, so
    // asking for an empty id returns the fallback.
    for (size_t slot = 0; slot < sliderSpecs.size(); ++slot)
    {
        if (sliderSpecs[slot].parameterId.isEmpty() || sliderSpecs[slot].parameterId != parameterId)
            continue;
        // The widget's own value comes first, since the spec keeps the value from the time the
        // slot was filled.
        if (const auto* slider = sliders[slot].get())
            return (float) slider->getValue();
        return (float) sliderSpecs[slot].value;
    }
    return fallback;
}

float SoundWizardComponent::slotMorphWeight (int slot) const
{
    // Each axis is limited to 0 to 1 before the weight is computed, and it too prefers a slider on
    // the current step over the parameter.
    const auto axis = [this] (const char* id)
    { return juce::jlimit (0.0f, 1.0f, wizardParameterValue (id, readParameterValue (processor, id, 0.0f))); };
    return morphSlotWeight (slot, filterCount, axis ("morph"), axis ("morphY"), axis ("morphZ"));
}

//==============================================================================
namespace
{
    // Whether the live spectra are drawn over audio just read into the wizard's buffers.
    bool spectraShown (const WizardDisplayAudio& audio, const juce::AudioBuffer<float>& input)
    {
        // Besides live audio the input needs a channel and enough samples for the band analysis.
        // drawLiveSpectra and stepVisualisationIsStill share this test, so that both decide alike
        // for the same audio.
        return audio.live && input.getNumChannels() >= 1 && input.getNumSamples() >= wizardBandMinimumSamples;
    }
} // namespace

// Returns false with nothing drawn when there is no usable audio, which lets the caller put a
// caption there instead.
bool SoundWizardComponent::drawLiveSpectra (juce::Graphics& g, juce::Rectangle<float> area)
{
    const auto audio = readWizardDisplayAudio (*this, false);
    // Taken after the read above, which fills the buffer and may change its length.
    const int n = inputDisplayBuffer.getNumSamples();
    if (! spectraShown (audio, inputDisplayBuffer))
        return false;

    // JUCE reports a rate of 0 until the processor has been prepared; the lower limit turns that
    // into 8000. stepVisualisationKey uses the same expression, and the two must stay equal for
    // the key to match the picture.
    const double rate = juce::jmax (processor.getSampleRate(), 8000.0);
    const auto inputPath = buildSpectrumPath (inputDisplayBuffer, rate, n, area, bandTables);
    const auto outputPath = buildSpectrumPath (outputDisplayBuffer, rate, n, area, bandTables);

    // Each trace is stroked twice, a wide faint line first and a narrow strong one over it, which
    // gives a soft glow. The output comes second and so lies over the input.
    stroke (g, inputPath, juce::Colour (0x33b9c7d2u), 4.0f);
    stroke (g, inputPath, juce::Colour (0xd1b9c7d2u), 1.4f);
    stroke (g, outputPath, juce::Colour (0x3379d7ffu), 5.0f);
    stroke (g, outputPath, juce::Colour (0xf079d7ffu), 1.8f);

    drawSpectrumLegendChip (g, area, "LIVE IN", juce::Colour (0xffb9c7d2u), area.getX() + 2.0f);
    drawSpectrumLegendChip (g, area, "LIVE OUT", juce::Colour (0xff79d7ffu), area.getX() + 52.0f);
    return true;
}

// Tells before painting whether the strip will stay unchanged. For the live bands it reads the
// audio, which also leaves the buffers filled for stepVisualisationKey; the other drawings are
// decided by their kind alone.
bool SoundWizardComponent::stepVisualisationIsStill (const juce::String& stepName)
{
    const auto drawing = stripDrawingFor (stepName);
    return drawing == WizardStripDrawing::none
           || (drawing == WizardStripDrawing::liveBands && ! spectraShown (readWizardDisplayAudio (*this, false), inputDisplayBuffer));
}

// Builds a value that changes when the picture would. It reads no audio itself, so for moving live
// bands the buffers must already hold the block that is to be drawn, as they do after
// stepVisualisationIsStill.
std::uint64_t SoundWizardComponent::stepVisualisationKey (const juce::String& stepName, juce::Rectangle<float> box,
                                                          bool still) const
{
    LiveCardKey key;
    key.add (stepName).add (box).add (still);
    // A still strip depends on the step name and the box, so the samples are left out and new
    // quiet blocks do not change the key.
    if (still)
        return key.get();
    // The other moving drawings follow the engine, the sliders or the parameters as well.
    if (stripDrawingFor (stepName) != WizardStripDrawing::liveBands)
        return liveCardPartAlwaysMoving;

    // The spectra as drawLiveSpectra builds them: from the rate and the buffers just read. After
    // the audio stops the newest block stays readable, and the same samples draw the same picture.
    const double rate = juce::jmax (processor.getSampleRate(), 8000.0);
    key.add (&rate, sizeof (rate));
    for (const auto* buffer : { &inputDisplayBuffer, &outputDisplayBuffer })
    {
        // The dimensions go in ahead of the samples, because the same bytes could otherwise stand
        // for one channel of 512 samples or two channels of 256.
        key.add (buffer->getNumChannels()).add (buffer->getNumSamples());
        for (int ch = 0; ch < buffer->getNumChannels(); ++ch)
            key.add (buffer->getReadPointer (ch), sizeof (float) * (size_t) buffer->getNumSamples());
    }
    return key.get();
}

// Returns true when the strip is still and false when it has to be painted again as its sources
// move. The answer has the same meaning as that of stepVisualisationIsStill, so a new drawing kind
// must be handled in both.
bool SoundWizardComponent::drawStepVisualisation (juce::Graphics& g, const juce::String& stepName, juce::Rectangle<float> box)
{
    // Opaque: the window's paint leaves out the backdrop under its inside.
    g.setColour (juce::Colour (0xff0a1017u));
    g.fillRoundedRectangle (box, wizardStepVisualisationCornerRadius);
    g.setColour (juce::Colour (0xff263b48u));
    // The half pixel inset keeps the 1 pixel outline inside the box: its centre line runs 0.5 from
    // the edge, so the stroke covers 0 to 1.
    g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f, juce::jmax (box.getWidth() - 1.0f, 0.0f),
                            juce::jmax (box.getHeight() - 1.0f, 0.0f), wizardStepVisualisationCornerRadius, 1.0f);

    // The margins are 12 pixels left and right and 10 above and below; a box smaller than that
    // gives an empty area, not a negative one.
    const juce::Rectangle<float> inner (box.getX() + 12.0f, box.getY() + 10.0f, juce::jmax (box.getWidth() - 24.0f, 0.0f),
                                        juce::jmax (box.getHeight() - 20.0f, 0.0f));

    switch (stripDrawingFor (stepName))
    {
        // drawStripBands returns true when it drew moving spectra, so its answer is negated to
        // mean still.
        case WizardStripDrawing::liveBands:      return ! drawStripBands (g, inner);
        case WizardStripDrawing::modelResponses: drawStripModelResponses (g, inner, stepName); break;
        case WizardStripDrawing::filterSketch:   drawStripFilterSketch (g, inner, stepName); break;
        case WizardStripDrawing::prePostTraces:  drawStripPrePostTraces (g, inner, stepName); break;
        case WizardStripDrawing::lanePreviews:   drawStripLanePreviews (g, inner); break;
        case WizardStripDrawing::routeLanes:     drawStripRouteLanes (g, inner); break;
        case WizardStripDrawing::stereoMeters:   drawStripStereoMeters (g, inner); break;
        case WizardStripDrawing::none:           return true;
    }
    // The other drawings follow the engine, the sliders or the parameters on every paint.
    return false;
}

//==============================================================================
bool SoundWizardComponent::drawStripBands (juce::Graphics& g, juce::Rectangle<float> inner)
{
    verticalLines (g, inner, ((juce::uint32) 0x3d << 24) | gridRgb, 6);
    horizontalQuarters (g, inner, ((juce::uint32) 0x33 << 24) | gridRgb);

    if (drawLiveSpectra (g, inner))
        return true;

    g.setColour (juce::Colour (visualisationCaptionColour));
    g.setFont (stripFont (8.7f));
    // The text may wrap to two lines and be squeezed to 72 percent of its width before it is cut
    // short.
    g.drawFittedText (stepVisualisationCaption ("Source", false), inner.toNearestInt(), juce::Justification::centred, 2, 0.72f);
    return false;
}

void SoundWizardComponent::drawStripModelResponses (juce::Graphics& g, juce::Rectangle<float> inner,
                                                    const juce::String& stepName)
{
    horizontalQuarters (g, inner, ((juce::uint32) 0x4c << 24) | gridRgb);

    // Keeps the count within the eight entries of weights; a filterCount below 2 still draws two
    // curves.
    const int n = juce::jlimit (2, 8, filterCount);
    // Starts at zero, so slots from n upwards carry no weight when the array goes to
    // buildCombinedResponsePath.
    std::array<float, 8> weights {};
    for (int s = 0; s < n; ++s)
        weights[(size_t) s] = slotMorphWeight (s);

    const float x = inner.getX() + 2.0f, y = inner.getY() + 4.0f;
    const float w = juce::jmax (inner.getWidth() - 4.0f, 0.0f), h = juce::jmax (inner.getHeight() - 8.0f, 0.0f);
    for (int s = 0; s < n; ++s)
    {
        const float weight = weights[(size_t) s];
        const auto colour = juce::Colour (wizardSlotColour (s));
        const auto path = buildModelResponsePath (slotModels[(size_t) s], x, y, w, h);
        // The weight sets both opacity and width, so a heavier slot stands out. At weight 0.5 the
        // wide line has alpha 0.19 and 4.5 pixels, the narrow one alpha 0.62 and 1.6 pixels.
        stroke (g, path, colour.withAlpha (0.08f + 0.22f * weight), 3.0f + 3.0f * weight);
        stroke (g, path, colour.withAlpha (0.28f + 0.68f * weight), 1.0f + 1.2f * weight);
    }

    // Drawn after the single curves, so the combined response lies on top of them.
    const auto combined = buildCombinedResponsePath (weights, slotModels, n, inner);
    stroke (g, combined, accentColour.withAlpha ((juce::uint8) 0x2e), 6.0f);
    stroke (g, combined, accentColour.withAlpha ((juce::uint8) 0xeb), 2.2f);

    // The spectra go over the curves in an area 2 pixels shorter at the top and bottom. The
    // caption appears just when they could not be drawn.
    if (! drawLiveSpectra (g, { inner.getX(), inner.getY() + 2.0f, inner.getWidth(), juce::jmax (inner.getHeight() - 4.0f, 0.0f) }))
        topRightCaption (g, inner, stepVisualisationCaption (stepName, false), juce::Colour (0xc294a3aeu), 7.8f, 15.0f);

    // The chips come last so that no curve or spectrum covers their numbers.
    for (int i = 0; i < n; ++i)
    {
        const auto chip = slotChipBounds (i, n, inner);
        const auto colour = juce::Colour (wizardSlotColour (i));
        g.setColour (juce::Colour (0xdd101820u));
        g.fillRoundedRectangle (chip, 4.0f);
        g.setColour (colour.withAlpha ((juce::uint8) 0x52));
        // Fills part of the chip from the left according to the slot's weight, between the dark
        // base and the outline, so the outline stays whole.
        g.fillRoundedRectangle (chip.withWidth (slotChipBarWidth (weights[(size_t) i])), 4.0f);
        g.setColour (colour.withAlpha ((juce::uint8) 0xb8));
        g.drawRoundedRectangle (chip, 4.0f, 1.0f);
        g.setColour (juce::Colour (textColour));
        g.setFont (stripFont (9.5f));
        g.drawText (juce::String (i + 1), chip.toNearestInt(), juce::Justification::centred, true);
    }
}

void SoundWizardComponent::drawStripFilterSketch (juce::Graphics& g, juce::Rectangle<float> inner,
                                                  const juce::String& stepName)
{
    verticalLines (g, inner, ((juce::uint32) 0x33 << 24) | gridRgb, 5);

    // The sketch goes in before the audio traces and so stays behind them.
    const auto sketch = buildFilterSketchPath (currentFilterSketch (*this), inner);
    stroke (g, sketch, juce::Colour (0x217ed6a5u), 5.0f);
    stroke (g, sketch, juce::Colour (0x947ed6a5u), 1.8f);

    const auto audio = readWizardDisplayAudio (*this, false);
    // The peak is used for the gain when the audio is live; otherwise the gain is 1. Input and
    // output share it, so their heights can be compared.
    const float gain = audio.live ? stripTraceGain (stepName, audio.peak) : 1.0f;
    const auto inputPath = buildTracePath (inputDisplayBuffer, audio.live, inner, gain);
    const auto outputPath = buildTracePath (outputDisplayBuffer, audio.live, inner, gain);
    stroke (g, inputPath, juce::Colour (0x33b9c7d2u), 4.0f);
    stroke (g, inputPath, juce::Colour (0x94b9c7d2u), 1.4f);
    stroke (g, outputPath, juce::Colour (0x3879d7ffu), 5.0f);
    stroke (g, outputPath, juce::Colour (0xeb79d7ffu), 2.0f);

    drawTraceLegendChip (g, inner, "IN", juce::Colour (0xffb9c7d2u), 0);
    drawTraceLegendChip (g, inner, "OUT", juce::Colour (0xff79d7ffu), 1);

    // The caption stands in for the missing traces and is left out once live audio is drawn.
    if (! audio.live)
        topRightCaption (g, inner, stepVisualisationCaption (stepName, false), juce::Colour (visualisationCaptionColour), 8.5f, 16.0f);
}

void SoundWizardComponent::drawStripPrePostTraces (juce::Graphics& g, juce::Rectangle<float> inner, const juce::String& stepName)
{
    const bool drive = stepName == "Drive";
    const juce::uint32 outputRgb = drive ? 0xffb56a : 0x79d7ff;
    // The Drive step reads its matching input and output snapshot, while other steps take the
    // newest block. The same flag picks the output colour above.
    const auto audio = readWizardDisplayAudio (*this, drive);
    const float gain = audio.live ? stripTraceGain (stepName, audio.peak) : 1.0f;

    verticalLines (g, inner, ((juce::uint32) 0x3d << 24) | gridRgb, 6);
    g.setColour (juce::Colour (((juce::uint32) 0x6b << 24) | gridRgb));
    horizontalLine (g, inner, inner.getY() + inner.getHeight() * 0.5f);

    const auto inputPath = buildTracePath (inputDisplayBuffer, audio.live, inner, gain);
    const auto outputPath = buildTracePath (outputDisplayBuffer, audio.live, inner, gain);
    // Without live audio both traces are dimmed: the input falls from alpha 0x9e to 0x33 and the
    // output from 0xf5 to 0x52.
    stroke (g, inputPath, juce::Colour (audio.live ? 0x9eb9c7d2u : 0x33b9c7d2u), 1.4f);
    stroke (g, outputPath, rgbWithAlpha (outputRgb, audio.live ? 0xf5 : 0x52), 2.0f);

    // Drawn with or without live audio, unlike in the filter sketch; the live flag changes its
    // wording and colour.
    topRightCaption (g, inner, stepVisualisationCaption (stepName, audio.live),
                     juce::Colour (audio.live ? 0xff86f0d1u : visualisationCaptionColour), 8.7f, 17.0f);
}

void SoundWizardComponent::drawStripLanePreviews (juce::Graphics& g, juce::Rectangle<float> inner)
{
    verticalLines (g, inner, ((juce::uint32) 0x47 << 24) | gridRgb, 8);
    g.setColour (juce::Colour (((juce::uint32) 0x7a << 24) | gridRgb));
    horizontalLine (g, inner, inner.getY() + inner.getHeight() * 0.5f);

    // The shapes as the message thread last set them: both lanes of this frame see one version.
    const auto settings = readMovementSettings ([this] (const juce::String& id, float fallback)
                                                { return readParameterValue (processor, id, fallback); });
    // Both lanes get this one context, so they share the same shapes and the same bipolar, invert,
    // hard step and amount settings.
    const WizardLanePreviewContext context { g, *this, inner, processor.movementShape.values(), processor.customLfoShape.values(),
                                             settings.bipolar, settings.invert, settings.hardSteps, settings.amount };

    // The first lane hangs 3 pixels below the top edge. The second starts 20 pixels above the
    // bottom edge and is drawn in advanced mode alone, matching the second lane's slider in
    // rebuildStep.
    drawMovementLanePreview (context, laneSource1, 0, laneDestination1, juce::Colour (0xff79d7ffu), inner.getY() + 3.0f);
    if (advanced)
        drawMovementLanePreview (context, laneSource2, 1, laneDestination2, juce::Colour (0xffbe90ffu),
                                 inner.getBottom() - 20.0f);
}

void SoundWizardComponent::drawStripRouteLanes (juce::Graphics& g, juce::Rectangle<float> inner)
{
    // The layout gets a function for reading parameters instead of the processor, and returns
    // finished bounds, bars, colours and texts, so that the loop below just paints.
    const auto lanes = layoutRouteLanes (inner, [this] (const juce::String& id, float fallback)
                                         { return readParameterValue (processor, id, fallback); });
    for (const auto& lane : lanes)
    {
        g.setColour (juce::Colour (0xff1a2a34u));
        g.fillRoundedRectangle (lane.bounds, 4.0f);
        // A lane with route 0 or less has no bar and gets dimmer, plain text. Both branches must
        // set colour and font, because the drawText after them uses whichever was set last.
        if (lane.route > 0)
        {
            g.setColour (juce::Colour (lane.barColour));
            g.fillRoundedRectangle (lane.bar, 4.0f);
            g.setColour (juce::Colour (textColour));
            g.setFont (stripFont (8.5f));
        }
        else
        {
            g.setColour (juce::Colour (0x8c94a3aeu));
            g.setFont (stripFont (8.5f, false));
        }
        g.drawText (lane.text, lane.textArea, juce::Justification::centredLeft, true);
    }
}

void SoundWizardComponent::drawStripStereoMeters (juce::Graphics& g, juce::Rectangle<float> inner)
{
    const auto& meters = processor.getEngineMeters();
    // Each meter is read once and handed to the layout, so the label and the bar length of one
    // paint come from the same value.
    const auto layout = layoutStereoMeters (inner, meters.stereoWidth.get(), meters.stereoCorrelation.get());
    drawStereoMeterBar (g, juce::Colour (0xff7fc8ffu), layout.leftLabel, layout.left, layout.leftFraction);
    drawStereoMeterBar (g, juce::Colour (0xff86f0d1u), layout.rightLabel, layout.right, layout.rightFraction);
}
} // namespace tavo::ui
