/*
 * Lets the user choose the filter model of one slot by picker, step buttons or a pop-up browser.
 * Each way updates currentModelId and reports through onSlotClicked and onModelChosen, whereas
 * setModelChoices and setCurrentModel change the picker silently, so the owner's own updates do
 * not come back to it. Picker item ids are model ids plus 1, because 0 means no selection in a
 * juce::ComboBox. The card owns the browser and its call-out box.
 */
#include "ui/kelo/performance/SlotCard.h"

#include "core/FilterModelCatalogue.h"
#include "ui/kelo/performance/ModelBrowserComponent.h"

#include <algorithm>

namespace kelo::ui
{
namespace
{
using SlotCard = SlotStripComponent::SlotCard;

void styleCardButton (juce::TextButton& button, const juce::String& tooltip)
{
    button.setTooltip (tooltip);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a2434));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff234569));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe8eef2));
}

// Splits at slashes, trims each piece and drops empty ones, so "A / B // C" gives A, B and C.
juce::StringArray pathPieces (const juce::String& path)
{
    juce::StringArray pieces;
    pieces.addTokens (path.trim(), "/", {});
    pieces.trim();
    pieces.removeEmptyStrings();
    return pieces;
}

// The picker's item text for a path: its last component, or the whole path when it has none.
juce::String leafName (const juce::String& path)
{
    const auto pieces = pathPieces (path);
    return pieces.isEmpty() ? path.trim() : pieces[pieces.size() - 1];
}
} // namespace

// With a handler set, the usual menu is replaced altogether; this is how both a click on the
// picker and a popup click on the card open the browser.
void SlotCard::SearchableModelComboBox::showPopup()
{
    if (onShowPopup)
        onShowPopup();
    else
        juce::ComboBox::showPopup();
}

SlotCard::SlotCard (int slot) : slotIndex (slot)
{
    customCurve.fill (0.5f);

    modelPicker.setTooltip ("Choose a filter for this slot");
    modelPicker.onShowPopup = [this] { showModelBrowser(); };
    modelPicker.onChange = [this] { pickerChanged(); };

    styleCardButton (previousModelButton, "Previous filter model for this slot.");
    styleCardButton (nextModelButton, "Next filter model for this slot.");
    previousModelButton.onClick = [this] { stepModel (-1); };
    nextModelButton.onClick = [this] { stepModel (1); };

    addAndMakeVisible (modelPicker);
    addAndMakeVisible (previousModelButton);
    addAndMakeVisible (nextModelButton);
    applyEnabling();
}

// An open browser belongs to this card's slot: it goes with the card rather than a turn later.
SlotCard::~SlotCard()
{
    closeBrowser();
}

void SlotCard::closeBrowser()
{
    // The box holds a reference to the content, so the box has to go first.
    browserBox.reset();
    browserContent.reset();
    browserCallOut = nullptr;
}

void SlotCard::applyEnabling()
{
    modelPicker.setEnabled (active);
    previousModelButton.setEnabled (active && modelChoiceCount > 0);
    nextModelButton.setEnabled (active && modelChoiceCount > 0);
}

void SlotCard::setActive (bool shouldBeActive)
{
    active = shouldBeActive;
    applyEnabling();
    repaint();
}

