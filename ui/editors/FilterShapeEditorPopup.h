#pragma once

#include "core/ShapeText.h"
#include "ui/editors/DrawnCurveCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace tavo::ui
{
// The call-out panel in which the custom filter curve is drawn. Every change goes to the apply
// function at once; closing commits nothing further.
class FilterShapeEditorPopup : public juce::Component
{
public:
    using Curve = ShapeText::Curve;

    static constexpr int defaultWidth = 520;
    static constexpr int defaultHeight = 320;

    FilterShapeEditorPopup (const Curve& initialCurve, std::function<void (const Curve&)> apply);
    ~FilterShapeEditorPopup() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The file dialogs' results: the curve goes to the file, or comes from it and is applied.
    void saveCurveTo (const juce::File& file);
    void loadCurveFrom (const juce::File& file);

    juce::Label title;
    FilterShapeCanvas canvas;
    juce::TextButton saveButton { "Save" }, loadButton { "Load" }, defaultButton { "Default" },
        invertButton { "Invert" }, closeButton { "Close" };

private:
    void applyCanvas();

    std::function<void (const Curve&)> onApply;
    std::unique_ptr<juce::FileChooser> saveChooser, loadChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterShapeEditorPopup)
};
} // namespace tavo::ui
