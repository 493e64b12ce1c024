/*
 * Builds the modulation cards and keeps track of which are shown, selected and folded. The
 * constructor registers the controls, adds the cards from a fixed table and leaves the first one
 * open. From then on clicking, closing, revealing and selecting by source work on the same state:
 * cardShown by card index, selectedHeader, and the expanded flag in each header. Changes to what
 * is laid out go through layoutChanged, which tells the owner before the panel arranges itself,
 * and source events leave through optional callbacks.
 */
#include "ui/kelo/modulators/ModulatorsPanel.h"

#include "parameters/ModulationChoiceLists.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    // A header of a card without a source explains its card; the first rule that matches wins.
    struct HeaderTipRule
    {
        // Must be in capitals, since the title is converted to capitals before it is compared.
        const char* match;
        bool prefix;
        const char* tooltip;
    };

    // "MACRO RANGE + MIDI LEARN" fits two rules and takes the earlier one. A new rule whose text
    // is contained in another's belongs after it.
    constexpr HeaderTipRule headerTipRules[] {
        { "LFO KEY TRACK", false, "LFO key-tracking setup. Low notes slow and high notes speed up synced LFO timing via Amount, Center, and Clamp." },
        { "SCENE MASTER", false, "Scene morph control center. Enable scenes, move Morph A/B/C, and smooth transitions with curve and timing." },
        { "SCENE A", false, "Scene snapshot values. Set Morph XYZ and filter states for this scene, then morph between scenes from Scene Master." },
        { "SCENE B", false, "Scene snapshot values. Set Morph XYZ and filter states for this scene, then morph between scenes from Scene Master." },
        { "SCENE C", false, "Scene snapshot values. Set Morph XYZ and filter states for this scene, then morph between scenes from Scene Master." },
        { "SCENE LOCKS", false, "Scene lock mask. Enable a lock to protect that parameter from being overwritten by Scene morph snapshots." },
        { "MACRO RANGE", false, "Macro range and MIDI learn. Constrain macro travel with min/max and bind external MIDI CC controls." },
        { "MIDI LEARN", false, "Macro range and MIDI learn. Constrain macro travel with min/max and bind external MIDI CC controls." },
        { "TIME/PITCH", true, "Time/Pitch parameter source. Drag into Matrix or processor inputs to make routes react to pitch, stretch, grain, freeze, or mix state." },
    };

    constexpr const char* defaultCardTip = "Modulation card. Click to focus/help text, then adjust controls to shape modulation behavior.";

    juce::String headerTooltip (const juce::String& title, int sourceId)
    {
        // Cards with a source leave here, so the rules below are consulted only for source number
        // 0.
        if (sourceId >= 1)
            return "Drag to Matrix destination to assign " + title + " as modulation source";

        const auto upper = title.toUpperCase();
        for (const auto& rule : headerTipRules)
            if (rule.prefix ? upper.startsWith (rule.match) : upper.contains (rule.match))
                return rule.tooltip;

        return defaultCardTip;
    }

    // Body heights set by the layout switch, by card index, and the movement card's.
    struct LayoutHeights
    {
        int compact, expanded;
    };

    // The position is the card index, so these entries must keep the order of the first 25 rows in
    // addEveryCard. Inserting a card among those rows without a matching entry here would give
    // each later card its neighbour's height.
    constexpr LayoutHeights layoutHeightsByIndex[] {
        { 262, 320 }, { 262, 320 }, { 262, 320 },             // ENV 1 to 3
        { 290, 372 }, { 290, 372 }, { 290, 372 },             // LFO 1 to 3
        { 260, 360 },                                         // FOLLOW / TRIG
        { 120, 308 },                                         // Macro1
        { 168, 236 }, { 168, 236 }, { 168, 236 }, { 168, 236 }, // BUS 1 to 4
        { 232, 306 }, { 232, 306 }, { 232, 306 }, { 232, 306 }, // PROC 1 to 4
        { 340, 270 },                                         // LFO KEY TRACK
        { 196, 250 },                                         // SCENE MASTER
        { 360, 286 }, { 360, 286 }, { 360, 286 }, { 360, 286 }, // SCENE A, B, C, LOCKS
        { 500, 402 },                                         // MACRO RANGE + MIDI LEARN
        { 252, 292 },                                         // STEP SEQUENCER
        { 224, 248 },                                         // AUTOMATION
    };

    // Kept apart from the table because setExpandedLayout finds this card by its source number,
    // not its index.
    constexpr LayoutHeights movementHeights { 330, 350 };
} // namespace

