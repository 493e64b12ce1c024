/*
 * Builds the phrase sequencer window: it creates the controls, wires them to a timeline grid and a
 * shape library, and passes changes on to its owner through optional hooks. The state being edited
 * lives in grid.model. A command that edits it first records a snapshot with pushMovementUndo, and
 * refreshMovementStatus then writes the selected beat back into the controls. Two flags keep this
 * from feeding on itself: refreshingControls silences the control handlers during a refresh, and
 * history.restoringSnapshot blocks new undo entries while an old state is replayed. Layout flows
 * from resized into layoutGrid, which sizes the grid from its zoom and bar count.
 */
#include "ui/editors/PhraseTimelineEditorPopup.h"

#include "parameters/SyncDivisions.h"
#include "ui/kelo/KeloFonts.h"

#include <algorithm>
#include <cmath>

namespace tavo::ui
{
namespace
{
const juce::String fontName { "Avenir Next" };
const char* const lengthItems[] = { "1 Bar", "2 Bars", "4 Bars", "8 Bars", "16 Bars" };
// Length in beats of each rate, in the order of syncDivisionNames, since both are read with the
// same index. The reciprocal is the speed shown to the user: index 2 is one beat and reads x1.00,
// index 6 is a third of a beat and reads x3.00.
constexpr float beatsPerStep[] = { 4.0f, 2.0f, 1.0f, 0.5f, 0.25f, 0.125f, 1.0f / 3.0f, 1.0f / 6.0f, 0.75f, 0.375f };
constexpr float dimmed = 0.45f;

struct LabelStyle
{
    const char* text;
    float height;
    bool bold;
    juce::uint32 colour;
};

struct ButtonColours
{
    juce::uint32 background, backgroundOn, text, textOn;   // 0: the look and feel's
};

constexpr ButtonColours transformColours { 0xff152235, 0xff274463, 0xffd8eeff, 0 };

struct ToolButtonInfo
{
    GridEditMode mode;
    juce::uint32 onColour;
    const char* tooltip;
};

// The order intensity, skew, draw, reset is shared with the button arrays in the constructor,
// chooseTool and grid.onToolChanged and with toolMessages. All of them are joined by index alone,
// so a change of order must be made in each.
const ToolButtonInfo toolButtons[] = {
    { GridEditMode::intensity, 0xb8ffa24a, "Drag stamped curves up/down for amount and inversion." },
    { GridEditMode::skew, 0xb866e08e, "Drag stamped curves left/right to change timing angle." },
    { GridEditMode::draw, 0xb8a45cff, "Freehand draw directly on the movement lane." },
    { GridEditMode::reset, 0xb8ff637d, "Click a beat to reset it to the neutral centre line." },
};

// Matched by index to the transform buttons and to the rows of movementTransforms.
const char* const transformTooltips[] = {
    "Gently rounds abrupt phrase edges. This bakes stamped cells into a custom phrase.",
    "Flips the complete phrase vertically around the centre line.",
    "Reverses the complete phrase in time.",
    "Expands the phrase to use its full modulation range.",
    "Quantises the phrase to eight output levels for stepped movement.",
};

const juce::String toolMessages[] = {
    "Grid tool: Intensity. Drag stamped curves up/down to scale amount or invert below centre.",
    "Grid tool: Skew. Drag stamped curves left/right to bend the curve timing/angle.",
    "Grid tool: Draw. Drag directly on the lane to sketch the continuous movement phrase.",
    "Grid tool: Reset. Click beat cells to return them to the neutral centre line.",
};

void setButtonColours (juce::TextButton& b, const ButtonColours& c)
{
    if (c.background != 0) b.setColour (juce::TextButton::buttonColourId, juce::Colour (c.background));
    if (c.backgroundOn != 0) b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (c.backgroundOn));
    if (c.text != 0) b.setColour (juce::TextButton::textColourOffId, juce::Colour (c.text));
    if (c.textOn != 0) b.setColour (juce::TextButton::textColourOnId, juce::Colour (c.textOn));
}

// Ties go away from zero, so 2.5 gives 3 and -2.5 gives -3. A plain cast would cut 114.99 down to
// 114 where the user set 115%.
int roundHalfAway (float v) { return (int) std::round (v); }

// Beats count from 0 in the code but from 1 in the parameter ids: beat 0 is "syncSpecialStep1".
juce::String stepParameterId (int beat) { return "syncSpecialStep" + juce::String (beat + 1); }

// Enabling and fading go together here, so that a control which takes no input also looks that
// way.
void setDimmedEnabled (juce::Component& c, bool enabled)
{
    c.setEnabled (enabled);
    c.setAlpha (enabled ? 1.0f : dimmed);
}
} // namespace

// Rate index 2 is the one-beat row of beatsPerStep, so each beat starts at normal speed. It is
// also the rate shown when no beat is selected.
PerBeat<int> PhraseTimelineEditorPopup::defaultStepRates()
{
    PerBeat<int> r;
    r.fill (2);
    return r;
}

MovementPhrase PhraseTimelineEditorPopup::flatPhrase()
{
    MovementPhrase p;
    p.fill (0.5f);
    return p;
}

