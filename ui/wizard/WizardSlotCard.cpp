// The Filters step's slot cards, the list of selectable models they share and the window's
// handler for a card's choice.
#include "ui/wizard/SoundWizardComponent.h"

#include "core/FilterModelCatalogue.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/wizard/WizardModelResponse.h"
#include "ui/wizard/WizardRecipes.h"
#include "ui/wizard/WizardWidgetFaces.h"

#include <algorithm>
#include <iterator>

namespace tavo::ui
{
namespace
{
// Indexed by the catalogue's family number, so the order must follow that numbering. A family
// beyond the end gets "FLT" from wizardFamilyTag.
constexpr const char* familyTags[] { "LP", "HP", "BP", "NCH", "CMB", "PHA", "FRM", "PK", "HYB", "CST", "MP" };

constexpr juce::uint32 inactiveAccent = 0xff5f6876;
constexpr juce::uint32 slotCardLightText = 0xffe8eef2;
constexpr juce::uint32 dimText = 0xff717d85;

juce::Font cardFont (float height, int style = juce::Font::plain)
{
    return kelo::ui::makeFont ("Avenir Next", height, style);
}

// Rounds position and size separately. Text areas use it, while the drawn shapes keep their
// fractional coordinates.
juce::Rectangle<int> wholePixels (float x, float y, float w, float h)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (w), juce::roundToInt (h) };
}

bool isZModeModel (int model)
{
    return passesZModeTest (getModelCatalogue(), model);
}
} // namespace

//==============================================================================
SlotCardControls slotCardControls (int width, int height)
{
    // Lays out the bottom row inside an 8 pixel margin. At 200 by 120, inner is 184 and the row
    // starts at 82; both buttons are 36 wide, and the box takes the 98 pixels from 51 to 149, 7
    // pixels clear of each button.
    const int inner = juce::jmax (width - 16, 0);
    const int innerHeight = juce::jmax (height - 16, 0);
    const int rowHeight = juce::jmin (innerHeight, 30);
    const int rowTop = 8 + innerHeight - rowHeight;
    const int button = width - 16 < 140 ? 28 : juce::jmin (inner / 5, 38);

    // Each width is taken from what the previous ones left, so nothing turns negative on a tiny
    // card. At width 20, inner is 4: the previous button takes all of it, and the box and next
    // button get 0.
    const int previousWidth = juce::jmin (inner, button);
    const int gap = juce::jmin (inner - previousWidth, 7);
    const int nextWidth = juce::jmin (inner - previousWidth - gap, button);
    const int left = inner - previousWidth - gap - nextWidth;
    const int boxWidth = left - juce::jmin (left, 7);

    SlotCardControls c;
    c.previous = { 8, rowTop, previousWidth, rowHeight };
    c.box = { 8 + previousWidth + gap, rowTop, boxWidth, rowHeight };
    c.next = { 8 + inner - nextWidth, rowTop, nextWidth, rowHeight };
    return c;
}

SlotCardFace slotCardFace (int width, int height)
{
    // The outline is up to 1.2 pixels wide and centred on its edge, so an inset of 0.6 on each
    // side keeps it within the component.
    const float w = juce::jmax ((float) width - 1.2f, 0.0f);
    const float h = juce::jmax ((float) height - 1.2f, 0.0f);
    const float inner = juce::jmax (w - 16.0f, 0.0f);
    const float rows = juce::jmax (h - 16.0f, 0.0f);
    // Without this share set aside, the graph and name would run under the buttons that
    // slotCardControls places.
    const float r = rows - juce::jmin (rows, 35.0f);   // the control row keeps 35 pixels
    const float t = juce::jmin (r, 20.0f);
    const float gap1 = juce::jmin (r - t, 4.0f);
    const float r1 = r - t - gap1;

    SlotCardFace f;
    f.card = { 0.6f, 0.6f, w, h };
    f.title = wholePixels (9.0f, 9.0f, inner, t);

    const float chipWidth = juce::jmin (inner, 42.0f);
    // Aligned to the right edge of the inner area. At width 200, inner is 182.8 and the chip
    // starts at 149.4.
    f.chip = { 8.6f + inner - chipWidth, 9.6f, chipWidth, juce::jmax (t - 2.0f, 0.0f) };
    f.chipText = wholePixels (f.chip.getX(), 10.0f, chipWidth, f.chip.getHeight());

    const float graphY = 8.6f + t + gap1;
    // The graph leaves 20 pixels for the gap and name, but tries to keep at least 38 and never
    // takes more than r1. At height 140, r1 is 63.8: the graph gets 43.8, the gap 4 and the name
    // 16. On a lower card the name shrinks first.
    const float graphHeight = juce::jmin (r1, juce::jmax (r1 - 20.0f, 38.0f));
    f.graph = { 8.6f, graphY, inner, graphHeight };
    f.graphBorder = { 9.1f, graphY + 0.5f, juce::jmax (inner - 1.0f, 0.0f), juce::jmax (graphHeight - 1.0f, 0.0f) };
    // The line sits at a fixed share of the graph, 14 pixels down when it is 44 high. Its ends
    // stay 5 pixels inside the graph on both sides.
    f.zeroDbY = graphY + graphHeight * 14.0f / 44.0f;
    f.zeroDbLeft = 13.6f;
    f.zeroDbRight = inner + 3.6f;
    f.curve = { 14.6f, graphY + 5.0f, juce::jmax (inner - 12.0f, 0.0f), juce::jmax (graphHeight - 10.0f, 0.0f) };

    const float gap2 = juce::jmin (r1 - graphHeight, 4.0f);
    f.name = wholePixels (9.0f, graphY + graphHeight + gap2, inner, r1 - graphHeight - gap2);
    return f;
}

