/*
 * Runs the filter slot strip: it owns the cards, decides which page of four is shown and passes
 * user actions on to the owner's callbacks. Selection, active count and page start are shared
 * state: setSelectedSlot and setActiveSlotCount limit them, movePageTo changes the page, and
 * updatePageLabel brings the page start back into range and refreshes the navigation. resized()
 * turns that state into bounds and visibility, so a page change has to end in a layout. The
 * setters called by the owner do not fire the slot callbacks, which lets the owner answer a
 * callback by setting the same value again.
 */
#include "ui/kelo/performance/SlotStripComponent.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/performance/SlotCard.h"

namespace kelo::ui
{
namespace
{
void styleStripButton (juce::TextButton& button, const juce::String& tooltip)
{
    button.setTooltip (tooltip);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff1a2434));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff234569));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffe8eef2));
}

struct BankAction
{
    int id;
    const char* action;
};

// Maps the menu's item ids to the action names sent to onBankAction. Id 1 is left out because it
// is the resting entry; a new menu item needs a row here with the same id.
constexpr BankAction bankActions[] = { { 2, "randomize" }, { 3, "swap12" }, { 4, "clearAll" }, { 5, "copyAll" } };
} // namespace

SlotStripComponent::SlotStripComponent()
{
    bankMenu.addItem ("Manage Banks", 1);
    bankMenu.addSeparator();
    bankMenu.addItem ("Randomize", 2);
    bankMenu.addItem ("Swap 1/2", 3);
    bankMenu.addItem ("Clear All", 4);
    bankMenu.addItem ("Copy All", 5);
    bankMenu.setSelectedId (1, juce::dontSendNotification);
    bankMenu.onChange = [this] { bankMenuChanged(); };

    styleStripButton (previousPageButton, "Show the previous four filter slots.");
    styleStripButton (nextPageButton, "Show the next four filter slots.");
    styleStripButton (customFilterButton, "Open the custom filter shape editor.");
    previousPageButton.setEnabled (false);
    nextPageButton.setEnabled (false);
    // Clearing the low two bits rounds down to a page start, so 4 goes back to 0. The next button
    // likewise takes 0 to 4, and movePageTo stops it at the last page.
    previousPageButton.onClick = [this] { movePageTo (firstVisibleSlot < 5 ? 0 : ((firstVisibleSlot - 4) & ~3)); };
    nextPageButton.onClick = [this] { movePageTo (firstVisibleSlot < -3 ? 0 : ((firstVisibleSlot + 4) & ~3)); };
    customFilterButton.onClick = [this]
    {
        if (onCustomFilter)
            onCustomFilter (customFilterButton);
    };

    pageLabel.setJustificationType (juce::Justification::centred);
    pageLabel.setColour (juce::Label::textColourId, juce::Colour (0xffa4b1ba));
    pageLabel.setFont (makeFont ("Avenir Next", 10.0f, juce::Font::bold));

    for (auto* child : std::initializer_list<juce::Component*> { &bankMenu, &previousPageButton, &nextPageButton, &pageLabel, &customFilterButton })
        addAndMakeVisible (*child);

    for (int i = 0; i < numSlots; ++i)
    {
        // The callbacks look up the strip's own handlers when they fire, so the owner can bind
        // those after construction and may leave them empty.
        auto card = std::make_unique<SlotCard> (i);
        card->setActive (i < activeSlotCount);
        card->onSlotClicked = [this] (int slot)
        {
            // The strip updates its own selection first, so the owner already sees the new slot
            // from getSelectedSlot() inside the callback.
            setSelectedSlot (slot);
            if (onSlotSelected)
                onSlotSelected (slot);
        };
        card->onModelChosen = [this] (int slot, int modelId)
        {
            if (onSlotModelChosen)
                onSlotModelChosen (slot, modelId);
        };
        card->onAssign = [this] (int slot) { if (onSlotAssign) onSlotAssign (slot); };
        card->onClear = [this] (int slot) { if (onSlotClear) onSlotClear (slot); };
        card->onCopy = [this] (int slot) { if (onSlotCopy) onSlotCopy (slot); };
        card->onPaste = [this] (int slot) { if (onSlotPaste) onSlotPaste (slot); };
        addChildComponent (*card);
        card->setVisible (i < 4);
        // The component tree holds a plain pointer; ownership goes to cards. The array must be
        // full before setSelectedSlot below, which dereferences every card.
        cards[(size_t) i] = std::move (card);
    }

    updatePageLabel();
    setSelectedSlot (0);
    setDockTab (DockTab::filterBanks);
}

