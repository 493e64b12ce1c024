/*
 * Runs the panel in which the filter curve is drawn, inverted, reset, saved and loaded. The canvas
 * holds the panel's working copy of the curve, and drawing, Default, Invert and a successful Load
 * all end in applyCanvas, which hands the current values to the owner's callback. Because
 * setValues on the canvas does not report back, code that replaces the curve must call applyCanvas
 * after it. The file dialogs are asynchronous: their choosers live in members until the result has
 * been handled.
 */
#include "ui/editors/FilterShapeEditorPopup.h"

#include "ui/editors/CurveFiles.h"
#include "ui/kelo/KeloFonts.h"

namespace tavo::ui
{
namespace
{
constexpr DrawnCurveStyle canvasStyle { 0x446fc9ff, 0xffd5f1ff, true };
constexpr juce::uint32 filterShapeTitleColour = 0xffe8eef2;
constexpr juce::uint32 filterShapeBackgroundTop = 0xf1152030, filterShapeBackgroundBottom = 0xf10d1422, outline = 0x66d8e8ff;
const juce::String filePatterns { "*.tav_curve;*.txt" };
} // namespace

FilterShapeEditorPopup::FilterShapeEditorPopup (const Curve& initialCurve, std::function<void (const Curve&)> apply)
    : canvas (canvasStyle), onApply (std::move (apply))
{
    title.setText ("Custom Filter Shape", juce::dontSendNotification);
    title.setFont (kelo::ui::makeFont ("Avenir Next", 13.0f, juce::Font::bold));
    title.setColour (juce::Label::textColourId, juce::Colour (filterShapeTitleColour));
    title.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (title);

    // Showing the initial curve does not call the apply function, since setValues only repaints.
    canvas.setValues (initialCurve);
    // The argument can be ignored because applyCanvas reads the same values from the canvas.
    canvas.onChange = [this] (const Curve&) { applyCanvas(); };
    addAndMakeVisible (canvas);

    for (auto* b : { &saveButton, &loadButton, &defaultButton, &invertButton, &closeButton })
        addAndMakeVisible (*b);

    defaultButton.onClick = [this]
    {
        Curve flat;
        flat.fill (0.5f);
        canvas.setValues (flat);
        applyCanvas();
    };
    invertButton.onClick = [this]
    {
        // Works on a copy and mirrors each value around 0.5, so 0.2 becomes 0.8 and 0.5 stays
        // where it is.
        auto v = canvas.getValues();
        for (auto& x : v)
            x = 1.0f - x;
        canvas.setValues (v);
        applyCanvas();
    };
    closeButton.onClick = [this] { closeEnclosingCallOut (*this); };

    saveButton.onClick = [this]
    {
        // The chooser must outlive this handler, as launchAsync returns before the user has picked
        // a file; a local one would be destroyed at once.
        saveChooser = std::make_unique<juce::FileChooser> ("Save Filter shape",
            juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("TAVO_FilterCurve.tav_curve"), filePatterns);
        saveChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                      | juce::FileBrowserComponent::warnAboutOverwriting,
                                  [safe = SafePointer (this)] (const juce::FileChooser& chooser)
                                  {
                                      // The panel may have been closed while the dialog was open,
                                      // in which case there is no curve left to save.
                                      if (safe == nullptr)
                                          return;
                                      safe->saveCurveTo (chooser.getResult());
                                      // This destroys the very object that chooser refers to, so
                                      // it has to come after the last use of the result.
                                      safe->saveChooser.reset();
                                  });
    };
    loadButton.onClick = [this]
    {
        loadChooser = std::make_unique<juce::FileChooser> ("Load Filter shape", juce::File(), filePatterns);
        loadChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                  [safe = SafePointer (this)] (const juce::FileChooser& chooser)
                                  {
                                      if (safe == nullptr)
                                          return;
                                      safe->loadCurveFrom (chooser.getResult());
                                      safe->loadChooser.reset();
                                  });
    };

    setSize (defaultWidth, defaultHeight);
}

FilterShapeEditorPopup::~FilterShapeEditorPopup() = default;

void FilterShapeEditorPopup::applyCanvas()
{
    if (onApply)
        onApply (canvas.getValues());
}

void FilterShapeEditorPopup::saveCurveTo (const juce::File& file)
{
    // A cancelled dialog yields an empty File, and then nothing is written.
    if (file != juce::File())
        writeCurveFile (file, canvas.getValues());
}

void FilterShapeEditorPopup::loadCurveFrom (const juce::File& file)
{
    // The file is read into a copy, so a failed read leaves the canvas alone and applies nothing.
    auto curve = canvas.getValues();
    if (! readCurveFile (file, curve))
        return;
    canvas.setValues (curve);
    applyCanvas();
}

void FilterShapeEditorPopup::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setGradientFill ({ juce::Colour (filterShapeBackgroundTop), bounds.getTopLeft(), juce::Colour (filterShapeBackgroundBottom), bounds.getBottomRight(), false });
    g.fillRoundedRectangle (bounds, 10.0f);
    g.setColour (juce::Colour (outline));
    g.drawRoundedRectangle (bounds.reduced (0.7f), 10.0f, 1.2f);
}

void FilterShapeEditorPopup::resized()
{
    auto inner = getLocalBounds().reduced (10);

    // Each strip is cut to the height that is left, so a very small panel gives empty bounds, not
    // negative ones. At the default height of 320 the inner area is 300 high, and 22, 6 and 28
    // come off it, which leaves 244 for the canvas.
    title.setBounds (inner.removeFromTop (std::min (inner.getHeight(), 22)));
    inner.removeFromTop (std::min (inner.getHeight(), 6));
    const auto row = inner.removeFromBottom (std::min (inner.getHeight(), 28));
    // Listed from the right, so Close is outermost and Save leftmost. Widths and gaps add up to
    // 400 of the 500 pixels inside the default width.
    layoutButtonsFromRight (row, { { &closeButton, 82 }, { &invertButton, 72 }, { &defaultButton, 82 }, { &loadButton, 70 }, { &saveButton, 70 } }, 6);
    canvas.setBounds (inner);
}
} // namespace tavo::ui
