// SONIC CONTROL page contents: one section at a time in its container, with titled panels.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/layout/SonicControlLayout.h"
#include "ui/editor/pages/PageSlots.h"

using tavo::layout::atLeastZero;
using tavo::layout::CellLayout;
using tavo::layout::computeClipLayout;
using tavo::layout::computeFilterDriveLayout;
using tavo::layout::computeOverdriveLayout;
using tavo::layout::computeSidechainLayout;
using tavo::layout::computeSonicHeaderLayout;
using tavo::layout::computeStereoLayout;
using tavo::layout::DriveScopeColumnLayout;
using tavo::layout::hide;
using tavo::layout::showOrHide;
using tavo::layout::Rect;
using tavo::layout::show;
using tavo::layout::zero;
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;

namespace
{
// These numbers are used as indices too: they follow the order of the sub-page buttons and of
// driveSectionTitles. The three drive sections come first so that one test against clipSub picks
// the shared drive container.
constexpr int filterDriveSub = 0, overdriveSub = 1, clipSub = 2, sidechainSub = 3, stereoSub = 4;

// One row of the lookup in showStyledSonicPanel. A row applies when sub-page and panel match and
// its mode is negative or equals the current sidechain mode; the first such row wins.
struct PanelStyle
{
    int subPage, mode, panel;   // mode -1: any
    // A null title means the text comes from clipPanelTitles by the current clip view instead.
    const char* title;
    // Opaque ARGB: the leading ff is the alpha byte.
    juce::uint32 accent;
};

// Titles and accents of the section panels by sub-page and, for the sidechain, by mode. The clip
// panel's title follows the clip view (below).
constexpr PanelStyle panelStyles[] {
    { filterDriveSub, -1, sonic::mainPanel, "FILTER CORE", 0xff7fe0bd },
    { filterDriveSub, -1, sonic::monitorPanel, "LEVEL MONITOR", 0xff63dfff },
    { overdriveSub, -1, sonic::mainPanel, "DRIVE SHAPER", 0xffe0ad66 },
    { overdriveSub, -1, sonic::bassPanel, "BASS ENHANCE", 0xffe0ad66 },
    { overdriveSub, -1, sonic::monitorPanel, "LEVEL MONITOR", 0xff63dfff },
    { clipSub, -1, sonic::mainPanel, nullptr, 0xffff7a86 },
    { sidechainSub, 0, sonic::sidechainLeftPanel, "DETECTOR", 0xff7fe0bd },
    { sidechainSub, 0, sonic::sidechainResponsePanel, "RESPONSE", 0xff63dfff },
    { sidechainSub, 1, sonic::sidechainLeftPanel, "TARGET BANDS", 0xff7fe0bd },
    { sidechainSub, 1, sonic::sidechainResponsePanel, "RESPONSE", 0xff63dfff },
    { sidechainSub, 2, sonic::sidechainLeftPanel, "RESPONSE DETAIL", 0xff7fe0bd },
    { stereoSub, -1, sonic::stereoFieldPanel, "STEREO FIELD", 0xff63dfff },
    { stereoSub, -1, sonic::imageControlsPanel, "IMAGE CONTROLS", 0xffb98cff },
};

// Indexed by clipBandView: 0 is the final clip and 1 to 3 are the bands, so view 2 reads "BAND B".
constexpr const char* clipPanelTitles[] { "FINAL CLIP", "BAND A", "BAND B", "BAND C" };
// Indexed by sonicSubPage directly, which works while the drive sections are sub-pages 0 to 2.
constexpr const char* driveSectionTitles[] { "Filter Drive", "Overdrive", "Clip" };
// Band b in the sidechain loop counts from 0 while the ids count from 1, so b = 2 reads the Band3
// parameter.
constexpr const char* duckBandEnableIds[] { "sidechainPumpTargetBand1Enable", "sidechainPumpTargetBand2Enable",
                                            "sidechainPumpTargetBand3Enable" };

using tavo::ui::setToggleIfChanged;

using tavo::ui::setTextIfChanged;

// The label gets its rectangle whether or not the control is shown, and its visibility is left
// alone. A label that may have been made invisible has to be made visible by the caller, as the
// stereo section does.
void placeCell (const CellLayout& cell, juce::Label& label, juce::Component& control)
{
    label.setBounds (cell.label);
    if (cell.controlShown)
        show (control, cell.control);
    else
        hide (control);
}

// Same placement with a centred caption, used by the clip section. A label whose cell does not
// show it keeps the justification it had.
void placeCentredCell (const CellLayout& cell, juce::Label& label, juce::Component& control)
{
    if (cell.labelShown && label.getJustificationType() != juce::Justification::centred)
        label.setJustificationType (juce::Justification::centred);
    placeCell (cell, label, control);
}
} // namespace