juce::Colour slotCardAccent (int slot, bool active)
{
    return juce::Colour (active ? wizardSlotColour (slot) : inactiveAccent);
}

// Checks both the model and its family number, so any int may be passed.
juce::String wizardFamilyTag (int model)
{
    const auto& catalogue = getModelCatalogue();
    if (! juce::isPositiveAndBelow (model, (int) catalogue.size()))
        return "FLT";
    const auto family = catalogue[(size_t) model].family;
    return juce::isPositiveAndBelow (family, (int) std::size (familyTags)) ? familyTags[family] : "FLT";
}

// Unlike the tag, a model out of range is clamped to the nearest catalogue entry and gets that
// entry's name. Only an empty catalogue gives an empty name.
juce::String wizardSlotModelName (int model)
{
    const auto& catalogue = getModelCatalogue();
    if (catalogue.empty())
        return {};
    return wizardModelName (catalogue[(size_t) juce::jlimit (0, (int) catalogue.size() - 1, model)].path);
}

// Splits a path at its slashes for the menu. "A/B/C/D" gives group "A / B", category "C" and name
// "D"; "A/B/C" gives group "A", category "B" and name "C"; "A/B" has no category, and a lone "A"
// is both group and name. Pieces between the third and the last are left out.
ModelMenuPlace modelMenuPlace (const juce::String& path)
{
    const auto trimmed = path.trim();
    juce::StringArray pieces;
    pieces.addTokens (trimmed, "/", {});
    pieces.trim();
    // Empty pieces would shift the count the rules below depend on, so "A//B" counts as two.
    pieces.removeEmptyStrings();
    const int n = pieces.size();

    ModelMenuPlace place;
    if (n >= 4)
        place.group = pieces[0] + " / " + pieces[1];
    else if (n >= 1)
        place.group = pieces[0];
    if (n >= 4)
        place.category = pieces[2];
    else if (n == 3)
        place.category = pieces[1];
    // With no pieces left, as for "/", the trimmed path itself serves as the name.
    place.name = n == 0 ? trimmed : pieces[n - 1];
    return place;
}

//==============================================================================
SoundWizardComponent::WizardSlotCard::WizardSlotCard (int s) : slot (s)
{
    modelBox.setTooltip ("Choose a filter model for this slot.");
    previousButton.setTooltip ("Previous filter model.");
    nextButton.setTooltip ("Next filter model.");
    for (auto* button : { &previousButton, &nextButton })
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a2434));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff234569));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (slotCardLightText));
    }
    for (juce::Component* c : std::initializer_list<juce::Component*> { &modelBox, &previousButton, &nextButton })
        addAndMakeVisible (*c);

    // Capturing this is sound here because the box and buttons are members of the card and go away
    // with it.
    modelBox.onChange = [this] { modelBoxChanged(); };
    previousButton.onClick = [this] { stepModel (-1); };
    nextButton.onClick = [this] { stepModel (1); };
}

SoundWizardComponent::WizardSlotCard::~WizardSlotCard() = default;

