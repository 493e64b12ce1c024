/*
 * Runs the panel in which the custom LFO shape is drawn, and offers its saved shapes in a menu.
 * The canvas holds the working copy; drawing, Default, Invert and a successful load all end in
 * changed, which passes the current values to the owner's callback. Both save buttons lead through
 * launchSaveDialog to saveShapeTo, and both ways of loading, from the menu or by browsing, lead to
 * loadShapeFrom. Menus and dialogs answer later, so their callbacks hold a SafePointer and do
 * nothing once the panel is gone.
 */
#include "ui/editors/LfoShapeEditorPopup.h"

#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
constexpr DrawnCurveStyle lfoCanvasStyle { 0x44a06bff, 0xffd6b6ff, false };
constexpr juce::uint32 lfoShapeTitleColour = 0xffe8eef2;
constexpr juce::uint32 lfoShapeBackgroundTop = 0xf1152030, lfoShapeBackgroundBottom = 0xf10d1422;
const juce::String lfoShapeFilePatterns { "*.tav_lfo;*.txt" };
// Shape n in the Load menu has the id 100 + n, and ids below 100 stay free for fixed items. Id 0
// cannot be used, as the menu returns it when dismissed.
constexpr int browseItemId = 1, firstShapeItemId = 100;

// Matches AskToReplaceFile. The answer runs for either outcome: the first button, Replace, gives
// result 1 and so true, while Cancel gives false.
void askWithAlert (const juce::File& target, std::function<void (bool)> answer)
{
    auto options = juce::MessageBoxOptions::makeOptionsOkCancel (juce::MessageBoxIconType::QuestionIcon, "Replace LFO shape",
                                                                 "\"" + target.getFileName() + "\" already exists. Replace it?",
                                                                 "Replace", "Cancel");
    juce::AlertWindow::showAsync (options, [answer] (int result) { answer (result == 1); });
}
} // namespace

// One sine cycle moved into the range 0 to 1: index 0 gives 0.5, 256 gives 1, 512 gives 0.5 and
// 768 gives 0. Dividing by 1024, one less than the number of points, brings the last point back to
// the starting value, so the cycle closes.
ShapeText::Shape makeDefaultLfoShape()
{
    ShapeText::Shape shape;
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = 0.5f + 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * (double) i / 1024.0);
    return shape;
}

LfoShapeEditorPopup::LfoShapeEditorPopup (const Shape& initialShape, std::function<void (const Shape&)> change)
    : askToReplace (askWithAlert), canvas (lfoCanvasStyle), onChange (std::move (change))
{
    title.setText ("Custom LFO Shape", juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centredLeft);
    title.setColour (juce::Label::textColourId, juce::Colour (lfoShapeTitleColour));
    title.setFont (kelo::ui::makeFont ("Avenir Next", 13.0f, juce::Font::bold));
    addAndMakeVisible (title);

    canvas.setValues (initialShape);
    // Connected after the initial shape is set; setValues would not call it in either case, so
    // opening the panel reports no change.
    canvas.onChange = [this] (const Shape&) { changed(); };
    addAndMakeVisible (canvas);

    for (auto* b : { &saveUserButton, &loadButton, &exportButton, &defaultButton, &invertButton, &closeButton })
        addAndMakeVisible (*b);

    saveUserButton.onClick = [this]
    {
        const auto folder = getUserLfoShapeFolder();
        // getUserLfoShapeFolder only builds the path, so the folder is created here for the dialog
        // to open in.
        folder.createDirectory();
        launchSaveDialog ("Save user LFO shape", folder.getChildFile ("My LFO Shape.tav_lfo"));
    };
    exportButton.onClick = [this]
    {
        // Differs from saving a user shape only in the dialog's title and starting place. A shape
        // exported elsewhere is not listed in the Load menu, which looks only in the user folder.
        launchSaveDialog ("Export LFO shape", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("TAVO_LFO.tav_lfo"));
    };
    loadButton.onClick = [this]
    {
        juce::Array<juce::File> files;
        auto menu = buildLoadMenu (files);
        // The file list is captured by value along with the menu, so the result still points at
        // the file the user saw, even if the folder changes while the menu is open.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&loadButton),
                            [safe = SafePointer (this), files] (int result)
                            {
                                if (safe != nullptr)
                                    safe->handleLoadMenuResult (result, files);
                            });
    };
    defaultButton.onClick = [this]
    {
        // The canvas does not report values set from code, so changed must follow, and in this
        // order, because it reads them back from the canvas.
        canvas.setValues (makeDefaultLfoShape());
        changed();
    };
    invertButton.onClick = [this]
    {
        auto v = canvas.getValues();
        for (auto& x : v)
            x = 1.0f - x;
        canvas.setValues (v);
        changed();
    };
    closeButton.onClick = [this] { closeEnclosingCallOut (*this); };

    setSize (defaultWidth, defaultHeight);
}

