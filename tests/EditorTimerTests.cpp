// The editor's 33 ms timer over a real editor and processor, its tick called directly with the
// real timer stopped: page bookkeeping, the dock, the inline editor's close, the LED start-up,
// the meters, scopes and read-outs it feeds, the controls that follow their section toggles, and
// what a tick at rest must leave alone.
#include <gtest/gtest.h>

#include "support/ModulationEditTesting.h"
#include "support/WritableMeters.h"
#include "ui/editor/pages/PageSlots.h"

#include <atomic>
#include <functional>
#include <thread>

using I = EditorTestAccess;
using tavo::test::FakeEditorClock;
using tavo::test::OpenModulationEditor;
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;
namespace settings = tavo::ui::slots::settings;

namespace
{
// The editor with its own timer stopped, so each tick is the test's.
struct TickedEditor : OpenModulationEditor
{
    // With the editor's own timer stopped, the callback runs only when a test calls tick(), so
    // exact counts such as 8 or 200 mean something even if a test pumps messages in between.
    TickedEditor() { editor().stopTimer(); }

    // Runs the timer callback synchronously on the calling thread. A count of zero or less runs
    // nothing, and no time passes between the ticks unless the test moves a clock itself.
    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editor().timerCallback();
    }

    void showPage (int page)
    {
        // The second argument suppresses the tab bar's change message. The editor therefore has to
        // notice the new page in the tick that follows, which is the bookkeeping these tests look
        // at.
        I::mainTabs (editor()).setCurrentTabIndex (page, false);
        tick();
    }

    // Puts the processor in a state where the signal passes at its own level: chain at rest first,
    // then limiter and clipper off, then prepared with 512-sample blocks. Tests that compare input
    // with output or expect exact peaks depend on this.
    void prepareAudio (double rate = 48000.0)
    {
        host.setChainAtRest();
        host.setPlainValue ("emergencyLimiter", 0.0f);
        host.setPlainValue ("clipEnable", 0.0f);
        host.prepare (rate, 512);
    }

    // Plays a two-channel 997 Hz sine of 512 * blocks samples at the host's current rate, so
    // prepareAudio() comes first. The default four blocks are 2,048 samples, about 43 ms or 42
    // cycles at 48 kHz. An amplitude of 0 renders silence, which is how the tests bring the meters
    // back down.
    void renderSine (float amplitude, int blocks = 4)
    {
        const auto sine = tavo::test::makeSine (2, 512 * blocks, 997.0, host.sampleRate(), amplitude);
        host.render (sine);
    }
};

// An editor whose LED start-up sequence began at the fake clock's 1,000 ms, with or without a logo.
struct LedStartup
{
    explicit LedStartup (juce::Image logo)
    {
        // The body runs after all members are built, so this replaces whatever start time the
        // editor took on opening. From here the elapsed sequence time is simply now - 1000.
        I::ledStartTimeValue (editor) = 1000.0;
        led.logoImage = std::move (logo);
    }

    // Member order matters: the fake clock has to exist, and read 1,000, before the editor is
    // constructed, and it has to outlive it. Members are built top to bottom and destroyed in
    // reverse.
    FakeEditorClock clock;
    // The assignment yields the clock's own variable, so this one line sets the time to 1,000 and
    // binds a reference through which a test moves it later.
    double& now = (FakeEditorClock::now() = 1000.0);
    TickedEditor t;
    TAVOAudioProcessorEditor& editor = t.editor();
    tavo::ui::RetroLedDisplay& led = I::ledPanel (editor);
};

using tavo::test::meters;

// Main tab indices as showPage() takes them. The remaining pages are addressed by plain number.
constexpr int sonicPage = 4, gainPage = 5;
} // namespace

//==============================================================================
TEST (EditorTimer, ZeroDbfsOutputShowsInThePeakFieldsAndRaisesTheAlertAccent)
{
    TickedEditor t;
    t.prepareAudio();
    t.renderSine (1.0f);
    // Checked before the tick so that a failure in rendering is told apart from a failure in the
    // editor. A reading of 0.999 is only about 0.009 dB below full scale, well inside the
    // tolerance used on the meters.
    ASSERT_GE (t.host.processor().getEngineMeters().outputPeakMono.get(), 0.999f);
    t.tick();

    auto& gainStage = I::gainStagePage (t.editor());
    auto& sonicPageWidgets = I::sonicControlPage (t.editor());
    // Input, output, monitor and safety meters are separate widgets fed from the same published
    // values. Fields 1 and 3 are the peak fields; full scale lands at 72 / 78 = 0.923 of the bar,
    // and 0.002 of a 78 dB span is about 0.16 dB.
    for (auto* meter : { &gainStage.meters[gain::outputMeter], &gainStage.monitorMeters[1], &sonicPageWidgets.safetyMeters[1] })
    {
        EXPECT_NEAR (meter->levels[1], 72.0f / 78.0f, 0.002f);
        EXPECT_NEAR (meter->levels[3], 72.0f / 78.0f, 0.002f);
    }
    // The input pair reads the same sine, the output alert accent is on.
    EXPECT_NEAR (gainStage.meters[gain::inputMeter].levels[1], 72.0f / 78.0f, 0.002f);
    EXPECT_TRUE (I::levelAlertActive (t.editor()));
    EXPECT_GT (I::ledPanel (t.editor()).alertLevel, 0.0f);

    // Silence reads 0 in every field on the next tick.
    t.renderSine (0.0f);
    // A single tick has to bring the fields to exactly 0. A release tail added to the values the
    // tick writes would fail here.
    t.tick();
    for (const auto level : gainStage.meters[gain::outputMeter].levels)
        EXPECT_EQ (level, 0.0f);
}

