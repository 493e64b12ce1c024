// The SONIC CONTROL, GAIN STAGE, signal-flow and SETTINGS layouts applied to the real editor:
// widgets at their places, panel titles, the shared monitor card and the signal-flow cards
// moving between pages, and that none of it writes a parameter.
#include <gtest/gtest.h>

#include "core/TAVOAudioProcessor.h"
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "support/RectanglePrinting.h"
#include "support/RectangleShorthand.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/SignalFlowChain.h"
#include "ui/editor/pages/PageSlots.h"

using tavo::test::OpenEditor;
using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;
using Rect = juce::Rectangle<int>;
namespace sonic = tavo::ui::slots::sonic;

namespace
{
using tavo::test::r;

using tavo::test::showPage;

// Reads the title the panel has at the moment. One panel serves several sub-pages and is renamed
// by the layout, so this has to be called after the layout run under test: mainPanel reads FILTER
// CORE, DRIVE SHAPER or FINAL CLIP depending on the sub-page.
juce::String panelTitle (Editor& editor, int panel) { return I::sonicControlPage (editor).sectionPanels[panel].title; }
} // namespace

// Steps through sub-pages 0 to 2 of one open page. After the first showPage, each change is a
// stored index followed by resized(), which has to retitle the panels, move the new sub-page's
// controls in and clear the old ones.
TEST (EditorSonicControlLayout, PlacesTheSectionsAndTitlesThePanels)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    auto& page = I::sonicControlPage (editor);

    I::sonicSubPage (editor) = 0;
    showPage (editor, Editor::sonicControlPageIndex);
    EXPECT_EQ (page.filterDriveButton.getBounds(), r (11, 0, 223, 28));
    // The buttons are 223 wide with gaps of 8, a step of 231. Four steps from the first button at
    // 11 give 935, and the row ends at 1158 with the card below it.
    EXPECT_EQ (page.stereoButton.getBounds(), r (935, 0, 223, 28));
    EXPECT_TRUE (page.filterDriveButton.getToggleState());
    EXPECT_EQ (page.cards[sonic::driveContainer].getBounds(), r (10, 33, 1148, 488));
    EXPECT_TRUE (page.cards[sonic::driveContainer].isVisible());
    EXPECT_FALSE (page.cards[sonic::sidechainContainer].isVisible());
    EXPECT_EQ (page.driveLabels[sonic::driveSectionLabel].getText(), "Filter Drive");
    EXPECT_EQ (panelTitle (editor, sonic::mainPanel), "FILTER CORE");
    EXPECT_EQ (panelTitle (editor, sonic::monitorPanel), "LEVEL MONITOR");
    EXPECT_EQ (page.sectionPanels[sonic::monitorPanel].accentColour.getARGB(), 0xff63dfffu);
    EXPECT_EQ (page.driveSliders[sonic::filterDriveKnob].getBounds(), r (220, 205, 220, 238));
    EXPECT_EQ (page.waveScope.getBounds(), r (686, 127, 436, 150));
    // Fails only if the button is both visible and has an area. Being hidden or having an empty
    // rectangle is enough, because either way nothing is drawn on this page.
    EXPECT_FALSE (page.timePitchButton.isVisible() && ! page.timePitchButton.getBounds().isEmpty());

    I::sonicSubPage (editor) = 1;
    editor.resized();
    EXPECT_EQ (page.driveLabels[sonic::driveSectionLabel].getText(), "Overdrive");
    EXPECT_EQ (panelTitle (editor, sonic::mainPanel), "DRIVE SHAPER");
    EXPECT_EQ (panelTitle (editor, sonic::bassPanel), "BASS ENHANCE");
    EXPECT_EQ (page.driveSliders[sonic::lowFreqKnob].getBounds(), r (403, 91, 62, 80));
    // The knob belongs to the sub-page just left. It must be hidden and also lose its rectangle,
    // so no old position stays behind.
    EXPECT_FALSE (page.driveSliders[sonic::filterDriveKnob].isVisible());
    EXPECT_EQ (page.driveSliders[sonic::filterDriveKnob].getBounds(), Rect());

    I::sonicSubPage (editor) = 2;
    const char* clipTitles[] { "FINAL CLIP", "BAND A", "BAND B", "BAND C" };
    for (int view = 0; view < 4; ++view)
    {
        // View 0 is the final clip and views 1 to 3 are the bands, in the order of the titles. The
        // view buttons occupy consecutive slots, so the view number is also the offset from the
        // first of them.
        I::clipBandView (editor) = view;
        editor.resized();
        EXPECT_EQ (panelTitle (editor, sonic::mainPanel), clipTitles[view]);
        EXPECT_EQ (page.sectionPanels[sonic::mainPanel].accentColour.getARGB(), 0xffff7a86u);
        EXPECT_TRUE (page.driveButtons[sonic::firstClipViewButton + view].getToggleState());
        EXPECT_EQ (page.driveSliders[sonic::clipAmountKnob].isVisible(), view == 0);
    }
    EXPECT_EQ (page.driveLabels[sonic::driveSectionLabel].getText(), "Clip");
    // The loop has ended on view 3, so the band editor to look at is the third one, index 2.
    EXPECT_EQ (page.targetBandEditors[2].getBounds(), r (52, 197, 781, 165));
}

