// The LED readouts repaint a running ticker through an opaque cover over its row: with the cover
// they draw, pixel for pixel, what they draw without it (every component under them painting as
// before), and a ticker step paints none of the components behind the readout.
#include "support/ComponentImages.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "ui/editor/readouts/RetroLedDisplay.h"
#include "ui/kelo/matrix/MatrixLedDisplay.h"
#include "ui/kelo/modulators/ModulatorsLedDisplay.h"

#include <gtest/gtest.h>

namespace
{
using tavo::ui::RetroLedDisplay;

const juce::String longTicker = "A THIRD LINE FAR TOO LONG FOR THE READOUT, SO IT RUNS AS A TICKER ALL THE TIME";

// A striped gradient under the readout: a pixel of the readout's row left to the components
// behind it shows.
struct Backdrop : juce::Component
{
    int paints = 0;

    void paint (juce::Graphics& g) override
    {
        ++paints;
        tavo::test::paintStripedGradient (g, getWidth(), getHeight());
    }
};

// The backdrop with the readout on it, as JUCE paints the two at a scale.
juce::Image snapshot (Backdrop& backdrop, float scale)
{
    return backdrop.createComponentSnapshot (backdrop.getLocalBounds(), true, scale);
}

// The same with the cover away: the readout paints all of itself, as it did before it had one.
juce::Image snapshotWithoutCover (Backdrop& backdrop, kelo::ui::RepaintCover& cover, float scale)
{
    const auto shown = cover.isVisible();
    cover.setVisible (false);
    auto image = snapshot (backdrop, scale);
    cover.setVisible (shown);
    return image;
}

// Puts the backdrop on the desktop, lets it settle, then lets the readout's timer run: the
// readout keeps painting its ticker, and neither the backdrop nor an opaque window laid over part
// of the ticker's row is painted again.
template <typename Readout>
void expectTickerStepsStopAtTheReadout (Backdrop& backdrop, tavo::test::PaintCounting<Readout>& readout, const char* name,
                                        const Backdrop* windowInFront = nullptr)
{
    const auto windowPaints = [windowInFront] { return windowInFront != nullptr ? windowInFront->paints : 0; };
    backdrop.setTopLeftPosition (tavo::test::offScreenPosition());
    backdrop.addToDesktop (0);
    backdrop.setVisible (true);
    // Quiet is only looked for once the window has painted: a loaded machine can hold that back.
    ASSERT_TRUE (tavo::test::pumpUntil ([&] { return backdrop.paints > 0; }, 20000)) << name;
    tavo::test::pumpUntilQuiet ([&] { return backdrop.paints + windowPaints(); }, 1000, 20000);

    const auto behind = backdrop.paints, over = windowPaints(), own = readout.paints;
    EXPECT_TRUE (tavo::test::pumpUntil ([&] { return readout.paints > own + 3; }, 5000)) << name << ": the ticker runs";
    EXPECT_EQ (backdrop.paints, behind) << name;
    EXPECT_EQ (windowPaints(), over) << name << ": the window in front";
    backdrop.removeFromDesktop();
}
} // namespace

TEST (TickerRowRepaint, DotLedReadoutsDrawTheSameWithTheCover)
{
    const juce::String texts[] { "R1  ACTIVE\nSRC LFO1\n" + longTicker, "MODULATORS\nSELECT A SOURCE\nSHORT", "A\nB\n" };
    const struct
    {
        int width, height;
    } sizes[] { { 300, 78 }, { 530, 74 }, { 22, 14 } };

    double timeMs = 0.0;
    kelo::ui::ModulatorsLedDisplay modulators;
    kelo::ui::MatrixLedDisplay matrix;
    modulators.clock = matrix.clock = [&timeMs] { return timeMs; };

    for (auto* readout : { (juce::Component*) &modulators, (juce::Component*) &matrix })
    {
        auto& cover = readout == &modulators ? modulators.tickerCover : matrix.tickerCover;
        Backdrop backdrop;
        backdrop.addAndMakeVisible (*readout);
        for (const auto& size : sizes)
        {
            backdrop.setSize (size.width + 20, size.height + 20);
            readout->setBounds (10, 10, size.width, size.height);
            EXPECT_EQ (cover.getBounds(), kelo::ui::DotLedText::tickerArea (size.width, size.height));
            for (const auto& text : texts)
            {
                modulators.text = matrix.text = text;
                for (const auto t : { 0.0, 1234.5, 9876.0 })
                    for (const auto scale : { 1.0f, 1.5f, 2.0f })
                    {
                        timeMs = t;
                        EXPECT_EQ (tavo::test::largestPixelDifference (snapshot (backdrop, scale),
                                                                       snapshotWithoutCover (backdrop, cover, scale)),
                                   0)
                            << (readout == &modulators ? "modulators " : "matrix ") << size.width << " x " << size.height
                            << " at " << t << " ms, scale " << scale << ": " << text;
                    }
            }
        }
        backdrop.removeChildComponent (readout);
    }
}

