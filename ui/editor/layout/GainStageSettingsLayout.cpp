// GAIN STAGE, the MATRIX page's signal-flow cards and SETTINGS.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/SignalFlowChain.h"
#include "ui/editor/layout/GainStageSettingsLayout.h"
#include "ui/editor/pages/PageSlots.h"

using tavo::layout::computeChannelStripLayout;
using tavo::layout::computeGainStageHeaderLayout;
using tavo::layout::computeLimiterCardLayout;
using tavo::layout::computeMonitorCardLayout;
using tavo::layout::computeSettingsLayout;
using tavo::layout::computeSignalFlowCardsLayout;
using tavo::layout::hide;
using tavo::layout::showOrHide;
using tavo::layout::Rect;
using tavo::layout::show;
using tavo::layout::zero;
namespace gain = tavo::ui::slots::gain;
namespace sonic = tavo::ui::slots::sonic;
namespace settings = tavo::ui::slots::settings;

namespace
{
// These values of gainSubPage double as indexes into the buttons array in layoutGainStagePage, so
// the two orders must stay the same or the wrong button lights up.
constexpr int inputSub = 0, limiterSub = 1, monitorSub = 2;

using tavo::ui::setToggleIfChanged;

using tavo::ui::setTextIfChanged;

// Moves a widget to another parent only when it has a different one.
void adopt (juce::Component& parent, juce::Component& child)
{
    // The test also protects visibility: addAndMakeVisible would show a child that is already in
    // place, while skipping it leaves a hidden widget hidden. Callers that need the child seen
    // still have to show it.
    if (child.getParentComponent() != &parent)
        parent.addAndMakeVisible (child);
}

// Page content in its own coordinates, starting at 0, 0 and slightly smaller than the tab
// component: 1000 by 700 gives 998 by 699. There is no floor at zero, so a component not yet sized
// yields -2 by -1, and the layout functions receive that.
Rect pageArea (const juce::TabbedComponent& tabs)
{
    const auto bounds = tabs.getLocalBounds();
    return { 0, 0, bounds.getWidth() - 2, bounds.getHeight() - 1 };
}
} // namespace

// Places the sub-page buttons and the cards of the Input and Limiter sub-pages. On the Monitor
// sub-page it only hides those cards, leaving the content area to layoutMonitorScopeCard, which
// reads the gainSubPage value clamped here.
void TAVOAudioProcessorEditor::layoutGainStagePage()
{
    auto& page = gainStagePage;
    for (auto& label : page.headerLabels)
        zero (label);

    const auto area = pageArea (mainTabs);
    const auto header = computeGainStageHeaderLayout (area.getWidth(), area.getHeight());
    // The clamp is written back to the member, so 5 becomes 2 and -1 becomes 0. Exactly one button
    // then matches in the loop, and later readers see a valid sub-page.
    gainSubPage = juce::jlimit (0, 2, gainSubPage);
    juce::TextButton* buttons[] { &page.inputButton, &page.limiterButton, &page.monitorButton };
    for (int i = 0; i < 3; ++i)
    {
        show (*buttons[i], header.subPageButtons[(size_t) i]);
        setToggleIfChanged (*buttons[i], i == gainSubPage);
    }
    // The output strip shares the Input sub-page, so this button has no sub-page to select. It
    // gets no area and is kept untoggled.
    zero (page.outputButton);
    setToggleIfChanged (page.outputButton, false);

    if (gainSubPage == inputSub)
    {
        layoutChannelStripCard (header.inputStrip, false);
        layoutChannelStripCard (header.outputStrip, true);
    }
    else
    {
        // Hiding a card is enough here, because the labels and controls it holds are laid out
        // inside it and disappear with it.
        hide (page.cards[gain::inputStripCard]);
        hide (page.cards[gain::outputStripCard]);
    }

    if (gainSubPage == limiterSub)
        layoutLimiterCard (header.content);
    else
        hide (page.cards[gain::limiterCard]);

    // The card's spare widgets are never shown; the oversampling box is shown by SETTINGS.
    hide (page.labels[gain::spareLabel]);
    hide (page.limiterModeBox);
    hide (page.legacyButton);
    // The same box is shown by layoutSettingsPage on its General sub-page. Whichever of the two
    // methods runs last decides whether it is visible, so SETTINGS has to be laid out after this
    // page.
    hide (filterMorphPage.settingsBoxes[2]);
}