// The cards go first so their call-outs close while the strip is still whole.
SlotStripComponent::~SlotStripComponent()
{
    // Left to the implicit member order, modelIds and modelNames, declared after cards, would be
    // destroyed before the cards.
    for (auto& card : cards)
        card.reset();
}

// First slot of the last page: 0 for up to four active slots, 4 for five or more. With 5 active, 4
// & ~3 is 4; with 8, 7 & ~3 is also 4.
int SlotStripComponent::lastPageStart() const
{
    if (activeSlotCount < 5)
        return 0;
    return (juce::jlimit (4, 8, activeSlotCount) - 1) & ~3;
}

// Limits the start from above; the lower limit is applied by updatePageLabel. The selection is
// left alone, so paging can move the selected card out of view.
void SlotStripComponent::movePageTo (int start)
{
    start = juce::jmin (lastPageStart(), start);
    if (start == firstVisibleSlot)
    {
        updatePageLabel();
        return;
    }

    firstVisibleSlot = start;
    updatePageLabel();
    resized();
    repaint();
}

void SlotStripComponent::bankMenuChanged()
{
    juce::String action;
    for (const auto& entry : bankActions)
        if (entry.id == bankMenu.getSelectedId())
            action = entry.action;

    // The id has been read by now, so the menu can return to its resting entry. Doing this
    // silently avoids a second onChange, and doing it before the callback means the same action
    // can be picked again.
    bankMenu.setSelectedId (1, juce::dontSendNotification);
    if (action.isNotEmpty() && onBankAction)
        onBankAction (action);
}

void SlotStripComponent::setModelChoices (const juce::StringArray& names, const std::vector<int>& ids)
{
    modelNames = names;
    modelIds = ids;
    for (auto& card : cards)
        card->setModelChoices (modelNames, modelIds);
}

void SlotStripComponent::setModelChoices (const juce::StringArray& names, const juce::Array<int>& ids)
{
    setModelChoices (names, std::vector<int> (ids.begin(), ids.end()));
}

void SlotStripComponent::setSlotModel (int slot, int modelId)
{
    // A slot out of range is ignored here, whereas getCard() limits it to the nearest card.
    if (juce::isPositiveAndBelow (slot, numSlots))
        cards[(size_t) slot]->setCurrentModel (modelId);
}

void SlotStripComponent::setSlotModelName (int slot, const juce::String& path)
{
    if (! juce::isPositiveAndBelow (slot, numSlots))
        return;

    // Keeps the part after the last separator, so "Analog / Ladder" shows as "Ladder". A path with
    // no separator, or with nothing after it, is shown whole. The card's currentModelId, which
    // decides the badge and sketch, is not touched.
    auto name = path.fromLastOccurrenceOf (" / ", false, false).trim();
    if (! path.contains (" / ") || name.isEmpty())
        name = path.trim();

    auto& card = *cards[(size_t) slot];
    card.modelName = name;
    card.repaint();
}

void SlotStripComponent::setCustomFilterCurves (const std::array<float, 64>& curveA, const std::array<float, 64>& curveB)
{
    for (int i = 0; i < numSlots; ++i)
    {
        cards[(size_t) i]->customCurve = i < 4 ? curveA : curveB;
        cards[(size_t) i]->repaint();
    }
}