void SlotCard::setModelChoices (const juce::StringArray& names, const std::vector<int>& ids)
{
    modelChoiceCount = names.size();
    modelIds = ids;
    // When the ids do not match the names in number, each entry gets its position as its id: 0, 1,
    // 2 and so on.
    if ((int) modelIds.size() != modelChoiceCount)
    {
        modelIds.resize ((size_t) modelChoiceCount);
        for (int i = 0; i < modelChoiceCount; ++i)
            modelIds[(size_t) i] = i;
    }

    modelPicker.clear (juce::dontSendNotification);
    juce::String lastHeading, lastSubheading;
    for (int i = 0; i < modelChoiceCount; ++i)
    {
        const auto pieces = pathPieces (names[i]);
        const auto n = pieces.size();
        // With four or more pieces the first two form the heading and the third the subheading: "A
        // / B / C / D" puts D under "A / B" and C. Three pieces give heading A, subheading B and
        // item C; two give heading A and item B.
        const auto heading = n >= 4 ? pieces[0] + " / " + pieces[1] : (n >= 1 ? pieces[0] : juce::String());
        const auto subheading = n >= 4 ? pieces[2] : (n == 3 ? pieces[1] : juce::String());

        // A heading is added only when it differs from the one before, so names should arrive
        // grouped or headings will repeat.
        if (heading.isNotEmpty() && heading != lastHeading)
        {
            if (modelPicker.getNumItems() > 0)
                modelPicker.addSeparator();
            modelPicker.addSectionHeading (heading);
            lastHeading = heading;
            // Cleared so that a subheading of the same name appears again under the new heading.
            lastSubheading = {};
        }

        if (subheading.isNotEmpty() && subheading != lastSubheading)
        {
            modelPicker.addSectionHeading ("  " + subheading);
            lastSubheading = subheading;
        }

        modelPicker.addItem ("    " + (n == 0 ? names[i].trim() : pieces[n - 1]), modelIds[(size_t) i] + 1);
    }

    if (modelChoiceCount == 0)
        modelPicker.setSelectedId (0, juce::dontSendNotification);
    else
        showPlayingModelInPicker();

    applyEnabling();
}

// A playing model that the list lacks is named in the picker with no item selected, rather than
// pretending the first entry plays.
void SlotCard::showPlayingModelInPicker()
{
    if (modelPicker.indexOfItemId (currentModelId + 1) >= 0)
    {
        modelPicker.setSelectedId (currentModelId + 1, juce::dontSendNotification);
        return;
    }

    const auto& catalogue = getModelCatalogue();
    if (juce::isPositiveAndBelow (currentModelId, (int) catalogue.size()))
    {
        modelPicker.setText (leafName (catalogue[(size_t) currentModelId].path), juce::dontSendNotification);
        return;
    }

    // Reached when the id is neither in the list nor in the catalogue, for example -1. The picker
    // shows the first choice, but currentModelId stays as it was.
    if (! modelIds.empty())
        modelPicker.setSelectedId (modelIds.front() + 1, juce::dontSendNotification);
}

void SlotCard::setCurrentModel (int modelId)
{
    currentModelId = modelId;
    // A negative id leaves the picker's text alone, and a picker that already shows the model is
    // not touched.
    if (modelId >= 0 && modelPicker.getSelectedId() != modelId + 1)
        showPlayingModelInPicker();
    repaint();
}

void SlotCard::pickerChanged()
{
    currentModelId = modelPicker.getSelectedId() - 1;
    // The slot is reported before the model, so the owner can select the slot first.
    if (onSlotClicked)
        onSlotClicked (slotIndex);
    if (onModelChosen)
        onModelChosen (slotIndex, currentModelId);
}

void SlotCard::stepModel (int direction)
{
    if (! active || modelChoiceCount <= 0)
        return;

    // A current model that is not in the list counts as position 0. Adding modelChoiceCount keeps
    // the sum from going negative: with 5 models, stepping back from position 0 gives (5 + 0 - 1)
    // % 5 = 4.
    const auto found = std::find (modelIds.begin(), modelIds.end(), currentModelId);
    const auto position = found == modelIds.end() ? 0 : (int) std::distance (modelIds.begin(), found);
    const auto newId = modelIds[(size_t) ((modelChoiceCount + position + direction) % modelChoiceCount)];

    currentModelId = newId;
    // The synchronous notification runs pickerChanged before this call returns, and that is where
    // onModelChosen is called for a step.
    modelPicker.setSelectedId (newId + 1, juce::sendNotificationSync);
    if (onSlotClicked)
        onSlotClicked (slotIndex);
}

void SlotCard::mouseDown (const juce::MouseEvent& event)
{
    if (! active)
        return;

    if (onSlotClicked)
        onSlotClicked (slotIndex);

    if (event.mods.isPopupMenu())
        modelPicker.showPopup();
}