// Each pass rebuilds the page from nothing: place the header, hide what the sections own, then
// show the selected container and let its section method fill it. The section methods rely on that
// hiding, as they mostly place what they need and leave the rest untouched.
void TAVOAudioProcessorEditor::layoutSonicControlPage()
{
    auto& page = sonicControlPage;
    for (auto& label : page.subPageLabels)
        zero (label);

    // The size comes from the tab area, less 2 in width and 1 in height: a 1000 by 600 area is
    // laid out as 998 by 599.
    const auto pageBounds = mainTabs.getLocalBounds();
    const auto header = computeSonicHeaderLayout (pageBounds.getWidth() - 2, pageBounds.getHeight() - 1);
    // The order must match the sub-page numbers, because the loop compares the position with
    // sonicSubPage to choose the lit button.
    juce::TextButton* subPageButtons[] { &page.filterDriveButton, &page.overdriveButton, &page.clipButton,
                                         &page.sidechainButton, &page.stereoButton };
    // The clamped value is stored back, since it later indexes driveSectionTitles and
    // showStyledSonicPanel reads the member itself. A stored 7 becomes 4, the stereo section.
    sonicSubPage = juce::jlimit (0, 4, sonicSubPage);
    for (int i = 0; i < 5; ++i)
    {
        show (*subPageButtons[i], header.subPageButtons[(size_t) i]);
        setToggleIfChanged (*subPageButtons[i], i == sonicSubPage);
    }
    // These two buttons and the two containers after them have no sub-page here, so every pass
    // puts them away again.
    zero (page.timePitchButton);
    zero (page.sideChainCompButton);
    hide (page.cards[sonic::timePitchContainer]);
    hide (page.cards[sonic::compContainer]);

    // This must come before any section is laid out; run afterwards it would hide the controls the
    // section had just shown.
    hideSonicSections();

    // Section rectangles are relative to the container, so the sections need its size and not its
    // position.
    const auto container = header.container;
    const auto cw = container.getWidth(), ch = container.getHeight();
    if (sonicSubPage <= clipSub)
    {
        show (page.cards[sonic::driveContainer], container);
        // The three drive sections share this one label, so its text is set again on each pass.
        auto& label = page.driveLabels[sonic::driveSectionLabel];
        setTextIfChanged (label, driveSectionTitles[sonicSubPage]);
        // In a container narrower than 28 the difference would be negative, hence atLeastZero. A
        // width of 600 leaves 572, a margin of 14 on both sides.
        show (label, { 14, 12, atLeastZero (cw - 28), 19 });
        if (sonicSubPage == filterDriveSub)
            layoutFilterDriveSection (cw, ch);
        else if (sonicSubPage == overdriveSub)
            layoutOverdriveSection (cw, ch);
        else
            layoutClipSection (cw, ch);
    }
    else if (sonicSubPage == sidechainSub)
    {
        show (page.cards[sonic::sidechainContainer], container);
        layoutSidechainSection (cw, ch);
    }
    else if (getCurrentPage() == sonicControlPageIndex)
    {
        // The card belongs to gainStagePage and is borrowed here. It is taken over only while this
        // page is the current one, so a layout run for another page does not pull it away from
        // there.
        auto& card = gainStagePage.gainOverlayCard;
        // A JUCE component has one parent, and adding it here removes it from the former one. The
        // test avoids doing that again on each layout.
        if (card.getParentComponent() != &page)
            page.addAndMakeVisible (card);
        show (card, container);
        layoutStereoSection (cw, ch);
    }
}

