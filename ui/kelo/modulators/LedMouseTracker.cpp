/*
 * Forwards enter and press events of registered controls to the panel's information line, and
 * turns a popup-menu press into a call of onControlContextMenu with the registered ancestor, not
 * the child that was hit.
 */
#include "ui/kelo/modulators/LedMouseTracker.h"

#include "ui/kelo/modulators/ModulatorsPanel.h"

namespace kelo::ui
{
void LedMouseTracker::mouseEnter (const juce::MouseEvent& e)
{
    panel.showInfoFor (e.eventComponent);
}

void LedMouseTracker::mouseDown (const juce::MouseEvent& e)
{
    panel.showInfoFor (e.eventComponent);

    if (! e.mods.isPopupMenu() || e.eventComponent == nullptr)
        return;

    auto* registered = panel.findRegisteredAncestor (e.eventComponent);
    if (registered == nullptr)
        return;

    // Card headers open their source's menu themselves.
    const auto& entry = panel.infoRegistry.at (registered);
    // An entry without a parameter, or a panel without a menu handler, leaves the press at showing
    // the information.
    if (entry.parameterId.isNotEmpty() && ! entry.parameterId.startsWith ("modsrc:") && panel.onControlContextMenu)
        panel.onControlContextMenu (entry.parameterId, entry.label, *registered);
}
} // namespace kelo::ui