void SlotStripComponent::setCustomFilterCurve (const std::array<float, 64>& curve)
{
    setCustomFilterCurves (curve, curve);
}

// With 6 active slots, a request for slot 7 selects slot 5 and brings up the page starting at 4. A
// count of zero still leaves slot 0 selected.
void SlotStripComponent::setSelectedSlot (int slot)
{
    selectedSlot = juce::jlimit (0, juce::jmax (activeSlotCount, 1) - 1, slot);

    if (selectedSlot < firstVisibleSlot || selectedSlot > firstVisibleSlot + 3)
        movePageTo (selectedSlot & ~3);

    for (int i = 0; i < numSlots; ++i)
    {
        cards[(size_t) i]->selected = (i == selectedSlot);
        cards[(size_t) i]->repaint();
    }

    updatePageLabel();
}

void SlotStripComponent::setActiveSlotCount (int count)
{
    if (count == activeSlotCount)
        return;

    // Stored before the calls below because both the selection limit and lastPageStart() read it.
    // Going from 8 to 4 with slot 6 selected moves the selection to 3 and the page to 0.
    activeSlotCount = count;
    for (int i = 0; i < numSlots; ++i)
        cards[(size_t) i]->setActive (i < count);

    setSelectedSlot (juce::jmin (selectedSlot, count - 1));
    movePageTo (juce::jmax (0, firstVisibleSlot & ~3));
}

void SlotStripComponent::setDockTab (DockTab tab)
{
    if (tab == dockTab)
        return;

    dockTab = tab;
    // Runs before resized(), so inside this callback the routing and count box areas still
    // describe the previous view.
    if (onDockTabChanged)
        onDockTabChanged (tab);
    resized();
    repaint();
}

// Also corrects firstVisibleSlot, so it is more than a text update. With 6 active slots and the
// page at 4 the label reads "Filters 5-6" and the next button is disabled.
void SlotStripComponent::updatePageLabel()
{
    firstVisibleSlot = juce::jmax (0, juce::jmin (firstVisibleSlot, lastPageStart()));
    const auto first = juce::jmin (firstVisibleSlot + 1, activeSlotCount);
    const auto last = juce::jmin (firstVisibleSlot + 4, activeSlotCount);
    pageLabel.setText ("Filters " + juce::String (first) + "-" + juce::String (last), juce::dontSendNotification);
    previousPageButton.setEnabled (firstVisibleSlot > 0);
    nextPageButton.setEnabled (firstVisibleSlot < lastPageStart());
}

// These values last until the next resized(), which computes both areas again.
void SlotStripComponent::setHeaderBoxAreas (juce::Rectangle<int> routing, juce::Rectangle<int> count)
{
    routingBoxArea = routing;
    countBoxArea = count;
}