// The controls get their starting values silently and before their handlers are assigned, so
// opening the window makes neither an undo entry nor a call to the owner. The grid's hooks come
// after that, and the closing calls fill in the texts that depend on the model.
PhraseTimelineEditorPopup::PhraseTimelineEditorPopup (int lengthIndex, const PerBeat<int>& stepRates, const MovementPhrase& phrase,
                                                                BarsHook barsHook, StepRateHook stepRateHook, ShapeHook shapeHook,
                                                                FocusHook focusHook, std::function<void()> closeHook)
    : grid (stepRates, phrase),
      onBarsChanged (std::move (barsHook)), onStepRateChanged (std::move (stepRateHook)), onShapeChanged (std::move (shapeHook)),
      onFocus (std::move (focusHook)), onClose (std::move (closeHook))
{
    // No size of its own: the editor places it, and it lays itself out in whatever it gets.
    setAlwaysOnTop (true);
    // Its paint fills all of it first, so nothing behind it need be painted, nor repainted.
    setOpaque (true);

    // The two empty texts are filled later: lengthLine by updateMovementLengthLabel and
    // selectedBeatLine by refreshMovementStatus.
    const std::pair<juce::Label*, LabelStyle> labels[] = {
        { &title, { "Movement  |  Phrase Sequencer", 18.5f, true, 0xffe3f4ff } },
        { &subtitle, { "One continuous movement phrase with shape stamping and step-timing control in the same sequencer.", 12.5f, false, 0xff9ec8e7 } },
        { &lengthLine, { "", 12.0f, true, 0xffd8f1ff } },
        { &lengthCaption, { "Length", 12.0f, true, 0xffd5ecff } },
        { &amountCaption, { "Amount", 12.0f, true, 0xffd5ecff } },
        { &zoomCaption, { "Timeline Zoom", 12.0f, true, 0xffd5ecff } },
        { &toolsCaption, { "Tools", 12.0f, true, 0xffd5ecff } },
        { &transformCaption, { "Phrase Transform", 10.5f, true, 0xff9fc9e8 } },
        { &selectedBeatLine, { "", 11.0f, true, 0xffdff5ff } },
        { &rateCaption, { "Rate", 11.0f, true, 0xffd5ecff } },
        { &skewCaption, { "Skew", 11.0f, true, 0xffd5ecff } },
        { &messageLine, { "Drag the lane to sculpt motion. Zoom for detail, then scroll smoothly through longer phrases.", 10.8f, false, 0xff8ab1d0 } },
    };
    for (const auto& [label, style] : labels)
    {
        label->setText (style.text, juce::dontSendNotification);
        label->setFont (kelo::ui::makeFont (fontName, style.height, style.bold ? juce::Font::bold : juce::Font::plain));
        label->setColour (juce::Label::textColourId, juce::Colour (style.colour));
    }
    selectedBeatLine.setJustificationType (juce::Justification::centredLeft);

    // Combo box ids start at 1 because JUCE keeps 0 for "nothing selected". The rest of the code
    // works with the zero-based item index.
    for (int i = 0; i < (int) std::size (lengthItems); ++i)
        lengthBox.addItem (lengthItems[i], i + 1);
    lengthBox.setJustificationType (juce::Justification::centred);
    for (int i = 0; i < syncDivisionNames.size(); ++i)
        beatRateBox.addItem (syncDivisionNames[i], i + 1);
    beatRateBox.setJustificationType (juce::Justification::centred);
    beatRateBox.setTooltip ("Tempo-synced rate for only the selected beat.");

    amountSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    amountSlider.setRange (0.0, 2.0, 0.01);
    amountSlider.setValue (1.0, juce::dontSendNotification);
    amountSlider.setTextBoxStyle (juce::Slider::TextBoxRight, true, 64, 26);
    amountSlider.setDoubleClickReturnValue (true, 1.0);
    // The slider holds a factor, not a percentage: 1.25 is shown as "125%". Inversion does not
    // appear here, since the range starts at 0 and the sign belongs to the polarity button.
    amountSlider.textFromValueFunction = [] (double v) { return juce::String (roundHalfAway ((float) v * 100.0f)) + "%"; };
    amountSlider.setTooltip ("Amount for the selected stamped or drawn beat. Double-click returns to 100%.");

    skewSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    skewSlider.setRange (-1.0, 1.0, 0.01);
    skewSlider.setValue (0.0, juce::dontSendNotification);
    skewSlider.setTextBoxStyle (juce::Slider::TextBoxRight, true, 68, 26);
    skewSlider.setDoubleClickReturnValue (true, 0.0);
    // Values that would round to 0% read "Centre", so the text has no "L 0%". A skew of -0.25
    // reads "L 25%".
    skewSlider.textFromValueFunction = [] (double v)
    {
        if (std::abs (v) < 0.005)
            return juce::String ("Centre");
        return juce::String (v < 0.0 ? "L " : "R ") + juce::String (roundHalfAway ((float) std::abs (v) * 100.0f)) + "%";
    };
    skewSlider.setTooltip ("Moves the selected curve's action earlier or later without changing phrase length.");

    undoButton.setTooltip ("Undo the last movement edit. Stores up to 20 steps.");
    redoButton.setTooltip ("Redo the last undone movement edit.");
    copyButton.setTooltip ("Copies the complete Movement phrase, including beat stamps and timing metadata.");
    pasteButton.setTooltip ("Pastes the copied Movement phrase.");
    clearButton.setTooltip ("Resets the whole Movement phrase to a neutral output.");
    patternsButton.setTooltip ("Loads an independent complete Movement pattern without changing any LFO.");
    polarityButton.setTooltip ("Switches the selected curve between normal and inverted polarity.");
    clearBeatButton.setTooltip ("Clears the selected stamped span or drawn beat back to the centre line.");

    juce::TextButton* toolButtonList[] = { &intensityButton, &skewToolButton, &drawButton, &resetButton };
    // The shared radio group keeps one tool lit at a time. The mode is captured by value, as the
    // loop variable is gone by the time a click arrives.
    for (size_t i = 0; i < std::size (toolButtons); ++i)
    {
        auto& b = *toolButtonList[i];
        b.setClickingTogglesState (true);
        b.setRadioGroupId (902);
        b.setTooltip (toolButtons[i].tooltip);
        setButtonColours (b, { 0xff182333, toolButtons[i].onColour, 0xffdcecff, 0xffffffff });
        b.onClick = [this, mode = toolButtons[i].mode] { chooseTool (mode); };
    }
    juce::TextButton* transformButtons[] = { &smoothButton, &invertButton, &reverseButton, &normaliseButton, &eightStepsButton };
    for (int i = 0; i < 5; ++i)
    {
        transformButtons[i]->setTooltip (transformTooltips[i]);
        setButtonColours (*transformButtons[i], transformColours);
        transformButtons[i]->onClick = [this, i] { applyTransform (i); };
    }
    polarityButton.setClickingTogglesState (true);
    setButtonColours (polarityButton, { 0xff152235, 0xff8c4a2a, 0xffd8eeff, 0xffffddb5 });
    setButtonColours (clearBeatButton, { 0xff211923, 0, 0xffffc8d2, 0 });

    for (auto* c : std::initializer_list<juce::Component*> {
             &title, &subtitle, &lengthLine, &lengthCaption, &lengthBox, &amountCaption, &amountSlider, &zoomCaption, &zoomOutButton, &fitButton,
             &zoomInButton, &undoButton, &redoButton, &copyButton, &pasteButton, &clearButton, &patternsButton, &toolsCaption, &intensityButton,
             &skewToolButton, &drawButton, &resetButton, &transformCaption, &smoothButton, &invertButton, &reverseButton, &normaliseButton,
             &eightStepsButton, &selectedBeatLine, &polarityButton, &rateCaption, &beatRateBox, &skewCaption, &skewSlider, &clearBeatButton,
             &messageLine, &closeButton, &library, &laneView })
        addAndMakeVisible (c);
    // The false keeps ownership here: the grid is a member of this window, and the viewport must
    // not delete it.
    laneView.setViewedComponent (&grid, false);
    // Only sideways scrolling is offered, because layoutGrid makes the grid wider than the view
    // but positions it at the top.
    laneView.setScrollBarsShown (false, true);

    // An index from outside is forced into the five items, then shifted by one to become an id.
    // The bar count is taken from the box afterwards, so box and grid start in agreement.
    lengthBox.setSelectedId (std::clamp (lengthIndex, 0, 4) + 1, juce::dontSendNotification);
    grid.setMovementBarCount (barsForLengthItem (lengthBox.getSelectedItemIndex()));
    // Zoom is the number of bars in view, so starting at the full bar count shows the whole
    // phrase.
    grid.zoom = std::clamp (grid.model.bars, 1, 16);

    pasteButton.setEnabled (false);
    updateHistoryButtons();
    // Has to match the draw mode given to the grid further down; neither assignment informs the
    // other.
    drawButton.setToggleState (true, juce::dontSendNotification);

    // Commands.
    lengthBox.onChange = [this] { lengthChanged(); };
    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    copyButton.onClick = [this] { copyPhrase(); };
    pasteButton.onClick = [this] { pastePhrase(); };
    clearButton.onClick = [this] { clearPhrase(); };
    // Item ids are the pattern row plus one, because a menu reports 0 when it is dismissed without
    // a choice.
    patternsButton.onClick = [this]
    {
        juce::PopupMenu menu;
        menu.addSectionHeader ("Movement Patterns");
        for (int i = 0; i < (int) movementPatterns.size(); ++i)
            menu.addItem (i + 1, movementPatterns[(size_t) i].text);
        // The menu answers later, when this window may already have been closed and deleted. The
        // safe pointer turns null in that case and the choice is dropped.
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&patternsButton),
                            [safe = SafePointer (this)] (int result)
                            {
                                if (safe != nullptr && result != 0)
                                    safe->applyPattern (result);
                            });
    };
    zoomOutButton.onClick = [this] { zoomBy (-1); };
    fitButton.onClick = [this] { zoomBy (0); };
    zoomInButton.onClick = [this] { zoomBy (1); };
    clearBeatButton.onClick = [this] { clearSelectedBeat(); };
    closeButton.onClick = [this]
    {
        // The hook deletes this window: it runs from a copy, so nothing of the window is in use.
        if (auto close = onClose)
            close();
    };

    // One drag is one undo step: the snapshot is taken before the first change, and the flag stops
    // the value handler from adding another for each movement of the mouse.
    amountSlider.onDragStart = [this]
    {
        if (! amountDragActive)
        {
            pushMovementUndo();
            amountDragActive = true;
        }
    };
    amountSlider.onDragEnd = [this] { amountDragActive = false; };
    amountSlider.onValueChange = [this]
    {
        // Two cases leave the model alone: a refresh writing into the slider, which is not an
        // edit, and a beat without content, which has no amount to scale.
        const int b = grid.model.selectedBeat;
        if (refreshingControls || ! grid.model.beatHasContent (b))
            return;
        // Changes made without a drag, such as a typed value or the double-click reset, have had
        // no snapshot yet. It must come before the model is written, or undo would return to the
        // new value.
        if (! amountDragActive)
            pushMovementUndo();
        // The model keeps one signed amount, split here over two controls: a slider at 0.8 with
        // the polarity button on gives -0.8. The present skew is passed back unchanged because
        // both values are set in one call.
        const float amount = (float) amountSlider.getValue() * (polarityButton.getToggleState() ? -1.0f : 1.0f);
        grid.model.setBeatAmountAndSkew (b, amount, grid.model.effectiveBeatSkew (b));
        // A stamp can cover several beats and its shape id is looked up at the head of the span,
        // so the selected beat itself may not be the right index.
        juce::String name = grid.model.isStamped (b) ? movementShapeDisplayName (grid.model.stampShapeIds[(size_t) grid.model.stampHead (b)]) + " Amount"
                                                     : juce::String ("Drawn Amount");
        focus (name, stepParameterId (b));
    };
    // Same scheme as the amount slider, with a flag of its own: a drag gives one snapshot, any
    // other change gives one each.
    skewSlider.onDragStart = [this]
    {
        if (! skewDragActive)
        {
            pushMovementUndo();
            skewDragActive = true;
        }
    };
    skewSlider.onDragEnd = [this] { skewDragActive = false; };
    skewSlider.onValueChange = [this]
    {
        const int b = grid.model.selectedBeat;
        if (refreshingControls || ! grid.model.beatHasContent (b))
            return;
        if (! skewDragActive)
            pushMovementUndo();
        // The effective amount goes back in with its sign, so moving the skew leaves intensity and
        // inversion as they were.
        grid.model.setBeatAmountAndSkew (b, grid.model.effectiveBeatAmount (b), (float) skewSlider.getValue());
    };
    polarityButton.onClick = [this]
    {
        const int b = grid.model.selectedBeat;
        if (grid.model.beatHasContent (b))
        {
            pushMovementUndo();
            // The floor of 0.01 keeps a sign to store. At amount 0 an inversion would give -0,
            // which is not below zero, and the refresh that follows would switch the button
            // straight back to "Normal".
            const float m = std::max (std::abs (grid.model.effectiveBeatAmount (b)), 0.01f);
            grid.model.setBeatAmountAndSkew (b, polarityButton.getToggleState() ? -m : m, grid.model.effectiveBeatSkew (b));
        }
        // Runs without content too: the click has already flipped the button, and the refresh sets
        // it back to what the model says.
        refreshMovementStatus();
    };
    beatRateBox.onChange = [this]
    {
        const int b = grid.model.selectedBeat;
        // Filling the box during a refresh is not a rate change, and without a selected beat there
        // is nothing to apply it to.
        if (refreshingControls || b == -1)
            return;
        pushMovementUndo();
        if (b >= 0 && b < movementMaxBeats)
        {
            // A box with nothing selected reports -1, which the clamp turns into the first rate.
            grid.setStepRate (b, std::clamp (beatRateBox.getSelectedItemIndex(), 0, movementRateCount - 1));
            grid.repaint();
        }
        refreshMovementStatus();
    };

    // The grid's and the library's hooks.
    grid.onBeforeEdit = [this] { pushMovementUndo(); };
    // Also called for each beat in turn by restoreMovementSnapshot, so it must stay free of model
    // changes. The owner is told before the texts are updated.
    grid.onStepRateChanged = [this] (int beat, int rate)
    {
        if (onStepRateChanged)
            onStepRateChanged (beat, rate);
        setMessage (formatStepRateText (beat, rate));
        focus (formatStepRateText (beat, rate), stepParameterId (beat));
    };
    // Reached from the grid and, during undo, redo, paste and clear, from restoreMovementSnapshot.
    // The general message set here is the reason those commands write their own message last.
    grid.onPhraseChanged = [this] (const MovementPhrase& p)
    {
        if (onShapeChanged)
            onShapeChanged (p);
        setMessage ("Movement phrase updated. Draw ramps, chops, curves and evolving contours directly on the timeline.");
        focus ("Custom Movement Shape", "movementBars");
    };
    grid.onShapeStamped = [this] (int b, const juce::String& name)
    {
        // Four beats to a bar, both counted from 1 for the reader: beat index 5 is Bar 2, Beat 2.
        const auto where = "Bar " + juce::String (b / 4 + 1) + ", Beat " + juce::String (b % 4 + 1);
        setMessage (where + " now plays " + name + ". Drag up/down for intensity or inversion, left/right to skew the curve angle.");
        library.hint.setText ("Stamped " + name + " on Bar " + juce::String (b / 4 + 1) + " Beat " + juce::String (b % 4 + 1) + ".", juce::dontSendNotification);
        // The hook delivers the display name only, while tiles are selected by id, so the library
        // table is searched backwards. This relies on display names being unique in it.
        for (const auto& s : movementShapeLibrary)
            if (name == s.displayName)
                library.selectShape (s.id);
        refreshMovementStatus();
    };
    // The sign of the amount selects the wording and its size the number: -0.8 on a sine reads
    // "Sine inverted: 80%". Message line and library hint are phrased separately but share the
    // percentages.
    grid.onStampEdited = [this] (int b, float a, float s, const juce::String& n)
    {
        const int percent = roundHalfAway (std::abs (a) * 100.0f), skewPercent = roundHalfAway (std::abs (s) * 100.0f);
        // A skew of 2% or less is left out of the text. At -0.25 the part reads " | skew left
        // 25%".
        const auto skewPart = std::abs (s) > 0.02f ? " | skew " + juce::String (s < 0.0f ? "left " : "right ") + juce::String (skewPercent) + "%" : juce::String();
        // This exact text is how a drawn beat is told from a stamped one, whose name would be a
        // shape's.
        const bool drawn = n == "Drawn curve";
        const auto amountPhrase = drawn ? juce::String ("drawn curve amount") : n + " intensity";
        const auto invertedPhrase = drawn ? juce::String ("drawn curve inverted") : n + " inverted";
        const auto owner = drawn ? juce::String ("drawn curve") : n;
        const auto bar = juce::String (b / 4 + 1), beat = juce::String (b % 4 + 1);
        setMessage ("Bar " + bar + ", Beat " + beat + " " + (a < 0.0f ? invertedPhrase : amountPhrase) + ": " + juce::String (percent) + "%" + skewPart + ".");
        library.hint.setText ((a < 0.0f ? "Inversion for " : "Intensity for ") + owner + " on Bar " + bar + " Beat " + beat + " is "
                                  + juce::String (percent) + "%" + skewPart + ".",
                              juce::dontSendNotification);
        refreshMovementStatus();
    };
    grid.onBeatSelected = [this] (int) { refreshMovementStatus(); };
    // The tool arrives as text and is compared with the button captions, so captions and
    // PhraseTimelineGrid::toolName must agree. If none matches, all buttons go dark and index 2
    // leaves the Draw message.
    grid.onToolChanged = [this] (const juce::String& toolName)
    {
        juce::TextButton* buttons[] = { &intensityButton, &skewToolButton, &drawButton, &resetButton };
        int index = 2;
        for (int i = 0; i < 4; ++i)
        {
            buttons[i]->setToggleState (buttons[i]->getButtonText() == toolName, juce::dontSendNotification);
            if (buttons[i]->getButtonText() == toolName)
                index = i;
        }
        setMessage (toolMessages[index]);
    };
    library.onShapeChosen = [this] (const juce::String& id, const juce::String& name) { chooseLibraryShape (id, name); };

    refreshMovementStatus();

    // The phrase view.
    grid.editMode = GridEditMode::draw;
    library.hint.setText ("Click a curve to stamp the selected beat, or drag across beats to stretch it over the full span.", juce::dontSendNotification);
    setMessage ("Select a beat for Amount, Polarity and Skew; click a shape to stamp it or draw directly on the lane.");
    refreshMovementStatus();
    updateMovementLengthLabel();
    // Without a size yet, this takes the early branch of resized and gives the children empty
    // bounds. The real layout follows when the owner places the window.
    resized();
}

