// The main LED readout keeps what it lays out (the split lines, the fonts, the running status
// line's glyphs) from paint to paint: the screen built from its repaints, region by region, shows
// at every step what a readout made afresh in the same state paints whole without its status
// cover, while the status line runs, when the text changes and through the editor's start-up
// sequence, at scales 1, 1.5 and 2, and where the readout and its cover land between device pixels.
#include "support/ComponentImages.h"
#include "support/OfflineHost.h"
#include "ui/editor/readouts/LiveFeedTexts.h"
#include "ui/editor/readouts/RetroLedDisplay.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using tavo::ui::RetroLedDisplay;

const juce::String ledRunningLine = "A STATUS LINE FAR TOO LONG FOR THE READOUT, SO IT RUNS ALONG AS A MARQUEE ALL THE TIME";
const juce::String ledOtherRunningLine = "ANOTHER RUNNING LINE, SHORTER, BUT STILL WIDER THAN THE BOX";
// Ink above the capitals and below the baseline, and glyphs from a fallback font.
const juce::String ledTallRunningLine = juce::String::fromUTF8 (
    "\xc3\x85NGSTR\xc3\x96M \xc3\x89" "CLAT \xc3\x8e" "LE gjpqy \xc5\xb8 \xe2\x86\x92 \xe2\x88\xab(x) dx, WIDER THAN THE READOUT ALL THE SAME");

constexpr float ledScreenScales[] { 1.0f, 1.5f, 2.0f };

// What lies behind the readout in the editor: an opaque fill its rounded corners show.
struct LedStage : juce::Component
{
    LedStage() { setOpaque (true); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff101820)); }
};

struct LedScreenRig
{
    tavo::test::OfflineHost host;
    double nowMs = 100000.0;
    LedStage stage;
    RetroLedDisplay led { host.processor(), host.processor().getParameterState() };
    // Owned by the components they are set on.
    tavo::test::RepaintRecorder& ledRepaints = *new tavo::test::RepaintRecorder (led);
    tavo::test::RepaintRecorder& coverRepaints = *new tavo::test::RepaintRecorder (led.statusCover);
    juce::Image logo { juce::Image::ARGB, 60, 30, true };
    std::vector<float> scales;
    std::vector<std::unique_ptr<tavo::test::RegionScreen>> screens;

    // The readout at its bounds on the stage, the stage reaching 3 pixels past it on the right
    // and below.
    explicit LedScreenRig (juce::Rectangle<int> bounds, std::vector<float> screenScales = { std::begin (ledScreenScales),
                                                                                            std::end (ledScreenScales) })
        : scales (std::move (screenScales))
    {
        logo.clear (logo.getBounds(), juce::Colours::red);
        led.clock = [this] { return nowMs; };
        place (stage, led, bounds);
        led.setReadoutText ("Cutoff\n1.2 kHz\n" + ledRunningLine, false, false, true);
        led.setCachedComponentImage (&ledRepaints);
        led.statusCover.setCachedComponentImage (&coverRepaints);
        for (const auto scale : scales)
            screens.push_back (std::make_unique<tavo::test::RegionScreen> (stage, scale));
    }

    static void place (LedStage& onStage, RetroLedDisplay& readout, juce::Rectangle<int> bounds)
    {
        onStage.setSize (bounds.getRight() + 3, bounds.getBottom() + 3);
        onStage.addAndMakeVisible (readout);
        readout.setBounds (bounds);
    }

    // Paints what the readout asked to repaint since the last call onto every screen.
    void paintRepaints()
    {
        auto areas = ledRepaints.take (led.getPosition());
        for (const auto& area : coverRepaints.take (led.getPosition() + led.statusCover.getPosition()))
            areas.add (area);
        for (auto& screen : screens)
            screen->paint (areas);
    }

    // A readout made now in the same state, painted whole with nothing over its status line: the
    // picture a cover must not change.
    juce::Image freshPicture (float scale)
    {
        LedStage freshStage;
        RetroLedDisplay fresh { host.processor(), host.processor().getParameterState() };
        fresh.clock = led.clock;
        place (freshStage, fresh, led.getBounds());
        fresh.setReadoutText (led.ledText, led.readoutFlagA, led.readoutFlagB, led.scrollStatusLine);
        if (led.logoImage.isValid())
            fresh.setLogoImage (led.logoImage);
        fresh.showLogo = led.showLogo;
        fresh.statusLineStartMs = led.statusLineStartMs;
        fresh.statusCover.setVisible (false);
        return tavo::test::RegionScreen (freshStage, scale).image;
    }

    void expectScreensShowAFreshPaint (const juce::String& when)
    {
        paintRepaints();
        for (size_t s = 0; s < screens.size(); ++s)
            EXPECT_EQ (tavo::test::largestPixelDifference (screens[s]->image, freshPicture (scales[s])), 0)
                << when << ", scale " << scales[s] << ", the readout at " << led.getBounds().toString();
    }