// The style is looked up from the members sonicSubPage, sonicSidechainMode and clipBandView, not
// from arguments, so callers clamp and store those first. Empty bounds mean the panel does not fit
// and hide it.
void TAVOAudioProcessorEditor::showStyledSonicPanel (int panel, Rect bounds)
{
    // These defaults stay when no row matches, as for the response panel in sidechain mode 2; its
    // bounds are empty in that mode, so it is hidden before they are used.
    const char* title = "";
    juce::uint32 accent = 0;
    for (const auto& style : panelStyles)
        if (style.subPage == sonicSubPage && style.panel == panel && (style.mode < 0 || style.mode == sonicSidechainMode))
        {
            title = style.title != nullptr ? style.title : clipPanelTitles[juce::jlimit (0, 3, clipBandView)];
            accent = style.accent;
            break;
        }

    auto& p = sonicControlPage.sectionPanels[panel];
    if (bounds.isEmpty())
    {
        hide (p);
        return;
    }
    // Title and accent are written only when one of them differs, so resizing with an unchanged
    // style asks for no extra repaint here.
    if (p.title != title || p.accentColour != juce::Colour (accent))
    {
        p.title = title;
        p.accentColour = juce::Colour (accent);
        p.repaint();
    }
    show (p, bounds);
}

// Everything the sections show starts hidden; the selected section shows its own.
void TAVOAudioProcessorEditor::hideSonicSections()
{
    auto& page = sonicControlPage;
    hide (page.cards[sonic::driveContainer]);
    hide (page.cards[sonic::sidechainContainer]);
    for (auto& panel : page.sectionPanels)
        hide (panel);
    // Labels go through zero and controls through hide. The sections bring many labels back with
    // setBounds alone, but controls with show or showOrHide.
    for (auto& label : page.driveLabels)
        zero (label);
    for (auto& slider : page.driveSliders)
        hide (slider);
    for (auto& toggle : page.driveToggles)
        hide (toggle);
    for (auto& box : page.driveBoxes)
        hide (box);
    for (auto& button : page.driveButtons)
        hide (button);
    for (auto& label : page.compLabels)
        zero (label);
    // These are the four compressor sliders that sidechain mode 2 places.
    for (const int s : { sonic::thresholdKnob, sonic::ratioKnob, sonic::kneeKnob, sonic::mixKnob })
        hide (page.compSliders[s]);
    for (auto& label : page.bassLabels)
        zero (label);
    hide (page.bassBoostToggle);
    hide (page.bassBoostFreqSlider);
    hide (page.bassBoostAmountSlider);
    for (auto& editor : page.targetBandEditors)
        hide (editor);
    hide (page.sidechainDisplays[0]);
    hide (page.detectorWindowEditor);
    hide (page.transferDisplay);
    // Both helpers cover widgets that also sit in the arrays handled above; they add the scopes,
    // the duck band editors, the spectrum and the band card.
    hideDriveScopeColumn();
    hideSidechainDuckBandEditors();
    for (auto* b : { &page.listenButton, &page.duckButton, &page.detailButton })
        hide (*b);
}

// Used both when the page is reset and when a section finds that its scope column does not fit.
void TAVOAudioProcessorEditor::hideDriveScopeColumn()
{
    auto& page = sonicControlPage;
    for (const int l : { sonic::channelLabel, sonic::beforeDriveLabel, sonic::afterDriveLabel })
        zero (page.driveLabels[l]);
    hide (page.driveBoxes[sonic::channelBox]);
    zero (page.waveScope);
    zero (page.driveCurveDisplay);
}