// The same sidechain sub-page in two modes. The left panel stays and changes its title, while the
// response panel and the band rows must give way to the transfer display.
TEST (EditorSonicControlLayout, SidechainDetailModeHidesResponseAndBandRows)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    auto& page = I::sonicControlPage (editor);
    auto& processor = open.processor();
    // Switches all three bands on first. Their editors would then be shown in mode 1, so their
    // empty rectangles in mode 2 can only come from the mode.
    for (const char* id : { "sidechainPumpTargetBand1Enable", "sidechainPumpTargetBand2Enable", "sidechainPumpTargetBand3Enable" })
        if (auto* p = processor.getParameterState().getParameter (id))
            p->setValueNotifyingHost (1.0f);

    I::sonicSubPage (editor) = 3;
    I::sonicSidechainMode (editor) = 1;
    showPage (editor, Editor::sonicControlPageIndex);
    EXPECT_TRUE (page.cards[sonic::sidechainContainer].isVisible());
    EXPECT_EQ (panelTitle (editor, sonic::sidechainLeftPanel), "TARGET BANDS");
    EXPECT_EQ (panelTitle (editor, sonic::sidechainResponsePanel), "RESPONSE");
    EXPECT_TRUE (page.sectionPanels[sonic::sidechainResponsePanel].isVisible());
    EXPECT_TRUE (page.duckButton.getToggleState());
    EXPECT_EQ (page.driveButtons[sonic::firstDuckBandButton].getBounds(), r (26, 158, 108, 34));
    EXPECT_TRUE (page.duckBandEditors[0].isVisible());
    EXPECT_FALSE (page.transferDisplay.isVisible());

    I::sonicSidechainMode (editor) = 2;
    editor.resized();
    EXPECT_EQ (panelTitle (editor, sonic::sidechainLeftPanel), "RESPONSE DETAIL");
    EXPECT_FALSE (page.sectionPanels[sonic::sidechainResponsePanel].isVisible());
    EXPECT_EQ (page.sectionPanels[sonic::sidechainResponsePanel].getBounds(), Rect());
    for (int b = 0; b < 3; ++b)
    {
        EXPECT_EQ (page.duckBandEditors[b].getBounds(), Rect()) << b;
        EXPECT_EQ (page.driveButtons[sonic::firstDuckBandButton + b].getBounds(), Rect()) << b;
    }
    EXPECT_TRUE (page.transferDisplay.isVisible());
    EXPECT_EQ (page.transferDisplay.getBounds(), r (26, 104, 1096, 154));
    EXPECT_TRUE (page.detailButton.getToggleState());
}

// A band editor's visibility, enablement and curves all follow one parameter, and they are brought
// into line during the layout run. The test switches band 2 on, off and on again, with a layout
// after each change.
TEST (EditorSonicControlLayout, DuckBandEditorFollowsItsEnableParameter)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    auto& page = I::sonicControlPage (editor);
    auto* enable = open.processor().getParameterState().getParameter ("sidechainPumpTargetBand2Enable");
    ASSERT_NE (enable, nullptr);

    I::sonicSubPage (editor) = 3;
    I::sonicSidechainMode (editor) = 1;
    enable->setValueNotifyingHost (1.0f);
    showPage (editor, Editor::sonicControlPageIndex);
    EXPECT_TRUE (page.duckBandEditors[1].isVisible());

    // Puts the editor by hand into the state of one that is running, with a curve that is not
    // zero. Without this the checks after switching off could pass on values that had never been
    // set.
    page.duckBandEditors[1].enabled = true;
    page.duckBandEditors[1].setEnabled (true);
    page.duckBandEditors[1].primaryCurve.fill (0.5f);
    enable->setValueNotifyingHost (0.0f);
    editor.resized();
    EXPECT_FALSE (page.duckBandEditors[1].isVisible());
    EXPECT_FALSE (page.duckBandEditors[1].isEnabled());
    EXPECT_FALSE (page.duckBandEditors[1].enabled);
    EXPECT_FLOAT_EQ (page.duckBandEditors[1].primaryCurve[40], 0.0f) << "switching off clears the curves";

    enable->setValueNotifyingHost (1.0f);
    editor.resized();
    EXPECT_TRUE (page.duckBandEditors[1].enabled) << "switched on again, it draws and answers again";
}