// Both viewport and grid are members. Letting go of the grid first means the viewport holds no
// pointer to it while the members are destroyed.
PhraseTimelineEditorPopup::~PhraseTimelineEditorPopup()
{
    laneView.setViewedComponent (nullptr, false);
}

void PhraseTimelineEditorPopup::commit()
{
    if (onCommit)
        onCommit();
}

void PhraseTimelineEditorPopup::setMessage (const juce::String& text)
{
    messageLine.setText (text, juce::dontSendNotification);
}

void PhraseTimelineEditorPopup::focus (const juce::String& name, const juce::String& parameterId)
{
    if (onFocus)
        onFocus (name, parameterId);
}

// The resting level that clearPhrase and applyPattern build on. It follows the grid's polarity, so
// it is read at the moment of the edit and not stored.
float PhraseTimelineEditorPopup::neutralLevel() const
{
    return grid.bipolar ? 0.5f : 0.0f;
}

juce::String PhraseTimelineEditorPopup::formatStepRateText (int step, int rateIndex)
{
    // Both arguments are forced into range before r indexes two tables. Step 3 at rate 6 gives
    // "Movement Phrase Step 4" with x3.00, since 1 / (1/3) is 3.
    const int r = std::clamp (rateIndex, 0, movementRateCount - 1);
    step = std::clamp (step, 0, movementMaxBeats - 1);
    return "Movement Phrase Step " + juce::String (step + 1) + " (" + syncDivisionNames[r] + ", x" + juce::String (1.0f / beatsPerStep[r], 2) + ")";
}

