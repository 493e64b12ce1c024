// The sidechain spectra the editor's tick shows, over a real editor and processor with audio on
// the main input and the sidechain: the analysis is read, and its low-band spectrum and reduction
// curve drawn, only while one of the displays it feeds can be seen, and every display that can be
// seen holds what an editor reading the analysis on every tick would hold.
#include <gtest/gtest.h>

#include "support/ModulationEditTesting.h"
#include "ui/editor/pages/PageSlots.h"

#include <cstring>
#include <vector>

using I = EditorTestAccess;
namespace sonic = tavo::ui::slots::sonic;

namespace analysis_while_shown
{
using Curve = std::array<float, 96>;

// Whether a widget can be seen: not empty, and it and every parent up to the editor visible.
bool canBeSeen (const juce::Component& c, const juce::Component& editor)
{
    if (c.getBounds().isEmpty())
        return false;
    for (auto* p = &c; p != &editor; p = p->getParentComponent())
        if (p == nullptr || ! p->isVisible())
            return false;
    return true;
}

bool same (const Curve& a, const Curve& b) { return std::memcmp (a.data(), b.data(), sizeof (Curve)) == 0; }

struct SpectraRig : tavo::test::OpenModulationEditor
{
    static constexpr int performPage = 0, sonicPage = 4, gainPage = 5;
    static constexpr int filterDriveSub = 0, sidechainSub = 3;
    static constexpr int listenView = 0, duckView = 1, detailView = 2;

    SpectraRig()
    {
        editor().stopTimer();
        host.setChainAtRest();
        host.setPlainValue ("sidechainCompEnable", 1.0f);
        host.setPlainValue ("sidechainPumpTargetBand2Enable", 1.0f);
        host.prepare (48000.0, 512);
    }

    tavo::ui::SonicControlPage& page() { return I::sonicControlPage (editor()); }

    // Three frames of a tone on the sidechain and noise on the main input, analysed by the
    // processor's own timer.
    void play (double hz)
    {
        constexpr int samples = 3 * 1024;
        const auto side = tavo::test::makeSine (2, samples, hz, host.sampleRate(), 0.5f);
        const auto main = tavo::test::makeNoise (2, samples, 0.3f, 5);
        host.render (main, &side);
        host.processor().timerCallback();
    }

    // The page, sub-page and view as the user's clicks choose them.
    void show (int tab, int subPage, int view)
    {
        I::mainTabs (editor()).setCurrentTabIndex (tab, false);
        if (tab != sonicPage)
            return;
        I::selectSonicSubPage (editor(), subPage);
        if (subPage != sidechainSub || I::sonicSidechainMode (editor()) == view)
            return;
        juce::TextButton* views[] { &page().listenButton, &page().duckButton, &page().detailButton };
        views[view]->onClick();
    }
};

// A display with its three curves and the analysis curves an editor feeding every tick gives it.
struct FedDisplay
{
    const char* name;
    const juce::Component& display;
    const Curve *a, *b, *c;
    const Curve *expectedA, *expectedB, *expectedC;
    bool fed;   // whether the tick gives it the analysis at all (a band switched off takes none)
};
} // namespace analysis_while_shown

