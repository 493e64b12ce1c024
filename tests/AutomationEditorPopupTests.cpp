/*
 * Drives the automation editor popup and checks how its edits reach the panel controls it was
 * built on. PanelControls owns those controls and makePopup builds a popup that works directly on
 * them, so the controls must outlive it. Mouse edits enter through the canvas at positions
 * computed by plotX and plotY, while zoom, scroll and shapes are called on the popup. Values are
 * then read back from the sliders. The last test also ties the sliders to processor parameters and
 * counts what a host listener hears.
 */
#include "tests/support/NullAudioProcessor.h"
#include "ui/editors/AutomationEditorPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using tavo::ui::AutomationEditorPopup;

// The panel's automation controls as the popup receives them: 256 point sliders on the rising
// default line, the bars and snap boxes and the smoothing slider.
struct PanelControls
{
    PanelControls (int barsId = 1, int snapId = 3)
    {
        for (int k = 0; k < AutomationEditorPopup::numPoints; ++k)
        {
            // The range comes before the value, since a slider limits a value to its current
            // range. The step rounds the line to four decimals, so point 1 holds 0.0039 rather
            // than 1/255.
            points[(size_t) k].setRange (0.0, 1.0, 0.0001);
            points[(size_t) k].setValue ((double) k / 255.0, juce::dontSendNotification);
        }
        for (int i = 1; i <= 4; ++i)
            bars.addItem (juce::String (i), i);
        for (int i = 1; i <= 5; ++i)
            snap.addItem (juce::String (i), i);
        // The items must exist before an id can be selected. The item texts are plain numbers
        // because the tests select by id.
        bars.setSelectedId (barsId, juce::dontSendNotification);
        snap.setSelectedId (snapId, juce::dontSendNotification);
        smoothing.setRange (0.0, 1000.0, 0.1);
        smoothing.setValue (40.0, juce::dontSendNotification);
    }

    // Returns a copy, so a result taken before an edit can be compared with one taken after it.
    std::vector<double> values() const
    {
        std::vector<double> v;
        for (const auto& s : points)
            v.push_back (s.getValue());
        return v;
    }

    AutomationEditorPopup::PointSliders points;
    juce::ComboBox bars, snap;
    juce::Slider smoothing;
};

std::unique_ptr<AutomationEditorPopup> makePopup (PanelControls& c)
{
    return std::make_unique<AutomationEditorPopup> (c.points, c.bars, c.snap, c.smoothing);
}

// Maps u from 0 to 1 onto the plot, which leaves 18 pixels free on each side. With a canvas 696
// wide the span is 660, so u = 0.5 gives x = 348. The margins must match those the canvas uses, or
// clicks land on other points.
float plotX (const AutomationEditorPopup& popup, float u)
{
    return 18.0f + u * (float) (popup.canvas.getWidth() - 36);
}

// Pixel rows grow downwards, so the value is inverted. With a canvas 342 high, value 1 lies at y =
// 64 and value 0 at y = 310.
float plotY (const AutomationEditorPopup& popup, float value)
{
    return 64.0f + (1.0f - value) * (float) (popup.canvas.getHeight() - 96);
}
} // namespace

TEST (AutomationEditorPopup, EveryControlHasAPositiveSizeInsideThePopup)
{
    PanelControls c;
    auto popup = makePopup (c);
    ASSERT_EQ (popup->getBounds(), juce::Rectangle<int> (0, 0, 720, 430));
    EXPECT_EQ (popup->title.getText(), "Automation Curve");
    EXPECT_EQ (popup->title.findColour (juce::Label::textColourId), juce::Colour (0xffe8eef2));

    juce::Component* previous = nullptr;
    for (auto* child : popup->getChildren())
    {
        EXPECT_GT (child->getWidth(), 0) << child->getName();
        EXPECT_GT (child->getHeight(), 0) << child->getName();
        EXPECT_TRUE (popup->getLocalBounds().reduced (12).contains (child->getBounds())) << child->getBounds().toString();
        // Compares only neighbours in child order, so the check relies on the top row's controls
        // being added from left to right.
        if (previous != nullptr && child->getY() == 12 && previous->getY() == 12)
            EXPECT_LE (previous->getRight(), child->getX());   // the top row does not overlap
        previous = child;
    }
    EXPECT_EQ (popup->closeButton.getRight(), 708);
    EXPECT_EQ (popup->canvas.getBounds(), juce::Rectangle<int> (12, 50, 696, 342));
    // Lines up with the plot: 12 + 18 = 30 for the left edge and 696 - 36 = 660 for the width.
    EXPECT_EQ (popup->scrollSlider.getBounds(), juce::Rectangle<int> (30, 398, 660, 18));
    EXPECT_EQ (popup->zoomOutButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff1a2838));
}