// Shared by the filter drive and overdrive sections. The clip section does not call it, so there
// the column stays as hideSonicSections left it.
void TAVOAudioProcessorEditor::applyDriveScopeColumn (const DriveScopeColumnLayout& column)
{
    // The column is shown whole or not at all, so a missing column takes its labels, channel box
    // and scopes away together.
    if (! column.shown)
    {
        hideDriveScopeColumn();
        return;
    }
    auto& page = sonicControlPage;
    page.driveLabels[sonic::channelLabel].setBounds (column.channelLabel);
    show (page.driveBoxes[sonic::channelBox], column.channelBox);
    page.driveLabels[sonic::beforeDriveLabel].setBounds (column.beforeLabel);
    show (page.waveScope, column.beforeScope);
    page.driveLabels[sonic::afterDriveLabel].setBounds (column.afterLabel);
    show (page.driveCurveDisplay, column.afterScope);
}

void TAVOAudioProcessorEditor::hideSidechainDuckBandEditors()
{
    auto& page = sonicControlPage;
    for (int b = 0; b < 3; ++b)
    {
        zero (page.driveButtons[sonic::firstDuckBandButton + b]);
        zero (page.duckBandEditors[b]);
        for (int k = 0; k < 4; ++k)
        {
            // Grid knobs and labels are stored band by band, four to a band: band 2, knob 3 is
            // offset 2 * 4 + 3 = 11, the last of twelve.
            zero (page.driveSliders[sonic::firstTargetGridKnob + b * 4 + k]);
            zero (page.compLabels[sonic::firstTargetGridLabel + b * 4 + k]);
        }
    }
    zero (page.duckSpectrum);
    zero (page.bandCard);
}

// The panels are placed first, then the type selector, the knob and the scope column. Parts that
// do not fit come back empty or marked as not shown and are hidden by the helpers.
void TAVOAudioProcessorEditor::layoutFilterDriveSection (int cw, int ch)
{
    auto& page = sonicControlPage;
    const auto l = computeFilterDriveLayout (cw, ch);
    showStyledSonicPanel (sonic::mainPanel, l.corePanel);
    showStyledSonicPanel (sonic::monitorPanel, l.monitorPanel);
    page.driveLabels[sonic::filterDriveTypeLabel].setBounds (l.typeLabel);
    showOrHide (page.driveBoxes[sonic::filterDriveTypeBox], l.typeBox);
    placeCell (l.knob, page.driveLabels[sonic::filterDriveKnobLabel], page.driveSliders[sonic::filterDriveKnob]);
    applyDriveScopeColumn (l.scopes);
}

void TAVOAudioProcessorEditor::layoutOverdriveSection (int cw, int ch)
{
    auto& page = sonicControlPage;
    const auto l = computeOverdriveLayout (cw, ch);
    showStyledSonicPanel (sonic::mainPanel, l.shaperPanel);
    showStyledSonicPanel (sonic::bassPanel, l.bassPanel);
    showStyledSonicPanel (sonic::monitorPanel, l.monitorPanel);
    page.driveLabels[sonic::overdriveTypeLabel].setBounds (l.typeLabel);
    showOrHide (page.driveBoxes[sonic::overdriveTypeBox], l.typeBox);
    placeCell (l.postDrive, page.driveLabels[sonic::postDriveLabel], page.driveSliders[sonic::postDriveKnob]);

    // Both lists follow the order of bandKnobs in OverdriveLayout: low frequency, mid/high
    // frequency, low amount, mid/high amount. Reordering one means reordering all three, or knobs
    // end up under the wrong captions.
    constexpr int bandLabels[] { sonic::lowFreqLabel, sonic::midHighFreqLabel, sonic::lowDriveLabel, sonic::midHighDriveLabel };
    constexpr int bandKnobs[] { sonic::lowFreqKnob, sonic::midHighFreqKnob, sonic::lowDriveKnob, sonic::midHighDriveKnob };
    for (size_t i = 0; i < 4; ++i)
        placeCell (l.bandKnobs[i], page.driveLabels[bandLabels[i]], page.driveSliders[bandKnobs[i]]);

    // The toggle is placed with an unconditional show, so the whole group is skipped when the bass
    // panel does not fit and stays hidden from the reset.
    if (! l.bassPanel.isEmpty())
    {
        page.bassLabels[sonic::bassEnhanceLabel].setBounds (l.bassLabel);
        show (page.bassBoostToggle, l.bassToggle);
        placeCell (l.bassKnobs[0], page.bassLabels[sonic::bassFreqLabel], page.bassBoostFreqSlider);
        placeCell (l.bassKnobs[1], page.bassLabels[sonic::bassBoostLabel], page.bassBoostAmountSlider);
    }
    applyDriveScopeColumn (l.scopes);
}