TEST (EditorTimer, DriveScopesMoveOnTheDrivePagesOnly)
{
    // Feeding is decided by the sub-page as well as the page: 0 and 1 feed both drive displays,
    // while 2, 3 and 4 leave them empty.
    TickedEditor t;
    t.prepareAudio();
    auto& page = I::sonicControlPage (t.editor());
    t.showPage (sonicPage);

    // The order is deliberate: sub-pages 2 and 3 each come straight after a fed one, so they must
    // clear points that are really there instead of merely never receiving any.
    const struct
    {
        int subPage;
        bool fed;
    } cases[] { { 0, true }, { 2, false }, { 1, true }, { 3, false }, { 4, false } };
    for (const auto& c : cases)
    {
        I::selectSonicSubPage (t.editor(), c.subPage);
        // New audio is rendered before every tick, so an empty scope can't be explained by there
        // being nothing new to show.
        t.renderSine (0.5f, 1);
        t.tick();
        EXPECT_EQ (page.waveScope.pointCount > 0, c.fed) << c.subPage;
        EXPECT_EQ (page.driveCurveDisplay.pointCount > 0, c.fed) << c.subPage;
        // Resetting covers the level read-outs too, not just the point count: -100 dB is the value
        // an emptied scope holds.
        if (! c.fed)
            EXPECT_EQ (page.waveScope.peakLeftDb, -100.0f) << c.subPage;
    }

    // Another page resets them too.
    I::selectSonicSubPage (t.editor(), 0);
    t.renderSine (0.5f, 1);
    t.tick();
    ASSERT_GT (page.waveScope.pointCount, 0);
    t.showPage (gainPage);
    EXPECT_EQ (page.waveScope.pointCount, 0);
    EXPECT_EQ (page.driveCurveDisplay.rmsMidDb, -100.0f);
}

// The drive scopes read each snapshot once: ticks over the snapshot they show leave the display
// buffers alone; new audio, a return to the page or an emptied snapshot is read again.
TEST (EditorTimer, DriveScopesReadEachSnapshotOnce)
{
    TickedEditor t;
    t.prepareAudio();
    auto& page = I::sonicControlPage (t.editor());
    // This is one of the buffers a snapshot is copied into. Planting a mark in it shows whether a
    // tick copied again, which the displays alone can't reveal when the data is unchanged.
    auto& buffer = I::driveScopeBuffers (t.editor())[0];
    t.showPage (sonicPage);
    I::selectSonicSubPage (t.editor(), 0);
    t.renderSine (0.25f, 1);
    t.tick();
    ASSERT_GT (page.waveScope.pointCount, 0);

    // Far outside the -1 to 1 range of the rendered sine, so a real copy can't leave this value in
    // sample 0 by chance.
    constexpr float mark = 123.0f;
    // The stages build on each other, each starting from what the previous one left. In each, read
    // says whether the mark must be overwritten and fed whether both displays must hold points
    // afterwards. Re-preparing is the case where they part from the usual pattern: the displays
    // empty although the buffer keeps its mark.
    const struct
    {
        const char* stage;
        std::function<void()> change;
        bool read, fed;
    } stages[] {
        { "the same snapshot", [] {}, false, true },
        { "another page and back", [&] { t.showPage (gainPage); t.showPage (sonicPage); }, true, true },
        { "the same snapshot again", [] {}, false, true },
        { "louder audio", [&] { t.renderSine (0.9f, 1); }, true, true },
        { "prepared again, so emptied", [&] { t.host.prepare (48000.0, 512); }, false, false },
        { "audio after the emptying", [&] { t.renderSine (0.5f, 1); }, true, true },
    };
    for (const auto& s : stages)
    {
        // Taken before the change, as the louder stage compares the new peak with the one shown
        // until then.
        const auto peak = page.waveScope.peakBothDb;
        // The mark goes in before the change because a change may tick by itself: going to another
        // page and back runs two ticks inside showPage(), and the copy may happen in either of
        // those or in the tick below.
        buffer.setSample (0, 0, mark);
        s.change();
        t.tick();
        EXPECT_EQ (buffer.getSample (0, 0) != mark, s.read) << s.stage;
        EXPECT_EQ (page.waveScope.pointCount > 0, s.fed) << s.stage;
        EXPECT_EQ (page.driveCurveDisplay.pointCount > 0, s.fed) << s.stage;
        // Going from amplitude 0.25 to 0.9 raises the peak by 20 * log10 (3.6), about 11 dB, so
        // asking for more than 6 dB leaves room for the way the display measures it.
        if (juce::String (s.stage) == "louder audio")
            EXPECT_GT (page.waveScope.peakBothDb, peak + 6.0f) << s.stage;
    }
}

TEST (EditorTimer, ScopeSourcesOnTheMonitorView)
{
    TickedEditor t;
    t.prepareAudio();
    auto& page = I::gainStagePage (t.editor());
    // Set before the page is shown, so the first tick on the page already sees the monitor view.
    I::gainSubPage (t.editor()) = 2;
    t.showPage (gainPage);

    // 1 shows nothing; 2 the input, 3 the output (the same signal at rest); 4 their difference.
    const struct
    {
        int id;
        bool shows, silentDifference;
    } cases[] { { 1, false, false }, { 2, true, false }, { 3, true, false }, { 4, true, true } };
    for (const auto& c : cases)
    {
        // No notification is sent, so no change handler runs; the tick itself has to read the
        // selected source from the box.
        page.scopeSourceBox.setSelectedId (c.id, juce::dontSendNotification);
        // One block is exactly the 512 samples a shown source is expected to hold.
        t.renderSine (0.5f, 1);
        t.tick();
        EXPECT_EQ (page.scopeMini.sampleCount, c.shows ? 512 : 0) << c.id;
        EXPECT_EQ (page.stereoAnalyzer.sampleCount, c.shows ? 512 : 0) << c.id;
        if (c.shows)
        {
            // With everything at rest the output equals the input, so their difference stays under
            // 0.0001, which is -80 dB. The same comparison proves the opposite for sources 2 and
            // 3: they must not be silent.
            float peak = 0.0f;
            for (int i = 0; i < page.scopeMini.sampleCount; ++i)
                peak = std::max (peak, std::abs (page.scopeMini.samplesLeft[(size_t) i]));
            EXPECT_EQ (peak < 1.0e-4f, c.silentDifference) << c.id << " peak " << peak;
        }
    }

    // Off the monitor view both empty.
    I::gainSubPage (t.editor()) = 0;
    t.renderSine (0.5f, 1);
    t.tick();
    EXPECT_EQ (page.scopeMini.sampleCount, 0);
    EXPECT_EQ (page.stereoAnalyzer.sampleCount, 0);
}