// Paths and ids run in parallel, so paths needs an entry for each id. Headings appear only where
// group or category changes from the row before, so entries of one group must be adjacent or its
// heading repeats.
void SoundWizardComponent::WizardSlotCard::setModelChoices (const juce::StringArray& paths, const std::vector<int>& ids)
{
    choiceCount = (int) ids.size();
    allowedModels = ids;

    modelBox.clear (juce::dontSendNotification);
    juce::String lastGroup, lastCategory;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        const auto place = modelMenuPlace (paths[(int) i]);
        if (place.group.isNotEmpty() && place.group != lastGroup)
        {
            if (modelBox.getNumItems() > 0)
                modelBox.addSeparator();
            modelBox.addSectionHeading (place.group);
            lastGroup = place.group;
            // Forgetting the category gives an equally named category in the next group a heading
            // of its own.
            lastCategory = {};
        }
        if (place.category.isNotEmpty() && place.category != lastCategory)
        {
            modelBox.addSectionHeading ("  " + place.category);
            lastCategory = place.category;
        }
        // Id 0 means "nothing selected" in a combo box, so the model number is stored plus one.
        // modelBoxChanged and showCurrentModel depend on the same offset.
        modelBox.addItem ("    " + place.name, ids[i] + 1);
    }

    // clear has removed the selection, so it is restored here. An empty list leaves the box blank.
    if (choiceCount > 0)
        showCurrentModel();
    previousButton.setEnabled (active && choiceCount > 0);
    nextButton.setEnabled (active && choiceCount > 0);
}

// A playing model that the list lacks is named in the box with nothing selected: selecting the
// first allowed model instead would claim a model plays that does not.
void SoundWizardComponent::WizardSlotCard::showCurrentModel()
{
    if (modelBox.indexOfItemId (currentModel + 1) >= 0)
        modelBox.setSelectedId (currentModel + 1, juce::dontSendNotification);
    else
        modelBox.setText (wizardSlotModelName (currentModel), juce::dontSendNotification);
}

// Both ways of choosing end here: a pick in the box directly, the arrow buttons through stepModel.
void SoundWizardComponent::WizardSlotCard::modelBoxChanged()
{
    if (! active)
        return;
    const int id = modelBox.getSelectedId();
    // Without a selected item the id is 0, which would otherwise turn into model -1.
    if (id < 1)
        return;
    currentModel = id - 1;
    if (onModelChosen)
        onModelChosen (slot, currentModel);
    // The family tag and the response curve are drawn from currentModel, so they have to be
    // redrawn.
    repaint();
}

// Moves through the allowed models and wraps at both ends. With 5 entries at position 0, back
// gives (0 + 4) % 5 = 4; from position 4, forward gives 0. Adding count - 1 avoids a negative
// remainder. A current model missing from the list counts as position 0.
void SoundWizardComponent::WizardSlotCard::stepModel (int direction)
{
    if (! active || choiceCount <= 0 || allowedModels.empty())
        return;
    const int count = juce::jmin (choiceCount, (int) allowedModels.size());
    const auto found = std::find (allowedModels.begin(), allowedModels.end(), currentModel);
    const int position = found == allowedModels.end() ? 0 : (int) std::distance (allowedModels.begin(), found);
    const int target = allowedModels[(size_t) ((position + (direction < 0 ? count - 1 : 1)) % count)];
    currentModel = target;
    // Sent synchronously so that modelBoxChanged runs now and reports the choice; this method does
    // not call onModelChosen itself.
    modelBox.setSelectedId (target + 1, juce::sendNotificationSync);
}

void SoundWizardComponent::WizardSlotCard::resized()
{
    const auto c = slotCardControls (getWidth(), getHeight());
    previousButton.setBounds (c.previous);
    modelBox.setBounds (c.box);
    nextButton.setBounds (c.next);
}

