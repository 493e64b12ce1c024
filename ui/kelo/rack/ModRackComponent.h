#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/matrix/InspectorPanel.h"
#include "ui/kelo/matrix/MatrixPanel.h"
#include "ui/kelo/modulators/ModulatorsPanel.h"

namespace kelo::ui
{
// The modulation rack: a tab holding the scrolling modulators panel, with the matrix and the
// inspector shown over it on request. Still to come: their placement over the rack, the expanded
// layout and the rack's look.
class ModRackComponent : public juce::Component
{
public:
    using RackTabs = juce::TabbedComponent;

    ModRackComponent();

    void resized() override;

    // Shows or hides the matrix and the inspector together.
    void showOverlay (bool shouldShow);

    // The tab shows the viewport and the viewport shows modulatorsContent; neither owns them.
    RackTabs rackTabs { juce::TabbedButtonBar::TabsAtTop };
    juce::Viewport modulatorsViewport;
    juce::Component modulatorsContent;
    ModulatorsPanel modulatorsPanel;
    MatrixPanel matrixPanel;
    InspectorPanel inspectorPanel;
    bool expandedLayout = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModRackComponent)
};
} // namespace kelo::ui
