#pragma once

#include "support/EditorTestSupport.h"
#include "ui/kelo/TopBarComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The tests' way to the top bar's open dialogs and its trash.
struct TopBarTestAccess
{
    static juce::AlertWindow* nameDialog (TopBarComponent& bar) { return bar.nameDialog.get(); }
    static void setTrash (TopBarComponent& bar, presets::TrashFunction trash) { bar.moveToTrash = std::move (trash); }
    // What the save and export choosers do with the file a user confirmed.
    static void confirmReplacementThen (TopBarComponent& bar, const juce::File& chosen, const juce::File& target,
                                        std::function<void()> write)
    {
        bar.confirmReplacementThen (chosen, target, std::move (write));
    }
    static void saveToChosenFile (TopBarComponent& bar, const juce::File& chosen) { bar.saveToChosenFile (chosen); }
    static void exportPresetFileToChosen (TopBarComponent& bar, const juce::File& presetFile, const juce::File& chosen)
    {
        bar.exportPresetFileToChosen (presetFile, chosen);
    }
};
} // namespace kelo::ui

namespace tavo::test
{
// The alert window with that title showing now, or nullptr.
inline juce::AlertWindow* findAlertWindow (const juce::String& title)
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (alert->isVisible() && alert->getName() == title)
                return alert;
    return nullptr;
}

inline juce::Button* findButton (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// Waits for the alert with that title, then presses its button of that text; false when none came.
inline bool pressAlertButton (const juce::String& title, const juce::String& buttonText)
{
    juce::AlertWindow* alert = nullptr;
    if (! pumpUntil ([&] { return (alert = findAlertWindow (title)) != nullptr; }, 5000))
        return false;
    auto* button = findButton (*alert, buttonText);
    if (button == nullptr)
        return false;
    button->triggerClick();
    pumpMessages (50);
    return true;
}
} // namespace tavo::test
