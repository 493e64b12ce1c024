// What the open editor costs at rest: its periodic refreshers build no texts and allocate nothing
// while their inputs stand still, yet follow a moved input on their next call; the displays'
// kept backdrops draw the same picture as drawing them afresh.
#include "support/AllocationCounter.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/OfflineHost.h"
#include "support/StateReplacements.h"
#include "support/ParameterAccess.h"
#include "ui/editor/EditorImages.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/layout/ModMapLayout.h"
#include "ui/editor/pages/PageSlots.h"
#include "ui/kelo/CachedLayer.h"

#include "support/ComponentImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using I = EditorTestAccess;
using tavo::test::OfflineHost;
using tavo::test::OpenEditor;

namespace
{
using tavo::test::setPlain;

struct Refresher
{
    const char* name;
    void (*run) (TAVOAudioProcessorEditor&);
};

const Refresher refreshers[] {
    { "trigger cards", I::refreshTriggerInfoPreviews },
    { "active routes", I::refreshActiveRoutesSummary },
    { "source usage", I::refreshSourceUsageSummary },
    { "LFO shape and sync", I::syncLfoShapeAndSyncControls },
    { "sidechain target bands", I::syncSidechainTargetBandControls },
};

// The item a modulators panel box shows.
double selectedItem (TAVOAudioProcessorEditor& e, const char* id)
{
    return (double) I::modulatorsPanel (e).findComboBox (id)->getSelectedId();
}
} // namespace

TEST (EditorIdleCost, RefreshersAtRestAllocateNothing)
{
    OpenEditor open;
    auto& p = open.processor();
    // Some content for each: a route, a trigger card watching an LFO, a synced LFO.
    setPlain (p, "modOn1", 1.0f);
    setPlain (p, "modSrc1", 1.0f);
    setPlain (p, "modDst1", 4.0f);
    setPlain (p, "modAmount1", 0.4f);
    setPlain (p, "lfoSync", 1.0f);

    for (const auto& r : refreshers)
    {
        r.run (open.editor());
        r.run (open.editor());
        ScopedAllocationCounter counter;
        r.run (open.editor());
        EXPECT_EQ (counter.allocations(), 0u) << r.name;
    }
}

TEST (EditorIdleCost, RefreshersFollowAMovedInputOnTheirNextCall)
{
    OpenEditor open;
    auto& e = open.editor();
    auto& p = open.processor();
    for (const auto& r : refreshers)
        r.run (e);

    // A new route reaches the matrix summary and the usage view, and the copy of the summary.
    setPlain (p, "modOn3", 1.0f);
    setPlain (p, "modSrc3", 2.0f);
    setPlain (p, "modDst3", 5.0f);
    setPlain (p, "modAmount3", -0.25f);
    I::refreshActiveRoutesSummary (e);
    I::refreshSourceUsageSummary (e);
    const auto summary = I::matrixPage (e).summaryBox.getText();
    EXPECT_TRUE (summary.contains ("#3  LFO2 -> Resonance    Amount: -0.250")) << summary;
    EXPECT_EQ (I::liveActivityView (e).infoBoxes[0].getText(), summary);
    EXPECT_TRUE (I::liveActivityView (e).infoBoxes[1].getText().contains ("  LFO2  SRC 1"));

    // A moved threshold and a new rule reach the trigger card's texts.
    auto& card = I::modulatorsPanel (e).triggerControls[0].preview;
    const auto before = card.startText;
    const auto helpBefore = card.helpText;
    setPlain (p, "modTriggerThreshold1", 0.9f);
    setPlain (p, "modTriggerCondition1", 4.0f);
    I::refreshTriggerInfoPreviews (e);
    EXPECT_NE (card.startText, before);
    EXPECT_NE (card.helpText, helpBefore);

    // A text changed behind the refresher's back is put right on its next call.
    card.startText = "stale";
    I::refreshTriggerInfoPreviews (e);
    EXPECT_NE (card.startText, "stale");
}

TEST (EditorIdleCost, AKeptLayerIsPaintedOncePerSizeAndKey)
{
    kelo::ui::CachedLayer layer;
    int paints = 0;
    const auto draw = [&] (int w, int h, std::uint64_t key)
    {
        juce::Image target (juce::Image::ARGB, w, h, true);
        juce::Graphics g (target);
        layer.draw (g, w, h, key, false, [&paints] (juce::Graphics&) { ++paints; });
    };

    draw (40, 30, 1);
    draw (40, 30, 1);
    EXPECT_EQ (paints, 1);
    draw (41, 30, 1);
    EXPECT_EQ (paints, 2);
    draw (41, 30, 2);
    EXPECT_EQ (paints, 3);
    layer.invalidate();
    draw (41, 30, 2);
    EXPECT_EQ (paints, 4);
}

