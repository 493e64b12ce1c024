// The modulators panel's two shape editors, opened as call-out boxes on the desktop. They live
// here, with the editors they open, so the panel itself knows none of them.
#include "ui/kelo/modulators/ModulatorsPanel.h"

#include "ui/editors/AutomationEditorPopup.h"
#include "ui/editors/LfoShapeEditorPopup.h"

namespace kelo::ui
{
namespace
{
// An earlier box goes at once: a new opening always builds a new editor. A box left to its
// asynchronous dismissal would still hold the panel's sliders when the panel goes first.
void closeOpenBox (juce::Component::SafePointer<juce::CallOutBox>& box)
{
    delete box.getComponent();
    box = nullptr;
}

// A box on the desktop has no parent to take its look from; it takes the panel's.
void followPanelLook (juce::CallOutBox& box, juce::Component& panel)
{
    box.setLookAndFeel (&panel.getLookAndFeel());
}
} // namespace

void ModulatorsPanel::openCustomLfoEditor (juce::Component& anchor)
{
    closeOpenBox (customShapeCallout);
    if (getCustomLfoShape)
        customShapeCache = getCustomLfoShape();

    // The box is deleted with the panel, but a dismissed one lingers for a message: the commit
    // callback holds the panel weakly.
    auto popup = std::make_unique<tavo::ui::LfoShapeEditorPopup> (
        customShapeCache,
        [safe = juce::Component::SafePointer<ModulatorsPanel> (this)] (const Shape& values)
        {
            if (safe == nullptr)
                return;
            safe->customShapeCache = values;
            if (safe->onCustomLfoShapeChanged)
                safe->onCustomLfoShapeChanged (values);
            if (safe != nullptr)
                safe->refreshLfoShapeControls();
        });

    customShapeCallout = &launchCallout (std::move (popup), anchor);
    followPanelLook (*customShapeCallout, *this);
    customShapeAnchor = &anchor;
}

void ModulatorsPanel::openAutomationEditor (juce::Component& anchor)
{
    closeOpenBox (automationCallout);

    auto popup = std::make_unique<tavo::ui::AutomationEditorPopup> (automationSliders, automationBars, automationSnap,
                                                                     automationSmoothing);
    popup->writePointInGesture = [safe = juce::Component::SafePointer<ModulatorsPanel> (this)] (int index, float value)
    {
        if (safe == nullptr)
            return;
        if (safe->writeAutomationPoint)
            safe->writeAutomationPoint (index, value);
        else
            safe->automationSliders[(size_t) index].setValue (value, juce::sendNotificationSync);
    };

    automationCallout = &launchCallout (std::move (popup), anchor);
    followPanelLook (*automationCallout, *this);
    automationAnchor = &anchor;
}
} // namespace kelo::ui
