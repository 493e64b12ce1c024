/*
 * Offers the selected route's settings as popup menus and writes the choice back to that route's
 * row of controls. The build methods read the row's combo boxes and sliders to set ticks and
 * enabled states, and give each entry an id that encodes what it does. The show methods open a
 * menu without waiting; its result arrives later through blueprintMenuResultHandler.
 * applyBlueprintMenuChoice then decodes the id by value or range, changes the controls and
 * refreshes the views. The row controls are the shared state, so the ids and preset tables must
 * mean the same to the builders and the decoder.
 */
#include "ui/kelo/matrix/MatrixPanel.h"

#include "ui/kelo/ModulationNameTables.h"
#include "ui/kelo/matrix/RouteSelectorItems.h"

#include <cmath>

// The blueprint's node and canvas menus and the one handler of their choices.
namespace kelo::ui
{
namespace
{
    // Ids ending in Base start a band, and an entry's id is the base plus its index. The decoder
    // tests these bands as ranges, so they must not overlap: source names have 1000 to 1999,
    // curves 4000 to 4099, and the five range presets end at 6504, just before swapRangeItem. No
    // id may be 0, which PopupMenu reports when a menu is dismissed.
    enum MenuId
    {
        bypassItem = 1,
        newRouteItem = 2,
        duplicateItem = 3,
        resetNodesItem = 4,
        clearNodeItem = 5,
        openNodeItem = 6,
        clearRouteItem = 7,
        sourceBase = 1000,
        viaBase = 2000,
        destinationBase = 3000,
        curveBase = 4000,
        curveAmountBase = 4100,
        polarityBase = 5000,
        depthModeBase = 5100,
        amountBase = 6000,
        rangeBase = 6500,
        swapRangeItem = 6505,
        slewBase = 7000,
        viaMacroItem = 8100,
        viaBusItem = 8101,
        sCurveItem = 8200,
        quantizeItem = 8201,
        invertItem = 8202,
        middleRangeItem = 8300,
        smoothSlewItem = 8400,
    };

    // Values and texts are matched by index, and the index is also the offset from amountBase. The
    // negative presets must start at index 4, where the node menu puts its separator.
    constexpr double amountPresets[] { 0.0, 0.25, 0.5, 1.0, -0.25, -0.5, -1.0 };
    constexpr const char* amountTexts[] { "Off 0%", "+25%", "+50%", "+100%", "-25%", "-50%", "-100%" };
    // Entry k of the minimums, maximums and texts describes one preset; index 3 sets 0.25 to 0.75.
    constexpr double rangeMinimums[] { 0.0, 0.0, 0.5, 0.25, 0.4 };
    constexpr double rangeMaximums[] { 1.0, 0.5, 1.0, 0.75, 0.6 };
    constexpr const char* rangeTexts[] { "Full 0-100%", "Bottom Half 0-50%", "Top Half 50-100%", "Middle 25-75%", "Tight 40-60%" };
    constexpr double slewPresets[] { 0.0, 5.0, 20.0, 80.0, 250.0 };
    constexpr const char* slewTexts[] { "Off 0 ms", "Tight 5 ms", "Smooth 20 ms", "Soft 80 ms", "Slow 250 ms" };
    constexpr const char* curveAmountTexts[] { "0%", "25%", "50%", "75%", "100%" };

    constexpr const char* sourceGroups[] { "LFO", "ENV", "Sequencers", "Triggers", "Sidechain", "Macros",
                                           "Buses", "Filter", "Processors", "MIDI", "Other" };
    constexpr const char* destinationGroups[] { "Filter", "Drive", "Stereo", "Sidechain", "LFO",
                                                "Macros", "Buses", "Matrix Routes", "Low End", "Other" };

    constexpr double tickTolerance = 0.001;
    // Slew values are in milliseconds, so their ticks allow a wider difference than the 0 to 1
    // settings: 20.05 still ticks the 20 ms preset.
    constexpr double slewTickTolerance = 0.1;

