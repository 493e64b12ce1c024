// The dock's destination list: one row per listed destination, the picker of the destinations
// not yet listed, and the grouped destination fill every destination combo box uses.
#include "ui/editor/modulation/ModDestinationRows.h"

#include "ui/editor/ButtonColours.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/DestinationIds.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteTexts.h"
#include "ui/editor/readouts/DestinationName.h"

#include <algorithm>

namespace tavo::ui
{
// A destination is listed only under a heading equal to its category name, so a category missing
// here would drop its destinations from every grouped list.
const std::array<const char*, 10> destinationGroupHeadings { "LFO",       "Filter", "Drive",  "Stereo",        "Low End",
                                                             "Sidechain", "Macros", "Buses",  "Matrix Routes", "Other" };

namespace
{
    constexpr int numDestinations = 193;   // "None" and 192 destinations

    constexpr TextButtonColours nameButtonColours { 0xff1a2434, 0xff234569, 0xffe8eef2, 0xffd9f3ff };
    constexpr TextButtonColours removeButtonColours { 0xff2b1a28, 0xff5a213f, 0xffe9d8e5, 0xffffecf6 };

    // Adds destination j (1..192) under the heading its group names, the heading once before the
    // first entry of each group, for every j the filter keeps.
    template <typename Keep>
    void addGroupedDestinations (juce::ComboBox& box, Keep keep)
    {
        // Goes through all destinations once per heading. The groups therefore follow the heading
        // order, and within a group the ids ascend.
        for (const auto* heading : destinationGroupHeadings)
        {
            auto headingAdded = false;
            for (int j = 1; j < numDestinations; ++j)
            {
                if (modDestinationCategoryName (j) != heading || ! keep (j))
                    continue;
                // Added only when a first entry is certain, so a group whose destinations are all
                // filtered out leaves no bare heading.
                if (! headingAdded)
                {
                    box.addSectionHeading (heading);
                    headingAdded = true;
                }
                box.addItem (destinationName (j), j + 1);
            }
        }
    }
} // namespace

ModDestinationRow::~ModDestinationRow() = default;

// At 200 by 38 the remove button takes x 160 to 200 with a 1 pixel margin above and below, and the
// name button takes the first 152 pixels, leaving a gap of 8. Below 40 pixels the remove button
// gets the whole width and the name button none.
void ModDestinationRow::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto removeWidth = std::min (w, 40);
    removeButton.setBounds (w - removeWidth, 1, std::max (removeWidth, 0), std::max (h - 2, 0));
    const auto rest = w - removeWidth;
    nameButton.setBounds (0, 0, rest - std::min (rest, 8), h);
}

void fillDestinationCombo (juce::ComboBox& box)
{
    box.addItem (destinationName (0), 1);
    // Time and pitch destinations are left out here only; the dock's picker filters by what is
    // already listed instead.
    addGroupedDestinations (box, [] (int j) { return ! isTimePitchName (destinationName (j)); });
}
} // namespace tavo::ui

using tavo::ui::ModDestinationRow;

namespace
{
constexpr int minimumListWidth = 130, listWidthMargin = 10;
using tavo::ui::destinationTab;
using tavo::ui::infoTab;
using tavo::ui::sourceTab;

// Drops "None" and out-of-range numbers from the rows while leaving the dock's own list untouched.
// Order and duplicates are kept.
std::vector<int> listedRows (const std::vector<int>& destinations)
{
    std::vector<int> rows;
    for (auto d : destinations)
        if (d >= 1 && d <= 192)
            rows.push_back (d);
    return rows;
}
} // namespace