// A kept layer shows exactly what its painter draws, at the context's pixel density, whether it
// was just painted or copied from before.
TEST (EditorIdleCost, AKeptLayerDrawsWhatItsPainterDraws)
{
    constexpr int w = 300, h = 200;
    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto canvas = [scale] { return juce::Image (juce::Image::ARGB, (int) (w * scale), (int) (h * scale), true); };
        auto direct = canvas();
        {
            juce::Graphics g (direct);
            g.addTransform (juce::AffineTransform::scale (scale));
            paintEditorBackdrop (g, w, h);
        }

        kelo::ui::CachedLayer layer;
        for (const char* pass : { "painted", "copied" })
        {
            auto kept = canvas();
            juce::Graphics g (kept);
            g.addTransform (juce::AffineTransform::scale (scale));
            layer.draw (g, w, h, 0, true, [] (juce::Graphics& l) { paintEditorBackdrop (l, w, h); });
            EXPECT_LE (tavo::test::largestPixelDifference (direct, kept), 1) << pass << " at scale " << scale;
        }
    }
}

// Only the part of a picture inside the clip's bounds goes to the renderer; what lands on the page
// must be what drawing the whole picture through the same clip gives, byte for byte, for see-through
// and opaque pictures on any page, at any place, through clips of one or several rectangles,
// clips reaching past the picture, clips with holes and anti-aliased path clips.
TEST (EditorIdleCost, APictureDrawnWithinTheClipLandsAsTheWholePicture)
{
    juce::Random random (29);
    const auto noise = [&random] (juce::Image::PixelFormat format, int w, int h)
    {
        juce::Image image (format, w, h, false);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt()).withAlpha ((juce::uint8) (random.nextInt (4) == 0 ? 0 : random.nextInt (256))));
        return image;
    };
    using Clip = void (*) (juce::Graphics&);
    const struct
    {
        const char* name;
        Clip clip;
    } clips[] {
        { "no clip", [] (juce::Graphics&) {} },
        { "one rectangle inside", [] (juce::Graphics& g) { g.reduceClipRegion (20, 14, 33, 21); } },
        { "one rectangle past the picture", [] (juce::Graphics& g) { g.reduceClipRegion (-5, 30, 200, 9); } },
        { "two rectangles", [] (juce::Graphics& g)
          {
              juce::RectangleList<int> r ({ 12, 8, 20, 50 });
              r.add ({ 40, 20, 17, 6 });
              g.reduceClipRegion (r);
          } },
        { "a hole", [] (juce::Graphics& g) { g.excludeClipRegion ({ 25, 18, 30, 12 }); } },
        { "a path", [] (juce::Graphics& g)
          {
              juce::Path p;
              p.addEllipse (14.3f, 9.7f, 41.5f, 33.2f);
              g.reduceClipRegion (p);
          } },
        { "nothing of the picture", [] (juce::Graphics& g) { g.reduceClipRegion (150, 90, 10, 10); } },
    };
    const juce::Point<int> places[] { { 0, 0 }, { 9, 6 }, { -4, 11 } };
    const juce::Point<int> origins[] { { 0, 0 }, { 3, -2 } };

    for (const auto pictureFormat : { juce::Image::ARGB, juce::Image::RGB })
        for (const auto pageFormat : { juce::Image::ARGB, juce::Image::RGB })
        {
            const auto picture = noise (pictureFormat, 61, 47);
            const auto page = noise (pageFormat, 90, 70);
            for (const auto& c : clips)
                for (const auto place : places)
                    for (const auto origin : origins)
                    {
                        const auto drawOn = [&] (bool withinClip)
                        {
                            auto image = page.createCopy();
                            juce::Graphics g (image);
                            g.setOrigin (origin);
                            c.clip (g);
                            if (withinClip)
                                kelo::ui::drawImageAtWithinClip (g, picture, place.x, place.y);
                            else
                                g.drawImageAt (picture, place.x, place.y);
                            return image;
                        };
                        EXPECT_EQ (tavo::test::firstPixelDifference (drawOn (true), drawOn (false)), juce::String())
                            << c.name << ", picture at " << place.toString() << ", origin " << origin.toString()
                            << (pictureFormat == juce::Image::RGB ? ", opaque picture" : "") << (pageFormat == juce::Image::RGB ? ", RGB page" : "");
                    }
        }
}

