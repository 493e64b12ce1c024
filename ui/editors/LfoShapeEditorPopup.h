#pragma once

#include "core/ShapeText.h"
#include "ui/editors/CurveFiles.h"
#include "ui/editors/DrawnCurveCanvas.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace tavo::ui
{
// One sine cycle, 0.5 + 0.5 sin (2 pi i / 1024): the custom LFO shape before anything is drawn.
ShapeText::Shape makeDefaultLfoShape();

// The call-out panel in which the custom LFO shape is drawn, saved and loaded. Every change goes
// to onChange at once; closing commits nothing further.
class LfoShapeEditorPopup : public juce::Component
{
public:
    using Shape = ShapeText::Shape;

    static constexpr int defaultWidth = 620;
    static constexpr int defaultHeight = 340;

    LfoShapeEditorPopup (const Shape& initialShape, std::function<void (const Shape&)> onChange);
    ~LfoShapeEditorPopup() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The Load menu over the user shape folder (created when missing): saved shapes from item id
    // 100 on, then "Browse..." (id 1). files receives the listed files.
    juce::PopupMenu buildLoadMenu (juce::Array<juce::File>& files) const;
    void handleLoadMenuResult (int result, const juce::Array<juce::File>& files);
    void openBrowseLoadDialog();

    // The dialogs' results.
    void saveShapeTo (const juce::File& chosen);
    bool loadShapeFrom (const juce::File& file);

    // Asked before a save replaces a file it reached by changing the extension; by default an
    // alert with "Replace" and "Cancel".
    AskToReplaceFile askToReplace;

    juce::Label title;
    LfoShapeCanvas canvas;
    juce::TextButton saveUserButton { "Save User" }, loadButton { "Load" }, exportButton { "Export" },
        defaultButton { "Default" }, invertButton { "Invert" }, closeButton { "Close" };

private:
    void changed();
    void launchSaveDialog (const juce::String& dialogTitle, const juce::File& initialFile);

    std::function<void (const Shape&)> onChange;
    std::unique_ptr<juce::FileChooser> saveChooser, loadChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoShapeEditorPopup)
};
} // namespace tavo::ui
