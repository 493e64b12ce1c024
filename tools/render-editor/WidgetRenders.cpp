/*
 * Paints the editor's small displays and previews straight into images, with made-up data in place
 * of a processor. Each widget is built, fed through its setters or public fields, and handed to
 * the Writer, which draws it at one size and saves it; the same object is often passed again at a
 * smaller size. No window is opened and no messages are pumped, so what a widget shows must be set
 * up before it is written. A full run asks for 36 PNGs, and the Writer's failure count is the
 * result.
 */
#include "tools/render-editor/WidgetRenders.h"

#include "ui/editor/displays/CompressionTransferDisplay.h"
#include "ui/editor/displays/MeterBar.h"
#include "ui/editor/displays/MorphAxisPanel.h"
#include "ui/editor/displays/PopupOverlay.h"
#include "ui/editor/displays/ReductionHistoryDisplay.h"
#include "ui/editor/displays/ScopeMiniDisplay.h"
#include "ui/editor/displays/SidechainAnalyserDisplay.h"
#include "ui/editor/displays/StereoAnalyzerDisplay.h"
#include "ui/editor/displays/StereoImageMeter.h"
#include "ui/editor/displays/TrimFaderSlider.h"
#include "ui/editor/displays/WaveScopeDisplay.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/modulators/previews/AutomationPreview.h"
#include "ui/kelo/modulators/previews/EnvelopePreview.h"
#include "ui/kelo/modulators/previews/InfoPreview.h"
#include "ui/kelo/modulators/previews/LfoPreview.h"
#include "ui/kelo/modulators/previews/MovementPreview.h"
#include "ui/kelo/modulators/previews/StepSequencerPreview.h"
#include "ui/kelo/modulators/previews/TriggerInfoPreview.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tavo::tools
{
namespace
{
    struct Writer
    {
        juce::File folder;
        int failures = 0;

        // The widget over a dark editor backdrop, as the pages show it.
        void operator() (juce::Component& widget, int w, int h, const juce::String& name)
        {
            widget.setBounds (0, 0, w, h);
            juce::Image image (juce::Image::ARGB, w, h, true);
            {
                // The inner scope ends the Graphics before the image is encoded, so that the
                // drawing is finished by then.
                juce::Graphics g (image);
                g.fillAll (juce::Colour (0xff0d1218));
                widget.paintEntireComponent (g, true);
            }
            const auto file = folder.getChildFile ("widget-" + name + ".png");
            file.deleteFile();
            juce::FileOutputStream stream (file);
            juce::PNGImageFormat png;
            if (! (stream.openedOk() && png.writeImageToStream (image, stream)))
                ++failures;
            std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        }
    };

    // Gives n samples of a sine that spans the given number of cycles. With n at 512 and 3 cycles,
    // a period is about 171 samples; a phase of 0.7 makes the right channel below start at 0.5
    // times sin 0.7, about 0.32.
    std::vector<float> wave (int n, float amplitude, float cycles, float phase)
    {
        std::vector<float> v ((size_t) n);
        for (int i = 0; i < n; ++i)
            v[(size_t) i] = amplitude * std::sin (juce::MathConstants<float>::twoPi * cycles * (float) i / (float) n + phase);
        return v;
    }
} // namespace

int renderDisplayWidgets (const juce::File& folder)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;
    Writer write { folder };

    using namespace tavo::ui;

    MeterBar meter;
    for (int i = 0; i < 30; ++i)
        meter.setLevels ({ MeterBar::proportionForDb (-12.0f), MeterBar::proportionForDb (-4.0f),
                           MeterBar::proportionForDb (-18.0f), MeterBar::proportionForDb (-9.0f) });
    write (meter, 72, 280, "meter");
    write (meter, 40, 140, "meter-small");

    TrimFaderSlider fader;
    fader.setLookAndFeel (&lookAndFeel);
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 84, 22);
    // On this range zero lies two thirds of the way up, and the -3.5 set below a little lower, at
    // about 57 percent.
    fader.setRange (-24.0, 12.0, 0.01);
    fader.centreZero = true;
    fader.accent = juce::Colour (0xff86f0d1);
    fader.setValue (-3.5);
    write (fader, 96, 300, "trim-fader");
    write (fader, 60, 90, "trim-fader-small");
    fader.setLookAndFeel (nullptr);

    ReductionHistoryDisplay history;
    // The sine part moves between 0.5 and 5.5, and four pushes in every 30 get 6 more, which makes
    // four short peaks over the 120 pushes.
    for (int i = 0; i < 120; ++i)
        history.pushReduction (3.0f + 2.5f * std::sin ((float) i * 0.15f) + (i % 30 < 4 ? 6.0f : 0.0f));
    write (history, 300, 130, "reduction-history");
    write (history, 60, 48, "reduction-history-small");

    CompressionTransferDisplay transfer;
    for (int i = 0; i < 12; ++i)
        transfer.updateFromCompressor (-24.0f, 4.0f, 6.0f, 12.0f, 0.8f, 5.0f, true);
    write (transfer, 380, 240, "transfer-curve");
    write (transfer, 200, 110, "transfer-curve-small");

    SidechainSpectrumDisplay spectrum;
    spectrum.showSpectrumB = true;
    for (int i = 0; i < SidechainSpectrumDisplay::bandCount; ++i)
    {
        const auto f = (float) i / 95.0f;
        spectrum.spectrumA[(size_t) i] = juce::jlimit (0.0f, 1.0f, 0.75f - 0.5f * f + 0.08f * std::sin (f * 40.0f));
        spectrum.spectrumB[(size_t) i] = juce::jlimit (0.0f, 1.0f, 0.55f - 0.3f * f + 0.1f * std::cos (f * 23.0f));
        // The depth is a single hump: it peaks at 0.45 near f 0.15, around band 14, and is zero
        // from band 29 on.
        spectrum.targetDepth[(size_t) i] = f < 0.3f ? 0.45f * std::sin (f / 0.3f * juce::MathConstants<float>::pi) : 0.0f;
    }
    write (spectrum, 380, 150, "sidechain-spectrum");
    write (spectrum, 60, 40, "sidechain-spectrum-small");

    WaveScopeDisplay scope;
    scope.accent = juce::Colour (0xffffbf73);
    scope.pointCount = 256;
    for (int i = 0; i < 256; ++i)
    {
        // tanh flattens the left trace, whose peaks stay near 0.77, while the right one is a plain
        // sine up to 0.6 that runs 0.4 radians ahead. The 256 points hold about two periods of
        // each.
        scope.traceLeft[(size_t) i] = 0.8f * std::tanh (2.0f * std::sin ((float) i * 0.05f));
        scope.traceRight[(size_t) i] = 0.6f * std::sin ((float) i * 0.05f + 0.4f);
    }
    // These readings are set by hand and are not worked out from the traces above.
    scope.peakBothDb = -1.9f;
    scope.rmsMidDb = -6.4f;
    write (scope, 380, 170, "wave-scope");
    write (scope, 60, 40, "wave-scope-small");

    // The displays below get raw pointers into these vectors, which are declared first and so
    // outlive them.
    const auto left = wave (512, 0.6f, 3.0f, 0.0f), right = wave (512, 0.5f, 3.0f, 0.7f);
    // The negative amplitude makes this the exact opposite of left, so the two channels add up to
    // zero.
    const auto inverted = wave (512, -0.6f, 3.0f, 0.0f);

    ScopeMiniDisplay mini;
    mini.setSamples (left.data(), right.data(), 512);
    write (mini, 170, 170, "scope-mini");
    write (mini, 46, 46, "scope-mini-small");

    StereoAnalyzerDisplay analyzer;
    analyzer.setSamples (left.data(), right.data(), 512);
    for (int i = 0; i < 40; ++i)
        analyzer.setTargets (0.35f, 0.62f);
    const char* views[] = { "vector", "lissajous", "bars" };
    for (int view = 0; view < 3; ++view)
    {
        analyzer.viewMode = view;
        write (analyzer, 380, 250, juce::String ("stereo-analyzer-") + views[view]);
    }
    // The loop leaves viewMode at 2, so the small picture is taken in the bars view.
    write (analyzer, 102, 78, "stereo-analyzer-small");

    StereoAnalyzerDisplay risky;
    risky.setSamples (left.data(), inverted.data(), 512);
    for (int i = 0; i < 40; ++i)
        risky.setTargets (0.9f, -0.8f);
    write (risky, 380, 250, "stereo-analyzer-phase-risk");

    StereoImageMeter imageMeter;
    for (int i = 0; i < 40; ++i)
        imageMeter.setTargets (0.4f, 0.55f);
    write (imageMeter, 300, 84, "stereo-image-meter");
    write (imageMeter, 58, 42, "stereo-image-meter-small");

    PopupOverlay overlay;
    write (overlay, 120, 80, "popup-overlay");
    MorphAxisPanel morphCard;
    write (morphCard, 320, 120, "morph-axis-card");

    juce::Slider attack, decay, sustain, release;
    const double envelopeValues[] = { 0.2, 0.5, 0.6, 0.4 };
    juce::Slider* envelopeSliders[] = { &attack, &decay, &sustain, &release };
    for (int i = 0; i < 4; ++i)
    {
        envelopeSliders[i]->setRange (0.0, 1.0);
        envelopeSliders[i]->setValue (envelopeValues[i]);
    }
    kelo::ui::EnvelopePreview envelope;
    // The preview holds pointers to the sliders, which are declared earlier and so are destroyed
    // after it.
    envelope.attackSlider = &attack;
    envelope.decaySlider = &decay;
    envelope.sustainSlider = &sustain;
    envelope.releaseSlider = &release;
    write (envelope, 300, 120, "envelope-preview");
    write (envelope, 60, 40, "envelope-preview-small");

    juce::ComboBox shapeBox;
    // Ids start at 1 because juce::ComboBox keeps 0 for no selection.
    for (int i = 1; i <= 54; ++i)
        shapeBox.addItem (juce::String (i), i);
    shapeBox.setSelectedId (52, juce::dontSendNotification);
    juce::Slider startPhase;
    startPhase.setRange (0.0, 1.0);
    startPhase.setValue (0.1);
    kelo::ui::LfoPreview lfo;
    lfo.shapeBox = &shapeBox;
    lfo.phaseSlider = &startPhase;
    write (lfo, 300, 120, "lfo-preview");
    write (lfo, 60, 40, "lfo-preview-small");

    kelo::ui::MovementPreview movement;
    // The product of sine and cosine stays within -1 to 1, so the curve stays between 0.1 and 0.9.
    for (size_t i = 0; i < movement.shape.size(); ++i)
        movement.shape[i] = 0.5f + 0.4f * std::sin ((float) i * 0.012f) * std::cos ((float) i * 0.003f);
    movement.bipolar = true;
    movement.bars = 4;
    movement.playhead = 0.37f;
    movement.outputValue = 0.42f;
    write (movement, 360, 150, "movement-preview");
    write (movement, 60, 40, "movement-preview-small");

    kelo::ui::TriggerInfoPreview triggerGraph;
    triggerGraph.kind = kelo::ui::TriggerPlotKind::lfo;
    triggerGraph.lfoShape = 0;
    triggerGraph.rule = 4;
    triggerGraph.start = 0.3f;
    triggerGraph.end = 0.7f;
    // The labels are separate from the positions, so a change to start or end needs its text
    // changed too.
    triggerGraph.startText = "30%";
    triggerGraph.endText = "70%";
    triggerGraph.now = 0.55f;
    triggerGraph.output = 0.6f;
    triggerGraph.title = "LFO1 signal range";
    triggerGraph.sourceLine = "Trigger 1 listens to LFO1";
    write (triggerGraph, 330, 420, "trigger-preview-graph");

    kelo::ui::TriggerInfoPreview triggerStrip;
    triggerStrip.kind = kelo::ui::TriggerPlotKind::stereo;
    triggerStrip.rule = 0;
    triggerStrip.start = 0.62f;
    triggerStrip.startText = "62%";
    // Unlike the graph above, where now lies between start and end, this value lies below start.
    triggerStrip.now = 0.4f;
    triggerStrip.output = 0.2f;
    write (triggerStrip, 330, 320, "trigger-preview-strip");
    write (triggerStrip, 82, 92, "trigger-preview-small");

    // Sliders cannot be copied or moved, so the vector gets its full size at once and cannot grow
    // later.
    std::vector<juce::Slider> steps (128);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        steps[i].setRange (0.0, 1.0);
        steps[i].setValue (0.5 + 0.45 * std::sin ((double) i * 0.7));
    }
    kelo::ui::StepSequencerPreview stepPreview;
    // For the same reason the preview cannot hold copies: it refers to the sliders in the vector,
    // which must stay alive while it is painted.
    stepPreview.steps = steps;
    stepPreview.bars = 4;
    stepPreview.bar = 1;
    write (stepPreview, 300, 110, "step-preview");
    write (stepPreview, 60, 40, "step-preview-small");

    std::vector<juce::Slider> points (256);
    for (size_t i = 0; i < points.size(); ++i)
    {
        points[i].setRange (0.0, 1.0);
        // The points follow a sine between 0.1 and 0.9, with about two periods over the 256.
        points[i].setValue (0.5 + 0.4 * std::sin ((double) i * 0.05));
    }
    kelo::ui::AutomationPreview automation;
    automation.points = points;
    write (automation, 300, 110, "automation-preview");

    kelo::ui::InfoPreview info;
    info.getLines = [] { return juce::StringArray ({ "BUS1 reusable matrix signal", "Lag 35 ms", "Smoothing for BUS1 output motion" }); };
    write (info, 260, 70, "info-preview");

    return write.failures;
}
} // namespace tavo::tools