// The order matters: cards must exist before setInitialCardState sizes cardShown from them, and
// cardShown must be filled before updateAddModulatorButton counts the hidden ones.
ModulatorsPanel::ModulatorsPanel()
{
    ledDisplay.startPaging (helpPages());
    addAndMakeVisible (ledDisplay);

    // Fills the cache with a sine moved into the range 0 to 1, each entry advancing 1/1024 of a
    // turn: it starts at 0.5 and reaches 1.0 a quarter turn later.
    for (size_t i = 0; i < customShapeCache.size(); ++i)
        customShapeCache[i] = 0.5f + 0.5f * std::sin ((float) i * (1.0f / 1024.0f) * juce::MathConstants<float>::twoPi);

    registerEveryControl();
    fillComboBoxes();
    addEveryCard();

    installControlActions();
    givePreviewsTheirData();
    addAndMakeVisible (addModulatorButton);
    addModulatorButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff17314a));
    addModulatorButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1f4b73));
    addModulatorButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffdff4ff));
    addModulatorButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    addModulatorButton.onClick = [this] { showAddMenu(); };

    setInitialCardState();

    // Shape editors open only once the editor around the panel is built and the loop runs.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<ModulatorsPanel> (this)]
                                     {
                                         // The panel may be deleted before the posted message is
                                         // handled; the safe pointer then reads null and nothing
                                         // is written.
                                         if (safeThis != nullptr)
                                             safeThis->startupComplete = true;
                                     });

    wrapControlCallbacks();

    updateAddModulatorButton();
    showCurrentInfo();
    refreshLfoShapeControls();
    for (auto& preview : busPreviews)
        preview.repaint();
    for (auto& controls : processorControls)
        controls.preview.repaint();
}

// Call-outs delete themselves when dismissed, so a pointer may already read null here. Removing
// the listener touches each key of infoRegistry, so a registered component must still be alive at
// this point; deleting one earlier means taking its entry out first.
ModulatorsPanel::~ModulatorsPanel()
{
    // An open editor window holds references to this panel's sliders; it goes first.
    for (auto* callout : { &customShapeCallout, &automationCallout })
        if (auto* box = callout->getComponent())
            delete box;

    // The tracker is declared after the headers, so it must leave them before it goes.
    for (auto& [component, entry] : infoRegistry)
        component->removeMouseListener (&ledMouseTracker);
}

// The previews are handed pointers, spans and lambdas onto the panel's own controls, not copies of
// their values. The controls must therefore stay at the same address for as long as the previews
// may paint.
void ModulatorsPanel::givePreviewsTheirData()
{
    for (auto& envelope : envelopeControls)
    {
        envelope.preview.attackSlider = &envelope.attack;
        envelope.preview.decaySlider = &envelope.decay;
        envelope.preview.sustainSlider = &envelope.sustain;
        envelope.preview.releaseSlider = &envelope.release;
    }

    for (auto& lfo : lfoControls)
    {
        lfo.preview.shapeBox = &lfo.shape;
        lfo.preview.phaseSlider = &lfo.start;
        lfo.preview.invertButton = &lfo.invertButton;
        // All LFO previews ask for the same shape, as the lambda captures the panel and not the
        // LFO.
        lfo.preview.customShape = [this] { return customShapeForPreviews(); };
    }

    stepPreview.steps = std::span<juce::Slider> (stepSliders);
    stepPreview.bar = 0;
    automationPreview.points = std::span<juce::Slider> (automationSliders);

    // The bus number is captured by value, because the loop variable is gone by the time the
    // preview asks for its lines.
    for (int b = 0; b < 4; ++b)
        busPreviews[(size_t) b].getLines = [this, b] { return formatBusInfoLines (b); };
    for (int p = 0; p < 4; ++p)
        processorControls[(size_t) p].preview.getLines = [this, p] { return formatProcessorInfoLines (p); };
}

