/*
 * Checks that two widgets, the threshold line over a meter and the editor of one sidechain duck
 * band, draw at the size their page gave them, and that neither painting nor layout touches a
 * parameter. One open editor is taken through both pages, and each widget is painted alone into an
 * image whose pixels are then read. A listener on every parameter counts changes and gestures
 * throughout.
 */
#include "support/EditorPages.h"
#include "support/EditorTestSupport.h"
#include "ui/editor/EditorTestAccess.h"

#include <gtest/gtest.h>

using I = EditorTestAccess;
using Editor = TAVOAudioProcessorEditor;

namespace
{
using tavo::test::showPage;

// Calls paint directly on a cleared image, so parent and children stay out of it and an alpha of 0
// means the component itself drew nothing there.
juce::Image ownPaint (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paint (g);
    return image;
}

struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    int changes = 0, gestures = 0;
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override { ++gestures; }
};
} // namespace

// Where the pages place these widgets they draw at their placed size; painting and laying them out
// writes nothing.
TEST (EditorPlacedWidgets, ThresholdLineAndBandEditorDrawWherePlaced)
{
    tavo::test::OpenEditor open;
    auto& editor = open.editor();
    editor.setSize (1200, 800);

    WriteCounter counter;
    for (auto* p : open.processor().getParameters())
        p->addListener (&counter);

    I::gainSubPage (editor) = 1;
    showPage (editor, Editor::gainStagePageIndex);
    auto& overlay = I::gainStagePage (editor).thresholdOverlay;
    ASSERT_TRUE (overlay.isVisible());
    ASSERT_GT (overlay.getHeight(), 20);
    overlay.thresholdDb = -24.0f;
    const auto lineY = juce::roundToInt (tavo::ui::ThresholdMeterOverlay::lineYFor (-24.0f, overlay.getHeight()));
    const auto drawn = ownPaint (overlay);
    // Rounding and antialiasing can move the line by a pixel, so the strongest of three rows
    // counts.
    EXPECT_GT (juce::jmax (drawn.getPixelAt (6, lineY - 1).getAlpha(), drawn.getPixelAt (6, lineY).getAlpha(),
                           drawn.getPixelAt (6, lineY + 1).getAlpha()),
               0xc0);
    EXPECT_EQ (drawn.getPixelAt (6, lineY + 12).getAlpha(), 0);

    auto* enable = open.processor().getParameterState().getParameter ("sidechainPumpTargetBand2Enable");
    ASSERT_NE (enable, nullptr);
    enable->setValueNotifyingHost (1.0f);
    // Baseline taken after the enable write above, which is the test's own change.
    const auto setupChanges = counter.changes;
    I::sonicSubPage (editor) = 3;
    I::sonicSidechainMode (editor) = 1;
    showPage (editor, Editor::sonicControlPageIndex);
    auto& band = I::sonicControlPage (editor).duckBandEditors[1];
    ASSERT_TRUE (band.isVisible());
    ASSERT_TRUE (band.enabled);
    const auto plot = tavo::ui::FrequencyClampEditor::plotFor (band.getWidth(), band.getHeight());
    const auto image = ownPaint (band);
    const auto centre = image.getPixelAt (band.getWidth() / 2, band.getHeight() / 2);
    EXPECT_EQ (centre.getAlpha(), 0xff) << "the dark body fills the placed editor";
    EXPECT_GT (plot.width, 47.0f);

    editor.createComponentSnapshot (editor.getLocalBounds());
    tavo::test::pumpMessages (100);
    EXPECT_EQ (counter.changes, setupChanges);
    EXPECT_EQ (counter.gestures, 0);

    // The counter is destroyed before the processor, so it has to be unregistered here.
    for (auto* p : open.processor().getParameters())
        p->removeListener (&counter);
}