// Serves both strips: output selects the matching set of widgets, while the geometry inside the
// card is identical. The area places the card on the page, but only its width and height feed the
// inner layout, whose rectangles start at the card's own corner.
void TAVOAudioProcessorEditor::layoutChannelStripCard (Rect area, bool output)
{
    auto& page = gainStagePage;
    auto& card = page.cards[output ? gain::outputStripCard : gain::inputStripCard];
    showOrHide (card, area);

    const auto l = computeChannelStripLayout (area.getWidth(), area.getHeight());
    // The four label slots of a strip must be consecutive, in the order title, meter head, fader
    // head, pan head, because the others are reached by adding 1 to 3 to the title's slot.
    const auto first = output ? gain::outputTitle : gain::inputTitle;
    page.labels[first].setBounds (l.title);
    page.labels[first + 1].setBounds (l.meterHead);
    page.labels[first + 2].setBounds (l.faderHead);
    page.labels[first + 3].setBounds (l.panHead);
    showOrHide (page.meters[output ? gain::outputMeter : gain::inputMeter], l.meter);
    // The cast gives both arms of the conditional a common base type, so faders of different
    // classes can go through one call. The result is a reference and nothing is copied.
    showOrHide (output ? static_cast<juce::Component&> (page.outputTrimFader) : page.inputTrimFader, l.fader);
    showOrHide (output ? page.outputPanKnob : page.inputPanKnob, l.panKnob);
    showOrHide (output ? page.outputMonoButton : page.inputMonoButton, l.stereoButton);
}

// Positions inside the card are relative to it. Captions only receive bounds, so one without room
// ends up with no area and keeps its visibility flag, whereas controls, meters and the history are
// switched off when their rectangle is empty.
void TAVOAudioProcessorEditor::layoutLimiterCard (Rect area)
{
    auto& page = gainStagePage;
    showOrHide (page.cards[gain::limiterCard], area);

    const auto l = computeLimiterCardLayout (area.getWidth(), area.getHeight());
    page.labels[gain::limiterTitle].setBounds (l.title);
    page.labels[gain::limiterReadout].setBounds (l.readout);
    page.labels[gain::limiterEnableLabel].setBounds (l.enableLabel);
    showOrHide (page.limiterToggles[gain::limiterEnableToggle], l.enableToggle);
    page.labels[gain::limiterMatchLabel].setBounds (l.matchLabel);
    showOrHide (page.limiterToggles[gain::matchInputToggle], l.matchToggle);
    page.labels[gain::limiterInputCaption].setBounds (l.meterCaption);
    showOrHide (page.meters[gain::limiterInputMeter], l.meter);
    page.labels[gain::limiterThresholdCaption].setBounds (l.thresholdCaption);
    showOrHide (page.safeThresholdSlider, l.threshold);
    showOrHide (page.thresholdOverlay, l.thresholdOverlay);
    page.labels[gain::limiterCeilingCaption].setBounds (l.ceilingCaption);
    showOrHide (page.safeCeilingSlider, l.ceiling);
    page.labels[gain::limiterReleaseCaption].setBounds (l.releaseCaption);
    showOrHide (page.safeReleaseSlider, l.releaseKnob);
    page.labels[gain::autoReleaseLabel].setBounds (l.autoReleaseLabel);
    showOrHide (page.limiterToggles[gain::autoReleaseToggle], l.autoReleaseToggle);
    showOrHide (page.reductionHistory, l.history);
}