void PhraseTimelineEditorPopup::updateHistoryButtons()
{
    setDimmedEnabled (undoButton, history.canUndo());
    setDimmedEnabled (redoButton, history.canRedo());
}

// Call this before touching the model, because it captures the state as it stands. While a
// snapshot is being restored it does nothing, so hooks fired by the replay cannot add entries.
void PhraseTimelineEditorPopup::pushMovementUndo()
{
    if (history.restoringSnapshot)
        return;
    history.pushUndo (grid.model.capture());
    updateHistoryButtons();
}

// Shared by undo, redo, paste and clear. It puts the state into the model, then replays it through
// the grid's hooks so that the owner receives the phrase and the rates as if they had just been
// edited. It does not push an undo entry itself; paste and clear do so beforehand, while undo and
// redo exchange states with the history.
void PhraseTimelineEditorPopup::restoreMovementSnapshot (const MovementSnapshot& snapshot)
{
    // Read before the box is changed below, as the old count is needed at the end to tell whether
    // the length differs.
    const int barsBefore = barsForLengthItem (lengthBox.getSelectedItemIndex());
    history.restoringSnapshot = true;
    const int item = lengthItemForBars (snapshot.bars);
    // Silent on purpose: a notification would run lengthChanged, which resets zoom and scroll and
    // reports an edit of its own.
    lengthBox.setSelectedItemIndex (item, juce::dontSendNotification);
    grid.model.restore (snapshot);
    // The restored bar count may change the width of the grid, so it is sized before the repaint
    // and before the hooks run.
    layoutGrid();
    grid.repaint();

    if (grid.onPhraseChanged)
        grid.onPhraseChanged (grid.model.phrase);
    if (grid.onBeatSelected)
        grid.onBeatSelected (grid.model.selectedBeat);
    // The rates are sent for the whole phrase without comparing them to the old ones; beats beyond
    // the restored length are left out.
    for (int b = 0; b < grid.model.beatCount(); ++b)
        if (grid.onStepRateChanged)
            grid.onStepRateChanged (b, grid.model.stepRate (b));
    history.restoringSnapshot = false;

    // The owner hears of a length only when it really changed, and after the phrase and rates have
    // been delivered.
    if (snapshot.bars != barsBefore && onBarsChanged)
        onBarsChanged (item);
    updateMovementLengthLabel();
    refreshMovementStatus();
    resized();
}