void ModulatorsPanel::addEveryCard()
{
    struct CardRow
    {
        const char* title;
        // Height 0 marks a card without a body, and source number 0 a card that offers no
        // modulation source.
        int height, sourceId;
    };

    // A row's position becomes its card index. The first row is the card open at the start, and
    // layoutHeightsByIndex relies on the order of the leading rows, so the end is the simplest
    // place for a new card.
    static constexpr CardRow rows[] {
        { "ENV 1", 286, 4 }, { "ENV 2", 286, 5 }, { "ENV 3", 286, 6 },
        { "LFO 1", 356, 1 }, { "LFO 2", 356, 2 }, { "LFO 3", 356, 3 },
        { "FOLLOW / TRIG", 260, 7 },
        { "Macro1", 0, 8 },
        { "BUS 1", 188, 12 }, { "BUS 2", 188, 13 }, { "BUS 3", 188, 14 }, { "BUS 4", 188, 15 },
        { "PROC 1", 248, 20 }, { "PROC 2", 248, 21 }, { "PROC 3", 248, 22 }, { "PROC 4", 248, 23 },
        { "LFO KEY TRACK", 340, 0 },
        { "SCENE MASTER", 196, 0 },
        { "SCENE A", 360, 0 }, { "SCENE B", 360, 0 }, { "SCENE C", 360, 0 },
        { "SCENE LOCKS", 360, 0 },
        { "MACRO RANGE + MIDI LEARN", 500, 0 },
        { "STEP SEQUENCER", 252, 39 },
        { "AUTOMATION", 224, 40 },
        { "MOVEMENT", 330, 58 },
        { "TRIGGER 1", 560, 31 }, { "TRIGGER 2", 560, 32 }, { "TRIGGER 3", 560, 33 }, { "TRIGGER 4", 560, 34 },
        { "TRIGGER 5", 560, 35 }, { "TRIGGER 6", 560, 36 }, { "TRIGGER 7", 560, 37 }, { "TRIGGER 8", 560, 38 },
        { "Macro2", 0, 9 }, { "Macro3", 0, 10 }, { "Macro4", 0, 11 },
        { "Cutoff (Pre)", 0, 16 }, { "Cutoff (Post)", 0, 17 }, { "Resonance (Pre)", 0, 18 }, { "Resonance (Post)", 0, 19 },
        { "MIDI Gate", 0, 24 }, { "MIDI Velocity", 0, 25 }, { "MIDI Key", 0, 26 }, { "MIDI Pitch Bend", 0, 27 },
        { "MIDI Mod Wheel", 0, 28 }, { "MIDI Aftertouch", 0, 29 }, { "MIDI Sustain", 0, 30 },
    };
    // Catches a changed number of rows, but not a changed order.
    static_assert (std::size (rows) == (size_t) numCards);

    for (const auto& row : rows)
    {
        const auto index = addCard (row.title, row.height, row.sourceId);

        // Source-only cards have no body; the layout shows their close button again.
        if (row.height == 0)
        {
            cards[index]->expanded = false;
            cards[index]->closeButton.setVisible (false);
        }

        populateCardBody (index);

        // The macro knobs sit on the panel itself, under the cards.
        if (juce::String (row.title) == "Macro1")
            for (auto& knob : macroSliders)
                addAndMakeVisible (knob);
    }
}

// Appends one card and returns its index, which also addresses cardShown and the height table. The
// lambdas hold a bare pointer to the header; that is sound because the header, or the close button
// inside it, owns them, so they go when it does.
int ModulatorsPanel::addCard (const juce::String& title, int height, int sourceId)
{
    auto* header = cards.add (new DragHeaderButton());

    header->cardHeight = height;
    header->setButtonText (title);
    header->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff162536));
    header->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff1d354f));
    header->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd7f1ff));
    header->setColour (juce::TextButton::textColourOnId, juce::Colour (0xffeff8ff));
    header->sourceId = sourceId;
    header->title = title;
    // The toggle state of a header means "selected" and is set by updateHeaderToggleStates. If a
    // click flipped it as well, pressing the selected card would make it look unselected.
    header->setClickingTogglesState (false);
    header->setTooltip (headerTooltip (title, sourceId));

    header->onClick = [this, header] { headerClicked (*header); };
    // The panel's callback is looked up when the drag starts, so the owner may set or replace it
    // after the panel is built.
    header->onDragStart = [this] (int source, const juce::String& cardTitle, juce::Component& component)
    {
        if (onSourceDragStart)
            onSourceDragStart (source, cardTitle, component);
    };
    header->onContextMenu = [this] (int source, const juce::String& cardTitle, juce::Component& component)
    {
        if (onSourceContextMenu)
            onSourceContextMenu (source, cardTitle, component);
    };
    // The header calls this on entering and again on pressing, and a completed click reports the
    // source once more, so a handler of onSourceFocused has to cope with repeats.
    header->onHover = [this, header] (int source, const juce::String& cardTitle)
    {
        showInfoFor (header);
        if (source > 0 && onSourceFocused)
            onSourceFocused (source, cardTitle);
    };

    // Source 4 gives "modsrc:4". Cards without a source all get "modsrc:0", which does not clash
    // because infoRegistry is keyed by component. The prefix also stops LedMouseTracker from
    // asking for a parameter menu.
    registerInfo (*header, "modsrc:" + juce::String (sourceId), title);

    header->closeButton.onClick = [this, header] { closeCard (*header); };
    header->closeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff211726));
    header->closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff4a2436));
    header->closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffd7e7f9));
    header->closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));

    addAndMakeVisible (header);
    addAndMakeVisible (header->closeButton);
    addAndMakeVisible (header->body);

    return cards.indexOf (header);
}