TEST (EditorTimer, ReadoutsFollowThePublishedValues)
{
    // This test renders no audio. The values are written straight into the published meters and
    // stay put until the test changes them.
    TickedEditor t;
    auto& m = meters (t.host.processor());
    auto& page = I::gainStagePage (t.editor());
    auto& sonicWidgets = I::sonicControlPage (t.editor());

    // Later checks are relative to these, so they hold whatever the history contained before the
    // first tick here.
    const auto startCount = page.reductionHistory.count;
    const auto startIndex = page.reductionHistory.writeIndex;
    m.limiterReductionDb = 3.0f;
    m.sidechainReductionDb = 3.2f;
    // The limiter is switched by its parameter, which every bound limiter switch follows.
    t.host.setPlainValue ("emergencyLimiter", 1.0f);
    t.tick();
    EXPECT_EQ (I::topBar (t.editor()).limiterStatusLabel.getText(), "LIMITER -3.0 dB");
    EXPECT_EQ (page.labels[gain::limiterReadout].getText(), "Reduction 3.0 dB");
    EXPECT_EQ (page.labels[gain::secondLimiterReadout].getText(), "Reduction 3.0 dB");
    EXPECT_EQ (sonicWidgets.compLabels[sonic::reductionReadoutLabel].getText(), "-3.2 dB");
    EXPECT_EQ (sonicWidgets.compReductionReadout.getText(), "-3.2 dB");
    // The history smooths each new value as 0.8 * old + 0.2 * new. Starting from 0 with a
    // reduction of 3 dB, that is 0.2 * 3 = 0.6.
    EXPECT_FLOAT_EQ (page.reductionHistory.smoothedReduction, 0.6f);
    // A tick adds one entry until the history is full, after which the count stays at 120.
    EXPECT_EQ (page.reductionHistory.count, std::min (startCount + 1, 120));

    // Only the parameter changes; the published limiter reduction is still 3 dB. The read-outs
    // must therefore take "off" from the switch and not from a reduction of zero.
    t.host.setPlainValue ("emergencyLimiter", 0.0f);
    m.sidechainReductionDb = 0.0f;
    t.tick();
    EXPECT_EQ (I::topBar (t.editor()).limiterStatusLabel.getText(), "LIMITER OFF");
    EXPECT_EQ (page.labels[gain::limiterReadout].getText(), "Limiter Off");
    // The two compressor read-outs format zero differently: this one drops the minus sign, the
    // next one keeps it.
    EXPECT_EQ (sonicWidgets.compLabels[sonic::reductionReadoutLabel].getText(), "0.0 dB");
    EXPECT_EQ (sonicWidgets.compReductionReadout.getText(), "-0.0 dB");
    EXPECT_FALSE (page.thresholdOverlay.active);
    // The history keeps running from the published reduction while the limiter is off.
    EXPECT_FLOAT_EQ (page.reductionHistory.smoothedReduction, 0.8f * 0.6f + 0.2f * 3.0f);

    // 120 entries at most, the write index wrapping.
    t.tick (200);
    EXPECT_EQ (page.reductionHistory.count, 120);
    // The two single ticks and these 200 make 202 writes, so an index that began at 0 would now be
    // 202 - 120 = 82.
    EXPECT_EQ (page.reductionHistory.writeIndex, (startIndex + 202) % 120);

    // The threshold overlay holds the slider's value clamped to -60..0.
    page.safeThresholdSlider.setRange (-80.0, 10.0);
    for (const auto& [value, shown] : { std::pair { -70.0, -60.0f }, { -12.0, -12.0f }, { 5.0, 0.0f } })
    {
        page.safeThresholdSlider.setValue (value, juce::dontSendNotification);
        t.tick();
        EXPECT_EQ (page.thresholdOverlay.thresholdDb, shown) << value;
    }
}

TEST (EditorTimer, PerformanceReadoutsOnSettings)
{
    TickedEditor t;
    // A rate other than the 48 kHz default, so a latency text worked out with a fixed 48 kHz would
    // show the wrong milliseconds.
    t.prepareAudio (44100.0);
    auto& labels = I::settingsPage (t.editor()).cardLabels;
    meters (t.host.processor()).cpuLoadPercent = 50.0f;
    t.tick (8);   // the memory is sampled on the eighth call

    // The label is compared with the load the editor itself holds and not with the published 50,
    // because only a value above 0 is required of it after eight ticks.
    const auto cpu = I::displayedCpuLoad (t.editor());
    EXPECT_GT (cpu, 0.0f);
    EXPECT_EQ (labels[settings::firstMonitorValue].getText(), juce::String (cpu, 1) + " %");
    EXPECT_GT (I::memoryFootprintMb (t.editor()), 1.0);   // Linux and macOS both report it
    EXPECT_TRUE (labels[settings::firstMonitorValue + 1].getText().endsWith (" MB"));
    // The text gives the latency in samples and in milliseconds at the host's rate. A latency of
    // 441 samples would read "441 smp (10.00 ms)" here.
    const auto latency = t.host.processor().getLatencySamples();
    EXPECT_EQ (labels[settings::firstMonitorValue + 2].getText(),
               juce::String (latency) + " smp (" + juce::String (latency * 1000.0 / 44100.0, 2) + " ms)");
}