void TAVOAudioProcessorEditor::layoutClipSection (int cw, int ch)
{
    auto& page = sonicControlPage;
    // Stored back before use: the view selects the layout, the lit button, the panel title and,
    // further down, the band's array offsets.
    clipBandView = juce::jlimit (0, 3, clipBandView);
    const auto l = computeClipLayout (cw, ch, clipBandView);
    showStyledSonicPanel (sonic::mainPanel, l.panel);
    for (int k = 0; k < 4; ++k)
    {
        auto& button = page.driveButtons[sonic::firstClipViewButton + k];
        show (button, l.viewButtons[(size_t) k]);
        setToggleIfChanged (button, k == clipBandView);
    }
    page.driveLabels[sonic::clipTypeLabel].setBounds (l.typeLabel);
    showOrHide (page.driveBoxes[sonic::clipTypeBox], l.typeBox);
    placeCentredCell (l.outputToggle, page.driveLabels[sonic::outputClipLabel], page.driveToggles[sonic::outputClipToggle]);

    // The final clip has two knobs of its own. The early return leaves the band controls hidden
    // and keeps the band index below from becoming -1.
    if (clipBandView == 0)
    {
        placeCentredCell (l.finalKnobs[0], page.driveLabels[sonic::clipAmountLabel], page.driveSliders[sonic::clipAmountKnob]);
        placeCentredCell (l.finalKnobs[1], page.driveLabels[sonic::clipCeilingLabel], page.driveSliders[sonic::clipCeilingKnob]);
        return;
    }

    // Views 1 to 3 become bands 0 to 2. The captions are shared by the bands, while the controls
    // are separate: view 3 gives band 2 and so toggles 4 and 5 from firstClipBandToggle.
    const auto band = clipBandView - 1;
    showOrHide (page.targetBandEditors[band], l.rangeEditor);
    placeCentredCell (l.bandToggles[0], page.driveLabels[sonic::clipBandToggleLabelA], page.driveToggles[sonic::firstClipBandToggle + band * 2]);
    placeCentredCell (l.bandToggles[1], page.driveLabels[sonic::clipBandToggleLabelB], page.driveToggles[sonic::firstClipBandToggle + band * 2 + 1]);
    // Adding the band relies on the A, B and C knobs having consecutive slots.
    placeCentredCell (l.bandKnob, page.driveLabels[sonic::clipBandKnobLabel], page.driveSliders[sonic::clipBandKnobA + band]);
}