// The present state is handed over in exchange, so that redo can return to it. With nothing to
// undo the result is empty and the window stays as it is. The message comes last because the
// replay writes its own.
void PhraseTimelineEditorPopup::undo()
{
    if (auto s = history.takeUndo (grid.model.capture()))
    {
        restoreMovementSnapshot (*s);
        refreshMovementStatus();
        setMessage ("Undid the last movement edit.");
        updateHistoryButtons();
    }
}

// Mirror of undo: the current state goes back to the undo side while the later one is restored.
void PhraseTimelineEditorPopup::redo()
{
    if (auto s = history.takeRedo (grid.model.capture()))
    {
        restoreMovementSnapshot (*s);
        refreshMovementStatus();
        setMessage ("Redid the movement edit.");
        updateHistoryButtons();
    }
}

// The copy is held by the history object, not the system clipboard. Copying changes no phrase and
// so takes no undo step.
void PhraseTimelineEditorPopup::copyPhrase()
{
    history.copy (grid.model.capture());
    pasteButton.setEnabled (true);
    setMessage ("Copied the complete Movement phrase.");
}

// Restores the whole snapshot, its bar count included, so pasting can change the phrase length.
// The early return keeps an empty copy from leaving a useless undo step.
void PhraseTimelineEditorPopup::pastePhrase()
{
    if (! history.copied().has_value())
        return;
    pushMovementUndo();
    // A copy of its own, so the snapshot stays put while the restore fires hooks and touches the
    // history.
    const auto copied = *history.copied();
    restoreMovementSnapshot (copied);
    refreshMovementStatus();
    setMessage ("Pasted the copied Movement phrase.");
}

// The neutral state is derived from the current one and goes through the same restore path, so the
// owner is notified just as after an undo.
void PhraseTimelineEditorPopup::clearPhrase()
{
    pushMovementUndo();
    restoreMovementSnapshot (makeNeutralSnapshot (grid.model.capture(), neutralLevel()));
    refreshMovementStatus();
    setMessage ("Cleared the Movement phrase to neutral.");
}

// Takes the menu's one-based id, so 1 is the flat pattern in row 0. Ids outside the table return
// before the snapshot and leave no undo step.
void PhraseTimelineEditorPopup::applyPattern (int itemId)
{
    if (itemId < 1 || itemId > (int) movementPatterns.size())
        return;
    pushMovementUndo();
    grid.model.loadPhrase (makeMovementPattern (movementPatterns[(size_t) itemId - 1], neutralLevel()));
    setMessage ("Loaded an independent Movement pattern. Undo restores the previous phrase.");
}