// Clears monitor widgets from the shared card so that another view can use it. The title, source
// box, three view buttons and stereo analyzer, which layoutMonitorScopeCard also places, are not
// touched: a caller reusing the card must place or hide them itself.
void TAVOAudioProcessorEditor::hideMonitorOnlyWidgets()
{
    auto& card = gainStagePage;
    for (auto& c : card.monitorCaptions)
        hide (c);
    for (auto& m : card.monitorMeters)
        hide (m);
    hide (card.scopeLabel);
    hide (card.scopeMini);
    for (auto& c : card.scopeCaptions)
        hide (c);
    hide (card.stereoImageMeter);
}

// The counterpart for the stereo view, called before the Monitor sub-page fills the shared card.
// It also reaches two panels of sonicControlPage. Since hiding clears bounds as well as
// visibility, the stereo view must place its widgets again afterwards.
void TAVOAudioProcessorEditor::hideStereoOnlyWidgets()
{
    auto& card = gainStagePage;
    hide (card.imageViewButton);
    hide (card.bandSplitViewButton);
    for (auto& label : card.stereoLabels)
        hide (label);
    for (auto& slider : card.stereoSliders)
        hide (slider);
    hide (card.stereoWidthEnabledToggle);
    hide (card.stereoWidthAutoToggle);
    hide (sonicControlPage.sectionPanels[sonic::stereoFieldPanel]);
    hide (sonicControlPage.sectionPanels[sonic::imageControlsPanel]);
}

// The Monitor sub-page claims the shared card while the GAIN STAGE page is current.
void TAVOAudioProcessorEditor::layoutMonitorScopeCard()
{
    // On the other sub-pages the card is left exactly as it is, not hidden, since another view may
    // be using it. The current page is not tested here, so that condition is up to the caller.
    if (gainSubPage != monitorSub)
        return;

    const auto pa = pageArea (mainTabs);
    // Repeats the header calculation of layoutGainStagePage with the same inputs, so the card
    // lands exactly in the area below the sub-page buttons.
    const auto area = computeGainStageHeaderLayout (pa.getWidth(), pa.getHeight()).content;
    if (area.isEmpty())
        return;

    auto& page = gainStagePage;
    auto& card = page.gainOverlayCard;
    // The parent must be settled before the bounds are set, because the area is in this page's
    // coordinates. Bringing the card to the front afterwards puts it above its siblings, and false
    // keeps it from taking keyboard focus.
    adopt (page, card);
    show (card, area);
    card.toFront (false);

    setTextIfChanged (page.monitorTitle, "Monitor + Scope");
    hideStereoOnlyWidgets();

    const auto l = computeMonitorCardLayout (area.getWidth(), area.getHeight());
    show (page.monitorTitle, l.title);
    showOrHide (page.scopeSourceBox, l.sourceBox);
    for (size_t i = 0; i < 2; ++i)
    {
        show (page.monitorCaptions[i], l.meterLabels[i]);
        showOrHide (page.monitorMeters[i], l.meters[i]);
    }
    show (page.scopeLabel, l.scopeLabel);
    showOrHide (page.scopeMini, l.scope);
    juce::TextButton* viewButtons[] { &page.vectorViewButton, &page.lissajousViewButton, &page.barsViewButton };
    for (int i = 0; i < 3; ++i)
    {
        showOrHide (*viewButtons[i], l.viewButtons[(size_t) i]);
        // scopeView is 0 for vector, 1 for Lissajous and 2 for bars, following the array order. It
        // is not clamped here, so a value outside that range leaves all three untoggled.
        setToggleIfChanged (*viewButtons[i], i == scopeView);
    }
    show (page.scopeCaptions[gain::analyzerLabel], l.analyzerLabel);
    hide (page.scopeCaptions[gain::imageMeterLabel]);
    showOrHide (page.stereoAnalyzer, l.analyzer);
    showOrHide (page.stereoImageMeter, l.imageMeter);
}

