/*
 * Draws the LED readout and the small display widgets in chosen states by writing their public
 * fields and then taking a picture. The readout is the live one inside the editor, so its text,
 * logo flag and alert level are saved first and put back at the end. The widgets are local objects
 * painted straight into an image, with no window. A picture that cannot be written adds to the
 * returned count and the rest still run.
 */
#include "tools/render-editor/ReadoutRenders.h"

#include "tools/render-editor/ViewCapture.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/displays/ClickableImageComponent.h"
#include "ui/editor/displays/FrequencyClampEditor.h"
#include "ui/editor/displays/HeaderLogoMarkComponent.h"
#include "ui/editor/displays/ModTriggerRangeDisplay.h"
#include "ui/editor/displays/SettingsSectionCard.h"
#include "ui/editor/displays/ThresholdMeterOverlay.h"
#include "ui/editor/displays/ToneSectionPanel.h"

#include <cmath>
#include <cstdio>

namespace tavo::tools
{
namespace
{

    // The widget over a dark editor backdrop, as the pages show it.
    bool writeWidget (juce::Component& widget, int w, int h, const juce::File& file)
    {
        // Painting needs a size, since these widgets have no parent to lay them out.
        widget.setBounds (0, 0, w, h);
        juce::Image image (juce::Image::ARGB, w, h, true);
        {
            // The graphics context is closed by this scope before the image is encoded, so all
            // drawing has reached the pixels.
            juce::Graphics g (image);
            g.fillAll (juce::Colour (0xff0d1218));
            widget.paintEntireComponent (g, true);
        }
        return writePng (image, file);
    }

    juce::Image sampleLogo (int w, int h)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        juce::Graphics g (image);
        g.setColour (juce::Colour (0xff63c8ef));
        // For a 300 x 120 logo the ellipse is inset by 12 on each side, and the white bar, inset
        // by 90 and 54, comes out 120 x 12.
        g.fillEllipse (image.getBounds().toFloat().reduced ((float) h * 0.1f));
        g.setColour (juce::Colours::white);
        g.fillRect (image.getBounds().toFloat().reduced ((float) w * 0.3f, (float) h * 0.45f));
        return image;
    }
} // namespace

int renderLedPanelStates (TAVOAudioProcessorEditor& editor, const juce::File& folder, const juce::String& sizeName)
{
    auto& led = EditorTestAccess::ledPanel (editor);
    const auto savedText = led.ledText;
    const auto savedLogo = led.showLogo;
    const auto savedAlert = led.alertLevel;
    int failures = 0;

    auto capture = [&] (const juce::String& name)
    {
        // The states are set by writing fields, which triggers no layout, so it is asked for here
        // before each snapshot.
        led.resized();
        const auto image = led.createComponentSnapshot (led.getLocalBounds());
        if (! writePng (image, folder.getChildFile ("led-" + name + "-" + sizeName + ".png")))
            ++failures;
    };

    // Longer than the readout's line, to make the status text scroll; the first capture uses a
    // short one that fits.
    const juce::String status = "Cutoff sets where the filter starts to cut; sweep it slowly while the Filter view shows the curve move";
    led.showLogo = false;
    led.setView (tavo::ui::RetroLedDisplay::overview);
    led.setReadoutText ("CUTOFF\n1.20 kHz  RES 0.35\nFits the line", false, false, true);
    capture ("overview-lines");
    led.setReadoutText ("CUTOFF\n1.20 kHz  RES 0.35\n" + status, false, false, true);
    // Dates the start of the scroll 2.5 seconds back, so the picture catches the text on its way
    // without waiting. It follows setReadoutText so that the new text cannot overwrite it.
    led.statusLineStartMs = juce::Time::getMillisecondCounterHiRes() - 2500.0;
    capture ("overview-marquee");

    led.showLogo = true;
    // A logo that is already loaded is kept; the sample stands in only when there is none.
    if (! led.logoImage.isValid())
        led.logoImage = sampleLogo (300, 120);
    capture ("overview-logo");
    led.showLogo = false;

    led.routeViewActive = true;
    led.routeNumber = 3;
    led.routeMode = 2;
    // Pages count from 0 in the readout and from 1 in the file names.
    for (int page = 0; page < 3; ++page)
    {
        led.routePage = page;
        led.updateModeButtons();
        capture ("route-page" + juce::String (page + 1));
    }
    // Route mode is left before the next views are chosen, with -1 in place of a route number.
    led.routeViewActive = false;
    led.routePage = 0;
    led.routeNumber = -1;
    led.updateModeButtons();

    led.setView (tavo::ui::RetroLedDisplay::tips);
    led.tipLineIndex = 1;
    led.updateLineButtons();
    capture ("tips");

    led.setView (tavo::ui::RetroLedDisplay::filter);
    capture ("filter");
    led.setView (tavo::ui::RetroLedDisplay::overview);

    led.alertLevel = 1.0f;
    capture ("alert-glow");
    // The alert level is still 1 here, so the violet picture has the glow as well.
    led.accentMode = 1;
    capture ("violet-accent");
    led.accentMode = 0;

    led.alertLevel = savedAlert;
    led.showLogo = savedLogo;
    // The text goes back after the view and logo flag it is shown with.
    led.setReadoutText (savedText, false, false, true);
    return failures;
}