// Two pages use one and the same monitor card, and a JUCE component can have only one parent. Each
// page that needs the card takes it over during its layout, so it belongs to the page laid out
// last.
TEST (EditorSharedMonitorCard, EndsOnThePageLaidOutLast)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    auto& card = I::gainOverlayCard (editor);
    auto& gain = I::gainStagePage (editor);

    // Both pages are set to the sub-page that uses the card before either is shown, so moving
    // between them is a real contest for it.
    I::sonicSubPage (editor) = 4;
    I::gainSubPage (editor) = 2;
    showPage (editor, Editor::gainStagePageIndex);
    EXPECT_EQ (card.getParentComponent(), &gain);
    EXPECT_TRUE (card.isVisible());
    EXPECT_EQ (card.getBounds(), r (10, 38, 1148, 483));
    EXPECT_EQ (gain.monitorTitle.getText(), "Monitor + Scope");
    EXPECT_EQ (gain.monitorTitle.getBounds(), r (10, 10, 908, 24));
    EXPECT_EQ (gain.stereoImageMeter.getBounds(), r (804, 385, 330, 84));
    EXPECT_FALSE (gain.imageViewButton.isVisible());

    showPage (editor, Editor::sonicControlPageIndex);
    EXPECT_EQ (card.getParentComponent(), &I::sonicControlPage (editor));
    EXPECT_TRUE (card.isVisible());
    EXPECT_EQ (card.getBounds(), r (10, 33, 1148, 488));
    // The widgets still belong to the gain stage page object although they now appear on SONIC
    // CONTROL. The layout gives them other texts, places and visibility, so each page has to set
    // all of these again when it takes the card.
    EXPECT_EQ (gain.stereoLabels[tavo::ui::slots::gain::engageLabel].getText(), "Engage");
    EXPECT_EQ (gain.vectorViewButton.getBounds(), r (14, 10, 278, 30));
    EXPECT_EQ (gain.stereoAnalyzer.getBounds(), r (26, 147, 768, 322));
    EXPECT_FALSE (gain.scopeMini.isVisible());
    EXPECT_EQ (panelTitle (editor, sonic::stereoFieldPanel), "STEREO FIELD");
    EXPECT_EQ (panelTitle (editor, sonic::imageControlsPanel), "IMAGE CONTROLS");

    // A page that does not use the card must hide it, and so must GAIN STAGE on its first
    // sub-page, even though SONIC CONTROL is still set to the sub-page that uses it.
    showPage (editor, Editor::macrosPageIndex);
    EXPECT_FALSE (card.isVisible());

    I::gainSubPage (editor) = 0;
    showPage (editor, Editor::gainStagePageIndex);
    EXPECT_FALSE (card.isVisible());
}

TEST (EditorGainStageLayout, PlacesTheInputAndLimiterSubPages)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    auto& gain = I::gainStagePage (editor);

    I::gainSubPage (editor) = 0;
    showPage (editor, Editor::gainStagePageIndex);
    EXPECT_EQ (gain.inputButton.getBounds(), r (11, 0, 377, 28));
    EXPECT_EQ (gain.monitorButton.getBounds(), r (781, 0, 377, 28));
    EXPECT_EQ (gain.outputButton.getBounds(), Rect());
    EXPECT_TRUE (gain.inputButton.getToggleState());
    EXPECT_EQ (gain.cards[0].getBounds(), r (10, 38, 569, 483));
    // The two cards split the width with a gap of 10: 10 + 569 + 10 = 589, and 589 + 569 = 1158.
    // The limiter sub-page uses the same span for a single card, 569 + 10 + 569 = 1148.
    EXPECT_EQ (gain.cards[1].getBounds(), r (589, 38, 569, 483));
    EXPECT_EQ (gain.outputPanKnob.getBounds(), r (381, 184, 104, 124));
    EXPECT_FALSE (gain.cards[2].isVisible());

    I::gainSubPage (editor) = 1;
    editor.resized();
    EXPECT_FALSE (gain.cards[0].isVisible());
    EXPECT_EQ (gain.cards[2].getBounds(), r (10, 38, 1148, 483));
    EXPECT_EQ (gain.safeReleaseSlider.getBounds(), r (514, 191, 128, 152));
    EXPECT_EQ (gain.reductionHistory.getBounds(), r (691, 84, 439, 383));
    EXPECT_FALSE (gain.legacyButton.isVisible());
    EXPECT_TRUE (gain.limiterButton.getToggleState());
}