// Ends in one of three ways: the same destinations are only laid out again, a rebuild asked for
// during a row's click is put off, and otherwise all rows are made anew.
void TAVOAudioProcessorEditor::rebuildModDestinationRows()
{
    auto& rows = dock.destinationRows;
    const auto wanted = listedRows (dockDestinations);
    // A viewport 300 wide gives rows of 290. One that has no width yet counts as 130 and gives
    // 120.
    const auto rowWidth = std::max (dock.destinationViewport.getWidth(), minimumListWidth) - listWidthMargin;

    // This form of std::equal also compares the lengths, so a row added or removed at the end
    // counts as a change.
    const auto sameRows = std::equal (wanted.begin(), wanted.end(), rows.begin(), rows.end(),
                                      [] (int d, const std::unique_ptr<ModDestinationRow>& row) { return row->destinationIndex == d; });

    if (sameRows)
    {
        // The rows stay; only their width may have changed.
        auto y = 0;
        for (auto& row : rows)
        {
            row->setBounds (0, y, rowWidth, tavo::ui::destinationRowHeight);
            y += tavo::ui::destinationRowPitch;
        }
        placeRowsContainer (rowWidth, y);
        return;
    }

    // A row's click handler is still running: deleting its row now would pull the handler from
    // under itself. The rebuild follows once the click has returned.
    if (rowCallbackDepth > 0)
    {
        rowRebuildPending = true;
        return;
    }

    recreateModDestinationRows (wanted, rowWidth);
}

// Destroys every existing row, so it must not run inside a row button's own handler.
// rebuildModDestinationRows checks this before calling.
void TAVOAudioProcessorEditor::recreateModDestinationRows (const std::vector<int>& destinations, int rowWidth)
{
    auto& rows = dock.destinationRows;
    auto& container = dock.destinationContent;

    // Deleting a row component also takes it out of its parent. The loop below then detaches
    // whatever else is still in the container, from the back so that the remaining indices stay
    // valid.
    rows.clear();
    for (int i = container.getNumChildComponents(); --i >= 0;)
        container.removeChildComponent (i);

    auto y = 0;
    for (auto d : destinations)
    {
        auto row = std::make_unique<ModDestinationRow> (d);
        row->addAndMakeVisible (row->nameButton);
        row->addAndMakeVisible (row->removeButton);

        auto& remove = row->removeButton;
        remove.setButtonText ("x");
        remove.setTooltip ("Remove destination from this dock list.");
        tavo::ui::applyColours (remove, tavo::ui::removeButtonColours);

        const auto name = tavo::ui::destinationName (d);
        auto& nameButton = row->nameButton;
        nameButton.setButtonText (name);
        nameButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        tavo::ui::applyColours (nameButton, tavo::ui::nameButtonColours);
        nameButton.setTooltip ("Drop a source here to assign modulation to " + name + ".");

        // Goes through runRowCallback so that a rebuild caused by the selection waits until this
        // handler has returned.
        nameButton.onClick = [this, d] { runRowCallback ([this, d] { selectDestinationRow (d); }); };

        // The removal rebuilds the rows, which deletes this button and its handler: it runs
        // after the click has returned, and not at all once the editor is gone.
        remove.onClick = [safeEditor = juce::Component::SafePointer<TAVOAudioProcessorEditor> (this), d]
        {
            juce::MessageManager::callAsync ([safeEditor, d]
            {
                if (auto* editor = safeEditor.getComponent())
                    editor->removeDestinationRow (d);
            });
        };

        container.addAndMakeVisible (*row);
        row->setBounds (0, y, rowWidth, tavo::ui::destinationRowHeight);
        rows.push_back (std::move (row));
        // After three rows y is 138, three pitches of 46, which becomes the container's height.
        y += tavo::ui::destinationRowPitch;
    }

    placeRowsContainer (rowWidth, y);
}

// The container follows its viewport: while the layout hides the list it stays hidden, with no
// size, and it comes back with the list.
void TAVOAudioProcessorEditor::placeRowsContainer (int rowWidth, int rowsHeight)
{
    auto& container = dock.destinationContent;
    if (! dock.destinationViewport.isVisible())
        return;

    container.setVisible (true);
    container.setBounds (0, 0, rowWidth, std::max (rowsHeight, 2));
}