//==============================================================================
TEST (EditorTimer, SwitchingToMatrixClosesTheRackOverlayBeforeTheLayout)
{
    TickedEditor t;
    auto& e = t.editor();
    auto& rack = I::modRack (e);
    // The open state is set by hand in all its parts: both flags, both panels' expanded layouts,
    // the overlay and its close button. Each one has to be undone separately, so a tick that
    // resets only the flags still fails.
    I::rackExpandedFlag (e) = true;
    I::appliedExpandedLayoutFlag (e) = true;
    rack.modulatorsPanel.setExpandedLayout (true);
    rack.matrixPanel.setExpandedLayout (true);
    I::popupOverlay (e).setVisible (true);
    I::routeEditorCloseButton (e).setVisible (true);

    // showPage() runs exactly one tick, so all of the closing and the page bookkeeping must be
    // finished within it.
    t.showPage (2);
    EXPECT_FALSE (I::rackExpanded (e));
    EXPECT_FALSE (I::appliedExpandedLayout (e));
    EXPECT_FALSE (rack.modulatorsPanel.isExpandedLayout());
    EXPECT_FALSE (rack.matrixPanel.isExpandedLayout());
    EXPECT_FALSE (I::popupOverlay (e).isVisible());
    EXPECT_FALSE (I::routeEditorCloseButton (e).isVisible());
    EXPECT_EQ (rack.rackTabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (I::lastShownTabIndex (e), 2);
}

TEST (EditorTimer, TheDockFollowsTheSelectedMatrixRowWithinOneTick)
{
    TickedEditor t;
    auto& e = t.editor();
    const auto cutoff = I::destinationIndexForParameter (e, "cutoff");
    const auto resonance = I::destinationIndexForParameter (e, "resonance");
    // Route slots count from 1 while matrix rows count from 0: slot 3 is row 2 and slot 7 is row 6
    // in the selections below.
    ASSERT_TRUE (t.host.setRoute (3, 1, cutoff, 0.5f, 0));
    ASSERT_TRUE (t.host.setRoute (7, 1, resonance, 0.5f, 0));
    t.showPage (2);

    // Row 2 comes up twice so that returning to an earlier row is covered, not only moving to a
    // new one.
    for (const auto& [row, destination] : { std::pair { 2, cutoff }, { 6, resonance }, { 2, cutoff } })
    {
        I::matrixPanel (e).selectRoute (row);
        t.tick();
        EXPECT_EQ (I::dockDestinations (e), std::vector<int> { destination }) << row;
        EXPECT_EQ (I::dockFollowedMatrixRow (e), row);
    }

    // The row's destination changing under it re-targets the dock too.
    ASSERT_TRUE (t.host.setRoute (3, 1, resonance, 0.5f, 0));
    t.tick();
    EXPECT_EQ (I::dockDestinations (e), std::vector<int> { resonance });

    // Another page forgets the followed row.
    t.showPage (0);
    // -1 stands for no followed row.
    EXPECT_EQ (I::dockFollowedMatrixRow (e), -1);
}

TEST (EditorTimer, LeavingMacrosClearsTheMacroTargetView)
{
    TickedEditor t;
    t.showPage (3);
    // The flag is raised directly, and the tick after it shows that ticking on the macro page
    // leaves it alone. Only then does clearing it on page 1 say something about leaving the page.
    I::macroTargetViewFlag (t.editor()) = true;
    t.tick();
    EXPECT_TRUE (I::macroTargetViewActive (t.editor()));
    t.showPage (1);
    EXPECT_FALSE (I::macroTargetViewActive (t.editor()));
}

TEST (EditorTimer, TheInlineEditorClosesOnTheFirstTickAfterItsDeadlineWhenIdle)
{
    // The fake clock is set up before the editor so that every time the editor reads, including
    // the deadline, is on the same time base.
    FakeEditorClock clock;
    auto& now = FakeEditorClock::now();
    now = 10000.0;

    TickedEditor t;
    auto& e = t.editor();
    ASSERT_TRUE (t.host.setRoute (1, 1, I::destinationIndexForParameter (e, "cutoff"), 0.5f, 0));
    I::selectPage (e, 0);
    // Lets the page bookkeeping take in page 0 before the inline editor opens, so the later ticks
    // exercise the deadline and not a page change.
    t.tick();
    I::showInlineAmountEditor (e, 1, "cutoff", 1);
    auto& overlay = I::inlineOverlay (e);
    ASSERT_TRUE (overlay.isVisible());
    // Read from the editor instead of assumed, so the test doesn't depend on how long the time-out
    // is.
    const auto deadline = I::inlineEdit (e).inlineEditDeadlineMs;

    // Held open while dragging or with its gesture open, whatever the clock says.
    now = deadline + 1000.0;
    // One hold at a time: either of them alone must keep the editor open, even a full second past
    // the deadline.
    for (const auto [gesture, drag] : { std::pair { true, false }, { false, true } })
    {
        I::inlineEditState (e).inlineAmountGestureActive = gesture;
        I::inlineEditState (e).inlineKnobDragActive = drag;
        t.tick();
        EXPECT_TRUE (overlay.isVisible());
    }
    I::inlineEditState (e).inlineAmountGestureActive = false;
    I::inlineEditState (e).inlineKnobDragActive = false;

    // The clock steps back to just before the deadline noted at opening, now with no holds. The
    // editor stays open at deadline - 1 and closes at the deadline itself, so the limit is
    // inclusive and the held ticks must not have moved it.
    now = deadline - 1.0;
    t.tick();
    EXPECT_TRUE (overlay.isVisible());
    now = deadline;
    t.tick();
    EXPECT_FALSE (overlay.isVisible());
}

TEST (EditorTimer, LedStartupSequenceAndMessages)
{
    // The empty braces make a null image, which is the case of an editor without a logo.
    LedStartup s ({});
    auto& now = s.now;
    auto& t = s.t;
    auto& e = s.editor;
    auto& led = s.led;

    const struct
    {
        double at;
        const char* firstLine;
    } stages[] { { 0.0, "LOADING." }, { 800.0, "LOADING." }, { 1500.0, "TAVO" } };
    // The loop variable hides the outer s, which is why the clock, editor and display were bound
    // to names of their own first.
    for (const auto& s : stages)
    {
        now = 1000.0 + s.at;
        t.tick();
        // Only the start of the text is compared, so the lines below are free to change as the
        // sequence advances.
        EXPECT_TRUE (led.ledText.startsWith (s.firstLine)) << s.at << ": " << led.ledText;
        EXPECT_FALSE (led.showLogo);
    }

    // A message replaces the sequence while it lasts, then the sequence resumes where the clock is.
    I::ledMessageText (e) = "HELLO\nLINE\nREADY";
    // The clock stands at 2,500 here, so the message lasts until 3,000. The next step puts it at
    // 3,100, or 2,100 ms into the sequence: it resumes at the version text and neither restarts
    // nor stays paused.
    I::ledMessageUntilMs (e) = now + 500.0;
    t.tick();
    EXPECT_EQ (led.ledText, "HELLO\nLINE\nREADY");
    now += 600.0;
    t.tick();
    EXPECT_TRUE (led.ledText.startsWith ("TAVO\nVERSION"));

    // Without a logo image the sequence ends at 4,300 ms.
    now = 1000.0 + 4299.0;
    // One millisecond either side of the end: 4,299 is still running, 4,300 is done.
    t.tick();
    EXPECT_FALSE (I::ledStartupDone (e));
    now = 1000.0 + 4300.0;
    t.tick();
    EXPECT_TRUE (I::ledStartupDone (e));
    EXPECT_FALSE (led.showLogo);
}

TEST (EditorTimer, LedStartupShowsTheLogoUntil5700WhenItHasOne)
{
    // A small transparent image is enough, as it only has to be valid for the sequence to have a
    // logo to show.
    LedStartup s (juce::Image (juce::Image::ARGB, 8, 8, true));
    auto& now = s.now;
    auto& t = s.t;
    auto& e = s.editor;
    auto& led = s.led;

    // Already past 4,300 ms, where the sequence without a logo ends, so the logo image is what
    // keeps it going.
    now = 1000.0 + 4400.0;
    t.tick();
    EXPECT_TRUE (led.showLogo);
    EXPECT_EQ (led.ledText, "TAVO\nBRANDING\nLOGO");
    now = 1000.0 + 6000.0;
    t.tick();
    EXPECT_FALSE (led.showLogo);
    EXPECT_TRUE (I::ledStartupDone (e));
}

// On FILTER / MORPH the live refresh runs every tick. While the start-up sequence shows its text
// the live text does not overwrite it tick after tick (the status line's start stays put, and the
// timed message keeps its own flags); the tick the sequence ends shows the live text, the one a
// refresh of its own would write.
TEST (EditorTimer, TheLiveLedTextWaitsForTheStartupSequence)
{
    LedStartup s ({});
    auto& now = s.now;
    auto& t = s.t;
    auto& e = s.editor;
    auto& led = s.led;
    // Page 0 is the page with the per-tick live refresh, so here two writers compete for the same
    // display text.
    t.showPage (0);

    const struct
    {
        const char* stage;
        double from;
        const char* text;
        bool scrolls;
    } stages[] { { "loading", 500.0, "LOADING", false },
                 { "version", 2000.0, "TAVO\nVERSION", true },
                 { "message", 3000.0, "HELLO\nLINE\nREADY", false } };
    for (const auto& stage : stages)
    {
        now = 1000.0 + stage.from;
        if (juce::String (stage.stage) == "message")
        {
            // The message runs for 500 ms while the ticks below advance the clock by 4 * 33 = 132
            // ms, so it can't expire during its own stage.
            I::ledMessageText (e) = stage.text;
            I::ledMessageUntilMs (e) = now + 500.0;
        }
        t.tick();
        // Noted after the first tick has put the stage's text up. Writing the text again would
        // restart the status line, so a changed start time gives away a rewrite even when the
        // final text looks right.
        const auto shownSince = led.statusLineStartMs;
        for (int tick = 0; tick < 4; ++tick)
        {
            // The real clock moves on here and the fake one just below, so a rewritten start time
            // would differ whichever of the two it was taken from.
            juce::Thread::sleep (2);
            now += 33.0;
            t.tick();
            EXPECT_TRUE (led.ledText.startsWith (stage.text)) << stage.stage << ": " << led.ledText;
            EXPECT_FALSE (led.readoutFlagA) << stage.stage;
            EXPECT_TRUE (led.readoutFlagB) << stage.stage;
            EXPECT_EQ (led.scrollStatusLine, stage.scrolls) << stage.stage;
            EXPECT_EQ (led.statusLineStartMs, shownSince) << stage.stage << ": the text was written again";
        }
    }

    // The message ended at 3,500 ms of sequence time, so nothing but the end of the sequence
    // decides what this tick shows.
    now = 1000.0 + 4300.0;
    t.tick();
    ASSERT_TRUE (I::ledStartupDone (e));
    const auto handedOver = led.ledText;
    EXPECT_FALSE (handedOver.startsWith ("TAVO\nVERSION")) << handedOver;
    // The same tick must have shown the complete live text: a further refresh finds nothing to
    // change. Had the handover been left to the next tick, the text would differ here.
    I::refreshLiveControlState (e);
    EXPECT_EQ (led.ledText, handedOver);
}

//==============================================================================
TEST (DependentControls, ClipSectionFollowsItsToggles)
{
    TickedEditor t;
    auto& page = I::sonicControlPage (t.editor());
    auto& clip = page.driveToggles[sonic::outputClipToggle];
    // Band and solo switches alternate in one array: band b is at offset 2b and its solo at 2b +
    // 1, so band 2 uses offsets 4 and 5.
    const auto bandToggle = [&page] (int b) -> juce::ToggleButton& { return page.driveToggles[sonic::firstClipBandToggle + b * 2]; };
    const auto soloToggle = [&page] (int b) -> juce::ToggleButton& { return page.driveToggles[sonic::firstClipBandToggle + b * 2 + 1]; };

    const struct
    {
        bool clipping, bandOn;
    } cases[] { { true, true }, { true, false }, { false, true }, { false, false } };
    for (const auto& c : cases)
    {
        // Set without notification, so no listener passes the change on. The enabled states
        // checked below must come from the tick reading the toggles.
        clip.setToggleState (c.clipping, juce::dontSendNotification);
        for (int b = 0; b < 3; ++b)
            bandToggle (b).setToggleState (c.bandOn, juce::dontSendNotification);
        t.tick();

        EXPECT_EQ (clip.getButtonText(), c.clipping ? "ON" : "OFF");
        EXPECT_EQ (page.driveBoxes[sonic::clipTypeBox].isEnabled(), c.clipping);
        EXPECT_EQ (page.driveSliders[sonic::clipAmountKnob].isEnabled(), c.clipping);
        EXPECT_EQ (page.driveSliders[sonic::clipCeilingKnob].isEnabled(), c.clipping);
        for (int b = 0; b < 3; ++b)
        {
            EXPECT_EQ (bandToggle (b).getButtonText(), c.bandOn ? "ON" : "OFF");   // whether clipping or not
            EXPECT_EQ (bandToggle (b).isEnabled(), c.clipping);
            // The band's own controls need both switches, whereas the band switch and its editor
            // need only the clip section. A band can therefore always be switched back on while
            // clipping is active.
            EXPECT_EQ (soloToggle (b).isEnabled(), c.clipping && c.bandOn);
            EXPECT_EQ (page.driveSliders[sonic::clipBandKnobA + b].isEnabled(), c.clipping && c.bandOn);
            EXPECT_EQ (page.targetBandEditors[b].isEnabled(), c.clipping);
        }
    }
}

TEST (DependentControls, ClipBandEdgesAreClampedIntoTheEditor)
{
    TickedEditor t;
    auto& page = I::sonicControlPage (t.editor());
    auto& low = page.driveSliders[sonic::firstClipBandLowSlider + 1];
    auto& high = page.driveSliders[sonic::firstClipBandHighSlider + 1];
    // Wide ranges let 5 and 25,000 through to the tick; the sliders would otherwise limit such
    // values to their own range.
    low.setRange (0.0, 30000.0);
    high.setRange (0.0, 30000.0);

    // The low edge is held to 20..19,990 and the high edge to at least 10 Hz above it and at most
    // 20,000. So 19,995 shows as 19,990, leaving room for 20,000; 500 with 300 becomes 500..510;
    // and 1,000 with 1,005 becomes 1,000..1,010.
    const struct
    {
        double low, high;
        float shownLow, shownHigh;
    } cases[] { { 19995.0, 25000.0, 19990.0f, 20000.0f }, { 500.0, 300.0, 500.0f, 510.0f }, { 5.0, 2000.0, 20.0f, 2000.0f },
                { 1000.0, 1005.0, 1000.0f, 1010.0f } };
    for (const auto& c : cases)
    {
        low.setValue (c.low, juce::dontSendNotification);
        high.setValue (c.high, juce::dontSendNotification);
        t.tick();
        EXPECT_FLOAT_EQ (page.targetBandEditors[1].lowHz, c.shownLow) << c.low;
        EXPECT_FLOAT_EQ (page.targetBandEditors[1].highHz, c.shownHigh) << c.high;
    }
}

TEST (DependentControls, CompressorSplitBandAndAutoDuckControls)
{
    TickedEditor t;
    auto& page = I::sonicControlPage (t.editor());
    // Item index 1 is the split mode used below, so the box must have at least two entries.
    ASSERT_GE (page.compModeBox.getNumItems(), 2);

    const struct
    {
        bool on;
        int mode;
        bool autoDuck;
    } cases[] { { true, 0, false }, { true, 1, false }, { true, 1, true }, { false, 1, true }, { true, -1, true } };
    for (const auto& c : cases)
    {
        page.compEnableToggle.setToggleState (c.on, juce::dontSendNotification);
        page.compAutoDuckToggle.setToggleState (c.autoDuck, juce::dontSendNotification);
        if (c.mode < 0)
            page.compModeBox.setText ("no such mode", juce::dontSendNotification);
        else
            page.compModeBox.setSelectedItemIndex (c.mode, juce::dontSendNotification);
        t.tick();

        const auto split = c.on && c.mode == 1;
        EXPECT_EQ (page.compModeBox.isEnabled(), c.on);
        EXPECT_EQ (page.compSourceFullBox.isEnabled(), c.on);
        EXPECT_EQ (page.compSourceLowBox.isEnabled(), split) << c.mode;
        EXPECT_EQ (page.compSlopeBox.isEnabled(), split) << c.mode;
        for (int k = 0; k < 17; ++k)
        {
            // The sliders fall into three groups: 0 to 6 follow the compressor switch, 7 to 12
            // also need split mode, and 13 to 16 also need auto-duck.
            const auto expected = k < 7 ? c.on : k < 13 ? split : c.on && c.autoDuck;
            EXPECT_EQ (page.compSliders[k].isEnabled(), expected) << k << " mode " << c.mode;
        }
        EXPECT_EQ (page.compAutoDuckToggle.isEnabled(), c.on);
        EXPECT_EQ (page.compAutoDuckMaxPeaksBox.isEnabled(), c.on && c.autoDuck);
    }
}

TEST (DependentControls, PumpCardBadgeAndBands)
{
    TickedEditor t;
    auto& page = I::sonicControlPage (t.editor());
    auto& active = page.driveToggles[sonic::sidechainEnableToggle];
    auto& badge = page.compLabels[sonic::stateLabel];

    const struct
    {
        bool on;
        const char* text;
        juce::uint32 textColour, background;
        juce::uint8 overviewAlpha;
    } cases[] { { true, "ACTIVE", 0xff9ff2d2, 0x332ca876, 255 }, { false, "BYPASSED", 0xff8ea0ad, 0x221b2a34, 173 } };
    for (const auto& c : cases)
    {
        active.setToggleState (c.on, juce::dontSendNotification);
        t.tick();
        EXPECT_EQ (badge.getText(), c.text);
        EXPECT_EQ (badge.findColour (juce::Label::textColourId).getARGB(), c.textColour);
        EXPECT_EQ (badge.findColour (juce::Label::backgroundColourId).getARGB(), c.background);
        // JUCE keeps a component's alpha in 8 bits, so 0.68 would come back as 173 / 255 = 0.678.
        // Rounding to the whole step makes an exact comparison possible.
        EXPECT_EQ (juce::roundToInt (page.detectorWindowEditor.getAlpha() * 255.0f), c.overviewAlpha);
        EXPECT_EQ (page.driveSliders[sonic::duckAttackKnob].isEnabled(), c.on);
        // These two stay disabled and the detector source stays enabled in both cases, so they
        // don't follow the card's switch.
        EXPECT_FALSE (page.driveBoxes[sonic::targetModeBox].isEnabled());
        EXPECT_FALSE (page.driveSliders[sonic::duckWidthKnob].isEnabled());
        EXPECT_TRUE (page.driveBoxes[sonic::detectorSourceBox].isEnabled());
    }

    // A band switched off loses its curves on the next tick and is disabled.
    active.setToggleState (true, juce::dontSendNotification);
    auto& bandButton = page.driveButtons[sonic::firstDuckBandButton + 1];
    auto& editor = page.duckBandEditors[1];
    bandButton.setToggleState (true, juce::dontSendNotification);
    t.tick();
    // Filled by hand after a tick with the band on, so the zeros below can only come from the tick
    // that saw it switched off.
    editor.primaryCurve.fill (0.5f);
    editor.fillCurve.fill (0.25f);
    bandButton.setToggleState (false, juce::dontSendNotification);
    t.tick();
    EXPECT_FALSE (editor.enabled);
    EXPECT_FALSE (editor.isEnabled());
    EXPECT_EQ (editor.primaryCurve[40], 0.0f);
    EXPECT_EQ (editor.fillCurve[40], 0.0f);
}

TEST (DependentControls, StereoBassAndTimePitchSections)
{
    TickedEditor t;
    auto& gainWidgets = I::gainStagePage (t.editor());
    auto& page = I::sonicControlPage (t.editor());

    // The case with width off and auto on shows that the auto knob needs both switches, and that
    // the auto toggle keeps its state while disabled.
    for (const auto [width, autoOn] : { std::pair { true, true }, { true, false }, { false, true } })
    {
        gainWidgets.stereoWidthEnabledToggle.setToggleState (width, juce::dontSendNotification);
        gainWidgets.stereoWidthAutoToggle.setToggleState (autoOn, juce::dontSendNotification);
        t.tick();
        EXPECT_EQ (gainWidgets.stereoSliders[gain::widthLowKnob].isEnabled(), width);
        EXPECT_EQ (gainWidgets.stereoSliders[gain::splitKnob].isEnabled(), width);
        EXPECT_EQ (gainWidgets.stereoSliders[gain::autoNarrowWidthKnob].isEnabled(), width && autoOn);
        EXPECT_EQ (gainWidgets.stereoWidthAutoToggle.isEnabled(), width);
    }

    // Off comes first, then on, so the controls must be released again as well as locked.
    for (const auto on : { false, true })
    {
        page.bassBoostToggle.setToggleState (on, juce::dontSendNotification);
        page.timePitchToggle.setToggleState (on, juce::dontSendNotification);
        t.tick();
        EXPECT_EQ (page.bassBoostFreqSlider.isEnabled(), on);
        EXPECT_EQ (page.bassBoostAmountSlider.isEnabled(), on);
        EXPECT_EQ (page.timePitchStyleBox.isEnabled(), on);
        EXPECT_EQ (page.timePitchModeBox.isEnabled(), on);
        EXPECT_EQ (page.timePitchSliders[10].isEnabled(), on);
        EXPECT_EQ (page.timePitchReverseToggle.isEnabled(), on);
    }
}

TEST (DependentControls, OversamplingBoxFollowsUltraLowLatencyAndTheRate)
{
    const juce::String ultraTip ("Disabled while Ultra Low Latency is enabled. Turn Ultra Low Latency off to use Standard or "
                                 "High quality modes.");
    const juce::String cappedTip ("High quality is capped to Standard above 88 kHz host sample rates for stability.");
    const juce::String normalTip ("Quality mode for the nonlinear stage: Eco, Standard, or High.");

    // The tips are held by reference, so the strings above must stay declared before this table.
    const struct
    {
        double rate;
        bool ultra;
        const juce::String& tip;
    } cases[] { { 96000.0, true, ultraTip }, { 96000.0, false, cappedTip }, { 48000.0, false, normalTip },
                { 88000.0, false, normalTip } };
    // The 96 kHz rate appears with and without ultra low latency, showing that the ultra tip wins
    // over the cap. 88,000 itself still gets the normal tip, because the cap starts above that
    // rate.
    for (const auto& c : cases)
    {
        // A new editor for each case, so neither the tooltip nor the alpha can be left over from
        // the previous one.
        TickedEditor t;
        t.prepareAudio (c.rate);
        I::ultraLowLatencyToggle (t.editor()).setToggleState (c.ultra, juce::dontSendNotification);
        t.tick();

        // The box and its caption belong to different page objects, and the tick has to dim both;
        // the caption is dimmed less, to 166 of 255 against 115.
        auto& box = I::filterMorphPage (t.editor()).settingsBoxes[2];
        auto& caption = I::settingsPage (t.editor()).rowLabels[settings::qualityMode];
        EXPECT_EQ (box.isEnabled(), ! c.ultra);
        EXPECT_EQ (juce::roundToInt (box.getAlpha() * 255.0f), c.ultra ? 115 : 255);
        EXPECT_EQ (juce::roundToInt (caption.getAlpha() * 255.0f), c.ultra ? 166 : 255);
        EXPECT_EQ (box.getTooltip(), c.tip) << c.rate;
    }
}

//==============================================================================
// At rest a tick repaints no display, writes no parameter and leaves the state tree alone.
TEST (EditorTimer, ATickAtRestPaintsAndWritesNothing)
{
    FakeEditorClock clock;
    auto& now = FakeEditorClock::now();
    now = 1000.0;

    TickedEditor t;
    auto& e = t.editor();
    e.setTopLeftPosition (tavo::test::offScreenPosition());
    I::ledStartTimeValue (e) = 1000.0;
    // That is 19,000 ms after the start, beyond the end of the sequence with or without a logo, so
    // the LED display is at rest too.
    now = 20000.0;   // past the LED start-up

    auto& gainWidgets = I::gainStagePage (e);
    t.showPage (gainPage);

    // A ValueTree assigned plainly shares its data with the original and would compare equal
    // whatever the ticks did. Only a deep copy keeps the old state.
    const auto stateBefore = t.host.processor().getParameterState().state.createCopy();
    auto& m = meters (t.host.processor());
    // Drops what the set-up recorded, so the list checked at the end holds only what came after.
    t.host.notifications().clear();

    // Input, limiter and monitor views: each shows some of the displays.
    for (const auto subPage : { 0, 1, 2 })
    {
        I::gainSubPage (e) = subPage;
        // The sub-page was set directly, so the layout is run by hand to give this view's displays
        // their places before counters are laid over them.
        e.resized();
        t.tick (400);   // meters and smoothing settle

        // Counters laid over the displays as this view places them.
        std::vector<std::unique_ptr<tavo::test::PaintCounter>> counters;
        // The casts give the braced list a single element type, without which the loop wouldn't
        // compile for such different components.
        for (juce::Component* c : { (juce::Component*) &gainWidgets.meters[0], (juce::Component*) &gainWidgets.meters[1],
                                    (juce::Component*) &gainWidgets.meters[2], (juce::Component*) &gainWidgets.reductionHistory,
                                    (juce::Component*) &gainWidgets.thresholdOverlay, (juce::Component*) &gainWidgets.stereoImageMeter,
                                    (juce::Component*) &gainWidgets.monitorMeters[1] })
            counters.push_back (std::make_unique<tavo::test::PaintCounter> (*c));
        // Repaints are only requested during a tick and carried out later by the message loop. The
        // total is therefore read after pumping until it stops rising; read straight after a tick,
        // it would miss them.
        const auto settledTotal = [&counters]
        {
            const auto total = [&counters]
            {
                int sum = 0;
                for (auto& c : counters)
                    sum += c->paints;
                return sum;
            };
            tavo::test::pumpUntilQuiet (total, 1000);
            return total();
        };
        // Also absorbs the paints caused by adding the counters themselves.
        const auto before = settledTotal();

        t.tick (60);
        EXPECT_EQ (settledTotal(), before) << "sub-page " << subPage;

        // The same displays do repaint once the published values move.
        m.outputPeakLeft = 0.5f;
        m.limiterInputPeakLeft = 0.5f;
        m.limiterReductionDb = 2.0f;
        m.stereoWidth = 1.0f;
        t.tick();
        EXPECT_GT (settledTotal(), before) << "sub-page " << subPage;
        // Back to zero so that the next view's 400 ticks settle at rest again.
        m.outputPeakLeft = 0.0f;
        m.limiterInputPeakLeft = 0.0f;
        m.limiterReductionDb = 0.0f;
        m.stereoWidth = 0.0f;
    }

    // Every page, also at rest: nothing written.
    for (int page : { 0, 1, 2, 3, 4, 5, 7, 8 })
    {
        t.showPage (page);
        t.tick (16);
    }
    EXPECT_TRUE (t.host.notifications().events.empty());
    // The copy is a separate tree, so contents are compared and not identity. This covers the gain
    // views above as well as the pages just visited.
    EXPECT_TRUE (t.host.processor().getParameterState().state.isEquivalentTo (stateBefore));
}

TEST (EditorTimer, HostAutomationOfTheGoverningTogglesDrawsNoWriteFromTheTicks)
{
    TickedEditor t;
    t.showPage (sonicPage);
    // The governing switches and boxes, and band edges moved across each other, each between two
    // values; every control is bound, so each host move reaches the widgets the tick reads.
    const struct
    {
        const char* id;
        float first, second;
    } moves[] { { "clipEnable", 0.0f, 1.0f },
                { "clipBand1Enable", 0.0f, 1.0f },
                { "stereoWidthEnabled", 0.0f, 1.0f },
                { "stereoWidthAuto", 0.0f, 1.0f },
                { "sidechainCompEnable", 0.0f, 1.0f },
                { "sidechainCompAutoDuckEnable", 0.0f, 1.0f },
                { "sidechainCompMode", 0.0f, 1.0f },
                { "bassBoostEnable", 0.0f, 1.0f },
                { "timePitchEnable", 0.0f, 1.0f },
                { "ultraLowLatency", 0.0f, 1.0f },
                { "emergencyLimiter", 0.0f, 1.0f },
                { "clipBand1LowHz", 19995.0f, 300.0f },
                { "clipBand1HighHz", 200.0f, 8000.0f },
                { "sidechainPumpTargetBand1Enable", 0.0f, 1.0f },
                { "sidechainPumpTargetBand1LowHz", 9000.0f, 120.0f } };
    // Two seconds of ticks, the host moving one of them before each, on both pages that show them.
    for (int i = 0; i < 60; ++i)
    {
        if (i == 30)
            t.showPage (gainPage);
        const auto& move = moves[(size_t) i % std::size (moves)];
        ASSERT_TRUE (t.host.setPlainValue (move.id, (i / (int) std::size (moves)) % 2 == 0 ? move.first : move.second)) << move.id;
        // Clears the notifications of the host's own move, so anything recorded afterwards was
        // written by the tick.
        t.host.notifications().clear();
        t.tick();
        EXPECT_TRUE (t.host.notifications().events.empty()) << move.id << " " << i;
    }
}

// Audio rendered on a second thread while the editor ticks on every page (run under the thread
// sanitizer, a race is reported).
TEST (EditorTimerConcurrency, TicksOnEveryPageWhileTheAudioRuns)
{
    TickedEditor t;
    t.prepareAudio();
    std::atomic<bool> stop { false };
    auto& processor = t.host.processor();

    std::thread audio ([&]
    {
        // The block must hold the larger of the input and output channel counts, because
        // processBlock reads and writes the same buffer.
        juce::AudioBuffer<float> block (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), 512);
        juce::MidiBuffer midi;
        float phase = 0.0f;
        while (! stop.load())
        {
            // Refilled on every pass, as the previous call left its output in the block.
            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                for (int i = 0; i < 512; ++i)
                    block.setSample (ch, i, 0.8f * std::sin (phase + 0.05f * (float) i));
            // 512 samples at 0.05 each advance the phase by 25.6, so the sine runs on without a
            // step between blocks.
            phase += 25.6f;
            processor.processBlock (block, midi);
        }
    });

    I::gainSubPage (t.editor()) = 2;
    // No ASSERT is used while the thread runs: it would return early, and destroying a std::thread
    // that hasn't been joined ends the whole program.
    for (int round = 0; round < 3; ++round)
        for (int page : { 0, 1, 2, 3, 4, 5, 7, 8 })
        {
            I::mainTabs (t.editor()).setCurrentTabIndex (page, false);
            // The loop runs for every page, giving each ten ticks per round; only the sonic page
            // changes its sub-page along the way.
            for (int sub = 0; sub < 5; ++sub)
            {
                if (page == sonicPage)
                    I::selectSonicSubPage (t.editor(), sub);
                t.tick (2);
            }
        }

    // The thread uses the processor and the flag by reference, so it must have finished before
    // those locals are destroyed.
    stop = true;
    audio.join();
    // The level reached depends on timing, so only a valid reading is asked for. A NaN would fail
    // this comparison as well.
    EXPECT_GE (I::gainStagePage (t.editor()).meters[gain::outputMeter].levels[1], 0.0f);
}