TEST (EditorIdleCost, TheZPlaneReadyLabelStaysHidden)
{
    OpenEditor open;
    auto& e = open.editor();
    e.stopTimer();
    auto& label = I::topBar (e).zPlaneStatusLabel;
    EXPECT_EQ (label.getText(), "Z-PLANE READY");
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xff9deaff));
    for (int page : { 0, 4, 7 })
    {
        I::mainTabs (e).setCurrentTabIndex (page, false);
        label.setVisible (true);
        e.timerCallback();
        EXPECT_FALSE (label.isVisible()) << "page " << page;
    }
}

// The steps find their parameters once. A reloaded state or a program change after that first
// tick must still reach the widgets on the next tick, exactly as an editor opened afterwards shows
// it, and the steps that show it write nothing.
TEST (EditorIdleCost, TickStepsFollowAReloadedStateAndAProgramChange)
{
    namespace sonic = tavo::ui::slots::sonic;
    using E = TAVOAudioProcessorEditor;
    struct Read
    {
        const char* parameter;
        float opened, reloaded;   // the value the editor opens on, the one the reloaded state holds
        void (*step) (E&);
        double (*shown) (E&);
    };
    const Read reads[] {
        { "sidechainCompAttackMs", 123.0f, 37.0f, I::syncSidechainTargetBandControls,
          [] (E& e) { return I::sonicControlPage (e).driveSliders[sonic::duckAttackKnob].getValue(); } },
        { "sidechainPumpTargetBand2LowHz", 410.0f, 730.0f, I::syncSidechainTargetBandControls,
          [] (E& e) { return I::sonicControlPage (e).driveSliders[sonic::firstTargetGridKnob + 4].getValue(); } },
        { "sidechainPumpTargetBand3Enable", 1.0f, 0.0f, I::syncSidechainTargetBandControls,
          [] (E& e) { return (double) I::sonicControlPage (e).driveButtons[sonic::firstDuckBandButton + 2].getToggleState(); } },
        { "lfo2ShapeExtension", 3.0f, 1.0f, I::syncLfoShapeAndSyncControls, [] (E& e) { return selectedItem (e, "lfo2Shape"); } },
        { "lfo3SyncNote", 5.0f, 7.0f, I::syncLfoShapeAndSyncControls, [] (E& e) { return selectedItem (e, "lfo3SyncNote"); } },
        { "clipEnable", 1.0f, 0.0f, I::refreshOutputClipButton,
          [] (E& e) { return (double) (I::topBar (e).outputClipButton.getButtonText() == "Output Clip On"); } },
        { "movementBars", 3.0f, 1.0f, I::feedMovementPreviews, [] (E& e) { return (double) I::modulatorsPanel (e).movementPreview.bars; } },
    };
    const auto shown = [&reads] (E& e)
    {
        std::vector<double> values;
        for (const auto& r : reads)
        {
            r.step (e);
            values.push_back (r.shown (e));
        }
        return values;
    };

    OfflineHost saved;
    for (const auto& r : reads)
        setPlain (saved.processor(), r.parameter, r.reloaded);
    const auto reloaded = saved.saveState();

    for (const auto& change : tavo::test::stateReplacements (reloaded))
    {
        const auto r = tavo::test::showAcrossReplacement (change, [&reads] (OfflineHost& host)
                                                          {
                                                              for (const auto& read : reads)
                                                                  setPlain (host.processor(), read.parameter, read.opened);
                                                          },
                                                          shown);
        for (size_t i = 0; i < std::size (reads); ++i)
        {
            EXPECT_FALSE (juce::exactlyEqual (r.first[i], r.expected[i])) << reads[i].parameter << ", " << change.name << ": nothing to follow";
            EXPECT_DOUBLE_EQ (r.after[i], r.expected[i]) << reads[i].parameter << ", " << change.name;
        }
        EXPECT_TRUE (r.stateUntouched) << change.name;
    }
}