TEST (AutomationEditorPopup, VisiblePointsFollowBarsZoomAndScroll)
{
    // Bars id 4 stands for 8 bars of 256 / 8 = 32 points, and each zoom-out doubles the bars
    // shown. In the second case two bars are visible from index 2, giving points 64 up to but not
    // including 128. In the third all 8 are visible, so the requested first bar 5 is pulled back
    // to 0.
    const struct { int barsId, zoomOuts, first; int expectedFirst, expectedEnd; const char* caption; bool scrolls; } cases[] {
        { 4, 0, 0, 0, 32, "Bars 1-1 of 8", true },
        { 4, 1, 2, 64, 128, "Bars 3-4 of 8", true },
        { 4, 3, 5, 0, 256, "Bars 1-8 of 8", false },
        { 1, 0, 3, 0, 256, "Bars 1-1 of 1", false },
        { 2, 0, 1, 128, 256, "Bars 2-2 of 2", true },
    };
    for (const auto& t : cases)
    {
        PanelControls c (t.barsId);
        auto popup = makePopup (c);
        for (int i = 0; i < t.zoomOuts; ++i)
            popup->zoomOut();
        // Set after zooming, because how far the view may scroll depends on how many bars are
        // visible.
        popup->setFirstVisibleAutomationBar (t.first);
        EXPECT_EQ (popup->firstVisibleAutomationPoint(), t.expectedFirst) << t.caption;
        EXPECT_EQ (popup->lastVisibleAutomationPoint(), t.expectedEnd) << t.caption;
        EXPECT_EQ (popup->captionText(), t.caption);
        EXPECT_EQ (popup->scrollSlider.isEnabled(), t.scrolls) << t.caption;
        // The tolerance allows for JUCE storing a component's alpha in eight bits.
        EXPECT_NEAR (popup->scrollSlider.getAlpha(), t.scrolls ? 1.0f : 0.35f, 0.005f) << t.caption;
    }
}

TEST (AutomationEditorPopup, SnappedClicksLandOnTheGrid)
{
    PanelControls c (1, 2);   // one bar, snap "1/4"
    auto popup = makePopup (c);
    // Positions snap to quarters of the bar and then to the nearest point: 0.2 goes to 0.25, and
    // 0.25 * 255 = 63.75 gives point 64, while 0.7 goes to 0.75 and 191.25 gives point 191.
    const struct { float u; int point; } cases[] { { 0.02f, 0 }, { 0.2f, 64 }, { 0.55f, 128 }, { 0.7f, 191 }, { 0.97f, 255 } };
    for (const auto& t : cases)
    {
        const auto before = c.values();
        // Forgets the previous click, so that this one sets a single point instead of drawing a
        // line from the last.
        popup->canvas.lastIndex = -1;
        popup->canvas.setAutomationPointFromMouse ({ plotX (*popup, t.u), plotY (*popup, 0.5f) });
        const auto after = c.values();
        for (int k = 0; k < 256; ++k)
            if (k == t.point)
                EXPECT_NEAR (after[(size_t) k], 0.5, 0.01) << t.u;
            else
                ASSERT_EQ (after[(size_t) k], before[(size_t) k]) << t.u << " touched point " << k;
    }
}

TEST (AutomationEditorPopup, DragsDrawStraightLinesAndEveryPressStartsAnew)
{
    PanelControls c (1, 1);   // snap off
    auto popup = makePopup (c);
    auto& canvas = popup->canvas;
    // Point k sits at k / 255 of the width, since all 256 points are visible with one bar.
    const auto at = [&] (int point, float value) { return juce::Point<float> { plotX (*popup, (float) point / 255.0f), plotY (*popup, value) }; };

    canvas.setAutomationPointFromMouse (at (10, 0.0f));
    canvas.setAutomationPointFromMouse (at (30, 1.0f));
    for (int k = 10; k <= 30; ++k)
        EXPECT_NEAR (c.points[(size_t) k].getValue(), (k - 10) / 20.0, 0.002) << k;
    // Continues the same drag from point 30 back to point 5, so the line runs leftwards and
    // overwrites the earlier one: point 10 goes from 0 to 5 / 25 = 0.2.
    canvas.setAutomationPointFromMouse (at (5, 0.0f));
    for (int k = 5; k <= 30; ++k)
        EXPECT_NEAR (c.points[(size_t) k].getValue(), (k - 5) / 25.0, 0.002) << k;
}

