#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
class ModulatorsPanel;

// Listens to every registered control of the modulators panel, children included, and shows the
// information of the control under the mouse; a popup-menu press on a control asks the panel's
// owner for the control's menu.
class LedMouseTracker : public juce::MouseListener
{
public:
    explicit LedMouseTracker (ModulatorsPanel& ownerPanel) : panel (ownerPanel) {}

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    ModulatorsPanel& panel;

    JUCE_DECLARE_NON_COPYABLE (LedMouseTracker)
};
} // namespace kelo::ui