// From the first tick of an editor opened on the listening band, through page, sub-page and view
// changes, some at a tick and some between two ticks as a click makes them: a display that can be
// seen holds the analysis as it is now; while none can be seen the last frame stays undrawn; the
// ticks write nothing.
TEST (SidechainAnalysisWhileShown, ShownDisplaysHoldTheAnalysisAndHiddenOnesCostNoTransform)
{
    using analysis_while_shown::Curve;
    using Rig = analysis_while_shown::SpectraRig;
    constexpr auto performPage = Rig::performPage, sonicPage = Rig::sonicPage, gainPage = Rig::gainPage;
    constexpr auto filterDriveSub = Rig::filterDriveSub, sidechainSub = Rig::sidechainSub;
    constexpr auto listenView = Rig::listenView, duckView = Rig::duckView, detailView = Rig::detailView;

    Rig rig;
    auto& editor = rig.editor();
    auto& page = rig.page();
    auto& processor = rig.host.processor();

    const struct
    {
        const char* name;
        int tab, subPage, view;
        bool tick;   // false: the change lands between two ticks
        bool spectraShown;
    } steps[] {
        { "opened on the listening band", sonicPage, sidechainSub, listenView, true, true },
        { "PERFORM", performPage, 0, listenView, true, false },
        { "the target bands", sonicPage, sidechainSub, duckView, true, true },
        { "the detail view", sonicPage, sidechainSub, detailView, true, false },
        { "FILTER DRIVE", sonicPage, filterDriveSub, listenView, true, false },
        { "the listening band, clicked between ticks", sonicPage, sidechainSub, listenView, false, true },
        { "the listening band at the next tick", sonicPage, sidechainSub, listenView, true, true },
        { "GAIN STAGE", gainPage, 0, listenView, true, false },
        { "back to SONIC CONTROL between ticks", sonicPage, sidechainSub, listenView, false, true },
        { "the target bands again", sonicPage, sidechainSub, duckView, true, true },
        { "PERFORM again", performPage, 0, listenView, true, false },
    };

    static const Curve silent {};
    double hz = 150.0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.name);
        hz *= 1.6;   // every step brings frames unlike the last ones
        rig.play (hz);
        ASSERT_TRUE (processor.sidechainDisplaysPending());

        const auto stateBefore = rig.host.saveState();
        rig.show (step.tab, step.subPage, step.view);
        if (step.tick)
            editor.timerCallback();
        EXPECT_TRUE (rig.host.saveState() == stateBefore) << "nothing writes the state";
        const auto pending = processor.sidechainDisplaysPending();

        const auto& analysis = processor.getSidechainTargetAnalysis();
        const auto* a = &analysis.sidechainSpectrum();
        const auto* b = &analysis.lowBandSpectrum();
        const auto* c = &analysis.reductionCurve();
        auto& detector = page.detectorWindowEditor;
        std::vector<analysis_while_shown::FedDisplay> displays {
            { "detector window", detector, &detector.primaryCurve, &detector.referenceCurve, &detector.fillCurve, a, b, c,
              detector.enabled },
            { "duck spectrum", page.duckSpectrum, &page.duckSpectrum.spectrumA, &page.duckSpectrum.spectrumB,
              &page.duckSpectrum.targetDepth, a, b, c, true },
        };
        const char* bandNames[] { "band 1", "band 2", "band 3" };
        for (int k = 0; k < 3; ++k)
        {
            auto& band = page.duckBandEditors[k];
            const auto on = page.driveButtons[sonic::firstDuckBandButton + k].getToggleState() && band.enabled;
            displays.push_back ({ bandNames[k], band, &band.primaryCurve, &band.referenceCurve, &band.fillCurve, a, b, c, on });
        }
        const char* compNames[] { "compressor source", "compressor target", "compressor combined" };
        const Curve* compCurves[3][3] { { a, &silent, &silent }, { b, &silent, &silent }, { a, b, c } };
        for (int d = 0; d < 3; ++d)
        {
            auto& display = page.compDisplays[d];
            displays.push_back ({ compNames[d], display, &display.spectrumA, &display.spectrumB, &display.targetDepth,
                                  compCurves[d][0], compCurves[d][1], compCurves[d][2], true });
        }

        int inView = 0;
        for (const auto& d : displays)
        {
            if (! d.fed || ! analysis_while_shown::canBeSeen (d.display, editor))
                continue;
            ++inView;
            EXPECT_TRUE (analysis_while_shown::same (*d.a, *d.expectedA)) << d.name;
            EXPECT_TRUE (analysis_while_shown::same (*d.b, *d.expectedB)) << d.name;
            EXPECT_TRUE (analysis_while_shown::same (*d.c, *d.expectedC)) << d.name;
        }
        EXPECT_EQ (inView > 0, step.spectraShown);
        EXPECT_EQ (pending, ! step.spectraShown) << "the frame is drawn only for a display in view";
    }
}