void PhraseTimelineEditorPopup::applyTransform (int index)
{
    if (index < 0 || index >= (int) movementTransforms.size())
        return;
    pushMovementUndo();
    // The transform works on the complete phrase and returns a new array, so it has finished
    // reading the old points before loadPhrase replaces them.
    const auto& t = movementTransforms[(size_t) index];
    grid.model.loadPhrase (t.apply (grid.model.phrase));
    // The result is no longer a plain library shape, so no tile may stay marked.
    library.selectShape ({});
    library.hint.setText ("Phrase transform applied. Undo remains available if you want the previous version.", juce::dontSendNotification);
    setMessage (t.message);
    refreshMovementStatus();
}

// For a beat inside a longer stamp the model clears the whole span, not just the selected quarter
// of a bar. Undo is pushed only once a selection is certain.
void PhraseTimelineEditorPopup::clearSelectedBeat()
{
    if (grid.model.selectedBeat == -1)
        return;
    pushMovementUndo();
    grid.model.clearBeatOrSpan (grid.model.selectedBeat);
    library.selectShape ({});
    setMessage ("Cleared the selected beat or stamped span back to the centre line.");
    refreshMovementStatus();
}

// A click stamps a single beat, hence the same first and last index. The snapshot precedes the
// change of selection as well as the stamp.
void PhraseTimelineEditorPopup::chooseLibraryShape (const juce::String& shapeId, const juce::String& name)
{
    pushMovementUndo();
    // With nothing selected (-1) the stamp goes to the first beat, which then becomes the
    // selection so that the sliders below act on it.
    const int t = std::max (grid.model.selectedBeat, 0);
    grid.model.setSelectedBeat (t);
    grid.repaint();
    grid.model.stampShapeOverBeats (shapeId, t, t);
    library.selectShape (shapeId);
    setMessage ("Stamped " + name + " on Bar " + juce::String (t / 4 + 1) + ", Beat " + juce::String (t % 4 + 1)
                + ". Use Amount, Polarity and Skew below the lane to refine it.");
    library.hint.setText (name + " stamped on the selected beat. Drag the tile across beats for a longer curve.", juce::dontSendNotification);
    refreshMovementStatus();
}

void PhraseTimelineEditorPopup::lengthChanged()
{
    // The box already shows the new length, but the model still holds the old one until
    // setMovementBarCount. Taken here, the snapshot keeps the old length for undo.
    pushMovementUndo();
    const int item = std::max (lengthBox.getSelectedItemIndex(), 0);
    grid.setMovementBarCount (barsForLengthItem (item));
    // A new length starts fully zoomed out, all bars in view.
    grid.zoom = std::clamp (grid.model.bars, 1, 16);
    updateMovementLengthLabel();
    // Layout comes before the scroll reset because layoutGrid carries the old relative scroll
    // position over to the new width.
    resized();
    laneView.setViewPosition (0, 0);
    if (onBarsChanged)
        onBarsChanged (item);
    focus ("Movement Length", "movementBars");
    setMessage ("Movement length updated. Use Timeline Zoom and the horizontal scrollbar for longer phrases.");
}

// Hook and repaint are for a real change of mode only. The toggles are written each time, so the
// lit button agrees with the mode even after a click on the active tool.
void PhraseTimelineEditorPopup::chooseTool (GridEditMode mode)
{
    if (grid.editMode != mode)
    {
        grid.editMode = mode;
        if (grid.onToolChanged)
            grid.onToolChanged (PhraseTimelineGrid::toolName (mode));
        grid.repaint();
    }
    juce::TextButton* buttons[] = { &intensityButton, &skewToolButton, &drawButton, &resetButton };
    for (int i = 0; i < 4; ++i)
        buttons[i]->setToggleState (toolButtons[i].mode == mode, juce::dontSendNotification);
}

// Negative zooms out, zero fits, positive zooms in. As zoom counts the visible bars, zooming out
// doubles it and zooming in halves it: with 8 bars, 2 goes out to 4 and in to 1.
void PhraseTimelineEditorPopup::zoomBy (int buttonKind)
{
    const int bars = grid.model.bars;
    // The stored zoom can exceed the bar count after an undo to a shorter phrase. Limiting it
    // first makes the next step start from what is actually on screen.
    const int z = std::max (std::min ({ grid.zoom, bars, 16 }), 1);
    if (buttonKind < 0)
    {
        grid.zoom = std::clamp (std::min (2 * z, bars), 1, 16);
        setMessage ("Zoomed out to show more of the phrase.");
    }
    else if (buttonKind == 0)
    {
        grid.zoom = std::clamp (bars, 1, 16);
        // Moves to the start before the new layout, so the fraction that layoutGrid preserves is
        // zero.
        laneView.setViewPosition (0, 0);
        setMessage ("Fit the complete Movement phrase to the timeline.");
    }
    else
    {
        grid.zoom = std::max (z / 2, 1);
        setMessage ("Zoomed in for precise drawing. Drag the horizontal scrollbar to move through the phrase.");
    }
    resized();
}

void PhraseTimelineEditorPopup::updateMovementLengthLabel()
{
    const int item = lengthBox.getSelectedItemIndex();
    // The first item and an empty selection both count as one bar.
    const int bars = item >= 1 && item <= 4 ? barsForLengthItem (item) : 1;
    lengthLine.setText (juce::String (bars) + (bars == 1 ? " BAR" : " BARS") + "  \xe2\x80\xa2  " + juce::String (4 * bars)
                            + " BEATS  \xe2\x80\xa2  ZOOM + SCROLL TIMELINE",
                        juce::dontSendNotification);
}