    bool near (double value, double target, double tolerance = tickTolerance) { return std::abs (value - target) < tolerance; }

    // A preset's tick: the ends of a range tick on the far side of the tolerance, the middle
    // values within it.
    bool presetTicked (double value, double preset, double low, double high)
    {
        // With low 0 and high 1, a value of 0.0004 ticks the 0 preset, 0.2495 the 0.25 one and
        // 0.9995 the 1 preset.
        if (preset <= low)
            return value < low + tickTolerance;
        if (preset >= high)
            return value > high - tickTolerance;
        return near (value, preset);
    }

    // Turns a combo box id, which counts from 1, into an index into the name list: id 5 gives 4.
    // Id 1 gives 0, and so does id 0, which JUCE returns when nothing is selected.
    int numberOfSelection (const juce::ComboBox& box)
    {
        const auto id = box.getSelectedId();
        return id < 2 ? 0 : id - 1;
    }

    juce::PopupMenu::Item item (int id, const juce::String& text, bool enabled, bool ticked = false)
    {
        juce::PopupMenu::Item i (text);
        i.itemID = id;
        i.isEnabled = enabled;
        i.isTicked = ticked;
        return i;
    }

    // Lists the names under their group headings, in the order of the groups array. Ids come from
    // a name's place in the full list, not its place in the menu, so regrouping does not change
    // what a choice means. Index 0 is offered separately as "None", so the search starts at 1. A
    // name whose heading matches no group is not listed.
    template <size_t N, typename Heading>
    void addGroupedNames (juce::PopupMenu& menu, const juce::String& header, const juce::StringArray& names, const char* const (&groups)[N],
                          Heading heading, int base, int selected)
    {
        menu.addSectionHeader (header);
        menu.addItem (item (base, "None", true, selected == 0));
        menu.addSeparator();
        for (const auto* group : groups)
        {
            auto headed = false;
            for (int n = 1; n < names.size(); ++n)
            {
                if (heading (n) != group)
                    continue;
                // The heading is added with the group's first name, so a group without names
                // leaves no empty section.
                if (! headed)
                {
                    menu.addSectionHeader (group);
                    headed = true;
                }
                menu.addItem (item (base + n, names[n], true, selected == n));
            }
        }
    }
}

// Prefers a slot that has not been revealed; failing that, it takes the first revealed route that
// is switched off. The selected route is skipped, as choosing it again would not give the user
// another route. Returns -1 when neither exists, which disables "New Route".
int MatrixPanel::findFreeRouteSlot() const
{
    if (const auto free = findUnrevealedRouteSlot(); free >= 0)
        return free;
    for (int j = 0; j < numRoutes; ++j)
        if (j != selectedRoute && ! rows[j]->enableToggle.getToggleState())
            return j;
    return -1;
}

// Returns the lowest slot not yet revealed, or -1. Duplicating relies on this stricter search,
// while "New Route" may also fall back to a switched-off slot.
int MatrixPanel::findUnrevealedRouteSlot() const
{
    for (int j = 0; j < numRoutes; ++j)
        if (! revealedRoutes[(size_t) j])
            return j;
    return -1;
}

// Ids follow the list order from firstId, and the decoder turns them back into box ids by that
// offset. Callers pass numberOfSelection as the ticked index, so a box with nothing selected ticks
// the first entry.
void MatrixPanel::addChoiceSection (juce::PopupMenu& menu, const juce::String& title, const juce::StringArray& names, int firstId,
                                    int tickedIndex)
{
    menu.addSectionHeader (title);
    for (int i = 0; i < names.size(); ++i)
        menu.addItem (item (firstId + i, names[i], true, i == tickedIndex));
}

juce::PopupMenu MatrixPanel::buildBlueprintCanvasMenu() const
{
    const auto* row = selectedRow();
    const auto hasRoute = row != nullptr;
    // "New Route" depends on a free slot alone, so it stays available with no route selected; the
    // other entries need a row to act on.
    const auto free = findFreeRouteSlot();

    juce::PopupMenu menu;
    if (hasRoute)
        menu.addItem (item (bypassItem, row->enableToggle.getToggleState() ? "Bypass Route" : "Activate Route", true));
    menu.addItem (item (newRouteItem, "New Route", free >= 0));
    menu.addItem (item (duplicateItem, "Duplicate Route", hasRoute && findUnrevealedRouteSlot() >= 0));
    menu.addItem (item (resetNodesItem, "Reset Processing Nodes", hasRoute));
    menu.addItem (item (clearRouteItem, "Clear Route", hasRoute));
    menu.addSeparator();
    menu.addSectionHeader ("Add Processing Node");
    // These shortcuts set a node to a fixed value and are decoded one by one, so their ids lie
    // outside the preset bands.
    const std::pair<int, const char*> nodes[] {
        { viaMacroItem, "Via Macro 1" },       { viaBusItem, "Via BUS1" },           { sCurveItem, "S-Curve Shaper" },
        { quantizeItem, "Quantize Shaper" },   { invertItem, "Invert Shaper" },      { middleRangeItem, "Middle Range 25-75%" },
        { smoothSlewItem, "Smooth Slew 20 ms" },
    };
    for (const auto& [id, text] : nodes)
        menu.addItem (item (id, text, hasRoute));
    return menu;
}

juce::PopupMenu MatrixPanel::buildBlueprintNodeMenu (int stage) const
{
    juce::PopupMenu menu;
    const auto* row = selectedRow();
    // With no selected row there is nothing to read ticks from, so the menu comes back empty;
    // showBlueprintNodeMenu checks for this before opening one.
    if (row == nullptr)
        return menu;
    const auto& R = *row;

    menu.addItem (item (bypassItem, R.enableToggle.getToggleState() ? "Bypass Route" : "Activate Route", true));
    menu.addItem (item (newRouteItem, "New Route", findFreeRouteSlot() >= 0));
    menu.addItem (item (duplicateItem, "Duplicate Route", findUnrevealedRouteSlot() >= 0));
    menu.addItem (item (resetNodesItem, "Reset Processing Nodes", true));
    menu.addItem (item (clearNodeItem, "Clear This Node", true));
    menu.addItem (item (openNodeItem, "Open Node in Matrix", true));
    menu.addItem (item (clearRouteItem, "Clear Route", true));
    menu.addSeparator();

    // The common entries above apply to the whole route or the clicked node; the section below
    // depends on the stage. Stages 0 to 6 have their own cases and the default is the destination,
    // in the same order as the clear-node switch in applyBlueprintMenuChoice.
    switch (clampRouteStage (stage))
    {
        case 0:
            addGroupedNames (menu, "Source", modulationSourceNames, sourceGroups, sourceGroupHeading, sourceBase, numberOfSelection (R.sourceBox));
            break;
        case 1:
            addGroupedNames (menu, "Via", modulationSourceNames, sourceGroups, sourceGroupHeading, viaBase, numberOfSelection (R.viaBox));
            break;
        case 2:
        {
            addChoiceSection (menu, "Curve", routeCurveNames, curveBase, numberOfSelection (R.curveSelector));
            menu.addSeparator();
            menu.addSectionHeader ("Curve Amount");
            const auto value = R.curveAmountSlider.getValue();
            // Presets are k * 0.25, and the decoder repeats the same formula, so entry 3 means
            // 0.75 in both places.
            for (int k = 0; k < 5; ++k)
                menu.addItem (item (curveAmountBase + k, curveAmountTexts[k], true, presetTicked (value, k * 0.25, 0.0, 1.0)));
            break;
        }
        case 3:
        {
            addChoiceSection (menu, "Polarity / Mode", routePolarityNames, polarityBase, numberOfSelection (R.polaritySelector));
            menu.addSeparator();
            menu.addSectionHeader ("Depth Mode");
            const auto id = R.depthModeSelector.getSelectedId();
            menu.addItem (item (depthModeBase, "Depth (Norm)", true, id == 1));
            menu.addItem (item (depthModeBase + 1, "Amount (Abs)", true, id == 2));
            break;
        }
        case 4:
        {
            menu.addSectionHeader ("Amount");
            const auto amount = R.amountSlider.getValue();
            for (int k = 0; k < 7; ++k)
            {
                if (k == 4)
                    menu.addSeparator();
                const auto preset = amountPresets[k];
                // The amount runs below zero, so "Off" needs the absolute value: a plain upper
                // limit would tick it for negative amounts too. At the far ends one-sided tests
                // are enough: 0.9995 ticks +100% and -0.9995 ticks -100%.
                const auto ticked = k == 0 ? std::abs (amount) < tickTolerance
                                  : preset >= 1.0 ? amount > 1.0 - tickTolerance
                                  : preset <= -1.0 ? amount < -1.0 + tickTolerance
                                                   : near (amount, preset);
                menu.addItem (item (amountBase + k, amountTexts[k], true, ticked));
            }
            break;
        }
        case 5:
        {
            menu.addSectionHeader ("Range");
            const auto lo = R.minSlider.getValue(), hi = R.maxSlider.getValue();
            // Both ends must match for a tick. A range of 0 to 0.5 ticks "Bottom Half", while the
            // same range swapped, 0.5 to 0, ticks nothing.
            for (int k = 0; k < 5; ++k)
                menu.addItem (item (rangeBase + k, rangeTexts[k], true,
                                    presetTicked (lo, rangeMinimums[k], 0.0, 1.0) && presetTicked (hi, rangeMaximums[k], 0.0, 1.0)));
            menu.addSeparator();
            menu.addItem (item (swapRangeItem, "Swap Min / Max", true));
            break;
        }
        case 6:
        {
            menu.addSectionHeader ("Slew");
            const auto slew = R.slewSlider.getValue();
            // "Off" uses the narrow tolerance, so a slew of 0.05 ms does not tick it.
            for (int k = 0; k < 5; ++k)
                menu.addItem (item (slewBase + k, slewTexts[k], true, k == 0 ? slew < tickTolerance : near (slew, slewPresets[k], slewTickTolerance)));
            break;
        }
        default:
            addGroupedNames (menu, "Destination", modulationDestinationNames, destinationGroups, destinationGroupHeading, destinationBase,
                             numberOfSelection (R.destinationBox));
            break;
    }
    return menu;
}

// The menu result arrives after the show method has returned, when the panel may already be gone;
// the SafePointer then gives null and the choice is dropped. A node menu fixes its stage when it
// opens. The canvas menu passes no stage, so selectedStage is read when the choice arrives.
std::function<void (int)> MatrixPanel::blueprintMenuResultHandler (std::optional<int> nodeStage)
{
    return [safe = juce::Component::SafePointer<MatrixPanel> (this), nodeStage] (int result)
    {
        if (auto* panel = safe.getComponent())
            panel->applyBlueprintMenuChoice (result, nodeStage.value_or (panel->selectedStage));
    };
}

void MatrixPanel::showBlueprintCanvasMenu (juce::Point<int> screenPoint)
{
    // The one-unit target area places the menu at the click, and the parent component makes JUCE
    // show it inside the panel instead of in its own desktop window.
    buildBlueprintCanvasMenu().showMenuAsync (juce::PopupMenu::Options()
                                                  .withTargetScreenArea ({ screenPoint.x, screenPoint.y, 1, 1 })
                                                  .withParentComponent (this),
                                              blueprintMenuResultHandler (std::nullopt));
}

void MatrixPanel::showBlueprintNodeMenu (int stage, juce::Point<int> screenPoint)
{
    if (selectedRow() == nullptr)
        return;
    buildBlueprintNodeMenu (stage).showMenuAsync (juce::PopupMenu::Options()
                                                      .withTargetScreenArea ({ screenPoint.x, screenPoint.y, 1, 1 })
                                                      .withParentComponent (this),
                                                  blueprintMenuResultHandler (stage));
}

// Choices are handled in three steps. "New Route" comes first because it needs no selected route.
// Actions on the whole route and opening a node then return from the switch. The remaining ids
// edit the selected row's controls and go on to the shared refresh at the end. The stage matters
// only for opening or clearing a node; other choices carry their target in the id.
void MatrixPanel::applyBlueprintMenuChoice (int result, int stage)
{
    if (result <= 0)
        return;

    if (result == newRouteItem)
    {
        // The search is repeated here because slots may have changed while the menu was open.
        const auto free = findFreeRouteSlot();
        if (free < 0)
            return;
        revealedRoutes[(size_t) free] = true;
        selectRoute (free);
        updateAddRouteButton();
        refreshRouteViews();
        setViewMode (1);
        return;
    }

    if (selectedRoute < 0 || selectedRoute >= numRoutes)
        return;
    auto& R = *rows[selectedRoute];
    // With synchronous notification the controls' listeners have run by the time each call
    // returns, so the refreshes below come after their effects.
    const auto sync = juce::sendNotificationSync;

    switch (result)
    {
        case bypassItem:
            setSelectedRouteActive (! R.enableToggle.getToggleState());
            return;
        case duplicateItem:
        {
            // Only a slot nobody uses: overwriting a switched-off route would lose its settings.
            const auto free = findUnrevealedRouteSlot();
            if (free < 0)
                return;
            // S is the new slot's row and R the original. The copy is made control by control, so
            // a control added to the rows needs its own line here to be duplicated.
            auto& S = *rows[free];
            revealedRoutes[(size_t) free] = true;
            S.enableToggle.setToggleState (R.enableToggle.getToggleState(), sync);
            S.sourceBox.setSelectedId (R.sourceBox.getSelectedId(), sync);
            S.viaBox.setSelectedId (R.viaBox.getSelectedId(), sync);
            S.destinationBox.setSelectedId (R.destinationBox.getSelectedId(), sync);
            S.amountSlider.setValue (R.amountSlider.getValue(), sync);
            S.polaritySelector.setSelectedId (R.polaritySelector.getSelectedId(), sync);
            S.slewSlider.setValue (R.slewSlider.getValue(), sync);
            S.curveSelector.setSelectedId (R.curveSelector.getSelectedId(), sync);
            S.curveAmountSlider.setValue (R.curveAmountSlider.getValue(), sync);
            S.minSlider.setValue (R.minSlider.getValue(), sync);
            S.maxSlider.setValue (R.maxSlider.getValue(), sync);
            S.depthModeSelector.setSelectedId (R.depthModeSelector.getSelectedId(), sync);
            selectRoute (free);
            updateAddRouteButton();
            refreshRouteViews();
            return;
        }
        case openNodeItem:
            openStage (stage);
            return;
        case clearRouteItem:
            clearSelectedRoute();
            return;
        default:
            break;
    }

    if (result == resetNodesItem)
    {
        // Returns the stages between source and destination to their defaults, except the amount,
        // which is kept along with the source, the destination and the on/off state. Box id 3 is
        // the third polarity, the one that allows negative amounts.
        R.viaBox.setSelectedId (1, sync);
        R.curveSelector.setSelectedId (1, sync);
        R.polaritySelector.setSelectedId (3, sync);
        R.depthModeSelector.setSelectedId (1, sync);
        R.slewSlider.setValue (0.0, sync);
        R.curveAmountSlider.setValue (0.5, sync);
        R.minSlider.setValue (0.0, sync);
        R.maxSlider.setValue (1.0, sync);
    }
    else if (result == clearNodeItem)
    {
        // Uses the same defaults as the full reset for stages 1, 2, 3, 5 and 6. The source and
        // destination go back to the first entry, "None", and the amount to 0.
        switch (clampRouteStage (stage))
        {
            case 0: R.sourceBox.setSelectedId (1, sync); break;
            case 1: R.viaBox.setSelectedId (1, sync); break;
            case 2: R.curveSelector.setSelectedId (1, sync); R.curveAmountSlider.setValue (0.5, sync); break;
            case 3: R.polaritySelector.setSelectedId (3, sync); R.depthModeSelector.setSelectedId (1, sync); break;
            case 4: R.amountSlider.setValue (0.0, sync); break;
            case 5: R.minSlider.setValue (0.0, sync); R.maxSlider.setValue (1.0, sync); break;
            case 6: R.slewSlider.setValue (0.0, sync); break;
            default: R.destinationBox.setSelectedId (1, sync); break;
        }
    }
    else if (result >= sourceBase && result < viaBase)
        R.sourceBox.setSelectedId (result - 999, sync);
    else if (result >= viaBase && result < destinationBase)
        R.viaBox.setSelectedId (result - 1999, sync);
    else if (result >= destinationBase && result < curveBase)
        R.destinationBox.setSelectedId (result - 2999, sync);
    else if (result >= curveBase && result < curveBase + 100)
        R.curveSelector.setSelectedId (result - 3999, sync);
    else if (result >= curveAmountBase && result <= curveAmountBase + 4)
        R.curveAmountSlider.setValue ((result - curveAmountBase) * 0.25, sync);
    else if (result >= polarityBase && result < polarityBase + 100)
    {
        // Box ids are one above the menu index, so the number subtracted is one less than the
        // base: 5002 - 4999 gives id 3. The source, via, destination, curve and depth mode ids are
        // decoded the same way.
        R.polaritySelector.setSelectedId (result - 4999, sync);
        // Polarities other than the third do not keep a negative amount, so choosing one turns
        // -0.5 into 0.5.
        if (result != polarityBase + 2 && R.amountSlider.getValue() < 0.0)
            R.amountSlider.setValue (-R.amountSlider.getValue(), sync);
    }
    else if (result == depthModeBase || result == depthModeBase + 1)
        R.depthModeSelector.setSelectedId (result - 5099, sync);
    else if (result >= amountBase && result <= amountBase + 6)
    {
        // Follows the same sign rule: id 6005 is the -50% preset, stored as -0.5 with the third
        // polarity selected and as 0.5 with another.
        const auto preset = amountPresets[result - amountBase];
        R.amountSlider.setValue (R.polaritySelector.getSelectedItemIndex() != 2 ? std::abs (preset) : preset, sync);
    }
    else if (result >= rangeBase && result <= rangeBase + 4)
    {
        R.minSlider.setValue (rangeMinimums[result - rangeBase], sync);
        R.maxSlider.setValue (rangeMaximums[result - rangeBase], sync);
    }
    else if (result == swapRangeItem)
    {
        // Both values are read before either is written; otherwise the second write would copy
        // back the value just set.
        const auto lo = R.minSlider.getValue(), hi = R.maxSlider.getValue();
        R.minSlider.setValue (hi, sync);
        R.maxSlider.setValue (lo, sync);
    }
    else if (result >= slewBase && result <= slewBase + 4)
        R.slewSlider.setValue (slewPresets[result - slewBase], sync);
    else if (result == viaMacroItem || result == viaBusItem)
        R.viaBox.setSelectedId (1 + modulationNumberOf (modulationSourceNames, result == viaMacroItem ? "Macro1" : "BUS1"), sync);
    else if (result >= sCurveItem && result <= invertItem)
    {
        // The order must match the ids from sCurveItem to invertItem. The curve is looked up by
        // name, so this shortcut does not depend on its position in routeCurveNames; the 1 added
        // turns the list number into a box id.
        const char* curves[] { "S-Curve", "Quantize", "Invert" };
        R.curveSelector.setSelectedId (1 + modulationNumberOf (routeCurveNames, curves[result - sCurveItem]), sync);
        R.curveAmountSlider.setValue (0.5, sync);
    }
    else if (result == middleRangeItem)
    {
        R.minSlider.setValue (0.25, sync);
        R.maxSlider.setValue (0.75, sync);
    }
    else if (result == smoothSlewItem)
        R.slewSlider.setValue (20.0, sync);

    // Reached after the control edits above; the choices handled earlier have already returned.
    updateBlueprint();
    refreshLed();
}
} // namespace kelo::ui