// The two cards have two possible homes. The signal-flow view of MATRIX borrows them as its
// children, and the routing view sends them back to the signal-flow page with empty rectangles.
TEST (EditorSignalFlowCards, ShowOnTheMatrixSignalFlowViewOnly)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    auto& flow = I::signalFlowPage (editor);
    auto& matrix = I::matrixPage (editor);

    // Plants a list that is too short and out of step with the chain. The layout must replace it
    // with the full chain of eleven stages, in the chain's order.
    I::signalFlowStages (editor) = juce::StringArray { "Clip", "Mix" };
    I::modulationViewModeValue (editor) = 1;
    showPage (editor, Editor::matrixPageIndex);

    ASSERT_EQ (I::signalFlowStages (editor).size(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (I::signalFlowStages (editor)[i], tavo::ui::signalFlowChain[(size_t) i].name);
    EXPECT_EQ (flow.currentPathCard.getParentComponent(), &matrix);
    EXPECT_EQ (flow.moduleDetailsCard.getParentComponent(), &matrix);
    EXPECT_TRUE (flow.currentPathCard.isVisible());
    EXPECT_EQ (flow.currentPathCard.getBounds(), r (6, 44, 1156, 301));
    EXPECT_EQ (flow.moduleDetailsCard.getBounds(), r (6, 355, 1156, 160));
    EXPECT_EQ (flow.currentPathHeading.getText(), "Audio Path");
    EXPECT_EQ (flow.signalFlowStageButtons[0].getParentComponent(), &flow.currentPathCard);
    EXPECT_EQ (flow.signalFlowStageButtons[0].getBounds(), r (16, 82, 218, 62));
    // The stages stand five to a row, so button 10 starts the third row at the same x as button 0.
    // Two rows of 62 with a gap of 8 put it 2 * 70 = 140 lower.
    EXPECT_EQ (flow.signalFlowStageButtons[10].getBounds(), r (16, 82 + 140, 218, 62));
    EXPECT_FALSE (flow.canonicalPathCard.isVisible());

    // The FILTER / MORPH frame leaves them where they are.
    showPage (editor, Editor::filterMorphPageIndex);
    // Visiting a page with a different frame must not move the cards; they change parents only
    // when MATRIX is laid out in the other view.
    EXPECT_EQ (flow.currentPathCard.getParentComponent(), &matrix);

    I::modulationViewModeValue (editor) = 0;
    showPage (editor, Editor::matrixPageIndex);
    // The casts give the braced list a single element type, which the range loop needs to go over
    // cards of different classes.
    for (juce::Component* card : { static_cast<juce::Component*> (&flow.currentPathCard), static_cast<juce::Component*> (&flow.moduleDetailsCard),
                                   static_cast<juce::Component*> (&flow.canonicalPathCard) })
    {
        EXPECT_EQ (card->getParentComponent(), &flow);
        EXPECT_EQ (card->getBounds(), Rect());
    }
}

TEST (EditorSettingsLayout, ClampsTheSubPageAndPlacesTheTabs)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);
    auto& settings = I::settingsPage (editor);

    I::settingsSubPage (editor) = 5;
    showPage (editor, Editor::settingsPageIndex);
    // The out-of-range index is corrected in the editor's stored value too, and not just for this
    // one layout, so later readers see 1 as well.
    EXPECT_EQ (I::settingsSubPage (editor), 1);
    EXPECT_TRUE (settings.versionTabButton.getToggleState());
    EXPECT_FALSE (settings.generalTabButton.getToggleState());
    EXPECT_EQ (settings.generalTabButton.getBounds(), r (10, 10, 377, 28));
    EXPECT_EQ (settings.versionTabButton.getBounds(), r (395, 10, 377, 28));
    EXPECT_EQ (settings.settingsViewport.getBounds(), r (10, 44, 1148, 467));
    EXPECT_TRUE (settings.settingsCards[2].isVisible());
    EXPECT_FALSE (settings.settingsCards[0].isVisible());

    I::settingsSubPage (editor) = 0;
    editor.resized();
    // The two cards stand side by side with a gap of 12: 718 + 12 + 404 = 1134, which is exactly
    // the width of the scrolled content.
    EXPECT_EQ (settings.settingsCards[0].getBounds(), r (0, 0, 718, 286));
    EXPECT_EQ (settings.settingsCards[1].getBounds(), r (730, 0, 404, 286));
    EXPECT_EQ (I::visualsToggle (editor).getBounds(), r (18, 78, 52, 28));
    EXPECT_EQ (settings.settingsContent.getWidth(), 1134);
}