// Page 6 is never current: its own widgets end every call hidden.
void TAVOAudioProcessorEditor::layoutSignalFlowPage()
{
    auto& page = signalFlowPage;
    // The three cards are in this list too, and layoutMatrixSignalFlowCards shows two of them on
    // the MATRIX page. It has to run after this method, or the cards it has just placed vanish
    // again.
    for (auto* c : std::initializer_list<juce::Component*> { &page.title, &page.subtitle, &page.currentFlowButton,
                                                             &page.editOrderButton, &page.currentPathCard,
                                                             &page.moduleDetailsCard, &page.canonicalPathCard })
        hide (*c);
}

// Lends two of the signal-flow page's cards to the MATRIX page while its signal-flow view is open,
// and hands them back otherwise.
void TAVOAudioProcessorEditor::layoutMatrixSignalFlowCards()
{
    auto& page = signalFlowPage;
    juce::Component* cards[] { &page.currentPathCard, &page.moduleDetailsCard, &page.canonicalPathCard };

    if (getCurrentPage() != matrixPageIndex || modulationViewMode != 1)
    {
        // Returning a card makes it visible inside signalFlowPage, which is never the current
        // page. Cards already at home are left alone.
        for (auto* card : cards)
            adopt (page, *card);
        return;
    }

    // Layout runs repeatedly, so without the clear each pass would append the whole chain again
    // and the stage count given to the layout below would keep growing.
    signalFlowStages.clear();
    for (const auto& stage : tavo::ui::signalFlowChain)
        signalFlowStages.add (stage.name);
    refreshSignalFlowSummary();

    setTextIfChanged (page.currentPathHeading, "Audio Path");
    setTextIfChanged (page.currentPathNote, "The cards follow the fixed production DSP order. Creative routing stays inside "
                                            "Filter/Morph and the modulation Matrix.");
    adopt (matrixPage, page.currentPathCard);
    adopt (matrixPage, page.moduleDetailsCard);
    // The stage buttons' rectangles are relative to the path card, so the card has to be their
    // parent before the bounds are applied.
    for (auto& button : page.signalFlowStageButtons)
        adopt (page.currentPathCard, button);
    hide (page.canonicalPathCard);

    const auto area = pageArea (mainTabs);
    const auto l = computeSignalFlowCardsLayout (area.getWidth(), area.getHeight(), signalFlowStages.size());
    show (page.currentPathCard, l.pathCard);
    show (page.moduleDetailsCard, l.detailCard);
    page.currentPathHeading.setBounds (l.pathTitle);
    page.currentPathNote.setBounds (l.pathHelp);
    // The layout fills only the first l.placed rectangles, so the rest are not applied. With 9
    // placed, buttons 0 to 8 receive bounds.
    for (int i = 0; i < tavo::ui::SignalFlowPage::numStages; ++i)
        if (i < l.placed)
            page.signalFlowStageButtons[i].setBounds (l.stageButtons[(size_t) i]);
    page.moduleDetailsHeading.setBounds (l.stageTitle);
    page.signalFlowStageDetail.setBounds (l.stageDetail);

    // Each toFront call goes above the previous one, so the order matters: the two view buttons
    // come last to stay above the cards and remain clickable for switching views.
    page.currentPathCard.toFront (false);
    page.moduleDetailsCard.toFront (false);
    modMatrixViewButton.toFront (false);
    signalFlowViewButton.toFront (false);
}