TEST (AutomationEditorPopup, ShapesWriteOnlyTheVisibleBars)
{
    PanelControls c (4);
    auto popup = makePopup (c);
    popup->zoomOut();
    popup->setFirstVisibleAutomationBar (2);
    const auto before = c.values();
    popup->applyShape (1);   // "Ramp Up"
    const auto after = c.values();
    EXPECT_NEAR (after[64], 0.0, 1.0e-4);
    EXPECT_NEAR (after[127], 1.0, 1.0e-4);
    // The ramp covers 64 points, which is 63 steps, so point 96 lies 32 steps in at about 0.508
    // rather than at one half.
    EXPECT_NEAR (after[96], 32.0 / 63.0, 1.0e-4);
    for (int k = 0; k < 256; ++k)
        if (k < 64 || k >= 128)
            ASSERT_EQ (after[(size_t) k], before[(size_t) k]) << k;

    PanelControls spike (1);
    for (auto& s : spike.points)
        s.setValue (0.0, juce::dontSendNotification);
    spike.points[100].setValue (1.0, juce::dontSendNotification);
    auto smoother = makePopup (spike);
    smoother->applyShape (11);   // "Smooth Existing Points"
    // Each new value is half the old one plus a quarter of each neighbour, all read before
    // writing. Working in place from the left would use the new 0.25 at point 99 and give 0.5625
    // here.
    EXPECT_NEAR (spike.points[100].getValue(), 0.5, 1.0e-4);
    EXPECT_NEAR (spike.points[99].getValue(), 0.25, 1.0e-4);
    EXPECT_NEAR (spike.points[101].getValue(), 0.25, 1.0e-4);
    EXPECT_EQ (spike.points[98].getValue(), 0.0);
}

TEST (AutomationEditorPopup, ShapeMenuItems)
{
    PanelControls c;
    auto popup = makePopup (c);
    juce::StringArray items;
    const auto menu = popup->buildShapeMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Flattens each entry to text, so one comparison covers order, ids, separators and
        // headers. The ids are the numbers applyShape takes and do not follow menu order: Center
        // is 7 but comes last.
        items.add (item.isSeparator ? "---" : item.isSectionHeader ? "[" + item.text + "]" : juce::String (item.itemID) + " " + item.text);
    }
    EXPECT_EQ (items.joinIntoString ("|"), "[Insert Shape]|1 Ramp Up|2 Ramp Down|3 Sine|4 Triangle|5 Pulse|6 Random|---|[Draw Curve]"
                                           "|8 Ease In|9 Ease Out|10 Smooth S-Curve|11 Smooth Existing Points|---|7 Center");
}

TEST (AutomationEditorPopup, SettingsForwardToThePanel)
{
    PanelControls c (4);
    auto popup = makePopup (c);
    popup->zoomOut();
    popup->setFirstVisibleAutomationBar (3);
    // Synchronous notification runs the popup's handler before the next line, so no message loop
    // is needed. Both bars of the shorter curve are then visible, which brings the scroll position
    // back to 0.
    popup->barsBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (c.bars.getSelectedId(), 2);
    EXPECT_EQ (popup->firstVisibleAutomationPoint(), 0);
    EXPECT_EQ (popup->visibleBars, 2);
    popup->snapBox.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (c.snap.getSelectedId(), 5);
    popup->smoothingSlider.setValue (123.4, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (c.smoothing.getValue(), 123.4);
    EXPECT_EQ (popup->smoothingSlider.getTextFromValue (123.4), "123.4 ms");
}

TEST (AutomationEditorPopup, EveryWrittenPointIsOneCompleteGesture)
{
    struct Host : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
        int changes = 0, begins = 0, ends = 0;
    };

    tavo::test::NullAudioProcessor processor;
    std::vector<juce::AudioParameterFloat*> parameters;
    for (int k = 0; k < 256; ++k)
    {
        auto p = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "automationPoint" + juce::String (k + 1), 1 }, "p",
                                                              juce::NormalisableRange<float> (0.0f, 1.0f, 0.0001f), (float) k / 255.0f);
        // The raw pointer is kept first, because release() hands ownership to the processor, which
        // then deletes the parameter.
        parameters.push_back (p.get());
        processor.addParameter (p.release());
    }
    PanelControls c (1, 1);
    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> attachments;
    for (int k = 0; k < 256; ++k)
        attachments.push_back (std::make_unique<juce::SliderParameterAttachment> (*parameters[(size_t) k], c.points[(size_t) k]));

    Host host;
    // Added only after the attachments are made, so nothing they do while being set up is counted.
    processor.addListener (&host);
    auto popup = makePopup (c);
    // Writes go to the parameter instead of the slider, each between its own begin and end. The
    // attachment then moves the slider, at once when this runs on the message thread.
    popup->writePointInGesture = [&] (int index, float value)
    {
        auto* p = parameters[(size_t) index];
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (value));
        p->endChangeGesture();
    };
    EXPECT_EQ (host.changes, 0);   // opening writes nothing

    popup->canvas.setAutomationPointFromMouse ({ plotX (*popup, 10.0f / 255.0f), plotY (*popup, 0.9f) });
    // A line rewrites its starting point, so point 10 is written twice: 1 for the click plus 11
    // for points 10 to 20 makes 12.
    popup->canvas.setAutomationPointFromMouse ({ plotX (*popup, 20.0f / 255.0f), plotY (*popup, 0.1f) });
    EXPECT_EQ (host.begins, 12);   // the click's point, then the line over points 10 to 20
    EXPECT_EQ (host.ends, 12);
    EXPECT_EQ (host.changes, 12);
    EXPECT_NEAR (c.points[20].getValue(), 0.1, 0.01);   // the slider follows its parameter
    // The listener is destroyed before the processor, so it must be removed while both still
    // exist.
    processor.removeListener (&host);
}