TEST (TickerRowRepaint, MainLedDrawsTheSameWithTheCoverInEveryView)
{
    tavo::test::OfflineHost host;
    RetroLedDisplay led { host.processor(), host.processor().getParameterState() };
    Backdrop backdrop;
    backdrop.addAndMakeVisible (led);

    juce::Image logo (juce::Image::ARGB, 60, 30, true);
    logo.clear (logo.getBounds(), juce::Colours::red);

    const struct
    {
        const char* name;
        RetroLedDisplay::View view;
        bool route, logo, coverShown;
        const char* status;
    } cases[] {
        { "running status", RetroLedDisplay::overview, false, false, true, nullptr },
        { "fitting status", RetroLedDisplay::overview, false, false, true, "Fits" },
        { "logo", RetroLedDisplay::overview, false, true, true, nullptr },
        { "route panel", RetroLedDisplay::overview, true, false, false, nullptr },
        { "tips", RetroLedDisplay::tips, false, false, true, nullptr },
        { "filter", RetroLedDisplay::filter, false, false, true, nullptr },
    };
    const struct
    {
        int width, height;
    } sizes[] { { 400, 120 }, { 760, 150 }, { 300, 60 } };

    for (const auto& size : sizes)
        for (const auto& c : cases)
        {
            backdrop.setSize (size.width + 20, size.height + 20);
            led.setBounds (10, 10, size.width, size.height);
            led.showLogo = false;
            led.routeViewActive = c.route;
            if (c.logo)
                led.setLogoImage (logo);
            led.setReadoutText ("Cutoff\n1.2 kHz\n" + (c.status != nullptr ? juce::String (c.status) : longTicker), false, false, true);
            led.setView (c.view);
            // The marquee rests at its start, so both pictures show the line at the same place.
            led.statusLineStartMs = juce::Time::getMillisecondCounterHiRes() + 1.0e9;

            EXPECT_EQ (led.statusCover.isVisible(), c.coverShown) << c.name << " " << size.width;
            if (led.statusCover.isVisible())
                EXPECT_FALSE (led.statusCover.getBounds().isEmpty()) << c.name;
            for (const auto scale : { 1.0f, 1.5f, 2.0f })
                EXPECT_EQ (tavo::test::largestPixelDifference (snapshot (backdrop, scale),
                                                               snapshotWithoutCover (backdrop, led.statusCover, scale)),
                           0)
                    << c.name << " at " << size.width << " x " << size.height << ", scale " << scale;
        }
}

TEST (TickerRowRepaint, ATickerStepPaintsNothingBehindTheReadout)
{
    {
        Backdrop backdrop;
        tavo::test::PaintCounting<kelo::ui::ModulatorsLedDisplay> readout;
        backdrop.setSize (260, 92);
        backdrop.addAndMakeVisible (readout);
        readout.setBounds (10, 10, 240, 72);
        readout.startPaging (juce::StringArray ("MODULATORS\nSELECT A SOURCE\n" + longTicker));
        expectTickerStepsStopAtTheReadout (backdrop, readout, "modulators");
    }
    {
        Backdrop backdrop;
        tavo::test::PaintCounting<kelo::ui::MatrixLedDisplay> readout;
        backdrop.setSize (320, 98);
        backdrop.addAndMakeVisible (readout);
        readout.setBounds (10, 10, 300, 78);
        readout.text = "R1  ACTIVE\nSRC LFO1\n" + longTicker;
        expectTickerStepsStopAtTheReadout (backdrop, readout, "matrix");
    }
    {
        tavo::test::OfflineHost host;
        Backdrop backdrop;
        tavo::test::PaintCounting<RetroLedDisplay> readout { host.processor(), host.processor().getParameterState() };
        backdrop.setSize (420, 140);
        backdrop.addAndMakeVisible (readout);
        readout.setBounds (10, 10, 400, 120);
        readout.setReadoutText ("Cutoff\n1.2 kHz\n" + longTicker, false, false, true);
        expectTickerStepsStopAtTheReadout (backdrop, readout, "main LED");
    }
}