int renderSmallWidgets (const juce::File& folder)
{
    using namespace tavo::ui;
    int failures = 0;
    // Captures failures by reference; the widget keeps its state between calls, so each picture
    // builds on the settings before it.
    auto put = [&] (juce::Component& widget, int w, int h, const juce::String& name)
    {
        if (! writeWidget (widget, w, h, folder.getChildFile ("widget-" + name + ".png")))
            ++failures;
    };

    HeaderLogoMarkComponent mark;
    put (mark, 48, 48, "logo-mark-outline");
    mark.tintEnabled = true;
    mark.tintColour = juce::Colour (0xffb693ff);
    put (mark, 48, 48, "logo-mark-outline-tinted");
    // The tint stays enabled from the picture before, so this one shows it applied to an image
    // instead of the outline.
    mark.markImage = sampleLogo (64, 64);
    put (mark, 48, 48, "logo-mark-image-tinted");

    ClickableImageComponent clickable;
    clickable.setImage (sampleLogo (120, 60));
    put (clickable, 200, 100, "clickable-image");
    put (clickable, 60, 40, "clickable-image-small");

    ThresholdMeterOverlay threshold;
    threshold.thresholdDb = -18.0f;
    put (threshold, 110, 260, "threshold-overlay");
    threshold.active = false;
    put (threshold, 40, 90, "threshold-overlay-inactive-small");

    ToneSectionPanel tone;
    tone.title = "SATURATION";
    tone.accentColour = juce::Colour (0xffff7a86);
    put (tone, 360, 160, "tone-section-panel");
    put (tone, 60, 30, "tone-section-panel-small");

    FrequencyClampEditor band;
    // 96 points with f running from 0 to 1. The primary curve equals the reference except between
    // 0.3 and 0.5, where it is raised by 0.2: at f = 0.4 it is about 0.58 against 0.38.
    for (int i = 0; i < 96; ++i)
    {
        const auto f = (float) i / 95.0f;
        band.fillCurve[(size_t) i] = juce::jlimit (0.0f, 1.0f, 0.6f - 0.4f * f + 0.05f * std::sin (f * 30.0f));
        band.referenceCurve[(size_t) i] = juce::jlimit (0.0f, 1.0f, 0.5f - 0.3f * f);
        band.primaryCurve[(size_t) i] = juce::jlimit (0.0f, 1.0f, 0.5f - 0.3f * f + (f > 0.3f && f < 0.5f ? 0.2f : 0.0f));
    }
    band.lowHz = 120.0f;
    band.highHz = 2400.0f;
    put (band, 420, 180, "band-editor-wide");
    // The limits move from 120 and 2400 Hz to one octave apart, which brings their labels close
    // together.
    band.lowHz = 300.0f;
    band.highHz = 600.0f;
    put (band, 420, 180, "band-editor-shared-label");
    put (band, 160, 70, "band-editor-compact");

    SettingsSectionCard card;
    put (card, 320, 160, "settings-card");
    card.accentColour = juce::Colour (0xff63c8ef);
    card.outlineGlow = 0.3f;
    card.image = sampleLogo (80, 40);
    card.imageBounds = { 200, 40, 100, 60 };
    put (card, 320, 160, "settings-card-accent-image");

    ModTriggerRangeDisplay range;
    range.title = "Watch: Input Level";
    range.nowText = "-12.0 dB";
    range.description = "The trigger opens while the watched level is inside the range.";
    range.nowValue = 0.42f;
    range.liveLevel = 0.6f;
    // Stays between 0.05 and 0.95, so the custom shape does not touch the edges.
    for (size_t i = 0; i < range.customShape.size(); ++i)
        range.customShape[i] = 0.5f + 0.45f * std::sin ((float) i * 0.02f);
    range.envAttack = 0.2f;
    range.envDecay = 0.4f;
    range.envSustain = 0.6f;
    range.envRelease = 0.5f;
    range.lfoShape = 26;
    // Two pictures for each of the five modes: a single threshold at 35%, then a range from 25% to
    // 70%.
    for (int mode = 0; mode <= 4; ++mode)
    {
        range.displayMode = mode;
        range.condition = 0;
        range.startText = "35%";
        range.rangeStart = 0.35f;
        put (range, 330, 200, "trigger-range-mode" + juce::String (mode) + "-threshold");
        // Even modes take condition 4 and odd modes 5, so both range conditions appear across the
        // set.
        range.condition = mode % 2 == 0 ? 4 : 5;
        range.rangeStart = 0.25f;
        range.rangeEnd = 0.7f;
        range.startText = "25%";
        range.endText = "70%";
        put (range, 330, 200, "trigger-range-mode" + juce::String (mode) + "-range");
    }
    // Uses what the loop left behind: mode 4 with the 25% to 70% range.
    put (range, 120, 60, "trigger-range-small");
    return failures;
}
} // namespace tavo::tools