// The texts the steps compose from parameters they keep found: the LED readout on a focused
// parameter, the three LFO rate readouts, the dock's inspector on one destination and the
// phrase window's polarity. After a reloaded state, a program change or the host moving the
// parameters, the next refresh shows what an editor opened afterwards shows, writing nothing.
TEST (EditorIdleCost, ComposedTextsFollowTheStateTheHostAndAProgramChange)
{
    using E = TAVOAudioProcessorEditor;
    using Layout = tavo::layout::ModMapLayout;
    constexpr int cutoffDestination = 4;
    using tavo::test::matrixPage;
    struct Value
    {
        const char* parameter;
        float opened, changed;
    };
    const Value values[] {
        { "cutoff", 800.0f, 2500.0f },
        { "lfoRate", 2.0f, 5.0f },        { "lfo2Sync", 1.0f, 1.0f },       { "lfo2SyncNote", 3.0f, 5.0f },
        { "lfo3Rate", 0.7f, 7.0f },       { "movementPolarity", 1.0f, 0.0f },
        // Route 3 moves the cutoff from LFO 1 at first; afterwards route 5 from LFO 2 does.
        { "modOn3", 1.0f, 0.0f },         { "modSrc3", 1.0f, 1.0f },        { "modDst3", 4.0f, 4.0f },
        { "modAmount3", 0.5f, 0.5f },     { "modOn5", 0.0f, 1.0f },         { "modSrc5", 2.0f, 2.0f },
        { "modDst5", 4.0f, 4.0f },        { "modAmount5", 0.3f, 0.3f },
    };
    const auto shown = [] (E& e)
    {
        std::vector<juce::String> texts;
        I::ledMessageUntilMs (e) = 0.0;
        // The same focus on every call, so only the parameters move the LED text.
        I::focusedControlIdValue (e) = "cutoff";
        I::focusedControlNameValue (e) = {};
        I::refreshLiveControlState (e);
        texts.push_back (I::ledPanel (e).ledText);
        for (int lfo = 1; lfo <= 3; ++lfo)
            texts.push_back (I::formatLfoRateReadout (e, lfo));

        I::selectPage (e, matrixPage);
        I::dockDestinations (e) = { cutoffDestination };
        I::dockSelectedDestination (e) = cutoffDestination;
        I::dockSelectedRoute (e) = -1;
        I::refreshModulationInspector (e);
        texts.push_back (I::dock (e).tabLabels[1].getText());
        texts.push_back (I::dock (e).fieldLabels[Layout::numFieldLabels].getText());

        if (! I::hasMovementPhrasePopup (e))
            I::openMovementPhrasePopup (e);
        I::feedPhraseGridLiveDisplay (e);
        texts.push_back (I::phrasePopup (e)->grid.bipolar ? "bipolar" : "unipolar");
        return texts;
    };

    OfflineHost saved;
    for (const auto& v : values)
        setPlain (saved.processor(), v.parameter, v.changed);
    auto changes = tavo::test::stateReplacements (saved.saveState());
    changes.push_back ({ "host automation", [&values] (OfflineHost& h)
                         {
                             for (const auto& v : values)
                                 setPlain (h.processor(), v.parameter, v.changed);
                         } });
    // As a plug-in wrapper delivers automation while processing: on its own thread, the value and
    // then the announcement.
    changes.push_back ({ "host automation on the audio thread", [&values] (OfflineHost& h)
                         {
                             std::thread audio ([&values, &h]
                                                {
                                                    for (const auto& v : values)
                                                    {
                                                        auto* p = h.processor().getParameterState().getParameter (v.parameter);
                                                        const auto normalised = p->convertTo0to1 (v.changed);
                                                        p->setValue (normalised);
                                                        p->sendValueChangedMessageToListeners (normalised);
                                                    }
                                                });
                             audio.join();
                         } });

    for (const auto& change : changes)
    {
        const auto r = tavo::test::showAcrossReplacement (change, [&values] (OfflineHost& host)
                                                          {
                                                              for (const auto& v : values)
                                                                  setPlain (host.processor(), v.parameter, v.opened);
                                                          },
                                                          shown);
        ASSERT_EQ (r.after.size(), r.expected.size());
        for (size_t i = 0; i < r.after.size(); ++i)
        {
            EXPECT_NE (r.first[i], r.expected[i]) << "text " << i << ", " << change.name << ": nothing to follow";
            EXPECT_EQ (r.after[i], r.expected[i]) << "text " << i << ", " << change.name;
        }
        EXPECT_TRUE (r.stateUntouched) << change.name;
    }
}