// Counts how deep row handlers are nested, which is how rebuildModDestinationRows knows that a row
// is in use. Only the outermost call posts the delayed rebuild, and even then through the message
// queue, because the button's click is still on the stack here.
void TAVOAudioProcessorEditor::runRowCallback (const std::function<void()>& callback)
{
    ++rowCallbackDepth;
    callback();
    --rowCallbackDepth;

    if (rowCallbackDepth == 0 && rowRebuildPending)
    {
        // Cleared before posting, so several requests during one click lead to a single rebuild.
        rowRebuildPending = false;
        juce::MessageManager::callAsync ([safeEditor = juce::Component::SafePointer<TAVOAudioProcessorEditor> (this)]
        {
            if (auto* editor = safeEditor.getComponent())
                editor->rebuildModDestinationRows();
        });
    }
}

void TAVOAudioProcessorEditor::selectDestinationRow (int destination)
{
    dockSelectedDestination = destination;
    // With the rack collapsed on the modulators page, a click opens the destination tab. Elsewhere
    // the tab stays as it is, except that the info tab gives way to the source tab.
    if (! rackExpanded && getCurrentPage() == modulatorsPageIndex)
        dockTab = destinationTab;
    else if (dockTab == infoTab)
        dockTab = sourceTab;

    refreshModulationInspector();
    reportDockFocus (tavo::ui::destinationName (destination), tavo::ui::destinationParameterId (destination));
}

void TAVOAudioProcessorEditor::removeDestinationRow (int destination)
{
    const auto entry = std::find (dockDestinations.begin(), dockDestinations.end(), destination);
    // Two quick clicks can queue two removals; the later one may find its destination gone and
    // then changes nothing.
    if (entry == dockDestinations.end())
        return;

    dockDestinations.erase (entry);
    // The selection moves to the first remaining entry: removing the selected 12 from {12, 40}
    // selects 40. With nothing left it becomes -1.
    if (dockSelectedDestination == destination)
        dockSelectedDestination = dockDestinations.empty() ? -1 : dockDestinations.front();

    rebuildModDestinationRows();
    // The removed destination has to reappear in the picker, which lists only what the dock does
    // not.
    rebuildModDestinationFilter();
    refreshModulationInspector();
}

void TAVOAudioProcessorEditor::rebuildModDestinationFilter()
{
    auto& picker = dock.destinationGroupBox;
    // Read before the box is cleared, since clearing loses the selection.
    const auto remembered = picker.getSelectedId();
    picker.clear (juce::dontSendNotification);

    const auto notListed = [this] (int j)
    { return std::find (dockDestinations.begin(), dockDestinations.end(), j) == dockDestinations.end(); };
    tavo::ui::addGroupedDestinations (picker, notListed);

    const auto hasItems = picker.getNumItems() > 0;
    // The placeholder's id 1 cannot clash with a real entry, as destinations start at 1 and so
    // their ids at 2. It goes in after hasItems is taken, so it does not enable the box.
    if (! hasItems)
        picker.addItem ("All mapped", 1);

    picker.setEnabled (hasItems);
    dock.addDestinationButton.setEnabled (hasItems);
    const auto keepsRemembered = hasItems && picker.indexOfItemId (remembered) >= 0;
    // The earlier choice survives if it is still on offer; otherwise the first entry is selected,
    // which is the placeholder when there is nothing to pick.
    picker.setSelectedId (keepsRemembered ? remembered : picker.getItemId (0), juce::dontSendNotification);
}

bool TAVOAudioProcessorEditor::isActiveRouteOfSource (int routeNumber, int source) const
{
    if (routeNumber < 1 || routeNumber > 48)
        return false;
    // Parameter names count routes from 1, while getRouteSourceIndex takes them from 0: route 5
    // reads "modOn5" and index 4.
    const auto n = juce::String (routeNumber);
    return tavo::ui::readPlainValue (parameterState, "modOn" + n) > 0.5f
           && getRouteSourceIndex (routeNumber - 1, false) == source
           && (int) tavo::ui::readPlainValue (parameterState, "modDst" + n) >= 1;
}