void SoundWizardComponent::WizardSlotCard::paint (juce::Graphics& g)
{
    // Computed from the same size as the control row, so the face and the child controls stay
    // matched at any height.
    const auto f = slotCardFace (getWidth(), getHeight());
    const auto accent = slotCardAccent (slot, active);

    g.setGradientFill (juce::ColourGradient (juce::Colour (active ? 0xee171d27 : 0xee10131a), 0.6f, 0.6f,
                                             juce::Colour (active ? 0xee0f131b : 0xee0a0d12),
                                             f.card.getRight(), f.card.getBottom(), false));
    g.fillRoundedRectangle (f.card, 8.0f);
    g.setColour (accent.withAlpha ((juce::uint8) (active ? 0x8c : 0x4c)));
    g.drawRoundedRectangle (f.card, 8.0f, active ? 1.2f : 1.0f);

    g.setColour (juce::Colour (active ? 0xffa9b5be : 0xff6d7880));
    g.setFont (cardFont (10.5f, juce::Font::bold));
    g.drawText ("SLOT " + juce::String (slot + 1), f.title, juce::Justification::centredLeft, true);

    g.setColour (juce::Colour (0x16000000));
    g.fillRoundedRectangle (f.chip, 4.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x8c));
    g.drawRoundedRectangle (f.chip, 4.0f, 0.9f);
    g.setColour (juce::Colour (active ? slotCardLightText : dimText));
    g.setFont (cardFont (10.0f));
    g.drawText (wizardFamilyTag (currentModel), f.chipText, juce::Justification::centred, true);

    g.setColour (juce::Colour (0xff0d151e));
    g.fillRoundedRectangle (f.graph, 6.0f);
    g.setColour (juce::Colour (0xff293948));
    g.drawRoundedRectangle (f.graphBorder, 6.0f, 0.9f);

    g.setColour (juce::Colour (active ? 0x8c456276 : 0x47456276));
    g.drawLine (f.zeroDbLeft, f.zeroDbY, f.zeroDbRight, f.zeroDbY, 1.0f);

    // Built anew on each paint from currentModel and the present size, so no cached curve can go
    // stale.
    const auto curve = buildModelResponsePath (currentModel, f.curve.getX(), f.curve.getY(), f.curve.getWidth(),
                                               f.curve.getHeight());
    g.setColour (juce::Colour (0xaa000000));
    // A dark stroke of 4 pixels under the 2 pixel accent stroke leaves an edge of 1 pixel on
    // either side.
    g.strokePath (curve, juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour (accent.withAlpha ((juce::uint8) (active ? 0xdb : 0x5c)));
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setColour (juce::Colour (active ? slotCardLightText : dimText));
    g.setFont (cardFont (11.0f));
    // The name stays on one line and may be squeezed to 82 percent of its width before it is cut
    // short.
    g.drawFittedText (active ? modelName : juce::String ("Off"), f.name, juce::Justification::centredLeft, 1, 0.82f);
}

//==============================================================================
void SoundWizardComponent::slotModelChosen (int slot, int model)
{
    if (! juce::isPositiveAndBelow (slot, 8))
        return;
    // In Z mode the first two slots accept only models that pass the test. Any other choice is
    // dropped before it is stored or reported.
    if (zModeOn && slot < 2 && ! isZModeModel (model))
        return;

    // Stored first, because refreshSlotCards copies slotModels back into the cards and would
    // otherwise restore the old model.
    slotModels[(size_t) slot] = model;
    if (onSetSlotModel)
        onSetSlotModel (slot, model);
    refreshSlotCards();
    notifyWizardChanged();
}

// Filters the full choice list and hands the same result to each card. Stored slot models are not
// changed; a card whose model drops out still names it through showCurrentModel.
void SoundWizardComponent::rebuildModelChoices()
{
    const auto& catalogue = getModelCatalogue();
    juce::StringArray paths;
    std::vector<int> ids;
    // Names and ids are parallel lists; the shorter one sets the limit if their lengths differ.
    const int entries = juce::jmin (modelChoiceNames.size(), (int) modelChoiceIds.size());
    for (int i = 0; i < entries; ++i)
    {
        const int id = modelChoiceIds[(size_t) i];
        // Ids become menu entries only if the catalogue has them, since later lookups use the id
        // as an index.
        if (! juce::isPositiveAndBelow (id, (int) catalogue.size()))
            continue;
        if (zModeOn && ! isZModeModel (id))
            continue;
        paths.add (modelChoiceNames[i]);
        ids.push_back (id);
    }

    for (auto& card : slotCards)
        card->setModelChoices (paths, ids);
}

// Brings the cards in line with filterCount and slotModels. It selects without notification, so a
// refresh does not come back as a user's choice.
void SoundWizardComponent::refreshSlotCards()
{
    for (auto& card : slotCards)
    {
        // Slots count from 0: with four filters, cards 0 to 3 are active.
        const bool active = card->slot < filterCount;
        card->active = active;
        card->modelBox.setEnabled (active);
        card->previousButton.setEnabled (active && card->choiceCount > 0);
        card->nextButton.setEnabled (active && card->choiceCount > 0);
        card->setAlpha (active ? 1.0f : 0.52f);

        const int model = slotModels[(size_t) juce::jlimit (0, 7, card->slot)];
        card->modelName = active ? wizardSlotModelName (model) : juce::String ("Off");
        // Copied for inactive cards as well, so a slot shows its own model again when the filter
        // count rises. It must precede showCurrentModel, which reads it.
        card->currentModel = model;
        card->showCurrentModel();
        card->repaint();
    }
}
} // namespace tavo::ui