    // What the editor's refresh does each tick with an unchanged text: the running line steps on.
    void tick (double ms)
    {
        nowMs += ms;
        led.setReadoutText (led.ledText, led.readoutFlagA, led.readoutFlagB, led.scrollStatusLine);
    }
};

struct LedPhase
{
    const char* name;
    juce::String text;   // empty: the text stays
    double stepMs;
    int steps;
};

void runPhases (LedScreenRig& rig, const std::vector<LedPhase>& phases)
{
    for (const auto& phase : phases)
    {
        if (phase.text.isNotEmpty())
        {
            rig.led.setReadoutText (phase.text, false, false, true);
            rig.expectScreensShowAFreshPaint (juce::String (phase.name) + ", the change");
        }
        for (int i = 0; i < phase.steps; ++i)
        {
            rig.tick (phase.stepMs);
            rig.expectScreensShowAFreshPaint (juce::String (phase.name) + ", step " + juce::String (i));
        }
    }
}
} // namespace

TEST (LedRepaintScreen, RepaintsBuildAFreshPaintThroughScrollingAndTextChanges)
{
    const std::vector<LedPhase> phases {
        { "resting at the start", {}, 33.0, 10 },
        { "running", {}, 33.0, 40 },
        { "a long jump along the line", {}, 5000.0, 3 },
        { "the title changes, the line runs on", "Resonance\n0.40\n" + ledRunningLine, 33.0, 10 },
        { "another running line", "Drive\n3.0 dB\n" + ledOtherRunningLine, 47.0, 30 },
        { "a line that fits", "Mix\n50 %\nFits", 33.0, 5 },
        { "running again", "Cutoff\n1.2 kHz\n" + ledRunningLine, 61.0, 40 },
        { "a line with accents and descenders", "Cutoff\n1.2 kHz\n" + ledTallRunningLine, 53.0, 30 },
        { "an empty text", "\n\n", 33.0, 3 },
    };
    for (const auto bounds : { juce::Rectangle<int> (0, 0, 400, 120), juce::Rectangle<int> (0, 0, 760, 150) })
    {
        LedScreenRig rig (bounds);
        const auto before = rig.host.saveState();
        runPhases (rig, phases);
        EXPECT_TRUE (rig.host.saveState() == before) << "the readout writes nothing";
    }
}

// At display scales 1.25, 1.5 and 1.75 a readout placed at whole logical pixels has edges, and a
// status cover, between device pixels: the cover's seams must show what the readout paints there.
TEST (LedRepaintScreen, RepaintsBuildAFreshPaintWhereTheReadoutLandsBetweenDevicePixels)
{
    const std::vector<LedPhase> phases {
        { "resting at the start", {}, 33.0, 4 },
        { "running", {}, 33.0, 12 },
        { "a long jump along the line", {}, 5000.0, 2 },
        { "another running line", "Drive\n3.0 dB\n" + ledOtherRunningLine, 47.0, 8 },
        { "a line that fits", "Mix\n50 %\nFits", 33.0, 2 },
        { "running again", "Cutoff\n1.2 kHz\n" + ledRunningLine, 61.0, 8 },
        { "a line with accents and descenders", "Cutoff\n1.2 kHz\n" + ledTallRunningLine, 53.0, 8 },
    };
    // Quarter, half and three-quarter device pixels on either axis, for the readout's edges and
    // for the cover's (which lies at a whole offset inside it).
    const juce::Rectangle<int> placements[] { { 41, 27, 400, 120 }, { 42, 29, 401, 121 }, { 43, 30, 761, 151 }, { 45, 21, 613, 97 } };
    for (const auto bounds : placements)
    {
        LedScreenRig rig (bounds, { 1.25f, 1.5f, 1.75f });
        ASSERT_TRUE (rig.led.statusCover.isVisible()) << bounds.toString();
        const auto before = rig.host.saveState();
        runPhases (rig, phases);
        EXPECT_TRUE (rig.host.saveState() == before) << "the readout writes nothing";
    }
}

TEST (LedRepaintScreen, RepaintsBuildAFreshPaintThroughTheStartUpSequence)
{
    LedScreenRig rig ({ 0, 0, 760, 150 });
    rig.led.setLogoImage (rig.logo);
    rig.led.showLogo = false;
    rig.paintRepaints();

    // As the editor runs it: the logo shown or hidden, then the stage's text.
    for (double elapsed = 0.0; elapsed < 6500.0; elapsed += 97.0)
    {
        rig.nowMs += 97.0;
        const auto stage = tavo::ui::ledStartupStage (elapsed, true);
        const auto showLogo = ! stage.finished && stage.logo;
        if (rig.led.showLogo != showLogo)
        {
            rig.led.showLogo = showLogo;
            rig.led.repaint();
        }
        if (stage.finished)
            rig.led.setReadoutText ("Cutoff\n1.2 kHz\n" + ledRunningLine, false, false, true);
        else
            rig.led.setReadoutText (stage.text, false, true, stage.scrollStatus);
        rig.expectScreensShowAFreshPaint ("start-up at " + juce::String (elapsed) + " ms");
    }
}