// Cuts strips off one rectangle, so the order of the removals is the layout. Title, header band,
// menu, bottom row and their gaps take 140 px together with the margins: a strip 440 px high
// leaves 300 for the cards, with a gap of 8 and cards 146 high.
void SlotStripComponent::resized()
{
    auto area = juce::Rectangle<int> (10, 8, juce::jmax (getWidth() - 20, 0), juce::jmax (getHeight() - 16, 0));
    const auto innerWidth = area.getWidth();
    area.removeFromTop (16);
    auto headerBand = area.removeFromTop (28);
    area.removeFromTop (8);

    // Comes first because the card loop below relies on a page start that is in range.
    updatePageLabel();

    const auto filterBanks = dockTab == DockTab::filterBanks;
    for (auto* child : std::initializer_list<juce::Component*> { &bankMenu, &previousPageButton, &nextPageButton, &pageLabel, &customFilterButton })
        child->setVisible (filterBanks);

    if (! filterBanks)
    {
        // Empty areas tell the owner that there is no place for its two boxes in this view.
        routingBoxArea = countBoxArea = {};
        for (auto* child : std::initializer_list<juce::Component*> { &bankMenu, &previousPageButton, &nextPageButton, &pageLabel, &customFilterButton })
            child->setBounds ({});
        for (auto& card : cards)
        {
            card->setVisible (false);
            card->setBounds ({});
        }
        return;
    }

    const auto halfWidth = juce::jmax (0, (headerBand.getWidth() - 8) / 2);
    routingBoxArea = headerBand.removeFromLeft (halfWidth);
    headerBand.removeFromLeft (8);
    countBoxArea = headerBand.removeFromLeft (halfWidth);

    bankMenu.setBounds (area.removeFromTop (28));
    area.removeFromTop (8);

    auto bottomRow = area.removeFromBottom (juce::jmin (area.getHeight(), 28));
    area.removeFromBottom (8);
    const auto pageButtonWidth = juce::jmax (bottomRow.getHeight(), 20) + 6;
    previousPageButton.setBounds (bottomRow.removeFromLeft (pageButtonWidth));
    bottomRow.removeFromLeft (6);
    nextPageButton.setBounds (bottomRow.removeFromLeft (pageButtonWidth));
    bottomRow.removeFromLeft (8);
    // The fixed 112 meets the one-third rule exactly at 336, so the button does not jump in size
    // there; the cap of 160 applies from 480.
    customFilterButton.setBounds (bottomRow.removeFromRight (innerWidth < 336 ? 112 : juce::jmin (innerWidth / 3, 160)));
    bottomRow.removeFromRight (8);
    pageLabel.setBounds (bottomRow);

    const auto cardAreaHeight = area.getHeight();
    const auto gap = cardAreaHeight < 250 ? 4 : (cardAreaHeight < 300 ? 6 : 8);
    const auto cardWidth = juce::jmax ((innerWidth - gap) / 2, 1);
    const auto cardHeight = juce::jmax ((cardAreaHeight - gap) / 2, 1);
    // The first page places four cards even with fewer active slots; the second stops at the
    // active count, so with 6 active only slots 4 and 5 get bounds.
    const auto placedEnd = juce::jmin (juce::jlimit (4, 8, activeSlotCount), firstVisibleSlot + 4);

    for (int i = 0; i < numSlots; ++i)
    {
        auto& card = *cards[(size_t) i];
        const auto onPage = i >= firstVisibleSlot && i < firstVisibleSlot + 4 && (i < 4 || i < activeSlotCount);
        card.setVisible (onPage);
        if (! onPage || i >= placedEnd)
        {
            card.setBounds ({});
            continue;
        }

        // Cells fill row by row: slot 6 on the second page is cell 2, the left column of the lower
        // row.
        const auto cell = i - firstVisibleSlot;
        card.setBounds (area.getX() + (cell % 2) * (cardWidth + gap), area.getY() + (cell / 2) * (cardHeight + gap), cardWidth, cardHeight);
    }
}

// Draws just the panel and its title; the cards and controls are child components and paint
// themselves on top. The title's 14 px sit inside the 16 px that resized() keeps clear at the top.
void SlotStripComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto panel = juce::Rectangle<float> (0.6f, 0.6f, juce::jmax (w - 1.2f, 0.0f), juce::jmax (h - 1.2f, 0.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x90111722), panel.getTopLeft(), juce::Colour (0x800c1018), panel.getBottomRight(), false));
    g.fillRoundedRectangle (panel, 8.0f);

    g.setColour (juce::Colour (0xffacb8c0));
    g.setFont (makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.drawText (dockTab == DockTab::filterBanks ? "FILTER BANKS" : "MODULATORS",
                juce::Rectangle<int> (10, 8, juce::jmax (getWidth() - 20, 0), juce::jmin (juce::jmax (getHeight() - 16, 0), 14)),
                juce::Justification::centredLeft, true);
}
} // namespace kelo::ui