// Makes the controls follow the model, never the reverse. Safe to call repeatedly: values are set
// without notification, and the guard also stops handlers that might still run. The guard restores
// the earlier flag on each way out, including the early return.
void PhraseTimelineEditorPopup::refreshMovementStatus()
{
    const juce::ScopedValueSetter<bool> guard (refreshingControls, true);
    auto& m = grid.model;
    const int b = m.selectedBeat;
    const bool selected = b >= 0;
    const bool content = selected && m.beatHasContent (b);
    // Without content the controls show defaults: amount 100%, no skew, normal polarity.
    const float amount = content ? m.effectiveBeatAmount (b) : 1.0f;

    // The signed amount is taken apart again: -0.8 sets the slider to 0.8 and lights the button as
    // "Inverted".
    amountSlider.setValue (std::abs (amount), juce::dontSendNotification);
    skewSlider.setValue (content ? m.effectiveBeatSkew (b) : 0.0f, juce::dontSendNotification);
    beatRateBox.setSelectedItemIndex (selected ? m.stepRate (b) : 2, juce::dontSendNotification);
    const bool inverted = content && amount < 0.0f;
    polarityButton.setToggleState (inverted, juce::dontSendNotification);
    polarityButton.setButtonText (inverted ? "Inverted" : "Normal");

    // Amount, polarity and skew need something on the beat to act on. Rate and clearing, in the
    // next group, need only a selection.
    for (auto* c : std::initializer_list<juce::Component*> { &amountCaption, &amountSlider, &polarityButton, &skewCaption, &skewSlider })
        setDimmedEnabled (*c, content);
    for (auto* c : std::initializer_list<juce::Component*> { &rateCaption, &beatRateBox, &clearBeatButton })
        setDimmedEnabled (*c, selected);

    if (! selected)
    {
        selectedBeatLine.setText ("SELECTED BEAT  |  Click a beat, then click a shape to stamp it", juce::dontSendNotification);
        return;
    }
    // The stamp is tested first, so a beat that counts as both is named after its shape. "Custom
    // phrase" covers beats that are neither stamped nor drawn.
    const auto name = m.isStamped (b) ? movementShapeDisplayName (m.stampShapeIds[(size_t) m.stampHead (b)])
                                      : m.isDrawn (b) ? juce::String ("Drawn") : juce::String ("Custom phrase");
    selectedBeatLine.setText ("BAR " + juce::String (b / 4 + 1) + "  \xe2\x80\xa2  BEAT " + juce::String (b % 4 + 1) + "  |  " + name + "  |  "
                                  + syncDivisionNames[m.stepRate (b)],
                              juce::dontSendNotification);
}

// Makes the grid so wide that the zoomed number of bars fills the view. Needs the lane view's
// final bounds, so resized calls it last.
void PhraseTimelineEditorPopup::layoutGrid()
{
    const int bars = grid.model.bars;
    const int view = std::max (laneView.getWidth(), 1);
    int b = std::min ({ grid.zoom, bars, 16 });
    if (b < 2)
        b = 1;
    const int v = std::max (getWidth() - 28, 320);
    // With 672 pixels for the lane, 8 bars and a zoom of 2, the grid becomes 672 * 8 / 2 = 2688
    // wide and two bars fill the view.
    const int width = std::max (juce::roundToInt ((double) v * bars / b), std::min (v, view));

    // The relative scroll position must be read before the grid is resized. In a 600 pixel view,
    // offset 600 of a 1800 wide grid is half way; at a width of 3000 it becomes 1200. A grid no
    // wider than the view counts as 0, which avoids dividing by zero.
    const int scrollable = grid.getWidth() - view;
    const double fraction = scrollable >= 1 ? (double) laneView.getViewPositionX() / scrollable : 0.0;
    grid.setSize (std::max (width, view), std::max (laneView.getHeight(), 180));
    laneView.setViewPosition (juce::roundToInt (fraction * std::max (grid.getWidth() - view, 0)), 0);
}

// Positions are fixed numbers measured for a width of at least naturalWidth; wider windows give
// the extra room to the tools, transforms, text lines and skew slider. Only the horizontal
// direction is squeezed, heights stay. The lane and the library use the true width directly.
void PhraseTimelineEditorPopup::resized()
{
    if (getLocalBounds().isEmpty())
    {
        // Not placed yet: nothing of it may reach outside.
        for (auto* child : getChildren())
            child->setBounds ({});
        transformStrip = selectedBeatStrip = {};
        return;
    }

    // The rows are laid out for the natural width and pressed together on narrower windows.
    const int w = std::max (getWidth(), naturalWidth);
    // Scales the space between the 14 pixel margins, not the margins themselves: x = 14 stays put
    // and x = naturalWidth - 14 lands on getWidth() - 14.
    const double squeeze = getWidth() < naturalWidth ? (double) std::max (getWidth() - 28, 0) / (naturalWidth - 28) : 1.0;
    // Rounds the left and right edges, not the width, so controls that share an edge still meet
    // after squeezing, such as the Amount caption and its slider at 452.
    auto place = [squeeze] (juce::Component& c, int x, int y, int width, int height)
    {
        const int left = 14 + juce::roundToInt ((x - 14) * squeeze);
        const int right = 14 + juce::roundToInt ((x + width - 14) * squeeze);
        c.setBounds (left, y, std::max (right - left, 0), height);
    };
    // Same mapping for the strips, which are painted backgrounds and not components. They need it
    // to stay behind the controls placed on them.
    auto squeezed = [squeeze] (juce::Rectangle<int> r)
    {
        const int left = 14 + juce::roundToInt ((r.getX() - 14) * squeeze);
        const int right = 14 + juce::roundToInt ((r.getRight() - 14) * squeeze);
        return r.withX (left).withWidth (std::max (right - left, 0));
    };

    place (title, 14, 14, 210, 34);
    place (subtitle, 224, 14, w - 334, 34);
    place (closeButton, w - 100, 16, 86, 30);
    place (lengthLine, 14, 48, w - 28, 18);

    // What remains to the right of x = 930 up to the right margin, since 28 + 916 + w - 944 is w.
    const int t = w - 28 - 916;
    place (lengthCaption, 14, 78, 150, 18);
    place (zoomCaption, 562, 78, 172, 18);
    place (toolsCaption, 930, 78, std::max (t, 240), 18);

    const std::pair<juce::Component*, std::pair<int, int>> commandRow[] = {
        { &lengthBox, { 14, 150 } }, { &patternsButton, { 192, 104 } }, { &copyButton, { 324, 66 } }, { &pasteButton, { 396, 66 } },
        { &clearButton, { 468, 66 } }, { &zoomOutButton, { 562, 48 } }, { &fitButton, { 622, 52 } }, { &zoomInButton, { 686, 48 } },
        { &undoButton, { 762, 66 } }, { &redoButton, { 836, 66 } },
    };
    for (const auto& [c, xw] : commandRow)
        place (*c, xw.first, 108, xw.second, 46);
    // Four buttons with three gaps of 6 make the 18. At w = 1200, t is 256 and each button gets
    // 59.
    const int toolWidth = std::max ((t - 18) / 4, 58);
    juce::TextButton* tools[] = { &intensityButton, &skewToolButton, &drawButton, &resetButton };
    for (int i = 0; i < 4; ++i)
        place (*tools[i], 930 + i * (toolWidth + 6), 108, toolWidth, 46);

    transformStrip = squeezed ({ 562, 165, w - 576, 32 });
    place (transformCaption, 568, 167, 116, 28);
    // The room from x = 690 to 6 pixels inside the strip's right edge.
    const int r = w - 588 - 122;
    const int transformWidth = std::max ((r - 24) / 5, 72);
    juce::TextButton* transforms[] = { &smoothButton, &invertButton, &reverseButton, &normaliseButton, &eightStepsButton };
    // The last button takes what integer division leaves over. At w = 1200, r is 490: four buttons
    // are 93 wide and the fifth 94, so the row ends flush.
    for (int i = 0; i < 5; ++i)
        place (*transforms[i], 690 + i * (transformWidth + 6), 167, i < 4 ? transformWidth : r - 4 * (transformWidth + 6), 28);

    place (messageLine, 14, 208, w - 28, 18);
    selectedBeatStrip = squeezed ({ 14, 232, w - 28, 50 });
    place (selectedBeatLine, 24, 239, 358, 36);
    place (amountCaption, 394, 239, 58, 36);
    place (amountSlider, 452, 239, 162, 36);
    place (rateCaption, 622, 239, 38, 36);
    place (beatRateBox, 660, 239, 94, 36);
    place (polarityButton, 762, 239, 94, 36);
    place (skewCaption, 864, 239, 42, 36);
    // Stretches to 8 pixels before the clear button, whose left edge is w - 118.
    place (skewSlider, 906, 239, w - 118 - 8 - 906, 36);
    place (clearBeatButton, w - 118, 239, 94, 36);

    // The strip above ends at 282, which leaves a gap of 8.
    const int top = 290;
    const int below = std::max (getHeight() - 14 - top, 0);
    // The lane gets 48% of the remaining height within 180 to 280, but not more than there is. At
    // a window height of 804, 500 remain and the lane takes 240.
    const int laneHeight = std::min (std::clamp (juce::roundToInt (0.48 * below), 180, 280), below);
    laneView.setBounds (14, top, std::max (getWidth() - 28, 0), laneHeight);
    const int libraryTop = top + laneHeight + 10;
    const int libraryHeight = std::clamp (below - laneHeight - 10, 170, 220);
    // A hidden library gets empty bounds, which paint reads as a sign to leave out its part of the
    // frame and the divider.
    library.setBounds (library.isVisible() ? juce::Rectangle<int> (14, libraryTop, std::max (getWidth() - 28, 0), libraryHeight) : juce::Rectangle<int>());
    layoutGrid();
}

