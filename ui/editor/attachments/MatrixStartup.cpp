// The attachment builder's closing steps: the route rows' value texts, the frequency texts of the
// pages' frequency sliders and the MATRIX page's start-up from the route parameters. None of them
// writes a parameter: a stored session plays as stored whether or not the editor was opened.
#include "ui/editor/TAVOAudioProcessorEditor.h"

#include "ui/editor/attachments/ValueTextConverters.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/pages/PageSlots.h"

#include <cmath>

namespace
{
using Editor = TAVOAudioProcessorEditor;
namespace sonic = tavo::ui::slots::sonic;
namespace gain = tavo::ui::slots::gain;

// A route counts as in use when anything of it differs from an untouched route: switched on, a
// source or via, a destination, or an amount above 0.0001. The amount's smallest step is 0.0001,
// stored with a float's error, so that step itself reads a hair above and must not count.
bool isRouteInUse (const juce::AudioProcessorValueTreeState& state, int routeIndex)
{
    constexpr float amountThreshold = 1.0e-4f + 1.0e-6f;
    const auto number = juce::String (routeIndex + 1);
    return tavo::ui::readPlainValue (state, "modOn" + number) > 0.5f
           || tavo::ui::getRouteSourceIndex (state, routeIndex, false) != 0
           || tavo::ui::getRouteSourceIndex (state, routeIndex, true) != 0
           || (int) tavo::ui::readPlainValue (state, "modDst" + number) > 0
           || std::abs (tavo::ui::readPlainValue (state, "modAmount" + number)) > amountThreshold;
}
} // namespace

void TAVOAudioProcessorEditor::finishAttachments()
{
    // The route rows read amounts in their destination's terms, slews in milliseconds (the unit
    // once: the row's own suffix goes) and the curve amount and clamps in percent. Typed text is
    // still parsed by the parameters' own functions.
    auto& rows = matrixPage.matrixPanel.rows;
    for (int i = 0; i < rows.size(); ++i)
    {
        auto& row = *rows[i];
        row.amountSlider.textFromValueFunction = [this, i] (double amount)
        { return tavo::ui::formatRouteAmountText (parameterState, i, amount); };
        row.slewSlider.textFromValueFunction = tavo::ui::formatMillisecondsText;
        if (row.slewSlider.getTextValueSuffix().isNotEmpty())
            row.slewSlider.setTextValueSuffix ({});
        for (auto* percent : { &row.curveAmountSlider, &row.minSlider, &row.maxSlider })
            percent->textFromValueFunction = tavo::ui::formatPercent;
        for (auto* slider : { &row.amountSlider, &row.slewSlider, &row.curveAmountSlider, &row.minSlider, &row.maxSlider })
            slider->updateText();
    }

    // The pages' sliders that read and parse frequencies: "440 Hz", "1.50 kHz", typed "1.2k".
    static juce::Slider& (*const frequencySliders[]) (Editor&) {
        [] (Editor& e) -> juce::Slider& { return e.gainStagePage.stereoSliders[gain::splitKnob]; },
        [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::duckLowPassKnob]; },
        [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::lowFreqKnob]; },
        [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.driveSliders[sonic::midHighFreqKnob]; },
        [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.bassBoostFreqSlider; },
        [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[7]; },
        [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[8]; },
        [] (Editor& e) -> juce::Slider& { return e.sonicControlPage.compSliders[9]; },
    };
    for (auto* slider : frequencySliders)
        tavo::ui::installFrequencyTexts (slider (*this));

    startMatrixPageFromRoutes();
}

void TAVOAudioProcessorEditor::startMatrixPageFromRoutes()
{
    auto& panel = matrixPage.matrixPanel;
    int firstInUse = -1;
    for (int i = 0; i < kelo::ui::MatrixPanel::numRoutes; ++i)
    {
        panel.revealedRoutes[(size_t) i] = isRouteInUse (parameterState, i);
        if (panel.revealedRoutes[(size_t) i] && firstInUse < 0)
            firstInUse = i;
    }

    // With nothing in use, route 1 is shown and selected for the user to start on.
    const auto selected = std::max (firstInUse, 0);
    panel.revealedRoutes[(size_t) selected] = true;
    panel.selectRoute (selected);
    panel.updateAddRouteButton();
    panel.refreshRouteViews();
}