// Gives cardShown one flag for each card and opens the first alone. It has to run after the last
// addCard, since other methods index cardShown by card index without a bounds check.
void ModulatorsPanel::setInitialCardState()
{
    cardShown.assign ((size_t) cards.size(), false);
    if (! cardShown.empty())
        cardShown[0] = true;

    for (int i = 0; i < cards.size(); ++i)
    {
        auto* header = cards[i];
        const bool shown = cardShown[(size_t) i];
        header->expanded = shown;
        header->setVisible (shown);
        header->body.setVisible (shown && header->expanded);
    }

    if (! cardShown.empty() && cardShown[0])
    {
        selectedHeader = cards[0];
        updateHeaderToggleStates();
    }
}

// Makes the headers agree with selectedHeader; null clears them all. No notification is sent, so
// this cannot set off click handling.
void ModulatorsPanel::updateHeaderToggleStates()
{
    for (auto* header : cards)
        header->setToggleState (header == selectedHeader, juce::dontSendNotification);
}

// The information line is updated for any card, but the owner is told only when the card has a
// source.
void ModulatorsPanel::showHeaderAndFocusSource (DragHeaderButton& header)
{
    showInfoFor (&header);
    if (header.sourceId > 0 && onSourceFocused)
        onSourceFocused (header.sourceId, header.title);
}

// The owner goes first because it may give the panel a new size. The explicit resized() is still
// needed: a component whose size stays the same gets no such call, and a folded card would leave
// its gap.
void ModulatorsPanel::layoutChanged()
{
    if (onLayoutChanged)
        onLayoutChanged();
    resized();
}

// One click both selects and folds or unfolds, so clicking an open card that is not selected
// selects it and folds it.
void ModulatorsPanel::headerClicked (DragHeaderButton& header)
{
    selectedHeader = &header;
    updateHeaderToggleStates();
    showHeaderAndFocusSource (header);

    header.expanded = ! header.expanded;
    header.body.setVisible (header.expanded);

    layoutChanged();
}

void ModulatorsPanel::closeCard (DragHeaderButton& header)
{
    const auto index = cards.indexOf (&header);
    // A card that is already hidden is left alone, so a second close neither repeats the layout
    // nor reports the source again.
    if (index < 0 || (size_t) index >= cardShown.size() || ! cardShown[(size_t) index])
        return;

    cardShown[(size_t) index] = false;
    header.expanded = true;
    header.body.setVisible (false);
    header.setVisible (false);
    header.closeButton.setVisible (false);

    // Closing the selected card leaves nothing selected; no neighbour takes its place.
    if (selectedHeader == &header)
    {
        selectedHeader = nullptr;
        updateHeaderToggleStates();
    }

    updateAddModulatorButton();
    layoutChanged();

    // Reported last, when flags, button and layout already agree, so a handler that calls back
    // into the panel finds the card hidden.
    if (header.sourceId > 0 && onSourceCardClosed)
        onSourceCardClosed (header.sourceId);
}