// The row of mode buttons, enable toggle and detector source is common to the three modes; below
// it each mode places its own controls and the first two to be handled return early.
void TAVOAudioProcessorEditor::layoutSidechainSection (int cw, int ch)
{
    auto& page = sonicControlPage;
    // Clamped in the member as well as locally, because showStyledSonicPanel picks the panel
    // titles from the member.
    sonicSidechainMode = juce::jlimit (0, 2, sonicSidechainMode);
    const auto mode = sonicSidechainMode;
    const auto l = computeSidechainLayout (cw, ch, mode);

    show (page.driveLabels[sonic::sidechainSectionLabel], l.sectionLabel);
    page.compLabels[sonic::stateLabel].setBounds (l.stateLabel);
    // Listed in mode order: listen is 0, duck is 1, detail is 2.
    juce::TextButton* modeButtons[] { &page.listenButton, &page.duckButton, &page.detailButton };
    for (int k = 0; k < 3; ++k)
    {
        show (*modeButtons[k], l.modeButtons[(size_t) k]);
        setToggleIfChanged (*modeButtons[k], k == mode);
    }
    page.compLabels[sonic::enableLabel].setBounds (l.enableLabel);
    show (page.driveToggles[sonic::sidechainEnableToggle], l.enableToggle);
    page.compLabels[sonic::detectorSourceLabel].setBounds (l.sourceLabel);
    show (page.driveBoxes[sonic::detectorSourceBox], l.sourceBox);

    showStyledSonicPanel (sonic::sidechainLeftPanel, l.leftPanel);
    showStyledSonicPanel (sonic::sidechainResponsePanel, l.responsePanel);

    if (mode == 2)
    {
        showOrHide (page.transferDisplay, l.transferDisplay);
        // The lists run parallel to detailKnobs. Here the captions come from driveLabels and the
        // knobs from compSliders, so the two slot numbers index different arrays.
        constexpr int labels[] { sonic::thresholdLabel, sonic::ratioLabel, sonic::kneeLabel, sonic::mixLabel };
        constexpr int knobs[] { sonic::thresholdKnob, sonic::ratioKnob, sonic::kneeKnob, sonic::mixKnob };
        for (size_t i = 0; i < 4; ++i)
            placeCell (l.detailKnobs[i], page.driveLabels[labels[i]], page.compSliders[knobs[i]]);
        return;
    }

    // Modes 0 and 1 share this caption, so its text is chosen before it is placed.
    auto& caption = page.compLabels[sonic::bandCaptionLabel];
    setTextIfChanged (caption, mode == 0 ? "Listening Band" : "Target Bands");
    caption.setBounds (l.bandCaption);

    if (mode == 0)
    {
        showOrHide (page.detectorWindowEditor, l.listeningEditor);
        // The reverse pairing of mode 2: these captions are in compLabels and their knobs in
        // driveSliders.
        placeCell (l.duckAmount, page.compLabels[sonic::duckAmountLabel], page.driveSliders[sonic::duckAmountKnob]);
        placeCell (l.attack, page.compLabels[sonic::attackLabel], page.driveSliders[sonic::duckAttackKnob]);
        placeCell (l.release, page.compLabels[sonic::releaseLabel], page.driveSliders[sonic::duckReleaseKnob]);
        page.compLabels[sonic::reductionCaptionLabel].setBounds (l.reductionCaption);
        page.compLabels[sonic::reductionReadoutLabel].setBounds (l.reductionReadout);
        return;
    }

    for (int b = 0; b < 3; ++b)
    {
        show (page.driveButtons[sonic::firstDuckBandButton + b], l.bandButtons[(size_t) b]);
        // An enabled band's editor shows; whether it then takes the mouse is the ducking card's
        // business (greyed while pumping is off). A band switched off never does.
        auto& editor = page.duckBandEditors[b];
        // A missing parameter counts as off. The raw value of a switch is a float, so it is on
        // above 0.5.
        auto* enable = parameterState.getRawParameterValue (duckBandEnableIds[b]);
        const auto on = enable != nullptr && enable->load() > 0.5f;
        editor.setEnabledFlag (on);
        if (on)
        {
            show (editor, l.bandEditors[(size_t) b]);
        }
        else
        {
            editor.setEnabled (false);
            hide (editor);
        }
        // The grid is placed for a band that is switched off too; only its range editor goes away.
        for (int k = 0; k < 4; ++k)
        {
            page.compLabels[sonic::firstTargetGridLabel + b * 4 + k].setBounds (l.gridLabels[(size_t) b][(size_t) k]);
            showOrHide (page.driveSliders[sonic::firstTargetGridKnob + b * 4 + k], l.gridKnobs[(size_t) b][(size_t) k]);
        }
    }
}