// Draws backgrounds only, using the rectangles left by resized, so the layout must be up to date.
// The labels, buttons and panels paint themselves on top.
void PhraseTimelineEditorPopup::paint (juce::Graphics& g)
{
    using juce::Colour;
    const auto bounds = getLocalBounds().toFloat();
    const float w = bounds.getWidth(), h = bounds.getHeight();
    // The rounded fill that follows leaves the corners open. This plain fill covers them, as an
    // opaque component must paint all of its area.
    g.fillAll (Colour (0xff070e19));
    g.setGradientFill ({ Colour (0xff142033), bounds.getTopLeft(), Colour (0xff08111f), bounds.getBottomRight(), false });
    g.fillRoundedRectangle (bounds, 10.0f);

    g.setGradientFill ({ Colour (0xff18273b), { 1.0f, 1.0f }, Colour (0xff0c1728), { w - 1.0f, 57.0f }, false });
    g.fillRoundedRectangle ({ 1.0f, 1.0f, w - 2.0f, 56.0f }, 9.0f);
    g.setColour (Colour (0x385f93c4));
    g.drawLine (14.0f, 57.0f, w - 14.0f, 57.0f, 1.0f);
    g.setColour (Colour (0x66a8d8ff));
    g.drawRoundedRectangle ({ 0.7f, 0.7f, w - 1.4f, h - 1.4f }, 10.0f, 1.2f);

    if (! transformStrip.isEmpty())
    {
        g.setColour (Colour (0x7a101b2b));
        g.fillRoundedRectangle (transformStrip.toFloat(), 7.0f);
        g.setColour (Colour (0x426da3d2));
        g.drawRoundedRectangle (transformStrip.toFloat().reduced (0.5f), 7.0f, 1.0f);
    }
    if (! selectedBeatStrip.isEmpty())
    {
        const auto s = selectedBeatStrip.toFloat();
        g.setGradientFill ({ Colour (0xd0162a3f), { s.getX(), s.getCentreY() }, Colour (0xd00d1725), { s.getRight(), s.getCentreY() }, false });
        g.fillRoundedRectangle (s, 8.0f);
        g.setColour (Colour (0x6b67cfee));
        g.drawRoundedRectangle (s.reduced (0.6f), 8.0f, 1.1f);
    }

    // One frame surrounds the lane and the library together, or whichever of them has bounds.
    auto frame = laneView.getBounds().isEmpty() ? library.getBounds() : laneView.getBounds();
    if (! laneView.getBounds().isEmpty() && ! library.getBounds().isEmpty())
        frame = frame.getUnion (library.getBounds());
    const auto f = frame.toFloat().expanded (6.0f, 8.0f);
    g.setGradientFill ({ Colour (0xff121b2b), f.getTopLeft(), Colour (0xff09111b), f.getBottomRight(), false });
    g.fillRoundedRectangle (f, 12.0f);
    g.setColour (Colour (0x7697cbf4));
    g.drawRoundedRectangle (f.reduced (0.8f), 12.0f, 1.1f);
    // The divider belongs in the 10 pixel gap between the two panels, 4 above the library, so it
    // is drawn only when the library really lies below the lane.
    if (! library.getBounds().isEmpty() && library.getY() >= laneView.getBottom())
    {
        g.setColour (Colour (0x346da3d2));
        const float y = (float) library.getY() - 4.0f;
        g.drawLine (f.getX() + 10.0f, y, f.getRight() - 10.0f, y, 1.0f);
    }
}
} // namespace tavo::ui