void ModulatorsPanel::revealCard (int index)
{
    if (cards.isEmpty())
        return;

    // An index out of range is pulled to the nearest card: -1 reveals the first, and one past the
    // end the last.
    index = juce::jlimit (0, cards.size() - 1, index);
    // A card already on show is not selected here; selectCardForSource deals with that case
    // itself.
    if (cardShown[(size_t) index])
        return;

    auto& header = *cards[index];
    cardShown[(size_t) index] = true;
    header.expanded = true;
    selectedHeader = &header;
    updateHeaderToggleStates();

    showHeaderAndFocusSource (header);

    updateAddModulatorButton();
    layoutChanged();
}

// Takes the first card with the given source number, revealing it if it is hidden, and returns
// false when no card has it.
bool ModulatorsPanel::selectCardForSource (int sourceId)
{
    for (int i = 0; i < cards.size(); ++i)
    {
        auto& header = *cards[i];
        if (header.sourceId != sourceId)
            continue;

        if (! cardShown[(size_t) i])
        {
            revealCard (i);
            return true;
        }

        // The card is already laid out, so its folding is kept and the owner is not told of a
        // layout change.
        selectedHeader = &header;
        updateHeaderToggleStates();
        showHeaderAndFocusSource (header);
        resized();
        repaint();
        return true;
    }

    return false;
}

// Shows exactly the cards of the given sources. Unknown and repeated numbers do no harm, an empty
// list hides every card, and cards without a source are always hidden, as numbers below 1 are
// skipped.
void ModulatorsPanel::showOnlySourceCards (const juce::Array<int>& sourceIds)
{
    std::vector<bool> wanted ((size_t) cards.size(), false);
    for (const auto source : sourceIds)
    {
        if (source < 1)
            continue;

        for (int i = 0; i < cards.size(); ++i)
        {
            if (cards[i]->sourceId == source)
            {
                wanted[(size_t) i] = true;
                break;
            }
        }
    }

    bool changed = false;
    for (int i = 0; i < cards.size(); ++i)
    {
        // A card whose visibility stays the same keeps its folding; only newly shown cards are
        // unfolded.
        if (cardShown[(size_t) i] == wanted[(size_t) i])
            continue;

        auto& header = *cards[i];
        const bool shown = wanted[(size_t) i];
        cardShown[(size_t) i] = shown;
        header.expanded = shown;
        header.setVisible (shown);
        header.body.setVisible (shown);
        changed = true;
    }

    // Leaving here spares the owner a layout pass when the same list comes again.
    if (! changed)
        return;

    // With nothing selected the search gives -1, which is handled like a hidden selection: the
    // first shown card takes over, or none if all are hidden. Unlike a click, this does not report
    // the source through onSourceFocused.
    const auto selectedIndex = cards.indexOf (selectedHeader);
    if (selectedIndex < 0 || ! cardShown[(size_t) selectedIndex])
    {
        selectedHeader = nullptr;
        for (int i = 0; i < cards.size(); ++i)
        {
            if (cardShown[(size_t) i])
            {
                selectedHeader = cards[i];
                break;
            }
        }
        updateHeaderToggleStates();
    }

    updateAddModulatorButton();
    layoutChanged();
}

// Switches card heights and tells the owner. Calling it with the present layout does nothing, so
// heights from addCard stay in force until the first real switch: ENV 1 starts at 286, then goes
// to 320 expanded and 262 compact.
void ModulatorsPanel::setExpandedLayout (bool shouldBeExpanded)
{
    if (shouldBeExpanded == expandedLayout)
        return;

    expandedLayout = shouldBeExpanded;

    // Compares before setting, because even an unneeded text box change would build a new value
    // box for each lane slider.
    auto makeUpright = [] (juce::Slider& slider)
    {
        if (slider.getSliderStyle() != juce::Slider::LinearVertical)
            slider.setSliderStyle (juce::Slider::LinearVertical);
        if (slider.getTextBoxPosition() != juce::Slider::NoTextBox || slider.getTextBoxWidth() != 0 || slider.getTextBoxHeight() != 0)
            slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    };
    for (auto& slider : stepSliders)
        makeUpright (slider);
    for (auto& slider : automationSliders)
        makeUpright (slider);

    const auto column = [this] (const LayoutHeights& heights) { return expandedLayout ? heights.expanded : heights.compact; };
    // Stops at the shorter of the two lists, so cards past the table, such as the triggers, keep
    // the height they were added with.
    for (int i = 0; i < juce::jmin (cards.size(), (int) std::size (layoutHeightsByIndex)); ++i)
        cards[i]->cardHeight = column (layoutHeightsByIndex[i]);

    for (auto* header : cards)
    {
        if (header->sourceId == movementModulationSource)
        {
            header->cardHeight = column (movementHeights);
            break;
        }
    }

    layoutChanged();
}