LfoShapeEditorPopup::~LfoShapeEditorPopup() = default;

void LfoShapeEditorPopup::changed()
{
    if (onChange)
        onChange (canvas.getValues());
}

void LfoShapeEditorPopup::launchSaveDialog (const juce::String& dialogTitle, const juce::File& initialFile)
{
    // Kept in a member because the dialog outlives this call. Starting another save replaces the
    // previous chooser.
    saveChooser = std::make_unique<juce::FileChooser> (dialogTitle, initialFile, lfoShapeFilePatterns);
    saveChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [safe = SafePointer (this)] (const juce::FileChooser& chooser)
                              {
                                  if (safe == nullptr)
                                      return;
                                  safe->saveShapeTo (chooser.getResult());
                                  // Destroys the chooser whose result was just used, so it must
                                  // stay last.
                                  safe->saveChooser.reset();
                              });
}

// Takes the values the canvas holds when the dialog closes. A cancelled dialog needs no check
// here, as saveLfoShapeFile writes nothing for an empty path.
void LfoShapeEditorPopup::saveShapeTo (const juce::File& chosen)
{
    saveLfoShapeFile (chosen, canvas.getValues(), askToReplace);
}

// Returns whether a shape was loaded. Reading goes into a copy, so on failure the canvas keeps its
// shape and the owner hears nothing.
bool LfoShapeEditorPopup::loadShapeFrom (const juce::File& file)
{
    auto shape = canvas.getValues();
    if (! loadLfoShapeFile (file, shape))
        return false;
    canvas.setValues (shape);
    changed();
    return true;
}

juce::PopupMenu LfoShapeEditorPopup::buildLoadMenu (juce::Array<juce::File>& files) const
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("User Shapes");

    const auto folder = getUserLfoShapeFolder();
    // Created on demand, so the user has a place to put shapes even before the first save.
    folder.createDirectory();
    files = findUserLfoShapeFiles (folder);
    // The id carries the position in files, which is why the caller must hand the same array to
    // handleLoadMenuResult.
    for (int n = 0; n < files.size(); ++n)
        menu.addItem (firstShapeItemId + n, files[n].getFileNameWithoutExtension());
    if (! files.isEmpty())
        menu.addSeparator();
    menu.addItem (browseItemId, "Browse...");
    return menu;
}

// Turns a menu id back into an action: 0 means dismissed, 1 opens the browser and 103 loads
// files[3]. The range check ignores an id that has no entry in the list.
void LfoShapeEditorPopup::handleLoadMenuResult (int result, const juce::Array<juce::File>& files)
{
    if (result <= 0)
        return;
    if (result < firstShapeItemId)
        openBrowseLoadDialog();
    else if (juce::isPositiveAndBelow (result - firstShapeItemId, files.size()))
        loadShapeFrom (files[result - firstShapeItemId]);
}

void LfoShapeEditorPopup::openBrowseLoadDialog()
{
    loadChooser = std::make_unique<juce::FileChooser> ("Load LFO shape", getUserLfoShapeFolder(), lfoShapeFilePatterns);
    loadChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [safe = SafePointer (this)] (const juce::FileChooser& chooser)
                              {
                                  if (safe == nullptr)
                                      return;
                                  // An empty result from a cancelled dialog reads as no text, like
                                  // a missing file.
                                  safe->loadShapeFrom (chooser.getResult());
                                  safe->loadChooser.reset();
                              });
}

void LfoShapeEditorPopup::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setGradientFill ({ juce::Colour (lfoShapeBackgroundTop), bounds.getTopLeft(), juce::Colour (lfoShapeBackgroundBottom), bounds.getBottomRight(), false });
    g.fillRoundedRectangle (bounds, 10.0f);
}

void LfoShapeEditorPopup::resized()
{
    auto inner = getLocalBounds().reduced (10);
    title.setBounds (inner.removeFromTop (std::min (inner.getHeight(), 22)));
    inner.removeFromTop (std::min (inner.getHeight(), 6));
    // The button row is taken from the bottom before the canvas gets the rest, so extra height
    // goes to the canvas alone.
    const auto row = inner.removeFromBottom (std::min (inner.getHeight(), 28));
    // The six buttons and five gaps need 506 pixels, or 526 with the border. In a narrower panel
    // the leftmost button, for saving a user shape, is the first to shrink.
    layoutButtonsFromRight (row, { { &closeButton, 82 }, { &invertButton, 72 }, { &defaultButton, 82 },
                                   { &exportButton, 78 }, { &loadButton, 70 }, { &saveUserButton, 92 } }, 6);
    canvas.setBounds (inner);
}
} // namespace tavo::ui
