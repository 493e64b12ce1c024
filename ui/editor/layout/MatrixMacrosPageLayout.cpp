// MODULATORS, MATRIX and MACROS page contents.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/ComponentUpdates.h"
#include "ui/editor/layout/MatrixMacrosLayout.h"

#include <cmath>

using tavo::layout::computeMacrosPageLayout;
using tavo::layout::computeMatrixPageLayout;
using tavo::layout::hide;
using tavo::layout::show;
using tavo::layout::zero;

namespace
{
// Macros that are not selected show their label at about 78 percent opacity and their knob at
// about 82.
constexpr float dimmedMacroLabelAlpha = 199.0f / 255.0f;
constexpr float dimmedMacroKnobAlpha = 209.0f / 255.0f;

// Opacity is written only when it changes, so a layout pass repaints nothing it need not.
using tavo::ui::setAlphaIfChanged;

using tavo::ui::setToggleIfChanged;
} // namespace

// Nothing is positioned on this page; the pass only keeps its heading, help box and button hidden.
void TAVOAudioProcessorEditor::layoutModulatorsPage()
{
    hide (modulatorsPage.heading);
    hide (modulatorsPage.helpBox);
    hide (modulatorsPage.openModulatorsButton);
}

void TAVOAudioProcessorEditor::layoutMatrixPage()
{
    hide (matrixPage.summaryHeading);
    hide (matrixPage.summaryBox);
    hide (matrixPage.openMatrixEditorButton);

    // A modulationViewMode other than 0 or 1 asks for both toggles off and takes the hidden-panel
    // branch below.
    setToggleIfChanged (modMatrixViewButton, modulationViewMode == 0);
    setToggleIfChanged (signalFlowViewButton, modulationViewMode == 1);

    const auto pageBounds = mainTabs.getLocalBounds();
    const auto layout = computeMatrixPageLayout (pageBounds.getWidth() - 2, pageBounds.getHeight() - 1);
    modMatrixViewButton.setBounds (layout.matrixViewToggle);
    signalFlowViewButton.setBounds (layout.signalFlowViewToggle);

    if (modulationViewMode == 0)
    {
        show (matrixPage.matrixPanel, layout.matrixPanel);
    }
    else
    {
        hide (matrixPage.matrixPanel);
        // With the panel hidden, both toggles are raised above their siblings; false leaves the
        // keyboard focus where it is.
        modMatrixViewButton.toFront (false);
        signalFlowViewButton.toFront (false);
    }
}

// Only the selected macro's card gets bounds for its title and target rows, so this has to run
// again after lastMacroIndex changes. The knob card at the end covers every macro.
void TAVOAudioProcessorEditor::layoutMacrosPage()
{
    auto& page = macrosPage;
    for (auto& label : page.pageLabels)
        zero (label);

    const auto pageBounds = mainTabs.getLocalBounds();
    const auto layout = computeMacrosPageLayout (pageBounds.getWidth() - 2, pageBounds.getHeight() - 1);
    // The clamp keeps the index inside the page arrays, so -1 becomes 0 here; lastMacroIndex
    // itself is not written.
    const auto selected = juce::jlimit (0, tavo::ui::MacrosPage::numMacros - 1, lastMacroIndex);

    // The loops run to the MacrosPage counts but index arrays sized by MacrosPageLayout, so the
    // page counts must not exceed the layout's 4.
    for (int m = 0; m < tavo::ui::MacrosPage::numMacros; ++m)
    {
        page.macroAssignmentButtons[m].setBounds (layout.selectors[(size_t) m]);
        setToggleIfChanged (page.macroAssignmentButtons[m], m == selected);
        if (m != selected)
            hide (page.macroCards[m]);
    }

    show (page.macroCards[selected], layout.targetCard);
    page.macroNameLabels[selected].setBounds (layout.cardTitle);
    for (int t = 0; t < tavo::ui::MacrosPage::numTargetSlots; ++t)
    {
        const auto& row = layout.targetRows[(size_t) t];
        page.macroTargetLabels[selected][t].setBounds (row.label);
        page.macroTargetBoxes[selected][t].setBounds (row.box);
        page.macroTargetAmountSliders[selected][t].setBounds (row.amountSlider);
        page.macroTargetMinSliders[selected][t].setBounds (row.minSlider);
        page.macroTargetMaxSliders[selected][t].setBounds (row.maxSlider);
    }

    page.pageCard.setBounds (layout.knobCard);
    for (int m = 0; m < tavo::ui::MacrosPage::numMacros; ++m)
    {
        const auto& column = layout.knobColumns[(size_t) m];
        show (page.macroValueLabels[m], column.label);
        show (page.macroKnobs[m], column.knob);
        // Opacity is set for both states on each pass, so the previously selected macro dims again
        // without having to be remembered.
        setAlphaIfChanged (page.macroValueLabels[m], m == selected ? 1.0f : dimmedMacroLabelAlpha);
        setAlphaIfChanged (page.macroKnobs[m], m == selected ? 1.0f : dimmedMacroKnobAlpha);
    }
}