// Each change of a slider's text box makes it a new value box, whose text posts a change message:
// so only the sliders on show take the layout's style, and a hidden card's sliders take it when
// the layout shows the card. The lane sliders stay upright bars without a text box whatever the
// layout, so they skip the restyle that would make them horizontal only to be turned back.
void ModulatorsPanel::restyleShownSliders()
{
    // The registry holds bare slider pointers without their kind, so a lane slider is recognised
    // by its address lying inside one of the two arrays; the address just past the last element is
    // outside.
    auto isLaneSlider = [this] (const juce::Slider* slider)
    {
        return (slider >= stepSliders.data() && slider < stepSliders.data() + stepSliders.size())
               || (slider >= automationSliders.data() && slider < automationSliders.data() + automationSliders.size());
    };
    // Looks at the parents below the panel, not at the slider's own flag or the panel's. Sliders
    // can thus be restyled while the panel itself is hidden, which a test with isShowing() would
    // rule out.
    auto shownInPanel = [this] (const juce::Slider& slider)
    {
        for (auto* parent = slider.getParentComponent(); parent != nullptr && parent != this; parent = parent->getParentComponent())
            if (! parent->isVisible())
                return false;
        return true;
    };
    for (auto& [identifier, slider] : sliderRegistry)
        if (! isLaneSlider (slider) && shownInPanel (*slider))
            applySliderStyle (*slider);
}

int ModulatorsPanel::hiddenCardCount() const
{
    return (int) std::count (cardShown.begin(), cardShown.end(), false);
}

// Needs calling after each change to cardShown, as the button stores the count in its tooltip.
// Right after construction one of the 48 cards is shown, so it offers 47; at zero it is disabled.
void ModulatorsPanel::updateAddModulatorButton()
{
    const auto hidden = hiddenCardCount();
    addModulatorButton.setEnabled (hidden > 0);
    addModulatorButton.setButtonText ("+ Add Modulator");
    addModulatorButton.setTooltip (hidden > 0 ? "Add a modulation source. " + juce::String (hidden) + " sources remain available."
                                              : juce::String ("Every modulation source is already visible."));
}

void ModulatorsPanel::refreshLfoShapeControls()
{
    for (auto& lfo : lfoControls)
        lfo.preview.repaint();

    // The caption follows the chosen shape: "Edit Shape" when the custom item is selected,
    // "Custom..." otherwise. It is written only when it differs.
    for (auto& lfo : lfoControls)
    {
        const auto text = lfo.shape.getSelectedId() == customShapeItemId ? juce::String ("Edit Shape") : juce::String ("Custom...");
        if (lfo.editShapeButton.getButtonText() != text)
            lfo.editShapeButton.setButtonText (text);
    }
}

namespace
{
    // A call-out box that owns its content, so deleting the box deletes what it shows.
    class OwningCallOutBox : public juce::CallOutBox
    {
    public:
        // The base class is initialised before the member, so the content is still in the
        // parameter when it is dereferenced and is moved into the box only afterwards.
        OwningCallOutBox (std::unique_ptr<juce::Component> ownedContent, juce::Rectangle<int> area)
            : juce::CallOutBox (*ownedContent, area, nullptr), content (std::move (ownedContent))
        {
        }

        ~OwningCallOutBox() override
        {
            // The box's base still lists the content as a child; take it out before it goes.
            removeChildComponent (content.get());
        }

    private:
        std::unique_ptr<juce::Component> content;
    };
} // namespace

// Opens the content in a box of its own beside the anchor. The anchor's area is in screen
// coordinates because the box gets no parent component. The last argument of enterModalState
// deletes the box on dismissal, and the content with it, so a caller should hold the returned box
// through a pointer that notices deletion and must not own it.
juce::CallOutBox& ModulatorsPanel::launchCallout (std::unique_ptr<juce::Component> content, juce::Component& anchor)
{
    auto* box = new OwningCallOutBox (std::move (content), anchor.getScreenBounds());
    box->setVisible (true);
    box->enterModalState (true, nullptr, true);
    return *box;
}

// openCustomLfoEditor and openAutomationEditor live with the editors they open (ui/editors/).
} // namespace kelo::ui