void SlotCard::showModelBrowser()
{
    if (! active || modelChoiceCount <= 0)
        return;

    // Releases any earlier browser first, so the card holds one at most.
    closeBrowser();

    auto browser = std::make_unique<ModelBrowserComponent>();
    browser->setSize (520, 600);
    browser->allowedModels.clear();
    const auto catalogueSize = (int) getModelCatalogue().size();
    // Ids outside the catalogue are left out of the browser's set.
    for (auto id : modelIds)
        if (juce::isPositiveAndBelow (id, catalogueSize))
            browser->allowedModels.insert (id);
    browser->restrictToAllowed = ! modelIds.empty();
    browser->applyFilter();
    browser->selectModelById (currentModelId);

    browser->onModelSelected = [weakCard = juce::WeakReference<SlotCard> (this)] (int id)
    {
        // The card may be gone, or setModelChoices may have replaced the list while the browser
        // was open, so the pick is checked against both.
        auto* card = weakCard.get();
        if (card == nullptr || std::find (card->modelIds.begin(), card->modelIds.end(), id) == card->modelIds.end())
            return;

        card->currentModelId = id;
        // Silent, because the callbacks are called directly below; a notification would report the
        // pick a second time through pickerChanged.
        card->modelPicker.setSelectedId (id + 1, juce::dontSendNotification);
        if (card->onSlotClicked)
            card->onSlotClicked (card->slotIndex);
        if (card->onModelChosen)
            card->onModelChosen (card->slotIndex, id);
        card->repaint();
    };

    // Taken before the move, while `browser` still points to the object.
    juce::Component::SafePointer<ModelBrowserComponent> weakBrowser (browser.get());
    browserContent = std::move (browser);
    browserBox = std::make_unique<juce::CallOutBox> (*browserContent, modelPicker.getScreenBounds(), nullptr);
    browserBox->setVisible (true);
    browserCallOut = browserBox.get();

    // A pick or an outside click dismisses the box; the card then lets it go.
    juce::Component::SafePointer<juce::Component> thisBox (browserBox.get());
    // The comparison with thisBox keeps a late callback from an earlier box from closing a newer
    // one. The final false leaves deletion to the card, whose unique_ptr owns the box.
    browserBox->enterModalState (true, juce::ModalCallbackFunction::create ([weakCard = juce::WeakReference<SlotCard> (this), thisBox] (int)
    {
        if (auto* card = weakCard.get(); card != nullptr && thisBox != nullptr && card->browserBox.get() == thisBox.getComponent())
            card->closeBrowser();
    }), false);

    // The focus request waits for a later message, after this method has finished; the safe
    // pointer is null if the browser has closed by then.
    juce::MessageManager::callAsync ([weakBrowser]
    {
        if (auto* b = weakBrowser.getComponent())
            b->focusSearchField();
    });
}

void SlotCard::resized()
{
    auto area = getLocalBounds().reduced (8);
    // The row is a third of the card's height, up to 26, and fixed at 20 on cards lower than 60: a
    // height of 66 gives 22 and 90 gives 26. The jmin calls below keep a narrow card from handing
    // out more width than the row has.
    const auto rowHeight = getHeight() < 60 ? 20 : juce::jmin (getHeight() / 3, 26);
    auto row = area.removeFromBottom (juce::jmin (rowHeight, area.getHeight()));
    const auto buttonWidth = juce::jlimit (18, 24, rowHeight);

    previousModelButton.setBounds (row.removeFromLeft (juce::jmin (buttonWidth, row.getWidth())));
    row.removeFromLeft (juce::jmin (4, row.getWidth()));
    nextModelButton.setBounds (row.removeFromRight (juce::jmin (buttonWidth, row.getWidth())));
    row.removeFromRight (juce::jmin (4, row.getWidth()));
    modelPicker.setBounds (row);
}
} // namespace kelo::ui