// The shared monitor card serves as the STEREO section; its GAIN STAGE widgets stay hidden.
void TAVOAudioProcessorEditor::layoutStereoSection (int cw, int ch)
{
    // The widgets are members of gainStagePage, and their container rectangle was set when the
    // card was moved to this page.
    auto& card = gainStagePage;
    const auto l = computeStereoLayout (cw, ch);

    setTextIfChanged (card.monitorTitle, "Stereo Imaging + Scope");
    zero (card.monitorTitle);
    hideMonitorOnlyWidgets();

    juce::TextButton* scopeButtons[] { &card.vectorViewButton, &card.lissajousViewButton, &card.barsViewButton };
    for (int i = 0; i < 3; ++i)
    {
        show (*scopeButtons[i], l.scopeButtons[(size_t) i]);
        setToggleIfChanged (*scopeButtons[i], i == scopeView);
    }
    show (card.scopeSourceBox, l.sourceBox);

    auto& engage = card.stereoLabels[gain::engageLabel];
    setTextIfChanged (engage, "Engage");
    show (engage, l.engageLabel);
    show (card.stereoWidthEnabledToggle, l.engageToggle);

    showStyledSonicPanel (sonic::stereoFieldPanel, l.fieldPanel);
    showStyledSonicPanel (sonic::imageControlsPanel, l.controlsPanel);
    show (card.imageViewButton, l.imageViewButtons[0]);
    show (card.bandSplitViewButton, l.imageViewButtons[1]);
    // The two buttons act as a pair over stereoImageView: 0 lights the image view, 1 the band
    // split.
    setToggleIfChanged (card.imageViewButton, stereoImageView == 0);
    setToggleIfChanged (card.bandSplitViewButton, stereoImageView == 1);
    showOrHide (card.stereoAnalyzer, l.analyzer);

    // Both lists follow the order of the layout's knobs: width, rotation, asymmetry.
    constexpr int labels[] { gain::widthLabel, gain::rotationLabel, gain::asymmetryLabel };
    constexpr int knobs[] { gain::widthKnob, gain::rotationKnob, gain::asymmetryKnob };
    for (size_t i = 0; i < 3; ++i)
    {
        auto& label = card.stereoLabels[labels[i]];
        // hideSonicSections does not cover this card's labels and placeCell does not change
        // visibility, so it is set here.
        label.setVisible (true);
        placeCell (l.knobs[i], label, card.stereoSliders[knobs[i]]);
        // Refreshes the slider's text box from its current value.
        card.stereoSliders[knobs[i]].updateText();
    }
}

// The drive container's main controls have no place behind the FILTER / MORPH frame.
void TAVOAudioProcessorEditor::hideSonicDriveControlsBehindFilterFrame()
{
    auto& page = sonicControlPage;
    for (const int b : { sonic::filterDriveTypeBox, sonic::overdriveTypeBox, sonic::clipTypeBox })
        hide (page.driveBoxes[b]);
    for (const int s : { sonic::filterDriveKnob, sonic::clipAmountKnob, sonic::clipCeilingKnob, sonic::clipBandKnobA,
                         sonic::clipBandKnobB, sonic::clipBandKnobC })
        hide (page.driveSliders[s]);
    // Takes the toggles from the output clip up to, but not including, the sidechain enable, so it
    // depends on the order of those slots.
    for (int t = sonic::outputClipToggle; t < sonic::sidechainEnableToggle; ++t)
        hide (page.driveToggles[t]);
    for (int k = 0; k < 4; ++k)
        hide (page.driveButtons[sonic::firstClipViewButton + k]);
    for (auto& editor : page.targetBandEditors)
        hide (editor);
}