// Takes each parameter's value before and after instead of listening. A value changed and put back
// in between would not be seen here; what is tested is that the final values are the same.
TEST (EditorSubPageLayout, LayingOutTheseSubPagesWritesNoParameter)
{
    OpenEditor open;
    auto& editor = open.editor();
    auto& processor = open.processor();
    auto& params = processor.getParameters();
    std::vector<float> before;
    for (auto* p : params)
        before.push_back (p->getValue());

    for (const auto size : { std::pair { 1200, 800 }, std::pair { 2250, 1500 } })
    {
        editor.setSize (size.first, size.second);
        // Combines five sonic sub-pages with three modes at both window sizes. One counter drives
        // several indices, and the remainder keeps the settings index within its two sub-pages:
        // modes 0, 1 and 2 give 0, 1 and 0.
        for (int sub = 0; sub < 5; ++sub)
            for (int mode = 0; mode < 3; ++mode)
            {
                I::sonicSubPage (editor) = sub;
                I::sonicSidechainMode (editor) = mode;
                I::clipBandView (editor) = mode;
                I::gainSubPage (editor) = mode;
                I::settingsSubPage (editor) = mode % 2;
                for (const auto page : { Editor::sonicControlPageIndex, Editor::gainStagePageIndex, Editor::settingsPageIndex })
                    showPage (editor, page);
            }
    }

    // Compared exactly, without a tolerance: a parameter nobody writes keeps the identical float,
    // so even a rounding difference from writing a value back would show.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ (params[(int) i]->getValue(), before[i]) << params[(int) i]->getName (64);
}

// Repeats a selection of the rectangles at the top of the size range, where a fixed margin and a
// scaled width can be told apart. The card keeps its margin of 10, for example, while its width
// grows from 1148 to 2172.
TEST (EditorSubPageLayout, LargestWindowMatchesTheReferences)
{
    OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (2250, 1500);
    auto& sonicPage = I::sonicControlPage (editor);
    auto& gain = I::gainStagePage (editor);
    auto& flow = I::signalFlowPage (editor);

    I::sonicSubPage (editor) = 1;
    showPage (editor, Editor::sonicControlPageIndex);
    EXPECT_EQ (sonicPage.cards[sonic::driveContainer].getBounds(), r (10, 33, 2172, 1100));
    EXPECT_EQ (sonicPage.sectionPanels[sonic::mainPanel].getBounds(), r (14, 41, 1766, 628));
    // The monitor panel has a fixed place at the right: 1798 + 360 = 2158 leaves 14 of the card's
    // 2172, the same as the main panel's inset at the left.
    EXPECT_EQ (sonicPage.sectionPanels[sonic::monitorPanel].getBounds(), r (1798, 41, 360, 1047));

    I::gainSubPage (editor) = 0;
    showPage (editor, Editor::gainStagePageIndex);
    EXPECT_EQ (gain.cards[0].getBounds(), r (10, 38, 1081, 1095));
    EXPECT_EQ (gain.cards[1].getBounds(), r (1101, 38, 1081, 1095));

    I::gainSubPage (editor) = 2;
    editor.resized();
    EXPECT_EQ (gain.monitorTitle.getBounds(), r (10, 10, 1932, 24));
    EXPECT_EQ (gain.stereoAnalyzer.getBounds(), r (1702, 104, 460, 861));

    I::modulationViewModeValue (editor) = 1;
    showPage (editor, Editor::matrixPageIndex);
    EXPECT_EQ (flow.currentPathCard.getBounds(), r (6, 44, 2180, 693));
    EXPECT_EQ (flow.moduleDetailsCard.getBounds(), r (6, 747, 2180, 380));
    // Written as a sum to show the step from one stage to the next: a button of 423 and a gap of 8
    // make 431.
    EXPECT_EQ (flow.signalFlowStageButtons[1].getBounds(), r (16 + 431, 82, 423, 62));
    EXPECT_EQ (flow.signalFlowStageDetail.getBounds(), r (16, 38, 2148, 330));
}