// A window laid over the top of the ticker's row, in front of the readout: a ticker step repaints
// the row's part left in sight and leaves the window alone.
TEST (TickerRowRepaint, ATickerStepLeavesAnOpaqueWindowOverItsRowAlone)
{
    {
        Backdrop backdrop, window;
        tavo::test::PaintCounting<kelo::ui::ModulatorsLedDisplay> readout;
        backdrop.setSize (260, 92);
        backdrop.addAndMakeVisible (readout);
        readout.setBounds (10, 10, 240, 72);
        const auto row = kelo::ui::DotLedText::tickerArea (240, 72) + readout.getPosition();
        backdrop.addAndMakeVisible (window);
        window.setOpaque (true);
        window.setBounds (0, 0, 260, row.getCentreY());
        readout.startPaging (juce::StringArray ("MODULATORS\nSELECT A SOURCE\n" + longTicker));
        expectTickerStepsStopAtTheReadout (backdrop, readout, "modulators", &window);
    }
    {
        tavo::test::OfflineHost host;
        Backdrop backdrop, window;
        tavo::test::PaintCounting<RetroLedDisplay> readout { host.processor(), host.processor().getParameterState() };
        backdrop.setSize (420, 140);
        backdrop.addAndMakeVisible (readout);
        readout.setBounds (10, 10, 400, 120);
        readout.setReadoutText ("Cutoff\n1.2 kHz\n" + longTicker, false, false, true);
        backdrop.addAndMakeVisible (window);
        window.setOpaque (true);
        window.setBounds (0, 0, 420, readout.statusCover.getBounds().getCentreY() + readout.getY());
        expectTickerStepsStopAtTheReadout (backdrop, readout, "main LED", &window);
    }
}

// What of a row a repaint still has to cover: all but what a visible, opaque, untransformed and
// unfaded component in front hides, at the row owner's level or at a parent's.
TEST (TickerRowRepaint, OnlyOpaqueComponentsInFrontHideAPartOfTheRow)
{
    // The row lies at (30, 70) to (230, 90) in the top component's space.
    const juce::Rectangle<int> row { 0, 40, 200, 20 };
    const struct
    {
        const char* name;
        bool besideTheParent, inFront, opaque, visible;
        float alpha;
        bool parentScaled;
        juce::Rectangle<int> bounds, leftToRepaint;
    } cases[] {
        { "over the row's top", false, true, true, true, 1.0f, false, { 0, 0, 260, 60 }, { 0, 50, 200, 10 } },
        { "over all the row", false, true, true, true, 1.0f, false, { 0, 0, 260, 160 }, {} },
        { "see-through", false, true, false, true, 1.0f, false, { 0, 0, 260, 60 }, row },
        { "hidden", false, true, true, false, 1.0f, false, { 0, 0, 260, 60 }, row },
        { "faded", false, true, true, true, 0.5f, false, { 0, 0, 260, 60 }, row },
        { "behind", false, false, true, true, 1.0f, false, { 0, 0, 260, 60 }, row },
        { "beside the parent, over the row's right", true, true, true, true, 1.0f, false, { 100, 0, 200, 200 }, { 0, 40, 70, 20 } },
        { "beside the parent, behind", true, false, true, true, 1.0f, false, { 100, 0, 200, 200 }, row },
        { "beside a scaled parent", true, true, true, true, 1.0f, true, { 100, 0, 200, 200 }, row },
    };

    for (const auto& c : cases)
    {
        juce::Component top, parent, owner, other;
        top.setBounds (0, 0, 300, 200);
        parent.setBounds (20, 20, 260, 160);
        owner.setBounds (10, 10, 200, 100);
        other.setBounds (c.bounds);
        other.setOpaque (c.opaque);
        other.setAlpha (c.alpha);

        auto& level = c.besideTheParent ? top : parent;
        auto& mine = c.besideTheParent ? static_cast<juce::Component&> (parent) : owner;
        level.addAndMakeVisible (c.inFront ? mine : other);
        level.addAndMakeVisible (c.inFront ? other : mine);
        (c.besideTheParent ? parent : top).addAndMakeVisible (c.besideTheParent ? owner : parent);
        other.setVisible (c.visible);
        if (c.parentScaled)
            parent.setTransform (juce::AffineTransform::scale (1.5f));

        // The parts fill their bounds exactly when they hold the whole rectangle of those bounds.
        const auto parts = kelo::ui::uncoveredParts (owner, row);
        EXPECT_EQ (parts.getBounds(), c.leftToRepaint) << c.name;
        EXPECT_TRUE (parts.isEmpty() || parts.containsRectangle (parts.getBounds())) << c.name;
    }
}