// Sub-page 0 is General and 1 is Version. Both share the tabs, the viewport and the content
// component, so each branch hides the other's cards before or while showing its own.
void TAVOAudioProcessorEditor::layoutSettingsPage()
{
    auto& page = settingsPage;
    settingsSubPage = juce::jlimit (0, 1, settingsSubPage);
    setToggleIfChanged (page.generalTabButton, settingsSubPage == 0);
    setToggleIfChanged (page.versionTabButton, settingsSubPage == 1);
    for (auto& label : page.pageLabels)
        zero (label);

    const auto area = pageArea (mainTabs);
    const auto l = computeSettingsLayout (area.getWidth(), area.getHeight(), settingsSubPage);
    show (page.generalTabButton, l.generalTab);
    show (page.versionTabButton, l.versionTab);
    show (page.settingsViewport, l.viewport);
    // setSize changes only the size and keeps the content's position; the content may be larger
    // than the viewport around it.
    page.settingsContent.setSize (l.contentWidth, l.contentHeight);

    // The range includes both ends and depends on the order of the card slots. It runs before the
    // branches, so a card shown below is not hidden again by this loop.
    for (int c = settings::firstAboutCard; c <= settings::editorChildCard; ++c)
        hide (page.settingsCards[c]);

    if (settingsSubPage == 1)
    {
        hide (page.settingsCards[settings::displayCard]);
        hide (page.settingsCards[settings::monitorCard]);
        show (page.settingsCards[settings::versionCard], l.versionCard);
        page.cardLabels[settings::versionTitle].setBounds (l.versionTitle);
        for (int i = 0; i < 2; ++i)
        {
            page.cardLabels[settings::firstVersionCaption + i].setBounds (l.versionCaptions[(size_t) i]);
            page.cardLabels[settings::firstVersionValue + i].setBounds (l.versionValues[(size_t) i]);
        }
        // The quality box belongs to filterMorphPage and only General shows it, so it is hidden
        // explicitly before the early return.
        hide (filterMorphPage.settingsBoxes[2]);
        return;
    }

    hide (page.settingsCards[settings::versionCard]);
    show (page.settingsCards[settings::displayCard], l.displayCard);
    show (page.settingsCards[settings::monitorCard], l.monitorCard);

    page.cardLabels[settings::displayTitle].setBounds (l.displayTitle);
    page.cardLabels[settings::displaySubtitle].setBounds (l.displaySubtitle);
    // Rows, left then right: visuals and visualiser mode, tooltips and LED help, quality and latency.
    constexpr int captions[] { settings::renderVisualizer, settings::visualizerMode, settings::showTooltips,
                               settings::ledHelpDetail, settings::qualityMode, settings::ultraLowLatency };
    // Entry i pairs with captions[i] and with row rectangle i: index 4, for instance, joins the
    // quality caption to the borrowed filterMorphPage box. A change of order has to be made in
    // captions as well.
    juce::Component* controls[] { &visualsToggle, &visualizerModeBox, &tooltipsToggle,
                                  &page.ledHelpLevelBox, &filterMorphPage.settingsBoxes[2], &ultraLowLatencyToggle };
    for (size_t i = 0; i < 6; ++i)
    {
        show (page.rowLabels[captions[i]], l.rowCaptions[i]);
        show (*controls[i], l.rowControls[i]);
    }
    show (page.rowLabels[settings::clearMorphTrail], l.clearCaption);
    show (clearMorphTrailButton, l.clearButton);

    page.cardLabels[settings::monitorTitle].setBounds (l.monitorTitle);
    page.cardLabels[settings::monitorSubtitle].setBounds (l.monitorSubtitle);
    for (int i = 0; i < 3; ++i)
    {
        // Caption and value slots must each be three consecutive entries, because they are
        // addressed by offset from the first.
        page.cardLabels[settings::firstMonitorCaption + i].setBounds (l.monitorCaptions[(size_t) i]);
        page.cardLabels[settings::firstMonitorValue + i].setBounds (l.monitorValues[(size_t) i]);
    }
    // The button's rectangle decides for image, button and caption together, so the link appears
    // whole or not at all.
    const auto linkShown = ! l.makerButton.isEmpty();
    for (auto [c, bounds] : { std::pair<juce::Component*, juce::Rectangle<int>> { &page.makerLinkImage, l.makerImage },
                              { &page.makerLinkButton, l.makerButton },
                              { &page.cardLabels[settings::makerLinkCaption], l.makerCaption } })
    {
        if (linkShown)
            show (*c, bounds);
        else
            hide (*c);
    }
}
