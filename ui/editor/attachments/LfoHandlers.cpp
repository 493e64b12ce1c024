/*
 * Builds the callbacks that turn a user's move of an LFO shape menu or synced rate knob into
 * parameter writes, and hangs them on the controls a lookup finds. Each callback runs its
 * predecessor, then stops if mayWrite refuses, and only then writes. The shared controlsUpdating
 * flag keeps one control's update from being taken for a user's choice on another.
 */
#include "ui/editor/attachments/LfoHandlers.h"

#include "parameters/SyncDivisions.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteWriters.h"
#include "ui/kelo/ParameterSyncScope.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    constexpr int handledLfoCount = 3;
    constexpr int firstExtensionItemId = 50;   // extension e is item 50 + e

    juce::String lfoId (int lfo, const char* suffix)
    {
        return juce::String ("lfo") + (lfo == 1 ? juce::String() : juce::String (lfo)) + suffix;
    }

    // The flag is held by reference, so this sees its value when the callback runs, not when it
    // was built.
    bool mayWrite (const LfoHandlerContext& context)
    {
        return ! context.controlsUpdating && ! kelo::ui::ParameterSyncScope::isActive();
    }
} // namespace

std::function<void()> makeLfoShapeHandler (const LfoHandlerContext& context, int lfo, std::function<void()> previous)
{
    // The context is copied, but its state and flag stay references, so both must outlive the
    // callback.
    return [context, lfo, previous = std::move (previous)]
    {
        if (previous)
            previous();

        if (! mayWrite (context))
            return;

        const auto shapeId = lfoId (lfo, "Shape");
        auto* menu = context.lookup.findComboBox ? context.lookup.findComboBox (shapeId) : nullptr;
        if (menu == nullptr)
            return;

        const auto itemId = menu->getSelectedId();
        if (itemId > firstExtensionItemId)
        {
            setChoiceParameterIndex (context.state, lfoId (lfo, "ShapeExtension"), itemId - firstExtensionItemId);
        }
        else
        {
            // Item 3 stores shape 2 and clears the extension; item 53 takes the other branch,
            // storing extension 3 and leaving the shape alone. With nothing selected the id is 0,
            // which is raised to 1 and stores shape 0.
            setChoiceParameterIndex (context.state, shapeId, std::max (itemId, 1) - 1);
            setChoiceParameterIndex (context.state, lfoId (lfo, "ShapeExtension"), 0);
        }

        context.state.state.setProperty ("lfoShapeExtensionStateVersion", 1, nullptr);
    };
}

std::function<void()> makeLfoRateHandler (const LfoHandlerContext& context, juce::Slider& knob, int lfo, std::function<void()> saved)
{
    return [context, &knob, lfo, saved = std::move (saved)]
    {
        if (saved)
            saved();

        if (! mayWrite (context))
            return;

        auto* syncSwitch = context.lookup.findButton ? context.lookup.findButton (lfoSyncParameterId (lfo)) : nullptr;
        if (syncSwitch == nullptr || ! syncSwitch->getToggleState())
            return;

        // A synced knob's value is a division index, so 4.0 stores choice 4 and selects menu item
        // 5.
        const auto division = juce::jlimit (0, numSyncDivisions - 1, (int) std::round (knob.getValue()));
        const auto syncNoteId = lfoSyncNoteParameterId (lfo);
        setChoiceParameterIndex (context.state, syncNoteId, division);

        // The menu's onChange runs inside setSelectedId, so the flag must already be up; it
        // returns to its former value on leaving the scope.
        const juce::ScopedValueSetter<bool> updating (context.controlsUpdating, true);
        if (auto* menu = context.lookup.findComboBox ? context.lookup.findComboBox (syncNoteId) : nullptr)
            menu->setSelectedId (division + 1, juce::sendNotificationSync);
    };
}

void wrapLfoShapeMenus (const LfoHandlerContext& context)
{
    if (! context.lookup.findComboBox)
        return;

    for (int lfo = 1; lfo <= handledLfoCount; ++lfo)
        if (auto* menu = context.lookup.findComboBox (lfoId (lfo, "Shape")))
            menu->onChange = makeLfoShapeHandler (context, lfo, menu->onChange);
}

// Without the guard a second run would save our own handler as the previous one and nest it.
void wrapLfoRateKnobs (const LfoHandlerContext& context, std::array<std::function<void()>, 3>& saved, bool& wrapped)
{
    if (wrapped)
        return;

    for (int lfo = 1; lfo <= handledLfoCount; ++lfo)
    {
        auto* knob = context.lookup.findSlider ? context.lookup.findSlider (lfoRateParameterId (lfo)) : nullptr;
        if (knob == nullptr)
            continue;

        saved[(size_t) lfo - 1] = knob->onValueChange;
        knob->onValueChange = makeLfoRateHandler (context, *knob, lfo, saved[(size_t) lfo - 1]);
    }

    // Set even if a knob was not found, so a knob registered later is not wrapped by another call.
    wrapped = true;
}
} // namespace tavo::ui
