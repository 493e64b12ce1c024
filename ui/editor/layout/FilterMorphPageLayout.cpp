// FILTER / MORPH page contents: the full form with the morph axis panel, the compact form beside
// the slot strip.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/layout/FilterMorphLayout.h"

using tavo::layout::computeFilterMorphCompactLayout;
using tavo::layout::computeFilterMorphFullLayout;
using tavo::layout::FilterMorphInputs;
using tavo::layout::hide;
using tavo::layout::Rect;
using tavo::layout::show;
using tavo::layout::zero;

namespace
{
// The page's widgets by the role the layout gives them.
struct FilterMorphWidgets
{
    // A reference, so this is a light view built anew in a layout pass. It owns nothing and must
    // not outlive the page.
    tavo::ui::FilterMorphPage& page;

    juce::Label& title() { return page.axisLabels[0]; }
    // axisLabels is shared by three roles: entry 0 is the title, 1 and 2 are the spare titles, and
    // the axis labels start at 3.
    juce::Label& spareTitle (int i) { return page.axisLabels[1 + i]; }
    juce::Label& axisLabel (int axis) { return page.axisLabels[3 + axis]; }
    juce::Slider& axisKnob (int axis) { return page.morphAreaSliders[axis]; }
    juce::ComboBox& qualityBox() { return page.morphAreaBoxes[0]; }
    juce::ComboBox& waveOverlayBox() { return page.morphAreaBoxes[1]; }
};

// These values are array offsets into axisLabels and morphAreaSliders, so they must keep the order
// of those arrays.
constexpr int xAxis = 0, yAxis = 1, zAxis = 2;

// Shown with its bounds, or hidden.
void showOrHide (juce::Component& c, bool shown, Rect bounds)
{
    // The bounds are used only when shown is true, so callers can pass the empty rectangle of an
    // absent part.
    if (shown)
        show (c, bounds);
    else
        hide (c);
}
} // namespace

void TAVOAudioProcessorEditor::hideFilterMorphLegacyRow()
{
    auto& page = filterMorphPage;
    for (auto& label : page.settingsLabels)
        hide (label);
    // The other entries of settingsBoxes are left untouched here.
    for (const int box : { 0, 3, 4 })   // model family, morph curve, sidechain source
        hide (page.settingsBoxes[box]);
    hide (page.settingsSliders[0]);   // morph intensity
    hide (page.settingsSliders[1]);   // morph time
    hide (page.latchTrackToggle);
    hide (page.latchTransformToggle);
}

void TAVOAudioProcessorEditor::layoutFilterMorphPageFull()
{
    // Works in three stages: put away what this form does not use, collect the inputs, then apply
    // the computed rectangles. Both forms must deal with the widgets the other one shows, since
    // either may have run before.
    FilterMorphWidgets w { filterMorphPage };
    auto& page = filterMorphPage;

    zero (page.modelBrowser);
    hide (page.filterViewButton);
    hide (page.waveformViewButton);
    hide (page.customCurveButton);
    hideFilterMorphLegacyRow();

    FilterMorphInputs in;
    // The parameter is held as a float, so it is rounded to get the index. The pointer is
    // dereferenced at once, which needs the ID to be registered in parameterState.
    in.morphCountIndex = juce::roundToInt (parameterState.getRawParameterValue ("morphCount")->load());
    in.morphViewSelection = morphViewSelection;
    // Knob visibility is an input: it is read from the components, and further down they get new
    // bounds only. It must be up to date before this method runs, or the wrong axis arrangement is
    // chosen.
    in.axis.yKnobVisible = w.axisKnob (yAxis).isVisible();
    in.axis.zKnobVisible = w.axisKnob (zAxis).isVisible();
    in.axis.zPlaneMorphOn = parameterState.getRawParameterValue ("zPlaneMorphEnable")->load() > 0.5f;

    const auto pageBounds = mainTabs.getLocalBounds();
    // The holder's 1 px outline on the left, right and bottom is taken off, so 902 x 601 becomes a
    // page of 900 x 600.
    const auto layout = computeFilterMorphFullLayout (pageBounds.getWidth() - 2, pageBounds.getHeight() - 1, in);

    show (page.morphAxisPanel, layout.morphAxisPanel);
    const auto& a = layout.axis;
    w.title().setBounds (a.titleLabel);
    zero (w.spareTitle (0));
    zero (w.spareTitle (1));
    // This box and the Z-plane button are members of topBar but get panel coordinates, so they
    // land correctly only with the axis panel as their parent.
    topBar.morphEngineBox.setBounds (a.engineBox);
    topBar.zPlaneButton.setBounds (a.zPlaneButton);
    w.axisLabel (xAxis).setBounds (a.xLabel);
    w.axisLabel (yAxis).setBounds (a.yLabel);
    w.axisLabel (zAxis).setBounds (a.zLabel);
    w.axisKnob (xAxis).setBounds (a.xKnob);
    w.axisKnob (yAxis).setBounds (a.yKnob);
    w.axisKnob (zAxis).setBounds (a.zKnob);
    showOrHide (retroButton, a.retroShown, a.retroButton);

    showOrHide (page.morphSpace, layout.morphSpaceShown, layout.morphSpace);
    showOrHide (filterPageVisualizer, layout.visualizerShown, layout.visualizer);
    showOrHide (w.qualityBox(), layout.boxesShown, layout.qualityBox);
    showOrHide (w.waveOverlayBox(), layout.boxesShown, layout.waveOverlayBox);
    // The boxes are raised above their siblings; false keeps the keyboard focus where it is.
    if (layout.boxesShown)
    {
        w.qualityBox().toFront (false);
        w.waveOverlayBox().toFront (false);
    }
}

void TAVOAudioProcessorEditor::layoutFilterMorphPageCompact (int slotStripWidth)
{
    FilterMorphWidgets w { filterMorphPage };
    auto& page = filterMorphPage;

    hide (page.morphAxisPanel);
    zero (w.spareTitle (0));
    zero (w.spareTitle (1));
    zero (topBar.morphEngineBox);
    zero (topBar.zPlaneButton);
    // The axis widgets are zeroed and not hidden. The full form reads isVisible on the Y and Z
    // knobs, so hiding them here would make it lay out the page without them.
    for (const int axis : { xAxis, yAxis, zAxis })
    {
        zero (w.axisLabel (axis));
        zero (w.axisKnob (axis));
    }
    hide (retroButton);
    hide (page.filterViewButton);
    hide (page.waveformViewButton);
    hide (page.customCurveButton);
    zero (page.modelBrowser);
    hideFilterMorphLegacyRow();

    const auto pageBounds = mainTabs.getLocalBounds();
    const auto layout = computeFilterMorphCompactLayout (pageBounds.getWidth() - 2, pageBounds.getHeight() - 1, slotStripWidth);
    // No flag is tested for these two because the compact computation sets both shown flags
    // unconditionally.
    show (page.morphSpace, layout.morphSpace);
    show (filterPageVisualizer, layout.visualizer);
    showOrHide (w.qualityBox(), layout.boxesShown, layout.qualityBox);
    showOrHide (w.waveOverlayBox(), layout.boxesShown, layout.waveOverlayBox);
    if (layout.boxesShown)
    {
        w.qualityBox().toFront (false);
        w.waveOverlayBox().toFront (false);
    }
}
